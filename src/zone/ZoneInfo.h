#pragma once
// The zone information pane without its window: the group number and group status tables, the per-group
// items the pane edits (TAG, Announce, group scan), the pane's restriction table and the rules behind its
// codes 2 and 5. The pane (zone/ui/ZoneInfoDlg) gives them their controls; the rules read the image only.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

constexpr int kZoneInfoFormId = 637;

enum ZoneInfoControls : int {
    kIdcZoneGroupLabel = 2001,
    kIdcZoneTagLabel = 2002,
    kIdcZoneAnnounceLabel = 2003,
    kIdcZoneGroupScanLabel = 2004,
    kIdcZoneStatusLabel = 2005,
    kIdcZoneGroup = 2101,
    kIdcZoneStatus = 2102,
    kIdcZoneAnnounce = 2201,
    kIdcZoneGroupScan = 2202,
    kIdcZoneTag = 2301,
};

constexpr int kZoneTagLength = 8; // characters the radio keeps of a group's name
constexpr int kGroupStatusKrTrunk = 4;

// Rows 0-31 with texts "01" to "32", then the end row. The group shown is the value plus one.
extern ST_DISPDATA GroupNumberTable[kGroupCount + 1];
// {0 "Conventional"}, {1 "LTR"}, {2 "Passport"}, {3 "CB"}, {4 "KR-Trunk"}, then the end row.
extern ST_DISPDATA GroupStatusTable[6];
// The same codes for every radio type and access level.
extern const RestrictionEntry ZoneInfoRestrictionTable[];

// Groups the model has, as the group combo lists them: the count item, at most 32.
int ZoneInfoGroupCount(const Byte* image);
// The group's TAG is shown only on models whose display has the characters for it.
bool ShowsGroupTag(const Byte* image);

// The group's Announce bit is 1.
bool IsGroupAnnounceOn(const Byte* image, int group);
void SetGroupAnnounceOn(Byte* image, int group, bool on);
// The group takes part in group scan: its exclusion bit is 0.
bool IsGroupInGroupScan(const Byte* image, int group);
void SetGroupInGroupScan(Byte* image, int group, bool on);

// The index one step (+1 or -1) from the index among count rows, wrapping at both ends; -1 when there are
// no rows.
int StepZoneIndex(int index, int count, int step);

// What the pane's rules decide, in words.
std::vector<RuleGate> ZoneInfoRuleGates();

// The pane's own rules: code 2 locks the status in 1 Group Mode; code 5 shows the TAG, Announce and
// group-scan controls only where the model and the selected group have them.
class CZoneList_Restraction : public CRestraction {
public:
    // The group selected in the pane; -1 when none.
    CZoneList_Restraction(DialogWindow* dialog, const Byte* image, int group)
        : CRestraction(dialog), image_(image), group_(group)
    {
    }

    void ApplyEnableRule(int controlId) override;
    int ApplyShowRule(int controlId) override;

private:
    // Shows and enables the control, or hides and disables it; returns 1 when shown.
    int ShowControl(int controlId, bool shown, bool enabled);

    const Byte* image_;
    int group_;
};
