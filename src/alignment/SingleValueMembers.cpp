#include "alignment/SingleValueMembers.h"

#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "serial/AlignmentSession.h"

#include <algorithm>
#include <iterator>

namespace {

using K = LiveCommandKind;

constexpr int kToneHz = 1000;
constexpr int kToneRegister = 14;
// The radio takes a level only once it has settled after the previous command.
constexpr int kLevelSettleMilliseconds = 50;

// Keying sends the power level, and on the tone pages the 1 kHz test tone; each level goes after a pause.
constexpr LiveStepRow kToneLevelSteps[] = {
    {1, 0, 1, {{{K::SetTestTone, Fixed(0), Fixed(0)}}}},
    {2, 0, 1, {{{K::TransmitOff}}}},
    {4,
     0,
     3,
     {{{K::TransmitOn},
       {K::SetAdjustLevels, kArgChannelTxPower, Fixed(0)},
       {K::SetTestTone, Fixed(kToneHz), Fixed(0)}}}},
    {8,
     0,
     2,
     {{{K::Pause, Fixed(kLevelSettleMilliseconds)},
       {K::SetAlignRegister, Fixed(kToneRegister), kArgLevelWithPartner}}}},
};

constexpr LiveStepRow kReferenceSteps[] = {
    {2, 0, 1, {{{K::TransmitOff}}}},
    {4, 0, 2, {{{K::TransmitOn}, {K::SetAdjustLevels, kArgChannelTxPower, Fixed(0)}}}},
    {8, 0, 2, {{{K::Pause, Fixed(kLevelSettleMilliseconds)}, {K::SetReferenceValue, kArgRowValue}}}},
};

//                                  select  PTT on  PTT off  value  stop
constexpr LiveEventFlags kToneEvents{0, 0x0C, 3, 8, 3};
constexpr LiveEventFlags kReferenceEvents{0, 0x0C, 2, 8, 2};

int ChannelPowerLevel(const Byte* image, int channel)
{
    return GetChannelTxPowerValue(image, channel);
}

// The Low1 reference level that the TX power page stores.
int Low1ReferenceLevel(const Byte* image, int)
{
    return GetEepromItem(kEepromAlignTxPowerLow1, 0, image, 0);
}

constexpr RowRange kLevelRange{0, 15};
constexpr RowRange kByteRange{0, 255};

const SingleValueMember kSingleValueMembers[] = {
    {SingleValueKind::Dtmf, AlignmentPageClass::Dtmf, "DTMF Alignment", 2, kLevelRange,
     kEepromAlignDtmfDeviation, true, kEepromAlignSeqToneDeviation, ChannelPowerLevel, kToneLevelSteps,
     kToneEvents, false, WriteAlignmentEeprom},
    {SingleValueKind::Frequency,
     AlignmentPageClass::Frequency,
     "Frequency Alignment",
     3,
     kByteRange,
     kEepromAlignRefFrequency,
     false,
     {},
     ChannelPowerLevel,
     kReferenceSteps,
     kReferenceEvents,
     true,
     WriteAlignmentWithFlashPage},
    {SingleValueKind::SeqTone, AlignmentPageClass::SeqTone, "Sequential Tone Deviation Alignment", 2,
     kLevelRange, kEepromAlignSeqToneDeviation, true, kEepromAlignDtmfDeviation, Low1ReferenceLevel,
     kToneLevelSteps, kToneEvents, false, WriteAlignmentEeprom},
};

} // namespace

const SingleValueMember& GetSingleValueMember(SingleValueKind kind)
{
    return *std::find_if(std::begin(kSingleValueMembers), std::end(kSingleValueMembers),
                         [kind](const SingleValueMember& member) { return member.kind == kind; });
}

int ReadSingleValue(const SingleValueMember& member, const Byte* image)
{
    return GetEepromItem(member.item, 0, image, 0);
}

// Flash page 0x50 keeps the factory alignment block in the layout of the EEPROM area.
int ReadSingleValueDefault(const SingleValueMember& member, const Byte* image)
{
    const FlashItemDescriptor factory{kFlashDefaultAlignPage, member.item.offset - kEepromAlignArea, 1,
                                      member.item.mask, member.item.valueMask};
    return GetFlashItem(0, factory, image, 0);
}

int ReadPartnerLevel(const SingleValueMember& member, const Byte* image)
{
    return member.hasPartner ? GetEepromItem(member.partner, 0, image, 0) : 0;
}

std::vector<LiveCommand> SingleValueCommands(const SingleValueMember& member, const Byte* image, int channel,
                                             int flags, int value, int partnerLevel)
{
    LiveArguments arguments;
    arguments.channel = channel;
    arguments.rowValue = value;
    arguments.channelTxPower = member.powerLevel(image, channel);
    arguments.partnerLevel = partnerLevel;
    return LiveCommandsOfFlags(member.steps, flags, arguments);
}

void StoreSingleValue(const SingleValueMember& member, Byte* image, int value)
{
    SetEepromItem(member.item, image, 0, 0, value);
    if (member.copiesToFlashPage)
        CopyAlignmentAreaToFlashPage(image);
    UpdateEepromAlignChecksum(image);
    if (member.copiesToFlashPage)
        UpdateFlashAlignChecksum(image);
}
