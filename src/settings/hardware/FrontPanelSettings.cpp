/*
 * Binds the controls of the two Front Panel pages to image items and decides which of them a given
 * radio may use. The binding tables name each control's options or edit field, its getter and
 * setter and, where plain copying is not enough, an override that loads and saves through
 * SettingsFrame. The restriction tables give codes by radio type; controls whose code is 2 have a
 * case in ApplyEnableRule, which looks at the image. The question and rule gate functions put
 * those same conditions into words, so a changed rule needs changes in both places. The functions
 * at the end convert microphone gains, answer the availability questions and deal channels to
 * groups.
 */
#include "settings/hardware/FrontPanelSettings.h"

#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "settings/hardware/HardwareSettings.h"
#include "settings/operation/OptionSettings.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The difference from the reference level that each gain code stands for, by code.
constexpr std::array<int, 7> kMicGainDifference = {0, 2, 4, 7, -2, -4, -7};
// Gain levels run from 0 to 31; both conversions below hold to this range.
constexpr int kMicGainLevelMax = 31;

constexpr int kFrontPanelSettingsOneGroupModeOn = 1;
// Number of choices in FrontPanelRotarySwActionDefaultOptions. SaveRotarySwAction recognises that
// list by its count, so adding or removing a row there, or giving the other list three choices,
// breaks the test.
constexpr int kRotarySwActionDefaultRows = 3;
// Option units under which the channel mode is forced to "Group";
// IsChSelectorModeFixedByOptionUnit and the rule texts share these two values.
constexpr int kOptionUnitFixedGroupA = 131;
constexpr int kOptionUnitFixedGroupB = 132;
// Channel selector types as GetChannelSelectorType returns them. They also pick the option names
// shown in the rule texts, so they must match the values in HardwareChannelSelectorOptions.
constexpr int kSelectorUpDownKey = 1;
constexpr int kSelectorPositionSwitch = 2;
constexpr int kSelectorRotaryEncoder = 3;

// The aligned reference level each gain combo is relative to.
ItemGetter MicGainReference(int controlId)
{
    // EXT MIC gain 2 has no case of its own and takes the default, the flat AF level. A new gain
    // control would silently get that reference too.
    switch (controlId) {
    case kIdcFpInternalMicGain:
        return &GetAlignMicGainNormalInt;
    case kIdcFpExtMicGain1:
        return &GetAlignMicGainNormalExt;
    default:
        return &GetAlignMicGainFlatAf;
    }
}

void LoadMicGain(SettingsFrame& frame, const ControlBinding& row)
{
    // The image holds an absolute level, the combo a difference. With reference 20 and a stored 24
    // the difference is 4, which is code 2, "+6 dB". A difference that is not in the table gives
    // kMicGainNoCode, which matches no row.
    const int reference = MicGainReference(row.controlId)(frame.Image());
    frame.ShowComboValue(row.controlId, MicGainCodeFromLevels(reference, frame.ReadItem(row)));
}

// A blank gain combo stores the reference level ("Standard").
void SaveMicGain(SettingsFrame& frame, const ControlBinding& row)
{
    if (frame.IsRestricted(row.controlId))
        return;
    const int reference = MicGainReference(row.controlId)(frame.Image());
    // The reference is read from the same image as on loading, so the chosen step is applied to
    // the radio's own alignment. No selection is an unknown code, and for that
    // MicGainLevelFromCode returns the reference unchanged.
    frame.WriteItem(row, MicGainLevelFromCode(reference, frame.SelectedValue(row.controlId)));
}

void LoadChSelectorChMode(SettingsFrame& frame, const ControlBinding& row)
{
    // A forced mode is shown as 0, "Group", without touching the stored value; the image changes
    // only on saving.
    frame.ShowComboValue(row.controlId,
                         IsChSelectorModeFixedByOptionUnit(frame.Image()) ? 0 : frame.ReadItem(row));
}

// Under the option units 131 and 132 the mode is "Group" whatever was stored, and OK writes it so.
void SaveChSelectorChMode(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = frame.SelectedValue(row.controlId);
    if (value == -1)
        return;
    const Byte* image = frame.Image();
    // The fixed case is tested first because ApplyEnableRule disables the control there, and the
    // restriction test alone would then keep the old mode in the image. In the other cases the
    // control must be unrestricted and the radio must allow the choice.
    if (IsChSelectorModeFixedByOptionUnit(image) ||
        (!frame.IsRestricted(row.controlId) && IsChSelectorChModeSelectable(image)))
        frame.WriteItem(row, value);
}

// Turning the mode on clears what one group cannot have; keeping it on changes nothing.
void SaveOneGroupMode(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = frame.SelectedValue(row.controlId);
    if (frame.IsRestricted(row.controlId) || value == -1)
        return;
    // Compared before WriteItem, since afterwards the stored value already equals the new one and
    // the change could not be seen. Stored 0 and chosen 1 counts as turning on; stored 1 and
    // chosen 1 does not.
    const bool turnedOn = value == kFrontPanelSettingsOneGroupModeOn &&
                          frame.ReadItem(row) != kFrontPanelSettingsOneGroupModeOn;
    frame.WriteItem(row, value);
    // Runs after the mode itself is stored, so ApplyOneGroupMode works on an image that already
    // has it on.
    if (turnedOn)
        ApplyOneGroupMode(frame.Image());
}

// While the list with "Default" is offered, nothing was chosen: the stored action stays.
void SaveRotarySwAction(SettingsFrame& frame, const ControlBinding& row)
{
    const ComboControl* combo = frame.Combo(row.controlId);
    // A missing combo is treated like a restricted one: the stored action stays. The count is 2
    // for the normal list and 3 for the one with "Default".
    if (frame.IsRestricted(row.controlId) || combo == nullptr ||
        combo->GetCount() == kRotarySwActionDefaultRows)
        return;
    if (const int value = frame.SelectedValue(row.controlId); value != -1)
        frame.WriteItem(row, value);
}

// The load half for rules that differ from a plain binding only when saving.
void LoadPlain(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, frame.ReadItem(row));
}

constexpr BindingOverride kMicGainRule{&LoadMicGain, &SaveMicGain};
constexpr BindingOverride kChSelectorChModeRule{&LoadChSelectorChMode, &SaveChSelectorChMode};
constexpr BindingOverride kOneGroupModeRule{&LoadPlain, &SaveOneGroupMode};
constexpr BindingOverride kRotarySwActionRule{&LoadPlain, &SaveRotarySwAction};

// Codes by radio type (KR-611, KR-614, KR-619, KR-6100, KR-6200), alike for the three access levels.
#define RD_BY_RADIO_TYPE(portable, kr6100, kr6200)                                                           \
    {                                                                                                        \
        portable, portable, portable, portable, portable, portable, portable, portable, portable, kr6100,    \
            kr6100, kr6100, kr6200, kr6200, kr6200                                                           \
    }
// Each list has 15 codes, three access levels for each of five radio types: nine for the
// portables, three for KR-6100 and three for KR-6200. Here they are 0 throughout, so the controls
// using this list depend neither on the radio type nor on the level.
constexpr std::uint8_t kEveryRadio[] = RD_BY_RADIO_TYPE(0, 0, 0);
constexpr std::uint8_t kFrontPanelSettingsPortablesOnly[] = RD_BY_RADIO_TYPE(0, 1, 1);
constexpr std::uint8_t kRotarySelectorCodes[] = RD_BY_RADIO_TYPE(2, 1, 1);
// Expands to nine 2s, three 1s and three 2s: the image decides on the portables and KR-6200, while
// KR-6100 has a fixed code.
constexpr std::uint8_t kChSelectorCodes[] = RD_BY_RADIO_TYPE(2, 1, 2);
// 2 for each radio type leaves the decision to ApplyEnableRule, which must have a case for the
// control: its default branch disables it.
constexpr std::uint8_t kFrontPanelSettingsByRule[] = RD_BY_RADIO_TYPE(2, 2, 2);
constexpr std::uint8_t kKr6100Only[] = RD_BY_RADIO_TYPE(1, 0, 1);
constexpr std::uint8_t kKr6200Only[] = RD_BY_RADIO_TYPE(1, 1, 0);
constexpr std::uint8_t kGroup2LedCodes[] = RD_BY_RADIO_TYPE(2, 1, 1);
#undef RD_BY_RADIO_TYPE

} // namespace

// The radio keeps these times in 10 ms.
const EditFieldDescriptor FrontPanelEditTable[4] = {
    {.controlId = kIdcFpUserLedOnTime,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = 10},
    {.controlId = kIdcFpUserLedOffTime,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = 10},
    {.controlId = kIdcFpVoxAttackTime,
     .maxLength = 4,
     .minValue = 50,
     .maxValue = 800,
     .mode = kEditModeDecimal,
     .step = 10},
    {.controlId = kIdcFpVoxReleaseTime,
     .maxLength = 4,
     .minValue = 100,
     .maxValue = 1600,
     .mode = kEditModeDecimal,
     .step = 10},
};

// The stored bit is reversed here: 1 is "Disable" and 0 is "Enable", unlike the 1 Group Mode list
// below. Each lock combo gets its own copy of the rows, and the row with -1 ends a table.
#define RD_LOCK_ROWS                                                                                         \
    {                                                                                                        \
        {1, "Disable", {}}, {0, "Enable", {}},                                                               \
        {                                                                                                    \
            -1, {}, {}                                                                                       \
        }                                                                                                    \
    }
ST_DISPDATA FrontPanelPttLockOptions[] = RD_LOCK_ROWS;
ST_DISPDATA FrontPanelDialLockOptions[] = RD_LOCK_ROWS;
ST_DISPDATA FrontPanelKeyLockOptions[] = RD_LOCK_ROWS;
#undef RD_LOCK_ROWS
// The value of a row is an index into kMicGainDifference, not a gain: 6 picks -7 levels and is
// labelled "-10 dB", 1 picks +2 and is "+3 dB". Rows are sorted by gain for the user, so they may
// be reordered freely, but the codes must stay in step with that array.
#define RD_MIC_GAIN_ROWS                                                                                     \
    {                                                                                                        \
        {6, "-10 dB", {}}, {5, "-6 dB", {}}, {4, "-3 dB", {}}, {0, "Standard", {}}, {1, "+3 dB", {}},        \
            {2, "+6 dB", {}}, {3, "+10 dB", {}},                                                             \
        {                                                                                                    \
            -1, {}, {}                                                                                       \
        }                                                                                                    \
    }
ST_DISPDATA FrontPanelInternalMicGainOptions[] = RD_MIC_GAIN_ROWS;
ST_DISPDATA FrontPanelExtMicGain1Options[] = RD_MIC_GAIN_ROWS;
ST_DISPDATA FrontPanelExtMicGain2Options[] = RD_MIC_GAIN_ROWS;
#undef RD_MIC_GAIN_ROWS
// The stored values are 0 and 3, so a row's position in the list must not be used as its value.
ST_DISPDATA FrontPanelRotarySelectorOptions[] = {{0, "Channel", {}}, {3, "Group", {}}, {-1, {}, {}}};
ST_DISPDATA FrontPanelChSelectorChModeOptions[] = {{0, "Group", {}}, {1, "All Group", {}}, {-1, {}, {}}};
ST_DISPDATA FrontPanelVoxMicOptions[] = {{0, "Front MIC", {}}, {1, "EXT MIC", {}}, {-1, {}, {}}};
// The values are not consecutive: 3 and 11 have no row, so neither can be chosen here.
#define RD_PANEL_LED_ROWS                                                                                    \
    {                                                                                                        \
        {0, "None", {}}, {1, "Moni", {}}, {2, "Scan CH", {}}, {4, "Low Power", {}}, {5, "TA", {}},           \
            {6, "Encryption", {}}, {7, "Emergency", {}}, {8, "PRI-1", {}}, {9, "Horn Alert", {}},            \
            {10, "PA", {}}, {12, "Lock", {}}, {13, "ACC2", {}}, {14, "REC/PLAY", {}}, {15, "RFC", {}},       \
        {                                                                                                    \
            -1, {}, {}                                                                                       \
        }                                                                                                    \
    }
ST_DISPDATA FrontPanelPanelLedAOptions[] = RD_PANEL_LED_ROWS;
ST_DISPDATA FrontPanelPanelLedBOptions[] = RD_PANEL_LED_ROWS;
#undef RD_PANEL_LED_ROWS
// Sixteen levels and the end row. The contents are put in by FillContrastRows during static
// initialisation, so the static initialiser of another source file may still find the table empty.
ST_DISPDATA FrontPanelLcdContrastOptions[17];
// Values count 10 ms: 5 is 50 msec and 65 is 650 msec.
ST_DISPDATA FrontPanelKeyHoldingOptions[] = {
    {5, "50 msec", {}}, {15, "150 msec", {}}, {30, "300 msec", {}}, {65, "650 msec", {}}, {-1, {}, {}},
};
ST_DISPDATA FrontPanelOneGroupModeOptions[] = {{0, "Disable", {}}, {1, "Enable", {}}, {-1, {}, {}}};
// The list the binding names. The next table adds "Default" in front for the case where no action
// has been chosen, and its values 1 and 2 mean the same as here.
ST_DISPDATA FrontPanelRotarySwActionOptions[] = {{1, "SW", {}}, {2, "Encoder", {}}, {-1, {}, {}}};
ST_DISPDATA FrontPanelRotarySwActionDefaultOptions[] = {
    {0, "Default", {}},
    {1, "SW", {}},
    {2, "Encoder", {}},
    {-1, {}, {}},
};
// One table serves the nine LED combos of page 2, so a change to it reaches all of them.
ST_DISPDATA FrontPanelLedColorOptions[] = {
    {0, "OFF", {}}, {1, "Red", {}}, {2, "Green", {}}, {3, "Yellow", {}}, {-1, {}, {}},
};

namespace {

// Gives each level its number as text, 0 to 15, and closes the table with kOptionTableEnd. It
// returns a value only so that the constant below can be initialised by calling it.
bool FillContrastRows()
{
    for (int n = 0; n < 16; ++n)
        FrontPanelLcdContrastOptions[n] = {n, std::to_string(n), {}};
    FrontPanelLcdContrastOptions[16] = {kOptionTableEnd, {}, {}};
    return true;
}

// Must stay below the definition of FrontPanelLcdContrastOptions: namespace-scope objects in one
// source file are initialised in the order they are defined, and the rows can be filled only once
// they have been constructed.
[[maybe_unused]] const bool g_contrastRowsFilled = FillContrastRows();

} // namespace

std::span<const ControlBinding> FrontPanelPage1Bindings()
{
    // Static, because the returned span only points at the rows. The edit fields are picked by
    // position in FrontPanelEditTable, so both must keep the same order. A scale of 10 links the
    // milliseconds on screen to the stored 10 ms counts: 2550 is kept as 255, which still fits a
    // byte.
    static const ControlBinding rows[] = {
        {.controlId = kIdcFpUserLedOnTime,
         .edit = &FrontPanelEditTable[0],
         .get = &GetUserLedOnTime,
         .set = &SetUserLedOnTime,
         .scale = 10},
        {.controlId = kIdcFpUserLedOffTime,
         .edit = &FrontPanelEditTable[1],
         .get = &GetUserLedOffTime,
         .set = &SetUserLedOffTime,
         .scale = 10},
        {.controlId = kIdcFpVoxAttackTime,
         .edit = &FrontPanelEditTable[2],
         .get = &GetVoxAttackTime,
         .set = &SetVoxAttackTime,
         .scale = 10},
        {.controlId = kIdcFpVoxReleaseTime,
         .edit = &FrontPanelEditTable[3],
         .get = &GetVoxReleaseTime,
         .set = &SetVoxReleaseTime,
         .scale = 10},
        // 1 Group Mode first: it settles which CH Selector CH Mode rows are offered.
        {.controlId = kIdcFpOneGroupMode,
         .options = FrontPanelOneGroupModeOptions,
         .get = &GetOneGroupMode,
         .set = &SetOneGroupMode,
         .override = &kOneGroupModeRule},
        {.controlId = kIdcFpPttLock,
         .options = FrontPanelPttLockOptions,
         .get = &GetEeprom224Bit4,
         .set = &SetEeprom224Bit4},
        {.controlId = kIdcFpDialLock,
         .options = FrontPanelDialLockOptions,
         .get = &GetEeprom224Bit5,
         .set = &SetEeprom224Bit5},
        {.controlId = kIdcFpKeyLock,
         .options = FrontPanelKeyLockOptions,
         .get = &GetEeprom224Bit6,
         .set = &SetEeprom224Bit6},
        {.controlId = kIdcFpInternalMicGain,
         .options = FrontPanelInternalMicGainOptions,
         .get = &GetInternalMicGain,
         .set = &SetInternalMicGain,
         .override = &kMicGainRule},
        {.controlId = kIdcFpExtMicGain1,
         .options = FrontPanelExtMicGain1Options,
         .get = &GetExtMicGain1,
         .set = &SetExtMicGain1,
         .override = &kMicGainRule},
        {.controlId = kIdcFpExtMicGain2,
         .options = FrontPanelExtMicGain2Options,
         .get = &GetExtMicGain2,
         .set = &SetExtMicGain2,
         .override = &kMicGainRule},
        {.controlId = kIdcFpRotarySelectorMode,
         .options = FrontPanelRotarySelectorOptions,
         .get = &GetRotarySelectorMode,
         .set = &SetRotarySelectorMode},
        {.controlId = kIdcFpChSelectorChMode,
         .options = FrontPanelChSelectorChModeOptions,
         .get = &GetChSelectorChMode,
         .set = &SetChSelectorChMode,
         .override = &kChSelectorChModeRule},
        {.controlId = kIdcFpVoxMicSelect,
         .options = FrontPanelVoxMicOptions,
         .get = &GetVoxMicSelect,
         .set = &SetVoxMicSelect},
        {.controlId = kIdcFpPanelLedA,
         .options = FrontPanelPanelLedAOptions,
         .get = &GetPanelLedA,
         .set = &SetPanelLedA},
        {.controlId = kIdcFpPanelLedB,
         .options = FrontPanelPanelLedBOptions,
         .get = &GetPanelLedB,
         .set = &SetPanelLedB},
        {.controlId = kIdcFpLcdContrast,
         .options = FrontPanelLcdContrastOptions,
         .get = &GetEeprom223Low,
         .set = &SetEeprom223Low},
        {.controlId = kIdcFpKeyHoldingTime,
         .options = FrontPanelKeyHoldingOptions,
         .get = &GetKeyHoldingTime,
         .set = &SetKeyHoldingTime},
        {.controlId = kIdcFpRotarySwAction,
         .options = FrontPanelRotarySwActionOptions,
         .get = &GetRotarySwAction,
         .set = &SetRotarySwAction,
         .override = &kRotarySwActionRule},
    };
    return rows;
}

// Page 2 has no overrides: each LED colour passes between combo and image as its option value. The
// rows are static for the same reason as on page 1.
std::span<const ControlBinding> FrontPanelPage2Bindings()
{
    // In control order; Encryption (0x177) comes before Low Power (0x176).
    static const ControlBinding rows[] = {
        {.controlId = kIdcFpLowBatteryLed,
         .options = FrontPanelLedColorOptions,
         .get = &GetLowBatteryLed,
         .set = &SetLowBatteryLed},
        {.controlId = kIdcFpTxLed, .options = FrontPanelLedColorOptions, .get = &GetTxLed, .set = &SetTxLed},
        {.controlId = kIdcFpSqlOpenBusyLed,
         .options = FrontPanelLedColorOptions,
         .get = &GetSqlOpenBusyLed,
         .set = &SetSqlOpenBusyLed},
        {.controlId = kIdcFpMonitorLed,
         .options = FrontPanelLedColorOptions,
         .get = &GetMonitorLed,
         .set = &SetMonitorLed},
        {.controlId = kIdcFpScanLed,
         .options = FrontPanelLedColorOptions,
         .get = &GetScanLed,
         .set = &SetScanLed},
        {.controlId = kIdcFpGroup2Led,
         .options = FrontPanelLedColorOptions,
         .get = &GetGroup2Led,
         .set = &SetGroup2Led},
        {.controlId = kIdcFpEncryptionLed,
         .options = FrontPanelLedColorOptions,
         .get = &GetEncryptionLed,
         .set = &SetEncryptionLed},
        {.controlId = kIdcFpLowPowerLed,
         .options = FrontPanelLedColorOptions,
         .get = &GetLowPowerLed,
         .set = &SetLowPowerLed},
        {.controlId = kIdcFpVoxLed,
         .options = FrontPanelLedColorOptions,
         .get = &GetVoxLed,
         .set = &SetVoxLed},
    };
    return rows;
}

// Labels and units carry 0 in the second field, input controls 1. A label points to the same code
// list as its control, so that the two are treated alike on a radio; change them in pairs. The row
// with kRestrictionTableEnd closes the table.
const RestrictionEntry FrontPanelPage1RestrictionTable[] = {
    {kIdcFpPttLockLabel, 0, kEveryRadio},
    {kIdcFpPttLock, 1, kEveryRadio},
    {kIdcFpDialLockLabel, 0, kFrontPanelSettingsPortablesOnly},
    {kIdcFpDialLock, 1, kFrontPanelSettingsPortablesOnly},
    {kIdcFpKeyLockLabel, 0, kEveryRadio},
    {kIdcFpKeyLock, 1, kEveryRadio},
    {kIdcFpInternalMicGainLabel, 0, kEveryRadio},
    {kIdcFpInternalMicGain, 1, kEveryRadio},
    {kIdcFpExtMicGain1Label, 0, kEveryRadio},
    {kIdcFpExtMicGain1, 1, kEveryRadio},
    {kIdcFpExtMicGain2Label, 0, kEveryRadio},
    {kIdcFpExtMicGain2, 1, kEveryRadio},
    {kIdcFpRotarySelectorModeLabel, 0, kRotarySelectorCodes},
    {kIdcFpRotarySelectorMode, 1, kRotarySelectorCodes},
    {kIdcFpChSelectorChModeLabel, 0, kChSelectorCodes},
    {kIdcFpChSelectorChMode, 1, kChSelectorCodes},
    {kIdcFpOneGroupModeLabel, 0, kFrontPanelSettingsByRule},
    {kIdcFpOneGroupMode, 1, kFrontPanelSettingsByRule},
    {kIdcFpRotarySwActionLabel, 0, kFrontPanelSettingsByRule},
    {kIdcFpRotarySwAction, 1, kFrontPanelSettingsByRule},
    {kIdcFpVoxMicSelectLabel, 0, kEveryRadio},
    {kIdcFpVoxMicSelect, 1, kEveryRadio},
    {kIdcFpVoxAttackTimeLabel, 0, kEveryRadio},
    {kIdcFpVoxAttackTime, 1, kEveryRadio},
    {kIdcFpVoxAttackTimeUnit, 0, kEveryRadio},
    {kIdcFpVoxReleaseTimeLabel, 0, kEveryRadio},
    {kIdcFpVoxReleaseTime, 1, kEveryRadio},
    {kIdcFpVoxReleaseTimeUnit, 0, kEveryRadio},
    {kIdcFpKeyHoldingTimeLabel, 0, kEveryRadio},
    {kIdcFpKeyHoldingTime, 1, kEveryRadio},
    {kIdcFpPanelLedALabel, 0, kKr6100Only},
    {kIdcFpPanelLedA, 1, kKr6100Only},
    {kIdcFpPanelLedBLabel, 0, kKr6100Only},
    {kIdcFpPanelLedB, 1, kKr6100Only},
    {kIdcFpUserLedOnTimeLabel, 0, kEveryRadio},
    {kIdcFpUserLedOnTime, 1, kEveryRadio},
    {kIdcFpUserLedOffTimeLabel, 0, kEveryRadio},
    {kIdcFpUserLedOffTime, 1, kEveryRadio},
    {kIdcFpLcdContrastLabel, 0, kKr6200Only},
    {kIdcFpLcdContrast, 1, kKr6200Only},
    {kRestrictionTableEnd, 0, nullptr},
};

// Labels have no names of their own here: a label's id is its control's id less kFpLedLabelOffset.
// Renumbering an LED control therefore means moving its label by the same amount.
const RestrictionEntry FrontPanelPage2RestrictionTable[] = {
    {kIdcFpLowBatteryLed - kFpLedLabelOffset, 0, kFrontPanelSettingsPortablesOnly},
    {kIdcFpLowBatteryLed, 1, kFrontPanelSettingsPortablesOnly},
    {kIdcFpTxLed - kFpLedLabelOffset, 0, kEveryRadio},
    {kIdcFpTxLed, 1, kEveryRadio},
    {kIdcFpSqlOpenBusyLed - kFpLedLabelOffset, 0, kEveryRadio},
    {kIdcFpSqlOpenBusyLed, 1, kEveryRadio},
    {kIdcFpMonitorLed - kFpLedLabelOffset, 0, kEveryRadio},
    {kIdcFpMonitorLed, 1, kEveryRadio},
    {kIdcFpScanLed - kFpLedLabelOffset, 0, kEveryRadio},
    {kIdcFpScanLed, 1, kEveryRadio},
    {kIdcFpGroup2Led - kFpLedLabelOffset, 0, kGroup2LedCodes},
    {kIdcFpGroup2Led, 1, kGroup2LedCodes},
    {kIdcFpEncryptionLed - kFpLedLabelOffset, 0, kEveryRadio},
    {kIdcFpEncryptionLed, 1, kEveryRadio},
    {kIdcFpLowPowerLed - kFpLedLabelOffset, 0, kEveryRadio},
    {kIdcFpLowPowerLed, 1, kEveryRadio},
    {kIdcFpVoxLed - kFpLedLabelOffset, 0, kEveryRadio},
    {kIdcFpVoxLed, 1, kEveryRadio},
    {kRestrictionTableEnd, 0, nullptr},
};

namespace {

// Lowest firmware versions that offer the two settings. The enable rules and the rule texts both
// use these constants, so a new limit reaches both.
constexpr FirmwareVersion kOneGroupModeFrom{10, 0, 0};
constexpr FirmwareVersion kRotarySwActionFrom{13, 2, 0};
constexpr int kNoDisplayType = 0;

// Does nothing when there is no dialog or the dialog lacks the control, so the rules can run
// without a window.
void Disable(DialogWindow* dialog, int controlId)
{
    if (ControlWindow* control = dialog != nullptr ? dialog->GetDlgItem(controlId) : nullptr)
        control->EnableWindow(false);
}

} // namespace

FieldRefusals FrontPanelPage1Questions()
{
    // This is the wording for a question, not the code that asks it. Its condition is the same
    // change from off to on that SaveOneGroupMode looks for, and the two must stay in step.
    return {{.controlId = kIdcFpOneGroupMode,
             .messageId = kStringOneGroupModeConfirm,
             .when =
                 "on OK, where it was switched from Disable to Enable: OK then takes every channel up to Max CH "
                 "(Hardware) into use, makes every group up to Max Group (Hardware) Conventional without a "
                 "PRI-2 channel and with Conv Grp/Sys SC ticked, and deals the channels in order over the "
                 "groups' slots; Cancel keeps the window open and stores nothing",
             .asks = true}};
}

std::vector<RuleGate> FrontPanelPage1RuleGates()
{
    // Builds the condition from the option table of the Hardware page, so the text follows that
    // table's names for the selector types.
    const auto selector = [](std::initializer_list<int> types) {
        return "CH Selector (Hardware) is " + ChoiceWords(HardwareChannelSelectorOptions, types);
    };
    // Each entry says in words when ApplyEnableRule leaves the control enabled. The channel mode
    // is phrased with "unless" because the code tests the excluded cases: the two option units and
    // the position switch.
    return {
        {kIdcFpRotarySelectorMode, GateKind::When,
         "while " + selector({kSelectorUpDownKey, kSelectorRotaryEncoder})},
        {kIdcFpChSelectorChMode, GateKind::When,
         "unless the Option Unit is " +
             ChoiceWords(OptionUnitOptions, {kOptionUnitFixedGroupA, kOptionUnitFixedGroupB}) + " or " +
             selector({kSelectorPositionSwitch})},
        {kIdcFpRotarySwAction, GateKind::When, "on a portable radio " + FirmwareWords(kRotarySwActionFrom)},
        {kIdcFpOneGroupMode, GateKind::When, FirmwareWords(kOneGroupModeFrom)},
    };
}

std::vector<RuleGate> FrontPanelPage2RuleGates()
{
    // The display type's name comes from the option table, while the value 0 is the one the page 2
    // enable rule compares with.
    return {
        {kIdcFpGroup2Led, GateKind::When,
         "while Display Type (Hardware) is " + GetOptionText(HardwareDisplayTypeOptions, kNoDisplayType)}};
}

// Works by exclusion: a case returns when the control may be used, and whatever reaches the end is
// disabled. The function never enables anything, so a control disabled earlier stays so. An id
// without a case is disabled too.
void CFrontPanelPage1Dlg_Restraction::ApplyEnableRule(int controlId)
{
    const int selector = GetChannelSelectorType(image_);
    switch (controlId) {
    case kIdcFpRotarySelectorMode:
        if (selector == kSelectorUpDownKey || selector == kSelectorRotaryEncoder)
            return;
        break;
    case kIdcFpChSelectorChMode:
        // Both conditions matter: either the option unit or a position switch is enough to take
        // the choice away. The radio type is not tested here; it comes in through
        // kChSelectorCodes.
        if (!IsChSelectorModeFixedByOptionUnit(image_) && selector != kSelectorPositionSwitch)
            return;
        break;
    case kIdcFpRotarySwAction:
        // Where the action is missing, the combo is also emptied, so that it does not show a value
        // the radio would not use. This must happen in addition to disabling, which leaves the
        // shown text as it is.
        if (IsRotarySwActionAvailable(image_))
            return;
        // Nothing to show where the radio has no such action.
        if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr)
            if (ComboControl* combo = control->AsCombo())
                combo->SetCurSel(-1);
        break;
    case kIdcFpOneGroupMode:
        if (IsFirmwareAtLeast(image_, kOneGroupModeFrom))
            return;
        break;
    default:
        break;
    }
    Disable(m_pDialog, controlId);
}

// Answers 1 whatever the control: on this page the rules disable controls but have no condition
// for showing them.
int CFrontPanelPage1Dlg_Restraction::ApplyShowRule(int /*controlId*/)
{
    return 1;
}

void CFrontPanelPage2Dlg_Restraction::ApplyEnableRule(int controlId)
{
    // The one control with a rule on this page: it stays enabled while the display type is 0. Any
    // other id, or another display type, falls through to Disable.
    if (controlId == kIdcFpGroup2Led && GetDisplayType(image_) == kNoDisplayType)
        return;
    Disable(m_pDialog, controlId);
}

int CFrontPanelPage2Dlg_Restraction::ApplyShowRule(int /*controlId*/)
{
    return 1;
}

int MicGainCodeFromLevels(int reference, int level)
{
    // Checked before the subtraction, because two values outside the range could still differ by a
    // listed amount and pass for a valid step.
    if (reference < 0 || reference > kMicGainLevelMax || level < 0 || level > kMicGainLevelMax)
        return kMicGainNoCode;
    // The code is the position of the difference in the array. With reference 16 and level 12 the
    // difference is -4, found at index 5, which the combo shows as "-6 dB". Equal levels give 0 at
    // index 0, "Standard".
    const auto found = std::find(kMicGainDifference.begin(), kMicGainDifference.end(), level - reference);
    return found != kMicGainDifference.end() ? static_cast<int>(found - kMicGainDifference.begin())
                                             : kMicGainNoCode;
}

int MicGainLevelFromCode(int reference, int code)
{
    // Guards the array index and also covers an empty selection: an unknown code counts as
    // difference 0.
    const bool known = code >= 0 && code < static_cast<int>(kMicGainDifference.size());
    const int difference = known ? kMicGainDifference[static_cast<std::size_t>(code)] : 0;
    // Keeps the result within the level range: reference 16 and code 5 give 12, while reference 30
    // and code 3 would give 37 and are held at 31.
    return std::clamp(reference + difference, 0, kMicGainLevelMax);
}

bool IsRotarySwActionAvailable(const Byte* image)
{
    // Both conditions are needed: a mobile with newer firmware is refused as well as a portable
    // below 13.2.0.
    return GetProductType(image) == kProductPortable && IsFirmwareAtLeast(image, kRotarySwActionFrom);
}

bool IsChSelectorModeFixedByOptionUnit(const Byte* image)
{
    const int unit = GetEeprom207(image);
    return unit == kOptionUnitFixedGroupA || unit == kOptionUnitFixedGroupB;
}

bool IsChSelectorChModeSelectable(const Byte* image)
{
    // Stricter than the enable rule, which does not look at the radio type. SaveChSelectorChMode
    // relies on this test so that an LED mobile's stored mode is not overwritten.
    return GetRadioType(image) != kRadioTypeLedMobile && !IsChSelectorModeFixedByOptionUnit(image) &&
           GetChannelSelectorType(image) != kSelectorPositionSwitch;
}

// Rewrites the group area as one regular layout: first the settings of each group, then the
// channel allocation bits, then the members. Old memberships in the rewritten slots are lost, so
// it must run only after the user has agreed.
void RebuildGroupsForOneGroupMode(Byte* image)
{
    const int groups = std::clamp(GetMaxGroup(image), 0, kGroupCount);
    // The item counts channels in blocks of eight, so a stored 2 means 16 channels. Both limits
    // are clamped to the program's fixed sizes, which keeps the loops within the group and channel
    // areas whatever the image holds; zero or a negative count makes them do nothing.
    const int channels = std::clamp(GetMaxChannel(image) * 8, 0, kChannelCount);
    for (int group = 0; group < groups; ++group) {
        // 0xFF leaves the group without a PRI-2 channel and type 0 makes it Conventional.
        SetEepromItem(kEepromGroupPriority2Slot, image, 1, group, 0xFF);
        SetEepromItem(kEepromGroupTypeNew, image, 1, group, 0);
        SetEepromBit820(image, group, 0);
    }
    for (int channel = 0; channel < channels; ++channel)
        SetFlashBitMsb(channel, kChannelAllocationBits, image, 0);
    // No group needs more slots than there are channels. Slots from this number on are not
    // written, and with no channels the memberships stay untouched.
    const int usableSlots = std::min(GetMaxGroupMembers(image), channels);
    int next = 0;
    for (int group = 0; group < groups; ++group)
        for (int slot = 0; slot < usableSlots; ++slot) {
            // Channels are dealt in order across the groups, each at most once. With 16 channels,
            // 3 groups and 10 slots, group 0 gets channels 0 to 9, group 1 gets 10 to 15 and four
            // empty slots, and group 2 is left empty. If the groups have too few slots, the
            // remaining channels belong to none: 24 channels over 2 groups of 8 leave 16 to 23
            // out.
            const int member = next < channels ? next++ : kEmptyGroupSlot;
            if (group < kLowerGroupCount)
                SetGroupMember(group, member, image, slot);
            else
                SetUpperGroupMember(group, member, image, slot);
        }
}
