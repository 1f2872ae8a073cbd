#pragma once
// The receiver pages' signal levels: stored in dBuV EMF, shown in the unit the operator chose in the
// Alignment menu (kept in the settings under "CH_BaseLine", "UNIT").

#include "image/OptionTable.h"
#include "image/RadioImage.h"

#include <string>

constexpr const char* kFieldStrengthSection = "CH_BaseLine";
constexpr const char* kFieldStrengthEntry = "UNIT";

enum FieldStrengthUnit : int {
    kUnitDbuvEmf = 0,
    kUnitDbuvPd = 1,
    kUnitMicrovoltEmf = 2,
    kUnitMicrovoltPd = 3,
    kUnitDbm = 4,
};

extern ST_DISPDATA FieldStrengthUnitTable[];   // the unit names
extern ST_DISPDATA FieldStrengthFormatTable[]; // printf format of a level in each unit
extern ST_DISPDATA FieldStrengthComboTable[];  // the names as the combo shows them (translated)

// The receiver pages' reference levels on flash page 0x4F, by the index the pages use.
constexpr int kReceiverLevelCount = 9;
extern int (*const ReceiverLevelGetters[kReceiverLevelCount])(const Byte* image);

// The level in dBuV EMF in the unit; an unknown unit leaves it as it is.
double ConvertFieldStrength(int unit, double level);
// The reference level at the getter index, signed (bit 7: negative), in the unit, "+" before a level of 0
// or more; empty when the unit has no format.
std::string FormatFieldStrengthText(int unit, int getterIndex, const Byte* image);
// The unit's name in the current language (the first unit's for an unknown one).
std::string GetFieldStrengthUnitText(int unit);
// Refills the combo table from the unit table with the names in the current language; returns it.
ST_DISPDATA* RefreshFieldStrengthUnitTable();
