#include "channel/ChannelReencode.h"

#include "channel/PllFrequency.h"
#include "image/FlashPage0Items.h"

#include <cstdint>

namespace {

// The raw PLL reference data of page 0, compared as stored: two images whose items differ in any bit count as
// different even where the derived parameters would agree.
struct PllReferenceData {
    std::uint8_t localOffset = 0;
    std::uint32_t firstIfKhz = 0;
    std::uint16_t referenceKhz = 0;
    std::uint8_t dividers[kPllReferenceDividerCount] = {};
    friend bool operator==(const PllReferenceData&, const PllReferenceData&) = default;
};

PllReferenceData ReadPllReferenceData(const Byte* image)
{
    PllReferenceData data;
    data.localOffset = static_cast<std::uint8_t>(GetLocalOffset(image));
    data.firstIfKhz = static_cast<std::uint32_t>(GetFirstIfFrequency(image));
    data.referenceKhz = static_cast<std::uint16_t>(GetRefXtal(image));
    for (int i = 0; i < kPllReferenceDividerCount; ++i)
        data.dividers[i] = static_cast<std::uint8_t>(
            GetFlashItem(i, kFlashPllReferenceDivider, image, kPllReferenceDividerStride));
    return data;
}

void Reencode(int channel, const Byte* source, Byte* target, int rxTx)
{
    if (source == nullptr || target == nullptr)
        return;
    const double mhz = GetChannelFrequencyMHz(source, channel, rxTx);
    PllParameters params;
    LoadPllParameters(params, target);
    SetChannelFrequencyMHz(target, rxTx, channel, params, mhz);
}

} // namespace

void ReencodeChannelTxFrequency(int channel, const Byte* source, Byte* target)
{
    Reencode(channel, source, target, kTx);
}

void ReencodeChannelRxFrequency(int channel, const Byte* source, Byte* target)
{
    Reencode(channel, source, target, kRx);
}

void ReencodeChannelFrequencies(Byte* target, const Byte* source)
{
    if (target == nullptr || source == nullptr ||
        ReadPllReferenceData(target) == ReadPllReferenceData(source))
        return;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        ReencodeChannelTxFrequency(channel, source, target);
        ReencodeChannelRxFrequency(channel, source, target);
    }
}
