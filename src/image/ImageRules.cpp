/*
 * Brings programmed values back within what the band edges, channel steps, power levels, keys and
 * group mode allow, largely through small constant tables that the functions search or index. The
 * frequency helpers leave the image alone and hand the corrected value to the caller, while the
 * power, key and group-mode rules write their corrections into the image. The low-power rules for
 * channels and for LTR groups share one range table, so a change to it affects both. A last step
 * spreads one tuning point's values to the common items.
 */
#include "image/ImageRules.h"

#include "core/ProgramGlobals.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"

#include <algorithm>
#include <string_view>

namespace {

// ---- Band edges and channel steps ----

constexpr int kUhfLimitedEdge = 5120; // 512.0 MHz in units of 100 kHz
// 520.0 and 527.0 MHz, the upper edges that LimitUhfUpperEdge lowers to 512.0.
constexpr int kUhfWideEdges[] = {5200, 5270};

struct ChannelStepRow {
    int flag; // the CH Step bit that forbids the step
    std::int64_t stepHz;
};

// Tried in this order; on equal distance a later, finer step wins.
constexpr ChannelStepRow kChannelSteps[] = {
    {1, 12'500}, {1, 10'000}, {2, 6'250}, {2, 5'000}, {4, 2'500}, {8, 1'250},
};

// ---- Power levels: 0 High, 1 Low3, 2 Low2, 3 Low1 (a higher number is less power) ----

struct LowPowerRange {
    // Both ends are inclusive, and since a higher number is less power, min is the strongest Low
    // level allowed.
    int min;
    int max;
};

// Index 0 when Power(H) is not used, else the Power(H) level.
constexpr LowPowerRange kLowPowerRanges[] = {{1, 3}, {2, 3}, {3, 3}, {3, 3}};

const LowPowerRange& LowPowerRangeOf(bool highNotUsed, int highLevel)
{
    // The clamp keeps a stored level outside 0 to 3 from indexing past the four rows.
    return kLowPowerRanges[highNotUsed ? 0 : std::clamp(highLevel, 0, 3)];
}

int ClampLowLevel(bool highNotUsed, int highLevel, int lowLevel)
{
    // With Power(H) at 1 the range is 2 to 3, so a low level of 1 becomes 2 and a 3 stays; with
    // Power(H) at 2 or 3 the answer is 3 whatever came in.
    const LowPowerRange& range = LowPowerRangeOf(highNotUsed, highLevel);
    return std::clamp(lowLevel, range.min, range.max);
}

// ---- Keys and the one-group mode ----

struct AbsentKeysRow {
    int keyType;
    std::span<const int> keys;
};

constexpr int kKeypadType1Absent[] = {14, 15, 30, 31};
constexpr int kKeypadType0Absent[] = {10, 11, 12, 13, 14, 15, 26, 27, 28, 29, 30, 31};
constexpr AbsentKeysRow kAbsentKeys[] = {{1, kKeypadType1Absent}, {0, kKeypadType0Absent}};

// Keys 1, 6 to 9, 17 and 22 to 25 are not listed, so ApplyOneGroupMode leaves their functions as
// they are.
constexpr int kOneGroupModeKeys[] = {0,  2,  3,  4,  5,  10, 11, 12, 13, 14, 15,
                                     16, 18, 19, 20, 21, 26, 27, 28, 29, 30, 31};
constexpr int kGroupKeyFunctions[] = {48, 51};
constexpr int kGroupPowerOnConditions[] = {3, 5, 16};
constexpr int kDecodeScanOtherGroup = 2;
constexpr int kDecodeScanOwnGroup = 3;
constexpr int kRevertOtherGroup = 2;
constexpr int kRevertOwnGroup = 3;

template <std::size_t N> bool Contains(const int (&values)[N], int value)
{
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

int KeyFunction(const Byte* image, int key)
{
    return GetFlashItem(key, kFlashKeyFunction, image, kKeyFunctionStride);
}

void SetKeyFunction(Byte* image, int key, int value)
{
    SetFlashItem(kFlashKeyFunction, image, kKeyFunctionStride, key, value);
}

// ---- Tuning values ----

struct TuningCopyRow {
    IndexedItemGetter point;
    ItemSetter single;
};

// Alignment types 1 to 17 in type order.
constexpr TuningCopyRow kTuningCopies[] = {
    {GetAlignTxPowerHighPoint, SetAlignTxPowerHighCommon},
    {GetAlignTxPowerLow3Point, SetAlignTxPowerLow3Common},
    {GetAlignTxPowerLow2Point, SetAlignTxPowerLow2Common},
    {GetAlignTxPowerLow1Point, SetAlignTxPowerLow1Common},
    {GetAlignPowerLimitPoint, SetAlignPowerLimitCommon},
    {GetAlignMaxDevWidePoint, SetAlignMaxDevWideCommon},
    {GetAlignMaxDevNarrowPoint, SetAlignMaxDevNarrowCommon},
    {GetAlignModBalWidePoint, SetAlignModBalWideCommon},
    {GetAlignModBalNarrowPoint, SetAlignModBalNarrowCommon},
    {GetAlignCtcssDevWidePoint, SetAlignCtcssDevWideCommon},
    {GetAlignCtcssDevNarrowPoint, SetAlignCtcssDevNarrowCommon},
    {GetAlignDcsDevWidePoint, SetAlignDcsDevWideCommon},
    {GetAlignDcsDevNarrowPoint, SetAlignDcsDevNarrowCommon},
    {GetAlignTxVcoPoint, SetAlignTxVcoCommon},
    {GetAlignRxVcoPoint, SetAlignRxVcoCommon},
    {GetAlignRxTunePoint, SetAlignRxTuneCommon},
    {GetAlignRxTune2Point, SetAlignRxTune2Common},
};
constexpr int kTuningSourcePoint = 7;

} // namespace

void LimitUhfUpperEdge(Byte* image)
{
    // Any other upper edge stays as it is, so a second call finds 512.0 and does nothing.
    if (g_accessLevel == kAccessNormal && Contains(kUhfWideEdges, GetMaxFrequency(image)))
        SetMaxFrequency(image, kUhfLimitedEdge);
}

bool ClampToBandEdges(const Byte* image, double& mhz)
{
    const int lower = GetMinFrequency(image);
    const int upper = GetMaxFrequency(image);
    // Edges count in units of 100 kHz, hence the factor 10: with an upper edge of 5120, 512.05 MHz
    // compares as 5120.5, becomes 512.0 and returns false. A value exactly on an edge passes.
    if (mhz * 10.0 < lower) {
        mhz = lower / 10.0;
        return false;
    }
    if (mhz * 10.0 > upper) {
        mhz = upper / 10.0;
        return false;
    }
    return true;
}

std::int64_t RoundToChannelStep(const Byte* image, std::int64_t hz)
{
    // The remainder of a negative number is zero or negative in C++, which would spoil the
    // distances below, so it goes back unchanged.
    if (hz < 0)
        return hz;
    const int forbidden = GetChannelStep(image);
    const ChannelStepRow* chosen = nullptr;
    std::int64_t nearest = 0;
    for (const ChannelStepRow& row : kChannelSteps) {
        if ((row.flag & forbidden) != 0)
            continue;
        // A frequency already on the grid of a permitted step is kept; otherwise the nearest
        // higher grid point is taken. With no step forbidden, 450,001,000 Hz becomes 450,001,250;
        // with flag 8 set the 1,250 Hz step drops out and it becomes 450,002,500.
        const std::int64_t rest = hz % row.stepHz;
        if (rest == 0)
            return hz;
        const std::int64_t distance = row.stepHz - rest;
        // Steps at equal distance lead to the same frequency, so a tie changes only which row is
        // remembered, not the result.
        if (chosen == nullptr || distance <= nearest) {
            chosen = &row;
            nearest = distance;
        }
    }
    // With every step forbidden no row was chosen and the input comes back as it was. The division
    // drops the remainder and the added 1 moves to the next multiple, so the result is rounded up,
    // never down.
    return chosen == nullptr ? hz : (hz / chosen->stepHz + 1) * chosen->stepHz;
}

void ClampChannelLowPower(int channel, Byte* image)
{
    const bool highNotUsed = GetChannelItem(channel, kChannelPowerHighNone, image) == 1;
    const int low = ClampLowLevel(highNotUsed, GetChannelItem(channel, kChannelPowerHigh, image),
                                  GetChannelItem(channel, kChannelPowerLow, image));
    SetChannelPowerLow(low, image, channel);
}

int ChannelLowPowerMinimum(int channel, const Byte* image)
{
    return LowPowerMinimum(GetChannelItem(channel, kChannelPowerHighNone, image) == 1,
                           GetChannelItem(channel, kChannelPowerHigh, image));
}

int LowPowerMinimum(bool highNotUsed, int highLevel)
{
    return LowPowerRangeOf(highNotUsed, highLevel).min;
}

void ClampLtrGroupLowPower(int record, Byte* image)
{
    const bool highNotUsed = GetFlashItem(record, kLtrGroupHighPowerNone, image, kLtrGroupRecordSize) == 1;
    const int low =
        ClampLowLevel(highNotUsed, GetFlashItem(record, kLtrGroupTxPowerHigh, image, kLtrGroupRecordSize),
                      GetFlashItem(record, kLtrGroupTxPowerLow, image, kLtrGroupRecordSize));
    SetFlashItem(kLtrGroupTxPowerLow, image, kLtrGroupRecordSize, record, low);
}

void ClearAbsentKeyFunctions(int keyType, Byte* image)
{
    // A key type without a row in the table, such as 2, changes nothing.
    for (const AbsentKeysRow& row : kAbsentKeys)
        if (row.keyType == keyType)
            for (int key : row.keys)
                SetKeyFunction(image, key, 0);
}

void ApplyOneGroupMode(Byte* image)
{
    // The key, power-on and revert steps do not ask IsOneGroupMode; only the decode records
    // further down depend on it. Calling this function is therefore enough to strip functions 48
    // and 51 from the listed keys.
    for (int key : kOneGroupModeKeys)
        if (Contains(kGroupKeyFunctions, KeyFunction(image, key)))
            SetKeyFunction(image, key, 0);
    if (Contains(kGroupPowerOnConditions, GetPowerOnCondition(image)))
        SetPowerOnCondition(image, 0);
    if (IsOneGroupMode(image)) {
        for (int record = 0; record < kFiveToneDecodeRecordCount; ++record)
            if (GetFlashItem(record, kFiveToneDecodeScan, image, kFiveToneCodeStride) ==
                kDecodeScanOtherGroup)
                SetFlashItem(kFiveToneDecodeScan, image, kFiveToneCodeStride, record, kDecodeScanOwnGroup);
    }
    if (GetEmergencyRevertChannel(image) == kRevertOtherGroup)
        SetEmergencyRevertChannel(image, kRevertOwnGroup);
}

bool CheckRadioPassword(std::span<const int, kPasswordDigitCount> digits, const Byte* image)
{
    // Digits are compared as stored, without conversion, so the caller has to supply them in the
    // stored encoding and order.
    for (int i = 0; i < kPasswordDigitCount; ++i)
        if (GetFlashItem(0, kFlashProgrammingPasswordDigits[i], image, 0) != digits[i])
            return false;
    return true;
}

void CopyTuningPoint7Values(Byte* image)
{
    // Each row has to pair the getter and setter of the same tuning item, since the loop copies
    // without checking. The value at point 7 becomes the item's common value.
    for (const TuningCopyRow& row : kTuningCopies)
        row.single(image, row.point(image, kTuningSourcePoint));
}
