#include "alignment/RxTuneMember.h"

#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"
#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "serial/AlignmentSession.h"

namespace {

using K = LiveCommandKind;

constexpr int kRxTuneType = 16;
constexpr int kRxTuneOffset = 0x12; // the type's byte in a point record and its single value (EEPROM 0x52)

constexpr LiveStepRow kRxTuneSteps[] = {
    {1, 0, 1, {{{K::SelectChannel, kArgChannel}}}},
    {2, 0, 1, {{{K::TransmitOff}}}},
    {4, 0, 1, {{{K::SetAdjustLevels, Fixed(0), kArgRowValue}}}},
    {0x10, 0, 1, {{{K::ReadMeterOnce}}}},
};

//                                         select  PTT on  PTT off  value  stop
constexpr LiveEventFlags kRxTuneEvents{0x17, 0, 0, 0x14, 2};

int RxTuneStartValue(const Byte* image, int channel, int)
{
    return GetChannelItem(channel, kChannelRxTuneValue, image);
}

bool RecalculateRxTune(Byte* image, const ChannelRowMember& member)
{
    return CalcChannelAlignValues(member.alignType, image);
}

} // namespace

ChannelRowMember RxTuneMember()
{
    constexpr int kRangeMaximum = 255;
    return ChannelRowMember{
        .firstChannel = 0,
        .alignType = kRxTuneType,
        .typeOffset = kRxTuneOffset,
        .valueMask = 0,
        .singleValueAddress = kEepromAlignArea + kRxTuneOffset,
        .range = {0, kRangeMaximum},
        .interpolationMaximum = kRangeMaximum,
        .rxTx = kRx,
        .steps = kRxTuneSteps,
        .events = kRxTuneEvents,
        .valueChangeWhileReceiving = true,
        .startValue = RxTuneStartValue,
        .rowCeiling = nullptr,
        .recalculate = RecalculateRxTune,
        .write = WriteAlignmentAndApply,
        .subMode = 0,
    };
}
