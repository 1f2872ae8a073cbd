#include "zone/LtrRfZoneSlots.h"

#include "channel/PllFrequency.h"
#include "image/ChannelRecordItems.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "zone/ZoneChannelCount.h"
#include "zone/ZoneSlots.h"

LtrRfZoneSlots::LtrRfZoneSlots(Byte* image, int group)
    : LtrSystemSlots(image, group, kLtrRfZoneSlotCount),
      channelCount_(image != nullptr ? ZoneChannelCount(image, ChannelCountRule::Only512As640) : 0)
{
}

int LtrRfZoneSlots::Member(int slot) const
{
    if (!IsSlot(slot))
        return -1;
    const int channel = ReadZoneMember(image_, group_, slot);
    return channel < channelCount_ ? channel : -1;
}

int LtrRfZoneSlots::Home() const
{
    return hasGroup_ ? GetFlashItem(group_, kLtrSystemHomeRepeater, image_, kLtrSystemRecordSize) : 0;
}

std::string LtrRfZoneSlots::CellText(int slot, int column) const
{
    if (!IsSlot(slot))
        return {};
    if (column == kLtrRfZoneSlot)
        return SlotNumberText(slot);
    const int channel = Member(slot);
    if (channel < 0)
        return {};
    switch (column) {
    case kLtrRfZoneList:
        return ListTextOf(channel);
    case kLtrRfZoneRxFrequency:
        return MemberFrequencyText(image_, channel, kRx);
    case kLtrRfZoneTxFrequency:
        return MemberFrequencyText(image_, channel, kTx);
    case kLtrRfZoneHome:
        return TickText(Home() == slot);
    default:
        return {};
    }
}

ZoneSlotStore LtrRfZoneSlots::StoreListText(int slot, const std::string& text, bool editorOpen)
{
    const std::optional<int> entry = ListTextEntry(text);
    if (!entry || !IsSlot(slot))
        return ZoneSlotStore::NotAnEntry;
    const bool namesChannel = *entry >= 0 && *entry < channelCount_;
    ZoneSlotStore result = ZoneSlotStore::Kept;
    if (namesChannel ? IsChannelEmpty(*entry, image_) == 0 : !editorOpen) {
        WriteZoneMember(image_, group_, slot, namesChannel ? *entry : kEmptyGroupSlot);
        UpdateGroupEmptyFlags(image_);
        result = ZoneSlotStore::Written;
    }
    // While this is the only slot that may hold a member, the Home stays with it. With other members, a
    // Home whose slot was just emptied moves to the first occupied slot, so the system never shows none.
    if (!AnyOtherMember(slot))
        SetHome(Member(slot) >= 0 ? slot : 0);
    else
        AfterInsertChannels();
    return result;
}

void LtrRfZoneSlots::ToggleHome(int slot)
{
    if (Member(slot) >= 0)
        SetHome(slot);
}

std::string LtrRfZoneSlots::HomeStepWords()
{
    return "make the slot's channel the group's Home (a group has one: it moves here from the slot that held "
           "it, and ticking the Home again keeps it)";
}

void LtrRfZoneSlots::PasteCell(int slot, int column, const std::string& text)
{
    if (column == kLtrRfZoneHome && !IsOneGroupMode(image_) && TickFromText(text))
        ToggleHome(slot);
}

void LtrRfZoneSlots::ResetHome()
{
    for (int slot = 0; slot < SlotCount(); ++slot) {
        if (Member(slot) >= 0) {
            SetHome(slot);
            return;
        }
    }
}

void LtrRfZoneSlots::AfterInsertShift()
{
    if (Home() == kLtrRfZoneSlotCount - 1)
        ResetHome();
}

void LtrRfZoneSlots::BeforeDelete(int slot)
{
    if (IsSlot(slot) && Home() == slot)
        ResetHome();
}

void LtrRfZoneSlots::BeforeMoveUp(int slot)
{
    if (IsSlot(slot + 1) && Home() == slot + 1)
        SetHome(slot);
}

void LtrRfZoneSlots::AfterInsertChannels()
{
    const int home = Home();
    if (home >= kLtrRfZoneSlotCount || Member(home) < 0)
        ResetHome();
}

bool LtrRfZoneSlots::AnyOtherMember(int slot) const
{
    for (int other = 0; other < SlotCount(); ++other) {
        if (other != slot && Member(other) >= 0)
            return true;
    }
    return false;
}

void LtrRfZoneSlots::SetHome(int slot)
{
    if (hasGroup_)
        SetFlashItem(kLtrSystemHomeRepeater, image_, kLtrSystemRecordSize, group_, slot);
}
