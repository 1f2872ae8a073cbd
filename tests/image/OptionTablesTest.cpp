#include "channel/LtrSystemInfoOptionTables.h"
#include "image/ChannelOptionTables.h"
#include "image/SharedOptionTables.h"
#include "image/SignalOptionTables.h"
#include "share/GridOptionTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace {

struct Row {
    int value;
    const char* text;
};

struct TableCase {
    const char* name;
    const ST_DISPDATA* table;
    int rows;
    Row first;
    Row last;
    bool uniqueValues; // false where rows repeat values on purpose
    bool uniqueTexts;  // false for tables that are not offered to pick from
};

#define TABLE(name) #name, name
const TableCase kTables[] = {
    {TABLE(BaudRateOptions), 4, {9600, "9600"}, {230400, "230400"}, true, true},
    {TABLE(CheckMarkOptions), 2, {0, "-"}, {1, " "}, true, true},
    {TABLE(CheckMarkClipOptions), 2, {0, "-"}, {1, "v"}, true, true},
    {TABLE(InvertedCheckMarkOptions), 2, {1, "-"}, {0, " "}, true, true},
    {TABLE(InvertedCheckMarkClipOptions), 2, {1, "-"}, {0, "v"}, true, true},
    {TABLE(BandwidthOptions), 3, {0, "W5"}, {2, "N"}, true, true},
    {TABLE(SubAudioTypeOptions), 3, {0, "------"}, {2, "D-"}, true, true},
    {TABLE(TxPowerHighOptions), 5, {0, "H"}, {256, "-"}, true, true},
    {TABLE(TxPowerLowOptions), 3, {1, "L3"}, {3, "L1"}, true, true},
    {TABLE(AutoScanOptions), 3, {0, "-"}, {3, "GS"}, true, true},
    {TABLE(VoxLevelOptions), 4, {0, "-"}, {3, "3"}, true, true},
    {TABLE(EncryptionOptions), 4, {0, "-"}, {3, "3"}, true, true},
    {TABLE(LockOutOptions), 4, {0, "-"}, {2, "BT"}, true, true},
    {TABLE(TraxOptions), 3, {0, "---"}, {2, "MDC"}, true, true},
    {TABLE(SelectableToneOptions), 3, {0, "-"}, {3, "B"}, true, true},
    {TABLE(SignalingTypeOptions), 7, {0, "-"}, {6, "MSK"}, true, true},
    {TABLE(SurveillanceOptions), 2, {0, "Suv"}, {1, "Nor"}, true, true},
    {TABLE(StandardTxPowerOptions), 2, {1, "Mode-1"}, {0, "Mode-2"}, true, true},
    {TABLE(DisableEnableOptions), 2, {0, "Disable"}, {1, "Enable"}, true, true},
    {TABLE(HpfOptions), 2, {1, "Up"}, {0, "Low"}, true, true},
    {TABLE(SplOptions), 2, {0, "Low"}, {1, "Up"}, true, true},
    {TABLE(SquelchLevelOptions), 16, {0, "0"}, {15, "15"}, true, true},
    {TABLE(ScanGroupOptions), 33, {255, "CG"}, {31, "32"}, true, true},
    {TABLE(SignalingNumberOptions), 36, {0, "1"}, {3, "3:DTMF"}, false, true},
    {TABLE(SignalingNumberOptions2), 36, {0, "1"}, {3, "3:DTMF"}, false, true},
    {TABLE(EnableDisableOptions), 2, {0, "Enable"}, {1, "Disable"}, true, true},
    {TABLE(MicSelectOptions), 2, {0, "Int"}, {1, "Ext"}, true, true},
    {TABLE(DataPolarityOptions), 2, {0, "Nor"}, {1, "Inv"}, true, true},
    {TABLE(DecodeLedModeOptions), 7, {0, "------"}, {5, "User"}, true, true},
    {TABLE(WaveformOptions), 2, {0, "Sine"}, {1, "Square"}, true, true},
    {TABLE(SerialLetterOptions), 16, {1, "C"}, {15, "S"}, true, true},
    {TABLE(LtrIdOptions), 251, {0, "Disable"}, {250, "250"}, true, true},
    {TABLE(SplTxOptions), 2, {0, "Low"}, {1, "Up"}, true, true},
    {TABLE(RfLevelUnitTable), 5, {0, "dBuV(EMF)"}, {4, "dBm"}, true, true},
    {TABLE(RfLevelFormatTable), 5, {0, "%.0f"}, {4, "%.0f"}, true, false},
    {TABLE(LtrAreaCodeOptions), 2, {0, "0"}, {1, "1"}, true, true},
    {TABLE(LtrTxTimeoutOptions), 16, {0, "Disable"}, {15, "7.5 min"}, true, true},
    {TABLE(LtrTotPenaltyOptions), 4, {0, "0 sec"}, {3, "60 sec"}, true, true},
    {TABLE(LtrTotReleaseOptions), 4, {0, "0 sec"}, {3, "5 sec"}, true, true},
    {TABLE(LtrTxPowerHighOptions), 5, {4, "-"}, {3, "L1"}, true, true},
    {TABLE(LtrTxPowerLowOptions), 4, {0, "High"}, {3, "L1"}, true, true},
};
#undef TABLE

TEST(OptionTables, EveryTableIsBuiltAndEnded)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(CountOptionRows(c.table), c.rows);
        EXPECT_EQ(c.table[0].value, c.first.value);
        EXPECT_EQ(c.table[0].text, c.first.text);
        EXPECT_EQ(c.table[c.rows - 1].value, c.last.value);
        EXPECT_EQ(c.table[c.rows - 1].text, c.last.text);
        const ST_DISPDATA& end = c.table[c.rows];
        EXPECT_TRUE(end.text.empty() && end.text2.empty());

        std::set<int> values;
        std::set<std::string> texts;
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_FALSE(c.table[i].text.empty()) << "row " << i;
            EXPECT_TRUE(c.table[i].text2.empty()) << "row " << i;
            EXPECT_TRUE(values.insert(c.table[i].value).second || !c.uniqueValues) << "row " << i;
            EXPECT_TRUE(texts.insert(c.table[i].text).second || !c.uniqueTexts) << "row " << i;
        }
    }
}

// Each value shows its text, and the text reads back as the value.
TEST(OptionTables, ValuesAndTextsRoundTrip)
{
    struct Case {
        const ST_DISPDATA* table;
        int value;
        const char* text;
    };
    const Case cases[] = {
        {BaudRateOptions, 38400, "38400"},
        {CheckMarkOptions, 1, " "},
        {InvertedCheckMarkOptions, 1, "-"},
        {TxPowerHighOptions, 2, "L2"},
        {TxPowerLowOptions, 2, "L2"},
        {LockOutOptions, 3, "INV"},
        {SignalingTypeOptions, 7, "OP"},
        {SurveillanceOptions, 0, "Suv"},
        {StandardTxPowerOptions, 0, "Mode-2"},
        {SquelchLevelOptions, 9, "9"},
        {ScanGroupOptions, 0, "1"},
        {SignalingNumberOptions, 31, "32"},
        {DecodeLedModeOptions, 16, "OFF"},
        {DecodeLedModeOptions, 3, "Flash(M)"},
        {SerialLetterOptions, 0, "B"},
        {SerialLetterOptions, 12, "N"},
        {SerialLetterOptions, 13, "Q"},
        {LtrIdOptions, 1, "1"},
        {LtrIdOptions, 137, "137"},
        {EnableDisableOptions, 1, "Disable"},
        {RfLevelUnitTable, 3, "uV(PD)"},
        {RfLevelFormatTable, 2, "%.2f"},
        {LtrTxTimeoutOptions, 7, "3.5 min"},
        {LtrTotPenaltyOptions, 2, "20 sec"},
        {LtrTotReleaseOptions, 1, "2 sec"},
        {LtrTxPowerHighOptions, 0, "High"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetOptionTextOrEmpty(c.table, c.value), c.text);
        EXPECT_EQ(FindOptionValue(c.table, c.text), c.value);
    }
}

TEST(OptionTables, ValuesWithoutARow)
{
    struct Case {
        const ST_DISPDATA* table;
        int value;
    };
    const Case cases[] = {
        {BaudRateOptions, 19200},  {BandwidthOptions, 3},      {TxPowerLowOptions, 0},
        {AutoScanOptions, 1},      {SelectableToneOptions, 1}, {SignalingTypeOptions, 5},
        {DecodeLedModeOptions, 6}, {DecodeLedModeOptions, 15}, {LtrIdOptions, 251},
        {LtrTxTimeoutOptions, 16}, {LtrTxPowerLowOptions, 4},  {ScanGroupOptions, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FindOptionIndex(c.table, c.value), -1);
        EXPECT_EQ(GetOptionText(c.table, c.value), c.table[0].text); // a combo shows its first row
    }
    // Texts that look like values but have no row.
    EXPECT_EQ(FindOptionValue(LtrIdOptions, "251"), -1);
    EXPECT_EQ(FindOptionValue(LtrIdOptions, "0"), -1);
    EXPECT_EQ(FindOptionValue(BandwidthOptions, "n"), -1);
}

TEST(OptionTables, RowOrderWherePagesRelyOnIt)
{
    EXPECT_EQ(FindOptionIndex(LockOutOptions, 2), 3); // "BT" after "INV"
    EXPECT_EQ(FindOptionIndexByText(SignalingTypeOptions, "OP"), 5);
    EXPECT_EQ(FindOptionIndexByText(SignalingTypeOptions, "MSK"), 6);
    EXPECT_EQ(FindOptionIndex(SerialLetterOptions, 0), 12);
    EXPECT_EQ(FindOptionIndexByText(LtrTxPowerHighOptions, "-"), 0);
    EXPECT_EQ(FindOptionIndexByText(LtrTxPowerHighOptions, "High"), 1);
    EXPECT_EQ(SubAudioTypeOptions[1].text, "C-"); // prefixes of a CTCSS tone and a DCS code
    EXPECT_EQ(SubAudioTypeOptions[2].text, "D-");
}

TEST(OptionTables, PowerHighNotUsedRow)
{
    // "-" stands for the not-used flag in the high byte and level 0 in the low byte.
    const int value = FindOptionValue(TxPowerHighOptions, "-");
    EXPECT_EQ(value >> 8, 1);
    EXPECT_EQ(value & 0xFF, 0);
    EXPECT_EQ(FindOptionValue(TxPowerHighOptions, "L2"), 2);
}

TEST(OptionTables, SignalingNumberTablesHaveTwoParts)
{
    const char* const opTexts[] = {"0:OFF", "1:GE-Star", "2:MDC1200", "3:DTMF"};
    for (int i = 0; i < kSignalingNumberOpRows; ++i) {
        const ST_DISPDATA& row = SignalingNumberOptions[kSignalingNumberOpRow + i];
        EXPECT_EQ(row.value, i);
        EXPECT_EQ(row.text, opTexts[i]);
    }
    // A look-up by value finds the numbered part; the text of the second part reads back as its value.
    EXPECT_EQ(GetOptionText(SignalingNumberOptions, 2), "3");
    EXPECT_EQ(FindOptionValue(SignalingNumberOptions, "2:MDC1200"), 2);

    // The second table has the same rows but is a table of its own.
    ASSERT_NE(SignalingNumberOptions2, SignalingNumberOptions);
    for (int i = 0; i <= CountOptionRows(SignalingNumberOptions); ++i) {
        EXPECT_EQ(SignalingNumberOptions2[i].value, SignalingNumberOptions[i].value);
        EXPECT_EQ(SignalingNumberOptions2[i].text, SignalingNumberOptions[i].text);
    }
}

TEST(OptionTables, CommunicationSettingsStartValues)
{
    EXPECT_EQ(g_comBaudRate, 9600);
    EXPECT_EQ(g_comBaudRate, BaudRateOptions[0].value);
    EXPECT_EQ(g_comInterfaceType, 1);
    EXPECT_EQ(g_comPort, "/dev/ttyS0");
    EXPECT_EQ(BlankFrequencyText, "---.-----");
}

TEST(OptionTables, RfLevelFormatsMatchTheirUnits)
{
    // A stored level of 40 in each unit, converted as the alignment pages do, written with the unit's format.
    const double level = 40;
    const double shown[] = {level, level - 6, std::pow(10.0, level / 20), std::pow(10.0, (level - 6) / 20),
                            level - 113};
    const char* const expected[] = {"40", "34", "100.00", "50.12", "-73"};
    for (int unit = 0; unit < 5; ++unit) {
        char text[32];
        std::snprintf(text, sizeof text, GetOptionText(RfLevelFormatTable, unit).c_str(), shown[unit]);
        EXPECT_STREQ(text, expected[unit]) << GetOptionText(RfLevelUnitTable, unit);
    }
}

TEST(OptionTables, RfLevelUnitNamesStartEmptyAndHoldTheUnitTable)
{
    EXPECT_EQ(CountOptionRows(RfLevelUnitNames), 0);
    // Room for every unit and the end row.
    EXPECT_EQ(kRfLevelUnitNameRows, CountOptionRows(RfLevelUnitTable) + 1);
}

TEST(CheckMarkClipboard, ClipTableOfATickColumn)
{
    ST_DISPDATA pageOwn[] = {{1, "-", ""}, {0, " ", ""}, {-1, "", ""}};
    EXPECT_EQ(GetCheckMarkClipTable(CheckMarkOptions), CheckMarkClipOptions);
    EXPECT_EQ(GetCheckMarkClipTable(InvertedCheckMarkOptions), InvertedCheckMarkClipOptions);
    EXPECT_EQ(GetCheckMarkClipTable(pageOwn), InvertedCheckMarkClipOptions);
}

TEST(CheckMarkClipboard, CopyGivesDashOrV)
{
    struct Case {
        const ST_DISPDATA* display;
        const char* cell;
        const char* clip;
    };
    const Case cases[] = {
        {CheckMarkOptions, "-", "-"},         {CheckMarkOptions, " ", "v"},
        {InvertedCheckMarkOptions, "-", "-"}, {InvertedCheckMarkOptions, " ", "v"},
        {CheckMarkOptions, "v", ""},          {InvertedCheckMarkOptions, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckMarkCellToClip(c.display, c.cell), c.clip) << "cell \"" << c.cell << "\"";
}

TEST(CheckMarkClipboard, PasteSelectsTheDisplayRow)
{
    struct Case {
        const ST_DISPDATA* display;
        const char* clip;
        int row; // -1: the cell stays unchanged
        int stored;
    };
    const Case cases[] = {
        {CheckMarkOptions, "v", 1, 1},  {InvertedCheckMarkOptions, "v", 1, 0},
        {CheckMarkOptions, "-", 0, 0},  {InvertedCheckMarkOptions, "-", 0, 1},
        {CheckMarkOptions, "x", -1, 0}, {InvertedCheckMarkOptions, "1", -1, 0},
        {CheckMarkOptions, "V", -1, 0}, {CheckMarkOptions, " ", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        const int row = CheckMarkClipToRow(c.display, c.clip);
        ASSERT_EQ(row, c.row);
        if (row >= 0) {
            EXPECT_EQ(c.display[row].value, c.stored);
            EXPECT_EQ(c.display[row].text, row == 0 ? "-" : " ");
        }
    }
}

TEST(CheckMarkClipboard, LocalisedTickColumnMapsByRowPosition)
{
    // A page's own tick table with other texts still copies and pastes through the row positions.
    ST_DISPDATA words[] = {{1, "Off", ""}, {0, "On", ""}, {-1, "", ""}};
    EXPECT_EQ(CheckMarkCellToClip(words, "On"), "v");
    EXPECT_EQ(CheckMarkCellToClip(words, "Off"), "-");
    EXPECT_EQ(CheckMarkClipToRow(words, "v"), 1);
    // A table with fewer rows than the clipboard table never yields a row it does not have.
    ST_DISPDATA single[] = {{1, "-", ""}, {-1, "", ""}};
    EXPECT_EQ(CheckMarkClipToRow(single, "v"), -1);
    EXPECT_EQ(CheckMarkClipToRow(single, "-"), 0);
}

TEST(OptionRowWriter, BuildsNumberedRowsAndKeepsRoomForTheEndRow)
{
    ST_DISPDATA rows[4];
    EXPECT_EQ(OptionRowWriter(rows).Row(9, "x").Numbers(5, 5, 10).End(), 3); // two numbers fit
    EXPECT_EQ(rows[1].value, 5);
    EXPECT_EQ(rows[1].text, "15");
    EXPECT_EQ(rows[2].text, "16");
    EXPECT_EQ(rows[3].value, -1);
    EXPECT_EQ(CountOptionRows(rows), 3);
}

} // namespace
