#pragma once
// The printable side of a page: every page that can be printed or exported carries a PrintableScreen beside
// its window class, and the print document asks it for its HTML fragment through GetHtml. A dialog page
// prints its control table as a table of lines (label, values); a grid page prints its grid. The renderers
// read the page through the window-free interfaces (DialogWindow, PrintGridView), so the rules here need
// no window system. Every text is escaped where it enters the fragment.

#include "core/DialogControls.h"
#include "core/ProgramGlobals.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"

#include <memory>
#include <string>
#include <vector>

// What the grid renderers read of a grid: its size, its fixed (header) rows, its cell texts as the user
// sees them and which columns are hidden.
class PrintGridView {
public:
    virtual ~PrintGridView() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual int FixedRows() const = 0;
    virtual std::string CellText(int row, int column) const = 0;
    virtual bool ColHidden(int column) const = 0;
};

// A grid seen with some of its columns left out, for a printout that prints its columns in groups; the
// grid's hidden columns stay out.
class ColumnSubsetView : public PrintGridView {
public:
    ColumnSubsetView(const PrintGridView& grid, std::vector<bool> printed)
        : grid_(grid), printed_(std::move(printed))
    {
    }
    int Rows() const override { return grid_.Rows(); }
    int Cols() const override { return grid_.Cols(); }
    int FixedRows() const override { return grid_.FixedRows(); }
    std::string CellText(int row, int column) const override { return grid_.CellText(row, column); }
    bool ColHidden(int column) const override;

private:
    const PrintGridView& grid_;
    std::vector<bool> printed_;
};

// The control id of the row that stands for a page's extra section in its control table.
constexpr int kExtraSectionRowId = -2;
// What a control that holds a secret prints in place of its text.
inline constexpr const char* kSecretPrintText = "******";

class PrintableScreen {
public:
    // The page's template id, its restriction table (its print layout; null for a page without one) and
    // its restriction object, which the screen owns from now on (null for none).
    PrintableScreen(int templateId, const RestrictionEntry* controlTable,
                    std::unique_ptr<CRestraction> restriction)
        : templateId(templateId), controlTable(controlTable), restriction(std::move(restriction))
    {
    }
    virtual ~PrintableScreen() = default;
    PrintableScreen(const PrintableScreen&) = delete;
    PrintableScreen& operator=(const PrintableScreen&) = delete;

    // The page's fragment for the image: the cached one while its class keeps it valid, else a new one.
    // `more` points at a flag the caller has cleared; a page that needs another call (a tab container
    // printing its next page) sets it. `createWindow` is true on the first call for this screen object.
    virtual std::string GetHtml(const Byte* image, bool* more, bool createWindow);

    // A screen whose window must exist before it can be read creates it, hidden, under the print parent
    // window; the base has none to create.
    virtual void CreateWindowForPrint() {}
    // The window made for printing goes away after the screen's last call; the base has none.
    virtual void DestroyWindowForPrint() {}

protected:
    // Each class keeps one cache for all its objects: its own static text and valid flag. Overrides of the
    // flag pass it through CacheValidFlag, so that a global invalidation reaches every class.
    virtual std::string& GetHtmlCache() = 0;
    virtual bool& GetHtmlCacheValid() = 0;
    static bool& CacheValidFlag(bool& flag);

    // The control table as lines of two cells (label, values) when the page has one; else the default body.
    virtual std::string BuildHtml(const Byte* image);
    // Controls the page leaves out of its printout.
    virtual bool IsExcludedFromPrint(int /*controlId*/) { return false; }
    // A row that prints as one cell over the whole width, holding the extra section.
    virtual bool IsFullWidthRow(int /*controlId*/) { return false; }

    // A 100 % wide table of `rowCount` body rows from `firstRow`, the header rows first when asked.
    virtual std::string RenderTable(const PrintGridView& grid, int firstRow, int rowCount, bool withHeader);
    // One body row (counted below the fixed rows): a cell per shown column, a blank text as dashes.
    virtual std::string RenderRow(const PrintGridView& grid, int row);
    // Every fixed row: a borderless header cell per shown column.
    virtual std::string RenderHeaderRow(const PrintGridView& grid);

    // The control table (`table`, or the page's own when null) as a table of `columns` cells a line: a
    // line starts at each new code row; its first shown control gives the first cell (with ":"), the next
    // ones a cell each, and controls beyond the last cell are appended to it after a blank. A control on
    // another line of the page's layout starts a new line too. Every line opens with a caption: a check box
    // prints its own and then its check word; a value (edit or combo) continues the line its label (the
    // nearest label before it in the table) opened, or opens a line under that label's text.
    virtual std::string RenderControls(const Byte* image, int columns, const RestrictionEntry* table);
    // The column group and the "[caption]" row over all the columns.
    virtual std::string RenderCaptionHeader(const Byte* image, int columns);
    // The control's print text as HTML: the check word of a check box, "******" for a secret control, the
    // window text (or "&nbsp;" when empty) of any other; empty when the page has no such control.
    virtual std::string GetControlText(int controlId);
    virtual std::string RenderExtraSection(const Byte* /*image*/) { return {}; }

    // The line of the page's layout the control sits on, so that lines whose controls share one code row
    // still print apart; -1 when the page does not say (the code rows alone then decide).
    virtual int PrintLineOf(int /*controlId*/) { return -1; }
    // The page's window as the renderers read it; null for a screen without a window.
    virtual DialogWindow* PrintWindow() { return nullptr; }
    // The window's caption as plain text.
    virtual std::string PrintCaption() { return {}; }
    // A screen that cannot render its controls says so in its fragment.
    std::string RenderDefaultBody();

    int templateId;
    const RestrictionEntry* controlTable;
    std::unique_ptr<CRestraction> restriction;
    int renderCounter = 0; // free for pages that render in several calls
};

// The two overrides of the pages that print an extra section on the control table's row -2.
bool IsExtraSectionRow(int controlId);

// The words a check box prints for its state, in the loaded language; set at the start of every print.
void InitCheckWords();
// The check word of a checked box, or the uncheck word.
const std::string& GetCheckWord(bool checked);
