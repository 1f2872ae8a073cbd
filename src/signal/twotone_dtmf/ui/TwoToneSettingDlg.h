#pragma once
// The "2-Tone Setting" page (Signaling > 2-Tone > 2-Tone Setting): the settings every 2-Tone system shares,
// the call keys' encode codes and the sixteen user tones, edited on the image copy it is given. A tone edit
// opens the standard tone picker on Enter or a double click. OK stores what changed, derives the tone
// words and decoder windows from the frequencies, and warns about tones the radio cannot count.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>

class C2ToneSettingDlg : public SettingsPageDlg {
public:
    explicit C2ToneSettingDlg(Byte* image, QWidget* parent = nullptr);

    void SaveToImage() override;
    // The standard tone picker for the tone edit; true when the message was handled (always).
    bool PickStandardTone(int controlId);

protected:
    void AttachSpecialControls() override;
    void OnEditKillFocus(int controlId) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::string BuildHtml(const Byte* image) override;
    bool IsFullWidthRow(int controlId) override;
    std::string RenderExtraSection(const Byte* image) override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

private:
    void ShowLeftToneText(int controlId);
};

const PageTables& TwoToneSettingTables();
std::unique_ptr<TableDialog> CreateTwoToneSettingDlg(std::uint8_t* image, QWidget* parent);
