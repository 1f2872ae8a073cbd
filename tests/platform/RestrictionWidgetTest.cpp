/*
 * Checks how a table of restriction codes changes the controls of a pane. ApplyRestrictions walks
 * the entries up to kRestrictionTableEnd, picks each entry's code by radio type and the global
 * g_accessLevel, and then leaves, disables, hides or blanks the control or asks a rule of the
 * CRestraction object. IsRestrictedControlShown works from the same codes but answers whether the
 * control counts as shown, for instance in a printout. The access level is shared by the whole
 * program, so it must be set before either call, and the fixture puts it back afterwards.
 */
#include "core/ProgramGlobals.h"
#include "image/ModelIdentification.h"
#include "image/Restriction.h"
#include "platform/ui/ControlPane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

enum : int { kIdGroup = 2101, kIdFrequency = 2102, kIdTalkAround = 2103, kIdCaption = 2104, kIdApply = 2105 };

const ControlRow kRestrictionControls[] = {
    {kStaticControlId, ControlKind::Label, "Conv Grp/Sys", 0, kLabelColumn, kNoGroup},
    {kIdGroup, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "RX Freq", 1, kLabelColumn, kNoGroup},
    {kIdFrequency, ControlKind::Edit, "", 1, kFieldColumn, kNoGroup},
    {kIdTalkAround, ControlKind::CheckBox, "Talk Around", 2, 0, kNoGroup},
    {kIdCaption, ControlKind::Label, "Channel", 3, 0, kNoGroup},
    {kIdApply, ControlKind::PushButton, "Apply", 4, 0, kNoGroup},
};

// The labels with kStaticControlId are left out, since two rows share that id and it cannot name
// one of them.
const int kAllIds[] = {kIdGroup, kIdFrequency, kIdTalkAround, kIdCaption, kIdApply};

// A page's rules that record their calls; the show rule shows and enables the control, as pages do.
class RecordingRestraction : public CRestraction {
public:
    explicit RecordingRestraction(ControlPane* pane) : CRestraction(pane), pane_(pane) {}
    // Only records the call. The control stays as it was, so a case with code 2 shows whether the
    // engine itself changed anything.
    void ApplyEnableRule(int controlId) override { enableCalls.push_back(controlId); }
    // The answer sets both visibility and the enabled state and is also returned, since the caller
    // needs it to decide whether the control counts as shown.
    int ApplyShowRule(int controlId) override
    {
        showCalls.push_back(controlId);
        pane_->ShowDlgItem(controlId, showAnswer == 1);
        pane_->EnableDlgItem(controlId, showAnswer == 1);
        return showAnswer;
    }

    std::vector<int> enableCalls;
    std::vector<int> showCalls;
    int showAnswer = 1;

private:
    ControlPane* pane_;
};

class RestrictedPane : public testing::Test {
protected:
    // Gives each control that can hold a value something that differs from its blank state: the
    // second combo item, a frequency and a set check mark. IsFilled compares with these same
    // values, so the two must change together.
    RestrictedPane() : pane(kRestrictionControls), restraction(&pane)
    {
        ComboControl* combo = pane.GetComboBox(kIdGroup);
        combo->AddString("1");
        combo->AddString("2");
        combo->SetCurSel(1);
        pane.SetDlgItemText(kIdFrequency, "145.00000");
        pane.CheckDlgButton(kIdTalkAround, kBstChecked);
    }
    ~RestrictedPane() override { g_accessLevel = savedLevel; }

    // Controls without a value of their own, here the caption and the button, count as filled.
    bool IsFilled(int id)
    {
        switch (id) {
        case kIdGroup:
            return pane.GetDlgItemCurSel(id) == 1;
        case kIdFrequency:
            return pane.GetDlgItemText(id) == "145.00000";
        case kIdTalkAround:
            return pane.IsDlgButtonChecked(id) == kBstChecked;
        default:
            return true;
        }
    }

    // Read when the fixture is built, before a test body can change the level, and written back by
    // the destructor so that later tests are not affected.
    int savedLevel = g_accessLevel;
    // Must stay declared before the rules object, which receives its address during construction.
    ControlPane pane;
    RecordingRestraction restraction;
};

// One code per (radio type, access level): type 0 by level 0, 1, 3; type 1 none; type 2 blanks; type 3
// asks the show rule; type 4 the enable rule.
const std::uint8_t kGroupCodes[kRestrictionCodeCount] = {0, 1, 3, 0, 0, 0, 6, 6, 6, 5, 5, 5, 2, 2, 2};

// The first three fields are the input and the rest is what must follow from it. The last one is
// the answer of IsRestrictedControlShown, which can differ from visible: a blanked control is
// still visible but does not count as shown.
struct Case {
    int enforced, radioType, level;
    bool enabled, visible, filled;
    int enableCalls, showCalls;
    bool shown;
};

// The code sits at 3 * type + level in kGroupCodes. Type 2 at level 0 gives index 6 and code 6, so
// the enforced control is disabled and emptied but stays visible. Without enforcement, codes 1, 2
// and 6 leave the control alone and the enable rule is not called, while code 3 still hides it and
// code 5 still asks the show rule.
const Case kCases[] = {
    {1, 0, 0, true, true, true, 0, 0, true},    // code 0
    {1, 0, 1, false, true, true, 0, 0, true},   // code 1
    {1, 0, 2, false, false, true, 0, 0, false}, // code 3
    {1, 1, 2, true, true, true, 0, 0, true},    // code 0
    {1, 2, 0, false, true, false, 0, 0, false}, // code 6
    {1, 3, 1, true, true, true, 0, 1, true},    // code 5, the rule shows it
    {1, 4, 2, true, true, true, 1, 0, true},    // code 2, the rule decides
    // Not enforced: only hiding applies; a blanked control stays out of printouts.
    {0, 0, 1, true, true, true, 0, 0, true},
    {0, 0, 2, false, false, true, 0, 0, false},
    {0, 2, 0, true, true, true, 0, 0, false},
    {0, 3, 0, true, true, true, 0, 1, true},
    {0, 4, 0, true, true, true, 0, 0, true},
};

TEST_F(RestrictedPane, CodesByRadioTypeAndAccessLevel)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "enforced " << c.enforced << " type " << c.radioType << " level " << c.level);
        // Each case needs a new pane, because the engine does not undo what an earlier code has
        // disabled, hidden or blanked.
        ControlPane fresh(kRestrictionControls);
        RecordingRestraction rules(&fresh);
        fresh.GetComboBox(kIdGroup)->AddString("1");
        fresh.GetComboBox(kIdGroup)->AddString("2");
        fresh.SetDlgItemCurSel(kIdGroup, 1);
        const RestrictionEntry table[] = {{kIdGroup, c.enforced, kGroupCodes},
                                          {kRestrictionTableEnd, 0, nullptr}};
        // The level is not a parameter of the engine, so it has to be set before the call.
        g_accessLevel = c.level;
        ApplyRestrictions(c.radioType, table, &rules);
        EXPECT_EQ(fresh.IsDlgItemEnabled(kIdGroup), c.enabled);
        EXPECT_EQ(fresh.IsDlgItemVisible(kIdGroup), c.visible);
        EXPECT_EQ(fresh.GetDlgItemCurSel(kIdGroup) == 1, c.filled);
        EXPECT_EQ(rules.enableCalls.size(), static_cast<std::size_t>(c.enableCalls));
        EXPECT_EQ(rules.showCalls.size(), static_cast<std::size_t>(c.showCalls));
        rules.showCalls.clear();
        EXPECT_EQ(IsRestrictedControlShown(c.radioType, table[0], &rules), c.shown);
    }
}

TEST_F(RestrictedPane, ShowRuleAnswerDecidesWhetherTheControlCountsAsShown)
{
    // For type 3 the codes at all three levels are 5, which asks the show rule; for type 4 they
    // are all 2, which does not.
    const RestrictionEntry entry{kIdGroup, 1, kGroupCodes};
    g_accessLevel = kAccessNormal;
    restraction.showAnswer = 0;
    EXPECT_FALSE(IsRestrictedControlShown(3, entry, &restraction));
    EXPECT_EQ(restraction.showCalls, (std::vector<int>{kIdGroup}));
    // The base class's own show rule does not report the control as shown, so code 5 gives false
    // without a page's override. Code 2 counts as shown whatever the enable rule does.
    CRestraction base(&pane);
    EXPECT_FALSE(IsRestrictedControlShown(3, entry, &base));
    EXPECT_TRUE(IsRestrictedControlShown(4, entry, &base));
}

TEST_F(RestrictedPane, BlankingByControlKind)
{
    // The same code in all fifteen places makes the result independent of radio type and access
    // level.
    const std::uint8_t blank[kRestrictionCodeCount] = {6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    const RestrictionEntry table[] = {{kIdGroup, 1, blank},      {kIdFrequency, 1, blank},
                                      {kIdTalkAround, 1, blank}, {kIdCaption, 1, blank},
                                      {kIdApply, 1, blank},      {kRestrictionTableEnd, 0, nullptr}};
    ApplyRestrictions(kRadioTypeKr619, table, &restraction);
    for (int id : kAllIds) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(pane.IsDlgItemEnabled(id));
        EXPECT_TRUE(pane.IsDlgItemVisible(id));
    }
    // Blanking depends on the kind of control: a combo loses its selection (-1), an edit its text
    // and a check box its mark. Labels and buttons keep their text, as it is part of the page and
    // not a value, though they are disabled like the others.
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdGroup), -1);
    EXPECT_EQ(pane.GetDlgItemText(kIdFrequency), "");
    EXPECT_EQ(pane.IsDlgButtonChecked(kIdTalkAround), kBstUnchecked);
    EXPECT_EQ(pane.GetDlgItemText(kIdCaption), "Channel");
    EXPECT_EQ(pane.GetDlgItemText(kIdApply), "Apply");
}

TEST_F(RestrictedPane, BlankControlsLeavesThemEnabled)
{
    // The last id belongs to no control of the pane and must simply be passed over. The Apply
    // button is not in the list, but its state is checked below with the rest.
    BlankControls(&pane, {kIdGroup, kIdFrequency, kIdTalkAround, kIdCaption, 9999});
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdGroup), -1);
    EXPECT_EQ(pane.GetDlgItemText(kIdFrequency), "");
    EXPECT_EQ(pane.IsDlgButtonChecked(kIdTalkAround), kBstUnchecked);
    EXPECT_EQ(pane.GetDlgItemText(kIdCaption), "Channel");
    for (int id : kAllIds)
        EXPECT_TRUE(pane.IsDlgItemEnabled(id)) << id;
}

// The engine only takes away: a control the page disabled and hid stays so under every code.
TEST_F(RestrictedPane, EngineNeverEnablesOrShows)
{
    // The base class is used on purpose: the recording rules would show and enable a control under
    // code 5.
    CRestraction base(&pane);
    // Runs through the codes that have an effect and two beyond them, 7 and 8.
    for (int code = 0; code <= 8; ++code) {
        for (int id : kAllIds) {
            pane.EnableDlgItem(id, false);
            pane.ShowDlgItem(id, false);
        }
        std::uint8_t codes[kRestrictionCodeCount];
        std::fill(std::begin(codes), std::end(codes), static_cast<std::uint8_t>(code));
        std::vector<RestrictionEntry> table;
        // Each control is entered twice, not enforced and enforced, so one pass covers both
        // branches for it.
        for (int id : kAllIds)
            for (int enforced : {0, 1})
                table.push_back({id, enforced, codes});
        // The table is handed over as a bare pointer without a length, so this entry is the only
        // thing that stops the walk.
        table.push_back({kRestrictionTableEnd, 0, nullptr});
        for (int level : {kAccessNormal, kAccessEngineer, kAccessManufacture}) {
            g_accessLevel = level;
            for (int type = 0; type < kRestrictionRadioTypes; ++type)
                ApplyRestrictions(type, table.data(), &base);
        }
        for (int id : kAllIds) {
            EXPECT_FALSE(pane.IsDlgItemEnabled(id)) << "code " << code << " id " << id;
            EXPECT_FALSE(pane.IsDlgItemVisible(id)) << "code " << code << " id " << id;
        }
    }
}

TEST_F(RestrictedPane, CodesFromSevenOnAndAnEmptyTableLeaveControlsAlone)
{
    // Three codes per radio type, though the line break falls inside type 2: 7, 8, 9, 200 and 255
    // for types 0 to 4. The last is the largest value a code can hold.
    const std::uint8_t high[kRestrictionCodeCount] = {7, 7,   7,   8,   8,   8,   9,  9,
                                                      9, 200, 200, 200, 255, 255, 255};
    const RestrictionEntry table[] = {
        {kIdGroup, 1, high}, {kIdFrequency, 1, high}, {kRestrictionTableEnd, 0, nullptr}};
    // The end mark comes first, so the group entry behind it must not be applied; with type 2 it
    // would blank the combo. The mark carries valid codes and is enforced, which shows that its id
    // alone ends the table.
    const RestrictionEntry empty[] = {{kRestrictionTableEnd, 1, kGroupCodes}, {kIdGroup, 1, kGroupCodes}};
    for (int type = 0; type < kRestrictionRadioTypes; ++type) {
        ApplyRestrictions(type, table, &restraction);
        ApplyRestrictions(type, empty, &restraction);
        // An unknown code leaves the control usable on the page, yet it does not count as shown.
        EXPECT_FALSE(IsRestrictedControlShown(type, table[0], &restraction));
    }
    for (int id : kAllIds) {
        EXPECT_TRUE(pane.IsDlgItemEnabled(id)) << id;
        EXPECT_TRUE(pane.IsDlgItemVisible(id)) << id;
        EXPECT_TRUE(IsFilled(id)) << id;
    }
    // Neither rule may be asked for an unknown code, nor for an entry behind the end mark, which
    // would call them for types 3 and 4.
    EXPECT_TRUE(restraction.enableCalls.empty());
    EXPECT_TRUE(restraction.showCalls.empty());
}

} // namespace
