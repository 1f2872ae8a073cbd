#pragma once
// The "LTR Common Setting" dialog (LTR > Common): PTT Interlock, Data Frame and Retry Counter, with the LTR
// data system and group carried through two hidden value texts. OK acts only for a press of the OK button
// itself (a click, Enter while it has the focus, or PressButton): Enter anywhere else reaches no button,
// as on every settings page.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>

class CLTRPassportSettingDlg : public SettingsPageDlg {
public:
    explicit CLTRPassportSettingDlg(Byte* image, QWidget* parent = nullptr);

protected:
    void BuildRunTimeTables() override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
};

const PageTables& LtrCommonTables();
std::unique_ptr<TableDialog> CreateLtrCommonSettingDlg(std::uint8_t* image, QWidget* parent);
