/*
 * Supplies the data and rules behind a settings dialog: option tables, one binding row per control
 * that says how its value moves between the radio image and the control, and a restriction table
 * keyed by control. Most rows pair an option table with a getter and setter; the others carry an
 * override with its own load and save, or an empty one that leaves the work to the dialog. Two
 * time lists and the alert list are file-level arrays whose addresses the bindings hold, so
 * BuildEmergencyRunTimeTables must fill them for the current image before they are shown. The
 * remaining functions translate between stored and shown values and put the same rules into words
 * as variants, gates and refusals.
 */
#include "settings/operation/EmergencySettings.h"

#include "image/DtmfItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/FlashTagItems.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "share/CodePage.h"
#include "share/DecimalText.h"
#include "share/DtmfCode.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "zone/ZonePairWords.h"
#include "zone/ZoneSelection.h"
#include "zone/ZoneSlots.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

// What GetPri1Channel returns when the radio has no PRI-1 channel; IsPriorityChannelMissing
// compares against it.
constexpr int kEmergencySettingsNoPri1Channel = 0xFFFF;
constexpr int kTimeRowCount = 255;
// Bit 0 of a shown alert value. The tones use 0, 2, 4 and 6, which leave it clear, so 1
// ("Disable") is the one row that sets it.
constexpr int kAlertOffFlag = 1;

std::string Seconds(int seconds)
{
    return std::to_string(seconds) + " sec";
}

// RX time: 1-255 s; TX time: "ENI Only", then 1-255 s. Empty lists with their end row until the page
// builds them, so a reader before that stops at once.
std::array<ST_DISPDATA, kTimeRowCount + 1> g_rxTimes = {{{kOptionTableEnd, {}, {}}}};
// One entry longer than the RX list: "ENI Only", 255 times and the end row make 257.
std::array<ST_DISPDATA, kTimeRowCount + 2> g_txTimes = {{{kOptionTableEnd, {}, {}}}};

// The alert rows of the firmware in use; each source table is copied in, so both keep their English
// texts for localisation.
ST_DISPDATA g_alertTones[] = {
    {1, "Disable", {}}, {0, "Tone1", {}}, {2, "Tone2", {}}, {4, "Tone3", {}}, {6, "Tone4", {}}, {-1, {}, {}},
};
// The value here is the off flag itself, which is why "Enable" is 0 and "Disable" is 1.
ST_DISPDATA g_alertOnOff[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
// Six entries fit the longer source, the five rows of g_alertTones plus an end row. The copy stops
// at the end row alone, so a longer source needs a larger size here.
std::array<ST_DISPDATA, 6> g_alert = {{{kOptionTableEnd, {}, {}}}}; // an empty list until the page builds it

int ReadBit(const Byte* image, const FlashItemDescriptor& item)
{
    return GetFlashItem(0, item, image, 0);
}

// Carries more than single bits: StoreEmergencyAlert passes tone numbers 0 to 3 through it, while
// the LED colour is split into two separate bits first.
void WriteBit(Byte* image, const FlashItemDescriptor& item, int value)
{
    SetFlashItem(item, image, 0, 0, value);
}

// Plain combos: the row's option table and accessor pair.
ControlBinding EmergencySettingsCombo(int id, ST_DISPDATA* options, ItemGetter get, ItemSetter set)
{
    return {.controlId = id, .options = options, .get = get, .set = set};
}

// --- The edits: written only when the person changed their text -----------------------------------------

// What the edit holds once the text is shown is the text a change is measured against.
void ShowEditText(SettingsFrame& frame, int controlId, const std::string& text)
{
    ControlWindow* edit = frame.Control(controlId);
    if (edit == nullptr)
        return;
    edit->SetWindowText(text);
    // Reading the text back matters if the control alters what it is given, for example by cutting
    // it to a length limit. Comparing with the argument would then make an untouched edit look
    // changed.
    frame.RememberLoadedText(controlId, edit->GetWindowText());
}

void LoadDtmfCode(SettingsFrame& frame, const ControlBinding& row)
{
    std::array<Byte, kDtmfCodeSize> code{};
    GetDtmfEmergencyCode(frame.Image(), code.data());
    ShowEditText(frame, row.controlId, UnpackDtmfCode(code));
}

void SaveDtmfCode(SettingsFrame& frame, const ControlBinding& row)
{
    if (!frame.IsEditToSave(row.controlId))
        return;
    // Bytes past the packed code keep what they held.
    std::array<Byte, kDtmfCodeSize> code{};
    GetDtmfEmergencyCode(frame.Image(), code.data());
    const std::string text = frame.Control(row.controlId)->GetWindowText();
    // The text is packed into the front part of the buffer, as many bytes as a 15-digit code
    // needs. The cap at kDtmfCodeSize keeps first() within the array, since asking a span for more
    // than it holds is undefined behaviour.
    PackDtmfCode(text, std::span(code).first(static_cast<std::size_t>(
                           std::min(DtmfPackedSize(kDtmfEmergencyCodeLength), kDtmfCodeSize))));
    SetDtmfEmergencyCode(frame.Image(), code.data());
    // The saved text becomes the new baseline, so a second save without another edit has nothing
    // to write.
    frame.RememberLoadedText(row.controlId, text);
}

// The image keeps the tag in its own text encoding and the window takes UTF-8, so load and save
// convert in opposite directions.
void EmergencySettingsLoadTag(SettingsFrame& frame, const ControlBinding& row)
{
    ShowEditText(frame, row.controlId, TagTextToUtf8(GetEmergencyTag(frame.Image())));
}

// A TAG emptied by its restriction, or left as loaded, keeps the stored bytes.
void EmergencySettingsSaveTag(SettingsFrame& frame, const ControlBinding& row)
{
    if (!frame.IsEditToSave(row.controlId))
        return;
    const std::string text = frame.Control(row.controlId)->GetWindowText();
    SetEmergencyTag(frame.Image(), TagTextFromUtf8(text));
    frame.RememberLoadedText(row.controlId, text);
}

// An override is needed because the shown value is put together from two image items, the off flag
// and the tone, which a single getter and setter pair for one item would not cover.
void LoadAlert(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, EmergencyAlertShownValue(frame.Image()));
}

void SaveAlert(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = frame.SelectedValue(row.controlId);
    // -1 means no row is selected. It must not reach StoreEmergencyAlert: -1 & 1 is 1, so it would
    // be stored as "Disable". A restricted combo also keeps what the image holds.
    if (value != -1 && !frame.IsRestricted(row.controlId))
        StoreEmergencyAlert(frame.Image(), value);
}

constexpr BindingOverride kDtmfCodeRule{&LoadDtmfCode, &SaveDtmfCode};
constexpr BindingOverride kEmergencySettingsTagRule{&EmergencySettingsLoadTag, &EmergencySettingsSaveTag};
constexpr BindingOverride kAlertRule{&LoadAlert, &SaveAlert};
// With both handlers null the control still has its row, and its options where given, but the
// values are moved by the dialog.
constexpr BindingOverride kEmergencySettingsHandledByDialog{nullptr, nullptr};

// Codes per radio type (0-4) x access level (normal, Engineer, Manufacture).
constexpr std::uint8_t kEmergencySettingsFree[15] = {};
// The code is the same in all fifteen places, so neither radio type nor access level makes a
// difference for these rows.
constexpr std::uint8_t kDisplayRule[] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
constexpr std::uint8_t kFirmwareRule[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

// Read by both ApplyEnableRule, which blanks these controls, and EmergencyRuleGates, which
// describes the condition. A new display-only control belongs here as well as in the restriction
// table, or the two will disagree.
constexpr int kDisplayRuleControls[] = {kIdcEmergencyLcdBacklight, kIdcEmergencyDisplay,
                                        kIdcEmergencyReceiveFlash, kIdcEmergencyTag};

// The emergency alert is there from firmware 1.16.1.0 on; from 1.17.2.0 on it offers four tones.
constexpr FirmwareVersion kAlertShownFrom{16, 1, 0};
constexpr FirmwareVersion kAlertTonesFrom{17, 2, 0};

} // namespace

ST_DISPDATA EmergencyChannelOptions[] = {
    {0, "Current CH", {}}, {1, "PRI-1", {}}, {2, "PRI-2", {}}, {3, "Select CH", {}}, {-1, {}, {}},
};
// Rows stand in the order shown, not by value: "Start CH" is stored as 3 and comes first. Rows may
// be moved, but their values are what the image stores.
ST_DISPDATA EmergencyRevertOptions[] = {
    {3, "Start CH", {}}, {1, "PRI-1", {}}, {2, "PRI-2", {}}, {0, "Emergency CH", {}}, {-1, {}, {}},
};
// Stored in tenths of a second: 5 is 0.5 sec and 20 is 2 sec.
ST_DISPDATA EmergencyKeyHoldTimeOptions[] = {
    {0, "0 sec", {}},  {5, "0.5 sec", {}}, {10, "1 sec", {}}, {20, "2 sec", {}},
    {30, "3 sec", {}}, {40, "4 sec", {}},  {50, "5 sec", {}}, {-1, {}, {}},
};
// Stored in whole minutes, with 0 for no limit.
ST_DISPDATA EmergencyContinuousTimeOptions[] = {
    {0, "No Limit", {}}, {5, "5 min", {}},   {10, "10 min", {}}, {15, "15 min", {}}, {20, "20 min", {}},
    {25, "25 min", {}},  {30, "30 min", {}}, {35, "35 min", {}}, {40, "40 min", {}}, {45, "45 min", {}},
    {50, "50 min", {}},  {55, "55 min", {}}, {60, "60 min", {}}, {-1, {}, {}},
};
ST_DISPDATA EmergencySurveillanceOptions[] = {{0, "Disable", {}}, {1, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA EmergencyMicLevelOptions[] = {{0, "Normal", {}}, {1, "Max", {}}, {-1, {}, {}}};
// The values combine as bits: 1 mutes the beep, 2 mutes the AF, and 1 | 2 = 3 mutes both.
ST_DISPDATA EmergencyAfOptions[] = {
    {0, "Normal", {}}, {2, "AF Mute", {}}, {1, "Beep Mute", {}}, {3, "All Mute", {}}, {-1, {}, {}},
};
ST_DISPDATA EmergencyLcdBacklightOptions[] = {
    {0, "OFF", {}}, {1, "-----", {}}, {2, "Flashing", {}}, {3, "ON", {}}, {-1, {}, {}},
};
ST_DISPDATA EmergencyKeyInhibitOptions[] = {{0, "Disable", {}}, {1, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA EmergencyDisplayOptions[] = {
    {0, "OFF", {}}, {1, "Emergency TAG", {}}, {2, "Emergency CH TAG", {}}, {3, "-----", {}}, {-1, {}, {}},
};
// 100 is a shown value only and lies outside the stored modes 0 to 5, so it cannot clash with one.
// EmergencyLedShownValue produces it and StoreEmergencyLed turns it back into a mode.
ST_DISPDATA EmergencyLedOptions[] = {
    {0, "------", {}},     {100, "OFF", {}},       {1, "Lighting", {}}, {2, "Flash(Slow)", {}},
    {3, "Flash(Mid)", {}}, {4, "Flash(Fast)", {}}, {5, "User", {}},     {-1, {}, {}},
};
ST_DISPDATA EmergencyLedColorOptions[] = {
    {0, "-----", {}}, {1, "Red", {}}, {2, "Green", {}}, {3, "Yellow", {}}, {-1, {}, {}},
};
// Inverted compared with the other Disable/Enable lists: 0 enables the flash and 1 disables it.
ST_DISPDATA EmergencyReceiveFlashOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
// Stored in 30 s units: the value is the minutes times 2.
ST_DISPDATA LoneWorkerTimerOptions[] = {
    {10, "5 min", {}},   {20, "10 min", {}},  {30, "15 min", {}},  {40, "20 min", {}},  {50, "25 min", {}},
    {60, "30 min", {}},  {70, "35 min", {}},  {80, "40 min", {}},  {90, "45 min", {}},  {100, "50 min", {}},
    {110, "55 min", {}}, {120, "60 min", {}}, {130, "65 min", {}}, {140, "70 min", {}}, {150, "75 min", {}},
    {160, "80 min", {}}, {-1, {}, {}},
};

// The arrays are refilled in place, so the pointers held by the bindings stay valid. Whatever was
// written into the rows since the last build, such as localised texts, is replaced, so localising
// has to follow each build.
void BuildEmergencyRunTimeTables(const Byte* image)
{
    // Value n sits in row n - 1: row 0 is "1 sec", row 254 is "255 sec", and the end row takes
    // index 255.
    for (int n = 1; n <= kTimeRowCount; ++n)
        g_rxTimes[static_cast<std::size_t>(n - 1)] = {n, Seconds(n), {}};
    g_rxTimes[kTimeRowCount] = {kOptionTableEnd, {}, {}};
    g_txTimes[0] = {0, "ENI Only", {}};
    // Here the row index equals the value, because row 0 is taken by "ENI Only". The end row lands
    // at index 256.
    for (int n = 1; n <= kTimeRowCount; ++n)
        g_txTimes[static_cast<std::size_t>(n)] = {n, Seconds(n), {}};
    g_txTimes[kTimeRowCount + 1] = {kOptionTableEnd, {}, {}};
    const ST_DISPDATA* source = HasEmergencyAlertTones(image) ? g_alertTones : g_alertOnOff;
    std::size_t row = 0;
    // Copies up to, but not including, the end row, which is then written separately. With
    // "Enable" and "Disable" the end row goes to index 2; tone rows left behind it by an earlier
    // build are not reached, as readers stop at the end row.
    for (; source[row].value != kOptionTableEnd; ++row)
        g_alert[row] = source[row];
    g_alert[row] = {kOptionTableEnd, {}, {}};
}

// Builds a full "Group" and a full "System" table, localises both, then picks each row from one of
// them by the group's type. The tables are static, so the returned pointer stays valid, but the
// next call rewrites what it points to.
const ST_DISPDATA* EmergencyGroupNames(const Byte* image)
{
    static std::array<ST_DISPDATA, kGroupCount + 1> conventional;
    static std::array<ST_DISPDATA, kGroupCount + 1> ltr;
    static std::array<ST_DISPDATA, kGroupCount + 1> merged;
    for (int group = 0; group < kGroupCount; ++group) {
        conventional[static_cast<std::size_t>(group)] = {group, NumberedText("Group", group + 1), {}};
        ltr[static_cast<std::size_t>(group)] = {group, NumberedText("System", group + 1), {}};
    }
    conventional[kGroupCount] = ltr[kGroupCount] = {kOptionTableEnd, {}, {}};
    // Localising has to come before the merge, because the merged rows are copies and would
    // otherwise keep the English texts.
    for (auto* table : {&conventional, &ltr}) {
        SaveOriginalTexts(table->data());
        LocalizeTable(table->data(), MakeTextId(0, kEmergencyFormId, kIdcEmergencyGroup));
    }
    for (int group = 0; group < kGroupCount; ++group) {
        const auto g = static_cast<std::size_t>(group);
        merged[g] = GetGroupType(group, image) == kGroupTypeLtr ? ltr[g] : conventional[g];
    }
    merged[kGroupCount] = {kOptionTableEnd, {}, {}};
    return merged.data();
}

// EmergencyBindings refers to these entries by index, 0 for the code and 1 for the tag, so their
// order must not change on its own.
const EditFieldDescriptor EmergencyEditTable[2] = {
    {kIdcDtmfEmergencyCode, kDtmfEmergencyCodeLength, 0, 0, kEditModeDtmf, 0},
    {kIdcEmergencyTag, 8, 0, 0, kEditModeTag, 0},
};

// The rows are static, so the returned span stays valid for the life of the program. For the time
// and alert lists they hold only the array address, so the rows can be created before the lists
// are built. Group and slot have no option table here because their choices depend on the image.
std::span<const ControlBinding> EmergencyBindings()
{
    static const ControlBinding rows[] = {
        {.controlId = kIdcDtmfEmergencyCode, .edit = &EmergencyEditTable[0], .override = &kDtmfCodeRule},
        {.controlId = kIdcEmergencyTag,
         .edit = &EmergencyEditTable[1],
         .override = &kEmergencySettingsTagRule},
        {.controlId = kIdcEmergencyRevertCh,
         .options = EmergencyRevertOptions,
         .override = &kEmergencySettingsHandledByDialog},
        {.controlId = kIdcEmergencyChannel,
         .options = EmergencyChannelOptions,
         .override = &kEmergencySettingsHandledByDialog},
        {.controlId = kIdcEmergencyGroup, .override = &kEmergencySettingsHandledByDialog},
        {.controlId = kIdcEmergencySlot, .override = &kEmergencySettingsHandledByDialog},
        EmergencySettingsCombo(kIdcEmergencyKeyHoldTime, EmergencyKeyHoldTimeOptions,
                               &GetEmergencyKeyHoldTime, &SetEmergencyKeyHoldTime),
        EmergencySettingsCombo(kIdcEmergencyContinuousTime, EmergencyContinuousTimeOptions,
                               &GetEmergencyContinuousTime, &SetEmergencyContinuousTime),
        EmergencySettingsCombo(kIdcEmergencyRxTime, g_rxTimes.data(), &GetEmergencyRxTime,
                               &SetEmergencyRxTime),
        EmergencySettingsCombo(kIdcEmergencyTxTime, g_txTimes.data(), &GetEmergencyTxTime,
                               &SetEmergencyTxTime),
        EmergencySettingsCombo(kIdcEmergencySurveillance, EmergencySurveillanceOptions,
                               &GetEmergencySurveillanceMode, &SetEmergencySurveillanceMode),
        EmergencySettingsCombo(kIdcEmergencyMicLevel, EmergencyMicLevelOptions, &GetEmergencyMicLevel,
                               &SetEmergencyMicLevel),
        {.controlId = kIdcEmergencyAlert, .options = g_alert.data(), .override = &kAlertRule},
        EmergencySettingsCombo(kIdcEmergencyAf, EmergencyAfOptions, &GetEmergencyAf, &SetEmergencyAf),
        EmergencySettingsCombo(kIdcEmergencyLcdBacklight, EmergencyLcdBacklightOptions,
                               &GetEmergencyLcdBacklight, &SetEmergencyLcdBacklight),
        EmergencySettingsCombo(kIdcEmergencyKeyInhibit, EmergencyKeyInhibitOptions, &GetEmergencyKeyInhibit,
                               &SetEmergencyKeyInhibit),
        EmergencySettingsCombo(kIdcEmergencyDisplay, EmergencyDisplayOptions, &GetEmergencyDisplay,
                               &SetEmergencyDisplay),
        {.controlId = kIdcEmergencyLed,
         .options = EmergencyLedOptions,
         .override = &kEmergencySettingsHandledByDialog},
        {.controlId = kIdcEmergencyLedColor,
         .options = EmergencyLedColorOptions,
         .override = &kEmergencySettingsHandledByDialog},
        EmergencySettingsCombo(kIdcEmergencyReceiveFlash, EmergencyReceiveFlashOptions,
                               &GetEmergencyReceiveFlash, &SetEmergencyReceiveFlash),
        EmergencySettingsCombo(kIdcLoneWorkerTimer, LoneWorkerTimerOptions, &GetLoneWorkerTimer,
                               &SetLoneWorkerTimer),
    };
    return rows;
}

// The header declares this array without a size, so code that walks it relies on the
// kRestrictionTableEnd row and new rows must go before it.
const RestrictionEntry EmergencyRestrictionTable[] = {
    {kIdcEmergencyChannelLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyChannel, 1, kEmergencySettingsFree},
    {kIdcEmergencyGroupLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyGroup, 1, kEmergencySettingsFree},
    {kIdcEmergencySlotLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencySlot, 1, kEmergencySettingsFree},
    {kIdcEmergencyRevertChLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyRevertCh, 1, kEmergencySettingsFree},
    {kIdcEmergencyKeyHoldTimeLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyKeyHoldTime, 1, kEmergencySettingsFree},
    {kIdcEmergencyContinuousTimeLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyContinuousTime, 1, kEmergencySettingsFree},
    {kIdcEmergencyRxTimeLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyRxTime, 1, kEmergencySettingsFree},
    {kIdcEmergencyTxTimeLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyTxTime, 1, kEmergencySettingsFree},
    {kIdcEmergencySurveillanceLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencySurveillance, 1, kEmergencySettingsFree},
    {kIdcEmergencyMicLevelLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyMicLevel, 1, kEmergencySettingsFree},
    {kIdcEmergencyAlertLabel, 1, kFirmwareRule},
    {kIdcEmergencyAlert, 1, kFirmwareRule},
    {kIdcEmergencyAfLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyAf, 1, kEmergencySettingsFree},
    {kIdcEmergencyLcdBacklightLabel, 0, kDisplayRule},
    {kIdcEmergencyLcdBacklight, 1, kDisplayRule},
    {kIdcEmergencyKeyInhibitLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyKeyInhibit, 1, kEmergencySettingsFree},
    {kIdcEmergencyDisplayLabel, 0, kDisplayRule},
    {kIdcEmergencyDisplay, 1, kDisplayRule},
    {kIdcEmergencyLedLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyLed, 1, kEmergencySettingsFree},
    {kIdcEmergencyLedColorLabel, 0, kEmergencySettingsFree},
    {kIdcEmergencyLedColor, 1, kEmergencySettingsFree},
    {kIdcEmergencyReceiveFlashLabel, 0, kDisplayRule},
    {kIdcEmergencyReceiveFlash, 1, kDisplayRule},
    {kIdcLoneWorkerTimerLabel, 0, kEmergencySettingsFree},
    {kIdcLoneWorkerTimer, 1, kEmergencySettingsFree},
    {kIdcDtmfEmergencyCodeLabel, 0, kEmergencySettingsFree},
    {kIdcDtmfEmergencyCode, 1, kEmergencySettingsFree},
    {kIdcEmergencyTagLabel, 0, kDisplayRule},
    {kIdcEmergencyTag, 1, kDisplayRule},
    {kRestrictionTableEnd, 0, nullptr},
};

// The shift binds tighter than the |, so only the high bit is doubled: low 1 and high 1 give 1 | 2
// = 3, "Yellow".
int GetEmergencyLedColor(const Byte* image)
{
    return ReadBit(image, kFlashEmergencyLedColorLow) | ReadBit(image, kFlashEmergencyLedColorHigh) << 1;
}

// Colour 2 ("Green") writes low 0 and high 1. Bits above the second are dropped, so 4 would be
// stored as 0.
void SetEmergencyLedColor(Byte* image, int colour)
{
    WriteBit(image, kFlashEmergencyLedColorLow, colour & 1);
    WriteBit(image, kFlashEmergencyLedColorHigh, (colour >> 1) & 1);
}

int EmergencyLedShownValue(const Byte* image)
{
    const int mode = GetEmergencyLed(image);
    // Mode 0 is tested before the colour, so it shows "------" whatever the colour bits hold. For
    // other modes the colour decides: mode 3 with colour 0 shows 100 ("OFF"), with colour 2 it
    // shows 3.
    if (mode == kEmergencyLedNone)
        return kEmergencyLedNone;
    return GetEmergencyLedColor(image) == 0 ? kEmergencyLedOff : mode;
}

// The original mode does not survive a save as "OFF": mode 4 without a colour is shown as 100 and
// stored as 1. The caller must also store colour 0, since with a colour left in place the value
// reads back as "Lighting".
void StoreEmergencyLed(Byte* image, int shownValue)
{
    SetEmergencyLed(image, shownValue == kEmergencyLedOff ? kEmergencyLedLighting : shownValue);
}

bool HasEmergencyAlertTones(const Byte* image)
{
    return IsFirmwareAtLeast(image, kAlertTonesFrom);
}

bool IsEmergencyAlertShown(const Byte* image)
{
    return IsFirmwareAtLeast(image, kAlertShownFrom);
}

namespace {

// Emergency Channel sets the mode of the Select CH pair (EMEChannelCombo).
ZonePairModeField EmergencyChannelField()
{
    return {"Emergency Channel", EmergencyChannelOptions, &EmergencyChannelZoneMode};
}

} // namespace

// Takes the alert rows from the two source tables and not from g_alert, so the result covers both
// firmware ranges and does not depend on an image or on the run-time build.
std::vector<ChoiceVariant> EmergencyChoiceVariants()
{
    std::vector<ChoiceVariant> variants = {
        {kIdcEmergencyAlert, FirmwareWords(kAlertTonesFrom), ChoiceRowsOf(g_alertTones)},
        {kIdcEmergencyAlert, "with earlier firmware", ChoiceRowsOf(g_alertOnOff)}};
    AddZonePairModeVariants(variants, kIdcEmergencyGroup, kIdcEmergencySlot, EmergencyChannelField(),
                            "the group in Select CH (Conv Grp/LTR Sys)");
    return variants;
}

// The option names in the message are looked up from EmergencyRevertOptions by value, so a renamed
// row is followed here. The conditions themselves are plain text and must be kept in step with
// IsPriorityChannelMissing.
FieldRefusals EmergencyRefusals()
{
    FieldRefusals refusals;
    AddZonePairRefusals(refusals, kIdcEmergencyChannel, EmergencyChannelField());
    // IsPriorityChannelMissing: EMERevertCHCombo takes Start CH instead.
    refusals.push_back({kIdcEmergencyRevertCh, kNoPriorityChStringId,
                        "when " + ChoiceWords(EmergencyRevertOptions, {kRevertPri1}) +
                            " is chosen while no channel is the radio's PRI-1 channel, or " +
                            ChoiceWords(EmergencyRevertOptions, {kRevertPri2}) +
                            " while no group has a PRI-2 channel; Emergency Revert CH then shows " +
                            ChoiceWords(EmergencyRevertOptions, {kRevertStartCh})});
    return refusals;
}

int EmergencyAlertShownValue(const Byte* image)
{
    // The off flag wins over a stored tone, so a disabled alert shows 1 even when a tone is still
    // held in the image.
    if (GetEmergencyAlertP(image) != 0)
        return kEmergencyAlertDisable;
    // Doubling leaves bit 0 free for the off flag: stored tone 3 becomes 6, "Tone4". Firmware
    // without tones has just the flag, and a clear flag gives 0, "Enable".
    return HasEmergencyAlertTones(image) ? ReadBit(image, kFlashEmergencyAlertPUpper) << 1 : 0;
}

void StoreEmergencyAlert(Byte* image, int value)
{
    const int off = value & kAlertOffFlag;
    SetEmergencyAlertP(image, off);
    // Value 4 has a clear flag and stores tone 2; value 1 stores the flag alone, so the earlier
    // tone stays in the image. Firmware without tones never has its tone item written.
    if (HasEmergencyAlertTones(image) && off == 0)
        WriteBit(image, kFlashEmergencyAlertPUpper, value >> 1);
}

// PRI-1 is one setting for the whole radio, while PRI-2 is held per group, so a single group with
// a PRI-2 slot is enough for it to count as present. Revert values that name no priority channel
// are not reported as missing.
bool IsPriorityChannelMissing(const Byte* image, int revertValue)
{
    if (revertValue == kRevertPri1)
        return GetPri1Channel(image) == kEmergencySettingsNoPri1Channel;
    if (revertValue != kRevertPri2)
        return false;
    for (int group = 0; group < kGroupCount; ++group)
        if (GetZonePri2Slot(image, group) != kNoPri2Slot)
            return false;
    return true;
}

// Changes just what is shown; the stored value stays until the page is saved. 1 Group Mode rules
// out PRI-2 even if a group has one, whereas PRI-1 depends solely on the channel being set.
int EmergencyRevertShownValue(const Byte* image)
{
    const int stored = GetEmergencyRevertChannel(image);
    if ((stored == kRevertPri2 && IsOneGroupMode(image)) || IsPriorityChannelMissing(image, stored))
        return kRevertStartCh;
    return stored;
}

bool HasEmergencyDisplay(const Byte* image)
{
    return !HasNoLcd(image);
}

// Acts only when the radio has no display and the control is in kDisplayRuleControls. A label
// passed in is therefore left as it is, and a missing dialog or control is skipped.
void CEmergencyDlg_Restraction::ApplyEnableRule(int controlId)
{
    if (HasEmergencyDisplay(image_) ||
        std::ranges::find(kDisplayRuleControls, controlId) == std::end(kDisplayRuleControls))
        return;
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr)
        DisableAndBlankControl(control);
}

// "Current CH" and any value outside the list fall to the default, which disables the select
// channel pair.
int EmergencyChannelZoneMode(int value)
{
    switch (value) {
    case kEmergencyPri1:
        return kZoneModePri1;
    case kEmergencyPri2:
        return kZoneModePri2;
    case kEmergencySelectCh:
        return kZoneModeSelect;
    default:
        return kZoneModeDisabled;
    }
}

// Describes in data what ApplyShowRule and ApplyEnableRule enforce on the controls, so a changed
// condition has to be changed in both places.
std::vector<RuleGate> EmergencyRuleGates()
{
    std::vector<RuleGate> gates;
    AddGates(gates, {kIdcEmergencyAlertLabel, kIdcEmergencyAlert}, GateKind::When,
             FirmwareWords(kAlertShownFrom));
    for (int id : kDisplayRuleControls)
        gates.push_back({id, GateKind::When, WithDisplayWords()});
    // kIdcEmergencyDisplay is in both lists and so gets two gates, one for the display and one for
    // following Surveillance Mode.
    for (int id : kSurveillanceFollowers)
        gates.push_back({id, GateKind::FollowsControl});
    return gates;
}

// Does not check which control it is given: the firmware test applies to any id, so only the
// alert's label and combo should be sent here. Both states are set each time, so running it again
// for newer firmware brings the control back. The result reports the rule even when the control
// does not exist.
int CEmergencyDlg_Restraction::ApplyShowRule(int controlId)
{
    const bool shown = IsEmergencyAlertShown(image_);
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr) {
        control->EnableWindow(shown);
        control->ShowWindow(shown);
    }
    return shown ? 1 : 0;
}
