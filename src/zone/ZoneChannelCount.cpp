/*
 * Turns the stored capacity into a channel count under the caller's rule.
 */
#include "zone/ZoneChannelCount.h"

#include "image/FlashPage0Items.h"

#include <algorithm>

int ZoneChannelCount(const Byte* image, ChannelCountRule rule)
{
    int count = 8 * GetMaxChannel(image);
    // Capacity 80 gives 640 anyway; 100 gives 800, which becomes 640.
    if (rule == ChannelCountRule::Above632As640 && count > 632)
        count = kChannelCount;
    if (rule == ChannelCountRule::Only512As640 && count == 512)
        count = kChannelCount;
    return std::clamp(count, 0, kChannelCount);
}
