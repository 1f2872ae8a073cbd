#pragma once
// The "Option" dialog (Common > Option): the option unit or board fitted to the radio and the settings
// that belong to the units, on the image copy it is given. Choosing a unit writes it to the copy at once,
// so the settings it governs follow it while the dialog is open.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>

class OptionUnitCombo;
class OptionPowerOnMandownCombo;

class COptionDlg : public SettingsPageDlg {
public:
    explicit COptionDlg(Byte* image, QWidget* parent = nullptr);

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void OnOK() override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    // A unit or an encryption path was chosen; -1 when the combo shows nothing.
    void OnSelchangeOption(int controlId, int value);
    // The value the combo shows once loading is over: -1 for a stored value without a row.
    int ShownValue(int controlId);
    void ShowAllRestrictedControls();
    void ApplyRestrictionsAgain();

    OptionUnitCombo* unit_;              // owned by the control pane
    OptionPowerOnMandownCombo* mandown_; // owned by the control pane
};

const PageTables& OptionTables();
std::unique_ptr<TableDialog> CreateOptionDlg(std::uint8_t* image, QWidget* parent);
