/*
 * Checks how the program picks its start mode from the command line and guards the special modes
 * with an access code. The first tests feed switches straight to the lookup. The others run the
 * whole selection: the switch names a mode, the code dialog is answered from a prepared list, and
 * the outcome is read from the globals g_startMode and g_accessLevel and from the messages the
 * hooks collect. Those globals outlast a test, so the fixture resets the mode before and after
 * each one.
 */
#include "common/ui/PassInputDlg.h"
#include "common/ui/ServiceModeSelection.h"
#include "common/ui/XmlSettingsStore.h"
#include "core/ProgramGlobals.h"
#include "platform/ui/ModalRun.h"
#include "share/LanguageText.h"

#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// This code is accepted as long as the settings hold no other one for the mode.
constexpr const char* kEngineerCode = "tomika-ru";
constexpr const char* kManufactureCode = "Morvelintra Gaspek";

std::vector<std::string> CommandLine(std::initializer_list<const char*> arguments)
{
    // The program name comes first, as in argv, because the lookup skips that element.
    std::vector<std::string> line{"RD482"};
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}

TEST(ServiceModeSwitches, FirstEngineerOrManufactureWinsElseTheLastOther)
{
    struct Case {
        std::vector<std::string> commandLine;
        int startMode;
    };
    // A switch starts with one '-' or '/' and must match as a whole word in any letter case. An
    // engineer or manufacture switch wins wherever it stands: "-ship -eng" gives 1. If neither is
    // present the last one counts: "-siriaru -ship" gives 4, the reverse order gives 3.
    const Case cases[] = {
        {CommandLine({}), 0},
        {CommandLine({"project.r482"}), 0},
        {CommandLine({"-eng"}), 1},
        {CommandLine({"/ENG"}), 1},
        {CommandLine({"-Kaiha", "project.r482"}), 2},
        {CommandLine({"-ship", "-eng"}), 1},
        {CommandLine({"-eng", "-kaiha"}), 1},
        {CommandLine({"-siriaru", "-ship"}), 4},
        {CommandLine({"/ship", "/SIRIARU"}), 3},
        {CommandLine({"--eng", "-engx", "eng", "-", "-manu"}), 0},
    };
    for (const Case& c : cases) {
        const ServiceModeRow* mode = FindRequestedServiceMode(RD482ServiceModes(), c.commandLine);
        // A command line without a known switch still yields a row, the one with start mode 0, so
        // null is not a normal result here.
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->startMode, c.startMode) << testing::PrintToString(c.commandLine);
    }
    // The program's own name is no switch.
    EXPECT_EQ(FindRequestedServiceMode(RD482ServiceModes(), std::vector<std::string>{"-eng"})->startMode, 0);
}

// Start-up's mode selection with the access-code dialog answered in the person's place.
class AccessCodeFlow : public testing::Test {
protected:
    void SetUp() override { ApplyServiceMode(nullptr); }
    void TearDown() override
    {
        ApplyServiceMode(nullptr);
        EXPECT_TRUE(TakeUnansweredModalRuns().empty());
    }

    // Each answer is typed into the dialog and confirmed with OK; nothing means Cancel.
    void Select(const std::vector<std::string>& commandLine, std::vector<std::optional<std::string>> answers)
    {
        // The responder lives until Select returns and so answers each code dialog the selection
        // opens. Its captures by reference are valid for the same time.
        ScopedModalResponder responder(ModalKind::Dialog, CPassInputDlg::kDialogId,
                                       [&](const ModalRequest& request) {
                                           // Once the list is used up the answer is Cancel, so a
                                           // selection that asks too often still ends and shows up
                                           // in the count.
                                           const std::optional<std::string> answer =
                                               asked < answers.size() ? answers[asked] : std::nullopt;
                                           // Counted before the Cancel return, so a cancelled
                                           // dialog counts too: two wrong codes and a Cancel make
                                           // 3.
                                           ++asked;
                                           // Both returns are cast to int because a lambda without
                                           // a stated return type needs the same type from each
                                           // return.
                                           if (!answer)
                                               return int(kIdCancel);
                                           request.controls->SetDlgItemText(kIdcPassInputEdit, *answer);
                                           return int(kIdOk);
                                       });
        SelectServiceMode(settings, RD482ServiceModes(), commandLine);
    }

    void ExpectMode(int startMode, int accessLevel) const
    {
        EXPECT_EQ(g_startMode, startMode);
        EXPECT_EQ(g_accessLevel, accessLevel);
    }

    // Declared before the store, so it is built first and destroyed last; the store's file lies in
    // the folder the hooks provide.
    ScopedTestHooks hooks;
    XmlSettingsStore settings{"RD482.xml"};
    // Also the index into the answers, and Select does not reset it. A test that calls Select
    // again must set it to 0, or the first answers are skipped.
    std::size_t asked = 0;
};

TEST_F(AccessCodeFlow, RightCodesGrantTheirModesWithTheirWarnings)
{
    struct Case {
        const char* switchText;
        const char* code;
        int startMode;
        int accessLevel;
        int warning; // 0: none
    };
    const Case cases[] = {
        {"-eng", kEngineerCode, 1, kAccessEngineer, 104},
        {"/kaiha", kManufactureCode, 2, kAccessManufacture, 105},
        {"-siriaru", "tevlo mirsk", 3, kAccessNormal, 0},
        {"-SHIP", "pendarx", 4, kAccessNormal, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switchText);
        // Messages add up over the rows, so without this the count of 1 below would fail from the
        // second warning on.
        hooks.messages.clear();
        asked = 0;
        Select(CommandLine({c.switchText}), {c.code});
        EXPECT_EQ(asked, 1u);
        ExpectMode(c.startMode, c.accessLevel);
        if (c.warning == 0) {
            EXPECT_TRUE(hooks.messages.empty());
            continue;
        }
        ASSERT_EQ(hooks.messages.size(), 1u);
        EXPECT_EQ(hooks.messages[0].stringId, c.warning);
        EXPECT_EQ(hooks.messages[0].flags, unsigned(kMbOk | kMbIconInformation));
        EXPECT_NE(LoadLanguageString(c.warning).find("fatal damage"), std::string::npos);
    }
}

TEST_F(AccessCodeFlow, WrongCodesCancelAndEmptyTextLeaveTheNormalMode)
{
    struct Case {
        const char* name;
        std::vector<std::optional<std::string>> answers;
        std::size_t asked;
        int startMode;
    };
    // Three tries are given and the code must match exactly, letter case and trailing space
    // included. Cancel or an empty text ends the asking at once, without using up the other tries.
    // A right code on the third try is still granted, so that row also ends with 3 dialogs but in
    // mode 1.
    const Case cases[] = {
        {"three wrong, case differs", {"Tomika-ru", "TOMIKA-RU", "tomika-rU"}, 3, 0},
        {"prefix, longer, other mode's code", {"tomika-r", "tomika-ru ", kManufactureCode}, 3, 0},
        {"two wrong then cancel", {"a", "b", std::nullopt}, 3, 0},
        {"cancel at once", {std::nullopt}, 1, 0},
        {"empty text", {""}, 1, 0},
        {"two wrong then right", {"a", "b", kEngineerCode}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asked = 0;
        Select(CommandLine({"-eng"}), c.answers);
        EXPECT_EQ(asked, c.asked);
        // The start mode doubles as the expected access level, which works because both are 0 for
        // normal and 1 for engineer.
        ExpectMode(c.startMode, c.startMode);
    }
    // Only the last case was granted, so only it warned.
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, 104);
}

TEST_F(AccessCodeFlow, CodesComeFromTheSettings)
{
    ASSERT_TRUE(settings.WriteProfileString("AccessCode", "Engineer", "site-code"));
    // Once the settings hold a code, the usual one counts as wrong, so it takes the second dialog
    // to get in.
    Select(CommandLine({"-eng"}), {kEngineerCode, "site-code"});
    EXPECT_EQ(asked, 2u);
    ExpectMode(1, kAccessEngineer);

    // An empty configured code can never be typed: the mode is refused without asking.
    ASSERT_TRUE(settings.WriteProfileString("AccessCode", "Manufacture", ""));
    asked = 0;
    Select(CommandLine({"-kaiha"}), {""});
    EXPECT_EQ(asked, 0u);
    ExpectMode(0, kAccessNormal);
}

TEST_F(AccessCodeFlow, NormalStartAsksNothing)
{
    // Leftover values are planted first, so the zeros checked below must come from the selection
    // and not from SetUp.
    g_startMode = 4;
    g_accessLevel = 2;
    Select(CommandLine({"project.r482"}), {});
    EXPECT_EQ(asked, 0u);
    ExpectMode(0, kAccessNormal);
    EXPECT_TRUE(hooks.messages.empty());
}

} // namespace
