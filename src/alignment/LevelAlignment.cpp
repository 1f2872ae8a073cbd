/*
 * Describes the squelch and battery levels as table rows, and reads, writes and computes them for
 * the radio image. A row's eepromByte goes to GetAlignedLevel and SetAlignedLevel, its defaultByte
 * to GetDefaultLevel; the offsets are used as given, so they have to come from the tables.
 */
#include "alignment/LevelAlignment.h"

#include "image/AlignmentChecksums.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"

#include <algorithm>

namespace {

using enum SquelchSource;

constexpr int kWideTestChannel = 8;
constexpr int kNarrowTestChannel = 24;

// In each row here and in the battery table the default byte is the EEPROM address less 0x40, as
// with 0x60 and 0x20, so the two columns must be changed together.
constexpr SquelchLevelRow kSquelchLevels[kSquelchLevelCount] = {
    {"TI NSQ(W)", "Tight NSQ Level(Wide)", 0x60, 0x20, kWideTestChannel, Noise, false},
    {"TH NSQ(W)", "Threshold NSQ Level(Wide)", 0x5E, 0x1E, kWideTestChannel, Noise, true},
    {"TI RSSI(W)", "Tight RSSI Level(Wide)", 0x62, 0x22, kWideTestChannel, Rssi, false},
    {"TX Save(W)", "TX SAVE Level(Wide)", 0x64, 0x24, kWideTestChannel, Rssi, false},
    {"TI NSQ(N)", "Tight NSQ Level(Narrow)", 0x61, 0x21, kNarrowTestChannel, Noise, false},
    {"TH NSQ(N)", "Threshold NSQ Level(Narrow)", 0x5F, 0x1F, kNarrowTestChannel, Noise, true},
    {"TI RSSI(N)", "Tight RSSI Level(Narrow)", 0x63, 0x23, kNarrowTestChannel, Rssi, false},
    {"TX Save(N)", "TX SAVE Level(Narrow)", 0x65, 0x25, kNarrowTestChannel, Rssi, false},
};

constexpr BatteryLevelRow kBatteryLevels[kBatteryLevelCount] = {
    {"Set the voltage to 6.5V.", "Low Battery Alert Level", 0x66, 0x26},
    {"Set the voltage to 5.5V.", "EEPROM Protect Level", 0x67, 0x27},
};

} // namespace

std::span<const SquelchLevelRow> SquelchLevelRows()
{
    return kSquelchLevels;
}

std::span<const BatteryLevelRow> BatteryLevelRows()
{
    return kBatteryLevels;
}

int GetAlignedLevel(const Byte* image, int eepromByte)
{
    return image[eepromByte];
}

int GetDefaultLevel(const Byte* image, int defaultByte)
{
    return image[FlashOffset(kFlashDefaultAlignPage, defaultByte)];
}

void SetAlignedLevel(Byte* image, int eepromByte, int value)
{
    // Without the clamp a value of 300 would wrap to 44 in the byte; it is stored as 255.
    image[eepromByte] = static_cast<Byte>(std::clamp(value, 0, 255));
}

int SquelchLevelFromMeans(const SquelchLevelRow& row, int noiseMean, int rssiMean, const Byte* image)
{
    const int level = row.source == Noise ? noiseMean : rssiMean;
    // A noise mean of 230 becomes 200 on a portable radio and stays 230 on others.
    if (row.capped && GetProductType(image) == kProductPortable)
        return std::min(level, kPortableThresholdCap);
    return level;
}
