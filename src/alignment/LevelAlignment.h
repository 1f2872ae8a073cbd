#pragma once
// The levels the radio compares its own measurements with: eight squelch, RSSI and TX-save levels (wide and
// narrow) and two battery levels. Each is one byte of the EEPROM alignment area, measured as the trimmed
// mean of 20 meter readings while the operator holds the condition it stands for; the factory value is the
// same byte of the default alignment page (flash page 0x50).

#include "image/RadioImage.h"

#include <span>

// Which mean a squelch level takes: the noise squelch reading or the RSSI.
enum class SquelchSource { Noise, Rssi };

struct SquelchLevelRow {
    const char* menuText;    // the page's row caption
    const char* stepCaption; // the caption of the row's measuring and result steps
    int eepromByte;          // where the level lives (EEPROM address)
    int defaultByte;         // its factory value on the default alignment page
    int testChannel;         // counted from 1, as in the channel list
    SquelchSource source;
    bool capped; // the threshold levels: at most 200 on portable radios
};

struct BatteryLevelRow {
    const char* instruction; // the supply voltage the operator sets before measuring
    const char* name;
    int eepromByte;
    int defaultByte;
};

constexpr int kSquelchLevelCount = 8;
constexpr int kBatteryLevelCount = 2;
// A portable radio's squelch cannot open above this threshold level.
constexpr int kPortableThresholdCap = 200;

std::span<const SquelchLevelRow> SquelchLevelRows();
std::span<const BatteryLevelRow> BatteryLevelRows();

// The level as stored now, and its factory value.
int GetAlignedLevel(const Byte* image, int eepromByte);
int GetDefaultLevel(const Byte* image, int defaultByte);
void SetAlignedLevel(Byte* image, int eepromByte, int value);

// What a measurement of the row gives the level: the row's mean, a threshold level of a portable radio
// capped at 200.
int SquelchLevelFromMeans(const SquelchLevelRow& row, int noiseMean, int rssiMean, const Byte* image);
