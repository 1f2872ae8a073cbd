#pragma once
// The sizes of the System editors' split frame, without windows: four rows (the system table, the encode
// and decode tables side by side, the buttons, the help pane) and the two columns of the second row. Each
// row or column has a current, an ideal and a minimum size. A layout gives every row but the last its
// ideal size (a row whose ideal is below its minimum vanishes) and the last row what is left. Height
// changes of the window are spread over the rows from the bottom up, never below a minimum; a row can be
// collapsed and shown again; bars can be locked so that they do not react to the mouse. The frame's
// widgets apply the current sizes; they hold no size rules of their own.

#include <array>
#include <map>
#include <vector>

struct SplitCellInfo {
    int current = 0;
    int ideal = 0;
    int minimum = 0;
};

// One direction of a splitter: its rows (or columns) and the bar width between them.
class SplitAxis {
public:
    SplitAxis(int count, int barSize) : cells_(count), barSize_(barSize) {}

    int Count() const { return static_cast<int>(cells_.size()); }
    const SplitCellInfo& Cell(int index) const { return cells_[index]; }
    // Ideal and minimum of a cell; the next layout applies them.
    void SetInfo(int index, int ideal, int minimum);
    // Places the cells in an extent (bars included): every cell but the last its ideal size, cut to what
    // is left, or nothing when its ideal is below its minimum; the last cell the rest.
    void Layout(int extent);
    std::vector<int> CurrentSizes() const;
    // Where a cell begins: the cells above it and their bars.
    int Start(int index) const;
    int BarSize() const { return barSize_; }

private:
    std::vector<SplitCellInfo> cells_;
    int barSize_;
};

class HelpSplitLayout {
public:
    static constexpr int kRows = 4;
    static constexpr int kTopRow = 0;
    static constexpr int kEditorRow = 1;
    static constexpr int kButtonRow = 2;
    static constexpr int kHelpRow = 3;
    static constexpr int kMinColumnWidth = 100;
    // Hit code of the bar below row 0; kRowBarHit + n is the bar below row n.
    static constexpr int kRowBarHit = 101;

    explicit HelpSplitLayout(int barSize = 4);

    SplitAxis& Rows() { return rows_; }
    const SplitAxis& Rows() const { return rows_; }
    SplitAxis& Columns() { return columns_; }
    const SplitAxis& Columns() const { return columns_; }

    // The frame's client size; rows and columns are laid out again in it.
    void SetClientSize(int width, int height);

    // Window resized: height changes spread over the rows, and (when scaleColumns) the first column keeps
    // its share of the width; the first call only takes the size.
    void OnSize(int width, int height, bool scaleColumns);
    // A taller window: the lower rows give up what they hold above their minimum first, row 0 takes it all.
    void GrowRows(int amount);
    // A shorter window: the rows give up height from the bottom up, none below its minimum.
    void ShrinkRows(int amount);
    // Shows or collapses a row; a collapsed row gives its height to the editor row and locks the bar under
    // its state's row.
    void ShowPaneRow(int state, bool show, int row, int paneIdealHeight);
    void UnlockRowBar(int row) { lockedBars_.erase(row); }

    // The base hit code as a locked bar changes it: a locked row bar is no hit.
    int HitTest(int baseHit) const;
    // Dragging the bar below row until the row is newSize high (at least its minimum): the height it frees
    // goes to the lowest row whose bar is not locked; the height it takes comes from the rows below it,
    // lowest first, none below its minimum.
    void TrackRowSize(int newSize, int row);
    // Dragging the column bar to x: no column narrower than kMinColumnWidth.
    void TrackColumnSize(int x);

    // Rows and columns laid out again in the client size, after their ideals changed.
    void Relayout();

private:
    SplitAxis rows_;
    SplitAxis columns_;
    std::map<int, int> lockedBars_;
    int width_ = 0;
    int height_ = 0;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    bool sized_ = false;
};
