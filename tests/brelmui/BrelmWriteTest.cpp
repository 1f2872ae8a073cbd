// WRITE from the main window to the simulated boot loader: the real write thread, its messages and the
// "Writing" dialog on the UI thread.
#include "BrelmTestSupport.h"

#include "LoaderSimulator.h"
#include "brelm/BrelmStrings.h"
#include "brelm/FirmwareComCommand.h"
#include "brelm/ui/BrelmDlg.h"
#include "brelm/ui/FirmwareWriteStarter.h"
#include "brelm/ui/WritingDlg.h"
#include "common/ui/ComPortEnumeration.h"
#include "platform/ui/ModalRun.h"
#include "support/ActiveWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace brelm_write_test {

using namespace brelm_test;

constexpr int kCheckSumCorrect = 178;

class WriteTestDlg : public CBrelmDlg {
public:
    using CBrelmDlg::CBrelmDlg;
    using CBrelmDlg::OnInitDialog;
    using CBrelmDlg::OnWrite;
};

// The "Writing" dialog while it is open.
CWritingDlg* OpenWritingDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* writing = dynamic_cast<CWritingDlg*>(widget); writing && writing->isVisible())
            return writing;
    return nullptr;
}

class BrelmWriteTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetSerialDeviceSource([] { return std::vector<SerialDeviceInfo>{}; });
        WriteAbortFlag = kWriteAbortNone;
        LastWriteResult = false;
    }
    void TearDown() override
    {
        SetSerialDeviceSource({});
        WriteAbortFlag = kWriteAbortNone;
        LastWriteResult = false;
    }

    // A loader for the file's product on a plain serial line; the window is told its port as RD482 would.
    // Behind a QIC-20 cable the window is told nothing: the person types the port.
    std::unique_ptr<WriteTestDlg> Prepare(const std::string& sample, loadersim::Place place, int mode,
                                          bool qic20Cable = false)
    {
        CopySample(sample, folder.Path() / "firmware.brm");
        EXPECT_EQ(file.ReadFile(kSampleDir + "/" + sample), kFirmwareFileOk);
        file.BuildBlocks();
        loadersim::LoaderConfig config;
        config.place = place;
        config.wireTime = false;
        config.qic20Cable = qic20Cable;
        config.flashCommand = kFirmwareFlashCommand;
        std::copy_n(file.WriteInfo().productCode.begin(), 16, config.productCode.begin());
        loader = std::make_unique<loadersim::LoaderSimulator>(config);
        EXPECT_TRUE(loader->Start());

        BrelmDialogSetup setup;
        setup.mode = mode;
        setup.programFolder = folder.Slashed();
        setup.settingsPath = folder.File("Brelm.ini");
        setup.settings.firmwareFolder = folder.Path().string();
        setup.settings.comPort = qic20Cable ? std::string() : loader->DevicePath();
        setup.title = "Brelm";
        setup.writer = MakeFirmwareWriteStarter();
        auto dialog = std::make_unique<WriteTestDlg>(std::move(setup));
        dialog->OnInitDialog();
        return dialog;
    }

    // Types the text over what the shown window's port box holds, as a person does, and leaves with Tab.
    static void TypeIntoPortBox(WriteTestDlg& dialog, const std::string& text)
    {
        auto* box = dialog.Controls().GetCustom<QComboBox>(kIdcComPort);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box) << "the box takes the keys for its edit field";
        PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        TypeOnFocus(text);
        PressKeyOnFocus(Qt::Key_Tab);
    }

    // A click on WRITE in the shown window, the MIC/SP warning answered: the write ends with the checksum
    // message and the loader holds every block of the file.
    void ClickWriteExpectingTheFileInTheFlash(WriteTestDlg& dialog)
    {
        ScopedModalResponder jackWarning(ModalKind::Message, kStrMicJackPower,
                                         [](const ModalRequest&) { return static_cast<int>(kIdOk); });
        std::string complete;
        ScopedModalResponder done(ModalKind::Message, kCheckSumCorrect, [&](const ModalRequest& r) {
            complete = r.text;
            return kIdOk;
        });
        QTest::mouseClick(dialog.Controls().GetWidget(kIdcWrite), Qt::LeftButton);
        ASSERT_TRUE(WaitForWriteEnd(dialog));
        EXPECT_EQ(complete.rfind("CheckSum is correct. (", 0), 0u) << complete;
        for (const FirmwareBlock& block : file.WriteInfo().blocks) {
            const auto written = loader->FlashBlock(block.number);
            ASSERT_TRUE(written.has_value()) << block.number;
            EXPECT_TRUE(std::equal(block.data.begin(), block.data.end(), written->begin())) << block.number;
        }
        EXPECT_TRUE(LastWriteResult);
    }

    // Runs the UI thread's loop until the write thread has ended.
    static bool WaitForWriteEnd(WriteTestDlg& dialog)
    {
        QElapsedTimer clock;
        clock.start();
        while (dialog.IsWriting() && clock.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents(); // the calls the thread queued last
        return !dialog.IsWriting();
    }

    ProgramFolder folder;
    FWFileInfo file;
    std::unique_ptr<loadersim::LoaderSimulator> loader;
};

TEST_F(BrelmWriteTest, OptionBoardWriteFillsTheFlashAndReportsTheChecksum)
{
    auto dialog = Prepare("family0.brm", loadersim::Place::OptionBoard, kFirmwareModeShip);
    std::string complete;
    ScopedModalResponder done(ModalKind::Message, kCheckSumCorrect, [&](const ModalRequest& r) {
        complete = r.text;
        return kIdOk;
    });
    dialog->OnWrite();
    ASSERT_TRUE(WaitForWriteEnd(*dialog));
    EXPECT_EQ(complete.rfind("CheckSum is correct. (", 0), 0u) << complete;
    EXPECT_NE(complete.find("\n\nClose the Brelm."), std::string::npos);
    for (const FirmwareBlock& block : file.WriteInfo().blocks) {
        const auto written = loader->FlashBlock(block.number);
        ASSERT_TRUE(written.has_value()) << block.number;
        EXPECT_TRUE(std::equal(block.data.begin(), block.data.end(), written->begin())) << block.number;
    }
    EXPECT_TRUE(LastWriteResult);
    EXPECT_TRUE(dialog->Controls().IsDlgItemEnabled(kIdcWrite));
    EXPECT_EQ(dialog->Controls().GetCustom<QProgressBar>(kIdcProgress)->value(), 0);
}

// The trial with a QIC-20 cable: the loader's device typed into the port box as the list shows a port on
// that cable, Tab, then WRITE; the blocks go through the cable's frames.
TEST_F(BrelmWriteTest, APortTypedWithItsQic20CableWritesThroughTheCable)
{
    auto dialog = Prepare("family0.brm", loadersim::Place::OptionBoard, kFirmwareModeNormal, true);
    ASSERT_TRUE(ShowActive(*dialog));
    const std::string typed = loader->DevicePath().substr(std::string("/dev/").size()) + " (QIC-20)";
    TypeIntoPortBox(*dialog, typed);
    EXPECT_EQ(dialog->Controls().GetCustom<QComboBox>(kIdcComPort)->currentText().toStdString(), typed);
    EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcCableText), "QIC-20 Series");
    EXPECT_EQ(dialog->CurrentSettings().comPort, loader->DevicePath());
    ClickWriteExpectingTheFileInTheFlash(*dialog);
}

// What is typed is the port: a port once typed with the QIC-20 cable and then typed without a cable is the
// plain line the enumeration knows it as again, by its name or its path, and a WRITE to a loader on a plain
// line goes through.
TEST_F(BrelmWriteTest, APortTypedAgainWithoutItsCableIsAPlainPortAgain)
{
    auto dialog = Prepare("family0.brm", loadersim::Place::OptionBoard, kFirmwareModeNormal);
    ASSERT_TRUE(ShowActive(*dialog));
    const std::string name = loader->DevicePath().substr(std::string("/dev/").size());
    for (const std::string& again : {name, loader->DevicePath()}) {
        SCOPED_TRACE(again);
        TypeIntoPortBox(*dialog, name + " (QIC-20)");
        EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcCableText), "QIC-20 Series");
        TypeIntoPortBox(*dialog, again);
        EXPECT_EQ(dialog->Controls().GetCustom<QComboBox>(kIdcComPort)->currentText().toStdString(), name);
        EXPECT_EQ(dialog->Controls().GetDlgItemText(kIdcCableText), "QIC-6");
        EXPECT_EQ(dialog->CurrentSettings().comPort, loader->DevicePath());
    }
    ClickWriteExpectingTheFileInTheFlash(*dialog);
}

TEST_F(BrelmWriteTest, MicSpJackWaitsInTheWritingDialogUntilTheRadioIsSwitchedOn)
{
    auto dialog = Prepare("family1.brm", loadersim::Place::MicSpJack, kFirmwareModeNormal);
    ScopedModalResponder place(ModalKind::Dialog, 184, [](const ModalRequest& r) {
        r.controls->SetDlgItemCurSel(1022, 1); // MIC/SP Jack
        return kIdOk;
    });
    bool writingSeen = false;
    QTimer::singleShot(300, [&] {
        writingSeen = OpenWritingDialog() != nullptr;
        loader->PowerOn();
    });
    int completeShown = 0;
    ScopedModalResponder done(ModalKind::Message, kCheckSumCorrect, [&](const ModalRequest&) {
        ++completeShown;
        return kIdOk;
    });
    dialog->OnWrite(); // returns once the "Writing" dialog has gone
    EXPECT_TRUE(writingSeen);
    ASSERT_TRUE(WaitForWriteEnd(*dialog));
    EXPECT_EQ(completeShown, 1);
    EXPECT_TRUE(LastWriteResult);
    EXPECT_TRUE(loader->EndCommandReceived());
}

TEST_F(BrelmWriteTest, CancelInTheWritingDialogEndsTheWriteSilently)
{
    auto dialog = Prepare("family1.brm", loadersim::Place::MicSpJack, kFirmwareModeNormal);
    ScopedModalResponder place(ModalKind::Dialog, 184, [](const ModalRequest& r) {
        r.controls->SetDlgItemCurSel(1022, 1);
        return kIdOk;
    });
    QTimer::singleShot(300, [] {
        if (CWritingDlg* writing = OpenWritingDialog())
            writing->PressButton(kIdCancel);
    });
    dialog->OnWrite(); // a message would be an unanswered modal run
    ASSERT_TRUE(WaitForWriteEnd(*dialog));
    EXPECT_FALSE(LastWriteResult);
    EXPECT_EQ(WriteAbortFlag, kWriteAbortNone);
    EXPECT_TRUE(loader->BlocksWritten().empty());
    EXPECT_TRUE(dialog->Controls().IsDlgItemEnabled(kIdcWrite));
}

} // namespace brelm_write_test
