/*
 * Shows one LTR system record of the radio image in a dialog pane and writes the user's changes
 * back. Option tables are filled at start-up and, with the edit ranges and the record's getters
 * and setters, are joined into one binding per control. The form hands these bindings to a
 * settings frame, which loads and saves through them; GetBoundValue and SetBoundValue cover the
 * values that need decoding. User events run from the On... handlers to StoreToImage, while a load
 * goes the other way and then derives the enabled controls, the colour list and the block check
 * boxes from what is shown. The form keeps its own copy of the edit ranges, because the lowest
 * stop of an ID block follows its start.
 */
#include "channel/LtrSystemInfo.h"

#include "channel/LtrSystemInfoOptionTables.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/DecimalText.h"
#include "share/DtmfCode.h"

#include <algorithm>
#include <climits>
#include <cstdio>

// 256 rows, one for each value of n from 0 to 255, plus the end row. BuildLtrHangFadeTables fills
// both this table and the fade table, so a change to kTableRows needs the same change in both
// sizes.
ST_DISPDATA LtrChannelHangTimeOptions[257];
ST_DISPDATA LtrChannelFadeTimeOptions[257];
ST_DISPDATA LtrDataRiseTimeOptions[10 + 1];
ST_DISPDATA LtrDeviationOptions[] = {{0, "High", ""}, {1, "Mid", ""}, {2, "Low", ""}, {-1, "", ""}};
// Value 0 means "Enable" here, not off. Code that asks whether interconnect is in use must compare
// with kLtrInterconnectOff instead of testing for zero.
ST_DISPDATA LtrPhoneInterconnectOptions[] = {
    {kLtrInterconnectOff, "Disable", ""}, {0, "Enable", ""}, {1, "RX Only", ""}, {-1, "", ""}};
ST_DISPDATA LtrDisconnectSpeedOptions[15 + 1];
ST_DISPDATA LtrRevertChOptions[1 + 20 + 1];
ST_DISPDATA LtrUniversalIdListOptions[1 + 32 + 1];
// "OFF" is not a mode the record holds as such: SetBoundValue stores it as mode 1, and
// GetBoundValue recognises it by the colour being 0.
ST_DISPDATA LtrDecodeLedModeOptions[] = {
    {kLtrDecodeLedNone, "------", ""},
    {kLtrDecodeLedOff, "OFF", ""},
    {1, "Light", ""},
    {2, "Flash(S)", ""},
    {3, "Flash(M)", ""},
    {4, "Flash(F)", ""},
    {5, "User", ""},
    {-1, "", ""},
};
ST_DISPDATA LtrDecodeLedColorOptions[] = {
    {kLtrDecodeLedYellow, "Yellow", ""}, {2, "Green", ""}, {1, "Red", ""}, {-1, "", ""}};
// The one-row list shown while the mode has no lit LED. LedColorShowsNone recognises it by its
// single row and that row's text, so a change to the text here carries over by itself, but a
// second row would break the test.
ST_DISPDATA LtrDecodeLedNoColor[] = {{0, "------", ""}, {-1, "", ""}};
ST_DISPDATA LtrDisconnectCodeDigits[16 + 1];

namespace {

// The "Disable" values lie outside the numbered rows, which run from 0 to 19 for the revert
// channel and from 0 to 31 for the universal ID list, so no number can be mistaken for them.
constexpr int kRevertChDisabled = 31;
constexpr int kUniversalIdListDisabled = 255;
constexpr int kTableRows = 256;

std::string Format(const char* format, auto... values)
{
    // Room for 31 characters and the terminator; snprintf cuts longer text instead of running past
    // the buffer.
    char text[32];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The row's value is the count n, and only its text is scaled. With first 1, last 10 and step 5,
// value 1 reads "5 msec" and value 10 reads "50 msec". Both ends are included, so the table needs
// last - first + 1 rows and the end row.
int BuildScaledRows(OptionRowWriter writer, int first, int last, int step, const char* unit)
{
    for (int n = first; n <= last; ++n)
        writer.Row(n, Format("%d %s", n * step, unit));
    return writer.End();
}

// Puts the "none" row first, then values from 0 whose texts count from 1: with "CH-%02d", value 0
// reads "CH-01" and value 19 reads "CH-20". The target table needs count + 2 rows, for the none
// row and the end row.
int BuildNamedNumbers(OptionRowWriter writer, int noneValue, const char* noneText, int count,
                      const char* format)
{
    writer.Row(noneValue, noneText);
    for (int n = 0; n < count; ++n)
        writer.Row(n, Format(format, n + 1));
    return writer.End();
}

// One row for each of the 16 DTMF digits. The row's value is the digit's code and its text the
// single character, which lets EditText turn a stored code into text.
int BuildDigits(OptionRowWriter writer)
{
    for (int n = 0; n < 16; ++n)
        writer.Row(n, std::string(1, DtmfDigitChar(n)));
    return writer.End();
}

// These constants exist for the side effect of filling the tables during static initialisation.
// Within one source file that runs in order of definition, so the tables must stay defined above
// them.
[[maybe_unused]] const int dataRiseRows =
    BuildScaledRows(OptionRowWriter(LtrDataRiseTimeOptions), 1, 10, 5, "msec");
[[maybe_unused]] const int speedRows =
    BuildScaledRows(OptionRowWriter(LtrDisconnectSpeedOptions), 1, 15, 100, "msec");
[[maybe_unused]] const int revertRows =
    BuildNamedNumbers(OptionRowWriter(LtrRevertChOptions), kRevertChDisabled, "Disable", 20, "CH-%02d");
[[maybe_unused]] const int universalRows = BuildNamedNumbers(
    OptionRowWriter(LtrUniversalIdListOptions), kUniversalIdListDisabled, "Disable", 32, "No.%d");
[[maybe_unused]] const int digitRows = BuildDigits(OptionRowWriter(LtrDisconnectCodeDigits));

// clang-format off
const ComboTableRow kComboTable[] = {
    {kIdcLtrSysAreaCode, LtrAreaCodeOptions},         {kIdcLtrSysTxTimeout, LtrTxTimeoutOptions},
    {kIdcLtrSysTotPenalty, LtrTotPenaltyOptions},     {kIdcLtrSysTotRelease, LtrTotReleaseOptions},
    {kIdcLtrSysTxPowerHigh, LtrTxPowerHighOptions},   {kIdcLtrSysTxPowerLow, LtrTxPowerLowOptions},
    {kIdcLtrSysHangTime, LtrChannelHangTimeOptions},  {kIdcLtrSysFadeTime, LtrChannelFadeTimeOptions},
    {kIdcLtrSysDataRiseTime, LtrDataRiseTimeOptions}, {kIdcLtrSysDeviationWide, LtrDeviationOptions},
    {kIdcLtrSysDeviationNarrow, LtrDeviationOptions}, {kIdcLtrSysInterconnect, LtrPhoneInterconnectOptions},
    {kIdcLtrSysIcTxTimeout, LtrTxTimeoutOptions},     {kIdcLtrSysIcTotPenalty, LtrTotPenaltyOptions},
    {kIdcLtrSysIcTotRelease, LtrTotReleaseOptions},   {kIdcLtrSysDisconnectSpeed, LtrDisconnectSpeedOptions},
    {kIdcLtrSysRevertCh, LtrRevertChOptions},         {kIdcLtrSysUniversalIdList, LtrUniversalIdListOptions},
    {kIdcLtrSysDecodeLedMode, LtrDecodeLedModeOptions}, {kIdcLtrSysDecodeLedColor, LtrDecodeLedColorOptions},
};

// The ID edits accept 1 to 250, yet a block that is switched off shows 0 in them. OnBlockClicked
// writes that 0 directly, past the range check.
const EditFieldDescriptor kEditTable[] = {
    {kIdcLtrSysScanWords, 2, 5, 20, kEditModeDecimal, 0},
    {kIdcLtrSysRxIdStart, 3, 1, 250, kEditModeDecimal, 0},
    {kIdcLtrSysRxIdStop, 3, 1, 250, kEditModeDecimal, 0},
    {kIdcLtrSysDecodeResume, 2, 0, 15, kEditModeDecimal, 0},
    {kIdcLtrSysTxInhStart, 3, 1, 250, kEditModeDecimal, 0},
    {kIdcLtrSysTxInhStop, 3, 1, 250, kEditModeDecimal, 0},
    {kIdcLtrSysTxInhResume, 2, 0, 15, kEditModeDecimal, 0},
    {kIdcLtrSysInterconnectId, 3, 1, 250, kEditModeDecimal, 0},
    {kIdcLtrSysDisconnectCode, 1, 0, 0, kEditModeDtmf, 0},
};

// The record's field behind each control; the LED colour and the block check boxes have none of their own.
struct LtrSystemItem {
    int controlId;
    // Null in both pointers means that the control has no field of its own; GetBoundValue then
    // gives 0 and SetBoundValue stores nothing, unless they handle the control by name first, as
    // they do the LED colour.
    IndexedItemGetter get;
    IndexedItemSetter set;
};
// LtrSystemBindingTable makes one binding per row, in this order. A control missing here gets no
// binding, even when the combo or edit table lists it.
const LtrSystemItem kItems[] = {
    {kIdcLtrSysAreaCode, &GetLtrAreaCode, &SetLtrAreaCode},
    {kIdcLtrSysTxTimeout, &GetLtrTxTimeoutTimer, &SetLtrTxTimeoutTimer},
    {kIdcLtrSysTotPenalty, &GetLtrTotPenaltyTime, &SetLtrTotPenaltyTime},
    {kIdcLtrSysTotRelease, &GetLtrTotReleaseTime, &SetLtrTotReleaseTime},
    {kIdcLtrSysTxPowerHigh, &GetLtrPrimaryTxPowerHigh, &SetLtrPrimaryTxPowerHigh},
    {kIdcLtrSysTxPowerLow, &GetLtrPrimaryTxPowerLow, &SetLtrPrimaryTxPowerLow},
    {kIdcLtrSysHangTime, &GetLtrChannelHangTime, &SetLtrChannelHangTime},
    {kIdcLtrSysFadeTime, &GetLtrChannelFadeTime, &SetLtrChannelFadeTime},
    {kIdcLtrSysEndOfTxTone, &GetLtrEndOfTxTone, &SetLtrEndOfTxTone},
    {kIdcLtrSysTalkPermitTone, &GetLtrTalkPermitTone, &SetLtrTalkPermitTone},
    {kIdcLtrSysMultiGroupDecode, &GetLtrMultipleGroupDecode, &SetLtrMultipleGroupDecode},
    {kIdcLtrSysScanWords, &GetLtrScanWords, &SetLtrScanWords},
    {kIdcLtrSysDataRiseTime, &GetLtrDataRiseTime, &SetLtrDataRiseTime},
    {kIdcLtrSysDeviationWide, &GetLtrDeviationWide, &SetLtrDeviationWide},
    {kIdcLtrSysDeviationNarrow, &GetLtrDeviationNarrow, &SetLtrDeviationNarrow},
    {kIdcLtrSysRxIdBlock, nullptr, nullptr},
    {kIdcLtrSysRxIdStart, &GetLtrRxIdStart, &SetLtrRxIdStart},
    {kIdcLtrSysRxIdStop, &GetLtrRxIdStop, &SetLtrRxIdStop},
    {kIdcLtrSysTxInhibitBlock, nullptr, nullptr},
    {kIdcLtrSysDecodeResume, &GetLtrDecodeResumeTime, &SetLtrDecodeResumeTime},
    {kIdcLtrSysTxInhStart, &GetLtrTxInhibitIdStart, &SetLtrTxInhibitIdStart},
    {kIdcLtrSysTxInhStop, &GetLtrTxInhibitIdStop, &SetLtrTxInhibitIdStop},
    {kIdcLtrSysTxInhResume, &GetLtrTxInhibitResumeTime, &SetLtrTxInhibitResumeTime},
    {kIdcLtrSysInterconnect, &GetLtrPhoneInterconnect, &SetLtrPhoneInterconnect},
    {kIdcLtrSysIcTxTimeout, &GetLtrInterconnectTxTimeoutTimer, &SetLtrInterconnectTxTimeoutTimer},
    {kIdcLtrSysIcTotPenalty, &GetLtrInterconnectTotPenaltyTime, &SetLtrInterconnectTotPenaltyTime},
    {kIdcLtrSysIcTotRelease, &GetLtrInterconnectTotReleaseTime, &SetLtrInterconnectTotReleaseTime},
    {kIdcLtrSysInterconnectId, &GetLtrInterconnectId, &SetLtrInterconnectId},
    {kIdcLtrSysDisconnectCode, &GetLtrDisconnectCode, &SetLtrDisconnectCode},
    {kIdcLtrSysDisconnectSpeed, &GetLtrDisconnectDtmfSpeed, &SetLtrDisconnectDtmfSpeed},
    {kIdcLtrSysIcEndOfTxTone, &GetLtrInterconnectEndOfTxTone, &SetLtrInterconnectEndOfTxTone},
    {kIdcLtrSysRevertCh, &GetLtrRevertCh, &SetLtrRevertCh},
    {kIdcLtrSysUniversalIdList, &GetLtrUniversalIdList, &SetLtrUniversalIdList},
    {kIdcLtrSysCallAlert, &GetLtrCallAlert, &SetLtrCallAlert},
    {kIdcLtrSysDecodeLedMode, &GetLtrDecodeLedMode, &SetLtrDecodeLedMode},
    {kIdcLtrSysDecodeLedColor, nullptr, nullptr},
};

// Check boxes: the four tones and decodes are on when their bit is 0, Call Alert when it is 1.
const struct {
    int controlId;
    const ST_DISPDATA* values;
} kCheckValues[] = {
    {kIdcLtrSysEndOfTxTone, InvertedCheckMarkOptions},  {kIdcLtrSysTalkPermitTone, InvertedCheckMarkOptions},
    {kIdcLtrSysMultiGroupDecode, InvertedCheckMarkOptions}, {kIdcLtrSysIcEndOfTxTone, InvertedCheckMarkOptions},
    {kIdcLtrSysCallAlert, CheckMarkOptions},
};

// Interconnect fields, and the others that only an interconnected system uses.
constexpr int kInterconnectDependents[] = {
    kIdcLtrSysIcTxTimeout,  kIdcLtrSysInterconnectId, kIdcLtrSysDisconnectCode,  kIdcLtrSysIcTotPenalty,
    kIdcLtrSysIcTotRelease, kIdcLtrSysDisconnectSpeed, kIdcLtrSysIcEndOfTxTone,  kIdcLtrSysRevertCh,
    kIdcLtrSysCallAlert,    kIdcLtrSysDecodeLedMode,  kIdcLtrSysDecodeLedColor,
};
// clang-format on

} // namespace

namespace {

const LtrSystemItem* FindItem(int controlId)
{
    for (const LtrSystemItem& item : kItems)
        if (item.controlId == controlId)
            return &item;
    return nullptr;
}

// The caller names the ID member to compare, so one search serves both the combo and the edit
// table. The result points into the searched array, which must therefore outlive it; the callers
// here pass static tables.
template <class Row> const Row* FindRow(std::span<const Row> rows, int controlId, int Row::*id)
{
    for (const Row& row : rows)
        if (row.*id == controlId)
            return &row;
    return nullptr;
}

// GetFlashItem takes the record index first, whereas SetFlashItem in WriteField takes it just
// before the value. These two wrappers keep that difference, and the record size, in one place.
int ReadField(const Byte* image, int system, const FlashItemDescriptor& field)
{
    return GetFlashItem(system, field, image, kLtrSystemRecordSize);
}

void WriteField(Byte* image, int system, const FlashItemDescriptor& field, int value)
{
    SetFlashItem(field, image, kLtrSystemRecordSize, system, value);
}

// The whole text as a decimal number; false when it is not one.
bool ReadWholeNumber(const std::string& text, int& number)
{
    // Zero decimal places are asked for, so the result counts whole units. The number is written
    // only on success, which lets callers preset a fallback and leave it in place when the text
    // does not parse.
    const std::optional<std::int64_t> value = ParseDecimal(text, 0);
    if (!value || *value > INT_MAX)
        return false;
    number = static_cast<int>(*value);
    return true;
}

// --- Rows with a rule of their own ------------------------------------------------------------------------

// Primary TX Power (High) shows "-" while the record says the system has no high power.
void LoadPowerHigh(SettingsFrame& frame, const ControlBinding& row)
{
    const bool used = ReadField(frame.Image(), row.index, kLtrSystemPrimaryHighPowerUsed) != 0;
    frame.ShowComboValue(row.controlId,
                         used ? row.getIndexed(frame.Image(), row.index) : kLtrPowerHighNotUsed);
}

void SavePowerHigh(SettingsFrame& frame, const ControlBinding& row)
{
    // A negative value means that no row is selected, and the record is left alone.
    const int value = frame.SelectedValue(row.controlId);
    if (value < 0)
        return;
    // The flag and the level are stored together. Choosing "-" clears the flag and sets the level
    // to 0, so no former level stays behind in the record.
    WriteField(frame.Image(), row.index, kLtrSystemPrimaryHighPowerUsed, value != kLtrPowerHighNotUsed);
    row.setIndexed(frame.Image(), row.index, value == kLtrPowerHighNotUsed ? 0 : value);
}

// A deviation of 3 has no row of its own; the radio treats it as "High".
void LoadDeviation(SettingsFrame& frame, const ControlBinding& row)
{
    // Only the display maps 3 to 0. The record keeps its 3 until SaveCombo stores a selection.
    const int value = row.getIndexed(frame.Image(), row.index);
    frame.ShowComboValue(row.controlId, value == 3 ? 0 : value);
}

void SaveCombo(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = frame.SelectedValue(row.controlId);
    if (value >= 0)
        SetBoundValue(frame.Image(), row.index, row.controlId, value);
}

// Goes through GetBoundValue instead of the row's own getter, since the getter returns the bare
// mode and could not tell "OFF" from "Light".
void LoadLedMode(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, GetBoundValue(frame.Image(), row.index, row.controlId));
}

// The colour list a mode offers: the three colours for a lit mode, the single "------" otherwise.
void ShowLedColorList(SettingsFrame& frame, bool colours, int value)
{
    // The frame is given the same list that fills the combo, so the two must be changed together;
    // otherwise a selected row could be looked up in the wrong list.
    ST_DISPDATA* list = colours ? LtrDecodeLedColorOptions : LtrDecodeLedNoColor;
    frame.UseVisibleRows(kIdcLtrSysDecodeLedColor, list);
    if (ComboControl* combo = frame.Combo(kIdcLtrSysDecodeLedColor)) {
        combo->ResetContent();
        FillComboFromOptions(combo, list, value);
    }
}

void LoadLedColor(SettingsFrame& frame, const ControlBinding& row)
{
    // The mode is read from the image and not from its combo, so this load does not depend on the
    // mode control having been loaded first. GetBoundValue already reports "OFF" for colour 0, so
    // a lit mode comes with a colour from 1 to 3.
    const int mode = GetBoundValue(frame.Image(), row.index, kIdcLtrSysDecodeLedMode);
    const bool lit = mode != kLtrDecodeLedNone && mode != kLtrDecodeLedOff;
    const int colour = GetBoundValue(frame.Image(), row.index, row.controlId);
    ShowLedColorList(frame, lit, colour);
    frame.ShowComboValue(row.controlId, colour);
}

void SaveLedColor(SettingsFrame& frame, const ControlBinding& row)
{
    const ComboControl* combo = frame.Combo(row.controlId);
    if (combo == nullptr || combo->GetCurSel() < 0)
        return;
    // The mode on show goes along because SetBoundValue forces the colour to 0 when that mode is
    // "OFF". A negative selected value is stored as 0.
    SetBoundValue(frame.Image(), row.index, row.controlId, std::max(frame.SelectedValue(row.controlId), 0),
                  frame.SelectedValue(kIdcLtrSysDecodeLedMode));
}

// Edits show their value as a decimal number (scan words plus 5) or, for the disconnect code, a DTMF digit.
std::string EditText(const ControlBinding& row, int value)
{
    // The digit's text comes from the option table, because codes above 9 are not written as
    // decimal numbers.
    if (row.controlId == kIdcLtrSysDisconnectCode)
        return GetOptionText(LtrDisconnectCodeDigits, value);
    return std::to_string(row.controlId == kIdcLtrSysScanWords ? value + kLtrScanWordsOffset : value);
}

void LoadEdit(SettingsFrame& frame, const ControlBinding& row)
{
    const std::string text = EditText(row, GetBoundValue(frame.Image(), row.index, row.controlId));
    frame.ShowLoadedText(row.controlId, text);
}

// An edit writes only when its text changed since it was shown or last written.
void SaveEdit(SettingsFrame& frame, const ControlBinding& row)
{
    if (!frame.IsEditChanged(row.controlId))
        return;
    const std::string text = frame.Control(row.controlId)->GetWindowText();
    int value = 0;
    // The order of these branches matters: ReadWholeNumber fills value inside its condition, so
    // the scan word offset is taken off only after a successful parse. Text that is no number
    // leaves both the record and the remembered text as they were.
    if (row.controlId == kIdcLtrSysDisconnectCode)
        value = text.size() == 1 ? DtmfDigitValue(text[0]) : 0; // not a digit: the first row, "0"
    else if (!ReadWholeNumber(text, value))
        return;
    else if (row.controlId == kIdcLtrSysScanWords)
        value -= kLtrScanWordsOffset;
    SetBoundValue(frame.Image(), row.index, row.controlId, value);
    // Makes the stored text the new reference for IsEditChanged, so saving the same text again
    // writes nothing. OnBlockClicked relies on this when it stores edits that OnEditKillFocus may
    // have stored already.
    frame.RememberLoadedText(row.controlId, text);
}

constexpr BindingOverride kPowerHighRule{&LoadPowerHigh, &SavePowerHigh};
constexpr BindingOverride kDeviationRule{&LoadDeviation, &SaveCombo};
constexpr BindingOverride kLedModeRule{&LoadLedMode, &SaveCombo};
constexpr BindingOverride kLtrSystemInfoLedColorRule{&LoadLedColor, &SaveLedColor};
constexpr BindingOverride kEditRule{&LoadEdit, &SaveEdit};
// Has neither a load nor a save step, for the two block check boxes. Their state is worked out
// from the start and stop edits in UpdateBlockControls.
constexpr BindingOverride kNoItem{nullptr, nullptr};

// Null means that the control has no special rule here. LtrSystemBindingTable still gives
// kEditRule to the controls in the edit table.
const BindingOverride* RuleOf(int controlId)
{
    switch (controlId) {
    case kIdcLtrSysTxPowerHigh:
        return &kPowerHighRule;
    case kIdcLtrSysDeviationWide:
    case kIdcLtrSysDeviationNarrow:
        return &kDeviationRule;
    case kIdcLtrSysDecodeLedMode:
        return &kLedModeRule;
    case kIdcLtrSysDecodeLedColor:
        return &kLtrSystemInfoLedColorRule;
    case kIdcLtrSysRxIdBlock:
    case kIdcLtrSysTxInhibitBlock:
        return &kNoItem;
    default:
        return nullptr;
    }
}

} // namespace

// Each row's value is n, and the text is 5 * n with the decimal point set in by two places for
// hang and one for fade. For n = 3 that gives "0.15 sec" and "1.5 sec"; the last row, 255, gives
// "12.75 sec" and "127.5 sec". Calling it again rewrites the same rows, as FillCombos does.
void BuildLtrHangFadeTables()
{
    // The unit is kept apart from the number so that a language can translate it.
    static const std::string seconds = "sec";
    OptionRowWriter hang(LtrChannelHangTimeOptions);
    OptionRowWriter fade(LtrChannelFadeTimeOptions);
    for (int n = 0; n < kTableRows; ++n) {
        hang.Row(n, FixedPointText(5 * n, 2) + ' ' + seconds); // 0.05 sec steps
        fade.Row(n, FixedPointText(5 * n, 1) + ' ' + seconds); // 0.5 sec steps
    }
    hang.End();
    fade.End();
}

namespace {
// Complete from the start, as the other tables are, so a reader before the first pane finds the end row.
[[maybe_unused]] const bool hangFadeTablesBuilt = (BuildLtrHangFadeTables(), true);
} // namespace

std::span<const ComboTableRow> LtrSystemComboTable()
{
    return kComboTable;
}

std::span<const EditFieldDescriptor> LtrSystemEditTable()
{
    return kEditTable;
}

// Joins the tables by control ID, with kItems leading. Each binding carries the system index, so
// the table has to be rebuilt for another system. The edit and option pointers refer to the static
// tables and do not see the raised stop minimum that the form keeps in edits_.
std::vector<ControlBinding> LtrSystemBindingTable(int system)
{
    std::vector<ControlBinding> rows;
    for (const LtrSystemItem& item : kItems) {
        ControlBinding row{.controlId = item.controlId,
                           .getIndexed = item.get,
                           .setIndexed = item.set,
                           .index = system,
                           .override = RuleOf(item.controlId)};
        if (const ComboTableRow* combo =
                FindRow(LtrSystemComboTable(), item.controlId, &ComboTableRow::controlId))
            row.options = combo->options;
        // The assignment inside the condition is intended: it keeps the edit row and tests it for
        // null in one step. An edit row replaces the rule from RuleOf, which is harmless because
        // no control has both.
        if ((row.edit = FindRow(LtrSystemEditTable(), item.controlId, &EditFieldDescriptor::controlId)))
            row.override = &kEditRule;
        for (const auto& check : kCheckValues)
            if (check.controlId == item.controlId)
                row.checkValues = check.values;
        rows.push_back(row);
    }
    return rows;
}

int GetBoundValue(const Byte* image, int system, int controlId)
{
    switch (controlId) {
    case kIdcLtrSysDecodeLedMode: {
        const int mode = GetLtrDecodeLedMode(image, system);
        // A stored mode other than "none" counts as "OFF" when the colour is 0: mode 2 with colour
        // 0 gives "OFF", and mode 2 with colour 1 stays 2, "Flash(S)".
        return mode != kLtrDecodeLedNone && GetBoundValue(image, system, kIdcLtrSysDecodeLedColor) == 0
                   ? kLtrDecodeLedOff
                   : mode;
    }
    case kIdcLtrSysDecodeLedColor:
        // The colour is split over two fields, high and low: 1 and 0 give 2, "Green", while 0 and
        // 1 give 1, "Red".
        return ReadField(image, system, kLtrSystemDecodeLedColorHigh) * 2 +
               ReadField(image, system, kLtrSystemDecodeLedColorLow);
    default:
        break;
    }
    const LtrSystemItem* item = FindItem(controlId);
    return item != nullptr && item->get != nullptr ? item->get(image, system) : 0;
}

void SetBoundValue(Byte* image, int system, int controlId, int value, int ledModeShown)
{
    switch (controlId) {
    case kIdcLtrSysDecodeLedMode:
        // "OFF" is stored as mode 1 and shows as "OFF" again only if the colour is 0 too. This
        // function does not clear the colour when it stores the mode; SetLedColorChoices does that
        // for a user's choice. Other modes keep their low four bits.
        SetLtrDecodeLedMode(image, system, value == kLtrDecodeLedOff ? 1 : value & 15);
        return;
    case kIdcLtrSysDecodeLedColor: {
        // ledModeShown matters for the colour alone. With "OFF" on show the colour becomes 0
        // whatever was passed, which keeps the pair readable as "OFF".
        const int colour = ledModeShown == kLtrDecodeLedOff ? 0 : value;
        WriteField(image, system, kLtrSystemDecodeLedColorHigh, (colour >> 1) & 1);
        WriteField(image, system, kLtrSystemDecodeLedColorLow, colour & 1);
        return;
    }
    default:
        break;
    }
    if (const LtrSystemItem* item = FindItem(controlId); item != nullptr && item->set != nullptr)
        item->set(image, system, value);
}

// --- Restrictions ------------------------------------------------------------------------------------------

namespace {

constexpr std::uint8_t kLtrSystemInfoFree[kRestrictionCodeCount] = {};

// The comma is part of the macro, so the table below lists its entries without commas between
// them. The label variant adds two rows, one for the label and one for the control itself.
#define RD_LTR_FREE(id) {id, 0, kLtrSystemInfoFree},
#define RD_LTR_FREE_FIELD(id) RD_LTR_FREE(LtrSystemLabelId(id)) RD_LTR_FREE(id)

} // namespace

// Labels and unit texts have control IDs of their own and need their own rows. The end row must
// stay last, and each row but that one shares the same array of zero codes.
const RestrictionEntry LtrSystemRestrictionTable[] = {
    // clang-format off
    RD_LTR_FREE(kIdcLtrSysSystemBox) RD_LTR_FREE(kIdcLtrSysBlockIdBox) RD_LTR_FREE(kIdcLtrSysInterconnectBox)
    RD_LTR_FREE_FIELD(kIdcLtrSysNumber)
    RD_LTR_FREE_FIELD(kIdcLtrSysAreaCode) RD_LTR_FREE_FIELD(kIdcLtrSysTxTimeout)
    RD_LTR_FREE_FIELD(kIdcLtrSysTotPenalty) RD_LTR_FREE_FIELD(kIdcLtrSysTotRelease)
    RD_LTR_FREE_FIELD(kIdcLtrSysTxPowerHigh) RD_LTR_FREE_FIELD(kIdcLtrSysTxPowerLow)
    RD_LTR_FREE_FIELD(kIdcLtrSysHangTime) RD_LTR_FREE_FIELD(kIdcLtrSysFadeTime)
    RD_LTR_FREE(kIdcLtrSysEndOfTxTone) RD_LTR_FREE(kIdcLtrSysTalkPermitTone)
    RD_LTR_FREE(kIdcLtrSysMultiGroupDecode) RD_LTR_FREE_FIELD(kIdcLtrSysScanWords)
    RD_LTR_FREE_FIELD(kIdcLtrSysDataRiseTime) RD_LTR_FREE_FIELD(kIdcLtrSysDeviationWide)
    RD_LTR_FREE_FIELD(kIdcLtrSysDeviationNarrow)
    RD_LTR_FREE(kIdcLtrSysRxIdBlock) RD_LTR_FREE(kIdcLtrSysRxIdStart) RD_LTR_FREE(kIdcLtrSysRxIdStop)
    RD_LTR_FREE_FIELD(kIdcLtrSysDecodeResume) RD_LTR_FREE(LtrSystemUnitId(kIdcLtrSysDecodeResume))
    RD_LTR_FREE(kIdcLtrSysTxInhibitBlock) RD_LTR_FREE(kIdcLtrSysTxInhStart) RD_LTR_FREE(kIdcLtrSysTxInhStop)
    RD_LTR_FREE_FIELD(kIdcLtrSysTxInhResume) RD_LTR_FREE(LtrSystemUnitId(kIdcLtrSysTxInhResume))
    RD_LTR_FREE_FIELD(kIdcLtrSysInterconnect) RD_LTR_FREE_FIELD(kIdcLtrSysIcTxTimeout)
    RD_LTR_FREE_FIELD(kIdcLtrSysIcTotPenalty) RD_LTR_FREE_FIELD(kIdcLtrSysIcTotRelease)
    RD_LTR_FREE_FIELD(kIdcLtrSysInterconnectId) RD_LTR_FREE_FIELD(kIdcLtrSysDisconnectCode)
    RD_LTR_FREE_FIELD(kIdcLtrSysDisconnectSpeed) RD_LTR_FREE(kIdcLtrSysIcEndOfTxTone)
    RD_LTR_FREE_FIELD(kIdcLtrSysRevertCh) RD_LTR_FREE_FIELD(kIdcLtrSysUniversalIdList)
    RD_LTR_FREE(kIdcLtrSysCallAlert) RD_LTR_FREE_FIELD(kIdcLtrSysDecodeLedMode)
    RD_LTR_FREE_FIELD(kIdcLtrSysDecodeLedColor)
    {kRestrictionTableEnd, 0, nullptr},
    // clang-format on
};

#undef RD_LTR_FREE_FIELD
#undef RD_LTR_FREE

// --- The form ---------------------------------------------------------------------------------------------

LtrSystemInfoForm::LtrSystemInfoForm(DialogWindow& dialog, Byte* image, int system)
    : dialog_(dialog), image_(image),
      system_(system >= 0 && system < kLtrSystemCount ? system : kNoLtrSystem),
      bindings_(LtrSystemBindingTable(system_)), frame_(dialog, image, kLtrSystemInfoFormId, bindings_)
{
    // Copied per form because SetStopMinimum changes the stop rows, and the static table must keep
    // its minimum of 1 for the next form. The initialisers above depend on each other: bindings_
    // uses system_ and frame_ uses bindings_, so the class must declare them in that order.
    for (const EditFieldDescriptor& row : LtrSystemEditTable())
        edits_[row.controlId] = row;
}

const EditFieldDescriptor* LtrSystemInfoForm::EditRow(int controlId) const
{
    const auto found = edits_.find(controlId);
    return found != edits_.end() ? &found->second : nullptr;
}

void LtrSystemInfoForm::Enable(int controlId, bool enable)
{
    if (ControlWindow* control = dialog_.GetDlgItem(controlId))
        control->EnableWindow(enable);
}

void LtrSystemInfoForm::FillCombos()
{
    if (ControlWindow* number = dialog_.GetDlgItem(kIdcLtrSysNumber)) {
        // The index counts from 0 and the shown number from 1; without a system the field is
        // blank. It is disabled in either case, so it only displays.
        number->SetWindowText(system_ == kNoLtrSystem ? std::string() : std::to_string(system_ + 1));
        number->EnableWindow(false);
    }
    BuildLtrHangFadeTables();
    frame_.FillCombos();
}

void LtrSystemInfoForm::ClearForm()
{
    for (const ControlBinding& row : bindings_) {
        ControlWindow* control = dialog_.GetDlgItem(row.controlId);
        if (control == nullptr)
            continue;
        // The kind of control decides how it is emptied: combos first, then the bindings with an
        // edit row, and what remains is treated as a check box.
        if (ComboControl* combo = control->AsCombo())
            combo->SetCurSel(-1);
        else if (row.edit != nullptr)
            control->SetWindowText({});
        else
            control->SetCheck(kBstUnchecked);
        control->EnableWindow(false);
    }
}

void LtrSystemInfoForm::LoadFromImage()
{
    frame_.ClearInvalidControls();
    if (system_ == kNoLtrSystem) {
        ClearForm();
        return;
    }
    // Enables the bound controls first, since an earlier ClearForm or load may have disabled them.
    // The steps below then only need to switch off what does not apply.
    for (const ControlBinding& row : bindings_)
        Enable(row.controlId, true);
    frame_.LoadFromImage();
    // Loading only picks the colour list; it stores no colour.
    UpdateDependentControls(kIdcLtrSysDecodeLedMode, false);
    // These steps read the shown texts and selections, so they must follow the frame's load.
    for (const LtrIdBlock& block : kLtrIdBlocks)
        SetStopMinimum(block);
    // The interconnect pass below comes after the LED pass, because it asks which colour list is
    // on show and has the last word on whether the colour can be used.
    UpdateBlockControls();
    UpdateDependentControls(kIdcLtrSysInterconnect, false);
    // The enabling steps above know nothing of the restrictions, so the table is applied after
    // them and not before.
    CRestraction restraction(&dialog_);
    frame_.ApplyRestrictions(GetRadioType(image_), LtrSystemRestrictionTable, restraction);
    frame_.BlankControls();
}

void LtrSystemInfoForm::StoreToImage(std::span<const int> controlIds)
{
    if (system_ == kNoLtrSystem)
        return;
    for (int controlId : controlIds)
        frame_.SaveControl(controlId);
}

bool LtrSystemInfoForm::LedColorShowsNone() const
{
    ControlWindow* control = dialog_.GetDlgItem(kIdcLtrSysDecodeLedColor);
    const ComboControl* combo = control != nullptr ? control->AsCombo() : nullptr;
    // A missing colour control counts as showing none. Otherwise the list must have exactly one
    // row, with the "------" text.
    return combo == nullptr || (combo->GetCount() == 1 && combo->GetLBText(0) == LtrDecodeLedNoColor[0].text);
}

// Pass userAction as false while loading: with true, a change of the LED mode also writes a colour
// to the image.
void LtrSystemInfoForm::UpdateDependentControls(int controlId, bool userAction)
{
    if (controlId == kIdcLtrSysInterconnect) {
        const bool enabled = frame_.SelectedValue(kIdcLtrSysInterconnect) != kLtrInterconnectOff;
        for (int dependent : kInterconnectDependents)
            Enable(dependent, enabled && !(dependent == kIdcLtrSysDecodeLedColor && LedColorShowsNone()));
        return;
    }
    if (controlId != kIdcLtrSysDecodeLedMode)
        return;
    // Changing from one lit mode to another matches neither branch, so the chosen colour stays:
    // "Light" with "Red" changed to "Flash(S)" keeps "Red". Only coming from the "------" list
    // brings back the three colours.
    const int mode = frame_.SelectedValue(kIdcLtrSysDecodeLedMode);
    if (mode == kLtrDecodeLedNone || mode == kLtrDecodeLedOff)
        SetLedColorChoices(false, userAction);
    else if (mode > 0 && LedColorShowsNone())
        SetLedColorChoices(true, userAction);
}

void LtrSystemInfoForm::SetLedColorChoices(bool on, bool store)
{
    // A user's change stores a matching colour at once: yellow when the LED becomes lit, 0 when it
    // does not. For "OFF", colour 0 goes in here, OnComboSelChange then saves mode 1, and
    // GetBoundValue reads the pair back as "OFF". The comparison further down is true when the
    // list on show is the wrong one for the mode.
    if (store)
        SetBoundValue(image_, system_, kIdcLtrSysDecodeLedColor, on ? kLtrDecodeLedYellow : 0);
    // A load keeps the list it found (and so a colour without a row stays blank).
    if (store || LedColorShowsNone() == on)
        ShowLedColorList(frame_, on, on ? kLtrDecodeLedYellow : 0);
    Enable(kIdcLtrSysDecodeLedColor, on);
}

// Gives 0 for a missing control, an empty text or a text that is no number, so UpdateBlockControls
// treats these like a block that is off.
int LtrSystemInfoForm::EditNumber(int controlId) const
{
    const ControlWindow* control = dialog_.GetDlgItem(controlId);
    int number = 0;
    return control != nullptr && ReadWholeNumber(control->GetWindowText(), number) ? number : 0;
}

void LtrSystemInfoForm::UpdateBlockControls()
{
    for (const LtrIdBlock& block : kLtrIdBlocks) {
        // Both ends must be nonzero: a start of 5 with a stop of 0 shows the block as off and
        // disables its three edits. Only the controls change here, not the image.
        const bool on = EditNumber(block.start) != 0 && EditNumber(block.stop) != 0;
        if (ControlWindow* check = dialog_.GetDlgItem(block.check))
            check->SetCheck(on ? kBstChecked : kBstUnchecked);
        for (int id : {block.start, block.stop, block.resume})
            Enable(id, on);
    }
}

// The stop of a block may not lie below its start.
void LtrSystemInfoForm::SetStopMinimum(const LtrIdBlock& block)
{
    const ControlWindow* start = dialog_.GetDlgItem(block.start);
    int value = 0;
    if (start != nullptr && ReadWholeNumber(start->GetWindowText(), value)) {
        EditFieldDescriptor& stop = edits_[block.stop];
        // A start of 40 makes 40 the lowest stop, while a start of 0, from a block that is off,
        // gives 1. The upper bound keeps the minimum from passing the maximum. If the start cannot
        // be read, the former minimum stays.
        stop.minValue = std::clamp(value, 1, static_cast<int>(stop.maxValue));
    }
}

void LtrSystemInfoForm::OnComboSelChange(int controlId)
{
    // Dependents go first, so a change of the LED mode has its colour stored by the time the mode
    // itself is saved.
    UpdateDependentControls(controlId, true);
    const int stored[] = {controlId};
    StoreToImage(stored);
}

void LtrSystemInfoForm::OnBlockClicked(const LtrIdBlock& block)
{
    const ControlWindow* check = dialog_.GetDlgItem(block.check);
    const bool on = check != nullptr && check->GetCheck() == kBstChecked;
    // Switching on starts with the smallest block, 1 to 1, and resume time 0; switching off writes
    // 0 to all three edits.
    for (const auto& [id, text] : {std::pair{block.start, on ? "1" : "0"},
                                   std::pair{block.stop, on ? "1" : "0"}, std::pair{block.resume, "0"}})
        if (ControlWindow* edit = dialog_.GetDlgItem(id))
            edit->SetWindowText(text);
    // Run only when switching on, to bring the stop's minimum back to 1 after an earlier, higher
    // start. When switching off, the range check would raise the 0 of the start and stop to 1 and
    // so turn the block on again.
    if (on)
        OnEditKillFocus(block.start);
    const int stored[] = {block.start, block.stop, block.resume};
    StoreToImage(stored);
}

void LtrSystemInfoForm::OnCheckClicked(int controlId)
{
    const auto block = std::ranges::find(kLtrIdBlocks, controlId, &LtrIdBlock::check);
    if (block != std::end(kLtrIdBlocks))
        OnBlockClicked(*block);
    else {
        const int stored[] = {controlId};
        StoreToImage(stored);
    }
    // Must follow the click handling, since it reads the new start and stop texts to enable or
    // disable the block's edits.
    UpdateBlockControls();
}

void LtrSystemInfoForm::OnEditKillFocus(int controlId)
{
    const EditFieldDescriptor* row = EditRow(controlId);
    ControlWindow* edit = dialog_.GetDlgItem(controlId);
    if (row == nullptr || edit == nullptr || system_ == kNoLtrSystem)
        return;
    std::string text = edit->GetWindowText();
    // An emptied field takes its lowest value. For a stop that is the raised minimum, so with a
    // start of 40 it becomes 40.
    if (text.empty())
        text = std::to_string(static_cast<int>(row->minValue)); // the disconnect code has 0 there
    // The disconnect code skips the range check, because its digit need not be a decimal number.
    if (row->mode != kEditModeDtmf)
        text = ClampEditValue(*row, text).text;
    // The corrected text must be in the control before StoreToImage, because SaveEdit reads the
    // control again and does not see this local copy.
    if (text != edit->GetWindowText())
        edit->SetWindowText(text);
    for (const LtrIdBlock& block : kLtrIdBlocks)
        if (controlId == block.start) {
            // The minimum has to be raised before the stop is checked. With the start changed to
            // 40 and a stop of 20, the nested call finds 20 below the new minimum, shows 40 and
            // stores it; the start itself is stored afterwards.
            SetStopMinimum(block);
            OnEditKillFocus(block.stop); // raises the stop to the start
        }
    const int stored[] = {controlId};
    StoreToImage(stored);
}
