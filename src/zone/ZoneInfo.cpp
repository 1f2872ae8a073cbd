/*
 * Supplies the group information pane with its option tables, its restriction table, small readers
 * and writers for group settings, and the rules that show or enable its controls. The restriction
 * table sends each control to no rule, the enable rule or the show rule, and CZoneList_Restraction
 * answers from the image and the current group. ZoneInfoRuleGates puts those same conditions into
 * words, so both must change together.
 */
#include "zone/ZoneInfo.h"

#include "core/DialogControls.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"

#include <algorithm>
#include <cstdint>

namespace {

// One shared array per code, with fifteen cells written out. If kRestrictionCodeCount grew, the
// added cells would silently be zero.
template <std::uint8_t code>
constexpr std::uint8_t kEveryCode[kRestrictionCodeCount] = {code, code, code, code, code, code, code, code,
                                                            code, code, code, code, code, code, code};

constexpr const std::uint8_t* kZoneInfoFree = kEveryCode<kRestrictNone>;
constexpr const std::uint8_t* kZoneInfoEnableRule = kEveryCode<kRestrictEnableRule>;
constexpr const std::uint8_t* kZoneInfoShowRule = kEveryCode<kRestrictShowRule>;

// Used by both the gate text and the show rule, so the two cannot name different versions.
constexpr FirmwareVersion kGroupAnnounceFrom{10, 0, 0};

} // namespace

// Values count from 0 and labels from 1: value 9 shows as "10".
ST_DISPDATA GroupNumberTable[kGroupCount + 1] = {
    {0, "01", {}},  {1, "02", {}},  {2, "03", {}},
    {3, "04", {}},  {4, "05", {}},  {5, "06", {}},
    {6, "07", {}},  {7, "08", {}},  {8, "09", {}},
    {9, "10", {}},  {10, "11", {}}, {11, "12", {}},
    {12, "13", {}}, {13, "14", {}}, {14, "15", {}},
    {15, "16", {}}, {16, "17", {}}, {17, "18", {}},
    {18, "19", {}}, {19, "20", {}}, {20, "21", {}},
    {21, "22", {}}, {22, "23", {}}, {23, "24", {}},
    {24, "25", {}}, {25, "26", {}}, {26, "27", {}},
    {27, "28", {}}, {28, "29", {}}, {29, "30", {}},
    {30, "31", {}}, {31, "32", {}}, {kOptionTableEnd, {}, {}},
};

ST_DISPDATA GroupStatusTable[6] = {
    {0, "Conventional", {}}, {1, "LTR", {}},      {2, "Passport", {}},
    {3, "CB", {}},           {4, "KR-Trunk", {}}, {kOptionTableEnd, {}, {}},
};

// A label and its control carry the same code, so both go through the same rule and change
// together.
const RestrictionEntry ZoneInfoRestrictionTable[] = {
    {kIdcZoneGroupLabel, 0, kZoneInfoFree},
    {kIdcZoneGroup, 1, kZoneInfoFree},
    {kIdcZoneTagLabel, 0, kZoneInfoShowRule},
    {kIdcZoneTag, 1, kZoneInfoShowRule},
    {kIdcZoneAnnounceLabel, 0, kZoneInfoShowRule},
    {kIdcZoneAnnounce, 1, kZoneInfoShowRule},
    {kIdcZoneGroupScanLabel, 0, kZoneInfoShowRule},
    {kIdcZoneGroupScan, 1, kZoneInfoShowRule},
    {kIdcZoneStatusLabel, 0, kZoneInfoEnableRule},
    {kIdcZoneStatus, 1, kZoneInfoEnableRule},
    {kRestrictionTableEnd, 0, nullptr},
};

int ZoneInfoGroupCount(const Byte* image)
{
    return std::clamp(GetMaxGroup(image), 0, kGroupCount);
}

bool ShowsGroupTag(const Byte* image)
{
    return !HasNoLcd(image);
}

bool IsGroupAnnounceOn(const Byte* image, int group)
{
    return GetEepromItem(kEepromGroupAnnounce, group, image, 1) == 1;
}

void SetGroupAnnounceOn(Byte* image, int group, bool on)
{
    SetEepromItem(kEepromGroupAnnounce, image, 1, group, on ? 1 : 0);
}

// The stored bit is inverted: 0 means the group takes part. The setter below inverts it the same
// way.
bool IsGroupInGroupScan(const Byte* image, int group)
{
    return GetEepromBit820(image, group) == 0;
}

void SetGroupInGroupScan(Byte* image, int group, bool on)
{
    SetEepromBit820(image, group, on ? 0 : 1);
}

// Wraps to the opposite end rather than by remainder: with 5 entries, index 4 step 1 gives 0,
// index 0 step -1 gives 4, and index 3 step 4 also gives 0. An empty list gives -1.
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

std::vector<RuleGate> ZoneInfoRuleGates()
{
    const std::string unlessOneGroup = "unless " + OneGroupModeWords();
    return {
        {kIdcZoneStatus, GateKind::When, unlessOneGroup},
        {kIdcZoneTag, GateKind::When, WithDisplayWords()},
        {kIdcZoneAnnounce, GateKind::When,
         FirmwareWords(kGroupAnnounceFrom) + " (enabled while CH Announcement is on)"},
        {kIdcZoneGroupScan, GateKind::When,
         "with more than one group (enabled unless the group's status is " +
             GetOptionText(GroupStatusTable, kGroupStatusKrTrunk) + " or " + OneGroupModeWords() + ")"},
    };
}

// A hidden control is disabled too, whatever enabled says. The result depends on shown alone, so
// it is valid even without a dialog or control.
int CZoneList_Restraction::ShowControl(int controlId, bool shown, bool enabled)
{
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    if (control != nullptr) {
        control->ShowWindow(shown);
        control->EnableWindow(shown && enabled);
    }
    return shown ? 1 : 0;
}

// Can only disable: outside one-group mode the status control keeps the state it has.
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
        const bool shown = IsFirmwareAtLeast(image_, kGroupAnnounceFrom);
        // A stored 0 means announcements are on. This affects enabling only; the firmware alone
        // decides whether the control is shown.
        const bool announcementsOn = GetFlashItem(0, kFlashChannelAnnouncement, image_, 0) == 0;
        return ShowControl(controlId, shown, announcementsOn);
    }
    case kIdcZoneGroupScanLabel:
    case kIdcZoneGroupScan: {
        const bool shown = ZoneInfoGroupCount(image_) > 1;
        // The sign test comes first so that a negative group_ is never looked up; it counts as not
        // KR-Trunk.
        const bool krTrunk = group_ >= 0 && GetGroupType(group_, image_) == kGroupStatusKrTrunk;
        return ShowControl(controlId, shown, !krTrunk && !IsOneGroupMode(image_));
    }
    default:
        // An id without a show rule gets the same answer as a hidden control, but nothing is done
        // to its window.
        return 0;
    }
}
