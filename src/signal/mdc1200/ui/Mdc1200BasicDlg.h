#pragma once
// "MDC1200 Common (Basic)": one set of MDC1200 settings on two tabs, read from the common record and written
// into it and into all sixteen system records alike, edited on the caller's copy of the image when the
// MDC1200 setup type is not Expert. Page 1 ("Common-1") holds the IDs, ANI, side tones, menus and decode
// options; page 2 ("Common-2") the decode LED, alert, beep and timing settings.

#include "frame/ui/SettingsTabDlg.h"
#include "signal/mdc1200/ui/Mdc1200CommonPage.h"

#include <cstdint>
#include <memory>

class AlertModeCombo;
class AlertRepeatCombo;
class BeepToneTypeCombo;

class CMDC1200SysPage1Dlg : public Mdc1200CommonPage {
public:
    explicit CMDC1200SysPage1Dlg(Byte* image, QWidget* parent = nullptr);

protected:
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    // A clear Wild Card allows no F in the Primary ID: its text is put right at once.
    void NormalizePrimaryId();
};

class CMDC1200SysPage2Dlg : public Mdc1200CommonPage {
public:
    explicit CMDC1200SysPage2Dlg(Byte* image, QWidget* parent = nullptr);

    AlertModeCombo* AlertMode() const { return alertMode_; }
    AlertRepeatCombo* AlertRepeat() const { return alertRepeat_; }
    BeepToneTypeCombo* BeepTone() const { return beepTone_; }

protected:
    void BuildRunTimeTables() override;
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    void LoadAlertRepeat();
    void LoadBeepTone();

    AlertModeCombo* alertMode_;
    AlertRepeatCombo* alertRepeat_;
    BeepToneTypeCombo* beepTone_;
};

class CMDC1200SysDlg : public SettingsTabDlg {
public:
    explicit CMDC1200SysDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override;

private:
    Byte* image_;
};

const PageTables& Mdc1200BasicTables();
const PageTables& Mdc1200BasicPage1Tables();
const PageTables& Mdc1200BasicPage2Tables();
std::unique_ptr<TableDialog> CreateMdc1200BasicDlg(std::uint8_t* image, QWidget* parent);
