/*
 * Supplies the tables behind the direct channel page: its rows of controls, their bindings, the
 * radio types that show them and the names of the groups to choose from. The rows pair each group
 * control with its channel control and their accessors, while the bindings leave the values to the
 * dialog. Group names come in two forms, one built from the image as it stands and one that spells
 * out both possible group types for the choice variants.
 */
#include "settings/operation/DirectChSettings.h"

#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "share/DecimalText.h"
#include "zone/ZonePairWords.h"
#include "zone/ZoneSelection.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each row holds the label, the group control and the channel control, then the accessors of both.
// The ids must agree with those in the bindings and the restriction table below.
const DirectChRow kDirectChSettingsRows[kDirectChRowCount] = {
    {2001, 2101, 2105, &GetDirectCh1Group, &SetDirectCh1Group, &GetDirectCh1Channel, &SetDirectCh1Channel},
    {2002, 2102, 2106, &GetDirectCh2Group, &SetDirectCh2Group, &GetDirectCh2Channel, &SetDirectCh2Channel},
    {2003, 2103, 2107, &GetDirectCh3Group, &SetDirectCh3Group, &GetDirectCh3Channel, &SetDirectCh3Channel},
    {2004, 2104, 2108, &GetDirectCh4Group, &SetDirectCh4Group, &GetDirectCh4Channel, &SetDirectCh4Channel},
};

constexpr BindingOverride kDirectChSettingsHandledByDialog{nullptr, nullptr};

// Hidden on radio type 0, open on every other.
constexpr std::uint8_t kNotOnType0[] = {4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// One buffer serves every call of DirectChGroupNames, so a later call overwrites the names an
// earlier one returned. The extra entry is for the end marker.
std::array<ST_DISPDATA, kGroupCount + 1> g_groupNames;

// An LTR group goes by its system's name, any other by its group's.
constexpr const char* kGroupNamePrefix = "Group";
constexpr const char* kSystemNamePrefix = "System";

const char* GroupNamePrefix(bool ltr)
{
    return ltr ? kSystemNamePrefix : kGroupNamePrefix;
}

// Names all groups as if they were of one type, without reading an image. The list has no end
// marker, since a vector knows its size.
std::vector<ST_DISPDATA> NumberedGroupNames(bool ltr)
{
    std::vector<ST_DISPDATA> names;
    for (int group = 0; group < kGroupCount; ++group)
        names.push_back({group, NumberedText(GroupNamePrefix(ltr), group + 1), {}});
    return names;
}

} // namespace

std::span<const DirectChRow> DirectChRows()
{
    return kDirectChSettingsRows;
}

std::span<const ControlBinding> DirectChBindings()
{
    static const ControlBinding rows[] = {
        {.controlId = 2101, .override = &kDirectChSettingsHandledByDialog},
        {.controlId = 2102, .override = &kDirectChSettingsHandledByDialog},
        {.controlId = 2103, .override = &kDirectChSettingsHandledByDialog},
        {.controlId = 2104, .override = &kDirectChSettingsHandledByDialog},
        {.controlId = 2105, .override = &kDirectChSettingsHandledByDialog},
        {.controlId = 2106, .override = &kDirectChSettingsHandledByDialog},
        {.controlId = 2107, .override = &kDirectChSettingsHandledByDialog},
        {.controlId = 2108, .override = &kDirectChSettingsHandledByDialog},
    };
    return rows;
}

// Each row's label, group and channel, so each direct channel prints as one line.
const RestrictionEntry DirectChRestrictionTable[] = {
    {2001, 0, kNotOnType0},
    {2101, 1, kNotOnType0},
    {2105, 1, kNotOnType0},
    {2002, 0, kNotOnType0},
    {2102, 1, kNotOnType0},
    {2106, 1, kNotOnType0},
    {2003, 0, kNotOnType0},
    {2103, 1, kNotOnType0},
    {2107, 1, kNotOnType0},
    {2004, 0, kNotOnType0},
    {2104, 1, kNotOnType0},
    {2108, 1, kNotOnType0},
    {kRestrictionTableEnd, 0, nullptr},
};

// The prefix is chosen group by group from the type stored in the image, so the names have to be
// fetched again once a group's type changes. Values count from 0 and names from 1: value 2 carries
// number 3.
const ST_DISPDATA* DirectChGroupNames(const Byte* image)
{
    for (int group = 0; group < kGroupCount; ++group)
        g_groupNames[static_cast<std::size_t>(group)] = {
            group, NumberedText(GroupNamePrefix(GetGroupType(group, image) == kGroupTypeLtr), group + 1), {}};
    // Readers of the bare pointer get no length, so this entry marks where the list stops.
    g_groupNames[kGroupCount] = {kOptionTableEnd, {}, {}};
    return g_groupNames.data();
}

std::vector<ChoiceVariant> DirectChChoiceVariants()
{
    // A group's type is known only from an image, so both namings are given, each with the
    // condition under which it holds. All four rows share them, led by the Disable entry.
    const ZonePairGroupNames names[] = {{NumberedGroupNames(false), "not an LTR group"},
                                        {NumberedGroupNames(true), "an LTR group"}};
    std::vector<ChoiceVariant> variants;
    for (const DirectChRow& row : kDirectChSettingsRows)
        AddLeadRowPairVariants(variants, row.groupId, row.channelId, {kZoneRowDisable, "Disable", {}}, names);
    return variants;
}
