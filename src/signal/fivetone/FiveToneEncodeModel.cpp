#include "signal/fivetone/FiveToneEncodeModel.h"

#include "core/NVTagString.h"
#include "image/FiveToneItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"
#include "share/GridColumnRestriction.h"
#include "signal/fivetone/FiveToneOptionTables.h"

namespace tone5enc {

namespace {

const FlashItemDescriptor* const kFlagFields[] = {&kFiveToneEncodeExtendFirst, &kFiveToneEncodeSelect,
                                                  &kFiveToneEncodeOverwrite,   &kFiveToneEncodeTransDecode,
                                                  &kFiveToneEncodeTransBeep,   &kFiveToneEncodeGroupDigit};

struct InputDigitPair {
    IndexedItemGetter get;
    IndexedItemSetter set;
};
#define RD_INPUT_DIGIT_ROW(get, set, ...) InputDigitPair{&get, &set},
constexpr InputDigitPair kInputDigits[] = {RD_FIVE_TONE_ENCODE_INPUT_DIGITS(RD_INPUT_DIGIT_ROW)};
#undef RD_INPUT_DIGIT_ROW

constexpr ColumnRestrictionCodes kFiveToneEncodeModelDecidedByView{5, 5, 5, 5, 5, 5, 5, 5,
                                                                   5, 5, 5, 5, 5, 5, 5};
constexpr GridColumnRestriction kFiveToneEncodeModelColumnRestrictions[] = {
    {kTag, kFiveToneEncodeModelDecidedByView}, {kSelect, kFiveToneEncodeModelDecidedByView},
    {10, kFiveToneEncodeModelDecidedByView},   {11, kFiveToneEncodeModelDecidedByView},
    {12, kFiveToneEncodeModelDecidedByView},   {13, kFiveToneEncodeModelDecidedByView},
    {14, kFiveToneEncodeModelDecidedByView},   {15, kFiveToneEncodeModelDecidedByView},
    {16, kFiveToneEncodeModelDecidedByView},   {17, kFiveToneEncodeModelDecidedByView}};

// Every column the codes hand the rule needs a display.
std::vector<RuleGate> EncodeColumnGates()
{
    std::vector<RuleGate> gates;
    for (const GridColumnRestriction& row : kFiveToneEncodeModelColumnRestrictions)
        gates.push_back({row.column, GateKind::When, WithDisplayWords()});
    return gates;
}

// Codes 1, 3 and 4 hide a column; 2 and 5 hand it to the rule.
constexpr GridColumnRules kEncodeColumnRules{kFiveToneEncodeModelColumnRestrictions, ColumnCodeSet({1, 3, 4}),
                                             ColumnCodeSet({2, 5}), &EncodeColumnGates};

bool IsFlag(int column)
{
    return column >= kFirstFlag && column <= kLastInputDigit;
}

} // namespace

const ST_DISPDATA* FiveToneEncodeModel::Options(int column) const
{
    if (column == kMuteMode)
        return Tone5EncodeMuteModeOptions;
    if (column >= kFirstFlag && column <= kLastFlag)
        return InvertedCheckMarkOptions;
    if (column >= kFirstInputDigit && column <= kLastInputDigit)
        return CheckMarkOptions;
    return nullptr;
}

int FiveToneEncodeModel::Field(int column, int entry) const
{
    if (column == kMuteMode)
        return GetFlashItem(entry, kFiveToneEncodeMuteMode, image_, kFiveToneCodeStride);
    if (column >= kFirstFlag && column <= kLastFlag)
        return GetFlashItem(entry, *kFlagFields[column - kFirstFlag], image_, kFiveToneCodeStride);
    return kInputDigits[entry].get(image_, column - kFirstInputDigit);
}

void FiveToneEncodeModel::SetField(int column, int entry, int value)
{
    if (column == kMuteMode)
        SetFlashItem(kFiveToneEncodeMuteMode, image_, kFiveToneCodeStride, entry, value);
    else if (column >= kFirstFlag && column <= kLastFlag)
        SetFlashItem(*kFlagFields[column - kFirstFlag], image_, kFiveToneCodeStride, entry, value);
    else
        kInputDigits[entry].set(image_, column - kFirstInputDigit, value);
}

std::string FiveToneEncodeModel::CellText(int column, int entry, bool* unlisted) const
{
    switch (column) {
    case kEntryNumber:
        return std::to_string(entry + 1);
    case kCode:
        return Get5ToneEncodeCodeText(image_, entry, kFiveToneCodeTextMax);
    case kTag:
        return TagTextToUtf8(Get5ToneEncodeTag(image_, entry));
    default:
        break;
    }
    const ST_DISPDATA* options = Options(column);
    if (options == nullptr)
        return "";
    const int value = Field(column, entry);
    if (FindOptionIndex(options, value) < 0) {
        if (unlisted != nullptr)
            *unlisted = true;
        return "";
    }
    return GetOptionText(options, value);
}

bool FiveToneEncodeModel::StoreText(int column, int entry, const std::string& text)
{
    if (column == kCode)
        return StoreFiveToneCode(EncodeCodeItems(), image_, entry, text);
    if (column == kTag) {
        // An unchanged TAG keeps its bytes; any other text is stored as typing it gives.
        if (text == CellText(kTag, entry))
            return false;
        Set5ToneEncodeTag(image_, entry,
                          NVTagString::FromText(TagTextFromUtf8(TypedTagText(text)), 8).GetText());
        return true;
    }
    const ST_DISPDATA* options = Options(column);
    const int index = options != nullptr && !text.empty() ? FindOptionIndexByText(options, text) : -1;
    if (index < 0)
        return false;
    SetField(column, entry, options[index].value);
    return true;
}

bool FiveToneEncodeModel::StepOption(int column, int entry)
{
    if (column != kMuteMode)
        return false;
    const ST_DISPDATA* options = Options(column);
    const int current = FindOptionIndexByText(options, CellText(column, entry));
    const int next = current < 0 ? 0 : (current + 1) % CountOptionRows(options);
    SetField(column, entry, options[next].value);
    return true;
}

bool FiveToneEncodeModel::ToggleFlag(int column, int entry)
{
    if (!IsFlag(column))
        return false;
    const ST_DISPDATA* options = Options(column);
    const int current = FindOptionIndexByText(options, CellText(column, entry));
    SetField(column, entry, options[current == 0 ? 1 : 0].value);
    return true;
}

const GridColumnRules& FiveToneEncodeColumnRules()
{
    return kEncodeColumnRules;
}

bool FiveToneEncodeModel::IsColumnShown(int column) const
{
    return IsGridColumnShown(kEncodeColumnRules, column, image_, [this](int) { return !HasNoLcd(image_); });
}

} // namespace tone5enc
