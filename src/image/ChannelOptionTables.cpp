#include "image/ChannelOptionTables.h"

#include "image/SharedOptionTables.h"

ST_DISPDATA BandwidthOptions[] = {{0, "W5", ""}, {1, "W4", ""}, {2, "N", ""}, {-1, "", ""}};
ST_DISPDATA SubAudioTypeOptions[] = {{0, "------", ""}, {1, "C-", ""}, {2, "D-", ""}, {-1, "", ""}};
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
ST_DISPDATA HpfOptions[] = {{1, "Up", ""}, {0, "Low", ""}, {-1, "", ""}};
ST_DISPDATA SplOptions[] = {{0, "Low", ""}, {1, "Up", ""}, {-1, "", ""}};

// The numbered tables follow a rule; each array holds its rows and the end row.
ST_DISPDATA SquelchLevelOptions[16 + 1];
ST_DISPDATA ScanGroupOptions[1 + 32 + 1];
ST_DISPDATA SignalingNumberOptions[kSignalingNumberFirstRows + kSignalingNumberOpRows + 1];
ST_DISPDATA SignalingNumberOptions2[kSignalingNumberFirstRows + kSignalingNumberOpRows + 1];

namespace {

int BuildSignalingNumbers(OptionRowWriter writer)
{
    return writer.Numbers(0, kSignalingNumberFirstRows, 1)
        .Row(0, "0:OFF")
        .Row(1, "1:GE-Star")
        .Row(2, "2:MDC1200")
        .Row(3, "3:DTMF")
        .End();
}

[[maybe_unused]] const int squelchLevelRows = OptionRowWriter(SquelchLevelOptions).Numbers(0, 16).End();
[[maybe_unused]] const int scanGroupRows =
    OptionRowWriter(ScanGroupOptions).Row(255, "CG").Numbers(0, 32, 1).End();
[[maybe_unused]] const int signalingNumberRows =
    BuildSignalingNumbers(OptionRowWriter(SignalingNumberOptions));
[[maybe_unused]] const int signalingNumberRows2 =
    BuildSignalingNumbers(OptionRowWriter(SignalingNumberOptions2));

} // namespace
