#pragma once
// The "Miscellaneous" dialog (Common > Miscellaneous): page "Misc 1" holds the default split, the PRI-1,
// the power-on condition with its group and channel, beeps, clone and dual watch; page "Misc 2" the TRAX,
// tail elimination, bell, clock shift widths and the mobile settings. Both work on the image copy given.

#include "frame/ui/SettingsTabDlg.h"
#include "platform/ui/DynamicItemChangeComboBox.h"

#include <QLabel>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ChListCombo;
class ZoneListCombo;

// The power-on condition: offers the conditions the radio has and puts the group and channel pair into the
// condition's selection mode; a condition the pair refuses falls back to the last accepted one, then to
// "Backup".
class PowerOnCondCombo : public DynamicItemChangeComboBox {
public:
    explicit PowerOnCondCombo(ZoneListCombo* zone, QWidget* parent = nullptr);

    virtual void Attach(const ST_DISPDATA* table, const Byte* image);
    bool OnSelectionChanged() override;
    bool ApplyCondition(int condition, bool keep);

    ZoneListCombo* zoneCombo;
    int defaultCondition = 0;
    int acceptedCondition = 0;
    bool pri1Changed = false; // a PRI-1 pick since the group rows were last built
};

// The read-only PRI-1 field: it looks like an entry field and opens its choice list on a double click, a
// click or Enter.
class Pri1Field : public QLabel {
public:
    Pri1Field();
    std::function<void()> onPick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class CMiscPage1Dlg : public SettingsPageDlg {
public:
    explicit CMiscPage1Dlg(Byte* image, QWidget* parent = nullptr);

    void SaveToImage() override;
    // Opens the PRI-1 list; a new choice is written into the image at once.
    void PickListValue(int controlId);
    // The PRI-1 choices of this image, rebuilt each time the page opens.
    void BuildPri1List();
    const std::vector<ST_DISPDATA>& Pri1Rows() const { return pri1Rows_; }

    PowerOnCondCombo* ConditionCombo() const { return condition_; }
    ZoneListCombo* GroupCombo() const { return group_; }
    ChListCombo* ChannelCombo() const { return channel_; }

protected:
    void AttachSpecialControls() override;
    void RunDependentHandlers() override;
    void OnEditKillFocus(int controlId) override;
    std::unique_ptr<CRestraction> CreateRestraction() override;
    // Printed: the page's settings, then the dual-watch settings in a section of their own under the
    // group box's title.
    std::string BuildHtml(const Byte* image) override;
    bool IsFullWidthRow(int controlId) override { return IsExtraSectionRow(controlId); }
    std::string RenderExtraSection(const Byte* image) override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

private:
    void LoadPowerOn();

    ChListCombo* channel_;
    ZoneListCombo* group_;
    PowerOnCondCombo* condition_;
    Pri1Field* pri1_;
    std::vector<ST_DISPDATA> pri1Rows_;
    bool printingSection_ = false;
};

class CMiscPage2Dlg : public SettingsPageDlg {
public:
    explicit CMiscPage2Dlg(Byte* image, QWidget* parent = nullptr);

protected:
    void RunDependentHandlers() override;
    void OnCommand(int controlId, ControlEvent event) override;
    // Printed: three sections (sub-audio and signalling, clock shift widths, mobile) under their group
    // boxes' titles.
    std::string BuildHtml(const Byte* image) override;
    std::string RenderExtraSection(const Byte* image) override;
    std::string RenderCaptionHeader(const Byte* image, int columns) override;

private:
    int sectionCount_ = 0; // sections rendered so far by the print under way
};

class CMiscDlg : public SettingsTabDlg {
public:
    explicit CMiscDlg(Byte* image, QWidget* parent = nullptr);

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override;

private:
    Byte* image_;
};

const PageTables& MiscTables();
const PageTables& MiscPage1Tables();
const PageTables& MiscPage2Tables();
std::unique_ptr<TableDialog> CreateMiscDlg(std::uint8_t* image, QWidget* parent);
