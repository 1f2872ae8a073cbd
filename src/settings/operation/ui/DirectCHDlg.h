#pragma once
// The "Direct CH" dialog (Common > Direct CH): four direct channels of the image copy it is given, each a
// group and one of its slots. The rows share one table of chosen slots, so a slot goes to one row only.

#include "frame/ui/SettingsPageDlg.h"

#include <array>
#include <cstdint>
#include <memory>

struct DirectChUsedChannels;
class ChListCombo_DirectCHSpecial;
class ZoneListCombo_DirectCHSpecial;

class CDirectCHDlg : public SettingsPageDlg {
public:
    explicit CDirectCHDlg(Byte* image, QWidget* parent = nullptr);
    ~CDirectCHDlg() override;

    void SaveToImage() override;

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    std::string BuildHtml(const Byte* image) override { return BuildHtmlThreeColumns(image); }
    // The caption, then the column headings over the group and channel cells.
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

private:
    CDirectCHDlg(Byte* image, std::shared_ptr<DirectChUsedChannels> used, QWidget* parent);

    std::shared_ptr<DirectChUsedChannels> used_; // shared with the rows' channel combos
    std::array<ZoneListCombo_DirectCHSpecial*, 4> groups_{};
    std::array<ChListCombo_DirectCHSpecial*, 4> channels_{};
};

const PageTables& DirectChTables();
std::unique_ptr<TableDialog> CreateDirectCHDlg(std::uint8_t* image, QWidget* parent);
