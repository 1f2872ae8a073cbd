#include "zone/LtrGroupZoneSlots.h"

#include "image/EepromItems.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "share/CodePage.h"

namespace {

constexpr int kEmptyLtrSlot = 0xFF;

} // namespace

LtrGroupZoneSlots::LtrGroupZoneSlots(Byte* image, int group)
    : LtrSystemSlots(image, group, kLtrGroupZoneSlotCount)
{
}

int LtrGroupZoneSlots::Record(int slot) const
{
    if (!IsSlot(slot))
        return -1;
    const int value = GetFlashItem(group_ * kGroupSlotCount + slot, kLtrGroupMemberSlot, image_, 1);
    return value < kLtrRecordLimit ? value : -1;
}

std::string LtrGroupZoneSlots::CellText(int slot, int column) const
{
    if (!IsSlot(slot))
        return {};
    if (column == kLtrGrpZoneSlot)
        return SlotNumberText(slot);
    const int record = Record(slot);
    if (record < 0)
        return {};
    switch (column) {
    case kLtrGrpZoneList:
        return ListTextOf(record);
    case kLtrGrpZoneTag:
        return TagTextToUtf8(GetLtrGroupTag(image_, record));
    case kLtrGrpZoneRevert:
    case kLtrGrpZoneScan:
        return TickText(IsTicked(slot, column));
    default:
        return {};
    }
}

ZoneSlotStore LtrGroupZoneSlots::StoreListText(int slot, const std::string& text, bool editorOpen)
{
    const std::optional<int> entry = ListTextEntry(text);
    if (!entry || !IsSlot(slot))
        return ZoneSlotStore::NotAnEntry;
    const bool namesRecord = *entry >= 0 && *entry < kLtrRecordLimit;
    if (!namesRecord && editorOpen)
        return ZoneSlotStore::Kept;
    WriteRecord(slot, namesRecord ? *entry : kEmptyLtrSlot);
    return ZoneSlotStore::Written;
}

void LtrGroupZoneSlots::ToggleTick(int slot, int column)
{
    if (Record(slot) < 0 || (column != kLtrGrpZoneRevert && column != kLtrGrpZoneScan))
        return;
    SetTick(slot, column, !IsTicked(slot, column));
}

void LtrGroupZoneSlots::PasteCell(int slot, int column, const std::string& text)
{
    const std::optional<bool> on = TickFromText(text);
    if (on && Record(slot) >= 0 && (column == kLtrGrpZoneRevert || column == kLtrGrpZoneScan))
        SetTick(slot, column, *on);
}

bool LtrGroupZoneSlots::IsTicked(int slot, int column) const
{
    if (column == kLtrGrpZoneRevert)
        return GetEepromItem(kEepromGroupPriority2Slot, group_, image_, 1) == slot;
    return GetEepromBit720(group_ * kGroupSlotCount + slot, image_) == 0;
}

void LtrGroupZoneSlots::SetTick(int slot, int column, bool on)
{
    if (column == kLtrGrpZoneScan) {
        SetEepromBit720(group_ * kGroupSlotCount + slot, image_, on ? 0 : 1);
        return;
    }
    // The revert slot is one per system, fixed in One Group Mode. Turning off a slot that is not the
    // revert leaves the system's revert where it is.
    if (IsOneGroupMode(image_) || on == IsTicked(slot, column))
        return;
    SetEepromItem(kEepromGroupPriority2Slot, image_, 1, group_, on ? slot : kNoRevertSlot);
}

void LtrGroupZoneSlots::WriteRecord(int slot, int value)
{
    SetFlashItem(kLtrGroupMemberSlot, image_, 1, group_ * kGroupSlotCount + slot, value);
}
