/*
 * Turns each cell of the universal ID grid into text and back into bit fields of the radio image.
 * A UniversalIdGridModel holds one LTRUnv_GetSetWrapper per grid row; reading goes from the stored
 * field through an option list to a text, and writing looks the text up in a list and stores that
 * row's value. Stepping and pasting also work on texts, so SetCellValue stays the one way into the
 * image. LED mode and colour depend on each other, so a row's mode has to be stored before its
 * colour. The free functions filter typed keys, make clipboard text and decide which columns are
 * shown or printed.
 */
#include "settings/operation/UniversalIdList.h"

#include "core/NVTagString.h"
#include "core/ProgramGlobals.h"
#include "image/FlashPage0Items.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "image/SignalOptionTables.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"

#include <algorithm>
#include <cstdint>

ST_DISPDATA g_ltrUnivIdPriSecList[] = {{0, "Pri", {}}, {1, "Sec", {}}, {-1, {}, {}}};
// The extra element is for the end row behind the 250 numbers.
ST_DISPDATA g_ltrUnivIdNumberList[kUnivIdIdNumberCount + 1];
// The row with value 0 has to stay first: SetCellValue falls back to the first row, so an unknown
// colour text stores no colour.
ST_DISPDATA g_ltrDecodeLedColorList[] = {
    {0, "------", {}}, {3, "Yellow", {}}, {2, "Green", {}}, {1, "Red", {}}, {-1, {}, {}}};

namespace {

constexpr int kTagWidth = 8;
constexpr int kYellow = 3;

// Key codes the cell editor hands over for keys without a printable character.
constexpr int kUniversalIdListKeyBackspace = 8;
constexpr int kUniversalIdListKeyTab = 9;
constexpr int kUniversalIdListKeyEnter = 13;
constexpr int kUniversalIdListKeyEscape = 27;

// The colour choices of a row with mode off, with a lit mode but no colour, and with a lit mode.
ST_DISPDATA g_univIdColorNoneOff[] = {{kYellow, "------", {}}, {-1, {}, {}}};
// Value 0 matches what the colour bits hold in this state, since GetLedMode reports
// kUnivIdLedModeOff when a lit mode has colour 0.
ST_DISPDATA g_univIdColorNoneLit[] = {{0, "------", {}}, {-1, {}, {}}};
// There is no "------" row here, so stepping a lit row goes Yellow, Green, Red and back to Yellow
// without ever removing the colour.
ST_DISPDATA g_univIdColorChoices[] = {{3, "Yellow", {}}, {2, "Green", {}}, {1, "Red", {}}, {-1, {}, {}}};

// Column codes by radio type x 3 + access level: 3 and 4 hide the column; 5 hides the TAG on radios
// without a tag display; 3, 4 and 6 leave the column out of the printout.
using ColumnCodes = std::array<std::uint8_t, 15>;
constexpr ColumnCodes kUniversalIdListFree{};
constexpr ColumnCodes kTagDisplay{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// Indexes 0 to 8 are radio types 0 to 2 at the three access levels and hide the column; index 9
// (type 3, level 0) is the first that shows it.
constexpr ColumnCodes kUniversalIdListMobileOnly{4, 4, 4, 4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0};
// Indexed by UnivIdColumn, so the order must follow that enum: the fourth entry is the TAG, the
// fifth the Horn Alert.
constexpr std::array<ColumnCodes, kUnivIdColumnCount> kColumnCodes{
    kUniversalIdListFree,       kUniversalIdListFree, kUniversalIdListFree, kTagDisplay,
    kUniversalIdListMobileOnly, kUniversalIdListFree, kUniversalIdListFree, kUniversalIdListFree};
constexpr int kUniversalIdListTaggedDisplayTypes[] = {2, 5, 6};

int ColumnCode(const Byte* image, int column)
{
    // Both clamps keep the index inside the 15 codes: the highest is 4 * 3 + 2 = 14, and an
    // unexpected type or level uses the nearest known one.
    const int type = std::clamp(GetRadioType(image), 0, 4);
    const int level = std::clamp(g_accessLevel, 0, 2);
    return kColumnCodes[column][type * 3 + level];
}

bool HasTagDisplay(const Byte* image)
{
    return std::ranges::find(kUniversalIdListTaggedDisplayTypes, GetDisplayType(image)) !=
           std::end(kUniversalIdListTaggedDisplayTypes);
}

const ST_DISPDATA* NextOption(const ST_DISPDATA* list, const std::string& text)
{
    // For the three lit colours, "Yellow" at index 0 gives row 1, while "Red" at index 2 wraps to
    // row 0 because 2 + 1 reaches the count. A text that is not in the list also gives row 0, so
    // the list needs at least one real row.
    const int count = CountOptionRows(list);
    const int index = FindOptionIndexByText(list, text);
    return &list[index < 0 || index + 1 >= count ? 0 : index + 1];
}

} // namespace

namespace {

// What the typed cells take; the key filter and the ID list read it.
constexpr GridCellEntry kUnivIdEntry{
    .mode = kEditModeDecimal, .minValue = 1, .maxValue = kUnivIdIdNumberCount};
constexpr GridCellEntry kUnivIdTagEntry{.mode = kEditModeTag, .typedKey = &FilterTagKey};

} // namespace

// Univ ID and Pri Order are neither edited nor stepped; the ID and TAG are typed, the rest stepped.
const GridColumn UnivIdColumnTable[kUnivIdColumnCount] = {
    ShowsSays({"Univ\nID", "Univ\nID", 570, nullptr, kGridCellPlain, 0, kGridActionIgnore, kGridActionIgnore,
               kGridActionIgnore},
              "the number of the universal ID the row belongs to (its Pri and Sec rows share it); it is not "
              "set here"),
    {"Pri\nOrder", "Pri\nOrder", 765, g_ltrUnivIdPriSecList, kGridCellPlain, 0, kGridActionIgnore,
     kGridActionIgnore, kGridActionIgnore},
    WithEntry(GridTextColumn("ID", "ID", 555, 3, g_ltrUnivIdNumberList), kUnivIdEntry),
    WithEntry(GridTextColumn("TAG", "TAG", 1215, kTagWidth), kUnivIdTagEntry),
    GridTickColumn("Horn\nAlert", "Horn\nAlert", 720, CheckMarkOptions),
    GridStepColumn("Decode LED", "Mode", 1035, DecodeLedModeOptions),
    LimitedChoices(GridStepColumn("Decode LED", "Color", 825, g_ltrDecodeLedColorList)),
    GridTickColumn("TX\nINH", "TX\nINH", 510, CheckMarkOptions),
};

int BuildUniversalIdNumberList()
{
    return OptionRowWriter(g_ltrUnivIdNumberList)
        .Numbers(static_cast<int>(kUnivIdEntry.minValue), static_cast<int>(kUnivIdEntry.maxValue))
        .End();
}

namespace {

// Built at start-up as well, so the model is whole before any list window has opened.
[[maybe_unused]] const int idNumberRows = BuildUniversalIdNumberList();

} // namespace

// --- One grid row's fields ---------------------------------------------------------------------------------

int LTRUnv_GetSetWrapper::Get(const FlashItemDescriptor& field) const
{
    // The entry is the first argument here but comes after the record size in SetFlashItem, so the
    // two calls can't be copied from each other.
    return GetFlashItem(entry_, field, image_, kLtrUniversalIdRecordSize);
}

void LTRUnv_GetSetWrapper::Set(const FlashItemDescriptor& field, int value)
{
    SetFlashItem(field, image_, kLtrUniversalIdRecordSize, entry_, value);
}

int LTRUnv_GetSetWrapper::GetIdNumber() const
{
    return Get(first_ ? kLtrUniversalId1 : kLtrUniversalId2);
}

void LTRUnv_GetSetWrapper::SetIdNumber(int id)
{
    Set(first_ ? kLtrUniversalId1 : kLtrUniversalId2, id);
}

int LTRUnv_GetSetWrapper::GetHornAlert() const
{
    return Get(first_ ? kLtrUniversalId1HornAlert : kLtrUniversalId2HornAlert);
}

void LTRUnv_GetSetWrapper::SetHornAlert(int on)
{
    Set(first_ ? kLtrUniversalId1HornAlert : kLtrUniversalId2HornAlert, on != 0 ? 1 : 0);
}

int LTRUnv_GetSetWrapper::GetLedMode() const
{
    // Testing the colour here lets one value describe both fields: mode 2 with colour 0 reads as
    // kUnivIdLedModeOff, while mode 0 stays 0 whatever colour is stored.
    const int mode = Get(first_ ? kLtrUniversalId1DecodeLedMode : kLtrUniversalId2DecodeLedMode);
    return mode != 0 && GetLedColor() == 0 ? kUnivIdLedModeOff : mode;
}

void LTRUnv_GetSetWrapper::SetLedMode(int mode)
{
    const FlashItemDescriptor& field = first_ ? kLtrUniversalId1DecodeLedMode : kLtrUniversalId2DecodeLedMode;
    // The marker value 16 is never written to the mode field. It becomes mode 1 with both colour
    // bits clear, which GetLedMode turns back into the marker.
    if (mode == kUnivIdLedModeOff) {
        Set(field, 1);
        StoreLedColor(0);
        return;
    }
    Set(field, mode);
    // A lit mode left with colour 0 would read back as kUnivIdLedModeOff, so it gets yellow.
    // StoreLedColor is needed for this: SetLedColor would see the mode without colour that was
    // just written and store 0 again. Mode 0 skips the step and leaves the colour bits alone.
    if (mode != 0 && GetLedColor() == 0)
        StoreLedColor(kYellow);
}

// The colour is split over two one-bit fields: high 1 and low 0 give 2, green; both set give 3,
// yellow.
int LTRUnv_GetSetWrapper::GetLedColor() const
{
    return Get(first_ ? kLtrUniversalId1DecodeLedColorHigh : kLtrUniversalId2DecodeLedColorHigh) * 2 +
           Get(first_ ? kLtrUniversalId1DecodeLedColorLow : kLtrUniversalId2DecodeLedColorLow);
}

void LTRUnv_GetSetWrapper::SetLedColor(int colour)
{
    // The check reads the mode and colour stored now, so a row without colour must first get a lit
    // mode through SetLedMode, which puts yellow in; after that the wanted colour can replace it.
    // With mode 0 the colour is stored as given.
    StoreLedColor(GetLedMode() == kUnivIdLedModeOff ? 0 : colour);
}

// Writes the two bits without looking at the mode, so SetLedMode can use it while the pair is
// between two states. Bits above the lowest two are dropped.
void LTRUnv_GetSetWrapper::StoreLedColor(int colour)
{
    Set(first_ ? kLtrUniversalId1DecodeLedColorHigh : kLtrUniversalId2DecodeLedColorHigh, (colour >> 1) & 1);
    Set(first_ ? kLtrUniversalId1DecodeLedColorLow : kLtrUniversalId2DecodeLedColorLow, colour & 1);
}

int LTRUnv_GetSetWrapper::GetTxInhibit() const
{
    // The field holds "inhibit off", so a stored 0 means ticked and anything else means not
    // ticked.
    return Get(first_ ? kLtrUniversalId1TxInhibitOff : kLtrUniversalId2TxInhibitOff) == 0 ? 1 : 0;
}

void LTRUnv_GetSetWrapper::SetTxInhibit(int on)
{
    Set(first_ ? kLtrUniversalId1TxInhibitOff : kLtrUniversalId2TxInhibitOff, on != 0 ? 0 : 1);
}

std::string LTRUnv_GetSetWrapper::GetTag() const
{
    return first_ ? GetLtrUniversalIdTag1(image_, entry_) : GetLtrUniversalIdTag2(image_, entry_);
}

void LTRUnv_GetSetWrapper::SetTag(const std::string& text)
{
    if (first_)
        SetLtrUniversalIdTag1(image_, entry_, text);
    else
        SetLtrUniversalIdTag2(image_, entry_, text);
}

// --- The grid's model --------------------------------------------------------------------------------------

UniversalIdGridModel::UniversalIdGridModel(Byte* image) : image_(image)
{
    rows_.reserve(kUnivIdRowCount);
    // Even rows are the first ID of a record and odd rows the second: row 5 is the second ID of
    // record 2. The rows keep the image pointer, so the image must outlive the model.
    for (int row = 0; row < kUnivIdRowCount; ++row)
        rows_.emplace_back(image, row / 2, row % 2 == 0);
    for (int column = 0; column < kUnivIdColumnCount; ++column)
        options_[column] = UnivIdColumnTable[column].options;
}

const ST_DISPDATA* UniversalIdGridModel::BuildColorList(int row)
{
    // The returned lists are shared constants of this page, not built per row. The result holds
    // only until the row's mode changes, so ask again after SetLedMode.
    const int mode = rows_[row].GetLedMode();
    if (mode == 0)
        return g_univIdColorNoneOff;
    return mode == kUnivIdLedModeOff ? g_univIdColorNoneLit : g_univIdColorChoices;
}

std::string UniversalIdGridModel::GetOptionTextTracked(const ST_DISPDATA* list, int value, int column,
                                                       int row, std::vector<UnivIdCell>* invalid) const
{
    // Cells are only appended, so one vector can collect the invalid cells of a whole grid pass;
    // the caller empties it. UnivIdCell takes the row first, unlike the parameters here.
    if (invalid != nullptr && FindOptionIndex(list, value) < 0)
        invalid->push_back({row, column});
    return GetOptionText(list, value);
}

std::string UniversalIdGridModel::GetCellText(int column, int row, std::vector<UnivIdCell>* invalid)
{
    const LTRUnv_GetSetWrapper& w = rows_[row];
    switch (column) {
    case kUnivIdColNumber:
        // Two rows share a number counted from 1: rows 4 and 5 both show 3.
        return std::to_string(row / 2 + 1);
    case kUnivIdColPriSec:
        return GetOptionText(g_ltrUnivIdPriSecList, row % 2);
    case kUnivIdColId:
        return GetOptionTextTracked(options_[column], w.GetIdNumber(), column, row, invalid);
    case kUnivIdColTag:
        return TagTextToUtf8(w.GetTag());
    case kUnivIdColHornAlert:
        return GetOptionTextTracked(options_[column], w.GetHornAlert(), column, row, invalid);
    case kUnivIdColLedMode:
        return GetOptionTextTracked(options_[column], w.GetLedMode(), column, row, invalid);
    case kUnivIdColLedColor:
        // The colour is not tracked as invalid, because a row with mode off may still hold a
        // colour, such as 2, that its one-row list lacks. GetOptionText then gives that list's
        // "------".
        return GetOptionText(BuildColorList(row), w.GetLedColor());
    case kUnivIdColTxInhibit:
        return GetOptionTextTracked(options_[column], w.GetTxInhibit(), column, row, invalid);
    default:
        return {};
    }
}

void UniversalIdGridModel::SetCellValue(int column, int row, const std::string& text)
{
    LTRUnv_GetSetWrapper& w = rows_[row];
    // The colour's value comes from the full colour list, so a "------" of any row stores no colour.
    const ST_DISPDATA* list = column == kUnivIdColLedColor ? g_ltrDecodeLedColorList : options_[column];
    int value = 0;
    // The TAG has no option list, so its value stays 0 and its case below uses the text itself.
    // For the other stored columns an unknown text takes the first row: an ID text of "251" stores
    // 1.
    if (list != nullptr) {
        const int index = FindOptionIndexByText(list, text);
        value = list[index < 0 ? 0 : index].value;
    }
    switch (column) {
    case kUnivIdColId:
        w.SetIdNumber(value);
        break;
    case kUnivIdColTag:
        // The reverse of GetCellText: the UTF-8 cell text goes back to the tag's own encoding
        // before it is fitted to the 8-character field.
        w.SetTag(NVTagString::FromText(TagTextFromUtf8(text), kTagWidth).GetText());
        break;
    case kUnivIdColHornAlert:
        w.SetHornAlert(value == 1);
        break;
    case kUnivIdColLedMode:
        w.SetLedMode(value);
        break;
    case kUnivIdColLedColor:
        w.SetLedColor(value);
        break;
    case kUnivIdColTxInhibit:
        w.SetTxInhibit(value == 1);
        break;
    default:
        break;
    }
}

void UniversalIdGridModel::AdvanceCellValue(const std::string& text, int column, int row)
{
    if (column == kUnivIdColNumber || column == kUnivIdColPriSec)
        return;
    // Uses the row's own colour list, not the full one, so a lit row can't step to "------" and a
    // row without colour has nothing else to step to.
    const ST_DISPDATA* list = column == kUnivIdColLedColor ? BuildColorList(row) : options_[column];
    if (list == nullptr)
        return;
    // The step is stored by text, not by value. In a row with mode off the only choice has value
    // 3, but SetCellValue finds its "------" in the full colour list and stores 0.
    SetCellValue(column, row, NextOption(list, text)->text);
}

bool UniversalIdGridModel::IsValidCellText(int column, int row, const std::string& text)
{
    switch (column) {
    // Accepting any text is harmless to the image, since SetCellValue has no case for this column
    // and stores nothing.
    case kUnivIdColPriSec:
        return true;
    case kUnivIdColLedMode:
        return FindOptionIndexByText(DecodeLedModeOptions, text) >= 0;
    case kUnivIdColLedColor:
        return FindOptionIndexByText(BuildColorList(row), text) >= 0;
    default:
        return false;
    }
}

std::optional<std::string> UniversalIdGridModel::PastedCellText(int column, int row, const std::string& clip)
{
    const GridColumn* def = FindUnivIdColumn(column);
    if (def == nullptr)
        return std::nullopt;
    switch (def->kind) {
    case kGridCellText:
        // Each character must come through the key filter unchanged, so "12a" is refused whole
        // instead of being shortened to "12".
        if (column == kUnivIdColId &&
            !std::ranges::all_of(clip, [](char ch) { return FilterUniversalIdKey(kUnivIdColId, ch) == ch; }))
            return std::nullopt;
        return column == kUnivIdColTag ? TypedTagText(clip) : clip;
    case kGridCellTick: {
        // The index found among the clipboard texts is used directly in the column's own options,
        // so both lists must keep their rows in the same order.
        const int index = FindOptionIndexByText(CheckMarkClipOptions, clip);
        if (index < 0)
            return std::nullopt;
        return def->options[index].text;
    }
    default:
        // The Univ ID column has no options and ends here, so pasting into it gives nothing.
        if (def->options == nullptr || !IsValidCellText(column, row, clip))
            return std::nullopt;
        return clip;
    }
}

// --- Column rules ------------------------------------------------------------------------------------------

const GridColumn* FindUnivIdColumn(int column)
{
    return FindGridColumn(UnivIdColumnTable, column);
}

int FilterUniversalIdKey(int column, int key)
{
    // Editing keys pass before the column rules, which would otherwise judge them as characters to
    // enter.
    if (key == kUniversalIdListKeyBackspace || key == kUniversalIdListKeyEnter ||
        key == kUniversalIdListKeyEscape)
        return key;
    if (key == kUniversalIdListKeyTab)
        return 0;
    // The entry pointer is followed without a null check, so a column added to this condition also
    // needs WithEntry in UnivIdColumnTable.
    if (column == kUnivIdColId || column == kUnivIdColTag)
        return TypedEntryKey(*UnivIdColumnTable[column].entry, key);
    return key;
}

std::string GetUnivIdCopyText(int column, const std::string& cellText)
{
    const GridColumn* def = FindUnivIdColumn(column);
    if (def == nullptr || def->kind != kGridCellTick)
        return cellText;
    // Gives the texts that PastedCellText looks up in CheckMarkClipOptions, so a copied tick can
    // be pasted back.
    return CheckMarkCellToClip(def->options, cellText);
}

bool IsUnivIdColumnHidden(const Byte* image, int column)
{
    const int code = ColumnCode(image, column);
    if (code == 3 || code == 4)
        return true;
    // Code 5 hides only the TAG; on another column it would leave the column visible.
    return code == 5 && column == kUnivIdColTag && !HasTagDisplay(image);
}

bool IsUnivIdColumnPrinted(const Byte* image, int column)
{
    const int code = ColumnCode(image, column);
    // Not the opposite of IsUnivIdColumnHidden: code 6 is shown but not printed, and code 5 prints
    // without asking for the display type.
    return code == 0 || code == 1 || code == 2 || code == 5;
}
