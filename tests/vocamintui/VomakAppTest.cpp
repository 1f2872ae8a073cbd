#include "vocamint/ui/VomakApp.h"

#include "common/ui/CompanionLaunch.h"
#include "common/ui/PassInputDlg.h"
#include "common/ui/ServiceModeSelection.h"
#include "common/ui/SingleInstance.h"
#include "common/ui/XmlSettingsStore.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "support/ChildProcess.h"
#include "support/TestHooks.h"
#include "vocamint/ui/VomakDlg.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace vomak_app_test {

struct ModeCase {
    std::vector<std::string> commandLine;
    std::vector<const char*> typed; // one entry per time the code is asked; null presses Cancel
    int startMode;
    int accessLevel;
};

TEST(VomakAppModes, SwitchesCodesAndRefusals)
{
    XmlSettingsStore settings("VocamintModeTest.xml");
    const ModeCase cases[] = {
        {{"Vocamint"}, {}, 0, 0},
        {{"Vocamint", "-ENG"}, {"tomika-ru"}, 1, 1},
        {{"Vocamint", "/kaiha"}, {"Morvelintra Gaspek"}, 2, 2},
        {{"Vocamint", "-ship"}, {"pendarx"}, 3, 0},
        {{"Vocamint", "-ship", "-eng"}, {"tomika-ru"}, 1, 1}, // a later eng wins over ship
        {{"Vocamint", "-manu"}, {}, 0, 0},                    // RD482's switch selects nothing here
        {{"Vocamint", "-eng"}, {"x", "Tomika-ru", "tomika-r"}, 0, 0},
        {{"Vocamint", "-eng"}, {"x", "tomika-ru"}, 1, 1},
        {{"Vocamint", "-eng"}, {nullptr}, 0, 0},
        {{"Vocamint", "-eng"}, {""}, 0, 0},
    };
    for (const ModeCase& c : cases) {
        std::size_t asked = 0;
        ScopedModalResponder code(ModalKind::Dialog, CPassInputDlg::kDialogId,
                                  [&](const ModalRequest& request) {
                                      const char* typed = asked < c.typed.size() ? c.typed[asked] : nullptr;
                                      ++asked;
                                      if (typed == nullptr)
                                          return int(kIdCancel);
                                      request.controls->SetDlgItemText(kIdcPassInputEdit, typed);
                                      return int(kIdOk);
                                  });
        ScopedModalResponder engineer(ModalKind::Message, 104,
                                      [](const ModalRequest&) { return int(kIdOk); });
        ScopedModalResponder manufacture(ModalKind::Message, 105,
                                         [](const ModalRequest&) { return int(kIdOk); });
        SelectServiceMode(settings, VocamintServiceModes(), c.commandLine);
        const std::string line = c.commandLine.back();
        EXPECT_EQ(g_startMode, c.startMode) << line;
        EXPECT_EQ(g_accessLevel, c.accessLevel) << line;
        EXPECT_EQ(asked, c.typed.size()) << line;
    }
    ApplyServiceMode(nullptr);
}

// Started from RD482 in a service mode, Vocamint asks for its own code: its box says so, for each mode.
TEST(VomakAppModes, TheAccessCodeBoxSaysItAsksForVocamintsCodeOfTheMode)
{
    XmlSettingsStore settings("VocamintPromptTest.xml");
    const std::pair<const char*, const char*> cases[] = {
        {"-eng", "Input the Vocamint access code for Engineer Mode."},
        {"-kaiha", "Input the Vocamint access code for Manufacture Mode."},
        {"-ship", "Input the Vocamint access code for Ship Mode."},
    };
    for (const auto& [modeSwitch, prompt] : cases) {
        std::string shown;
        ScopedModalResponder code(ModalKind::Dialog, CPassInputDlg::kDialogId,
                                  [&](const ModalRequest& request) {
                                      if (request.controls->IsDlgItemVisible(kIdcPassInputPrompt))
                                          shown = request.controls->GetDlgItemText(kIdcPassInputPrompt);
                                      return int(kIdCancel);
                                  });
        SelectServiceMode(settings, VocamintServiceModes(), std::vector<std::string>{"Vocamint", modeSwitch});
        EXPECT_EQ(shown, prompt) << modeSwitch;
    }
    ApplyServiceMode(nullptr);
}

TEST(VomakAppInstance, SecondStartRaisesTheFirstAndRD482SeesIt)
{
    EXPECT_FALSE(FindVocamintWindow());
    CVomakApp first({"Vocamint"});
    ASSERT_TRUE(first.InitInstance());
    EXPECT_TRUE(FindVocamintWindow());
    EXPECT_EQ(first.MainDialog()->windowTitle().toStdString(), "Untitled - Vocamint Editor");
    first.MainDialog()->showMinimized();

    {
        CVomakApp second({"Vocamint"});
        EXPECT_FALSE(second.InitInstance());
    }
    const QDeadlineTimer deadline(5000);
    while (first.Instance()->ActivationRequests() == 0 && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(first.Instance()->ActivationRequests(), 1);
    EXPECT_FALSE(first.MainDialog()->windowState() & Qt::WindowMinimized);
    first.ExitInstance();
    EXPECT_FALSE(FindVocamintWindow());
}

// From its start the program outlives a file size limit: a save beyond it is told, and the old file stays.
TEST(VomakAppFiles, ASaveBeyondTheFileSizeLimitIsToldAndKeepsTheOldFile)
{
    const ScopedTestHooks hooks; // a program folder of its own: settings, lock and socket go there
    const QString folder = QString::fromStdString(hooks.PathOf("files"));
    QDir().mkpath(folder);
    const std::string path = QDir(folder).filePath("kept.D482").toStdString();
    const std::string old = "an older announcement file";
    std::ofstream(path, std::ios::binary) << old;
    const int exitCode = RunInChild(
        [&] {
            std::signal(SIGXFSZ, SIG_DFL); // as a program begins
            std::string told;
            ScopedModalResponder failed(ModalKind::Message, 0, [&](const ModalRequest& r) {
                told = r.text;
                return static_cast<int>(kIdOk);
            });
            CVomakApp app({"Vocamint"});
            if (!app.InitInstance())
                return false;
            CD482Data& document = app.MainDialog()->Document();
            document.GetPhrase(0)->Clear(true);
            std::string target = path;
            const bool saved = document.DoSave(target, false);
            app.ExitInstance();
            return !saved && told == "The file could not be saved; the previous file is kept:\n" + path;
        },
        {.timeoutSeconds = 20, .fileSizeLimit = 4096});
    EXPECT_EQ(exitCode, 0);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1) << "no temporary file is left behind";
}

} // namespace vomak_app_test
