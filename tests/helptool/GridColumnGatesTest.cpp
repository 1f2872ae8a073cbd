// A grid column the window hides by radio type, access level or its own rule names that gate in its help
// section, in the words a field's Availability uses; a column its rule decides without a gate fails the
// build. The pages the build wrote say so of the real grids.

#include "tools/mkhelp/HelpPages.h"

#include "channel/ChannelRowSet.h"
#include "channel/LtrGroupRowSet.h"
#include "settings/operation/UniversalIdList.h"
#include "settings/operation/ui/LTRUniversalIDList.h"
#include "share/TextIds.h"
#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/twotone_dtmf/Tone2DecodeCellModel.h"
#include "support/HelpPageFiles.h"
#include "zone/ScanGridPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace grid_column_gates {

constexpr int kGateForm = 781;
constexpr int kGateGrid = 1013;
enum : int {
    kPlain = 1,       // code 0 everywhere
    kMobilesHide = 2, // hidden on the mobiles by its codes
    kRuleShown = 3,   // the rule shows it under a condition
    kRuleLocked = 4,  // the rule decides, in Engineer Mode only; a code the grid reads as "shown" elsewhere
};

constexpr GridColumnRestriction kGateRestrictions[] = {
    {kMobilesHide, {0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4}},
    {kRuleShown, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
    {kRuleLocked, {1, 5, 1, 1, 5, 1, 1, 5, 1, 1, 5, 1, 1, 5, 1}},
};

std::vector<RuleGate> GateWords()
{
    return {{kRuleShown, GateKind::When, "on a radio with a display"},
            {kRuleLocked, GateKind::When, "while Mode is On"}};
}

// Codes 3 and 4 hide; 5 hands the column to the rule; 1 leaves it shown.
constexpr GridColumnRules kGated{kGateRestrictions, ColumnCodeSet({3, 4}), ColumnCodeSet({5}), &GateWords};
constexpr GridColumnRules kUngated{kGateRestrictions, ColumnCodeSet({3, 4}), ColumnCodeSet({5})};

const PageTables kGateTables = {.name = "GateSample", .formId = kGateForm, .controls = {}};

HelpWindowIndex GateIndex(const GridColumnRules& rules)
{
    HelpWindow window{&kGateTables, "Sample", {{kGateGrid, {"No.", "Plain", "Mobile", "Display", "Mode"}}}};
    HelpGridColumns grid;
    for (const char* title : {"No.", "Plain", "Mobile", "Display", "Mode"})
        grid.columns.push_back(GridTextColumn(title, title, 500, 8));
    grid.rules = rules;
    window.gridColumns[kGateGrid] = grid;
    HelpWindowIndex index;
    index.emplace(kGateForm, std::move(window));
    return index;
}

std::string ColumnPage(int column)
{
    const int ids[] = {MakeTextId(column, kGateForm, kGateGrid)};
    return ComposeHelpPage("rd482\\Test\\GATES.htm", ids, GateIndex(kGated)).value_or("");
}

TEST(GridColumnGates, AColumnTheGridHidesNamesWhereAndWhen)
{
    const std::map<int, std::vector<std::string>> stated = {
        {kMobilesHide, {"<li>a mobile, every access level: not shown</li>"}},
        {kRuleShown, {"<li>every radio, every access level: shown on a radio with a display</li>"}},
        {kRuleLocked, {"<li>every radio, Engineer Mode: shown while Mode is On</li>"}},
    };
    for (const auto& [column, lines] : stated) {
        const std::string page = ColumnPage(column);
        for (const std::string& line : lines)
            EXPECT_NE(page.find("<tr><th>Availability</th><td><ul>" + line + "</ul></td></tr>"),
                      std::string::npos)
                << column << "\n"
                << page;
    }
    // A code the grid reads as "shown" says nothing: the column is simply there.
    EXPECT_EQ(ColumnPage(kPlain).find("Availability"), std::string::npos) << ColumnPage(kPlain);
}

TEST(GridColumnGates, TheBuildNamesEveryRuleDecidedColumnWithoutAGate)
{
    EXPECT_TRUE(ColumnsWithoutGates(GateIndex(kGated)).empty());
    EXPECT_EQ(ColumnsWithoutGates(GateIndex(kUngated)),
              (std::vector<std::string>{"Sample grid 1013 column 3", "Sample grid 1013 column 4"}));
}

ST_DISPDATA kLimitedModes[] = {{0, "Off", ""}, {1, "On", ""}, {kOptionTableEnd, "", ""}};

std::vector<ChoiceVariant> LimitedModeWords()
{
    return {{kPlain, "while the row's Mode is On", {kLimitedModes[1]}}};
}

// A column whose cells offer only some of their choices with no condition named fails the build.
TEST(GridColumnGates, TheBuildNamesEveryLimitedColumnWhoseConditionsGoUnnamed)
{
    const auto index = [](std::vector<ChoiceVariant> (*variants)()) {
        HelpWindowIndex index = GateIndex(kGated);
        HelpGridColumns& grid = index.find(kGateForm)->second.gridColumns.at(kGateGrid);
        grid.columns[kPlain] = LimitedChoices(GridStepColumn("Plain", "Plain", 500, kLimitedModes));
        grid.rules->choiceVariants = variants;
        return index;
    };
    EXPECT_EQ(ColumnsWithUnnamedLimits(index(nullptr)),
              (std::vector<std::string>{"Sample grid 1013 column 1"}));
    EXPECT_TRUE(ColumnsWithUnnamedLimits(index(&LimitedModeWords)).empty());
}

// ---- The pages the build wrote -------------------------------------------------------------------------

// The rows of the section each topic opens, by topic.
std::map<int, std::string> SectionRowsByTopic()
{
    std::map<int, std::string> rows;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        for (int topic : section.topics)
            rows[topic] += section.rows;
    });
    return rows;
}

TEST(GridColumnGates, TheGridsColumnSectionsStateTheirGates)
{
    const std::string display = "shown on a radio with a display (Display Type 13seg, Dot or Fulldot)";
    struct Case {
        int column;
        int form;
        int grid;
        std::string availability;
    };
    const Case cases[] = {
        // The channel grid (CH DATA).
        {2, 134, 1063, "every radio, every access level: " + display},
        {8, 134, 1063, "a mobile, every access level: not shown"},
        {12, 134, 1063,
         "every radio, every access level: shown unless 1 Group Mode (Front Panel) is on, with firmware "
         "1.10.0.0 or later"},
        {25, 134, 1063, "every radio, every access level: shown in Engineer Mode and Manufacture Mode"},
        {28, 134, 1063, "a mobile, every access level: not shown"},
        {29, 134, 1063, "a mobile, every access level: not shown"},
        {30, 134, 1063,
         "every radio, every access level: shown with firmware 1.10.0.0 or later while CH Announcement is "
         "on"},
        {31, 134, 1063,
         "every radio, every access level: shown with firmware 1.10.0.0 or later while CH Announcement is "
         "on"},
        // The LTR group grid, the zone lists and the MDC1200 grids.
        {1, 172, 1063, "every radio, every access level: " + display},
        {21, 172, 1063, "a portable or repeater, every access level: not shown"},
        {3, 140, 1013, "every radio, every access level: " + display},
        {2, 174, 1013, "every radio, every access level: " + display},
        {4, 615, 1013, "every radio, every access level: " + display},
        {8, 615, 1013, "every radio, every access level: shown while the MDC1200 setup type is Expert"},
        {22, 614, 1013,
         "every radio, every access level: shown with firmware 1.11.2.0 or later on a portable radio, "
         "1.12.2.0 "
         "or later on a mobile one"},
        // The 5-Tone System, Encode and Decode grids and the 2-Tone Encode and Decode grids.
        {9, 406, 1013, "every radio, every access level: shown with the AUS firmware variant"},
        {16, 406, 1013, "every radio, every access level: " + display},
        {17, 406, 1013, "every radio, every access level: " + display},
        {18, 406, 1013,
         "every radio, every access level: " + display +
             ", with the AUS firmware variant, with firmware 1.12.2.0 or later on a portable radio, 1.13.1.0 "
             "or later on a mobile one"},
        {21, 406, 1013, "every radio, every access level: shown while \"Advanced Setup Item\" is chosen"},
        {42, 406, 1013, "every radio, every access level: shown while \"Advanced Setup Item\" is chosen"},
        {2, 406, 1014, "every radio, every access level: " + display},
        {5, 406, 1014, "every radio, every access level: " + display},
        {17, 406, 1014, "every radio, every access level: " + display},
        {6, 406, 1015, "every radio, every access level: " + display},
        {1, 404, 1014, "every radio, every access level: " + display},
        {1, 404, 1015, "every radio, every access level: " + display},
        {4, 404, 1015, "every radio, every access level: " + display},
    };
    const std::map<int, std::string> rows = SectionRowsByTopic();
    for (const Case& sample : cases) {
        const int topic = MakeTextId(sample.column, sample.form, sample.grid);
        const auto found = rows.find(topic);
        ASSERT_NE(found, rows.end()) << topic;
        EXPECT_NE(UnescapedHtml(found->second).find("<li>" + sample.availability + "</li>"),
                  std::string::npos)
            << topic << "\n"
            << found->second;
    }
}

// The expert scan grid's cells that Vote fixes, that the Grp SC row lacks, and Group Scan on a radio of
// one group say when they take an entry.
TEST(GridColumnGates, TheExpertScanGridsCellsSayWhenTheyTakeAnEntry)
{
    constexpr int kScanGrid = 600, kScanGridId = 1013;
    const std::pair<int, std::string> cases[] = {
        {kScanColType, "<th>Enabled</th><td>in every row but the Grp SC row</td>"},
        {kScanColPriCheck, "<li>while the row's Scan Type is Vote</li>"},
        {kScanColGroupScan, "<th>Enabled</th><td>in every row but the Grp SC row</td>"},
        {kScanColGroupScan, "<li>in row No.1 while Max Group (Hardware) is 1</li>"},
        {kScanColGroupScan, "while the row's Scan Type is Vote</li>"},
    };
    const std::map<int, std::string> rows = SectionRowsByTopic();
    for (const auto& [column, says] : cases) {
        const auto found = rows.find(MakeTextId(column, kScanGrid, kScanGridId));
        ASSERT_NE(found, rows.end()) << column;
        EXPECT_NE(UnescapedHtml(found->second).find(says), std::string::npos) << column << "\n"
                                                                              << found->second;
    }
}

// A cell whose choices follow other cells of its row names those cells and their values, never "the
// other cells of its row" alone.
TEST(GridColumnGates, AColumnsChoicesNameTheRowCellsTheyFollow)
{
    struct Case {
        int column;
        int form;
        const char* says;
        int grid = 1063;
    };
    constexpr int kChannelGrid = 134, kLtrGroupGrid = 172, kTwoToneSystem = 404, kUniversalIdList = 640,
                  kScanGrid = 600, kScanGridId = 1013, kFiveToneSystem = 406, kFiveToneDecode = 1015;
    const Case cases[] = {
        {kColSignalingSystem, kChannelGrid, "while the row's Signaling Type is 2T: 1, 2, 3"},
        {kColPowerLow, kChannelGrid, "while the row's TX PWR H is L3: L2, L1"},
        {kColPowerHigh, kChannelGrid, "Not offered on a UHF UD mobile of variant 5"},
        {kColEncryption, kChannelGrid, "Not offered while the Option Unit is OPV-8 or OPV-9: 1, 2, 3"},
        {kColAnnounceNumber, kChannelGrid, "while the row's Announce Type is User: 0, 1, 2"},
        {kLtrColSignalingNo, kLtrGroupGrid,
         "while the row's Signaling Type is OP (those the Option Unit offers)"},
        {kLtrColPowerHigh, kLtrGroupGrid, "set only while the row's TX PWR 2nd is ticked"},
        {kLtrColEncryption, kLtrGroupGrid, "kept as it is while the row's Signaling Type is OP"},
        {kLtrColDecodeLedMode, kLtrGroupGrid, "while the row's Signaling Type is not -: ------"},
        {kLtrColDecodeLedColor, kLtrGroupGrid, "while the row's Decode LED Mode is ------ or OFF: ------"},
        {kTone2DecLed, kTwoToneSystem, "stepping it from OFF to a pattern sets the row's LED Color to Yellow",
         1015},
        {kTone2DecAlertBeep, kTwoToneSystem, "with firmware 1.16.2.5 or later", 1015},
        {kUnivIdColLedColor, kUniversalIdList, "while the row's Decode LED Mode is ------ or OFF: ------",
         kIdcUnivIdGrid},
        {kColScanGroup, kChannelGrid,
         "only CG (the current group) and the groups 1 to the radio's Max Group"},
        {kColAutoScan, kChannelGrid, "Not offered with fewer than two groups (Max Group (Hardware)): GS"},
        {kScanColType, kScanGrid, "in Engineer Mode and in Manufacture Mode: Scan, Vote", kScanGridId},
        {kScanColPriCheck, kScanGrid, "while the row's Scan Type is Vote, which fixes the cell: Disable",
         kScanGridId},
        {kScanColRevert, kScanGrid,
         "while the row's Scan Type is Scan, and in the Grp SC row: CH Posi, Last Busy", kScanGridId},
        {kScanColSelectGroup, kScanGrid,
         "while the row's Scan Revert CH is Select, it lists the groups up to Max Group", kScanGridId},
        {kScanColSelectChannel, kScanGrid,
         "while the row's Scan Revert CH is PRI-1, it shows the radio's PRI-1 channel, fixed", kScanGridId},
        {kScanColDisplay, kScanGrid, "while the row's Scan Type is Vote, which fixes the cell: Vote",
         kScanGridId},
        {tone5dec::kLedMode, kFiveToneSystem,
         "stepping it from OFF to a lit mode sets the row's Decode LED Color to Yellow", kFiveToneDecode},
        {tone5dec::kLedColor, kFiveToneSystem, "while the row's Decode LED Mode is ------ or OFF: ------",
         kFiveToneDecode},
        {tone5dec::kAlertBeep, kFiveToneSystem, "with older firmware: -, A, B, C, D, E, F, G</li>",
         kFiveToneDecode},
    };
    const std::map<int, std::string> rows = SectionRowsByTopic();
    for (const Case& sample : cases) {
        const int topic = MakeTextId(sample.column, sample.form, sample.grid);
        const auto found = rows.find(topic);
        ASSERT_NE(found, rows.end()) << topic;
        const std::string text = UnescapedHtml(found->second);
        EXPECT_NE(text.find(sample.says), std::string::npos) << topic << "\n" << text;
        EXPECT_EQ(text.find("other cells of its row"), std::string::npos) << topic << "\n" << text;
    }
}

// Where a column's rules state its choices by condition, the choices stand only in those lines: no plain
// list above them repeats them without their conditions, and no second Offered row restates a change.
TEST(GridColumnGates, ChoicesStatedByConditionAreListedOnlyThere)
{
    static const std::regex choicesRow(R"re(<tr><th>Choices</th><td>(.*?)</td></tr>)re");
    static const std::regex item(R"re(<li>([^<]*)</li>)re");
    int conditioned = 0;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        if (!section.IsGridCell())
            return;
        std::vector<std::string> plain;
        bool byCondition = false;
        const std::string& rows = section.rows;
        for (auto row = std::sregex_iterator(rows.begin(), rows.end(), choicesRow);
             row != std::sregex_iterator(); ++row) {
            const std::string items = (*row)[1].str();
            if (!items.starts_with("<ul>"))
                plain.push_back(items); // a long list on one line
            for (auto it = std::sregex_iterator(items.begin(), items.end(), item);
                 it != std::sregex_iterator(); ++it)
                if ((*it)[1].str().find(": ") != std::string::npos)
                    byCondition = true;
                else
                    plain.push_back((*it)[1].str());
        }
        conditioned += byCondition ? 1 : 0;
        // What the rules add or withdraw is said once, not again as the contexts saw it.
        std::size_t offeredRows = 0;
        for (std::size_t at = rows.find("<th>Offered</th>"); at != std::string::npos;
             at = rows.find("<th>Offered</th>", at + 1))
            ++offeredRows;
        EXPECT_LE(offeredRows, 1u) << section.file << " " << section.heading << "\n" << rows;
        EXPECT_TRUE(!byCondition || plain.empty())
            << section.file << " " << section.heading << " lists " << plain.front() << " with no condition";
    });
    EXPECT_GT(conditioned, 0);
}

} // namespace grid_column_gates

namespace five_tone_system_cells {

// The section rows of a 5-Tone System column, by its name and value.
std::map<std::string, std::string> SystemColumnRows(int column)
{
    std::map<std::string, std::string> rows;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        if (std::find(section.topics.begin(), section.topics.end(), MakeTextId(column, 406, 1013)) ==
            section.topics.end())
            return;
        static const std::regex row("<tr><th>([^<]*)</th><td>(.*?)</td></tr>");
        for (std::sregex_iterator it(section.rows.begin(), section.rows.end(), row), end; it != end; ++it)
            rows[UnescapedHtml((*it)[1].str())] = UnescapedHtml((*it)[2].str());
    });
    return rows;
}

TEST(FiveToneSystemColumnHelp, StatesWhatTheTypedAndCountedCellsKeep)
{
    struct Case {
        int column;
        std::string row;
        std::string value;
    };
    const Case cases[] = {
        // Periodic ANI Time: the list counts from the lockout period.
        {31, "Counted from", "the row's ANI L/O Prd: the cell shows each choice added to it"},
        // Auto Reset Time: a time between half seconds takes the nearer, one nearer 0 disables.
        {19, "Step", "0.5: a number between two steps becomes the nearer one"},
        {19, "Not used", "Disable (0, or a number nearer 0 than 0.5)"},
        // The delays show "------" for 0 or a time under 10 ms.
        {36, "Not used", "------ (0, or a number under 10)"},
        {40, "Not used", "------ (0, or a number under 10)"},
        // The format cells wait for their codes, and TP40 is the AUS firmware's at the normal level; a TP40
        // system sends a fixed ID Flow.
        {1, "Offered",
         "<ul><li>Not offered at the normal level, unless with the AUS firmware variant: TP40</li><li>The "
         "cell "
         "shows and takes a format only while the row's Repeater Code is set.</li></ul>"},
        {10, "Offered",
         "<ul><li>While the row's Call/ID Table is TP40 the cell shows Call+ID, stepping it changes nothing, "
         "and OK stores that.</li></ul>"},
    };
    for (const Case& sample : cases) {
        const std::map<std::string, std::string> rows = SystemColumnRows(sample.column);
        const auto found = rows.find(sample.row);
        ASSERT_NE(found, rows.end()) << sample.column << " " << sample.row;
        EXPECT_EQ(found->second, sample.value) << sample.column;
    }
}

} // namespace five_tone_system_cells
