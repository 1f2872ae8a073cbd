// The "LTR RF DATA" pane driven by cell, key and command, checked by channel bytes and cell texts: taking
// channels in and out of use, the One Group Mode lock, the row count, typing and pasting, the record
// commands, and its printed blocks.
#include "channel/ui/ChannelSetting_LTRRF.h"

#include "GridPaneDriver.h"
#include "channel/ChannelDATA.h"
#include "channel/LtrRfCells.h"
#include "channel/RecordListOperations.h"
#include "frame/CommandIds.h"
#include "image/FlashPage0Items.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PageSupport.h"

#include "channel/ChannelRuleImage.h"
#include "settings/PageTestSupport.h"
#include "shareui/FakeProfileStore.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace rule_test;
constexpr int kFixed = ChannelGridPane::kFixedRows;
// A group's member slot takes two bytes, low byte first, and holds a zero-based channel index: 5,
// 0 stands for channel 6. An emptied slot reads 0xFF in both bytes.
constexpr int kGroup0Slot0 = 0x4E0;
constexpr int kLockedColour = 0xAAAAAA;

class LtrRfGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The channel clipboard outlives the pane and the fixture, so it is emptied before and
        // after each test. Otherwise a record copied in one test would leave Paste enabled at the
        // start of the next.
        ChannelClipboard() = {};
        MakePane();
    }
    void TearDown() override { ChannelClipboard() = {}; }

    void MakePane()
    {
        // The old pane is destroyed before the new one is built, so two panes are not alive at
        // once. Tests that write image bytes directly call MakePane or RefreshFromImage
        // afterwards, so that the grid shows them.
        pane.reset();
        pane = ShowGridPane<CChannelSetting_LTRRF>(1200, image->data());
    }

    CVSFlexGrid& Grid() { return pane->Grid(); }
    void Go(int channel, int column) { GoToCell(Grid(), channel, column); }
    void Key(int key) { PressGridKey(Grid(), key); }
    void Select(std::initializer_list<int> channels, int column)
    {
        // Deselecting a row shortens the selected list, so the loop keeps taking entry 0 until
        // nothing is left. The list of channels passed in must not be empty, because its first
        // entry becomes the current cell.
        while (Grid().SelectedRows() > 0)
            Grid().SetIsSelected(Grid().SelectedRow(0), false);
        Go(*channels.begin(), column);
        for (int channel : channels)
            Grid().SetIsSelected(channel + kFixed, true);
    }
    // Channel arguments are zero-based throughout the fixture. Adding kFixed skips the header
    // rows, so channel 0 is the first row below them.
    std::string Cell(int channel, int column) { return Grid().TextMatrix(channel + kFixed, column); }
    int BackColour(int channel, int column)
    {
        const int row = channel + kFixed;
        return Grid().CellRangeProperty(kGridCellBackColor, row, column, row, column);
    }
    QImage Picture(int channel, int column)
    {
        const int row = channel + kFixed;
        // The picture is turned into a QImage because two QImages compare by content, which lets a
        // test tell a bold tick from a normal one.
        return Grid().CellRangePicture(row, column, row, column).toImage();
    }
    Byte& At(int channel, int byte) { return image->at(RecordOffset(channel, byte)); }
    std::vector<Byte> Record(int channel)
    {
        // Copies the 64 bytes of the channel's record, so two channels can be compared whole.
        const auto first = image->begin() + RecordOffset(channel, 0);
        return {first, first + 64};
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    // Declared after the image so that it is destroyed first: the pane was given a raw pointer to
    // the image's bytes.
    std::unique_ptr<CChannelSetting_LTRRF> pane;
};

TEST_F(LtrRfGridTest, PresenceToggleKeepsChannelOneAndTakesChannelsOutOfTheirGroups)
{
    image->at(kGroup0Slot0) = 5; // channel 6 is the first member of group 1
    image->at(kGroup0Slot0 + 1) = 0;
    At(5, 0x20) = At(7, 0x20) = 0x80; // Dispatch on
    MakePane();

    // Channel 1 is in use, and Space on its List No. must leave it so.
    Go(0, kLtrRfListNo);
    Key(Qt::Key_Space);
    EXPECT_TRUE(IsPresent(*image, 0));

    // One key press acts on both selected channels. Channel 6 also has to leave its group slot,
    // which the two 0xFF bytes below show.
    Select({5, 6}, kLtrRfListNo);
    Key(Qt::Key_Space);
    EXPECT_FALSE(IsPresent(*image, 5));
    EXPECT_FALSE(IsPresent(*image, 6));
    EXPECT_EQ(image->at(kGroup0Slot0), 0xFF);
    EXPECT_EQ(image->at(kGroup0Slot0 + 1), 0xFF);
    // A tick of a channel out of use is drawn bold.
    EXPECT_FALSE(Picture(5, kLtrRfDispatch).isNull());
    // Channel 8 has the same Dispatch bit but is still in use, so it serves as the reference
    // picture for a normal tick.
    EXPECT_NE(Picture(5, kLtrRfDispatch), Picture(7, kLtrRfDispatch));

    // Its other cells take no action.
    const RadioImage before = *image;
    Select({5}, kLtrRfBandwidth);
    Key(Qt::Key_Space);
    Go(5, kLtrRfRxFrequency);
    Key(Qt::Key_Space);
    EXPECT_EQ(Grid().EditWindow(), 0);
    EXPECT_TRUE(ChangedOffsets(before, *image).empty());

    // Return toggles the List No. cell just as Space does, and the tick goes back to its normal
    // drawing.
    Go(5, kLtrRfListNo);
    Key(Qt::Key_Return);
    EXPECT_TRUE(IsPresent(*image, 5));
    EXPECT_EQ(Picture(5, kLtrRfDispatch), Picture(7, kLtrRfDispatch));

    // Presence is cleared straight in the image because the pane refuses to take channel 1 out of
    // use. The toggle must still be able to bring it back.
    PutPresent(image->data(), 0, false);
    pane->RefreshFromImage();
    Go(0, kLtrRfListNo);
    Key(Qt::Key_Space);
    EXPECT_TRUE(IsPresent(*image, 0));
}

TEST_F(LtrRfGridTest, OneGroupModeLocksListNoUntilTheNextFullRefresh)
{
    PutOneGroupMode(image->data(), true);
    MakePane();
    // The first and the last of the 640 rows are checked, so the lock colour has to reach the
    // whole column.
    EXPECT_EQ(BackColour(0, kLtrRfListNo), kLockedColour);
    EXPECT_EQ(BackColour(639, kLtrRfListNo), kLockedColour);
    Go(5, kLtrRfListNo);
    Key(Qt::Key_Space);
    EXPECT_TRUE(IsPresent(*image, 5));

    PutOneGroupMode(image->data(), false); // firmware before 1.10
    // The mode was changed behind the pane's back. The refresh makes it read the mode again, after
    // which the cell loses its colour and Space works.
    pane->RefreshFromImage();
    EXPECT_NE(BackColour(0, kLtrRfListNo), kLockedColour);
    Go(5, kLtrRfListNo);
    Key(Qt::Key_Space);
    EXPECT_FALSE(IsPresent(*image, 5));
}

TEST_F(LtrRfGridTest, RowsFollowTheCapacityWith512As640)
{
    // At eight channels a unit, 63 gives 504 rows. 64 would give 512 but is shown as 640, and 81
    // would give 648 but stops at 640.
    for (const auto& [capacity, rows] : {std::pair{63, 504}, {64, 640}, {81, 640}}) {
        image = MakeRuleImage(4, capacity);
        MakePane();
        EXPECT_EQ(Grid().Rows(), rows + kFixed) << capacity;
        EXPECT_EQ(Cell(rows - 1, kLtrRfListNo), std::to_string(rows)) << capacity;
    }
}

TEST_F(LtrRfGridTest, TypedFrequencyTakesTheCommaAsDecimalPoint)
{
    Go(3, kLtrRfRxFrequency);
    Key(Qt::Key_Space);
    ASSERT_NE(Grid().EditWindow(), 0);
    // The codes 8 and 0xE9 are Backspace, which must pass, and a letter outside ASCII, which must
    // not.
    for (const auto& [key, passes] : {std::pair{int{','}, true},
                                      {'.', true},
                                      {'7', true},
                                      {'a', false},
                                      {'-', false},
                                      {'\t', false},
                                      {8, true},
                                      {0xE9, false}}) {
        // The handler receives the key by reference and sets it to 0 to swallow it, so each case
        // needs its own variable. The comma passes unchanged and becomes a point only when the
        // edit finishes.
        int typed = key;
        Grid().events.keyPressEdit(3 + kFixed, kLtrRfRxFrequency, typed);
        EXPECT_EQ(typed, passes ? key : 0) << key;
    }
    Grid().SetEditText("431,0125");
    EXPECT_TRUE(Grid().FinishEditing());
    EXPECT_EQ(Cell(3, kLtrRfRxFrequency), "431.01250");
    // The text is also decoded from the image, since the grid alone would not prove that the
    // frequency was stored.
    EXPECT_EQ(LtrRfCellText(image->data(), 3, kLtrRfRxFrequency), "431.01250");

    // Only the frequencies are typed into; SQL drops its own table down.
    Go(3, kLtrRfSquelch);
    Key(Qt::Key_Space);
    ASSERT_NE(Grid().EditWindow(), 0);
    Grid().SetEditText("12");
    EXPECT_TRUE(Grid().FinishEditing());
    EXPECT_EQ(At(3, 0x0D), 12);
}

// A frequency typed beyond the radio's band is stored as the band's edge, with the message its page names.
TEST_F(LtrRfGridTest, TypedFrequencyOutsideTheBandBecomesTheBandEdgeWithAMessage)
{
    int messages = 0;
    // The responder answers the message box while it is in scope and counts it, so exactly one
    // message must appear.
    ScopedModalResponder responder(ModalKind::Message, kOutOfFrequencyRangeMessage, [&](const ModalRequest&) {
        ++messages;
        return kIdOk;
    });
    Go(3, kLtrRfRxFrequency);
    Key(Qt::Key_Space);
    ASSERT_NE(Grid().EditWindow(), 0);
    Grid().SetEditText("100");
    EXPECT_TRUE(Grid().FinishEditing());
    EXPECT_EQ(messages, 1);
    // The band's lower edge, as the Hardware window's Min Frequency holds it (in 0.1 MHz).
    const QString edge = QString::number(GetMinFrequency(image->data()) / 10.0, 'f', 5);
    EXPECT_EQ(Cell(3, kLtrRfRxFrequency), edge.toStdString());
}

// Tab in the shown, active pane ends the edit and stores the frequency; the current cell stays.
TEST_F(LtrRfGridTest, TabEndsTheEditAndStoresTheFrequency)
{
    // Keys go to the focused widget, and without an active window there is none.
    ASSERT_TRUE(ShowActive(*pane));
    Grid().setFocus();
    Go(3, kLtrRfRxFrequency);
    PressKeyOnFocus(Qt::Key_Return);
    ASSERT_NE(Grid().EditWindow(), 0);
    TypeOnFocus("431.5");
    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(Grid().EditWindow(), 0);
    EXPECT_EQ(LtrRfCellText(image->data(), 3, kLtrRfRxFrequency), "431.50000");
    EXPECT_EQ(Grid().Row(), kFixed + 3);
    EXPECT_EQ(Grid().Col(), kLtrRfRxFrequency);
    // Focus must be back on the grid, because the next Return is sent to the focused widget and
    // has to open a second edit.
    EXPECT_EQ(QApplication::focusWidget(), &Grid());

    PressKeyOnFocus(Qt::Key_Return);
    TypeOnFocus("432");
    PressKeyOnFocus(Qt::Key_Escape);
    // Escape drops the typed 432, so the frequency stored by Tab remains.
    EXPECT_EQ(LtrRfCellText(image->data(), 3, kLtrRfRxFrequency), "431.50000");
    EXPECT_EQ(Grid().Col(), kLtrRfRxFrequency);
}

TEST_F(LtrRfGridTest, PasteTakesOnlyTextsTheColumnAccepts)
{
    struct Case {
        int column;
        const char* clip;
        const char* shown; // null: refused, the channel keeps its bytes
    };
    // The image is not reset between cases, so a refused text is checked against what the case
    // before it left: "16" must leave the 9. The Interconnect column accepts "v" although its cell
    // text then reads as a blank, and that blank itself is refused.
    const Case cases[] = {
        {kLtrRfTxFrequency, "445,5", "445.50000"},
        {kLtrRfTxFrequency, "445.5 MHz", nullptr},
        {kLtrRfRxDataPolarity, "Inv", "Inv"},
        {kLtrRfRxDataPolarity, "inv", nullptr},
        {kLtrRfSquelch, "9", "9"},
        {kLtrRfSquelch, "16", nullptr},
        {kLtrRfInterconnect, "v", " "},
        {kLtrRfInterconnect, " ", nullptr},
    };
    PutPresent(image->data(), 9, false);
    for (const Case& c : cases) {
        pane->RefreshFromImage();
        const RadioImage before = *image;
        const std::string shownBefore = Cell(8, c.column);
        Select({8, 9}, c.column); // the channel out of use takes nothing
        ASSERT_TRUE(CopyTextToClipboard(c.clip));
        EXPECT_TRUE(pane->RunPaneCommand(kCmdEditPaste));
        EXPECT_EQ(Cell(8, c.column), c.shown != nullptr ? c.shown : shownBefore) << c.clip;
        const std::vector<int> changed = ChangedOffsets(before, *image);
        if (c.shown == nullptr) {
            EXPECT_TRUE(changed.empty()) << c.clip;
        }
        // Dividing by the record size turns an offset into a channel: byte 0x0D of channel index 8
        // lies at 8 * 64 + 13 = 525, and 525 / 64 is 8. A change to channel index 9 would give 9
        // and fail.
        for (int offset : changed)
            EXPECT_EQ((offset - RecordOffset(0, 0)) / 64, 8) << c.clip << " changed " << offset;
    }
}

TEST_F(LtrRfGridTest, RecordCommandsUseTheChannelClipboardAndPri1IsUnavailable)
{
    At(3, 0x0D) = 7;
    At(3, 0x20) = 0xC0;
    MakePane();
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdChannelPaste));
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdChannelCopy)); // the row header's Copy serves
    // With List No. selected, Copy puts the whole record on the channel clipboard, and Paste below
    // writes it over channel 11.
    Select({3}, kLtrRfListNo);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditCopy));
    EXPECT_EQ(ChannelClipboard().Count(), 1);

    Select({10}, kLtrRfListNo);
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditPaste));
    EXPECT_EQ(Record(10), Record(3));
    EXPECT_EQ(Cell(10, kLtrRfSquelch), "7");

    // Channel 11 is still selected, so the new channel goes in there and the pasted record moves
    // to index 11.
    EXPECT_TRUE(pane->RunPaneCommand(kCmdChannelNew));
    EXPECT_EQ(Cell(11, kLtrRfSquelch), "7"); // moved down one row
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdSetPri1));
    EXPECT_FALSE(pane->IsPaneCommandEnabled(kCmdCancelPri1));
}

int CountParts(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(LtrRfGridTest, PrintsBlocksOf52ChannelsWithTheMoreFlag)
{
    CChannelSetting_LTRRF printed(image->data());
    printed.Create(CChannelSetting_LTRRF::kTemplateId, nullptr);
    const std::string caption = "<table width=\"100%\"><colgroup span=\"1\"></colgroup>\n"
                                "<tr><th colspan=\"1\">[LTR RF DATA]</th>\n</tr>\n</table>\n";
    const std::string header =
        "<table width=\"100%\"><tr><th rowspan=\"2\" class=\"borderless\">List<BR>No.</th>\n"
        "<th rowspan=\"2\" class=\"borderless\">W/N</th>\n"
        "<th colspan=\"2\" class=\"borderless\">Frequency</th>\n";
    // GetHtml takes no block number. The pane carries on from where the last call stopped, so all
    // blocks must be asked of one object, in order.
    for (int block = 0; block < 13; ++block) {
        bool more = false;
        const std::string html = printed.GetHtml(image->data(), &more, block == 0);
        EXPECT_EQ(html.starts_with(caption), block == 0) << block;
        EXPECT_NE(html.find(header), std::string::npos) << block;
        // Twelve full blocks cover 624 channels, which leaves 16 for the last.
        const int rows = block < 12 ? 52 : 640 - 12 * 52;
        EXPECT_EQ(CountParts(html, "<tr><td>"), rows) << block;
        // Header cells are th, so td counts data cells only, one for each column of each row.
        EXPECT_EQ(CountParts(html, "<td>"), rows * kLtrRfColumnCount) << block;
        EXPECT_NE(html.find("<tr><td>" + std::to_string(block * 52 + 1) + "</td>"), std::string::npos);
        EXPECT_EQ(more, block < 12) << block;
    }
}

} // namespace
