/*
 * Supplies the 2-Tone Decode grid with its columns, cell texts, stores and edit rules, working
 * directly on the radio image. A cell's text is derived from the image at each call, and a store
 * writes the fields back, so the two directions have to agree. Most columns map to one plain
 * field; the LED pattern and its colour are coupled, since colour 0 makes a pattern read as OFF,
 * and the alert repeat counts only while the alert mode is Repeat. The end of the code holds the
 * column rules, both as a test on the image and in words.
 */
#include "signal/twotone_dtmf/Tone2DecodeCellModel.h"

#include "image/FlashPage0Items.h"
#include "image/FlashTagItems.h"
#include "image/ModelIdentification.h"
#include "image/RuleGate.h"
#include "image/TwoToneItems.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"
#include "signal/twotone_dtmf/Tone2EntryCells.h"
#include "signal/twotone_dtmf/Tone2SystemOptions.h"

#include <array>

namespace {

// The colour shows "------" while the LED has no lit pattern.
constexpr GridCellEntry kTone2NotApplicableEntry{.noneText = kTone2NoValue};

} // namespace

// The rows name no column themselves, so their order has to follow the column numbers, as the
// headings below do.
const GridColumn Tone2DecodeColumns[kTone2DecColumnCount] = {
    SystemNumberColumn(510),
    WithEntry(SystemTextColumn(1080, 8), kTone2TagEntry),                        // TAG
    WithEntry(SystemPopupColumn(630, Tone2DecToneOptions), kTone2ToneCellEntry), // 1st Tone
    WithEntry(SystemPopupColumn(630, Tone2DecToneOptions), kTone2ToneCellEntry), // 2nd Tone
    SystemStepColumn(720, Tone2CallDispOptions),
    SystemStepColumn(960, Tone2AfMuteOptions),
    SystemStepColumn(1440, Tone2DecodeLedOptions),
    WithEntry(SystemStepColumn(840, Tone2LedColorOptions), kTone2NotApplicableEntry),
    SystemStepColumn(840, Tone2AlertModeOptions),
    SystemListColumn(1050, Tone2AlertRepeatOptions, kGridActionEdit),
    SystemListColumn(630, Tone2AlertBeepOptions, kGridActionEdit), // the radio's firmware limits them
};

std::vector<SystemCell> Tone2DecodeUnlistedCells;

const char Tone2DecodeBanner[] = "2-Tone Decode";
const Tone2SystemHeading Tone2DecodeHeadings[kTone2DecColumnCount] = {
    {kTone2DecNumber, "Dec\nNo.", "Dec\nNo."},       {kTone2DecTag, "TAG", "TAG"},
    {kTone2DecFirstTone, "1st\nTone", "1st\nTone"},  {kTone2DecSecondTone, "2nd\nTone", "2nd\nTone"},
    {kTone2DecCallDisp, "Call\nDisp", "Call\nDisp"}, {kTone2DecAfMute, "AF\nMute", "AF\nMute"},
    {kTone2DecLed, "Decode\nLED", "Decode\nLED"},    {kTone2DecLedColor, "LED\nColor", "LED\nColor"},
    {kTone2DecAlertMode, "Alert", "Mode"},           {kTone2DecAlertRepeat, "Alert", "Repeat"},
    {kTone2DecAlertBeep, "Alert", "Beep"},
};

namespace {

// Indexed by the zero-based data row, so element 0 belongs to entry 1. Getters and setters must
// keep the same order, or a tag would be shown from one entry and written to another.
constexpr std::array<TagItemGetter, kTwoToneEntryCount> kDecodeTagGetters{
    &Get2ToneDecode1Tag,  &Get2ToneDecode2Tag,  &Get2ToneDecode3Tag,  &Get2ToneDecode4Tag,
    &Get2ToneDecode5Tag,  &Get2ToneDecode6Tag,  &Get2ToneDecode7Tag,  &Get2ToneDecode8Tag,
    &Get2ToneDecode9Tag,  &Get2ToneDecode10Tag, &Get2ToneDecode11Tag, &Get2ToneDecode12Tag,
    &Get2ToneDecode13Tag, &Get2ToneDecode14Tag, &Get2ToneDecode15Tag, &Get2ToneDecode16Tag};
constexpr std::array<TagItemSetter, kTwoToneEntryCount> kDecodeTagSetters{
    &Set2ToneDecode1Tag,  &Set2ToneDecode2Tag,  &Set2ToneDecode3Tag,  &Set2ToneDecode4Tag,
    &Set2ToneDecode5Tag,  &Set2ToneDecode6Tag,  &Set2ToneDecode7Tag,  &Set2ToneDecode8Tag,
    &Set2ToneDecode9Tag,  &Set2ToneDecode10Tag, &Set2ToneDecode11Tag, &Set2ToneDecode12Tag,
    &Set2ToneDecode13Tag, &Set2ToneDecode14Tag, &Set2ToneDecode15Tag, &Set2ToneDecode16Tag};

// Banner over columns 1-10; "Alert" over Mode, Repeat and Beep; every other heading spans both heading rows.
constexpr HeaderSpan kTone2DecodeCellModelCovered{0, 0};
constexpr HeaderSpan kBothRows{2, 1};
constexpr HeaderSpan kTone2DecodeCellModelOne{1, 1};
// Three rows of eleven cells, read row by row: the banner row, the upper heading row and the lower
// one. A cell under a span still needs its {0, 0} place. In the second row eight headings take
// both rows and {1, 3} covers columns 8-10; the third row therefore has eight covered cells and
// then three of its own.
constexpr std::array<HeaderSpan, 3 * kTone2DecColumnCount> kTone2DecodeCellModelHeaderSpans{{
    kTone2DecodeCellModelOne,
    {1, 10},
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kBothRows,
    kBothRows,
    kBothRows,
    kBothRows,
    kBothRows,
    kBothRows,
    kBothRows,
    kBothRows,
    {1, 3},
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelCovered,
    kTone2DecodeCellModelOne,
    kTone2DecodeCellModelOne,
    kTone2DecodeCellModelOne,
}};

// The LED pattern row that stands for "a pattern, but no colour".
constexpr int kLedOffValue = 255;
// Pattern 0 means no pattern whatever the colour fields hold, so it is tested before the colour
// throughout.
constexpr int kLedNoPattern = 0;
constexpr int kLedOffPattern = 1; // what "OFF" stores beside colour 0
constexpr int kLedColorYellow = 3;
constexpr int kAlertModeRepeat = 3;
constexpr int kRepeatEndless = 0;
// Beeps from "H" on need the firmware that has them.
constexpr int kTone2DecodeCellModelFirstExtendedBeep = 8;

int Get(const Byte* image, int entry, const FlashItemDescriptor& item)
{
    return GetFlashItem(entry, item, image, kTwoToneEntryStride);
}

// SetFlashItem takes the stride before the entry, while GetFlashItem takes the entry first. Both
// are plain ints, so a swap would compile and address another place in the image.
void Set(Byte* image, int entry, const FlashItemDescriptor& item, int value)
{
    SetFlashItem(item, image, kTwoToneEntryStride, entry, value);
}

bool Tone2DecodeCellModelIsToneColumn(int column)
{
    return column == kTone2DecFirstTone || column == kTone2DecSecondTone;
}

// Any column other than the first tone yields the second tone's item, so callers must have
// established that the column is a tone column.
const FlashItemDescriptor& Tone2DecodeCellModelToneItem(int column)
{
    return column == kTone2DecFirstTone ? kTwoToneDecodeFirstTone : kTwoToneDecodeSecondTone;
}

// The plain fields of the list columns; the LED columns store through their couplings.
const FlashItemDescriptor* PlainItem(int column)
{
    switch (column) {
    case kTone2DecCallDisp:
        return &kTwoToneDecodeCallDisp;
    case kTone2DecAfMute:
        return &kTwoToneDecodeAfMute;
    case kTone2DecAlertMode:
        return &kTwoToneDecodeAlertMode;
    case kTone2DecAlertRepeat:
        return &kTwoToneDecodeAlertRepeat;
    case kTone2DecAlertBeep:
        return &kTwoToneDecodeAlertBeep;
    default:
        // Null tells the caller that the column has no plain field: number, TAG, both tones and
        // the two LED columns end here.
        return nullptr;
    }
}

int LedPattern(const Byte* image, int entry)
{
    return Get(image, entry, kTwoToneDecodeLed);
}

// The colour is split over two one-bit fields: high 1 and low 0 give 2, and yellow, 3, has both
// set.
int LedColor(const Byte* image, int entry)
{
    return 2 * Get(image, entry, kTwoToneDecodeLedColorHigh) + Get(image, entry, kTwoToneDecodeLedColorLow);
}

void SetLedColor(Byte* image, int entry, int color)
{
    // Only the two lowest bits of the colour are kept: 3 writes 1 and 1, 2 writes 1 and 0.
    Set2ToneDecodeLedColorHigh(color >> 1 & 1, image, entry);
    Set2ToneDecodeLedColorLow(color & 1, image, entry);
}

bool IsNamedPattern(int pattern)
{
    // Pattern 0 is excluded explicitly because "------" has a row of its own in the option table
    // and the search alone could accept it.
    return pattern != kLedNoPattern && FindOptionIndex(Tone2DecodeLedOptions, pattern) >= 0;
}

// The LED shows one of its named patterns (not "------", not "OFF"): only then has its colour a meaning.
bool LedShowsPattern(const Byte* image, int entry)
{
    return IsNamedPattern(LedPattern(image, entry)) && LedColor(image, entry) != 0;
}

std::string LedText(const Byte* image, int entry)
{
    // The order of the tests decides the text. Pattern 0 shows the first row even if a colour is
    // stored; any other pattern with colour 0 shows OFF; only then does the pattern's own text
    // appear. So pattern 1 reads as OFF beside colour 0, but by its own name beside colour 3.
    const int pattern = LedPattern(image, entry);
    if (pattern == kLedNoPattern)
        return Tone2DecodeLedOptions[0].text;
    if (LedColor(image, entry) == 0)
        return GetOptionText(Tone2DecodeLedOptions, kLedOffValue);
    return GetOptionText(Tone2DecodeLedOptions, pattern);
}

std::string LedColorText(const Byte* image, int entry)
{
    const int color = LedColor(image, entry);
    if (LedPattern(image, entry) == kLedNoPattern || color == 0)
        return Tone2NoneOnlyOptions[0].text;
    return GetOptionText(Tone2LedColorOptions, color);
}

bool RepeatApplies(const Byte* image, int entry)
{
    return Get(image, entry, kTwoToneDecodeAlertMode) == kAlertModeRepeat;
}

} // namespace

int Tone2DecodeBeepRowCount(const Byte* image)
{
    const bool allBeeps = HasExtendedAlertBeeps(image);
    // The index of the first extended beep is also the number of rows before it, so it serves as
    // the row count for a radio without them. This needs the extended beeps to stay together at
    // the end of the table. If that row is absent, the whole table is offered.
    const int firstExtended = FindOptionIndex(Tone2AlertBeepOptions, kTone2DecodeCellModelFirstExtendedBeep);
    return allBeeps || firstExtended < 0 ? CountOptionRows(Tone2AlertBeepOptions) : firstExtended;
}

// Brings stored LED fields in line with what the grid shows. An entry without a pattern is left
// alone, colour included. Colour 0 is tested first, so an unnamed pattern without a colour becomes
// OFF and not none; an unnamed pattern with a colour becomes 0 and keeps its colour bits. A second
// run changes nothing more.
void Tone2DecodeNormaliseLeds(Byte* image)
{
    for (int entry = 0; entry < kTwoToneEntryCount; ++entry) {
        const int pattern = LedPattern(image, entry);
        if (pattern == kLedNoPattern)
            continue;
        if (LedColor(image, entry) == 0)
            Set(image, entry, kTwoToneDecodeLed, kLedOffPattern);
        else if (!IsNamedPattern(pattern))
            Set(image, entry, kTwoToneDecodeLed, kLedNoPattern);
    }
}

Tone2DecodeCellModel::Tone2DecodeCellModel() : SystemCellModel(Tone2DecodeColumns, Tone2DecodeUnlistedCells)
{
}

std::string Tone2DecodeCellModel::GetCellText(int dataRow, int column)
{
    // The data row is zero-based and indexes the tag getters unchecked, so it must lie within 0 to
    // kTwoToneEntryCount - 1.
    switch (column) {
    case kTone2DecNumber:
        return std::to_string(dataRow + 1);
    case kTone2DecTag:
        return TagTextToUtf8(kDecodeTagGetters[dataRow](image));
    case kTone2DecFirstTone:
    case kTone2DecSecondTone:
        return TwoToneCodeCellText(Tone2DecToneOptions, image,
                                   Get(image, dataRow, Tone2DecodeCellModelToneItem(column)));
    case kTone2DecLed:
        return LedText(image, dataRow);
    case kTone2DecLedColor:
        return LedColorText(image, dataRow);
    case kTone2DecAlertRepeat:
        if (!RepeatApplies(image, dataRow))
            return Tone2NoValueText;
        // With the mode on Repeat, the field is read and shown like any plain column.
        [[fallthrough]];
    default:
        if (const FlashItemDescriptor* item = PlainItem(column))
            return OptionCellText(column, dataRow, Column(column)->options, Get(image, dataRow, *item));
        return {};
    }
}

void Tone2DecodeCellModel::StoreOptionValue(int dataRow, int column, int value)
{
    if (Tone2DecodeCellModelIsToneColumn(column)) {
        Set(image, dataRow, Tone2DecodeCellModelToneItem(column), value);
    } else if (column == kTone2DecLed) {
        // OFF is a row of the list, not a pattern the image stores: 255 is turned into colour 0
        // with pattern 1, which LedText reads back as OFF.
        if (value == kLedOffValue) {
            SetLedColor(image, dataRow, 0);
            Set(image, dataRow, kTwoToneDecodeLed, kLedOffPattern);
        } else {
            // The colour is left as it is. A pattern stored beside colour 0 therefore still shows
            // OFF until a colour is set, which StepOptionCell does in advance.
            Set(image, dataRow, kTwoToneDecodeLed, value);
        }
    } else if (column == kTone2DecLedColor) {
        // A colour is dropped without notice while the LED shows "------" or OFF. Writing it there
        // would turn an OFF entry into a lit one.
        if (LedShowsPattern(image, dataRow))
            SetLedColor(image, dataRow, value);
    } else if (column == kTone2DecAlertRepeat) {
        // The mode must be in the image before the repeat: a repeat value that arrives while
        // another mode is stored is ignored.
        if (RepeatApplies(image, dataRow))
            Set2ToneDecodeAlertRepeat(value, image, dataRow);
    } else if (const FlashItemDescriptor* item = PlainItem(column)) {
        Set(image, dataRow, *item, value);
    }
}

std::optional<int> Tone2DecodeCellModel::StoreEditText(int dataRow, int column, const std::string& text)
{
    // An unchanged tag keeps its bytes, also those the tag rule would write differently; any other text is
    // stored as typing it gives.
    if (column != kTone2DecTag || text == GetCellText(dataRow, column))
        return std::nullopt;
    // The text passes through the typing rule first and is then converted for the image, so a
    // pasted tag ends up as a typed one would.
    kDecodeTagSetters[dataRow](image, TagTextFromUtf8(TypedTagText(text)));
    return 0;
}

std::optional<int> Tone2DecodeCellModel::FindCellValue(int dataRow, int column, const std::string& text)
{
    // Only the tone columns need a search of their own, as their texts depend on the image's tone
    // frequencies as well as on the option table.
    if (!Tone2DecodeCellModelIsToneColumn(column))
        return SystemCellModel::FindCellValue(dataRow, column, text);
    // The cell keeps its code while it shows the text it was written with, also when another tone shares
    // the frequency.
    if (text == GetCellText(dataRow, column))
        return std::nullopt;
    return FindTwoToneCodeByText(Tone2DecToneOptions, image, text);
}

int Tone2DecodeCellModel::OfferedListRows(int dataRow, int column)
{
    if (column == kTone2DecAlertBeep)
        return Tone2DecodeBeepRowCount(image);
    // No rows are offered where StoreOptionValue would drop the choice, so these two conditions
    // must match the ones there.
    if ((column == kTone2DecAlertRepeat && !RepeatApplies(image, dataRow)) ||
        (column == kTone2DecLedColor && !LedShowsPattern(image, dataRow)))
        return 0;
    return SystemCellModel::OfferedListRows(dataRow, column);
}

int Tone2DecodeCellModel::FilterEditKey(int column, int key) const
{
    return FilterEntryEditKey(column == kTone2DecTag, key);
}

bool Tone2DecodeCellModel::StepsColumn(int column) const
{
    // A range test: it covers Call Disp, AF Mute, Decode LED, LED Color and Alert Mode only as
    // long as their column numbers stay adjacent. Alert Repeat and Beep are picked from lists
    // instead.
    return column >= kTone2DecCallDisp && column <= kTone2DecAlertMode;
}

bool Tone2DecodeCellModel::IsPopupColumn(int column) const
{
    return Tone2DecodeCellModelIsToneColumn(column);
}

// Applies what a user's choice brings with it and returns the other columns whose text depends on
// the edited one.
std::vector<int> Tone2DecodeCellModel::ApplyUserEditRules(int dataRow, int column, int value)
{
    // Choosing "Repeat" starts the alert from an endless repeat.
    if (column == kTone2DecAlertMode && value == kAlertModeRepeat) {
        // Written straight to the item and not through StoreOptionValue, so it takes effect
        // whether or not the new mode is already in the image.
        Set2ToneDecodeAlertRepeat(kRepeatEndless, image, dataRow);
        return {kTone2DecAlertRepeat};
    }
    // Nothing is written here, but the colour's text switches between a colour and "------" as the
    // LED changes.
    if (column == kTone2DecLed)
        return {kTone2DecLedColor};
    return {};
}

int Tone2DecodeCellModel::StepOptionCell(int gridRow, int column)
{
    // Stepping from "OFF" to a pattern lights the LED yellow, so that the pattern shows; a paste of a
    // pattern keeps the colour it finds.
    if (column == kTone2DecLed && image != nullptr && IsDataRow(gridRow) &&
        grid->CellText(gridRow, column) == GetOptionText(Tone2DecodeLedOptions, kLedOffValue))
        SetLedColor(image, DataRow(gridRow), kLedColorYellow);
    // The colour has to be in place by now: the base step stores only the pattern, and beside
    // colour 0 any pattern would still read as OFF.
    return SystemCellModel::StepOptionCell(gridRow, column);
}

std::span<const HeaderSpan> Tone2DecodeCellModel::HeaderSpans() const
{
    return kTone2DecodeCellModelHeaderSpans;
}

std::span<const KeptNormalisation> Tone2DecodeCellModel::KeptNormalisations() const
{
    // Static, because the returned span only points at the array and must stay valid after the
    // call.
    static constexpr KeptNormalisation kKept[] = {
        {"LED pattern without a colour as OFF, unnamed pattern as none", &Tone2DecodeNormaliseLeds}};
    return kKept;
}

namespace {

// TAG and Call Disp are handed to the rule everywhere; every other column shows.
constexpr ColumnRestrictionCodes kTone2DecodeRuled{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// Code 5 is among the rule codes below, so for these two columns the test in
// Tone2DecodeColumnShown decides on every model.
constexpr GridColumnRestriction kTone2DecodeRestrictions[] = {{kTone2DecTag, kTone2DecodeRuled},
                                                              {kTone2DecCallDisp, kTone2DecodeRuled}};

std::vector<RuleGate> Tone2DecodeGates()
{
    // States in words the condition that Tone2DecodeColumnShown tests on the image; a change to
    // one needs the same change in the other.
    return {{kTone2DecTag, GateKind::When, WithDisplayWords()},
            {kTone2DecCallDisp, GateKind::When, WithDisplayWords()}};
}

// StepOptionCell, in words.
std::vector<ChoiceVariant> Tone2DecodeChoiceVariants()
{
    // The option names are taken from the tables, so the sentences follow a renamed option. The
    // behaviour they describe is written out by hand and must be kept in step with StepOptionCell
    // and StoreOptionValue.
    const std::string off = GetOptionText(Tone2DecodeLedOptions, kLedOffValue);
    return {
        {kTone2DecLed,
         "stepping it from " + off + " to a pattern sets the row's LED Color to " +
             GetOptionText(Tone2LedColorOptions, kLedColorYellow),
         {},
         ChoiceEffect::Sets},
        {kTone2DecLed,
         "a pasted pattern keeps the LED colour the row holds: on a row that holds none (one never lit) it "
         "shows " +
             off + ", the pattern kept",
         {},
         ChoiceEffect::Note}};
}

// Codes 1, 3 and 4 hide a column; 2 and 5 hand it to the rule.
constexpr GridColumnRules kTone2DecodeColumnRules{.restrictions = kTone2DecodeRestrictions,
                                                  .hidingCodes = ColumnCodeSet({1, 3, 4}),
                                                  .ruleCodes = ColumnCodeSet({2, 5}),
                                                  .ruleGates = &Tone2DecodeGates,
                                                  .choiceVariants = &Tone2DecodeChoiceVariants};

} // namespace

const GridColumnRules& Tone2DecodeColumnRules()
{
    return kTone2DecodeColumnRules;
}

bool Tone2DecodeColumnShown(const Byte* image, int column)
{
    // The callback ignores its column argument because both ruled columns share one answer: TAG
    // and Call Disp are shown unless the model has no LCD.
    return IsGridColumnShown(kTone2DecodeColumnRules, column, image,
                             [image](int) { return !HasNoLcd(image); });
}
