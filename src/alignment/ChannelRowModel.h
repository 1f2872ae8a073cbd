#pragma once
// The channel-row model behind the curve tuning pages: sixteen rows, one per alignment point, each measured
// on one test channel. The operator moves a row's value while the radio transmits on its channel; leaving
// Basic mode fills the rows between the three measured ones, and OK turns the sixteen values into the
// radio's stored curve. Everything here is window-free: the page widgets own the controls and the link and
// ask this model what to show and what to send.

#include "image/RadioImage.h"

#include <array>
#include <span>
#include <vector>

constexpr int kChannelRowCount = 16;
// The three rows the operator measures in Basic mode; the others are interpolated from them.
constexpr std::array<int, 3> kBasicRows{0, 7, 14};
constexpr int kCentreRow = 7;

enum class RowEditMode { Basic, AllFreq, Single };

struct RowRange {
    int minimum;
    int maximum;
};
// The five marks under a value's scroll bar: 0, a quarter of the steps, a half, three quarters, the maximum.
std::array<int, 5> ScaleMarks(RowRange range);

// Live commands a page sends. Each flag bit of a page's call selects one step of the member's step table;
// a step sends one to three commands, and a failure ends the call.
enum class LiveCommandKind {
    SelectChannel,    // (channel)
    TransmitOff,      // ()
    TransmitOn,       // ()
    SetAdjustLevels,  // (a, b)
    SetTestTone,      // (frequency, wave form)
    SetDcsTest,       // (on)
    SetVcoValue,      // (value)
    SetAlignRegister, // (register, value)
    ReadMeter,        // () after a pause; read again once when the synthesiser does not report lock
    ReadMeterOnce,    // () after a pause; a single read (the receiver pages, where lock is no question)

    SetReferenceValue, // (value)
    Pause,             // (milliseconds): lets the radio settle before the next command
};
struct LiveCommand {
    LiveCommandKind kind;
    int first = 0;
    int second = 0;
    friend bool operator==(const LiveCommand&, const LiveCommand&) = default;
};

// Where an argument of a step's command comes from when the step is sent.
enum class LiveSource {
    Fixed,          // the argument's own value
    Channel,        // the row's test channel
    RowValue,       // the row's value
    ChannelTxPower, // the TX power value of the row's channel at its own power level
    ToneFrequency,  // the page's test tone
    WaveForm,
    LevelWithPartner, // the row's value in bits 3-0 and the partner page's stored level in bits 7-4
};
struct LiveArgument {
    LiveSource source = LiveSource::Fixed;
    int value = 0;
};
constexpr LiveArgument kArgChannel{LiveSource::Channel};
constexpr LiveArgument kArgRowValue{LiveSource::RowValue};
constexpr LiveArgument kArgChannelTxPower{LiveSource::ChannelTxPower};
constexpr LiveArgument kArgToneFrequency{LiveSource::ToneFrequency};
constexpr LiveArgument kArgWaveForm{LiveSource::WaveForm};
constexpr LiveArgument kArgLevelWithPartner{LiveSource::LevelWithPartner};
constexpr LiveArgument Fixed(int value)
{
    return {LiveSource::Fixed, value};
}

struct LiveCommandStep {
    LiveCommandKind kind = LiveCommandKind::TransmitOff;
    LiveArgument first{};
    LiveArgument second{};
};
struct LiveStepRow {
    int flag;
    int alsoSelects; // flags this step adds to the call (transmit on also sets the level)
    int commandCount;
    std::array<LiveCommandStep, 3> commands;
};

// The values a step's arguments take for one row.
struct LiveArguments {
    int channel = 0;
    int rowValue = 0;
    int channelTxPower = 0;
    int toneFrequency = 0;
    int waveForm = 0;
    int partnerLevel = 0;
};

// The flags a page sends on each of its events (0: nothing).
struct LiveEventFlags {
    int selectRow; // opening (row 0) and a row becoming current
    int pttOn;
    int pttOff;      // then selectRow when the pressed row is not the current one
    int valueChange; // a value change while transmitting, for the current row
    int stop;        // OK and Cancel, for the current row
};

// Flag sets of the TX power page.
constexpr int kLiveSelectRow = 3;   // select channel, transmitter off
constexpr int kLivePttOn = 13;      // select channel, transmitter on, level
constexpr int kLivePttOff = 2;      // transmitter off
constexpr int kLiveValueChange = 8; // level

struct ChannelRowMember;
using RecalculateFunction = bool (*)(Byte* image, const ChannelRowMember& member);
using AlignmentWriteFunction = bool (*)(Byte* image);

// What distinguishes the pages that share the model (one row per page and sub-mode).
struct ChannelRowMember {
    int firstChannel;         // test channel of row 0
    int alignType;            // the curve's alignment type, 1-19
    int typeOffset;           // offset of the type within a point record
    std::uint32_t valueMask;  // bits of a point value (0: the whole byte)
    int singleValueAddress;   // EEPROM address of the type's single value
    RowRange range;           // every row's range and the All Freq clamp
    int interpolationMaximum; // interpolated rows are clamped to 0..this
    int rxTx;                 // the frequency side of the rows and the curve (kRx or kTx)
    std::span<const LiveStepRow> steps;
    LiveEventFlags events;
    // The value flags go to the row the person changed whenever a value changes, transmitting or not (a
    // page that tunes while receiving); otherwise to the current row while transmitting.
    bool valueChangeWhileReceiving;
    int (*startValue)(const Byte* image, int channel, int subMode);
    // Highest value a row may take beyond its range on this image; -1 when the range alone applies.
    int (*rowCeiling)(const Byte* image, int row, int channel, int subMode);
    RecalculateFunction recalculate; // the per-channel values that follow the stored curve
    AlignmentWriteFunction write;    // the radio operation that stores the alignment block
    int subMode;
};

// One row while leaving Basic mode.
struct TuningPoint {
    double frequency = 0.0; // MHz
    double oldValue = 0.0;
    double ratio = 0.0;
    bool known = false;
    double newValue = 0.0;
};
struct TuningPointList {
    std::span<TuningPoint> points;
    std::vector<TuningPoint*> known; // in row order
};

void CollectKnownTuningPoints(std::span<TuningPoint> points, TuningPointList& list);
void InterpolateTuningPoints(TuningPointList& list);
// Moves the points from first on (count of them) from the old line through lower and upper to the new line,
// keeping each point's ratio to its line. Two known points at one frequency give a flat line at the lower
// point's values; a zero old line gives ratio 1.
void InterpolateTuningSegment(const TuningPoint& upper, const TuningPoint& lower, int count,
                              TuningPoint* first);

// Flash page 0x4F holds a copy of the EEPROM alignment area; the per-channel values read that copy.
void CopyAlignmentAreaToFlashPage(Byte* image);

// The commands the flag bits select, in table order, with the row's arguments; the caller sends them in
// order and stops at the first failure.
std::vector<LiveCommand> LiveCommandsOfFlags(std::span<const LiveStepRow> steps, int flags,
                                             const LiveArguments& arguments);

class ChannelRowModel {
public:
    ChannelRowModel(const ChannelRowMember& member, const Byte* image);

    const ChannelRowMember& Member() const { return member_; }
    int Value(int row) const { return values_[row]; }
    double FrequencyMHz(int row) const { return frequencies_[row]; }
    int DefaultValue(int row) const;
    int ChannelOfRow(int row) const { return member_.firstChannel + row; }
    int CurrentRow() const { return currentRow_; }
    // The row the last value change set (the lowest or highest row in All Freq mode).
    int LastSetRow() const { return lastSetRow_; }
    void SetCurrentRow(int row) { currentRow_ = row; }
    bool Transmitting() const { return transmitting_; }
    void SetTransmitting(bool on) { transmitting_ = on; }
    RowEditMode Mode() const { return mode_; }
    // Highest value the row accepts (its range, lowered by the member's ceiling).
    int RowMaximum(int row) const;

    void FillRows();
    // Each returns the live flags the caller sends (0 when nothing is to be sent): for the current row, or
    // for the changed row where the member sends value changes while receiving.
    int SetRowValue(int value, int row);
    int SetRowValueRaw(int value, int row);
    void ShiftOtherRows(int row, int delta);
    int FindLowestRow() const;
    int FindHighestRow() const;

    // Mode buttons: entering Basic takes the snapshot, leaving it interpolates the rows between.
    void SelectMode(RowEditMode mode);
    void TakeBasicSnapshot();
    void InterpolateFromBasicRows();

    // The commands the flags select for the row, with the page's test tone where a step sends one.
    std::vector<LiveCommand> SendLiveCommands(int flags, int row, int toneFrequency = 0,
                                              int waveForm = 0) const;

    // OK's store: the single value, the resampled curve, the flash copy, the per-channel values and the
    // checksums. Leaves Basic mode first (as through All Freq) so the interpolated rows are stored. False
    // when the curve could not be resampled or the per-channel values not computed; every step still runs.
    bool StoreCurve(Byte* image);

private:
    int CapToCeiling(int value, int row) const;

    ChannelRowMember member_;
    const Byte* image_;
    std::array<int, kChannelRowCount> values_{};
    std::array<double, kChannelRowCount> frequencies_{};
    struct SnapshotRow {
        double frequency;
        double value;
    };
    std::array<SnapshotRow, kChannelRowCount> snapshot_{};
    // The page checks Basic before filling the rows and enters it afterwards, so the snapshot holds them.
    RowEditMode mode_ = RowEditMode::Single;
    int currentRow_ = -1;
    int lastSetRow_ = 0;
    bool transmitting_ = false;
};
