/*
 * Moves the MDC1200 call list between the radio image and a grid of cell texts, and keeps the
 * cells consistent while they are edited. LoadFromImage fills the cells, edits and pastes end in
 * AfterEdit, and WriteToImage turns the texts back into stored values by looking them up in the
 * option tables. The ID cell depends on the type cell: ApplyCallType sets its colour and has
 * FormatCallId rewrite its text. White background doubles as the mark of an editable cell, so
 * painting and locking are one act. Column visibility is worked out separately, from restriction
 * codes and the radio's features.
 */
#include "signal/mdc1200/Mdc1200CallGrid.h"

#include "channel/SetupType.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"
#include "share/GridColumnRestriction.h"
#include "share/TextNormalizers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

// Row positions matter as well as the values: the grid's constructor takes the Group text from row
// 1 and the ALL Call text from row 2. The texts must differ from one another, because WriteToImage
// finds the value to store from the text in the cell.
ST_DISPDATA g_callTypes[] = {
    {0, "Individual", {}}, {1, "Group", {}}, {2, "ALL Call", {}}, {kOptionTableEnd, {}, {}}};
ST_DISPDATA g_ringTones[] = {{0, "-", {}}, {1, "A", {}}, {2, "B", {}},
                             {3, "C", {}}, {4, "D", {}}, {5, "E", {}},
                             {6, "F", {}}, {7, "G", {}}, {kOptionTableEnd, {}, {}}};
ST_DISPDATA g_systemCaption[] = {{0, "Sys", {}}, {kOptionTableEnd, {}, {}}};

constexpr int kCallTagWidth = 8;

// An ID is four hexadecimal digits, typed as capitals.
int CallIdKey(int key)
{
    // The range check comes before the narrowing to char. Without it a key code such as 0x141
    // would be cut to 0x41 and pass as the letter A.
    return key > 0 && key < 128 ? static_cast<unsigned char>(NormalizeHexDigit(static_cast<char>(key))) : 0;
}

// The IDs each call type takes: individual 0001-DFFF, a group E001-EFFF (the E in front of the three
// digits typed), all FFFF.
constexpr GridEntryRange kCallIdRanges[] = {{0, 0x0001, 0xDFFF}, {1, 0xE001, 0xEFFF}, {2, 0xFFFF, 0xFFFF}};
std::string CallIdTyped()
{
    // These words describe what kCallIdRanges and FormatCallId do, so they must change along with
    // them.
    return "four digits; for a Group call three, after the E the cell puts in front; an ID outside its call "
           "type's range is kept and shown red";
}
// The first number of each range is a call type value from g_callTypes, looked up through the type
// column. FormatCallId reads the same ranges to choose the text colour, so a changed limit takes
// effect there too.
constexpr GridCellEntry kCallIdEntry{.mode = kEditModeHex,
                                     .typedKey = &CallIdKey,
                                     .rangesByColumn = kCallColType,
                                     .ranges = kCallIdRanges,
                                     .typedWords = &CallIdTyped};
constexpr GridCellEntry kCallTagEntry{.mode = kEditModeTag, .typedKey = &FilterTagKey};

// TAG and systems 2-16 apply their rule (code 5) for every radio type and access level.
constexpr ColumnRestrictionCodes kMdc1200CallGridRuleEverywhere{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// Columns 8 to 22 are systems 2 to 16. System 1, in column 7, has no row here.
constexpr GridColumnRestriction kCallColumnRestrictions[] = {
    {kCallColTag, kMdc1200CallGridRuleEverywhere}, {8, kMdc1200CallGridRuleEverywhere},
    {9, kMdc1200CallGridRuleEverywhere},           {10, kMdc1200CallGridRuleEverywhere},
    {11, kMdc1200CallGridRuleEverywhere},          {12, kMdc1200CallGridRuleEverywhere},
    {13, kMdc1200CallGridRuleEverywhere},          {14, kMdc1200CallGridRuleEverywhere},
    {15, kMdc1200CallGridRuleEverywhere},          {16, kMdc1200CallGridRuleEverywhere},
    {17, kMdc1200CallGridRuleEverywhere},          {18, kMdc1200CallGridRuleEverywhere},
    {19, kMdc1200CallGridRuleEverywhere},          {20, kMdc1200CallGridRuleEverywhere},
    {21, kMdc1200CallGridRuleEverywhere},          {22, kMdc1200CallGridRuleEverywhere},
};

// What IsCallColumnShown's rule decides for the columns the codes hand it, in words.
std::vector<RuleGate> CallColumnGates()
{
    // These gates put into words the test in IsCallColumnShown: a display for TAG, the Expert
    // setup type for the remaining rows. A column given another condition needs a change in both
    // places.
    std::vector<RuleGate> gates = {{kCallColTag, GateKind::When, WithDisplayWords()}};
    for (const GridColumnRestriction& row : kCallColumnRestrictions)
        if (row.column != kCallColTag)
            gates.push_back({row.column, GateKind::When, Mdc1200ExpertWords()});
    return gates;
}

// Codes 1, 3 and 4 hide a column; 2 and 5 hand it to the rule.
constexpr GridColumnRules kCallColumnRules{kCallColumnRestrictions, ColumnCodeSet({1, 3, 4}),
                                           ColumnCodeSet({2, 5}), &CallColumnGates};

using Mdc1200CallGridGetter = int (*)(const Byte*, int);
using Mdc1200CallGridSetter = int (*)(Byte*, int, int);
// Expands each entry of the system list into a getter and setter pair and drops any further
// arguments.
#define RD_CALL_SYSTEM_ROW(get, set, ...) {get, set},
struct SystemAccessor {
    Mdc1200CallGridGetter get;
    Mdc1200CallGridSetter set;
};
// The position in this array is the system number less one, and the loops use it for the column
// too: entry 0 goes with column 7, entry 15 with column 22. The list must therefore run in system
// order.
constexpr SystemAccessor kSystemAccessors[] = {RD_MDC1200_CALL_SYSTEM_PAIRS(RD_CALL_SYSTEM_ROW)};
#undef RD_CALL_SYSTEM_ROW

// GetFlashItem takes the call index first, while SetFlashItem takes it after the stride. These two
// wrappers give both the same argument order and fix the stride, so callers can't mix up the
// integers.
int GetCallItem(const Byte* image, const FlashItemDescriptor& item, int call)
{
    return GetFlashItem(call, item, image, kMdc1200RecordStride);
}

void SetCallItem(Byte* image, const FlashItemDescriptor& item, int call, int value)
{
    SetFlashItem(item, image, kMdc1200RecordStride, call, value);
}

bool Mdc1200CallGridIsTickGridColumn(int column)
{
    return column == kCallColIdStatus || column == kCallColAckExp ||
           (column >= kCallColFirstSystem && column <= kCallColLastSystem);
}

// Leaves out the two heading rows and the call number column, which hold no editable data.
bool Mdc1200CallGridInDataBlock(int row, int column)
{
    return row >= kMdc1200CallFirstRow && row <= kMdc1200CallLastRow && column >= 1 &&
           column < kMdc1200CallCols;
}

// The hexadecimal number the text starts with, and whether the whole text was read (an empty text reads
// as a whole 0).
std::pair<unsigned, bool> Mdc1200CallGridParseHex(const std::string& text)
{
    // Stays 0 when the number overflows, since from_chars leaves its target untouched then; the
    // result counts as not whole. "12G" gives 0x12, also not whole.
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error == std::errc::invalid_argument)
        return {0, text.empty()};
    return {value, error == std::errc{} && end == text.data() + text.size()};
}

// A null result means the column has no list, which PasteCellText uses to tell list cells from the
// others.
const ST_DISPDATA* DropDownTable(int column)
{
    return column == kCallColType ? g_callTypes : column == kCallColRingTone ? g_ringTones : nullptr;
}

} // namespace

// The table is handed out writable so its texts can be replaced. Do that before a grid is built,
// because the grid copies two of the texts for its comparisons.
ST_DISPDATA* Mdc1200CallTypeOptions()
{
    return g_callTypes;
}
ST_DISPDATA* Mdc1200RingToneOptions()
{
    return g_ringTones;
}
ST_DISPDATA* Mdc1200SystemCaptionOptions()
{
    return g_systemCaption;
}

// Text and list cells open the editor; tick cells toggle on every selected row.
const GridColumn kCallGridColumns[kMdc1200CallCols] = {
    GridNumberColumn("Call\nNo.", "Call\nNo.", 600),
    GridListColumn("Call\nType", "Call\nType", 1170, g_callTypes),
    WithEntry(GridTextColumn("Call\nID", "Call\nID", 645, 4), kCallIdEntry),
    GridTickColumn("ID\nStatus", "ID\nStatus", 700),
    WithEntry(GridTextColumn("TAG", "TAG", 1020, kCallTagWidth), kCallTagEntry),
    GridTickColumn("ACK\nExp", "ACK\nExp", 450),
    GridListColumn("Ring\nTone", "Ring\nTone", 570, g_ringTones),
    GridTickColumn("System No.", "1", 450),
    GridTickColumn("System No.", "2", 450),
    GridTickColumn("System No.", "3", 450),
    GridTickColumn("System No.", "4", 450),
    GridTickColumn("System No.", "5", 450),
    GridTickColumn("System No.", "6", 450),
    GridTickColumn("System No.", "7", 450),
    GridTickColumn("System No.", "8", 450),
    GridTickColumn("System No.", "9", 450),
    GridTickColumn("System No.", "10", 450),
    GridTickColumn("System No.", "11", 450),
    GridTickColumn("System No.", "12", 450),
    GridTickColumn("System No.", "13", 450),
    GridTickColumn("System No.", "14", 450),
    GridTickColumn("System No.", "15", 450),
    GridTickColumn("System No.", "16", 450),
};

const GridColumnRules& Mdc1200CallColumnRules()
{
    return kCallColumnRules;
}

// The lambda is asked about columns whose code hands them to the rule. It treats each one except
// TAG as a system column, so a new kind of ruled column needs its own branch.
bool IsCallColumnShown(int column, const Byte* image, int mdc1200SetupType)
{
    return IsGridColumnShown(kCallColumnRules, column, image, [&](int ruled) {
        return ruled == kCallColTag ? !HasNoLcd(image) : mdc1200SetupType == kSetupTypeExpert;
    });
}

// The two comparison texts are copies. If the table were translated after this point, Group and
// ALL Call rows would no longer be recognised, and their IDs would be formatted like individual
// ones.
MDC1200CallGrid::MDC1200CallGrid(GridCellSurface& grid)
    : Mdc1200GridCells(grid, kMdc1200CallFirstRow), groupText_(g_callTypes[1].text),
      allCallText_(g_callTypes[2].text)
{
    // White makes the cells editable as far as IsCellEditable is concerned. ApplyCallType later
    // turns the ID cells of ALL Call rows grey.
    grid_.SetRangeBackColor(kMdc1200CallFirstRow, 1, kMdc1200CallLastRow, grid_.Cols() - 1, kScanGridWhite);
}

std::string MDC1200CallGrid::Text(int call, int column) const
{
    return grid_.CellText(Mdc1200CallRow(call), column);
}

void MDC1200CallGrid::LoadFromImage(const Byte* image)
{
    invalidCells_.clear();
    for (int call = 0; call < kMdc1200CallCount; ++call) {
        const int row = Mdc1200CallRow(call);
        char hex[16];
        // Raw lower-case digits without padding, so 0x1A gives "1a". The cell must be filled
        // before ApplyCallType runs below, which reads it back and leaves "001A".
        std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(GetCallItem(image, kMdc1200CallId, call)));
        grid_.SetCellText(row, kCallColId, hex);
        SetMdc1200CellTick(grid_, row, kCallColIdStatus, GetCallItem(image, kMdc1200CallIdStatus, call) == 0);
        // The text as loaded is kept so that WriteToImage can tell a changed TAG from an untouched
        // one.
        loadedTags_[static_cast<std::size_t>(call)] = TagTextToUtf8(GetMdc1200CallTag(image, call));
        grid_.SetCellText(row, kCallColTag, loadedTags_[static_cast<std::size_t>(call)]);
        const int type = GetCallItem(image, kMdc1200CallType, call);
        // A stored type without a row is noted now and its cell blanked after the loop. The ring
        // tone below is handled the same way.
        if (FindOptionIndex(g_callTypes, type) < 0)
            invalidCells_.emplace_back(row, kCallColType);
        grid_.SetCellText(row, kCallColType, GetOptionText(g_callTypes, type));
        ApplyCallType(call, type);
        SetMdc1200CellTick(grid_, row, kCallColAckExp,
                           GetCallItem(image, kMdc1200CallAckExpected, call) == 0);
        const int ring = GetCallItem(image, kMdc1200CallRingTone, call);
        if (FindOptionIndex(g_ringTones, ring) < 0)
            invalidCells_.emplace_back(row, kCallColRingTone);
        grid_.SetCellText(row, kCallColRingTone, GetOptionText(g_ringTones, ring));
        for (int system = 0; system < kMdc1200CallSystemCount; ++system)
            SetMdc1200CellTick(grid_, row, kCallColFirstSystem + system,
                               kSystemAccessors[system].get(image, call) == 0);
    }
    for (const auto& [row, column] : invalidCells_)
        grid_.SetCellText(row, column, "");
}

void MDC1200CallGrid::WriteToImage(Byte* image) const
{
    for (int call = 0; call < kMdc1200CallCount; ++call) {
        const int row = Mdc1200CallRow(call);
        // An ID that is not wholly hexadecimal or exceeds four digits' worth leaves the stored one
        // alone. The range of the call type is not tested here, so an ID shown red is stored as
        // well.
        if (const auto [id, whole] = Mdc1200CallGridParseHex(Text(call, kCallColId)); whole && id <= 0xFFFF)
            SetCallItem(image, kMdc1200CallId, call, static_cast<int>(id));
        // Only the off text stores 1; any other text in the cell counts as set and stores 0.
        SetCallItem(image, kMdc1200CallIdStatus, call,
                    Text(call, kCallColIdStatus) == kScanTickOffText ? 1 : 0);
        // A TAG is written only when it was changed: an untouched name keeps its stored bytes.
        if (Text(call, kCallColTag) != loadedTags_[static_cast<std::size_t>(call)])
            SetMdc1200CallTag(image, call, TagTextFromUtf8(Text(call, kCallColTag)));
        // A blank type cell finds no row, so a stored value the table doesn't know survives a load
        // and save unchanged. The ring tone follows the same rule.
        if (const int type = FindOptionValue(g_callTypes, Text(call, kCallColType)); type >= 0)
            SetCallItem(image, kMdc1200CallType, call, type);
        SetCallItem(image, kMdc1200CallAckExpected, call,
                    Text(call, kCallColAckExp) == kScanTickOffText ? 1 : 0);
        if (const int ring = FindOptionValue(g_ringTones, Text(call, kCallColRingTone)); ring >= 0)
            SetCallItem(image, kMdc1200CallRingTone, call, ring);
        for (int system = 0; system < kMdc1200CallSystemCount; ++system)
            kSystemAccessors[system].set(
                image, call, IsMdc1200CellTicked(grid_, row, kCallColFirstSystem + system) ? 0 : 1);
    }
}

void MDC1200CallGrid::ApplyCallType(int call, int typeValue)
{
    const int row = Mdc1200CallRow(call);
    // Compares texts, not values, so the result depends on the copy taken in the constructor.
    const bool allCall = GetOptionText(g_callTypes, typeValue) == allCallText_;
    grid_.SetRangeBackColor(row, kCallColId, row, kCallColId, allCall ? kScanGridGrey : kScanGridWhite);
    FormatCallId(typeValue, call);
}

// ALL Call is FFFF; any other ID is four upper-case digits, a Group ID with E in front. The colour warns of
// an ID outside the type's range: 0001-DFFF individual, E001-EFFF group, FFFF all.
void MDC1200CallGrid::FormatCallId(int typeValue, int call)
{
    const int row = Mdc1200CallRow(call);
    const std::string type = GetOptionText(g_callTypes, typeValue);
    std::string text;
    if (type == allCallText_) {
        text = "FFFF";
    } else {
        // Pads on the left and keeps the last four characters: "1a" becomes "00001a", then "001a",
        // and "001A" after the capitals. An empty cell becomes "0000".
        text = "0000" + Text(call, kCallColId);
        text = text.substr(text.size() - 4);
        for (char& ch : text)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // Replaces the first digit, whatever it was: "0123" and "D123" both become "E123". An
        // emptied Group ID ends as "E000", which is red because the range starts at E001.
        if (type == groupText_)
            text.front() = 'E';
    }
    grid_.SetCellText(row, kCallColId, text);
    unsigned id = 0;
    std::from_chars(text.data(), text.data() + text.size(), id, 16);
    // An ID is in range only if the range belongs to this row's type. A row changed from ALL Call
    // to Individual keeps FFFF, which lies above DFFF and turns red.
    const bool inRange = std::ranges::any_of(kCallIdEntry.ranges, [&](const GridEntryRange& range) {
        return type == GetOptionTextOrEmpty(g_callTypes, range.choice) && id >= range.minValue &&
               id <= range.maxValue;
    });
    grid_.SetCellForeColor(row, kCallColId, inRange ? kCallIdBlack : kCallIdRed);
}

// The type is read back from its cell, since the grid holds no separate copy of it. A text without
// a row gives a negative value.
int MDC1200CallGrid::TypeValueOfRow(int call) const
{
    return FindOptionValue(g_callTypes, Text(call, kCallColType));
}

bool MDC1200CallGrid::IsCellEditable(int row, int column) const
{
    return grid_.CellBackColor(row, column) == kScanGridWhite;
}

bool MDC1200CallGrid::ToggleTickCell(int call, int column)
{
    // False tells the caller that nothing was toggled. The first argument is a call index from 0,
    // not a grid row.
    if (!Mdc1200CallGridIsTickGridColumn(column))
        return false;
    const int row = Mdc1200CallRow(call);
    SetMdc1200CellTick(grid_, row, column, !IsMdc1200CellTicked(grid_, row, column));
    return true;
}

// AfterEdit must run once the editor closes: it puts the E back through FormatCallId. Until then
// "E123" stands in the cell as "123", and WriteToImage would store it as 0x0123.
int MDC1200CallGrid::PrepareCallIdEdit(int row)
{
    if (grid_.CellText(row, kCallColType) != groupText_)
        return 4;
    const std::string text = grid_.CellText(row, kCallColId);
    grid_.SetCellText(row, kCallColId, text.size() > 3 ? text.substr(text.size() - 3) : text);
    return 3;
}

int MDC1200CallGrid::FilterEditKey(int row, int column, int key) const
{
    // Backspace, Enter and Escape pass before any cell check, so an open editor can be corrected
    // or closed wherever it stands.
    if (key == 8 || key == 13 || key == 27)
        return key;
    if (key == 9 || !Mdc1200CallGridInDataBlock(row, column) || !IsCellEditable(row, column))
        return 0;
    switch (column) {
    case kCallColType:
    case kCallColRingTone:
        return key;
    case kCallColId:
    case kCallColTag:
        // The entry is dereferenced unchecked, which holds because the ID and TAG columns are both
        // built with WithEntry. A column added to these cases needs an entry as well.
        return TypedEntryKey(*kCallGridColumns[column].entry, key);
    default:
        return 0;
    }
}

void MDC1200CallGrid::AfterEdit(int row, int column)
{
    if (!Mdc1200CallGridInDataBlock(row, column) || !IsCellEditable(row, column))
        return;
    const int call = row - kMdc1200CallFirstRow;
    switch (column) {
    case kCallColType:
        // A new type also rewrites the ID. Individual 1234 changed to Group becomes E234; changed
        // back it stays E234 and turns red, being above DFFF.
        ApplyCallType(call, TypeValueOfRow(call));
        break;
    case kCallColId:
        FormatCallId(TypeValueOfRow(call), call);
        break;
    case kCallColTag:
        grid_.SetCellText(row, column, TagFocusOutText(kCallTagWidth, grid_.CellText(row, column)));
        break;
    default:
        break;
    }
}

bool MDC1200CallGrid::PasteCellText(int row, int column, const std::string& text)
{
    // The ID cell of an ALL Call row is grey, so a paste into it is refused here and FFFF stays.
    if (!Mdc1200CallGridInDataBlock(row, column) || !IsCellEditable(row, column))
        return false;
    if (Mdc1200CallGridIsTickGridColumn(column)) {
        // Ticks return directly because AfterEdit has nothing to do for their columns.
        return PasteTickText(row, column, text);
    }
    if (const ST_DISPDATA* table = DropDownTable(column)) {
        if (FindOptionIndexByText(table, text) < 0)
            return false;
        grid_.SetCellText(row, column, text);
    } else if (column == kCallColId) {
        const std::optional<std::string> filtered = FilterTextByEditKeys(row, column, text);
        if (!filtered)
            return false;
        // Exactly four digits are required, for a Group ID too, where AfterEdit then replaces the
        // first: "1234" ends as "E234".
        if (filtered->size() != 4)
            return false;
        grid_.SetCellText(row, column, *filtered);
    } else if (column == kCallColTag) {
        grid_.SetCellText(row, column, TypedTagText(text));
    } else {
        return false;
    }
    // A pasted text gets the same follow-up as a typed one, so a pasted type recolours and
    // reformats the ID of its row.
    AfterEdit(row, column);
    return true;
}

bool MDC1200CallGrid::IsTickColumn(int column) const
{
    return Mdc1200CallGridIsTickGridColumn(column);
}
