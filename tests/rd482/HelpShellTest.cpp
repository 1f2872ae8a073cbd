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
#include "support/GridSweep.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <utility>

namespace {

// Runs the main window against a few one-line help pages written to disk, so that the text or
// address shown tells which topic was opened. SetUp writes the pages and then starts the program;
// tests add or replace pages and drive the window by commands, keys and grid clicks. Results are
// read from two places: the docked pane, which follows toggles and grid columns, and the separate
// viewer window, which the Help menu and F1 open.
class HelpShellTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        WritePage("rd482/Main/Ch/CH_CHANNEL.htm", "Channel list");
        WritePage("rd482/Help/GETSTARTED.htm", "Getting started");
        WritePage("index.htm", "Contents");
        // The pages have to exist by now: the docked pane shows its first topic without any
        // further command.
        ASSERT_TRUE(Start());
    }

    // Replaces a page that is already there, so a test can swap one written by SetUp. The stream
    // is a temporary, closed at the end of its statement, so the page is complete on return.
    void WritePage(const std::string& path, const std::string& text) const
    {
        const std::filesystem::path file = std::filesystem::path(hooks.PathOf("RD482WIN")) / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "<html><body><p>" << text << "</p></body></html>";
    }

    CHelpTopics* Pane() { return dynamic_cast<CHelpTopics*>(Frame().MainView()->m_pHelpTopics.data()); }
    // Dereferences the viewer window, so a test first asserts that it exists.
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
    // The hidden pane still holds the old page; the new topic's page is loaded only when the
    // toggle shows the pane again.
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
        // The topic id packs column, form and control: column 3 gives 3 * 10000000 + 134 * 10000 +
        // 1063 = 31341063.
        EXPECT_EQ(Pane()->View()->GetCurrentUrl(),
                  BuildHelpSectionUrl(column * 10000000 + 1341063, 134, GetHelpPath()));
        EXPECT_TRUE(Pane()->View()->toPlainText().contains(text));
    }
}

// List No. shares its page with the main window's topic, whose section heads the page: the pane opens the
// page at List No.'s own section, after Open (which puts the focus in the first cell) and on a click.
TEST_F(HelpShellTest, TheHelpTopicsPaneShowsListNoAtItsOwnSection)
{
    constexpr int kListNoTopic = 1341063;
    // The 200 lines before the second heading push it out of view, so the scroll bar leaves 0 only
    // if the pane jumps to the anchor; the 200 after it leave room to scroll there.
    std::string page = "<h2><a name=\"" + HelpTopicAnchor(1010000) + "\"></a>Main Info</h2>";
    for (int line = 0; line < 200; ++line)
        page += "<p>Main Info line " + std::to_string(line) + "</p>";
    page += "<h2><a name=\"" + HelpTopicAnchor(kListNoTopic) + "\"></a>List No.</h2>";
    for (int line = 0; line < 200; ++line)
        page += "<p>List No. line " + std::to_string(line) + "</p>";
    WritePage("rd482/Main/Ch/CH_CHANNEL.htm", page);
    WritePage("rd482/Main/Ch/CHANNELINFORMATION.htm", "Channel information");
    const std::string listNoUrl = BuildHelpSectionUrl(kListNoTopic, 134, GetHelpPath());
    const std::string path = OpenProjectCopy();
    ASSERT_TRUE(ShowActive(Frame()));
    ASSERT_NE(Pane(), nullptr);
    const auto atListNo = [&] {
        QApplication::processEvents();
        EXPECT_EQ(Pane()->View()->GetCurrentUrl(), listNoUrl);
        EXPECT_GT(Pane()->View()->verticalScrollBar()->value(), 0) << "the page opens at List No.";
    };

    // The answer is set up before the command, which asks for the file while it runs.
    AnswerFileDialog(kFileOpenDialogId, path);
    Frame().OnCommand(kCmdFileOpen);
    ASSERT_EQ(shown[kFileOpenDialogId], 1);
    QApplication::processEvents();
    CVSFlexGrid* grid = ChannelListGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Col(), 0);
    atListNo();

    // Moves the pane to another page first, so that the click back in column 0 has to find the
    // section again.
    grid_sweep::ClickCell(*grid, {grid->FixedRows() + 2, 3});
    EXPECT_NE(Pane()->View()->GetCurrentUrl(), listNoUrl);
    grid_sweep::ClickCell(*grid, {grid->FixedRows() + 4, 0});
    atListNo();
}

TEST_F(HelpShellTest, HelpTopicsAndGetStartedOpenTheViewer)
{
    ASSERT_TRUE(Frame().IsCommandEnabled(kCmdHelpTopics));
    ASSERT_TRUE(Frame().IsCommandEnabled(kCmdGetStarted));
    // Get Started goes first and brings up the viewer; the contents page must then replace its
    // text.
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
    // Topic 1010000 is form 101 with column and control 0, the main window's own topic.
    EXPECT_EQ(HelpViewerWindow()->View().GetCurrentUrl(), BuildHelpSectionUrl(1010000, 0, GetHelpPath()));
}

} // namespace
