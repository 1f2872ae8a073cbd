#include "share/PrintDocumentHtml.h"

#include "image/FiveToneItems.h"
#include "share/CodePage.h"
#include "share/HtmlText.h"
#include "share/ProfileStore.h"

#include <algorithm>
#include <cstring>

namespace {

struct CodePageFontRow {
    int codePage;
    const char* fontFamily;
};

// The font that shows each code page's script; the last row is the default. (The document itself is
// UTF-8 whatever the code page.)
constexpr CodePageFontRow kCodePageFonts[] = {
    {1252, "Courier New"},
    {874, "Tahoma"},
    {932, "MS \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
    {936, "SimSun"},
    {949, "GulimChe"},
    {950, "MingLiU"},
    {1250, "Courier New"},
    {1251, "Courier New"},
    {1253, "Courier New"},
    {1254, "Courier New"},
    {1255, "Courier New"},
    {1256, "Simplified Arabic Fixed"},
    {1257, "Courier New"},
    {1258, "Courier New"},
    {-1, "Courier New"},
};

const char* const kDocumentType = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                  "\"http://www.w3.org/TR/html4/loose.dtd\">";

const char* PositionClass(PrintPosition position)
{
    switch (position) {
    case kPrintFirst:
        return "class=\"first\"";
    case kPrintSecond:
        return "class=\"second\"";
    case kPrintFull:
        return "class=\"full\"";
    case kPrintFooter:
        break;
    }
    return "class=\"footer\"";
}

bool IsFiveToneAdvanced(const Byte* image)
{
    return Get5ToneSetupMode(image) == 2;
}

} // namespace

std::string GetPrintCharset()
{
    return "UTF-8";
}

std::string GetPrintFontFamily()
{
    if (ReadProfileString("LanguageFilePath", "Language", "").empty())
        return kCodePageFonts[0].fontFamily;
    const int codePage = SystemAnsiCodePage();
    const auto* row = std::find_if(std::begin(kCodePageFonts), std::end(kCodePageFonts) - 1,
                                   [codePage](const CodePageFontRow& r) { return r.codePage == codePage; });
    return row->fontFamily;
}

bool AppendScreenHtml(PrintDivState& state, std::string& output, PrintableScreen* screen, const Byte* image,
                      PrintPosition position, bool createWindow)
{
    bool more = false;
    const bool positionChanged = position != state.lastPosition;
    if (positionChanged && state.openDiv) {
        const bool halvesMeet = state.lastPosition == kPrintFirst && position == kPrintSecond;
        state.openDiv.reset();
        if (!halvesMeet && position != kPrintFooter)
            output += "<p></p>\n";
    }
    if (positionChanged)
        state.openDiv = std::make_unique<HtmlTag>(output, "div", PositionClass(position));
    if (position == kPrintFooter)
        state.openDiv.reset(); // an empty footer div is the page break
    else if (screen != nullptr)
        output += screen->GetHtml(image, &more, createWindow);
    state.lastPosition = position;
    return more;
}

std::string RenderScreenList(PrintScreenList& list)
{
    std::string output;
    PrintDivState state;
    std::unique_ptr<HtmlTag> container;
    int calls = 0;
    bool createWindow = true;
    const PrintableScreen* lastScreen = nullptr;
    std::size_t index = 0;
    while (index < list.entries.size()) {
        const PrintScreenEntry& entry = list.entries[index];
        if (!container)
            container = std::make_unique<HtmlTag>(output, "div", "class=\"container\"");
        const bool more =
            AppendScreenHtml(state, output, entry.screen, list.image.data(), entry.position, createWindow);
        if (entry.position == kPrintFooter)
            container.reset();
        else
            lastScreen = entry.screen;
        createWindow = false;
        if (more) {
            // The screen asks for a page break before its next part.
            if (state.lastPosition != kPrintFooter) {
                state.openDiv.reset();
                HtmlTag footer(output, "div", PositionClass(kPrintFooter));
            }
            state.lastPosition = kPrintFooter;
            container.reset();
            continue;
        }
        if (++calls < entry.renders)
            continue;
        if (entry.destroyWindowAfter && entry.screen != nullptr)
            entry.screen->DestroyWindowForPrint();
        ++index;
        calls = 0;
        if (index < list.entries.size()) {
            const PrintScreenEntry& next = list.entries[index];
            createWindow = next.screen != lastScreen;
            if (next.position == kPrintFirst || next.position == kPrintSecond)
                output += "<p></p>\n";
        }
    }
    state.openDiv.reset();
    container.reset();
    return output;
}

Header::Header(std::string fontFamily, std::string charsetName)
    : PrintableScreen(0, nullptr, nullptr), fontFamily_(std::move(fontFamily)),
      charsetName_(std::move(charsetName))
{
}

std::string& Header::GetHtmlCache()
{
    static std::string cache;
    return cache;
}

bool& Header::GetHtmlCacheValid()
{
    static bool valid = false;
    return CacheValidFlag(valid);
}

std::string Header::RenderHeader()
{
    if (GetHtmlCacheValid())
        return GetHtmlCache();
    GetHtmlCache() = BuildHtml(nullptr);
    GetHtmlCacheValid() = true;
    return GetHtmlCache();
}

std::string Header::BuildHtml(const Byte* /*image*/)
{
    const std::string font = EscapeHtml(fontFamily_);
    std::string out = "<head>";
    out += "<title>";
    out += kPrintTitle;
    out += "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
    out += EscapeHtml(charsetName_);
    out += "\">\n";
    out += "<meta http-equiv=\"Content-Style-Type\" content=\"text/css\">\n";
    out += "<style type=\"text/css\">";
    const std::string lines[] = {
        "<!--",
        "div.container {  width: 100%; margin-left:auto; margin-right:auto; text-align:left; }",
        "div.first  { float: left; width: 49%; }",
        "div.second { float: right; width: 49%; }",
        "div.full   { clear: both; width: 100%; }",
        "div.footer { clear: both; width: 100%; page-break-after: always; }",
        "p       { font-family: \"" + font +
            "\"; font-size: 6pt; word-break: break-all; mso-number-format:\"\\@\"; ",
        "          margin-bottom: 3px ; margin-top: 3px ; padding-bottom:0px ; padding-top:0px }",
        "p.title { font-size: 9pt; text-align: center; }",
        "table   { font-family: \"" + font +
            "\"; font-size: 6pt; text-align: left; word-break: break-all; mso-number-format:\"\\@\";  "
            "border: "
            "1px #000000 solid; }",
        "caption { text-align: left; }",
        "th      { font-weight: normal; mso-number-format:\"\\@\"; border: 2px #999999 solid; "
        "text-align:center; }",
        "th.borderless { border: 0px; }",
        "td      { font-weight: normal; mso-number-format:\"\\@\"; border: 1px #aaaaaa solid; }",
        "td.borderless { font-weight: normal; mso-number-format:\"\\@\"; border: 0px;}",
        "-->",
    };
    for (const std::string& line : lines)
        out += line + "\n";
    out += "</style>\n</head>\n";
    return out;
}

std::string ComposePrintDocument(const std::string& body)
{
    std::string out = kDocumentType;
    {
        HtmlTag html(out, "html");
        out += Header(GetPrintFontFamily(), GetPrintCharset()).RenderHeader();
        HtmlTag bodyTag(out, "body");
        {
            HtmlTag title(out, "p", "class=\"title\"");
            out += kPrintTitle;
        }
        out += body;
    }
    return out;
}

PrintDocumentCache& ThePrintDocumentCache()
{
    static PrintDocumentCache cache;
    return cache;
}

int ReadSetupType(const char* entry)
{
    const int value = ReadProfileInt("SetupType", entry, 0);
    return value == 1 ? 1 : 0;
}

bool IsPrintDocumentStale(const Byte* image)
{
    const PrintDocumentCache& cache = ThePrintDocumentCache();
    return !cache.built || std::memcmp(cache.image.data(), image, kImageSize) != 0 ||
           IsFiveToneAdvanced(image) != cache.fiveToneAdvanced ||
           ReadSetupType("MDC1200") != cache.mdc1200SetupType || ReadSetupType("Scan") != cache.scanSetupType;
}

void StorePrintDocument(const Byte* image, std::string html)
{
    PrintDocumentCache& cache = ThePrintDocumentCache();
    std::memcpy(cache.image.data(), image, kImageSize);
    cache.fiveToneAdvanced = IsFiveToneAdvanced(image);
    cache.mdc1200SetupType = ReadSetupType("MDC1200");
    cache.scanSetupType = ReadSetupType("Scan");
    cache.html = std::move(html);
    cache.built = true;
}

void DestroyPrintDocumentCache()
{
    ThePrintDocumentCache() = PrintDocumentCache{};
}
