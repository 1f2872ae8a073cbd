#include "signal/fivetone/FiveToneOptionTables.h"

#include "image/SharedOptionTables.h"

#include <string>

namespace {

std::string HexDigit(int k)
{
    return std::string(1, "0123456789ABCDEF"[k & 0x0F]);
}

std::string WithUnit(int number, const char* unit)
{
    return std::to_string(number) + " " + unit;
}

std::string TenthsOfSecond(int tenths)
{
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " sec";
}

// value k text "0"-"F" for k = 0-15.
OptionRowWriter& HexDigits(OptionRowWriter& writer)
{
    for (int k = 0; k < 16; ++k)
        writer.Row(k, HexDigit(k));
    return writer;
}

// 255 "--", then encode entry index k shown as its number k + 1.
int WriteEntryCodes(OptionRowWriter writer)
{
    return writer.Row(255, "--").Numbers(0, 32, 1).End();
}

} // namespace

// ---- System grid ----

ST_DISPDATA Tone5FormatOptions[] = {{0, "ZVEI1", ""},  {1, "ZVEI2", ""},  {2, "ZVEI3", ""},  {3, "PZVEI", ""},
                                    {4, "DZVEI", ""},  {5, "PDZVEI", ""}, {6, "CCIR1", ""},  {7, "CCIR2", ""},
                                    {8, "PCCIR", ""},  {9, "EEA", ""},    {10, "EIA", ""},   {11, "TP40", ""},
                                    {12, "NATEL", ""}, {13, "User1", ""}, {14, "User2", ""}, {-1, "", ""}};
ST_DISPDATA Tone5RepeaterCodeOptions[1 + 32 + 1];
ST_DISPDATA Tone5CallIdCodeOptions[1 + 32 + 1];
ST_DISPDATA Tone5MoniSwOptions[] = {
    {0, "-----", ""}, {1, "Open", ""}, {2, "Close", ""}, {3, "Both", ""}, {-1, "", ""}};
ST_DISPDATA Tone5ChSwOptions[] = {{0, "-----", ""}, {1, "Open", ""}, {2, "Close", ""}, {-1, "", ""}};
ST_DISPDATA Tone5IdFlowOptions[] = {
    {3, "ID", ""}, {1, "Call+ID", ""}, {2, "ID+Call", ""}, {0, "Call", ""}, {-1, "", ""}};
ST_DISPDATA Tone5AniTransOptions[] = {
    {0, "------", ""}, {2, "Pressed", ""}, {1, "Released", ""}, {3, "Both", ""}, {-1, "", ""}};
ST_DISPDATA Tone5StatusModeOptions[] = {
    {0, "------", ""}, {1, "ID+Sta", ""}, {2, "Call+Sta", ""}, {-1, "", ""}};
ST_DISPDATA Tone5StatusDigitOptions[] = {{0, "1", ""}, {1, "2", ""}, {-1, "", ""}};
ST_DISPDATA Tone5AutoResetTimeOptions[] = {{0, "Disable", ""}, {1, "sec", ""}, {-1, "", ""}};
ST_DISPDATA Tone5MinDigitOptions[] = {{2, "3", ""}, {3, "4", ""}, {4, "5", ""}, {5, "6", ""},
                                      {6, "7", ""}, {7, "8", ""}, {-1, "", ""}};
ST_DISPDATA Tone5MoniModeOptions[] = {
    {0, "------", ""}, {2, "5Tone", ""}, {1, "Sub", ""}, {3, "5T+Sub", ""}, {-1, "", ""}};
ST_DISPDATA Tone5RepeatToneOptions[16 + 1];
ST_DISPDATA Tone5GroupToneOptions[16 + 1];
ST_DISPDATA Tone5LastGapToneOptions[1 + 16 + 1];
ST_DISPDATA Tone5PeriodicAniTimeOptions[1 + 15 + 1];
ST_DISPDATA Tone5AniLockoutPeriodOptions[1 + 15 + 1];
ST_DISPDATA Tone5TranspondDelayOptions[1 + 15 + 1];
ST_DISPDATA Tone5ClearToTranspondOptions[2 + 150 + 1];
ST_DISPDATA Tone5AutoTxTimeUnitOptions[] = {{0, "sec", ""}, {-1, "", ""}};
ST_DISPDATA Tone5MsecUnitOptions[] = {{0, "------", ""}, {1, "msec", ""}, {-1, "", ""}};
ST_DISPDATA Tone5AckDecodeTimeOptions[1 + 15 + 1];
ST_DISPDATA Tone5AckRetryOptions[2 + 14 + 1];

// ---- Captions ----

ST_DISPDATA Tone5TableFormatCaptions[] = {
    {0, "Repeater Tone Table Format", ""}, {1, "Call/ID Tone Table Format", ""}, {-1, "", ""}};
ST_DISPDATA Tone5CodeNumberCaptions[] = {
    {0, "Repeater Code No.", ""}, {1, "Call Code No.", ""}, {2, "ID Code No.", ""}, {-1, "", ""}};
ST_DISPDATA Tone5TranspondEncCaption[] = {{0, "Transpond ENC Code", ""}, {-1, "", ""}};
ST_DISPDATA Tone5EntryNumberOptions[32 + 1];
ST_DISPDATA Tone5GroupCaption[] = {{0, "Grp", ""}, {-1, "", ""}};

// ---- Encode grid ----

ST_DISPDATA Tone5EncodeMuteModeOptions[] = {
    {3, "-----", ""}, {1, "Open", ""}, {2, "Close", ""}, {-1, "", ""}};

// ---- Decode grid ----

ST_DISPDATA Tone5TranspondCodeOptions[1 + 32 + 2 + 12 + 1];
ST_DISPDATA Tone5DecIdDispOptions[] = {{0, "------", ""}, {2, "Decode", ""}, {1, "ID", ""}, {-1, "", ""}};
ST_DISPDATA Tone5CallDispOptions[] = {
    {0, "-----", ""}, {1, "OFF", ""}, {3, "ON", ""}, {2, "Blink", ""}, {-1, "", ""}};
ST_DISPDATA Tone5DecodeMuteModeOptions[] = {
    {0, "-----", ""}, {1, "Close", ""}, {3, "Open", ""}, {-1, "", ""}};
ST_DISPDATA Tone5ScanOptions[] = {
    {0, "-----", ""}, {2, "Scan", ""}, {1, "Drop", ""}, {3, "Group", ""}, {-1, "", ""}};
ST_DISPDATA Tone5StunOptions[] = {
    {0, "------", ""}, {2, "Kill", ""}, {1, "Stun", ""}, {3, "Revive", ""}, {-1, "", ""}};
ST_DISPDATA Tone5DecodeLedModeOptions[] = {
    {0, "------", ""},     {255, "OFF", ""},       {1, "Lighting", ""}, {2, "Flash(Slow)", ""},
    {3, "Flash(Mid)", ""}, {4, "Flash(Fast)", ""}, {5, "User", ""},     {-1, "", ""}};
ST_DISPDATA Tone5NoneOnlyOptions[] = {{0, kTone5NoValueText, ""}, {-1, "", ""}};
ST_DISPDATA Tone5LedColorOptions[] = {{1, "Red", ""}, {2, "Green", ""}, {3, "Yellow", ""}, {-1, "", ""}};
ST_DISPDATA Tone5AlertModeOptions[] = {
    {0, "OFF", ""}, {1, "Single", ""}, {2, "Step", ""}, {3, "Repeat", ""}, {-1, "", ""}};
ST_DISPDATA Tone5AlertRepeatOptions[1 + 14 + 1];
ST_DISPDATA Tone5AlertBeepOptions[1 + 10 + 1];
ST_DISPDATA Tone5AccControlOptions[] = {{0, "----", ""}, {3, "High", ""}, {2, "Low", ""}, {-1, "", ""}};

ST_DISPDATA Tone5ViewSections[kTone5ViewSectionCount] = {{kTone5SystemView, "Tone5_System", ""},
                                                         {kTone5EncodeView, "Tone5_Encode", ""},
                                                         {kTone5DecodeView, "Tone5_Decode", ""}};

const char* Tone5ViewSection(int view)
{
    for (const ST_DISPDATA& row : Tone5ViewSections)
        if (row.value == view)
            return row.text.c_str();
    return nullptr;
}

namespace {

int WriteCountedUnits(ST_DISPDATA* table, int capacity, int step, int textPerValue, const char* unit,
                      const char* zeroText)
{
    int row = 0;
    table[row++] = {0, zeroText, ""};
    for (int k = 1; row < capacity - 1; ++k)
        table[row++] = {step * k, WithUnit(textPerValue * k, unit), ""};
    table[row] = {kOptionTableEnd, "", ""};
    return row;
}

template <std::size_t N>
int CountedUnits(ST_DISPDATA (&table)[N], int step, int textPerValue, const char* unit)
{
    return WriteCountedUnits(table, static_cast<int>(N), step, textPerValue, unit, "------");
}

int BuildTables()
{
    WriteEntryCodes(OptionRowWriter(Tone5RepeaterCodeOptions));
    WriteEntryCodes(OptionRowWriter(Tone5CallIdCodeOptions));
    {
        OptionRowWriter repeat(Tone5RepeatToneOptions);
        HexDigits(repeat).End();
        OptionRowWriter group(Tone5GroupToneOptions);
        HexDigits(group).End();
        OptionRowWriter lastGap(Tone5LastGapToneOptions);
        HexDigits(lastGap.Row(255, "-")).End();
    }
    {
        // The unit is the whole text: the system grid writes the number in front of it.
        OptionRowWriter writer(Tone5PeriodicAniTimeOptions);
        writer.Row(0, "------");
        for (int k = 1; k <= 15; ++k)
            writer.Row(5 * k, "sec");
        writer.End();
    }
    CountedUnits(Tone5AniLockoutPeriodOptions, 5, 5, "sec");
    CountedUnits(Tone5TranspondDelayOptions, 10, 100, "msec");
    CountedUnits(Tone5AckDecodeTimeOptions, 10, 1, "sec");
    {
        OptionRowWriter writer(Tone5ClearToTranspondOptions);
        writer.Row(0, "------").Row(255, "No Limit");
        for (int tenths = 1; tenths <= 150; ++tenths)
            writer.Row(tenths, TenthsOfSecond(tenths));
        writer.End();
    }
    {
        OptionRowWriter writer(Tone5AckRetryOptions);
        writer.Row(0, "------").Row(1, "Once");
        for (int k = 2; k <= 15; ++k)
            writer.Row(k, WithUnit(k, "times"));
        writer.End();
    }
    {
        OptionRowWriter writer(Tone5EntryNumberOptions);
        for (int k = 1; k <= 32; ++k)
            writer.Row(k, "No." + std::to_string(k));
        writer.End();
    }
    {
        OptionRowWriter writer(Tone5TranspondCodeOptions);
        writer.Row(0, "------");
        for (int number = 1; number <= 32; ++number)
            writer.Row(0x300 + number - 1, "ENC Code " + std::to_string(number));
        writer.Row(0x100, "Call Code").Row(0x200, "ID Code");
        const int repeats[] = {1, 3, 5, 8};
        for (int letter = 0; letter < 3; ++letter)
            for (int repeat : repeats)
                writer.Row(0x700 + 16 * letter + repeat - 1, std::string("Alert Tone ") +
                                                                 static_cast<char>('A' + letter) + "*" +
                                                                 std::to_string(repeat));
        writer.End();
    }
    {
        OptionRowWriter writer(Tone5AlertRepeatOptions);
        writer.Row(0, "Endless");
        for (int k = 2; k <= 15; ++k)
            writer.Row(k, WithUnit(k, "times"));
        writer.End();
    }
    {
        OptionRowWriter writer(Tone5AlertBeepOptions);
        writer.Row(0, "-");
        for (int k = 1; k <= 10; ++k)
            writer.Row(k, std::string(1, static_cast<char>('A' + k - 1)));
        writer.End();
    }
    return 0;
}

[[maybe_unused]] const int tablesBuilt = BuildTables();

} // namespace
