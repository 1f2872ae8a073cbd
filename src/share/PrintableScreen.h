#pragma once
// The printable side of a page: every page that can be printed or exported carries a PrintableScreen beside
// its window class, and the print document asks it for its HTML fragment through GetHtml. The grid
// renderers read a grid through PrintGridView, so the rules here need no window.

#include "core/ProgramGlobals.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"

#include <memory>
#include <string>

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

protected:
    // Each class keeps one cache for all its objects: its own static text and valid flag. Overrides of the
    // flag pass it through CacheValidFlag, so that a global invalidation reaches every class.
    virtual std::string& GetHtmlCache() = 0;
    virtual bool& GetHtmlCacheValid() = 0;
    static bool& CacheValidFlag(bool& flag);

    // A screen whose window must exist before it can be read creates it here; the base has none to create.
    virtual void CreateWindowForPrint() {}
    virtual std::string BuildHtml(const Byte* image) = 0;

    // A 100 % wide table of `rowCount` body rows from `firstRow`, the header rows first when asked.
    virtual std::string RenderTable(const PrintGridView& grid, int firstRow, int rowCount, bool withHeader);
    // One body row (counted below the fixed rows): a cell per shown column, a blank text as dashes.
    virtual std::string RenderRow(const PrintGridView& grid, int row);
    // Every fixed row: a borderless header cell per shown column.
    virtual std::string RenderHeaderRow(const PrintGridView& grid);

    int templateId;
    const RestrictionEntry* controlTable;
    std::unique_ptr<CRestraction> restriction;
    int renderCounter = 0; // free for pages that render in several calls
};
