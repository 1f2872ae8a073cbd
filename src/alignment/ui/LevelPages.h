#pragma once
// The squelch and battery level pages. Each level is measured as the trimmed mean of 20 meter readings,
// off the UI thread on the session link, while the operator holds the condition the level stands for (a
// signal generator's settings, a supply voltage); the page stores it in the working copy and its OK writes
// the EEPROM alignment area to the radio. While a measurement runs OK is disabled; Cancel stops it after
// the command in progress and stores nothing.

#include "alignment/AlignmentRun.h"
#include "alignment/LevelAlignment.h"
#include "alignment/ui/MeasuringStep.h"

#include <memory>

// A level dialog's help: the Help button and F1 open the topics of its form.
class LevelDialog : public TableDialog {
protected:
    LevelDialog(int dialogId, std::span<const ControlRow> table, QWidget* parent);

    virtual int FormId() const = 0;
    virtual void OnControlClicked(int /*controlId*/) {}

    void OnCommand(int controlId, ControlEvent event) override;
    int HelpFormId() const override { return FormId(); }

private:
};

// "SQL Alignment" (dialog 233): eight levels with their current and factory values and a Start each.
class CCHBaseSQL : public LevelDialog {
public:
    explicit CCHBaseSQL(Byte* image, QWidget* parent = nullptr);

protected:
    int FormId() const override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnControlClicked(int controlId) override;

private:
    void ShowLevels();
    void OnStart(int levelRow);

    Byte* image_;
};

// The measuring step (dialog 238): the generator's settings for the level, then the 20 samples.
class CCHBaseSQL2 : public LevelDialog {
public:
    CCHBaseSQL2(int testChannel, int levelRow, Byte* image, QWidget* parent = nullptr);

    bool IsMeasuring() const { return measurement_.IsRunning(); }

protected:
    int FormId() const override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ShowProgress(const MeasurementProgress& progress);
    void OnMeasured(const MeasurementOutcome& outcome);

    int testChannel_;
    int levelRow_;
    Byte* image_;
    WindowMeasurement measurement_;
};

// The result step (dialog 231): current and measured level; OK stores the measured one.
class CCHBaseSQL3 : public LevelDialog {
public:
    CCHBaseSQL3(int levelRow, Byte* image, int measured, QWidget* parent = nullptr);

protected:
    int FormId() const override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    int levelRow_;
    Byte* image_;
    int measured_;
};

// "Battery Voltage Alignment" (dialog 234): two levels measured on the page itself; OK confirms and writes.
class CCHBaseBattery : public LevelDialog {
public:
    explicit CCHBaseBattery(Byte* image, QWidget* parent = nullptr);

    bool IsMeasuring() const { return measurement_.IsRunning(); }

protected:
    int FormId() const override;
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnControlClicked(int controlId) override;

private:
    void OnStart(int levelRow);
    void EnableButtons(bool enable);
    void ShowProgress(const MeasurementProgress& progress);
    void OnMeasured(int levelRow, const MeasurementOutcome& outcome);
    void StoreMeasuredLevels();

    Byte* image_;
    WindowMeasurement measurement_;
};

// "Battery Alignment" (dialog 559): asks to put the supply back before the levels are written.
class CCHBaseBattery2 : public LevelDialog {
public:
    static constexpr int kDialogId = 559;

    explicit CCHBaseBattery2(QWidget* parent = nullptr);

protected:
    int FormId() const override;
    void OnInitDialog() override;
    void OnOK() override;
};

// Controls of the level pages.
constexpr int kIdcLevelStart = 2401;     // Start of level row n = base + n
constexpr int kIdcSqlCurrent = 2801;     // + row
constexpr int kIdcSqlDefault = 2809;     // + row
constexpr int kIdcBatteryCurrent = 2801; // row 0; row 1 at 2803
constexpr int kIdcBatteryNew = 2802;     // row 0; row 1 at 2804
constexpr int kIdcBatteryDefault = 2805; // + row

std::unique_ptr<TableDialog> CreateCCHBaseSQL(const AlignmentPageRequest& request, QWidget* parent);
std::unique_ptr<TableDialog> CreateCCHBaseBattery(const AlignmentPageRequest& request, QWidget* parent);
