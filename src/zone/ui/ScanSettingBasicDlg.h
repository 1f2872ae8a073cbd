#pragma once
// "Scan Setting (Basic)": one set of scan values for every group ("Common") and the values used while
// scanning across groups ("Group Scan"), on the image copy it is given. A radio gets the pages that apply
// to it (zone/ScanSettings.h).

#include "frame/ui/SettingsTabDlg.h"
#include "zone/ScanSettings.h"

#include <cstdint>
#include <memory>

class BasicRevertScanCombo;
class ChListCombo;
class ScanDWCombo;
class ScanDisplayCombo;
class ScanTypeCombo;
class ZoneListCombo;

// The special combos of one page, by control id.
struct ScanPageComboIds {
    int scanType; // 0 on a page without Scan Type
    int priCheckTime;
    int revert;
    int group;
    int channel;
    int display;
};

// What both pages share: the revert, Select CH, display and Pri Check Time combos and their rules.
class ScanSettingBasicPage : public SettingsPageDlg {
public:
    ScanSettingBasicPage(const SettingsPageForm& form, const ScanPageComboIds& ids, Byte* image,
                         QWidget* parent);

    ZoneListCombo* GroupCombo() const { return group_; }

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    // Printed, each label shares a line with its control and every check box has one of its own.
    int PrintLineOf(int controlId) override { return controlId % 100; }

    ScanPageComboIds ids_;
    ChListCombo* channel_;
    ZoneListCombo* group_;
    BasicRevertScanCombo* revert_;
    ScanDisplayCombo* display_;
    ScanDWCombo* priCheckTime_;
};

class CScanSettingBasicPage1Dlg : public ScanSettingBasicPage {
public:
    explicit CScanSettingBasicPage1Dlg(Byte* image, QWidget* parent = nullptr);

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    ScanTypeCombo* scanType_;
};

class CScanSettingBasicPage2Dlg : public ScanSettingBasicPage {
public:
    explicit CScanSettingBasicPage2Dlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::unique_ptr<CRestraction> CreateRestraction() override;
};

class CScanSettingBasicDlg : public SettingsTabDlg {
public:
    explicit CScanSettingBasicDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override;
    bool OffersPage(int index) const override;

private:
    Byte* image_;
};

const PageTables& ScanSettingBasicTables();
const PageTables& ScanCommonTables();
const PageTables& ScanGroupScanTables();
std::unique_ptr<TableDialog> CreateScanSettingBasicDlg(std::uint8_t* image, QWidget* parent);
