// The keys, double click and cell paste of the channel grids: which rows an action or a paste reaches, that
// Space, Enter and a double click never fall through to the grid's own handling, and how the editor opens.
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "channel/ui/ChannelSetting_LTRRF.h"

#include "GridPaneDriver.h"
#include "channel/ChannelDATA.h"
#include "channel/LtrRfCells.h"
#include "channel/NarrowbandRules.h"
#include "channel/RecordListOperations.h"
#include "frame/CommandIds.h"
#include "image/ChannelRecordItems.h"
#include "share/ui/PageSupport.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"
#include "support/AccessLevelGuard.h"
#include "support/TestHooks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace channel_grid_actions_test {
namespace {

using namespace rule_test;
constexpr int kFixed = ChannelList::kFixedRows;

class ChannelGridActionsTest : public ::testing::Test {
protected:
    void SetUp() override { pane = ShowGridPane<ChannelList>(1000, image->data()); }

    CVSFlexGrid& Grid() { return pane->Grid(); }
    std::string Cell(int channel, int column) { return Grid().TextMatrix(channel + kFixed, column); }
    // The current cell on `current`, with the given rows selected.
    void Select(int current, int column, std::initializer_list<int> channels)
    {
        GoToCell(Grid(), current, column);
        for (int channel : channels)
            Grid().SetIsSelected(channel + kFixed, true);
    }
    std::vector<std::string> Column(int column, int rows)
    {
        std::vector<std::string> texts;
        for (int channel = 0; channel < rows; ++channel)
            texts.push_back(Cell(channel, column));
        return texts;
    }
    void DoubleClick(int channel, int column)
    {
        GoToCell(Grid(), channel, column);
        const QModelIndex cell = Grid().model()->index(channel, column);
        Grid().scrollTo(cell);
        const QPointF where = Grid().visualRect(cell).center();
        QMouseEvent click(QEvent::MouseButtonDblClick, where, Grid().viewport()->mapToGlobal(where),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Grid().viewport(), &click);
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    std::unique_ptr<ChannelList> pane;
};

// The three channel grids, each with a column whose Space steps or toggles its cell.
struct SteppedChannelGrid {
    const char* name;
    std::unique_ptr<ChannelGridPane> (*show)(Byte* image);
    int column;
};

template <typename Pane> std::unique_ptr<ChannelGridPane> ShowPaneOn(Byte* image)
{
    return ShowGridPane<Pane>(1200, image);
}

const SteppedChannelGrid kSteppedChannelGrids[] = {
    {"CH DATA", &ShowPaneOn<ChannelList>, kColComp},
    {"LTR Group DATA", &ShowPaneOn<CChannelSetting_LTRGrp>, kLtrColSaveRx},
    {"LTR RF DATA", &ShowPaneOn<CChannelSetting_LTRRF>, kLtrRfDispatch},
};

// Rows 3 and 5 selected (as Ctrl+click leaves them), the current cell on row 4: Space and a cell paste reach
// the selected rows, never the current row outside them; with no row selected they reach nothing.
TEST(ChannelGridSelection, StepAndPasteReachTheSelectedRowsWhereverTheCurrentRowIs)
{
    FakeProfileStore settings;
    for (const SteppedChannelGrid& kind : kSteppedChannelGrids) {
        SCOPED_TRACE(kind.name);
        auto image = MakeRuleImage();
        std::unique_ptr<ChannelGridPane> pane = kind.show(image->data());
        CVSFlexGrid& grid = pane->Grid();
        const auto texts = [&] {
            std::vector<std::string> column;
            for (int row = 2; row <= 6; ++row)
                column.push_back(grid.TextMatrix(row + kFixed, kind.column));
            return column;
        };
        const auto cursorOn = [&](int row) {
            grid.SetRow(row + kFixed);
            grid.SetCol(kind.column);
        };
        const std::vector<std::string> before = texts();
        grid.clearSelection();
        cursorOn(4);
        PressGridKey(grid, Qt::Key_Space);
        EXPECT_EQ(texts(), before) << "no row selected";

        grid.SetIsSelected(3 + kFixed, true);
        grid.SetIsSelected(5 + kFixed, true);
        PressGridKey(grid, Qt::Key_Space);
        const std::vector<std::string> stepped = texts();
        EXPECT_EQ(stepped[2], before[2]); // row 4, the current row
        EXPECT_NE(stepped[1], before[1]);
        EXPECT_NE(stepped[3], before[3]);

        // Row 3's cell pasted with rows 2 and 6 selected reaches those two alone.
        cursorOn(3);
        EXPECT_TRUE(pane->RunPaneCommand(kCmdEditCopy));
        cursorOn(4);
        grid.SetIsSelected(3 + kFixed, false);
        grid.SetIsSelected(5 + kFixed, false);
        grid.SetIsSelected(2 + kFixed, true);
        grid.SetIsSelected(6 + kFixed, true);
        EXPECT_TRUE(pane->RunPaneCommand(kCmdEditPaste));
        EXPECT_EQ(texts(),
                  (std::vector<std::string>{stepped[1], stepped[1], before[2], stepped[3], stepped[1]}));
    }
}

// From a row out of use nothing steps, not even the selected rows in use, and the key does not reach the
// grid, which would collapse the selection.
// At the normal level the narrowband rule keeps a channel of its bands narrow, from whatever the W/N cell
// is stepped to; in Engineer Mode the cell steps on.
TEST(ChannelGridNarrowband, SpaceOnWNKeepsNWhereTheRuleHoldsAtTheNormalLevel)
{
    FakeProfileStore settings;
    ScopedTestHooks hooks;
    hooks.clock = LocalTime{2014, 1, 1, 0, 0, 0, 0};
    const SteppedChannelGrid grids[] = {
        {"CH DATA", &ShowPaneOn<ChannelList>, kColBandwidth},
        {"LTR RF DATA", &ShowPaneOn<CChannelSetting_LTRRF>, kLtrRfBandwidth},
    };
    constexpr int kChannel = 3;
    for (const SteppedChannelGrid& kind : grids)
        for (const auto& [level, after] : {std::pair{kAccessNormal, "N"}, std::pair{kAccessEngineer, "W5"}}) {
            SCOPED_TRACE(std::string(kind.name) + " at level " + std::to_string(level));
            AccessLevelGuard access(level);
            auto image = MakeRuleImage();
            (*image)[kPage1 + 0x05] = 0; // the rule switch on
            ChannelDATA(image->data(), kChannel).SetRxFrequency(450.0);
            ChannelDATA(image->data(), kChannel).SetTxFrequency(false, 450.0);
            SetChannelWideNarrow(2, image->data(), kChannel);
            ASSERT_EQ(IsWideBandAllowed(image->data(), kChannel), level != kAccessNormal);
            std::unique_ptr<ChannelGridPane> pane = kind.show(image->data());
            CVSFlexGrid& grid = pane->Grid();
            GoToCell(grid, kChannel, kind.column);
            grid.SetIsSelected(kChannel + kFixed, true);
            ASSERT_EQ(grid.TextMatrix(kChannel + kFixed, kind.column), "N");
            PressGridKey(grid, Qt::Key_Space);
            EXPECT_EQ(grid.TextMatrix(kChannel + kFixed, kind.column), after);
        }
}

TEST_F(ChannelGridActionsTest, ActionKeysOnACellOutOfUseChangeNothing)
{
    PutPresent(image->data(), 3, false);
    pane->RefreshFromImage();
    const std::vector<std::string> before = Column(kColBandwidth, 6);
    Select(3, kColBandwidth, {2, 3, 4});
    for (int key : {Qt::Key_Space, Qt::Key_Return}) {
        PressGridKey(Grid(), key);
        EXPECT_EQ(Column(kColBandwidth, 6), before) << key;
        EXPECT_EQ(Grid().SelectedRows(), 3) << key;
        EXPECT_EQ(Grid().EditWindow(), 0) << key;
    }
}

// A double click on a tone cell without a tone opens no popup and no editor either.
TEST_F(ChannelGridActionsTest, DoubleClickWithoutPopupOpensNoEditor)
{
    const std::string noTone = Cell(3, kColDecodeTone);
    DoubleClick(3, kColDecodeTone);
    EXPECT_EQ(Grid().EditWindow(), 0);
    EXPECT_EQ(Cell(3, kColDecodeTone), noTone);
}

// The text editor opens with its whole text selected, so what is typed replaces it.
TEST_F(ChannelGridActionsTest, TextEditorOpensWithItsTextSelected)
{
    GoToCell(Grid(), 3, kColRxFrequency);
    PressGridKey(Grid(), Qt::Key_Return);
    ASSERT_NE(Grid().EditWindow(), 0);
    const std::string text = Grid().EditText();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(Grid().EditSelStart(), 0);
    EXPECT_EQ(Grid().EditSelLength(), static_cast<int>(text.size()));
    Grid().FinishEditing(true);
}

// A pane closed while a cell editor is open drops the unconfirmed text.
TEST_F(ChannelGridActionsTest, ClosingThePaneWhileEditingDropsTheEdit)
{
    const std::vector<Byte> before(image->begin(), image->end());
    GoToCell(Grid(), 3, kColRxFrequency);
    Grid().EditCell();
    ASSERT_NE(Grid().EditWindow(), 0);
    Grid().SetEditText("441");
    pane.reset();
    EXPECT_EQ(std::vector<Byte>(image->begin(), image->end()), before);
}

// A click on the List No. cell of a selected row, the current one among them, makes that cell current and
// keeps the selection, so the Edit menu's Copy takes the channel records, not the text of the cell left.
TEST_F(ChannelGridActionsTest, ClickOnASelectedRowsListNoMakesItCurrent)
{
    ChannelClipboard() = {};
    ASSERT_TRUE(QTest::qWaitForWindowActive(pane.get()));
    for (int clicked : {3, 5}) {
        Select(3, kColTag, {3, 5});
        const QModelIndex cell = Grid().model()->index(clicked, kColListNo);
        Grid().scrollTo(cell);
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, Qt::NoModifier,
                          Grid().visualRect(cell).center());
        EXPECT_EQ(Grid().Col(), kColListNo) << clicked;
        EXPECT_EQ(Grid().Row(), clicked + kFixed) << clicked;
        EXPECT_EQ(Grid().SelectedRows(), 2) << clicked;
    }
    EXPECT_TRUE(pane->RunPaneCommand(kCmdEditCopy));
    EXPECT_EQ(ChannelClipboard().indexes, (std::vector<int>{3, 5}));
    ChannelClipboard() = {};
}

} // namespace
} // namespace channel_grid_actions_test
