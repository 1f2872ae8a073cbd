/*
 * Keeps the sixteen row values of a tuning page while they are edited, and turns them into live
 * commands and a stored curve. FillRows loads the rows first; edits then go through SetRowValue,
 * which in All Freq moves the whole curve, and SetRowValueRaw, which applies the ceiling. Both
 * return event flags, which SendLiveCommands expands through the member's step table. Leaving
 * Basic rebuilds the unmeasured rows from the snapshot taken on entering it. The constructor keeps
 * only a pointer to the image, so the image must outlive the model.
 */
#include "alignment/ChannelRowModel.h"

#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/ModelIdentification.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kEepromAlignAreaEnd = 0x200; // the area the flash page mirrors ends here

// A computed row value as the rows hold it: rounded, inside 0..maximum; an infinity goes to its end of the
// range and a value that is not a number to 0.
int RoundedRowValue(double value, int maximum)
{
    if (!std::isfinite(value))
        return value > 0 ? maximum : 0;
    // Halves round up, so 99.5 gives 100. The limits are compared as doubles, before the cast,
    // because a value too large for int has no defined conversion.
    const double rounded = std::floor(value + 0.5);
    return rounded > maximum ? maximum : rounded < 0 ? 0 : static_cast<int>(rounded);
}

int Clamp(int value, RowRange range)
{
    return std::clamp(value, range.minimum, range.maximum);
}

} // namespace

// --- Interpolation ---

void CollectKnownTuningPoints(std::span<TuningPoint> points, TuningPointList& list)
{
    // The list holds a view and pointers into the caller's array, so that array must outlive the
    // list and stay where it is.
    list.points = points;
    list.known.clear();
    for (TuningPoint& point : points)
        if (point.known)
            list.known.push_back(&point);
}

void InterpolateTuningPoints(TuningPointList& list)
{
    const int knownCount = static_cast<int>(list.known.size());
    if (knownCount < 2)
        return;
    TuningPoint* const base = list.points.data();
    const int count = static_cast<int>(list.points.size());
    // With points 0, 7 and 14 known out of 16, the first pass covers 0-7 and the second 7-15, so
    // 15 is extrapolated from 7 and 14. Point 7 is computed twice but lies on both old lines, so
    // its ratio is 1 and its new value survives, apart from rounding.
    for (int i = 1; i < knownCount; ++i) {
        const TuningPoint& upper = *list.known[i];
        const TuningPoint& lower = *list.known[i - 1];
        const int upperIndex = static_cast<int>(&upper - base);
        const int lowerIndex = static_cast<int>(&lower - base);
        // The first segment starts at point 0 and the last runs on to the last point, so the points outside
        // the known ones are extrapolated from the nearest pair.
        if (i == 1)
            InterpolateTuningSegment(upper, lower, upperIndex + 1, base);
        else if (i == knownCount - 1)
            InterpolateTuningSegment(upper, lower, count - lowerIndex, list.known[i - 1]);
        else
            InterpolateTuningSegment(upper, lower, upperIndex - lowerIndex + 1, list.known[i - 1]);
    }
}

void InterpolateTuningSegment(const TuningPoint& upper, const TuningPoint& lower, int count,
                              TuningPoint* first)
{
    // The segment may include upper and lower themselves, so their values are read before any point changes.
    const double span = upper.frequency - lower.frequency;
    const double lowerFrequency = lower.frequency;
    const double lowerOld = lower.oldValue;
    const double lowerNew = lower.newValue;
    const double oldSlope = span == 0.0 ? 0.0 : (upper.oldValue - lowerOld) / span;
    const double newSlope = span == 0.0 ? 0.0 : (upper.newValue - lowerNew) / span;
    // Example: lower is 100 MHz, old 50, new 60, and upper is 200 MHz, old 100, new 120. A point
    // at 150 MHz with old value 90 lies at 1.2 times the old line's 75, so it gets 1.2 times the
    // new line's 90, which is 108.
    for (TuningPoint* p = first; p != first + count; ++p) {
        const double offset = p->frequency - lowerFrequency;
        const double line = offset * oldSlope + lowerOld;
        p->ratio = (line == p->oldValue || line == 0.0) ? 1.0 : p->oldValue / line;
        p->newValue = (offset * newSlope + lowerNew) * p->ratio;
    }
}

// --- Live commands ---

namespace {

int ArgumentValue(LiveArgument argument, const LiveArguments& arguments)
{
    switch (argument.source) {
    case LiveSource::Fixed:
        return argument.value;
    case LiveSource::Channel:
        return arguments.channel;
    case LiveSource::RowValue:
        return arguments.rowValue;
    case LiveSource::ChannelTxPower:
        return arguments.channelTxPower;
    case LiveSource::ToneFrequency:
        return arguments.toneFrequency;
    case LiveSource::WaveForm:
        return arguments.waveForm;
    case LiveSource::LevelWithPartner:
        // Row value 5 with partner level 3 gives 53, or 0x35. The row value must stay within 0-15,
        // or it would carry into the partner's bits.
        return arguments.rowValue + 16 * arguments.partnerLevel;
    }
    return 0;
}

} // namespace

std::vector<LiveCommand> LiveCommandsOfFlags(std::span<const LiveStepRow> steps, int flags,
                                             const LiveArguments& arguments)
{
    std::vector<LiveCommand> commands;
    for (const LiveStepRow& step : steps) {
        if ((flags & step.flag) == 0)
            continue;
        // Added flags reach only the rows still to come, so a step pulled in this way has to stand
        // later in the table.
        flags |= step.alsoSelects;
        for (int i = 0; i < step.commandCount; ++i) {
            const LiveCommandStep& command = step.commands[i];
            commands.push_back({command.kind, ArgumentValue(command.first, arguments),
                                ArgumentValue(command.second, arguments)});
        }
    }
    return commands;
}

std::array<int, 5> ScaleMarks(RowRange range)
{
    // A maximum of 255 gives a step of 64 and the marks 0, 64, 128, 192 and 255. The range's
    // minimum plays no part.
    const int step = (range.maximum + 1) / 4;
    return {0, step, 2 * step, 3 * step, range.maximum};
}

void CopyAlignmentAreaToFlashPage(Byte* image)
{
    std::memcpy(image + FlashOffset(kFlashAlignPage, 0), image + kEepromAlignArea,
                kEepromAlignAreaEnd - kEepromAlignArea);
}

// --- The rows ---

ChannelRowModel::ChannelRowModel(const ChannelRowMember& member, const Byte* image)
    : member_(member), image_(image)
{
}

int ChannelRowModel::DefaultValue(int row) const
{
    const FlashItemDescriptor item{kFlashDefaultAlignPage, kFlashAlignPointBase + member_.typeOffset, 1, 0xFF,
                                   member_.valueMask};
    return GetFlashItem(row, item, image_, kFlashAlignPointStride);
}

int ChannelRowModel::RowMaximum(int row) const
{
    return CapToCeiling(member_.range.maximum, row);
}

int ChannelRowModel::CapToCeiling(int value, int row) const
{
    if (member_.rowCeiling == nullptr)
        return value;
    // The ceiling can only lower a value: 230 under a ceiling of 200 becomes 200, while a negative
    // ceiling means no limit.
    const int ceiling = member_.rowCeiling(image_, row, ChannelOfRow(row), member_.subMode);
    return ceiling < 0 ? value : std::min(value, ceiling);
}

void ChannelRowModel::FillRows()
{
    for (int row = 0; row < kChannelRowCount; ++row) {
        frequencies_[row] = GetChannelFrequencyMHz(image_, ChannelOfRow(row), member_.rxTx);
        // The returned flags are dropped, so filling sends nothing. In All Freq each call would
        // shift the whole curve, so the rows have to be filled in another mode.
        SetRowValue(member_.startValue(image_, ChannelOfRow(row), member_.subMode), row);
    }
}

int ChannelRowModel::SetRowValue(int value, int row)
{
    const int changedRow = row;
    if (mode_ == RowEditMode::AllFreq && row >= 0 && row < kChannelRowCount) {
        // The whole curve moves by the step, and stops when its lowest (or highest) row meets the range end.
        const int position = values_[row];
        if (value <= position) {
            row = FindLowestRow();
            // With a minimum of 0, a lowest row at 10 and the edited row taken from 50 to 30, the
            // step of -20 would put the lowest at -10. It stops at 0 instead, so the curve moves
            // by -10 and the edited row ends at 40.
            value = std::max(value + values_[row] - position, member_.range.minimum);
        } else {
            row = FindHighestRow();
            value = std::min(value + values_[row] - position, member_.range.maximum);
        }
    }
    const int flags = SetRowValueRaw(value, row);
    if (member_.valueChangeWhileReceiving && changedRow >= 0 && changedRow < kChannelRowCount)
        return member_.events.valueChange;
    return flags;
}

int ChannelRowModel::SetRowValueRaw(int value, int row)
{
    if (row < 0 || row >= kChannelRowCount)
        return 0;
    lastSetRow_ = row;
    // The step is taken before the ceiling applies, so a row held at its ceiling does not stop the
    // others from moving. Only the ceiling is enforced here; the caller keeps the value inside the
    // range.
    const int delta = value - values_[row];
    values_[row] = CapToCeiling(value, row);
    if (mode_ == RowEditMode::AllFreq)
        ShiftOtherRows(row, delta);
    return transmitting_ && !member_.valueChangeWhileReceiving ? member_.events.valueChange : 0;
}

void ChannelRowModel::ShiftOtherRows(int row, int delta)
{
    // A row cut at a limit loses its distance to the others, and moving the curve back does not
    // restore it. The clamp comes last, so the range minimum wins over a lower ceiling.
    for (int other = 0; other < kChannelRowCount; ++other)
        if (other != row)
            values_[other] = Clamp(CapToCeiling(values_[other] + delta, other), member_.range);
}

int ChannelRowModel::FindLowestRow() const
{
    return static_cast<int>(std::min_element(values_.begin(), values_.end()) - values_.begin());
}

int ChannelRowModel::FindHighestRow() const
{
    // The first row holding the largest value; row 0 when all are equal, so a flat curve at 0 still has one.
    return static_cast<int>(std::max_element(values_.begin(), values_.end()) - values_.begin());
}

void ChannelRowModel::SelectMode(RowEditMode mode)
{
    const bool wasBasic = mode_ == RowEditMode::Basic;
    // Choosing Basic again while in it keeps the first snapshot, because the ratios must refer to
    // the values before the operator's changes.
    if (mode == RowEditMode::Basic && !wasBasic) {
        mode_ = mode;
        TakeBasicSnapshot();
    } else if (mode != RowEditMode::Basic && wasBasic) {
        // The rows between are set with All Freq still off, so nothing shifts while they are filled.
        mode_ = RowEditMode::Single;
        InterpolateFromBasicRows();
        mode_ = mode;
    } else {
        mode_ = mode;
    }
}

void ChannelRowModel::TakeBasicSnapshot()
{
    for (int row = 0; row < kChannelRowCount; ++row)
        snapshot_[row] = {GetChannelFrequencyMHz(image_, ChannelOfRow(row), member_.rxTx),
                          double(values_[row])};
}

void ChannelRowModel::InterpolateFromBasicRows()
{
    std::array<TuningPoint, kChannelRowCount> points{};
    // The unmeasured rows start from the snapshot, so changes made to them during Basic are
    // dropped. If rows 0 and 7 both go from 100 to 110, a row 3 that was 90 has ratio 0.9 and
    // becomes 99.
    for (int row = 0; row < kChannelRowCount; ++row)
        points[row] = {snapshot_[row].frequency, snapshot_[row].value, 0.0, false, 0.0};
    for (int row : kBasicRows) {
        points[row].known = true;
        points[row].newValue = values_[row];
    }
    TuningPointList list;
    CollectKnownTuningPoints(points, list);
    InterpolateTuningPoints(list);
    for (int row = 0; row < kChannelRowCount; ++row)
        if (!points[row].known)
            SetRowValueRaw(RoundedRowValue(points[row].newValue, member_.interpolationMaximum), row);
}

std::vector<LiveCommand> ChannelRowModel::SendLiveCommands(int flags, int row, int toneFrequency,
                                                           int waveForm) const
{
    if (row < 0 || row >= kChannelRowCount)
        return {};
    const int channel = ChannelOfRow(row);
    const LiveArguments arguments{channel, values_[row], GetChannelTxPowerValue(image_, channel),
                                  toneFrequency, waveForm};
    return LiveCommandsOfFlags(member_.steps, flags, arguments);
}

bool ChannelRowModel::StoreCurve(Byte* image)
{
    SelectMode(RowEditMode::AllFreq);
    std::array<AlignCurvePoint, kAlignPointCount> curve{};
    for (int row = 0; row < kChannelRowCount; ++row)
        curve[row] = {ChannelOfRow(row), GetChannelFrequencyMHz(image, ChannelOfRow(row), member_.rxTx),
                      values_[row]};
    // A value of a few bits clears its whole byte.
    SetEepromItem(EepromItemDescriptor{member_.singleValueAddress, 1, 0xFF, member_.valueMask}, image, 0, 0,
                  values_[kCentreRow]);
    const bool resampled = ResampleAlignmentCurve(member_.alignType, curve, image);
    // The order matters: the curve must be in the EEPROM area before it is copied, the copy must
    // exist before the recalculation reads it, and the checksums come last to cover the final
    // bytes.
    CopyAlignmentAreaToFlashPage(image);
    const bool recalculated = member_.recalculate == nullptr || member_.recalculate(image, member_);
    UpdateEepromAlignChecksum(image);
    UpdateFlashAlignChecksum(image);
    return resampled && recalculated;
}
