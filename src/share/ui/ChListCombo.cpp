#include "share/ui/ChListCombo.h"

#include "channel/ChannelDATA.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "zone/ZoneSelection.h"

#include <algorithm>

ChListCombo::ChListCombo(QWidget* parent)
    : DynamicItemChangeComboBox(parent),
      systemKinds{{{0, "CNV", {}}, {1, "LTR", {}}, {2, "PPT", {}}, {kOptionTableEnd, {}, {}}}}
{
    for (auto& table : zoneRows) {
        std::fill(table.begin(), table.end() - 1, ST_DISPDATA{kNotUsedValue, "Not Used", {}});
        table.back() = {kOptionTableEnd, {}, {}};
    }
}

void ChListCombo::Attach(int zone, Byte* radioImage)
{
    currentZone = zone;
    image = radioImage;
    channelCapacity = GetMaxChannel(image) * 8;
    pri1Channel = GetFlashItem(0, kFlashPri1ChannelHigh, image, 0) * 256 +
                  GetFlashItem(0, kFlashPri1ChannelLow, image, 0);
    pri1LtrRecord = GetFlashItem(0, kFlashLtrPri1Record, image, 0);
    for (int group = 0; group < kGroupCount; ++group)
        groupTypes[static_cast<std::size_t>(group)] = GetGroupType(group, image);
}

void ChListCombo::ResetFromImage(Byte* radioImage)
{
    for (auto& rows : zoneRows) {
        for (int slot = 0; slot < kGroupSlotCount; ++slot)
            rows[static_cast<std::size_t>(slot)] = {kNotUsedValue, "Not Used", {}};
        rows[kGroupSlotCount] = {kOptionTableEnd, {}, {}};
    }
    pri1Slots = {};
    if (radioImage != nullptr)
        image = radioImage;
    channelCapacity = GetMaxChannel(image) * 8;
    pri1Channel = GetFlashItem(0, kFlashPri1ChannelHigh, image, 0) * 256 +
                  GetFlashItem(0, kFlashPri1ChannelLow, image, 0);
    pri1LtrRecord = GetFlashItem(0, kFlashLtrPri1Record, image, 0);
}

void ChListCombo::RebuildItems()
{
    const int count = std::min(rowCount, kGroupSlotCount);
    for (int row = 0; row < count; ++row)
        if (sourceTable[row].value == kNotUsedValue)
            visible[static_cast<std::size_t>(row)] = false;
    DynamicItemChangeComboBox::RebuildItems();
}

bool ChListCombo::OnSelectionChanged()
{
    selectedValue = GetSelectedValue();
    return true;
}

void ChListCombo::LoadGroupRows(int zone, bool& pri1)
{
    pri1 = false;
    if (zone < 0 || zone >= kGroupCount)
        return;
    const auto group = static_cast<std::size_t>(zone);
    const int type = groupTypes[group];
    const SlotRowSource source{image, channelCapacity, type,
                               type == kGroupTypeLtr ? pri1LtrRecord : pri1Channel, systemKinds.data()};
    pri1 = BuildGroupSlotRows(source, zone, zoneRows[group]);
    for (int slot = 0; slot < kGroupSlotCount; ++slot) {
        const int member = GetGroupMemberChannel(image, channelCapacity, type, zone, slot);
        pri1Slots[group][static_cast<std::size_t>(slot)] =
            member != kNoListChannel && member == source.pri1Value;
    }
}

bool ChListCombo::SelectPri1Only(int zone, bool keep)
{
    if (zone < 0 || zone >= kGroupCount)
        return SelectGroup(-1, keep);
    SetItemTable(zoneRows[static_cast<std::size_t>(zone)].data());
    const auto& holdsPri1 = pri1Slots[static_cast<std::size_t>(zone)];
    for (int row = 0; row < std::min(rowCount, kGroupSlotCount); ++row)
        visible[static_cast<std::size_t>(row)] =
            visible[static_cast<std::size_t>(row)] && holdsPri1[static_cast<std::size_t>(row)];
    return ShowGroupRows(keep);
}

void ChListCombo::RememberShownSlot()
{
    if (const int shown = GetSelectedValue(); shown >= 0)
        selectedValue = shown;
}

bool ChListCombo::SelectGroup(int zone, bool keep)
{
    if (zone < 0 || zone >= kGroupCount) {
        std::fill_n(visible.begin(), std::min<std::size_t>(visible.size(), kGroupSlotCount), false);
        DynamicItemChangeComboBox::RebuildItems();
        return false;
    }
    SetItemTable(zoneRows[static_cast<std::size_t>(zone)].data());
    return ShowGroupRows(keep);
}

bool ChListCombo::ShowGroupRows(bool keep)
{
    RebuildItems();
    const int kept = selectedValue;
    OnSelectionChanged();
    if (keep)
        selectedValue = kept;
    const auto used = visible.begin() +
                      std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(visible.size()), kGroupSlotCount);
    return std::any_of(visible.begin(), used, [](bool shown) { return shown; });
}
