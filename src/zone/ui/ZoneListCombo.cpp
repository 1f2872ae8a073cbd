#include "zone/ui/ZoneListCombo.h"

#include "core/CoreHooks.h"
#include "image/FlashPage0Items.h"
#include "share/LanguageText.h"

#include <algorithm>

namespace {

constexpr int kSpecialRowCount = kGroupSlotCount + 1; // "Disable" and the 32 rows

bool IsSlot(int value)
{
    return value >= 0 && value < kGroupSlotCount;
}

ST_DISPDATA DisableRow()
{
    return {kZoneRowDisable, TranslateFixedText("Disable"), {}};
}

} // namespace

// --- ZoneListCombo ----------------------------------------------------------------------------------------

ZoneListCombo::ZoneListCombo(ChListCombo* channelCombo, QWidget* parent)
    : DynamicItemChangeComboBox(parent), channelCombo(channelCombo)
{
}

void ZoneListCombo::Attach(const ST_DISPDATA* names, Byte* radioImage)
{
    image = radioImage;
    groupNames = names;
    const ZoneGroupState state = ReadZoneGroupState(image);
    groupType = state.groupType;
    ltrGroupEmpty = state.ltrGroupEmpty;
    channelCombo->Attach(0, image);
    BuildGroupRows();
    SetItemTable(items.data());
    channelCombo->SelectGroup(0, false);
}

void ZoneListCombo::BuildGroupRows()
{
    ZoneGroupState state{std::clamp(GetMaxGroup(image), 0, kGroupCount), groupType, ltrGroupEmpty};
    groupCount = state.groupCount;
    items = MakeNotUsedRows();
    pri1Group = -1;
    std::size_t next = 0;
    for (int group = 0; group < groupCount; ++group) {
        if (!IsZoneGroupListed(state, image, group))
            continue;
        bool holdsPri1 = false;
        channelCombo->LoadGroupRows(group, holdsPri1);
        if (pri1Group < 0 && holdsPri1)
            pri1Group = group;
        const ST_DISPDATA& name = groupNames[group];
        items[next++] = {name.value, ZoneGroupRowText(image, group, name.text), {}};
    }
}

void ZoneListCombo::HideNotUsedRows(int rows)
{
    for (int row = 0; row < std::min(rowCount, rows); ++row)
        if (sourceTable[row].value == kZoneRowNotUsed)
            visible[static_cast<std::size_t>(row)] = false;
}

void ZoneListCombo::RebuildItems()
{
    HideNotUsedRows(kGroupSlotCount);
    DynamicItemChangeComboBox::RebuildItems();
}

bool ZoneListCombo::OnSelectionChanged()
{
    const int group = GetSelectedValue();
    bool slotShown = false;
    switch (mode) {
    case kZoneModeSelect:
    case kZoneModeFirstGroup:
        slotShown = channelCombo->SelectGroup(group, keepChannelSelection);
        break;
    case kZoneModePri1:
        slotShown = channelCombo->SelectPri1Only(group, keepChannelSelection);
        break;
    default:
        channelCombo->SelectGroup(-1, keepChannelSelection);
        break;
    }
    const int refusal = ZoneSelectionRefusal(mode, group, slotShown);
    if (refusal == 0) {
        selectedGroup = group;
        return true;
    }
    if (warningsEnabled)
        ShowMessage(refusal, {}, kMbOk | kMbIconWarning);
    setEnabled(false);
    channelCombo->setEnabled(false);
    return false;
}

void ZoneListCombo::RebuildGroupRows()
{
    items = MakeNotUsedRows();
    pri1Group = -1;
    channelCombo->ResetFromImage(image);
    BuildGroupRows();
    SetItemTable(items.data());
    const bool savedWarnings = warningsEnabled;
    warningsEnabled = false;
    SetMode(mode == kZoneModeSelect || mode == kZoneModePri1 || mode == kZoneModePri2 ||
                    mode == kZoneModeFirstGroup
                ? mode
                : kZoneModeDisabled,
            false);
    warningsEnabled = savedWarnings;
}

bool ZoneListCombo::SetMode(int newMode, bool keep)
{
    // A refused mode falls back with keep to the slot shown now, also where the page selected it silently.
    if (!keep)
        channelCombo->RememberShownSlot();
    mode = newMode;
    const ZoneComboModeRule& rule = ZoneComboModeRuleOf(mode);
    setEnabled(rule.groupEnabled);
    channelCombo->setEnabled(rule.channelEnabled);
    if (rule.channelCleared)
        channelCombo->SetCurSel(-1);
    const int rows = std::min(rowCount, kGroupSlotCount);
    for (int row = 0; row < rows; ++row) {
        const int value = sourceTable[row].value;
        const bool pri2Usable = mode == kZoneModePri2 && value >= 0 && value < kGroupCount &&
                                HasUsablePri2(image, channelCombo->channelCapacity,
                                              groupType[static_cast<std::size_t>(value)], value);
        visible[static_cast<std::size_t>(row)] =
            IsZoneRowShownInMode(mode, row, value, pri1Group, pri2Usable);
    }
    RebuildItems();
    return Revalidate(keep);
}

bool ZoneListCombo::SetSelectMode(bool keep)
{
    return SetMode(kZoneModeSelect, keep);
}

bool ZoneListCombo::SetPri1Mode(bool keep)
{
    return SetMode(kZoneModePri1, keep);
}

bool ZoneListCombo::SetPri2Mode(bool keep)
{
    return SetMode(kZoneModePri2, keep);
}

bool ZoneListCombo::SetFirstGroupMode(bool keep)
{
    return SetMode(kZoneModeFirstGroup, keep);
}

bool ZoneListCombo::SetDisabledMode(bool keep)
{
    return SetMode(kZoneModeDisabled, keep);
}

bool ZoneListCombo::Revalidate(bool keep)
{
    if (!keep)
        return OnSelectionChanged();
    const bool savedWarnings = warningsEnabled;
    const int savedGroup = selectedGroup;
    warningsEnabled = false;
    keepChannelSelection = true;
    const bool accepted = OnSelectionChanged();
    selectedGroup = savedGroup;
    warningsEnabled = savedWarnings;
    if (accepted) {
        // The previous group's slots are listed again: the remembered slot must survive that too.
        SelectValue(selectedGroup);
        OnSelectionChanged();
        channelCombo->SelectValue(channelCombo->selectedValue);
    }
    keepChannelSelection = false;
    return accepted;
}

// --- The Direct CH pair -----------------------------------------------------------------------------------

bool DirectChUsedChannels::IsUsed(int group, int slot) const
{
    return group >= 0 && group < kGroupCount && IsSlot(slot) &&
           used[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)];
}

void DirectChUsedChannels::Set(int group, int slot, bool on)
{
    if (group >= 0 && group < kGroupCount && IsSlot(slot))
        used[static_cast<std::size_t>(group)][static_cast<std::size_t>(slot)] = on;
}

void ZoneListCombo_DirectCHSpecial::Attach(const ST_DISPDATA* names, Byte* radioImage)
{
    ZoneListCombo::Attach(names, radioImage);
    specialItems[0] = LeadRow();
    std::copy(items.begin(), items.end(), specialItems.begin() + 1);
    SetItemTable(specialItems.data());
    channelCombo->SelectGroup(0, false);
}

ST_DISPDATA ZoneListCombo_DirectCHSpecial::LeadRow() const
{
    return DisableRow();
}

void ZoneListCombo_DirectCHSpecial::RebuildItems()
{
    HideNotUsedRows(kSpecialRowCount);
    DynamicItemChangeComboBox::RebuildItems();
}

ChListCombo_DirectCHSpecial::ChListCombo_DirectCHSpecial(DirectChUsedChannels& usedChannels, QWidget* parent)
    : ChListCombo(parent), usedChannels_(usedChannels)
{
}

ChListCombo_DirectCHSpecial::~ChListCombo_DirectCHSpecial() = default;

bool ChListCombo_DirectCHSpecial::SelectGroup(int zone, bool keep)
{
    const bool disable = zone == kZoneRowDisable;
    if (!disable && (zone < 0 || zone >= kGroupCount)) {
        std::fill(visible.begin(), visible.end(), false);
        DynamicItemChangeComboBox::RebuildItems();
        return false;
    }
    currentGroup = zone;
    specialItems.fill({kOptionTableEnd, {}, {}});
    specialItems[0] = LeadRow();
    std::size_t next = 1;
    if (!disable) {
        const ZoneRowTable& rows = zoneRows[static_cast<std::size_t>(zone)];
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            const ST_DISPDATA& row = rows[static_cast<std::size_t>(slot)];
            const bool ownChoice = choiceGroup == zone && choiceSlot == row.value;
            if (ownChoice || !usedChannels_.IsUsed(zone, slot))
                specialItems[next++] = row;
        }
    }
    SetItemTable(specialItems.data());
    ShowGroupRows(keep);
    return true;
}

ST_DISPDATA ChListCombo_DirectCHSpecial::LeadRow() const
{
    return DisableRow();
}

void ChListCombo_DirectCHSpecial::ReleaseChoice()
{
    usedChannels_.Set(choiceGroup, choiceSlot, false);
}

bool ChListCombo_DirectCHSpecial::OnSelectionChanged()
{
    ReleaseChoice();
    const int value = GetSelectedValue();
    choiceGroup = currentGroup;
    choiceSlot = value;
    usedChannels_.Set(choiceGroup, choiceSlot, true);
    selectedValue = value;
    return true;
}

void ChListCombo_DirectCHSpecial::RebuildItems()
{
    for (int row = 0; row < std::min(rowCount, kSpecialRowCount); ++row)
        if (sourceTable[row].value == kZoneRowNotUsed)
            visible[static_cast<std::size_t>(row)] = false;
    DynamicItemChangeComboBox::RebuildItems();
}

bool ChListCombo_DirectCHSpecial::RefreshChannelList()
{
    SelectGroup(currentGroup, false);
    return true;
}

// --- The switch table pair of the accessory connector
// -------------------------------------------------------

std::string ChListCombo_MobileDsub2Special::notUsedText = "Not Used";

ST_DISPDATA ChListCombo_MobileDsub2Special::LeadRow() const
{
    return {kZoneRowDisable, notUsedText, {}};
}

ST_DISPDATA ZoneListCombo_MobileDsub2Special::LeadRow() const
{
    return {kZoneRowDisable, ChListCombo_MobileDsub2Special::notUsedText, {}};
}
