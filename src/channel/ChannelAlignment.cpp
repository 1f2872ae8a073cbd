/*
 * Works out the alignment bytes stored in each channel record by reading a type's 16 points from
 * the image and interpolating them at the channel's frequency. AlignValueAtChannel does this for
 * one channel and type; the Calc functions loop over the channels, choose the type and store the
 * result. ResampleAlignmentCurve uses the same interpolation to turn a measured curve into stored
 * points. It writes the EEPROM points while AlignValueAtChannel reads the flash ones, so the flash
 * copy must be refreshed in between for a new curve to reach the channels.
 */
#include "channel/ChannelAlignment.h"

#include "channel/PllFrequency.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMaxAlignValue = 255;
// Brings point frequencies to the 100 Hz units all curves are evaluated in: a stored 1360 becomes
// 1360000, the same number as 136.0 MHz times 10000.
constexpr double kHundredHzPerPointUnit = 1000.0; // point frequencies are kept in 100 kHz units

// clang-format off
constexpr AlignTypeAccessors kAlignTypeAccessors[kAlignTypeCount] = {
    {&GetAlignPointFrequency, &GetEepromAlignPointFrequency, &SetAlignPointFrequency, &SetEepromAlignPointFrequency, nullptr},
    {&GetAlignTxPowerHighPoint, &GetEepromAlignType1Point, &SetAlignTxPowerHighPoint, &SetEepromAlignType1Point, nullptr},
    {&GetAlignTxPowerLow3Point, &GetEepromAlignType2Point, &SetAlignTxPowerLow3Point, &SetEepromAlignType2Point, nullptr},
    {&GetAlignTxPowerLow2Point, &GetEepromAlignType3Point, &SetAlignTxPowerLow2Point, &SetEepromAlignType3Point, nullptr},
    {&GetAlignTxPowerLow1Point, &GetEepromAlignType4Point, &SetAlignTxPowerLow1Point, &SetEepromAlignType4Point, nullptr},
    {&GetAlignPowerLimitPoint, &GetEepromAlignType5Point, &SetAlignPowerLimitPoint, &SetEepromAlignType5Point, &SetChannelPowerLimitValue},
    {&GetAlignMaxDevWidePoint, &GetEepromAlignType6Point, &SetAlignMaxDevWidePoint, &SetEepromAlignType6Point, &SetChannelMaxDevValue},
    {&GetAlignMaxDevNarrowPoint, &GetEepromAlignType7Point, &SetAlignMaxDevNarrowPoint, &SetEepromAlignType7Point, &SetChannelMaxDevValue},
    {&GetAlignModBalWidePoint, &GetEepromAlignType8Point, &SetAlignModBalWidePoint, &SetEepromAlignType8Point, &SetChannelModBalValue},
    {&GetAlignModBalNarrowPoint, &GetEepromAlignType9Point, &SetAlignModBalNarrowPoint, &SetEepromAlignType9Point, &SetChannelModBalValue},
    {&GetAlignCtcssDevWidePoint, &GetEepromAlignType10Point, &SetAlignCtcssDevWidePoint, &SetEepromAlignType10Point, &SetChannelSubAudioDevValue},
    {&GetAlignCtcssDevNarrowPoint, &GetEepromAlignType11Point, &SetAlignCtcssDevNarrowPoint, &SetEepromAlignType11Point, &SetChannelSubAudioDevValue},
    {&GetAlignDcsDevWidePoint, &GetEepromAlignType12Point, &SetAlignDcsDevWidePoint, &SetEepromAlignType12Point, &SetChannelSubAudioDevValue},
    {&GetAlignDcsDevNarrowPoint, &GetEepromAlignType13Point, &SetAlignDcsDevNarrowPoint, &SetEepromAlignType13Point, &SetChannelSubAudioDevValue},
    {&GetAlignTxVcoPoint, &GetEepromAlignType14Point, &SetAlignTxVcoPoint, &SetEepromAlignType14Point, &SetChannelTxVcoValue},
    {&GetAlignRxVcoPoint, &GetEepromAlignType15Point, &SetAlignRxVcoPoint, &SetEepromAlignType15Point, &SetChannelRxVcoValue},
    {&GetAlignRxTunePoint, &GetEepromAlignType16Point, &SetAlignRxTunePoint, &SetEepromAlignType16Point, &SetChannelRxTuneValue},
    {&GetAlignRxTune2Point, &GetEepromAlignType17Point, &SetAlignRxTune2Point, &SetEepromAlignType17Point, &SetChannelRxTune2Value},
    {&GetAlignRxStepPoint, &GetEepromAlignType18Point, &SetAlignRxStepPoint, &SetEepromAlignType18Point, &SetChannelRxStepValue},
    {&GetAlignTxStepPoint, &GetEepromAlignType19Point, &SetAlignTxStepPoint, &SetEepromAlignType19Point, &SetChannelTxStepValue},
};

// The four TX power levels go to their own record bytes.
struct TxPowerDestination {
    int type;
    IndexedItemSetter setChannelValue;
};
constexpr TxPowerDestination kTxPowerDestinations[] = {
    {1, &SetChannelTxPowerHighValue},
    {2, &SetChannelTxPowerLow3Value},
    {3, &SetChannelTxPowerLow2Value},
    {4, &SetChannelTxPowerLow1Value},
};
// clang-format on

// Maximum deviation by the channel's W/N field: the narrower kinds of each bandwidth are scaled down.
struct DeviationRule {
    int type;
    double factor;
};
// The channel's W/N field is the row number: 0 and 1 use the wide curve, 2 and 3 the narrow one,
// the same split as IsNarrow. A further W/N value would need its own row here.
constexpr DeviationRule kDeviationByWideNarrow[] = {{6, 1.0}, {6, 0.8}, {7, 1.0}, {7, 0.5}};

constexpr int kChannelAlignTypesInOrder[] = {16, 17, 14, 15, 18, 19};

constexpr int kFirstValueType = 1;
constexpr int kLastValueType = 19;
constexpr int kFirstChannelSetterType = 5;

// Sub-audio deviation: CTCSS keeps the bandwidth's type, DCS (normal or inverted) the type two above.
constexpr int kEncodeCtcss = 1;
constexpr int kEncodeDcsNormal = 2;
constexpr int kEncodeDcsInverted = 3;
constexpr int kDcsTypeOffset = 2;

bool IsValueType(int type)
{
    return type >= kFirstValueType && type <= kLastValueType;
}
// RX VCO, RX tune, RX tune 2 and RX step follow the receive frequency; everything else the transmit one.
bool FollowsReceiveFrequency(int type)
{
    return type >= 15 && type <= 18;
}
// The step values are chosen per interval, never interpolated.
bool IsStepType(int type)
{
    return type == 18 || type == 19;
}
bool IsNarrow(int wideNarrow)
{
    return wideNarrow >= 2;
}

using PointAxis = double[kAlignPointCount];
using PointValues = int[kAlignPointCount];

void ReadPointFrequencies(const Byte* image, PointAxis& axis)
{
    for (int n = 0; n < kAlignPointCount; ++n)
        axis[n] = GetAlignPointFrequency(image, n) * kHundredHzPerPointUnit;
}

// The value at `at` of the polyline through (axis, values); the axis is expected to ascend, a point no
// interval holds gets 0.
double Interpolate(const PointAxis& axis, const PointValues& values, double at, bool stepwise)
{
    // Nothing is extrapolated: below the first point and from the last point on, the end values
    // hold.
    if (at < axis[0])
        return values[0];
    if (at >= axis[kAlignPointCount - 1])
        return values[kAlignPointCount - 1];
    double result = 0.0;
    for (int i = 0; i + 1 < kAlignPointCount; ++i) {
        // The half-open test gives a frequency that lies on a point to the interval starting
        // there. It also rules out intervals of zero length, so the division below has a nonzero
        // divisor. If the axis does not ascend, several intervals can match and the last one wins.
        if (!(axis[i] <= at && at < axis[i + 1]))
            continue;
        // Adding 0.5 before floor rounds to the nearest whole number. With 100 at 1360000 and 111
        // at 1400000, a frequency of 1370000 gives 0.25 * 11 + 100 + 0.5 = 103.25, so 103;
        // stepwise it stays 100 for the whole interval.
        result = stepwise
                     ? values[i]
                     : std::floor((at - axis[i]) / (axis[i + 1] - axis[i]) * (values[i + 1] - values[i]) +
                                  values[i] + 0.5);
    }
    return result;
}

// A curve with infinite frequencies can interpolate to NaN, which no int can hold: it counts as 0.
int ClampToByte(double value)
{
    // The clamp has to come before the cast, because converting a double outside the int range is
    // undefined.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, 0.0, double{kMaxAlignValue}));
}

// Every slot, used or not: an empty slot's values are harmless and a later channel there starts right.
template <typename Store> void ForEachChannel(Store store)
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        store(channel);
}

} // namespace

const AlignTypeAccessors& GetAlignTypeAccessors(int type)
{
    // Row 0 keeps the reference valid for a bad type, but its setChannelValue is null, so code
    // that stores into channels must check the type first.
    return kAlignTypeAccessors[type >= 0 && type < kAlignTypeCount ? type : 0];
}

void ReadAlignPoints(int type, const Byte* image, std::span<int, kAlignPointCount> points)
{
    const IndexedItemGetter get = GetAlignTypeAccessors(type).flashPoint;
    for (int n = 0; n < kAlignPointCount; ++n)
        points[n] = get(image, n);
}

int AlignValueAtChannel(int channel, int type, const Byte* image)
{
    // The -1 lies outside the 0-255 of real values, so a caller can tell a refused request from a
    // value of 0.
    if (!IsValueType(type) || image == nullptr)
        return -1;
    const int direction = FollowsReceiveFrequency(type) ? kRx : kTx;
    // Rounds to whole 100 Hz, so 136.0125 MHz becomes 1360125. Without the rounding, a binary
    // fraction error could put a channel that lies on a point just below it, and a step type would
    // then take the previous interval's value.
    const double at = std::floor(GetChannelFrequencyMHz(image, channel, direction) * 10000.0 + 0.5);
    PointAxis axis;
    PointValues values;
    ReadPointFrequencies(image, axis);
    ReadAlignPoints(type, image, values);
    return ClampToByte(Interpolate(axis, values, at, IsStepType(type)));
}

bool CalcChannelTxPowerValues(Byte* image)
{
    if (image == nullptr)
        return false;
    // The image is checked above and the table holds only types 1 to 4, so AlignValueAtChannel
    // cannot return -1 into a record here.
    ForEachChannel([image](int channel) {
        for (const TxPowerDestination& level : kTxPowerDestinations)
            level.setChannelValue(image, channel, AlignValueAtChannel(channel, level.type, image));
    });
    return true;
}

bool CalcChannelDeviationValues(Byte* image)
{
    if (image == nullptr)
        return false;
    ForEachChannel([image](int channel) {
        const DeviationRule& rule =
            kDeviationByWideNarrow[GetChannelItem(channel, kChannelWideNarrow, image)];
        // The factor applies to the value already clamped to 0-255, and the cast drops the
        // fraction: 101 at factor 0.8 is 80.8 and stores 80, at 0.5 it is 50.5 and stores 50.
        const int value = static_cast<int>(AlignValueAtChannel(channel, rule.type, image) * rule.factor);
        SetChannelMaxDevValue(image, channel, value);
    });
    return true;
}

bool CalcChannelType8And9Values(Byte* image)
{
    if (image == nullptr)
        return false;
    ForEachChannel([image](int channel) {
        // Both narrow kinds share type 9 and both wide kinds type 8; unlike the deviation, no
        // factor is applied.
        const int type = IsNarrow(GetChannelItem(channel, kChannelWideNarrow, image)) ? 9 : 8;
        SetChannelModBalValue(image, channel, AlignValueAtChannel(channel, type, image));
    });
    return true;
}

bool CalcChannelType10To13Values(Byte* image)
{
    if (image == nullptr)
        return false;
    ForEachChannel([image](int channel) {
        const int base = IsNarrow(GetChannelItem(channel, kChannelWideNarrow, image)) ? 11 : 10;
        const int encode = GetChannelItem(channel, kChannelEncodeToneType, image);
        // The return leaves the lambda for this channel only; the loop goes on with the next one.
        if (encode != kEncodeCtcss && encode != kEncodeDcsNormal && encode != kEncodeDcsInverted)
            return; // no sub-audio: the byte keeps its value
        // A wide channel with DCS uses 10 + 2 = 12 and a narrow one 11 + 2 = 13; CTCSS stays with
        // 10 or 11.
        const int type = encode == kEncodeCtcss ? base : base + kDcsTypeOffset;
        SetChannelSubAudioDevValue(image, channel, AlignValueAtChannel(channel, type, image));
    });
    return true;
}

// Applies one type to every channel without looking at its W/N or encode fields. Types 6 to 13
// share their record bytes with the per-bandwidth functions above, so calling this for them
// replaces what those functions chose.
bool CalcChannelAlignValues(int type, Byte* image)
{
    // The lower limit is 5 because table rows 0 to 4 hold a null setChannelValue, which must not
    // be called.
    if (image == nullptr || type < kFirstChannelSetterType || type > kLastValueType)
        return false;
    const IndexedItemSetter set = GetAlignTypeAccessors(type).setChannelValue;
    ForEachChannel(
        [image, type, set](int channel) { set(image, channel, AlignValueAtChannel(channel, type, image)); });
    return true;
}

bool CalcAllChannelAlignValues(Byte* image)
{
    // The power limit (type 5) is not part of the full recalculation; CalcChannelAlignValues(5, ...) stores
    // it.
    bool ok = CalcChannelTxPowerValues(image);
    // The call stands to the left of && so that it runs even after an earlier step failed; the
    // other way round, short-circuiting would skip it.
    ok = CalcChannelDeviationValues(image) && ok;
    ok = CalcChannelType8And9Values(image) && ok;
    ok = CalcChannelType10To13Values(image) && ok;
    for (int type : kChannelAlignTypesInOrder)
        ok = CalcChannelAlignValues(type, image) && ok;
    return ok;
}

bool ResampleAlignmentCurve(int type, std::span<const AlignCurvePoint, kAlignPointCount> curve, Byte* image)
{
    // Type 0 is refused as well: its setter would overwrite the point frequencies that the
    // resampling reads.
    if (image == nullptr || !IsValueType(type))
        return false;
    PointAxis curveAxis;
    PointValues curveValues;
    for (int i = 0; i < kAlignPointCount; ++i) {
        // MHz times 1000 times 10 gives the 100 Hz units of the point axis, and trunc drops the
        // rest: 136.00009 MHz becomes 1360000.
        curveAxis[i] = std::trunc(curve[i].frequencyMHz * 1000 * 10);
        curveValues[i] = curve[i].value;
    }
    PointAxis pointAxis;
    ReadPointFrequencies(image, pointAxis);
    const IndexedItemSetter set = GetAlignTypeAccessors(type).setEepromPoint;
    // Here the measured curve is the axis and the image's point frequencies are the positions
    // looked up, so points outside the measured range take the curve's end values.
    for (int n = 0; n < kAlignPointCount; ++n)
        set(image, n, ClampToByte(Interpolate(curveAxis, curveValues, pointAxis[n], IsStepType(type))));
    return true;
}
