#pragma once
// The "Vote Menu" dialog (Common > Vote Menu): the receiver voting thresholds, timing and options of the
// image copy it is given. Printed, it is three sections under the captions of its group boxes.

#include "frame/ui/SettingsPageDlg.h"

#include <cstdint>
#include <memory>

class CVoteMenuDlg : public SettingsPageDlg {
public:
    explicit CVoteMenuDlg(Byte* image, QWidget* parent = nullptr);

protected:
    void BuildRunTimeTables() override;
    std::string BuildHtml(const Byte* image) override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;
    std::string RenderExtraSection(const Byte* image) override;

private:
    int sectionCount_ = 0; // sections rendered so far on this page
};

const PageTables& VoteMenuTables();
std::unique_ptr<TableDialog> CreateVoteMenuDlg(std::uint8_t* image, QWidget* parent);
