#pragma once
// The "Direct CH" dialog without a window: four rows, each a group (or "Disable") and one of its member
// slots (or "Disable"), the name tables the group combos list, and the restriction table.

#include "frame/SettingsFrame.h"
#include "image/ItemAccessors.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>
#include <vector>

constexpr int kDirectChFormId = 363;
constexpr const char* kDirectChSection = "DirectCH";
constexpr int kDirectChRowCount = 4;
constexpr int kIdcDirectChGroupHeading = 3202;
constexpr int kIdcDirectChChannelHeading = 3203;

// One row: its label, its group and channel combos and the two bytes they store.
struct DirectChRow {
    int labelId;
    int groupId;
    int channelId;
    ItemGetter getGroup;
    ItemSetter setGroup;
    ItemGetter getChannel;
    ItemSetter setChannel;
};
std::span<const DirectChRow> DirectChRows();

// Both combos of every row are loaded and stored by the dialog window through its combo pairs.
std::span<const ControlBinding> DirectChBindings();
extern const RestrictionEntry DirectChRestrictionTable[];

// Row g is "System.." for an LTR group, else "Group..".
const ST_DISPDATA* DirectChGroupNames(const Byte* image);

// What each row's pair lists: "Disable", then the groups that hold a channel and the chosen group's channels.
std::vector<ChoiceVariant> DirectChChoiceVariants();
