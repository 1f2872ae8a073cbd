/*
 * Drives the Brelm main window without a modal run and without writing to a radio. The fixture
 * fills a folder with sample firmware files and serves a list of serial ports; Open hands both to
 * the dialog and calls OnInitDialog directly. Tests then click controls or call OnTimer and
 * OnWrite, and read the outcome from the controls, CurrentSettings and the record kept by the
 * starter. Message boxes and inner dialogs are answered by responders, which must exist before the
 * action that opens them. WriteAbortFlag and LastWriteResult are globals shared with the dialogs,
 * so TearDown resets them.
 */
#include "BrelmTestSupport.h"

#include "brelm/BrelmStrings.h"
#include "brelm/ui/BrelmDlg.h"
#include "brelm/ui/ConnectTypeDlg.h"
#include "brelm/ui/FolderBrowse.h"
#include "brelm/ui/WritingDlg.h"
#include "common/ui/ComPortEnumeration.h"
#include "core/ProgramGlobals.h"
#include "platform/ui/ModalRun.h"
#include "share/IniFile.h"
#include "support/ActiveWindow.h"
#include "support/ChildProcess.h"
#include "support/PortBoxChecks.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "PseudoTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

namespace brelm_dlg_test {

using namespace brelm_test;

// Records what WRITE hands over instead of writing.
class RecordingStarter : public FirmwareWriteStarter {
public:
    // Works in both directions: startResult and running are set by a test to steer the starter,
    // the other fields are filled by Start. It lives in the fixture because the starter itself is
    // handed over to the dialog.
    struct Record {
        std::vector<WriteThreadParam> started;
        std::size_t blockCount = 0;
        bool startResult = true;
        bool running = false;
        bool writingDialogWasOpen = false;
    };
    explicit RecordingStarter(Record& record) : record_(record) {}
    bool Start(const WriteThreadParam& param, FirmwareWriteObserver& observer) override
    {
        record_.started.push_back(param);
        // The blocks are counted during the call, so no test has to follow the writeInfo pointer
        // after OnWrite has returned.
        record_.blockCount = param.writeInfo->blocks.size();
        // Tells whether the dialog was opened before the write was started, which is the order
        // expected for the MIC/SP jack.
        record_.writingDialogWasOpen = observer.IsWritingDialogOpen();
        // As the loader's answer would: the "Writing" dialog goes once the modal run has begun.
        if (record_.startResult && param.connectPlace == kConnectPlaceMicSpJack)
            QTimer::singleShot(0, [&observer] { observer.CloseWritingDialog(); });
        return record_.startResult;
    }
    // Decides whether Close ends the window or first asks about the write in progress.
    bool IsRunning() const override { return record_.running; }

private:
    Record& record_;
};

// Makes the inherited handlers public, so that tests can call them without a modal run or a click.
class TestBrelmDlg : public CBrelmDlg {
public:
    using CBrelmDlg::CBrelmDlg;
    using CBrelmDlg::OnInitDialog;
    using CBrelmDlg::OnWrite;
};

// Dialogs are locals of the test bodies and are destroyed before the fixture's members, so the
// starter's reference to the record stays valid for as long as a dialog holds it.
class BrelmDlgTest : public testing::Test {
protected:
    void SetUp() override { UsePorts({{"/dev/ttyUSB0", "QIC-20 cable"}}); }
    void TearDown() override
    {
        // The port source and both globals outlive a test; an abort flag left behind would be seen
        // by the next dialog in the same process.
        SetSerialDeviceSource({});
        WriteAbortFlag = kWriteAbortNone;
        LastWriteResult = false;
    }

    // May also be called while a window is open: the next time the ports are listed, the new
    // devices are found.
    void UsePorts(std::vector<SerialDeviceInfo> devices)
    {
        // The source keeps its own copy of the devices, as it is called long after this parameter
        // is gone.
        SetSerialDeviceSource([devices] { return devices; });
    }
    // The age is set after the copy so that it is the final one. It decides which file is selected
    // at the start and how the date column sorts.
    void AddFile(const std::string& sample, const std::string& name, int minutesAgo)
    {
        CopySample(sample, folder.Path() / name);
        fs::last_write_time(folder.Path() / name,
                            fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    }
    // Reads the fixture's comPort and baudRate, so a test changes them before calling. Without a
    // writer the setup's pointer stays empty, which is how the dialog learns that no write can be
    // run.
    std::unique_ptr<TestBrelmDlg> Open(int mode = kFirmwareModeNormal, bool withWriter = true)
    {
        BrelmDialogSetup setup;
        setup.mode = mode;
        setup.programFolder = folder.Slashed();
        setup.settingsPath = folder.File("Brelm.ini");
        // The same folder as programFolder, but passed as a differently formed string, which lets
        // a test tell from CurrentSettings which of the two is in use.
        setup.settings.firmwareFolder = folder.Path().string();
        setup.settings.comPort = comPort;
        setup.settings.baudRate = baudRate;
        setup.title = "Brelm Ver.1.00";
        if (withWriter)
            setup.writer = std::make_unique<RecordingStarter>(record);
        auto dialog = std::make_unique<TestBrelmDlg>(std::move(setup));
        dialog->OnInitDialog();
        return dialog;
    }
    static QTreeWidget& List(TestBrelmDlg& dialog)
    {
        return *dialog.Controls().GetCustom<QTreeWidget>(kIdcFileList);
    }
    static std::vector<std::string> Names(TestBrelmDlg& dialog)
    {
        std::vector<std::string> names;
        for (int i = 0; i < List(dialog).topLevelItemCount(); ++i)
            names.push_back(List(dialog).topLevelItem(i)->text(0).toStdString());
        return names;
    }
    // Gives an empty string when nothing is selected, which no listed file name can be.
    static std::string Selected(TestBrelmDlg& dialog)
    {
        const auto items = List(dialog).selectedItems();
        return items.isEmpty() ? std::string() : items.front()->text(0).toStdString();
    }
    static void Select(TestBrelmDlg& dialog, const std::string& name)
    {
        // The name must be listed exactly once. The old selection is cleared first, so the file
        // chosen is the only one selected.
        const auto items = List(dialog).findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        List(dialog).clearSelection();
        items.front()->setSelected(true);
    }
    static std::vector<std::string> ComboTexts(TestBrelmDlg& dialog, int id)
    {
        std::vector<std::string> texts;
        ComboControl* combo = dialog.Controls().GetComboBox(id);
        for (int i = 0; i < combo->GetCount(); ++i)
            texts.push_back(combo->GetLBText(i));
        return texts;
    }

    ProgramFolder folder;
    RecordingStarter::Record record;
    std::string comPort = "/dev/ttyUSB0";
    int baudRate = 38400;
};

TEST_F(BrelmDlgTest, ModesSetTheTitleAndTheirButtons)
{
    struct Case {
        int mode;
        // Whether a file named Lockwell stands in the program folder. The two manufacture rows
        // differ in this alone: the file conversion button is shown in both but enabled only with
        // the file.
        bool lockwell;
        const char* title;
        bool fileConvShown, fileConvEnabled, dumpShown;
    };
    const Case cases[] = {
        {kFirmwareModeNormal, true, "Brelm Ver.1.00", false, false, false},
        {kFirmwareModeManufacture, true, "Brelm Ver.1.00 (M)", true, true, false},
        {kFirmwareModeManufacture, false, "Brelm Ver.1.00 (M)", true, false, false},
        {kFirmwareModeDump, true, "Brelm Ver.1.00 (D)", false, false, true},
        {kFirmwareModeShip, true, "Brelm Ver.1.00 (SHIP)", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The file is created or removed before Open, since the dialog sets up its buttons while
        // it is being initialised.
        if (c.lockwell)
            WriteText(folder.File("Lockwell"), "");
        else
            fs::remove(folder.File("Lockwell"));
        auto dialog = Open(c.mode);
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.title);
        EXPECT_EQ(dialog->Controls().IsDlgItemVisible(kIdcFileConv), c.fileConvShown);
        EXPECT_EQ(dialog->Controls().IsDlgItemEnabled(kIdcFileConv), c.fileConvEnabled);
        EXPECT_EQ(dialog->Controls().IsDlgItemVisible(kIdcDump), c.dumpShown);
        // The dump button has no state between: where it is hidden it must be disabled as well.
        EXPECT_EQ(dialog->Controls().IsDlgItemEnabled(kIdcDump), c.dumpShown);
        EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcWrite), "&WRITE");
    }
}

TEST_F(BrelmDlgTest, WriteIsUnavailableWithoutAWriteRun)
{
    auto dialog = Open(kFirmwareModeNormal, false);
    EXPECT_FALSE(dialog->Controls().IsDlgItemEnabled(kIdcWrite));
    // The click is tried although the button is disabled, to show that it cannot reach the writer
    // either way.
    dialog->Controls().ClickDlgButton(kIdcWrite);
    EXPECT_TRUE(record.started.empty());
}

TEST_F(BrelmDlgTest, OpensOnTheNewestFileAndShowsItsHeader)
{
    AddFile("family0.brm", "older.brm", 120);
    // Neither the first nor the last file created, so selecting it must come from its modification
    // time.
    AddFile("family1.brm", "newest.brm", 1);
    // The capitals in the extension are intended: the count of 3 below holds only if .BRM is
    // listed like .brm.
    AddFile("family2.brm", "oldest.BRM", 600);
    auto dialog = Open();
    EXPECT_EQ(Names(*dialog).size(), 3u);
    EXPECT_EQ(Selected(*dialog), "newest.brm");
    const std::string header = dialog->Controls().GetDlgItemText(kIdcHeaderBox);
    EXPECT_NE(header.find("[PRODUCT NAME   ] RD482 test firmware"), std::string::npos);
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcStatusBar), folder.Path().string());
}

// The picture stands at its place with its magenta ground left out, and nothing covers it; the window
// carries the icon the window system shows while it is minimised.
TEST_F(BrelmDlgTest, TheWindowDrawsItsPictureAndCarriesItsIcon)
{
    auto dialog = Open();
    // The window is never shown, so it gets its size here; grab then draws it without a screen.
    dialog->resize(dialog->sizeHint());
    const QImage shot = dialog->grab().toImage();
    const QImage picture(":/brelm/BrelmPicture.xpm");
    ASSERT_FALSE(picture.isNull());
    const QColor ground = dialog->palette().color(QPalette::Window);
    int transparent = 0;
    // Each picture pixel (x, y) is compared with the window pixel at kPicturePosition plus (x, y).
    // A pixel in the transparent colour must show the window's ground, any other its own colour,
    // so a control lying over the picture would be noticed.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor drawn = picture.pixelColor(x, y);
            const bool clear = drawn.rgb() == CBrelmDlg::kPictureTransparentColour;
            transparent += clear;
            ASSERT_EQ(shot.pixelColor(CBrelmDlg::kPicturePosition + QPoint(x, y)), clear ? ground : drawn)
                << x << "," << y;
        }
    // Without a single transparent pixel the loop would never have tested that the ground shows
    // through.
    EXPECT_GT(transparent, 0);

    const QImage icon(":/brelm/BrelmIcon.xpm");
    ASSERT_FALSE(dialog->windowIcon().isNull());
    // Both images are brought to one format first, because images of different formats can compare
    // unequal even when they look the same.
    EXPECT_EQ(dialog->windowIcon().pixmap(icon.size()).toImage().convertToFormat(QImage::Format_ARGB32),
              icon.convertToFormat(QImage::Format_ARGB32));
}

TEST_F(BrelmDlgTest, BrowseListsTheChosenFolderAndAVanishedFolderGivesWayToTheProgramFolder)
{
    AddFile("family0.brm", "home.brm", 1);
    // The second folder lies inside the program folder. Its file must not show up when the program
    // folder is listed, and home.brm must not show up here.
    const fs::path other = folder.Path() / "other";
    fs::create_directories(other);
    CopySample("family1.brm", other / "away.brm");
    auto dialog = Open();
    {
        // Types the path into the browse dialog and confirms it, as a user would.
        ScopedModalResponder browse(ModalKind::Dialog, kFolderBrowseDialogId, [&](const ModalRequest& r) {
            EXPECT_EQ(r.text, "Please select the Brelm file folder.");
            r.controls->SetDlgItemText(kIdcBrowseFolder, other.string());
            return kIdOk;
        });
        dialog->Controls().ClickDlgButton(kIdcBrowse);
    }
    EXPECT_EQ(Names(*dialog), std::vector<std::string>{"away.brm"});
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcStatusBar), other.string());
    EXPECT_EQ(dialog->CurrentSettings().firmwareFolder, other.string());

    // The folder disappears while it is the current one; the window notices at the next Reload.
    fs::remove_all(other);
    dialog->Controls().ClickDlgButton(kIdcReload);
    EXPECT_EQ(Names(*dialog), std::vector<std::string>{"home.brm"});
    // Expects the string given as programFolder, not the one given as firmwareFolder, so the value
    // comes from the fallback and not from the first settings.
    EXPECT_EQ(dialog->CurrentSettings().firmwareFolder, folder.Slashed());
}

TEST_F(BrelmDlgTest, ColumnClicksSortDescendingThenAscending)
{
    // Age and name run in opposite directions: c.brm is 1 minute old, b.brm 120 and a.brm 600.
    // Newest first is therefore c, b, a, and the names in descending order give the same.
    AddFile("family0.brm", "b.brm", 120);
    AddFile("family0.brm", "c.brm", 1);
    AddFile("family0.brm", "a.brm", 600);
    auto dialog = Open();
    QHeaderView* header = List(*dialog).header();
    // Column 1 holds the date. The signal is emitted by hand, as the window is not on screen to be
    // clicked.
    emit header->sectionClicked(1);
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"c.brm", "b.brm", "a.brm"}));
    emit header->sectionClicked(1);
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"a.brm", "b.brm", "c.brm"}));
    // The list stands in ascending order here, yet a click on another column starts with
    // descending again instead of just turning the direction round.
    emit header->sectionClicked(0);
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"c.brm", "b.brm", "a.brm"}));
}

TEST_F(BrelmDlgTest, TheListFollowsFilesAddedAndDeleted)
{
    AddFile("family0.brm", "keep.brm", 120);
    AddFile("family1.brm", "drop.brm", 60);
    auto dialog = Open();
    Select(*dialog, "keep.brm");
    ASSERT_FALSE(dialog->Controls().GetDlgItemText(kIdcHeaderBox).empty());

    AddFile("family1.brm", "added.brm", 1);
    // Called directly in place of a timer tick. The added file is the newest, but the selection
    // may not jump to it as it does when the window opens.
    dialog->OnTimer();
    EXPECT_EQ(Names(*dialog).size(), 3u);
    EXPECT_EQ(Selected(*dialog), "keep.brm");
    EXPECT_FALSE(dialog->Controls().GetDlgItemText(kIdcHeaderBox).empty());

    Select(*dialog, "drop.brm");
    fs::remove(folder.Path() / "drop.brm");
    // When the selected file is gone, no neighbour takes its place: the selection and the header
    // box both become empty.
    dialog->OnTimer();
    EXPECT_EQ(Names(*dialog).size(), 2u);
    EXPECT_EQ(Selected(*dialog), "");
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcHeaderBox), "");
}

TEST_F(BrelmDlgTest, ABrokenFileShowsItsMessageAndNoHeader)
{
    AddFile("family0.brm", "good.brm", 120);
    auto dialog = Open();
    // The file exists just long enough for one tick to list it. It is then removed without another
    // tick, so the list still offers a name that can no longer be opened.
    WriteText(folder.File("gone.brm"), "");
    dialog->OnTimer();
    fs::remove(folder.File("gone.brm"));
    int shown = 0;
    ScopedModalResponder cannotOpen(ModalKind::Message, kStrFileCannotOpen, [&](const ModalRequest&) {
        ++shown;
        return kIdOk;
    });
    // Selecting is enough to read the file, so the message appears here without WRITE.
    Select(*dialog, "gone.brm");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcHeaderBox), "");
}

// WRITE without a selected file reads no file: it says the file cannot be opened, as for a vanished one.
TEST_F(BrelmDlgTest, WriteWithoutASelectedFileSaysItCannotBeOpened)
{
    AddFile("family0.brm", "firmware.brm", 1);
    auto dialog = Open();
    // The only file is selected when the window opens, so the state under test has to be made by
    // hand.
    List(*dialog).clearSelection();
    ASSERT_EQ(Selected(*dialog), "");
    std::vector<std::string> shown;
    ScopedModalResponder cannotOpen(ModalKind::Message, kStrFileCannotOpen, [&](const ModalRequest& r) {
        shown.push_back(r.text);
        return kIdOk;
    });
    dialog->OnWrite();
    EXPECT_EQ(shown, std::vector<std::string>{"The file cannot be opened."});
    EXPECT_TRUE(record.started.empty());
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcHeaderBox), "");
}

// A FIFO named like the newest firmware file neither stops the window from opening nor is listed.
TEST_F(BrelmDlgTest, AFifoInTheFolderIsNotListedAndTheWindowOpens)
{
    AddFile("family0.brm", "firmware.brm", 10);
    // Made just now and thus newer than firmware.brm with its 10 minutes, so it would be selected
    // first if it were listed.
    ASSERT_EQ(::mkfifo(folder.File("newest.brm").c_str(), 0600), 0);
    // Opening a FIFO for reading waits until a writer comes. In a child with a time limit such a
    // wait ends as a failed test and does not hold up the whole run.
    const int exitCode = RunInChild(
        [&] {
            auto dialog = Open();
            return Names(*dialog) == std::vector<std::string>{"firmware.brm"} &&
                   Selected(*dialog) == "firmware.brm";
        },
        {.timeoutSeconds = 10});
    EXPECT_EQ(exitCode, 0);
}

TEST_F(BrelmDlgTest, PortsCablesAndBaudRatesFollowTheSelection)
{
    AddFile("family0.brm", "mobile.brm", 120);
    // The newer file is selected at the start, so the first baud rates checked are those of the
    // portable one.
    AddFile("family1.brm", "portable.brm", 1);
    UsePorts({{"/dev/ttyUSB0", "QIC-20 cable"}, {"/dev/ttyUSB1", "QIC-22"}});
    auto dialog = Open();
    EXPECT_EQ(ComboTexts(*dialog, kIdcComPort),
              (std::vector<std::string>{"ttyUSB0 (QIC-20)", "ttyUSB1 (QIC-22)"}));
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcCableText), "QIC-20 Series");
    EXPECT_EQ(ComboTexts(*dialog, kIdcBaudRate),
              (std::vector<std::string>{" 38400 bps", " 57600 bps", "115200 bps"}));
    // The rates depend on the file as well as the cable: with the same QIC-20 the mobile file
    // loses 57600.
    Select(*dialog, "mobile.brm");
    EXPECT_EQ(ComboTexts(*dialog, kIdcBaudRate), (std::vector<std::string>{" 38400 bps", "115200 bps"}));

    auto* port = dialog->Controls().GetCustom<QComboBox>(kIdcComPort);
    port->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // test sends it.
    emit port->activated(1);
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcCableText), "QIC-22 Series");
    EXPECT_EQ(ComboTexts(*dialog, kIdcBaudRate),
              (std::vector<std::string>{" 38400 bps", "115200 bps", "230400 bps"}));
    EXPECT_EQ(dialog->CurrentSettings().comPort, "/dev/ttyUSB1");

    UsePorts({});
    // Opening the list looks for ports again. With no device left, the box shows "Not Found" and
    // the cable text is emptied.
    port->showPopup();
    port->hidePopup();
    EXPECT_EQ(ComboTexts(*dialog, kIdcComPort), (std::vector<std::string>{"Not Found"}));
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcCableText), "");
    // The port RD482 named is kept for the next start even while no device is there.
    EXPECT_EQ(dialog->CurrentSettings().comPort, "/dev/ttyUSB1");
}

// The simulated loader's pseudo-terminal, typed into the port box, becomes the port (kept for the next
// start); a path that is no terminal is refused with the reason and the port stays.
TEST_F(BrelmDlgTest, ATypedPseudoTerminalBecomesThePortAndAnythingElseIsRefused)
{
    // Must stay open for the whole test, since its slave path is what gets typed as the port.
    radiosim::PseudoTerminal line;
    ASSERT_TRUE(line.Open());
    auto dialog = Open();
    std::vector<std::string> refusals;
    ScopedModalResponder refused(ModalKind::Message, kStrPortOpenError, [&refusals](const ModalRequest& r) {
        refusals.push_back(r.text);
        return static_cast<int>(kIdOk);
    });
    auto* port = dialog->Controls().GetCustom<QComboBox>(kIdcComPort);
    ASSERT_TRUE(port->isEditable());
    const auto type = [port](const std::string& text) {
        port->setEditText(QString::fromStdString(text));
        // Setting the text does not count as finished input; this signal is what Enter or leaving
        // the box would send.
        emit port->lineEdit()->editingFinished();
    };
    // An existing file that can be opened, so the refusal must come from the check for a terminal
    // and not from a missing path.
    type("/etc/hosts");
    EXPECT_EQ(refusals,
              std::vector<std::string>{"Error : 01\nComm Port Open Error\n/etc/hosts: not a serial port"});
    EXPECT_EQ(dialog->CurrentSettings().comPort, "/dev/ttyUSB0");
    EXPECT_EQ(port->currentText().toStdString(), "ttyUSB0 (QIC-20)");

    type(line.SlavePath());
    // Names in the box leave out "/dev/": a slave path of /dev/pts/5 is shown as pts/5, while the
    // settings keep the full path.
    const std::string name = line.SlavePath().substr(std::string("/dev/").size());
    EXPECT_EQ(ComboTexts(*dialog, kIdcComPort), (std::vector<std::string>{"ttyUSB0 (QIC-20)", name}));
    EXPECT_EQ(port->currentText().toStdString(), name);
    // A pseudo-terminal carries no product name that points to a QIC-20 or QIC-22, so the cable is
    // shown as QIC-6.
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcCableText), "QIC-6");
    EXPECT_EQ(dialog->CurrentSettings().comPort, line.SlavePath());
    EXPECT_EQ(refusals.size(), 1u);
}

// The port box shows a long port name whole, whatever the box held when the window opened (a port, or
// "Not Found" when no port was there yet) and in a large desktop font too.
TEST_F(BrelmDlgTest, ThePortBoxShowsALongPortNameWhole)
{
    // Keeps the application font and puts it back in its destructor, so it is restored even if an
    // assertion leaves the test early.
    const struct DesktopFont {
        QFont font = QApplication::font();
        ~DesktopFont() { QApplication::setFont(font); }
    } desktop;
    const struct {
        bool portsAtStart;
        int pointSize; // 0: the desktop's
    } cases[] = {{true, 0}, {false, 0}, {false, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.portsAtStart) + " " + std::to_string(c.pointSize));
        // Starts from the kept font in each round, as the application font may still be the one
        // set by the round before.
        QFont font = desktop.font;
        if (c.pointSize != 0)
            font.setPointSize(c.pointSize);
        // Set before the window is built, so the port box is laid out with the font under test.
        QApplication::setFont(font);
        UsePorts(c.portsAtStart ? std::vector<SerialDeviceInfo>{{"/dev/ttyS0", ""}}
                                : std::vector<SerialDeviceInfo>{});
        auto dialog = Open(kFirmwareModeManufacture);
        ASSERT_TRUE(ShowActive(*dialog));
        ExpectPortBoxShowsTheWidestNamesWhole(*dialog->Controls().GetCustom<QComboBox>(kIdcComPort));
    }
}

// Close carries the default frame; Enter and Escape still leave the window as it is.
TEST_F(BrelmDlgTest, CloseIsTheDefaultButtonAndEnterAndEscapeDoNothing)
{
    auto dialog = Open();
    ASSERT_TRUE(ShowActive(*dialog));
    // Gives the keys to the list and not to a button, which could take Enter as its own press.
    List(*dialog).setFocus();
    const auto button = [&dialog](int id) { return dialog->Controls().GetCustom<QPushButton>(id); };
    EXPECT_TRUE(button(kIdcCloseButton)->isDefault());
    for (const int id : {kIdcReload, kIdcBrowse, kIdcWrite})
        EXPECT_FALSE(button(id)->isDefault()) << id;
    PressKeyOnFocus(Qt::Key_Return);
    PressKeyOnFocus(Qt::Key_Escape);
    EXPECT_FALSE(dialog->HasEnded());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(fs::exists(folder.File("Brelm.ini"))) << "Close was not pressed";
}

// One press of WRITE with its expected outcome. Where starts is false, the last four fields are
// not compared, so those rows carry zeros and an empty path.
struct WriteCase {
    const char* name;
    const char* sample;
    int mode;
    std::vector<SerialDeviceInfo> ports;
    int baudRate;
    int place;     // answered in the connection-place dialog; -1: the dialog must not open
    int messageId; // the message WRITE shows first; 0 none
    bool starts;
    int cableType;    // of the write started
    int connectPlace; // of the write started
    int stopBits;
    const char* devicePath;
};

TEST_F(BrelmDlgTest, WriteChecksFileConnectionPlaceCableAndBaudRate)
{
    // The three port lists differ only in the device description, from which the cable is
    // recognised; an empty one counts as a plain serial cable.
    const std::vector<SerialDeviceInfo> qic20 = {{"/dev/ttyUSB0", "QIC-20 cable"}};
    const std::vector<SerialDeviceInfo> qic22 = {{"/dev/ttyUSB0", "QIC-22"}};
    const std::vector<SerialDeviceInfo> plain = {{"/dev/ttyUSB0", ""}};
    // At the MIC/SP jack the rows above 38400 baud are refused, each cable with its own message,
    // and the rows at 38400 start with 1 stop bit instead of 2. There QIC-20 is passed on as
    // kCableQic2xMicSpJack. Ship mode neither warns nor asks for the place.
    const WriteCase cases[] = {
        {"file without blocks", "header_only.brm", 0, qic20, 38400, -1, kStrFileMalformed, false, 0, 0, 0,
         ""},
        {"mobile file warns of the microphone jack", "family0.brm", 0, qic20, 38400, -1, kStrMicJackPower,
         true, kCableQic20, kConnectPlaceNotAsked, 2, "/dev/ttyUSB0"},
        {"mobile file in ship mode", "family0.brm", 3, qic20, 38400, -1, 0, true, kCableQic20,
         kConnectPlaceNotAsked, 2, "/dev/ttyUSB0"},
        {"portable on the option board", "family1.brm", 0, qic20, 115200, 0, 0, true, kCableQic20,
         kConnectPlaceOptionBoard, 2, "/dev/ttyUSB0"},
        {"portable in ship mode asks nothing", "family1.brm", 3, qic22, 230400, -1, 0, true,
         kCableQic22OptionBoard, kConnectPlaceOptionBoard, 2, "/dev/ttyUSB0"},
        {"MIC/SP, QIC-20 at 115200", "family1.brm", 0, qic20, 115200, 1, kStrMicSpQic20Baud, false, 0, 0, 0,
         ""},
        {"MIC/SP, QIC-22 at 230400", "family1.brm", 0, qic22, 230400, 1, kStrMicSpQic22Baud, false, 0, 0, 0,
         ""},
        {"MIC/SP, QIC-6 at 57600", "family1.brm", 0, plain, 57600, 1, kStrMicSpQic6Baud, false, 0, 0, 0, ""},
        {"MIC/SP, QIC-20 at 38400", "family1.brm", 0, qic20, 38400, 1, 0, true, kCableQic2xMicSpJack,
         kConnectPlaceMicSpJack, 1, "/dev/ttyUSB0"},
        {"MIC/SP, QIC-6 at 38400", "family1.brm", 0, plain, 38400, 1, 0, true, kCablePlainSerial,
         kConnectPlaceMicSpJack, 1, "/dev/ttyUSB0"},
        {"no port: the run gets no device",
         "family1.brm",
         0,
         {},
         38400,
         0,
         0,
         true,
         kCablePlainSerial,
         kConnectPlaceOptionBoard,
         2,
         ""},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        // Emptying the folder removes the previous row's Brelm.ini too, so a connection place
        // remembered there cannot influence this row.
        fs::remove_all(folder.Path());
        fs::create_directories(folder.Path());
        AddFile(c.sample, "firmware.brm", 1);
        UsePorts(c.ports);
        // Ports and baud rate are read while the window opens, so both are set before Open.
        baudRate = c.baudRate;
        auto dialog = Open(c.mode);
        ASSERT_EQ(Selected(*dialog), "firmware.brm");
        int placeAsked = 0;
        ScopedModalResponder place(ModalKind::Dialog, CConnectTypeDlg::kDialogId, [&](const ModalRequest& r) {
            ++placeAsked;
            // The index chosen is the place itself: 0 is the option board connector, 1 the MIC/SP
            // jack. Rows with -1 must never get here, which placeAsked checks.
            r.controls->SetDlgItemCurSel(kIdcConnectTypeCombo, c.place);
            return kIdOk;
        });
        int message = 0;
        // Answers only the message expected by the row and notes its id; in rows without one,
        // message must stay 0.
        ScopedModalResponder shown(ModalKind::Message, c.messageId, [&](const ModalRequest& r) {
            message = r.id;
            return kIdOk;
        });
        dialog->OnWrite();
        EXPECT_EQ(placeAsked, c.place >= 0 ? 1 : 0);
        EXPECT_EQ(message, c.messageId);
        ASSERT_EQ(record.started.size(), c.starts ? 1u : 0u);
        if (!c.starts) {
            // A refused write must leave WRITE usable, so that the user can correct the choice and
            // try again.
            EXPECT_TRUE(dialog->Controls().IsDlgItemEnabled(kIdcWrite));
            continue;
        }
        const WriteThreadParam& param = record.started.front();
        EXPECT_EQ(param.cableType, c.cableType);
        EXPECT_EQ(param.connectPlace, c.connectPlace);
        EXPECT_EQ(param.stopBits, c.stopBits);
        EXPECT_EQ(param.devicePath, c.devicePath);
        EXPECT_EQ(param.baudRate, c.baudRate);
        EXPECT_EQ(param.applicationMode, c.mode);
        // Both samples used by the starting rows have 4 blocks, and the progress bar below must
        // have one step for each.
        EXPECT_EQ(record.blockCount, 4u);
        // Only the MIC/SP jack opens the "Writing" dialog. The starter closes it through a timer,
        // without which OnWrite would not return.
        EXPECT_EQ(record.writingDialogWasOpen, c.connectPlace == kConnectPlaceMicSpJack);
        EXPECT_EQ(dialog->Controls().GetCustom<QProgressBar>(kIdcProgress)->maximum(), 4);
        // The controls stay disabled until the write run gives them back.
        EXPECT_FALSE(dialog->Controls().IsDlgItemEnabled(kIdcWrite));
        EXPECT_FALSE(dialog->Controls().IsDlgItemEnabled(kIdcFileList));
        // Stands for the end of the write run, which gives the controls back; the starter itself
        // never does.
        dialog->EnableControls();
        EXPECT_TRUE(dialog->Controls().IsDlgItemEnabled(kIdcWrite));
    }
}

TEST_F(BrelmDlgTest, AWriteThatCannotStartSaysSoAndGivesTheControlsBack)
{
    AddFile("family0.brm", "firmware.brm", 1);
    record.startResult = false;
    // Ship mode, because a mobile file in normal mode would first show the microphone jack
    // warning, for which no responder is installed here.
    auto dialog = Open(kFirmwareModeShip);
    int shown = 0;
    ScopedModalResponder notStarted(ModalKind::Message, kStrWriteNotStarted, [&](const ModalRequest&) {
        ++shown;
        return kIdOk;
    });
    dialog->OnWrite();
    EXPECT_EQ(shown, 1);
    // The controls were disabled before the start was tried, so the failure path has to enable
    // them again.
    EXPECT_TRUE(dialog->Controls().IsDlgItemEnabled(kIdcWrite));
    EXPECT_TRUE(dialog->Controls().IsDlgItemEnabled(kIdcReload));
}

TEST_F(BrelmDlgTest, ClosingDuringAWriteAsksAndOnlyStopsTheWrite)
{
    // Makes the starter report a write in progress although none was begun; Close looks only at
    // IsRunning.
    record.running = true;
    auto dialog = Open();
    // Cancel comes first because it must leave everything as it was, so the same window can be
    // asked again and answered with OK.
    for (const int answer : {kIdCancel, kIdOk}) {
        int seenFlag = 99;
        ScopedModalResponder question(ModalKind::Message, kStrConfirmExit, [&](const ModalRequest&) {
            // Read while the question is open: the writer has to be paused already, before the
            // user has decided.
            seenFlag = WriteAbortFlag;
            return answer;
        });
        dialog->Controls().ClickDlgButton(kIdcCloseButton);
        EXPECT_EQ(seenFlag, kWriteAbortPaused);
        // Cancel takes the pause back and the write goes on; OK asks the writer to exit. In both
        // cases the window stays, as ending it is left for after the write.
        EXPECT_EQ(WriteAbortFlag, answer == kIdOk ? kWriteAbortExit : kWriteAbortNone);
        EXPECT_FALSE(dialog->HasEnded());
    }
    EXPECT_FALSE(fs::exists(folder.File("Brelm.ini")));
    // Cleared before the dialog is destroyed at the end of the test.
    record.running = false;
}

TEST_F(BrelmDlgTest, OnlyTheCloseButtonLeavesTheLastResult)
{
    {
        auto dialog = Open();
        // Closes the window the way the window system does. It ends as with the button, but no
        // result is written.
        dialog->close();
        EXPECT_TRUE(dialog->HasEnded());
        EXPECT_FALSE(fs::exists(folder.File("Brelm.ini")));
    }
    // The result of the last write is global and not part of the dialog. The value true has to
    // reach Brelm.ini as "1".
    LastWriteResult = true;
    auto dialog = Open();
    dialog->Controls().ClickDlgButton(kIdcCloseButton);
    EXPECT_TRUE(dialog->HasEnded());
    EXPECT_EQ(IniFile::Load(folder.File("Brelm.ini")).GetString("RETURN_CODE", "LAST_RESULT", "?"), "1");
}

TEST_F(BrelmDlgTest, TheConnectionPlaceIsRememberedWithItsWarning)
{
    const std::string ini = folder.File("Brelm.ini");
    bool warningShown = true;
    std::vector<std::string> places;
    {
        // The inner block ends this responder before the second one for the same dialog is
        // installed.
        ScopedModalResponder choose(
            ModalKind::Dialog, CConnectTypeDlg::kDialogId, [&](const ModalRequest& r) {
                // Nothing is stored yet, so the dialog opens on the option board and the warning
                // must be hidden.
                warningShown = r.controls->IsDlgItemVisible(kIdcConnectTypeWarning);
                auto* combo = qobject_cast<QComboBox*>(r.controls->GetWidget(kIdcConnectTypeCombo));
                for (int i = 0; i < combo->count(); ++i)
                    places.push_back(combo->itemText(i).toStdString());
                combo->setCurrentIndex(1);
                // Sent by hand as a user's choice would send it; the warning appears in answer to
                // it, before the dialog is confirmed.
                emit combo->activated(1);
                EXPECT_TRUE(r.controls->IsDlgItemVisible(kIdcConnectTypeWarning));
                return kIdOk;
            });
        int place = -1;
        EXPECT_EQ(RunConnectTypeDialog(ini, place, nullptr), kIdOk);
        EXPECT_EQ(place, kConnectPlaceMicSpJack);
    }
    EXPECT_FALSE(warningShown);
    EXPECT_EQ(places, (std::vector<std::string>{"Option Board Connector", "MIC/SP Jack"}));
    EXPECT_EQ(IniFile::Load(ini).GetString("Initialize", "CONNECTTYPE", "?"), "1");

    ScopedModalResponder cancel(ModalKind::Dialog, CConnectTypeDlg::kDialogId, [&](const ModalRequest& r) {
        // Nothing is chosen this time: the warning is visible at once because CONNECTTYPE=1 was
        // read back from the settings.
        warningShown = r.controls->IsDlgItemVisible(kIdcConnectTypeWarning);
        return kIdCancel;
    });
    int place = 0;
    EXPECT_EQ(RunConnectTypeDialog(ini, place, nullptr), kIdCancel);
    // Cancel gives kConnectPlaceNotAsked and not the remembered place, so a caller cannot take it
    // for an answer.
    EXPECT_EQ(place, kConnectPlaceNotAsked);
    EXPECT_TRUE(warningShown);
}

TEST_F(BrelmDlgTest, WritingDialogCancelAsksTheWriterToStop)
{
    CWritingDlg writing;
    // Cancel only sets the flag. The dialog stays open until the writer has reacted and closes it
    // through CloseFromWriter.
    writing.PressButton(kIdCancel);
    EXPECT_EQ(WriteAbortFlag, kWriteAbortCancel);
    EXPECT_FALSE(writing.HasEnded());
    writing.CloseFromWriter();
    EXPECT_TRUE(writing.HasEnded());
    // The result is kIdCancel also when the writer closes the dialog, so it does not tell whether
    // the user cancelled.
    EXPECT_EQ(writing.result(), kIdCancel);
}

} // namespace brelm_dlg_test
