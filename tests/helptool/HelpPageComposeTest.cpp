// The page maker on a small window of its own: what a topic id names (a control, a grid column, the window)
// appears on the page with its label, choices, range, unit and availability; every text is escaped; a path
// whose ids name nothing has no page, and the folder writer reports it and paths that differ only in case.

#include "tools/mkhelp/HelpPages.h"

#include "support/HelpPageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include <unistd.h>

namespace {

constexpr int kForm = 777;
constexpr int kCombo = 2101;
constexpr int kEdit = 2102;
constexpr int kGrid = 1013;
constexpr int kTag = 2103;
constexpr int kWideNarrow = 2104;
constexpr int kVersionEdit = 2105;
constexpr int kVersionText = 2106;

const ControlRow kComposeControls[] = {
    {-1, ControlKind::Label, "&Beep <Level> && Tone", 0, kLabelColumn, kNoGroup},
    {kCombo, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Delay", 1, kLabelColumn, kNoGroup},
    {kEdit, ControlKind::EditDouble, "", 1, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "msec", 1, kUnitColumn, kNoGroup},
    {kGrid, ControlKind::Grid, "", 2, kLabelColumn, kNoGroup},
    // Two label-field pairs on one line.
    {-1, ControlKind::Label, "TAG", 3, kLabelColumn, kNoGroup},
    {kTag, ControlKind::Edit, "", 3, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "W/N", 3, kUnitColumn, kNoGroup},
    {kWideNarrow, ControlKind::Combo, "", 3, kUnitColumn + 1, kNoGroup},
    // An editable and a read-only field in one place, one of them hidden by the access level.
    {-1, ControlKind::Label, "FW Version", 4, kLabelColumn, kNoGroup},
    {kVersionEdit, ControlKind::EditFirmwareVersion, "", 4, kFieldColumn, kNoGroup},
    {kVersionText, ControlKind::Edit, "", 4, kFieldColumn, kNoGroup},
};
ST_DISPDATA kComposeOptions[] = {
    {0, "Off", ""}, {1, "\"Loud\" <5>", ""}, {2, "", ""}, {kOptionTableEnd, "", ""}};
const EditFieldDescriptor kComposeEdit = {kEdit, 5, 0.5, 25.5, kEditModeDouble, 0};
const ControlBinding kComposeBindings[] = {
    {.controlId = kCombo, .options = kComposeOptions},
    {.controlId = kEdit, .edit = &kComposeEdit, .scale = 0.1, .format = "%.1f"},
};
// Hidden on a mobile without the 13seg display at the normal access level; a disable code on a row that is
// not enforced counts for nothing.
const std::uint8_t kComposeHideCodes[kRestrictionCodeCount] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0};
const std::uint8_t kComposeDisableCodes[kRestrictionCodeCount] = {1, 1, 1, 1, 1, 1, 1, 1,
                                                                  1, 1, 1, 1, 1, 1, 1};
const RestrictionEntry kComposeRestrictions[] = {
    {kCombo, 1, kComposeHideCodes}, {kEdit, 0, kComposeDisableCodes}, {kRestrictionTableEnd, 0, nullptr}};

const PageTables kComposeTables = {.name = "ComposeSample",
                                   .formId = kForm,
                                   .controls = kComposeControls,
                                   .bindings = kComposeBindings,
                                   .restrictions = kComposeRestrictions};

HelpWindowIndex ComposeIndex()
{
    HelpWindowIndex index;
    index.emplace(kForm, HelpWindow{&kComposeTables, "Sample & Co", {{kGrid, {"No.", "Decode <Tone>"}}}});
    return index;
}

int ComposeTopic(int group, int control)
{
    return group * 10'000'000 + kForm * 10'000 + control;
}

std::string ComposeRawPage(std::initializer_list<int> ids)
{
    const std::vector<int> list(ids);
    return ComposeHelpPage("rd482\\Test\\PAGE.htm", list, ComposeIndex()).value_or("");
}

std::string ComposePage(std::initializer_list<int> ids)
{
    return WithoutTopicAnchors(ComposeRawPage(ids));
}

TEST(HelpPageCompose, AComboNamesItsLabelChoicesAndAvailabilityEscaped)
{
    const std::string html = ComposePage({ComposeTopic(0, kCombo)});
    EXPECT_NE(html.find("<h2>Beep &lt;Level&gt; &amp; Tone</h2>"), std::string::npos);
    EXPECT_NE(html.find("Sample &amp; Co"), std::string::npos);
    EXPECT_NE(html.find("<li>Off</li>"), std::string::npos);
    EXPECT_NE(html.find("<li>&quot;Loud&quot; &lt;5&gt;</li>"), std::string::npos);
    EXPECT_EQ(html.find("<li></li>"), std::string::npos) << "a row not offered is not listed";
    EXPECT_NE(html.find("a mobile whose Display Type (Hardware) is not 13seg, normal: not shown"),
              std::string::npos);
    EXPECT_EQ(html.find("KR-611"), std::string::npos);
    EXPECT_EQ(html.find("<Level>"), std::string::npos);
}

TEST(HelpPageCompose, AnEditNamesItsRangeFormatAndUnit)
{
    const std::string html = ComposePage({ComposeTopic(0, kEdit)});
    EXPECT_NE(html.find("<h2>Delay</h2>"), std::string::npos);
    EXPECT_NE(html.find("0.5 to 25.5"), std::string::npos);
    EXPECT_NE(html.find("up to 5 characters"), std::string::npos);
    EXPECT_NE(html.find("with 1 decimal(s)"), std::string::npos);
    EXPECT_NE(html.find("msec"), std::string::npos);
    EXPECT_EQ(html.find("Availability"), std::string::npos) << "a row that is not enforced only hides";
}

TEST(HelpPageCompose, EachFieldOfALineIsNamedByTheLabelBeforeIt)
{
    const std::string tag = ComposePage({ComposeTopic(0, kTag)});
    EXPECT_NE(tag.find("<h2>TAG</h2>"), std::string::npos);
    EXPECT_EQ(tag.find("W/N"), std::string::npos) << "the next pair's label is no unit";
    EXPECT_NE(ComposePage({ComposeTopic(0, kWideNarrow)}).find("<h2>W/N</h2>"), std::string::npos);
}

TEST(HelpPageCompose, GridColumnsAndTheWindowTopic)
{
    const std::string column = ComposePage({ComposeTopic(1, kGrid)});
    EXPECT_NE(column.find("<h2>Decode &lt;Tone&gt;</h2>"), std::string::npos);
    EXPECT_NE(column.find("column 1 of the grid"), std::string::npos);

    const std::string window = ComposePage({ComposeTopic(0, 0)});
    // A field a radio does not show at a level is listed with where.
    for (const char* item : {"<li>Beep &lt;Level&gt; &amp; Tone (hidden on a mobile whose Display Type "
                             "(Hardware) is not 13seg at the normal access level)</li>",
                             "<li>Delay</li>", "<li>No.</li>", "<li>Decode &lt;Tone&gt;</li>"})
        EXPECT_NE(window.find(item), std::string::npos) << item;
}

// A grid whose cells the page describes from its column rows: a list and its choices, a typed cell's range,
// step, unit, characters and none text, a range that another column's choice picks, a tick, and a list the
// cell rules give.
ST_DISPDATA kCallKinds[] = {{0, "Single", ""}, {1, "Group", ""}, {kOptionTableEnd, "", ""}};
int DigitsOnly(int key)
{
    return key >= '0' && key <= '9' ? key : 0;
}
constexpr GridCellEntry kDelayCell{.mode = kEditModeDecimal,
                                   .minValue = 10,
                                   .maxValue = 2550,
                                   .step = 10,
                                   .unit = "msec",
                                   .noneText = "Off",
                                   .typedKey = &DigitsOnly};
constexpr GridEntryRange kIdRanges[] = {{0, 0x0001, 0xDFFF}, {1, 0xE001, 0xEFFF}};
constexpr GridCellEntry kIdCell{.mode = kEditModeHex, .rangesByColumn = 1, .ranges = kIdRanges};

std::string GridPage(int column)
{
    HelpWindowIndex index;
    HelpWindow window{
        &kComposeTables, "Sample & Co", {{kGrid, {"No.", "Kind", "Delay", "ID", "Ack", "Tone"}}}};
    window.gridColumns[kGrid] = {{GridNumberColumn("No.", "No.", 100),
                                  GridListColumn("Kind", "Kind", 100, kCallKinds),
                                  WithEntry(GridTextColumn("Delay", "Delay", 100, 4), kDelayCell),
                                  WithEntry(GridTextColumn("ID", "ID", 100, 4), kIdCell),
                                  GridTickColumn("Ack", "Ack", 100),
                                  {"Tone", "Tone", 100, nullptr, kGridCellList, 0, kGridActionEdit}},
                                 {{5, "A|B|<C>"}}};
    index.emplace(kForm, std::move(window));
    const std::vector<int> ids = {ComposeTopic(column, kGrid)};
    return WithoutTopicAnchors(ComposeHelpPage("rd482\\Test\\GRID.htm", ids, index).value_or(""));
}

TEST(HelpPageCompose, AGridColumnStatesWhatItsCellsTake)
{
    const std::pair<int, std::vector<const char*>> expected[] = {
        {1,
         {"<tr><th>Entry</th><td>picked from its list</td></tr>", "<li>Single</li><li>Group</li>",
          "<tr><th>Keys</th><td>Space, Enter and a double click: open its list</td></tr>"}},
        {2,
         {"<tr><th>Entry</th><td>a whole number</td></tr>", "<tr><th>Range</th><td>10 to 2550</td></tr>",
          "<tr><th>Step</th><td>10: a number between two steps becomes the one nearer 0</td></tr>",
          "<tr><th>Not used</th><td>Off</td></tr>", "<tr><th>Unit</th><td>msec</td></tr>",
          "<tr><th>Characters</th><td>0-9</td></tr>", "<tr><th>Length</th><td>up to 4 characters</td></tr>"}},
        {3,
         {"<tr><th>Range</th><td>0001 to DFFF where Kind is Single; E001 to EFFF where Kind is "
          "Group</td></tr>",
          "<tr><th>Characters</th><td>0-9 A-F a-f</td></tr>"}},
        {4,
         {"<tr><th>Entry</th><td>ticked or clear</td></tr>",
          "Space, Enter and a double click: tick or clear it"}},
        {5, {"<li>A</li><li>B</li><li>&lt;C&gt;</li>", "Space: open its list"}},
    };
    for (const auto& [column, rows] : expected)
        for (const char* row : rows)
            EXPECT_NE(GridPage(column).find(row), std::string::npos) << GridPage(column) << "\n" << row;
    EXPECT_EQ(GridPage(2).find("of the grid"), std::string::npos);
}

TEST(HelpPageCompose, TheWindowTopicNamesTwoFieldsOfOnePlaceOnce)
{
    const std::string window = ComposePage({ComposeTopic(0, 0)});
    const std::size_t first = window.find("<li>FW Version</li>");
    ASSERT_NE(first, std::string::npos) << window;
    EXPECT_EQ(window.find("<li>FW Version</li>", first + 1), std::string::npos) << window;
}

TEST(HelpPageCompose, IdsOfOneFieldGiveOneSectionTitledByIt)
{
    const std::string html =
        ComposePage({ComposeTopic(0, kCombo), ComposeTopic(0, kCombo), ComposeTopic(0, 9999)});
    EXPECT_EQ(html.find("<h2>"), html.rfind("<h2>"));
    EXPECT_NE(html.find("<title>Beep &lt;Level&gt; &amp; Tone</title>"), std::string::npos);
}

// A second window whose fields a page of the first may share: numbered ones, two namings of one setting
// and a field without a label.
constexpr int kOtherForm = 778;
const ControlRow kOtherControls[] = {
    {-1, ControlKind::Label, "Level 1", 0, kLabelColumn, kNoGroup},
    {2101, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Level 2", 1, kLabelColumn, kNoGroup},
    {2102, ControlKind::Edit, "", 1, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Pri Chk Time", 2, kLabelColumn, kNoGroup},
    {2103, ControlKind::Edit, "", 2, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Pri Check Time", 3, kLabelColumn, kNoGroup},
    {2104, ControlKind::Edit, "", 3, kFieldColumn, kNoGroup},
    {2105, ControlKind::CheckBox, "", 4, kFieldColumn, kNoGroup},
};
const PageTables kOtherTables = {.name = "OtherSample", .formId = kOtherForm, .controls = kOtherControls};

// The page at the path that the ids give once the window is added to the index, without its anchors.
std::string PageWithWindow(HelpWindowIndex index, const PageTables& window, const char* title,
                           std::string_view path, const std::vector<int>& ids)
{
    index.emplace(window.formId, HelpWindow{&window, title, {}});
    return WithoutTopicAnchors(ComposeHelpPage(path, ids, index).value_or(""));
}

std::string SharedPage(std::initializer_list<int> ids)
{
    return PageWithWindow(ComposeIndex(), kOtherTables, "Other", "rd482\\Test\\SHARED.htm", ids);
}

int OtherTopic(int control)
{
    return kOtherForm * 10'000 + control;
}

// A page the topics of two windows share is titled by the fields it describes: by the name of their series,
// else by the first; a field without a name goes by the page's title. A window's own topic with its own
// fields keeps the window's title.
TEST(HelpPageCompose, ASharedPageIsTitledByTheFieldsItDescribes)
{
    const std::string series = SharedPage({ComposeTopic(0, 0), OtherTopic(2101), OtherTopic(2102)});
    EXPECT_NE(series.find("<h1>Level</h1>"), std::string::npos) << series;
    EXPECT_NE(series.find("<h2>Level 2</h2>"), std::string::npos) << series;

    const std::string namings = SharedPage({OtherTopic(2103), OtherTopic(2104), OtherTopic(2105)});
    EXPECT_NE(namings.find("<h1>Pri Chk Time</h1>"), std::string::npos) << namings;
    EXPECT_EQ(namings.find("Other</h2>"), std::string::npos) << "the unlabelled field takes the page's title";
    EXPECT_NE(namings.find("<h2>Pri Chk Time</h2>\n<table>\n<tr><th>Window</th><td>Other</td></tr>\n"
                           "<tr><th>Entry</th><td>ticked or clear</td>"),
              std::string::npos)
        << namings;

    const std::string window = SharedPage({ComposeTopic(0, kEdit), ComposeTopic(0, 0)});
    EXPECT_NE(window.find("<h1>Sample &amp; Co</h1>"), std::string::npos) << window;
}

// Each section is headed by the anchor of every topic that gives it, so help opens the page at the field.
TEST(HelpPageCompose, EachSectionCarriesTheAnchorsOfItsTopics)
{
    const std::string html =
        ComposeRawPage({ComposeTopic(0, kCombo), ComposeTopic(3, kCombo), ComposeTopic(0, kEdit)});
    EXPECT_NE(html.find("<h2><a name=\"topic7772101\"></a><a name=\"topic37772101\"></a>Beep"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<h2><a name=\"topic7772102\"></a>Delay</h2>"), std::string::npos) << html;
}

// A table of fields: rows named by their labels (a bare number by its column's heading or its group
// box), columns by the heading line above them; and each field's entry as its edit takes it.
constexpr int kTableForm = 779;
constexpr int kTableGroup = 2200;
const ControlRow kTableControls[] = {
    {-1, ControlKind::Label, "ACC CH", 0, kLabelColumn, kNoGroup},
    {-1, ControlKind::Label, "Code", 0, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "TAG", 0, kUnitColumn, kNoGroup},
    {-1, ControlKind::Label, "&0", 1, kLabelColumn, kNoGroup},
    {2201, ControlKind::EditDtmf, "", 1, kFieldColumn, kNoGroup},
    {2202, ControlKind::EditNVTag, "", 1, kUnitColumn, kNoGroup},
    {-1, ControlKind::Label, "10(&A)", 2, kLabelColumn, kNoGroup},
    {2203, ControlKind::EditDtmf, "", 2, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Primary ID", 3, kLabelColumn, kNoGroup},
    {2204, ControlKind::EditMdc1200Id, "", 3, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Tone", 4, kLabelColumn, kNoGroup},
    {2205, ControlKind::EditDouble, "", 4, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "&Display Digit", 6, kLabelColumn, kNoGroup},
    {2207, ControlKind::CheckBox, "1", 6, kFieldColumn, kNoGroup},
    {2208, ControlKind::CheckBox, "2", 6, kUnitColumn, kNoGroup},
    {kTableGroup, ControlKind::GroupBox, "2-Tone Table", 5, 0, kNoGroup},
    {-1, ControlKind::Label, "B", 0, kLabelColumn, kTableGroup},
    {2206, ControlKind::EditDouble, "", 0, kFieldColumn, kTableGroup},
};
const EditFieldDescriptor kTableEdits[] = {
    {2201, 16, 0, 0, kEditModeDtmf, 0},          {2202, 10, 0, 0, kEditModeTag, 0},
    {2204, 4, 1, 0xDEEE, kEditModeMdc1200Id, 0}, {2205, 6, 288.5, 3000, kEditModeDouble, 0},
    {2206, 6, 288.5, 3000, kEditModeDouble, 0},
};
// Bound with the frame's default format, which a field that is no whole number does not show.
const ControlBinding kTableBindings[] = {
    {.controlId = 2201, .edit = &kTableEdits[0]},
    {.controlId = 2202, .edit = &kTableEdits[1]},
    {.controlId = 2204, .edit = &kTableEdits[2]},
    {.controlId = 2205, .edit = &kTableEdits[3]},
};
const PageTables kTableTables = {.name = "TableSample",
                                 .formId = kTableForm,
                                 .controls = kTableControls,
                                 .bindings = kTableBindings,
                                 .edits = kTableEdits};

std::string TablePage(int control)
{
    return PageWithWindow({}, kTableTables, "Table", "rd482\\Test\\TABLE.htm",
                          {kTableForm * 10'000 + control});
}

TEST(HelpPageCompose, AFieldOfATableIsNamedByItsRowAndColumn)
{
    const std::pair<int, const char*> names[] = {
        {2201, "<h2>ACC CH 0 / Code</h2>"},     {2202, "<h2>ACC CH 0 / TAG</h2>"},
        {2203, "<h2>ACC CH 10(A) / Code</h2>"}, {2206, "<h2>2-Tone Table B</h2>"},
        {2208, "<h2>Display Digit 2</h2>"},
    };
    for (const auto& [control, heading] : names)
        EXPECT_NE(TablePage(control).find(heading), std::string::npos) << TablePage(control);
}

TEST(HelpPageCompose, AnEditStatesItsEntryAsItsModeTakesIt)
{
    for (int control : {2201, 2202, 2204, 2205})
        EXPECT_EQ(TablePage(control).find("a whole number"), std::string::npos) << TablePage(control);
    EXPECT_NE(TablePage(2201).find("DTMF digits"), std::string::npos);
    EXPECT_NE(TablePage(2202).find("<td>a tag</td>"), std::string::npos);
    // A tag holds the characters of the tag rule, small letters as capitals.
    EXPECT_NE(TablePage(2202).find("<tr><th>Characters</th><td>space "), std::string::npos)
        << TablePage(2202);
    EXPECT_NE(TablePage(2202).find("A-Z"), std::string::npos);
    EXPECT_NE(TablePage(2202).find("a small letter is taken as its capital"), std::string::npos);
    EXPECT_NE(TablePage(2201).find("<tr><th>Characters</th><td># * 0-9 A-D a-d</td></tr>"), std::string::npos)
        << TablePage(2201);
    EXPECT_NE(TablePage(2204).find("<td>0001 to DEEE</td>"), std::string::npos) << TablePage(2204);
    EXPECT_NE(TablePage(2205).find("<td>288.5 to 3000</td>"), std::string::npos) << TablePage(2205);
}

// A field kept in steps, one that 0 leaves unused, and two that bound each other with a lower maximum at
// the normal access level: each states it from its row.
constexpr int kLimitForm = 780;
const ControlRow kLimitControls[] = {
    {-1, ControlKind::Label, "Low Edge", 0, kLabelColumn, kNoGroup},
    {2301, ControlKind::EditFrequency, "", 0, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "High Edge", 1, kLabelColumn, kNoGroup},
    {2302, ControlKind::EditFrequency, "", 1, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Release", 2, kLabelColumn, kNoGroup},
    {2303, ControlKind::Edit, "", 2, kFieldColumn, kNoGroup},
    {-1, ControlKind::Label, "Tone", 3, kLabelColumn, kNoGroup},
    {2304, ControlKind::EditDouble, "", 3, kFieldColumn, kNoGroup},
};
const EditFieldDescriptor kLimitEdits[] = {
    {2301, 5, 100, 555, kEditModeFrequency, 0},
    {2302, 5, 100, 555, kEditModeFrequency, 0},
    {.controlId = 2303, .maxLength = 4, .minValue = 0, .maxValue = 280, .mode = kEditModeDecimal, .step = 40},
    {.controlId = 2304,
     .maxLength = 6,
     .minValue = 288.5,
     .maxValue = 3000,
     .mode = kEditModeDouble,
     .zeroMeansUnused = true},
};
double LowerWhenNormal(int accessLevel)
{
    return accessLevel == 0 ? 512 : 555;
}
const FieldLimit kLimitRows[] = {
    {2301, 2302, true, &LowerWhenNormal},
    {2302, 2301, false, &LowerWhenNormal},
};
const PageTables kLimitTables = {.name = "LimitSample",
                                 .formId = kLimitForm,
                                 .controls = kLimitControls,
                                 .edits = kLimitEdits,
                                 .fieldLimits = kLimitRows};

std::string LimitPage(int control)
{
    return PageWithWindow({}, kLimitTables, "Limits", "rd482\\Test\\LIMIT.htm",
                          {kLimitForm * 10'000 + control});
}

TEST(HelpPageCompose, AFieldStatesItsStepUnusedValueAndLimitsFromItsRows)
{
    EXPECT_NE(
        LimitPage(2301).find("<tr><th>Limits</th><td>no higher than High Edge; at most 512 at the normal "
                             "access level</td></tr>"),
        std::string::npos)
        << LimitPage(2301);
    EXPECT_NE(LimitPage(2302).find("<td>no lower than Low Edge; at most 512 at the normal access level</td>"),
              std::string::npos)
        << LimitPage(2302);
    EXPECT_NE(LimitPage(2303).find("<tr><th>Step</th><td>40: "), std::string::npos) << LimitPage(2303);
    EXPECT_EQ(LimitPage(2303).find("Not used"), std::string::npos);
    EXPECT_NE(LimitPage(2304).find("<tr><th>Not used</th><td>0, or the field left empty</td></tr>"),
              std::string::npos)
        << LimitPage(2304);
    EXPECT_EQ(LimitPage(2304).find("Step"), std::string::npos);
}

TEST(HelpPageCompose, IdsThatNameNothingGiveNoPage)
{
    const std::vector<int> ids = {ComposeTopic(0, 9999), 123 * 10'000};
    EXPECT_FALSE(ComposeHelpPage("rd482\\X.htm", ids, ComposeIndex()).has_value());
}

TEST(HelpPageCompose, TheFolderWriterReportsPathsWithoutSourceAndCaseTwins)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("helptool_compose_folder_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // No window at all: every path lacks a source, but a hand-written page stands for its path; one that
    // differs from a topic path only in case is refused.
    const HelpFolderReport report =
        WriteHelpFolder(folder, {}, {"rd482/Help/GETSTARTED.htm", "rd482/signal/st/DECODETONE.htm"});
    EXPECT_EQ(report.pagesWritten, 0);
    auto names = [&](const std::string& text) {
        return std::any_of(report.errors.begin(), report.errors.end(),
                           [&](const std::string& error) { return error.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(names("rd482\\Signal\\ST\\DECODETONE.htm: differs only in case"));
    EXPECT_TRUE(names("rd482\\Signal\\ST\\ENCODETONE.htm: no window"));
    EXPECT_FALSE(names("GETSTARTED"));
    std::filesystem::remove_all(folder);
}

} // namespace
