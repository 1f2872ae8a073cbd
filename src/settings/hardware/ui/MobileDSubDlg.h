#pragma once
// The "Mobile D-SUB15" dialog (Common > Mobile D-SUB 15): the accessory connector of the mobile radios.
// Page 1 ("Port") gives each port its input or output function and sets the audio output level; page 2
// ("CH Switch Table") names the channel each of the 16 switch entries selects. On the portables every
// control is hidden, but OK still writes back what was loaded.

#include "frame/ui/SettingsTabDlg.h"
#include "settings/hardware/MobileDSubRules.h"
#include "zone/ui/ZoneListCombo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CMobileDSubPage1Dlg : public SettingsPageDlg {
public:
    explicit CMobileDSubPage1Dlg(Byte* image, QWidget* parent = nullptr);

    void SaveToImage() override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

    // The function each port holds: inputs of ports 1-4 and 6, outputs of ports 1-5.
    const AccPortAssignments& Assignments(PortDirection direction) const;

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void OnCommand(int controlId, ControlEvent event) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
    std::string BuildHtml(const Byte* image) override { return BuildHtmlThreeColumns(image); }

private:
    AccPortAssignments& AssignmentsOf(PortDirection direction);
    // Lists what the port may take now that the other ports of its direction hold their functions.
    void FillPortCombo(const AccPortRow& port);
    // Selects the entry of the port's function; false when its list lacks it.
    bool ShowPortFunction(const AccPortRow& port);
    // The focus arrived at a port's combo: it lists what the other ports of its direction left free.
    void OnPortSetFocus(int controlId);
    void OnPortSelChange(int controlId);
    void LoadFromImage();

    ZoneListCombo* dataGroup_; // owned by the control pane
    ChListCombo* dataChannel_; // owned by the control pane
    AccPortAssignments inputs_{};
    AccPortAssignments outputs_{};
    std::array<std::vector<ST_DISPDATA>, 2 * kAccPortsPerDirection> portLists_;
};

// The table of chosen channels that the page's 16 rows share; a base so that it exists before the rows'
// combos are made.
struct AccSwitchUsedChannels {
    DirectChUsedChannels usedChannels;
};

class CMobileDSubPage2Dlg : private AccSwitchUsedChannels, public SettingsPageDlg {
public:
    explicit CMobileDSubPage2Dlg(Byte* image, QWidget* parent = nullptr);

    void SaveToImage() override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

    ZoneListCombo_MobileDsub2Special& GroupCombo(int row) const
    {
        return *groups_[static_cast<std::size_t>(row)];
    }
    ChListCombo_MobileDsub2Special& ChannelCombo(int row) const
    {
        return *channels_[static_cast<std::size_t>(row)];
    }

protected:
    void BuildRunTimeTables() override;
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
    std::string BuildHtml(const Byte* image) override { return BuildHtmlThreeColumns(image); }

private:
    std::array<ZoneListCombo_MobileDsub2Special*, kAccSwitchRowCount> groups_{}; // owned by the pane
    std::array<ChListCombo_MobileDsub2Special*, kAccSwitchRowCount> channels_{}; // owned by the pane
};

class CMobileDSubDlg : public SettingsTabDlg {
public:
    explicit CMobileDSubDlg(Byte* image, QWidget* parent = nullptr);

    CMobileDSubPage1Dlg* PortPage() const { return static_cast<CMobileDSubPage1Dlg*>(Page(0)); }
    CMobileDSubPage2Dlg* SwitchPage() const { return static_cast<CMobileDSubPage2Dlg*>(Page(1)); }

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override;

private:
    Byte* image_;
};

const PageTables& MobileDSubTables();
const PageTables& MobileDSubPortTables();
const PageTables& MobileDSubSwitchTables();
std::unique_ptr<TableDialog> CreateMobileDSubDlg(std::uint8_t* image, QWidget* parent);
