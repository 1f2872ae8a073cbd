#pragma once
// The "DTMF Dialing" page (Signaling > DTMF > DTMF Dialing): keypad, side tone, pause code and time, delay
// and speed, and the ten DTMF memories with their TAGs, edited on the image copy it is given.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>

class DTMFPauseCodeCombo;
class DTMFPauseTimeCombo;

class CDtmfDialingDlg : public SettingsPageDlg {
public:
    explicit CDtmfDialingDlg(Byte* image, QWidget* parent = nullptr);

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void OnEditKillFocus(int controlId) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

    std::string BuildHtml(const Byte* image) override;
    bool IsFullWidthRow(int controlId) override;
    std::string RenderExtraSection(const Byte* image) override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

private:
    DTMFPauseCodeCombo* pauseCode_; // owned by the control pane
    DTMFPauseTimeCombo* pauseTime_;
};

const PageTables& DtmfDialingTables();
std::unique_ptr<TableDialog> CreateDtmfDialingDlg(std::uint8_t* image, QWidget* parent);
