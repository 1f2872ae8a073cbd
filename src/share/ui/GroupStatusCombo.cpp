#include "share/ui/GroupStatusCombo.h"

#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"

namespace {

enum GroupStatus {
    kGroupStatusComboStatusConventional = 0,
    kStatusLtr = 1,
    kStatusPassport = 2,
    kStatusCb = 3,
    kGroupStatusComboStatusKrTrunk = 4
};

// Option unit codes of the boards that carry KR-Trunk.
bool HasKrTrunkUnit(const Byte* image)
{
    const int code = GetEeprom207(image);
    return code == 0x83 || code == 0x84;
}

} // namespace

void GroupStatusCombo::SetZoneCombo(ComboControl* combo, const ST_DISPDATA* groupNumbers)
{
    zoneCombo = combo;
    groupNumbers_ = groupNumbers;
}

void GroupStatusCombo::Attach(const ST_DISPDATA* statusTable, Byte* radioImage)
{
    SetItemTable(statusTable);
    image = radioImage;
    if (!IsLtrAvailable(image))
        HideItem(kStatusLtr);
    HideItem(kStatusPassport);
    HideItem(kStatusCb);
    if (!HasKrTrunkUnit(image))
        HideItem(kGroupStatusComboStatusKrTrunk);
    RebuildItems();
}

int GroupStatusCombo::SelectedGroup() const
{
    return groupNumbers_ != nullptr ? GetComboSelValue(zoneCombo, groupNumbers_) : -1;
}

bool GroupStatusCombo::OnSelectionChanged()
{
    const int status = GetSelectedValue();
    const int group = SelectedGroup();
    if (status == lastStatus)
        return true;
    lastStatus = status;
    // Without a group (or a status) shown there is nothing to store into.
    if (image == nullptr || group < 0 || group >= kGroupCount || status < 0)
        return true;
    if (CompareFirmwareVersion(image, 9, 0, 0) < 0)
        SetOldGroupTypeBit(group, image, status != kGroupStatusComboStatusKrTrunk ? 1 : 0);
    else
        SetEepromItem(kEepromGroupTypeNew, image, 1, group, status);
    ValidatePriorityChannel(image);
    FinishGroupChange(group);
    return true;
}

void GroupStatusCombo::UpdateFromGroup()
{
    Attach(sourceTable, image);
    const int group = SelectedGroup();
    if (image == nullptr || group < 0 || group >= kGroupCount)
        return;
    const int status = GetGroupType(group, image);
    int position = 0;
    for (int row = 0; rows[static_cast<std::size_t>(row)].value != kOptionTableEnd; ++row) {
        if (rows[static_cast<std::size_t>(row)].value == status) {
            position = row;
            break;
        }
    }
    SetCurSel(position);
    lastStatus = status;
    FinishGroupChange(group);
}

void GroupStatusCombo::FinishGroupChange(int group)
{
    if (IsGroupLimitedTo16(group, image))
        CompactGroupMembers(image, group);
    if (statusChanged_)
        statusChanged_();
}
