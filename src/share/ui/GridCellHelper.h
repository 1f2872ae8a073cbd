#pragma once
// What the grid pages share about cells: a cell is editable exactly when its back colour is white and not
// editable when grey (the colour is the only record of it), a tick cell shows the tick picture with no text
// or " - " with no picture, and the cell editor's drop-down list is an option table's texts joined by "|".
// Also the frame of the resizable grid dialogs: they never shrink below the size they opened with, and
// their buttons and grid follow a resize. UI thread only.

#include "image/OptionTable.h"

#include <QPixmap>
#include <QRect>

#include <string>

class CVSFlexGrid;
class QWidget;

constexpr int kGridGreyColor = 0xAAAAAA;
constexpr int kGridWhiteColor = 0xFFFFFF;
constexpr char kGridTickOffText[] = " - ";

// The texts of the table up to its end row joined by "|" (an empty text still adds its separator).
std::string MakeComboListText(const ST_DISPDATA* table);

class GridCellHelper {
public:
    // Binds the helper to the grid and paints rows 2 to 129 of every column but the first white.
    void Attach(CVSFlexGrid* grid);
    // Binds without painting, for grids that paint their own blocks.
    void Bind(CVSFlexGrid* grid);

    void MarkCellEditable(int row, int column);
    void SetCellGrey(int row, int column);
    bool IsCellEditable(int row, int column) const;
    void SetComboList(const std::string& text);
    // Ticked: the picture and no text; not ticked: " - " and no picture.
    void SetCellTick(int row, int column, bool on);
    bool IsCellTicked(int row, int column) const;

    CVSFlexGrid* grid = nullptr;
    QPixmap tickPicture;
    int greyColor = kGridGreyColor;
    int whiteColor = kGridWhiteColor;
};

// The two rectangles of a resizable grid dialog: the window as last laid out, and the size it opened with.
struct GridDialogFrame {
    QRect current;
    QSize initial;
};

// Remembers the dialog's present geometry as both rectangles; call at the end of its initialisation.
void InitGridDialogFrame(const QWidget& dialog, GridDialogFrame& frame);
// While the dialog is visible it may not be made smaller than it opened.
void OnGridDialogGetMinMaxInfo(QWidget& dialog, const GridDialogFrame& frame);
// A resize: the buttons keep their distance to the right and bottom edges, the grid takes the change.
void OnGridDialogSize(QWidget& dialog, GridDialogFrame& frame);
void RelayoutGridDialog(QWidget& dialog, GridDialogFrame& frame);
