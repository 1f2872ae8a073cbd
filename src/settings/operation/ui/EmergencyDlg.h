#pragma once
// The "Emergency" dialog (Common > Emergency): the emergency channel and where the radio reverts to, the
// key, transmit and receive timing, surveillance, alert, LED, display and backlight indications, the lone
// worker timer, the DTMF emergency code and the emergency TAG, on the image copy it is given.

#include "frame/ui/SettingsPageDlg.h"
#include "platform/ui/DynamicItemChangeComboBox.h"

#include <cstdint>
#include <memory>

class ChListCombo;
class ZoneListCombo;

// Emergency Channel: puts the group and channel pair into the chosen mode; a mode the pair refuses falls
// back to the last accepted one, then to "Current CH".
class EMEChannelCombo : public DynamicItemChangeComboBox {
public:
    explicit EMEChannelCombo(ZoneListCombo* zone, QWidget* parent = nullptr);

    bool OnSelectionChanged() override;
    bool ApplyMode(int value, bool keep);

    ZoneListCombo* zoneCombo;
    int fallbackValue = 0;
    int acceptedValue = 0;
};

// Emergency Revert CH: no "PRI-2" in 1 Group Mode; a priority channel the image lacks is refused with a
// message and "Start CH" is taken instead.
class EMERevertCHCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    void Attach(const ST_DISPDATA* table, const Byte* radioImage);
    bool OnSelectionChanged() override;

    const Byte* image = nullptr;
};

class EMELedColorCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;
};

// Emergency LED: an unlit choice ("------" or "OFF") leaves only "-----" as the colour and disables it;
// a lit one offers Red, Green and Yellow.
class EMELedCombo : public DynamicItemChangeComboBox {
public:
    explicit EMELedCombo(EMELedColorCombo* colour, QWidget* parent = nullptr);

    bool OnSelectionChanged() override;
    // Lists the colours the shown LED choice allows, keeping the colour shown when it is still offered.
    void UpdateColorList();

    EMELedColorCombo* colorCombo;
};

class CEmergencyDlg : public SettingsPageDlg {
public:
    explicit CEmergencyDlg(Byte* image, QWidget* parent = nullptr);

    void SaveToImage() override;

protected:
    void BuildRunTimeTables() override;
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void FinishLoading() override;
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    void LoadEmergencyChannel();
    void LoadLed();
    // Surveillance "Enable" takes the settings it overrides out of use; "Disable" shows them as stored.
    void ApplySurveillanceRule();
    // Selects the stored value among the rows the combo lists; without one the combo shows blank.
    void ShowStoredValue(int controlId, int value);

    ChListCombo* channel_;
    ZoneListCombo* group_;
    EMEChannelCombo* mode_;
    EMERevertCHCombo* revert_;
    EMELedCombo* led_;
    EMELedColorCombo* colour_;
    int loadedLed_ = -1;
};

const PageTables& EmergencyTables();
std::unique_ptr<TableDialog> CreateEmergencyDlg(std::uint8_t* image, QWidget* parent);
