/*
 * Builds the picker's table of standard tones during static initialisation and works out what a
 * chosen row does to the sixteen user tones. The sign of a row's value steers this: zero or more
 * is a frequency, negative is a group header or the end row. BuildTable writes each header
 * directly before its tones, and Tone2ApplyStandardRow relies on that order when it walks on from
 * a header.
 */
#include "signal/twotone_dtmf/Tone2StandardTones.h"

#include "image/SharedOptionTables.h"
#include "share/DecimalText.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The two lists run in parallel, code i belonging to frequency i. Keep this an aggregate: brace
// initialisation then gives the lists' arrays the lifetime of kGroups, whereas lists passed
// through a constructor would end before BuildTable reads them.
struct ToneGroup {
    const char* name;
    std::initializer_list<const char*> codes;
    std::initializer_list<int> tenthsHz;
};

// Rows inside a group are in code order, not by frequency; the groups are in this order, not by number.
const ToneGroup kGroups[kTone2StandardGroupCount] = {
    {"[MOTOROLA-1]",
     {"110", "111", "112", "113", "114", "115", "116", "117", "118", "119"},
     {3305, 3490, 3685, 3890, 4108, 4337, 4579, 4835, 5105, 5390}},
    {"[MOTOROLA-2]",
     {"120", "121", "122", "123", "124", "125", "126", "127", "128", "129"},
     {5691, 6009, 6345, 6699, 7073, 7468, 7888, 8325, 8790, 9281}},
    {"[MOTOROLA-3]",
     {"130", "131", "132", "133", "134", "135", "136", "137", "138", "139"},
     {10924, 2885, 2965, 3047, 3130, 9537, 9799, 10069, 10347, 10632}},
    {"[MOTOROLA-4]",
     {"140", "141", "142", "143", "144", "145", "146", "147", "148", "149"},
     {3217, 3396, 3586, 3786, 3998, 4221, 4457, 4705, 4968, 5246}},
    {"[MOTOROLA-5]",
     {"150", "151", "152", "153", "154", "155", "156", "157", "158", "159"},
     {5539, 5848, 6174, 6519, 6883, 7268, 7674, 8102, 8555, 9032}},
    {"[MOTOROLA-6]",
     {"190", "191", "192", "193", "194", "195", "196", "197", "198", "199"},
     {11225, 11534, 11852, 12178, 12514, 12858, 13212, 13576, 13950, 14334}},
    {"[MOTOROLA-10]",
     {"170", "171", "172", "173", "174", "175", "176", "177", "178", "179"},
     {14729, 15135, 15552, 15980, 16420, 16872, 17337, 17815, 18305, 18810}},
    {"[MOTOROLA-11]",
     {"200", "201", "202", "203", "204", "205", "206", "207", "208", "209"},
     {19302, 19890, 20438, 20945, 21556, 22122, 22717, 23346, 24010, 24682}},
    {"[GE Type 99-A]",
     {"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "DIA"},
     {6825, 5925, 7575, 8025, 8475, 8925, 9375, 5475, 7275, 6375, 7425}},
    {"[GE Type 99-B]",
     {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "DIA"},
     {6525, 6075, 7875, 8325, 8775, 9225, 9675, 5175, 5625, 6975, 7425}},
    {"[GE Type 99-C]",
     {"C0", "C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "DIA"},
     {6675, 7125, 7725, 8175, 8625, 9075, 9525, 5325, 5775, 6225, 7425}},
    {"[REACH 2T-A]",
     {"RA0", "RA1", "RA2", "RA3", "RA4", "RA5", "RA6", "RA7", "RA8", "RA9"},
     {19800, 27040, 26120, 25230, 24370, 23540, 22740, 21960, 21210, 20490}},
    {"[REACH 2T-B]",
     {"RB0", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7", "RB8", "RB9"},
     {14000, 19120, 18470, 17840, 17230, 16640, 16060, 15530, 15000, 14490}},
    {"[REACH 2T-C]",
     {"RC0", "RC1", "RC2", "RC3", "RC4", "RC5", "RC6", "RC7", "RC8", "RC9"},
     {11770, 16080, 15530, 15000, 14490, 14000, 13520, 13060, 12610, 12190}},
    {"[REACH 2T-D]",
     {"RD0", "RD1", "RD2", "RD3", "RD4", "RD5", "RD6", "RD7", "RD8", "RD9"},
     {8320, 11370, 10930, 10610, 10250, 9900, 9560, 9230, 8920, 8620}},
    {"[REACH 2T-E]",
     {"RE0", "RE1", "RE2", "RE3", "RE4", "RE5", "RE6", "RE7", "RE8", "RE9"},
     {5880, 8040, 7760, 7500, 7250, 7000, 6760, 6530, 6310, 6090}},
};

// "110 - 330.5": the code, " -", then the frequency right-aligned in six characters.
std::string ToneRowText(const char* code, int tenthsHz)
{
    // 330.5 has five characters and gets one space; 1092.4 has six and gets none. The std::min
    // keeps the unsigned subtraction from wrapping on longer text.
    constexpr std::size_t kFrequencyWidth = 6;
    const std::string frequency = FixedPointText(tenthsHz, 1);
    return std::string(code) + " -" +
           std::string(kFrequencyWidth - std::min(frequency.size(), kFrequencyWidth), ' ') + frequency;
}

bool BuildTable()
{
    // The rows written here must add up to kTone2StandardToneRows, so adding a tone or a group
    // means raising that constant too.
    OptionRowWriter writer(Tone2StandardToneTable);
    for (int group = 0; group < kTone2StandardGroupCount; ++group) {
        const ToneGroup& tones = kGroups[group];
        writer.Row(Tone2StandardGroupValue(group), tones.name);
        const int* tenths = tones.tenthsHz.begin();
        for (const char* code : tones.codes) {
            if (tenths == tones.tenthsHz.end())
                break;
            writer.Row(*tenths, ToneRowText(code, *tenths));
            ++tenths;
        }
    }
    writer.End();
    return true;
}

} // namespace

// Must stay above g_tableBuilt: dynamic initialisation within a translation unit follows
// definition order. Static initialisers elsewhere cannot count on the rows being filled yet.
ST_DISPDATA Tone2StandardToneTable[kTone2StandardToneRows];
namespace {
// Built before any page can open.
[[maybe_unused]] const bool g_tableBuilt = BuildTable();
} // namespace

// A frequency can occur in several groups, and the earliest row wins: 14000 opens on RB0, not on
// RC5. A cleared tone (0) matches no row and opens on row 0.
int Tone2StandardStartRow(int tenthsHz)
{
    for (int row = 0; Tone2StandardToneTable[row].value != kOptionTableEnd; ++row)
        if (Tone2StandardToneTable[row].value == tenthsHz)
            return row;
    return 0;
}

std::array<int, 16> Tone2ApplyStandardRow(int row, int tone, const std::array<int, 16>& current)
{
    std::array<int, 16> tones = current;
    // Row 179 is the end row. Its negative value would otherwise pass for a header, and row + 1
    // would lie past the table.
    if (row < 0 || row >= kTone2StandardToneRows - 1)
        return tones;
    if (const int value = Tone2StandardToneTable[row].value; value >= 0) {
        if (tone >= 0 && tone < 16)
            tones[static_cast<std::size_t>(tone)] = value;
        return tones;
    }
    // The group's tones from tone 0 on, until the next header or the end row; the tones after it unused.
    const ST_DISPDATA* next = &Tone2StandardToneTable[row + 1];
    for (int& frequency : tones) {
        // Choosing row 0 puts 3305 to 5390 into tones 0 to 9; next then stays on the following
        // header, so tones 10 to 15 get 0. Staying put also keeps the last group from reading past
        // the end row.
        frequency = next->value >= 0 ? next->value : 0;
        if (next->value >= 0)
            ++next;
    }
    return tones;
}
