#pragma once
// The print document's window-free parts: the head with its style sheet, the character set and font, the
// layout of the screens' fragments into page blocks (left and right halves, full width, page breaks), and
// the cache that tells whether a document built earlier still holds for an image. Which screens are built
// for an image is the program's business (app/ui/PrintDocument.h).

#include "image/RadioImage.h"
#include "share/HtmlText.h"
#include "share/PrintableScreen.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// Where a screen's fragment goes on the page.
enum PrintPosition : int {
    kPrintFirst = 0,  // the left half
    kPrintSecond = 1, // the right half
    kPrintFull = 2,   // the whole width
    kPrintFooter = 3, // no screen: the page ends here
};

// One entry of the list: a screen (none for a footer), how many calls of GetHtml complete it, and whether
// its print window goes away after the last of them (an object printed in two places keeps it).
struct PrintScreenEntry {
    PrintPosition position;
    PrintableScreen* screen;
    int renders;
    bool destroyWindowAfter;
};

// The screens of one document in print order, on the list's own copy of the image (a screen never writes
// to the image it prints); it owns the screens and deletes them with itself.
struct PrintScreenList {
    std::vector<Byte> image;
    std::vector<PrintScreenEntry> entries;
    std::vector<std::unique_ptr<PrintableScreen>> screens;
};

// The div of the position written last, still open while the next screen may join it.
struct PrintDivState {
    int lastPosition = 99;
    std::unique_ptr<HtmlTag> openDiv;
};

// The title of the printout.
inline constexpr const char* kPrintTitle = "Norvane KR-6100/6200/610 Series Programming Information";

// The character set the document declares (it is written as UTF-8) and the font family its texts use,
// which follows the language's code page.
std::string GetPrintCharset();
std::string GetPrintFontFamily();

// Appends the screen's fragment at the position, opening and closing divs as the position changes; a
// footer ends the page. Returns the screen's request for another call.
bool AppendScreenHtml(PrintDivState& state, std::string& output, PrintableScreen* screen, const Byte* image,
                      PrintPosition position, bool createWindow);

// Every entry of the list, page by page, as the body's blocks.
std::string RenderScreenList(PrintScreenList& list);

// The document's head: title, character set, and the style sheet that lays out the halves and pages.
class Header : public PrintableScreen {
public:
    Header(std::string fontFamily, std::string charsetName);
    virtual std::string RenderHeader();

protected:
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
    std::string BuildHtml(const Byte* image) override;

private:
    std::string fontFamily_;
    std::string charsetName_;
};

// The document around its body: document type, head, title line.
std::string ComposePrintDocument(const std::string& body);

// The image and settings the cached document was built for, and the document.
struct PrintDocumentCache {
    std::array<Byte, kImageSize> image{};
    bool fiveToneAdvanced = false;
    int mdc1200SetupType = 0;
    int scanSetupType = 0;
    std::string html;
    bool built = false;
};
PrintDocumentCache& ThePrintDocumentCache();
// True when the image, the 5-Tone setup mode or a setup type differs from what the cache was built for.
bool IsPrintDocumentStale(const Byte* image);
// Remembers the image and the settings with the document built for them.
void StorePrintDocument(const Byte* image, std::string html);
// Frees the cached document.
void DestroyPrintDocumentCache();
// The "SetupType" setting of the entry ("MDC1200", "Scan"): 1 Expert, 0 Basic (any other value).
int ReadSetupType(const char* entry);
