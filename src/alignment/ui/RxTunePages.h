#pragma once
// The receiver sensitivity page and its automatic tuning: the page moves each row's tune value while the
// radio reports the RSSI; "Auto" on a row asks for the signal generator's settings, sweeps the tune value
// off the UI thread on the session link and offers the best one found.

#include "alignment/AlignmentRun.h"
#include "alignment/ui/ChannelRowPage.h"
#include "alignment/ui/MeasuringStep.h"

#include <memory>

class CCHBaseRXTune1 : public ChannelRowPage {
public:
    explicit CCHBaseRXTune1(Byte* image, QWidget* parent = nullptr);

protected:
    void InitPageControls() override;
    void OnPageOpened() override;
    void OnMeterReading(const MeterReading& reading) override;
    bool HasRowButtons() const override { return true; }
    void OnRowButton(int row) override;
};

// "Auto Tuning" (dialog 238): the generator settings, then the sweep with its round, last reading and best
// so far. OK is disabled while it runs; Cancel stops it after the command in progress and stores nothing.
class CCHBaseRXTune2 : public TableDialog {
public:
    CCHBaseRXTune2(Byte* image, int channel, AutoTuneResult& result, QWidget* parent = nullptr);
    ~CCHBaseRXTune2() override;

    bool IsMeasuring() const { return measurement_.IsRunning(); }

protected:
    void OnInitDialog() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int HelpFormId() const override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowProgress(const MeasurementProgress& progress);
    void OnSweepFinished(const MeasurementOutcome& outcome);

    Byte* image_;
    int channel_;
    AutoTuneResult& result_;
    WindowMeasurement measurement_;
};

// The sweep's result (dialog 231): current value and new value; OK takes the new one.
class CCHBaseRXTune3 : public TableDialog {
public:
    CCHBaseRXTune3(const AutoTuneResult& result, QWidget* parent = nullptr);

protected:
    void OnInitDialog() override;
    void OnCommand(int controlId, ControlEvent event) override;
    int HelpFormId() const override;
    void OnOK() override;

private:
    const AutoTuneResult& result_;
};

std::unique_ptr<TableDialog> CreateCCHBaseRXTune1(const AlignmentPageRequest& request, QWidget* parent);
