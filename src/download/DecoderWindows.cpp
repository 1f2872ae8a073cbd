#include "download/DecoderWindows.h"

#include "image/FiveToneItems.h"
#include "image/TwoToneItems.h"

namespace {

constexpr double kMicrosecondsPerSecond = 1'000'000.0;
constexpr int kSimpleSetupMode = 0;

// Precision bytes are tenths of a percent.
double PrecisionFraction(int precision)
{
    return precision / 10.0 / 100.0;
}

void StoreWindow(Byte* image, const std::array<FlashItemDescriptor, 2>& lowItem,
                 const std::array<FlashItemDescriptor, 2>& highItem, int index, ToneDecodeWindow window)
{
    SetJoinedItem(lowItem, image, window.low, index, kDecodeWindowStride);
    SetJoinedItem(highItem, image, window.high, index, kDecodeWindowStride);
}

// The common 5-Tone fields that each system record repeats at the same offset and mask, in copy order.
struct FiveToneCommonField {
    int offset;
    std::uint32_t mask;
};
constexpr FiveToneCommonField kFiveToneCommonFields[] = {
    {0x00, 0x03}, // Setup mode
    {0x01, 0x80}, // TAG Disp
    {0x01, 0x40}, // ANI Disp
    {0x01, 0x08}, // Signal mute
    {0x01, 0x04}, // Side Tone / Emg
    {0x01, 0x02}, // Side Tone / Call
    {0x01, 0x01}, // Side Tone / ANI
    {0x02, 0xE0}, // Min Dgt
    {0x02, 0x0C}, // Moni Mode
    {0x03, 0xF0}, // Rep Tone
    {0x03, 0x0F}, // Grp Tone
    {0x04, 0x1F}, // Last Gap Tone
    {0x05, 0xFF}, // Periodic ANI Time
    {0x06, 0xFF}, // ANI L/O Prd
    {0x07, 0xFF}, // Transpond Delay
    {0x08, 0xFF}, // Clear to Transpond
    {0x09, 0xFF}, // Auto TX Time
    {0x0A, 0xFF}, // Lead In Delay
    {0x0B, 0xFF}, // Ext 1st Tone
    {0x0C, 0xFF}, // 2nd Last Gap Time
    {0x0D, 0xFF}, // Last Gap Time
    {0x0E, 0xFF}, // Lead Out Delay
    {0x0F, 0xFF}, // ACK Dec Time
    {0x10, 0xFF}, // ACK Retry
};
constexpr int kFiveToneSystemBase = 0x200;

} // namespace

ToneDecodeWindow DecoderPeriodWindow(double periodUs, std::uint32_t clockHz, double precision)
{
    if (clockHz == 0)
        return {kToneNotSet, kToneNotSet};
    const double ticks = periodUs / (kMicrosecondsPerSecond / clockHz);
    return DecodeWindowFromTicks(ticks, precision);
}

void Calc2ToneDecodeWindows(Byte* image)
{
    const std::uint32_t clock = DecoderClockHz(image);
    const double precision = PrecisionFraction(Get2ToneDecodePrecision(image));
    for (int tone = 0; tone < kToneCodeCount; ++tone) {
        const int tenthsHz = GetJoinedItem(kTwoToneUserToneFrequency, image, tone, kToneCountStride);
        const bool set = tenthsHz != 0 && tenthsHz != kToneNotSet;
        const double period = set ? kMicrosecondsPerSecond / (tenthsHz / 10.0) : 0.0;
        StoreWindow(image, kTwoToneDecodeWindowLow, kTwoToneDecodeWindowHigh, tone,
                    DecoderPeriodWindow(period, clock, precision));
    }
}

void Calc5ToneDecodeWindows(Byte* image)
{
    const int scale = ReadToneWordScale(image);
    const std::uint32_t clock = DecoderClockHz(image);
    const double precision = PrecisionFraction(Get5ToneDecodePrecision(image));
    for (int tone = 0; tone < kToneCodeCount; ++tone) {
        for (int format = 0; format < kFiveToneFormatCount; ++format) {
            const int index = format * kToneCodeCount + tone;
            const int count = GetJoinedItem(kFiveToneToneCount, image, index, kToneCountStride);
            const int hz = ToneCountToHz(count, scale); // 0 for an unset count
            const double period = hz != 0 ? kMicrosecondsPerSecond / hz : 0.0;
            StoreWindow(image, kFiveToneDecodeWindowLow, kFiveToneDecodeWindowHigh, index,
                        DecoderPeriodWindow(period, clock, precision));
        }
    }
}

void Copy5ToneCommonToSystems(Byte* image)
{
    if (Get5ToneSetupMode(image) != kSimpleSetupMode)
        return;
    for (const FiveToneCommonField& field : kFiveToneCommonFields) {
        const FlashItemDescriptor common{kFiveToneCommonPage, field.offset, 1, field.mask, 0};
        const FlashItemDescriptor perSystem{kFiveToneCommonPage, kFiveToneSystemBase + field.offset, 1,
                                            field.mask, 0};
        const int value = GetFlashItem(0, common, image, 0);
        for (int system = 0; system < kFiveToneSystemCount; ++system)
            SetFlashItem(perSystem, image, kFiveToneSystemStride, system, value);
    }
}
