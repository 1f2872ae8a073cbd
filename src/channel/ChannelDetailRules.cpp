#include "channel/ChannelDetailRules.h"

#include "channel/ChannelChoiceRules.h"
#include "channel/ChannelDATA.h"
#include "channel/ChannelTones.h"
#include "channel/ClockShift.h"
#include "channel/PllFrequency.h"
#include "core/CoreHooks.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/DecimalText.h"

#include <cstring>

// clang-format off
ST_DISPDATA DetailSignalingTypeOptions[] = {
    {0, "-------", ""}, {1, "2-Tone", ""}, {2, "5-Tone", ""}, {3, "DTMF Page", ""},
    {4, "MDC1200", ""}, {7, "Option", ""}, {6, "MSK", ""}, {-1, "", ""},
};
ST_DISPDATA DetailAutoScanOptions[] = {{0, "-", ""}, {2, "Scan", ""}, {3, "Group Scan", ""}, {-1, "", ""}};
ST_DISPDATA DetailLockOutOptions[] = {{0, "-", ""}, {1, "BCLO", ""}, {3, "Invert BCLO", ""}, {2, "BTLO", ""}, {-1, "", ""}};
ST_DISPDATA DetailPreEmphasisOptions[] = {{0, "Disable", ""}, {1, "Enable", ""}, {-1, "", ""}};
ST_DISPDATA DetailDeEmphasisOptions[] = {{0, "Disable", ""}, {1, "Enable", ""}, {-1, "", ""}};
ST_DISPDATA DetailFlatAfTxOptions[] = {
    {0, "Normal", ""}, {1, "Flat", ""}, {3, "Ext + Flat", ""}, {5, "Int + Flat", ""}, {7, "Ext or Int + Flat", ""},
    {-1, "", ""},
};
ST_DISPDATA DetailFlatAfRxOptions[] = {{0, "Normal", ""}, {1, "Flat", ""}, {-1, "", ""}};
ST_DISPDATA DetailTxHpfOptions[] = {{0, "Lower", ""}, {1, "Upper", ""}, {-1, "", ""}};
ST_DISPDATA DetailTxSplOptions[] = {{0, "Lower", ""}, {1, "Upper", ""}, {-1, "", ""}};
ST_DISPDATA DetailRxHpfOptions[] = {{0, "Lower", ""}, {1, "Upper", ""}, {-1, "", ""}};
ST_DISPDATA DetailRxSplOptions[] = {{0, "Lower", ""}, {1, "Upper", ""}, {-1, "", ""}};
ST_DISPDATA DetailPortableMicOptions[] = {{0, "Internal", ""}, {1, "External", ""}, {-1, "", ""}};
ST_DISPDATA DetailMobileMicOptions[] = {{0, "Front Mic", ""}, {1, "D-Sub Mic", ""}, {-1, "", ""}};
ST_DISPDATA DetailLightOptions[] = {{0, "Surveil", ""}, {1, "Normal", ""}, {-1, "", ""}};
ST_DISPDATA DetailBeepOptions[] = {{0, "Surveil", ""}, {1, "Normal", ""}, {-1, "", ""}};
ST_DISPDATA DetailSurveilAudioOptions[] = {{0, "Surveil", ""}, {1, "Normal", ""}, {-1, "", ""}};
ST_DISPDATA DetailTraxOptions[] = {{0, "---", ""}, {1, "DCS", ""}, {2, "MDC1200", ""}, {-1, "", ""}};
ST_DISPDATA DetailDsubInputLevelOptions[] = {{0, "Hi", ""}, {1, "MIC", ""}, {-1, "", ""}};
ST_DISPDATA DetailChannelStatusOptions[] = {{1, "Not Used", ""}, {0, "Used", ""}, {-1, "", ""}};
ST_DISPDATA DetailStandardRefText[] = {{3901, "Standard", ""}, {-1, "", ""}};
// clang-format on

// The numbered tables follow a rule; each array holds its rows and the end row.
ST_DISPDATA DetailPllRefOptions[8 + 1];
ST_DISPDATA DetailAnnounceOptions[1 + 17 + 1];

namespace {

constexpr int kAnnounceEnableBit = 0x80;
constexpr int kFlatBit = 1;

// Rows "<prefix><first text number>" ... for count values from firstValue.
OptionRowWriter& NamedNumbers(OptionRowWriter& writer, int firstValue, int count, const std::string& prefix,
                              int firstTextNumber)
{
    for (int i = 0; i < count; ++i)
        writer.Row(firstValue + i, prefix + std::to_string(firstTextNumber + i));
    return writer;
}

[[maybe_unused]] const int pllRefRows = [] {
    OptionRowWriter writer(DetailPllRefOptions);
    return NamedNumbers(writer, 0, 8, "REF ", 1).End();
}();
[[maybe_unused]] const int announceRows = [] {
    OptionRowWriter writer(DetailAnnounceOptions);
    writer.Row(0, "CH No.");
    return NamedNumbers(writer, kAnnounceEnableBit, 17, "No.", 0).End();
}();

Byte* RecordOf(Byte* image, int channel)
{
    return image + FlashOffset(kChannelPage, 0) + channel * kChannelRecordSize;
}

} // namespace

int GetFlatAfTxValue(const Byte* image, int channel)
{
    int value = GetChannelItem(channel, kChannelDsubAfTxSelect, image);
    if (HasFlatAfTxSources(image))
        value += 2 * GetChannelItem(channel, kChannelDsubAfTxSelectHigh, image);
    return value;
}

void SetFlatAfTxValue(Byte* image, int channel, int value)
{
    SetChannelDsubAfTxSelect(value & kFlatBit, image, channel);
    if (HasFlatAfTxSources(image))
        SetChannelItem(channel, kChannelDsubAfTxSelectHigh, image, (value >> 1) & 3);
}

int GetAnnounceValue(const Byte* image, int channel)
{
    return GetChannelItem(channel, kChannelAnnounceEnable, image) << 7 |
           GetChannelItem(channel, kChannelAnnounceNumber, image);
}

void SetAnnounceValue(Byte* image, int channel, int value)
{
    SetChannelAnnounceEnable((value >> 7) & 1, image, channel);
    SetChannelAnnounceNumber(value & 0x1F, image, channel);
}

int GetPowerHighShownValue(const Byte* image, int channel)
{
    if (GetChannelItem(channel, kChannelPowerHighNone, image) == 1)
        return kPowerHighNotUsed;
    const int level = GetChannelItem(channel, kChannelPowerHigh, image);
    return IsAusUdMobileKind5(image) && level == 0 ? 1 : level;
}

bool StoreTypedFrequency(Byte* image, int channel, int rxTx, const std::string& text)
{
    const std::optional<TypedDecimal> hz = ReadTypedDecimal(text, 6);
    if (!hz)
        return false;
    const double mhz = static_cast<double>(hz->leading.value_or(0)) / 1000000.0;
    ChannelDATA data(image, channel);
    return rxTx == kRx ? data.SetRxFrequency(mhz, ChannelDATA::TransmitAfterRx::SwitchOn)
                       : data.SetTxFrequency(true, mhz);
}

void StoreTypedTone(Byte* image, int channel, bool decodeSide, const std::string& text)
{
    const std::optional<ChannelTone> tone = ParseToneText(SubAudioTypeOptions, text);
    if (!tone)
        return;
    ChannelDATA data(image, channel);
    SetChannelTone(data, decodeSide, *tone);
}

bool SetChannelPllRefKeepingFrequency(Byte* image, int channel, int rxTx, int reference)
{
    const FlashItemDescriptor& field = rxTx == kRx ? kChannelRxPllRef : kChannelTxPllRef;
    if (GetChannelItem(channel, field, image) == reference)
        return true;
    const double mhz = GetChannelFrequencyMHz(image, channel, rxTx);
    Byte saved[kChannelRecordSize];
    std::memcpy(saved, RecordOf(image, channel), sizeof saved);
    SetChannelItem(channel, field, image, reference);
    if (mhz <= 0.0) // no frequency to keep
        return true;
    const int stored =
        rxTx == kRx ? SetChannelRxFrequency(mhz, image, channel) : SetChannelTxFrequency(mhz, image, channel);
    if (stored)
        return true;
    std::memcpy(RecordOf(image, channel), saved, sizeof saved);
    ShowMessage(kOutOfFrequencyRangeMessage, "", kMbOk | kMbIconWarning);
    return false;
}
