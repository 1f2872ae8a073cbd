#include "zone/ZoneInfo.h"

#include "core/DialogControls.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// Rows "01" to "32", built once for the whole run.
std::array<ST_DISPDATA, kGroupCount + 1> MakeGroupNumberRows()
{
    std::array<ST_DISPDATA, kGroupCount + 1> rows{};
    for (int group = 0; group < kGroupCount; ++group) {
        char text[4];
        std::snprintf(text, sizeof text, "%02d", group + 1);
        rows[static_cast<std::size_t>(group)] = {group, text, {}};
    }
    rows[kGroupCount] = {kOptionTableEnd, {}, {}};
    return rows;
}

template <std::uint8_t code>
constexpr std::uint8_t kEveryCode[kRestrictionCodeCount] = {code, code, code, code, code, code, code, code,
                                                            code, code, code, code, code, code, code};

constexpr const std::uint8_t* kFree = kEveryCode<kRestrictNone>;
constexpr const std::uint8_t* kEnableRule = kEveryCode<kRestrictEnableRule>;
constexpr const std::uint8_t* kShowRule = kEveryCode<kRestrictShowRule>;

bool IsTagDisplay(int displayType)
{
    return displayType == 2 || displayType == 5 || displayType == 6;
}

} // namespace

ST_DISPDATA GroupNumberTable[kGroupCount + 1];
ST_DISPDATA GroupStatusTable[6] = {
    {0, "Conventional", {}}, {1, "LTR", {}},      {2, "Passport", {}},
    {3, "CB", {}},           {4, "KR-Trunk", {}}, {kOptionTableEnd, {}, {}},
};

namespace {
// Fills GroupNumberTable before main, like the other tables built at start-up.
const bool kGroupNumbersBuilt = [] {
    const auto rows = MakeGroupNumberRows();
    std::copy(rows.begin(), rows.end(), GroupNumberTable);
    return true;
}();
} // namespace

const RestrictionEntry ZoneInfoRestrictionTable[] = {
    {kIdcZoneGroupLabel, 0, kFree},         {kIdcZoneGroup, 1, kFree},
    {kIdcZoneTagLabel, 0, kShowRule},       {kIdcZoneTag, 1, kShowRule},
    {kIdcZoneAnnounceLabel, 0, kShowRule},  {kIdcZoneAnnounce, 1, kShowRule},
    {kIdcZoneGroupScanLabel, 0, kShowRule}, {kIdcZoneGroupScan, 1, kShowRule},
    {kIdcZoneStatusLabel, 0, kEnableRule},  {kIdcZoneStatus, 1, kEnableRule},
    {kRestrictionTableEnd, 0, nullptr},
};

int ZoneInfoGroupCount(const Byte* image)
{
    return std::clamp(GetMaxGroup(image), 0, kGroupCount);
}

bool ShowsGroupTag(const Byte* image)
{
    return IsTagDisplay(GetDisplayType(image));
}

bool IsGroupAnnounceOn(const Byte* image, int group)
{
    return GetEepromItem(kEepromGroupAnnounce, group, image, 1) == 1;
}

void SetGroupAnnounceOn(Byte* image, int group, bool on)
{
    SetEepromItem(kEepromGroupAnnounce, image, 1, group, on ? 1 : 0);
}

bool IsGroupInGroupScan(const Byte* image, int group)
{
    return GetEepromBit820(image, group) == 0;
}

void SetGroupInGroupScan(Byte* image, int group, bool on)
{
    SetEepromBit820(image, group, on ? 0 : 1);
}

int StepZoneIndex(int index, int count, int step)
{
    if (count <= 0)
        return -1;
    const int next = index + step;
    if (next >= count)
        return 0;
    if (next < 0)
        return count - 1;
    return next;
}

int CZoneList_Restraction::ShowControl(int controlId, bool shown, bool enabled)
{
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    if (control != nullptr) {
        control->ShowWindow(shown);
        control->EnableWindow(shown && enabled);
    }
    return shown ? 1 : 0;
}

void CZoneList_Restraction::ApplyEnableRule(int controlId)
{
    if (controlId != kIdcZoneStatusLabel && controlId != kIdcZoneStatus)
        return;
    if (!IsOneGroupMode(image_))
        return;
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr)
        control->EnableWindow(false);
}

int CZoneList_Restraction::ApplyShowRule(int controlId)
{
    switch (controlId) {
    case kIdcZoneTagLabel:
    case kIdcZoneTag: {
        const bool shown = ShowsGroupTag(image_);
        return ShowControl(controlId, shown, true);
    }
    case kIdcZoneAnnounceLabel:
    case kIdcZoneAnnounce: {
        const bool shown = CompareFirmwareVersion(image_, 10, 0, 0) >= 0;
        const bool announcementsOn = GetFlashItem(0, kFlashChannelAnnouncement, image_, 0) == 0;
        return ShowControl(controlId, shown, announcementsOn);
    }
    case kIdcZoneGroupScanLabel:
    case kIdcZoneGroupScan: {
        const bool shown = ZoneInfoGroupCount(image_) > 1;
        const bool krTrunk = group_ >= 0 && GetGroupType(group_, image_) == kGroupStatusKrTrunk;
        return ShowControl(controlId, shown, !krTrunk && !IsOneGroupMode(image_));
    }
    default:
        return 0;
    }
}
