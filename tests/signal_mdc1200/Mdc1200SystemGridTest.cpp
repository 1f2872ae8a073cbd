// The system grid model on a memory grid: load texts and write-back bytes of fixture records, the
// normalisers, the LED and alert rules, cells whose value has no row, column visibility, key filter,
// after-edit and paste rules.

#include "Mdc1200GridFixture.h"

#include "core/ProgramGlobals.h"
#include "signal/mdc1200/Mdc1200SystemGrid.h"

#include <gtest/gtest.h>

#include <memory>

using namespace mdc_test;

namespace {

class SystemGridTest : public ::testing::Test {
protected:
    SystemGridTest() : image(MakeBlankImage(0x00)) {}

    MDC1200SystemGrid& Load(bool extended = false)
    {
        model = std::make_unique<MDC1200SystemGrid>(grid, Mdc1200SystemTexts{}, extended);
        model->LoadFromImage(image->data());
        return *model;
    }
    std::string Cell(int system, int column) const { return grid.CellText(Mdc1200SystemRow(system), column); }
    Byte& At(int system, int offset) { return (*image)[SystemRecordAt(system, offset)]; }
    // Types the text into the cell and ends the edit.
    void Type(int system, int column, const std::string& text)
    {
        grid.SetCellText(Mdc1200SystemRow(system), column, text);
        model->AfterEdit(Mdc1200SystemRow(system), column);
    }

    std::unique_ptr<RadioImage> image;
    MemoryMdcGrid grid{kMdc1200SysRows, kMdc1200SysCols, kMdc1200SysFixedRows};
    std::unique_ptr<MDC1200SystemGrid> model;
};

TEST_F(SystemGridTest, IdsLoadWithoutFAndOkStoresTheNormalisedId)
{
    struct Case {
        int primary;
        std::string primaryText;
        int storedPrimary;
        int group;
        std::string groupText;
    };
    const Case cases[] = {
        {0x0000, "0001", 0x0001, 0x0ABC, "ABC"}, {0xFFFF, "0001", 0x0001, 0x0FFF, "000"},
        {0x12F4, "0001", 0x0001, 0x0005, "005"}, {0xE123, "D123", 0xD123, 0x0E0E, "E0E"},
        {0x00AB, "00AB", 0x00AB, 0x0000, "000"},
    };
    for (int i = 0; i < 5; ++i) {
        SetMdc1200PrimaryId(image->data(), i + 1, cases[i].primary);
        SetMdc1200GroupId(image->data(), i + 1, cases[i].group);
        At(i, 2) |= 0x80; // wild card, kept
    }
    Load().WriteToImage(image->data());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(i, kSysColPrimaryId), cases[i].primaryText);
        EXPECT_EQ(Cell(i, kSysColGroupId), cases[i].groupText);
        EXPECT_EQ(GetMdc1200PrimaryId(image->data(), i + 1), cases[i].storedPrimary);
        EXPECT_EQ(At(i, 2) & 0x80, 0x80);
    }
}

TEST_F(SystemGridTest, TypedIdsAreFilteredPaddedAndKeptOutOfTheGroupRange)
{
    Load();
    const std::pair<std::string, std::string> typed[] = {
        {"e12", "0E12"}, {"e123", "D123"}, {"", "0001"}, {"12g", "0001"}, {"0000", "0001"}};
    for (const auto& [text, shown] : typed) {
        Type(0, kSysColPrimaryId, text);
        EXPECT_EQ(Cell(0, kSysColPrimaryId), shown) << text;
    }
    Type(0, kSysColGroupId, "");
    EXPECT_EQ(Cell(0, kSysColGroupId), "000");
}

TEST_F(SystemGridTest, TimeColumnsNormaliseTypedValuesIntoTheirSteps)
{
    struct Case {
        int column;
        std::string typed;
        std::string shown;
        int value;
    };
    const Case cases[] = {
        {kSysColAutoResetTime, "2.3", "2.0 sec", 4},
        {kSysColAutoResetTime, "0.4", "Disable", 0},
        {kSysColAutoResetTime, "2.5x", "Disable", 0},
        {kSysColAutoResetTime, "500", "127.0 sec", 254},
        {kSysColAutoResetTime, "1,5", "1.5 sec", 3},
        {kSysColTranspondDelay, "15", "10 msec", 1},
        {kSysColTranspondDelay, "9", "Disable", 0},
        {kSysColTranspondDelay, "3000", "2550 msec", 255},
        {kSysColLeadInDelay, "5", "10 msec", 1},
        {kSysColLeadInDelay, "", "10 msec", 1},
        {kSysColAckDecodeTime, "0.3", "0.3 sec", 3},
        {kSysColAckDecodeTime, "30", "25.5 sec", 255},
        {kSysColAckDecodeTime, "0", "Disable", 0},
        {kSysColAckDecodeTime, "0.35", "0.4 sec", 4}, // typed decimals round to the nearest unit
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(3, c.column, c.typed);
        EXPECT_EQ(Cell(3, c.column), c.shown);
        model->WriteToImage(image->data());
        const int offset = c.column == kSysColAutoResetTime    ? 0x0B
                           : c.column == kSysColTranspondDelay ? 0x15
                           : c.column == kSysColLeadInDelay    ? 0x0F
                                                               : 0x10;
        EXPECT_EQ(At(3, offset), c.value);
    }
}

TEST_F(SystemGridTest, StoredTimesLoadNormalised)
{
    At(0, 0x0B) = 255; // auto reset beyond 127.0 sec
    At(0, 0x0F) = 0;   // lead-in delay has no Disable
    At(0, 0x15) = 15;
    At(0, 0x10) = 25;
    Load();
    EXPECT_EQ(Cell(0, kSysColAutoResetTime), "127.0 sec");
    EXPECT_EQ(Cell(0, kSysColLeadInDelay), "10 msec");
    EXPECT_EQ(Cell(0, kSysColTranspondDelay), "150 msec");
    EXPECT_EQ(Cell(0, kSysColAckDecodeTime), "2.5 sec");
    model->ShowTimeForEditing(kSysColAutoResetTime, 0);
    EXPECT_EQ(Cell(0, kSysColAutoResetTime), "127.0");
    model->WriteToImage(image->data());
    EXPECT_EQ(At(0, 0x0B), 254);
    EXPECT_EQ(At(0, 0x0F), 1);
}

// A record of all ones holds values without rows (side tone 3, call alert 3, LED mode 7, beep type 15,
// preamble 255, repeat time 255): they load blank and OK keeps them. Only the IDs and the auto reset time
// are normalised, and record 0 is never touched.
TEST_F(SystemGridTest, OkRewritesOnlyNormalisedFieldsOfAnErasedArea)
{
    image = MakeBlankImage(0xFF);
    const RadioImage before = *image;
    Load();
    for (int column : {kSysColPttSideTone, kSysColDecodeCallAlert, kSysColLedMode, kSysColAlertRepeat,
                       kSysColBeepToneType, kSysColPreamble})
        EXPECT_EQ(Cell(7, column), "") << column;
    EXPECT_EQ(Cell(7, kSysColLedColor), kSystemCellNotApplicable);
    model->WriteToImage(image->data());
    std::vector<int> expected;
    for (int system = 0; system < kMdc1200SysSystems; ++system)
        for (int offset : {0x00, 0x01, 0x02, 0x03, 0x0B})
            expected.push_back(SystemRecordAt(system, offset));
    EXPECT_EQ(ChangedOffsets(before, *image), expected);
    EXPECT_EQ(At(0, 2), 0xF0); // the top four bits of the group ID byte stay
    EXPECT_EQ(At(0, 0x0B), 254);
}

TEST_F(SystemGridTest, TicksLoadInvertedAndStunAndDutyHaveTheirOwnEncoding)
{
    At(0, 0x04) = 0x08 ^ 0xFF; // only Menu Call Alert ticked among byte 4's flags
    At(0, 0x06) = 0x18 ^ 0xFF; // Stun/Revive both bits 0: ticked
    At(0, 0x08) = 0x08;        // Duty 1: ticked
    At(1, 0x06) = 0x08 ^ 0xFF; // one Stun bit 0: not ticked
    Load();
    EXPECT_EQ(Cell(0, kSysColMenuCallAlert), "");
    EXPECT_EQ(Cell(0, kSysColMenuSelCall), " - ");
    EXPECT_EQ(Cell(0, kSysColMenuStunRevive), "");
    EXPECT_EQ(Cell(0, kSysColDuty), "");
    EXPECT_EQ(Cell(1, kSysColMenuStunRevive), " - ");
    EXPECT_TRUE(grid.picture[grid.At(Mdc1200SystemRow(0), kSysColDuty)]);
    model->ToggleTickCell(0, kSysColDuty);
    model->ToggleTickCell(1, kSysColMenuStunRevive);
    model->ToggleTickCell(0, kSysColMenuCallAlert);
    model->WriteToImage(image->data());
    EXPECT_EQ(At(0, 0x08) & 0x08, 0);
    EXPECT_EQ(At(1, 0x06) & 0x18, 0);
    EXPECT_EQ(At(0, 0x04), 0xFF);
    EXPECT_EQ(At(0, 0x06) & 0x18, 0);
}

TEST_F(SystemGridTest, LedModeWithoutColourIsOffAndSteppingLightsItInRed)
{
    At(0, 0x07) = 0x30; // mode 3, colour 0
    At(1, 0x07) = 0x02; // mode 0, colour 2: the colour survives OK
    Load();
    EXPECT_EQ(Cell(0, kSysColLedMode), "OFF");
    EXPECT_EQ(Cell(0, kSysColLedColor), kSystemCellNotApplicable);
    EXPECT_FALSE(model->IsSystemCellEditable(Mdc1200SystemRow(0), kSysColLedColor));
    EXPECT_EQ(Cell(1, kSysColLedMode), "------");
    model->StepOptionCell(0, kSysColLedMode);
    EXPECT_EQ(Cell(0, kSysColLedMode), "Lighting");
    EXPECT_EQ(Cell(0, kSysColLedColor), "Red");
    EXPECT_TRUE(model->IsSystemCellEditable(Mdc1200SystemRow(0), kSysColLedColor));
    model->StepOptionCell(0, kSysColLedColor);
    model->WriteToImage(image->data());
    EXPECT_EQ(At(0, 0x07), 0x12); // Lighting, Green
    EXPECT_EQ(At(1, 0x07), 0x02);

    // OFF is stored as mode 1 without a colour, which loads as OFF again.
    model->StepOptionCell(2, kSysColLedMode); // "------" -> "OFF"
    model->WriteToImage(image->data());
    EXPECT_EQ(At(2, 0x07), 0x10);
}

TEST_F(SystemGridTest, AlertRepeatAppliesOnlyUnderRepeat)
{
    At(0, 0x08) = 0x10; // Single
    At(0, 0x09) = 7;
    At(1, 0x08) = 0x30; // Repeat with 1 time: no row
    At(1, 0x09) = 1;
    Load();
    EXPECT_EQ(Cell(0, kSysColAlertRepeat), kSystemCellNotApplicable);
    EXPECT_EQ(Cell(1, kSysColAlertRepeat), "");
    model->WriteToImage(image->data());
    EXPECT_EQ(At(0, 0x09), 0); // a repeat time that does not apply is stored as 0
    EXPECT_EQ(At(1, 0x09), 1);
    model->StepOptionCell(0, kSysColAlertMode); // Step
    model->StepOptionCell(0, kSysColAlertMode); // Repeat
    EXPECT_EQ(Cell(0, kSysColAlertRepeat), "Endless");
    model->StepOptionCell(0, kSysColAlertMode); // back to OFF
    EXPECT_EQ(Cell(0, kSysColAlertRepeat), kSystemCellNotApplicable);
}

TEST_F(SystemGridTest, SteppingFollowsTheTableAndStartsOverFromABlankCell)
{
    At(0, 0x06) = 0x40; // call alert 2: "Disable"
    Load();
    EXPECT_EQ(Cell(0, kSysColDecodeCallAlert), "Disable");
    const std::vector<std::string> order = {"Normal", "w/ Voice", "Disable", "Normal"};
    for (const std::string& text : order) {
        model->StepOptionCell(0, kSysColDecodeCallAlert);
        EXPECT_EQ(Cell(0, kSysColDecodeCallAlert), text);
    }
    grid.SetCellText(Mdc1200SystemRow(0), kSysColPttSideTone, "");
    model->StepOptionCell(0, kSysColPttSideTone);
    EXPECT_EQ(Cell(0, kSysColPttSideTone), "-----");
    EXPECT_FALSE(model->StepOptionCell(0, kSysColBeepToneType)); // keys flagged but nothing to step
}

TEST_F(SystemGridTest, BeepTypesHToJNeedTheFirmwareGate)
{
    At(0, 0x0A) = 0xA0; // J
    Load(false);
    EXPECT_EQ(Cell(0, kSysColBeepToneType), "J");
    EXPECT_EQ(model->MakeSystemComboListText(Mdc1200BeepToneTypeOptions()), "-|A|B|C|D|E|F|G");
    EXPECT_FALSE(model->PasteCellText(Mdc1200SystemRow(1), kSysColBeepToneType, "H"));
    model->WriteToImage(image->data());
    EXPECT_EQ(At(0, 0x0A) >> 4, 10); // an untouched J stays

    Load(true);
    EXPECT_EQ(model->MakeSystemComboListText(Mdc1200BeepToneTypeOptions()), "-|A|B|C|D|E|F|G|H|I|J");
    EXPECT_TRUE(model->PasteCellText(Mdc1200SystemRow(1), kSysColBeepToneType, "H"));
    model->WriteToImage(image->data());
    EXPECT_EQ(At(1, 0x0A) >> 4, 8);
}

TEST(Mdc1200SystemGate, ExtendedBeepTypesByProductAndFirmware)
{
    struct Case {
        int product;
        int minor, build, fourth;
        bool extended;
    };
    const Case cases[] = {
        {kProductPortable, 16, 2, 5, true},
        {kProductPortable, 16, 2, 4, false},
        {kProductMobile, 16, 2, 0, true},
        {kProductMobile, 16, 1, 9, false},
        {1, 20, 0, 0, false},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage(0);
        SetProductType(image->data(), c.product);
        SetFirmware(*image, c.minor, c.build, c.fourth);
        EXPECT_EQ(HasExtendedBeepTypes(image->data()), c.extended) << c.product << " " << c.minor;
    }
}

TEST(Mdc1200SystemGate, ColumnVisibilityByDisplayAndFirmware)
{
    struct Case {
        int product;
        bool display;
        int minor, build;
        bool idDisplay, release, cdComp;
    };
    const Case cases[] = {
        {kProductMobile, true, 12, 1, true, true, false},
        {kProductMobile, true, 12, 2, true, true, true},
        {kProductMobile, false, 12, 2, false, false, true},
        {kProductMobile, true, 12, 0, true, false, false},
        {kProductPortable, true, 11, 1, true, true, false},
        {kProductPortable, true, 11, 2, true, true, true},
        {kProductPortable, true, 11, 0, true, false, false},
        {1, true, 20, 0, true, false, false},
    };
    const int savedLevel = g_accessLevel;
    for (int level : {0, 2}) {
        g_accessLevel = level;
        for (const Case& c : cases) {
            auto image = MakeBlankImage(0);
            SetRadio(*image, c.product, c.display);
            SetFirmware(*image, c.minor, c.build, 0);
            SCOPED_TRACE(std::to_string(c.product) + " fw " + std::to_string(c.minor) + "." +
                         std::to_string(c.build));
            EXPECT_EQ(IsSystemColumnShown(kSysColDecodeIdDisplay, image->data()), c.idDisplay);
            EXPECT_EQ(IsSystemColumnShown(kSysColReleaseAniDisp, image->data()), c.release);
            EXPECT_EQ(IsSystemColumnShown(kSysColCdComp, image->data()), c.cdComp);
            EXPECT_TRUE(IsSystemColumnShown(kSysColLedMode, image->data()));
        }
    }
    g_accessLevel = savedLevel;
}

TEST_F(SystemGridTest, EditorKeyFilterByColumn)
{
    At(0, 0x07) = 0x00; // no LED mode: the colour cell is "-----"
    Load();
    const int row = Mdc1200SystemRow(0);
    struct Case {
        int column;
        int key;
        int result;
    };
    const Case cases[] = {
        {kSysColPrimaryId, 'e', 'E'},    {kSysColPrimaryId, 'f', 0},       {kSysColPrimaryId, 'F', 0},
        {kSysColGroupId, 'g', 0},        {kSysColAutoResetTime, ',', ','}, {kSysColAutoResetTime, 'a', 0},
        {kSysColTranspondDelay, '.', 0}, {kSysColLeadInDelay, '7', '7'},   {kSysColAlertBeepLevel, 'x', 'x'},
        {kSysColPrimaryId, 9, 0},        {kSysColPrimaryId, 8, 8},         {kSysColLedColor, 'R', 0},
        {kSysColMenuSelCall, 'v', 0},    {kSysColNumber, '1', 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(model->FilterEditKey(row, c.column, c.key), c.result) << c.column << " " << c.key;
    EXPECT_EQ(model->FilterEditKey(2, kSysColPrimaryId, '1'), 0); // header row
}

TEST_F(SystemGridTest, PastedTextsGoThroughTheCellRules)
{
    At(0, 0x07) = 0x00;
    Load();
    const int row = Mdc1200SystemRow(0);
    struct Case {
        int column;
        std::string text;
        bool taken;
        std::string shown;
    };
    const Case cases[] = {
        {kSysColAutoResetTime, "2.5 sec", true, "2.5 sec"},
        {kSysColTranspondDelay, "150 msec", true, "150 msec"},
        {kSysColTranspondDelay, "disable", true, "Disable"},
        {kSysColTranspondDelay, "1e3", false, "Disable"},
        {kSysColAutoResetTime, "1e400", false, "2.5 sec"},
        {kSysColAutoResetTime, "-5", false, "2.5 sec"},
        {kSysColPrimaryId, "12345", false, "0001"},
        {kSysColPrimaryId, "ab0f", false, "0001"},
        {kSysColPrimaryId, "ab0e", true, "AB0E"},
        {kSysColGroupId, "1d2", true, "1D2"},
        {kSysColLedColor, "Red", false, kSystemCellNotApplicable},
        {kSysColAniTransType, "Both", true, "Both"},
        {kSysColAniTransType, "both", false, "Both"},
        {kSysColMenuSelCall, "x", false, ""},
        {kSysColMenuSelCall, "-", true, " - "},
        {kSysColNumber, "9", false, "1"},
    };
    grid.SetCellText(row, kSysColNumber, "1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model->PasteCellText(row, c.column, c.text), c.taken);
        EXPECT_EQ(grid.CellText(row, c.column), c.shown);
    }
    // Pasting a lit mode applies the LED rule.
    EXPECT_TRUE(model->PasteCellText(row, kSysColLedMode, "User"));
    EXPECT_EQ(grid.CellText(row, kSysColLedColor), "Red");
}

TEST(Mdc1200SystemParse, PastedTimes)
{
    const Mdc1200SystemTexts texts;
    EXPECT_EQ(ParsePastedMilliseconds("DISABLE", texts), 0);
    EXPECT_EQ(ParsePastedMilliseconds("150 msec", texts), 150);
    EXPECT_EQ(ParsePastedMilliseconds("150", texts), 150);
    EXPECT_EQ(ParsePastedMilliseconds("99999999999999999999", texts), 1'000'000);
    EXPECT_EQ(ParsePastedTenths("2.5 sec", texts), 25);
    EXPECT_EQ(ParsePastedTenths("2,55", texts), 26);
    EXPECT_EQ(ParsePastedTenths("Disable", texts), 0);
    for (const char* text : {"x", "1e400", "-5", " 150", "inf"}) {
        EXPECT_EQ(ParsePastedMilliseconds(text, texts), std::nullopt) << text;
        EXPECT_EQ(ParsePastedTenths(text, texts), std::nullopt) << text;
    }
    EXPECT_EQ(ParsePastedMilliseconds("150 sec", texts), std::nullopt);
    EXPECT_EQ(ParsePastedMilliseconds("1.5", texts), std::nullopt);
    EXPECT_EQ(ParsePastedTenths("150 msec", texts), std::nullopt);
}

} // namespace
