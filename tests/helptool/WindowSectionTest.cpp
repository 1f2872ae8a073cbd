// Every topic that names a window or a field the program shows has a section of its own on its page, and a
// window's Help button and F1 open the page there, also where several windows share the page.

#include "alignment/LevelAlignment.h"
#include "alignment/ui/LevelPages.h"
#include "app/ui/PageTable.h"
#include "frame/ui/HelpHtmlView.h"
#include "help/HelpPageFile.h"
#include "help/HelpTopicRows.h"
#include "help/HelpTopicTable.h"
#include "help/ui/HelpViewer.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "support/ActiveWindow.h"
#include "support/HelpPageFiles.h"
#include "support/RunningWindows.h"
#include "tools/mkhelp/HelpPages.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace window_section {

// What a topic names in the windows the help describes: the window itself, or a control or grid of it that
// the window shows.
bool NamesAShownPart(const HelpWindowIndex& windows, int topicId)
{
    const int control = topicId % kTextIdControlLimit;
    const auto [first, last] = windows.equal_range(TextIdForm(topicId));
    for (auto it = first; it != last; ++it) {
        if (control == 0 || it->second.gridColumnTitles.count(control) != 0)
            return true;
        for (const ControlRow& row : it->second.tables->controls)
            if (row.id == control && !IsNeverShown(*it->second.tables, row))
                return true;
    }
    return false;
}

// A page the help made from the tables has sections; a hand-written page of one topic is all one section.
bool HasSections(const std::string& html)
{
    return html.find("<h2>") != std::string::npos;
}

// The heading of the section the topic's anchor heads on the page; "" where it heads none.
std::string SectionHeadedBy(const std::string& html, int topicId)
{
    const std::size_t at = html.find("<a name=\"" + HelpTopicAnchor(topicId) + "\"></a>");
    const std::size_t heading = at == std::string::npos ? at : html.rfind("<h2>", at);
    const std::size_t end = heading == std::string::npos ? heading : html.find("</h2>", heading);
    if (end == std::string::npos || end < at)
        return "";
    const std::size_t text = html.rfind("</a>", end) + 4;
    return text > at && text <= end ? html.substr(text, end - text) : "";
}

TEST(WindowSection, EveryTopicOfAShownWindowOrFieldHasItsOwnSection)
{
    const RadioImage image = ReadBuiltDefaultFile();
    const HelpWindowIndex windows = CollectHelpWindows(image.data());
    int checked = 0;
    for (const HelpTopicRow& row : HelpTopicRows()) {
        const std::string html = ReadHelpFileText(kBuiltHelpFolder / HelpPagePath(row.path));
        if (!HasSections(html) || !NamesAShownPart(windows, row.topicId))
            continue;
        ++checked;
        EXPECT_FALSE(SectionHeadedBy(html, row.topicId).empty()) << row.topicId << " " << row.path;
    }
    EXPECT_GT(checked, 1000);
}

// The squelch measuring and result steps go by a form of the level they measure: each level's step opens
// a section of its own, headed by the caption it shows.
TEST(WindowSection, EachSquelchLevelsStepsHaveTheirOwnSection)
{
    RadioImage image = ReadBuiltDefaultFile();
    for (int level = 0; level < kSquelchLevelCount; ++level) {
        const std::unique_ptr<TableDialog> steps[] = {std::make_unique<CCHBaseSQL2>(7, level, image.data()),
                                                      std::make_unique<CCHBaseSQL3>(level, image.data(), 0)};
        for (const std::unique_ptr<TableDialog>& step : steps) {
            const int topicId = step->HelpForm() * kTextIdControlLimit;
            std::string path;
            ASSERT_TRUE(FindHelpTopicPath(topicId, path)) << topicId;
            const std::string html = ReadHelpFileText(kBuiltHelpFolder / HelpPagePath(path));
            EXPECT_FALSE(step->windowTitle().isEmpty()) << topicId;
            EXPECT_EQ(SectionHeadedBy(html, topicId), step->windowTitle().toStdString()) << topicId;
        }
    }
}

// The heading at the top of the view, or the last one shown when the page ends before it can come up.
bool SectionComesUp(const CHelpHtmlView& view, const std::string& heading)
{
    const QString top = view.cursorForPosition(QPoint(4, 4)).block().text();
    if (top == QString::fromStdString(heading))
        return true;
    const QScrollBar* bar = view.verticalScrollBar();
    return bar->value() == bar->maximum() && view.toPlainText().contains(QString::fromStdString(heading));
}

// How a person asks for the window's help: a click on its Help button, or F1 on its OK button.
enum class Ask { HelpButton, F1OnOk };

struct WindowHelpCase {
    const char* window; // its tables' name
    Ask ask;
    int topicId;
    const char* heading;
};

void PrintTo(const WindowHelpCase& sample, std::ostream* out)
{
    *out << sample.window;
}

class WindowHelpTest : public testing::TestWithParam<WindowHelpCase> {
protected:
    void TearDown() override
    {
        delete HelpViewerWindow();
        SetHelpPath({});
        SetHelpHooks({});
    }
};

TEST_P(WindowHelpTest, OpensThePageAtTheWindowsOwnSection)
{
    const WindowHelpCase& sample = GetParam();
    SetHelpPath(kBuiltHelpFolder.string());
    InstallHelpSystem();
    RadioImage image = ReadBuiltDefaultFile();
    PageFactory open = nullptr;
    for (const RegisteredWindow& window : PageRegistry())
        if (std::string_view(window.tables->name) == sample.window)
            open = window.openToShow;
    ASSERT_NE(open, nullptr) << sample.window;
    std::unique_ptr<TableDialog> window = open(image.data(), nullptr);
    std::string shownUrl;
    bool comesUp = false;
    ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        if (!ShowActive(*window))
            return static_cast<int>(kIdCancel);
        if (sample.ask == Ask::HelpButton) {
            auto* help = dynamic_cast<QAbstractButton*>(window->Controls().GetWidget(kHelpButtonId));
            if (help != nullptr)
                QTest::mouseClick(help, Qt::LeftButton);
        } else if (QWidget* ok = window->Controls().GetWidget(kIdOk)) {
            ok->setFocus();
            PressKeyOnFocus(Qt::Key_F1);
        }
        QApplication::processEvents();
        if (CHelpViewerWnd* viewer = HelpViewerWindow();
            viewer != nullptr && QTest::qWaitForWindowExposed(viewer)) {
            QApplication::processEvents();
            shownUrl = viewer->View().GetCurrentUrl();
            comesUp = SectionComesUp(viewer->View(), sample.heading);
        }
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    TakeUnansweredModalRuns();
    EXPECT_TRUE(shownUrl.ends_with("#" + HelpTopicAnchor(sample.topicId))) << shownUrl;
    EXPECT_TRUE(comesUp) << sample.heading;
}

// Scan Setting (Basic) shares its page with Scan Setting (Expert), and Channel Information with the main
// window's panes.
INSTANTIATE_TEST_SUITE_P(
    SharedPages, WindowHelpTest,
    testing::Values(WindowHelpCase{"ScanSettingBasic", Ask::HelpButton, 6300000, "Scan Setting (Basic)"},
                    WindowHelpCase{"ChannelInformation", Ask::HelpButton, 1420000, "Channel Information"},
                    WindowHelpCase{"ChannelInformation", Ask::F1OnOk, 1420000, "Channel Information"}),
    [](const testing::TestParamInfo<WindowHelpCase>& info) {
        return std::string(info.param.window) + (info.param.ask == Ask::HelpButton ? "HelpButton" : "F1");
    });

} // namespace window_section
