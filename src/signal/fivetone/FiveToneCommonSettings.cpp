/*
 * Holds the data behind three settings pages: the option tables for their combos, the bindings
 * that tie each control to getters and setters on the image, the enable order and the restriction
 * codes. The computed tables are filled during static initialisation and are handed out by
 * pointer, so users share the same rows. ControlEnableStates turns the order rows into an array of
 * controls and applies only changed states. CopyPageValuesToSystems follows a list of sequences
 * through the order rows to a control, then through its binding to a value, and writes that value
 * to each system with the setter found by form and control.
 */
#include "signal/fivetone/FiveToneCommonSettings.h"

#include "image/EepromItems.h"
#include "image/FiveToneItems.h"
#include "image/ModelIdentification.h"
#include "share/DecimalText.h"

#include <array>
#include <string>

namespace {

// Counts only the timed rows. An array built from it needs two more, for Disable in front and the
// end row behind, which makes 257.
constexpr int kTenMsRows = 255;

// "<value><suffix>": the tables' rows are built at start-up, so without a format parse per row.
std::string NumberText(int value, const char* suffix)
{
    return std::to_string(value) + suffix;
}

// 0 "Disable", then n "<10 x n> msec" for n = 1 to 255.
void BuildTenMsTable(ST_DISPDATA* table)
{
    // The stored value is the row number and the text is ten times it: row 3 is {3, "30 msec"} and
    // row 255 is {255, "2550 msec"}. Value and list position are therefore equal.
    table[0] = {0, "Disable", {}};
    for (int n = 1; n <= kTenMsRows; ++n)
        table[n] = {n, NumberText(10 * n, " msec"), {}};
    table[kTenMsRows + 1] = {kOptionTableEnd, {}, {}};
}

// 0 "Disable", then 5 x n "<5 x n> sec" for n = 1 to count.
void BuildFiveSecondTable(ST_DISPDATA* table, int count)
{
    // Here the stored value is the number of seconds, not the row number: with count 30, row 2 is
    // {10, "10 sec"}, row 30 is {150, "150 sec"} and row 31 ends the table. The array must hold
    // count + 2 rows.
    table[0] = {0, "Disable", {}};
    for (int n = 1; n <= count; ++n)
        table[n] = {5 * n, NumberText(5 * n, " sec"), {}};
    table[count + 1] = {kOptionTableEnd, {}, {}};
}

// ---- Page 1 tables ----
ST_DISPDATA g_setup1[] = {{0, "Simple", {}}, {2, "Advanced", {}}, {-1, {}, {}}};
// The stored value is twice the seconds, so 4 reads "2 sec" and 60 reads "30 sec". Endless is
// stored as 0 but listed last, so the list position must not be taken for the value.
ST_DISPDATA g_beepInterval[] = {
    {4, "2 sec", {}},   {8, "4 sec", {}},   {12, "6 sec", {}},  {16, "8 sec", {}},  {20, "10 sec", {}},
    {24, "12 sec", {}}, {28, "14 sec", {}}, {32, "16 sec", {}}, {36, "18 sec", {}}, {40, "20 sec", {}},
    {44, "22 sec", {}}, {48, "24 sec", {}}, {52, "26 sec", {}}, {56, "28 sec", {}}, {60, "30 sec", {}},
    {0, "Endless", {}}, {-1, {}, {}}};
// Normal, stored as 255, comes first and shifts the levels by one: level 0 is at position 1 and
// level 15 at position 16.
ST_DISPDATA g_beepLevel[] = {
    {255, "Normal", {}}, {0, "0", {}},   {1, "1", {}},   {2, "2", {}},   {3, "3", {}},   {4, "4", {}},
    {5, "5", {}},        {6, "6", {}},   {7, "7", {}},   {8, "8", {}},   {9, "9", {}},   {10, "10", {}},
    {11, "11", {}},      {12, "12", {}}, {13, "13", {}}, {14, "14", {}}, {15, "15", {}}, {-1, {}, {}}};
// Stored the other way round from what the words suggest: 0 enables and 1 disables. The ID record,
// ACC backup, PTT call and side tone tables do the same, so test these items against 0 for
// enabled.
ST_DISPDATA g_autoResetBeep[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
// Stored in tenths of a percent, in steps of five: 15 reads "1.5 %".
ST_DISPDATA g_precision[] = {{10, "1.0 %", {}}, {15, "1.5 %", {}}, {20, "2.0 %", {}}, {25, "2.5 %", {}},
                             {30, "3.0 %", {}}, {35, "3.5 %", {}}, {40, "4.0 %", {}}, {45, "4.5 %", {}},
                             {50, "5.0 %", {}}, {-1, {}, {}}};
ST_DISPDATA g_idRecord[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_accBackup[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
// The computed tables must stay above g_tablesBuilt. Initialisation runs from top to bottom within
// a source file, and the rows have to be constructed before the builders assign to them.
ST_DISPDATA g_statusGapTime[kTenMsRows + 2];
ST_DISPDATA g_firstLeadInTone[kTenMsRows + 2];
ST_DISPDATA g_leadInToneGapTime[kTenMsRows + 2];

// ---- Page 2 tables ----
constexpr int kSecondsRows = 254;
// Encode codes on offer; the table adds a Disable row and an end row to them.
constexpr int kEncodeRows = 32;
ST_DISPDATA g_setup2[] = {{0, "Simple", {}}, {2, "Advanced", {}}, {-1, {}, {}}};
// Only one extra row, for the end: this table has no Disable row and starts at 1 second.
ST_DISPDATA g_seconds[kSecondsRows + 1];
// Shared by five combos of page 2: lead-in delay, first tone extension, second last gap, last gap
// and lead-out delay. A row changed for one of them changes for all five.
ST_DISPDATA g_page2TenMs[kTenMsRows + 2];
// Stored in tenths of a second, in whole seconds only: 10 reads "1 sec" and 150 reads "15 sec".
ST_DISPDATA g_ackTime[] = {{0, "Disable", {}},  {10, "1 sec", {}},   {20, "2 sec", {}},   {30, "3 sec", {}},
                           {40, "4 sec", {}},   {50, "5 sec", {}},   {60, "6 sec", {}},   {70, "7 sec", {}},
                           {80, "8 sec", {}},   {90, "9 sec", {}},   {100, "10 sec", {}}, {110, "11 sec", {}},
                           {120, "12 sec", {}}, {130, "13 sec", {}}, {140, "14 sec", {}}, {150, "15 sec", {}},
                           {-1, {}, {}}};
ST_DISPDATA g_retry[] = {{0, "Disable", {}},   {1, "Once", {}},      {2, "2 times", {}},
                         {3, "3 times", {}},   {4, "4 times", {}},   {5, "5 times", {}},
                         {6, "6 times", {}},   {7, "7 times", {}},   {8, "8 times", {}},
                         {9, "9 times", {}},   {10, "10 times", {}}, {11, "11 times", {}},
                         {12, "12 times", {}}, {13, "13 times", {}}, {14, "14 times", {}},
                         {15, "15 times", {}}, {-1, {}, {}}};
ST_DISPDATA g_pttCall[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_encode[kEncodeRows + 2];

// ---- Page 3 tables ----
constexpr int kPeriodicRows = 30;
constexpr int kLockoutRows = 15;
constexpr int kClearTimeRows = 150;
ST_DISPDATA g_setup3[] = {{0, "Simple", {}}, {2, "Advanced", {}}, {-1, {}, {}}};
ST_DISPDATA g_mute[] = {{0, "Mute", {}}, {1, "Unmute", {}}, {-1, {}, {}}};
ST_DISPDATA g_emergencySideTone[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_callSideTone[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA g_aniSideTone[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
// The stored value is one less than the number shown: 2 reads "3" and 7 reads "8". The list starts
// at value 2, so position 0 is not value 0.
ST_DISPDATA g_digits[] = {{2, "3", {}}, {3, "4", {}}, {4, "5", {}}, {5, "6", {}},
                          {6, "7", {}}, {7, "8", {}}, {-1, {}, {}}};
// Listed out of numeric order, with 2 before 1. The combined choice is 3, the sum of the two
// single ones.
ST_DISPDATA g_monitor[] = {
    {0, "Disable", {}}, {2, "5Tone", {}}, {1, "Sub-Audio", {}}, {3, "5Tone+Sub-Audio", {}}, {-1, {}, {}}};
// The sixteen tone digits, value 0 to 15 shown as one hexadecimal digit. The last row has no comma
// after it, so each table that uses the macro writes its own before the end row.
#define RD_TONE_DIGIT_ROWS                                                                                   \
    {0, "0", {}}, {1, "1", {}}, {2, "2", {}}, {3, "3", {}}, {4, "4", {}}, {5, "5", {}}, {6, "6", {}},        \
        {7, "7", {}}, {8, "8", {}}, {9, "9", {}}, {10, "A", {}}, {11, "B", {}}, {12, "C", {}},               \
        {13, "D", {}}, {14, "E", {}},                                                                        \
    {                                                                                                        \
        15, "F", {}                                                                                          \
    }
ST_DISPDATA g_repeatTone[] = {RD_TONE_DIGIT_ROWS, {-1, {}, {}}};
ST_DISPDATA g_groupTone[] = {RD_TONE_DIGIT_ROWS, {-1, {}, {}}};
// No Tone is stored as 16, just past the digits, but listed first, so digit 0 is at position 1 and
// digit F at position 16. The repeat and group tone tables have no such row, and there position
// and value agree.
ST_DISPDATA g_gapTone[] = {{16, "No Tone", {}}, RD_TONE_DIGIT_ROWS, {-1, {}, {}}};
#undef RD_TONE_DIGIT_ROWS
ST_DISPDATA g_periodic[kPeriodicRows + 2];
ST_DISPDATA g_lockout[kLockoutRows + 2];
// Sixteen delays, 0 to 15 steps, and the end row.
ST_DISPDATA g_transpondDelay[17];
// Three extra rows: Disable and No Limit in front, the end row behind.
ST_DISPDATA g_clearTime[kClearTimeRows + 3];

// Check boxes: {unchecked value, checked value}.
const ST_DISPDATA kCheckedWhenZero[] = {{1, {}, {}}, {0, {}, {}}, {-1, {}, {}}};
// With this pair a ticked box stores 1. The pair above stores 0 for a tick, so swapping the two
// inverts what is saved.
const ST_DISPDATA kCheckedWhenOne[] = {{0, {}, {}}, {1, {}, {}}, {-1, {}, {}}};

// These four wrappers put the image first and the bit second, the form a binding's indexed getter
// and setter take, and fix which group of digit bits is meant. The bit runs from 0 to 7 in the
// page 1 bindings.
int GetDisplayDigitBit(const Byte* image, int bit)
{
    return GetFlashBitLsb(bit, kFiveToneDisplayDigitBits, image);
}
int SetDisplayDigitBit(Byte* image, int bit, int value)
{
    return SetFlashBitLsb(bit, kFiveToneDisplayDigitBits, image, value);
}
int GetCompareDigitBit(const Byte* image, int bit)
{
    return GetFlashBitLsb(bit, kFiveToneCompareDigitBits, image);
}
int SetCompareDigitBit(Byte* image, int bit, int value)
{
    return SetFlashBitLsb(bit, kFiveToneCompareDigitBits, image, value);
}

// Binds a combo: the option table turns list positions into the values that the getter and setter
// exchange with the image. The binding keeps only the pointer, so a table filled later is still
// seen by it.
constexpr ControlBinding Combo(int id, ST_DISPDATA* options, ItemGetter get, ItemSetter set)
{
    return {.controlId = id, .options = options, .get = get, .set = set};
}
// Binds a check box. It names no option table, which is how CopyPageValuesToSystems tells it from
// a combo; checkValues decides which stored value counts as ticked.
constexpr ControlBinding Box(int id, ItemGetter get, ItemSetter set, const ST_DISPDATA* checkValues)
{
    return {.controlId = id, .get = get, .set = set, .checkValues = checkValues};
}
// Binds one digit's check box through the indexed accessors, with the bit number as the index. A
// stored 0 shows as ticked.
constexpr ControlBinding DigitBox(int id, IndexedItemGetter get, IndexedItemSetter set, int bit)
{
    return {
        .controlId = id, .getIndexed = get, .setIndexed = set, .index = bit, .checkValues = kCheckedWhenZero};
}

// Combos first, in the page's load and save order, then the check boxes.
const ControlBinding kPage1Bindings[] = {
    Combo(kIdcSetupMode, g_setup1, &Get5ToneSetupMode, &Set5ToneSetupMode),
    Combo(kIdcBeepRepeatInterval, g_beepInterval, &Get5ToneBeepRepeatInterval, &Set5ToneBeepRepeatInterval),
    Combo(kIdcCallBeepLevel, g_beepLevel, &Get5ToneCallBeepLevel, &Set5ToneCallBeepLevel),
    Combo(kIdcAutoResetBeep, g_autoResetBeep, &Get5ToneAutoResetBeep, &Set5ToneAutoResetBeep),
    Combo(kIdcDecodePrecision, g_precision, &Get5ToneDecodePrecision, &Set5ToneDecodePrecision),
    Combo(kIdcIdRecord, g_idRecord, &Get5ToneIdRecord, &Set5ToneIdRecord),
    Combo(kIdcAccBackup, g_accBackup, &GetEeprom2A1Bit4, &SetEeprom2A1Bit4),
    Combo(kIdcFirstLeadInTone, g_firstLeadInTone, &Get5ToneFirstLeadInTone, &Set5ToneFirstLeadInTone),
    Combo(kIdcLeadInToneGapTime, g_leadInToneGapTime, &Get5ToneLeadInToneGapTime, &Set5ToneLeadInToneGapTime),
    Combo(kIdcStatusGapTime, g_statusGapTime, &Get5ToneStatusGapTime, &Set5ToneStatusGapTime),
    DigitBox(kIdcCompareDigit1 + 0, &GetCompareDigitBit, &SetCompareDigitBit, 0),
    DigitBox(kIdcCompareDigit1 + 1, &GetCompareDigitBit, &SetCompareDigitBit, 1),
    DigitBox(kIdcCompareDigit1 + 2, &GetCompareDigitBit, &SetCompareDigitBit, 2),
    DigitBox(kIdcCompareDigit1 + 3, &GetCompareDigitBit, &SetCompareDigitBit, 3),
    DigitBox(kIdcCompareDigit1 + 4, &GetCompareDigitBit, &SetCompareDigitBit, 4),
    DigitBox(kIdcCompareDigit1 + 5, &GetCompareDigitBit, &SetCompareDigitBit, 5),
    DigitBox(kIdcCompareDigit1 + 6, &GetCompareDigitBit, &SetCompareDigitBit, 6),
    DigitBox(kIdcCompareDigit1 + 7, &GetCompareDigitBit, &SetCompareDigitBit, 7),
    DigitBox(kIdcDisplayDigit1 + 0, &GetDisplayDigitBit, &SetDisplayDigitBit, 0),
    DigitBox(kIdcDisplayDigit1 + 1, &GetDisplayDigitBit, &SetDisplayDigitBit, 1),
    DigitBox(kIdcDisplayDigit1 + 2, &GetDisplayDigitBit, &SetDisplayDigitBit, 2),
    DigitBox(kIdcDisplayDigit1 + 3, &GetDisplayDigitBit, &SetDisplayDigitBit, 3),
    DigitBox(kIdcDisplayDigit1 + 4, &GetDisplayDigitBit, &SetDisplayDigitBit, 4),
    DigitBox(kIdcDisplayDigit1 + 5, &GetDisplayDigitBit, &SetDisplayDigitBit, 5),
    DigitBox(kIdcDisplayDigit1 + 6, &GetDisplayDigitBit, &SetDisplayDigitBit, 6),
    DigitBox(kIdcDisplayDigit1 + 7, &GetDisplayDigitBit, &SetDisplayDigitBit, 7),
    Box(kIdcAccDefaultPort1 + 0, &GetEeprom2A1Bit0, &SetEeprom2A1Bit0, kCheckedWhenOne),
    Box(kIdcAccDefaultPort1 + 1, &GetEeprom2A1Bit1, &SetEeprom2A1Bit1, kCheckedWhenOne),
    Box(kIdcAccDefaultPort1 + 2, &GetEeprom2A1Bit2, &SetEeprom2A1Bit2, kCheckedWhenOne),
    Box(kIdcAccDefaultPort1 + 3, &GetEeprom2A1Bit3, &SetEeprom2A1Bit3, kCheckedWhenOne),
};

// The setup mode row reads and writes the same image item as on pages 1 and 3, so a mode saved on
// one page is the mode of all three. The call encode rows add 0 to 4 to the first id, which needs
// five consecutive control ids.
const ControlBinding kPage2Bindings[] = {
    Combo(kIdcSetupMode, g_setup2, &Get5ToneSetupMode, &Set5ToneSetupMode),
    Combo(kIdcAutoTxTime, g_seconds, &Get5ToneAutoTxTime, &Set5ToneAutoTxTime),
    Combo(kIdcLeadInDelay, g_page2TenMs, &Get5ToneLeadInDelay, &Set5ToneLeadInDelay),
    Combo(kIdcExtend1st, g_page2TenMs, &Get5ToneExtend1stTone, &Set5ToneExtend1stTone),
    Combo(kIdcSecondLastGap, g_page2TenMs, &Get5ToneSecondLastGapTime, &Set5ToneSecondLastGapTime),
    Combo(kIdcLastGap, g_page2TenMs, &Get5ToneLastGapTime, &Set5ToneLastGapTime),
    Combo(kIdcLeadOutDelay, g_page2TenMs, &Get5ToneLeadOutDelay, &Set5ToneLeadOutDelay),
    Combo(kIdcAckDecodeTime, g_ackTime, &Get5ToneAckDecodeTime, &Set5ToneAckDecodeTime),
    Combo(kIdcTranspondAckRetry, g_retry, &Get5ToneTranspondAckRetry, &Set5ToneTranspondAckRetry),
    Combo(kIdcPttCall, g_pttCall, &Get5TonePttCall, &Set5TonePttCall),
    Combo(kIdcCall1EncodeCode + 0, g_encode, &Get5ToneCall1EncodeCode, &Set5ToneCall1EncodeCode),
    Combo(kIdcCall1EncodeCode + 1, g_encode, &Get5ToneCall2EncodeCode, &Set5ToneCall2EncodeCode),
    Combo(kIdcCall1EncodeCode + 2, g_encode, &Get5ToneCall3EncodeCode, &Set5ToneCall3EncodeCode),
    Combo(kIdcCall1EncodeCode + 3, g_encode, &Get5ToneCall4EncodeCode, &Set5ToneCall4EncodeCode),
    Combo(kIdcCall1EncodeCode + 4, g_encode, &Get5ToneCall5EncodeCode, &Set5ToneCall5EncodeCode),
    Combo(kIdcEmergencyEncodeCode, g_encode, &Get5ToneEmergencyEncodeCode, &Set5ToneEmergencyEncodeCode),
};

// Tag and ANI display are the only check boxes here, and both store 0 for a tick. The order of
// these rows is separate from the enable order, which has the two boxes right after the setup
// mode.
const ControlBinding kPage3Bindings[] = {
    Combo(kIdcSetupMode, g_setup3, &Get5ToneSetupMode, &Set5ToneSetupMode),
    Combo(kIdcSignalMute, g_mute, &Get5ToneSignalMute, &Set5ToneSignalMute),
    Combo(kIdcEmergencySideTone, g_emergencySideTone, &Get5ToneEmergencySideTone, &Set5ToneEmergencySideTone),
    Combo(kIdcCallSideTone, g_callSideTone, &Get5ToneCallSideTone, &Set5ToneCallSideTone),
    Combo(kIdcAniSideTone, g_aniSideTone, &Get5ToneAniSideTone, &Set5ToneAniSideTone),
    Combo(kIdcMinimumDecodeDigit, g_digits, &Get5ToneMinimumDecodeDigit, &Set5ToneMinimumDecodeDigit),
    Combo(kIdcMonitorMode, g_monitor, &Get5ToneSignalingMonitorMode, &Set5ToneSignalingMonitorMode),
    Combo(kIdcRepeatTone, g_repeatTone, &Get5ToneRepeatTone, &Set5ToneRepeatTone),
    Combo(kIdcGroupTone, g_groupTone, &Get5ToneGroupTone, &Set5ToneGroupTone),
    Combo(kIdcLastGapTone, g_gapTone, &Get5ToneLastGapTone, &Set5ToneLastGapTone),
    Combo(kIdcPeriodicAniTime, g_periodic, &Get5TonePeriodicAniTime, &Set5TonePeriodicAniTime),
    Combo(kIdcAniLockoutPeriod, g_lockout, &Get5ToneAniLockoutPeriod, &Set5ToneAniLockoutPeriod),
    Combo(kIdcTranspondDelay, g_transpondDelay, &Get5ToneTranspondDelay, &Set5ToneTranspondDelay),
    Combo(kIdcClearToTranspondTime, g_clearTime, &Get5ToneClearToTranspondTime,
          &Set5ToneClearToTranspondTime),
    Box(kIdcTagDisplay, &Get5ToneTagDisplay, &Set5ToneTagDisplay, kCheckedWhenZero),
    Box(kIdcAniDisplay, &Get5ToneAniDisplay, &Set5ToneAniDisplay, kCheckedWhenZero),
};

// Sequence numbers must run from 0 without gaps or repeats, since ControlEnableStates uses them as
// indexes into arrays with one entry per row. They do not follow the control ids: 2209 to 2216
// come before 2201 to 2208.
const EnableOrderRow kPage1Order[] = {
    {0, kIdcSetupMode},
    {1, 2209},
    {2, 2210},
    {3, 2211},
    {4, 2212},
    {5, 2213},
    {6, 2214},
    {7, 2215},
    {8, 2216},
    {9, 2201},
    {10, 2202},
    {11, 2203},
    {12, 2204},
    {13, 2205},
    {14, 2206},
    {15, 2207},
    {16, 2208},
    {17, kIdcBeepRepeatInterval},
    {18, kIdcCallBeepLevel},
    {19, kIdcAutoResetBeep},
    {20, kIdcDecodePrecision},
    {21, kIdcIdRecord},
    {22, kIdcAccBackup},
    {23, 2217},
    {24, 2218},
    {25, 2219},
    {26, 2220},
    {27, kIdcFirstLeadInTone},
    {28, kIdcLeadInToneGapTime},
    {29, kIdcStatusGapTime},
};

// Sequence n is control 2101 + n. CopyPageValuesToSystems picks a row by its position in the
// table, so row n must also carry sequence n.
const EnableOrderRow kPage2Order[] = {
    {0, 2101}, {1, 2102}, {2, 2103},  {3, 2104},  {4, 2105},  {5, 2106},  {6, 2107},  {7, 2108},
    {8, 2109}, {9, 2110}, {10, 2111}, {11, 2112}, {12, 2113}, {13, 2114}, {14, 2115}, {15, 2116},
};

// Position and sequence must agree here too, because kPage3ModeSequences is looked up by position.
const EnableOrderRow kPage3Order[] = {
    {0, kIdcSetupMode},         {1, kIdcTagDisplay},
    {2, kIdcAniDisplay},        {3, kIdcSignalMute},
    {4, kIdcEmergencySideTone}, {5, kIdcCallSideTone},
    {6, kIdcAniSideTone},       {7, kIdcMinimumDecodeDigit},
    {8, kIdcMonitorMode},       {9, kIdcRepeatTone},
    {10, kIdcGroupTone},        {11, kIdcLastGapTone},
    {12, kIdcPeriodicAniTime},  {13, kIdcAniLockoutPeriod},
    {14, kIdcTranspondDelay},   {15, kIdcClearToTranspondTime},
};

// Positions in kPage2Order, not control ids: 1 to 8 are controls 2102 to 2109. Left out are 0 and
// 9 to 15, so the table of system setters needs only eight rows for page 2.
constexpr int kPage2ModeSequences[] = {1, 2, 3, 4, 5, 6, 7, 8};
// All of kPage3Order except position 0, the setup mode. Each of these fifteen controls has a
// system setter.
constexpr int kPage3ModeSequences[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// ---- Restriction codes: KR-611, KR-614, KR-619, KR-6100, KR-6200, each at three access levels ----
constexpr std::uint8_t kFiveToneCommonSettingsFree[kRestrictionCodeCount] = {};
// Three codes in a row belong to one model, so the code for model m and level a, both counted from
// 0, is at 3 * m + a. Here the first and the fourth model have code 1 at each level, the others 0.
constexpr std::uint8_t kNoDisplayDisabled[kRestrictionCodeCount] = {1, 1, 1, 0, 0, 0, 0, 0,
                                                                    0, 1, 1, 1, 0, 0, 0};
constexpr std::uint8_t kFiveToneCommonSettingsNeverShown[kRestrictionCodeCount] = {4, 4, 4, 4, 4, 4, 4, 4,
                                                                                   4, 4, 4, 4, 4, 4, 4};
// Code 1 fills the first nine places, which are the first three models; the last two models have
// 0.
constexpr std::uint8_t kFiveToneCommonSettingsMobileOnly[kRestrictionCodeCount] = {1, 1, 1, 1, 1, 1, 1, 1,
                                                                                   1, 0, 0, 0, 0, 0, 0};
// Code 5 stands at the first access level of each model, places 0, 3, 6, 9 and 12; the other two
// levels have 0.
constexpr std::uint8_t kTp40ByPage[kRestrictionCodeCount] = {5, 0, 0, 5, 0, 0, 5, 0, 0, 5, 0, 0, 5, 0, 0};

// The controls whose display depends on the firmware. Both the rule gates and ApplyShowRule go
// through this list, and the page 1 restriction table gives the same five kTp40ByPage, so a
// control added here needs a row there as well.
constexpr int kTp40Ids[] = {kIdcTp40Box, kIdcFirstLeadInToneLabel, kIdcFirstLeadInTone,
                            kIdcLeadInToneGapTimeLabel, kIdcLeadInToneGapTime};

} // namespace

// Labels have 0 in the second column and the controls they describe 1, except for the last five
// rows, where labels and box have 1 too. The setup mode has no row. The end row has no codes, so a
// reader must check the id before it follows the pointer.
const RestrictionEntry FiveToneCommonPage1RestrictionTable[] = {
    {kIdcDisplayDigitLabel, 0, kNoDisplayDisabled},
    {2201, 1, kNoDisplayDisabled},
    {2202, 1, kNoDisplayDisabled},
    {2203, 1, kNoDisplayDisabled},
    {2204, 1, kNoDisplayDisabled},
    {2205, 1, kNoDisplayDisabled},
    {2206, 1, kNoDisplayDisabled},
    {2207, 1, kNoDisplayDisabled},
    {2208, 1, kNoDisplayDisabled},
    {kIdcCompareDigitLabel, 0, kFiveToneCommonSettingsFree},
    {2209, 1, kFiveToneCommonSettingsFree},
    {2210, 1, kFiveToneCommonSettingsFree},
    {2211, 1, kFiveToneCommonSettingsFree},
    {2212, 1, kFiveToneCommonSettingsFree},
    {2213, 1, kFiveToneCommonSettingsFree},
    {2214, 1, kFiveToneCommonSettingsFree},
    {2215, 1, kFiveToneCommonSettingsFree},
    {2216, 1, kFiveToneCommonSettingsFree},
    {kIdcBeepRepeatIntervalLabel, 0, kFiveToneCommonSettingsFree},
    {kIdcBeepRepeatInterval, 1, kFiveToneCommonSettingsFree},
    {kIdcCallBeepLevelLabel, 0, kFiveToneCommonSettingsFree},
    {kIdcCallBeepLevel, 1, kFiveToneCommonSettingsFree},
    {kIdcAutoResetBeepLabel, 0, kFiveToneCommonSettingsFree},
    {kIdcAutoResetBeep, 1, kFiveToneCommonSettingsFree},
    {kIdcAutoResetTimeLabel, 0, kFiveToneCommonSettingsNeverShown},
    {kIdcAutoResetTime, 1, kFiveToneCommonSettingsNeverShown},
    {kIdcDecodePrecisionLabel, 0, kFiveToneCommonSettingsFree},
    {kIdcDecodePrecision, 1, kFiveToneCommonSettingsFree},
    {kIdcIdRecordLabel, 0, kNoDisplayDisabled},
    {kIdcIdRecord, 1, kNoDisplayDisabled},
    {kIdcStatusGapTimeLabel, 0, kFiveToneCommonSettingsFree},
    {kIdcStatusGapTime, 1, kFiveToneCommonSettingsFree},
    {kIdcAccBackupLabel, 0, kFiveToneCommonSettingsMobileOnly},
    {kIdcAccBackup, 1, kFiveToneCommonSettingsMobileOnly},
    {kIdcAccDefaultBox, 0, kFiveToneCommonSettingsMobileOnly},
    {2217, 1, kFiveToneCommonSettingsMobileOnly},
    {2218, 1, kFiveToneCommonSettingsMobileOnly},
    {2219, 1, kFiveToneCommonSettingsMobileOnly},
    {2220, 1, kFiveToneCommonSettingsMobileOnly},
    {kIdcTp40Box, 1, kTp40ByPage},
    {kIdcFirstLeadInToneLabel, 1, kTp40ByPage},
    {kIdcFirstLeadInTone, 1, kTp40ByPage},
    {kIdcLeadInToneGapTimeLabel, 1, kTp40ByPage},
    {kIdcLeadInToneGapTime, 1, kTp40ByPage},
    {kRestrictionTableEnd, 0, nullptr},
};

// Rows come in pairs, label 2000 + n followed by control 2100 + n, for n from 2 to 16. All share
// the unrestricted codes; control 2101 has no row.
const RestrictionEntry FiveToneCommonPage2RestrictionTable[] = {
    {2002, 0, kFiveToneCommonSettingsFree}, {2102, 1, kFiveToneCommonSettingsFree},
    {2003, 0, kFiveToneCommonSettingsFree}, {2103, 1, kFiveToneCommonSettingsFree},
    {2004, 0, kFiveToneCommonSettingsFree}, {2104, 1, kFiveToneCommonSettingsFree},
    {2005, 0, kFiveToneCommonSettingsFree}, {2105, 1, kFiveToneCommonSettingsFree},
    {2006, 0, kFiveToneCommonSettingsFree}, {2106, 1, kFiveToneCommonSettingsFree},
    {2007, 0, kFiveToneCommonSettingsFree}, {2107, 1, kFiveToneCommonSettingsFree},
    {2008, 0, kFiveToneCommonSettingsFree}, {2108, 1, kFiveToneCommonSettingsFree},
    {2009, 0, kFiveToneCommonSettingsFree}, {2109, 1, kFiveToneCommonSettingsFree},
    {2010, 0, kFiveToneCommonSettingsFree}, {2110, 1, kFiveToneCommonSettingsFree},
    {2011, 0, kFiveToneCommonSettingsFree}, {2111, 1, kFiveToneCommonSettingsFree},
    {2012, 0, kFiveToneCommonSettingsFree}, {2112, 1, kFiveToneCommonSettingsFree},
    {2013, 0, kFiveToneCommonSettingsFree}, {2113, 1, kFiveToneCommonSettingsFree},
    {2014, 0, kFiveToneCommonSettingsFree}, {2114, 1, kFiveToneCommonSettingsFree},
    {2015, 0, kFiveToneCommonSettingsFree}, {2115, 1, kFiveToneCommonSettingsFree},
    {2016, 0, kFiveToneCommonSettingsFree}, {2116, 1, kFiveToneCommonSettingsFree},
    {kRestrictionTableEnd, 0, nullptr},
};

// The same numbers as on page 2 name other controls here, so an id means something only together
// with its page. Signal mute has code 4 for each model and level, yet keeps its binding and its
// system setter.
const RestrictionEntry FiveToneCommonPage3RestrictionTable[] = {
    {kIdcTagDisplay, 1, kNoDisplayDisabled},
    {kIdcAniDisplay, 1, kNoDisplayDisabled},
    {kIdcSignalMuteLabel, 0, kFiveToneCommonSettingsNeverShown},
    {kIdcSignalMute, 1, kFiveToneCommonSettingsNeverShown},
    {2005, 0, kFiveToneCommonSettingsFree},
    {2105, 1, kFiveToneCommonSettingsFree},
    {2006, 0, kFiveToneCommonSettingsFree},
    {2106, 1, kFiveToneCommonSettingsFree},
    {2007, 0, kFiveToneCommonSettingsFree},
    {2107, 1, kFiveToneCommonSettingsFree},
    {2008, 0, kFiveToneCommonSettingsFree},
    {2108, 1, kFiveToneCommonSettingsFree},
    {2009, 0, kFiveToneCommonSettingsFree},
    {2109, 1, kFiveToneCommonSettingsFree},
    {2010, 0, kFiveToneCommonSettingsFree},
    {2110, 1, kFiveToneCommonSettingsFree},
    {2011, 0, kFiveToneCommonSettingsFree},
    {2111, 1, kFiveToneCommonSettingsFree},
    {2012, 0, kFiveToneCommonSettingsFree},
    {2112, 1, kFiveToneCommonSettingsFree},
    {2013, 0, kFiveToneCommonSettingsFree},
    {2113, 1, kFiveToneCommonSettingsFree},
    {2014, 0, kFiveToneCommonSettingsFree},
    {2114, 1, kFiveToneCommonSettingsFree},
    {2015, 0, kFiveToneCommonSettingsFree},
    {2115, 1, kFiveToneCommonSettingsFree},
    {2016, 0, kFiveToneCommonSettingsFree},
    {2117, 1, kFiveToneCommonSettingsFree},
    {kRestrictionTableEnd, 0, nullptr},
};

// Each control is stored under its sequence number, which must be below the number of rows. The
// current states start at -1, meaning not applied yet, so the first ApplyEnableStates sets each
// control even when the wanted state is still the initial enabled one.
ControlEnableStates::ControlEnableStates(DialogWindow& dialog, std::span<const EnableOrderRow> order)
    : controls_(order.size()), current_(order.size(), -1), wanted_(order.size(), kStateEnabled)
{
    for (const EnableOrderRow& row : order)
        controls_[static_cast<std::size_t>(row.sequence)] = dialog.GetDlgItem(row.controlId);
}

void ControlEnableStates::ApplyEnableStates()
{
    for (std::size_t row = 0; row < controls_.size(); ++row) {
        // Only a change reaches the window. The comparison is with what this class applied last,
        // so a control that other code enabled or disabled in the meantime is not put back until
        // its wanted state changes.
        if (wanted_[row] == current_[row])
            continue;
        // Both 1 and kStateEnabled enable the control; any other state disables it. A control the
        // dialog does not have is passed over.
        if (controls_[row] != nullptr)
            controls_[row]->EnableWindow(wanted_[row] == 1 || wanted_[row] == kStateEnabled);
        // Recorded for a missing control too, so its row counts as settled.
        current_[row] = wanted_[row];
    }
}

// States the condition of ApplyShowRule as data, one gate for each of the five controls. The two
// must change together, or the gates would describe a rule the page does not follow.
std::vector<RuleGate> FiveToneCommonPage1RuleGates()
{
    std::vector<RuleGate> gates;
    for (int id : kTp40Ids)
        gates.push_back({id, GateKind::When, AusFirmwareWords()});
    return gates;
}

// Shows and enables the control, or hides and disables it, and returns 1 or 0 to match. The result
// is worked out before the control is looked up, so it is returned even when the dialog lacks the
// control.
int C5ToneCommonPage1Dlg_Restraction::ApplyShowRule(int controlId)
{
    // A control outside kTp40Ids keeps this value, so calling the rule for it makes it visible and
    // enabled whatever the firmware.
    bool shown = true;
    for (int id : kTp40Ids)
        if (id == controlId)
            shown = IsAusFirmware(image_);
    if (ControlWindow* control = m_pDialog->GetDlgItem(controlId)) {
        control->ShowWindow(shown);
        control->EnableWindow(shown);
    }
    return shown ? 1 : 0;
}

// This and the following accessors return views of constant tables with static lifetime, so
// callers may keep the spans and need not copy the rows.
std::span<const ControlBinding> FiveToneCommonPage1Bindings()
{
    return kPage1Bindings;
}
std::span<const ControlBinding> FiveToneCommonPage2Bindings()
{
    return kPage2Bindings;
}
std::span<const ControlBinding> FiveToneCommonPage3Bindings()
{
    return kPage3Bindings;
}
std::span<const EnableOrderRow> FiveToneCommonPage1Order()
{
    return kPage1Order;
}
std::span<const EnableOrderRow> FiveToneCommonPage2Order()
{
    return kPage2Order;
}
std::span<const EnableOrderRow> FiveToneCommonPage3Order()
{
    return kPage3Order;
}
// These numbers are positions in the page 2 order, so they must be used with that page's order and
// no other.
std::span<const int> FiveToneCommonPage2ModeSequences()
{
    return kPage2ModeSequences;
}
std::span<const int> FiveToneCommonPage3ModeSequences()
{
    return kPage3ModeSequences;
}

// Returns the table itself, not a copy: rows changed through the pointer are the rows the bindings
// refer to. Any change must leave an end row within the array's 257 rows.
ST_DISPDATA* LeadInToneGapTimeTable()
{
    return g_leadInToneGapTime;
}
// Despite serving the last gap time, this is the table that five page 2 combos share, so a change
// made through it reaches the other four as well.
ST_DISPDATA* LastGapTimeTable()
{
    return g_page2TenMs;
}
// Values go up in fives: position 3 holds 15, "15 sec". The lockout table below is built the same
// way but stops at 75 seconds.
ST_DISPDATA* PeriodicAniTimeTable()
{
    return g_periodic;
}
ST_DISPDATA* AniLockoutPeriodTable()
{
    return g_lockout;
}

// Writes each row again, end row included, so it can be called repeatedly and undoes changes made
// through LeadInToneGapTimeTable.
void BuildFiveToneCommonPage1Tables()
{
    BuildTenMsTable(g_statusGapTime);
    BuildTenMsTable(g_firstLeadInTone);
    BuildTenMsTable(g_leadInToneGapTime);
}

void BuildFiveToneCommonPage2Tables()
{
    // Without a Disable row, value n is at position n - 1: 1 second at 0 and 254 seconds at 253,
    // with the end row at 254.
    for (int n = 1; n <= kSecondsRows; ++n)
        g_seconds[n - 1] = {n, NumberText(n, " sec"), {}};
    g_seconds[kSecondsRows] = {kOptionTableEnd, {}, {}};
    BuildTenMsTable(g_page2TenMs);
    // Disable is stored as 255, since 0 is already the first code. Codes are stored from 0 but
    // shown from 1: "Enc-1" is value 0 at position 1 and "Enc-32" is value 31 at position 32.
    g_encode[0] = {255, "Disable", {}};
    for (int n = 1; n <= kEncodeRows; ++n)
        g_encode[n] = {n - 1, "Enc-" + std::to_string(n), {}};
    g_encode[kEncodeRows + 1] = {kOptionTableEnd, {}, {}};
}

void BuildFiveToneCommonPage3Tables()
{
    BuildFiveSecondTable(g_periodic, kPeriodicRows);
    BuildFiveSecondTable(g_lockout, kLockoutRows);
    // The value counts steps of 10 msec while the text gives the full time: n = 3 makes {30, "300
    // msec"} and n = 15 makes {150, "1500 msec"}. The first row reads "0 msec" and not Disable.
    for (int n = 0; n <= 15; ++n)
        g_transpondDelay[n] = {10 * n, NumberText(100 * n, " msec"), {}};
    g_transpondDelay[16] = {kOptionTableEnd, {}, {}};
    // Two special values lead the list, 0 for Disable and 255 for No Limit, so time value n is at
    // position n + 1: value 1 at 2 and value 150 at 151. The end row at 152 is the last place in
    // the array.
    g_clearTime[0] = {0, "Disable", {}};
    g_clearTime[1] = {255, "No Limit", {}};
    for (int n = 1; n <= kClearTimeRows; ++n)
        g_clearTime[n + 1] = {n, FixedPointText(n, 1) + " sec", {}};
    g_clearTime[kClearTimeRows + 2] = {kOptionTableEnd, {}, {}};
}

// Before any page fills its combos the tables hold their rows, so the page registry can check them.
[[maybe_unused]] const bool g_tablesBuilt =
    (BuildFiveToneCommonPage1Tables(), BuildFiveToneCommonPage2Tables(), BuildFiveToneCommonPage3Tables(),
     true);

// Carries a disabled status gap time over to the systems: when the common value is 0, the flag of
// each system is set to 1. A value other than 0 leaves the flags as they are; it does not clear
// them.
void ApplyStatusGapRule(Byte* image)
{
    if (Get5ToneStatusGapTime(image) != 0)
        return;
    // This setter takes the value first, then the image and the system. The setters in
    // FiveToneSystemSetterOf take image, system, value, so it does not fit that table.
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        Set5ToneSystemStatusGapFlag(1, image, system);
}

// Finds the setter that stores a common control's value in a single system. The form id is part of
// the key because the pages reuse control numbers. The answer is null for a control without a
// counterpart in the systems, such as the setup mode, and for each control of page 1.
IndexedItemSetter FiveToneSystemSetterOf(int formId, int controlId)
{
    struct Row {
        int formId;
        int controlId;
        IndexedItemSetter setter;
    };
    // A control listed in a page's mode sequences but absent here is skipped without notice when
    // values are copied, so a new sequence needs a row in this table.
    static constexpr Row kRows[] = {
        {kFiveToneCommonPage2FormId, kIdcAutoTxTime, &Set5ToneSystemAutoTxTime},
        {kFiveToneCommonPage2FormId, kIdcLeadInDelay, &Set5ToneSystemLeadInDelay},
        {kFiveToneCommonPage2FormId, kIdcExtend1st, &Set5ToneSystemExtend1stTone},
        {kFiveToneCommonPage2FormId, kIdcSecondLastGap, &Set5ToneSystemSecondLastGapTime},
        {kFiveToneCommonPage2FormId, kIdcLastGap, &Set5ToneSystemLastGapTime},
        {kFiveToneCommonPage2FormId, kIdcLeadOutDelay, &Set5ToneSystemLeadOutDelay},
        {kFiveToneCommonPage2FormId, kIdcAckDecodeTime, &Set5ToneSystemAckDecodeTime},
        {kFiveToneCommonPage2FormId, kIdcTranspondAckRetry, &Set5ToneSystemTranspondAckRetry},
        {kFiveToneCommonPage3FormId, kIdcTagDisplay, &Set5ToneSystemTagDisplay},
        {kFiveToneCommonPage3FormId, kIdcAniDisplay, &Set5ToneSystemAniDisplay},
        {kFiveToneCommonPage3FormId, kIdcSignalMute, &Set5ToneSystemSignalMute},
        {kFiveToneCommonPage3FormId, kIdcEmergencySideTone, &Set5ToneSystemEmergencySideTone},
        {kFiveToneCommonPage3FormId, kIdcCallSideTone, &Set5ToneSystemCallSideTone},
        {kFiveToneCommonPage3FormId, kIdcAniSideTone, &Set5ToneSystemAniSideTone},
        {kFiveToneCommonPage3FormId, kIdcMinimumDecodeDigit, &Set5ToneSystemMinimumDecodeDigit},
        {kFiveToneCommonPage3FormId, kIdcMonitorMode, &Set5ToneSystemMonitorMode},
        {kFiveToneCommonPage3FormId, kIdcRepeatTone, &Set5ToneSystemRepeatTone},
        {kFiveToneCommonPage3FormId, kIdcGroupTone, &Set5ToneSystemGroupTone},
        {kFiveToneCommonPage3FormId, kIdcLastGapTone, &Set5ToneSystemLastGapTone},
        {kFiveToneCommonPage3FormId, kIdcPeriodicAniTime, &Set5ToneSystemPeriodicAniTime},
        {kFiveToneCommonPage3FormId, kIdcAniLockoutPeriod, &Set5ToneSystemAniLockoutPeriod},
        {kFiveToneCommonPage3FormId, kIdcTranspondDelay, &Set5ToneSystemTranspondDelay},
        {kFiveToneCommonPage3FormId, kIdcClearToTranspondTime, &Set5ToneSystemClearToTranspondTime},
    };
    for (const Row& row : kRows)
        if (row.formId == formId && row.controlId == controlId)
            return row.setter;
    return nullptr;
}

// Overwrites the systems' own values with those of the page. For page 3, sequence 12 leads to the
// periodic ANI time control, the lookup gives Set5ToneSystemPeriodicAniTime, and the value read
// through the control's binding goes to each system in turn.
void CopyPageValuesToSystems(SettingsFrame& frame, std::span<const ControlBinding> bindings,
                             std::span<const EnableOrderRow> order, std::span<const int> sequences)
{
    for (int sequence : sequences) {
        // Uses the sequence as a position without a range check, so it must be below the size of
        // the order table passed in.
        const int controlId = order[static_cast<std::size_t>(sequence)].controlId;
        const IndexedItemSetter setter = FiveToneSystemSetterOf(frame.FormId(), controlId);
        // Restricted controls are left out, so the systems keep their own values for them.
        if (setter == nullptr || frame.IsRestricted(controlId))
            continue;
        for (const ControlBinding& row : bindings) {
            if (row.controlId != controlId)
                continue;
            // Applies to combos only; a check box has no option table and always has a value. The
            // break leaves just the search through the bindings, and the next sequence is still
            // handled.
            if (row.options != nullptr && frame.SelectedValue(controlId) == -1)
                break; // nothing shown, nothing stored
            // Read once before the loop, so that each system gets the same value.
            const int value = frame.ReadItem(row);
            for (int system = 0; system < kFiveToneSystemCount; ++system)
                setter(frame.Image(), system, value);
        }
    }
}
