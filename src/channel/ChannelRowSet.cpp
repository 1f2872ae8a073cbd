#include "channel/ChannelRowSet.h"

#include "channel/ChannelTones.h"
#include "channel/NarrowbandRules.h"
#include "channel/PllFrequency.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/CodePage.h"
#include "share/DecimalText.h"
#include "share/EditFieldRules.h"
#include "share/GridOptionTables.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <optional>

ST_DISPDATA AnnounceTypeOptions[] = {{0, "CH", ""}, {1, "User", ""}, {-1, "", ""}};
ST_DISPDATA AnnounceNumberOptions[1 + 17 + 1];

namespace {

constexpr int kAnnounceNumberNone = 255; // "-" of the announce number table

[[maybe_unused]] const int announceNumberRows =
    OptionRowWriter(AnnounceNumberOptions).Row(kAnnounceNumberNone, "-").Numbers(0, 17).End();

std::string ListNoStep()
{
    return ChannelDATA::PresenceStepWords();
}

std::string TxStep()
{
    return ChannelDATA::TransmitStepWords();
}

// In ConvGridColumn order. Stepping List No. takes the channel in or out of use.
constexpr GridColumn kChannelRowSetColumns[kConvGridColumnCount] = {
    StepSays(GridStepColumn("List\nNo.", "List\nNo.", 480, nullptr), &ListNoStep),
    GridStepColumn("W/N", "W/N", 480, BandwidthOptions),
    WithEntry(GridTextColumn("TAG", "TAG", 1500, 8), kChannelTagEntry),
    GridPopupColumn("CH\nInfo", "CH\nInfo", 540, nullptr),
    WithEntry(GridTextColumn("Frequency", "RX", 1200, 9), kChannelRxFrequencyEntry),
    StepSays({"Frequency", "TX", 1200, nullptr, kGridCellText, 9, kGridActionStep, kGridActionEdit,
              kGridActionEdit, kGridActionPass, &kChannelTxFrequencyEntry},
             &TxStep),
    StepSays({"Sub Audio", "Dec", 960, SubAudioTypeOptions, kGridCellText, 7, kGridActionStep,
              kGridActionPopup, kGridActionPopup, kGridActionPass, &kSubAudioDecodeToneEntry},
             &SubAudioDecodeToneStep),
    StepSays({"Sub Audio", "Enc", 960, SubAudioTypeOptions, kGridCellText, 7, kGridActionStep,
              kGridActionPopup, kGridActionPopup, kGridActionPass, &kSubAudioEncodeToneEntry},
             &SubAudioEncodeToneStep),
    GridTickColumn("Save", "RX", 480, CheckMarkOptions),
    GridTickColumn("Save", "TX", 480, CheckMarkOptions),
    LimitedChoices(GridStepColumn("TX PWR", "H", 480, TxPowerHighOptions)),
    LimitedChoices(GridStepColumn("TX PWR", "L", 480, TxPowerLowOptions)),
    LimitedChoices(GridPopupColumn("SC\nGrp", "SC\nGrp", 480, ScanGroupOptions, kGridActionNone)),
    LimitedChoices(GridListColumn("Auto\nScan", "Auto\nScan", 520, AutoScanOptions)),
    GridPopupColumn("TOT", "TOT", 480, nullptr),
    GridListColumn("SQL", "SQL", 480, SquelchLevelOptions),
    GridTickColumn("Clock Shift", "RX", 480, CheckMarkOptions),
    GridTickColumn("Clock Shift", "TX", 480, CheckMarkOptions),
    GridTickColumn("Clock Shift", "OP", 480, CheckMarkOptions),
    GridPopupColumn("ANI", "ANI", 480, nullptr),
    GridPopupColumn("VOX", "VOX", 480, VoxLevelOptions),
    LimitedChoices(GridPopupColumn("Encr", "Encr", 540, EncryptionOptions)),
    GridListColumn("Lock\nOut", "Lock\nOut", 480, LockOutOptions),
    GridPopupColumn("TRAX", "TRAX", 540, TraxOptions),
    GridTickColumn("COMP", "COMP", 540, CheckMarkOptions),
    GridStepColumn("ST", "ST", 480, SelectableToneOptions),
    GridListColumn("Signaling", "Type", 540, SignalingTypeOptions),
    LimitedChoices(GridPopupColumn("Signaling", "No.", 480, SignalingNumberOptions)),
    GridStepColumn("Surveil.", "Light", 680, SurveillanceOptions),
    GridStepColumn("Surveil.", "Beep", 680, SurveillanceOptions),
    GridStepColumn("Announce", "Type", 540, AnnounceTypeOptions),
    LimitedChoices(GridPopupColumn("Announce", "No.", 480, AnnounceNumberOptions)),
    GridStepColumn("HPF", "RX", 720, HpfOptions),
    GridStepColumn("HPF", "TX", 720, HpfOptions),
    GridStepColumn("SPL", "RX", 720, SplOptions),
    GridStepColumn("SPL", "TX", 720, SplTxOptions),
};

// clang-format off
// Fields that a column shows and stores as they are; ticks read 1 only when the field holds 1.
struct DirectField {
    ConvGridColumn column;
    const FlashItemDescriptor* field;
    bool tick;
};
const DirectField kDirectFields[] = {
    {kColPowerSaveRx, &kChannelPowerSaveRx, true},
    {kColPowerSaveTx, &kChannelPowerSaveTx, true},
    {kColSquelch, &kChannelSqlLevel, false},
    {kColClockShiftOption, &kChannelClockShiftOption, true},
    {kColVox, &kChannelVox, false},
    {kColLockOut, &kChannelLockOut, false},
    {kColSelectableTone, &kChannelSelectableTone, false},
    {kColSurveillanceLight, &kChannelLight, false},
    {kColSurveillanceBeep, &kChannelBeepAnnounce, false},
    {kColRxHpf, &kChannelRxHpf, false},
    {kColTxHpf, &kChannelTxHpf, false},
    {kColRxSpl, &kChannelRxSpl, false},
    {kColTxSpl, &kChannelTxSpl, false},
};
// clang-format on

const DirectField* FindDirectField(int column)
{
    for (const DirectField& row : kDirectFields)
        if (row.column == column)
            return &row;
    return nullptr;
}

// Columns whose value goes through the record's edit rules, which keep the dependent fields consistent.
struct ChannelRowSetRuledField {
    ConvGridColumn column;
    void (*write)(ChannelDATA& data, Byte* image, int value);
};
const ChannelRowSetRuledField kChannelRowSetRuledFields[] = {
    {kColBandwidth, [](ChannelDATA& d, Byte* image, int v) { SetChannelBandwidth(v, image, d.Channel()); }},
    {kColPowerHigh, [](ChannelDATA& d, Byte*, int v) { d.SetPowerHigh(v); }},
    {kColPowerLow, [](ChannelDATA& d, Byte*, int v) { d.SetPowerLow(v); }},
    {kColScanGroup, [](ChannelDATA& d, Byte*, int v) { d.SetScanGroup(v); }},
    {kColAutoScan, [](ChannelDATA& d, Byte*, int v) { d.SetAutoScan(v); }},
    {kColRxClockShift, [](ChannelDATA& d, Byte*, int v) { d.SetRxClockShift(v == 1); }},
    {kColTxClockShift, [](ChannelDATA& d, Byte*, int v) { d.SetTxClockShift(v == 1); }},
    {kColEncryption, [](ChannelDATA& d, Byte*, int v) { d.SetEncryption(v); }},
    {kColTrax, [](ChannelDATA& d, Byte*, int v) { d.SetTrax(v); }},
    {kColComp, [](ChannelDATA& d, Byte*, int v) { d.SetComp(v == 1); }},
    {kColSignalingType, [](ChannelDATA& d, Byte*, int v) { d.SetSignalingType(v); }},
    {kColSignalingSystem, [](ChannelDATA& d, Byte*, int v) { d.SetSignalingSystem(v); }},
    {kColAnnounceType, [](ChannelDATA& d, Byte*, int v) { d.SetAnnounceType(v); }},
    {kColAnnounceNumber,
     [](ChannelDATA& d, Byte*, int v) { d.SetAnnounceNumber(v == kAnnounceNumberNone ? 0 : v); }},
};

const ChannelRowSetRuledField* FindRuledField(int column)
{
    for (const ChannelRowSetRuledField& row : kChannelRowSetRuledFields)
        if (row.column == column)
            return &row;
    return nullptr;
}

} // namespace

std::string ChannelReceiveTypedWords()
{
    return ChannelDATA::ReceiveTypedWords(ChannelDATA::TxFollowsRx::AtDefaultSplit);
}

std::span<const GridColumn, kConvGridColumnCount> ConvGridColumns()
{
    return std::span<const GridColumn, kConvGridColumnCount>(kChannelRowSetColumns);
}

// ---- Per-row lists ----

std::vector<ST_DISPDATA> SignalingSystemChoices(const Byte* image, int signalingType, bool fullTexts)
{
    return SignalingSystemChoicesFor(signalingType, IsSignalingSystemValidFor(image, kSignalingMdc1200, 15),
                                     OptionUnitSystems(image), fullTexts);
}

std::vector<ST_DISPDATA> DetailSignalingSystemChoices(const Byte* image, int signalingType)
{
    return SignalingSystemChoicesFor(signalingType, IsSignalingSystemValidFor(image, kSignalingMdc1200, 15),
                                     {0, kLastOptionUnitSystem}, true);
}

std::vector<ST_DISPDATA> SignalingSystemChoicesFor(int signalingType, bool mdcExpert,
                                                   SystemRange optionSystems, bool fullTexts)
{
    std::vector<ST_DISPDATA> out;
    const ST_DISPDATA* systems = SignalingNumberOptions;
    auto firstRows = [&](int count) { out.assign(systems, systems + count); };
    switch (signalingType) {
    case kSignalingNone:
        out.push_back(CheckMarkOptions[0]);
        out.back().value = 0;
        break;
    case kSignalingTwoTone:
        firstRows(16);
        break;
    case kSignalingPage:
        firstRows(10);
        break;
    case kSignalingMdc1200:
        firstRows(mdcExpert ? 16 : 1);
        break;
    case kSignalingOptionUnit: {
        // The type 7 rows hold systems 0-3 in order.
        const ST_DISPDATA* first = systems + kSignalingNumberOpRow + optionSystems.first;
        out.assign(first, first + (optionSystems.last - optionSystems.first + 1));
        if (!fullTexts)
            for (ST_DISPDATA& option : out) {
                option.text2 = option.text2.empty() ? option.text : option.text2;
                option.text = std::to_string(option.value);
            }
        break;
    }
    default:
        firstRows(kSignalingNumberFirstRows);
        break;
    }
    out.push_back({kOptionTableEnd, "", ""});
    return out;
}

void BuildSignalingSystemList(std::vector<ST_DISPDATA>& out, int row, const ChannelRowSet& rowSet,
                              bool keepTexts)
{
    const ChannelDATA* data = rowSet.Row(row);
    out = SignalingSystemChoices(rowSet.Image(), data != nullptr ? data->GetSignalingType() : kSignalingNone,
                                 keepTexts);
}

void BuildAnnounceNumberList(std::vector<ST_DISPDATA>& out, const ChannelRowSet& rowSet, int row)
{
    const ChannelDATA* data = rowSet.Row(row);
    const bool userPhrase =
        data != nullptr && GetChannelItem(data->Channel(), kChannelAnnounceEnable, rowSet.Image()) == 1;
    if (userPhrase) {
        out = OptionList(AnnounceNumberOptions + 1); // "0" to "16"
        return;
    }
    out = {{0, CheckMarkOptions[0].text, ""}, {kOptionTableEnd, "", ""}};
}

int FilterCellKey(int column, int ch, int caret, std::string& editText)
{
    constexpr int kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;
    if (ch == kTab)
        return 0;
    if (ch == kBackspace || ch == kEnter || ch == kEscape)
        return ch;
    switch (column) {
    case kColTag:
    case kColRxFrequency:
    case kColTxFrequency:
        return TypedEntryKey(*kChannelRowSetColumns[column].entry, ch);
    case kColDecodeTone:
    case kColEncodeTone:
        break;
    default:
        return ch;
    }
    if (ch < 0 || ch >= 128)
        return 0;
    ch = std::toupper(ch);
    if (caret < 2) {
        for (int type : {kToneCtcss, kToneDcsNormal}) {
            const std::string prefix = GetOptionTextOrEmpty(SubAudioTypeOptions, type);
            if (!prefix.empty() && prefix[0] == ch) {
                editText = prefix;
                return 0;
            }
        }
        return 0;
    }
    if (!editText.empty() && editText[0] == 'D') {
        if (editText.size() >= 6)
            return 0;
        const std::string allowed = column == kColDecodeTone ? "01234567NIB" : "01234567NI";
        const bool octalPosition = caret <= 4;
        const std::size_t at = allowed.find(static_cast<char>(ch));
        if (at == std::string::npos)
            return 0;
        return octalPosition == (at < 8) ? ch : 0;
    }
    if (caret == 2 || caret == 6)
        return std::isdigit(ch) ? ch : 0;
    return std::isdigit(ch) || ch == '.' ? ch : 0;
}

// ---- ChannelRowSet ----

void ChannelRowSet::Build(Byte* image, int rowCount, int fixedRows)
{
    image_ = image;
    fixedRows_ = fixedRows;
    rows_.clear();
    const int count = std::clamp(rowCount, 0, kChannelCount);
    for (int channel = 0; channel < count; ++channel)
        rows_.push_back(std::make_unique<ChannelDATA>(image, channel));
    for (int column = 0; column < kConvGridColumnCount; ++column)
        options_[column] = kChannelRowSetColumns[column].options;
    invalidCells_.clear();
}

ChannelDATA* ChannelRowSet::Row(int row) const
{
    return row >= 0 && row < RowCount() ? rows_[row].get() : nullptr;
}

std::string ChannelRowSet::OptionTextOrMark(int column, int row, const ST_DISPDATA* options, int value)
{
    if (FindOptionIndex(options, value) < 0) {
        invalidCells_.push_back({row + fixedRows_, column});
        return {};
    }
    return GetOptionText(options, value);
}

std::vector<ST_DISPDATA> ChannelRowSet::CellList(int column, int row)
{
    std::vector<ST_DISPDATA> list;
    if (column == kColSignalingSystem)
        BuildSignalingSystemList(list, row, *this, false);
    else if (column == kColAnnounceNumber)
        BuildAnnounceNumberList(list, *this, row);
    else
        list = OptionList(column >= 0 && column < kConvGridColumnCount ? options_[column] : nullptr);
    return list;
}

std::string ChannelRowSet::ToneText(int column, int row) const
{
    const ChannelDATA& data = *rows_[row];
    return ::ToneText(options_[column], column == kColDecodeTone ? GetDecodeTone(data) : GetEncodeTone(data));
}

std::string ChannelRowSet::GetCellText(int column, int row)
{
    ChannelDATA* data = Row(row);
    if (data == nullptr || column < 0 || column >= kConvGridColumnCount)
        return {};
    const int channel = data->Channel();
    if (const DirectField* direct = FindDirectField(column)) {
        const int value = GetChannelItem(channel, *direct->field, image_);
        return OptionTextOrMark(column, row, options_[column], direct->tick ? value == 1 : value);
    }
    switch (column) {
    case kColListNo:
        return std::to_string(row + 1);
    case kColTag:
        return TagTextToUtf8(data->GetTag());
    case kColChannelInfo:
        return {};
    case kColRxFrequency:
        return FormatMhz(GetChannelFrequencyMHz(image_, channel, kRx));
    case kColTxFrequency:
        return GetChannelItem(channel, kChannelTxEnable, image_) == 1
                   ? FormatMhz(GetChannelFrequencyMHz(image_, channel, kTx))
                   : BlankFrequencyText;
    case kColDecodeTone:
    case kColEncodeTone:
        return ToneText(column, row);
    case kColTot:
        return GetOptionText(CheckMarkOptions, GetChannelItem(channel, kChannelTimeOutTimer, image_) != 0);
    case kColAni:
        return GetOptionText(CheckMarkOptions, GetChannelItem(channel, kChannelAniType, image_) != 0);
    case kColEncryption:
        if (HasNoEncryption(image_)) {
            data->SetEncryption(0);
            return GetOptionText(options_[column], 0);
        }
        return OptionTextOrMark(column, row, options_[column],
                                GetChannelItem(channel, kChannelEncryption, image_));
    case kColSignalingSystem:
    case kColAnnounceNumber: {
        const std::vector<ST_DISPDATA> list = CellList(column, row);
        const int value = column == kColSignalingSystem
                              ? data->GetSignalingSystem()
                              : GetChannelItem(channel, kChannelAnnounceNumber, image_);
        return OptionTextOrMark(column, row, list.data(), value);
    }
    default:
        break;
    }
    int value = 0;
    switch (column) {
    case kColBandwidth:
        value = GetChannelItem(channel, kChannelWideNarrow, image_);
        break;
    case kColPowerHigh:
        value = data->GetPowerHigh();
        break;
    case kColPowerLow:
        ClampChannelLowPower(channel, image_);
        value = GetChannelItem(channel, kChannelPowerLow, image_);
        break;
    case kColScanGroup:
        value = GetChannelItem(channel, kChannelScanGroup, image_);
        break;
    case kColAutoScan:
        value = data->GetAutoScan();
        break;
    case kColRxClockShift:
        value = data->GetRxClockShift();
        break;
    case kColTxClockShift:
        value = data->GetTxClockShift();
        break;
    case kColTrax:
        value = GetChannelItem(channel, kChannelTrax, image_);
        break;
    case kColComp:
        value = GetChannelItem(channel, kChannelCompander, image_) == 1;
        break;
    case kColSignalingType:
        value = data->GetSignalingType();
        break;
    case kColAnnounceType:
        value = GetChannelItem(channel, kChannelAnnounceEnable, image_);
        break;
    default:
        return {};
    }
    return OptionTextOrMark(column, row, options_[column], value);
}

void ChannelRowSet::WriteOption(int column, ChannelDATA& data, int value)
{
    const int channel = data.Channel();
    if (const DirectField* direct = FindDirectField(column)) {
        SetChannelItem(channel, *direct->field, image_, direct->tick ? value == 1 : value);
        return;
    }
    if (const ChannelRowSetRuledField* ruled = FindRuledField(column))
        ruled->write(data, image_, value);
}

void ChannelRowSet::WriteTone(int column, int row, const std::string& text)
{
    if (const std::optional<ChannelTone> tone = ParseToneText(options_[column], text))
        SetChannelTone(*rows_[row], column == kColDecodeTone, *tone);
}

void ChannelRowSet::SetCellText(int column, int row, const std::string& text)
{
    ChannelDATA* data = Row(row);
    if (data == nullptr || column < 0 || column >= kConvGridColumnCount)
        return;
    const std::size_t marked = invalidCells_.size();
    const bool unchanged = text == GetCellText(column, row);
    invalidCells_.resize(marked);
    if (unchanged)
        return;
    switch (column) {
    case kColListNo:
    case kColChannelInfo:
    case kColTot:
    case kColAni:
        return;
    case kColTag:
        data->SetTag(TagTextFromUtf8(text));
        return;
    case kColRxFrequency:
    case kColTxFrequency: {
        if (column == kColTxFrequency && text == BlankFrequencyText) {
            SetChannelItem(data->Channel(), kChannelTxEnable, image_, 0);
            return;
        }
        StoreCellFrequency(*data, column == kColRxFrequency ? kRx : kTx, text);
        return;
    }
    case kColDecodeTone:
    case kColEncodeTone:
        WriteTone(column, row, text);
        return;
    default:
        break;
    }
    const std::vector<ST_DISPDATA> list = CellList(column, row);
    const int value = list.empty() ? -1 : FindOptionValue(list.data(), text);
    if (value >= 0)
        WriteOption(column, *data, value);
}

void ChannelRowSet::CycleCell(int row, int column, const std::string& currentText)
{
    ChannelDATA* data = Row(row);
    if (data == nullptr)
        return;
    switch (column) {
    case kColListNo:
        data->TogglePresence();
        return;
    case kColTxFrequency:
        data->ToggleTransmit();
        return;
    case kColDecodeTone:
    case kColEncodeTone: {
        const bool decode = column == kColDecodeTone;
        SetChannelTone(*data, decode,
                       NextToneKind((decode ? GetDecodeTone(*data) : GetEncodeTone(*data)).type));
        return;
    }
    default:
        break;
    }
    const std::vector<ST_DISPDATA> list = CellList(column, row);
    const int rows = static_cast<int>(list.size()) - 1;
    if (rows <= 0)
        return;
    const bool skipLevel1 = (column == kColPowerHigh || column == kColPowerLow) && IsAusUdMobileKind5(image_);
    int next = FindOptionIndexByText(list.data(), currentText);
    for (int step = 0; step < rows; ++step) {
        next = (next + 1) % rows;
        if (!(skipLevel1 && list[next].value == 1))
            break;
    }
    SetCellText(column, row, list[next].text);
}

bool ChannelRowSet::ToggleDcsPolarity(int row, int column)
{
    ChannelDATA* data = Row(row);
    if (data == nullptr || (column != kColDecodeTone && column != kColEncodeTone))
        return false;
    return ::ToggleDcsPolarity(*data, column == kColDecodeTone);
}

std::string ChannelRowSet::PastedCellText(int column, const std::string& text)
{
    return column == kColTag ? TypedTagText(text) : text;
}

bool ChannelRowSet::IsValidCellText(const std::string& text, int column, int row)
{
    switch (column) {
    case kColTag:
        return true; // every text PastedCellText gives is one typing could give
    case kColRxFrequency:
        return ParseDecimal(text, 6).has_value();
    case kColTxFrequency:
        return text == BlankFrequencyText || ParseDecimal(text, 6).has_value();
    case kColDecodeTone:
    case kColEncodeTone:
        for (const ST_DISPDATA* option = options_[column]; option->value != kOptionTableEnd; ++option)
            if (!option->text.empty() && text.compare(0, 2, option->text.substr(0, 2)) == 0)
                return true;
        return false;
    default:
        break;
    }
    const std::vector<ST_DISPDATA> list = CellList(column, row);
    return !list.empty() && FindOptionIndexByText(list.data(), text) >= 0;
}
