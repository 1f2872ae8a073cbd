#pragma once
// The basic scan dialog's pages without a window: their control ids, restriction tables and rules, and which
// pages a radio gets. "Common" edits one set of values that OK writes into the scan records of all 32
// groups; "Group Scan" edits the record used while scanning across groups.

#include "image/FieldRefusal.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "zone/ScanOptions.h"

constexpr int kScanSettingBasicFormId = 630;
constexpr int kScanCommonFormId = 631;
constexpr int kScanGroupScanFormId = 632;
constexpr const char* kScanSettingBasicSection = "ScanSettingBasic";

// "Common". Labels are the control's id - 100.
enum ScanCommonControls : int {
    kIdcScanType = 2101,
    kIdcScanPriCheckTime = 2102,
    kIdcScanTalkBack = 2203,
    kIdcScanRevertCh = 2104,
    kIdcScanSelectGroup = 2105,
    kIdcScanSelectChannel = 2106,
    kIdcScanPri1Scan = 2207,
    kIdcScanPri2Scan = 2208,
    kIdcScanGroupScan = 2209,
    kIdcScanBeep = 2210,
    kIdcScanEdit = 2211,
    kIdcScanDisplay = 2112,
    kIdcScanResumeTime1 = 2113,
    kIdcScanResumeTime2 = 2114,
};

// "Group Scan". Labels are the control's id - 100.
enum GroupScanControls : int {
    kIdcGroupScanPriCheckTime = 2101,
    kIdcGroupScanTalkBack = 2202,
    kIdcGroupScanRevertCh = 2103,
    kIdcGroupScanSelectGroup = 2104,
    kIdcGroupScanSelectChannel = 2105,
    kIdcGroupScanPri1Scan = 2206,
    kIdcGroupScanBeep = 2207,
    kIdcGroupScanEdit = 2208,
    kIdcGroupScanDisplay = 2109,
    kIdcGroupScanResumeTime1 = 2110,
    kIdcGroupScanResumeTime2 = 2111,
};

constexpr int ScanLabelId(int controlId)
{
    return controlId - 100;
}

// Also the order in which each page prints its controls.
extern const RestrictionEntry ScanPage1RestrictionTable[];
extern const RestrictionEntry ScanPage2RestrictionTable[];

// Which pages the radio gets: "Group Scan" only where there is more than one group to scan across, or in
// one-group mode, which has no "Common".
struct ScanBasicPages {
    bool common;
    bool groupScan;
};
ScanBasicPages ChooseScanBasicPages(const ScanRadioTraits& radio);
// When each page is offered, in words, in tab order.
std::vector<std::string> ScanBasicPageConditions();

// What the rules decide for the two pages' controls, in words.
std::vector<RuleGate> ScanPage1RuleGates();
std::vector<RuleGate> ScanPage2RuleGates();
// The choices the scan combos' rules offer, by the radio and by Scan Type.
std::vector<ChoiceVariant> ScanPage1ChoiceVariants();
std::vector<ChoiceVariant> ScanPage2ChoiceVariants();
// Scan Revert CH's choices its pair finds nothing for, on each page.
FieldRefusals ScanPage1Refusals();
FieldRefusals ScanPage2Refusals();

// Group Scan needs more than one group; Scan Display needs a display that shows it. Where they do not
// apply the control is disabled and blank; every other control the rule is asked about stays as it is.
class CScanSettingBasicPage1Dlg_Restraction : public CRestraction {
public:
    CScanSettingBasicPage1Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), radio_(ReadScanRadioTraits(image))
    {
    }
    int ApplyShowRule(int controlId) override;

private:
    ScanRadioTraits radio_;
};

class CScanSettingBasicPage2Dlg_Restraction : public CRestraction {
public:
    CScanSettingBasicPage2Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), radio_(ReadScanRadioTraits(image))
    {
    }
    int ApplyShowRule(int controlId) override;

private:
    ScanRadioTraits radio_;
};
