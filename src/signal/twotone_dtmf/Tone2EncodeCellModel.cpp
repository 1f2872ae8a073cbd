/*
 * Shows the sixteen 2-Tone encode entries of the radio image as grid cells and writes changes
 * back. A read takes the entry's flash item by data row and turns it into text, a tone code by way
 * of the user tone it names. Picked tones and SEL are stored as option values, while TAG text is
 * converted and stored directly. Pasted tone text must first become a code, which FindCellValue
 * looks up.
 */
#include "signal/twotone_dtmf/Tone2EncodeCellModel.h"

#include "image/FlashTagItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "image/TwoToneItems.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"
#include "signal/twotone_dtmf/Tone2EntryCells.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"

#include <array>

const GridColumn Tone2EncodeColumns[kTone2EncColumnCount] = {
    SystemNumberColumn(510),
    WithEntry(SystemTextColumn(1080, 8), kTone2TagEntry),                        // TAG
    WithEntry(SystemPopupColumn(630, Tone2EncToneOptions), kTone2ToneCellEntry), // 1st Tone
    WithEntry(SystemPopupColumn(630, Tone2EncToneOptions), kTone2ToneCellEntry), // 2nd Tone
    SystemTickColumn(510, InvertedCheckMarkOptions),                             // SEL
};

std::vector<SystemCell> Tone2EncodeUnlistedCells;

const char Tone2EncodeBanner[] = "2-Tone Encode";
const Tone2SystemHeading Tone2EncodeHeadings[kTone2EncColumnCount] = {
    {kTone2EncNumber, "Enc\nNo.", "Enc\nNo."},
    {kTone2EncTag, "TAG", "TAG"},
    {kTone2EncFirstTone, "1st\nTone", "1st\nTone"},
    {kTone2EncSecondTone, "2nd\nTone", "2nd\nTone"},
    {kTone2EncSel, "SEL", "SEL"},
};

namespace {

// Each tag has its own accessor, whereas the tones and SEL use one item descriptor and a stride.
// The index is the data row, unchecked, so it must be 0 to 15; row 4 reads the tag of entry 5.
constexpr std::array<TagItemGetter, kTwoToneEntryCount> kEncodeTagGetters{
    &Get2ToneEncode1Tag,  &Get2ToneEncode2Tag,  &Get2ToneEncode3Tag,  &Get2ToneEncode4Tag,
    &Get2ToneEncode5Tag,  &Get2ToneEncode6Tag,  &Get2ToneEncode7Tag,  &Get2ToneEncode8Tag,
    &Get2ToneEncode9Tag,  &Get2ToneEncode10Tag, &Get2ToneEncode11Tag, &Get2ToneEncode12Tag,
    &Get2ToneEncode13Tag, &Get2ToneEncode14Tag, &Get2ToneEncode15Tag, &Get2ToneEncode16Tag};
// Must list the entries in the same order as the getters, or an edited tag would land in another
// row's entry.
constexpr std::array<TagItemSetter, kTwoToneEntryCount> kEncodeTagSetters{
    &Set2ToneEncode1Tag,  &Set2ToneEncode2Tag,  &Set2ToneEncode3Tag,  &Set2ToneEncode4Tag,
    &Set2ToneEncode5Tag,  &Set2ToneEncode6Tag,  &Set2ToneEncode7Tag,  &Set2ToneEncode8Tag,
    &Set2ToneEncode9Tag,  &Set2ToneEncode10Tag, &Set2ToneEncode11Tag, &Set2ToneEncode12Tag,
    &Set2ToneEncode13Tag, &Set2ToneEncode14Tag, &Set2ToneEncode15Tag, &Set2ToneEncode16Tag};

// Banner over columns 1-4; every heading spans both heading rows.
constexpr HeaderSpan kTone2EncodeCellModelCovered{0, 0};
// Stored row by row, five cells per fixed row, each giving the rows and columns it spans. The {1,
// 4} at index 1 takes in indexes 2 to 4, and the {2, 1} headings at 5 to 9 take in 10 to 14.
constexpr std::array<HeaderSpan, 3 * kTone2EncColumnCount> kTone2EncodeCellModelHeaderSpans{{
    {1, 1},
    {1, 4},
    kTone2EncodeCellModelCovered,
    kTone2EncodeCellModelCovered,
    kTone2EncodeCellModelCovered, // banner
    {2, 1},
    {2, 1},
    {2, 1},
    {2, 1},
    {2, 1}, // headings
    kTone2EncodeCellModelCovered,
    kTone2EncodeCellModelCovered,
    kTone2EncodeCellModelCovered,
    kTone2EncodeCellModelCovered,
    kTone2EncodeCellModelCovered,
}};

// Any column but the first tone gives the second tone's item, so callers must already know that
// they have a tone column.
const FlashItemDescriptor& Tone2EncodeCellModelToneItem(int column)
{
    return column == kTone2EncFirstTone ? kTwoToneEncodeFirstTone : kTwoToneEncodeSecondTone;
}

bool Tone2EncodeCellModelIsToneColumn(int column)
{
    return column == kTone2EncFirstTone || column == kTone2EncSecondTone;
}

} // namespace

Tone2EncodeCellModel::Tone2EncodeCellModel() : SystemCellModel(Tone2EncodeColumns, Tone2EncodeUnlistedCells)
{
}

std::string Tone2EncodeCellModel::GetCellText(int dataRow, int column)
{
    switch (column) {
    case kTone2EncNumber:
        return std::to_string(dataRow + 1);
    case kTone2EncTag:
        return TagTextToUtf8(kEncodeTagGetters[dataRow](image));
    case kTone2EncFirstTone:
    case kTone2EncSecondTone:
        // The entry holds a code, not a frequency: with user tone 3 at 3305, code 3 shows as
        // 330.5.
        return TwoToneCodeCellText(
            Tone2EncToneOptions, image,
            GetFlashItem(dataRow, Tone2EncodeCellModelToneItem(column), image, kTwoToneEntryStride));
    case kTone2EncSel:
        return OptionCellText(column, dataRow, InvertedCheckMarkOptions,
                              GetFlashItem(dataRow, kTwoToneEncodeSel, image, kTwoToneEntryStride));
    default:
        return {};
    }
}

void Tone2EncodeCellModel::StoreOptionValue(int dataRow, int column, int value)
{
    // For a tone, the value is a code from the option table. Columns that are neither tone nor SEL
    // are ignored here; TAG is written by StoreEditText.
    if (Tone2EncodeCellModelIsToneColumn(column))
        SetFlashItem(Tone2EncodeCellModelToneItem(column), image, kTwoToneEntryStride, dataRow, value);
    else if (column == kTone2EncSel)
        SetFlashItem(kTwoToneEncodeSel, image, kTwoToneEntryStride, dataRow, value);
}

std::optional<int> Tone2EncodeCellModel::StoreEditText(int dataRow, int column, const std::string& text)
{
    // An unchanged tag keeps its bytes, also those the tag rule would write differently; any other text is
    // stored as typing it gives.
    if (column != kTone2EncTag || text == GetCellText(dataRow, column))
        return std::nullopt;
    kEncodeTagSetters[dataRow](image, TagTextFromUtf8(TypedTagText(text)));
    return 0;
}

std::optional<int> Tone2EncodeCellModel::FindCellValue(int dataRow, int column, const std::string& text)
{
    if (!Tone2EncodeCellModelIsToneColumn(column))
        return SystemCellModel::FindCellValue(dataRow, column, text);
    // The cell keeps its code while it shows the text it was written with, also when another tone shares
    // the frequency.
    if (text == GetCellText(dataRow, column))
        return std::nullopt;
    return FindTwoToneCodeByText(Tone2EncToneOptions, image, text);
}

int Tone2EncodeCellModel::FilterEditKey(int column, int key) const
{
    return FilterEntryEditKey(column == kTone2EncTag, key);
}

bool Tone2EncodeCellModel::IsPopupColumn(int column) const
{
    return Tone2EncodeCellModelIsToneColumn(column);
}

std::span<const HeaderSpan> Tone2EncodeCellModel::HeaderSpans() const
{
    return kTone2EncodeCellModelHeaderSpans;
}

namespace {

// TAG is handed to the rule everywhere; every other column shows.
constexpr ColumnRestrictionCodes kTone2EncodeRuled{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
constexpr GridColumnRestriction kTone2EncodeRestrictions[] = {{kTone2EncTag, kTone2EncodeRuled}};

std::vector<RuleGate> Tone2EncodeGates()
{
    return {{kTone2EncTag, GateKind::When, WithDisplayWords()}};
}

// Codes 1, 3 and 4 hide a column; 2 and 5 hand it to the rule.
constexpr GridColumnRules kTone2EncodeColumnRules{kTone2EncodeRestrictions, ColumnCodeSet({1, 3, 4}),
                                                  ColumnCodeSet({2, 5}), &Tone2EncodeGates};

} // namespace

const GridColumnRules& Tone2EncodeColumnRules()
{
    return kTone2EncodeColumnRules;
}

// Only TAG is handed to the lambda, so it can ignore its column argument; a second ruled column
// would get the same display test. The gate in Tone2EncodeGates states this rule as well, and the
// two must agree.
bool Tone2EncodeColumnShown(const Byte* image, int column)
{
    return IsGridColumnShown(kTone2EncodeColumnRules, column, image,
                             [image](int) { return !HasNoLcd(image); });
}
