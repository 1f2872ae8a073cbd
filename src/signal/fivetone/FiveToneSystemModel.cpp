/*
 * Turns the packed bytes of the system records into cell texts and back. Reads go from Field
 * through ShownValue, which applies the forced displays, to CellText; list-based stores look the
 * text or value up in ColumnList and pass through StoreValue, which checks the gate and applies
 * the edit rules, to SetField. Typed times and drops go to SetField directly. The object holds no
 * state but the image pointer, so each call sees the current bytes. The tables at the top drive
 * both directions and are indexed by column number.
 */
#include "signal/fivetone/FiveToneSystemModel.h"

#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/DecimalText.h"
#include "share/GridColumnRestriction.h"
#include "signal/fivetone/FiveToneOptionTables.h"
#include "signal/fivetone/FiveToneTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace tone5sys {

namespace {

constexpr int kRecordOffset = 0x200;
constexpr int kNoToneStored = 16; // what the common page stores for "No Tone"; the list shows it as "-"
// ShownValue turns 16 into this list value and StoreValue turns it back. The swap is needed
// because 255 does not fit the column's five-bit mask 0x1F, while 16 does.
constexpr int kNoToneRowValue = 255;
// 127.5 / 0.5 = 255, the largest count the one-byte field holds.
constexpr int kMaxHalfSeconds = static_cast<int>(kAutoResetTimeEntry.maxValue / kAutoResetTimeEntry.step);
constexpr int kMinAutoTx = static_cast<int>(kAutoTxTimeEntry.minValue);
constexpr int kMaxAutoTx = static_cast<int>(kAutoTxTimeEntry.maxValue);
constexpr int kMsecStep = static_cast<int>(kMsecEntry.step);
// 2550 / 10 = 255, again the top of a one-byte field.
constexpr int kMaxMsecSteps = static_cast<int>(kMsecEntry.maxValue) / kMsecStep;

// Where a column's value lies: a byte offset within the system's record, the bits it takes in that
// byte, and the list that gives the value its text.
struct FiveToneSystemModelFieldRow {
    int offset;
    unsigned mask;
    ST_DISPDATA* options;
};

// The record field and list of every column up to the last Advanced column, by column.
const std::array<FiveToneSystemModelFieldRow, kLastAdvanced + 1>& FieldRows()
{
    // Row n belongs to column n, so the order must follow the Column enum. Several columns share a
    // byte and differ in the mask: the two format columns split byte 0x14 into its high and low
    // four bits. A wrong mask would therefore overwrite a neighbour's setting.
    static const std::array<FiveToneSystemModelFieldRow, kLastAdvanced + 1> rows{{
        {0x00, 0x00, nullptr}, // system number
        {0x14, 0xF0, Tone5FormatOptions},
        {0x16, 0xFF, Tone5RepeaterCodeOptions},
        {0x14, 0x0F, Tone5FormatOptions},
        {0x17, 0xFF, Tone5CallIdCodeOptions},
        {0x18, 0xFF, Tone5CallIdCodeOptions},
        {0x11, 0xC0, Tone5MoniSwOptions},
        {0x11, 0x30, Tone5ChSwOptions},
        {0x11, 0x08, CheckMarkOptions},
        {0x13, 0x10, InvertedCheckMarkOptions},
        {0x12, 0xC0, Tone5IdFlowOptions},
        {0x12, 0x30, Tone5AniTransOptions},
        {0x11, 0x02, InvertedCheckMarkOptions},
        {0x11, 0x01, InvertedCheckMarkOptions},
        {0x13, 0x80, CheckMarkOptions},
        {0x12, 0x08, InvertedCheckMarkOptions},
        {0x12, 0x03, Tone5StatusModeOptions},
        {0x12, 0x04, Tone5StatusDigitOptions},
        {0x13, 0x08, InvertedCheckMarkOptions},
        {0x19, 0xFF, Tone5AutoResetTimeOptions},
        {0x13, 0x20, InvertedCheckMarkOptions},
        {0x01, 0x80, InvertedCheckMarkOptions},
        {0x01, 0x40, InvertedCheckMarkOptions},
        {0x01, 0x04, InvertedCheckMarkOptions},
        {0x01, 0x02, InvertedCheckMarkOptions},
        {0x01, 0x01, InvertedCheckMarkOptions},
        {0x02, 0xE0, Tone5MinDigitOptions},
        {0x02, 0x0C, Tone5MoniModeOptions},
        {0x03, 0xF0, Tone5RepeatToneOptions},
        {0x03, 0x0F, Tone5GroupToneOptions},
        {0x04, 0x1F, Tone5LastGapToneOptions},
        {0x05, 0xFF, Tone5PeriodicAniTimeOptions},
        {0x06, 0xFF, Tone5AniLockoutPeriodOptions},
        {0x07, 0xFF, Tone5TranspondDelayOptions},
        {0x08, 0xFF, Tone5ClearToTranspondOptions},
        {0x09, 0xFF, Tone5AutoTxTimeUnitOptions},
        {0x0A, 0xFF, Tone5MsecUnitOptions},
        {0x0B, 0xFF, Tone5MsecUnitOptions},
        {0x0C, 0xFF, Tone5MsecUnitOptions},
        {0x0D, 0xFF, Tone5MsecUnitOptions},
        {0x0E, 0xFF, Tone5MsecUnitOptions},
        {0x0F, 0xFF, Tone5AckDecodeTimeOptions},
        {0x10, 0xFF, Tone5AckRetryOptions},
    }};
    return rows;
}

FlashItemDescriptor Descriptor(int column)
{
    // The column must lie within 0 to 42, as nothing is checked here; the decode code columns have
    // no row and are branched off in Field and SetField beforehand.
    const FiveToneSystemModelFieldRow& row = FieldRows()[static_cast<std::size_t>(column)];
    // Describes the item for the first system; the stride passed with it moves on to the others.
    // Status Gap of the third system lies at 0x200 + 0x13 + 2 x 32 = 0x253.
    return {kFiveToneCommonPage, kRecordOffset + row.offset, 1, row.mask, 0};
}

// The getter and setter of one system's decode code switches, which are reached through item
// functions instead of a record field.
struct DecodeMapPair {
    IndexedItemGetter get;
    IndexedItemSetter set;
};
// Takes the first two arguments of a list row and ignores the rest; the definition is dropped
// again right after its single use.
#define RD_DECODE_MAP_ROW(get, set, ...) DecodeMapPair{&get, &set},
// Indexed by the zero-based system number, so the rows of the list must stand in system order.
constexpr DecodeMapPair kDecodeMaps[] = {RD_FIVE_TONE_SYSTEM_DECODE_MAPS(RD_DECODE_MAP_ROW)};
#undef RD_DECODE_MAP_ROW

// Code 5 is among the ruleCodes of kSystemColumnRules, so all fifteen places leave the decision to
// the rule in IsColumnShown.
constexpr ColumnRestrictionCodes kFiveToneSystemModelDecidedByView{5, 5, 5, 5, 5, 5, 5, 5,
                                                                   5, 5, 5, 5, 5, 5, 5};
// These four columns are the ones the switch in IsColumnShown and the words in SystemColumnGates
// deal with; a column added here needs an entry in both.
constexpr GridColumnRestriction kFiveToneSystemModelColumnRestrictions[] = {
    {kLit, kFiveToneSystemModelDecidedByView},
    {kStatusMode, kFiveToneSystemModelDecidedByView},
    {kStatusDigit, kFiveToneSystemModelDecidedByView},
    {kStatusGap, kFiveToneSystemModelDecidedByView}};

bool IsFlagColumnImpl(int column)
{
    // Tested first because these columns lie beyond the field rows and would fail the range check
    // below.
    if (IsDecodeCodeColumn(column))
        return true;
    if (column > kLastAdvanced || column <= kSystemNumber)
        return false;
    // Compares table addresses, not contents: a column counts as a flag by pointing at one of the
    // two shared check mark tables, and an equal copy of such a table would not qualify.
    const ST_DISPDATA* options = FieldRows()[static_cast<std::size_t>(column)].options;
    return options == CheckMarkOptions || options == InvertedCheckMarkOptions;
}

bool IsSteppedColumnImpl(int column)
{
    // A hand-picked set of short lists. Flags are left out since ToggleFlag serves them, and
    // StepOption refuses whatever is not named here.
    switch (column) {
    case kMoniSw:
    case kChSw:
    case kIdFlow:
    case kAniTrans:
    case kStatusMode:
    case kStatusDigit:
    case 26: // Min Dgt
    case 27: // Moni Mode
        return true;
    default:
        return false;
    }
}

std::vector<ST_DISPDATA> CopyRows(const ST_DISPDATA* table)
{
    // The source must be closed by an end row, or the loop runs past it. The copy gets an end row
    // of its own, so its size is the number of choices plus one, which StepOption and
    // PeriodicAniList count on.
    std::vector<ST_DISPDATA> rows;
    for (; table->value != kOptionTableEnd; ++table)
        rows.push_back(*table);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

// The text of the value in the list; blank and `unlisted` set when the list has no row for it.
std::string Listed(const ST_DISPDATA* list, int value, bool* unlisted)
{
    // The flag is set but not cleared, so the caller has to start it at false; a null pointer
    // means the caller does not want to know.
    if (FindOptionIndex(list, value) < 0) {
        if (unlisted != nullptr)
            *unlisted = true;
        return "";
    }
    return GetOptionText(list, value);
}

std::string Format(const char* format, auto... args)
{
    // A longer result is cut at 159 characters. The arguments go through C varargs, so strings
    // must be passed as c_str() and numbers must match the format.
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Status Gap needs the firmware that brought it; a radio of another product type has no such test.
// What a row's Status Gap shows while the common Status Gap Time is off.
constexpr int kStatusGapWhileNoGapTime = 1;
// Read by the rule in IsColumnShown and by the wording in SystemColumnGates, so the test and its
// description share one value.
constexpr ProductFirmware kStatusGapFrom{.portable = {12, 2, 0}, .mobile = {13, 1, 0}};

// What the rule of IsColumnShown decides for the columns the codes hand it, in words.
std::vector<RuleGate> SystemColumnGates()
{
    // These words have to say the same as the switch in IsColumnShown; nothing ties the two
    // together, so change them as a pair.
    return {{kLit, GateKind::When, AusFirmwareWords()},
            {kStatusMode, GateKind::When, WithDisplayWords()},
            {kStatusDigit, GateKind::When, WithDisplayWords()},
            {kStatusGap, GateKind::When,
             WithDisplayWords() + ", " + AusFirmwareWords() + ", " + FirmwareWords(kStatusGapFrom)}};
}

// The Advanced columns follow the Setup buttons above the grid, whatever the radio.
std::vector<RuleGate> AdvancedSetGates()
{
    // Builds one sentence part and gives it to each of the 22 columns from 21 to 42.
    std::string condition = "while \"";
    condition.append(kAdvancedSetupText).append("\" is chosen");
    std::vector<RuleGate> gates;
    for (int column = kFirstAdvanced; column <= kLastAdvanced; ++column)
        gates.push_back({column, GateKind::When, condition});
    return gates;
}

// What the cells' rules make of the format and forced columns' choices, in words.
std::vector<ChoiceVariant> SystemColumnChoiceVariants()
{
    // A one-row list, the choice that the two format columns lose when the TP40 format is not
    // offered.
    const std::vector<ST_DISPDATA> tp40 = {{kTp40Format, GetOptionText(Tone5FormatOptions, kTp40Format), {}}};
    const std::string normalLevel = "at the normal level, unless " + AusFirmwareWords();
    const auto shownWhile = [](const char* code) {
        std::string words = "The cell shows and takes a format only while the row's ";
        return words.append(code).append(" is set.");
    };
    const auto underTp40 = [](const std::string& shown) {
        return "While the row's Call/ID Table is TP40 the cell shows " + shown +
               ", stepping it changes nothing, and OK stores that.";
    };
    // These sentences restate in words what FormatList, GateOpen, ShownValue and StepOption do. A
    // change to one of those rules needs its sentence changed as well, while texts fetched from
    // the option tables follow by themselves.
    return {
        {kRepeaterTable, normalLevel, tp40, ChoiceEffect::Drops},
        {kRepeaterTable, shownWhile("Repeater Code"), {}, ChoiceEffect::Note},
        {kCallIdTable, normalLevel, tp40, ChoiceEffect::Drops},
        {kCallIdTable, shownWhile("Call Code or ID Code"), {}, ChoiceEffect::Note},
        {kIdFlow, underTp40(GetOptionText(Tone5IdFlowOptions, kTp40IdFlow)), {}, ChoiceEffect::Note},
        {kStatusMode,
         underTp40(GetOptionText(Tone5StatusModeOptions, kTp40StatusMode)),
         {},
         ChoiceEffect::Note},
        {kLit,
         "Unless the row's Call/ID Table is TP40 the cell shows it off, and OK stores it off.",
         {},
         ChoiceEffect::Note},
        // ShownValue: the common gap time decides while it is off.
        {kStatusGap,
         "While Status Gap Time (5-Tone Common) is Disable the cell shows " +
             GetOptionText(FieldRows()[static_cast<std::size_t>(kStatusGap)].options,
                           kStatusGapWhileNoGapTime) +
             ".",
         {},
         ChoiceEffect::Note},
    };
}

// Codes 1, 3 and 4 hide a column; 2 and 5 hand it to the rule.
constexpr GridColumnRules kSystemColumnRules{.restrictions = kFiveToneSystemModelColumnRestrictions,
                                             .hidingCodes = ColumnCodeSet({1, 3, 4}),
                                             .ruleCodes = ColumnCodeSet({2, 5}),
                                             .ruleGates = &SystemColumnGates,
                                             .windowGates = &AdvancedSetGates,
                                             .choiceVariants = &SystemColumnChoiceVariants};

} // namespace

bool IsAdvancedColumn(int column)
{
    return column >= kFirstAdvanced && column <= kLastAdvanced;
}

bool IsDecodeCodeColumn(int column)
{
    // 43 to 73 makes 31 columns, one for each decode code; code n stands in column 42 + n.
    return column >= kFirstDecodeCode && column <= kLastColumn;
}

bool IsFlagColumn(int column)
{
    return IsFlagColumnImpl(column);
}

bool IsSteppedColumn(int column)
{
    return IsSteppedColumnImpl(column);
}

bool IsTypedColumn(int column)
{
    // StoreText converts and limits these columns itself instead of looking the text up in a list.
    return column == kAutoResetTime || column == kAutoTxTime || (column >= kFirstMsec && column <= kLastMsec);
}

bool IsPopupColumn(int column)
{
    return column >= kRepeaterTable && column <= kIdCode;
}

ST_DISPDATA* ColumnOptions(int column)
{
    // The table in which 0 means on, matching DropDecodeCodes, which stores 0 to switch a code on.
    if (IsDecodeCodeColumn(column))
        return InvertedCheckMarkOptions;
    // Keeps the index inside the field rows; a null result tells ColumnList that the column has no
    // list.
    if (column <= kSystemNumber || column > kLastAdvanced)
        return nullptr;
    return FieldRows()[static_cast<std::size_t>(column)].options;
}

int FiveToneSystemModel::Field(int column, int system) const
{
    // Returns the raw stored value, before any forced display. The system is zero-based and not
    // checked here, and column 43 becomes code index 0.
    if (IsDecodeCodeColumn(column))
        return kDecodeMaps[system].get(image_, column - kFirstDecodeCode);
    return GetFlashItem(system, Descriptor(column), image_, kFiveToneSystemStride);
}

void FiveToneSystemModel::SetField(int column, int system, int value)
{
    // Writes without looking at the gate, the lists or the edit rules, so the callers have to
    // bring a value that is already converted to its stored form.
    if (IsDecodeCodeColumn(column))
        kDecodeMaps[system].set(image_, column - kFirstDecodeCode, value);
    else
        SetFlashItem(Descriptor(column), image_, kFiveToneSystemStride, system, value);
}

bool FiveToneSystemModel::HasStatusGapTime() const
{
    // A common setting, so when it is 0 the Status Gap cells of all systems show the same fixed
    // value.
    return Get5ToneStatusGapTime(image_) != 0;
}

// The value the cell shows, after the forced displays.
int FiveToneSystemModel::ShownValue(int column, int system) const
{
    // Reads the stored format even when the list does not offer TP40, so the forced displays hold
    // in that case too. Forcing changes what is returned here and leaves the stored values alone.
    const bool tp40 = Field(kCallIdTable, system) == kTp40Format;
    switch (column) {
    case kLit:
        // LIT uses the inverted table, where 1 is off.
        return tp40 ? Field(column, system) : 1;
    case kIdFlow:
        return tp40 ? kTp40IdFlow : Field(column, system);
    case kStatusMode:
        return tp40 ? kTp40StatusMode : Field(column, system);
    case kStatusGap:
        return HasStatusGapTime() ? Field(column, system) : kStatusGapWhileNoGapTime;
    case kLastGapTone: {
        const int value = Field(column, system);
        return value == kNoToneStored ? kNoToneRowValue : value;
    }
    case kAutoTxTime:
        // A stored 0 shows as 1 and a stored 255 as 254, so the cell stays within what can be
        // typed.
        return std::clamp(Field(column, system), kMinAutoTx, kMaxAutoTx);
    default:
        return Field(column, system);
    }
}

std::string FiveToneSystemModel::CellText(int column, int system, bool* unlisted) const
{
    if (column == kSystemNumber)
        return std::to_string(system + 1);
    // A closed gate gives a blank cell without setting `unlisted`, because the cell is blank by
    // rule and not for lack of a list row.
    if (!GateOpen(column, system))
        return "";
    const int value = ShownValue(column, system);
    // Has to come before the field row lookup below, which ends at column 42.
    if (IsDecodeCodeColumn(column))
        return Listed(InvertedCheckMarkOptions, value, unlisted);
    const ST_DISPDATA* options = FieldRows()[static_cast<std::size_t>(column)].options;
    switch (column) {
    case kStatusGap:
        return GetOptionText(options, value);
    case kAutoResetTime:
        // A stored 3 gives "1.5" and the unit, which is the text of row 1; 0 takes its own text
        // from the list.
        return value == 0 ? Listed(options, value, unlisted)
                          : Format("%.1f %s", value * 0.5, options[1].text.c_str());
    case kAutoTxTime:
        return Format("%d %s", value, options[0].text.c_str());
    default:
        break;
    }
    // A stored 25 shows as 250 and the unit, while 0 shows the list's text for no delay.
    if (column >= kFirstMsec && column <= kLastMsec)
        return value == 0 ? Listed(options, value, unlisted)
                          : Format("%d %s", value * kMsecStep, options[1].text.c_str());
    // Uses the list as offered for this system, so a stored TP40 that FormatList leaves out comes
    // back blank and unlisted. The temporary list lives until Listed has returned its own string.
    return Listed(ColumnList(column, system).data(), value, unlisted);
}

std::vector<ST_DISPDATA> FiveToneSystemModel::FormatList() const
{
    // Asked anew on each call, since the answer depends on the image and the current access level.
    const bool offersTp40 = IsTp40Offered(image_, g_accessLevel);
    std::vector<ST_DISPDATA> rows;
    for (const ST_DISPDATA* row = Tone5FormatOptions; row->value != kOptionTableEnd; ++row)
        if (row->value != kTp40Format || offersTp40)
            rows.push_back(*row);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

// The Periodic ANI Time counts from the lockout period (in whole 5 s): the list shows their sum.
std::vector<ST_DISPDATA> FiveToneSystemModel::PeriodicAniList(int system) const
{
    // Integer division drops the remainder: a lockout value of 23 gives a base of 20.
    const int base = Field(kPeriodicAniTimeBase, system) / 5 * 5;
    std::vector<ST_DISPDATA> rows = CopyRows(Tone5PeriodicAniTimeOptions);
    // Leaves out the first row and the end row. With a base of 20, the row of value 10 reads 30
    // followed by its unit; the value itself stays 10, so what gets stored is the distance from
    // the base and not the sum.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i)
        rows[i].text = Format("%d %s", base + rows[i].value, rows[i].text.c_str());
    return rows;
}

std::vector<ST_DISPDATA> FiveToneSystemModel::ColumnList(int column, int system) const
{
    if (column == kRepeaterTable || column == kCallIdTable)
        return FormatList();
    if (column == kPeriodicAniTime)
        return PeriodicAniList(system);
    // Without a table the result is truly empty and lacks even the end row, so callers that accept
    // any column test empty() before they use data().
    const ST_DISPDATA* options = ColumnOptions(column);
    return options != nullptr ? CopyRows(options) : std::vector<ST_DISPDATA>();
}

bool FiveToneSystemModel::GateOpen(int column, int system) const
{
    // A format means something only with a code beside it: the Repeater Table needs a repeater
    // code, the Call/ID Table a call or an ID code. Both checks read the stored codes, so the code
    // has to be stored before its format.
    if (column == kRepeaterTable)
        return HasRepeaterCode(system);
    if (column == kCallIdTable)
        return HasCallOrIdCode(system);
    return true;
}

bool FiveToneSystemModel::StoreValue(int column, int system, int value, StoreOrigin origin)
{
    // Checked before anything is written, so a refused store leaves the image as it was.
    if (column <= kSystemNumber || column > kLastColumn || !GateOpen(column, system))
        return false;
    if (column == kLastGapTone && value == kNoToneRowValue)
        value = kNoToneStored;
    SetField(column, system, value);
    // A save on OK walks over all cells; with the rules applied there, storing one cell could
    // change another that nobody touched.
    if (origin == StoreOrigin::kEdit)
        ApplyEditRules(column, system, value);
    return true;
}

// Writes through SetField and not StoreValue, so a rule cannot set off further rules. The returned
// columns tell the caller which other cells need a fresh text.
std::vector<int> FiveToneSystemModel::ApplyEditRules(int column, int system, int value)
{
    // Switching the speech-inversion flag off takes the compander with it.
    if (column == kSprImp && value == InvertedCheckMarkOptions[0].value) {
        // Both columns use the same inverted table, so the off value of one is also the off value
        // of the other.
        SetField(kCdComp, system, value);
        return {kCdComp};
    }
    return {};
}

bool FiveToneSystemModel::StoreChoice(int column, int system, int value, StoreOrigin origin)
{
    // Checks against the list as offered now, which keeps a format out that FormatList has
    // filtered; the gate is checked afterwards in StoreValue.
    const std::vector<ST_DISPDATA> list = ColumnList(column, system);
    if (list.empty() || FindOptionIndex(list.data(), value) < 0)
        return false;
    return StoreValue(column, system, value, origin);
}

bool FiveToneSystemModel::StoreText(int column, int system, const std::string& text, StoreOrigin origin)
{
    // The decode code columns lie beyond the field rows; they are lists.
    const ST_DISPDATA* options =
        column <= kLastAdvanced ? FieldRows()[static_cast<std::size_t>(column)].options : nullptr;
    // The typed columns return from their own branches and skip StoreValue. Nothing is lost by
    // that, as they have no gate and no edit rule.
    if (column == kAutoResetTime) {
        const std::optional<std::int64_t> tenths = ReadShownNumber(text, options[0].text, options[1].text, 1);
        if (!tenths)
            return false;
        // Half seconds, to the nearest one: five tenths make one.
        const std::int64_t halves = (*tenths + 2) / 5;
        // 1.7 sec is 17 tenths, (17 + 2) / 5 = 3 halves, shown as 1.5; 0.2 gives 0, which is no
        // reset. 200 sec would be 400 halves and is held at 255.
        SetField(column, system, static_cast<int>(std::min<std::int64_t>(halves, kMaxHalfSeconds)));
        return true;
    }
    if (column == kAutoTxTime) {
        const std::optional<std::int64_t> seconds = ReadShownNumber(text, "", options[0].text, 0);
        if (!seconds)
            return false;
        // There is no value for none here, so a typed 0 becomes 1, and 300 becomes 254.
        SetField(column, system,
                 static_cast<int>(std::clamp<std::int64_t>(*seconds, kMinAutoTx, kMaxAutoTx)));
        return true;
    }
    if (column >= kFirstMsec && column <= kLastMsec) {
        const std::optional<std::int64_t> milliseconds =
            ReadShownNumber(text, options[0].text, options[1].text, 0);
        if (!milliseconds)
            return false;
        // Rounds down, unlike the reset time: 127 msec is stored as 12 and shows as 120, 9 msec
        // becomes 0, and 5000 is held at 255.
        SetField(column, system,
                 static_cast<int>(std::min<std::int64_t>(*milliseconds / kMsecStep, kMaxMsecSteps)));
        return true;
    }
    // The remaining columns accept just the texts of their list. A blank text stores nothing,
    // which keeps an unlisted value intact when the shown texts are saved.
    const std::vector<ST_DISPDATA> list = ColumnList(column, system);
    if (list.empty() || text.empty())
        return false;
    const int index = FindOptionIndexByText(list.data(), text);
    if (index < 0)
        return false;
    return StoreValue(column, system, list[static_cast<std::size_t>(index)].value, origin);
}

bool FiveToneSystemModel::StepOption(int column, int system)
{
    if (!IsSteppedColumn(column))
        return false;
    // These two cells show a fixed value under TP40, so a step would alter the stored value
    // without anything changing on screen.
    const bool forced = Field(kCallIdTable, system) == kTp40Format;
    if (forced && (column == kIdFlow || column == kStatusMode))
        return false;
    const std::vector<ST_DISPDATA> list = ColumnList(column, system);
    // Leaves out the end row, so the wrap below cannot land on it.
    const int rows = static_cast<int>(list.size()) - 1;
    // Starts from the shown text, so the step follows what the user sees. In a list of four rows,
    // row 3 goes on to row 0, and a blank cell starts at row 0.
    const int current = FindOptionIndexByText(list.data(), CellText(column, system));
    const int next = current < 0 ? 0 : (current + 1) % rows;
    return StoreValue(column, system, list[static_cast<std::size_t>(next)].value, StoreOrigin::kEdit);
}

bool FiveToneSystemModel::ToggleFlag(int column, int system)
{
    if (!IsFlagColumn(column))
        return false;
    const std::vector<ST_DISPDATA> list = ColumnList(column, system);
    const int current = FindOptionIndexByText(list.data(), CellText(column, system));
    // Swaps rows 0 and 1; a text that is not found gives -1 and so selects row 0.
    const int other = current == 0 ? 1 : 0;
    return StoreValue(column, system, list[static_cast<std::size_t>(other)].value, StoreOrigin::kEdit);
}

std::string FiveToneSystemModel::EditText(int column, int system) const
{
    const int value = Field(column, system);
    // Gives the number without its unit, in the scale the user types: a stored 3 opens as "1.5",
    // and a stored 25 in a millisecond column as "250".
    if (column == kAutoResetTime)
        return Format("%.1f", value * 0.5);
    if (column == kAutoTxTime)
        return std::to_string(value);
    if (column >= kFirstMsec && column <= kLastMsec)
        return std::to_string(value * kMsecStep);
    return CellText(column, system);
}

bool FiveToneSystemModel::PopupChoice(int column, int system, std::string& caption, int& currentRow) const
{
    const char* part = nullptr;
    switch (column) {
    case kRepeaterTable:
    case kCallIdTable:
        // Row 0 of the captions names the repeater table, row 1 the call/ID table.
        part = Tone5TableFormatCaptions[column == kRepeaterTable ? 0 : 1].text.c_str();
        break;
    case kRepeaterCode:
    case kCallCode:
    case kIdCode:
        part = Tone5CodeNumberCaptions[column == kRepeaterCode ? 0
                                       : column == kCallCode   ? 1
                                                               : 2]
                   .text.c_str();
        break;
    default:
        return false;
    }
    // The caption and row are left untouched on a false return, so the caller must not use them
    // then.
    if (!GateOpen(column, system))
        return false;
    // The entry number list is asked for system + 1 because systems count from 0 here and from 1
    // in the captions.
    caption = Format("%s (%s)", part, GetOptionText(Tone5EntryNumberOptions, system + 1).c_str());
    const std::vector<ST_DISPDATA> list = ColumnList(column, system);
    currentRow = FindOptionIndexByText(list.data(), CellText(column, system));
    return true;
}

const GridColumnRules& FiveToneSystemColumnRules()
{
    return kSystemColumnRules;
}

bool FiveToneSystemModel::IsColumnShown(int column) const
{
    // The codes are weighed first, and the function passed in is asked for the columns whose code
    // hands them to the rule. Advanced columns are not held back here.
    return IsGridColumnShown(kSystemColumnRules, column, image_, [this](int ruled) {
        const bool aus = IsAusFirmware(image_);
        switch (ruled) {
        case kLit:
            return aus;
        case kStatusMode:
        case kStatusDigit:
            return !HasNoLcd(image_);
        case kStatusGap:
            // All three conditions must hold: a display, the firmware kind tested by
            // IsAusFirmware, and at least the version in kStatusGapFrom.
            return !HasNoLcd(image_) && aus && IsFirmwareAtLeast(image_, kStatusGapFrom);
        default:
            return true;
        }
    });
}

bool FiveToneSystemModel::HasRepeaterCode(int system) const
{
    const int code = Field(kRepeaterCode, system);
    // A value outside the list counts as no code, just like 255, so stray bytes do not open the
    // format cell.
    return FindOptionIndex(Tone5RepeaterCodeOptions, code) >= 0 && code != kNoCode;
}

bool FiveToneSystemModel::HasCallOrIdCode(int system) const
{
    auto isCode = [this, system](int column) {
        const int code = Field(column, system);
        return FindOptionIndex(Tone5CallIdCodeOptions, code) >= 0 && code != kNoCode;
    };
    // One of the two is enough, as both share a single format.
    return isCode(kCallCode) || isCode(kIdCode);
}

bool FiveToneSystemModel::IsAdvancedSetup() const
{
    // Any stored mode other than 2 counts as the standard setup.
    return Get5ToneSetupMode(image_) == kAdvancedSetupMode;
}

void FiveToneSystemModel::SetAdvancedSetup(bool advanced)
{
    Set5ToneSetupMode(image_, advanced ? kAdvancedSetupMode : 0);
}

int FiveToneSystemModel::DropEncodeEntries(int column, int firstSystem, const std::vector<int>& entries)
{
    if (column != kRepeaterCode && column != kCallCode && column != kIdCode)
        return 0;
    // Moves on after a write and not after an empty place, so the dropped rows close up: {255, 4,
    // 255, 9} from system 0 stores 3 in system 0 and 8 in system 1, and returns 2.
    int system = firstSystem;
    for (int entry : entries) {
        // Entries left over after the last system are dropped without a message; the returned
        // count shows how many went in.
        if (system >= kFiveToneSystemCount)
            break;
        if (entry < 1 || entry > kFiveToneEncodeEntryCount)
            continue; // an empty place (255) uses no system
        // Entries count from 1 in the drag record and from 0 in the code field.
        SetField(column, system++, entry - 1);
    }
    return system - firstSystem;
}

int FiveToneSystemModel::DropDecodeCodes(int system, const std::vector<int>& codes)
{
    int switched = 0;
    for (int code : codes) {
        // 73 - 43 + 1 = 31 codes. With {0, 5, 255} only 5 passes; it clears column 43 + 5 - 1 =
        // 47, and the result is 1.
        if (code < 1 || code > kLastColumn - kFirstDecodeCode + 1)
            continue;                                     // the group entry and empty places
        SetField(kFirstDecodeCode + code - 1, system, 0); // 0: the system decodes the code
        // Counts the writes, so a code that was already on is counted too.
        ++switched;
    }
    return switched;
}

} // namespace tone5sys
