#pragma once
// The window-free cell rules of the signalling system editor grids (2-Tone and 5-Tone System, Encode and
// Decode): filling the grid from the image, committing cell texts, what a step, toggle or popup does to a
// cell, the copy and paste forms of cells and row lines, what the in-cell editor opens with and the keys it
// takes, saving on the editor's OK and the printed header spans. The grid controller (share/ui/
// GridController) runs the keys, the editor, copy and paste on them through the view.
//
// How a view plugs in:
//   1. a column table (GridColumn rows, column 0 the record number) and its option tables;
//   2. a cell model: a class derived from SystemCellModel giving the view's own parts (GetCellText, the
//      store step of each column, the stepped / toggled / popup columns, the text cells' parsing, cross-
//      column rules, drops, the header spans and the normalisations it keeps at OK);
//   3. a window: a class derived from SystemGridView (ui/SystemGridView.h) that owns the model and gives its
//      pane row (title, form id, grid id, rows per printed table) and settings section, plus a factory for
//      the editor host's pane table.
// Everything here reaches the grid through SystemGridSurface, so tests drive a model with a small fake grid.
// UI thread only.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/GridColumn.h"
#include "share/GridColumnRestriction.h"
#include "share/PrintableScreen.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One grid cell by grid row and column (fixed ones counted).
struct SystemCell {
    int row = 0;
    int column = 0;
    bool operator==(const SystemCell&) const = default;
};

// A fixed cell of a printed header: the rows and columns it spans; {0, 0} for a cell covered by a span that
// starts elsewhere.
struct HeaderSpan {
    int rowspan = 0;
    int colspan = 0;
    bool operator==(const HeaderSpan&) const = default;
};

// The kinds of column rows the system grids are made of: the shared shapes without header texts (the views
// write those into their grid forms).
// The record number: every key and double click is taken and does nothing.
constexpr GridColumn SystemNumberColumn(int width)
{
    return {"", "", width, nullptr, kGridCellNumber, 0, kGridActionNone, kGridActionNone, kGridActionNone};
}
constexpr GridColumn SystemTextColumn(int width, int maxLength, ST_DISPDATA* options = nullptr)
{
    return GridTextColumn("", "", width, maxLength, options);
}
// Picked from the drop-down list; `action` (pass or edit) is what every key and double click does.
constexpr GridColumn SystemListColumn(int width, ST_DISPDATA* options, int action)
{
    return {"", "", width, options, kGridCellList, 0, action, action, action};
}
constexpr GridColumn SystemStepColumn(int width, ST_DISPDATA* options)
{
    return GridStepColumn("", "", width, options);
}
constexpr GridColumn SystemTickColumn(int width, ST_DISPDATA* options)
{
    return GridTickColumn("", "", width, options);
}
constexpr GridColumn SystemPopupColumn(int width, ST_DISPDATA* options)
{
    return GridPopupColumn("", "", width, options, kGridActionNone);
}

// The grid as the machinery reads and writes it. Rows and columns count fixed ones first.
class SystemGridSurface : public PrintGridView {
public:
    virtual void SetCellText(int row, int column, const std::string& text) = 0;
    // The check icon of an "on" flag cell, or none.
    virtual void SetFlagPicture(int row, int column, bool on) = 0;
    virtual int FixedCols() const = 0;
    // Off while many cells change, so the grid repaints once.
    virtual void SetRedraw(bool on) = 0;
};

// A normalisation that a view deliberately applies to the image when the editor's OK saves it.
struct KeptNormalisation {
    const char* what;
    void (*apply)(Byte* image);
};

// Parses a saved "Grid_Width" text ("w0,w1,...,"): the widths in column order, one per column row, a
// column's default width once the text runs out; a last width without a comma after it is dropped.
std::vector<int> ParseColumnWidths(const std::string& savedText, std::span<const GridColumn> columns);

// The header spans with the hidden columns taken out (from the last column to the first): a hidden cell that
// starts a wider span hands it, one column narrower, to the next shown column to its right; a hidden cell
// covered from the left narrows that span by one; the hidden cell then counts as covered.
std::vector<HeaderSpan> PruneHeaderSpans(std::span<const HeaderSpan> spans, int fixedRows, int columns,
                                         const std::function<bool(int column)>& hidden);

class SystemCellModel {
public:
    // The column table and the class's list of cells whose stored value has no row in its table.
    SystemCellModel(std::span<const GridColumn> columnTable, std::vector<SystemCell>& unlistedCells);
    virtual ~SystemCellModel() = default;
    SystemCellModel(const SystemCellModel&) = delete;
    SystemCellModel& operator=(const SystemCellModel&) = delete;

    // Binds the model to its grid and the image copy it edits (either may be null until the window exists).
    void Attach(SystemGridSurface* surface, Byte* imageCopy);
    Byte* Image() const { return image; }
    std::span<const GridColumn> Columns() const { return columns; }
    // The column table's row of a grid column; null for a column it lacks.
    const GridColumn* Column(int column) const { return FindGridColumn(columns, column); }

    // ---- What each view supplies ------------------------------------------------------------------------
    // The text of a cell of data row (record) `dataRow`.
    virtual std::string GetCellText(int dataRow, int column) = 0;
    // Stores an option value of the column (plain, list and tick cells) into record `dataRow`.
    virtual void StoreOptionValue(int dataRow, int column, int value) = 0;
    // Text cells: stores the typed text, parsed as the column wants; the value stored, or none (the
    // default stores nothing).
    virtual std::optional<int> StoreEditText(int dataRow, int column, const std::string& text);
    // Text cells: the text the editor opens with; none keeps the cell's text.
    virtual std::optional<std::string> EditorText(int dataRow, int column);
    // A character typed into the editor: kept, changed, or 0 to drop it. The default swallows Tab.
    virtual int FilterEditKey(int column, int key) const;
    virtual bool StepsColumn(int column) const = 0;
    virtual bool TogglesColumn(int column) const = 0;
    virtual bool IsPopupColumn(int /*column*/) const { return false; }
    // After the user stored `value` in the cell: rules that change other items of the record; returns the
    // columns of the row to rewrite. Never run by the OK's save.
    virtual std::vector<int> ApplyUserEditRules(int /*dataRow*/, int /*column*/, int /*value*/) { return {}; }
    // Rows dropped at the grid cell: the view reads its drag record; true when it took the drop.
    virtual bool DropAt(int /*gridRow*/, int /*column*/) { return false; }
    // How the view hides its columns by radio type, access level and its own rules, for whoever describes
    // them; null where every column shows.
    virtual const GridColumnRules* ColumnRules() const { return nullptr; }
    // The printed header's spans, fixed rows x columns, row by row.
    virtual std::span<const HeaderSpan> HeaderSpans() const = 0;
    // Normalisations the view applies to the image at OK, after the cells are stored.
    virtual std::span<const KeptNormalisation> KeptNormalisations() const { return {}; }
    // The first rows of the column's option table that the cell of the record offers: its drop-down list
    // and what a typed or pasted text may name; -1 all of them, 0 none (the cell then takes no edit, also
    // a text cell).
    virtual int OfferedListRows(int /*dataRow*/, int /*column*/) { return -1; }
    // The option rows of the record's cell (ended by the end row): its drop-down list and what a typed or
    // pasted text may name. The column's table; a view whose list depends on the record builds it here
    // (valid until the next call).
    virtual const ST_DISPDATA* CellOptions(int dataRow, int column);
    // The value a typed or pasted text gives the cell: that of the offered option row with the text; none
    // when no offered row has it. Cells that show something other than their option texts override it.
    virtual std::optional<int> FindCellValue(int dataRow, int column, const std::string& text);
    // Why a text pasted into one cell is refused, told to the user; empty when the cell may take it.
    virtual std::string PasteRefusal(int /*dataRow*/, int /*column*/, const std::string& /*text*/) const
    {
        return {};
    }
    // Columns a pasted row line fills after all the others, in this order: cells judged by what the
    // line's other fields store.
    virtual std::span<const int> ColumnsPastedLast() const { return {}; }

    // ---- The shared machinery ---------------------------------------------------------------------------
    // The text of the value's row; the first row's text when none has it, and the cell is then listed as
    // unlisted (a fill or refresh shows it blank).
    std::string OptionCellText(int column, int dataRow, const ST_DISPDATA* table, int value);

    void FillGrid();
    void RefreshGridRow(int gridRow);
    // The user's commit of the cell's text (editor, paste, drop): stores it, applies the rules and rewrites
    // the row from the image.
    void CommitCell(int gridRow, int column);
    // A view whose step depends on what the cell showed before overrides it and calls this one.
    virtual int StepOptionCell(int gridRow, int column);
    int ToggleFlagCell(int gridRow, int column);
    int OpenCellPopup(int gridRow, int column);
    // The step action on the cell of one row: a tick cell toggles, any other steps; false when the cell
    // took nothing.
    bool StepCell(int gridRow, int column);

    // Whether a data cell takes the editor, an action and a paste: a text or list cell only while it
    // offers something (and a list cell has its list); never the number column.
    bool IsCellEditable(int gridRow, int column);
    // The editor opens on a text cell: the cell gets the text the editor starts from.
    void PrepareEdit(int gridRow, int column);
    // The drop-down list of a list cell: its offered option texts joined by "|".
    std::string EditList(int gridRow, int column);

    // Copy and paste. Cell texts of flag columns travel as "v"/"-".
    std::string CopyCellText(int gridRow, int column) const;
    // Sets and stores a pasted text when the column takes it; false when the cell stays unchanged (a
    // refusal the view gives a reason for is shown).
    bool PasteCellText(int gridRow, int column, const std::string& text);
    // A line of a row paste whose tab-separated field count is the grid's column count, one field per
    // column (the columns the view pastes last after the others), without refusal messages.
    void PasteRowText(int gridRow, const std::string& line);

    // The editor's OK: stores each cell whose text changed since it was last written from the image, then
    // the kept normalisations.
    void SaveToImage();

    // The window side: runs a popup on a copy of the image (true for OK).
    std::function<bool(int dataRow, int column, Byte* imageCopy)> runPopup;
    // Tells the user why a paste was refused.
    std::function<void(const std::string& message)> showRefusal;

protected:
    SystemGridSurface* grid = nullptr;
    Byte* image = nullptr;

    int FixedRows() const;
    int DataRow(int gridRow) const { return gridRow - FixedRows(); }
    bool IsDataRow(int gridRow) const;
    // Lists a cell whose stored value the view shows no row for, as OptionCellText does.
    void NoteUnlisted(int dataRow, int column);

private:
    // Stores a cell's text by its column's kind; the value stored, or none.
    std::optional<int> StoreCellText(int gridRow, int column, const std::string& text);
    // The user's store of the cell's text with the view's rules, without rewriting the row; true when
    // something was stored.
    bool StoreUserText(int gridRow, int column);
    bool SetPastedText(int gridRow, int column, const std::string& text);
    // Writes a cell from the image (with its flag picture) and remembers the text as the shown one.
    void WriteCellFromImage(int gridRow, int column);
    void WriteRowFromImage(int gridRow);
    void BlankUnlisted(std::size_t from);
    // The value after the cell's current text in the option table (the first when none matches).
    int NextOptionValue(const ST_DISPDATA* table, const std::string& text) const;
    std::string& ShownText(int gridRow, int column);

    std::span<const GridColumn> columns;
    std::vector<SystemCell>& unlisted;
    std::vector<std::string> shown_; // the texts last written from the image, row by row
    int shownCols_ = 0;
};
