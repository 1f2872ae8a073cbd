/*
 * Holds the value-to-text tables that the three 2-Tone views share. Short tables are written out,
 * while the numbered ones are declared with a fixed size and filled at start-up by builder
 * functions. The constants near the end exist to run those builders, and they must stay below the
 * tables they fill, because objects in one source file are initialised from top to bottom. Each
 * array is sized for its rows plus one end row, so a change to a loop bound needs a matching
 * change to the size.
 */
#include "signal/twotone_dtmf/Tone2SystemOptions.h"

#include "image/SharedOptionTables.h"

namespace {

constexpr int kCodeCount = 16;
constexpr int kAutoResetSeconds = 60;
constexpr int kTone2SystemOptionsToneOff = 255;

// Values count from 0 and labels from 1: value 0 reads "Enc Code-1" and 15 reads "Enc Code-16".
int BuildEncodeCodes(OptionRowWriter writer)
{
    for (int n = 1; n <= kCodeCount; ++n)
        writer.Row(n - 1, "Enc Code-" + std::to_string(n));
    return writer.End();
}

// Value 2 x seconds: the item counts half seconds.
int Tone2SystemOptionsBuildAutoResetTimes(OptionRowWriter writer)
{
    writer.Row(0, "Endless");
    // 1 second is value 2 and 60 seconds is value 120, so odd values have no row of their own.
    for (int seconds = 1; seconds <= kAutoResetSeconds; ++seconds)
        writer.Row(2 * seconds, std::to_string(seconds) + " sec");
    return writer.End();
}

int BuildToneCodes(OptionRowWriter writer)
{
    // The row for no tone comes first, although its value is the highest, so it heads the list.
    writer.Row(kTone2SystemOptionsToneOff, "-");
    for (int code = 0; code < kCodeCount; ++code)
        writer.Row(code, std::string(1, "0123456789ABCDEF"[code]));
    return writer.End();
}

int BuildAlertRepeats(OptionRowWriter writer)
{
    writer.Row(0, "Endless");
    // Starts at 2, so value 1 has no row; 0 stands for endless repeating.
    for (int times = 2; times <= 15; ++times)
        writer.Row(times, std::to_string(times) + " times");
    return writer.End();
}

int BuildAlertBeeps(OptionRowWriter writer)
{
    writer.Row(0, "-");
    // Beep 1 gives 'A' and beep 10 gives 'J'.
    for (int beep = 1; beep <= 10; ++beep)
        writer.Row(beep, std::string(1, static_cast<char>('A' + beep - 1)));
    return writer.End();
}

} // namespace

ST_DISPDATA Tone2EncCodeOptions[kCodeCount + 1];
// 62 places: "Endless", 60 times and the end row.
ST_DISPDATA Tone2AutoResetTimeOptions[kAutoResetSeconds + 2];
ST_DISPDATA Tone2MoniSwOptions[] = {
    {0, "-----", ""}, {1, "Open", ""}, {2, "Close", ""}, {3, "Both", ""}, {-1, "", ""}};
ST_DISPDATA Tone2ChSwOptions[] = {{0, "-----", ""}, {1, "Open", ""}, {2, "Close", ""}, {-1, "", ""}};
// Not a list of choices: ParseTonePeriod and FormatTonePeriod take the text for no period from
// value 0 and the unit from value 1.
ST_DISPDATA Tone2PeriodUnitOptions[] = {{0, "------", ""}, {1, "sec", ""}, {-1, "", ""}};

ST_DISPDATA Tone2EncToneOptions[kCodeCount + 2];
ST_DISPDATA Tone2DecToneOptions[kCodeCount + 2];
ST_DISPDATA Tone2CallDispOptions[] = {
    {0, "-----", ""}, {1, "OFF", ""}, {2, "Blink", ""}, {3, "ON", ""}, {-1, "", ""}};
ST_DISPDATA Tone2AfMuteOptions[] = {{0, "-----", ""}, {1, "Close", ""}, {3, "Open", ""}, {-1, "", ""}};
ST_DISPDATA Tone2DecodeLedOptions[] = {{0, "------", ""},      {255, "OFF", ""},      {1, "Lighting", ""},
                                       {2, "Flash(Slow)", ""}, {3, "Flash(Mid)", ""}, {4, "Flash(Fast)", ""},
                                       {5, "User", ""},        {-1, "", ""}};
ST_DISPDATA Tone2NoneOnlyOptions[] = {{0, kTone2NoValue, ""}, {-1, "", ""}};
ST_DISPDATA Tone2LedColorOptions[] = {{1, "Red", ""}, {2, "Green", ""}, {3, "Yellow", ""}, {-1, "", ""}};
ST_DISPDATA Tone2AlertModeOptions[] = {
    {0, "OFF", ""}, {1, "Single", ""}, {2, "Step", ""}, {3, "Repeat", ""}, {-1, "", ""}};
// 16 places: "Endless", the 14 counts from 2 to 15 and the end row. The beep table below likewise
// has 12, for "-", ten letters and the end row.
ST_DISPDATA Tone2AlertRepeatOptions[16];
ST_DISPDATA Tone2AlertBeepOptions[12];

ST_DISPDATA Tone2ViewSections[4] = {
    {1, "Tone2_System", ""}, {2, "Tone2_Encode", ""}, {3, "Tone2_Decode", ""}, {-1, "", ""}};

const std::string Tone2NoValueText = kTone2NoValue;

namespace {
// These constants are never read; initialising them is what fills the tables. Static objects in
// other source files cannot count on the tables being filled before this has run.
[[maybe_unused]] const int encCodeRows = BuildEncodeCodes(OptionRowWriter(Tone2EncCodeOptions));
[[maybe_unused]] const int Tone2SystemOptionsAutoResetRows =
    Tone2SystemOptionsBuildAutoResetTimes(OptionRowWriter(Tone2AutoResetTimeOptions));
[[maybe_unused]] const int encToneRows = BuildToneCodes(OptionRowWriter(Tone2EncToneOptions));
[[maybe_unused]] const int decToneRows = BuildToneCodes(OptionRowWriter(Tone2DecToneOptions));
[[maybe_unused]] const int repeatRows = BuildAlertRepeats(OptionRowWriter(Tone2AlertRepeatOptions));
[[maybe_unused]] const int beepRows = BuildAlertBeeps(OptionRowWriter(Tone2AlertBeepOptions));
} // namespace

std::string Tone2ViewSection(int viewIndex)
{
    return GetOptionTextOrEmpty(Tone2ViewSections, viewIndex);
}
