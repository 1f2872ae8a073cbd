#pragma once
// The "DTMF Page" dialog (Signaling > DTMF > DTMF Page): how the radio signals a decoded DTMF page, the
// special codes, and ten page codes with their type and action, edited on the image copy it is given. A
// code must be empty or three DTMF digits (not "###") before OK stores anything.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>
#include <set>

class CDtmfPageDlg : public SettingsPageDlg {
public:
    explicit CDtmfPageDlg(Byte* image, QWidget* parent = nullptr);

    void SaveToImage() override;

protected:
    void OnOK() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void RunDependentHandlers() override;
    void OnEditKillFocus(int controlId) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;

    std::string BuildHtml(const Byte* image) override;
    bool IsFullWidthRow(int controlId) override;
    std::string RenderExtraSection(const Byte* image) override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

private:
    // A code was edited: a code gets a type ("Encode" when it had none), an empty code loses it.
    void OnCodeChange(int code);
    // The action matters only for a code that is decoded.
    void OnComboSelChange(int code);

    bool handlersLive_ = false; // the loaded values are all shown
    std::set<int> touchedRows_; // codes the person edited or whose type or action they chose
};

const PageTables& DtmfPageTables();
std::unique_ptr<TableDialog> CreateDtmfPageDlg(std::uint8_t* image, QWidget* parent);
