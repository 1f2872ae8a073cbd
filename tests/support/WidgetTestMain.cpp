// Widget tests: an offscreen QApplication, no modal run that waits for a person, and the platform's
// message box behind ShowMessage so that messages reach the tests' responders. Each test fails when it
// leaves a modal run unanswered or names a control its dialog lacks, and leaves the program as it found it:
// the program-wide flags, the localised option tables, the missing-control hook and the modal test mode are
// put back after every test.
#include "core/ProgramGlobals.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/PlatformMessageBox.h"
#include "share/LanguageText.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

void FailOnMissingControl(int dialogId, int controlId)
{
    ADD_FAILURE() << "dialog " << dialogId << " has no control " << controlId;
}

class ProgramStateGuard : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& /*test*/) override
    {
        globals_ = SaveProgramGlobals();
        SetModalTestMode(true);
        SetMissingControlHook(&FailOnMissingControl);
        TakeUnansweredModalRuns();
    }

    // Runs before the result is printed (end events reach the listeners in reverse order), so a failure
    // added here belongs to the test.
    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        for (const std::string& run : TakeUnansweredModalRuns())
            ADD_FAILURE() << "a modal run was left unanswered: " << run;
        SetMissingControlHook(&FailOnMissingControl);
        SetModalTestMode(true);
        RestoreLocalizedTables();
        if (globals_)
            RestoreProgramGlobals(*globals_);
    }

private:
    std::optional<ProgramGlobalsSnapshot> globals_;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetModalTestMode(true);
    InstallPlatformMessageHook();
    testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateGuard);
    return RUN_ALL_TESTS();
}
