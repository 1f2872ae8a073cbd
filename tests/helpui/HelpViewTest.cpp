// The help view and the help viewer on a small help folder: pages by URL whatever the case of their files,
// the notice for a topic without page, links and images only inside the folder, Back/Forward/Contents,
// keys that must not close the window around the view, and the main menu's commands handed to the frame.

#include "HelpFolderFixture.h"
#include "shareui/FakeProfileStore.h"
#include "support/ActiveWindow.h"

#include "frame/ui/HelpHtmlView.h"
#include "help/ui/HelpViewer.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Opens the view's resource loading to the test.
class HelpViewProbe : public CHelpHtmlView {
public:
    using CHelpHtmlView::loadResource;
};

// The viewer window and the frame command hook are reached through global functions, so they
// outlive a test body. The fixture clears both after each test, and a test may therefore leave its
// viewer open when it ends.
class HelpViewTest : public HelpFolderTest {
protected:
    void TearDown() override
    {
        // HelpViewerWindow() gives null when no viewer is open, and deleting null does nothing, so
        // tests that opened none or already deleted theirs pass through here too.
        delete HelpViewerWindow();
        // The hook set by the command test captures a local vector by reference. Left in place, it
        // would point at a destroyed vector when a later test forwards a command.
        CHelpHtmlView::SetMainFrameCommandHook(nullptr);
        // The base class goes last, after the window that shows pages of its help folder is gone.
        HelpFolderTest::TearDown();
    }
};

bool Shows(const CHelpHtmlView& view, const char* text)
{
    // The text is a substring match on the rendered page, so tags and attributes are not seen, and
    // letter case counts.
    return view.toPlainText().contains(QString::fromUtf8(text));
}

TEST_F(HelpViewTest, ShowsATopicPageWhateverTheCaseOfItsFile)
{
    HelpViewProbe view;
    std::vector<std::string> completed;
    // Each finished load appends its URL. Comparing the whole vector below therefore proves both
    // the URL and that one Navigate completes once, not twice.
    view.documentComplete = [&](const std::string& url) { completed.push_back(url); };
    view.Navigate(UrlOf(kFirstToneTopic));
    EXPECT_TRUE(Shows(view, "First tone decode"));
    EXPECT_EQ(view.GetCurrentUrl(), UrlOf(kFirstToneTopic));
    EXPECT_EQ(completed, std::vector<std::string>{UrlOf(kFirstToneTopic)});
    EXPECT_EQ(view.contextMenuPolicy(), Qt::NoContextMenu);

    // The blank URL empties the view. Comparing with a null QString is enough, since Qt treats
    // null and empty strings as equal.
    view.Navigate(CHelpHtmlView::kBlankUrl);
    EXPECT_EQ(view.toPlainText(), QString());
}

TEST_F(HelpViewTest, LinksAndImagesStayInsideTheHelpFolder)
{
    HelpViewProbe view;
    view.Navigate(UrlOf(kFirstToneTopic));
    // The image's address is relative, so a page has to be open first to give it a folder. This
    // positive case comes before the refusals: without it a view that loads no image at all would
    // pass the loop below.
    EXPECT_FALSE(view.loadResource(QTextDocument::ImageResource, QUrl("img/tone.png")).isNull());
    // Three ways out of the folder are tried: climbing with "..", an absolute path and a file URL.
    // A null variant means nothing was loaded.
    for (const char* outside : {"../../../../secret.png", "/etc/hostname", "file:///etc/hostname"})
        EXPECT_TRUE(view.loadResource(QTextDocument::ImageResource, QUrl(outside)).isNull()) << outside;

    for (const char* refused : {"http://example.com/", "../../../../../secret.htm", "mailto:a@b"}) {
        // Emitting the signal stands for a click on a link, so no link has to exist on the page.
        // The unchanged current URL shows that the click led nowhere.
        emit view.anchorClicked(QUrl(QString::fromUtf8(refused)));
        EXPECT_EQ(view.GetCurrentUrl(), UrlOf(kFirstToneTopic)) << refused;
    }
    // The link is relative to the first tone page and written partly in capitals. The view must
    // still arrive at the URL that UrlOf builds for the second topic, so the two pages are
    // compared by one spelling.
    emit view.anchorClicked(QUrl("2NDTONEDEC.htm"));
    EXPECT_TRUE(Shows(view, "Second tone decode"));
    EXPECT_EQ(view.GetCurrentUrl(), UrlOf(kSecondToneTopic));
}

TEST_F(HelpViewTest, EnterEscAndF5CloseNothingAroundTheView)
{
    QDialog dialog;
    // The dialog owns the view as its child and deletes it at the end of the test.
    auto* view = new CHelpHtmlView(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(view);
    dialog.show();
    view->setFocus();
    // A QDialog rejects itself on an Escape its focused child leaves unhandled, so the view has to
    // consume the key. Visibility is checked after each key, which names the key that closed the
    // dialog.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F5}) {
        QTest::keyClick(view, key);
        EXPECT_TRUE(dialog.isVisible()) << key;
    }
}

TEST_F(HelpViewTest, FileAndPrintCommandsGoToTheMainWindowOthersOfTheirRangesDoNothing)
{
    std::vector<int> forwarded;
    CHelpHtmlView::SetMainFrameCommandHook([&](int command) { forwarded.push_back(command); });
    CHelpHtmlView view;
    // Each row pairs a command with its expected class. Neighbours such as 57631 (forwarded) and
    // 57632 (not mapped), or 32775 and 32776, pin where a mapping ends.
    const struct {
        int command;
        HelpViewCommand action;
    } cases[] = {
        {32775, HelpViewCommand::ForwardToFrame}, {32809, HelpViewCommand::ForwardToFrame},
        {32811, HelpViewCommand::Swallow},        {57601, HelpViewCommand::ForwardToFrame},
        {57602, HelpViewCommand::Swallow},        {57607, HelpViewCommand::ForwardToFrame},
        {57613, HelpViewCommand::Swallow},        {57616, HelpViewCommand::ForwardToFrame},
        {57631, HelpViewCommand::ForwardToFrame}, {57632, HelpViewCommand::NotMapped},
        {32776, HelpViewCommand::NotMapped},
    };
    std::vector<int> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(CHelpHtmlView::CommandAction(c.command), c.action) << c.command;
        // Forwarding is asked for with every command, not only the forwardable ones, so the hook
        // staying silent for Swallow and NotMapped is tested as well. Of the eleven rows six must
        // arrive, in table order: 32775, 32809, 57601, 57607, 57616 and 57631.
        view.ForwardCommandToMainFrame(c.command);
        if (c.action == HelpViewCommand::ForwardToFrame)
            expected.push_back(c.command);
    }
    EXPECT_EQ(forwarded, expected);
}

TEST_F(HelpViewTest, TheViewerOpensTopicsGoesBackAndForwardAndShowsTheContents)
{
    OpenHelpTopic(nullptr, kFirstToneTopic);
    CHelpViewerWnd* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    CHelpHtmlView& view = viewer->View();
    EXPECT_TRUE(Shows(view, "First tone decode"));
    // One page has been visited, so there is nothing to go back to.
    EXPECT_FALSE(viewer->Controls().IsDlgItemEnabled(CHelpViewerWnd::kIdcBack));

    OpenHelpTopic(nullptr, kSecondToneTopic);
    EXPECT_EQ(HelpViewerWindow(), viewer) << "one viewer window serves every request";
    // The history is now first tone, second tone, contents. The steps below walk it: back to
    // second, back to first, forward to second.
    viewer->Controls().ClickDlgButton(CHelpViewerWnd::kIdcContents);
    EXPECT_TRUE(Shows(view, "Contents"));

    viewer->Controls().ClickDlgButton(CHelpViewerWnd::kIdcBack);
    EXPECT_TRUE(Shows(view, "Second tone decode"));
    viewer->Controls().ClickDlgButton(CHelpViewerWnd::kIdcBack);
    EXPECT_TRUE(Shows(view, "First tone decode"));
    viewer->Controls().ClickDlgButton(CHelpViewerWnd::kIdcForward);
    EXPECT_TRUE(Shows(view, "Second tone decode"));
    // The contents page still lies ahead of the second tone page, so Forward has to stay enabled;
    // a history that was cut on going back would have disabled it.
    EXPECT_TRUE(viewer->Controls().IsDlgItemEnabled(CHelpViewerWnd::kIdcForward));

    OpenHelpTopic(nullptr, kSecondToneTopic);
    // The view shows the second tone page just before this call, so the contents text can only
    // come from this request.
    OpenHelpTopic(nullptr, kTopicWithoutPage);
    EXPECT_TRUE(Shows(view, "Contents")) << "a topic the help does not know opens the contents";
}

TEST_F(HelpViewTest, AFileMissingFromTheFolderGetsTheNoticeToo)
{
    CHelpHtmlView view;
    // Unlike a topic the table does not know, this one has a URL. The notice replaces the page,
    // yet the current URL stays the one asked for.
    view.Navigate(UrlOf(4032101)); // a topic of the table whose page this folder lacks
    EXPECT_TRUE(Shows(view, "No help page"));
    EXPECT_EQ(view.GetCurrentUrl(), UrlOf(4032101));
}

TEST_F(HelpViewTest, InstalledHelpOpensTheViewerFromAPagesHelpRequest)
{
    InstallHelpSystem();
    EXPECT_TRUE(IsHelpInstalled());
    // The first topic has no page, so the second one given, the main window's, is what opens.
    ShowHelpTopicOr(nullptr, kTopicWithoutPage, kMainFormTopic);
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(Shows(HelpViewerWindow()->View(), "Channel list"));

    // A window the help has no topics for (the image editor, form 604) opens the contents, not a notice.
    QDialog dialog;
    auto* edit = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(edit);
    // The dialog must be the active window before the field can take the keyboard focus that the
    // context help request starts from.
    ASSERT_TRUE(ShowActive(dialog));
    edit->setFocus();
    ShowContextHelp(604, &dialog);
    EXPECT_TRUE(Shows(HelpViewerWindow()->View(), "Contents"));
    EXPECT_FALSE(Shows(HelpViewerWindow()->View(), "No help page"));
    // The hooks are global; emptying them keeps the installed help out of the tests that run later
    // in this process.
    SetHelpHooks({});
}

// F1 on a field whose page several fields share opens the page at the field's own section.
TEST_F(HelpViewTest, TheViewerOpensASharedPageAtTheTopicsSection)
{
    // Eighty paragraphs before the section push it below the first screenful, and eighty after it
    // leave enough page to scroll the heading right to the top.
    std::string page = "<html><body><h1>Two-tone decode</h1>";
    for (int line = 0; line < 80; ++line)
        page += "<p>Another field's line " + std::to_string(line) + "</p>";
    page += "<h2><a name=\"" + HelpTopicAnchor(kFirstToneTopic) + "\"></a>First tone</h2><p>Its own text</p>";
    for (int line = 0; line < 80; ++line)
        page += "<p>Below " + std::to_string(line) + "</p>";
    // This replaces the fixture's page of the first tone topic, under the lower-case spelling of
    // its path.
    Write(std::filesystem::path(helpPath) / "rd482/signal/2t/sys/1sttonedec.htm", page + "</body></html>");

    QDialog owner;
    ASSERT_TRUE(ShowActive(owner));
    OpenHelpTopic(&owner, kFirstToneTopic);
    CHelpViewerWnd* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    // Scrolling to a section depends on the laid-out size of the view, so the position is read
    // only after the window is exposed and pending events have run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QApplication::processEvents();
    CHelpHtmlView& view = viewer->View();
    EXPECT_GT(view.verticalScrollBar()->value(), 0);
    // A point just inside the top left corner falls into the topmost visible block, which must be
    // the section's heading.
    EXPECT_EQ(view.cursorForPosition(QPoint(4, 4)).block().text(), QString("First tone"));
}

// F1 on a field whose section is the last of a page shorter than the view: the view still shows the section
// at its top, not the page's start.
TEST_F(HelpViewTest, ASectionNearTheEndOfAShortPageOpensAtTheTopOfTheView)
{
    const int kDialogId = TextIdForm(kMainFormTopic);
    constexpr int kField = 1001;
    const ControlRow controls[] = {
        {kField, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
        {kIdOk, ControlKind::PushButton, "OK", 1, 0, kNoGroup},
    };
    // The field's own topic is used if the help has one, otherwise the form's topic with control
    // 0. The anchor written below must belong to the topic that F1 on this field will open.
    const int fieldTopic = MakeTextId(0, kDialogId, kField);
    const int topic = HasHelpTopic(fieldTopic) ? fieldTopic : MakeTextId(0, kDialogId, 0);
    std::string path;
    ASSERT_TRUE(FindHelpTopicPath(topic, path));
    // The table's path uses backslashes and mixed case; the file is written with slashes and in
    // lower case, like the folder's other pages.
    std::ranges::replace(path, '\\', '/');
    std::ranges::transform(path, path.begin(), [](unsigned char c) { return std::tolower(c); });
    Write(std::filesystem::path(helpPath) / path,
          "<html><body><h1>The window</h1><p>What it holds</p><p>Another field</p><h2><a name=\"" +
              HelpTopicAnchor(topic) + "\"></a>The field</h2><p>Its own text</p></body></html>");
    InstallHelpSystem();

    TableDialog dialog(kDialogId, controls, EnterKey::IsOk);
    ASSERT_TRUE(ShowActive(dialog));
    dialog.Controls().GetWidget(kField)->setFocus();
    PressKeyOnFocus(Qt::Key_F1);
    CHelpViewerWnd* viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    QApplication::processEvents();
    const CHelpHtmlView& view = viewer->View();
    // The content height is the document's height without the root frame's bottom margin. It must
    // be less than the viewport, or ordinary scrolling could bring the section to the top and the
    // test would not cover the short page.
    ASSERT_LT(view.document()->size().height() - view.document()->rootFrame()->frameFormat().bottomMargin(),
              view.viewport()->height())
        << "the page is shorter than the view";
    EXPECT_EQ(view.cursorForPosition(QPoint(4, 4)).block().text().toStdString(), "The field");
    delete viewer;
    SetHelpHooks({});
}

// The viewer opens with its whole frame on the screen's work area, where the last one went when there was
// one, and over its owner otherwise.
TEST_F(HelpViewTest, TheViewerOpensOnTheScreenWhereItWasLast)
{
    // The fake store has to stand before the first viewer opens, since the viewer's position is
    // read from and kept in the settings.
    FakeProfileStore settings;
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog owner;
    owner.setGeometry(workArea.left() + 40, workArea.top() + 60, 300, 200);
    ASSERT_TRUE(ShowActive(owner));
    OpenHelpTopic(&owner, kFirstToneTopic);
    ASSERT_NE(HelpViewerWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpViewerWindow()));
    // frameGeometry includes the title bar and borders, which geometry leaves out, so a title bar
    // above the work area fails here.
    EXPECT_TRUE(workArea.contains(HelpViewerWindow()->frameGeometry()))
        << "frame " << HelpViewerWindow()->frameGeometry().x() << ","
        << HelpViewerWindow()->frameGeometry().y();

    const QRect moved(workArea.left() + 90, workArea.top() + 70, 500, 400);
    HelpViewerWindow()->setGeometry(moved);
    QApplication::processEvents();
    // Closing both ends the viewer and keeps its place; the viewer opened next has to be a new
    // window for the stored place to be used.
    HelpViewerWindow()->close();
    QApplication::processEvents();
    ASSERT_EQ(HelpViewerWindow(), nullptr);
    OpenHelpTopic(&owner, kSecondToneTopic);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpViewerWindow()));
    EXPECT_EQ(HelpViewerWindow()->geometry(), moved);
    delete HelpViewerWindow();

    // A place that would put the title bar above the screen's edge (or off it) is brought onto it.
    for (const char* stored : {"0,0", "-400,-300", "30000,30000"}) {
        // The viewer must be gone before each round, because an open one would be reused and the
        // stored place not read.
        settings.values[{"HelpViewer", "Position"}] = stored;
        OpenHelpTopic(&owner, kFirstToneTopic);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(HelpViewerWindow()));
        EXPECT_TRUE(workArea.contains(HelpViewerWindow()->frameGeometry())) << stored;
        delete HelpViewerWindow();
    }
}

} // namespace
