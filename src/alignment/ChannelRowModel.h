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

// Live command steps a page sends; each flag bit selects one step of the member's step table.
enum class LiveCommandKind { SelectChannel, TransmitOff, TransmitOn, SetAdjustLevels };
struct LiveCommand {
    LiveCommandKind kind;
    int first = 0; // channel for SelectChannel, level value for SetAdjustLevels
    int second = 0;
    friend bool operator==(const LiveCommand&, const LiveCommand&) = default;
};
struct LiveStepRow {
    int flag;
    LiveCommandKind kind;
    int alsoSelects; // flags a selected step adds (transmit on also sets the level)
};

// Flag sets the page sends on its events.
constexpr int kLiveSelectRow = 3;   // select channel, transmitter off
constexpr int kLivePttOn = 13;      // select channel, transmitter on, level
constexpr int kLivePttOff = 2;      // transmitter off
constexpr int kLiveValueChange = 8; // level

// What distinguishes the pages that share the model (one row per page and sub-mode).
struct ChannelRowMember {
    int firstChannel;         // test channel of row 0
    int alignType;            // the curve's alignment type, 1-19
    int typeOffset;           // offset of the type within a point record
    std::uint32_t valueMask;  // bits of a point value (0: the whole byte)
    int singleValueAddress;   // EEPROM address of the type's single value
    RowRange range;           // every row's range and the All Freq clamp
    int interpolationMaximum; // interpolated rows are clamped to 0..this
    int stopFlags;            // flags OK and Cancel send for the current row
    std::span<const LiveStepRow> steps;
    int (*startValue)(const Byte* image, int channel, int subMode);
    // Highest value a row may take beyond its range on this image; -1 when the range alone applies.
    int (*rowCeiling)(const Byte* image, int row, int channel, int subMode);
    bool (*recalculate)(Byte* image); // the per-channel values that follow the stored curve
    int subMode;
};

// The TX power member for sub-mode 0-3 (High, Low3, Low2, Low1).
ChannelRowMember TxPowerMember(int subMode);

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

// The steps the flag bits select, in table order, with the row's arguments; the caller sends them in order
// and stops at the first failure.
std::vector<LiveCommand> LiveCommandsOfFlags(std::span<const LiveStepRow> steps, int flags, int channel,
                                             int level);

class ChannelRowModel {
public:
    ChannelRowModel(const ChannelRowMember& member, const Byte* image);

    const ChannelRowMember& Member() const { return member_; }
    int Value(int row) const { return values_[row]; }
    double FrequencyMHz(int row) const { return frequencies_[row]; }
    int DefaultValue(int row) const;
    int ChannelOfRow(int row) const { return member_.firstChannel + row; }
    int CurrentRow() const { return currentRow_; }
    void SetCurrentRow(int row) { currentRow_ = row; }
    bool Transmitting() const { return transmitting_; }
    void SetTransmitting(bool on) { transmitting_ = on; }
    RowEditMode Mode() const { return mode_; }
    // Highest value the row accepts (its range, lowered by the member's ceiling).
    int RowMaximum(int row) const;

    void FillRows();
    // Each returns the live flags the caller sends for the current row (0 when nothing is to be sent).
    int SetRowValue(int value, int row);
    int SetRowValueRaw(int value, int row);
    void ShiftOtherRows(int row, int delta);
    int FindLowestRow() const;
    int FindHighestRow() const;

    // Mode buttons: entering Basic takes the snapshot, leaving it interpolates the rows between.
    void SelectMode(RowEditMode mode);
    void TakeBasicSnapshot();
    void InterpolateFromBasicRows();

    // The steps the flags select for the row: its channel, and its value as the level.
    std::vector<LiveCommand> SendLiveCommands(int flags, int row) const;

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
    bool transmitting_ = false;
};
