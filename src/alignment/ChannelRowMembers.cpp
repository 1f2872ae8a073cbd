/*
 * Describes each tunable curve as a ChannelRowMember: plain data plus function pointers that a
 * page can work from without knowing which curve it has. Each public builder starts from
 * BaseMember, places the curve with SetCurve, then attaches a step table, the event masks that
 * pick steps from it, and the functions for start value, recalculation and writing. The step
 * tables and masks belong together, since a mask is a sum of the step bits in its own table. The
 * text functions at the end format target power and sub-audio tones straight from the image.
 */
#include "alignment/ChannelRowMembers.h"

#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "serial/AlignmentSession.h"

#include <algorithm>
#include <cstdio>

namespace {

using K = LiveCommandKind;

constexpr int kRowRangeMaximum = 255;
// This limit and the mask below must agree: 31 is 0x1F, the largest value five bits hold.
constexpr int kSubAudioRangeMaximum = 31;
constexpr std::uint32_t kSubAudioValueMask = 0x1F;

constexpr LiveStepRow kTxPowerSteps[] = {
    {1, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {2, 0, 1, {{{K::TransmitOff}}}},
    {4, 8, 1, {{{K::TransmitOn}}}},
    {8, 0, 1, {{{K::SetAdjustLevels, kArgRowValue, Fixed(0)}}}},
};

// The generator's tone: the radio's own 1 kHz, or none for an external generator.
template <int Frequency, int WaveForm>
constexpr LiveStepRow kChannelRowMembersMaxDevSteps[] = {
    {1, 4, 1, {{{K::SetTestTone, Fixed(0), Fixed(0)}}}},
    {2, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {4, 0, 1, {{{K::TransmitOff}}}},
    {8,
     0,
     3,
     {{{K::TransmitOn},
       {K::SetAdjustLevels, kArgChannelTxPower, Fixed(0)},
       {K::SetTestTone, Fixed(Frequency), Fixed(WaveForm)}}}},
    {16, 0, 1, {{{K::SetAlignRegister, Fixed(11), kArgRowValue}}}},
};

// There is no test tone row here, unlike the maximum deviation steps; the row value goes to
// register 16, which the DCS steps use as well.
constexpr LiveStepRow kCtcssDevSteps[] = {
    {1, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {2, 0, 1, {{{K::TransmitOff}}}},
    {4, 0, 2, {{{K::TransmitOn}, {K::SetAdjustLevels, kArgChannelTxPower, Fixed(0)}}}},
    {8, 0, 1, {{{K::SetAlignRegister, Fixed(16), kArgRowValue}}}},
};

// The CTCSS sequence with a DCS test row in front, so each later bit is doubled: the register
// write is 16 here and 8 there.
constexpr LiveStepRow kDcsDevSteps[] = {
    {1, 4, 1, {{{K::SetDcsTest, Fixed(0)}}}},
    {2, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {4, 0, 1, {{{K::TransmitOff}}}},
    {8, 0, 2, {{{K::TransmitOn}, {K::SetAdjustLevels, kArgChannelTxPower, Fixed(0)}}}},
    {16, 0, 1, {{{K::SetAlignRegister, Fixed(16), kArgRowValue}}}},
};

// Nothing here switches the transmitter on. Bit 8 is unused, and the meter read has bit 0x10 as in
// the transmit VCO table.
constexpr LiveStepRow kRxVcoSteps[] = {
    {1, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {2, 0, 1, {{{K::TransmitOff}}}},
    {4, 0, 1, {{{K::SetVcoValue, kArgRowValue}}}},
    {0x10, 0, 1, {{{K::ReadMeter}}}},
};

// The transmitter runs with both adjust levels at 0 instead of the channel's own power, which the
// deviation curves send.
constexpr LiveStepRow kTxVcoSteps[] = {
    {1, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {2, 0, 1, {{{K::TransmitOff}}}},
    {4, 0, 2, {{{K::TransmitOn}, {K::SetAdjustLevels, Fixed(0), Fixed(0)}}}},
    {8, 0, 1, {{{K::SetVcoValue, kArgRowValue}}}},
    {0x10, 0, 1, {{{K::ReadMeter}}}},
};

// The tone comes from the page's arguments and not from fixed numbers as for maximum deviation, so
// row 0x10 can be sent again alone when the tone changes.
constexpr LiveStepRow kChannelRowMembersModBalSteps[] = {
    {1, 0, 1, {{{K::SetTestTone, Fixed(0), Fixed(0)}}}},
    {2, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {4, 0, 1, {{{K::TransmitOff}}}},
    {8, 0x10, 2, {{{K::TransmitOn}, {K::SetAdjustLevels, kArgChannelTxPower, Fixed(0)}}}},
    {0x10, 0, 1, {{{K::SetTestTone, kArgToneFrequency, kArgWaveForm}}}},
    {0x20, 0, 1, {{{K::SetAlignRegister, Fixed(12), kArgRowValue}}}},
};

//                                       select  PTT on  PTT off  value  stop
constexpr LiveEventFlags kTxPowerEvents{3, 13, 2, 8, 2};
// Select is 6 = 2 + 4, channel and transmitter off. PTT on is 26 = 2 + 8 + 16: channel,
// transmitter on with power and tone, then register 11. PTT off is 5 = 1 + 4, tone off and
// transmitter off. A changed value sends step 16 alone.
constexpr LiveEventFlags kMaxDevEvents{6, 26, 5, 16, 5};
constexpr LiveEventFlags kCtcssDevEvents{3, 13, 2, 8, 2};
constexpr LiveEventFlags kDcsDevEvents{6, 26, 5, 16, 1};
// The two PTT masks are 0 because this curve is tuned while receiving. Select is 0x17 = 1 + 2 + 4
// + 0x10, and a changed value is 0x14 = 4 + 0x10, so both set the VCO value and read the meter.
constexpr LiveEventFlags kRxVcoEvents{0x17, 0, 0, 0x14, 0};
constexpr LiveEventFlags kTxVcoEvents{3, 0x1D, 2, 0x18, 2};
constexpr LiveEventFlags kModBalEvents{6, 0x2A, 5, 0x20, 5};

// Indexed by the clamped sub-mode: High starts at channel 64, Low3 at 16, and Low2 and Low1 share
// the channels from 0.
constexpr int kTxPowerFirstChannel[] = {64, 16, 0, 0};

int TxPowerStartValue(const Byte* image, int channel, int subMode)
{
    // The sub-mode picks which of the channel's power levels is read; the other curves read one
    // fixed channel field and ignore it.
    return GetChannelTxPowerByLevel(subMode, image, channel);
}

// Some mobiles must not be driven far above their factory Low3 power: a row stops 10 steps above it (or above
// the channel's own value where the factory value is erased).
int TxPowerRowCeiling(const Byte* image, int row, int channel, int subMode)
{
    // Other models get -1 in place of a ceiling.
    if (!IsAusUdMobileKind5(image))
        return -1;
    // A factory point of 120 gives a ceiling of 130. With an erased point, 0xFF, a channel value
    // of 90 gives 100.
    int cap = GetDefaultAlignTxPowerLow3Point(image, row);
    if (cap == 0xFF)
        cap = GetChannelTxPowerByLevel(subMode, image, channel);
    return cap + 10;
}

bool RecalculateTxPower(Byte* image, const ChannelRowMember&)
{
    // Two passes: the second one sees the values the first one stored.
    const bool first = CalcChannelTxPowerValues(image);
    // The call stands left of the && so that the second pass runs even when the first one failed;
    // success needs both.
    return CalcChannelTxPowerValues(image) && first;
}

bool RecalculateDeviation(Byte* image, const ChannelRowMember&)
{
    return CalcChannelDeviationValues(image);
}

bool RecalculateSubAudioDeviation(Byte* image, const ChannelRowMember&)
{
    // Both sub-audio curves use this calculation, which covers types 10 to 13; the DCS curve must
    // mark its channels first, as below.
    return CalcChannelType10To13Values(image);
}

// The recalculation picks the DCS curve for channels that send DCS, so the test channels are marked DCS
// while it runs and left with no sub-audio afterwards.
bool RecalculateDcsDeviation(Byte* image, const ChannelRowMember& member)
{
    constexpr int kSubAudioDcs = 2;
    for (int row = 0; row < kChannelRowCount; ++row)
        SetChannelItem(member.firstChannel + row, kChannelEncodeToneType, image, kSubAudioDcs);
    // The result is held back so that the marks are cleared again on failure too.
    const bool recalculated = CalcChannelType10To13Values(image);
    for (int row = 0; row < kChannelRowCount; ++row)
        SetChannelItem(member.firstChannel + row, kChannelEncodeToneType, image, 0);
    return recalculated;
}

bool RecalculateModBal(Byte* image, const ChannelRowMember&)
{
    return CalcChannelType8And9Values(image);
}

bool RecalculateByType(Byte* image, const ChannelRowMember& member)
{
    // Serves both VCO curves; the type SetCurve stored, 14 or 15, tells the calculation which one
    // is meant.
    return CalcChannelAlignValues(member.alignType, image);
}

// The descriptor is a template argument, so each field yields a plain function that fits the
// startValue pointer without any captured state.
template <const FlashItemDescriptor& Field> int ChannelFieldStartValue(const Byte* image, int channel, int)
{
    return GetChannelItem(channel, Field, image);
}

ChannelRowMember BaseMember(int subMode)
{
    // Defaults suit a full-byte curve tuned while transmitting. The steps, events, startValue and
    // recalculate are empty here and every builder must fill them; rowCeiling stays null except
    // for TX power.
    return ChannelRowMember{
        .firstChannel = 0,
        .alignType = 0,
        .typeOffset = 0,
        .valueMask = 0,
        .singleValueAddress = 0,
        .range = {0, kRowRangeMaximum},
        .interpolationMaximum = kRowRangeMaximum,
        .rxTx = kTx,
        .steps = {},
        .events = {},
        .valueChangeWhileReceiving = false,
        .startValue = nullptr,
        .rowCeiling = nullptr,
        .recalculate = nullptr,
        .write = WriteAlignmentAndApply,
        .subMode = subMode,
    };
}

// A curve of the point records: its type, its byte in a record, and its single value at the same place.
void SetCurve(ChannelRowMember& member, int type, int offset, std::uint32_t valueMask)
{
    member.alignType = type;
    member.typeOffset = offset;
    // Full-byte curves pass 0 here, the five-bit sub-audio curves 0x1F.
    member.valueMask = valueMask;
    member.singleValueAddress = kEepromAlignArea + offset;
}

void SetSubAudioRange(ChannelRowMember& member)
{
    // The range and the interpolation maximum are lowered together, because BaseMember sets both
    // to 255.
    member.range = {0, kSubAudioRangeMaximum};
    member.interpolationMaximum = kSubAudioRangeMaximum;
}

int WideOrNarrow(int subMode)
{
    // Out-of-range sub-modes are pulled in, so -1 counts as wide and 5 as narrow, and the offsets
    // built on the result stay within the wide and narrow pair.
    return std::clamp(subMode, 0, 1);
}

std::string Formatted(const char* format, double value)
{
    // The format must take exactly one double; snprintf cuts off text longer than 31 characters.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The CTCSS and DCS deviation curves: five-bit values, sixteen test channels per width from the first one.
struct SubAudioDevShape {
    int firstChannel; // of the wide curve; the narrow one follows
    int wideType;     // alignment type of the wide curve; the narrow one is the next
    int wideOffset;   // the wide type's byte in a point record; the narrow one is the next
    std::span<const LiveStepRow> steps;
    LiveEventFlags events;
    RecalculateFunction recalculate;
};
// Wide uses channels 32 to 47, type 10 and byte 0x0C; narrow uses channels 48 to 63, type 11 and
// byte 0x0D.
const SubAudioDevShape kCtcssDevShape{
    32, 10, 0x0C, kCtcssDevSteps, kCtcssDevEvents, RecalculateSubAudioDeviation};
// Wide starts at channel 128 with type 12 and byte 0x0E, narrow at 144 with type 13 and byte 0x0F.
const SubAudioDevShape kDcsDevShape{128, 12, 0x0E, kDcsDevSteps, kDcsDevEvents, RecalculateDcsDeviation};

ChannelRowMember SubAudioDevMember(int subMode, const SubAudioDevShape& shape)
{
    const int width = WideOrNarrow(subMode);
    ChannelRowMember member = BaseMember(width);
    member.firstChannel = shape.firstChannel + 16 * width;
    SetCurve(member, shape.wideType + width, shape.wideOffset + width, kSubAudioValueMask);
    SetSubAudioRange(member);
    member.steps = shape.steps;
    member.events = shape.events;
    member.startValue = ChannelFieldStartValue<kChannelSubAudioDevValue>;
    member.recalculate = shape.recalculate;
    // Replaces the WriteAlignmentAndApply default; TX power does the same.
    member.write = WriteAlignmentEeprom;
    return member;
}

} // namespace

ChannelRowMember TxPowerMember(int subMode)
{
    // The clamp keeps the channel table index valid. Levels 0 to 3 become types 1 to 4 and bytes
    // 0x02 to 0x05, so Low3, level 1, is type 2 at byte 0x03 with channels from 16.
    const int level = std::clamp(subMode, 0, 3);
    ChannelRowMember member = BaseMember(level);
    member.firstChannel = kTxPowerFirstChannel[level];
    SetCurve(member, level + 1, 0x02 + level, 0);
    member.steps = kTxPowerSteps;
    member.events = kTxPowerEvents;
    member.startValue = TxPowerStartValue;
    member.rowCeiling = TxPowerRowCeiling;
    member.recalculate = RecalculateTxPower;
    member.write = WriteAlignmentEeprom;
    return member;
}

ChannelRowMember MaxDevMember(int subMode, int generatorType)
{
    const int width = WideOrNarrow(subMode);
    ChannelRowMember member = BaseMember(width);
    member.firstChannel = 16 * width;
    SetCurve(member, 6 + width, 0x08 + width, 0);
    // Only the internal generator gets the 1000 Hz tone; any other type sends zeros. Both tables
    // are static constants, so the span stays valid after the return.
    member.steps = generatorType == kGeneratorInternal
                       ? std::span<const LiveStepRow>(kChannelRowMembersMaxDevSteps<1000, 2>)
                       : std::span<const LiveStepRow>(kChannelRowMembersMaxDevSteps<0, 0>);
    member.events = kMaxDevEvents;
    member.startValue = ChannelFieldStartValue<kChannelMaxDevValue>;
    member.recalculate = RecalculateDeviation;
    return member;
}

ChannelRowMember CtcssDevMember(int subMode)
{
    return SubAudioDevMember(subMode, kCtcssDevShape);
}

ChannelRowMember DcsDevMember(int subMode)
{
    return SubAudioDevMember(subMode, kDcsDevShape);
}

ChannelRowMember RxVcoMember()
{
    ChannelRowMember member = BaseMember(0);
    SetCurve(member, 15, 0x11, 0);
    // The one curve that overrides the transmit default, and the only one whose value may change
    // while receiving. Its first channel stays 0.
    member.rxTx = kRx;
    member.steps = kRxVcoSteps;
    member.events = kRxVcoEvents;
    member.valueChangeWhileReceiving = true;
    member.startValue = ChannelFieldStartValue<kChannelRxVcoValue>;
    member.recalculate = RecalculateByType;
    return member;
}

ChannelRowMember TxVcoMember()
{
    ChannelRowMember member = BaseMember(0);
    SetCurve(member, 14, 0x10, 0);
    member.steps = kTxVcoSteps;
    member.events = kTxVcoEvents;
    member.startValue = ChannelFieldStartValue<kChannelTxVcoValue>;
    member.recalculate = RecalculateByType;
    return member;
}

ChannelRowMember ModBalMember(int variant, int generatorType)
{
    const int width = WideOrNarrow(variant);
    ChannelRowMember member = BaseMember(width);
    // Internal starts at channel 0 for wide and 16 for narrow, external at 80 and 96.
    member.firstChannel = (generatorType == kGeneratorInternal ? 0 : 80) + 16 * width;
    SetCurve(member, 8 + width, 0x0A + width, 0);
    member.steps = kChannelRowMembersModBalSteps;
    member.events = kModBalEvents;
    member.startValue = ChannelFieldStartValue<kChannelModBalValue>;
    member.recalculate = RecalculateModBal;
    return member;
}

std::string TxPowerTargetText(const Byte* image, int subMode)
{
    struct TargetScale {
        double scale;
        const char* format;
    };
    // One scale per level, High first. Low1 moves in steps of 0.05 and needs the second decimal: a
    // stored 45 reads "2.25", while for High it reads "45.0".
    constexpr TargetScale kScales[] = {{1.0, "%0.1f"}, {0.5, "%0.1f"}, {0.1, "%0.1f"}, {0.05, "%0.2f"}};
    constexpr int kTargetSetA = 0x1F3;
    constexpr int kTargetSetB = 0x1F7;
    const int level = std::clamp(subMode, 0, 3);
    // Mobiles of the lower power classes have targets of their own.
    const bool lowPowerMobile =
        GetProductType(image) == 0 && (image[FlashOffset(kFlashPage0, 0x1E)] >> 4) < 4;
    // The two target sets lie next to each other, four bytes each, so level 2 is read at 0x1F5
    // from set A and at 0x1F9 from set B.
    const int offset = (lowPowerMobile ? kTargetSetB : kTargetSetA) + level;
    const int target = image[FlashOffset(kFlashAlignPage, offset)];
    return Formatted(kScales[level].format, target * kScales[level].scale);
}

namespace {

int EncodeToneWord(const Byte* image, int channel)
{
    // The high byte counts 256: bytes 3 and 232 make 1000, which CtcssToneText shows as "100.0"
    // because CTCSS tones are held in tenths of a hertz.
    return GetChannelItem(channel, kChannelEncodeToneCodeHigh, image) * 256 +
           GetChannelItem(channel, kChannelEncodeToneCodeLow, image);
}

} // namespace

std::string CtcssToneText(const Byte* image, int channel, bool anyType)
{
    constexpr int kSubAudioCtcss = 1;
    // With anyType set the type is not looked at, so the stored word is shown even for a channel
    // that sends no CTCSS.
    if (!anyType && GetChannelItem(channel, kChannelEncodeToneType, image) != kSubAudioCtcss)
        return "-----";
    return Formatted("%.1f", EncodeToneWord(image, channel) / 10.0);
}

std::string DcsCodeText(const Byte* image, int channel)
{
    const int type = GetChannelItem(channel, kChannelEncodeToneType, image);
    // Types 2 and 3 both count as DCS.
    if (type != 2 && type != 3)
        return "---";
    char text[16];
    // The word is a plain binary number printed in octal with at least three digits, so 19 appears
    // as "023".
    std::snprintf(text, sizeof text, "%03o", EncodeToneWord(image, channel));
    return text;
}
