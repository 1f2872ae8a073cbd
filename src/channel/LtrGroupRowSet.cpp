/*
 * Turns stored LTR group fields into cell texts and edits back into stored values, driven by
 * constant tables. A text to store is first compared with the shown one, then resolved in the list
 * the cell offers at that moment, and WriteValue passes the value to a tick field, the Mic field
 * or an edit rule of LtrGroupDATA. Some lists depend on other fields of the same record, so
 * writing one cell can change what its neighbours show and accept. Cell texts are not cached; they
 * are built from the image on request.
 */
#include "channel/LtrGroupRowSet.h"

#include "channel/ChannelChoiceVariants.h"
#include "channel/ChannelRowSet.h"
#include "image/ChannelOptionTables.h"
#include "image/ImageRules.h"
#include "image/LtrItems.h"
#include "image/SharedOptionTables.h"
#include "image/SignalOptionTables.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"

#include <algorithm>
#include <cctype>

ST_DISPDATA LtrSignalingTypeOptions[] = {
    {0, "-", ""}, {1, "2T", ""}, {2, "5T", ""}, {4, "MDC", ""}, {7, "OP", ""}, {6, "MSK", ""}, {-1, "", ""},
};
// Row 0 has to stay the "------" row: the decode LED code takes it by index for cells without a
// colour and starts the real colours at row 1.
ST_DISPDATA LtrGroupLedColorOptions[] = {
    {0, "------", ""}, {3, "Yellow", ""}, {2, "Green", ""}, {1, "Red", ""}, {-1, "", ""},
};

namespace {

constexpr int kPixel = 15; // twips

constexpr int kMaxLtrId = 250;

// An LTR ID is typed as its number; "-" (or nothing) leaves the group without one.
constexpr GridCellEntry kLtrIdEntry{
    .mode = kEditModeDecimal, .minValue = 1, .maxValue = kMaxLtrId, .noneText = "-"};

// Space, Enter and a double click on List No. do nothing: it numbers the records.
constexpr GridColumn kLtrGroupRowSetColumns[kLtrGroupColumnCount] = {
    ShowsSays({"List\nNo.", "List\nNo.", 32 * kPixel, nullptr, kGridCellPlain, 0, kGridActionNone,
               kGridActionNone, kGridActionNone},
              kRecordNumberShows),
    WithEntry(GridTextColumn("TAG", "TAG", 100 * kPixel, 8), kChannelTagEntry),
    {"ID", "RX", 30 * kPixel, LtrIdOptions, kGridCellText, 3, kGridActionEdit, kGridActionPopup,
     kGridActionPopup, kGridActionPass, &kLtrIdEntry},
    {"ID", "TX", 30 * kPixel, LtrIdOptions, kGridCellText, 3, kGridActionEdit, kGridActionPopup,
     kGridActionPopup, kGridActionPass, &kLtrIdEntry},
    GridTickColumn("TX\nINH", "TX\nINH", 34 * kPixel, CheckMarkOptions),
    GridTickColumn("Save", "RX", 32 * kPixel, CheckMarkOptions),
    GridTickColumn("Save", "TX", 32 * kPixel, CheckMarkOptions),
    GridTickColumn("TX PWR", "2nd", 32 * kPixel, CheckMarkOptions),
    LimitedChoices(GridStepColumn("TX PWR", "H", 32 * kPixel, TxPowerHighOptions)),
    LimitedChoices(GridStepColumn("TX PWR", "L", 32 * kPixel, TxPowerLowOptions)),
    GridTickColumn("TOT", "TOT", 32 * kPixel, CheckMarkOptions),
    GridPopupColumn("ANI", "ANI", 32 * kPixel, nullptr),
    LimitedChoices(GridPopupColumn("Encr", "Encr", 36 * kPixel, EncryptionOptions)),
    GridTickColumn("COMP", "COMP", 36 * kPixel, CheckMarkOptions),
    GridTickColumn("Emp", "Emp", 45 * kPixel, CheckMarkOptions),
    GridStepColumn("Mic", "Mic", 34 * kPixel, MicSelectOptions),
    GridTickColumn("Flat", "RX", 32 * kPixel, CheckMarkOptions),
    GridTickColumn("Flat", "TX", 32 * kPixel, CheckMarkOptions),
    GridTickColumn("DSUB\nAFout", "DSUB\nAFout", 48 * kPixel, CheckMarkOptions),
    GridListColumn("Signaling", "Type", 41 * kPixel, LtrSignalingTypeOptions),
    LimitedChoices(GridPopupColumn("Signaling", "No.", 32 * kPixel, SignalingNumberOptions)),
    GridTickColumn("Horn\nAlert", "Horn\nAlert", 48 * kPixel, CheckMarkOptions),
    LimitedChoices(GridStepColumn("Decode LED", "Mode", 69 * kPixel, DecodeLedModeOptions)),
    LimitedChoices(GridStepColumn("Decode LED", "Color", 55 * kPixel, LtrGroupLedColorOptions)),
    GridStepColumn("Announce", "Type", 41 * kPixel, AnnounceTypeOptions),
    LimitedChoices(GridPopupColumn("Announce", "No.", 34 * kPixel, AnnounceNumberOptions)),
    GridTickColumn("Talk Around", "User", 41 * kPixel, CheckMarkOptions),
    GridTickColumn("Talk Around", "Fixed", 48 * kPixel, CheckMarkOptions),
};

// clang-format off
const OptionTableTextId kOptionTableIds[] = {
    {LtrIdOptions, 3301},         {TxPowerHighOptions, 3302},       {TxPowerLowOptions, 3303},
    {MicSelectOptions, 3304},     {EncryptionOptions, 3305},        {LtrSignalingTypeOptions, 3306},
    {SignalingNumberOptions, 3307}, {DecodeLedModeOptions, 3308}, {LtrGroupLedColorOptions, 3309},
    {AnnounceTypeOptions, 3310},  {AnnounceNumberOptions, 3311},
};

// Tick fields shown and stored as they are; TX INH shows the inverse of the "TX allowed" bit.
struct LtrGroupRowSetTickField {
    LtrGroupColumn column;
    const FlashItemDescriptor* field;
    bool inverted;
};
// WriteValue searches this table before the ruled one, so a column listed in both would bypass its
// edit rule. COMP and Emp are ticks in the grid too, yet are written through the ruled table.
const LtrGroupRowSetTickField kLtrGroupRowSetTickFields[] = {
    {kLtrColTxInhibit, &kLtrGroupTxInhibit, true},   {kLtrColSaveRx, &kLtrGroupSaveRx, false},
    {kLtrColSaveTx, &kLtrGroupSaveTx, false},         {kLtrColPower2nd, &kLtrGroupTxPower2nd, false},
    {kLtrColTot, &kLtrGroupTot, false},               {kLtrColFlatRx, &kLtrGroupFlatRx, false},
    {kLtrColFlatTx, &kLtrGroupFlatTx, false},         {kLtrColDsubAfOut, &kLtrGroupDsubAfOut, false},
    {kLtrColHornAlert, &kLtrGroupHornAlert, false},   {kLtrColTalkAroundUser, &kLtrGroupTalkAroundUser, false},
    {kLtrColTalkAroundFixed, &kLtrGroupTalkAroundFixed, false},
};

// Columns whose value goes through the record's edit rules, which keep the dependent fields consistent.
struct LtrGroupRowSetRuledField {
    LtrGroupColumn column;
    void (*write)(LtrGroupDATA& data, int value);
};
// The two power entries drop the value while the record has no second power, the same state in
// which their cells show "-". Announce number 255 is stored as 0; other numbers pass unchanged.
const LtrGroupRowSetRuledField kLtrGroupRowSetRuledFields[] = {
    {kLtrColRxId, [](LtrGroupDATA& d, int v) { d.SetRxId(v); }},
    {kLtrColTxId, [](LtrGroupDATA& d, int v) { d.SetTxId(v); }},
    {kLtrColPowerHigh, [](LtrGroupDATA& d, int v) { if (d.HasSecondPower()) d.SetPowerHigh(v); }},
    {kLtrColPowerLow, [](LtrGroupDATA& d, int v) { if (d.HasSecondPower()) d.SetPowerLow(v); }},
    {kLtrColEncryption, [](LtrGroupDATA& d, int v) { d.SetEncryption(v); }},
    {kLtrColComp, [](LtrGroupDATA& d, int v) { d.SetComp(v == 1); }},
    {kLtrColEmphasis, [](LtrGroupDATA& d, int v) { d.SetEmphasis(v == 1); }},
    {kLtrColSignalingType, [](LtrGroupDATA& d, int v) { d.SetSignalingType(v); }},
    {kLtrColSignalingNo, [](LtrGroupDATA& d, int v) { d.SetSignalingSystem(v); }},
    {kLtrColDecodeLedMode, [](LtrGroupDATA& d, int v) { d.SetDecodeLedMode(v); }},
    {kLtrColDecodeLedColor, [](LtrGroupDATA& d, int v) { d.SetDecodeLedColor(v); }},
    {kLtrColAnnounceType, [](LtrGroupDATA& d, int v) { d.SetAnnounceType(v); }},
    {kLtrColAnnounceNo, [](LtrGroupDATA& d, int v) { d.SetAnnounceNumber(v == 255 ? 0 : v); }},
};
// clang-format on

template <class Row> const Row* FindRow(std::span<const Row> rows, int column)
{
    const auto found = std::ranges::find(rows, column, &Row::column);
    return found != rows.end() ? &*found : nullptr;
}

const std::string kNoIdText = kLtrIdEntry.noneText;

int Field(const Byte* image, int record, const FlashItemDescriptor& field)
{
    return GetFlashItem(record, field, image, kLtrGroupRecordSize);
}

// Writes the one field without running an edit rule; columns whose change must carry over to other
// fields go through LtrGroupDATA instead.
void SetField(Byte* image, int record, const FlashItemDescriptor& field, int value)
{
    SetFlashItem(field, image, kLtrGroupRecordSize, record, value);
}

} // namespace

// Rows of the table must stand in the order of the LtrGroupColumn values, because those values are
// used as indexes into it.
std::span<const GridColumn, kLtrGroupColumnCount> LtrGroupColumnTable()
{
    return std::span<const GridColumn, kLtrGroupColumnCount>(kLtrGroupRowSetColumns);
}

// The record's edit rules and lists above, in words, naming the cells of the row they test.
std::vector<ChoiceVariant> LtrGroupChoiceVariants()
{
    const std::string signalingType = RowCellWords(kLtrGroupRowSetColumns[kLtrColSignalingType]);
    const std::string ledMode = RowCellWords(kLtrGroupRowSetColumns[kLtrColDecodeLedMode]);
    const std::string secondPower = RowCellWords(kLtrGroupRowSetColumns[kLtrColPower2nd]);
    std::vector<ChoiceVariant> variants;
    AddSignalingSystemVariants(variants, kLtrColSignalingNo, LtrSignalingTypeOptions, signalingType, false,
                               true);
    AddLowPowerVariants(variants, kLtrColPowerLow, RowCellWords(kLtrGroupRowSetColumns[kLtrColPowerHigh]));
    AddAnnounceNumberVariants(variants, kLtrColAnnounceNo,
                              RowCellWords(kLtrGroupRowSetColumns[kLtrColAnnounceType]));
    for (int column : {kLtrColPowerHigh, kLtrColPowerLow})
        variants.push_back(
            {column,
             "set only while " + secondPower + " is ticked" + "; otherwise the cell shows " + kNoIdText,
             {},
             ChoiceEffect::Note});
    variants.push_back(
        {kLtrColEncryption,
         "kept as it is " + WhileFieldWords(signalingType, LtrSignalingTypeOptions, {kSignalingOptionUnit}),
         {},
         ChoiceEffect::Note});
    // These two variants put the branches of LtrDecodeLedModeList into words: all modes without a
    // signalling type, only the first row with one. A change to one side needs the same change in
    // the other.
    variants.push_back({kLtrColDecodeLedMode,
                        WhileFieldWords(signalingType, LtrSignalingTypeOptions, {kSignalingNone}),
                        ChoiceRowsOf(DecodeLedModeOptions)});
    variants.push_back({kLtrColDecodeLedMode,
                        WhileFieldIsNotWords(signalingType, LtrSignalingTypeOptions, kSignalingNone),
                        {DecodeLedModeOptions[0]}});
    AddDecodeLedColorVariants(variants, kLtrColDecodeLedColor, ledMode, kDecodeLedModeNoColour,
                              LtrGroupLedColorOptions[0], LtrGroupLedColorOptions + 1);
    return variants;
}

std::span<const OptionTableTextId> LtrGroupOptionTableIds()
{
    return kOptionTableIds;
}

// ---- The record's own lists ----

std::vector<ST_DISPDATA> LtrSignalingNoList(const Byte* image, int record, bool fullTexts)
{
    // The stored signalling type picks the systems, so the list has to be fetched again after a
    // type edit.
    return SignalingSystemChoices(image, Field(image, record, kLtrGroupSignalingType), fullTexts);
}

std::vector<ST_DISPDATA> LtrDecodeLedModeList(const Byte* image, int record)
{
    // Signalling owns the decode LED: only "------" while a signalling type is set.
    if (Field(image, record, kLtrGroupSignalingType) != kSignalingNone)
        return {DecodeLedModeOptions[0], {kOptionTableEnd, "", ""}};
    return OptionList(DecodeLedModeOptions);
}

// The text "------" stands for a different value in each colourless mode: 3 in mode 0, and 0 in
// the lit mode without colour. Choosing it therefore resolves to the value that fits the mode. The
// remaining modes offer Yellow, Green and Red without the dash row.
std::vector<ST_DISPDATA> LtrDecodeLedColorList(const Byte* image, int record)
{
    const ST_DISPDATA& none = LtrGroupLedColorOptions[0];
    // The record is only read here.
    switch (LtrGroupDATA(const_cast<Byte*>(image), record).GetDecodeLedMode()) {
    case 0:
        return {{3, none.text, none.text2}, {kOptionTableEnd, "", ""}};
    case kDecodeLedModeNoColour:
        return {{0, none.text, none.text2}, {kOptionTableEnd, "", ""}};
    default:
        return OptionList(LtrGroupLedColorOptions + 1);
    }
}

// Only announce type 1 has numbers to choose from. Other types get a single row with value 0, so a
// different number left in the record has no row and LtrGroupCellText marks the cell.
std::vector<ST_DISPDATA> LtrAnnounceNoList(const Byte* image, int record)
{
    if (Field(image, record, kLtrGroupAnnounceType) == 1)
        return OptionList(AnnounceNumberOptions + 1); // "0" to "16"
    return {{0, CheckMarkOptions[0].text, ""}, {kOptionTableEnd, "", ""}};
}

// Checks length and digits before the conversion, so std::stoi sees at most three digits and
// cannot throw. "007" passes as 7, while "000", "251" and "0250" fail, the last on length alone.
// Empty text counts as valid, but a caller that converts must handle it first.
bool IsTypedLtrIdValid(const std::string& text)
{
    if (text.empty())
        return true;
    if (text.size() > 3 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int id = std::stoi(text);
    return id >= kLtrIdEntry.minValue && id <= kLtrIdEntry.maxValue;
}

// Editing keys are settled first, so no column rule can swallow them. The TAG and ID columns then
// follow the entry rule of their column definition, which must be present because it is
// dereferenced here.
int FilterLtrGroupKey(int column, int key)
{
    constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;
    if (key == kBackspace || key == kEnter || key == kEscape)
        return key;
    if (key == kTab)
        return 0;
    if (column == kLtrColTag || column == kLtrColRxId || column == kLtrColTxId)
        return TypedEntryKey(*kLtrGroupRowSetColumns[column].entry, key);
    return key;
}

// ---- LtrGroupRowSet ----

LtrGroupRowSet::LtrGroupRowSet(Byte* image, int fixedRows) : image_(image), fixedRows_(fixedRows)
{
    // The position in rows_ is the record number, which Row relies on. Each row object keeps the
    // raw image pointer without owning it, so the image must outlive the row set.
    for (int record = 0; record < kLtrGroupRecordCount; ++record)
        rows_.push_back(std::make_unique<LtrGroupDATA>(image, record));
}

LtrGroupDATA* LtrGroupRowSet::Row(int record) const
{
    return record >= 0 && record < RowCount() ? rows_[record].get() : nullptr;
}

// Returns the text of the value, or marks the cell as invalid and returns an empty text when the
// list has no row for it. The mark uses the grid's row number: with two fixed rows, record 0 is
// marked at row 2. Marks are appended and not cleared here.
std::string LtrGroupRowSet::TextOrMark(int record, int column, const ST_DISPDATA* list, int value)
{
    if (FindOptionIndex(list, value) < 0) {
        invalidCells_.push_back({record + fixedRows_, column});
        return {};
    }
    return GetOptionText(list, value);
}

// Unlike TextOrMark, an ID outside the list leaves no mark: it reads "-", just like the stored 0
// that means no ID.
std::string LtrGroupRowSet::IdText(int value) const
{
    return value == 0 || FindOptionIndex(LtrIdOptions, value) < 0 ? kNoIdText
                                                                  : GetOptionText(LtrIdOptions, value);
}

// Supplies the list for checking, stepping and storing a cell alike, so a text is accepted and
// resolved against the same choices. The four dependent columns read the image on each call; the
// rest use the table of their column definition.
std::vector<ST_DISPDATA> LtrGroupRowSet::CellList(int row, int column)
{
    if (Row(row) == nullptr)
        return OptionList(nullptr);
    switch (column) {
    case kLtrColSignalingNo:
        return LtrSignalingNoList(image_, row, false);
    case kLtrColDecodeLedMode:
        return LtrDecodeLedModeList(image_, row);
    case kLtrColDecodeLedColor:
        return LtrDecodeLedColorList(image_, row);
    case kLtrColAnnounceNo:
        return LtrAnnounceNoList(image_, row);
    default:
        return OptionList(
            column >= 0 && column < kLtrGroupColumnCount ? kLtrGroupRowSetColumns[column].options : nullptr);
    }
}

// Tick columns found in their table are answered before the switch and need no case there. Reading
// is not free of side effects: an unlisted value adds a mark to invalidCells_, and the low power
// cell runs a clamp on the image.
std::string LtrGroupRowSet::LtrGroupCellText(int record, int column)
{
    LtrGroupDATA* data = Row(record);
    if (data == nullptr || column < 0 || column >= kLtrGroupColumnCount)
        return {};
    const ST_DISPDATA* options = kLtrGroupRowSetColumns[column].options;
    if (const LtrGroupRowSetTickField* tick =
            FindRow<LtrGroupRowSetTickField>(kLtrGroupRowSetTickFields, column)) {
        // Only a stored 1 counts as set. For TX INH a stored 1 gives true != true, which is false,
        // so the cell is unticked; a stored 0 shows the tick.
        const bool on = (Field(image_, record, *tick->field) == 1) != tick->inverted;
        return GetOptionText(CheckMarkOptions, on ? 1 : 0);
    }
    const bool secondPower = data->HasSecondPower();
    switch (column) {
    case kLtrColListNo:
        return std::to_string(record + 1);
    case kLtrColTag:
        return TagTextToUtf8(data->GetTag());
    case kLtrColRxId:
        return IdText(Field(image_, record, kLtrGroupRxId));
    case kLtrColTxId:
        return IdText(Field(image_, record, kLtrGroupTxId));
    case kLtrColPowerHigh:
        return secondPower ? TextOrMark(record, column, options, data->GetPowerHigh()) : kNoIdText;
    case kLtrColPowerLow:
        if (!secondPower)
            return kNoIdText;
        // Runs before the read, so the text comes from the value the clamp leaves.
        ClampLtrGroupLowPower(record, image_);
        return TextOrMark(record, column, options, Field(image_, record, kLtrGroupTxPowerLow));
    case kLtrColAni:
        return GetOptionText(CheckMarkOptions, Field(image_, record, kLtrGroupAniType) != 0 ? 1 : 0);
    case kLtrColEncryption:
        return TextOrMark(record, column, options, Field(image_, record, kLtrGroupEncryption));
    case kLtrColComp:
        return GetOptionText(CheckMarkOptions, Field(image_, record, kLtrGroupCompanderBit4));
    case kLtrColEmphasis:
        return GetOptionText(CheckMarkOptions, Field(image_, record, kLtrGroupEmphasisBit6));
    case kLtrColMic:
        return TextOrMark(record, column, options, Field(image_, record, kLtrGroupMic));
    case kLtrColSignalingType:
        return TextOrMark(record, column, options, data->GetSignalingType());
    case kLtrColSignalingNo:
        return TextOrMark(record, column, CellList(record, column).data(), data->GetSignalingSystem());
    case kLtrColDecodeLedMode:
        return TextOrMark(record, column, CellList(record, column).data(), data->GetDecodeLedMode());
    case kLtrColDecodeLedColor: {
        // A colour the list lacks shows the list's first text rather than a blank.
        const std::vector<ST_DISPDATA> list = CellList(record, column);
        // For example, colour 1 under mode 0 has no row, since that list holds only value 3, so
        // the cell shows "------" and gets no mark.
        const int value = data->GetDecodeLedColor();
        return FindOptionIndex(list.data(), value) >= 0 ? GetOptionText(list.data(), value)
                                                        : list.front().text;
    }
    case kLtrColAnnounceType:
        return TextOrMark(record, column, options, Field(image_, record, kLtrGroupAnnounceType));
    case kLtrColAnnounceNo:
        return TextOrMark(record, column, CellList(record, column).data(),
                          Field(image_, record, kLtrGroupAnnounceNo));
    default:
        return {};
    }
}

// Expects a value already resolved from the cell's list. Ticks and Mic are stored directly, ruled
// columns run their rule, and a column found in none of these, such as List No., changes nothing.
void LtrGroupRowSet::WriteValue(int column, LtrGroupDATA& data, int value)
{
    if (const LtrGroupRowSetTickField* tick =
            FindRow<LtrGroupRowSetTickField>(kLtrGroupRowSetTickFields, column)) {
        SetField(image_, data.Record(), *tick->field, (value == 1) != tick->inverted ? 1 : 0);
        return;
    }
    if (column == kLtrColMic) {
        SetField(image_, data.Record(), kLtrGroupMic, value);
        return;
    }
    if (const LtrGroupRowSetRuledField* ruled =
            FindRow<LtrGroupRowSetRuledField>(kLtrGroupRowSetRuledFields, column))
        ruled->write(data, value);
}

void LtrGroupRowSet::SetLtrGroupCellText(int column, int record, const std::string& text)
{
    LtrGroupDATA* data = Row(record);
    if (data == nullptr || column < 0 || column >= kLtrGroupColumnCount)
        return;
    // Reading the shown text may add a mark for an invalid value. The count taken here lets the
    // resize drop it again, so the comparison leaves the marks as they were.
    const std::size_t marked = invalidCells_.size();
    const bool unchanged = text == LtrGroupCellText(record, column);
    invalidCells_.resize(marked);
    // Without this return, leaving an RX ID cell unchanged would still run SetRxId and replace a
    // TX ID that differs.
    if (unchanged)
        return;
    switch (column) {
    case kLtrColListNo:
    case kLtrColAni:
        return; // the ANI changes through its popup only
    case kLtrColTag:
        data->SetTag(TagTextFromUtf8(text));
        return;
    // Empty text is handled before IsTypedLtrIdValid, which accepts it although std::stoi would
    // throw on it. Text that is no valid number is tried against the ID list, and one found
    // nowhere changes nothing.
    case kLtrColRxId:
    case kLtrColTxId:
        // An emptied editor or a pasted "-" disables; a typed number may carry leading zeros.
        if (text.empty() || text == kNoIdText)
            WriteValue(column, *data, 0);
        else if (IsTypedLtrIdValid(text))
            WriteValue(column, *data, std::stoi(text));
        else if (const int id = FindOptionValue(LtrIdOptions, text); id >= 0)
            WriteValue(column, *data, id);
        return;
    default:
        break;
    }
    const std::vector<ST_DISPDATA> list = CellList(record, column);
    const int value = list.empty() ? -1 : FindOptionValue(list.data(), text);
    if (value >= 0)
        WriteValue(column, *data, value);
}

std::string LtrGroupRowSet::PastedCellText(int /*row*/, int column, const std::string& text)
{
    return column == kLtrColTag ? TypedTagText(text) : text;
}

// List No. and ANI accept any text, which SetLtrGroupCellText then ignores, so a pasted row need
// not fail on them. The "-" of an ID is accepted ahead of the list lookup.
bool LtrGroupRowSet::IsValidLtrGroupCellText(int column, int record, const std::string& text)
{
    switch (column) {
    case kLtrColListNo:
    case kLtrColTag: // a pasted TAG comes as typing it gives (PastedCellText)
    case kLtrColAni:
        return true;
    case kLtrColRxId:
    case kLtrColTxId:
        if (text == kNoIdText)
            return true;
        break;
    default:
        if (column < 0 || column >= kLtrGroupColumnCount)
            return true;
        break;
    }
    // Texts resolve in the list the cell shows for this record (short system numbers included).
    const std::vector<ST_DISPDATA> list = CellList(record, column);
    return !list.empty() && FindOptionIndexByText(list.data(), text) >= 0;
}

// Moves to the choice after the shown text and stores it as if typed, so the edit rules apply. The
// closing -1 row is not counted: Yellow, Green and Red make 3 rows, and a step from Red at index 2
// wraps to Yellow. A text not in the list leads to the first row. On a power cell without second
// power the ruled write drops the result.
void LtrGroupRowSet::StepLtrGroupCell(int column, int record, const std::string& currentText)
{
    const std::vector<ST_DISPDATA> list = CellList(record, column);
    const int rows = static_cast<int>(list.size()) - 1;
    if (rows <= 0)
        return;
    const int current = FindOptionIndexByText(list.data(), currentText);
    const int next = current < 0 || current + 1 >= rows ? 0 : current + 1;
    SetLtrGroupCellText(column, record, list[next].text);
}
