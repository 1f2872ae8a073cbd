/*
 * Supplies the two Miscellaneous pages with option tables, edit limits, control bindings and
 * restriction rows, and holds the rules that a plain binding cannot express. Most controls move
 * data through the getter and setter in their binding; the clone switch has its own load and save,
 * and the power-on trio and PRI-1 are left to the page. For PRI-1, BuildPri1Rows encodes channels
 * and LTR records as row values, GetPri1Selection finds the stored one among those rows, and
 * SetPri1Selection decodes the choice again. Tables with computed texts are filled during static
 * initialisation, and the rule gates describe in words what the enable rules do.
 */
#include "settings/operation/MiscSettings.h"

#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "settings/operation/MiscPowerOnRules.h"
#include "share/CodePage.h"
#include "share/DecimalText.h"
#include "zone/ZonePairWords.h"
#include "zone/ZoneSelection.h"

#include <array>
#include <cstdio>

namespace {

constexpr int kConventionalChannels = 640;
// Groups from this index up keep their members in another place and are read through
// GetUpperGroupMember.
constexpr int kUpperGroupsFrom = 8;
constexpr int kMiscSettingsGroupTypeConventional = 0;
constexpr int kGroupTypeLtrKind = 1;
// BuildPri1Rows treats type 4 just like type 0: the members of both are conventional channels.
constexpr int kGroupTypeConventionalAlt = 4;
constexpr int kLtrFirmware = 1;

// Builds "CNV-007" or, with a tag, "CNV-007 :" followed by the tag in UTF-8. The caller passes a
// number counted from 1. Text beyond 63 bytes is cut off by snprintf.
std::string Pri1Text(const char* prefix, int number, bool withTag, const std::string& tag)
{
    char text[64];
    if (withTag)
        std::snprintf(text, sizeof text, "%s%03d :%s", prefix, number, TagTextToUtf8(tag).c_str());
    else
        std::snprintf(text, sizeof text, "%s%03d", prefix, number);
    return text;
}

// Decides for the whole PRI-1 list whether rows carry tags. On other display types BuildPri1Rows
// does not read the tags at all.
bool ShowsTags(const Byte* image)
{
    const int display = GetDisplayType(image);
    return display == 2 || display == 5 || display == 6;
}

// Rows "<prefix>01" ... "<prefix>32" with the values 0-31, then the end row.
template <std::size_t N> bool FillNumberedNames(std::array<ST_DISPDATA, N>& rows, const char* prefix)
{
    // Needs room for kGroupCount + 1 rows; the template accepts any array size without checking
    // it.
    for (int n = 0; n < kGroupCount; ++n)
        rows[static_cast<std::size_t>(n)] = {n, NumberedText(prefix, n + 1), {}};
    rows[kGroupCount] = {kOptionTableEnd, {}, {}};
    return true;
}

// Filled once at start with "Sys01" onwards; MiscGroupNames copies rows from here for LTR groups.
std::array<ST_DISPDATA, kGroupCount + 1> g_systemNames;
// One shared result buffer, rewritten on each call of MiscGroupNames.
std::array<ST_DISPDATA, kGroupCount + 1> g_mergedGroupNames;

// Dual Watch Time: 0 "Disable", then 0.5 s steps up to 7.5 s.
ST_DISPDATA g_dualWatchTimes[17];
// Resume times: 0.25 s units, 0.5 s steps from 0.5 to 60 s.
ST_DISPDATA g_resumeTimes[121];
// The same times for Resume Time 2, localised under its own id.
ST_DISPDATA g_resumeTimes2[121];
// Like the other 17-row tables, this one has values for 0 to 15 and an end row at index 16.
ST_DISPDATA g_miscBeepLevels[17];
ST_DISPDATA g_tailEliminationTimes[17];
ST_DISPDATA g_hornAlertTimes[17];

bool FillRunTimeTables()
{
    FillNumberedNames(g_systemNames, "Sys");
    // One pass fills four tables whose values use different units. Dual watch counts tenths of a
    // second, so n = 3 gives value 15 for 1.5 s. The beep level is n itself. Tail elimination
    // counts 10 msec units from 10 up, so n = 5 gives 15 for 150 msec. The horn alert counts whole
    // seconds, so n = 2 gives 20.
    for (int n = 0; n <= 15; ++n) {
        g_dualWatchTimes[n] = {
            n * 5, n == 0 ? std::string("Disable") : FixedPointText(n * 5, 1) + " sec", {}};
        g_miscBeepLevels[n] = {n, std::to_string(n), {}};
        g_tailEliminationTimes[n] = {10 + n, std::to_string((10 + n) * 10) + " msec", {}};
        g_hornAlertTimes[n] = {
            n * 10, n == 0 ? std::string("No Limit") : std::to_string(n * 10) + " sec", {}};
    }
    // Without this row a search through the table would run past its end.
    for (ST_DISPDATA* table : {g_dualWatchTimes, g_miscBeepLevels, g_tailEliminationTimes, g_hornAlertTimes})
        table[16] = {kOptionTableEnd, {}, {}};
    // The value counts quarter seconds and the text tenths: k = 2 gives value 6 and 15 tenths,
    // both 1.5 s. The last row, k = 119, has value 240 for 60 s.
    for (int k = 0; k < 120; ++k)
        g_resumeTimes[k] = g_resumeTimes2[k] = {2 * k + 2, FixedPointText((k + 1) * 5, 1) + " sec", {}};
    g_resumeTimes[120] = g_resumeTimes2[120] = {kOptionTableEnd, {}, {}};
    return true;
}
// Defined only for the side effect of its initialiser. Objects in one source file are initialised
// in order of definition, so it has to stay below the tables it fills. Static initialisers in
// other source files cannot count on the tables being filled yet.
[[maybe_unused]] const bool g_runTimeTablesFilled = FillRunTimeTables();

// Page 1 tables; every control has its own copy so each localises under its own id.
ST_DISPDATA g_keyBeep[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_externalMic[] = {{1, "Speaker Mic", {}}, {0, "Speaker Mic(DC)", {}}, {-1, {}, {}}};
// In the plain Disable/Enable tables of both pages 1 means Disable and 0 means Enable, so a
// cleared bit switches the function on.
ST_DISPDATA g_clone[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_busyAlert[] = {{0, "Single", {}}, {1, "Continuous", {}}, {-1, {}, {}}};
ST_DISPDATA g_pri1Dw[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_pri2Dw[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_dwTalkBack[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_dwRevert[] = {{0, "PRI-1", {}}, {1, "PRI-2", {}}, {2, "Start CH", {}}, {-1, {}, {}}};
ST_DISPDATA g_pri2Overwrite[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_pri2Beep[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_dwBeep[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};

// Page 2 tables.
ST_DISPDATA g_traxMode[] = {{0, "TRX", {}}, {1, "RX", {}}, {2, "TX", {}}, {-1, {}, {}}};
ST_DISPDATA g_traxBeep[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_traxTxTime[] = {{0, "25 sec", {}}, {1, "55 sec", {}}, {-1, {}, {}}};
ST_DISPDATA g_ctcssTail[] = {
    {0, "Disable", {}}, {1, "No Tone", {}}, {2, "120 deg", {}}, {3, "180 deg", {}}, {-1, {}, {}}};
ST_DISPDATA g_bell[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_externalPtt[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_hookFunction[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
// Same sense as the Disable/Enable tables, 0 for on, although the rows come in the opposite order.
ST_DISPDATA g_offHookScan[] = {{0, "Scan Enable", {}}, {1, "Scan Disable", {}}, {-1, {}, {}}};
// The sense is reversed here: 1 enables signaling and 0 turns it off. Copying a neighbouring table
// over this one would swap the meaning of the stored bit.
ST_DISPDATA g_offHookSignaling[] = {{1, "Sig. Enable", {}}, {0, "Sig. Off", {}}, {-1, {}, {}}};
ST_DISPDATA g_offHookCall4[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_onHookCall5[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_ignitionSense[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_hornAlertOneTime[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};

// The value of the "Disable" row in g_hookFunction; the two must stay equal.
constexpr int kHookDisable = 1;
// Read by both ApplyHookFunctionRule and MiscPage2RuleGates, so a control added here gets the
// behaviour and its description together.
constexpr int kHookFollowers[] = {kIdcOffHookScan, kIdcOffHookSignaling, kIdcOffHookCall4, kIdcOnHookCall5};

int GetBeepLevel(const Byte* image)
{
    return GetEeprom223High(image);
}
int SetBeepLevel(Byte* image, int value)
{
    return SetEeprom223High(image, value);
}

// Shows the effective setting, which is Disable without a password even if the stored bit says
// otherwise.
void LoadClone(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, ShownRadioToRadioClone(frame.Image()));
}

// The clone switch is forced off while no password guards the radio; otherwise a chosen row is stored.
void SaveClone(SettingsFrame& frame, const ControlBinding& row)
{
    // This write happens whether or not the control is restricted, and it ignores what the combo
    // shows.
    if (GetProgrammingPasswordEnable(frame.Image()) == 0) {
        SetRadioToRadioClone(frame.Image(), kRadioToRadioCloneDisable);
        return;
    }
    // A blank combo gives -1 and leaves the stored switch alone, as does a restricted control.
    const int value = frame.SelectedValue(row.controlId);
    if (value != -1 && !frame.IsRestricted(row.controlId))
        SetRadioToRadioClone(frame.Image(), value);
}

constexpr BindingOverride kCloneRule{&LoadClone, &SaveClone};
// Loaded and stored by the page window through the power-on rules and the PRI-1 pick.
constexpr BindingOverride kHandledByPage{nullptr, nullptr};

ControlBinding MiscSettingsCombo(int id, ST_DISPDATA* options, ItemGetter get, ItemSetter set)
{
    return {.controlId = id, .options = options, .get = get, .set = set};
}

// The binding keeps the address of the descriptor, so the descriptor has to outlive it; the
// callers pass entries of the namespace-level edit tables. The scale converts between the stored
// number and the displayed one: with 0.1, a stored 15 is shown as 1.5.
ControlBinding Edit(int id, const EditFieldDescriptor& edit, ItemGetter get, ItemSetter set, double scale,
                    const char* format = "%d")
{
    return {.controlId = id, .edit = &edit, .get = get, .set = set, .scale = scale, .format = format};
}

// Codes per radio type (0-4) x access level (normal, Engineer, Manufacture).
constexpr std::uint8_t kMiscSettingsFree[15] = {};
// Code 2 for all types and levels hands the decision to
// CMiscPage1Dlg_Restraction::ApplyEnableRule. It is used for the clone switch and the busy alert,
// the two controls which that rule handles.
constexpr std::uint8_t kRule[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// The first nine entries are radio types 0 to 2 at their three access levels, the last six are
// types 3 and 4. The next table is its exact mirror image, so a new radio type needs an entry in
// both.
constexpr std::uint8_t kMiscSettingsPortablesOnly[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
constexpr std::uint8_t kMiscSettingsMobilesOnly[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
// The 1 is in the normal column of each radio type; Engineer and Manufacture have 0.
constexpr std::uint8_t kEngineerOrAbove[] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};

} // namespace

// Holds a row for each condition of the enum. Which of them a given radio may choose is decided by
// IsPowerOnConditionOffered, not by this table.
ST_DISPDATA MiscPowerOnConditionOptions[] = {
    {kPowerOnBackup, "Backup", {}},
    {kPowerOnChPosition, "CH Position", {}},
    {kPowerOnPri1Ch, "PRI-1 CH", {}},
    {kPowerOnPri2Ch, "PRI-2 CH", {}},
    {kPowerOnPowerOnCh, "Power ON CH", {}},
    {kPowerOnGroup01, "Group01", {}},
    {kPowerOnScan, "Scan", {}},
    {kPowerOnGroupScan, "Group Scan", {}},
    {kPowerOnDualWatch, "DW", {}},
    {kOptionTableEnd, {}, {}},
};
ST_DISPDATA MiscGroupNameOptions[kGroupCount + 1];
// The rows all read "CH" and differ only in their values.
ST_DISPDATA MiscChannelNameOptions[kGroupCount + 1];
namespace {
bool FillNameTables()
{
    for (int n = 0; n < kGroupCount; ++n) {
        MiscGroupNameOptions[n] = {n, NumberedText("Grp", n + 1), {}};
        MiscChannelNameOptions[n] = {n, "CH", {}};
    }
    MiscGroupNameOptions[kGroupCount] = MiscChannelNameOptions[kGroupCount] = {kOptionTableEnd, {}, {}};
    return true;
}
// A second start-up fill, needed because these two tables are defined further down than the ones
// FillRunTimeTables handles. It too must stay below its tables.
[[maybe_unused]] const bool g_nameTablesFilled = FillNameTables();
} // namespace

// Mixes the two name lists by group type: the third group reads "Sys03" when it is LTR and "Grp03"
// otherwise. The pointer leads to a shared buffer, so the next call, perhaps for another image,
// changes what an earlier caller still holds. Call it again after a group type changes.
const ST_DISPDATA* MiscGroupNames(const Byte* image)
{
    for (int group = 0; group < kGroupCount; ++group) {
        const auto g = static_cast<std::size_t>(group);
        // Copies the rows on each call, so a source text that was changed in the meantime is
        // picked up.
        g_mergedGroupNames[g] =
            GetGroupType(group, image) == kGroupTypeLtrKind ? g_systemNames[g] : MiscGroupNameOptions[group];
    }
    g_mergedGroupNames[kGroupCount] = {kOptionTableEnd, {}, {}};
    return g_mergedGroupNames.data();
}

// The lengths just fit the longest values, "-99.9" with five characters and "255" with three.
// MiscPage1Bindings picks these entries by index, so their order matters.
const EditFieldDescriptor MiscPage1EditTable[2] = {
    {.controlId = kIdcDefaultSplit,
     .maxLength = 5,
     .minValue = -99.9,
     .maxValue = 99.9,
     .mode = kEditModeFrequency,
     .allowNegative = true},
    {kIdcAfMinimumVolume, 3, 0, 255, kEditModeDecimal, 0},
};

// The rows are built on the first call and are static, which keeps the returned span valid after
// the function returns. The default split is stored in tenths, hence the scale 0.1: a stored -15
// stands for -1.5.
std::span<const ControlBinding> MiscPage1Bindings()
{
    // The power-on trio and the PRI-1 field are loaded and stored by the page through the power-on rules.
    static const ControlBinding rows[] = {
        Edit(kIdcDefaultSplit, MiscPage1EditTable[0], &GetDefaultSplit, &SetDefaultSplit, 0.1, "%3.1f"),
        Edit(kIdcAfMinimumVolume, MiscPage1EditTable[1], &GetEeprom222, &SetEeprom222, 1.0),
        {.controlId = kIdcPri1Field, .override = &kHandledByPage},
        {.controlId = kIdcPowerOnCondition, .override = &kHandledByPage},
        {.controlId = kIdcPowerOnGroup, .override = &kHandledByPage},
        {.controlId = kIdcPowerOnChannel, .override = &kHandledByPage},
        MiscSettingsCombo(kIdcKeyBeep, g_keyBeep, &GetKeyBeep, &SetKeyBeep),
        MiscSettingsCombo(kIdcBeepLevel, g_miscBeepLevels, &GetBeepLevel, &SetBeepLevel),
        MiscSettingsCombo(kIdcExternalMic, g_externalMic, &GetExternalMic, &SetExternalMic),
        {.controlId = kIdcRadioToRadioClone, .options = g_clone, .override = &kCloneRule},
        MiscSettingsCombo(kIdcPri1DualWatch, g_pri1Dw, &GetPri1DualWatch, &SetPri1DualWatch),
        MiscSettingsCombo(kIdcPri2DualWatch, g_pri2Dw, &GetPri2DualWatch, &SetPri2DualWatch),
        MiscSettingsCombo(kIdcDualWatchTime, g_dualWatchTimes, &GetDualWatchTime, &SetDualWatchTime),
        MiscSettingsCombo(kIdcDualWatchResumeTime1, g_resumeTimes, &GetDualWatchResumeTime1,
                          &SetDualWatchResumeTime1),
        MiscSettingsCombo(kIdcDualWatchResumeTime2, g_resumeTimes2, &GetDualWatchResumeTime2,
                          &SetDualWatchResumeTime2),
        MiscSettingsCombo(kIdcDualWatchTalkBack, g_dwTalkBack, &GetDualWatchTalkBack, &SetDualWatchTalkBack),
        MiscSettingsCombo(kIdcDualWatchRevertCh, g_dwRevert, &GetDualWatchRevertCh, &SetDualWatchRevertCh),
        MiscSettingsCombo(kIdcFmScanPri2Overwrite, g_pri2Overwrite, &GetFmScanPri2Overwrite,
                          &SetFmScanPri2Overwrite),
        MiscSettingsCombo(kIdcPri2ChannelBeep, g_pri2Beep, &GetPri2ChannelBeep, &SetPri2ChannelBeep),
        MiscSettingsCombo(kIdcDualWatchBeep, g_dwBeep, &GetDualWatchBeep, &SetDualWatchBeep),
        MiscSettingsCombo(kIdcBusyAlert, g_busyAlert, &GetBusyAlert, &SetBusyAlert),
    };
    return rows;
}

// Each label has the same codes as its control, so the two stay in step; change them as a pair.
// The last row ends the table and has no codes.
const RestrictionEntry MiscPage1RestrictionTable[] = {
    {kIdcPri1FieldLabel, 0, kMiscSettingsFree},
    {kIdcPri1Field, 1, kMiscSettingsFree},
    {kIdcDefaultSplitLabel, 0, kMiscSettingsFree},
    {kIdcDefaultSplit, 1, kMiscSettingsFree},
    {kIdcDefaultSplitUnit, 0, kMiscSettingsFree},
    {kIdcPowerOnConditionLabel, 0, kMiscSettingsFree},
    {kIdcPowerOnCondition, 1, kMiscSettingsFree},
    {kIdcPowerOnGroupLabel, 0, kMiscSettingsFree},
    {kIdcPowerOnGroup, 1, kMiscSettingsFree},
    {kIdcPowerOnChannelLabel, 0, kMiscSettingsFree},
    {kIdcPowerOnChannel, 1, kMiscSettingsFree},
    {kIdcKeyBeepLabel, 0, kMiscSettingsFree},
    {kIdcKeyBeep, 1, kMiscSettingsFree},
    {kIdcBeepLevelLabel, 0, kMiscSettingsFree},
    {kIdcBeepLevel, 1, kMiscSettingsFree},
    {kIdcAfMinimumVolumeLabel, 0, kMiscSettingsFree},
    {kIdcAfMinimumVolume, 1, kMiscSettingsFree},
    {kIdcExternalMicLabel, 0, kMiscSettingsPortablesOnly},
    {kIdcExternalMic, 1, kMiscSettingsPortablesOnly},
    {kIdcRadioToRadioCloneLabel, 0, kRule},
    {kIdcRadioToRadioClone, 1, kRule},
    {kIdcBusyAlertLabel, 0, kRule},
    {kIdcBusyAlert, 1, kRule},
    {kIdcPri1DualWatchLabel, 0, kMiscSettingsFree},
    {kIdcPri1DualWatch, 1, kMiscSettingsFree},
    {kIdcPri2DualWatchLabel, 0, kMiscSettingsFree},
    {kIdcPri2DualWatch, 1, kMiscSettingsFree},
    {kIdcDualWatchTimeLabel, 0, kMiscSettingsFree},
    {kIdcDualWatchTime, 1, kMiscSettingsFree},
    {kIdcDualWatchResumeTime1Label, 0, kMiscSettingsFree},
    {kIdcDualWatchResumeTime1, 1, kMiscSettingsFree},
    {kIdcDualWatchResumeTime2Label, 0, kMiscSettingsFree},
    {kIdcDualWatchResumeTime2, 1, kMiscSettingsFree},
    {kIdcDualWatchTalkBackLabel, 0, kMiscSettingsFree},
    {kIdcDualWatchTalkBack, 1, kMiscSettingsFree},
    {kIdcDualWatchRevertChLabel, 0, kMiscSettingsFree},
    {kIdcDualWatchRevertCh, 1, kMiscSettingsFree},
    {kIdcFmScanPri2OverwriteLabel, 0, kMiscSettingsFree},
    {kIdcFmScanPri2Overwrite, 1, kMiscSettingsFree},
    {kIdcPri2ChannelBeepLabel, 0, kMiscSettingsFree},
    {kIdcPri2ChannelBeep, 1, kMiscSettingsFree},
    {kIdcDualWatchBeepLabel, 0, kMiscSettingsFree},
    {kIdcDualWatchBeep, 1, kMiscSettingsFree},
    {kRestrictionTableEnd, 0, nullptr},
};

// The widths are kept in steps of 10 ppm.
const EditFieldDescriptor MiscPage2EditTable[4] = {
    {.controlId = kIdcClockShiftRxPositive,
     .maxLength = 4,
     .minValue = 0,
     .maxValue = 1270,
     .mode = kEditModeDecimal,
     .step = 10},
    {.controlId = kIdcClockShiftRxNegative,
     .maxLength = 5,
     .minValue = -1270,
     .maxValue = 0,
     .mode = kEditModeDecimal,
     .step = 10,
     .allowNegative = true},
    {.controlId = kIdcClockShiftTxPositive,
     .maxLength = 4,
     .minValue = 0,
     .maxValue = 1270,
     .mode = kEditModeDecimal,
     .step = 10},
    {.controlId = kIdcClockShiftTxNegative,
     .maxLength = 5,
     .minValue = -1270,
     .maxValue = 0,
     .mode = kEditModeDecimal,
     .step = 10,
     .allowNegative = true},
};

// A scale of 10 or -10 turns the stored step count into the shown width: a stored 5 reads 50 in a
// positive edit and -50 in a negative one. The limit of 1270 therefore means at most 127 in the
// image. The edit descriptors are taken by index, so reordering MiscPage2EditTable would give an
// edit the wrong limits.
std::span<const ControlBinding> MiscPage2Bindings()
{
    // The negative widths are stored as magnitudes.
    static const ControlBinding rows[] = {
        Edit(kIdcClockShiftRxPositive, MiscPage2EditTable[0], &GetClockShiftRxPositive,
             &SetClockShiftRxPositive, 10.0),
        Edit(kIdcClockShiftRxNegative, MiscPage2EditTable[1], &GetClockShiftRxNegative,
             &SetClockShiftRxNegative, -10.0),
        Edit(kIdcClockShiftTxPositive, MiscPage2EditTable[2], &GetClockShiftTxPositive,
             &SetClockShiftTxPositive, 10.0),
        Edit(kIdcClockShiftTxNegative, MiscPage2EditTable[3], &GetClockShiftTxNegative,
             &SetClockShiftTxNegative, -10.0),
        MiscSettingsCombo(kIdcTraxMode, g_traxMode, &GetTraxMode, &SetTraxMode),
        MiscSettingsCombo(kIdcTraxBeep, g_traxBeep, &GetTraxBeep, &SetTraxBeep),
        MiscSettingsCombo(kIdcTraxTxTime, g_traxTxTime, &GetTraxTxTime, &SetTraxTxTime),
        MiscSettingsCombo(kIdcCtcssTailElimination, g_ctcssTail, &GetCtcssTailElimination,
                          &SetCtcssTailElimination),
        MiscSettingsCombo(kIdcTailEliminationTime, g_tailEliminationTimes, &GetTailEliminationTime,
                          &SetTailEliminationTime),
        MiscSettingsCombo(kIdcBell, g_bell, &GetEeprom224Bit2, &SetEeprom224Bit2),
        MiscSettingsCombo(kIdcExternalPtt, g_externalPtt, &GetExternalPtt, &SetExternalPtt),
        MiscSettingsCombo(kIdcHookFunction, g_hookFunction, &GetHookFunction, &SetHookFunction),
        MiscSettingsCombo(kIdcOffHookScan, g_offHookScan, &GetOffHookScan, &SetOffHookScan),
        MiscSettingsCombo(kIdcOffHookSignaling, g_offHookSignaling, &GetOffHookSignaling,
                          &SetOffHookSignaling),
        MiscSettingsCombo(kIdcOffHookCall4, g_offHookCall4, &GetOffHookCall4, &SetOffHookCall4),
        MiscSettingsCombo(kIdcOnHookCall5, g_onHookCall5, &GetOnHookCall5, &SetOnHookCall5),
        MiscSettingsCombo(kIdcIgnitionSense, g_ignitionSense, &GetIgnitionSense, &SetIgnitionSense),
        MiscSettingsCombo(kIdcHornAlertTime, g_hornAlertTimes, &GetHornAlertTime, &SetHornAlertTime),
        MiscSettingsCombo(kIdcHornAlertOneTime, g_hornAlertOneTime, &GetHornAlertOneTime,
                          &SetHornAlertOneTime),
    };
    return rows;
}

// Tail Elimination Time is the one setting here that depends on the access level. The rows from
// External PTT on, with the box around them, depend on the radio type instead.
const RestrictionEntry MiscPage2RestrictionTable[] = {
    {kIdcTraxModeLabel, 0, kMiscSettingsFree},
    {kIdcTraxMode, 1, kMiscSettingsFree},
    {kIdcTraxBeepLabel, 0, kMiscSettingsFree},
    {kIdcTraxBeep, 1, kMiscSettingsFree},
    {kIdcTraxTxTimeLabel, 0, kMiscSettingsFree},
    {kIdcTraxTxTime, 1, kMiscSettingsFree},
    {kIdcCtcssTailEliminationLabel, 0, kMiscSettingsFree},
    {kIdcCtcssTailElimination, 1, kMiscSettingsFree},
    {kIdcTailEliminationTimeLabel, 0, kEngineerOrAbove},
    {kIdcTailEliminationTime, 1, kEngineerOrAbove},
    {kIdcBellLabel, 0, kMiscSettingsFree},
    {kIdcBell, 1, kMiscSettingsFree},
    {kIdcClockShiftRxPositiveLabel, 0, kMiscSettingsFree},
    {kIdcClockShiftRxPositive, 1, kMiscSettingsFree},
    {kIdcClockShiftRxPositiveUnit, 0, kMiscSettingsFree},
    {kIdcClockShiftRxNegativeLabel, 0, kMiscSettingsFree},
    {kIdcClockShiftRxNegative, 1, kMiscSettingsFree},
    {kIdcClockShiftRxNegativeUnit, 0, kMiscSettingsFree},
    {kIdcClockShiftTxPositiveLabel, 0, kMiscSettingsFree},
    {kIdcClockShiftTxPositive, 1, kMiscSettingsFree},
    {kIdcClockShiftTxPositiveUnit, 0, kMiscSettingsFree},
    {kIdcClockShiftTxNegativeLabel, 0, kMiscSettingsFree},
    {kIdcClockShiftTxNegative, 1, kMiscSettingsFree},
    {kIdcClockShiftTxNegativeUnit, 0, kMiscSettingsFree},
    {kIdcExternalPttLabel, 0, kMiscSettingsMobilesOnly},
    {kIdcExternalPtt, 1, kMiscSettingsMobilesOnly},
    {kIdcHookFunctionLabel, 0, kMiscSettingsMobilesOnly},
    {kIdcHookFunction, 1, kMiscSettingsMobilesOnly},
    {kIdcOffHookScanLabel, 0, kMiscSettingsMobilesOnly},
    {kIdcOffHookScan, 1, kMiscSettingsMobilesOnly},
    {kIdcOffHookSignalingLabel, 0, kMiscSettingsMobilesOnly},
    {kIdcOffHookSignaling, 1, kMiscSettingsMobilesOnly},
    {kIdcOffHookCall4Label, 0, kMiscSettingsMobilesOnly},
    {kIdcOffHookCall4, 1, kMiscSettingsMobilesOnly},
    {kIdcOnHookCall5Label, 0, kMiscSettingsMobilesOnly},
    {kIdcOnHookCall5, 1, kMiscSettingsMobilesOnly},
    {kIdcIgnitionSenseLabel, 0, kMiscSettingsMobilesOnly},
    {kIdcIgnitionSense, 1, kMiscSettingsMobilesOnly},
    {kIdcHornAlertTimeLabel, 0, kMiscSettingsMobilesOnly},
    {kIdcHornAlertTime, 1, kMiscSettingsMobilesOnly},
    {kIdcHornAlertOneTimeLabel, 0, kMiscSettingsMobilesOnly},
    {kIdcHornAlertOneTime, 1, kMiscSettingsMobilesOnly},
    {kIdcMobileBox, 0, kMiscSettingsMobilesOnly},
    {kRestrictionTableEnd, 0, nullptr},
};

namespace {

// Used for the check in IsBusyAlertSupported and for the wording in MiscPage1RuleGates, so both
// follow a change made here.
constexpr ProductFirmware kBusyAlertFrom{{13, 4, 0}, {14, 4, 0}};

} // namespace

bool IsBusyAlertSupported(const Byte* image)
{
    return IsFirmwareAtLeast(image, kBusyAlertFrom);
}

const ST_DISPDATA* ExternalMicOptions()
{
    return g_externalMic;
}

// Lists the hook followers as controls that depend on another control; ApplyHookFunctionRule
// carries that dependency out.
std::vector<RuleGate> MiscPage2RuleGates()
{
    std::vector<RuleGate> gates;
    for (int follower : kHookFollowers)
        gates.push_back({follower, GateKind::FollowsControl});
    return gates;
}

namespace {

// Power ON Condition sets the mode of the power-on pair (PowerOnCondCombo).
ZonePairModeField PowerOnConditionField()
{
    // Passes on the same mode function that ResolvePowerOnSelection uses, so the refusals and
    // choice variants built from this field follow the table in the power-on rules.
    return {"Power ON Condition", MiscPowerOnConditionOptions, &PowerOnConditionMode};
}

} // namespace

FieldRefusals MiscPage1Refusals()
{
    FieldRefusals refusals;
    AddZonePairRefusals(refusals, kIdcPowerOnCondition, PowerOnConditionField());
    return refusals;
}

std::vector<RuleGate> MiscPage1RuleGates()
{
    // These conditions repeat in words what ApplyEnableRule tests for the two controls; keep them
    // in step.
    return {{kIdcRadioToRadioClone, GateKind::When, "while the programming password (Password) is on"},
            {kIdcBusyAlert, GateKind::When, FirmwareWords(kBusyAlertFrom)}};
}

std::vector<ChoiceVariant> MiscPage1ChoiceVariants()
{
    std::vector<ChoiceVariant> variants;
    AddZonePairModeVariants(variants, kIdcPowerOnGroup, kIdcPowerOnChannel, PowerOnConditionField(),
                            "the group in Pwr ON(Conv Grp/LTR Sys)");
    return variants;
}

// Called for a control whose restriction code leaves the decision to a rule. It reads the password
// switch and the firmware from the image, so it has to run again when either of them changes.
// Without a dialog or the control it does nothing.
void CMiscPage1Dlg_Restraction::ApplyEnableRule(int controlId)
{
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    if (control == nullptr)
        return;
    // The same password test stands in ShownRadioToRadioClone and SaveClone. If they disagreed,
    // the combo could accept a choice that saving then overwrites.
    if (controlId == kIdcRadioToRadioClone)
        control->EnableWindow(GetProgrammingPasswordEnable(image_) != 0);
    else if (controlId == kIdcBusyAlert && !IsBusyAlertSupported(image_))
        DisableAndBlankControl(control); // the stored bit stays: a blank combo stores nothing
    else if (controlId == kIdcBusyAlert)
        control->EnableWindow(true);
}

// Only reports the effective value and leaves the image alone; the stored switch is not cleared
// until SaveClone runs.
int ShownRadioToRadioClone(const Byte* image)
{
    return GetProgrammingPasswordEnable(image) != 0 ? GetRadioToRadioClone(image) : kRadioToRadioCloneDisable;
}

// Returns the "none" row, then the conventional channels, then the LTR records where they are
// offered, and an end row. Only channels and records that are a member of some group appear.
// GetPri1Selection needs these rows to recognise the stored choice, so build them anew after group
// members change.
std::vector<ST_DISPDATA> BuildPri1Rows(const Byte* image, int accessLevel, const std::string& noneText)
{
    std::vector<ST_DISPDATA> rows{{kPri1None, noneText, {}}};
    const bool tags = ShowsTags(image);

    // Marking first and listing afterwards removes duplicates and sorts: channel 4 used in groups
    // 0 and 9 gives a single row, "CNV-005".
    std::array<bool, kConventionalChannels> channels{};
    for (int group = 0; group < kGroupCount; ++group) {
        const int type = GetGroupType(group, image);
        if (type != kMiscSettingsGroupTypeConventional && type != kGroupTypeConventionalAlt)
            continue;
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            const int member = group < kUpperGroupsFrom ? GetGroupMember(group, image, slot)
                                                        : GetUpperGroupMember(group, image, slot);
            // Drops any value outside 0 to 639, which also keeps the index inside the array.
            if (member >= 0 && member < kConventionalChannels)
                channels[static_cast<std::size_t>(member)] = true;
        }
    }
    // The row's value is the channel counted from 0, while its text counts from 1.
    for (int channel = 0; channel < kConventionalChannels; ++channel)
        if (channels[static_cast<std::size_t>(channel)])
            rows.push_back({channel,
                            Pri1Text("CNV-", channel + 1, tags, tags ? GetChannelTag(image, channel) : ""),
                            {}});

    // Access level 2 gets the LTR rows on any firmware variant; lower levels get them only on the
    // LTR one.
    const bool ltrOffered =
        accessLevel == 2 || GetEepromItem(kEepromFirmwareVariant, 0, image, 0) == kLtrFirmware;
    if (ltrOffered) {
        std::array<bool, kLtrGroupRecordCount> records{};
        for (int group = 0; group < kGroupCount; ++group) {
            if (GetGroupType(group, image) != kGroupTypeLtrKind)
                continue;
            for (int slot = 0; slot < kGroupSlotCount; ++slot) {
                // The members of all groups form one flat list with kGroupSlotCount entries per
                // group, so slot 3 of group 2 is item 2 * kGroupSlotCount + 3.
                const int record =
                    GetFlashItem(group * kGroupSlotCount + slot, kLtrGroupMemberSlot, image, 1);
                // A number at or past the record count names no record and is skipped, which
                // protects the array index.
                if (record < kLtrGroupRecordCount)
                    records[static_cast<std::size_t>(record)] = true;
            }
        }
        // Adding kPri1LtrKind keeps record 5 apart from channel 5 in the same combo;
        // SetPri1Selection tells them apart by the bits above the lowest 24.
        for (int record = 0; record < kLtrGroupRecordCount; ++record)
            if (records[static_cast<std::size_t>(record)])
                rows.push_back({kPri1LtrKind + record,
                                Pri1Text("LTR-", record + 1, tags, tags ? GetLtrGroupTag(image, record) : ""),
                                {}});
    }
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

int GetPri1Selection(const Byte* image, const ST_DISPDATA* rows)
{
    // After a clear by SetPri1Selection both bytes are 0xFF and read back as 255 * 256 + 255 =
    // 65535.
    const int channel = GetFlashItem(0, kFlashPri1ChannelHigh, image, 0) * 256 +
                        GetFlashItem(0, kFlashPri1ChannelLow, image, 0);
    int value = kPri1None;
    // The channel takes precedence: the LTR record is consulted only when no conventional channel
    // is stored.
    if (channel != kPri1None) {
        value = channel;
    } else {
        const int record = GetFlashItem(0, kFlashLtrPri1Record, image, 0);
        if (record == 0xFF)
            return kPri1None;
        value = kPri1LtrKind + record;
    }
    // A stored PRI-1 that is no longer in any group, or an LTR record while LTR rows are not
    // offered, has no row and is reported as none. The image keeps its value until something is
    // stored.
    return FindOptionIndex(rows, value) >= 0 ? value : kPri1None;
}

// The bits above the lowest 24 give the kind, 0 for a conventional channel and 1 for an LTR
// record, and the rest is the number: 0x01000005 is record 5. A value of any other kind stores
// nothing, yet the result is still 1.
int SetPri1Selection(Byte* image, int value)
{
    // Tested first because "none" would otherwise be taken for a channel number: GetPri1Selection
    // compares it with a two-byte channel, so its kind bits are 0 as well.
    if (value == kPri1None) {
        // Clears the LTR items along with the channel. If the old record stayed, GetPri1Selection
        // would find it once the channel reads as none.
        for (const FlashItemDescriptor* item :
             {&kFlashPri1ChannelLow, &kFlashPri1ChannelHigh, &kFlashLtrPri1Group, &kFlashLtrPri1Record})
            SetFlashItem(*item, image, 0, 0, 0xFF);
    } else if ((value >> 24) == 0) {
        SetPriorityChannel(true, value & 0xFFFFFF, image);
    } else if ((value >> 24) == 1) {
        SetPriorityChannel(false, value & 0xFFFFFF, image);
    }
    return 1;
}

// Reads the combo and not the image, so the followers react to a choice that has not been saved
// yet. It changes only whether they can be used, not their values.
void ApplyHookFunctionRule(SettingsFrame& frame)
{
    const ComboControl* hook = frame.Combo(kIdcHookFunction);
    // With no hook selection there is nothing to decide on, so the followers keep the state they
    // have.
    if (hook == nullptr || hook->GetCurSel() < 0)
        return;
    const bool enable = frame.SelectedValue(kIdcHookFunction) != kHookDisable;
    // A follower that the frame does not have is skipped, and the others are still updated.
    for (int follower : kHookFollowers)
        if (ControlWindow* control = frame.Control(follower))
            control->EnableWindow(enable);
}
