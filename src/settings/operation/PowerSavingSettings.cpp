/*
 * Backs the Power Saving page with option lists, control rows, restriction codes and the rules
 * between its controls. Most rows load and save through their own get and set functions; the
 * power-on text and the backlight mode use overrides. Backlight mode and time are two controls
 * over two stored items, a time and a key switch: GetBacklightMode derives the mode from both, and
 * SetBacklightPair writes them back together. ApplyLowBatteryAlertRule and the restriction class
 * then decide which controls stay enabled, the alert rule first. The two numbered lists are filled
 * during static initialization.
 */
#include "settings/operation/PowerSavingSettings.h"

#include "core/NVTagString.h"
#include "image/AlignmentItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "share/CodePage.h"

#include <string>

namespace {

constexpr int kNumberedRowCount = 15;

// Rows value n = "n x step + unit" for n = 1 .. 15, then the end row.
bool FillNumberedRows(ST_DISPDATA* rows, int step, const char* unit)
{
    // Row n sits at index n - 1 and stores n itself, not the time: with a step of 25, n = 3 reads
    // "75 msec" and n = 15 reads "375 msec".
    for (int n = 1; n <= kNumberedRowCount; ++n)
        rows[n - 1] = {n, std::to_string(n * step) + unit, {}};
    rows[kNumberedRowCount] = {kOptionTableEnd, {}, {}};
    // Always true, so that calls can be chained with && in an initializer; a false here would
    // leave the next list unfilled.
    return true;
}

constexpr int kLowBatteryDisable = 1;
constexpr int kBacklightTimeAlways = 127;
// The first and last time a person can pick, matching the 15 rows of the time list. The values 0
// and 127 lie outside this range and stand for modes, not times.
constexpr int kBacklightTimeFirst = 1;
constexpr int kBacklightTimeLast = 15;

// Dimmer rows: "OFF", "ON", "1", "2", "3".
constexpr int kDimmerRowOn = 1;

// The radio shows 8 characters of its 16-byte power-on text, which holds them padded with blanks; a longer
// text read from a radio shows its first 8 and keeps all 16 bytes unless the tag is edited.
constexpr int kPowerOnTagShown = 8;

void PowerSavingSettingsLoadTag(SettingsFrame& frame, const ControlBinding& row)
{
    // Cut to the shown length first and converted to UTF-8 after, so the limit counts characters
    // of the radio's text and not UTF-8 bytes.
    const std::string text =
        TagTextToUtf8(NVTagString::FromText(GetPowerOnTag(frame.Image()), kPowerOnTagShown).GetText());
    frame.ShowLoadedText(row.controlId, text);
}

void PowerSavingSettingsSaveTag(SettingsFrame& frame, const ControlBinding& row)
{
    // The field holds only the shown part of the text, so saving it unedited would lose whatever
    // the image holds beyond that. The changed test prevents this.
    if (!frame.IsRestricted(row.controlId) && frame.IsEditChanged(row.controlId))
        SetPowerOnTag(frame.Image(), TagTextFromUtf8(frame.Control(row.controlId)->GetWindowText()));
}

void LoadBacklightMode(SettingsFrame& frame, const ControlBinding& row)
{
    // The mode is worked out from two stored items, so this row has no plain get function; -1
    // comes back when the stored time fits no mode.
    frame.ShowComboValue(row.controlId, GetBacklightMode(frame.Image()));
    // Off and always-on are themselves stored as times, so there is no time left to choose and its
    // combo is disabled. With a time such as 10 the combo is left as it is.
    if (IsBacklightTimeFixed(frame.Image()))
        if (ControlWindow* time = frame.Control(kIdcBacklightTime))
            time->EnableWindow(false);
}

void SaveBacklightPair(SettingsFrame& frame, const ControlBinding& row)
{
    // One test covers both controls because mode and time share the same restriction codes in
    // PowerSavingRestrictionTable. If their codes ever differ, the time needs its own test.
    if (frame.IsRestricted(row.controlId))
        return;
    // The time combo is read here too, since its own row has no set function. Writing the two
    // apart could pair a new mode with an old time.
    SetBacklightPair(frame.Image(), frame.SelectedValue(row.controlId),
                     frame.SelectedValue(kIdcBacklightTime));
}

constexpr BindingOverride kPowerSavingSettingsTagRule{&PowerSavingSettingsLoadTag,
                                                      &PowerSavingSettingsSaveTag};
constexpr BindingOverride kBacklightRule{&LoadBacklightMode, &SaveBacklightPair};

} // namespace

ST_DISPDATA PowerSavingAutoPowerOffOptions[] = {{0, "Disable", {}}, {8, "8 hours", {}}, {-1, {}, {}}};
// Here and in the three lists below, a stored 0 means Enable and 1 means Disable. Auto power off
// goes the other way, with 0 for Disable, and the receive lighting list uses 3 for Disable, so the
// lists are not interchangeable.
ST_DISPDATA PowerSavingDisableEnableOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA PowerSavingLightingOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA PowerSavingLowBatteryAlertOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA PowerSavingTxLowBatteryAlertOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA PowerSavingRxSaveModeOptions[] = {
    {0, "ABS", {}}, {1, "1:1", {}}, {2, "1:2", {}}, {3, "1:3", {}}, {4, "1:4", {}},
    {5, "1:5", {}}, {6, "1:6", {}}, {7, "1:7", {}}, {-1, {}, {}},
};
// Both arrays must stay defined above g_numberedRowsFilled: initializers in one source file run in
// the order of definition. The extra place is for the end row.
ST_DISPDATA PowerSavingRxSaveOnTimeOptions[kNumberedRowCount + 1];
ST_DISPDATA PowerSavingBacklightTimeOptions[kNumberedRowCount + 1];
namespace {
// One row per 25 ms and one per second; filled before any page can open.
[[maybe_unused]] const bool g_numberedRowsFilled =
    FillNumberedRows(PowerSavingRxSaveOnTimeOptions, 25, " msec") &&
    FillNumberedRows(PowerSavingBacklightTimeOptions, 1, " sec");
} // namespace
ST_DISPDATA PowerSavingBacklightModeOptions[] = {{1, "All Key ON", {}}, {2, "Lamp Key ON", {}}, {-1, {}, {}}};
// "ON" and "2" both store 2. IsDimmerRowShown picks rows by their position, so that just one of
// them is offered; reordering this list means changing that function as well.
ST_DISPDATA PowerSavingDimmerLevelOptions[] = {
    {0, "OFF", {}}, {2, "ON", {}}, {1, "1", {}}, {2, "2", {}}, {3, "3", {}}, {-1, {}, {}},
};
ST_DISPDATA PowerSavingRxLightingOptions[] = {{3, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA PowerSavingLowBatteryIntervalOptions[] = {
    {0, "0.5 sec", {}}, {1, "2 sec", {}}, {2, "5 sec", {}}, {3, "10 sec", {}}, {-1, {}, {}},
};

const EditFieldDescriptor PowerSavingEditTable[1] = {
    {kIdcPowerOnTag, kPowerOnTagShown, 0, 0, kEditModeTag, 0},
};

std::span<const ControlBinding> PowerSavingBindings()
{
    // A row with an override leaves get and set empty, and the override's two functions do its
    // loading and saving.
    static const ControlBinding rows[] = {
        {.controlId = kIdcPowerOnTag,
         .edit = &PowerSavingEditTable[0],
         .override = &kPowerSavingSettingsTagRule},
        {.controlId = kIdcAutoPowerOff,
         .options = PowerSavingAutoPowerOffOptions,
         .get = &GetAutoPowerOff,
         .set = &SetAutoPowerOff},
        {.controlId = kIdcSystemSave,
         .options = PowerSavingDisableEnableOptions,
         .get = &GetSystemSave,
         .set = &SetSystemSave},
        {.controlId = kIdcRxSaveMode,
         .options = PowerSavingRxSaveModeOptions,
         .get = &GetRxSaveMode,
         .set = &SetRxSaveMode},
        {.controlId = kIdcRxSaveOnTime,
         .options = PowerSavingRxSaveOnTimeOptions,
         .get = &GetRxSaveOnTime,
         .set = &SetRxSaveOnTime},
        {.controlId = kIdcBacklightMode,
         .options = PowerSavingBacklightModeOptions,
         .override = &kBacklightRule},
        {.controlId = kIdcDimmerLevel,
         .options = PowerSavingDimmerLevelOptions,
         .get = &GetEeprom225Bits4To5,
         .set = &SetEeprom225Bits4To5},
        // Read here, written with the backlight mode.
        {.controlId = kIdcBacklightTime,
         .options = PowerSavingBacklightTimeOptions,
         .get = &GetLcdKeyBacklightTime},
        {.controlId = kIdcRxLcdKeyLighting,
         .options = PowerSavingRxLightingOptions,
         .get = &GetRxLcdKeyLighting,
         .set = &SetRxLcdKeyLighting},
        {.controlId = kIdcLighting,
         .options = PowerSavingLightingOptions,
         .get = &GetEeprom224Bit0,
         .set = &SetEeprom224Bit0},
        {.controlId = kIdcLowBatteryAlert,
         .options = PowerSavingLowBatteryAlertOptions,
         .get = &GetLowBatteryAlert,
         .set = &SetLowBatteryAlert},
        {.controlId = kIdcTxLowBatteryAlert,
         .options = PowerSavingTxLowBatteryAlertOptions,
         .get = &GetTxLowBatteryAlert,
         .set = &SetTxLowBatteryAlert},
        {.controlId = kIdcLowBatteryAlertInterval,
         .options = PowerSavingLowBatteryIntervalOptions,
         .get = &GetLowBatteryAlertInterval,
         .set = &SetLowBatteryAlertInterval},
    };
    return rows;
}

namespace {

// Codes per radio type (KR-611, KR-614, KR-619, KR-6100, KR-6200) x access level (normal, Engineer,
// Manufacture).
constexpr std::uint8_t kTagCodes[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr std::uint8_t kPowerSavingSettingsFreeCodes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The zeros fill positions 3 to 8, the two blocks of three that belong to KR-614 and KR-619.
constexpr std::uint8_t kKr614And619Only[] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
constexpr std::uint8_t kPowerSavingSettingsMobilesOnly[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t kPowerSavingSettingsPortablesOnly[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
// The position is type x 3 + level, so KR-614 in Manufacture is 1 x 3 + 2 = 5. Each portable has
// its zero in the third place of its block, and the mobiles have none.
constexpr std::uint8_t kPortablesInManufacture[] = {1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1};

} // namespace

// A label and its control name the same code array, so that they are restricted together. The end
// row must stay last.
const RestrictionEntry PowerSavingRestrictionTable[] = {
    {kIdcPowerOnTagLabel, 0, kTagCodes},
    {kIdcPowerOnTag, 1, kTagCodes},
    {kIdcLightingLabel, 0, kPowerSavingSettingsFreeCodes},
    {kIdcLighting, 1, kPowerSavingSettingsFreeCodes},
    {kIdcBacklightModeLabel, 0, kKr614And619Only},
    {kIdcBacklightMode, 1, kKr614And619Only},
    {kIdcBacklightTimeLabel, 0, kKr614And619Only},
    {kIdcBacklightTime, 1, kKr614And619Only},
    {kIdcRxLcdKeyLightingLabel, 0, kKr614And619Only},
    {kIdcRxLcdKeyLighting, 1, kKr614And619Only},
    {kIdcDimmerLevelLabel, 0, kPowerSavingSettingsMobilesOnly},
    {kIdcDimmerLevel, 1, kPowerSavingSettingsMobilesOnly},
    {kIdcAutoPowerOffLabel, 0, kPowerSavingSettingsPortablesOnly},
    {kIdcAutoPowerOff, 1, kPowerSavingSettingsPortablesOnly},
    {kIdcSystemSaveLabel, 0, kPortablesInManufacture},
    {kIdcSystemSave, 1, kPortablesInManufacture},
    {kIdcRxSaveModeLabel, 0, kPowerSavingSettingsPortablesOnly},
    {kIdcRxSaveMode, 1, kPowerSavingSettingsPortablesOnly},
    {kIdcRxSaveOnTimeLabel, 0, kPortablesInManufacture},
    {kIdcRxSaveOnTime, 1, kPortablesInManufacture},
    {kIdcLowBatteryAlertLabel, 0, kPowerSavingSettingsPortablesOnly},
    {kIdcLowBatteryAlert, 1, kPowerSavingSettingsPortablesOnly},
    {kIdcTxLowBatteryAlertLabel, 0, kPowerSavingSettingsPortablesOnly},
    {kIdcTxLowBatteryAlert, 1, kPowerSavingSettingsPortablesOnly},
    {kIdcLowBatteryAlertIntervalLabel, 0, kPowerSavingSettingsPortablesOnly},
    {kIdcLowBatteryAlertInterval, 1, kPowerSavingSettingsPortablesOnly},
    {kRestrictionTableEnd, 0, nullptr},
};

// The low battery alert's followers, which ApplyLowBatteryAlertRule enables. It runs before the restriction
// codes apply, so a code that disables them holds; the help finds what the alert decides.
constexpr int kLowBatteryFollowers[] = {kIdcTxLowBatteryAlert, kIdcLowBatteryAlertInterval};

// The one gate concerns the same control as the one condition in ApplyEnableRule, so a change to
// either needs a look at the other.
std::vector<RuleGate> PowerSavingRuleGates()
{
    return {{kIdcPowerOnTag, GateKind::When, WithDisplayWords()}};
}

void CPowerSavingDlg_Restraction::ApplyEnableRule(int controlId)
{
    // False for every id except the power-on text, so any other control passed here is disabled.
    // The text stays as it is if the radio has a display.
    const bool enable = controlId == kIdcPowerOnTag && !HasNoLcd(image_);
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    // Only ever disables: a control that something else has switched off is not switched back on
    // here. Without a dialog or a matching control nothing happens.
    if (control != nullptr && !enable)
        control->EnableWindow(false);
}

bool IsTagDisplayType(int displayType)
{
    return displayType == 2 || displayType == 5 || displayType == 6;
}

bool IsDimmerRowShown(int displayType, int row)
{
    // Row 0 "OFF" always; row 1 "ON" on the displays without levels; rows 2-4 the levels.
    if (row == 0)
        return true;
    // Display type 5 gets rows 0, 2, 3 and 4, which read OFF, 1, 2, 3; type 1 gets rows 0 and 1,
    // OFF and ON. Either way the stored value 2 appears once.
    return IsTagDisplayType(displayType) ? row != kDimmerRowOn : row == kDimmerRowOn;
}

int GetBacklightMode(const Byte* image)
{
    const int time = GetLcdKeyBacklightTime(image);
    // The two special times must be tested before the range check below, which would otherwise
    // report them as unknown.
    if (time == 0)
        return kBacklightOff;
    if (time == kBacklightTimeAlways)
        return kBacklightAlways;
    // Times such as 16 or 126 match no mode and no row of the time list, so the mode is reported
    // as -1 and not guessed.
    if (time < kBacklightTimeFirst || time > kBacklightTimeLast)
        return -1;
    // The switch counts only for a time from 1 to 15: time 10 with switch 1 means all keys, and
    // with any other switch value the lamp key.
    return GetFlashItem(0, kFlashLcdKeyBacklightSwitch, image, 0) == 1 ? kBacklightAllKeys
                                                                       : kBacklightLampKey;
}

bool IsBacklightTimeFixed(const Byte* image)
{
    const int time = GetLcdKeyBacklightTime(image);
    // The same two values that GetBacklightMode turns into off and always-on; keep both functions
    // in step.
    return time == 0 || time == kBacklightTimeAlways;
}

void SetBacklightPair(Byte* image, int mode, int time)
{
    switch (mode) {
    case kBacklightAllKeys:
    case kBacklightLampKey:
        SetFlashItem(kFlashLcdKeyBacklightSwitch, image, 0, 0, mode == kBacklightAllKeys ? 1 : 0);
        // Without a chosen time (-1), 1 second is stored. A 0 would read back as the off mode and
        // lose the choice of keys.
        SetFlashItem(kFlashLcdKeyBacklightTime, image, 0, 0, time != -1 ? time : kBacklightTimeFirst);
        break;
    case kBacklightOff:
        // Only the time is written for off and for always-on; the switch keeps its last value,
        // which GetBacklightMode ignores at these times.
        SetFlashItem(kFlashLcdKeyBacklightTime, image, 0, 0, 0);
        break;
    case kBacklightAlways:
        SetFlashItem(kFlashLcdKeyBacklightTime, image, 0, 0, kBacklightTimeAlways);
        break;
    // The -1 that GetBacklightMode returns for a time like 50 also lands here, so both stored
    // items stay unchanged.
    default:
        break; // blank: the person chose nothing
    }
}

void ApplyLowBatteryAlertRule(SettingsFrame& frame)
{
    const ComboControl* alert = frame.Combo(kIdcLowBatteryAlert);
    // With no alert combo or nothing selected in it there is nothing to decide by, so the
    // followers keep their present state.
    if (alert == nullptr || alert->GetCurSel() < 0)
        return;
    // Anything but Disable enables the followers. This call can switch controls on as well as off,
    // unlike ApplyEnableRule, which is why it has to come before the restriction codes.
    const bool enable = frame.SelectedValue(kIdcLowBatteryAlert) != kLowBatteryDisable;
    for (int follower : kLowBatteryFollowers)
        if (ControlWindow* control = frame.Control(follower))
            control->EnableWindow(enable);
}
