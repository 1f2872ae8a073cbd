#pragma once
// The rules behind the group and channel selection combos, without a window: which groups are listed and
// how their rows and slot rows read, which rows each selection mode offers, which combos it enables, and
// when a choice is refused with which message. The combos (ZoneListCombo, ChListCombo) only show what these
// rules decide. The combos read the image and never write it.

#include "image/OptionTable.h"
#include "image/RadioImage.h"

#include <array>
#include <span>
#include <string>

constexpr int kZoneRowNotUsed = 254;
constexpr int kZoneRowDisable = 255;
constexpr int kNoPriorityChStringId = 33050; // "No Priority CH!"
constexpr int kNoActiveChStringId = 33051;   // "No Active CH!"

// Option tables of one group's slots and of the groups: 32 rows and the end row.
using ZoneRowTable = std::array<ST_DISPDATA, kGroupSlotCount + 1>;

enum ZoneComboMode : int {
    kZoneModeSelect = 0,
    kZoneModePri1 = 1,
    kZoneModePri2 = 2,
    kZoneModeFirstGroup = 3,
    kZoneModeDisabled = 4,
};

// What a mode does to the two combos.
struct ZoneComboModeRule {
    ZoneComboMode mode;
    bool groupEnabled;
    bool channelEnabled;
    bool channelCleared; // the channel combo is emptied and keeps no selection
};
const ZoneComboModeRule& ZoneComboModeRuleOf(int mode);

// A table whose 32 rows are "Not Used", then the end row.
ZoneRowTable MakeNotUsedRows();

// Display types 2, 5 and 6 show a tag after every group and slot label.
bool ZoneRowsShowTags(const Byte* image);

// What a group's slot rows are built from.
struct SlotRowSource {
    const Byte* image = nullptr;
    int channelCount = 0;
    int groupType = 0;
    int pri1Value = 0xFFFF;                 // the Pri-1 channel, or the Pri-1 LTR record in an LTR group
    const ST_DISPDATA* kindTable = nullptr; // the label prefixes by group type ("CNV", "LTR", "PPT")
};

// Writes the 32 slot rows of the group: slot s is {s, "CNV-L05"} (with " :tag" where tags show) when it holds
// a usable channel (or LTR record), else "Not Used". True when a slot holds the Pri-1 value. Row texts are
// UTF-8, like every text a combo shows; tags are converted from their display code page.
bool BuildGroupSlotRows(const SlotRowSource& source, int group, ZoneRowTable& rows);

// What the group combo reads once when it is attached.
struct ZoneGroupState {
    int groupCount = 0; // the max-group item, at most 32
    std::array<int, kGroupCount> groupType{};
    std::array<bool, kGroupCount> ltrGroupEmpty{}; // no LTR slot byte of the group names a record
};
ZoneGroupState ReadZoneGroupState(const Byte* image);

// An LTR group is listed when one of its slots names a record, any other when its empty bit is clear.
bool IsZoneGroupListed(const ZoneGroupState& state, const Byte* image, int group);

// "%s" of the name, or "%s :%s" with the group's tag where tags show.
std::string ZoneGroupRowText(const Byte* image, int group, const std::string& name);

// Mode 2 lists a group whose Pri-2 slot byte is a slot 0-31 holding a usable channel.
bool HasUsablePri2(const Byte* image, int channelCount, int groupType, int group);

// Whether the mode shows the group row at `position` (0 = the lowest listed group) with the value.
// `pri2Usable` is HasUsablePri2 for the row's group.
bool IsZoneRowShownInMode(int mode, int position, int value, int pri1Group, bool pri2Usable);

// The message a group choice is refused with, 0 when it is accepted. `group` is the chosen value (-1 for
// none); `slotShown` whether the channel combo now shows a slot.
int ZoneSelectionRefusal(int mode, int group, bool slotShown);
