// File > Configure: the ports of this machine with their cables, the baud rates a cable allows, the choice
// stored and shown; a device path typed into the port box (the simulated radio's); and a stored port whose
// device is missing, which stays the port until the person chooses another and is named when an operation
// cannot open it.

#include "ShellFixture.h"

#include "app/ui/FileConfigDlg.h"
#include "common/ui/ComPortEnumeration.h"
#include "frame/CommandIds.h"
#include "image/ProjectFile.h"
#include "platform/ui/TableDialog.h"

#include "PseudoTerminal.h"
#include "RadioSimulator.h"
#include "support/PortBoxChecks.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace {

constexpr int kMsgBaudRateNotRecommended = 112;
constexpr int kMsgPortOpenError = 32909;

using Items = std::vector<std::string>;

struct ComboView {
    Items items;
    std::string selected;
    bool operator==(const ComboView&) const = default;
};

ComboView ViewOf(ControlPane& controls, int id)
{
    ComboView view;
    ComboControl* combo = controls.GetComboBox(id);
    for (int i = 0; i < combo->GetCount(); ++i)
        view.items.push_back(combo->GetLBText(i));
    view.selected = GetComboSelText(combo);
    return view;
}

// Chooses the item as a person would, so the dialog hears of it.
void Pick(ControlPane& controls, int id, const std::string& text)
{
    auto* combo = qobject_cast<QComboBox*>(controls.GetWidget(id));
    const int index = combo->findText(QString::fromStdString(text));
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Types the text into the port box as a person would.
void TypePort(ControlPane& controls, const std::string& text)
{
    qobject_cast<QComboBox*>(controls.GetWidget(kIdcConfigPort))->setEditText(QString::fromStdString(text));
}

// The name the port box shows for a device path below /dev.
std::string DeviceName(const std::string& path)
{
    return path.substr(std::string("/dev/").size());
}

const Items kAllRates = {"9600", "38400", "115200", "230400"};

class ConfigureTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetSerialDeviceSource([this] { return devices; });
    }
    void TearDown() override
    {
        SetSerialDeviceSource({});
        g_comBaudRate = BaudRateOptions[0].value;
        ShellTest::TearDown();
    }

    // Runs Configure through the main window; the steps act on the open dialog, which then ends with the
    // button.
    void RunConfigure(const std::function<void(ControlPane&)>& steps, int button)
    {
        ScopedModalResponder responder(ModalKind::Dialog, CFileConfigDlg::kDialogId,
                                       [&](const ModalRequest& request) {
                                           steps(*request.controls);
                                           return button;
                                       });
        Frame().OnCommand(kCmdConfigure);
        QApplication::processEvents(); // the settings reach the file
    }

    // Counts the high-rate warnings.
    void CountWarnings()
    {
        warningResponder_ = std::make_unique<ScopedModalResponder>(
            ModalKind::Message, kMsgBaudRateNotRecommended, [this](const ModalRequest&) {
                ++warnings;
                return static_cast<int>(kIdOk);
            });
    }

    std::vector<SerialDeviceInfo> devices = {{"/dev/ttyUSB1", "QIC-22 Programming Cable"},
                                             {"/dev/ttyS0", ""},
                                             {"/dev/ttyUSB0", "QIC-20 Programming Cable"}};
    int warnings = 0;

private:
    std::unique_ptr<ScopedModalResponder> warningResponder_;
};

TEST_F(ConfigureTest, ListsThePortsWithTheirCablesAndRestrictsTheRatesOfAQic20Cable)
{
    ASSERT_TRUE(Start());
    g_comPort = "/dev/ttyUSB0";
    g_comInterfaceType = kInterfaceQic20;
    g_comBaudRate = 115200;
    RunConfigure(
        [](ControlPane& controls) {
            EXPECT_EQ(ViewOf(controls, kIdcConfigPort),
                      (ComboView{{"ttyS0", "ttyUSB0 (QIC-20)", "ttyUSB1 (QIC-22)"}, "ttyUSB0 (QIC-20)"}));
            EXPECT_EQ(ViewOf(controls, kIdcConfigBaudRate), (ComboView{{"9600", "38400"}, "38400"}));
            Pick(controls, kIdcConfigPort, "ttyS0");
            EXPECT_EQ(ViewOf(controls, kIdcConfigBaudRate), (ComboView{kAllRates, "38400"}));
            Pick(controls, kIdcConfigBaudRate, "9600");
            Pick(controls, kIdcConfigPort, "ttyUSB0 (QIC-20)");
            EXPECT_EQ(ViewOf(controls, kIdcConfigBaudRate), (ComboView{{"9600", "38400"}, "9600"}));
        },
        kIdCancel);
    EXPECT_EQ(g_comPort, "/dev/ttyUSB0");
    EXPECT_EQ(g_comBaudRate, 115200);
    EXPECT_EQ(Setting("Configure", "ComPort"), "");
}

// The help names both QIC-20 cables: the special one takes the same two rates.
TEST_F(ConfigureTest, AQic20SpecialCableTakesTheQic20RatesToo)
{
    ASSERT_TRUE(Start());
    devices = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB2", "QIC-20/SPECIAL Programming Cable"}};
    g_comPort = "/dev/ttyS0";
    g_comBaudRate = 230400;
    RunConfigure(
        [](ControlPane& controls) {
            EXPECT_EQ(ViewOf(controls, kIdcConfigBaudRate), (ComboView{kAllRates, "230400"}));
            Pick(controls, kIdcConfigPort, "ttyUSB2 (QIC-20/S)");
            EXPECT_EQ(ViewOf(controls, kIdcConfigBaudRate), (ComboView{{"9600", "38400"}, "38400"}));
        },
        kIdCancel);
}

TEST_F(ConfigureTest, OkMakesTheChoiceThePortOfTheProgramStoresItAndShowsItInTheStatusBar)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(Frame().StatusPortText().toStdString(), "ttyS0 / 9600bps");
    RunConfigure(
        [](ControlPane& controls) {
            Pick(controls, kIdcConfigPort, "ttyUSB1 (QIC-22)");
            Pick(controls, kIdcConfigBaudRate, "230400");
        },
        kIdOk);
    EXPECT_EQ(g_comPort, "/dev/ttyUSB1");
    EXPECT_EQ(g_comInterfaceType, kInterfaceQic22);
    EXPECT_EQ(g_comBaudRate, 230400);
    EXPECT_EQ(Frame().StatusPortText().toStdString(), "ttyUSB1 (QIC-22) / 230400bps");
    EXPECT_EQ(Setting("Configure", "ComPort"), "/dev/ttyUSB1");
    EXPECT_EQ(Setting("Configure", "BaudRate"), "230400");
    EXPECT_EQ(Setting("Configure", "InterfaceType"), "4");
}

TEST_F(ConfigureTest, WarnsOfAHighRateOnAPlainPortOnly)
{
    struct Case {
        const char* port;
        const char* rate;
        int warnings;
    };
    const Case cases[] = {{"ttyS0", "38400", 1}, {"ttyS0", "9600", 0}, {"ttyUSB1 (QIC-22)", "230400", 0}};
    ASSERT_TRUE(Start());
    CountWarnings();
    for (const Case& c : cases) {
        warnings = 0;
        RunConfigure(
            [&c](ControlPane& controls) {
                Pick(controls, kIdcConfigPort, c.port);
                Pick(controls, kIdcConfigBaudRate, c.rate);
            },
            kIdOk);
        EXPECT_EQ(warnings, c.warnings) << c.port << " at " << c.rate;
        EXPECT_EQ(std::to_string(g_comBaudRate), c.rate);
    }
}

// A machine without serial ports still reaches a radio through a typed device path: a pseudo-terminal is
// taken, stored and offered again while it is there; a path that is no terminal is refused with the reason,
// and the dialog stays open.
TEST_F(ConfigureTest, ATypedPseudoTerminalIsTakenAndOfferedAgainAndAnythingElseRefused)
{
    devices.clear();
    radiosim::PseudoTerminal line;
    ASSERT_TRUE(line.Open());
    ASSERT_TRUE(Start());
    Items refusals;
    ScopedModalResponder refused(ModalKind::Message, kMsgPortOpenError, [&refusals](const ModalRequest& r) {
        refusals.push_back(r.text);
        return static_cast<int>(kIdOk);
    });
    RunConfigure(
        [&line](ControlPane& controls) {
            for (int id : {int{kIdcConfigPort}, int{kIdcConfigBaudRate}, int{kIdOk}})
                EXPECT_TRUE(controls.IsDlgItemEnabled(id)) << id;
            auto& dialog = dynamic_cast<TableDialog&>(*controls.window());
            for (const char* typed : {"/etc/hosts", "rd482-missing"}) {
                TypePort(controls, typed);
                dialog.PressButton(kIdOk);
                EXPECT_FALSE(dialog.HasEnded()) << typed;
            }
            TypePort(controls, line.SlavePath());
        },
        kIdOk);
    EXPECT_EQ(refusals, (Items{"Port Open Error!\n/etc/hosts: not a serial port",
                               "Port Open Error!\n/dev/rd482-missing: the device does not exist"}));
    EXPECT_EQ(g_comPort, line.SlavePath());
    EXPECT_EQ(g_comInterfaceType, kInterfacePlainSerial);
    EXPECT_EQ(Setting("Configure", "ComPort"), line.SlavePath());
    const std::string name = DeviceName(line.SlavePath());
    EXPECT_EQ(Frame().StatusPortText().toStdString(), name + " / 9600bps");
    RunConfigure(
        [&name](ControlPane& controls) {
            EXPECT_EQ(ViewOf(controls, kIdcConfigPort), (ComboView{{name}, name}));
        },
        kIdCancel);
}

// In the shown dialog: the box shows the widest port names whole, and what is typed is the port, never a
// listed name it begins: a typed "pts/3" is not the listed "pts/30 (QIC-20)".
TEST_F(ConfigureTest, ThePortBoxShowsLongNamesWholeAndTakesWhatIsTyped)
{
    radiosim::PseudoTerminal line;
    ASSERT_TRUE(line.Open());
    const std::string typed = DeviceName(line.SlavePath());
    devices = {{line.SlavePath() + "0", "QIC-20 Programming Cable"}};
    ASSERT_TRUE(Start());
    RunConfigure(
        [&typed](ControlPane& controls) {
            ASSERT_TRUE(ShowActive(*controls.window()));
            auto* box = qobject_cast<QComboBox*>(controls.GetWidget(kIdcConfigPort));
            ExpectPortBoxShowsTheWidestNamesWhole(*box);
            QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
            PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
            TypeOnFocus(typed);
            PressKeyOnFocus(Qt::Key_Tab);
            EXPECT_EQ(box->currentText().toStdString(), typed);
        },
        kIdOk);
    EXPECT_EQ(g_comPort, line.SlavePath());
    EXPECT_EQ(g_comInterfaceType, kInterfacePlainSerial);
}

// Return and Enter in the port box press nothing: a typed port stays as typed (the list neither opens nor
// gives its first port), the dialog stays open, and OK then stores what was typed.
TEST_F(ConfigureTest, ReturnInThePortBoxKeepsTheTypedPortAndTheDialogOpen)
{
    radiosim::PseudoTerminal line;
    ASSERT_TRUE(line.Open());
    const std::string typed = DeviceName(line.SlavePath());
    devices = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "QIC-20 Programming Cable"}};
    ASSERT_TRUE(Start());
    RunConfigure(
        [&typed](ControlPane& controls) {
            ASSERT_TRUE(ShowActive(*controls.window()));
            auto* box = qobject_cast<QComboBox*>(controls.GetWidget(kIdcConfigPort));
            QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
            PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
            TypeOnFocus(typed);
            for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Enter}) {
                PressKeyOnFocus(key);
                EXPECT_FALSE(box->view()->isVisible()) << "the list opened";
                EXPECT_EQ(box->currentText().toStdString(), typed);
                EXPECT_TRUE(box->hasFocus());
            }
            const auto* dialog = static_cast<const TableDialog*>(controls.window());
            EXPECT_FALSE(dialog->HasEnded());
            EXPECT_TRUE(dialog->isVisible());
        },
        kIdOk);
    EXPECT_EQ(g_comPort, line.SlavePath());
    EXPECT_EQ(g_comInterfaceType, kInterfacePlainSerial);
    EXPECT_EQ(Setting("Configure", "ComPort"), line.SlavePath());
}

// The walk of the README: the simulator holding a default file, its device typed into Configure by the
// name it has below /dev, Upload.
TEST_F(ConfigureTest, TheSimulatorsTypedDeviceCarriesAnUpload)
{
    auto memory = std::make_unique<RadioImage>();
    memory->fill(0xFF);
    ASSERT_EQ(ReadProjectFile(hooks.PathOf(kStartupDefaultFile), memory->data()), 1);
    radiosim::RadioSimulator radio;
    radio.LoadImage(memory->data(), kImageSize);
    ASSERT_TRUE(radio.Start());
    ASSERT_TRUE(Start());
    RunConfigure([&radio](ControlPane& controls) { TypePort(controls, DeviceName(radio.DevicePath())); },
                 kIdOk);
    EXPECT_EQ(g_comPort, radio.DevicePath());
    Answer(32915, kIdOk); // "Upload is Completed!"
    Frame().OnCommand(kCmdUpload);
    radio.Stop();
    EXPECT_EQ(shown[32915], 1);
    Answer(kMsgSaveChangesTo, kIdNo);
}

TEST_F(ConfigureTest, AMissingStoredPortSurvivesARestartAndTheUploadNamesIt)
{
    ASSERT_TRUE(Start());
    g_comPort = "/dev/rd482-unplugged";
    g_comInterfaceType = kInterfaceQic22;
    ASSERT_TRUE(Close());
    Stop();
    g_comPort = "/dev/ttyS0";
    g_comInterfaceType = kInterfacePlainSerial;

    ASSERT_TRUE(Start());
    EXPECT_EQ(g_comPort, "/dev/rd482-unplugged");
    EXPECT_EQ(g_comInterfaceType, kInterfaceQic22);
    EXPECT_EQ(Frame().StatusPortText().toStdString(), "rd482-unplugged (QIC-22) / 9600bps");

    std::string shown;
    {
        ScopedModalResponder failure(ModalKind::Message, kMsgPortOpenError,
                                     [&shown](const ModalRequest& request) {
                                         shown = request.text;
                                         return static_cast<int>(kIdOk);
                                     });
        Frame().OnCommand(kCmdUpload);
    }
    EXPECT_EQ(shown, "Port Open Error!\n/dev/rd482-unplugged: the device does not exist");

    ASSERT_TRUE(Close());
    EXPECT_EQ(Setting("Configure", "ComPort"), "/dev/rd482-unplugged");
}

} // namespace
