#pragma once
// A small image for the preparation and power-on tests: erased memory with a few groups and channels in use,
// built byte by byte so a test shows exactly what it relies on.

#include "support/BlankImage.h"

constexpr int kPage0 = 0x1000;
constexpr int kPage1 = 0x1200;
constexpr int kAllocationPage = 0xAC00;  // flash page 0x4E: channel-empty bits, then group-empty bits at 0x80
constexpr int kUpperMemberPage = 0x8200; // flash page 0x39: member slots of groups 8-31
constexpr int kAlignPage = 0xAE00;       // flash page 0x4F
constexpr int kDefaultAlignPage = 0xB000; // flash page 0x50
constexpr int kChannelRecords = 0xC000;   // flash page 0x58, 64 bytes a channel

class CraftedImage {
public:
    // `groups` groups in use and 8 x `capacity` channels; every slot and channel empty; 1 Group Mode off.
    explicit CraftedImage(int groups = 4, int capacity = 2) : image_(MakeBlankImage())
    {
        At(kPage0 + 0x1C) = static_cast<Byte>(groups);
        At(kPage0 + 0x1D) = static_cast<Byte>(capacity);
        At(kPage1 + 0x10C) &= static_cast<Byte>(~0x02);
    }

    Byte& At(int offset) { return (*image_)[static_cast<std::size_t>(offset)]; }
    Byte* data() { return image_->data(); }
    RadioImage& image() { return *image_; }

    int Word(int offset) { return At(offset) | At(offset + 1) << 8; }
    void PutWord(int offset, int value)
    {
        At(offset) = static_cast<Byte>(value & 0xFF);
        At(offset + 1) = static_cast<Byte>(value >> 8 & 0xFF);
    }

    static int MemberOffset(int group, int slot)
    {
        return group < 8 ? 0x4E0 + 64 * group + 2 * slot : kUpperMemberPage + 64 * (group - 8) + 2 * slot;
    }
    int Member(int group, int slot) { return Word(MemberOffset(group, slot)); }

    // Puts the channel in the slot, marks the channel in use and the group not empty.
    void AddMember(int group, int slot, int channel)
    {
        PutWord(MemberOffset(group, slot), channel);
        if (channel < 640)
            SetChannelInUse(channel);
        At(kAllocationPage + 0x80 + group / 8) &= static_cast<Byte>(~(0x80 >> group % 8));
    }
    void SetChannelInUse(int channel)
    {
        At(kAllocationPage + channel / 8) &= static_cast<Byte>(~(0x80 >> channel % 8));
    }
    void MarkGroupNotEmpty(int group)
    {
        At(kAllocationPage + 0x80 + group / 8) &= static_cast<Byte>(~(0x80 >> group % 8));
    }
    bool GroupEmptyBit(int group)
    {
        return (At(kAllocationPage + 0x80 + group / 8) & (0x80 >> group % 8)) != 0;
    }

    void SetPowerOn(int condition, int group, int slot)
    {
        At(kPage1 + 0x100) = static_cast<Byte>(condition);
        At(kPage1 + 0x101) = static_cast<Byte>(group);
        At(kPage1 + 0x102) = static_cast<Byte>(slot);
    }
    void SetPri1(int channel) { PutWord(kPage1 + 0x103, channel); }

private:
    std::unique_ptr<RadioImage> image_;
};
