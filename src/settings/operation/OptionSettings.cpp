/*
 * Ties the radio's option unit to the settings that depend on it: which units can be chosen, what
 * each combo reads and writes in the image, and which settings a unit leaves open. The unit code
 * stored in the image drives the rest. ApplyOptionUnitChoice writes it, and both ApplyEnableRule
 * and RemoveDataUnsupportedByOptionUnit read it back, so the new code must be stored before either
 * runs. The conditions exist twice, as wording in OptionRuleGates and as tests in ApplyEnableRule.
 * They share the unit lists, but a condition changed in one has to be changed in the other.
 */
#include "settings/operation/OptionSettings.h"

#include "core/ProgramGlobals.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace {

constexpr int kOptionSettingsGroupTypeKrTrunk = 4;
constexpr int kOptionSettingsGroupTypeConventional = 0;
// The channel signaling type that is kept only while an MXE-500, MXDE-600 or ANU-300 is the stored
// unit.
constexpr int kSignalingTypeOption = 7;
constexpr int kChannelSelectorGroupMode = 0;

bool IsOneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The units a dealer may fit, offered at the normal access level.
bool IsDealerUnit(int unitCode)
{
    return IsOneOf(unitCode, {kOptionUnitNone, kOptionUnitOpv8, kOptionUnitOpv9, kOptionUnitOpb15,
                              kOptionUnitQt71g, kOptionUnitQt71gs, kOptionUnitMxe500, kOptionUnitMxde600,
                              kOptionUnitAnu300, kOptionUnitSubCpuA, kOptionUnitSubCpuB, kOptionUnitOpb19});
}

// Codes per radio type (KR-611, KR-614, KR-619, KR-6100, KR-6200) x access level (normal, Engineer,
// Manufacture).
constexpr std::uint8_t kOptionSettingsFree[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t kByUnit[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
// The access level runs fastest, so every third code is the Manufacture one. It is 0 here, the
// code kOptionSettingsFree uses, while the two lower levels carry the same code as kByUnit.
constexpr std::uint8_t kByUnitBelowManufacture[] = {2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 0};
// Only the first three codes, those of the KR-611, differ from kByUnitBelowManufacture. They are
// the same at each access level, so Manufacture Mode does not free the setting on that radio type.
constexpr std::uint8_t kBoardKeyCodes[] = {6, 6, 6, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 0};
constexpr std::uint8_t kOptionSettingsNeverShown[] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};

} // namespace

// The first column is the code stored in the image, not a row position: codes jump from 11 to 128,
// so a combo index cannot stand in for a code. The -1 row ends the table and has to stay last.
ST_DISPDATA OptionUnitOptions[] = {
    {0, "None", {}},
    {1, "OPB-11/17", {}},
    {2, "OPV-5", {}},
    {3, "T7M-3", {}},
    {4, "T9M-R", {}},
    {5, "QQR71Z", {}},
    {6, "TLX-4", {}},
    {7, "Bluetooth", {}},
    {8, "OPB-18", {}},
    {9, "OPV-7", {}},
    {10, "OPV-8", {}},
    {11, "OPV-9", {}},
    {128, "Not Used", {}},
    {129, "MDC1200", {}},
    {130, "OPB-15", {}},
    {131, "QT71G", {}},
    {132, "QT71GS", {}},
    {133, "MXE-500", {}},
    {134, "MXDE-600", {}},
    {135, "ANU-300", {}},
    {136, "Sub-CPU-A", {}},
    {137, "Sub-CPU-B", {}},
    {138, "OPB-19(ANU-330)", {}},
    {-1, {}, {}},
};
// Rows are in display order, not value order: the first row, "Unmute", stores 1 and the second
// stores 0.
ST_DISPDATA OptionSyncMuteOptions[] = {{1, "Unmute", {}}, {0, "Mute", {}}, {-1, {}, {}}};
ST_DISPDATA OptionEncryptionPathOptions[] = {{1, "Internal", {}}, {0, "External", {}}, {-1, {}, {}}};
ST_DISPDATA OptionRecModeOptions[] = {{0, "Endless", {}}, {1, "Message", {}}, {-1, {}, {}}};
ST_DISPDATA OptionPlayPriorityOptions[] = {{0, "MSG Play", {}}, {1, "RX Audio", {}}, {-1, {}, {}}};
// Five tables with the same rows, so each localises under its own control.
ST_DISPDATA OptionIsdMicRecOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
// The stored sense is inverted: 0 means "Enable" and 1 means "Disable", so a cleared value reads
// as enabled.
ST_DISPDATA OptionPowerOnRecOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA OptionBoardKeyOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA OptionIsdVoiceMemoOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA OptionRemoteHeadOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA OptionEncryptionCarrierOptions[] = {
    {0, "2850 Hz", {}}, {1, "3290 Hz", {}}, {2, "3339 Hz", {}}, {3, "3388 Hz", {}}, {-1, {}, {}},
};
ST_DISPDATA OptionPowerOnMandownOptions[] = {
    {3, "Disable", {}},
    {1, "Backup", {}},
    {0, "Enable", {}},
    {-1, {}, {}},
};

std::span<const ControlBinding> OptionBindings()
{
    // Static storage keeps the rows alive after the return, since the span handed out only points
    // at them.
    static const ControlBinding rows[] = {
        {.controlId = kIdcOptionUnit,
         .options = OptionUnitOptions,
         .get = &GetEeprom207,
         .set = &SetEeprom207},
        {.controlId = kIdcOptionSyncMute,
         .options = OptionSyncMuteOptions,
         .get = &GetOpb15SyncMute,
         .set = &SetOpb15SyncMute},
        {.controlId = kIdcOptionEncryptionPath,
         .options = OptionEncryptionPathOptions,
         .get = &GetEncryptionPathSelect,
         .set = &SetEncryptionPathSelect},
        {.controlId = kIdcOptionRecMode,
         .options = OptionRecModeOptions,
         .get = &GetEeprom432Bit1,
         .set = &SetEeprom432Bit1},
        {.controlId = kIdcOptionPlayPriority,
         .options = OptionPlayPriorityOptions,
         .get = &GetEeprom432Bit0,
         .set = &SetEeprom432Bit0},
        // Shown nowhere and never written back.
        {.controlId = kIdcOptionIsdMicRec, .options = OptionIsdMicRecOptions, .get = &GetEeprom225Bit0},
        {.controlId = kIdcOptionPowerOnRec,
         .options = OptionPowerOnRecOptions,
         .get = &GetPowerOnRec,
         .set = &SetPowerOnRec},
        {.controlId = kIdcOptionEncryptionCarrier,
         .options = OptionEncryptionCarrierOptions,
         .get = &GetEncryptionCarrier,
         .set = &SetEncryptionCarrier},
        {.controlId = kIdcOptionBoardKey,
         .options = OptionBoardKeyOptions,
         .get = &GetOptionBoardKey,
         .set = &SetOptionBoardKey},
        {.controlId = kIdcOptionIsdVoiceMemo,
         .options = OptionIsdVoiceMemoOptions,
         .get = &GetIsdVoiceMemo,
         .set = &SetIsdVoiceMemo},
        {.controlId = kIdcOptionRemoteHead,
         .options = OptionRemoteHeadOptions,
         .get = &GetRemoteControlHead,
         .set = &SetRemoteControlHead},
        {.controlId = kIdcOptionPowerOnMandown,
         .options = OptionPowerOnMandownOptions,
         .get = &GetPowerOnMandown,
         .set = &SetPowerOnMandown},
    };
    return rows;
}

// Each setting has a label row followed by its combo row, and both share one code array so that
// they change state together. The kRestrictionTableEnd row closes the table and carries no codes.
const RestrictionEntry OptionRestrictionTable[] = {
    {kIdcOptionUnitLabel, 0, kOptionSettingsFree},
    {kIdcOptionUnit, 1, kOptionSettingsFree},
    {kIdcOptionSyncMuteLabel, 0, kByUnit},
    {kIdcOptionSyncMute, 1, kByUnit},
    {kIdcOptionEncryptionPathLabel, 0, kByUnitBelowManufacture},
    {kIdcOptionEncryptionPath, 1, kByUnitBelowManufacture},
    {kIdcOptionEncryptionCarrierLabel, 0, kByUnitBelowManufacture},
    {kIdcOptionEncryptionCarrier, 1, kByUnitBelowManufacture},
    {kIdcOptionBoardKeyLabel, 0, kBoardKeyCodes},
    {kIdcOptionBoardKey, 1, kBoardKeyCodes},
    {kIdcOptionRecModeLabel, 0, kByUnit},
    {kIdcOptionRecMode, 1, kByUnit},
    {kIdcOptionPlayPriorityLabel, 0, kByUnit},
    {kIdcOptionPlayPriority, 1, kByUnit},
    {kIdcOptionPowerOnRecLabel, 0, kByUnit},
    {kIdcOptionPowerOnRec, 1, kByUnit},
    {kIdcOptionPowerOnMandownLabel, 0, kByUnit},
    {kIdcOptionPowerOnMandown, 1, kByUnit},
    {kIdcOptionRemoteHeadLabel, 0, kOptionSettingsNeverShown},
    {kIdcOptionRemoteHead, 1, kOptionSettingsNeverShown},
    {kRestrictionTableEnd, 0, nullptr},
};

// Two independent filters. The normal access level sees dealer units only, while the firmware test
// for OPV-9 applies at every level. With firmware 9.5.0, OPV-9 passes the dealer list yet is
// refused; from 10.0.0 on it is offered.
bool IsOptionUnitOffered(int unitCode, int accessLevel, const Byte* image)
{
    if (accessLevel == kAccessNormal && !IsDealerUnit(unitCode))
        return false;
    return unitCode != kOptionUnitOpv9 || CompareFirmwareVersion(image, 10, 0, 0) >= 0;
}

void ApplyOptionUnitChoice(Byte* image, int unitCode, int accessLevel)
{
    // A negative code, such as the -1 that ends the option table, is no unit, so the image stays
    // untouched.
    if (unitCode < 0)
        return;
    SetEeprom207(image, unitCode);
    // In Manufacture Mode only the unit code is written; encryption path and board key keep
    // whatever was set by hand.
    if (accessLevel == kAccessManufacture)
        return;
    // The unit fixes the encryption path: choosing OPV-8 stores Internal, choosing OPB-15 stores
    // External. Units in neither list, such as Sub-CPU-A, keep the stored path, which the user can
    // then select because ApplyEnableRule leaves that combo open for the Sub-CPU units.
    if (IsOneOf(unitCode, {kOptionUnitNone, kOptionUnitOpv8, kOptionUnitOpv9, kOptionUnitQt71g,
                           kOptionUnitMxe500, kOptionUnitMxde600}))
        SetEncryptionPathSelect(image, kEncryptionPathInternal);
    else if (IsOneOf(unitCode, {kOptionUnitOpb15, kOptionUnitQt71gs, kOptionUnitAnu300, kOptionUnitOpb19}))
        SetEncryptionPathSelect(image, kEncryptionPathExternal);
    if (unitCode == kOptionUnitOpb19)
        SetOptionBoardKey(image, kOptionBoardKeyDisable);
}

// Replaces only the old Backup value by the current one; any other stored value is left as it is.
void NormalizePowerOnMandown(Byte* image)
{
    if (GetPowerOnMandown(image) == kPowerOnMandownOldBackup)
        SetPowerOnMandown(image, kPowerOnMandownBackup);
}

// Clears group and channel data that the stored unit cannot use. It takes the unit from the image,
// not from a parameter, and the cleared values are overwritten, so going back to the earlier unit
// does not restore them.
void RemoveDataUnsupportedByOptionUnit(Byte* image)
{
    const int unit = GetEeprom207(image);
    // KR trunk groups survive only with a QT71G or QT71GS, and the channel selector is then put in
    // group mode. With any other unit each such group is turned into a conventional one.
    if (unit == kOptionUnitQt71g || unit == kOptionUnitQt71gs) {
        SetChSelectorChMode(image, kChannelSelectorGroupMode);
    } else {
        // The group type is stored differently from firmware 9.0.0 on, so the write has to go to
        // the form that matches the image's firmware.
        const bool newGroupTypes = CompareFirmwareVersion(image, 9, 0, 0) >= 0;
        for (int group = 0; group < kGroupCount; ++group) {
            if (GetGroupType(group, image) != kOptionSettingsGroupTypeKrTrunk)
                continue;
            if (newGroupTypes)
                SetEepromItem(kEepromGroupTypeNew, image, 1, group, kOptionSettingsGroupTypeConventional);
            else
                SetOldGroupTypeBit(group, image, 1);
        }
    }
    if (!IsOneOf(unit, {kOptionUnitMxe500, kOptionUnitMxde600, kOptionUnitAnu300})) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            if (GetChannelItem(channel, kChannelSignalingType, image) != kSignalingTypeOption)
                continue;
            // Type and system are reset together, so no system setting is left behind from the
            // dropped signaling type. These setters take the value first and the channel last,
            // unlike GetChannelItem above.
            SetChannelSignalingType(0, image, channel);
            SetChannelSignalingSystem(0, image, channel);
        }
    }
    // With OPV-8 or OPV-9 encryption is cleared on every channel, whatever its signaling type.
    if (unit == kOptionUnitOpv8 || unit == kOptionUnitOpv9)
        for (int channel = 0; channel < kChannelCount; ++channel)
            SetChannelEncryption(0, image, channel);
}

namespace {

// The option units each rule-decided control works with.
constexpr int kSubCpuUnits[] = {kOptionUnitSubCpuA, kOptionUnitSubCpuB};
// This list and the ones beside it feed both the gate wording and the enable rule, so adding a
// unit here changes both at once.
constexpr int kRecorderUnits[] = {kOptionUnitOpv5, kOptionUnitOpv7, kOptionUnitOpv8, kOptionUnitOpv9};
constexpr int kCarrierUnits[] = {kOptionUnitNone, kOptionUnitQt71g, kOptionUnitMxe500, kOptionUnitMxde600};
constexpr int kBoardKeyUnits[] = {kOptionUnitQt71g,  kOptionUnitQt71gs,  kOptionUnitMxde600,
                                  kOptionUnitAnu300, kOptionUnitSubCpuA, kOptionUnitSubCpuB};
constexpr FirmwareVersion kMandownFrom{16, 1, 0};

bool IsUnitOf(int unit, std::span<const int> units)
{
    return std::find(units.begin(), units.end(), unit) != units.end();
}

std::string WhileUnitIs(std::span<const int> units)
{
    return "while the Option Unit is " + ChoiceWords(OptionUnitOptions, units);
}

} // namespace

// Supplies only the wording of each condition; the enabling itself is decided in ApplyEnableRule.
// The unary plus turns a unit constant into a plain int, so std::array deduces int elements that
// the span parameter accepts. The temporary array lives until WhileUnitIs has returned its string.
std::vector<RuleGate> OptionRuleGates()
{
    return {
        {kIdcOptionSyncMute, GateKind::When, WhileUnitIs(std::array{+kOptionUnitOpb15})},
        {kIdcOptionEncryptionPath, GateKind::When, WhileUnitIs(kSubCpuUnits)},
        {kIdcOptionRecMode, GateKind::When, WhileUnitIs(kRecorderUnits)},
        {kIdcOptionPlayPriority, GateKind::When, WhileUnitIs(kRecorderUnits)},
        {kIdcOptionPowerOnRec, GateKind::When, WhileUnitIs(kRecorderUnits)},
        {kIdcOptionEncryptionCarrier, GateKind::When,
         WhileUnitIs(kCarrierUnits) + ", or " + ChoiceWords(OptionUnitOptions, kSubCpuUnits) +
             " with Encryption Path Select " +
             GetOptionText(OptionEncryptionPathOptions, kEncryptionPathInternal)},
        {kIdcOptionBoardKey, GateKind::When, "on a radio with a keypad " + WhileUnitIs(kBoardKeyUnits)},
        {kIdcOptionPowerOnMandown, GateKind::When,
         WhileUnitIs(std::array{+kOptionUnitOpv9}) + ", " + FirmwareWords(kMandownFrom)},
    };
}

// Works out whether the stored unit allows the control and disables it if not. It never enables
// anything, so a control that is already disabled stays so even when its condition holds. Unit and
// path are read again on each call, so the result follows the current image.
void COptionDlg_Restraction::ApplyEnableRule(int controlId)
{
    const int unit = GetEeprom207(image_);
    const int path = GetEncryptionPathSelect(image_);
    const bool subCpu = IsUnitOf(unit, kSubCpuUnits);
    bool enable = false;
    switch (controlId) {
    case kIdcOptionSyncMute:
        enable = unit == kOptionUnitOpb15;
        break;
    case kIdcOptionEncryptionPath:
        enable = subCpu;
        break;
    case kIdcOptionRecMode:
    case kIdcOptionPlayPriority:
    case kIdcOptionPowerOnRec:
        enable = IsUnitOf(unit, kRecorderUnits);
        break;
    case kIdcOptionEncryptionCarrier:
        // A Sub-CPU unit needs the Internal path as well: Sub-CPU-A with External closes the
        // carrier, with Internal opens it. An OPV-9 keeps it closed although choosing that unit
        // stores Internal, because it is not in the carrier list.
        enable = IsUnitOf(unit, kCarrierUnits) || (subCpu && path == kEncryptionPathInternal);
        break;
    case kIdcOptionBoardKey:
        // Both parts must hold: a keypad type of 0 closes the board key setting whatever the unit.
        enable = GetKeypadType(image_) != 0 && IsUnitOf(unit, kBoardKeyUnits);
        break;
    case kIdcOptionPowerOnMandown:
        enable = unit == kOptionUnitOpv9 && IsFirmwareAtLeast(image_, kMandownFrom);
        break;
    default:
        break; // labels follow their combos through their own codes
    }
    // Without a dialog, or when the dialog does not have this control, the rule has no effect.
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    if (control != nullptr && !enable)
        control->EnableWindow(false);
}
