// F1 over every window of the page registry that opens on an image, and over every docked pane of the main
// window: with the focus on each control that can take it (on each column of a grid), F1 opens that
// control's (column's) topic when the help has one, else its window's topic.

#include "ShellFixture.h"

#include "frame/ui/DialogDmy.h"
#include "support/HelpSweep.h"
#include "app/ui/PageTable.h"
#include "frame/ui/DialogDmy.h"
#include "help/HelpTopicTable.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/PageTestSupport.h"
#include "share/TextIds.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

std::vector<RegisteredWindow> HelpSweepWindows()
{
    std::vector<RegisteredWindow> windows = PageRegistry();
    std::erase_if(windows, [](const RegisteredWindow& window) { return window.openOnImage == nullptr; });
    return windows;
}

std::string HelpSweepName(const testing::TestParamInfo<RegisteredWindow>& info)
{
    return info.param.tables->name;
}

class HelpSweepTest : public testing::TestWithParam<RegisteredWindow> {
protected:
    void SetUp() override
    {
        SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                      .showTopic = [this](QWidget*, int topicId) { opened.push_back(topicId); }});
    }
    void TearDown() override { SetHelpHooks({}); }

    std::vector<int> opened;
};

TEST_P(HelpSweepTest, F1OpensTheFocusedControlsTopicElseTheWindows)
{
    auto image = page_test::ReadDefaultFile("default6100vc.R482");
    std::unique_ptr<TableDialog> page = GetParam().openOnImage(image->data(), nullptr);
    if (page->DialogId() == CDialogDmy::kDialogId)
        GTEST_SKIP() << "the System editors' frame answers F1 itself (tests/helpui)";
    int tried = 0;
    ScopedModalResponder responder(
        ModalKind::Dialog, page->DialogId(), [&](const ModalRequest& request) -> int {
            tried = help_sweep::PressF1OnEachControl(*page, request, *GetParam().tables, opened);
            return kIdCancel;
        });
    page->DoModal();
    EXPECT_GT(tried, 0) << "no control took the focus";
}

INSTANTIATE_TEST_SUITE_P(Registry, HelpSweepTest, testing::ValuesIn(HelpSweepWindows()), &HelpSweepName);

// The main window's own topic answers F1 in the panes that have no topics of their own.
constexpr int kMainWindowForm = 101;

class PaneHelpSweepTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
        SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                      .showTopic = [this](QWidget*, int topicId) { opened.push_back(topicId); }});
    }
    void TearDown() override
    {
        SetHelpHooks({});
        ShellTest::TearDown();
    }

    // Presses F1 on the focused widget; the one topic it opened, or -1.
    int PressF1()
    {
        opened.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        return opened.size() == 1 ? opened.front() : -1;
    }

    // F1 on each column of the grid (with a body row current).
    void SweepGrid(CVSFlexGrid& grid, int form, int gridId, const std::string& where)
    {
        grid.SetRow(grid.FixedRows());
        for (int column = grid.FixedCols(); column < grid.Cols(); ++column) {
            if (grid.ColHidden(column))
                continue;
            grid.SetCol(column);
            const int own = MakeTextId(column, form, gridId);
            EXPECT_EQ(PressF1(), HasHelpTopic(own) ? own : MakeTextId(0, form, 0))
                << where << ", column " << column;
        }
    }

    std::vector<int> opened;
};

// The widgets of the pane that stand for a control id of their own.
std::vector<QWidget*> PaneControls(HPainBaseDlg& pane)
{
    std::vector<QWidget*> controls;
    for (QWidget* widget : pane.findChildren<QWidget*>()) {
        const int id = ControlIdOfWidget(widget);
        if (id > 0 && ControlIdOfWidget(widget->parentWidget()) != id && widget->isVisible() &&
            widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            controls.push_back(widget);
    }
    return controls;
}

TEST_F(PaneHelpSweepTest, F1OpensTheFocusedColumnsOrControlsTopicElseThePanes)
{
    g_accessLevel = kAccessManufacture; // every pane set can be shown
    Frame().SetSelectedGroup(0);
    int tried = 0;
    for (PaneSet set :
         {PaneSet::Conventional, PaneSet::ZoneList, PaneSet::LtrRf, PaneSet::LtrGroup, PaneSet::LtrSystem}) {
        Frame().ShowPaneSet(set);
        QApplication::processEvents();
        for (QWidget* widget : Frame().findChildren<QWidget*>()) {
            auto* pane = dynamic_cast<HPainBaseDlg*>(widget);
            if (pane == nullptr || !pane->isVisible())
                continue;
            const bool ownTopics = HasHelpTopic(MakeTextId(0, pane->TemplateId(), 0));
            const int form = ownTopics ? pane->TemplateId() : kMainWindowForm;
            for (QWidget* control : PaneControls(*pane)) {
                const int id = ControlIdOfWidget(control);
                const std::string where =
                    "pane " + std::to_string(pane->TemplateId()) + ", control " + std::to_string(id);
                control->setFocus();
                if (!control->isAncestorOf(QApplication::focusWidget()) &&
                    QApplication::focusWidget() != control)
                    continue;
                ++tried;
                if (auto* grid = dynamic_cast<CVSFlexGrid*>(control); grid != nullptr && ownTopics) {
                    SweepGrid(*grid, form, id, where);
                    continue;
                }
                const int own = MakeTextId(0, form, id);
                EXPECT_EQ(PressF1(), HasHelpTopic(own) ? own : MakeTextId(0, form, 0)) << where;
            }
        }
    }
    EXPECT_GT(tried, 0);
}

} // namespace
