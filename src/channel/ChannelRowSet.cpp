#include "channel/ChannelRowSet.h"

#include "channel/DecimalText.h"
#include "channel/PllFrequency.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/NarrowbandRules.h"
#include "image/SharedOptionTables.h"
#include "share/GridOptionTables.h"
#include "share/TagCharRule.h"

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

// clang-format off
constexpr ConvGridColumnRow kColumns[kConvGridColumnCount] = {
    {kColListNo, "List\nNo.", "List\nNo.", 480, nullptr, kCellPlain, 0, 1, 1, 1},
    {kColBandwidth, "W/N", "W/N", 480, BandwidthOptions, kCellPlain, 0, 4, 4, 4},
    {kColTag, "TAG", "TAG", 1500, nullptr, kCellTextEdit, 8, 2, 2, 2},
    {kColChannelInfo, "CH\nInfo", "CH\nInfo", 540, nullptr, kCellPlain, 0, 6, 6, 6},
    {kColRxFrequency, "Frequency", "RX", 1200, nullptr, kCellTextEdit, 9, 2, 2, 2},
    {kColTxFrequency, "Frequency", "TX", 1200, nullptr, kCellTextEdit, 9, 4, 2, 2},
    {kColDecodeTone, "Sub Audio", "Dec", 960, SubAudioTypeOptions, kCellTextEdit, 7, 4, 6, 6},
    {kColEncodeTone, "Sub Audio", "Enc", 960, SubAudioTypeOptions, kCellTextEdit, 7, 4, 6, 6},
    {kColPowerSaveRx, "Save", "RX", 480, CheckMarkOptions, kCellTick, 0, 5, 5, 5},
    {kColPowerSaveTx, "Save", "TX", 480, CheckMarkOptions, kCellTick, 0, 5, 5, 5},
    {kColPowerHigh, "TX PWR", "H", 480, TxPowerHighOptions, kCellPlain, 0, 4, 4, 4},
    {kColPowerLow, "TX PWR", "L", 480, TxPowerLowOptions, kCellPlain, 0, 4, 4, 4},
    {kColScanGroup, "SC\nGrp", "SC\nGrp", 480, ScanGroupOptions, kCellPlain, 0, 0, 6, 6},
    {kColAutoScan, "Auto\nScan", "Auto\nScan", 520, AutoScanOptions, kCellCombo, 0, 3, 3, 3},
    {kColTot, "TOT", "TOT", 480, nullptr, kCellPlain, 0, 6, 6, 6},
    {kColSquelch, "SQL", "SQL", 480, SquelchLevelOptions, kCellCombo, 0, 3, 3, 3},
    {kColRxClockShift, "Clock Shift", "RX", 480, CheckMarkOptions, kCellTick, 0, 5, 5, 5},
    {kColTxClockShift, "Clock Shift", "TX", 480, CheckMarkOptions, kCellTick, 0, 5, 5, 5},
    {kColClockShiftOption, "Clock Shift", "OP", 480, CheckMarkOptions, kCellTick, 0, 5, 5, 5},
    {kColAni, "ANI", "ANI", 480, nullptr, kCellPlain, 0, 6, 6, 6},
    {kColVox, "VOX", "VOX", 480, VoxLevelOptions, kCellPlain, 0, 6, 6, 6},
    {kColEncryption, "Encr", "Encr", 540, EncryptionOptions, kCellPlain, 0, 6, 6, 6},
    {kColLockOut, "Lock\nOut", "Lock\nOut", 480, LockOutOptions, kCellCombo, 0, 3, 3, 3},
    {kColTrax, "TRAX", "TRAX", 540, TraxOptions, kCellPlain, 0, 6, 6, 6},
    {kColComp, "COMP", "COMP", 540, CheckMarkOptions, kCellTick, 0, 5, 5, 5},
    {kColSelectableTone, "ST", "ST", 480, SelectableToneOptions, kCellPlain, 0, 4, 4, 4},
    {kColSignalingType, "Signaling", "Type", 540, SignalingTypeOptions, kCellCombo, 0, 3, 3, 3},
    {kColSignalingSystem, "Signaling", "No.", 480, SignalingNumberOptions, kCellPlain, 0, 6, 6, 6},
    {kColSurveillanceLight, "Surveil.", "Light", 680, SurveillanceOptions, kCellPlain, 0, 4, 4, 4},
    {kColSurveillanceBeep, "Surveil.", "Beep", 680, SurveillanceOptions, kCellPlain, 0, 4, 4, 4},
    {kColAnnounceType, "Announce", "Type", 540, AnnounceTypeOptions, kCellPlain, 0, 4, 4, 4},
    {kColAnnounceNumber, "Announce", "No.", 480, AnnounceNumberOptions, kCellPlain, 0, 6, 6, 6},
    {kColRxHpf, "HPF", "RX", 720, HpfOptions, kCellPlain, 0, 4, 4, 4},
    {kColTxHpf, "HPF", "TX", 720, HpfOptions, kCellPlain, 0, 4, 4, 4},
    {kColRxSpl, "SPL", "RX", 720, SplOptions, kCellPlain, 0, 4, 4, 4},
    {kColTxSpl, "SPL", "TX", 720, SplTxOptions, kCellPlain, 0, 4, 4, 4},
};

constexpr bool ColumnsAreInIdOrder()
{
    for (int column = 0; column < kConvGridColumnCount; ++column)
        if (kColumns[column].id != column)
            return false;
    return true;
}
static_assert(ColumnsAreInIdOrder(), "the column table is indexed by column id");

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
struct RuledField {
    ConvGridColumn column;
    void (*write)(ChannelDATA& data, Byte* image, int value);
};
const RuledField kRuledFields[] = {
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

const RuledField* FindRuledField(int column)
{
    for (const RuledField& row : kRuledFields)
        if (row.column == column)
            return &row;
    return nullptr;
}

constexpr int kOptionUnitGeStarOnly = 133;
constexpr int kOptionUnitGeStarOnly2 = 134;
constexpr int kOptionUnitOffOnly = 135;

constexpr int kCtcssMin = 600;  // 60.0 Hz
constexpr int kCtcssMax = 2541; // 254.1 Hz
constexpr int kDcsMax = 511;
constexpr int kFirstCtcssCode = 670; // 67.0 Hz
constexpr int kFirstDcsCode = 19;    // DCS 023

std::vector<ST_DISPDATA> ListOf(const ST_DISPDATA* table)
{
    std::vector<ST_DISPDATA> list;
    if (table == nullptr)
        return list;
    for (; table->value != kOptionTableEnd; ++table)
        list.push_back(*table);
    list.push_back({kOptionTableEnd, "", ""});
    return list;
}

std::string FormatMhz(double mhz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", mhz);
    return text;
}

} // namespace

std::span<const ConvGridColumnRow, kConvGridColumnCount> ConvGridColumns()
{
    return std::span<const ConvGridColumnRow, kConvGridColumnCount>(kColumns);
}

// ---- Per-row lists ----

void BuildSignalingSystemList(std::vector<ST_DISPDATA>& out, int row, const ChannelRowSet& rowSet,
                              bool keepTexts)
{
    out.clear();
    const ChannelDATA* data = rowSet.Row(row);
    const int type = data != nullptr ? data->GetSignalingType() : kSignalingNone;
    const ST_DISPDATA* systems = SignalingNumberOptions;
    auto firstRows = [&](int count) { out.assign(systems, systems + count); };
    switch (type) {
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
        firstRows(IsSignalingSystemValidFor(rowSet.Image(), type, 15) ? 16 : 1);
        break;
    case kSignalingOptionUnit: {
        const int unit = GetEeprom207(rowSet.Image());
        int first = kSignalingNumberOpRow, count = kSignalingNumberOpRows;
        if (unit == kOptionUnitGeStarOnly || unit == kOptionUnitGeStarOnly2) {
            first += 1;
            count -= 1;
        } else if (unit == kOptionUnitOffOnly) {
            count = 1;
        }
        out.assign(systems + first, systems + first + count);
        if (!keepTexts)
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
}

void BuildAnnounceNumberList(std::vector<ST_DISPDATA>& out, const ChannelRowSet& rowSet, int row)
{
    const ChannelDATA* data = rowSet.Row(row);
    const bool userPhrase =
        data != nullptr && GetChannelItem(data->Channel(), kChannelAnnounceEnable, rowSet.Image()) == 1;
    if (userPhrase) {
        out = ListOf(AnnounceNumberOptions + 1); // "0" to "16"
        return;
    }
    out = {{0, CheckMarkOptions[0].text, ""}, {kOptionTableEnd, "", ""}};
}

void ListTickColumns(int (&columns)[kConvGridColumnCount + 1])
{
    std::fill(std::begin(columns), std::end(columns), -1);
    int next = 0;
    for (int column = 0; column < kConvGridColumnCount; ++column)
        if (kColumns[column].kind == kCellTick)
            columns[next++] = column;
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
        return g_activeTagCharRule->IsValidChar(static_cast<TagChar>(ch))
                   ? g_activeTagCharRule->NormalizeChar(static_cast<TagChar>(ch))
                   : 0;
    case kColRxFrequency:
    case kColTxFrequency:
        return std::isdigit(ch) || ch == '.' || ch == ',' ? ch : 0;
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
        options_[column] = kColumns[column].options;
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
    else if (column >= 0 && column < kConvGridColumnCount)
        list = ListOf(options_[column]);
    return list;
}

std::string ChannelRowSet::ToneText(int column, int row) const
{
    const ChannelDATA& data = *rows_[row];
    int type = 0, code = 0;
    bool both = false;
    if (column == kColDecodeTone)
        data.GetDecodeTone(type, code, both);
    else
        data.GetEncodeTone(type, code);
    char number[16];
    switch (type) {
    case kToneCtcss:
        std::snprintf(number, sizeof number, "%.1f", code / 10.0);
        return GetOptionText(options_[column], type) + number;
    case kToneDcsNormal:
    case kToneDcsInverted:
        std::snprintf(number, sizeof number, "%03o", code & 0xFFFF);
        return GetOptionText(options_[column], kToneDcsNormal) + number +
               (both                     ? "B"
                : type == kToneDcsNormal ? "N"
                                         : "I");
    default:
        return GetOptionText(options_[column], type);
    }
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
        return data->GetTag();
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
    if (const RuledField* ruled = FindRuledField(column))
        ruled->write(data, image_, value);
}

void ChannelRowSet::WriteTone(int column, int row, const std::string& text)
{
    const ST_DISPDATA* types = options_[column];
    int type = FindOptionValue(types, text);
    if (type < 0) {
        type = 0;
        for (const ST_DISPDATA* option = types; option->value != kOptionTableEnd; ++option)
            if (!option->text.empty() && text.compare(0, 2, option->text.substr(0, 2)) == 0) {
                type = option->value;
                break;
            }
    }
    const std::string rest = text.size() > 2 ? text.substr(2) : std::string();
    int code = 0;
    bool both = false;
    if (type == kToneCtcss) {
        const std::int64_t tenths = ParseDecimal(rest, 1).value_or(0);
        code = static_cast<int>(std::clamp<std::int64_t>(tenths, kCtcssMin, kCtcssMax));
    } else if (type == kToneDcsNormal) {
        for (char c : rest) {
            if (c < '0' || c > '7')
                break;
            code = std::min(code * 8 + (c - '0'), kDcsMax + 1);
        }
        code = std::min(code, kDcsMax);
        const char last = text.empty() ? '\0' : text.back();
        both = last == 'B';
        type = last == 'I' ? kToneDcsInverted : kToneDcsNormal;
    }
    ChannelDATA& data = *rows_[row];
    if (column == kColDecodeTone)
        data.SetDecodeTone(type, code, both);
    else
        data.SetEncodeTone(type, code);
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
        data->SetTag(text);
        return;
    case kColRxFrequency:
    case kColTxFrequency: {
        if (column == kColTxFrequency && text == BlankFrequencyText) {
            SetChannelItem(data->Channel(), kChannelTxEnable, image_, 0);
            return;
        }
        const std::optional<std::int64_t> hz = ParseDecimal(text, 6);
        if (!hz)
            return;
        const double mhz = static_cast<double>(*hz) / 1000000.0;
        if (column == kColRxFrequency)
            data->SetRxFrequency(mhz);
        else
            data->SetTxFrequency(true, mhz);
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
    const int channel = data->Channel();
    switch (column) {
    case kColListNo:
        data->TogglePresence();
        return;
    case kColTxFrequency:
        SetChannelItem(channel, kChannelTxEnable, image_,
                       GetChannelItem(channel, kChannelTxEnable, image_) ^ 1);
        return;
    case kColDecodeTone:
    case kColEncodeTone: {
        int type = 0, code = 0;
        bool both = false;
        if (column == kColDecodeTone)
            data->GetDecodeTone(type, code, both);
        else
            data->GetEncodeTone(type, code);
        const int next = type == kToneNone ? kToneCtcss : type == kToneCtcss ? kToneDcsNormal : kToneNone;
        const int nextCode = next == kToneCtcss       ? kFirstCtcssCode
                             : next == kToneDcsNormal ? kFirstDcsCode
                                                      : 0;
        if (column == kColDecodeTone)
            data->SetDecodeTone(next, nextCode, false);
        else
            data->SetEncodeTone(next, nextCode);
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
    int type = 0, code = 0;
    bool both = false;
    if (column == kColDecodeTone)
        data->GetDecodeTone(type, code, both);
    else
        data->GetEncodeTone(type, code);
    if (type != kToneDcsNormal && type != kToneDcsInverted)
        return false;
    if (column == kColEncodeTone) {
        data->SetEncodeTone(type == kToneDcsNormal ? kToneDcsInverted : kToneDcsNormal, code);
        return true;
    }
    // N -> I -> B -> N. A decode edit is one edit of the cell, so it reaches the encode side as typing would.
    if (both)
        data->SetDecodeTone(kToneDcsNormal, code, false);
    else if (type == kToneDcsNormal)
        data->SetDecodeTone(kToneDcsInverted, code, false);
    else
        data->SetDecodeTone(kToneDcsNormal, code, true);
    return true;
}

bool ChannelRowSet::IsValidCellText(const std::string& text, int column, int row)
{
    switch (column) {
    case kColTag:
        return true;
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
