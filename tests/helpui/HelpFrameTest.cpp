// The 2-Tone System editor's split frame: the help row opened by Help on the editor's topic, the locked
// bars, Tab and Shift+Tab between the panes, F1 on a grid column, and Esc.

#include "HelpFolderFixture.h"

#include "app/ui/DialogDmy.h"
#include "help/ui/HelpHtmlView.h"
#include "help/ui/HelpTopics.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "shareui/FakeProfileStore.h"
#include "signal/fivetone/ui/C5ToneSystemView4.h"
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"
#include "support/BlankImage.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <functional>
#include <vector>

namespace {

class HelpFrameTest : public HelpFolderTest {
protected:
    void SetUp() override
    {
        HelpFolderTest::SetUp();
        SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                      .showTopic = [this](QWidget*, int topicId) { opened.push_back(topicId); }});
    }
    void TearDown() override
    {
        SetHelpHooks({});
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
        HelpFolderTest::TearDown();
    }

    void RunEditor(const std::function<void(CDialogDmy&)>& step)
    {
        std::unique_ptr<TableDialog> dialog = CreateTwoToneSystemDialog(image->data(), nullptr);
        auto& host = static_cast<CDialogDmy&>(*dialog);
        ScopedModalResponder responder(ModalKind::Dialog, CDialogDmy::kDialogId, [&](const ModalRequest&) {
            host.show();
            QApplication::setActiveWindow(&host);
            QApplication::processEvents();
            step(host);
            return kIdCancel;
        });
        dialog->DoModal();
    }

    static CVSFlexGrid* GridOf(CDialogDmy& host, int pane)
    {
        QWidget* view = host.helpFrame().GetPaneWnd(pane);
        return view != nullptr ? view->findChild<CVSFlexGrid*>() : nullptr;
    }
    static int PaneOfFocus(CDialogDmy& host)
    {
        for (int pane = 0; pane < CDialogDmy::kHelpPaneIndex; ++pane)
            if (host.helpFrame().GetPaneWnd(pane)->isAncestorOf(QApplication::focusWidget()))
                return pane;
        return -1;
    }

    FakeProfileStore store;
    std::unique_ptr<RadioImage> image = MakeBlankImage(0xFF);
    std::vector<int> opened;
};

TEST_F(HelpFrameTest, HelpOpensTheHelpRowOnTheEditorsTopicAndUnlocksTheButtonsBar)
{
    RunEditor([&](CDialogDmy& host) {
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
        EXPECT_EQ(topics->View()->GetCurrentUrl(), BuildHelpTopicUrl(4040000, 0, helpPath));
        QDir().mkpath(QStringLiteral(RD482_BIN_DIR "/../screenshots"));
        host.grab().save(QStringLiteral(RD482_BIN_DIR "/../screenshots/tone2_editor_help_row.png"));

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
        grid.SetCol(1);
        QTest::keyClick(&grid, Qt::Key_F1);
        grid.SetCol(grid.Cols() - 1);
        const int lastColumnTopic = MakeTextId(grid.Cols() - 1, 404, 1013);
        QTest::keyClick(&grid, Qt::Key_F1);
        EXPECT_EQ(opened,
                  (std::vector<int>{14041013, HasHelpTopic(lastColumnTopic) ? lastColumnTopic : 4040000}));

        QTest::keyClick(&grid, Qt::Key_Escape);
        EXPECT_EQ(host.result(), kIdCancel);
        EXPECT_FALSE(host.isVisible());
    });
}

} // namespace
