/*
 * Reads and writes the 5-Tone decode records in the radio image as grid cells, and puts the same
 * rules into words for the column tables. CellText turns a stored value into text through Field
 * and ColumnList. Steps, toggles, list choices and matched text end in StoreValue, which applies
 * the side effects and writes through SetField, while codes and tags are stored directly by
 * StoreText. LED mode and colour depend on each other: a mode other than 0 with colour 0 reads as
 * off, so a change to one has to consider the other.
 */
#include "signal/fivetone/FiveToneDecodeModel.h"

#include "core/NVTagString.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"
#include "share/GridColumnRestriction.h"
#include "signal/fivetone/FiveToneOptionTables.h"

#include <algorithm>

namespace tone5dec {

namespace {

// The alert mode in which the repeat count applies. In other modes the count stays stored, but its
// cell shows the no-value text.
constexpr int kRepeatAlert = 3;
constexpr int kFiveToneDecodeModelScanValue = 2;
constexpr int kFiveToneDecodeModelGroupScanValue = 3;
constexpr int kDropValue = 1;
// A row of the LED mode list, not a mode that gets stored: StoreValue turns it into mode 1 with
// colour 0.
constexpr int kLedOffRow = 255; // "OFF": a mode with no colour
constexpr int kFiveToneDecodeModelFirstExtendedBeep = 8;
// Kinds carried in the high byte of a transpond value; they decide which further fields SetField
// writes.
constexpr int kTranspondEntryKind = 3;
constexpr int kTranspondAlertKind = 7;

constexpr int kYellow = 3; // the colour a mode lit from "OFF" takes
// How the rules name the row's cells they test.
constexpr const char* kLedModeCell = "the row's Decode LED Mode";
constexpr const char* kLedColorCell = "the row's Decode LED Color";

// The colour is kept as two single bits, so it ranges from 0 to 3. LedColor joins them and
// SetField splits them.
constexpr FlashItemDescriptor kLedColorHigh{kFiveToneCodePage, 0x09, 1, 0x02, 0};
constexpr FlashItemDescriptor kLedColorLow{kFiveToneCodePage, 0x09, 1, 0x01, 0};
constexpr FlashItemDescriptor kAlertRepeatCount{kFiveToneCodePage, 0x0B, 1, 0xFF, 0};
// Four two-bit settings share one byte, the first in the top bits, so each can hold 0 to 3.
constexpr FlashItemDescriptor kAccControl[] = {{kFiveToneCodePage, 0x0D, 1, 0xC0, 0},
                                               {kFiveToneCodePage, 0x0D, 1, 0x30, 0},
                                               {kFiveToneCodePage, 0x0D, 1, 0x0C, 0},
                                               {kFiveToneCodePage, 0x0D, 1, 0x03, 0}};

// Ties a column to its stored item and its option table. A null field marks a value pieced
// together from several items, which Field and SetField must handle before they follow the
// pointer.
struct FiveToneDecodeModelFieldRow {
    int column;
    const FlashItemDescriptor* field;
    ST_DISPDATA* options;
};

const FiveToneDecodeModelFieldRow kFiveToneDecodeModelFields[] = {
    {kTxLed, &kFiveToneDecodeTranspondTxLed, InvertedCheckMarkOptions},
    {kDecIdDisp, &kFiveToneDecodeIdDisplay, Tone5DecIdDispOptions},
    {kCallDisp, &kFiveToneDecodeCallDisplay, Tone5CallDispOptions},
    {kMuteMode, &kFiveToneDecodeMuteMode, Tone5DecodeMuteModeOptions},
    {kScan, &kFiveToneDecodeScan, Tone5ScanOptions},
    {kStun, &kFiveToneDecodeStun, Tone5StunOptions},
    {kAutoTx, &kFiveToneDecodeAutoTx, InvertedCheckMarkOptions},
    {kEmergencyOff, &kFiveToneDecodeEmergencyOff, InvertedCheckMarkOptions},
    {kEmergency, &kFiveToneDecodeEmergency, InvertedCheckMarkOptions},
    {kPttInhibit, &kFiveToneDecodePttInhibit, InvertedCheckMarkOptions},
    {kStatusRequest, &kFiveToneDecodeStatusRequest, InvertedCheckMarkOptions},
    {kLedMode, &kFiveToneDecodeLedMode, Tone5DecodeLedModeOptions},
    {kLedColor, nullptr, Tone5LedColorOptions},
    {kAlertMode, &kFiveToneDecodeAlertMode, Tone5AlertModeOptions},
    {kAlertRepeat, &kAlertRepeatCount, Tone5AlertRepeatOptions},
    {kAlertBeep, &kFiveToneDecodeAlertBeep, Tone5AlertBeepOptions},
    {kFirstAcc, &kAccControl[0], Tone5AccControlOptions},
    {kFirstAcc + 1, &kAccControl[1], Tone5AccControlOptions},
    {kFirstAcc + 2, &kAccControl[2], Tone5AccControlOptions},
    {kLastAcc, &kAccControl[3], Tone5AccControlOptions},
    {kTranspondCode, nullptr, Tone5TranspondCodeOptions},
};

// Returns null for the number, code and tag columns, which have no row in the table; ColumnList
// turns that into an empty list.
const FiveToneDecodeModelFieldRow* FindField(int column)
{
    const auto* found =
        std::find_if(std::begin(kFiveToneDecodeModelFields), std::end(kFiveToneDecodeModelFields),
                     [column](const FiveToneDecodeModelFieldRow& row) { return row.column == column; });
    return found != std::end(kFiveToneDecodeModelFields) ? found : nullptr;
}

bool IsFlagColumn(int column)
{
    const FiveToneDecodeModelFieldRow* row = FindField(column);
    // Compares the table's address, not its contents, so a tick column has to use this very option
    // table to be toggled.
    return row != nullptr && row->options == InvertedCheckMarkOptions;
}

bool IsSteppedColumn(int column)
{
    // The ranges rely on the order of the column numbers: a column inserted inside one of them
    // becomes stepped as well. They have to match the columns the grid declares as step columns.
    return (column >= kDecIdDisp && column <= kStun) || (column >= kLedMode && column <= kAlertMode) ||
           (column >= kFirstAcc && column <= kLastAcc);
}

// Every slot holds 5, which kDecodeColumnRules lists among the codes that leave the decision to
// the rule, so none of the slots hides a column by itself.
constexpr ColumnRestrictionCodes kFiveToneDecodeModelDecidedByView{5, 5, 5, 5, 5, 5, 5, 5,
                                                                   5, 5, 5, 5, 5, 5, 5};
constexpr GridColumnRestriction kFiveToneDecodeModelColumnRestrictions[] = {
    {kTxLed, kFiveToneDecodeModelDecidedByView},
    {kCallDisp, kFiveToneDecodeModelDecidedByView},
    {kMuteMode, kFiveToneDecodeModelDecidedByView},
    {kLedMode, kFiveToneDecodeModelDecidedByView}};

// The columns the rule shows only on a radio with a display, where the codes hand a column to it.
// The cells the group call's row (Grp) leaves locked: it has no code or transponder of its own.
constexpr int kLockedInGroupRow[] = {kCode, kTxLed, kTranspondCode, kAutoTx, kEmergency, kStatusRequest};

bool NeedsDisplay(int column)
{
    return column == kTag || column == kDecIdDisp || column == kCallDisp || column == kStatusRequest;
}

// What the rule decides for the columns the codes hand it, in words.
std::vector<RuleGate> DecodeColumnGates()
{
    std::vector<RuleGate> gates;
    // Of the columns in the restriction table only kCallDisp needs a display and gets the
    // conditional gate; the other three are always shown. The second loop adds the row lock, so
    // kTxLed ends up with two gates, one for the column and one for its cells.
    for (const GridColumnRestriction& row : kFiveToneDecodeModelColumnRestrictions)
        gates.push_back(NeedsDisplay(row.column) ? RuleGate{row.column, GateKind::When, WithDisplayWords()}
                                                 : RuleGate{row.column, GateKind::Always});
    // IsCellEditable: the group call's row takes none of these.
    for (int column : kLockedInGroupRow)
        gates.push_back({column, GateKind::While,
                         "in every row but the " + GetOptionText(Tone5GroupCaption, 0) + " row"});
    return gates;
}

// ColumnList, CellText and StepOption, in words.
std::vector<ChoiceVariant> DecodeChoiceVariants()
{
    // The texts are fetched from the option tables, so this wording follows the captions the cells
    // show.
    const std::string off = GetOptionText(Tone5DecodeLedModeOptions, kLedOffRow);
    std::vector<ChoiceVariant> variants = {
        {kLedMode,
         "stepping it from " + off + " to a lit mode sets " + kLedColorCell + " to " +
             GetOptionText(Tone5LedColorOptions, kYellow),
         {},
         ChoiceEffect::Sets},
        {kLedMode,
         "a pasted lit mode keeps the LED colour the row holds: on a row that holds none (one never lit) it "
         "shows " +
             off + ", the mode kept",
         {},
         ChoiceEffect::Note}};
    AddDecodeLedColorVariants(variants, kLedColor, kLedModeCell, kLedOffRow, Tone5NoneOnlyOptions[0],
                              Tone5LedColorOptions, Tone5DecodeLedModeOptions);
    std::vector<ST_DISPDATA> everyBeep = ChoiceRowsOf(Tone5AlertBeepOptions);
    // The full list is copied in here before the erase below shortens it. Swapping the two steps
    // would take the extended beeps out of both variants.
    variants.push_back({kAlertBeep, FirmwareWords(kExtendedAlertBeepsFrom), everyBeep});
    std::erase_if(everyBeep,
                  [](const ST_DISPDATA& row) { return row.value >= kFiveToneDecodeModelFirstExtendedBeep; });
    variants.push_back({kAlertBeep, "with older firmware", std::move(everyBeep)});
    return variants;
}

// Codes 1, 3 and 4 hide a column; 2 and 5 hand it to the rule.
constexpr GridColumnRules kDecodeColumnRules{.restrictions = kFiveToneDecodeModelColumnRestrictions,
                                             .hidingCodes = ColumnCodeSet({1, 3, 4}),
                                             .ruleCodes = ColumnCodeSet({2, 5}),
                                             .ruleGates = &DecodeColumnGates,
                                             .choiceVariants = &DecodeChoiceVariants};

} // namespace

bool HasExtendedBeeps(const Byte* image)
{
    // Another product has no such beeps.
    const int product = GetProductType(image);
    // Both the product and the firmware have to qualify. The caller passes the answer to the
    // FiveToneDecodeModel constructor, and the beep rules go by that instead of asking the image
    // again.
    return (product == kProductPortable || product == kProductMobile) &&
           IsFirmwareAtLeast(image, kExtendedAlertBeepsFrom);
}

std::string FiveToneDecodeModel::TranspondCaption(int entry)
{
    // Entries count from 0 but captions from 1: entry 4 looks up number option 5.
    return GetOptionText(Tone5TranspondEncCaption, 0) + " (" +
           GetOptionText(Tone5EntryNumberOptions, entry + 1) + ")";
}

bool FiveToneDecodeModel::IsCellEditable(int column, int entry)
{
    // A row other than the group row is editable in every column. The store, step and toggle
    // methods test this before writing, and CellText leaves a locked cell blank.
    return entry != kGroupEntry ||
           std::ranges::find(kLockedInGroupRow, column) == std::end(kLockedInGroupRow);
}

int FiveToneDecodeModel::LedColor(int entry) const
{
    // High 1 and low 1 give 3, which is yellow; both bits clear give 0, no colour.
    return 2 * GetFlashItem(entry, kLedColorHigh, image_, kFiveToneCodeStride) +
           GetFlashItem(entry, kLedColorLow, image_, kFiveToneCodeStride);
}

// Returns the stored value as it is, without the substitutions CellText makes for scan and beep.
// The column must have a row in the field table, because the last line follows the pointer
// unchecked; the two columns with a null field are taken out first.
int FiveToneDecodeModel::Field(int column, int entry) const
{
    if (column == kTranspondCode)
        return Get5ToneDecodeTranspondCode(image_, entry);
    if (column == kLedColor)
        return LedColor(entry);
    return GetFlashItem(entry, *FindField(column)->field, image_, kFiveToneCodeStride);
}

void FiveToneDecodeModel::SetField(int column, int entry, int value)
{
    auto set = [this, entry](const FlashItemDescriptor& field, int v) {
        SetFlashItem(field, image_, kFiveToneCodeStride, entry, v);
    };
    if (column == kTranspondCode) {
        // The value packs the kind above the low byte: 0x0305 stores kind 3 and entry 5, while
        // 0x0712 stores kind 7 with alert digits 1 and 2. For other kinds only the kind is
        // written, and the old entry and alert digits stay in the record.
        const int kind = value >> 8;
        set(kFiveToneDecodeTranspondKind, kind);
        // The mask keeps the entry within 0 to 31.
        if (kind == kTranspondEntryKind)
            set(kFiveToneDecodeTranspondEntry, value & 0x1F);
        if (kind == kTranspondAlertKind) {
            set(kFiveToneDecodeTranspondAlertHigh, (value & 0xFF) >> 4);
            set(kFiveToneDecodeTranspondAlertLow, value & 0x0F);
        }
    } else if (column == kLedColor) {
        set(kLedColorHigh, (value >> 1) & 1);
        set(kLedColorLow, value & 1);
    } else {
        set(*FindField(column)->field, value);
    }
}

// Copies the column's options, leaving out beeps from 8 up when the radio lacks them. An empty
// result means the column has no option table.
std::vector<ST_DISPDATA> FiveToneDecodeModel::ColumnList(int column) const
{
    const FiveToneDecodeModelFieldRow* row = FindField(column);
    std::vector<ST_DISPDATA> rows;
    if (row == nullptr)
        return rows;
    for (const ST_DISPDATA* option = row->options; option->value != kOptionTableEnd; ++option)
        if (column != kAlertBeep || extendedBeeps_ || option->value < kFiveToneDecodeModelFirstExtendedBeep)
            rows.push_back(*option);
    // The lookups get only a pointer to the first row and no length, so the copy needs its own end
    // row. Code that counts choices has to subtract it.
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

// Gives the text a cell shows, without changing the image. The unlisted flag is only ever set to
// true, never cleared, so the caller must start it at false.
std::string FiveToneDecodeModel::CellText(int column, int entry, bool* unlisted) const
{
    if (!IsCellEditable(column, entry))
        return "";
    switch (column) {
    case kEntryNumber:
        return entry == kGroupEntry ? GetOptionText(Tone5GroupCaption, 0) : std::to_string(entry + 1);
    case kCode:
        return Get5ToneDecodeCodeText(image_, entry, kFiveToneCodeTextMax);
    case kTag:
        return TagTextToUtf8(Get5ToneDecodeTag(image_, entry));
    case kLedMode:
        // A lit mode without a colour reads "OFF"; a mode without a row shows blank and is kept.
        if (Field(column, entry) != 0 && LedColor(entry) == 0)
            return GetOptionText(Tone5DecodeLedModeOptions, kLedOffRow);
        break;
    case kLedColor:
        // The colour is named only when both parts say the LED is lit. With mode 0 a stored colour
        // stays hidden, and with colour 0 there is nothing to name.
        if (Field(kLedMode, entry) != 0 && LedColor(entry) != 0)
            return GetOptionText(Tone5LedColorOptions, LedColor(entry));
        return GetOptionText(Tone5NoneOnlyOptions, 0);
    case kAlertRepeat:
        if (Field(kAlertMode, entry) != kRepeatAlert)
            return kTone5NoValueText;
        break;
    default:
        break;
    }
    // The two substitutions below affect the text alone. In one group mode a stored 2 reads as 3,
    // and without the extended beeps a stored 9 reads as 0.
    int value = Field(column, entry);
    if (column == kScan && value == kFiveToneDecodeModelScanValue && IsOneGroupMode(image_))
        value = kFiveToneDecodeModelGroupScanValue;
    if (column == kAlertBeep && value >= kFiveToneDecodeModelFirstExtendedBeep && !extendedBeeps_)
        value = 0;
    const std::vector<ST_DISPDATA> list = ColumnList(column);
    if (list.empty())
        return "";
    // A stored value with no row in the list shows blank, and the flag lets the caller tell it
    // from a cell that is blank because it is locked.
    if (FindOptionIndex(list.data(), value) < 0) {
        if (unlisted != nullptr)
            *unlisted = true;
        return "";
    }
    return GetOptionText(list.data(), value);
}

// Applies the rules that tie cells together, then writes. It does not test the value against the
// column's list; StoreChoice and StoreText do that first. False means the image was not touched.
bool FiveToneDecodeModel::StoreValue(int column, int entry, int value, bool userEdit)
{
    if (!IsCellEditable(column, entry))
        return false;
    switch (column) {
    case kLedMode:
        // For example, mode 2 with colour 0 reads "OFF"; storing that same text back without a
        // user edit must not turn the 2 into 1.
        if (value == kLedOffRow && !userEdit && Field(kLedMode, entry) != 0 && LedColor(entry) == 0)
            return false; // already off: the save keeps the stored mode
        // Mode 1 with colour 0 reads back as "OFF" in CellText, because the mode is not 0 and no
        // colour is set.
        if (value == kLedOffRow) {
            SetField(kLedColor, entry, 0);
            value = 1;
        }
        break;
    case kLedColor:
        if (LedColor(entry) == 0)
            return false; // no colour to change while the LED is off
        break;
    // The old mode has to be read before SetField below overwrites it. Choosing "Repeat" again
    // while it is already set keeps the count.
    case kAlertMode:
        // The repeat count starts again when a person switches the alert to "Repeat".
        if (userEdit && value == kRepeatAlert && Field(column, entry) != kRepeatAlert)
            SetFlashItem(kAlertRepeatCount, image_, kFiveToneCodeStride, entry, 0);
        break;
    case kAlertBeep:
        if (value >= kFiveToneDecodeModelFirstExtendedBeep && !extendedBeeps_)
            value = 0;
        break;
    default:
        break;
    }
    SetField(column, entry, value);
    return true;
}

// Stores text given for a cell. Code and tag have their own formats; for other columns the text
// must match an option of the column's list, and its value then goes through StoreValue.
bool FiveToneDecodeModel::StoreText(int column, int entry, const std::string& text, bool userEdit)
{
    if (!IsCellEditable(column, entry))
        return false;
    if (column == kCode)
        return StoreFiveToneCode(DecodeCodeItems(), image_, entry, text);
    if (column == kTag) {
        // An unchanged TAG keeps its bytes; any other text is stored as typing it gives.
        if (text == CellText(kTag, entry))
            return false;
        Set5ToneDecodeTag(image_, entry,
                          NVTagString::FromText(TagTextFromUtf8(TypedTagText(text)), 8).GetText());
        return true;
    }
    const std::vector<ST_DISPDATA> list = ColumnList(column);
    // Empty text is refused before the lookup, so a blank cell never picks an option.
    const int index = list.empty() || text.empty() ? -1 : FindOptionIndexByText(list.data(), text);
    if (index < 0)
        return false;
    return StoreValue(column, entry, list[static_cast<std::size_t>(index)].value, userEdit);
}

bool FiveToneDecodeModel::StoreChoice(int column, int entry, int value)
{
    // The list test comes before StoreValue's own cut: beep 8 on a radio without the extended
    // beeps is refused here, not stored as 0.
    const std::vector<ST_DISPDATA> list = ColumnList(column);
    if (list.empty() || FindOptionIndex(list.data(), value) < 0)
        return false;
    return StoreValue(column, entry, value, true);
}

bool FiveToneDecodeModel::StepOption(int column, int entry)
{
    if (!IsSteppedColumn(column) || !IsCellEditable(column, entry))
        return false;
    // A colour can be stepped only while the LED is lit. The mode is judged by its shown text,
    // which already takes a missing colour into account.
    if (column == kLedColor) {
        const std::string mode = CellText(kLedMode, entry);
        if (mode == GetOptionText(Tone5NoneOnlyOptions, 0) ||
            mode == GetOptionText(Tone5DecodeLedModeOptions, kLedOffRow))
            return false;
    }
    const std::vector<ST_DISPDATA> list = ColumnList(column);
    // Leaves out the end row, so the step wraps over real choices only: with 4 options, index 3
    // goes to (3 + 1) % 4 = 0.
    const int rows = static_cast<int>(list.size()) - 1;
    // The step starts from the text shown, not from the stored value, so a mode 2 without a colour
    // moves on from "OFF". Text not found in the list starts at the first option.
    const int current = FindOptionIndexByText(list.data(), CellText(column, entry));
    int value = list[static_cast<std::size_t>(current < 0 ? 0 : (current + 1) % rows)].value;
    // One group mode has no scan of its own: "Group" stands in its place, so the step skips "Scan".
    if (column == kScan && value == kFiveToneDecodeModelScanValue && IsOneGroupMode(image_))
        value = kDropValue;
    // Leaving "OFF" for a lit mode gives the LED a colour (yellow) to light with.
    if (column == kLedMode && value != 0 && value != kLedOffRow && LedColor(entry) == 0 &&
        CellText(kLedMode, entry) == GetOptionText(Tone5DecodeLedModeOptions, kLedOffRow))
        SetField(kLedColor, entry, kYellow);
    // Any colour set above is in place by now. A lit mode stored with colour 0 would still read
    // "OFF", and the next step would start from "OFF" again.
    return StoreValue(column, entry, value, true);
}

bool FiveToneDecodeModel::ToggleFlag(int column, int entry)
{
    if (!IsFlagColumn(column) || !IsCellEditable(column, entry))
        return false;
    // Works on rows 0 and 1 of the tick table, which holds the stored value for each mark. Row 0
    // switches to row 1; anything else, including text that is not found, goes to row 0.
    const int current = FindOptionIndexByText(InvertedCheckMarkOptions, CellText(column, entry));
    return StoreValue(column, entry, InvertedCheckMarkOptions[current == 0 ? 1 : 0].value, true);
}

bool FiveToneDecodeModel::OffersDropDown(int column, int entry) const
{
    // The repeat count can be picked only while the alert mode is repeat; the beep list is offered
    // in any mode.
    if (column == kAlertRepeat)
        return Field(kAlertMode, entry) == kRepeatAlert;
    return column == kAlertBeep;
}

const GridColumnRules& FiveToneDecodeColumnRules()
{
    return kDecodeColumnRules;
}

bool FiveToneDecodeModel::IsColumnShown(int column) const
{
    // The callback answers for columns the codes leave to the rule: it hides one that needs a
    // display when the radio has no LCD, and shows the rest.
    return IsGridColumnShown(kDecodeColumnRules, column, image_,
                             [this](int ruled) { return !(NeedsDisplay(ruled) && HasNoLcd(image_)); });
}

} // namespace tone5dec
