#pragma once
// How many channels a pane offers. The capacity item counts channels in eights; the panes disagree on what
// a product near the top means, so each names its rule. Whatever the rule, the count never exceeds the
// image's 640 channel records.

#include "image/RadioImage.h"

enum class ChannelCountRule {
    AsIs,          // 8 x capacity
    Above632As640, // a product above 632 other than 640 counts as 640
    Only512As640,  // 512 counts as 640
};

int ZoneChannelCount(const Byte* image, ChannelCountRule rule);
