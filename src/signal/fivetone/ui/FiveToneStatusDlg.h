#pragma once
// "5-Tone Status": the hundred status texts on five tabs of twenty ("#0-19" to "#80-99"). OK stores the
// texts the person changed; Esc in a page cancels the whole dialog. Printed, the dialog is two sections of
// fifty texts, the middle page lending its first ten texts to the first section and its last ten to the
// second.

#include "frame/ui/SettingsTabDlg.h"
#include "signal/fivetone/FiveToneStatus.h"

#include <cstdint>
#include <memory>

class C5ToneStatusPage1Dlg : public SettingsPageDlg {
public:
    C5ToneStatusPage1Dlg(Byte* image, int firstIndex, QWidget* parent = nullptr);

    int firstIndex;

protected:
    void AttachSpecialControls() override;
    // The rows of the texts the print counter chooses: label and tag, one row per text.
    std::string BuildHtml(const Byte* image) override;
};

class C5ToneStatusDlg : public SettingsTabDlg {
public:
    explicit C5ToneStatusDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::vector<std::unique_ptr<SettingsPageDlg>> CreatePageList() override;
    std::string BuildHtml(const Byte* image) override;

private:
    Byte* image_;
    std::string caption_;
};

const PageTables& FiveToneStatusTables();
const PageTables& FiveToneStatusPageTables();
std::unique_ptr<TableDialog> CreateFiveToneStatusDlg(std::uint8_t* image, QWidget* parent);
