#pragma once
// The "Power Saving" dialog (Common > Power Saving): power-on tag, lighting, backlight, dimmer, auto power
// off, battery saving and low-battery alerts of the image copy it is given.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>

class DimmerLevelCombo;

class CPowerSavingDlg : public SettingsPageDlg {
public:
    explicit CPowerSavingDlg(Byte* image, QWidget* parent = nullptr);

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    DimmerLevelCombo* dimmer_; // owned by the control pane
};

const PageTables& PowerSavingTables();
std::unique_ptr<TableDialog> CreatePowerSavingDlg(std::uint8_t* image, QWidget* parent);
