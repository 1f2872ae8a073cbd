#pragma once
// How every channel-like grid shows its cells: text cells, check boxes and ticks drawn as pictures, greyed
// (locked) columns and greyed text for rows that cannot be edited. One painter serves one grid kind for the
// whole run; the pane that owns the grid binds it before each use, since the pane may be re-created. Row
// arguments are body rows (the grid's fixed rows are added); columns are grid columns. UI thread only.

#include <QPixmap>

#include <array>
#include <string>
#include <vector>

class CVSFlexGrid;

class ChannelGridPainter {
public:
    enum Picture : int { kEmptyBox = 0, kCheckedBox = 1, kThinTick = 2, kBoldTick = 3, kPictureCount = 4 };

    ChannelGridPainter(int columns, int rows);

    // Draws the four pictures; the panes call it while picturesLoaded is false.
    void LoadPictures();
    // Column 0 of every row becomes editable again, and every body cell gets the normal colour.
    void ResetCellFlags();
    // Every body cell normal, then each column locked in the first row greyed.
    void PaintRowColors();
    void ShowRowEnabled(int row);
    void ShowRowDisabled(int row);

    void SetCellText(int column, int row, const std::string& text);
    std::string GetCellText(int row, int column) const;
    void SetCellUncheckedBox(int row, int column);
    void SetCellCheckedBox(int row, int column);
    void SetCellTick(int row, int column);
    void SetCellBoldTick(int row, int column);
    void ClearCellPicture(int column, int row);
    // What a body cell prints, as the screen shows it: "v" under a tick or a ticked box, "-" under an empty
    // box, else the cell's text.
    std::string PrintText(int row, int column) const;

    // 1 editable, 0 locked; rows and columns outside the matrix read as locked.
    int CellFlag(int row, int column) const;
    void SetCellFlag(int row, int column, int flag);

    CVSFlexGrid* grid = nullptr;
    std::vector<unsigned char> cellFlags; // row-major, rowCount x stride
    int stride;
    int rowCount;
    int lockedColour = 0xAAAAAA;
    int normalColour = 0xFFFFFF;
    std::array<QPixmap, kPictureCount> pictures;
    bool picturesLoaded = false;

private:
    void SetPicture(int row, int column, Picture picture, const std::string& text);
    void PaintRowText(int row, int colour);
};

// The painter of the conventional channel grid: 36 columns, 640 rows.
ChannelGridPainter& ConvChannelPainter();
