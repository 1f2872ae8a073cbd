// The conventional channel grid pane driven by cell and key, checked by image bytes and cell texts.
#include "channel/ui/ChannelList.h"

#include "app/ui/CommandIds.h"
#include "app/ui/MainItems.h"
#include "channel/RecordListOperations.h"
#include "channel/ui/ChannelGridPainter.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ProjectFile.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PopupDlg.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace rule_test;
constexpr int kFixed = ChannelList::kFixedRows;

class ChannelListTest : public ::testing::Test {
protected:
    void SetUp() override { MakePane(); }

    void MakePane()
    {
        pane.reset();
        pane = std::make_unique<ChannelList>(image->data());
        pane->Create(ChannelList::kTemplateId, nullptr);
        pane->resize(1000, 400);
        pane->show();
        QApplication::setActiveWindow(pane.get());
        pane->Grid().setFocus();
        QApplication::processEvents();
    }

    CVSFlexGrid& Grid() { return pane->Grid(); }
    void Go(int channel, int column)
    {
        Grid().SetRow(channel + kFixed);
        Grid().SetCol(column);
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&Grid(), &press);
    }
    void Type(int channel, int column, const std::string& text)
    {
        Go(channel, column);
        Grid().EditCell();
        ASSERT_NE(Grid().EditWindow(), 0);
        Grid().SetEditText(text);
        Grid().FinishEditing();
    }
    std::string Cell(int channel, int column) { return Grid().TextMatrix(channel + kFixed, column); }
    Byte& At(int channel, int byte) { return image->at(RecordOffset(channel, byte)); }
    std::vector<Byte> Record(int channel)
    {
        return {image->begin() + RecordOffset(channel, 0), image->begin() + RecordOffset(channel, 64)};
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    std::unique_ptr<ChannelList> pane;
};

TEST_F(ChannelListTest, RowCountFollowsTheCapacity)
{
    for (auto [capacity, rows] : {std::pair{80, 640}, {79, 632}, {81, 640}}) {
        image = MakeRuleImage(4, capacity);
        MakePane();
        EXPECT_EQ(pane->ChannelCount(), rows) << capacity;
        EXPECT_EQ(Grid().Rows(), rows + kFixed) << capacity;
        EXPECT_EQ(Cell(rows - 1, kColListNo), std::to_string(rows));
    }
}

TEST_F(ChannelListTest, TypedFrequencyIsStoredOrRefusedWithMessage)
{
    Type(3, kColRxFrequency, "450.125");
    EXPECT_EQ(Cell(3, kColRxFrequency), "450.12500");

    int messages = 0;
    ScopedModalResponder responder(ModalKind::Message, 109, [&](const ModalRequest&) {
        ++messages;
        return kIdOk;
    });
    // Out of the band: the message, and the cell shows what the rule stored (the band edge).
    Type(3, kColRxFrequency, "500");
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(Cell(3, kColRxFrequency), "470.00000");
    EXPECT_EQ(Cell(3, kColRxFrequency), pane->Rows().GetCellText(kColRxFrequency, 3));
}

TEST_F(ChannelListTest, SpaceStepsTransmitAndEnterOpensTheEditor)
{
    Type(2, kColRxFrequency, "440");
    Go(2, kColTxFrequency);
    EXPECT_EQ(Cell(2, kColTxFrequency), "---.-----");
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(2, kColTxFrequency), "440.00000");
    EXPECT_NE(At(2, 0) & 0x02, 0);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(2, kColTxFrequency), "---.-----");
    EXPECT_EQ(At(2, 0) & 0x02, 0);

    Go(2, kColRxFrequency);
    Key(Qt::Key_Return);
    EXPECT_NE(Grid().EditWindow(), 0);
    Grid().FinishEditing(true);
    // A plain column opens no editor.
    Go(2, kColListNo + 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Grid().EditWindow(), 0);
}

TEST_F(ChannelListTest, F3StepsTheDcsPolarityOfTheToneCells)
{
    Type(3, kColRxFrequency, "440");
    Type(3, kColDecodeTone, "D-023N");
    Go(3, kColDecodeTone);
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(3, kColDecodeTone), "D-023I");
    EXPECT_EQ(Cell(3, kColEncodeTone), "D-023I"); // the decode edit carries the encode side along
    Go(3, kColEncodeTone);
    Key(Qt::Key_F3);
    EXPECT_EQ(Cell(3, kColEncodeTone), "D-023N");
    EXPECT_EQ(Cell(3, kColDecodeTone), "D-023I");
}

TEST_F(ChannelListTest, TraxPickerStoresTheChoiceAndCancelChangesNothing)
{
    Go(4, 23);
    const RadioImage before = *image;
    {
        ScopedModalResponder cancel(ModalKind::Dialog, kPopupDialogId, [](const ModalRequest& request) {
            request.controls->SetDlgItemCurSel(kIdcPopupList, 1);
            return kIdCancel;
        });
        Key(Qt::Key_Return);
    }
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    ScopedModalResponder pick(ModalKind::Dialog, kPopupDialogId, [](const ModalRequest& request) {
        request.controls->SetDlgItemCurSel(kIdcPopupList, 1);
        return kIdOk;
    });
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(4, 23), "DCS");
    EXPECT_FALSE(ChangedOffsets(before, *image).empty());
}

TEST_F(ChannelListTest, PasteTakesOnlyTextsTheCellAccepts)
{
    ASSERT_TRUE(Grid().hasFocus());
    Go(6, kColRxFrequency);
    ASSERT_TRUE(CopyTextToClipboard("451.5"));
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(Cell(6, kColRxFrequency), "451.50000");

    const RadioImage before = *image;
    ASSERT_TRUE(CopyTextToClipboard("C-88.5"));
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    EXPECT_EQ(Cell(6, kColRxFrequency), "451.50000");

    // The same text is a tone; a tick column takes "v" and copies back as "v".
    Go(6, kColEncodeTone);
    pane->RunPaneCommand(kCmdEditPaste);
    EXPECT_EQ(Cell(6, kColEncodeTone), "C-88.5");
    Go(6, 24);
    ASSERT_TRUE(CopyTextToClipboard("v"));
    pane->RunPaneCommand(kCmdEditPaste);
    ASSERT_TRUE(CopyTextToClipboard(""));
    pane->RunPaneCommand(kCmdEditCopy);
    EXPECT_EQ(GetClipboardText(), "v");
}

TEST_F(ChannelListTest, RowCommandsMoveWholeRecords)
{
    Type(5, kColRxFrequency, "445");
    const std::vector<Byte> five = Record(5);
    Go(5, kColListNo);
    ASSERT_TRUE(pane->IsRowHeaderSelected());
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelCopy));
    Go(8, kColListNo);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelPaste));
    EXPECT_EQ(Record(8), five);
    EXPECT_EQ(Cell(8, kColRxFrequency), "445.00000");

    const std::vector<Byte> nine = Record(9);
    Go(8, kColListNo);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelInsert));
    EXPECT_EQ(Record(8), five);
    EXPECT_EQ(Record(10), nine);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelCut));
    EXPECT_EQ(Record(9), nine);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelNew));
    EXPECT_EQ(Record(10), nine);

    // Not on the row header: the row commands do not apply.
    Go(8, kColRxFrequency);
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdChannelCut));
    EXPECT_FALSE(pane->RunPaneCommand(kCmdChannelCut));
}

TEST_F(ChannelListTest, ColumnsHiddenByMainItemAndRestriction)
{
    MainItemEntry* clockShift = ConvMainItems;
    while (clockShift->commandId != 32796)
        ++clockShift;
    clockShift->visible = 0;
    pane->RefreshFromImage();
    clockShift->visible = 1;
    for (int column : {16, 17, 18})
        EXPECT_TRUE(Grid().ColHidden(column)) << column;
    EXPECT_FALSE(Grid().ColHidden(15));

    // ST only in the service modes; TAG only with a display.
    EXPECT_TRUE(Grid().ColHidden(25));
    EXPECT_TRUE(Grid().ColHidden(kColTag));
    g_accessLevel = kAccessEngineer;
    image->at(kPage0 + 0x1F) = 2;
    pane->RefreshFromImage();
    EXPECT_FALSE(Grid().ColHidden(25));
    EXPECT_FALSE(Grid().ColHidden(kColTag));
    EXPECT_FALSE(Grid().ColHidden(16));
}

TEST_F(ChannelListTest, ColumnWidthsSurviveRecreation)
{
    Grid().SetColWidth(kColRxFrequency, 2400);
    MakePane();
    EXPECT_EQ(Grid().ColWidth(kColRxFrequency), 2400);
    EXPECT_EQ(Grid().ColWidth(kColBandwidth), ConvGridColumns()[kColBandwidth].widthTwips);
    EXPECT_FALSE(settings.GetProfileString("CHSetting", "Grid_Visible", "").empty());
}

class DefaultFileGrid : public ChannelListTest {
protected:
    void SetUp() override
    {
        const std::string name = DefaultTemplateTable().front().fileName;
        image = MakeBlankImage();
        ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
        MakePane();
    }
};

TEST_F(DefaultFileGrid, FullRefreshChangesNoByte)
{
    const RadioImage before = *image;
    pane->RefreshFromImage();
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());
    EXPECT_EQ(Cell(0, kColListNo), "1");
    EXPECT_FALSE(Cell(0, kColRxFrequency).empty());

    QDir().mkpath(QStringLiteral(RD482_BIN_DIR "/../screenshots"));
    pane->resize(1400, 500);
    EXPECT_TRUE(pane->grab().save(QStringLiteral(RD482_BIN_DIR "/../screenshots/channel-grid.png")));
}

TEST_F(DefaultFileGrid, Pri1MarkFollowsTheCommands)
{
    SetPriorityChannel(true, 0xFFFF, image->data());
    const int member = 2;
    SetGroupMember(0, member, image->data(), 0);
    ASSERT_TRUE(IsChannelInAnyGroup(image->data(), member));
    Go(member, kColListNo);
    ASSERT_TRUE(pane->IsPaneCommandEnabled(kCmdSetPri1));
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdCancelPri1));
    pane->RunPaneCommand(kCmdSetPri1);
    EXPECT_EQ(GetPri1Channel(image->data()), member);
    const int row = member + kFixed;
    EXPECT_EQ(Grid().CellRangeProperty(kGridCellForeColor, row, 0, row, 0), 0x0000FF);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdCancelPri1));
    EXPECT_EQ(GetPri1Channel(image->data()), 0xFFFF);
    EXPECT_NE(Grid().CellRangeProperty(kGridCellForeColor, row, 0, row, 0), 0x0000FF);
}

TEST(ChannelGridPainter, ComboListAndPictures)
{
    ST_DISPDATA options[] = {{0, "-", ""}, {2, "SC", ""}, {3, "", ""}, {-1, "", ""}};
    CVSFlexGrid grid;
    EXPECT_EQ(SetGridComboList(options, grid), 1);
    EXPECT_EQ(grid.ComboList(), "-|SC|");
    ST_DISPDATA empty[] = {{-1, "", ""}};
    SetGridComboList(empty, grid);
    EXPECT_EQ(grid.ComboList(), "");

    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetFixedRows(2);
    ChannelGridPainter painter(3, 1);
    painter.LoadPictures();
    painter.grid = &grid;
    painter.SetCellTick(0, 1);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellPicture, 2, 1, 2, 1), 1);
    painter.ClearCellPicture(1, 0);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellPicture, 2, 1, 2, 1), 0);
    EXPECT_EQ(painter.GetCellText(0, 1), " ");
    painter.SetCellFlag(0, 2, 0);
    painter.PaintRowColors();
    EXPECT_EQ(grid.CellRangeProperty(kGridCellBackColor, 2, 2, 2, 2), 0xAAAAAA);
    EXPECT_EQ(grid.CellRangeProperty(kGridCellBackColor, 2, 1, 2, 1), 0xFFFFFF);
}

} // namespace
