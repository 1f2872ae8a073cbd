// The 2-Tone System grid's cells on a grid without a window: texts, the tone period entry, the flags and
// their inverted bits, the Spr imp rule, the popup column and the drops from the Encode and Decode panes.

#include "FakeSystemGrid.h"

#include "image/TwoToneItems.h"
#include "signal/twotone_dtmf/Tone2SystemCells.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

constexpr int kRows = kTone2SysFixedRows + kTwoToneSystemCount;

int RecordByte(int system, int byte)
{
    return FlashOffset(kFlashPage7, kTwoToneSystemBase + kTwoToneSystemStride * system + byte);
}

int SystemGridRow(int system)
{
    return kTone2SysFixedRows + system;
}

class Tone2SystemCellsTest : public testing::Test {
protected:
    void SetUp() override
    {
        model.Attach(&grid, image->data());
        Tone2DragData.Clear();
    }
    Byte& At(int system, int byte) { return (*image)[static_cast<std::size_t>(RecordByte(system, byte))]; }

    std::unique_ptr<RadioImage> image = MakeBlankImage(0xFF);
    FakeSystemGrid grid{kRows, kTone2SysColumnCount, kTone2SysFixedRows};
    Tone2SystemCellModel model;
};

TEST(Tone2TonePeriod, TextsRoundToTheirFiftyMillisecondUnit)
{
    struct Case {
        const char* text;
        std::optional<int> units; // none: refused
    };
    for (const Case& c : {Case{"12.80", 255}, Case{"0.07", 1}, Case{"-1", std::nullopt}, Case{"1,5", 30},
                          Case{"abc", std::nullopt}, Case{"", 0}, Case{"1.15", 23}, Case{"1.20 sec", 24},
                          Case{"12.75", 255}, Case{"------", 0}, Case{"0.025", 1}, Case{"0.0249", 0},
                          Case{"1.2.3", 24}, Case{"1e1", std::nullopt}, Case{"inf", std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseTonePeriod(c.text), c.units);
    }
    EXPECT_EQ(FormatTonePeriod(0), "------");
    EXPECT_EQ(FormatTonePeriod(1), "0.05 sec");
    EXPECT_EQ(FormatTonePeriod(24), "1.20 sec");
    EXPECT_EQ(FormatTonePeriod(255), "12.75 sec");
}

TEST_F(Tone2SystemCellsTest, FillShowsEachSettingFromItsBits)
{
    At(0, 0) = 0xF4; // Call Code 5 (low nibble)
    At(0, 1) = 0xEC; // Sync Mute on (bit 4 = 0), Duty off, Auto Reset Beep on
    At(0, 2) = 3;    // an odd Auto Reset Time has no row
    At(0, 3) = 0x7A; // Moni SW 1, CH SW 3 (no row), PTT SW on, C/D Comp off, Spr imp on
    At(0, 4) = 0;    // no 1st period
    At(0, 5) = 24;
    At(1, 14) = static_cast<Byte>(~0x10); // system 2: Decode Code 5 on
    model.FillGrid();

    const std::pair<int, std::string> expected[] = {
        {kTone2SysNumber, "1"},
        {kTone2SysCallCode, "Enc Code-5"},
        {kTone2SysSyncMute, " "},
        {kTone2SysDuty, "-"},
        {kTone2SysAutoResetBeep, " "},
        {kTone2SysAutoResetTime, ""},
        {kTone2SysMoniSw, "Open"},
        {kTone2SysChSw, ""},
        {kTone2SysPttSw, " "},
        {kTone2SysCdComp, "-"},
        {kTone2SysSprImp, " "},
        {kTone2SysPeriod1st, "------"},
        {kTone2SysPeriod2nd, "1.20 sec"},
    };
    for (const auto& [column, text] : expected)
        EXPECT_EQ(grid.CellText(SystemGridRow(0), column), text) << "column " << column;
    EXPECT_TRUE(grid.HasPicture(SystemGridRow(0), kTone2SysSyncMute));
    EXPECT_FALSE(grid.HasPicture(SystemGridRow(0), kTone2SysDuty));
    EXPECT_EQ(grid.CellText(SystemGridRow(1), kTone2SysFirstDecodeCode + 4), " ");
    EXPECT_EQ(grid.CellText(SystemGridRow(1), kTone2SysFirstDecodeCode + 3), "-");

    // OK stores nothing over the blank cells: the odd time and CH SW 3 stay.
    const RadioImage before = *image;
    model.SaveToImage();
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
}

TEST_F(Tone2SystemCellsTest, PeriodEditorOpensOnTheBareNumberAndCommitRounds)
{
    At(2, 4) = 24;
    model.FillGrid();
    EXPECT_TRUE(model.IsCellEditable(SystemGridRow(2), kTone2SysPeriod1st));
    model.PrepareEdit(SystemGridRow(2), kTone2SysPeriod1st);
    EXPECT_EQ(grid.CellText(SystemGridRow(2), kTone2SysPeriod1st), "1.20");
    EXPECT_EQ(model.Column(kTone2SysPeriod1st)->maxLength, 5);

    grid.SetCellText(SystemGridRow(2), kTone2SysPeriod1st, "12.80");
    model.CommitCell(SystemGridRow(2), kTone2SysPeriod1st);
    EXPECT_EQ(At(2, 4), 255);
    EXPECT_EQ(grid.CellText(SystemGridRow(2), kTone2SysPeriod1st), "12.75 sec");

    struct Key {
        int typed;
        int passed;
    };
    for (const Key k : {Key{'7', '7'}, Key{'.', '.'}, Key{',', ','}, Key{'a', 0}, Key{'-', 0}, Key{0xE9, 0},
                        Key{'\t', 0}, Key{'\b', '\b'}, Key{27, 27}})
        EXPECT_EQ(model.FilterEditKey(kTone2SysPeriod2nd, k.typed), k.passed) << k.typed;
    EXPECT_EQ(model.FilterEditKey(kTone2SysCallCode, 'a'), 'a');
}

TEST_F(Tone2SystemCellsTest, SprImpOffTakesCdCompOffOnlyOnTheUsersEdit)
{
    At(3, 3) = 0x00; // C/D Comp on, Spr imp on
    model.FillGrid();
    grid.selected = {SystemGridRow(3)};
    StepSelectedRows(model, grid, kTone2SysSprImp);
    EXPECT_EQ(At(3, 3), 0x03);
    EXPECT_EQ(grid.CellText(SystemGridRow(3), kTone2SysCdComp), "-");
    EXPECT_FALSE(grid.HasPicture(SystemGridRow(3), kTone2SysCdComp));
    StepSelectedRows(model, grid, kTone2SysSprImp);
    EXPECT_EQ(At(3, 3), 0x02); // Spr imp on again; C/D Comp stays off

    // Pasting Spr imp off is the user's edit too; the OK's save of an untouched grid is not.
    At(4, 3) = 0x00;
    model.FillGrid();
    model.PasteCellText(SystemGridRow(4), kTone2SysSprImp, "-");
    EXPECT_EQ(At(4, 3), 0x03);
}

TEST_F(Tone2SystemCellsTest, KeysOnTheSwitchAndTimeColumns)
{
    At(5, 3) = 0xF0; // Moni SW 3 (Both), CH SW 3 (no row)
    model.FillGrid();
    grid.selected = {SystemGridRow(5)};
    EXPECT_TRUE(StepSelectedRows(model, grid, kTone2SysMoniSw));
    EXPECT_TRUE(StepSelectedRows(model, grid, kTone2SysChSw));
    EXPECT_EQ(At(5, 3) & 0xF0, 0x00); // Both wraps to "-----"; the blank CH SW steps to the first row
    EXPECT_EQ(grid.CellText(SystemGridRow(5), kTone2SysChSw), "-----");

    // Space, Enter and a double click open the Call Code's list.
    for (int action : {model.Column(kTone2SysCallCode)->space, model.Column(kTone2SysCallCode)->enter,
                       model.Column(kTone2SysCallCode)->doubleClick})
        EXPECT_EQ(action, kGridActionEdit);

    // Space does nothing on the Auto Reset Time; Enter runs its popup on a copy and keeps it on OK only.
    const GridColumn* time = model.Column(kTone2SysAutoResetTime);
    std::vector<int> popups;
    bool confirm = false;
    model.runPopup = [&](int dataRow, int column, Byte* copy) {
        popups.push_back(dataRow);
        EXPECT_EQ(column, kTone2SysAutoResetTime);
        copy[RecordByte(dataRow, 2)] = 14;
        return confirm;
    };
    EXPECT_EQ(time->space, kGridActionNone);
    EXPECT_EQ(time->enter, kGridActionPopup);
    EXPECT_EQ(time->doubleClick, kGridActionPopup);
    EXPECT_TRUE(popups.empty());
    EXPECT_NE(model.OpenCellPopup(SystemGridRow(5), kTone2SysAutoResetTime), 0);
    EXPECT_EQ(At(5, 2), 0xFF);
    confirm = true;
    EXPECT_NE(model.OpenCellPopup(SystemGridRow(5), kTone2SysAutoResetTime), 0);
    EXPECT_EQ(At(5, 2), 14);
    EXPECT_EQ(grid.CellText(SystemGridRow(5), kTone2SysAutoResetTime), "7 sec");
    EXPECT_EQ(popups, (std::vector<int>{5, 5}));
}

TEST_F(Tone2SystemCellsTest, EncodeDropsFillCallCodesDownToTheLastRow)
{
    model.FillGrid();
    Tone2DragData.source = Tone2DragRecord::kEncodeEntries;
    Tone2DragData.entries[0] = 3;
    Tone2DragData.entries[2] = 9; // an empty place between is skipped
    Tone2DragData.entries[3] = 12;
    EXPECT_FALSE(model.DropAt(SystemGridRow(14), kTone2SysDuty)); // encode entries land on Call Code only
    EXPECT_EQ(At(14, 0), 0xFF);
    EXPECT_TRUE(model.DropAt(SystemGridRow(14), kTone2SysCallCode));
    EXPECT_EQ(At(14, 0) & 0x0F, 2);
    EXPECT_EQ(At(15, 0) & 0x0F, 8);
    EXPECT_EQ(At(15, 0) & 0xF0, 0xF0);
    EXPECT_EQ(grid.CellText(SystemGridRow(15), kTone2SysCallCode), "Enc Code-9");
}

TEST_F(Tone2SystemCellsTest, DecodeDropsSwitchDecodeCodesOnAnywhereInTheRow)
{
    model.FillGrid();
    Tone2DragData.source = Tone2DragRecord::kDecodeEntries;
    Tone2DragData.entries[0] = 1;
    Tone2DragData.entries[1] = 16;
    EXPECT_TRUE(model.DropAt(SystemGridRow(6), kTone2SysPeriodGrp));
    EXPECT_EQ(At(6, 14), 0xFE);
    EXPECT_EQ(At(6, 15), 0x7F);
    EXPECT_EQ(grid.CellText(SystemGridRow(6), kTone2SysLastDecodeCode), " ");
    EXPECT_TRUE(grid.HasPicture(SystemGridRow(6), kTone2SysLastDecodeCode));

    Tone2DragData.source = Tone2DragRecord::kNothing;
    const RadioImage before = *image;
    EXPECT_FALSE(model.DropAt(SystemGridRow(7), kTone2SysCallCode));
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
}

TEST_F(Tone2SystemCellsTest, RowsCopyAndPasteWithAllThirtyFields)
{
    At(0, 0) = 0x01;
    At(0, 4) = 10;
    model.FillGrid();
    grid.selected = {SystemGridRow(0), SystemGridRow(1)};
    const std::string text = CopySelectedRows(model, grid);
    const std::size_t lineEnd = text.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.begin() + lineEnd, '\t'), 29);
    EXPECT_EQ(text.substr(0, 14), "1\tEnc Code-2\t-");
    EXPECT_EQ(text.find('\n', lineEnd + 1), std::string::npos);

    // Pasted two rows down: every field lands, the period through its text.
    grid.currentRow = SystemGridRow(8);
    PasteRows(model, grid, text);
    EXPECT_EQ(At(8, 0), 0xF1); // the Call Code nibble; the high nibble is not the view's
    for (int byte = 1; byte < 7; ++byte)
        EXPECT_EQ(At(8, byte), At(0, byte)) << byte;
    EXPECT_EQ(At(9, 14), At(1, 14));
    EXPECT_EQ(grid.CellText(SystemGridRow(8), kTone2SysNumber), "9");
}

TEST(Tone2SystemTables, TablesKeepTheirRowsAndSections)
{
    EXPECT_EQ(GetOptionText(Tone2AutoResetTimeOptions, 3), "Endless");
    EXPECT_EQ(GetOptionTextOrEmpty(Tone2AutoResetTimeOptions, 3), "");
    EXPECT_EQ(CountOptionRows(Tone2AutoResetTimeOptions), 61);
    EXPECT_EQ(GetOptionText(Tone2AutoResetTimeOptions, 120), "60 sec");
    EXPECT_EQ(CountOptionRows(Tone2AlertRepeatOptions), 15);
    EXPECT_EQ(GetOptionTextOrEmpty(Tone2AlertRepeatOptions, 1), "");
    EXPECT_EQ(GetOptionTextOrEmpty(Tone2AfMuteOptions, 2), "");
    EXPECT_EQ(GetOptionText(Tone2EncCodeOptions, 15), "Enc Code-16");
    EXPECT_EQ(GetOptionText(Tone2AlertBeepOptions, 10), "J");
    EXPECT_EQ(CountOptionRows(Tone2DecToneOptions), 17);
    EXPECT_EQ(Tone2ViewSection(2), "Tone2_Encode");
    EXPECT_EQ(Tone2ViewSection(0), "");
    EXPECT_EQ(Tone2ViewSection(4), "");
}

} // namespace
