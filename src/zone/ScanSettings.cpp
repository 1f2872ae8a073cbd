#include "zone/ScanSettings.h"

#include "core/DialogControls.h"

namespace {

// Codes per radio type (KR-611, KR-614, KR-619, KR-6100, KR-6200) x access level (normal, Engineer,
// Manufacture).
constexpr std::uint8_t kFreeCodes[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t kPageRuleCodes[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};

// Labels are listed but not enforced; the controls are.
constexpr int kLabel = 0;
constexpr int kControl = 1;

// Disables and blanks the control unless it applies; it stays shown either way.
int ShowWhere(DialogWindow* dialog, int controlId, bool applies)
{
    if (!applies && dialog != nullptr)
        DisableAndBlankControl(dialog->GetDlgItem(controlId));
    return 1;
}

} // namespace

const RestrictionEntry ScanPage1RestrictionTable[] = {
    {ScanLabelId(kIdcScanType), kLabel, kPageRuleCodes},
    {kIdcScanType, kControl, kPageRuleCodes},
    {ScanLabelId(kIdcScanPriCheckTime), kLabel, kFreeCodes},
    {kIdcScanPriCheckTime, kControl, kFreeCodes},
    {kIdcScanTalkBack, kControl, kFreeCodes},
    {ScanLabelId(kIdcScanRevertCh), kLabel, kFreeCodes},
    {kIdcScanRevertCh, kControl, kFreeCodes},
    {ScanLabelId(kIdcScanSelectGroup), kLabel, kFreeCodes},
    {kIdcScanSelectGroup, kControl, kFreeCodes},
    {ScanLabelId(kIdcScanSelectChannel), kLabel, kFreeCodes},
    {kIdcScanSelectChannel, kControl, kFreeCodes},
    {kIdcScanPri1Scan, kControl, kFreeCodes},
    {kIdcScanPri2Scan, kControl, kFreeCodes},
    {kIdcScanGroupScan, kControl, kPageRuleCodes},
    {kIdcScanBeep, kControl, kFreeCodes},
    {kIdcScanEdit, kControl, kFreeCodes},
    {ScanLabelId(kIdcScanDisplay), kLabel, kPageRuleCodes},
    {kIdcScanDisplay, kControl, kPageRuleCodes},
    {ScanLabelId(kIdcScanResumeTime1), kLabel, kFreeCodes},
    {kIdcScanResumeTime1, kControl, kFreeCodes},
    {ScanLabelId(kIdcScanResumeTime2), kLabel, kFreeCodes},
    {kIdcScanResumeTime2, kControl, kFreeCodes},
    {kRestrictionTableEnd, 0, nullptr},
};

const RestrictionEntry ScanPage2RestrictionTable[] = {
    {ScanLabelId(kIdcGroupScanPriCheckTime), kLabel, kFreeCodes},
    {kIdcGroupScanPriCheckTime, kControl, kFreeCodes},
    {kIdcGroupScanTalkBack, kControl, kFreeCodes},
    {ScanLabelId(kIdcGroupScanRevertCh), kLabel, kFreeCodes},
    {kIdcGroupScanRevertCh, kControl, kFreeCodes},
    {ScanLabelId(kIdcGroupScanSelectGroup), kLabel, kFreeCodes},
    {kIdcGroupScanSelectGroup, kControl, kFreeCodes},
    {ScanLabelId(kIdcGroupScanSelectChannel), kLabel, kFreeCodes},
    {kIdcGroupScanSelectChannel, kControl, kFreeCodes},
    {kIdcGroupScanPri1Scan, kControl, kFreeCodes},
    {kIdcGroupScanBeep, kControl, kFreeCodes},
    {kIdcGroupScanEdit, kControl, kFreeCodes},
    {ScanLabelId(kIdcGroupScanDisplay), kLabel, kPageRuleCodes},
    {kIdcGroupScanDisplay, kControl, kPageRuleCodes},
    {ScanLabelId(kIdcGroupScanResumeTime1), kLabel, kFreeCodes},
    {kIdcGroupScanResumeTime1, kControl, kFreeCodes},
    {ScanLabelId(kIdcGroupScanResumeTime2), kLabel, kFreeCodes},
    {kIdcGroupScanResumeTime2, kControl, kFreeCodes},
    {kRestrictionTableEnd, 0, nullptr},
};

ScanBasicPages ChooseScanBasicPages(const ScanRadioTraits& radio)
{
    if (radio.oneGroupMode)
        return {false, true};
    return {true, radio.groupCount > 1};
}

int CScanSettingBasicPage1Dlg_Restraction::ApplyShowRule(int controlId)
{
    if (controlId == kIdcScanGroupScan)
        return ShowWhere(m_pDialog, controlId, radio_.groupCount > 1);
    if (controlId == kIdcScanDisplay)
        return ShowWhere(m_pDialog, controlId, radio_.hasScanDisplay);
    return 1;
}

int CScanSettingBasicPage2Dlg_Restraction::ApplyShowRule(int controlId)
{
    if (controlId == kIdcGroupScanDisplay)
        return ShowWhere(m_pDialog, controlId, radio_.hasScanDisplay);
    return 1;
}
