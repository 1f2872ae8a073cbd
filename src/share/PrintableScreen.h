#pragma once
// The printable side of a page: every page that can be printed or exported carries a PrintableScreen beside
// its window class, and the print document asks it for its HTML fragment. This is the part the page
// framework needs (the page's identity, its layout table and its restriction object); the renderers that
// turn a page into HTML are added by the printing code, which overrides GetHtml.

#include "image/RadioImage.h"
#include "image/Restriction.h"

#include <memory>
#include <string>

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

    // The page's fragment for the image. `more` points at a flag the caller has cleared; a page that needs
    // another call (a tab container printing its next page) sets it. `createWindow` is true on the first
    // call for this screen object.
    virtual std::string GetHtml(const Byte* image, bool* more, bool createWindow) = 0;

protected:
    int templateId;
    const RestrictionEntry* controlTable;
    std::unique_ptr<CRestraction> restriction;
    int renderCounter = 0; // free for pages that render in several calls
};
