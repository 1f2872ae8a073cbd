#pragma once
// The "Front Panel" dialog (Common > Front Panel): the panel page and the LED colour page of the image copy
// it is given. Turning 1 Group Mode on asks first, then OK deals the channels out over the groups anew.

#include "frame/ui/SettingsTabDlg.h"
#include "image/RadioImage.h"

#include <cstdint>
#include <memory>

class CHSelectorCombo;
class OneGroupModeCombo;

class CFrontPanelPage1Dlg : public SettingsPageDlg {
public:
    explicit CFrontPanelPage1Dlg(Byte* image, QWidget* parent = nullptr);

    // The 1 Group Mode value the page shows; -1 when blank.
    int ShownOneGroupMode();

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void FinishLoading() override;
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

private:
    void OfferRotarySwActionDefault();
    void OnRotarySwActionChanged();

    CHSelectorCombo* chSelector_; // owned by the control pane
    OneGroupModeCombo* oneGroup_; // owned by the control pane
};

class CFrontPanelPage2Dlg : public SettingsPageDlg {
public:
    explicit CFrontPanelPage2Dlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::unique_ptr<CRestraction> CreateRestraction() override;
};

class CFrontPanelDlg : public SettingsTabDlg {
public:
    explicit CFrontPanelDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override;
    bool ConfirmOk() override;
    void SaveFinalSteps() override;

private:
    CFrontPanelPage1Dlg* PanelPage() const;

    Byte* image_;
    bool oneGroupTurnedOn_ = false;
};

const PageTables& FrontPanelTables();
const PageTables& FrontPanelPage1Tables();
const PageTables& FrontPanelPage2Tables();
std::unique_ptr<TableDialog> CreateFrontPanelDlg(std::uint8_t* image, QWidget* parent);
