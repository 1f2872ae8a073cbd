#pragma once
// The "Hardware" dialog (Common > Hardware): the frequency page and the radio information page of the
// image copy it is given. OK saves both pages and, when the PLL block changed, re-encodes the channels so
// that every channel keeps its frequencies under the new parameters.

#include "frame/ui/SettingsTabDlg.h"
#include "image/RadioImage.h"

#include <cstdint>
#include <memory>
#include <vector>

// The frequency page: band edges that limit each other, the reference crystal, IF and squelch timing.
class CHardwarePage1Dlg : public SettingsPageDlg {
public:
    explicit CHardwarePage1Dlg(Byte* image, QWidget* parent = nullptr);

protected:
    void RunDependentHandlers() override;
    void OnEditKillFocus(int controlId) override;
};

// The radio information page: product, capacity, display, keypad, selector and option board.
class CHardwarePage2Dlg : public SettingsPageDlg {
public:
    explicit CHardwarePage2Dlg(Byte* image, QWidget* parent = nullptr);

protected:
    void OnCommand(int controlId, ControlEvent event) override;
    void OnEditKillFocus(int controlId) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    void OnDisplayTypeChanged();
};

class CHardwareDlg : public SettingsTabDlg {
public:
    explicit CHardwareDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override;
    void SaveFinalSteps() override;

private:
    Byte* image_;
    std::vector<Byte> before_; // the image as the dialog found it
};

const PageTables& HardwareTables();
const PageTables& HardwarePage1Tables();
const PageTables& HardwarePage2Tables();
std::unique_ptr<TableDialog> CreateHardwareDlg(std::uint8_t* image, QWidget* parent);
