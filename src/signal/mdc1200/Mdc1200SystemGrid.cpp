/*
 * Turns the MDC1200 system records into grid rows, applies the column rules while cells are
 * edited, stepped, ticked or pasted, and turns the rows back into records. LoadFromImage fills the
 * cells, AfterEdit and the two Apply rules keep dependent cells in line, and WriteToImage reads
 * the result. IDs, options and ticks have no store but the cell text, so they are recognised by
 * comparing texts. The four times are kept beside their cells as step counts, which the Normalize
 * methods refresh and WriteSystem stores. A new time text therefore has to be normalised before it
 * counts.
 */
#include "signal/mdc1200/Mdc1200SystemGrid.h"

#include "image/FlashPage0Items.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "image/RuleGate.h"
#include "share/DecimalText.h"
#include "share/GridColumnRestriction.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// --- Option tables ----------------------------------------------------------------------------------------

ST_DISPDATA g_aniTransTypes[] = {
    {0, "-------", {}}, {1, "Released", {}}, {2, "Pressed", {}}, {3, "Both", {}}, {kOptionTableEnd, {}, {}}};
ST_DISPDATA g_sideTones[] = {{0, "-----", {}}, {1, "Short", {}}, {2, "Long", {}}, {kOptionTableEnd, {}, {}}};
// Stepping follows the order of the rows and not their values, so the cell runs Disable (2),
// Normal (0), w/ Voice (1) and round again. The value is split over two flags; a stored 3 has no
// row and loads as an empty cell.
ST_DISPDATA g_callAlerts[] = {
    {2, "Disable", {}}, {0, "Normal", {}}, {1, "w/ Voice", {}}, {kOptionTableEnd, {}, {}}};
// "OFF" shares the value 0 with "------": it is reached only through the LED rule (a lit mode without a
// colour), and stored as mode 1 with no colour.
ST_DISPDATA g_ledModes[] = {{0, "------", {}},      {0, "OFF", {}},           {1, "Lighting", {}},
                            {2, "Flash(Slow)", {}}, {3, "Flash(Mid)", {}},    {4, "Flash(Fast)", {}},
                            {5, "User", {}},        {kOptionTableEnd, {}, {}}};
// No row has the value 0: a lit mode stored with colour 0 is shown as "OFF" in the mode column
// instead. The first row is the colour ApplyLedModeRule gives a mode that had none.
ST_DISPDATA g_ledColors[] = {{1, "Red", {}}, {2, "Green", {}}, {3, "Yellow", {}}, {kOptionTableEnd, {}, {}}};
ST_DISPDATA g_alertModes[] = {
    {0, "OFF", {}}, {1, "Single", {}}, {2, "Step", {}}, {3, "Repeat", {}}, {kOptionTableEnd, {}, {}}};
constexpr int kAlertModeRepeat = 3; // the mode that repeats the alert, after its Repeat Time
ST_DISPDATA g_beepToneTypes[] = {{0, "-", {}}, {1, "A", {}}, {2, "B", {}},  {3, "C", {}},
                                 {4, "D", {}}, {5, "E", {}}, {6, "F", {}},  {7, "G", {}},
                                 {8, "H", {}}, {9, "I", {}}, {10, "J", {}}, {kOptionTableEnd, {}, {}}};
ST_DISPDATA g_releaseTimes[] = {{0, "Key ON", {}}, {1, "1 sec", {}}, {2, "2 sec", {}},
                                {3, "3 sec", {}},  {4, "4 sec", {}}, {5, "5 sec", {}},
                                {6, "6 sec", {}},  {7, "7 sec", {}}, {kOptionTableEnd, {}, {}}};

// The value is the number of repeats, with 0 for "Endless". That row has to stay first, because
// ApplyAlertModeRule takes row 0 as the starting choice when the alert mode becomes "Repeat".
std::vector<ST_DISPDATA> MakeRepeatTimes()
{
    std::vector<ST_DISPDATA> rows{{0, "Endless", {}}}; // no row for 1
    for (int n = 2; n <= 15; ++n)
        rows.push_back({n, std::to_string(n) + " times", {}});
    // The loops over a table stop at this end row and know nothing of the vector's size, so each
    // generated table needs one.
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

// 255 stands for "Normal" and comes before the levels 0 to 15. A stored value from 16 to 254 has
// no row and loads as an empty cell.
std::vector<ST_DISPDATA> MakeBeepLevels()
{
    std::vector<ST_DISPDATA> rows{{255, "Normal", {}}};
    for (int n = 0; n <= 15; ++n)
        rows.push_back({n, std::to_string(n), {}});
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

std::vector<ST_DISPDATA> MakePreambles()
{
    std::vector<ST_DISPDATA> rows;
    for (int n = 24; n <= 96; ++n)
        rows.push_back({n, std::to_string(n), {}});
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

// The bare number without a unit, as the time cells are edited: 5 gives "0.5" and 1270 gives
// "127.0".
std::string FormatTenths(int tenths)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10.0);
    return buffer;
}

// The two worded values come first, then 1 to 254, so the 256 choices cover each value a byte can
// hold.
std::vector<ST_DISPDATA> MakeClearToTrans()
{
    std::vector<ST_DISPDATA> rows{{0, "Disable", {}}, {255, "No Limit", {}}};
    for (int n = 1; n <= 254; ++n)
        rows.push_back({n, FixedPointText(n, 1) + " sec", {}});
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

// These four have to be defined above kSystemGridColumns, which keeps the addresses of their rows:
// objects of one source file are initialised in the order they are defined. Resizing one of the
// vectors later could leave the columns pointing at freed rows.
std::vector<ST_DISPDATA> g_repeatTimes = MakeRepeatTimes();
std::vector<ST_DISPDATA> g_mdc1200SystemBeepLevels = MakeBeepLevels();
std::vector<ST_DISPDATA> g_preambles = MakePreambles();
std::vector<ST_DISPDATA> g_clearToTrans = MakeClearToTrans();

// Columns 11, 16 and 22 apply their rule (code 5) for every radio type and access level.
constexpr ColumnRestrictionCodes kMdc1200SystemGridRuleEverywhere{5, 5, 5, 5, 5, 5, 5, 5,
                                                                  5, 5, 5, 5, 5, 5, 5};
// The columns listed here are those with a case of their own in ColumnRuleShows. A further ruled
// column needs its row here, its case there and its words in SystemColumnGates.
constexpr GridColumnRestriction kSystemColumnRestrictions[] = {
    {kSysColDecodeIdDisplay, kMdc1200SystemGridRuleEverywhere},
    {kSysColReleaseAniDisp, kMdc1200SystemGridRuleEverywhere},
    {kSysColCdComp, kMdc1200SystemGridRuleEverywhere},
};

// --- Record fields ----------------------------------------------------------------------------------------

using Mdc1200SystemGridGetter = int (*)(const Byte*, int);
using Mdc1200SystemGridSetter = int (*)(Byte*, int, int);

// The one-bit tick fields, stored 0 for ticked (Duty the other way round, Stun/Revive as two bits).
struct Mdc1200SystemGridTickField {
    int column;
    Mdc1200SystemGridGetter get;
    Mdc1200SystemGridSetter set;
    // Loading compares with this value alone; whatever else is stored shows as clear and goes back
    // as clearValue. A Stun/Revive field of 1 or 2 thus loads clear and is written as 3.
    int tickedValue;
    int clearValue;
};
// LoadSystem and WriteSystem both walk this table, so a new tick column needs a row here to be
// loaded and stored.
constexpr Mdc1200SystemGridTickField kMdc1200SystemGridTickFields[] = {
    {kSysColMenuCallAlert, GetMdc1200CallAlertMenu, SetMdc1200CallAlertMenu, 0, 1},
    {kSysColMenuSelCall, GetMdc1200SelCallMenu, SetMdc1200SelCallMenu, 0, 1},
    {kSysColMenuRadioCheck, GetMdc1200RadioCheckMenu, SetMdc1200RadioCheckMenu, 0, 1},
    {kSysColMenuStunRevive, GetMdc1200StunReviveMenu, SetMdc1200StunReviveMenu, 0, 3},
    {kSysColBasicSelCall, GetMdc1200BasicSelCall, SetMdc1200BasicSelCall, 0, 1},
    {kSysColSubAudioTrans, GetMdc1200SubAudioTransmit, SetMdc1200SubAudioTransmit, 0, 1},
    {kSysColDecodeIdDisplay, GetMdc1200DisplayDecodeId, SetMdc1200DisplayDecodeId, 0, 1},
    {kSysColDecodeRadioCheck, GetMdc1200RadioCheckDecode, SetMdc1200RadioCheckDecode, 0, 1},
    {kSysColDecodeEmergency, GetMdc1200EmergencyDecode, SetMdc1200EmergencyDecode, 0, 1},
    {kSysColDecodeSelCall, GetMdc1200SelCallDecode, SetMdc1200SelCallDecode, 0, 1},
    {kSysColTransLed, GetMdc1200TranspondLed, SetMdc1200TranspondLed, 0, 1},
    {kSysColCdComp, GetMdc1200CtcssDcsComplement, SetMdc1200CtcssDcsComplement, 0, 1},
    {kSysColDuty, GetMdc1200Duty, SetMdc1200Duty, 1, 0},
    {kSysColAutoResetBeep, GetMdc1200AutoResetBeep, SetMdc1200AutoResetBeep, 0, 1},
};

// The option fields stored as they are found; the split, LED and alert fields are handled on their own.
struct OptionField {
    int column;
    Mdc1200SystemGridGetter get;
    Mdc1200SystemGridSetter set;
};
// LoadSystem skips the Alert Mode row and loads that field later, next to the Repeat Time that
// depends on it; WriteSystem uses the row like the others.
constexpr OptionField kOptionFields[] = {
    {kSysColAniTransType, GetMdc1200AniTransType, SetMdc1200AniTransType},
    {kSysColPttSideTone, GetMdc1200PttSideTone, SetMdc1200PttSideTone},
    {kSysColReleaseAniDisp, GetMdc1200ReleaseAniDisp, SetMdc1200ReleaseAniDisp},
    {kSysColAlertMode, GetMdc1200AlertMode, SetMdc1200AlertMode},
    {kSysColBeepToneType, GetMdc1200BeepToneType, SetMdc1200BeepToneType},
    {kSysColAlertBeepLevel, GetMdc1200AlertBeepLevel, SetMdc1200AlertBeepLevel},
    {kSysColPreamble, GetMdc1200PreambleBitSync, SetMdc1200PreambleBitSync},
    {kSysColClearToTrans, GetMdc1200ClearToTranspond, SetMdc1200ClearToTranspond},
};

// Joins two flags that are stored apart into a value from 0 to 3: high 1 and low 0 give 2, which
// is "Disable" for the call alert.
int GetSplit(const Byte* image, int record, const FlashItemDescriptor& high, const FlashItemDescriptor& low)
{
    return GetFlashItem(record, high, image, kMdc1200RecordStride) * 2 +
           GetFlashItem(record, low, image, kMdc1200RecordStride);
}

// The reverse of GetSplit: 2 is stored as high 1 and low 0. Bits above the lowest two are dropped.
void SetSplit(Byte* image, int record, const FlashItemDescriptor& high, const FlashItemDescriptor& low,
              int value)
{
    SetFlashItem(high, image, kMdc1200RecordStride, record, (value >> 1) & 1);
    SetFlashItem(low, image, kMdc1200RecordStride, record, value & 1);
}

// Record 0 is the common record, so the first system, number 0 here, is kept in record 1.
int Record(int system)
{
    return system + 1;
}

// --- Text parsing -----------------------------------------------------------------------------------------

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    // The casts keep characters above 127 from reaching tolower as negative numbers, for which it
    // is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ToUpper(std::string text)
{
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// The number typed into a time cell in units of 10^-decimals (a ',' is the decimal point, as the editor
// lets it be typed): 0 when the text is no number or more follows it; `kept` when the text holds what no
// typed time holds (a paste into the editor), which leaves the cell's time as it was.
std::int64_t TypedTimeOr(const std::string& text, int decimals, std::int64_t kept)
{
    // The answer has two layers: no result at all means a text that cannot be typed, so `kept`
    // stands, while a result without a value means 0.
    const std::optional<TypedDecimal> typed = ReadTypedDecimal(text, decimals);
    return typed ? typed->value.value_or(0) : kept;
}

// A pasted time: 0 for the "Disable" word (any case), else the number of the bare or shown text (with its
// unit) in units of 10^-decimals, at most `limit`; nothing for a text no typed time holds.
std::optional<int> PastedTime(const std::string& text, const Mdc1200SystemTexts& texts,
                              const std::string& unit, int decimals, int limit)
{
    if (EqualsIgnoringCase(text, texts.disable))
        return 0;
    const std::optional<std::int64_t> number = ReadShownNumber(text, "", unit, decimals);
    if (!number)
        return std::nullopt;
    // The limit is applied in 64 bits before the number is narrowed, so a very long number cannot
    // overflow the int.
    return static_cast<int>(std::min<std::int64_t>(*number, limit));
}

// The hexadecimal number the text starts with, and whether the whole text was read.
std::pair<int, bool> ParseHex(const std::string& text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // An empty text counts as read whole, with the number 0; a text that starts with no
    // hexadecimal digit gives 0 and false.
    if (error == std::errc::invalid_argument)
        return {0, text.empty()};
    // "12G" gives 0x12 and false, and a number too large for the type gives false as well.
    // WriteSystem then leaves the stored ID alone.
    return {static_cast<int>(value), error == std::errc{} && end == text.data() + text.size()};
}

bool Mdc1200SystemGridIsTickGridColumn(int column)
{
    // The range is tested first because the column comes from the grid and would otherwise index
    // past the table.
    return column >= 0 && column < kMdc1200SysCols && kSystemGridColumns[column].kind == kGridCellTick;
}

// The same six columns that kSystemGridColumns builds with GridStepColumn; a column changed there
// has to be changed here too, or StepOptionCell refuses it.
bool IsSteppedColumn(int column)
{
    constexpr int stepped[] = {kSysColAniTransType, kSysColPttSideTone, kSysColDecodeCallAlert,
                               kSysColLedMode,      kSysColLedColor,    kSysColAlertMode};
    return std::ranges::find(stepped, column) != std::end(stepped);
}

// The six list columns of kSystemGridColumns. FilterEditKey lets keys through to them, since their
// editor is a list and has no typed entry to ask.
bool IsDropDownColumn(int column)
{
    constexpr int dropDown[] = {kSysColReleaseAniDisp, kSysColAlertRepeat, kSysColBeepToneType,
                                kSysColAlertBeepLevel, kSysColPreamble,    kSysColClearToTrans};
    return std::ranges::find(dropDown, column) != std::end(dropDown);
}

// Column 0 holds the system number and the rows above the first data row hold headings, so neither
// belongs to the block.
bool Mdc1200SystemGridInDataBlock(int row, int column)
{
    return row >= kMdc1200SysFirstRow && row <= kMdc1200SysLastRow && column >= 1 && column < kMdc1200SysCols;
}

} // namespace

// --- Tables -----------------------------------------------------------------------------------------------

ST_DISPDATA* Mdc1200AniTransTypeOptions()
{
    return g_aniTransTypes;
}
ST_DISPDATA* Mdc1200RepeatTimeOptions()
{
    // The address stays good as long as the vector is not resized.
    return g_repeatTimes.data();
}
ST_DISPDATA* Mdc1200BeepToneTypeOptions()
{
    return g_beepToneTypes;
}

// In place: the localisation keeps the tables' addresses to restore them, so their rows never move.
void BuildGeneratedSystemTables()
{
    const std::vector<ST_DISPDATA> preambles = MakePreambles();
    // Copying row by row keeps the old storage. Assigning the new vector would replace it and
    // leave the addresses held in kSystemGridColumns dangling. The rows fit because MakePreambles
    // returns the same number each time: 24 to 96 and the end row, 74 in all.
    std::ranges::copy(preambles, g_preambles.begin());
    const std::vector<ST_DISPDATA> clearToTrans = MakeClearToTrans();
    std::ranges::copy(clearToTrans, g_clearToTrans.begin());
}

namespace {

// An ID is hexadecimal digits without F (an F makes an ID of another kind of call), typed as capitals.
int SystemIdKey(int key)
{
    // The bounds come before isxdigit, which is undefined for most values outside the range of a
    // character. 'a' becomes 'A'; 'f', 'G' and a negative key give 0, which drops the key.
    const bool digit = key > 0 && key < 128 && std::isxdigit(key) && key != 'f' && key != 'F';
    return digit ? std::toupper(key) : 0;
}

// What the typed cells take; the key filter and the times' rules read it. A time below its range stands
// for "Disable" where the time has one.
constexpr GridCellEntry kMdc1200PrimaryIdEntry{
    .mode = kEditModeHex, .minValue = 0x0001, .maxValue = 0xDEEE, .typedKey = &SystemIdKey};
// With F left out, EEE is the highest number three digits can form.
constexpr GridCellEntry kMdc1200GroupIdEntry{
    .mode = kEditModeHex, .minValue = 0, .maxValue = 0xEEE, .typedKey = &SystemIdKey};
constexpr const char* kDisabledTime = "Disable";
constexpr GridCellEntry kMdc1200AutoResetTimeEntry{.mode = kEditModeDouble,
                                                   .minValue = 0.5,
                                                   .maxValue = 127.0,
                                                   .step = 0.5,
                                                   .decimals = 1,
                                                   .unit = "sec",
                                                   .noneText = kDisabledTime};
// The lead-in delay's entry. It has the range of the transpond delay but no word for "none", so
// its lowest time is 10 msec.
constexpr GridCellEntry kMdc1200DelayEntry{
    .mode = kEditModeDecimal, .minValue = 10, .maxValue = 2550, .step = 10, .unit = "msec"};
constexpr GridCellEntry kMdc1200TranspondDelayEntry{.mode = kEditModeDecimal,
                                                    .minValue = 10,
                                                    .maxValue = 2550,
                                                    .step = 10,
                                                    .unit = "msec",
                                                    .noneText = kDisabledTime};
constexpr GridCellEntry kMdc1200AckDecodeTimeEntry{.mode = kEditModeDouble,
                                                   .minValue = 0.1,
                                                   .maxValue = 25.5,
                                                   .step = 0.1,
                                                   .stepRoundsToNearest = true,
                                                   .decimals = 1,
                                                   .unit = "sec",
                                                   .noneText = kDisabledTime};

// A time of the entry in units of 10^-decimals.
constexpr std::int64_t Mdc1200TimeUnits(const GridCellEntry& entry, double value)
{
    // A half is added before the cut so that a product just under a whole number because of binary
    // fractions is not lowered by one: 25.5 sec gives 255 and 0.5 sec gives 5.
    return entry.decimals == 0 ? static_cast<std::int64_t>(value + 0.5)
                               : static_cast<std::int64_t>(value * 10 + 0.5); // one decimal at most
}

} // namespace

// Typed and list cells open the editor; stepped and ticked cells step on every selected row. Beep Tone Type
// has nothing to step: Enter, Space and a double click open its list as they open the other lists.
const GridColumn kSystemGridColumns[kMdc1200SysCols] = {
    GridNumberColumn("Sys\nNo.", "Sys\nNo.", 600),
    WithEntry(GridTextColumn("Pri\nID", "Pri\nID", 750, 4), kMdc1200PrimaryIdEntry),
    WithEntry(GridTextColumn("Grp\nID", "Grp\nID", 750, 3), kMdc1200GroupIdEntry),
    GridStepColumn("ANI\nTrans\nType", "ANI\nTrans\nType", 900, g_aniTransTypes),
    GridStepColumn("PTT\nSide\nTone", "PTT\nSide\nTone", 660, g_sideTones),
    GridTickColumn("Menu", "Call\nAlert", 630),
    GridTickColumn("Menu", "Sel\nCall", 630),
    GridTickColumn("Menu", "Radio\nCheck", 630),
    GridTickColumn("Menu", "Stun\nRevive", 700),
    GridTickColumn("Basic\nSel\nCall", "Basic\nSel\nCall", 630),
    GridTickColumn("Sub\nAudio\nTrans", "Sub\nAudio\nTrans", 630),
    GridTickColumn("Decode", "ID\nDisp", 630),
    GridTickColumn("Decode", "Radio\nCheck", 630),
    GridTickColumn("Decode", "EMG", 630),
    GridTickColumn("Decode", "Sel\nCall", 630),
    GridStepColumn("Decode", "Call\nAlert", 990, g_callAlerts),
    GridListColumn("Decode", "Release\nANI Disp", 990, g_releaseTimes),
    GridTickColumn("Trans\nLED", "Trans\nLED", 630),
    GridStepColumn("Decode LED", "Mode", 1275, g_ledModes),
    GridStepColumn("Decode LED", "Color", 810, g_ledColors),
    GridStepColumn("Alert", "Mode", 810, g_alertModes),
    GridListColumn("Alert", "Repeat\nTime", 810, g_repeatTimes.data()),
    GridTickColumn("C/D\nComp", "C/D\nComp", 630),
    GridTickColumn("Duty", "Duty", 630),
    GridListColumn("Beep\nTone\nType", "Beep\nTone\nType", 630, g_beepToneTypes), // the firmware limits them
    GridTickColumn("Auto Reset", "Beep", 630),
    WithEntry(GridTextColumn("Auto Reset", "Time", 1065, 5), kMdc1200AutoResetTimeEntry),
    GridListColumn("Alert\nBeep\nLevel", "Alert\nBeep\nLevel", 825, g_mdc1200SystemBeepLevels.data()),
    GridListColumn("Preamble\nBit\nSync", "Preamble\nBit\nSync", 900, g_preambles.data()),
    GridListColumn("Clear\nto\nTrans", "Clear\nto\nTrans", 1020, g_clearToTrans.data()),
    WithEntry(GridTextColumn("Transpond\nDelay\nTime", "Transpond\nDelay\nTime", 1125, 4),
              kMdc1200TranspondDelayEntry),
    WithEntry(GridTextColumn("Lead in\nDelay\nTime", "Lead in\nDelay\nTime", 1125, 4), kMdc1200DelayEntry),
    WithEntry(GridTextColumn("ACK\nDec\nTime", "ACK\nDec\nTime", 975, 4), kMdc1200AckDecodeTimeEntry),
};

// Maps a column with an option table to the control number that goes with its texts, and gives 0
// for the other columns. The numbers do not follow the column order, so they are looked up and not
// calculated.
int SystemColumnTextControl(int column)
{
    struct Row {
        int column;
        int control;
    };
    constexpr Row rows[] = {
        {kSysColAniTransType, 3301}, {kSysColPttSideTone, 3302},  {kSysColDecodeCallAlert, 3303},
        {kSysColLedMode, 3304},      {kSysColLedColor, 3305},     {kSysColAlertMode, 3306},
        {kSysColAlertRepeat, 3307},  {kSysColBeepToneType, 3308}, {kSysColAlertBeepLevel, 3310},
        {kSysColPreamble, 3311},     {kSysColClearToTrans, 3312}, {kSysColReleaseAniDisp, 3316},
    };
    const auto found = std::ranges::find(rows, column, &Row::column);
    return found != std::end(rows) ? found->control : 0;
}

bool HasExtendedBeepTypes(const Byte* image)
{
    return HasExtendedAlertBeeps(image);
}

namespace {

constexpr ProductFirmware kReleaseAniDispFrom{{11, 1, 0}, {12, 1, 0}};
constexpr ProductFirmware kCdCompFrom{{11, 2, 0}, {12, 2, 0}};

// The version of a portable or a mobile radio at least; any other product type never.
bool FirmwareAtLeast(const Byte* image, ProductFirmware versions)
{
    const int product = GetProductType(image);
    return (product == kProductPortable || product == kProductMobile) && IsFirmwareAtLeast(image, versions);
}

// Decides for the columns whose restriction code hands them to the rule. A column without a case
// is shown, so a ruled column that is forgotten here appears on every radio.
bool ColumnRuleShows(int column, const Byte* image)
{
    switch (column) {
    case kSysColDecodeIdDisplay:
        return !HasNoLcd(image);
    case kSysColReleaseAniDisp:
        // Both conditions count: a radio without a display hides the column whatever its firmware.
        return !HasNoLcd(image) && FirmwareAtLeast(image, kReleaseAniDispFrom);
    case kSysColCdComp:
        return FirmwareAtLeast(image, kCdCompFrom);
    default:
        return true;
    }
}

} // namespace

// What ColumnRuleShows decides, in words.
std::vector<RuleGate> SystemColumnGates()
{
    // These words stand apart from the code that decides, so a changed condition in
    // ColumnRuleShows has to be changed here as well. The versions are shared constants and follow
    // by themselves.
    return {{kSysColDecodeIdDisplay, GateKind::When, WithDisplayWords()},
            {kSysColReleaseAniDisp, GateKind::When,
             WithDisplayWords() + ", " + FirmwareWords(kReleaseAniDispFrom)},
            {kSysColCdComp, GateKind::When, FirmwareWords(kCdCompFrom)}};
}

// Codes 1, 3 and 4 hide a column; 2 and 5 hand it to the rule.
constexpr GridColumnRules kSystemColumnRules{kSystemColumnRestrictions, ColumnCodeSet({1, 3, 4}),
                                             ColumnCodeSet({2, 5}), &SystemColumnGates};

const GridColumnRules& Mdc1200SystemColumnRules()
{
    return kSystemColumnRules;
}

bool IsSystemColumnShown(int column, const Byte* image)
{
    return IsGridColumnShown(kSystemColumnRules, column, image,
                             [image](int ruled) { return ColumnRuleShows(ruled, image); });
}

// Collects the words the grid compares its cells with. Take them once the option tables have their
// final texts: the grid keeps this copy, and a table translated afterwards would no longer match
// it.
Mdc1200SystemTexts CurrentSystemTexts(std::string disable, std::string sec, std::string msec)
{
    Mdc1200SystemTexts texts;
    // Both rows have the value 0, so a lookup by value could not tell them apart; they are taken
    // by position, which fixes the order of the first two LED rows.
    texts.off = g_ledModes[1].text;
    texts.noMode = g_ledModes[0].text;
    texts.repeat = GetOptionText(g_alertModes, kAlertModeRepeat);
    texts.disable = std::move(disable);
    texts.sec = std::move(sec);
    texts.msec = std::move(msec);
    return texts;
}

std::optional<int> ParsePastedMilliseconds(const std::string& text, const Mdc1200SystemTexts& texts)
{
    // The bound lies far above what a cell holds and does not replace its range. A pasted 99999
    // passes here, and AfterEdit then cuts it to 2550 msec.
    return PastedTime(text, texts, texts.msec, 0, 1'000'000);
}

std::optional<int> ParsePastedTenths(const std::string& text, const Mdc1200SystemTexts& texts)
{
    // Counted in tenths, so "1.5" gives 15. The cell's own maximum is applied afterwards by
    // AfterEdit.
    return PastedTime(text, texts, texts.sec, 1, 10'000'000);
}

// --- Ticks ------------------------------------------------------------------------------------------------

// --- The grid ---------------------------------------------------------------------------------------------

MDC1200SystemGrid::MDC1200SystemGrid(GridCellSurface& grid, Mdc1200SystemTexts texts, bool extendedBeepTypes)
    : Mdc1200GridCells(grid, kMdc1200SysFirstRow), texts_(std::move(texts)),
      extendedBeepTypes_(extendedBeepTypes)
{
    // White is the mark of an editable cell that IsSystemCellEditable looks for. Column 0 is left
    // out, which keeps the system number read-only.
    grid_.SetRangeBackColor(kMdc1200SysFirstRow, 1, kMdc1200SysLastRow, grid_.Cols() - 1, kScanGridWhite);
}

std::string MDC1200SystemGrid::Text(int system, int column) const
{
    return grid_.CellText(Mdc1200SystemRow(system), column);
}

void MDC1200SystemGrid::SetText(int system, int column, const std::string& text)
{
    grid_.SetCellText(Mdc1200SystemRow(system), column, text);
}

void MDC1200SystemGrid::MarkEditable(int system, int column)
{
    const int row = Mdc1200SystemRow(system);
    grid_.SetRangeBackColor(row, column, row, column, kScanGridWhite);
}

// The row's text; a value without a row is listed and shows the first row's text until the load ends.
void MDC1200SystemGrid::SetOptionCell(int system, int column, int value)
{
    // The whole table is searched, not just the offered rows, so a beep tone type beyond those
    // offered still shows its name.
    const ST_DISPDATA* table = kSystemGridColumns[column].options;
    if (FindOptionIndex(table, value) < 0)
        invalidCells_.emplace_back(Mdc1200SystemRow(system), column);
    SetText(system, column, GetOptionText(table, value));
}

// Runs in passes because cells depend on one another: first each system's own fields, then the LED
// colours and repeat times that hang on a mode, and last the blanking of values without a row.
void MDC1200SystemGrid::LoadFromImage(const Byte* image)
{
    // The list belongs to one load; entries left from an earlier one would blank cells that are
    // now valid.
    invalidCells_.clear();
    for (int system = 0; system < kMdc1200SysSystems; ++system)
        LoadSystem(image, system);
    for (int system = 0; system < kMdc1200SysSystems; ++system) {
        const int record = Record(system);
        // A mode without a row still shows the first row's text, "------", at this point, so its
        // colour becomes not applicable.
        const std::string mode = Text(system, kSysColLedMode);
        if (mode == texts_.off || mode == texts_.noMode) {
            SetText(system, kSysColLedColor, kSystemCellNotApplicable);
        } else {
            MarkEditable(system, kSysColLedColor);
            // Colour 0 does not get this far: with a lit mode it was shown as "OFF", which the
            // branch above handles.
            SetOptionCell(system, kSysColLedColor,
                          GetSplit(image, record, kMdc1200DecodeLedColorHigh, kMdc1200DecodeLedColorLow));
        }
    }
    for (int system = 0; system < kMdc1200SysSystems; ++system)
        if (Text(system, kSysColAlertMode) != texts_.repeat)
            SetText(system, kSysColAlertRepeat, kSystemCellNotApplicable);
    for (const auto& [row, column] : invalidCells_)
        grid_.SetCellText(row, column, "");
}

// Puts raw numbers into the typed cells and then runs the same Normalize methods an edit uses, so
// a loaded value obeys the same ranges as a typed one. For the times that call also fills the step
// counts that WriteSystem stores.
void MDC1200SystemGrid::LoadSystem(const Byte* image, int system)
{
    const int record = Record(system);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(GetMdc1200PrimaryId(image, record)));
    SetText(system, kSysColPrimaryId, hex);
    // Pads and corrects the ID: a stored 0x12 shows as "0012" and 0xE123 as "D123". Writing reads
    // the cell, so the corrected ID is what goes back.
    NormalizePrimaryIdCell(system);
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(GetMdc1200GroupId(image, record)));
    SetText(system, kSysColGroupId, hex);
    NormalizeGroupIdCell(system);

    for (const OptionField& field : kOptionFields)
        if (field.column != kSysColAlertMode)
            SetOptionCell(system, field.column, field.get(image, record));
    for (const Mdc1200SystemGridTickField& field : kMdc1200SystemGridTickFields)
        SetMdc1200CellTick(grid_, Mdc1200SystemRow(system), field.column,
                           field.get(image, record) == field.tickedValue);
    SetOptionCell(system, kSysColDecodeCallAlert,
                  GetSplit(image, record, kMdc1200CallAlertDecodeHigh, kMdc1200CallAlertDecodeLow));

    const int mode = GetMdc1200DecodeLedMode(image, record);
    const int colour = GetSplit(image, record, kMdc1200DecodeLedColorHigh, kMdc1200DecodeLedColorLow);
    // A lit mode without a colour is shown as "OFF". WriteSystem stores "OFF" as mode 1 with
    // colour 0, so a stored mode 4 with colour 0 comes back as mode 1.
    if (mode != 0 && colour == 0)
        SetText(system, kSysColLedMode, texts_.off);
    else
        SetOptionCell(system, kSysColLedMode, mode);

    SetOptionCell(system, kSysColAlertMode, GetMdc1200AlertMode(image, record));
    // Needs the Alert Mode cell filled just before. The repeat time is read in "Repeat" alone;
    // with another mode WriteSystem stores it as 0.
    if (Text(system, kSysColAlertMode) == texts_.repeat) {
        MarkEditable(system, kSysColAlertRepeat);
        SetOptionCell(system, kSysColAlertRepeat, GetMdc1200AlertRepeatTime(image, record));
    } else {
        SetText(system, kSysColAlertRepeat, kSystemCellNotApplicable);
    }

    // Stored in half seconds, that is five tenths: 3 gives 15 tenths, "1.5", and normalising turns
    // that back into 3 steps and shows the unit.
    SetText(system, kSysColAutoResetTime, FormatTenths(GetMdc1200AutoResetTime(image, record) * 5));
    NormalizeAutoResetTimeCell(system);
    // Stored in units of 10 msec: 25 becomes "250" and, once normalised, "250 msec".
    SetText(system, kSysColTranspondDelay, std::to_string(GetMdc1200TranspondDelayTime(image, record) * 10));
    NormalizeTranspondDelayCell(system);
    // A stored 0 is raised to the first step by the normalising and shows as 10 msec.
    SetText(system, kSysColLeadInDelay, std::to_string(GetMdc1200LeadInDelayTime(image, record) * 10));
    NormalizeLeadInDelayCell(system);
    // Stored in tenths of a second already, so no factor is needed.
    SetText(system, kSysColAckDecodeTime, FormatTenths(GetMdc1200AckDecodeTime(image, record)));
    NormalizeAckDecodeTimeCell(system);
}

// Finds the value behind a cell's text among the rows the radio offers. The callers store the
// answer only when it is not negative, and otherwise keep what the image holds.
int MDC1200SystemGrid::OfferedValue(int system, int column) const
{
    const std::vector<ST_DISPDATA> rows = OfferedRows(column);
    return FindOptionValue(rows.data(), Text(system, column));
}

void MDC1200SystemGrid::WriteToImage(Byte* image) const
{
    for (int system = 0; system < kMdc1200SysSystems; ++system)
        WriteSystem(image, system);
}

// Stores one row, hidden columns included, as visibility is not asked here. A cell whose text
// gives no value leaves its field as it was; the exceptions are the repeat time, which is cleared
// outside "Repeat", and the times, which come from the step counts.
void MDC1200SystemGrid::WriteSystem(Byte* image, int system) const
{
    const int record = Record(system);
    if (const auto [id, whole] = ParseHex(Text(system, kSysColPrimaryId)); whole)
        SetMdc1200PrimaryId(image, record, id);
    if (const auto [id, whole] = ParseHex(Text(system, kSysColGroupId)); whole)
        SetMdc1200GroupId(image, record, id);

    for (const Mdc1200SystemGridTickField& field : kMdc1200SystemGridTickFields) {
        // Ticked here means "not the clear text", while IsMdc1200CellTicked asks for an empty
        // text. The two agree because SetMdc1200CellTick writes one or the other.
        const bool ticked = grid_.CellText(Mdc1200SystemRow(system), field.column) != kScanTickOffText;
        field.set(image, record, ticked ? field.tickedValue : field.clearValue);
    }
    for (const OptionField& field : kOptionFields)
        if (const int value = OfferedValue(system, field.column); value >= 0)
            field.set(image, record, value);
    if (const int value = OfferedValue(system, kSysColDecodeCallAlert); value >= 0)
        SetSplit(image, record, kMdc1200CallAlertDecodeHigh, kMdc1200CallAlertDecodeLow, value);

    const std::string mode = Text(system, kSysColLedMode);
    // "OFF" has the same table value as "------", so it has to be caught by its text before the
    // lookup, which would store mode 0.
    if (mode == texts_.off) {
        SetMdc1200DecodeLedMode(image, record, 1);
        SetSplit(image, record, kMdc1200DecodeLedColorHigh, kMdc1200DecodeLedColorLow, 0);
    } else {
        if (const int value = OfferedValue(system, kSysColLedMode); value >= 0)
            SetMdc1200DecodeLedMode(image, record, value);
        // With no mode the stored colour is left untouched; a colour cell that is not applicable
        // has no value to give.
        if (mode != texts_.noMode)
            if (const int value = OfferedValue(system, kSysColLedColor); value >= 0)
                SetSplit(image, record, kMdc1200DecodeLedColorHigh, kMdc1200DecodeLedColorLow, value);
    }

    // 0 is the value of "Endless", so a system not in "Repeat" carries no old count along.
    if (Text(system, kSysColAlertMode) != texts_.repeat)
        SetMdc1200AlertRepeatTime(image, record, 0);
    else if (const int value = OfferedValue(system, kSysColAlertRepeat); value >= 0)
        SetMdc1200AlertRepeatTime(image, record, value);

    // The times are taken from the step counts and not from the cells, whose texts carry units or
    // the "Disable" word. A text that was not normalised does not reach the image.
    SetMdc1200AutoResetTime(image, record, autoResetTime[system]);
    SetMdc1200TranspondDelayTime(image, record, transpondDelay[system]);
    SetMdc1200LeadInDelayTime(image, record, leadInDelay[system]);
    SetMdc1200AckDecodeTime(image, record, ackDecodeTime[system]);
}

// --- Cells ------------------------------------------------------------------------------------------------

bool MDC1200SystemGrid::IsSystemCellEditable(int row, int column) const
{
    // These two cells stay white once they have been marked, so their colour cannot tell whether
    // they apply at the moment; their text does.
    if (Mdc1200SystemGridInDataBlock(row, column) &&
        (column == kSysColLedColor || column == kSysColAlertRepeat))
        return grid_.CellText(row, column) != kSystemCellNotApplicable;
    return grid_.CellBackColor(row, column) == kScanGridWhite;
}

// Copies the column's rows the radio can use, closed by an end row. The beep tone types are cut at
// kFirstExtendedBeepToneType unless the grid was made with the extended ones.
std::vector<ST_DISPDATA> MDC1200SystemGrid::OfferedRows(int column) const
{
    std::vector<ST_DISPDATA> rows;
    // A column without options gives a list with nothing but the end row, so a lookup in it finds
    // nothing and needs no null test.
    if (column < 0 || column >= kMdc1200SysCols || kSystemGridColumns[column].options == nullptr) {
        rows.push_back({kOptionTableEnd, {}, {}});
        return rows;
    }
    const ST_DISPDATA* table = kSystemGridColumns[column].options;
    // The table is recognised by its address, so this has to be given the original table and not a
    // copy of its rows.
    const bool beep = table == g_beepToneTypes;
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row)
        if (!beep || extendedBeepTypes_ || row->value < kFirstExtendedBeepToneType)
            rows.push_back(*row);
    rows.push_back({kOptionTableEnd, {}, {}});
    return rows;
}

// Joins the row texts with bars for the list editor, such as "24|25|26" and so on for the
// preamble. It leaves out the same beep tone types as OfferedRows, so what the list shows is also
// found again when the cell is read.
std::string MDC1200SystemGrid::MakeSystemComboListText(const ST_DISPDATA* table) const
{
    std::string text;
    bool first = true;
    const bool beep = table == g_beepToneTypes;
    for (const ST_DISPDATA* row = table; row->value != kOptionTableEnd; ++row) {
        if (beep && !extendedBeepTypes_ && row->value >= kFirstExtendedBeepToneType)
            continue;
        text += (first ? "" : "|") + row->text;
        first = false;
    }
    return text;
}

// An ID of `digits` hexadecimal digits without any F: an F anywhere turns the ID into `withoutF`.
void MDC1200SystemGrid::NormalizeHexId(int system, int column, int digits, const char* withoutF)
{
    // Capitals come first, so that a small "f" is found too.
    std::string text = ToUpper(Text(system, column));
    if (text.find('F') != std::string::npos)
        text = withoutF;
    // Zeros are put in front and the last `digits` characters kept: with four digits "12" becomes
    // "000012" and then "0012", while "12345" is cut to "2345".
    text = std::string(static_cast<std::size_t>(digits), '0') + text;
    SetText(system, column, text.substr(text.size() - static_cast<std::size_t>(digits)));
}

// 0001 to DEEE: 0000 is no ID and a leading E would make it a group ID.
void MDC1200SystemGrid::NormalizePrimaryIdCell(int system)
{
    NormalizeHexId(system, kSysColPrimaryId, 4, "0001");
    std::string text = Text(system, kSysColPrimaryId);
    if (text == "0000")
        text = "0001";
    // The text has exactly four characters after NormalizeHexId, so front() has one to read.
    // "E123" becomes "D123".
    if (text.front() == 'E')
        text.front() = 'D';
    SetText(system, kSysColPrimaryId, text);
}

// 000 to EEE.
void MDC1200SystemGrid::NormalizeGroupIdCell(int system)
{
    // A leading E is allowed here, so nothing follows the padding: "7" becomes "007", and "7F"
    // becomes "000".
    NormalizeHexId(system, kSysColGroupId, 3, "000");
}

std::string MDC1200SystemGrid::FormatSeconds(int tenths) const
{
    return FormatTenths(tenths) + " " + texts_.sec;
}

std::string MDC1200SystemGrid::FormatMilliseconds(int milliseconds) const
{
    return std::to_string(milliseconds) + " " + texts_.msec;
}

namespace {

// Whole steps of the entry's time from its typed text: 0 for an empty text, trailing characters or less
// than one step; at most the entry's maximum; the `kept` steps for a text no typed time holds.
int Mdc1200TimeSteps(const GridCellEntry& entry, const std::string& text, int kept)
{
    // The step in the entry's units: 0.5 sec with one decimal gives 5, and 10 msec gives 10. An
    // entry without a step counts in its smallest unit, which also keeps the divisor from being 0.
    const std::int64_t step =
        Mdc1200TimeUnits(entry, entry.step > 0 ? entry.step : std::pow(10.0, -entry.decimals));
    // `kept` counts steps and the text counts units, so it is multiplied here and the division
    // below gives it back unchanged.
    const std::int64_t typed = TypedTimeOr(text, entry.decimals, kept * step);
    // The whole-number division rounds down: "1.7" sec is 17 tenths, 17 / 5 gives 3 steps, or 1.5
    // sec. The most for this entry is 1270 / 5 = 254 steps.
    return static_cast<int>(std::min(typed / step, Mdc1200TimeUnits(entry, entry.maxValue) / step));
}

} // namespace

// Half seconds, 0.5 to 127.0 sec; a typed time is rounded down to its half second, and one below the range
// disables the reset.
void MDC1200SystemGrid::NormalizeAutoResetTimeCell(int system)
{
    // The cell must hold the bare number. A text that already shows its unit has characters after
    // the number and would be read as 0, so ShowTimeForEditing and PasteCellText put the number in
    // without it.
    const GridCellEntry& entry = kMdc1200AutoResetTimeEntry;
    const int steps = Mdc1200TimeSteps(entry, Text(system, kSysColAutoResetTime), autoResetTime[system]);
    const int tenths = steps * static_cast<int>(Mdc1200TimeUnits(entry, entry.step));
    // The range starts at one step, so "Disable" appears when the count is 0: "0.4" is 4 tenths
    // and gives no whole step.
    SetText(system, kSysColAutoResetTime,
            tenths < Mdc1200TimeUnits(entry, entry.minValue) ? texts_.disable : FormatSeconds(tenths));
    autoResetTime[system] = steps;
}

void MDC1200SystemGrid::NormalizeTranspondDelayCell(int system)
{
    // Rounds down to 10 msec: "255" gives 25 steps and shows 250 msec, while "9" gives 0 steps and
    // shows "Disable".
    const int steps = Mdc1200TimeSteps(kMdc1200TranspondDelayEntry, Text(system, kSysColTranspondDelay),
                                       transpondDelay[system]);
    const int step = static_cast<int>(kMdc1200TranspondDelayEntry.step);
    SetText(system, kSysColTranspondDelay, steps == 0 ? texts_.disable : FormatMilliseconds(steps * step));
    transpondDelay[system] = steps;
}

// The lead-in delay has no "Disable": anything below one step is the first step.
void MDC1200SystemGrid::NormalizeLeadInDelayCell(int system)
{
    // "4" gives 0 steps and is raised to 1, shown as 10 msec; "3000" is held at 255 steps, 2550
    // msec.
    const int steps = std::max(
        Mdc1200TimeSteps(kMdc1200DelayEntry, Text(system, kSysColLeadInDelay), leadInDelay[system]), 1);
    SetText(system, kSysColLeadInDelay,
            FormatMilliseconds(steps * static_cast<int>(kMdc1200DelayEntry.step)));
    leadInDelay[system] = steps;
}

void MDC1200SystemGrid::NormalizeAckDecodeTimeCell(int system)
{
    // One step is a tenth of a second, so steps and tenths are the same number: "30" is 300 tenths
    // and is cut to 255, shown as 25.5 sec.
    const int tenths = Mdc1200TimeSteps(kMdc1200AckDecodeTimeEntry, Text(system, kSysColAckDecodeTime),
                                        ackDecodeTime[system]);
    SetText(system, kSysColAckDecodeTime, tenths < 1 ? texts_.disable : FormatSeconds(tenths));
    ackDecodeTime[system] = tenths;
}

// Replaces the shown time by its bare number, so that the text the editor leaves can be normalised
// again. The step counts are not touched. The column comes before the system here, unlike in the
// other methods.
void MDC1200SystemGrid::ShowTimeForEditing(int column, int system)
{
    switch (column) {
    case kSysColAutoResetTime:
        // 3 steps show as "1.5". A disabled time shows as "0.0", which normalises back to
        // "Disable".
        SetText(system, column, FormatTenths(autoResetTime[system] * 5));
        break;
    case kSysColTranspondDelay:
        SetText(system, column, std::to_string(transpondDelay[system] * 10));
        break;
    case kSysColLeadInDelay:
        SetText(system, column, std::to_string(leadInDelay[system] * 10));
        break;
    case kSysColAckDecodeTime:
        SetText(system, column, FormatTenths(ackDecodeTime[system]));
        break;
    default:
        break;
    }
}

// Off or no mode: no colour applies. A lit mode needs one, "Red" when it had none.
void MDC1200SystemGrid::ApplyLedModeRule(int system)
{
    const std::string mode = Text(system, kSysColLedMode);
    if (mode == texts_.off || mode == texts_.noMode) {
        SetText(system, kSysColLedColor, kSystemCellNotApplicable);
        return;
    }
    MarkEditable(system, kSysColLedColor);
    // A colour already chosen survives a change from one lit mode to another; it is replaced only
    // when the cell was not applicable.
    if (Text(system, kSysColLedColor) == kSystemCellNotApplicable)
        SetText(system, kSysColLedColor, g_ledColors[0].text);
}

void MDC1200SystemGrid::ApplyAlertModeRule(int system)
{
    // Leaving "Repeat" overwrites the count in the cell, so coming back to it starts at "Endless".
    if (Text(system, kSysColAlertMode) != texts_.repeat) {
        SetText(system, kSysColAlertRepeat, kSystemCellNotApplicable);
        return;
    }
    MarkEditable(system, kSysColAlertRepeat);
    if (Text(system, kSysColAlertRepeat) == kSystemCellNotApplicable)
        SetText(system, kSysColAlertRepeat, Mdc1200RepeatTimeOptions()[0].text);
}

// Moves the cell to the next row of its table, from the last row back to the first. It expects an
// editable cell: a text that matches no row, such as that of a colour that does not apply, takes
// the first row.
bool MDC1200SystemGrid::StepOptionCell(int system, int column)
{
    if (!IsSteppedColumn(column))
        return false;
    const ST_DISPDATA* table = kSystemGridColumns[column].options;
    // Looking up by text keeps the two LED rows of value 0 apart, so "------" steps to "OFF" and
    // "OFF" to "Lighting". By value the cell would stay caught at the start.
    const int index = FindOptionIndexByText(table, Text(system, column));
    const int next = index >= 0 && table[index + 1].value != kOptionTableEnd ? index + 1 : 0;
    SetText(system, column, table[next].text);
    // The two mode columns decide whether their neighbour applies, so the rule has to follow the
    // new text at once.
    if (column == kSysColLedMode)
        ApplyLedModeRule(system);
    else if (column == kSysColAlertMode)
        ApplyAlertModeRule(system);
    return true;
}

bool MDC1200SystemGrid::ToggleTickCell(int system, int column)
{
    // False tells the caller that the column has no tick and the cell was not changed.
    if (!Mdc1200SystemGridIsTickGridColumn(column))
        return false;
    const int row = Mdc1200SystemRow(system);
    SetMdc1200CellTick(grid_, row, column, !IsMdc1200CellTicked(grid_, row, column));
    return true;
}

int MDC1200SystemGrid::FilterEditKey(int row, int column, int key) const
{
    // Backspace, Enter and Escape pass in any cell, ahead of the tests below, so the editor can
    // still be corrected and closed.
    if (key == 8 || key == 13 || key == 27)
        return key;
    if (key == 9 || !Mdc1200SystemGridInDataBlock(row, column) || !IsSystemCellEditable(row, column))
        return 0;
    // A typed column asks its entry, for the IDs through SystemIdKey. PasteCellText and AfterEdit
    // send ID texts through this filter as well, so typing and pasting follow one rule.
    if (const GridCellEntry* entry = kSystemGridColumns[column].entry)
        return TypedEntryKey(*entry, key);
    // The list columns pass the key on; stepped and ticked cells take no text and drop it.
    return IsDropDownColumn(column) ? key : 0;
}

// Brings a cell and those depending on it in line after its text was set. Columns without a case
// need nothing more, as their text is looked up when the grid is written.
void MDC1200SystemGrid::AfterEdit(int row, int column)
{
    if (!Mdc1200SystemGridInDataBlock(row, column) || !IsSystemCellEditable(row, column))
        return;
    const int system = row - kMdc1200SysFirstRow;
    switch (column) {
    case kSysColPrimaryId:
    case kSysColGroupId: {
        // A text with a character the editor would not take is cleared.
        grid_.SetCellText(row, column,
                          FilterTextByEditKeys(row, column, grid_.CellText(row, column)).value_or(""));
        // An ID cleared above is filled again here: an empty primary ID becomes "0001" and an
        // empty group ID "000".
        if (column == kSysColPrimaryId)
            NormalizePrimaryIdCell(system);
        else
            NormalizeGroupIdCell(system);
        break;
    }
    case kSysColLedMode:
        ApplyLedModeRule(system);
        break;
    case kSysColAlertMode:
        ApplyAlertModeRule(system);
        break;
    case kSysColAutoResetTime:
        NormalizeAutoResetTimeCell(system);
        break;
    case kSysColTranspondDelay:
        NormalizeTranspondDelayCell(system);
        break;
    case kSysColLeadInDelay:
        NormalizeLeadInDelayCell(system);
        break;
    case kSysColAckDecodeTime:
        NormalizeAckDecodeTimeCell(system);
        break;
    default:
        break;
    }
}

// Checks the text by the column's kind, puts it into the cell and ends in AfterEdit. A refused
// text leaves the cell and the step counts as they were.
bool MDC1200SystemGrid::PasteCellText(int row, int column, const std::string& text)
{
    if (!Mdc1200SystemGridInDataBlock(row, column) || !IsSystemCellEditable(row, column))
        return false;
    switch (column) {
    case kSysColPrimaryId:
    case kSysColGroupId: {
        const std::optional<std::string> filtered = FilterTextByEditKeys(row, column, text);
        if (!filtered)
            return false;
        // A pasted ID needs its full length, while a typed one is padded: "12" typed as a primary
        // ID becomes "0012", but pasted it is refused.
        if (filtered->size() != (column == kSysColPrimaryId ? 4U : 3U))
            return false;
        grid_.SetCellText(row, column, *filtered);
        break;
    }
    case kSysColAutoResetTime:
    case kSysColAckDecodeTime: {
        const std::optional<int> tenths = ParsePastedTenths(text, texts_);
        if (!tenths)
            return false;
        // Written without the unit, since normalising reads a number followed by other characters
        // as 0.
        grid_.SetCellText(row, column, FormatTenths(*tenths));
        break;
    }
    case kSysColTranspondDelay:
    case kSysColLeadInDelay: {
        const std::optional<int> milliseconds = ParsePastedMilliseconds(text, texts_);
        if (!milliseconds)
            return false;
        grid_.SetCellText(row, column, std::to_string(*milliseconds));
        break;
    }
    default:
        if (Mdc1200SystemGridIsTickGridColumn(column)) {
            // Returns at once: a tick has no dependent cells, and AfterEdit has no case for it.
            return PasteTickText(row, column, text);
        }
        // The text is compared with the offered rows, so a beep tone type this radio lacks is
        // refused even though the full table has it.
        if (FindOptionIndexByText(OfferedRows(column).data(), text) < 0)
            return false;
        grid_.SetCellText(row, column, text);
        break;
    }
    // Needed after each kind of text set above: it refreshes the step counts of the times and
    // applies the LED and alert rules to a pasted mode.
    AfterEdit(row, column);
    return true;
}

bool MDC1200SystemGrid::IsTickColumn(int column) const
{
    return Mdc1200SystemGridIsTickGridColumn(column);
}
