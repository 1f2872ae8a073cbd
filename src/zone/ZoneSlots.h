#pragma once
// The member slots of the conventional groups: 32 per group, each a 0-based channel number or
// kEmptyGroupSlot. Groups 0-7 keep theirs in the EEPROM part, groups 8-31 on flash page 0x39; callers name
// the group and slot and never the place. A group or slot out of range reads as empty and is never written.

#include "image/RadioImage.h"

#include <string_view>

constexpr int kLimitedZoneSlots = 16;
constexpr int kNoPri2Slot = 0xFF;

int ReadZoneMember(const Byte* image, int group, int slot);
void WriteZoneMember(Byte* image, int group, int slot, int channel);

bool IsZoneGroup(int group);
bool IsZoneSlot(int slot);

// --- The conventional zone list's rules
// ---------------------------------------------------------------------

// Rows of the conventional zone list: 16 on a 16-position channel selector, else 32, never more than the
// channels the radio has (capacity x 8 as it stands).
int ConventionalZoneRowCount(const Byte* image);
int ConventionalZoneChannelCount(const Byte* image);

// A slot is shown empty when it holds no channel below the channel count.
bool IsZoneMemberShown(int member, int channelCount);

enum class ZoneAssignResult {
    Stored,
    Refused, // the slot keeps its member; the row shows it again
};
// Stores a List text into the slot: the channel number shown (channel + 1), or "" for no channel. An empty
// text empties the slot, except while the person is still typing (`typing`): then nothing changes. A number
// that names no channel of the radio (0, beyond the channel count, not a number) or a channel that does
// not exist (its empty bit is set) is refused. The group-empty bits follow every write.
ZoneAssignResult AssignZoneListText(Byte* image, int group, int slot, std::string_view text, bool typing);

// The slot's scan-list mark: on when the slot is scanned.
bool IsZoneSlotScanned(const Byte* image, int group, int slot);
void SetZoneSlotScanned(Byte* image, int group, int slot, bool scanned);

// The group's priority-2 slot, kNoPri2Slot for none.
int GetZonePri2Slot(const Byte* image, int group);
void SetZonePri2Slot(Byte* image, int group, int slot);
