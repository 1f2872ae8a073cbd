// F1 over every window of the page registry that opens on an image: with the focus on each control that
// can take it, F1 opens that control's topic when the help has one, else its window's topic.

#include "app/ui/DialogDmy.h"
#include "app/ui/PageTable.h"
#include "help/HelpTopicTable.h"
#include "settings/PageTestSupport.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kHelpSweepTopicsPerForm = 10000;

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
    const PageTables& tables = *GetParam().tables;
    const int form = tables.formId;
    auto image = page_test::ReadDefaultFile("default6100vc.R482");
    std::unique_ptr<TableDialog> page = GetParam().openOnImage(image->data(), nullptr);
    if (page->DialogId() == CDialogDmy::kDialogId)
        GTEST_SKIP() << "the System editors' frame answers F1 itself (tests/helpui)";
    int tried = 0;
    ScopedModalResponder responder(
        ModalKind::Dialog, page->DialogId(), [&](const ModalRequest& request) -> int {
            page->show();
            QApplication::setActiveWindow(page.get());
            QApplication::processEvents();
            for (const ControlRow& row : tables.controls) {
                QWidget* widget = row.id > 0 ? request.controls->GetWidget(row.id) : nullptr;
                if (widget == nullptr || !widget->isVisible() || !widget->isEnabled() ||
                    !(widget->focusPolicy() & Qt::TabFocus))
                    continue;
                widget->setFocus();
                QWidget* focus = QApplication::focusWidget();
                if (focus == nullptr || (focus != widget && !widget->isAncestorOf(focus)))
                    continue;
                opened.clear();
                QTest::keyClick(focus, Qt::Key_F1);
                ++tried;
                if (opened.size() != 1) {
                    ADD_FAILURE() << "F1 on control " << row.id << " opened " << opened.size() << " topics";
                    continue;
                }
                const int topic = opened.front();
                const int control = topic % kHelpSweepTopicsPerForm;
                EXPECT_EQ(topic / kHelpSweepTopicsPerForm % 1000, form) << "F1 on control " << row.id;
                if (control == 0)
                    EXPECT_FALSE(HasHelpTopic(topic + row.id))
                        << "control " << row.id << " has a topic of its own";
                else
                    EXPECT_TRUE(HasHelpTopic(topic)) << "control " << row.id << " opened " << topic;
            }
            return kIdCancel;
        });
    page->DoModal();
    EXPECT_GT(tried, 0) << "no control took the focus";
}

INSTANTIATE_TEST_SUITE_P(Registry, HelpSweepTest, testing::ValuesIn(HelpSweepWindows()), &HelpSweepName);

} // namespace
