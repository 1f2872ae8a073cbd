/*
 * Reads the Basic or Expert choice from the settings store and, for an image, puts the system
 * number of its MDC1200 channels back to 0.
 */
#include "channel/SetupType.h"

#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "share/ProfileStore.h"

#include <algorithm>

namespace {

constexpr int kSignalingTypeMdc1200 = 4;

// Basic is the fallback for a missing entry, and a number other than Expert ends as Basic too, so
// callers meet just these two values.
int ReadSetupType(const char* entry)
{
    return ReadProfileInt(kSetupTypeSection, entry, kSetupTypeBasic) == kSetupTypeExpert ? kSetupTypeExpert
                                                                                         : kSetupTypeBasic;
}

} // namespace

std::string Mdc1200ExpertWords()
{
    return "while the MDC1200 setup type is Expert";
}

int GetMdc1200SetupType()
{
    return ReadSetupType(kMdc1200SetupTypeEntry);
}

int GetScanSetupType()
{
    return ReadSetupType(kScanSetupTypeEntry);
}

int ResetMdc1200SystemNumbers(Byte* image)
{
    // The capacity byte comes from the file: never past the records that exist.
    const int channels = std::min(8 * GetMaxChannel(image), kChannelCount);
    int changed = 0;
    for (int channel = 0; channel < channels; ++channel) {
        // Channels already at system 0 are passed over, so the returned count covers real changes
        // only.
        if (GetChannelItem(channel, kChannelSignalingType, image) != kSignalingTypeMdc1200 ||
            GetChannelItem(channel, kChannelSignalingSystem, image) == 0)
            continue;
        SetChannelSignalingSystem(0, image, channel);
        ++changed;
    }
    return changed;
}
