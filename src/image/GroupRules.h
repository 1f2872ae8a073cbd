#pragma once
// Group membership and the Pri-1 channel. The same relations live in several places of the image (member
// slots, allocation bits, group types, capacity, the two Pri-1 forms); these rules bring them back in line
// after a channel is deleted, after a load or upload, before a download and when a page changes a group.
//
// Counts read from the image (capacity, group count) are clamped to the image's real bounds before they
// index anything, so a crafted file cannot make a rule write outside its records.

#include "image/RadioImage.h"

constexpr int kGroupTypeLtr = 1;
constexpr int kLtrRecordLimit = 250; // LTR record numbers run from 0 to 249
constexpr int kNoLtrSlot = 255;      // FindLtrRecordSlot's answer when the record is in no LTR group

// The group's type 0-14: the high nibble of EEPROM 0x880 + group (15 reads as 0), or before firmware 1.09 the
// 0x870 bit (1 = type 0, 0 = type 4).
int GetGroupType(int group, const Byte* image);

// min(8 x capacity, 16 with channel selector type 2 else 32).
int GetMaxGroupMembers(const Byte* image);

// Recomputes the 32 group-empty bits from the group count and all 32 slots of each group.
void UpdateGroupEmptyFlags(Byte* image);

// Empties every slot of all 32 groups that holds the channel; nothing for a channel of 640 or above.
void RemoveChannelFromGroups(Byte* image, int channel);

// Empties every slot beyond GetMaxGroupMembers, holding a channel beyond the capacity (512 counting as 640)
// or a channel that does not exist, and every slot of the groups from the group count on.
void PurgeInvalidGroupMembers(Byte* image);

// Marks every channel from the capacity (512 counting as 640) up to 639 as empty.
void MarkChannelsBeyondCapacityEmpty(Byte* image);

// Moves the group's members to the front in slot order, keeps the first 16 and empties the rest.
void CompactGroupMembers(Byte* image, int group);

// A KR-Trunk group, and every group while the rotary switch selects groups, takes 16 members, which the
// zone information pane keeps packed in front (CompactGroupMembers) whenever it shows the group.
bool IsGroupLimitedTo16(int group, const Byte* image);
// Packs the members of every group in use that is limited to 16, as showing each of them would.
void CompactLimitedGroups(Byte* image);

// True when a group in use holds the channel within its first GetMaxGroupMembers slots. Where LTR is
// available, LTR-type groups hold record numbers, not channels, and are skipped.
bool IsChannelInAnyGroup(const Byte* image, int channel);

// The first slot of an LTR-type group holding the record; both outputs kNoLtrSlot when none.
void FindLtrRecordSlot(const Byte* image, int record, int& group, int& slot);

bool IsLtrRecordInGroup(int record, const Byte* image);

// The first group of type 0 or 4; -1 when none.
int FindFirstConventionalGroup(const Byte* image);

// Sets Pri-1 in the conventional or the LTR form (which clears the other form), or cancels that form when the
// number is 0xFFFF.
void SetPriorityChannel(bool conventional, int number, Byte* image);

// Keeps at most one Pri-1 form that still stands, the conventional one first.
void ValidatePriorityChannel(Byte* image);
