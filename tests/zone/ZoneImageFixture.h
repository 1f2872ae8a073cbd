#pragma once
// Small images for the zone tests: an erased image with the group count, capacity and display type set,
// then groups, members, channels in use and Pri channels set one by one.

#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/LtrItems.h"
#include "image/ScanGroupItems.h"
#include "support/BlankImage.h"

#include <memory>
#include <string>

namespace zone_test {

constexpr int kConventional = 0;
constexpr int kLtr = 1;
constexpr int kKrTrunk = 4;

inline std::unique_ptr<RadioImage> MakeZoneImage(int groups, int capacity, int displayType = 1)
{
    auto image = MakeBlankImage();
    SetMaxGroup(image->data(), groups);
    SetMaxChannel(image->data(), capacity);
    SetDisplayType(image->data(), displayType);
    SetChannelSelectorType(image->data(), 0);
    SetOneGroupMode(image->data(), 0);
    SetRotarySwAction(image->data(), 0);
    return image;
}

inline void UseChannel(RadioImage& image, int channel)
{
    SetFlashBitMsb(channel, kChannelAllocationBits, image.data(), 0);
}

inline void UseGroup(RadioImage& image, int group, int type = kConventional)
{
    SetFlashBitMsb(group, kGroupAllocationBits, image.data(), 0);
    SetEepromItem(kEepromGroupTypeNew, image.data(), 1, group, type);
}

inline void SetMember(RadioImage& image, int group, int slot, int channel)
{
    if (group < kLowerGroupCount)
        SetGroupMember(group, channel, image.data(), slot);
    else
        SetUpperGroupMember(group, channel, image.data(), slot);
}

inline int Member(const RadioImage& image, int group, int slot)
{
    return group < kLowerGroupCount ? GetGroupMember(group, image.data(), slot)
                                    : GetUpperGroupMember(group, image.data(), slot);
}

inline void SetLtrSlot(RadioImage& image, int group, int slot, int record)
{
    SetFlashItem(kLtrGroupMemberSlot, image.data(), 1, group * kGroupSlotCount + slot, record);
}

inline void SetPri1Channel(RadioImage& image, int channel)
{
    SetFlashItem(kFlashPri1ChannelLow, image.data(), 0, 0, channel & 0xFF);
    SetFlashItem(kFlashPri1ChannelHigh, image.data(), 0, 0, channel >> 8);
}

inline void SetPri2Slot(RadioImage& image, int group, int slot)
{
    SetEepromItem(kEepromGroupPriority2Slot, image.data(), 1, group, slot);
}

// 32 conventional groups of 640 channels, all in use; group 6 is LTR, group 7 KR-Trunk, group 9 Passport.
// Every slot s of group g holds channel (g x 32 + s) mod 640, scan on; no Pri-2.
inline std::unique_ptr<RadioImage> MakeFullImage()
{
    auto image = MakeZoneImage(32, 80, 2);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        UseChannel(*image, channel);
        SetChannelTag(image->data(), channel, "CH" + std::to_string(channel + 1));
    }
    for (int group = 0; group < kGroupCount; ++group) {
        UseGroup(*image, group, group == 6 ? kLtr : group == 7 ? kKrTrunk : group == 9 ? 2 : kConventional);
        SetPri2Slot(*image, group, 0xFF);
        SetGroupTag(image->data(), group, "ZONE" + std::to_string(group + 1));
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            SetMember(*image, group, slot, (group * kGroupSlotCount + slot) % kChannelCount);
            SetEepromBit720(group * kGroupSlotCount + slot, image->data(), 0);
        }
    }
    return image;
}

} // namespace zone_test
