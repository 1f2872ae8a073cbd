#pragma once
// The "MDC1200 ANI Setting" dialog: the channel and LTR group grids open it on their working copy of the
// image for the call a row's MDC1200 ANI names. It shows that call's number and TAG, read only, and edits
// the ANI settings that every call shares. OK acts only for a press of the OK button itself; leaving an
// edit forces its text into range. As a printable screen it prints its restriction table's controls.

#include "frame/ui/SettingsPageDlg.h"
#include "image/RadioImage.h"
#include "share/PrintableScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class CMDC1200ANISettingDlg : public SettingsPageDlg {
public:
    // callIndex: the call of the call list the caller's row names (0-based).
    CMDC1200ANISettingDlg(RadioImage& image, int callIndex, QWidget* parent = nullptr);
    CMDC1200ANISettingDlg(Byte* image, int callIndex, QWidget* parent = nullptr);


    // Stores every control the person may have changed into the shared record.
    void StoreToImage();
    // The person left the edit: range check, and the times rounded down to whole 10 ms.
    void OnEditKillFocus(int controlId);

    // The print text of a control, as plain text: a check box gives its caption on the first of its two
    // print entries and its state word on the second; other controls their text, without access-key marks.
    std::string GetControlText(int controlId) override;

protected:
    void OnInitDialog() override;
    void OnCommand(int controlId, ControlEvent event) override;
    void SaveToImage() override { StoreToImage(); }
    std::unique_ptr<CRestraction> CreateRestraction() override;

    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
    void CreateWindowForPrint() override;
    std::string BuildHtml(const Byte* image) override;

private:
    void ShowCall();

    int callIndex_;
    bool prepared_ = false;
    int checkBoxPrintTexts_ = 0; // check-box texts handed out since the fragment was begun
};

const PageTables& Mdc1200AniSettingTables();
// Opens the dialog for the first call.
std::unique_ptr<TableDialog> CreateMdc1200AniSettingDlg(std::uint8_t* image, QWidget* parent);
