// The print document: a page's control walk and its escaping, the document of a default file as exported,
// printed to PDF and previewed, its cache, and the export's failures.
#include "app/ui/PrintDocument.h"
#include "app/ui/FileDialogRun.h"
#include "app/ui/HtmlPrinter.h"
#include "app/ui/PageTable.h"
#include "channel/ChannelDATA.h"
#include "channel/ChannelRuleImage.h"
#include "channel/ClockShift.h"
#include "channel/LtrRfCells.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/operation/PowerSavingSettings.h"
#include "share/HtmlText.h"
#include "share/LanguageText.h"
#include "share/PrintableScreen.h"
#include "share/TextIds.h"
#include "share/TextNormalizers.h"
#include "share/ui/PrintWindows.h"
#include "shareui/FakeProfileStore.h"
#include "signal/fivetone/FiveToneStatus.h"
#include "support/BlankImage.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace {

// --- A page's control walk ---------------------------------------------------------------------------------

constexpr std::uint8_t kShown[kRestrictionCodeCount] = {};
constexpr std::uint8_t kHidden[kRestrictionCodeCount] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
constexpr std::uint8_t kShownToo[kRestrictionCodeCount] = {};
constexpr std::uint8_t kOwnLine[kRestrictionCodeCount] = {};
constexpr std::uint8_t kLastLine[kRestrictionCodeCount] = {};
constexpr std::uint8_t kNextLine[kRestrictionCodeCount] = {};

enum : int {
    kLabel = 10,
    kValue,
    kUnit,
    kExtra,
    kHiddenLabel,
    kHiddenValue,
    kCheck,
    kPassLabel,
    kPass,
    kEmpty,
    kSecondValue
};

const ControlRow kPageControls[] = {
    {kLabel, ControlKind::Label, "&Tone <A> & \"B\"", 0, kLabelColumn, kNoGroup},
    {kValue, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {kUnit, ControlKind::Label, "MHz", 0, kUnitColumn, kNoGroup},
    {kExtra, ControlKind::Edit, "", 0, 3, kNoGroup},
    {kHiddenLabel, ControlKind::Label, "Hidden", 1, kLabelColumn, kNoGroup},
    {kHiddenValue, ControlKind::Edit, "", 1, kFieldColumn, kNoGroup},
    {kCheck, ControlKind::CheckBox, "Beep", 2, kLabelColumn, kNoGroup},
    {kPassLabel, ControlKind::Label, "Password", 3, kLabelColumn, kNoGroup},
    {kPass, ControlKind::Edit, "", 3, kFieldColumn, kNoGroup, true},
    {kEmpty, ControlKind::Edit, "", 4, kFieldColumn, kNoGroup},
    {kSecondValue, ControlKind::Edit, "", 5, kFieldColumn, kNoGroup},
};

// Label, value, unit and a fourth control on one code row; a hidden line; a check box alone; a secret
// password, and a second value on a line and code row of its own; a line whose label is hidden, so its value
// opens the line.
const RestrictionEntry kPageLayout[] = {
    {kLabel, 0, kShown},
    {kValue, 1, kShown},
    {kUnit, 0, kShown},
    {kExtra, 1, kShown},
    {kHiddenLabel, 0, kHidden},
    {kHiddenValue, 1, kHidden},
    {kCheck, 1, kOwnLine},
    {kPassLabel, 0, kShownToo},
    {kPass, 1, kShownToo},
    {kSecondValue, 1, kNextLine},
    {kHiddenLabel, 0, kHidden},
    {kEmpty, 1, kLastLine},
    {kRestrictionTableEnd, 0, nullptr},
};

class FakePage : public TableDialog, public PrintableScreen {
public:
    FakePage() : TableDialog(901, kPageControls, EnterKey::IsOk), PrintableScreen(901, kPageLayout, nullptr)
    {
        setWindowTitle("Fake & <Page>");
    }
    std::string Fragment(const Byte* image, int columns) { return RenderControls(image, columns, nullptr); }

protected:
    std::string& GetHtmlCache() override { return cache_; }
    bool& GetHtmlCacheValid() override { return CacheValidFlag(valid_); }
    DialogWindow* PrintWindow() override { return &Controls(); }
    std::string PrintCaption() override { return windowTitle().toStdString(); }

private:
    std::string cache_;
    bool valid_ = false;
};

TEST(PrintableScreen, ControlWalkPrintsLinesEscapedAndHidesTheSecret)
{
    InitCheckWords();
    const auto image = MakeBlankImage();
    FakePage page;
    ControlPane& c = page.Controls();
    c.SetDlgItemText(kValue, "1<2 & \"3\"");
    c.SetDlgItemText(kExtra, "x>y");
    c.SetDlgItemText(kHiddenValue, "never");
    c.CheckDlgButton(kCheck, kBstChecked);
    c.SetDlgItemText(kPass, "123456");
    c.SetDlgItemText(kSecondValue, "2nd");

    const std::string head = "<table width=\"100%\"><colgroup span=\"N\"></colgroup>\n"
                             "<tr><th colspan=\"N\">[Fake &amp; &lt;Page&gt;]</th>\n</tr>\n";
    // Every line opens with a caption: a check box's own, or the label of the value (shown or not).
    const std::string check = "<tr><td>Beep:</td>\n<td>Enable</td>\n</tr>\n";
    const std::string tail = "<tr><td>Hidden:</td>\n<td>&nbsp;</td>\n</tr>\n"
                             "</table>\n";
    const struct {
        int columns;
        std::string firstLine;
        std::string passwordLine;
    } cases[] = {
        {2,
         "<tr><td>Tone &lt;A&gt; &amp; &quot;B&quot;:</td>\n<td>1&lt;2 &amp; &quot;3&quot; MHz "
         "x&gt;y</td>\n</tr>\n",
         "<tr><td>Password:</td>\n<td>****** 2nd</td>\n</tr>\n"},
        {3,
         "<tr><td>Tone &lt;A&gt; &amp; &quot;B&quot;:</td>\n<td>1&lt;2 &amp; &quot;3&quot;</td>\n<td>MHz "
         "x&gt;y</td>\n</tr>\n",
         "<tr><td>Password:</td>\n<td>******</td>\n<td>2nd</td>\n</tr>\n"},
    };
    for (const auto& test : cases) {
        std::string expected = head + test.firstLine + check + test.passwordLine + tail;
        expected =
            std::regex_replace(expected, std::regex("\"N\""), "\"" + std::to_string(test.columns) + "\"");
        EXPECT_EQ(page.Fragment(image->data(), test.columns), expected) << test.columns << " columns";
    }
    // The screen stays as it was: printing only reads it.
    EXPECT_EQ(c.GetDlgItemText(kPass), "123456");
}

// --- The document of a default file
// -------------------------------------------------------------------------

std::unique_ptr<RadioImage> ReadDefault(const std::string& name)
{
    auto image = MakeBlankImage();
    EXPECT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
    return image;
}

// The first default file of the product kind.
std::string DefaultFileOf(bool portable)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        if ((GetProductType(ReadDefault(row.fileName)->data()) == kProductPortable) == portable)
            return row.fileName;
    ADD_FAILURE() << "no default file of that kind";
    return {};
}

void AddLtrGroup(RadioImage& image)
{
    image[3] = kFirmwareLtr;
    SetEepromItem(kEepromGroupTypeNew, image.data(), 1, 0, kGroupTypeLtr);
}

// The document's page blocks in order: each div's class and each screen's "[caption]"; a channel grid
// counts as "grid".
std::vector<std::string> Outline(const std::string& html)
{
    std::vector<std::string> outline;
    const std::regex token(R"re(<div class="(\w+)">|<th colspan="\d">\[([^\]]*)\]|<th rowspan="2">List)re");
    for (std::sregex_iterator it(html.begin(), html.end(), token), end; it != end; ++it)
        outline.push_back((*it)[1].matched   ? (*it)[1].str()
                          : (*it)[2].matched ? "[" + (*it)[2].str() + "]"
                                             : "grid");
    return outline;
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PrintDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { DestroyPrintDocumentCache(); }
    void TearDown() override
    {
        DestroyPrintDocumentCache();
        g_accessLevel = savedLevel;
    }

    // Exports through the command's file dialog; the file's text, or nothing when no file was written.
    std::string Export(const RadioImage& image, const std::string& path, bool expectWritten = true)
    {
        ScopedModalResponder answer(ModalKind::Dialog, kExportDialogId, [&](const ModalRequest& request) {
            request.controls->SetDlgItemText(kIdcFileName, path);
            return kIdOk;
        });
        std::string last;
        EXPECT_EQ(HtmlPrinter::ExportToHtmlFile(image.data(), last), expectWritten);
        EXPECT_EQ(last, path);
        return ReadText(path);
    }

    FakeProfileStore settings;
    QTemporaryDir folder;
    int savedLevel = g_accessLevel;
};

TEST_F(PrintDocumentTest, ExportedDocumentOfEachKindHasTheHeadAndThePagesInPrintOrder)
{
    // Each block is a page: the div that opens it, its half, then the screen's caption or grid header.
    using Page = std::vector<std::string>;
    const auto page = [](std::initializer_list<const char*> block) {
        Page texts = {"container"};
        texts.insert(texts.end(), block.begin(), block.end());
        return texts;
    };
    const auto join = [](const std::vector<Page>& pages) {
        std::vector<std::string> outline;
        for (const Page& texts : pages) {
            if (!outline.empty())
                outline.push_back("footer");
            outline.insert(outline.end(), texts.begin(), texts.end());
        }
        return outline;
    };
    // The two-page dialogs print a section for each page; the key functions print after the front panel,
    // the accessory connector's two pages only for the mobiles. The default files are in one-group mode, so
    // the basic scan settings print their Group Scan page alone.
    const Page commonSettings =
        page({"first", "[Hardware - 1(Hardware)]", "[Hardware - 2(Radio Information)]", "[Option]",
              "[Power Saving]", "second", "[Front Panel - 1(Front Panel)]", "[Front Panel - 2(LED Color)]",
              "[Key Function]", "[Password - 1(Power ON)]", "[Password - 2(Programming)]"});
    const auto dsubPage =
        page({"first", "[Emergency]", "[Mobile D-SUB15 - 1(Port)]", "[Mobile D-SUB15 - 2(CH Switch Table)]"});
    const auto marketingPage = page({"first", "[Marketing]", "[Vote Menu]", "[DTMF ANI]", "[DTMF Page]",
                                     "second", "[DTMF Dialing]", "[2-Tone Setting]"});
    const auto fiveTonePages =
        std::vector<Page>{page({"full", "[5-Tone Table]", "first", "[5-Tone Common - 1(Common 1)]", "second",
                                "[5-Tone Common - 2(Common 2)]", "[5-Tone Common - 3(Common 3)]"}),
                          page({"first", "[5-Tone Status (#0-49)]", "second", "[5-Tone Status (#50-99)]"})};
    const auto twoToneSystemPage = page({"full", "[2-Tone System]", "[2-Tone Encode]", "[2-Tone Decode]"});
    // The MDC1200 common settings of the Basic setup type, one tab after the other.
    const auto mdc1200Page = page({"first", "[MDC1200 Common (Basic) - 1(Common-1)]", "second",
                                   "[MDC1200 Common (Basic) - 2(Common-2)]"});
    // Outside 1 Group Mode the basic scan settings print their Common tab, and their Group Scan tab when the
    // radio has more than one group.
    const auto scanBasic = [&](bool severalGroups) {
        Page texts = page({"first", "[Scan Setting (Basic) - 1(Common)]"});
        if (severalGroups)
            texts.push_back("[Scan Setting (Basic) - 2(Group Scan)]");
        return texts;
    };
    // The emergency settings open the page; the accessory connector's pages print only for the mobiles,
    // Direct CH only for a radio with a display; all share a page with the miscellaneous settings.
    const auto miscPage = [&](bool portable, bool directCh) {
        Page texts = portable ? page({"first", "[Emergency]"}) : dsubPage;
        texts.push_back("second");
        if (directCh)
            texts.push_back("[Direct CH]");
        texts.insert(texts.end(), {"[Miscellaneous - 1(Misc 1)]", "[Miscellaneous - 2(Misc 2)]"});
        return texts;
    };
    // The MDC1200 call list prints its 128 calls in three chunks, each on a page of its own.
    const std::vector<Page> mdc1200Calls = {page({"full", "[MDC1200 Call]"}), page({"full"}), page({"full"})};
    // The 5-Tone systems print their own columns and their decode codes on two pages (the default files are
    // in the Standard setup), then the 32 encode and the 32 decode entries, each in one table under its
    // caption, a page each.
    const std::vector<Page> fiveToneSystems = {page({"full", "[5-Tone System]"}), page({"full"}),
                                               page({"full", "[5-Tone Encode]"}),
                                               page({"full", "[5-Tone Decode]"})};
    const auto signalling = [&] {
        std::vector<Page> pages = {marketingPage, twoToneSystemPage, fiveTonePages[0]};
        pages.insert(pages.end(), fiveToneSystems.begin(), fiveToneSystems.end());
        pages.insert(pages.end(), {fiveTonePages[1], mdc1200Page});
        pages.insert(pages.end(), mdc1200Calls.begin(), mdc1200Calls.end());
        return pages;
    };
    const auto withoutLtr = [&](bool portable, bool directCh, bool severalGroups) {
        std::vector<Page> pages = {commonSettings, miscPage(portable, directCh)};
        const std::vector<Page> signallingPages = signalling();
        pages.insert(pages.end(), signallingPages.begin(), signallingPages.end());
        pages.insert(pages.end(), {scanBasic(severalGroups), page({"full", "[Group Allocation]"}),
                                   page({"full", "[CH DATA]", "grid"})});
        return join(pages);
    };
    // The 250 LTR group records print in five blocks of at most 52 rows, each on a page of its own; so do
    // the LTR RF channels after them.
    const auto withLtr = [&](bool portable, bool directCh, bool severalGroups, int ltrRfBlocks) {
        std::vector<Page> pages = {commonSettings,
                                   page({"first", "[LTR Common Setting]", "full", "[LTR Universal ID List]"}),
                                   miscPage(portable, directCh)};
        const std::vector<Page> signallingPages = signalling();
        pages.insert(pages.end(), signallingPages.begin(), signallingPages.end());
        pages.insert(pages.end(), {scanBasic(severalGroups), page({"full", "[Group Allocation]"}),
                                   page({"full", "[CH DATA]", "grid"}), page({"full", "[LTR Group DATA]"})});
        pages.insert(pages.end(), 4, page({"full"}));
        pages.push_back(page({"full", "[LTR RF DATA]"}));
        pages.insert(pages.end(), ltrRfBlocks - 1, page({"full"}));
        return join(pages);
    };
    for (const bool portable : {false, true}) {
        for (const bool ltr : {false, true}) {
            SCOPED_TRACE(std::string(portable ? "portable" : "mobile") + (ltr ? " with an LTR group" : ""));
            auto image = ReadDefault(DefaultFileOf(portable));
            if (ltr)
                AddLtrGroup(*image);
            const int ltrRfBlocks = (LtrRfRowCount(image->data()) + 51) / 52;
            const std::string html = Export(*image, folder.filePath("out.html").toStdString());
            EXPECT_EQ(html.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                 "\"http://www.w3.org/TR/html4/loose.dtd\"><html><head><title>Norvane "
                                 "KR-6100/6200/610 Series Programming Information</title>\n"
                                 "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n",
                                 0),
                      0u);
            EXPECT_NE(html.find("<style type=\"text/css\"><!--\ndiv.container {"), std::string::npos);
            EXPECT_NE(html.find("p       { font-family: \"Courier New\"; font-size: 6pt;"),
                      std::string::npos);
            EXPECT_NE(html.find("-->\n</style>\n</head>\n<body><p class=\"title\">Norvane KR-6100/6200/610 "
                                "Series Programming Information</p>\n<div class=\"container\">"),
                      std::string::npos);
            EXPECT_TRUE(html.ends_with("</table>\n</div>\n</div>\n</body>\n</html>\n"));
            const bool directCh = GetDisplayType(image->data()) != 0;
            const bool severalGroups = GetMaxGroup(image->data()) > 1;
            EXPECT_EQ(Outline(html), ltr ? withLtr(portable, directCh, severalGroups, ltrRfBlocks)
                                         : withoutLtr(portable, directCh, severalGroups));
        }
    }
}

TEST_F(PrintDocumentTest, PrintedPdfHoldsEveryScreenAndTheFixtureChannel)
{
    auto image = ReadDefault(DefaultFileOf(false));
    AddLtrGroup(*image);
    double rx = 155.125, tx = 155.725;
    ClampChannelFrequencyToBand(image->data(), rx);
    ClampChannelFrequencyToBand(image->data(), tx);
    SetChannelRxFrequency(rx, image->data(), 0);
    SetChannelTxFrequency(tx, image->data(), 0);
    SetChannelTag(image->data(), 0, "PRINT1");
    rule_test::PutPresent(image->data(), 0, true);
    SetDisplayType(image->data(), 2); // a display: the grid prints the TAG column
    const std::string html = GetPrintDocument(image->data());

    const std::string pdf = folder.filePath("out.pdf").toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    HtmlPrinter::PrintHtml(printer, html);

    const std::string textFile = folder.filePath("out.txt").toStdString();
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + textFile + "'").c_str()), 0);
    const std::string text = ReadText(textFile);
    char rxText[32], txText[32];
    std::snprintf(rxText, sizeof rxText, "%.5f", rx);
    std::snprintf(txText, sizeof txText, "%.5f", tx);
    for (const std::string& wanted : {std::string("Norvane KR-6100/6200/610 Series Programming Information"),
                                      std::string("[Power Saving]"), std::string("[LTR Common Setting]"),
                                      std::string("PRINT1"), std::string(rxText), std::string(txText)})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    // Each footer ends a page: the channel grid starts on the eighteenth, after the accessory connector and
    // the miscellaneous settings, Marketing, the 2-Tone systems, the 5-Tone table and common settings, the
    // four pages of 5-Tone systems, the 5-Tone status texts, the MDC1200 common settings, the three pages of
    // MDC1200 calls, the scan settings and the Group Allocation.
    const std::size_t grid = text.find("PRINT1");
    ASSERT_NE(grid, std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.begin() + static_cast<long>(grid), '\f'), 17);
}

TEST_F(PrintDocumentTest, CachedDocumentHoldsUntilTheImageTheLanguageOrASetupTypeChanges)
{
    auto image = ReadDefault(DefaultFileOf(false));
    const std::string first = GetPrintDocument(image->data());
    // A text the pages would now print differently: the cached document builds no page to notice it.
    InstallLanguageTexts(
        {{MakeTextId(0, kPowerSavingFormId, kIdcLightingLabel), {{"L&ighting", "Licht", ""}}}});
    EXPECT_EQ(GetPrintDocument(image->data()), first);

    settings.values[{"SetupType", "MDC1200"}] = "1";
    EXPECT_NE(GetPrintDocument(image->data()).find("<td>Licht:</td>"), std::string::npos);
    settings.values[{"SetupType", "MDC1200"}] = "0";
    ClearLanguageTables();
    settings.values[{"SetupType", "Scan"}] = "1";
    const std::string expertScan = GetPrintDocument(image->data());
    EXPECT_EQ(expertScan.find("Licht"), std::string::npos);
    EXPECT_NE(expertScan.find("[Scan Setting (Expert)]"), std::string::npos);
    EXPECT_EQ(first.find("[Scan Setting (Expert)]"), std::string::npos);

    // A Thai language file on a Thai system: the head is built again, with the font of that code page.
    const char* savedLocale = std::getenv("LC_ALL");
    const std::string restoreLocale = savedLocale != nullptr ? savedLocale : "";
    setenv("LC_ALL", "th_TH.UTF-8", 1);
    settings.values[{"LanguageFilePath", "Language"}] = "lang_th.xml";
    g_printCachesInvalid = true;
    EXPECT_NE(GetPrintDocument(image->data()).find("font-family: \"Tahoma\""), std::string::npos);
    EXPECT_FALSE(g_printCachesInvalid);
    setenv("LC_ALL", restoreLocale.c_str(), 1);

    rule_test::PutPresent(image->data(), 0, true);
    SetChannelTag(image->data(), 0, "NEWTAG");
    SetDisplayType(image->data(), 2);
    EXPECT_NE(GetPrintDocument(image->data()).find("NEWTAG"), std::string::npos);
    g_printCachesInvalid = true; // the next test starts with the head of the built-in texts
}

// Every caption a window of the registry shows, as printed; the status pages number their labels when they
// open.
std::set<std::string> PrintedCaptions()
{
    std::set<std::string> captions;
    for (const RegisteredWindow& window : PageRegistry())
        for (const ControlRow& row : window.tables->controls)
            if ((row.kind == ControlKind::Label || row.kind == ControlKind::CheckBox ||
                 row.kind == ControlKind::RadioButton || row.kind == ControlKind::GroupBox) &&
                *row.text != '\0')
                captions.insert(TextToHtml(row.text));
    for (int number = 0; number < kFiveToneStatusPages * kFiveToneStatusTextsPerPage; ++number)
        captions.insert(TextToHtml(Tone5StatusLabel(number, number % kFiveToneStatusTextsPerPage)));
    return captions;
}

// No printed line of label and values opens with a check word or a value: its first cell is a caption, and
// no two lines of one table, or of one part under a heading line, open with the same caption, so every line
// reads as the field it prints. Every model's file, with both scan pages and an LTR group, at every access
// level, and the setup types that print other pages.
TEST_F(PrintDocumentTest, EveryPrintedLineOpensWithACaptionOfItsOwn)
{
    const std::set<std::string> captions = PrintedCaptions();
    const std::regex firstCell("<table|<tr><td>([^<]*)</td>(\n</tr>)?");
    const auto check = [&](const RadioImage& image, const std::string& what) {
        const std::string html = RenderPrintScreens(image.data());
        std::set<std::string> partCaptions;
        for (std::sregex_iterator it(html.begin(), html.end(), firstCell), end; it != end; ++it) {
            if (!(*it)[1].matched || (*it)[2].matched) // a table, or a heading's part, begins
                partCaptions.clear();
            if (!(*it)[1].matched)
                continue;
            const std::string cell = (*it)[1].str();
            // A grid row opens with a cell of data, never with a caption's colon or a blank.
            if (!cell.ends_with(":") && cell != "&nbsp;")
                continue;
            EXPECT_TRUE(captions.contains(cell.substr(0, cell.size() - 1)))
                << what << ": a line opens with \"" << cell << "\"";
            EXPECT_TRUE(cell == "&nbsp;" || partCaptions.insert(cell).second)
                << what << ": two lines open with \"" << cell << "\"";
        }
    };
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        auto image = ReadDefault(row.fileName);
        SetOneGroupMode(image->data(), 0);
        AddLtrGroup(*image);
        for (int level : {kAccessNormal, kAccessEngineer, kAccessManufacture}) {
            g_accessLevel = level;
            check(*image, std::string(row.fileName) + " at level " + std::to_string(level));
        }
    }
    settings.values[{"SetupType", "MDC1200"}] = "1";
    settings.values[{"SetupType", "Scan"}] = "1";
    for (const bool portable : {false, true}) {
        g_accessLevel = kAccessManufacture;
        check(*ReadDefault(DefaultFileOf(portable)), "the expert setup types");
    }
}

// --- Every printed grid, row by row
// -------------------------------------------------------------------------

using PrintedRow = std::vector<std::string>;

// The parts of the text between each opening and the next closing text, in order.
std::vector<std::string> Enclosed(const std::string& text, const std::string& open, const std::string& close)
{
    std::vector<std::string> parts;
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t from = text.find('>', at) + 1;
        const std::size_t to = text.find(close, from);
        if (from == 0 || to == std::string::npos)
            break;
        parts.push_back(text.substr(from, to - from));
        at = to;
    }
    return parts;
}

// The row's cells' HTML, with the cells that rows above span into it (rowspan) in their columns.
PrintedRow RowCells(const std::string& row, std::vector<std::pair<std::string, int>>& spans)
{
    PrintedRow cells;
    std::size_t at = row.find("<td");
    for (std::size_t column = 0;; ++column) {
        if (column < spans.size() && spans[column].second > 0) {
            --spans[column].second;
            cells.push_back(spans[column].first);
            continue;
        }
        if (at == std::string::npos)
            break;
        const std::size_t open = row.find('>', at);
        const std::size_t close = row.find("</td>", open);
        if (open == std::string::npos || close == std::string::npos)
            break;
        const std::string tag = row.substr(at, open - at);
        cells.push_back(row.substr(open + 1, close - open - 1));
        if (const std::size_t span = tag.find("rowspan=\""); span != std::string::npos) {
            spans.resize(std::max(spans.size(), column + 1));
            spans[column] = {cells.back(), std::stoi(tag.substr(span + 9)) - 1};
        }
        at = row.find("<td", close);
    }
    return cells;
}

// The body rows of the fragment's grid tables (those with column headings, not only a "[caption]"), each as
// its cells' HTML. A page's lines of label and values are no grid rows.
std::vector<PrintedRow> PrintedBodyRows(const std::string& html)
{
    std::vector<PrintedRow> rows;
    for (const std::string& table : Enclosed(html, "<table", "</table>")) {
        const std::vector<std::string> headings = Enclosed(table, "<th", "</th>");
        if (std::ranges::none_of(headings, [](const std::string& h) { return !h.starts_with("["); }))
            continue;
        std::vector<std::pair<std::string, int>> spans;
        for (const std::string& row : Enclosed(table, "<tr>", "</tr>"))
            if (PrintedRow cells = RowCells(row, spans); !cells.empty())
                rows.push_back(std::move(cells));
    }
    return rows;
}

// A body row of the grid as a printed row shows it: a cell per shown column, a blank text as dashes.
PrintedRow GridRowAsPrinted(const CVSFlexGrid& grid, int row)
{
    PrintedRow cells;
    for (int column = 0; column < grid.Cols(); ++column)
        if (!grid.ColHidden(column)) {
            const std::string text = grid.TextMatrix(row, column);
            cells.push_back(text.empty() ? "-" : EscapeHtml(DashIfBlank(text)));
        }
    return cells;
}

std::string RowText(const PrintedRow& row)
{
    std::string text;
    for (const std::string& cell : row)
        text += (text.empty() ? "" : " | ") + cell;
    return text;
}

// The first cell of each row: what names the row (its channel, digit or slot), which the printout shows as
// the grid does where other cells print another word (a tick column's check word).
std::vector<std::string> RowNames(const std::vector<PrintedRow>& rows)
{
    std::vector<std::string> names;
    for (const PrintedRow& row : rows)
        names.push_back(row.front());
    return names;
}

std::vector<std::string> GridRowNames(const CVSFlexGrid& grid)
{
    std::vector<PrintedRow> rows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        rows.push_back(GridRowAsPrinted(grid, row));
    return RowNames(rows);
}

std::string NamesText(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < 40; ++i)
        text += (i == 0 ? "" : " ") + names[i];
    return text + (names.size() > 40 ? " ..." : "");
}

// Each screen of the print list printed as the document prints it, with the grids its window shows then.
struct PrintedScreen {
    std::string name;
    std::vector<PrintedRow> rows;
    std::vector<const CVSFlexGrid*> grids;
};

template <typename Check> void ForEachPrintedScreen(const RadioImage& image, Check check)
{
    PrintScreenList list;
    list.image.assign(image.begin(), image.end());
    BuildPrintScreenList(list);
    g_printMode = true;
    InitCheckWords();
    const PrintableScreen* previous = nullptr;
    for (const PrintScreenEntry& entry : list.entries) {
        if (entry.screen == nullptr)
            continue;
        std::string html;
        bool createWindow = entry.screen != previous;
        previous = entry.screen;
        for (int call = 0; call < entry.renders;) {
            bool more = false;
            html += entry.screen->GetHtml(list.image.data(), &more, createWindow);
            createWindow = false;
            call += more ? 0 : 1;
        }
        auto* window = dynamic_cast<QWidget*>(entry.screen);
        PrintedScreen printed{
            window != nullptr ? window->metaObject()->className() : "a screen", PrintedBodyRows(html), {}};
        if (window != nullptr)
            for (const CVSFlexGrid* grid : window->findChildren<CVSFlexGrid*>())
                if (grid->Rows() > grid->FixedRows())
                    printed.grids.push_back(grid);
        check(printed);
        if (entry.destroyWindowAfter)
            entry.screen->DestroyWindowForPrint();
    }
    g_printMode = false;
}

// Every grid a printed window shows prints its rows as the grid holds them: each printout of the grid (a
// printout in parts of columns prints it once a part) runs from its first body row to its last in order,
// none left out at the start and none added at the end, and every printed row belongs to such a run. Both
// product kinds with an LTR group, at the level that shows every column.
TEST_F(PrintDocumentTest, EveryPrintedGridPrintsItsRowsFromItsFirstToItsLast)
{
    g_accessLevel = kAccessManufacture;
    for (const bool portable : {false, true}) {
        auto image = ReadDefault(DefaultFileOf(portable));
        AddLtrGroup(*image);
        ForEachPrintedScreen(*image, [&](const PrintedScreen& screen) {
            if (screen.grids.empty() || screen.rows.empty())
                return; // a window that prints no grid table
            SCOPED_TRACE(screen.name + (portable ? ", portable" : ", mobile"));
            const std::vector<std::string> printed = RowNames(screen.rows);
            std::vector<bool> inARun(printed.size(), false);
            for (const CVSFlexGrid* grid : screen.grids) {
                const std::vector<std::string> names = GridRowNames(*grid);
                int runs = 0;
                for (auto at = printed.begin();
                     (at = std::search(at, printed.end(), names.begin(), names.end())) != printed.end();
                     at += static_cast<std::ptrdiff_t>(names.size()), ++runs)
                    std::fill_n(inARun.begin() + (at - printed.begin()), names.size(), true);
                EXPECT_GT(runs, 0) << "the grid's rows " << NamesText(names)
                                   << "\nare not printed whole: " << NamesText(printed);
            }
            for (std::size_t i = 0; i < printed.size(); ++i)
                EXPECT_TRUE(inARun[i])
                    << "printed row " << i << " is no row of the window's grids: " << RowText(screen.rows[i]);
        });
    }
}

TEST_F(PrintDocumentTest, ExportCancelledOrRefusedLeavesTheFolderAsItWas)
{
    auto image = ReadDefault(DefaultFileOf(false));
    {
        ScopedModalResponder cancel(ModalKind::Dialog, kExportDialogId,
                                    [](const ModalRequest&) { return kIdCancel; });
        std::string last = "/somewhere/old.html";
        EXPECT_FALSE(HtmlPrinter::ExportToHtmlFile(image->data(), last));
        EXPECT_EQ(last, "/somewhere/old.html");
    }
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

    // The target is a folder: nothing is replaced and the person is told.
    const std::string target = folder.filePath("taken.html").toStdString();
    QDir().mkpath(QString::fromStdString(target));
    int told = 0;
    ScopedModalResponder message(ModalKind::Message, 110, [&](const ModalRequest& request) {
        ++told;
        EXPECT_NE(request.text.find(target), std::string::npos);
        return kIdOk;
    });
    Export(*image, target, false);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(target)).isDir());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);

    // A read-only file is not replaced, and the person is told so.
    const std::string readOnly = folder.filePath("kept.html").toStdString();
    std::ofstream(readOnly) << "kept";
    ::chmod(readOnly.c_str(), 0444);
    std::vector<std::string> refused;
    ScopedModalResponder readOnlyMessage(ModalKind::Message, 106, [&](const ModalRequest& request) {
        refused.push_back(request.text);
        return kIdOk;
    });
    EXPECT_EQ(Export(*image, readOnly, false), "kept");
    EXPECT_EQ(refused,
              std::vector<std::string>{"The File's attribute is Read_Only.\nFile Name = " + readOnly});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
}

TEST(HtmlPrinterLayout, HalvesShareOneRowAndFootersBreakThePage)
{
    const std::string html = "<body><div class=\"container\"><div class=\"first\">L1</div>\n<p></p>\n"
                             "<div class=\"second\">R1</div>\n<p></p>\n<div class=\"footer\"></div>\n</div>\n"
                             "<div class=\"container\"><div class=\"full\">F</div>\n</div>\n</body>";
    EXPECT_EQ(LayOutForTextDocument(html),
              "<body><table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"border: none\"><tr>"
              "<td width=\"50%\" valign=\"top\" style=\"border: none\">L1</td>"
              "<td width=\"50%\" valign=\"top\" style=\"border: none\">R1</td></tr></table>\n"
              "<p style=\"page-break-before: always\"></p>\nF</body>");
}

} // namespace
