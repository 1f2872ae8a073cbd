/*
 * Checks how restriction tables decide whether a dialog control is disabled, hidden or left alone,
 * and how controls are recognised and blanked. No real window is made: a fake dialog hands out
 * fake controls that log the calls made on them as text, and a rules object logs the enable and
 * show rules it is asked for. The tests run the restriction functions and compare those logs, so
 * the order of the calls counts as well as their number. The access level is shared state rather
 * than an argument, and a guard replaces it for a scope.
 */
#include "image/Restriction.h"
#include "core/ProgramGlobals.h"
#include "support/AccessLevelGuard.h"
#include "core/DialogControls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

// A control without a window: it keeps its flags and records the calls that change it.
class FakeControl : public ControlWindow, public ComboControl {
public:
    FakeControl(std::string className, unsigned style) : className_(std::move(className)), style_(style) {}

    std::string GetClassName() const override { return className_; }
    unsigned GetStyle() const override { return style_; }
    // The logged words are repeated in the expected lists of the tests, so a change of wording
    // here must be made there too.
    void EnableWindow(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    bool IsWindowEnabled() const override { return true; }
    void ShowWindow(bool show) override { calls.push_back(show ? "show" : "hide"); }
    bool IsWindowVisible() const override { return true; }
    void SetWindowText(const std::string& text) override { calls.push_back("text '" + text + "'"); }
    std::string GetWindowText() const override { return {}; }
    void SetCheck(int state) override { calls.push_back("check " + std::to_string(state)); }
    int GetCheck() const override { return 0; }
    // Lets the code under test judge the class, so the combo interface is offered just when
    // IsComboBox accepts the fake; an Edit fake gives nullptr.
    ComboControl* AsCombo() override { return IsComboBox(this) ? this : nullptr; }

    void ResetContent() override {}
    int AddString(const std::string&) override { return 0; }
    int GetCount() const override { return 0; }
    void SetCurSel(int position) override { calls.push_back("cursel " + std::to_string(position)); }
    int GetCurSel() const override { return -1; }
    std::string GetLBText(int) const override { return {}; }

    std::vector<std::string> calls;

private:
    std::string className_;
    unsigned style_;
};

class FakeDialog : public DialogWindow {
public:
    // Gives a pointer into the map, whose elements stay in place when others are added. An unknown
    // id yields nullptr, which is how the tests model a page that lacks the control.
    ControlWindow* GetDlgItem(int controlId) override
    {
        const auto found = controls.find(controlId);
        return found != controls.end() ? &found->second : nullptr;
    }
    std::map<int, FakeControl> controls;
};

using Calls = std::vector<std::string>;

TEST(Restriction, WindowClassTests)
{
    struct Case {
        const char* className;
        unsigned style;
        bool combo, edit, checkBox;
    };
    // Class names match as a whole and whatever their letter case, so ComboBoxEx32 is refused. A
    // button counts as a check box by its low style bits: the row with 0x50010000 added still
    // passes, while a Static with the check box style fails on its class.
    const Case cases[] = {
        {"ComboBox", 0, true, false, false},
        {"COMBOBOX", 0, true, false, false},
        {"ComboBoxEx32", 0, false, false, false},
        {"edit", 0, false, true, false},
        {"Button", kBsCheckBox, false, false, true},
        {"BUTTON", kBsAutoCheckBox | 0x50010000u, false, false, true},
        {"Button", kBsPushButton, false, false, false},
        {"Button", kBsAutoRadioButton, false, false, false},
        {"Button", kBsGroupBox, false, false, false},
        {"Button", 0x5, false, false, false},
        {"Static", kBsCheckBox, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        const FakeControl control(c.className, c.style);
        EXPECT_EQ(IsComboBox(&control), c.combo);
        EXPECT_EQ(IsComboBoxControl(&control), c.combo);
        EXPECT_EQ(IsEditControl(&control), c.edit);
        EXPECT_EQ(IsCheckBox(&control), c.checkBox);
    }
    EXPECT_FALSE(IsComboBox(nullptr));
    EXPECT_FALSE(IsEditControl(nullptr));
    EXPECT_FALSE(IsCheckBox(nullptr));
}

TEST(Restriction, DisableThenBlank)
{
    struct Case {
        const char* className;
        unsigned style;
        Calls calls;
    };
    // Disabling has to come before blanking. Blanking depends on the kind of control: no
    // selection, empty text or unchecked; the radio button and the static are disabled and
    // otherwise left as they are.
    const Case cases[] = {
        {"ComboBox", 0, {"disable", "cursel -1"}},
        {"Edit", 0, {"disable", "text ''"}},
        {"Button", kBsAutoCheckBox, {"disable", "check 0"}},
        {"Button", kBsAutoRadioButton, {"disable"}},
        {"Static", 0, {"disable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        FakeControl control(c.className, c.style);
        DisableAndBlankControl(&control);
        EXPECT_EQ(control.calls, c.calls);
    }
    DisableAndBlankControl(nullptr);

    FakeDialog dialog;
    dialog.controls.emplace(1, FakeControl("Edit", 0));
    dialog.controls.emplace(2, FakeControl("Button", kBsCheckBox));
    // Blanking alone must not disable, and id 3, which the dialog lacks, is passed over.
    BlankControls(&dialog, {1, 2, 3});
    EXPECT_EQ(dialog.controls.at(1).calls, Calls{"text ''"});
    EXPECT_EQ(dialog.controls.at(2).calls, Calls{"check 0"});
    BlankControls(nullptr, {1});
}

class RecordingRules : public CRestraction {
public:
    using CRestraction::CRestraction;
    void ApplyEnableRule(int controlId) override
    {
        calls.push_back("enable rule " + std::to_string(controlId));
    }
    int ApplyShowRule(int controlId) override
    {
        calls.push_back("show rule " + std::to_string(controlId));
        return 1;
    }
    Calls calls;
};

// Rows whose control the page lacks still reach the page's rules, which look their controls up themselves;
// the fixed codes skip them.
TEST(Restriction, MissingControlsSkipFixedCodesButNotRules)
{
    // Each radio type has three codes, one per access level; making them equal keeps the result
    // independent of the level in force. Type 1, for instance, reads code 2, which asks for the
    // enable rule.
    const std::uint8_t codes[kRestrictionCodeCount] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 5, 5, 5, 6, 6, 6};
    const RestrictionEntry table[] = {{7001, 1, codes}, {kRestrictionTableEnd, 0, nullptr}};
    FakeDialog dialog;
    RecordingRules rules(&dialog);
    for (int type = 0; type < kRestrictionRadioTypes; ++type)
        ApplyRestrictions(type, table, &rules);
    EXPECT_EQ(rules.calls, (Calls{"enable rule 7001", "show rule 7001"}));

    // Even without a dialog the rule is still asked for, as the row's code alone decides that.
    RecordingRules noDialog(nullptr);
    ApplyRestrictions(1, table, &noDialog);
    EXPECT_EQ(noDialog.calls, Calls{"enable rule 7001"});
    ApplyRestrictions(0, table, nullptr);
    ApplyRestrictions(0, nullptr, &rules);
}

// The codes are read only inside the row's 15 bytes: a radio type or access level out of range leaves the
// control alone and counts it as shown.
TEST(Restriction, OutOfRangeTypeOrLevelReadsNoCode)
{
    const std::uint8_t codes[kRestrictionCodeCount] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    const RestrictionEntry table[] = {{1, 1, codes}, {kRestrictionTableEnd, 0, nullptr}};
    FakeDialog dialog;
    dialog.controls.emplace(1, FakeControl("Edit", 0));
    RecordingRules rules(&dialog);
    // Type 5 would start at byte 5 * 3 = 15, one past the end of the row, and type -1 before its
    // first byte.
    for (int type : {-1, 5, 7}) {
        ApplyRestrictions(type, table, &rules);
        EXPECT_TRUE(IsRestrictedControlShown(type, table[0], &rules));
    }
    {
        // Type 0 with level 3 would land on byte 3, which lies inside the row but belongs to type
        // 1, so the level needs a range check of its own.
        AccessLevelGuard level(3);
        ApplyRestrictions(0, table, &rules);
        EXPECT_TRUE(IsRestrictedControlShown(0, table[0], &rules));
    }
    EXPECT_TRUE(dialog.controls.at(1).calls.empty());
    // With the guard gone the level is valid again and type 4 reads code 3. This proves that the
    // empty log above came from the range checks and not from a table without effect.
    ApplyRestrictions(4, table, &rules);
    EXPECT_EQ(dialog.controls.at(1).calls, (Calls{"hide", "disable"}));
}

TEST(Restriction, ShownTestOfEndRowsAndRowsWithoutCodes)
{
    const std::uint8_t codes[kRestrictionCodeCount] = {};
    RecordingRules rules(nullptr);
    EXPECT_FALSE(IsRestrictedControlShown(0, {kRestrictionTableEnd, 1, codes}, &rules));
    EXPECT_FALSE(IsRestrictedControlShown(0, {1, 1, nullptr}, &rules));
    EXPECT_TRUE(IsRestrictedControlShown(0, {1, 1, codes}, nullptr));
    AccessLevelGuard level(kAccessManufacture);
    // Type 0 at the manufacture level reads byte 2, the hiding code 4. The bytes not listed are
    // zero, the code that leaves a control shown.
    const std::uint8_t hideAtFactory[kRestrictionCodeCount] = {0, 0, 4};
    EXPECT_FALSE(IsRestrictedControlShown(0, {1, 0, hideAtFactory}, &rules));
    EXPECT_TRUE(rules.calls.empty());
}

} // namespace
