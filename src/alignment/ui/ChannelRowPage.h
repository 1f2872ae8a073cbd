#pragma once
// The sixteen-row tuning page that the curve pages share: one row per test channel with its number,
// frequency, scroll bar, edit, up-down control, PTT button and factory value; the edit modes Basic, All Freq
// and Single; the transmit indicator; OK and Cancel. The rows live in a ChannelRowModel; this widget shows
// them, turns the person's input into value changes and sends the model's live commands on the session link
// at once. Each page is a thin subclass: its template, member, texts and the few places it differs.

#include "alignment/AlignmentIds.h"
#include "alignment/ChannelRowModel.h"
#include "alignment/LiveCommandRunner.h"
#include "alignment/ui/TuningControls.h"
#include "platform/ui/TableDialog.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

class HEditBase;
class QScrollBar;
class QSpinBox;

// Templates of the page: the target display, the VCO meter readout, the modulation balance tone controls.
constexpr int kTemplateTargetDisplay = 636;
constexpr int kTemplateMeterReadout = 240;
constexpr int kTemplateToneControls = 237;
// The receiver page: the meter readout, an "Auto" button per row and the signal generator's settings.
constexpr int kTemplateRxTune = 241;

constexpr int kIdcModeBasic = 1070;
constexpr int kIdcModeAllFreq = 1071;
constexpr int kIdcModeSingle = 1072;
constexpr int kIdcTargetCaption = 3202;
constexpr int kIdcTargetValue = 2801;
constexpr int kIdcTargetUnit = 3101;
constexpr int kIdcReadoutCaption = 3203;
constexpr int kIdcReadoutValue = 2802;
constexpr int kIdcToneFrequency = 1092;
constexpr int kIdcWaveForm = 2101;
constexpr int kIdcSgDeviation = 2803;
constexpr int kIdcSgModulation = 2804;
constexpr int kIdcSgRfLevel = 2805;

// What a page shows before localisation replaces it.
struct ControlText {
    int id;
    const char* text;
};

struct ChannelRowPageSetup {
    int templateId;
    std::string caption;
    int formId;
    std::span<const ControlText> texts; // the page's own texts over the template's
};

class ChannelRowPage : public TableDialog {
public:
    ChannelRowPage(Byte* image, const ChannelRowMember& member, ChannelRowPageSetup setup,
                   QWidget* parent = nullptr);
    ~ChannelRowPage() override;

    const ChannelRowModel& Model() const { return model_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int controlId, ControlEvent event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    int HelpFormId() const override { return setup_.formId; }

    // The places where pages differ; each default does nothing.
    virtual void InitPageControls() {}
    virtual void OnPageOpened() {}
    virtual void OnRowBecameCurrent(int /*row*/) {}
    virtual void OnRowValueSet(int /*row*/) {}
    virtual void OnTransmitterOff() {}
    virtual void OnMeterReading(const MeterReading& /*reading*/) {}
    virtual void OnPageCommand(int /*controlId*/, ControlEvent /*event*/) {}
    // The test tone that tone steps send (frequency, wave form).
    virtual std::pair<int, int> TestTone() { return {0, 0}; }
    // The row buttons: PTT, unless a page gives them a work of its own.
    virtual bool HasRowButtons() const { return HasPtt(); }
    virtual void OnRowButton(int row) { PressPtt(row); }

    // A value given for the row as if the person had entered it: the mode's shift and the live commands.
    void SetRowValueAsEntered(int value, int row) { ApplyUserValue(value, row); }

    // Sends the member's commands for the flags and row on the session link; a failure shows its message.
    bool SendLiveCommands(int flags, int row);

    Byte* Image() const { return image_; }
    int CurrentRow() const { return model_.CurrentRow(); }
    bool HasPtt() const { return model_.Member().events.pttOn != 0; }

private:
    struct RowControls {
        QScrollBar* scroll = nullptr;
        HEditBase* edit = nullptr;
        QSpinBox* upDown = nullptr;
    };

    void FillRowControls();
    void ShowRow(int row);
    void ShowAllRows();
    void ApplyUserValue(int value, int row);
    void OnScrollAction(int row, int action);
    void OnEditDone(int row);
    void SelectRow(int row);
    void PressPtt(int row);
    void ApplyMode(int modeButton);
    void EnterBasic();
    void LeaveBasic();
    void EnableRowsForReceiving();
    void ShowIndicator();
    void MoveScrollFocus(int row, int direction);
    int RowOf(const QObject* widget, int baseId) const;
    // The row of a row's scroll bar or edit; -1 for any other control.
    int RowOfControl(int controlId) const;
    void OnRowSetFocus(int controlId);
    bool OkHasFocus();

    Byte* image_;
    ChannelRowModel model_;
    ChannelRowPageSetup setup_;
    std::array<RowControls, kChannelRowCount> rows_{};
    // Rows 1-6, 8-13 and 15 are disabled in Basic mode and get their states back afterwards.
    std::vector<std::pair<int, bool>> basicSavedStates_;
    bool opened_ = false; // live commands go out only once the page is set up and shown
};
