#pragma once
// What the two MDC1200 grids (System(Expert) and Call) share without a window: the grid as they reach it,
// their tick cells, and the cell rules their dialog calls on keys, edits, copies, pastes and OK. Rows and
// columns are grid rows and columns.

#include "image/RadioImage.h"
#include "zone/ScanGridPainter.h"

#include <optional>
#include <string>

// Tick cells of both MDC1200 grids: ticked = empty text under the tick picture, clear = " - ".
void SetMdc1200CellTick(GridCellSurface& grid, int row, int column, bool on);
bool IsMdc1200CellTicked(const GridCellSurface& grid, int row, int column);
// The clipboard form of a tick ("v" or "-") and back; -1 for a text that is neither.
constexpr char kMdc1200TickClipOn[] = "v";
constexpr char kMdc1200TickClipOff[] = "-";
int ParseMdc1200TickClipText(const std::string& text);

class Mdc1200GridCells {
public:
    // The grid and its first data row.
    Mdc1200GridCells(GridCellSurface& grid, int firstRow) : grid_(grid), firstRow_(firstRow) {}
    virtual ~Mdc1200GridCells() = default;
    Mdc1200GridCells(const Mdc1200GridCells&) = delete;
    Mdc1200GridCells& operator=(const Mdc1200GridCells&) = delete;

    // The editor's key filter: the character the cell takes, 0 to drop it.
    virtual int FilterEditKey(int row, int column, int key) const = 0;
    // What follows the grid's editor storing a text into the cell.
    virtual void AfterEdit(int row, int column) = 0;
    // A pasted text through the cell's rules; true when the cell took it.
    virtual bool PasteCellText(int row, int column, const std::string& text) = 0;
    // OK: every record back into the image from its cells.
    virtual void WriteToImage(Byte* image) const = 0;
    virtual bool IsTickColumn(int column) const = 0;

    // A tick cell of a data row as "v" or "-", any other cell as shown.
    std::string CellCopyText(int row, int column) const;

    GridCellSurface& Grid() { return grid_; }
    const GridCellSurface& Grid() const { return grid_; }

protected:
    // The text as the editor takes it key by key; none when the filter drops a character.
    std::optional<std::string> FilterTextByEditKeys(int row, int column, const std::string& text) const;
    // A pasted "v" or "-" sets the tick cell; false for any other text.
    bool PasteTickText(int row, int column, const std::string& text);

    GridCellSurface& grid_;

private:
    int firstRow_;
};
