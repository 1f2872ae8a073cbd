// The widget test main's own rules, seen from outside: the test program runs itself on disabled tests that
// break a rule (or change program state), and the outcome is read from the child's exit and output.
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/LanguageText.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr int kChildTimeoutMs = 60000;
constexpr int kLocalisedTableId = 3901;

// Kept at file scope and writable, so that what one self-check changes in it is still there for
// the next self-check of the same process to look at.
ST_DISPDATA g_selfCheckTable[] = {{0, "Mobile", ""}, {kOptionTableEnd, "", ""}};

struct ChildRun {
    bool exitedNormally;
    int exitCode;
    std::string output;
};

// Runs this same executable as a child, with the disabled tests allowed. The argument is a gtest
// filter: several patterns are joined with a colon.
ChildRun RunSelfCheck(const QString& tests)
{
    QProcess child;
    // Failure reports may go to either stream; merged, both are found in the one output string.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=") + tests});
    const bool finished = child.waitForFinished(kChildTimeoutMs);
    if (!finished)
        child.kill();
    // A timeout or a failed start must count as abnormal whatever exitStatus() says, so finished
    // is tested first. The output is then just what had arrived.
    return {finished && child.exitStatus() == QProcess::NormalExit, child.exitCode(),
            child.readAll().toStdString()};
}

} // namespace

TEST(WidgetTestMainSelfCheck, DISABLED_LeavesAMessageUnanswered)
{
    ShowMessage(102, "", kMbYesNo);
}

TEST(WidgetTestMainSelfCheck, DISABLED_NamesAControlTheDialogLacks)
{
    // The table holds 1001 only, so the verb on 1002 below names a control that is not there. The
    // id 604 is what the report calls the dialog by.
    const ControlRow table[] = {{1001, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup}};
    ControlPane pane(table);
    pane.SetDialogId(604);
    pane.EnableDlgItem(1002, false);
}

TEST(WidgetTestMainSelfCheck, DISABLED_ChangesProgramState)
{
    g_accessLevel = kAccessManufacture;
    g_menuGridRowMode = true;
    InstallLanguageTexts({{kLocalisedTableId, {{"Mobile", "Mobil", ""}}}});
    // The order matters: the originals are saved before the table is localised, or there would be
    // no English text to go back to.
    SaveOriginalTexts(g_selfCheckTable);
    LocalizeTable(g_selfCheckTable, kLocalisedTableId);
    ClearLanguageTables();
    SetMissingControlHook(nullptr);
    SetModalTestMode(false);
}

// Means something only when it runs after DISABLED_ChangesProgramState in the same process; it
// relies on gtest running a suite's tests in the order they are defined.
TEST(WidgetTestMainSelfCheck, DISABLED_FindsProgramStateRestored)
{
    EXPECT_EQ(g_accessLevel, kAccessNormal);
    EXPECT_FALSE(g_menuGridRowMode);
    EXPECT_EQ(g_selfCheckTable[0].text, "Mobile");
    EXPECT_EQ(g_selfCheckTable[0].text2, "");
    EXPECT_TRUE(IsModalTestMode());
    // Setting a hook hands back the previous one, so the hook is read by swapping it out and is
    // then put back.
    const MissingControlHook hook = SetMissingControlHook(nullptr);
    EXPECT_TRUE(hook);
    SetMissingControlHook(hook);
}

TEST(WidgetTestMain, ATestThatLeavesAModalRunUnansweredFailsAndTheProgramGoesOn)
{
    const ChildRun run = RunSelfCheck("WidgetTestMainSelfCheck.DISABLED_LeavesAMessageUnanswered:"
                                      "WidgetTestMainSelfCheck.DISABLED_Changes*");
    ASSERT_TRUE(run.exitedNormally) << run.output;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("a modal run was left unanswered: message 102"), std::string::npos)
        << run.output;
    // The second test of the filter passes, so one failure is the whole count. A child that
    // stopped at the first test would not print this summary.
    EXPECT_NE(run.output.find("1 FAILED TEST"), std::string::npos) << run.output;
}

TEST(WidgetTestMain, AVerbOnAControlTheDialogLacksFailsTheTest)
{
    const ChildRun run = RunSelfCheck("WidgetTestMainSelfCheck.DISABLED_NamesAControlTheDialogLacks");
    ASSERT_TRUE(run.exitedNormally) << run.output;
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("dialog 604 has no control 1002"), std::string::npos) << run.output;
}

TEST(WidgetTestMain, ProgramStateIsRestoredAfterEachTest)
{
    const ChildRun run = RunSelfCheck("WidgetTestMainSelfCheck.DISABLED_ChangesProgramState:"
                                      "WidgetTestMainSelfCheck.DISABLED_FindsProgram*");
    ASSERT_TRUE(run.exitedNormally) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 2 tests"), std::string::npos) << run.output;
}
