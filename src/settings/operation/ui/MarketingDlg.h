#pragma once
// The "Marketing" dialog (Common > Marketing): the radio's serial number (editable only in the
// serial-number mode, once Serial Write Check is ticked), its custom type code and the stamps of the
// programming software that last wrote it. A changed serial number or a code that cannot be stored is
// refused with a message naming the field.

#include "frame/ui/SettingsPageDlg.h"
#include "settings/operation/MarketingSettings.h"

#include <cstdint>
#include <memory>

class CMarketingDlg : public SettingsPageDlg {
public:
    explicit CMarketingDlg(Byte* image, QWidget* parent = nullptr);
    void SaveToImage() override;

protected:
    void RunDependentHandlers() override;
    void FinishLoading() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void OnOK() override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
    bool IsExcludedFromPrint(int controlId) override { return controlId == kIdcCustomCodeEdit; }
    std::string GetControlText(int controlId) override;

private:
    void OnSerialWriteCheck();
    void OnEditCustomCode();
    // The message of the first field OK cannot store; 0 when every field can be stored.
    int FindUnstorableField();

    bool serialWriteChecked_ = false;
    std::string loadedSerial_;
    std::string loadedVersion_;
};

// The 64 digits of the eight code edits; nothing when an edit holds a non-hexadecimal character.
std::optional<CustomCodeDigits> ReadCustomCodeDigits(DialogWindow& dialog);
void ShowCustomCodeDigits(DialogWindow& dialog, const CustomCodeDigits& digits);

const PageTables& MarketingTables();
std::unique_ptr<TableDialog> CreateMarketingDlg(std::uint8_t* image, QWidget* parent);
