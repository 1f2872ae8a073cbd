/*
 * Decides which of the two basic scan pages a radio gets, which of their controls are disabled,
 * and which choices their combos list. The restriction tables name the controls and their codes;
 * the two ApplyShowRule methods then act on single controls from the traits read out of the image.
 * The gate, variant and refusal functions state the same decisions as words and lists, without a
 * dialog. Those words are written separately from the rules, so a changed condition in
 * ApplyShowRule or ChooseScanBasicPages must be changed in its text too.
 */
#include "zone/ScanSettings.h"

#include "zone/ZonePairWords.h"
#include "zone/ZoneSelection.h"

#include "core/DialogControls.h"
#include "image/ModelIdentification.h"

namespace {

// Codes per radio type (KR-611, KR-614, KR-619, KR-6100, KR-6200) x access level (normal, Engineer,
// Manufacture).
constexpr std::uint8_t kScanSettingsFreeCodes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// All fifteen cells (5 radio types x 3 access levels) hold one code, so the table itself makes no
// difference between radios. That difference comes from the traits tested in ApplyShowRule.
constexpr std::uint8_t kPageRuleCodes[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

// Labels are listed but not enforced; the controls are.
constexpr int kScanSettingsLabel = 0;
constexpr int kControl = 1;

// Disables and blanks the control unless it applies; it stays shown either way.
int ShowWhere(DialogWindow* dialog, int controlId, bool applies)
{
    // Only the failing case touches the control, so a control disabled earlier is not enabled
    // again here. Without a dialog the answer is still returned.
    if (!applies && dialog != nullptr)
        DisableAndBlankControl(dialog->GetDlgItem(controlId));
    return 1;
}

} // namespace

// ScanLabelId takes 100 off, so Scan Type 2101 has its label at 2001. The controls numbered from
// 2200 up have no label row. The array is declared without a size in the header, so readers depend
// on the end row to stop.
const RestrictionEntry ScanPage1RestrictionTable[] = {
    {ScanLabelId(kIdcScanType), kScanSettingsLabel, kPageRuleCodes},
    {kIdcScanType, kControl, kPageRuleCodes},
    {ScanLabelId(kIdcScanPriCheckTime), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcScanPriCheckTime, kControl, kScanSettingsFreeCodes},
    {kIdcScanTalkBack, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcScanRevertCh), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcScanRevertCh, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcScanSelectGroup), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcScanSelectGroup, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcScanSelectChannel), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcScanSelectChannel, kControl, kScanSettingsFreeCodes},
    {kIdcScanPri1Scan, kControl, kScanSettingsFreeCodes},
    {kIdcScanPri2Scan, kControl, kScanSettingsFreeCodes},
    {kIdcScanGroupScan, kControl, kPageRuleCodes},
    {kIdcScanBeep, kControl, kScanSettingsFreeCodes},
    {kIdcScanEdit, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcScanDisplay), kScanSettingsLabel, kPageRuleCodes},
    {kIdcScanDisplay, kControl, kPageRuleCodes},
    {ScanLabelId(kIdcScanResumeTime1), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcScanResumeTime1, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcScanResumeTime2), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcScanResumeTime2, kControl, kScanSettingsFreeCodes},
    {kRestrictionTableEnd, 0, nullptr},
};

// These ids overlap with the first page's: 2104 is Scan Revert CH there but Select CH (Group)
// here. An id therefore has a meaning only together with its own page's table and rule class.
const RestrictionEntry ScanPage2RestrictionTable[] = {
    {ScanLabelId(kIdcGroupScanPriCheckTime), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcGroupScanPriCheckTime, kControl, kScanSettingsFreeCodes},
    {kIdcGroupScanTalkBack, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcGroupScanRevertCh), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcGroupScanRevertCh, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcGroupScanSelectGroup), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcGroupScanSelectGroup, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcGroupScanSelectChannel), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcGroupScanSelectChannel, kControl, kScanSettingsFreeCodes},
    {kIdcGroupScanPri1Scan, kControl, kScanSettingsFreeCodes},
    {kIdcGroupScanBeep, kControl, kScanSettingsFreeCodes},
    {kIdcGroupScanEdit, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcGroupScanDisplay), kScanSettingsLabel, kPageRuleCodes},
    {kIdcGroupScanDisplay, kControl, kPageRuleCodes},
    {ScanLabelId(kIdcGroupScanResumeTime1), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcGroupScanResumeTime1, kControl, kScanSettingsFreeCodes},
    {ScanLabelId(kIdcGroupScanResumeTime2), kScanSettingsLabel, kScanSettingsFreeCodes},
    {kIdcGroupScanResumeTime2, kControl, kScanSettingsFreeCodes},
    {kRestrictionTableEnd, 0, nullptr},
};

// One-group mode is tested first and overrides the group count. Otherwise a radio with 1 group
// gets {true, false} and one with 2 gets {true, true}, so at least one page is always offered.
ScanBasicPages ChooseScanBasicPages(const ScanRadioTraits& radio)
{
    if (radio.oneGroupMode)
        return {false, true};
    return {true, radio.groupCount > 1};
}

// The entries follow the field order of ScanBasicPages, common first. The second entry joins both
// ways ChooseScanBasicPages can turn groupScan on.
std::vector<std::string> ScanBasicPageConditions()
{
    return {"unless " + OneGroupModeWords(),
            "with more than one group (Max Group, Hardware), or where " + OneGroupModeWords()};
}

namespace {

// The rule shows every control it is asked about; one it does not apply to is disabled and blank.
std::string EnabledOnly(const std::string& condition)
{
    return "(enabled only " + condition + ")";
}

} // namespace

namespace {

// Scan Revert CH sets the mode of a page's select channel pair (BasicRevertScanCombo).
ZonePairModeField RevertPairField()
{
    // The choice variants and the refusals of both pages build on this one field, so they work
    // from the same option table and the same mapping from revert choice to pair mode.
    return {"Scan Revert CH", ScanRevertOptions, &ZoneModeForRevert};
}

// What a page's select channel pair lists under each revert choice.
void AddRevertPairVariants(std::vector<ChoiceVariant>& variants, int groupId, int channelId)
{
    AddZonePairModeVariants(variants, groupId, channelId, RevertPairField(),
                            "the group in Select CH (Group)");
}

} // namespace

// Covers the controls that carry kPageRuleCodes. Scan Type is Always because ApplyShowRule has no
// test for it and falls through to 1; the other two repeat the tests on groupCount and
// hasScanDisplay.
std::vector<RuleGate> ScanPage1RuleGates()
{
    std::vector<RuleGate> gates = {
        {kIdcScanType, GateKind::Always},
        {kIdcScanGroupScan, GateKind::When, EnabledOnly("with more than one group (Max Group, Hardware)")},
        {kIdcScanDisplay, GateKind::When, EnabledOnly(WithDisplayWords())}};
    return gates;
}

std::vector<RuleGate> ScanPage2RuleGates()
{
    // Scan Display is the one control the second page's ApplyShowRule tests.
    return {{kIdcGroupScanDisplay, GateKind::When, EnabledOnly(WithDisplayWords())}};
}

namespace {

std::vector<ST_DISPDATA> ChoicesOf(const ST_DISPDATA* table, const ScanRowsShown& shown)
{
    std::vector<ST_DISPDATA> rows = ShownRows(table, shown);
    // Relies on ShownRows returning at least the end row, since pop_back on an empty vector is
    // undefined.
    rows.pop_back(); // the end row
    return rows;
}

// The two radios that name revert value 2 differently.
struct RevertNaming {
    // The flag goes into the traits given to RevertRowsShown, and the text opens the condition of
    // the variant built from it, so the two must describe the same radios.
    bool namesChannelPosition;
    const char* radio;
};
// Holds both values of the flag, so a loop over it covers both namings.
constexpr RevertNaming kRevertNamings[] = {
    {true, "on a portable radio with Display Type None"},
    {false, "on any other radio"},
};

// Starts with a comma because it follows the words for the radio. It is a plain character pointer,
// so one side of the + must be a std::string.
constexpr const char* kWhileScan = ", while Scan Type is Scan";

} // namespace

// Takes the page's own revert id with the shared pair field; the second page differs only in that
// id.
FieldRefusals ScanPage1Refusals()
{
    FieldRefusals refusals;
    AddZonePairRefusals(refusals, kIdcScanRevertCh, RevertPairField());
    return refusals;
}

FieldRefusals ScanPage2Refusals()
{
    FieldRefusals refusals;
    AddZonePairRefusals(refusals, kIdcGroupScanRevertCh, RevertPairField());
    return refusals;
}

// Most lists here depend on Scan Type, so those combos get separate Scan and Vote entries. Scan
// Type's own list depends on the firmware instead, and the Vote list for Scan Revert CH is not
// split by radio naming.
std::vector<ChoiceVariant> ScanPage1ChoiceVariants()
{
    // Scan Display lists are built only for radios that have the display, because elsewhere
    // ApplyShowRule blanks the control.
    const ScanRadioTraits withDisplay{.hasScanDisplay = true};
    std::vector<ChoiceVariant> variants = {
        {kIdcScanType, FirmwareWords(kVoteScanFrom),
         ChoicesOf(ScanTypeOptions, ScanTypeRowsShown({.voteAvailable = true}))},
        {kIdcScanType, "with older firmware", ChoicesOf(ScanTypeOptions, ScanTypeRowsShown({}))},
        {kIdcScanPriCheckTime, "while Scan Type is Scan",
         ChoicesOf(PriCheckTimeOptions, PriCheckTimeRowsShown())},
        {kIdcScanPriCheckTime, "while Scan Type is Vote",
         ChoicesOf(PriCheckTimeOptions, PriCheckTimeRowsShownInVote())},
        {kIdcScanRevertCh, "while Scan Type is Vote",
         ChoicesOf(ScanRevertOptions, RevertRowsShownInVote(ScanRevertList::Basic))},
    };
    // This page is never offered in one-group mode.
    for (const RevertNaming& naming : kRevertNamings)
        variants.push_back(
            {kIdcScanRevertCh, naming.radio + std::string(kWhileScan),
             ChoicesOf(ScanRevertOptions,
                       RevertRowsShown(ScanRevertList::Basic,
                                       {.namesChannelPosition = naming.namesChannelPosition}))});
    variants.push_back({kIdcScanDisplay, WithDisplayWords() + kWhileScan,
                        ChoicesOf(ScanDisplayOptions, ScanDisplayRowsShown(withDisplay))});
    variants.push_back({kIdcScanDisplay, WithDisplayWords() + ", while Scan Type is Vote",
                        ChoicesOf(ScanDisplayOptions, ScanDisplayRowsShownInVote(withDisplay))});
    // The group and channel combos follow the chosen revert value, not Scan Type, so they are
    // added outside the Scan and Vote split.
    AddRevertPairVariants(variants, kIdcScanSelectGroup, kIdcScanSelectChannel);
    return variants;
}

// This page has no Scan Type control, so no Vote lists are needed.
std::vector<ChoiceVariant> ScanPage2ChoiceVariants()
{
    std::vector<ChoiceVariant> variants = {
        {kIdcGroupScanPriCheckTime, "", ChoicesOf(PriCheckTimeOptions, PriCheckTimeRowsShown())},
        {kIdcGroupScanDisplay, WithDisplayWords(),
         ChoicesOf(ScanDisplayOptions, ScanDisplayRowsShown({.hasScanDisplay = true}))},
    };
    // Two namings times two modes give four revert lists. The mode matters here because this page
    // is offered both in one-group mode and outside it.
    for (const RevertNaming& naming : kRevertNamings)
        for (const bool oneGroupMode : {false, true})
            variants.push_back(
                {kIdcGroupScanRevertCh,
                 naming.radio + std::string(oneGroupMode ? ", where " : ", unless ") + OneGroupModeWords(),
                 ChoicesOf(ScanRevertOptions,
                           RevertRowsShown(ScanRevertList::Basic,
                                           {.namesChannelPosition = naming.namesChannelPosition,
                                            .oneGroupMode = oneGroupMode}))});
    AddRevertPairVariants(variants, kIdcGroupScanSelectGroup, kIdcGroupScanSelectChannel);
    return variants;
}

// Both branches return 1 through ShowWhere, so the rule never hides a control; its effect is the
// disabling. With groupCount 1, Group Scan is disabled and blanked. The traits are read once in
// the constructor, so a changed image needs a new object.
int CScanSettingBasicPage1Dlg_Restraction::ApplyShowRule(int controlId)
{
    if (controlId == kIdcScanGroupScan)
        return ShowWhere(m_pDialog, controlId, radio_.groupCount > 1);
    if (controlId == kIdcScanDisplay)
        return ShowWhere(m_pDialog, controlId, radio_.hasScanDisplay);
    return 1;
}

// Matches the control alone. Its label, 2109 - 100 = 2009, falls through and is left as it is.
int CScanSettingBasicPage2Dlg_Restraction::ApplyShowRule(int controlId)
{
    if (controlId == kIdcGroupScanDisplay)
        return ShowWhere(m_pDialog, controlId, radio_.hasScanDisplay);
    return 1;
}
