/*
 * Turns a receiver level byte from the image into display text in a chosen unit.
 * FormatFieldStrengthText picks the getter, decodes the sign, converts through
 * ConvertFieldStrength and prints with the unit's format. The unit and format tables are keyed by
 * the same unit numbers, so a new unit needs a row in both and a case in the conversion.
 */
#include "alignment/FieldStrength.h"

#include "image/AlignmentItems.h"
#include "share/LanguageText.h"

#include <cmath>
#include <cstdio>

ST_DISPDATA FieldStrengthUnitTable[] = {
    {kUnitDbuvEmf, "dBuV(EMF)", ""},  {kUnitDbuvPd, "dBuV(PD)", ""}, {kUnitMicrovoltEmf, "uV(EMF)", ""},
    {kUnitMicrovoltPd, "uV(PD)", ""}, {kUnitDbm, "dBm", ""},         {kOptionTableEnd, "", ""},
};

ST_DISPDATA FieldStrengthFormatTable[] = {
    {kUnitDbuvEmf, "%.0f", ""},     {kUnitDbuvPd, "%.0f", ""}, {kUnitMicrovoltEmf, "%.2f", ""},
    {kUnitMicrovoltPd, "%.2f", ""}, {kUnitDbm, "%.0f", ""},    {kOptionTableEnd, "", ""},
};

// Six rows like the unit table; empty until the menu fills it.
ST_DISPDATA FieldStrengthComboTable[] = {
    {kOptionTableEnd, "", ""}, {kOptionTableEnd, "", ""}, {kOptionTableEnd, "", ""},
    {kOptionTableEnd, "", ""}, {kOptionTableEnd, "", ""}, {kOptionTableEnd, "", ""},
};

int (*const ReceiverLevelGetters[kReceiverLevelCount])(const Byte* image) = {
    &GetAlignReference0,  &GetAlignReference9,  &GetAlignReference3,
    &GetAlignReference15, &GetAlignReference17, &GetAlignReference12,
    &GetAlignReference6,  &GetAlignReference16, &GetAlignReference18,
};

namespace {

constexpr double kPdOffsetDb = 6.0;    // a matched load sees half the open-circuit voltage
constexpr double kDbmOffsetDb = 113.0; // 0 dBm across 50 ohms is 113 dBuV EMF

} // namespace

double ConvertFieldStrength(int unit, double level)
{
    // A level of 20 gives 14 dBuV PD, 10 uV EMF, about 5.01 uV PD or -93 dBm.
    switch (unit) {
    case kUnitDbuvPd:
        return level - kPdOffsetDb;
    case kUnitMicrovoltEmf:
        return std::pow(10.0, level / 20.0);
    case kUnitMicrovoltPd:
        return std::pow(10.0, (level - kPdOffsetDb) / 20.0);
    case kUnitDbm:
        return level - kDbmOffsetDb;
    default:
        return level;
    }
}

std::string FormatFieldStrengthText(int unit, int getterIndex, const Byte* image)
{
    if (getterIndex < 0 || getterIndex >= kReceiverLevelCount)
        return {};
    const std::string format = GetOptionText(FieldStrengthFormatTable, unit);
    if (format.empty())
        return {};
    const int stored = ReceiverLevelGetters[getterIndex](image);
    // Bit 7 is a sign and the low seven bits the magnitude, not two's complement: 0x85 is -5, and
    // 0x80 is 0.
    const int level = (stored & 0x80) != 0 ? -(stored & 0x7F) : stored;
    const double value = ConvertFieldStrength(unit, level);
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return (value >= 0.0 ? "+" : "") + std::string(text);
}

std::string GetFieldStrengthUnitText(int unit)
{
    return TranslateFixedText(GetOptionText(FieldStrengthUnitTable, unit));
}

ST_DISPDATA* RefreshFieldStrengthUnitTable()
{
    // The bound is the combo table's size, so the unit table needs at least as many rows; its end
    // mark is copied too. Callers share one static table, and each refill overwrites its texts.
    for (int row = 0; row < static_cast<int>(std::size(FieldStrengthComboTable)); ++row) {
        FieldStrengthComboTable[row] = FieldStrengthUnitTable[row];
        FieldStrengthComboTable[row].text = TranslateFixedText(FieldStrengthUnitTable[row].text);
    }
    return FieldStrengthComboTable;
}
