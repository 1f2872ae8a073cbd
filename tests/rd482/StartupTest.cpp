// Start-up to the shown main window, closing and the settings it keeps, the single instance and the
// service modes.

#include "ShellFixture.h"

#include "support/ChildProcess.h"
#include "support/FileTraffic.h"

#include "app/ui/MainInfoDlg.h"
#include "app/ui/RD482View.h"
#include "common/ComPortList.h"
#include "common/ui/PassInputDlg.h"
#include "common/ui/SingleInstance.h"
#include "frame/CommandTable.h"
#include "platform/ui/ControlPane.h"
#include "share/ui/HSplitterWnd.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <array>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Binary mode keeps the bytes exactly as given, and an existing file is truncated first. The
// stream is a temporary, so it is flushed and closed at the end of the statement and the next
// reader finds the whole content.
void WriteWholeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

std::string ReadWholeFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, so comparing two results says nothing
    // unless one of them is known to have content.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs until the instance has had `count` requests to come forward, or a few seconds have passed.
bool AwaitActivations(const SingleInstance& instance, int count)
{
    QElapsedTimer waited;
    waited.start();
    // The wait must run events, because the request reaches the instance in this same thread. Each
    // pass handles events for about 20 ms at most, so the loop ends soon after the count is
    // reached and gives up after 3 seconds.
    while (instance.ActivationRequests() < count && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Equality, not "at least": a request too many, counted by the time the loop ends, fails as
    // well.
    return instance.ActivationRequests() == count;
}

TEST_F(ShellTest, StartsWithTheDefaultFileShowsTheRadioAndKeepsItsSettingsOnClose)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Frame().isVisible());
    // The default file is where the data came from, not the document's file.
    EXPECT_EQ(Document().GetPathName(), "");
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Frame().windowTitle().toStdString(), "<none> - RD482 for KR-6100/6200/610 Series");
    EXPECT_EQ(Frame().StatusPortText().toStdString(), ComPortDeviceName(g_comPort) + " / 9600bps");

    CMainInfoDlg* info = Frame().MainView()->m_pMainInfo;
    ASSERT_NE(info, nullptr);
    const Byte* image = Document().Image();
    ControlPane& controls = info->Controls();
    EXPECT_EQ(controls.GetDlgItemText(kIdcMainInfoProduct), MainInfoProductText(image));
    // rfind with position 0 can match only at the very start, so this is a "begins with" test. The
    // frequencies after the bracket are left open.
    EXPECT_EQ(controls.GetDlgItemText(kIdcMainInfoBand).rfind("VHF (", 0), 0u);
    EXPECT_EQ(controls.GetDlgItemText(kIdcMainInfoChannels), std::to_string(MainInfoChannelCount(image)));
    EXPECT_EQ(controls.GetDlgItemText(kIdcMainInfoVersionText), MainInfoVersionText(image));
    EXPECT_EQ(controls.GetDlgItemText(kIdcMainInfoSerial), MainInfoSerialText(image));
    EXPECT_TRUE(controls.IsDlgItemVisible(kIdcMainInfoVersionText));
    EXPECT_FALSE(controls.IsDlgItemVisible(kIdcMainInfoVersionEdit));

    // The settings are looked up after the close because closing saves them. The program object is
    // not stopped yet, so Frame() can still be asked for the width that "X" must equal.
    ASSERT_TRUE(Close());
    EXPECT_EQ(Setting("Configure", "ComPort"), g_comPort);
    EXPECT_EQ(Setting("Configure", "BaudRate"), "9600");
    EXPECT_EQ(Setting("Hardware", "FreqBand"), "98"); // VHF: band type 3, frequency type 2
    EXPECT_EQ(Setting("Hardware", "ProductType"), "0");
    EXPECT_EQ(Setting("MainItem", "Item_CONV1"), "1");
    EXPECT_EQ(Setting("MainItem", "Item_LTRGRP18"), "1");
    EXPECT_EQ(Setting("MainScreen", "X"), std::to_string(Frame().width()));
    EXPECT_EQ(Setting("MainScreen", "Maximize"), "0");
    // The stored positions depend on the layout of the window, so only their presence is checked
    // here. The restart test below compares the values.
    EXPECT_FALSE(Setting("Spl21", "SplitterPosition").empty());
    EXPECT_FALSE(Setting("Spl1", "SplitterPosition").empty());
}

TEST_F(ShellTest, SplitterPositionsAndSettingsSurviveARestart)
{
    ASSERT_TRUE(Start());
    // The two sizes add up to the whole width, which leaves no room for the splitter bar, so the
    // splitter adjusts them. That is why the expected values are read back with sizes() and not
    // taken from the numbers set here.
    Frame().TopSplitter()->setSizes({420, Frame().TopSplitter()->width() - 420});
    const QList<int> top = Frame().TopSplitter()->sizes();
    const QList<int> rows = Frame().OuterSplitter()->sizes();
    g_comBaudRate = 38400;
    ASSERT_TRUE(Close());
    Stop();
    // The baud rate is a global that outlives the program object. Setting it back to the first
    // option makes sure that the 38400 found after the second start came from the settings file.
    g_comBaudRate = BaudRateOptions[0].value;

    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().TopSplitter()->sizes(), top);
    EXPECT_EQ(Frame().OuterSplitter()->sizes(), rows);
    EXPECT_EQ(g_comBaudRate, 38400);
}

// A settings file holding these {section, entry, value} rows.
void WriteSettings(const std::string& path, const std::vector<std::array<std::string, 3>>& rows)
{
    // Each row gets a section element of its own, even when the section repeats: two "MainScreen"
    // rows give two <MainScreen> elements. Nothing is escaped, so sections, entries and values
    // must be free of XML markup characters.
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<InitialFile>\n";
    for (const auto& [section, entry, value] : rows)
        text += "<" + section + "><" + entry + ">" + value + "</" + entry + "></" + section + ">\n";
    WriteWholeFile(path, text + "</InitialFile>\n");
}

// Every pane of the three rows can be seen and reached by its splitter bar, whatever positions the last
// session stored: zeros left by a small screen, positions saved from a wider window (1350 x 820), or
// positions of this window, whose kept parts come back as they were (the help row's height, Related
// Items' width, the left-hand columns of the upper rows).
TEST_F(ShellTest, StoredSplitterPositionsNeverHideAPane)
{
    struct Case {
        const char* what;
        std::array<const char*, 4> stored; // Spl1, Spl21, Spl3A, Spl2
        // True where the positions suit this window, so the parts that keep their size are
        // compared exactly. The other cases check the least sizes only.
        bool asStored;
    };
    const Case cases[] = {
        {"zeros", {"0,0,", "0,0,", "0,0,", "0,0,"}, false},
        {"the second parts at zero", {"380,0,", "780,0,", "780,0,", "780,0,"}, false},
        {"from a wider window", {"420,300,", "1056,290,", "1056,290,", "1056,290,"}, false},
        {"from this window", {"200,100,", "420,370,", "400,380,", "300,480,"}, true},
    };
    const char* const sections[] = {"Spl1", "Spl21", "Spl3A", "Spl2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Related Items is switched on so that the bottom row has its second part to measure.
        std::vector<std::array<std::string, 3>> rows = {{"RelatedScreen", "Visible", "1"}};
        for (std::size_t i = 0; i < std::size(sections); ++i)
            rows.push_back({sections[i], "SplitterPosition", c.stored[i]});
        // This has to come before Start, which reads the file. It also overwrites whatever the
        // previous case saved when it closed.
        WriteSettings(hooks.PathOf("RD482.xml"), rows);
        ASSERT_TRUE(Start());
        QApplication::processEvents(); // the conventional panes group 0 asked for
        ASSERT_EQ(Frame().CurrentPaneSet(), PaneSet::Conventional);
        const QList<int> outer = Frame().OuterSplitter()->sizes();
        EXPECT_GE(outer[1], 70);
        EXPECT_GE(outer[2], 70) << "the help row";
        for (const QSplitter* row :
             {Frame().TopSplitter(), Frame().MiddleSplitter(), Frame().BottomSplitter()})
            for (int width : row->sizes())
                EXPECT_GE(width, 150);
        // For "from this window", the 100 of Spl1 comes back as the help row's height, the 370 of
        // Spl21 as the second part of the top row, the 400 of Spl3A as the first part of the
        // middle row and the 480 of Spl2 as the second part of the bottom row. The other number of
        // each pair is not compared.
        if (c.asStored) { // the part that keeps its size when the window changes
            EXPECT_EQ(outer[2], 100) << "the help row";
            EXPECT_EQ(Frame().TopSplitter()->sizes()[1], 370) << "the zone information";
            EXPECT_EQ(Frame().MiddleSplitter()->sizes()[0], 400);
            EXPECT_EQ(Frame().BottomSplitter()->sizes()[1], 480) << "Related Items";
        }
        ASSERT_TRUE(Close());
        Stop();
    }
}

// The whole window, status bar included, lies on the work area of its screen: the one it opens on, with a
// size kept from a larger screen, and 800 x 600 work areas, smaller than the least size plus the frame (one
// beside a panel).
TEST_F(ShellTest, TheMainWindowFitsOnItsScreenWithItsStatusBar)
{
    WriteSettings(hooks.PathOf("RD482.xml"), {{"MainScreen", "X", "1350"}, {"MainScreen", "Y", "820"}});
    ASSERT_TRUE(Start());
    const QRect opened = Frame().screen()->availableGeometry();
    // The first area is checked without calling FitOnScreen, so it shows what start-up itself did
    // with the stored 1350 x 820. The two others are fitted by hand. The one at (100, 40) fails if
    // a position is worked out from the screen's corner and not from the area's.
    for (const QRect& area : {opened, QRect(0, 0, 800, 600), QRect(100, 40, 800, 600)}) {
        SCOPED_TRACE(area.x());
        if (area != opened)
            Frame().FitOnScreen(area);
        QApplication::processEvents();
        EXPECT_TRUE(area.contains(Frame().frameGeometry())) << Frame().frameGeometry().x();
        const QStatusBar* status = Frame().statusBar();
        ASSERT_TRUE(status->isVisible());
        // The status bar knows its position only relative to its parent, so its corner is mapped
        // to screen coordinates before it is compared with the area.
        EXPECT_TRUE(area.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
    }
}

TEST_F(ShellTest, ABaudRateNotOfferedFallsBackToTheFirst)
{
    WriteWholeFile(hooks.PathOf("RD482.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                              "<InitialFile>\n<Configure>\n<BaudRate>19200</BaudRate>\n"
                                              "</Configure>\n</InitialFile>\n");
    // Set beforehand so that a start which leaves the variable alone is noticed: neither this
    // value nor the file's 19200 is the expected result.
    g_comBaudRate = 115200;
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_comBaudRate, BaudRateOptions[0].value);
}

TEST_F(ShellTest, TheSettingsFileIsReadOnceAndSavedOncePerCommandAndAtClose)
{
    ASSERT_TRUE(Start()); // the first run makes the file
    ASSERT_TRUE(Close());
    Stop();

    // The watch begins after the first run has made the file, so the counts below belong to the
    // second run alone.
    FileTraffic traffic(hooks.Folder(), "RD482.xml");
    ASSERT_TRUE(traffic.Watching());
    ASSERT_TRUE(Start());
    EXPECT_EQ(traffic.Opens(), 1);
    EXPECT_EQ(traffic.Replacements(), 0); // start-up stores nothing new

    const bool toolBarShown = Frame().ToolBar()->isVisible();
    Frame().OnCommand(kCmdViewToolBar);
    // The command's change reaches the disk while events run, so the replacement can be counted
    // only after this.
    QApplication::processEvents();
    EXPECT_EQ(traffic.Replacements(), 1);

    // Two different settings change before the close, the rate and the window size, yet the count
    // goes only from 1 to 2: the close saves them together.
    g_comBaudRate = 38400;
    Frame().resize(Frame().width() + 40, Frame().height() + 30);
    ASSERT_TRUE(Close());
    Stop();
    EXPECT_EQ(traffic.Replacements(), 2);
    EXPECT_EQ(traffic.Opens(), 1);
    EXPECT_EQ(Setting("Configure", "BaudRate"), "38400");
    // The command switches the tool bar over, so the stored value is the opposite of what was
    // shown before it.
    EXPECT_EQ(Setting("ToolBar", "Visible"), toolBarShown ? "0" : "1");
    g_comBaudRate = BaudRateOptions[0].value;
}

// From its start the program outlives a file size limit: a save beyond it is told, and the old file stays.
TEST_F(ShellTest, ASaveBeyondTheFileSizeLimitIsToldAndKeepsTheOldFile)
{
    const std::string path = hooks.PathOf("project.R482");
    std::filesystem::copy_file(hooks.PathOf(kStartupDefaultFile), path);
    const std::string old = ReadWholeFile(path);
    // A file size limit holds for the whole process, so the start and the save run in a child and
    // the test process keeps its own limit.
    const int exitCode = RunInChild(
        [&] {
            // The default action of SIGXFSZ ends the process, and an ignored signal stays ignored
            // across a fork. With the default restored, the child gets past the save only if
            // start-up itself has dealt with the signal.
            std::signal(SIGXFSZ, SIG_DFL); // as a program begins
            std::string told;
            ScopedModalResponder failed(ModalKind::Message, kMsgFileWriteError, [&](const ModalRequest& r) {
                told = r.text;
                return static_cast<int>(kIdOk);
            });
            // Started without running events: a paint would wait for the parent's drawing threads,
            // which a forked child does not have.
            app = std::make_unique<CRD482App>(std::vector<std::string>{hooks.PathOf("RD482")});
            if (!app->InitInstance() || !Document().OnOpenDocument(path))
                return false;
            // XOR with a value other than zero always changes the byte, so the image surely
            // differs from the file it was loaded from.
            Document().Image()[0x2000] ^= 0x5A;
            Frame().OnCommand(57603); // Save
            // The message must name the file and carry the system's text for EFBIG, the error of a
            // write beyond the limit. The document has to stay modified because its change is not
            // on disk.
            return told == "Problem writing to file.\nFile Name = " + path + "\n" + std::strerror(EFBIG) &&
                   Document().IsModified();
        },
        {.timeoutSeconds = 30, .fileSizeLimit = 4096});
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(ReadWholeFile(path), old);
    for (const auto& entry : std::filesystem::directory_iterator(hooks.Folder()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("project.R482."))
            << "temporary file left: " << entry.path();
}

TEST_F(ShellTest, WithoutAnyDefaultFileStartUpSaysSoAndEnds)
{
    // Removing a file that does not exist is no error, so a name listed twice in the table, or one
    // missing from the folder, does no harm.
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        std::filesystem::remove(hooks.PathOf(row.fileName));
    Answer(kMsgNoDefaultFile, kIdOk);
    EXPECT_FALSE(Start());
    EXPECT_EQ(shown[kMsgNoDefaultFile], 1);
    EXPECT_EQ(app->MainFrame(), nullptr);
}

TEST_F(ShellTest, OnlyAnUnrelatedDefaultFileStartsBlankAndUntitled)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        if (std::string(row.fileName) != "default619uk.R482")
            std::filesystem::remove(hooks.PathOf(row.fileName));
    ASSERT_TRUE(Start());
    EXPECT_EQ(Document().GetPathName(), "");
    EXPECT_EQ(Document().GetTitle(), kNoDocumentTitle);
    // Unlike a start with the model's default file, the blank document counts as modified. Closing
    // it therefore asks about saving, and the answer at the end of this test is set for the
    // teardown.
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(
        std::all_of(Document().Image(), Document().Image() + kImageSize, [](Byte b) { return b == 0xFF; }));
    Answer(kMsgSaveChangesTo, kIdNo);
}

TEST_F(ShellTest, ACommandLineFileIsLoadedAndABadOneEndsStartUp)
{
    const std::string file = hooks.PathOf("radio.R482");
    std::filesystem::copy_file(hooks.PathOf("default6200ua.R482"), file);
    ASSERT_TRUE(Start({file}));
    // A file from the command line becomes the document's own file, whereas the default file
    // leaves the path empty.
    EXPECT_EQ(Document().GetPathName(), file);
    ASSERT_TRUE(Close());
    Stop();

    Answer(kMsgFailedToOpenDocument, kIdOk);
    EXPECT_FALSE(Start({hooks.PathOf("missing.R482")}));
    EXPECT_EQ(shown[kMsgFailedToOpenDocument], 1);
}

TEST_F(ShellTest, ASecondInstanceHandsOverToTheFirstAndEnds)
{
    ASSERT_TRUE(Start());
    // The second program object lives in the same process and is given the same program path, so
    // it meets the lock of the first. Its InitInstance returns false, and the request it left is
    // counted once events run.
    CRD482App second({hooks.PathOf("RD482")});
    EXPECT_FALSE(second.InitInstance());
    EXPECT_TRUE(AwaitActivations(*app->Instance(), 1));
    EXPECT_TRUE(Frame().isVisible());
}

TEST_F(ShellTest, ALockLeftByAnInstanceThatIsGoneDoesNotBlockTheStart)
{
    {
        SingleInstance first(hooks.Folder(), "RD482");
        ASSERT_TRUE(first.Acquire());
        SingleInstance second(hooks.Folder(), "RD482");
        // Refused while the first one lives. The end of the block destroys both, and the third
        // instance below must then get the lock.
        EXPECT_FALSE(second.Acquire());
    }
    SingleInstance again(hooks.Folder(), "RD482");
    EXPECT_TRUE(again.Acquire());
}

TEST_F(ShellTest, ASocketFileLeftBehindIsReplacedAndOtherFilesAreKept)
{
    const std::string path = SingleInstance::SocketPath(hooks.Folder(), "RD482");
    ASSERT_FALSE(path.empty());
    {
        // A crashed instance's socket: bound, never removed.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path and its terminating zero fit, because SocketPath returns paths shorter than
        // sun_path; the test with the long runtime folder checks that.
        std::strcpy(address.sun_path, path.c_str());
        // bind creates the socket file, and closing the descriptor does not remove it, so the file
        // stays with nobody listening behind it.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    }
    {
        SingleInstance first(hooks.Folder(), "RD482");
        ASSERT_TRUE(first.Acquire());
        // The refused instance is a temporary, gone at the end of the statement. Its request must
        // still arrive at the first one, whose socket must go on working.
        EXPECT_FALSE(SingleInstance(hooks.Folder(), "RD482").Acquire());
        EXPECT_TRUE(AwaitActivations(first, 1));
    }
    EXPECT_FALSE(std::filesystem::exists(path)); // the instance takes its socket away

    WriteWholeFile(path, "not ours");
    {
        SingleInstance first(hooks.Folder(), "RD482");
        EXPECT_TRUE(first.Acquire()); // runs, only cannot be asked to come forward
    }
    // "not ours" is 8 bytes long. A replaced file would have another size, and file_size throws if
    // the file is gone.
    EXPECT_EQ(std::filesystem::file_size(path), 8u);
    std::filesystem::remove(path);
}

TEST_F(ShellTest, ARuntimeFolderTooLongForASocketAddressFallsBackToTheTemporaryFolder)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because setenv may invalidate the pointer getenv returned. Afterwards
    // the pointer is only compared with null, which tells a variable that was unset from one that
    // was empty.
    const std::string savedValue = saved != nullptr ? saved : "";
    std::filesystem::path deep(hooks.Folder());
    // Each round adds 41 characters, the separator and 40 letters. On Linux sun_path holds 108: a
    // folder of 30 characters grows to 71 and then to 112, where the loop ends.
    while (deep.string().size() <= sizeof(sockaddr_un::sun_path))
        deep /= std::string(40, 'r');
    std::filesystem::create_directories(deep);
    ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);

    const std::string path = SingleInstance::SocketPath(hooks.Folder(), "RD482");
    // Strictly less leaves room for the terminating zero. The next check makes sure that the path
    // does not begin with the folder that is too long.
    EXPECT_LT(path.size(), sizeof(sockaddr_un::sun_path));
    EXPECT_NE(path.rfind(deep.string(), 0), 0u);
    {
        SingleInstance first(hooks.Folder(), "RD482");
        ASSERT_TRUE(first.Acquire());
        EXPECT_FALSE(SingleInstance(hooks.Folder(), "RD482").Acquire());
        EXPECT_TRUE(AwaitActivations(first, 1));
    }
    if (saved != nullptr)
        ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

struct ServiceModeCase {
    const char* argument;
    std::vector<std::string> typed; // the access codes typed, one per try
    int warning;                    // the warning shown once granted, 0 for none
    // The expected g_accessLevel. It is 0 for a refused code, but also for -ship, whose code is
    // accepted and shows only in the start mode.
    int level;
    int startMode;
    const char* titleEnd;
};

class ServiceModeStart : public ShellTest, public testing::WithParamInterface<ServiceModeCase> {};

TEST_P(ServiceModeStart, SetsTheLevelAndTheTitle)
{
    const ServiceModeCase& c = GetParam();
    std::size_t tries = 0;
    ScopedModalResponder code(ModalKind::Dialog, CPassInputDlg::kDialogId, [&](const ModalRequest& request) {
        // at() throws if the dialog asks more often than codes are given, and the comparison of
        // tries below catches asking less often. For /KAIHA the first code is refused and the
        // second accepted, so tries ends at 2.
        request.controls->SetDlgItemText(kIdcPassInputEdit, c.typed.at(tries++));
        return static_cast<int>(kIdOk);
    });
    if (c.warning != 0)
        Answer(c.warning, kIdOk);
    ASSERT_TRUE(Start({c.argument}));
    EXPECT_EQ(tries, c.typed.size());
    EXPECT_EQ(g_accessLevel, c.level);
    EXPECT_EQ(g_startMode, c.startMode);
    const std::string title = Frame().windowTitle().toStdString();
    // Only the end of the title is compared. After three refused codes it is "610 Series", which
    // proves that no mode suffix was added.
    EXPECT_EQ(title.substr(title.size() - std::string(c.titleEnd).size()), c.titleEnd);
    EXPECT_EQ(Frame().MainView()->m_pMainInfo->Controls().IsDlgItemVisible(kIdcMainInfoVersionEdit),
              c.level == 2);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ServiceModeStart,
    testing::Values(ServiceModeCase{"-eng", {"tomika-ru"}, 104, 1, 1, "Series(E)"},
                    ServiceModeCase{"/KAIHA", {"wrong", "Morvelintra Gaspek"}, 105, 2, 2, "Series(M)"},
                    ServiceModeCase{"-ship", {"pendarx"}, 0, 0, 4, "Series(SHIP)"},
                    ServiceModeCase{"-eng", {"a", "b", "c"}, 0, 0, 0, "610 Series"}),
    [](const testing::TestParamInfo<ServiceModeCase>& info) {
        // The index keeps the names unique, since level 0 occurs twice: the second case becomes
        // "Case1Level2". The arguments cannot serve as names, because test names allow no dashes
        // or slashes.
        return "Case" + std::to_string(info.index) + "Level" + std::to_string(info.param.level);
    });

} // namespace
