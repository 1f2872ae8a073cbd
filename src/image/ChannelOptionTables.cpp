/*
 * Holds the value and text rows behind the channel choices, each table closed by a row with the
 * value -1. Short or irregular tables are written out as initialisers. The numbered ones start
 * without rows and are filled during static initialisation, when the constants at the end of the
 * file run the builder functions over them. Code in another source file that reads a numbered
 * table from its own static initialiser may therefore find it still unfilled.
 */
#include "image/ChannelOptionTables.h"

#include "image/SharedOptionTables.h"

#include <cstdio>

ST_DISPDATA BandwidthOptions[] = {{0, "W5", ""}, {1, "W4", ""}, {2, "N", ""}, {-1, "", ""}};
ST_DISPDATA SubAudioTypeOptions[] = {{0, kNoToneText, ""}, {1, "C-", ""}, {2, "D-", ""}, {-1, "", ""}};
// 256 lies above the 0 to 3 that the two-bit power field can hold, so it cannot clash with a real
// level.
ST_DISPDATA TxPowerHighOptions[] = {
    {0, "H", ""}, {1, "L3", ""}, {2, "L2", ""}, {3, "L1", ""}, {256, "-", ""}, {-1, "", ""},
};
ST_DISPDATA TxPowerLowOptions[] = {{1, "L3", ""}, {2, "L2", ""}, {3, "L1", ""}, {-1, "", ""}};
ST_DISPDATA AutoScanOptions[] = {{0, "-", ""}, {2, "SC", ""}, {3, "GS", ""}, {-1, "", ""}};
ST_DISPDATA VoxLevelOptions[] = {{0, "-", ""}, {1, "1", ""}, {2, "2", ""}, {3, "3", ""}, {-1, "", ""}};
ST_DISPDATA EncryptionOptions[] = {{0, "-", ""}, {1, "1", ""}, {2, "2", ""}, {3, "3", ""}, {-1, "", ""}};
ST_DISPDATA LockOutOptions[] = {{0, "-", ""}, {1, "BC", ""}, {3, "INV", ""}, {2, "BT", ""}, {-1, "", ""}};
ST_DISPDATA TraxOptions[] = {{0, "---", ""}, {1, "DCS", ""}, {2, "MDC", ""}, {-1, "", ""}};
ST_DISPDATA SelectableToneOptions[] = {{0, "-", ""}, {2, "A", ""}, {3, "B", ""}, {-1, "", ""}};
ST_DISPDATA SignalingTypeOptions[] = {
    {0, "-", ""},   {1, "2T", ""}, {2, "5T", ""},  {3, "Page", ""},
    {4, "MDC", ""}, {7, "OP", ""}, {6, "MSK", ""}, {-1, "", ""},
};
ST_DISPDATA SurveillanceOptions[] = {{0, "Suv", ""}, {1, "Nor", ""}, {-1, "", ""}};
ST_DISPDATA StandardTxPowerOptions[] = {{1, "Mode-1", ""}, {0, "Mode-2", ""}, {-1, "", ""}};
ST_DISPDATA DisableEnableOptions[] = {{0, "Disable", ""}, {1, "Enable", ""}, {-1, "", ""}};
// Row position and value differ here: row 0 carries 1. SplOptions has the opposite order, so a
// position cannot be carried from one table to the other.
ST_DISPDATA HpfOptions[] = {{1, "Up", ""}, {0, "Low", ""}, {-1, "", ""}};
ST_DISPDATA SplOptions[] = {{0, "Low", ""}, {1, "Up", ""}, {-1, "", ""}};
ST_DISPDATA PenaltyTimerOptions[] = {
    {0, "0 sec", ""}, {1, "6 sec", ""}, {2, "20 sec", ""}, {3, "60 sec", ""}, {-1, "", ""},
};
ST_DISPDATA ReleaseTimerOptions[] = {
    {0, "0 sec", ""}, {1, "2 sec", ""}, {2, "3 sec", ""}, {3, "5 sec", ""}, {-1, "", ""},
};
ST_DISPDATA AniTypeOptions[] = {{0, "Disable", ""}, {1, "DTMF", ""}, {2, "MDC1200", ""}, {-1, "", ""}};
// MDC1200 keeps the value 2 although it is the second row, so both ANI tables use the same coding.
ST_DISPDATA LtrAniTypeOptions[] = {{0, "Disable", ""}, {2, "MDC1200", ""}, {-1, "", ""}};
ST_DISPDATA VoxModeOptions[] = {
    {0, "-:OFF", ""}, {1, "1:Key ON", ""}, {2, "2:Power ON", ""}, {3, "3:ON", ""}, {-1, "", ""},
};
// Same rows as VoxModeOptions but separate storage, so changing a text in one table leaves the
// other as it was.
ST_DISPDATA EncryptionModeOptions[] = {
    {0, "-:OFF", ""}, {1, "1:Key ON", ""}, {2, "2:Power ON", ""}, {3, "3:ON", ""}, {-1, "", ""},
};
ST_DISPDATA LtrEncryptionModeOptions[] = {
    {0, "-:OFF", ""}, {1, "1:Key ON", ""}, {2, "2:Power ON", ""}, {3, "3:ON", ""}, {-1, "", ""},
};
ST_DISPDATA SubAudioPickerTitleTable[] = {
    {0, "CTCSS Frequency(Decode)", ""},
    {1, "CTCSS Frequency(Encode)", ""},
    {2, "DCS Code(Decode)", ""},
    {3, "DCS Code(Encode)", ""},
    {-1, "", ""},
};

// The numbered tables follow a rule; each array holds its rows and the end row.
ST_DISPDATA SquelchLevelOptions[16 + 1];
ST_DISPDATA ScanGroupOptions[1 + 32 + 1];
// 32 + 4 + 1 = 37 entries: both parts and the end row.
ST_DISPDATA SignalingNumberOptions[kSignalingNumberFirstRows + kSignalingNumberOpRows + 1];
ST_DISPDATA SignalingNumberOptions2[kSignalingNumberFirstRows + kSignalingNumberOpRows + 1];
ST_DISPDATA TotOptions[kTotRows + 1];
ST_DISPDATA Mdc1200AniCallOptions[128 + 1];
ST_DISPDATA LtrMdc1200AniCallOptions[128 + 1];
ST_DISPDATA ScanGroupSelectOptions[1 + kScanGroupSelectGroups + 1];

namespace {

// The numbers must be written first: their 32 rows put "0:OFF" at position 32, which is what
// kSignalingNumberOpRow states. Another named row also needs a larger kSignalingNumberOpRows,
// which sizes both arrays.
int BuildSignalingNumbers(OptionRowWriter writer)
{
    return writer.Numbers(0, kSignalingNumberFirstRows, 1)
        .Row(0, "0:OFF")
        .Row(1, "1:GE-Star")
        .Row(2, "2:MDC1200")
        .Row(3, "3:DTMF")
        .End();
}

// Value n is n half minutes.
int BuildTimeOutTimers(OptionRowWriter writer)
{
    writer.Row(0, "Disable");
    for (int n = 1; n < kTotRows; ++n) {
        char text[16];
        // Integer arithmetic gives the half minutes: n = 5 yields 5 / 2 = 2 and 5 % 2 * 5 = 5, so
        // "2.5 min". The longest text, "10.0 min" for n = 20, fits the buffer.
        std::snprintf(text, sizeof text, "%d.%d min", n / 2, n % 2 * 5);
        writer.Row(n, text);
    }
    return writer.End();
}

// Rows 0 .. count - 1 with the texts prefix + (value + 1).
OptionRowWriter& NamedNumbers(OptionRowWriter& writer, int count, const std::string& prefix)
{
    // The writer comes in by reference, so these rows follow what the caller has already written
    // and the caller's End() lands after them.
    for (int value = 0; value < count; ++value)
        writer.Row(value, prefix + std::to_string(value + 1));
    return writer;
}

int BuildCalls(OptionRowWriter writer)
{
    // The count must match the 128 + 1 entries of both call arrays.
    return NamedNumbers(writer, 128, "Call ").End();
}

int BuildScanGroupSelect(OptionRowWriter writer)
{
    // Written before the groups, so group value n sits at row n + 1.
    writer.Row(255, "CurrentGrp");
    return NamedNumbers(writer, kScanGroupSelectGroups, "Group-").End();
}

// These constants exist for their initialisers, which fill the tables; removing one as unused
// would leave its table without rows.
[[maybe_unused]] const int squelchLevelRows = OptionRowWriter(SquelchLevelOptions).Numbers(0, 16).End();
[[maybe_unused]] const int scanGroupRows =
    OptionRowWriter(ScanGroupOptions).Row(255, "CG").Numbers(0, 32, 1).End();
[[maybe_unused]] const int signalingNumberRows =
    BuildSignalingNumbers(OptionRowWriter(SignalingNumberOptions));
[[maybe_unused]] const int signalingNumberRows2 =
    BuildSignalingNumbers(OptionRowWriter(SignalingNumberOptions2));
[[maybe_unused]] const int totRows = BuildTimeOutTimers(OptionRowWriter(TotOptions));
[[maybe_unused]] const int callRows = BuildCalls(OptionRowWriter(Mdc1200AniCallOptions));
[[maybe_unused]] const int ltrCallRows = BuildCalls(OptionRowWriter(LtrMdc1200AniCallOptions));
[[maybe_unused]] const int scanGroupSelectRows =
    BuildScanGroupSelect(OptionRowWriter(ScanGroupSelectOptions));

} // namespace
