#pragma once
// The "DTMF ANI" page (Signaling > DTMF > DTMF ANI, and the channel and LTR ANI popups' "ANI Setting"):
// the radio-wide DTMF ANI settings and code, edited on the image copy it is given.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>

class CDtmfAniDlg : public SettingsPageDlg {
public:
    explicit CDtmfAniDlg(Byte* image, QWidget* parent = nullptr);

protected:
    void OnEditKillFocus(int controlId) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
};

const PageTables& DtmfAniTables();
std::unique_ptr<TableDialog> CreateDtmfAniDlg(std::uint8_t* image, QWidget* parent);
// Lets the channel grids' ANI popups open this page (at start-up).
void InstallDtmfAniDialog();
