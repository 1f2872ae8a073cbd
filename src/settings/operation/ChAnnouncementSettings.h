#pragma once
// The CH Announcement page's controls and tables without a window: the announcement switch and the file
// buttons, and the rule that offers Encode only at the service access levels.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>

enum ChAnnouncementControls : int {
    kIdcAnnouncementFileLabel = 2002,
    kIdcAnnouncementFileName = 2802,
    kIdcAnnouncementMakeFile = 2404,
    kIdcAnnouncementEncode = 2402,
    kIdcAnnouncementOpen = 2403,
    kIdcAnnouncementDownload = 2401,
    kIdcChAnnouncementLabel = 2001,
    kIdcChAnnouncement = 2101,
};

constexpr int kChAnnouncementFormId = 368;
inline constexpr const char* kChAnnouncementSection = "CH_Announcement";
inline constexpr const char* kChAnnouncementItemEntry = "Item";

// 1 (the bit set) turns announcements off.
extern ST_DISPDATA g_chAnnouncementList[];

std::span<const ControlBinding> ChAnnouncementBindings();
extern const RestrictionEntry ChAnnouncementRestrictionTable[];

// When the rule shows Encode.
std::vector<RuleGate> ChAnnouncementRuleGates();

// Encode is a service tool: shown and enabled at the Engineer and Manufacture levels only.
class CCHAnnouncementDlg_Restraction : public CRestraction {
public:
    using CRestraction::CRestraction;
    int ApplyShowRule(int controlId) override;
};
