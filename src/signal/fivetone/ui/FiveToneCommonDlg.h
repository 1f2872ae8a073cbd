#pragma once
// The "5-Tone Common" dialog (Signaling > 5-Tone > Common): three tabs of the settings common to every
// 5-Tone system. "Common 1" holds the display and compare digits, beeps, decode precision, ID record,
// status gap and the accessory connector; "Common 2" the transmit timing and the call key codes; "Common 3"
// the display, side tone, decode and transpond behaviour. The timing of page 2 and all of page 3 are
// per-system settings too: they are disabled while the 5-Tone setup is Advanced, and while it is Simple OK
// copies them into all 32 systems.

#include "frame/ui/SettingsTabDlg.h"
#include "signal/fivetone/FiveToneCommonSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

class C5ToneCommonDlg;
class LeadInToneGapTimeCombo;
class LastGapTimeCombo;
class PeriodicANITimeCombo;
class ANILockoutPeriodTimeCombo;

// What the three pages share: the enable states in page order and the Setup mode they follow.
class C5ToneCommonPageDlg : public SettingsPageDlg {
public:
    C5ToneCommonPageDlg(const SettingsPageForm& form, Byte* image, const ControlWidgetFactory& factory,
                        std::span<const EnableOrderRow> order, std::span<const int> modeSequences,
                        QWidget* parent = nullptr);
    ~C5ToneCommonPageDlg() override;

    // The pages told of each other's Setup mode changes.
    void SetPeerPages(C5ToneCommonPageDlg* first, C5ToneCommonPageDlg* second);
    // Selects the row in the Setup combo and re-derives the page's states.
    void SetSetupModeRow(int row);
    // Disables the page's mode-dependent controls when Advanced, enables them otherwise.
    void ApplySetupModeStates(bool advanced);
    void OnSetupModeChanged();
    bool ShowsAdvanced();

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void OnCommand(int controlId, ControlEvent event) override;
    // Pages 2 and 3 copy their per-system values while the setup is not Advanced.
    void CopyToSystemsUnlessAdvanced();

    // Printed, every shown control is a line of label and value; a check box is a line of its own.
    int PrintLineOf(int controlId) override;

private:
    std::span<const EnableOrderRow> order_;
    std::span<const int> modeSequences_;
    std::unique_ptr<ControlEnableStates> enableStates_;
    C5ToneCommonPageDlg* peers_[2] = {nullptr, nullptr};
};

class C5ToneCommonPage1Dlg : public C5ToneCommonPageDlg {
public:
    explicit C5ToneCommonPage1Dlg(Byte* image, QWidget* parent = nullptr);
    void SaveToImage() override;
    LeadInToneGapTimeCombo* LeadInCombo() const { return leadIn_; }

protected:
    void BuildRunTimeTables() override { BuildFiveToneCommonPage1Tables(); }
    void AttachSpecialControls() override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    LeadInToneGapTimeCombo* leadIn_;
};

class C5ToneCommonPage2Dlg : public C5ToneCommonPageDlg {
public:
    C5ToneCommonPage2Dlg(Byte* image, LeadInToneGapTimeCombo* leadIn, QWidget* parent = nullptr);
    void SaveToImage() override;

protected:
    void BuildRunTimeTables() override { BuildFiveToneCommonPage2Tables(); }
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;

private:
    LastGapTimeCombo* lastGap_;
};

class C5ToneCommonPage3Dlg : public C5ToneCommonPageDlg {
public:
    explicit C5ToneCommonPage3Dlg(Byte* image, QWidget* parent = nullptr);
    void SaveToImage() override;

protected:
    void BuildRunTimeTables() override { BuildFiveToneCommonPage3Tables(); }
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;

private:
    PeriodicANITimeCombo* periodic_;
    ANILockoutPeriodTimeCombo* lockout_;
};

class C5ToneCommonDlg : public SettingsTabDlg {
public:
    explicit C5ToneCommonDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::vector<std::unique_ptr<SettingsPageDlg>> CreatePageList() override;
    void SaveFinalSteps() override;

private:
    Byte* image_;
};

const PageTables& FiveToneCommonTables();
const PageTables& FiveToneCommonPage1Tables();
const PageTables& FiveToneCommonPage2Tables();
const PageTables& FiveToneCommonPage3Tables();
std::unique_ptr<TableDialog> CreateFiveToneCommonDlg(std::uint8_t* image, QWidget* parent);
