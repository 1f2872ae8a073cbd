#pragma once
// What a group-and-channel pair offers, in the help's words: which of the pair's combos each choice of the
// field that sets its selection mode enables, and what the group and channel combos list in each mode. The
// words follow the mode rules of zone/ZoneSelection.h and the field's values come from the window's own
// mapping of a choice to a mode, so a page states what the window does.

#include "image/FieldRefusal.h"
#include "image/OptionTable.h"
#include "image/RuleGate.h"

#include <span>
#include <string>
#include <vector>

// The field that puts a pair into its modes, as a window has it.
struct ZonePairModeField {
    std::string name;           // as a page names it: "Emergency Channel", "the row's Scan Revert CH"
    const ST_DISPDATA* options; // the field's choices
    int (*modeOf)(int value);   // the window's mapping of a choice to a ZoneComboMode
};

// A line for each mode the field sets, for the group combo (`groupId`) and the channel combo (`channelId`):
// "while Emergency Channel is Select CH, it lists the groups up to Max Group (Hardware) that hold a channel
// in use". `groupName` names the group combo in the channel combo's lines.
void AddZonePairModeVariants(std::vector<ChoiceVariant>& variants, int groupId, int channelId,
                             const ZonePairModeField& field, const std::string& groupName);

// What the field's choices are refused with (ZoneSelectionRefusal): for each message, the choices whose modes
// find nothing to offer, what they miss, and that the field goes back to the choice it held.
void AddZonePairRefusals(FieldRefusals& refusals, int fieldId, const ZonePairModeField& field);

// The names a lead-row pair's group combo gives the groups of one kind.
struct ZonePairGroupNames {
    std::vector<ST_DISPDATA> names; // by group, 0-31
    std::string kind;               // "an LTR group" where only such groups go by them; "": every group
};

// The pair of a table of channels whose rows share their choices (Direct CH, the accessory switch table):
// always in the free choice, both combos lead with `leadRow` ("Disable", "Not Used"), the group combo then
// lists the groups that hold a channel in use and the channel combo the chosen group's channels that no
// other row has chosen.
void AddLeadRowPairVariants(std::vector<ChoiceVariant>& variants, int groupId, int channelId,
                            const ST_DISPDATA& leadRow, std::span<const ZonePairGroupNames> groupNames);
