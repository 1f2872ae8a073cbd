// The main window's panes as a person meets them: the sizes the splitters give the rows and panes at the
// first start, after the View menu's commands and under the mouse, and the zone list beside the channel
// grid following the grid's whole-row commands.

#include "ShellFixture.h"

#include "app/ui/RD482View.h"
#include "common/ui/PassInputDlg.h"
#include "frame/CommandIds.h"
#include "frame/ui/MenuBuilder.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/ScanGroupItems.h"
#include "image/TagFields.h"
#include "share/CodePage.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/HSplitterWnd.h"
#include "support/GridDrag.h"
#include "zone/ui/ZoneList.h"

#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The action of the command in the menu, or in a submenu of it; null when it has none.
QAction* FindMenuAction(QMenu* menu, int commandId)
{
    for (QAction* action : menu->actions()) {
        if (action->data().isValid() && action->data().toInt() == commandId)
            return action;
        if (action->menu() != nullptr && FindMenuAction(action->menu(), commandId) != nullptr)
            return action;
    }
    return nullptr;
}

// The main menu's command chosen with the mouse: a click on the menu's title, on the submenu's entry that
// holds the command, and on the command.
void ChooseFromMenu(CMainFrame& frame, int menuPosition, int commandId)
{
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(MainMenuAt(bar, menuPosition)->menuAction()).center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the menu did not open";
    for (;;) {
        QAction* action = FindMenuAction(menu, commandId);
        ASSERT_NE(action, nullptr) << "the menu does not offer the command";
        ASSERT_TRUE(action->isEnabled());
        // The mouse comes in over the entry, which a menu takes as a hover only once it has moved.
        const QRect entry = menu->actionGeometry(action);
        for (const QPoint& over : {entry.topLeft() + QPoint(2, 2), entry.center()})
            QTest::mouseMove(menu, over);
        QTest::mouseClick(menu, Qt::LeftButton, {}, entry.center());
        QApplication::processEvents();
        if (action->menu() == nullptr)
            return;
        menu = action->menu();
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << "the submenu did not open";
    }
}

// A drag of the splitter's bar after its first part by dx pixels with the mouse. The bar follows the mouse,
// so each move is given where the mouse then is on the screen.
void DragSplitterBar(QSplitter& splitter, int dx)
{
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint from = handle->mapToGlobal(handle->rect().center());
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from));
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(handle, handle->mapFromGlobal(from + QPoint(dx * step / 4, 0)));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(from + QPoint(dx, 0)));
    QApplication::processEvents();
}

// How a column may be seen: as the views show it, or once their scroll bars have moved.
enum class Seen { AsShown, ByScrolling };

// The body column can be seen: it lies within the grid and every view the grid is shown through, as they
// are or once each one's scroll bar has been moved towards it as far as it goes.
::testing::AssertionResult ColumnSeen(CVSFlexGrid& grid, int column, Seen seen)
{
    const int index = column - grid.FixedCols(); // the view's own columns are the body's
    const auto cell = [&] {
        const QPoint origin = grid.viewport()->mapToGlobal(QPoint(grid.columnViewportPosition(index), 0));
        return QRect(origin, QSize(grid.columnWidth(index), 1));
    };
    for (QWidget* widget = &grid; widget != nullptr; widget = widget->parentWidget()) {
        auto* view = qobject_cast<QAbstractScrollArea*>(widget);
        if (view == nullptr)
            continue;
        const QRect shown(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
        QScrollBar* bar = view->horizontalScrollBar();
        const bool scrolls = seen == Seen::ByScrolling && bar->isVisible();
        if (scrolls && cell().right() > shown.right())
            bar->setValue(bar->value() + cell().right() - shown.right());
        if (scrolls && cell().left() < shown.left())
            bar->setValue(bar->value() - (shown.left() - cell().left()));
        QApplication::processEvents();
        if (cell().left() < shown.left() || cell().right() > shown.right())
            return ::testing::AssertionFailure()
                   << "column " << column << " lies at " << cell().left() - shown.left() << " to "
                   << cell().right() - shown.left() << " px in a view " << shown.width() << " px wide";
    }
    return ::testing::AssertionSuccess();
}

class PaneLayoutTest : public ShellTest {
protected:
    // Starts RD482 (in Engineer Mode when asked) and shows its window active, with the middle row's panes
    // placed.
    bool StartShown(bool engineerMode = false)
    {
        ScopedModalResponder code(ModalKind::Dialog, CPassInputDlg::kDialogId, [](const ModalRequest& r) {
            r.controls->SetDlgItemText(kIdcPassInputEdit, "tomika-ru");
            return static_cast<int>(kIdOk);
        });
        for (int warning : {104, 105})
            Answer(warning, kIdOk);
        if (!Start(engineerMode ? std::vector<std::string>{"-eng"} : std::vector<std::string>{}) ||
            !ShowActive(Frame()))
            return false;
        QApplication::processEvents(); // the middle row's panes follow the selector
        return true;
    }
};

// What a restart must bring back of the top row: the zone information pane's size, and whether its view
// scrolls.
struct TopRightPane {
    QSize view;
    bool scrolls;
};

TopRightPane TopRightPaneOf(CMainFrame& frame)
{
    HPainBaseView* view = frame.PaneView(kViewTopRight);
    return {view->size(), view->horizontalScrollBar()->isVisible() || view->verticalScrollBar()->isVisible()};
}

// The program ends and starts again on the settings file it left, its window normal or maximised: the
// zone information pane (top right) comes back as wide and high as it was, whole, with no scroll bars,
// also when the window gets its final size only after the layout was restored.
TEST_F(PaneLayoutTest, TheZoneInformationPaneKeepsItsSizeThroughARestart)
{
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximised" : "normal");
        ASSERT_TRUE(StartShown());
        if (maximized) {
            Frame().showMaximized();
            QApplication::processEvents();
        }
        const TopRightPane left = TopRightPaneOf(Frame());
        ASSERT_FALSE(left.scrolls) << "the first start shows the pane whole";
        for (int run = 1; run <= 3; ++run) {
            ASSERT_TRUE(Close());
            Stop();
            ASSERT_TRUE(StartShown());
            QApplication::processEvents();
            const TopRightPane back = TopRightPaneOf(Frame());
            EXPECT_EQ(back.view, left.view) << "run " << run;
            EXPECT_FALSE(back.scrolls) << "run " << run;
        }
        Frame().showNormal();
        ASSERT_TRUE(Close());
        Stop();
    }
}

// On a first start the help row has its default height, and the middle row the rest.
TEST_F(PaneLayoutTest, TheHelpRowStartsAtItsDefaultHeight)
{
    ASSERT_TRUE(StartShown());
    const QList<int> rows = Frame().OuterSplitter()->sizes();
    EXPECT_EQ(rows[2], 200);
    EXPECT_GT(rows[1], 70);
}

// Related Items shown beside Help Topics from the View menu takes its stored width (the default at the first
// start); Help Topics the rest.
TEST_F(PaneLayoutTest, RelatedItemsTakeTheirStoredWidthBesideHelpTopics)
{
    ASSERT_TRUE(StartShown(true));
    ASSERT_EQ(g_accessLevel, kAccessEngineer);
    const QSplitter& bottom = *Frame().BottomSplitter();
    const int both = bottom.sizes()[0] + bottom.sizes()[1];
    ChooseFromMenu(Frame(), kMenuPosView, kCmdRelatedItem);
    ASSERT_EQ(Frame().MainView()->m_nRelatedVisible, 1);
    EXPECT_EQ(bottom.sizes()[1], 300);
    EXPECT_EQ(bottom.sizes()[0], both - bottom.handleWidth() - 300);
    EXPECT_TRUE(Frame().PaneView(kViewBottomLeft)->isVisible());
    EXPECT_TRUE(Frame().PaneView(kViewBottomRight)->isVisible());
}

// In the zone-list layout every shown column of the zone list can be seen, and the bar beside the list
// moves with the mouse; a list made narrower than its columns scrolls to them.
TEST_F(PaneLayoutTest, TheZoneListLayoutShowsEveryColumnAndItsBarMoves)
{
    ASSERT_TRUE(StartShown());
    const auto expectEveryColumn = [&](const char* when, Seen seen) {
        SCOPED_TRACE(when);
        ZoneListBase* list = ZoneList();
        ASSERT_NE(list, nullptr);
        CVSFlexGrid& grid = list->Grid();
        int shown = 0;
        for (int column = grid.FixedCols(); column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            ++shown;
            EXPECT_TRUE(ColumnSeen(grid, column, seen));
        }
        EXPECT_GE(shown, 4);
    };
    ASSERT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
    expectEveryColumn("beside the channel list", Seen::AsShown);
    ChooseFromMenu(Frame(), kMenuPosView, kCmdChangeDisplayMode);
    ASSERT_EQ(Frame().CurrentPaneSet(), PaneSet::ZoneList);
    expectEveryColumn("switched", Seen::AsShown);

    QSplitter& middle = *Frame().MiddleSplitter();
    const int before = middle.sizes()[0];
    DragSplitterBar(middle, 40);
    EXPECT_EQ(middle.sizes()[0], before + 40);
    DragSplitterBar(middle, -120);
    EXPECT_EQ(middle.sizes()[0], before - 80);
    expectEveryColumn("narrowed", Seen::ByScrolling);
}

// A list that scrolls (32 slots) and shows its members' tags fits whole too: its scroll bar and the margins
// the pane keeps around its grid take nothing from its columns.
TEST_F(PaneLayoutTest, AScrollingZoneListWithTagsShowsEveryColumnInTheZoneListLayout)
{
    ASSERT_TRUE(StartShown());
    Byte* image = Document().Image();
    SetDisplayType(image, 2);
    SetMaxChannel(image, 8);
    Frame().SelectGroup(0);
    Frame().RefreshAllPanes();
    QApplication::processEvents();
    ChooseFromMenu(Frame(), kMenuPosView, kCmdChangeDisplayMode);
    ASSERT_EQ(Frame().CurrentPaneSet(), PaneSet::ZoneList);
    ZoneListBase* list = ZoneList();
    ASSERT_NE(list, nullptr);
    CVSFlexGrid& grid = list->Grid();
    ASSERT_FALSE(grid.ColHidden(CZoneList::kColTag));
    ASSERT_TRUE(grid.verticalScrollBar()->isVisible());
    for (int column = grid.FixedCols(); column < grid.Cols(); ++column) {
        if (grid.ColHidden(column))
            continue;
        EXPECT_TRUE(ColumnSeen(grid, column, Seen::AsShown));
    }
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

// The zone list beside the channel grid shows what each whole-row command of the grid left in its members'
// records, as soon as the command ran (a record pasted, inserted or cut moves tags under the members).
TEST_F(PaneLayoutTest, TheZoneListShowsTheRecordsTheChannelGridsRowCommandsLeave)
{
    ASSERT_TRUE(StartShown());
    Byte* image = Document().Image();
    SetDisplayType(image, 2); // a radio with a display: the zone list shows its members' tags
    for (int channel = 0; channel < 8; ++channel) {
        SetChannelTag(image, channel, "TAG" + std::to_string(channel + 1));
        SetGroupSlotMember(0, channel < 6 ? channel : kEmptyGroupSlot, image, channel);
    }
    Frame().SelectGroup(0);
    Frame().RefreshAllPanes();
    QApplication::processEvents();
    CVSFlexGrid* channels = ChannelListGrid();
    ZoneListBase* zoneList = ZoneList();
    ASSERT_NE(channels, nullptr);
    ASSERT_NE(zoneList, nullptr);
    CVSFlexGrid& zones = zoneList->Grid();
    ASSERT_FALSE(zones.ColHidden(CZoneList::kColTag));
    const auto shownTags = [&] {
        std::vector<std::string> tags;
        for (int slot = 0; slot < 6; ++slot)
            tags.push_back(zones.TextMatrix(zones.FixedRows() + slot, CZoneList::kColTag));
        return tags;
    };
    const auto memberTags = [&] {
        std::vector<std::string> tags;
        for (int slot = 0; slot < 6; ++slot)
            tags.push_back(TagTextToUtf8(GetChannelTag(image, GetGroupSlotMember(0, image, slot))));
        return tags;
    };
    ASSERT_EQ(shownTags(), memberTags());

    struct Case {
        const char* what;
        int channel; // whose List No. cell is clicked
        Qt::Key key; // with Ctrl
    };
    const Case cases[] = {
        {"CH Copy of channel 3", 2, Qt::Key_Y}, {"CH Paste onto channel 1", 0, Qt::Key_T},
        {"Paste onto channel 2", 1, Qt::Key_V}, {"CH Insert at channel 2", 1, Qt::Key_I},
        {"CH Cut of channel 1", 0, Qt::Key_X},  {"CH New at channel 3", 2, Qt::Key_W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int row = channels->FixedRows() + c.channel;
        QTest::mouseClick(channels->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentreInView(*channels, row, 0));
        ASSERT_EQ(QApplication::focusWidget(), channels);
        ASSERT_EQ(channels->Col(), 0);
        PressKeyOnFocus(c.key, Qt::ControlModifier);
        EXPECT_EQ(shownTags(), memberTags());
    }
    EXPECT_NE(memberTags()[0], "TAG1    ") << "the commands changed the members' records";
}

} // namespace
