// Help in the main window: the Help Topics pane in the bottom row on the main window's topic, its toggle,
// the Help menu's commands, and F1 where no pane answers it.

#include "ShellFixture.h"

#include "app/ui/RD482View.h"
#include "channel/ui/ChannelGridPane.h"
#include "frame/CommandIds.h"
#include "frame/ui/HelpHtmlView.h"
#include "frame/ui/HelpTopics.h"
#include "help/HelpPageFile.h"
#include "help/HelpTopicTable.h"
#include "help/ui/HelpViewer.h"
#include "platform/ui/CVSFlexGrid.h"

#include <QDir>
#include <QTest>

#include <fstream>
#include <utility>

namespace {

class HelpShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WritePage("rd482/Main/Ch/CH_CHANNEL.htm", "Channel list");
        WritePage("rd482/Help/GETSTARTED.htm", "Getting started");
        WritePage("index.htm", "Contents");
        ASSERT_TRUE(Start());
    }

    void WritePage(const std::string& path, const std::string& text) const
    {
        const std::filesystem::path file = std::filesystem::path(hooks.PathOf("RD482WIN")) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "<html><body><p>" << text << "</p></body></html>";
    }

    CHelpTopics* Pane() { return dynamic_cast<CHelpTopics*>(Frame().MainView()->m_pHelpTopics.data()); }
    static QString ViewerText() { return HelpViewerWindow()->View().toPlainText(); }
};

TEST_F(HelpShellTest, TheBottomLeftPaneShowsTheMainWindowsTopicAndItsToggleRefreshesIt)
{
    CHelpTopics* pane = Pane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(Frame().IsCommandEnabled(kCmdHelpTopic));
    EXPECT_TRUE(pane->View()->toPlainText().contains("Channel list"));

    Frame().OnCommand(kCmdHelpTopic);
    EXPECT_FALSE(pane->isVisible());
    pane->ShowTopic(1282866, 101); // recorded while hidden
    EXPECT_TRUE(pane->View()->toPlainText().contains("Channel list"));
    Frame().OnCommand(kCmdHelpTopic);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_TRUE(pane->View()->toPlainText().contains("Getting started"));
}

TEST_F(HelpShellTest, TheHelpTopicsPaneFollowsTheChannelGridsCurrentColumn)
{
    WritePage("rd482/Main/Ch/CHANNELINFORMATION.htm", "Channel information");
    WritePage("rd482/Main/Ch/POWERSAVERX.htm", "Power save");
    Frame().ShowPaneSet(PaneSet::Conventional);
    QApplication::processEvents();
    auto* list = dynamic_cast<ChannelGridPane*>(Frame().MainView()->m_pListPane.data());
    ASSERT_NE(list, nullptr);
    ASSERT_NE(Pane(), nullptr);
    CVSFlexGrid& grid = list->Grid();
    grid.setFocus();
    grid.SetRow(grid.FixedRows());
    // Topics (column, 134, 1063): each column of the conventional list has its own page.
    const std::pair<int, const char*> columns[] = {{3, "Channel information"}, {8, "Power save"}};
    for (const auto& [column, text] : columns) {
        SCOPED_TRACE(column);
        grid.SetCol(column);
        EXPECT_EQ(Pane()->View()->GetCurrentUrl(),
                  BuildHelpTopicUrl(column * 10000000 + 1341063, 134, GetHelpPath()));
        EXPECT_TRUE(Pane()->View()->toPlainText().contains(text));
    }
}

TEST_F(HelpShellTest, HelpTopicsAndGetStartedOpenTheViewer)
{
    ASSERT_TRUE(Frame().IsCommandEnabled(kCmdHelpTopics));
    ASSERT_TRUE(Frame().IsCommandEnabled(kCmdGetStarted));
    Frame().OnCommand(kCmdGetStarted);
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(ViewerText().contains("Getting started"));
    Frame().OnCommand(kCmdHelpTopics);
    EXPECT_TRUE(ViewerText().contains("Contents"));
}

TEST_F(HelpShellTest, F1WithoutAPaneOfItsOwnOpensTheMainWindowsTopic)
{
    Frame().setFocus();
    QTest::keyClick(&Frame(), Qt::Key_F1);
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_EQ(HelpViewerWindow()->View().GetCurrentUrl(),
              BuildHelpTopicUrl(1010000, 0, GetHelpPath()) + "#" + HelpTopicAnchor(1010000));
}

} // namespace
