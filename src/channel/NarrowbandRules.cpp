/*
 * Decides whether a channel may be wide and brings stored channels into line with that. One test
 * combines access level, image switch and clock; the single-channel setter uses it with the global
 * access level, while the sweep over an image gets the level from its caller. Finishing a read
 * image chains the sweep, the re-encoding of frequencies and the alignment values.
 */
#include "channel/NarrowbandRules.h"

#include "channel/ChannelAlignment.h"
#include "channel/ChannelReencode.h"
#include "channel/PllFrequency.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kRuleFirstYear = 2013;
constexpr int kNarrow = 2;
constexpr int kNarrowbandRulesChannelAreaBegin = 0xC000; // channel records and the LTR data after them
constexpr int kNarrowbandRulesChannelAreaEnd = 0x1C000;

bool RuleYearReached()
{
    const std::optional<LocalTime> now = ReadLocalTime();
    return !now || now->year >= kRuleFirstYear;
}

bool NarrowbandRuleInForce(const Byte* image, int accessLevel)
{
    // The clock is read last, only when the level and the switch leave the rule on.
    return accessLevel == kAccessNormal && GetFlashItem(0, kFlashNarrowbandRuleSwitch, image, 0) == 0 &&
           RuleYearReached();
}

bool IsWide(int bandwidth)
{
    return bandwidth == 0 || bandwidth == 1;
}

// The sweep stops at 8 x capacity (with capacity 64 at channel 511), and never past the channel records.
int ChannelsToSweep(const Byte* image)
{
    return std::min(8 * GetMaxChannel(image), kChannelCount);
}

// The image's channels were encoded under the previous image's PLL data: a copy carrying that data and the
// image's channel area lets them be encoded again under the image's own.
void ReencodeFromPrevious(Byte* image, const Byte* previous)
{
    // On the heap, since it holds a whole image.
    auto copy = std::make_unique<RadioImage>();
    std::copy(previous, previous + kImageSize, copy->begin());
    // The end offset is exclusive: the last byte copied is 0x1BFFF.
    std::copy(image + kNarrowbandRulesChannelAreaBegin, image + kNarrowbandRulesChannelAreaEnd,
              copy->begin() + kNarrowbandRulesChannelAreaBegin);
    ReencodeChannelFrequencies(image, copy->data());
}

} // namespace

bool IsWideBandAllowed(const Byte* image, int channel)
{
    return !(NarrowbandRuleInForce(image, g_accessLevel) && IsChannelInNarrowbandBands(image, channel));
}

std::string NarrowbandRuleWords()
{
    return "at the normal access level, from " + std::to_string(kRuleFirstYear) +
           " on and unless the radio's narrowband rule switch is set, a channel whose TX frequency lies in " +
           NarrowbandBandsWords() + " takes " + GetOptionText(BandwidthOptions, kNarrow) + " in place of " +
           GetOptionText(BandwidthOptions, 0) + " or " + GetOptionText(BandwidthOptions, 1);
}

int SetChannelBandwidth(int bandwidth, Byte* image, int channel)
{
    // Must be read before the store below, or no change between wide and narrow could be seen.
    const int old = GetChannelItem(channel, kChannelWideNarrow, image);
    if (!IsWideBandAllowed(image, channel))
        bandwidth = kNarrow;
    SetChannelWideNarrow(bandwidth, image, channel);
    // TX SPL changes only on a crossing: 2 to 0 sets it to 1, 1 to 2 sets it to 0, and 0 to 1
    // leaves it. A wide request forced back to 2 on a narrow channel also leaves it.
    if (IsWide(bandwidth) && old == kNarrow)
        SetChannelTxSpl(1, image, channel);
    else if (bandwidth == kNarrow && IsWide(old))
        SetChannelTxSpl(0, image, channel);
    return 1;
}

void FinishReadImage(Byte* image, const Byte* previous, int accessLevel)
{
    NarrowForbiddenWideChannels(image, accessLevel);
    // Without a previous image the channel words stay as they were read.
    if (previous != nullptr)
        ReencodeFromPrevious(image, previous);
    CalcAllChannelAlignValues(image);
}

void NarrowForbiddenWideChannels(Byte* image, int accessLevel)
{
    if (!NarrowbandRuleInForce(image, accessLevel))
        return;
    const int channels = ChannelsToSweep(image);
    // The first pass only looks, so the caution appears once, before anything is changed, and not
    // at all when no channel is affected.
    bool any = false;
    for (int channel = 0; channel < channels && !any; ++channel)
        any = ChannelNeedsNarrowband(image, channel);
    if (!any)
        return;
    ShowMessage(kNarrowbandCautionMessage, std::string(), kMbOk);
    for (int channel = 0; channel < channels; ++channel)
        if (ChannelNeedsNarrowband(image, channel))
            ForceChannelNarrow(image, channel);
}
