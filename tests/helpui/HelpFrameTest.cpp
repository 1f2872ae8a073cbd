// The System editors' split frame: the help row opened by Help on the editor's topic, the locked bars,
// Tab and Shift+Tab between the panes, F1 on a grid column, Esc, and the rows and columns as window
// resizes, bar drags and the help row's collapse move them.

#include "HelpFolderFixture.h"

#include "frame/ui/C5ToneSystemView4.h"
#include "frame/ui/DialogDmy.h"
#include "frame/ui/HelpHtmlView.h"
#include "frame/ui/HelpTopics.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "shareui/FakeProfileStore.h"
#include "signal/fivetone/ui/FiveToneSystemDialog.h"
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"
#include "support/BlankImage.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QSplitterHandle>
#include <QTest>

#include <functional>
#include <vector>

namespace {

using EditorFactory = std::unique_ptr<TableDialog> (*)(Byte*, QWidget*);
using RowSizes = std::vector<int>;

// Each test drives a real editor inside its own modal run, on a blank image and with the help
// folder of the base class. The help hooks only note which topic was asked for, so a test can
// compare topic ids without a viewer window.
class HelpFrameTest : public HelpFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first: it writes the help pages and sets the help path that the tests
        // build their expected URLs from.
        HelpFolderTest::SetUp();
        // showTopic captures this fixture, so the hooks must not outlive it; TearDown replaces
        // them with empty ones.
        SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                      .showTopic = [this](QWidget*, int topicId) { opened.push_back(topicId); }});
    }
    void TearDown() override
    {
        SetHelpHooks({});
        // A modal run that no responder answered during the test is reported here and fails it,
        // even if the test's own checks passed.
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
        HelpFolderTest::TearDown();
    }

    // Runs step while the editor's modal run is in progress, then ends the run with Cancel. A
    // failed ASSERT inside step leaves only step, so the editor is still closed in the normal way.
    void RunEditor(const std::function<void(CDialogDmy&)>& step,
                   EditorFactory createEditor = &CreateTwoToneSystemDialog)
    {
        std::unique_ptr<TableDialog> dialog = createEditor(image->data(), nullptr);
        // The cast is unchecked: a factory passed as createEditor must return a CDialogDmy.
        auto& host = static_cast<CDialogDmy&>(*dialog);
        ScopedModalResponder responder(ModalKind::Dialog, CDialogDmy::kDialogId, [&](const ModalRequest&) {
            // Focus and pane sizes are read by the steps, so the window has to be shown, active
            // and laid out before step runs.
            host.show();
            QApplication::setActiveWindow(&host);
            QApplication::processEvents();
            step(host);
            return kIdCancel;
        });
        dialog->DoModal();
    }

    // Gives null for a pane without a window or without a grid below it. The tests dereference the
    // result unchecked, so they ask for panes 0 and 1 only.
    static CVSFlexGrid* GridOf(CDialogDmy& host, int pane)
    {
        QWidget* view = host.helpFrame().GetPaneWnd(pane);
        return view != nullptr ? view->findChild<CVSFlexGrid*>() : nullptr;
    }
    // The loop ends before the help pane, so focus in the help row gives -1, just as no focus at
    // all does. A test that expects pane 0 to 3 therefore also fails when Tab strays into the
    // help.
    static int PaneOfFocus(CDialogDmy& host)
    {
        for (int pane = 0; pane < CDialogDmy::kHelpPaneIndex; ++pane)
            if (host.helpFrame().GetPaneWnd(pane)->isAncestorOf(QApplication::focusWidget()))
                return pane;
        return -1;
    }

    // The heights the outer splitter shows; they must be the frame's own.
    static RowSizes ShownRows(CDialogDmy& host)
    {
        const QList<int> shown = host.helpFrame().OuterSplitter()->sizes();
        RowSizes rows(shown.begin(), shown.end());
        RowSizes model;
        for (int row = 0; row < CHelpFrameWnd::kOuterRows; ++row)
            model.push_back(host.helpFrame().RowHeight(row));
        // Checked on each read, so every test that reads the rows after a resize or drag also
        // proves that the frame's RowHeight followed the splitter. The comparison covers the
        // number of rows too.
        EXPECT_EQ(rows, model);
        return rows;
    }
    static int ShownFirstColumn(CDialogDmy& host)
    {
        const int shown = host.helpFrame().InnerSplitter()->sizes().value(0);
        EXPECT_EQ(shown, host.helpFrame().FirstColumnWidth());
        return shown;
    }
    static void ResizeBy(CDialogDmy& host, int width, int height)
    {
        host.resize(host.width() + width, host.height() + height);
        // The new sizes reach the splitters through events, which must be handled before a test
        // reads them.
        QApplication::processEvents();
    }
    // Drags the bar with the left button, as the user does.
    static void DragBar(QSplitterHandle* bar, QPoint by)
    {
        // The offset counts from the middle of the bar. The move names no button but holds the
        // left one, and the release holds none, as Qt reports a real drag; sendEvent delivers each
        // event before it returns.
        const QPoint from = bar->rect().center();
        const auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    }
    // Works on a copy, so the caller's sizes stay usable as the reference. With rows 300, 200, 40,
    // 0 the changes {0, 50} and {1, -50} give 350, 150, 40, 0.
    static RowSizes Changed(RowSizes rows, std::initializer_list<std::pair<int, int>> changes)
    {
        for (const auto& [row, by] : changes)
            rows[row] += by;
        return rows;
    }

    FakeProfileStore store;
    // The editor works on this image through a raw pointer; RunEditor destroys the dialog before
    // it returns, so the image outlives it.
    std::unique_ptr<RadioImage> image = MakeBlankImage(0xFF);
    // Topic ids in the order the showTopic hook received them.
    std::vector<int> opened;
};

TEST_F(HelpFrameTest, HelpOpensTheHelpRowOnTheEditorsTopicAndUnlocksTheButtonsBar)
{
    RunEditor([&](CDialogDmy& host) {
        // Bar i of a QSplitter lies before widget i. The rows are the top grid, the editors, the
        // buttons and the help, so bar 2 is the one above the buttons and bar 3 the one above the
        // help.
        HSplitterWnd& outer = *host.helpFrame().OuterSplitter();
        EXPECT_FALSE(outer.handle(2)->isEnabled()) << "collapsed help row: the buttons' bar is locked";
        EXPECT_FALSE(outer.handle(3)->isEnabled());
        EXPECT_TRUE(outer.handle(1)->isEnabled());

        auto* buttons = dynamic_cast<C5ToneSystemView4*>(host.helpFrame().GetPaneWnd(3));
        ASSERT_NE(buttons, nullptr);
        ControlPane& controls = *buttons->findChild<ControlPane*>();
        ASSERT_TRUE(controls.IsDlgItemEnabled(C5ToneSystemView4::kIdcHelp));
        controls.ClickDlgButton(C5ToneSystemView4::kIdcHelp);
        QApplication::processEvents();
        EXPECT_TRUE(host.helpShown);
        EXPECT_GE(host.helpFrame().RowHeight(host.helpRow), CDialogDmy::kMinHelpHeight);
        EXPECT_TRUE(outer.handle(2)->isEnabled());
        EXPECT_FALSE(outer.handle(3)->isEnabled());
        auto* topics = dynamic_cast<CHelpTopics*>(host.helpTopics);
        ASSERT_NE(topics, nullptr);
        // 4040000 is form 404 with group 0 and control 0, the topic of the editor as a whole.
        EXPECT_EQ(topics->View()->GetCurrentUrl(), BuildHelpSectionUrl(4040000, 0, helpPath));

        // The same button closes the row again, and the buttons' bar is locked with it.
        controls.ClickDlgButton(C5ToneSystemView4::kIdcHelp);
        EXPECT_FALSE(host.helpShown);
        EXPECT_FALSE(outer.handle(2)->isEnabled());
    });
}

TEST_F(HelpFrameTest, TabAndShiftTabMoveBetweenTheFourPanesAndNeverIntoTheHelpRow)
{
    RunEditor([&](CDialogDmy& host) {
        GridOf(host, 0)->setFocus();
        ASSERT_EQ(PaneOfFocus(host), 0);
        for (int expected : {1, 2, 3}) {
            // The key goes to whatever has the focus now, so each round continues from the pane
            // the last one reached.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(PaneOfFocus(host), expected);
        }
        // The button pane's last control hands on to the system grid.
        QWidget* cancel = host.helpFrame().GetPaneWnd(3)->findChild<ControlPane*>()->GetWidget(1096);
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Tab);
        EXPECT_EQ(PaneOfFocus(host), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), cancel) << "Shift+Tab into the buttons lands on Cancel";
        GridOf(host, 1)->setFocus();
        QTest::keyClick(GridOf(host, 1), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(PaneOfFocus(host), 0);
    });
}

TEST_F(HelpFrameTest, F1OpensTheGridColumnsTopicElseTheEditorsAndEscCancels)
{
    RunEditor([&](CDialogDmy& host) {
        CVSFlexGrid& grid = *GridOf(host, 0);
        grid.setFocus();
        // A column's topic carries the column as its group: column 1 of control 1013 on form 404
        // is 14041013.
        grid.SetCol(1);
        QTest::keyClick(&grid, Qt::Key_F1);
        grid.SetCol(grid.Cols() - 1);
        // The last column may have no topic of its own; the expected list then holds the editor's
        // topic 4040000 instead.
        const int lastColumnTopic = MakeTextId(grid.Cols() - 1, 404, 1013);
        QTest::keyClick(&grid, Qt::Key_F1);
        EXPECT_EQ(opened,
                  (std::vector<int>{14041013, HasHelpTopic(lastColumnTopic) ? lastColumnTopic : 4040000}));

        // Checked before the responder returns its own Cancel, so the hidden window is the work of
        // Esc.
        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_EQ(host.result(), kIdCancel);
        EXPECT_FALSE(host.isVisible());
    });
}

TEST_F(HelpFrameTest, ATallerWindowGoesToTheTopRowAndAShorterOneComesFromTheLowestRows)
{
    for (const EditorFactory editor : {&CreateTwoToneSystemDialog, &CreateFiveToneSystemDialog})
        for (const bool helpShown : {false, true}) {
            SCOPED_TRACE(helpShown ? "help row shown" : "help row hidden");
            RunEditor(
                [&](CDialogDmy& host) {
                    host.ShowHelpPane(helpShown, true);
                    const RowSizes start = ShownRows(host);
                    ASSERT_EQ(start[2], 40);
                    ResizeBy(host, 0, 50);
                    EXPECT_EQ(ShownRows(host), Changed(start, {{0, 50}}));
                    // The 50 pixels are not taken back from the top row that gained them, so the
                    // window has its old height but a different split. The buttons' row stays at
                    // 40 in both cases.
                    ResizeBy(host, 0, -50);
                    // The help row gives first; hidden, it has nothing and the editors give.
                    EXPECT_EQ(ShownRows(host), Changed(start, {{0, 50}, {helpShown ? 3 : 1, -50}}));
                },
                editor);
        }
}

TEST_F(HelpFrameTest, OnlyTheFiveToneEditorScalesTheEncodeColumnWithTheWindowsWidth)
{
    // The init capture gives the lambda a plain variable, as not every compiler lets a lambda
    // capture a structured binding.
    for (const auto& [editor, scales] :
         {std::pair{&CreateTwoToneSystemDialog, false}, std::pair{&CreateFiveToneSystemDialog, true}})
        RunEditor(
            [&, scales = scales](CDialogDmy& host) {
                const int width = host.helpFrame().width();
                const int column = ShownFirstColumn(host);
                ResizeBy(host, 200, 0);
                // The division drops the fraction: a column of 300 in a frame of 600 becomes 300 *
                // 800 / 600 = 400.
                EXPECT_EQ(ShownFirstColumn(host), scales ? column * (width + 200) / width : column);
            },
            editor);
}

// Widened by 100 pixels, either editor moves OK and Cancel 100 pixels to the right and leaves Help where it
// is, as every grid dialog keeps its button line.
TEST_F(HelpFrameTest, WideningTheEditorMovesOkAndCancelWithTheRightEdgeAndLeavesHelp)
{
    for (const EditorFactory editor : {&CreateTwoToneSystemDialog, &CreateFiveToneSystemDialog})
        RunEditor(
            [&](CDialogDmy& host) {
                auto* buttons = dynamic_cast<C5ToneSystemView4*>(host.helpFrame().GetPaneWnd(3));
                ASSERT_NE(buttons, nullptr);
                ControlPane& controls = *buttons->findChild<ControlPane*>();
                // Places are taken in the editor's coordinates, because a button's own position is
                // relative to its parent and would not show a move of the pane. Comparing whole
                // rectangles also catches a changed size.
                const auto place = [&](int id) {
                    const QWidget& button = *controls.GetWidget(id);
                    return QRect(button.mapTo(&host, QPoint(0, 0)), button.size());
                };
                const QRect help = place(C5ToneSystemView4::kIdcHelp);
                const QRect ok = place(kIdOk);
                const QRect cancel = place(kIdcCancelButton);
                EXPECT_LT(help.right(), ok.left());
                EXPECT_LT(ok.right(), cancel.left());
                const int rightMargin = host.width() - cancel.right();
                ResizeBy(host, 100, 0);
                EXPECT_EQ(place(C5ToneSystemView4::kIdcHelp), help);
                EXPECT_EQ(place(kIdOk), ok.translated(100, 0));
                EXPECT_EQ(place(kIdcCancelButton), cancel.translated(100, 0));
                EXPECT_EQ(host.width() - place(kIdcCancelButton).right(), rightMargin);
            },
            editor);
}

TEST_F(HelpFrameTest, BarDragsStopAtTheMinimumsAndLockedBarsDoNotMove)
{
    RunEditor([&](CDialogDmy& host) {
        CHelpSplitterWnd& outer = *host.helpFrame().OuterSplitter();
        const RowSizes start = ShownRows(host);
        // Far beyond the limit on purpose. From a top row of 300 the expected changes are -160 and
        // +160, which leaves it at 140.
        DragBar(outer.handle(1), {0, -1000});
        EXPECT_EQ(ShownRows(host), Changed(start, {{0, 140 - start[0]}, {1, start[0] - 140}}))
            << "the top row stops at its minimum; the hidden help row leaves its height to the editors";
        DragBar(outer.handle(1), {0, 1000});
        const RowSizes down = ShownRows(host);
        EXPECT_EQ(down[1], 100) << "the editors' row stops at its minimum";
        EXPECT_EQ(down[0], start[0] + start[1] - 100);

        // Qt drops mouse events sent to a disabled widget, so a locked bar ignores the whole drag.
        DragBar(outer.handle(3), {0, -50});
        DragBar(outer.handle(2), {0, -50});
        EXPECT_EQ(ShownRows(host), down)
            << "the help row's bar and, with it hidden, the buttons' bar are locked";

        host.ShowHelpPane(true, true);
        const RowSizes shown = ShownRows(host);
        DragBar(outer.handle(3), {0, -50});
        EXPECT_EQ(ShownRows(host), shown);
        // The buttons' row between them keeps its height and moves down as a whole, so the editors
        // gain what the help loses.
        DragBar(outer.handle(2), {0, 80});
        EXPECT_EQ(ShownRows(host), Changed(shown, {{1, 80}, {3, -80}})) << "shown, the help row gives";

        CHelpSplitterWnd& inner = *host.helpFrame().InnerSplitter();
        const int width = host.helpFrame().width();
        DragBar(inner.handle(1), {-2000, 0});
        EXPECT_EQ(ShownFirstColumn(host), 100);
        DragBar(inner.handle(1), {2000, 0});
        // The right column's minimum is measured without the bar: in a frame of 800 with a bar of
        // 5, the first column stops at 695.
        EXPECT_EQ(width - ShownFirstColumn(host) - inner.handleWidth(), 100);
    });
}

TEST_F(HelpFrameTest, TheHelpRowCollapsesIntoTheEditorsRowAndComesBackFromTheRowsAboveIt)
{
    constexpr int help = CDialogDmy::kMinHelpHeight;
    RunEditor([&](CDialogDmy& host) {
        const RowSizes hidden = ShownRows(host);
        ASSERT_EQ(hidden[3], 0);
        // Without this the editors could pay for the help row alone, and the top row's share would
        // go untested.
        ASSERT_LT(hidden[1] - 100, help) << "the fixture needs the editors' row to run out of room";
        host.ShowHelpPane(true, true);
        // The editors give down to their minimum, the top row the rest.
        const RowSizes shown = ShownRows(host);
        // With rows 300, 200, 40, 0 and a help height of 150, the editors give 100 and the top row
        // 50, which makes 250, 100, 40, 150.
        EXPECT_EQ(shown, (RowSizes{hidden[0] - (help - (hidden[1] - 100)), 100, 40, help}));
        host.ShowHelpPane(false, true);
        // Hiding is not the reverse of showing: the editors get the full height, so the same
        // example ends at 250, 250, 40, 0 and the top row does not regain its 50.
        EXPECT_EQ(ShownRows(host), Changed(shown, {{1, help}, {3, -help}}));
    });
}

} // namespace
