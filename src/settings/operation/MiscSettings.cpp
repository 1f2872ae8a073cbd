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

#include <array>
#include <cstdio>

namespace {

constexpr int kConventionalChannels = 640;
constexpr int kUpperGroupsFrom = 8;
constexpr int kGroupTypeConventional = 0;
constexpr int kGroupTypeLtrKind = 1;
constexpr int kGroupTypeConventionalAlt = 4;
constexpr int kLtrFirmware = 1;

std::string Numbered(const char* prefix, int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%s%02d", prefix, number);
    return text;
}

std::string Pri1Text(const char* prefix, int number, bool withTag, const std::string& tag)
{
    char text[64];
    if (withTag)
        std::snprintf(text, sizeof text, "%s%03d :%s", prefix, number, TagTextToUtf8(tag).c_str());
    else
        std::snprintf(text, sizeof text, "%s%03d", prefix, number);
    return text;
}

bool ShowsTags(const Byte* image)
{
    const int display = GetDisplayType(image);
    return display == 2 || display == 5 || display == 6;
}

// Rows "<prefix>01" ... "<prefix>32" with the values 0-31, then the end row.
template <std::size_t N> bool FillNumberedNames(std::array<ST_DISPDATA, N>& rows, const char* prefix)
{
    for (int n = 0; n < kGroupCount; ++n)
        rows[static_cast<std::size_t>(n)] = {n, Numbered(prefix, n + 1), {}};
    rows[kGroupCount] = {kOptionTableEnd, {}, {}};
    return true;
}

std::array<ST_DISPDATA, kGroupCount + 1> g_systemNames;
std::array<ST_DISPDATA, kGroupCount + 1> g_mergedGroupNames;

// Dual Watch Time: 0 "Disable", then 0.5 s steps up to 7.5 s.
ST_DISPDATA g_dualWatchTimes[17];
// Resume times: 0.25 s units, 0.5 s steps from 0.5 to 60 s.
ST_DISPDATA g_resumeTimes[121];
// The same times for Resume Time 2, localised under its own id.
ST_DISPDATA g_resumeTimes2[121];
ST_DISPDATA g_beepLevels[17];
ST_DISPDATA g_tailEliminationTimes[17];
ST_DISPDATA g_hornAlertTimes[17];

bool FillRunTimeTables()
{
    FillNumberedNames(g_systemNames, "Sys");
    for (int n = 0; n <= 15; ++n) {
        g_dualWatchTimes[n] = {n * 5, n == 0 ? std::string("Disable") : FixedPointText(n * 5, 1) + " sec", {}};
        g_beepLevels[n] = {n, std::to_string(n), {}};
        g_tailEliminationTimes[n] = {10 + n, std::to_string((10 + n) * 10) + " msec", {}};
        g_hornAlertTimes[n] = {
            n * 10, n == 0 ? std::string("No Limit") : std::to_string(n * 10) + " sec", {}};
    }
    for (ST_DISPDATA* table : {g_dualWatchTimes, g_beepLevels, g_tailEliminationTimes, g_hornAlertTimes})
        table[16] = {kOptionTableEnd, {}, {}};
    for (int k = 0; k < 120; ++k)
        g_resumeTimes[k] = g_resumeTimes2[k] = {2 * k + 2, FixedPointText((k + 1) * 5, 1) + " sec", {}};
    g_resumeTimes[120] = g_resumeTimes2[120] = {kOptionTableEnd, {}, {}};
    return true;
}
[[maybe_unused]] const bool g_runTimeTablesFilled = FillRunTimeTables();

// Page 1 tables; every control has its own copy so each localises under its own id.
ST_DISPDATA g_keyBeep[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_externalMic[] = {{1, "Speaker Mic", {}}, {0, "Speaker Mic(DC)", {}}, {-1, {}, {}}};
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
ST_DISPDATA g_offHookScan[] = {{0, "Scan Enable", {}}, {1, "Scan Disable", {}}, {-1, {}, {}}};
ST_DISPDATA g_offHookSignaling[] = {{1, "Sig. Enable", {}}, {0, "Sig. Off", {}}, {-1, {}, {}}};
ST_DISPDATA g_offHookCall4[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_onHookCall5[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_ignitionSense[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_hornAlertOneTime[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};

constexpr int kHookDisable = 1;
constexpr int kHookFollowers[] = {kIdcOffHookScan, kIdcOffHookSignaling, kIdcOffHookCall4, kIdcOnHookCall5};

int GetBeepLevel(const Byte* image)
{
    return GetEeprom223High(image);
}
int SetBeepLevel(Byte* image, int value)
{
    return SetEeprom223High(image, value);
}

void LoadClone(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, ShownRadioToRadioClone(frame.Image()));
}

// The clone switch is forced off while no password guards the radio; otherwise a chosen row is stored.
void SaveClone(SettingsFrame& frame, const ControlBinding& row)
{
    if (GetProgrammingPasswordEnable(frame.Image()) == 0) {
        SetRadioToRadioClone(frame.Image(), kRadioToRadioCloneDisable);
        return;
    }
    const int value = frame.SelectedValue(row.controlId);
    if (value != -1 && !frame.IsRestricted(row.controlId))
        SetRadioToRadioClone(frame.Image(), value);
}

constexpr BindingOverride kCloneRule{&LoadClone, &SaveClone};
// Loaded and stored by the page window through the power-on rules and the PRI-1 pick.
constexpr BindingOverride kHandledByPage{nullptr, nullptr};

ControlBinding Combo(int id, ST_DISPDATA* options, ItemGetter get, ItemSetter set)
{
    return {.controlId = id, .options = options, .get = get, .set = set};
}

ControlBinding Edit(int id, const EditFieldDescriptor& edit, ItemGetter get, ItemSetter set, double scale,
                    const char* format = "%d")
{
    return {.controlId = id, .edit = &edit, .get = get, .set = set, .scale = scale, .format = format};
}

// Codes per radio type (0-4) x access level (normal, Engineer, Manufacture).
constexpr std::uint8_t kFree[15] = {};
constexpr std::uint8_t kRule[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr std::uint8_t kPortablesOnly[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
constexpr std::uint8_t kMobilesOnly[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t kEngineerOrAbove[] = {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};

} // namespace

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
ST_DISPDATA MiscChannelNameOptions[kGroupCount + 1];
namespace {
bool FillNameTables()
{
    for (int n = 0; n < kGroupCount; ++n) {
        MiscGroupNameOptions[n] = {n, Numbered("Grp", n + 1), {}};
        MiscChannelNameOptions[n] = {n, "CH", {}};
    }
    MiscGroupNameOptions[kGroupCount] = MiscChannelNameOptions[kGroupCount] = {kOptionTableEnd, {}, {}};
    return true;
}
[[maybe_unused]] const bool g_nameTablesFilled = FillNameTables();
} // namespace

const ST_DISPDATA* MiscGroupNames(const Byte* image)
{
    for (int group = 0; group < kGroupCount; ++group) {
        const auto g = static_cast<std::size_t>(group);
        g_mergedGroupNames[g] =
            GetGroupType(group, image) == kGroupTypeLtrKind ? g_systemNames[g] : MiscGroupNameOptions[group];
    }
    g_mergedGroupNames[kGroupCount] = {kOptionTableEnd, {}, {}};
    return g_mergedGroupNames.data();
}

const EditFieldDescriptor MiscPage1EditTable[2] = {
    {kIdcDefaultSplit, 5, -99.9, 99.9, kEditModeFrequency, 0},
    {kIdcAfMinimumVolume, 3, 0, 255, kEditModeDecimal, 0},
};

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
        Combo(kIdcKeyBeep, g_keyBeep, &GetKeyBeep, &SetKeyBeep),
        Combo(kIdcBeepLevel, g_beepLevels, &GetBeepLevel, &SetBeepLevel),
        Combo(kIdcExternalMic, g_externalMic, &GetExternalMic, &SetExternalMic),
        {.controlId = kIdcRadioToRadioClone, .options = g_clone, .override = &kCloneRule},
        Combo(kIdcPri1DualWatch, g_pri1Dw, &GetPri1DualWatch, &SetPri1DualWatch),
        Combo(kIdcPri2DualWatch, g_pri2Dw, &GetPri2DualWatch, &SetPri2DualWatch),
        Combo(kIdcDualWatchTime, g_dualWatchTimes, &GetDualWatchTime, &SetDualWatchTime),
        Combo(kIdcDualWatchResumeTime1, g_resumeTimes, &GetDualWatchResumeTime1, &SetDualWatchResumeTime1),
        Combo(kIdcDualWatchResumeTime2, g_resumeTimes2, &GetDualWatchResumeTime2, &SetDualWatchResumeTime2),
        Combo(kIdcDualWatchTalkBack, g_dwTalkBack, &GetDualWatchTalkBack, &SetDualWatchTalkBack),
        Combo(kIdcDualWatchRevertCh, g_dwRevert, &GetDualWatchRevertCh, &SetDualWatchRevertCh),
        Combo(kIdcFmScanPri2Overwrite, g_pri2Overwrite, &GetFmScanPri2Overwrite, &SetFmScanPri2Overwrite),
        Combo(kIdcPri2ChannelBeep, g_pri2Beep, &GetPri2ChannelBeep, &SetPri2ChannelBeep),
        Combo(kIdcDualWatchBeep, g_dwBeep, &GetDualWatchBeep, &SetDualWatchBeep),
        Combo(kIdcBusyAlert, g_busyAlert, &GetBusyAlert, &SetBusyAlert),
    };
    return rows;
}

const RestrictionEntry MiscPage1RestrictionTable[] = {
    {kIdcPri1FieldLabel, 0, kFree},
    {kIdcPri1Field, 1, kFree},
    {kIdcDefaultSplitLabel, 0, kFree},
    {kIdcDefaultSplit, 1, kFree},
    {kIdcDefaultSplitUnit, 0, kFree},
    {kIdcPowerOnConditionLabel, 0, kFree},
    {kIdcPowerOnCondition, 1, kFree},
    {kIdcPowerOnGroupLabel, 0, kFree},
    {kIdcPowerOnGroup, 1, kFree},
    {kIdcPowerOnChannelLabel, 0, kFree},
    {kIdcPowerOnChannel, 1, kFree},
    {kIdcKeyBeepLabel, 0, kFree},
    {kIdcKeyBeep, 1, kFree},
    {kIdcBeepLevelLabel, 0, kFree},
    {kIdcBeepLevel, 1, kFree},
    {kIdcAfMinimumVolumeLabel, 0, kFree},
    {kIdcAfMinimumVolume, 1, kFree},
    {kIdcExternalMicLabel, 0, kPortablesOnly},
    {kIdcExternalMic, 1, kPortablesOnly},
    {kIdcRadioToRadioCloneLabel, 0, kRule},
    {kIdcRadioToRadioClone, 1, kRule},
    {kIdcBusyAlertLabel, 0, kRule},
    {kIdcBusyAlert, 1, kRule},
    {kIdcPri1DualWatchLabel, 0, kFree},
    {kIdcPri1DualWatch, 1, kFree},
    {kIdcPri2DualWatchLabel, 0, kFree},
    {kIdcPri2DualWatch, 1, kFree},
    {kIdcDualWatchTimeLabel, 0, kFree},
    {kIdcDualWatchTime, 1, kFree},
    {kIdcDualWatchResumeTime1Label, 0, kFree},
    {kIdcDualWatchResumeTime1, 1, kFree},
    {kIdcDualWatchResumeTime2Label, 0, kFree},
    {kIdcDualWatchResumeTime2, 1, kFree},
    {kIdcDualWatchTalkBackLabel, 0, kFree},
    {kIdcDualWatchTalkBack, 1, kFree},
    {kIdcDualWatchRevertChLabel, 0, kFree},
    {kIdcDualWatchRevertCh, 1, kFree},
    {kIdcFmScanPri2OverwriteLabel, 0, kFree},
    {kIdcFmScanPri2Overwrite, 1, kFree},
    {kIdcPri2ChannelBeepLabel, 0, kFree},
    {kIdcPri2ChannelBeep, 1, kFree},
    {kIdcDualWatchBeepLabel, 0, kFree},
    {kIdcDualWatchBeep, 1, kFree},
    {kRestrictionTableEnd, 0, nullptr},
};

const EditFieldDescriptor MiscPage2EditTable[4] = {
    {kIdcClockShiftRxPositive, 4, 0, 1270, kEditModeDecimal, 0},
    {kIdcClockShiftRxNegative, 5, -1270, 0, kEditModeDecimal, 0},
    {kIdcClockShiftTxPositive, 4, 0, 1270, kEditModeDecimal, 0},
    {kIdcClockShiftTxNegative, 5, -1270, 0, kEditModeDecimal, 0},
};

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
        Combo(kIdcTraxMode, g_traxMode, &GetTraxMode, &SetTraxMode),
        Combo(kIdcTraxBeep, g_traxBeep, &GetTraxBeep, &SetTraxBeep),
        Combo(kIdcTraxTxTime, g_traxTxTime, &GetTraxTxTime, &SetTraxTxTime),
        Combo(kIdcCtcssTailElimination, g_ctcssTail, &GetCtcssTailElimination, &SetCtcssTailElimination),
        Combo(kIdcTailEliminationTime, g_tailEliminationTimes, &GetTailEliminationTime,
              &SetTailEliminationTime),
        Combo(kIdcBell, g_bell, &GetEeprom224Bit2, &SetEeprom224Bit2),
        Combo(kIdcExternalPtt, g_externalPtt, &GetExternalPtt, &SetExternalPtt),
        Combo(kIdcHookFunction, g_hookFunction, &GetHookFunction, &SetHookFunction),
        Combo(kIdcOffHookScan, g_offHookScan, &GetOffHookScan, &SetOffHookScan),
        Combo(kIdcOffHookSignaling, g_offHookSignaling, &GetOffHookSignaling, &SetOffHookSignaling),
        Combo(kIdcOffHookCall4, g_offHookCall4, &GetOffHookCall4, &SetOffHookCall4),
        Combo(kIdcOnHookCall5, g_onHookCall5, &GetOnHookCall5, &SetOnHookCall5),
        Combo(kIdcIgnitionSense, g_ignitionSense, &GetIgnitionSense, &SetIgnitionSense),
        Combo(kIdcHornAlertTime, g_hornAlertTimes, &GetHornAlertTime, &SetHornAlertTime),
        Combo(kIdcHornAlertOneTime, g_hornAlertOneTime, &GetHornAlertOneTime, &SetHornAlertOneTime),
    };
    return rows;
}

const RestrictionEntry MiscPage2RestrictionTable[] = {
    {kIdcTraxModeLabel, 0, kFree},
    {kIdcTraxMode, 1, kFree},
    {kIdcTraxBeepLabel, 0, kFree},
    {kIdcTraxBeep, 1, kFree},
    {kIdcTraxTxTimeLabel, 0, kFree},
    {kIdcTraxTxTime, 1, kFree},
    {kIdcCtcssTailEliminationLabel, 0, kFree},
    {kIdcCtcssTailElimination, 1, kFree},
    {kIdcTailEliminationTimeLabel, 0, kEngineerOrAbove},
    {kIdcTailEliminationTime, 1, kEngineerOrAbove},
    {kIdcBellLabel, 0, kFree},
    {kIdcBell, 1, kFree},
    {kIdcClockShiftRxPositiveLabel, 0, kFree},
    {kIdcClockShiftRxPositive, 1, kFree},
    {kIdcClockShiftRxPositiveUnit, 0, kFree},
    {kIdcClockShiftRxNegativeLabel, 0, kFree},
    {kIdcClockShiftRxNegative, 1, kFree},
    {kIdcClockShiftRxNegativeUnit, 0, kFree},
    {kIdcClockShiftTxPositiveLabel, 0, kFree},
    {kIdcClockShiftTxPositive, 1, kFree},
    {kIdcClockShiftTxPositiveUnit, 0, kFree},
    {kIdcClockShiftTxNegativeLabel, 0, kFree},
    {kIdcClockShiftTxNegative, 1, kFree},
    {kIdcClockShiftTxNegativeUnit, 0, kFree},
    {kIdcExternalPttLabel, 0, kMobilesOnly},
    {kIdcExternalPtt, 1, kMobilesOnly},
    {kIdcHookFunctionLabel, 0, kMobilesOnly},
    {kIdcHookFunction, 1, kMobilesOnly},
    {kIdcOffHookScanLabel, 0, kMobilesOnly},
    {kIdcOffHookScan, 1, kMobilesOnly},
    {kIdcOffHookSignalingLabel, 0, kMobilesOnly},
    {kIdcOffHookSignaling, 1, kMobilesOnly},
    {kIdcOffHookCall4Label, 0, kMobilesOnly},
    {kIdcOffHookCall4, 1, kMobilesOnly},
    {kIdcOnHookCall5Label, 0, kMobilesOnly},
    {kIdcOnHookCall5, 1, kMobilesOnly},
    {kIdcIgnitionSenseLabel, 0, kMobilesOnly},
    {kIdcIgnitionSense, 1, kMobilesOnly},
    {kIdcHornAlertTimeLabel, 0, kMobilesOnly},
    {kIdcHornAlertTime, 1, kMobilesOnly},
    {kIdcHornAlertOneTimeLabel, 0, kMobilesOnly},
    {kIdcHornAlertOneTime, 1, kMobilesOnly},
    {kIdcMobileBox, 0, kMobilesOnly},
    {kRestrictionTableEnd, 0, nullptr},
};

bool IsBusyAlertSupported(const Byte* image)
{
    const int product = GetProductType(image);
    if (product == 2)
        return CompareFirmwareVersion(image, 13, 4, 0) >= 0;
    if (product == 0)
        return CompareFirmwareVersion(image, 14, 4, 0) >= 0;
    return true;
}

void CMiscPage1Dlg_Restraction::ApplyEnableRule(int controlId)
{
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    if (control == nullptr)
        return;
    if (controlId == kIdcRadioToRadioClone)
        control->EnableWindow(GetProgrammingPasswordEnable(image_) != 0);
    else if (controlId == kIdcBusyAlert && !IsBusyAlertSupported(image_))
        DisableAndBlankControl(control); // the stored bit stays: a blank combo stores nothing
    else if (controlId == kIdcBusyAlert)
        control->EnableWindow(true);
}

int ShownRadioToRadioClone(const Byte* image)
{
    return GetProgrammingPasswordEnable(image) != 0 ? GetRadioToRadioClone(image) : kRadioToRadioCloneDisable;
}

std::vector<ST_DISPDATA> BuildPri1Rows(const Byte* image, int accessLevel, const std::string& noneText)
{
    std::vector<ST_DISPDATA> rows{{kPri1None, noneText, {}}};
    const bool tags = ShowsTags(image);

    std::array<bool, kConventionalChannels> channels{};
    for (int group = 0; group < kGroupCount; ++group) {
        const int type = GetGroupType(group, image);
        if (type != kGroupTypeConventional && type != kGroupTypeConventionalAlt)
            continue;
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            const int member = group < kUpperGroupsFrom ? GetGroupMember(group, image, slot)
                                                        : GetUpperGroupMember(group, image, slot);
            if (member >= 0 && member < kConventionalChannels)
                channels[static_cast<std::size_t>(member)] = true;
        }
    }
    for (int channel = 0; channel < kConventionalChannels; ++channel)
        if (channels[static_cast<std::size_t>(channel)])
            rows.push_back({channel,
                            Pri1Text("CNV-", channel + 1, tags, tags ? GetChannelTag(image, channel) : ""),
                            {}});

    const bool ltrOffered =
        accessLevel == 2 || GetEepromItem(kEepromFirmwareVariant, 0, image, 0) == kLtrFirmware;
    if (ltrOffered) {
        std::array<bool, kLtrGroupRecordCount> records{};
        for (int group = 0; group < kGroupCount; ++group) {
            if (GetGroupType(group, image) != kGroupTypeLtrKind)
                continue;
            for (int slot = 0; slot < kGroupSlotCount; ++slot) {
                const int record =
                    GetFlashItem(group * kGroupSlotCount + slot, kLtrGroupMemberSlot, image, 1);
                if (record < kLtrGroupRecordCount)
                    records[static_cast<std::size_t>(record)] = true;
            }
        }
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
    const int channel = GetFlashItem(0, kFlashPri1ChannelHigh, image, 0) * 256 +
                        GetFlashItem(0, kFlashPri1ChannelLow, image, 0);
    int value = kPri1None;
    if (channel != kPri1None) {
        value = channel;
    } else {
        const int record = GetFlashItem(0, kFlashLtrPri1Record, image, 0);
        if (record == 0xFF)
            return kPri1None;
        value = kPri1LtrKind + record;
    }
    return FindOptionIndex(rows, value) >= 0 ? value : kPri1None;
}

int SetPri1Selection(Byte* image, int value)
{
    if (value == kPri1None) {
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

void ApplyHookFunctionRule(SettingsFrame& frame)
{
    const ComboControl* hook = frame.Combo(kIdcHookFunction);
    if (hook == nullptr || hook->GetCurSel() < 0)
        return;
    const bool enable = frame.SelectedValue(kIdcHookFunction) != kHookDisable;
    for (int follower : kHookFollowers)
        if (ControlWindow* control = frame.Control(follower))
            control->EnableWindow(enable);
}
