#include "channel/ChannelCellModel.h"
#include "channel/ChannelDetailRules.h"
#include "channel/ChannelRowSet.h"
#include "channel/LtrSystemInfo.h"
#include "image/OptionTable.h"
#include "support/OptionTableChecks.h"

#include <gtest/gtest.h>

namespace run_time_option_tables {

// Tables filled by code: every row is written and the end row follows them, so a look-up of a value the
// table lacks stops there.
TEST(RunTimeOptionTables, EveryRowIsFilledAndTheEndRowStopsLookUps)
{
    const option_table_checks::FilledTableCase cases[] = {
        {"hang time", LtrChannelHangTimeOptions, 256},
        {"fade time", LtrChannelFadeTimeOptions, 256},
        {"data rise time", LtrDataRiseTimeOptions, 10},
        {"disconnect speed", LtrDisconnectSpeedOptions, 15},
        {"revert channel", LtrRevertChOptions, 21},
        {"universal ID list", LtrUniversalIdListOptions, 33},
        {"disconnect code digits", LtrDisconnectCodeDigits, 16},
        {"announce number", AnnounceNumberOptions, 18},
        {"PLL reference", DetailPllRefOptions, 8},
        {"detail announce", DetailAnnounceOptions, 18},
    };
    for (const auto& c : cases)
        option_table_checks::ExpectFilledAndEnded(c);
}

// A list built for no table still carries the end row, so its data can be walked like any table.
TEST(RunTimeOptionTables, AListOfNoTableIsTheEndRowAlone)
{
    const std::vector<ST_DISPDATA> list = OptionList(nullptr);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].value, kOptionTableEnd);
    EXPECT_EQ(FindOptionIndexByText(list.data(), ""), -1);
}

} // namespace run_time_option_tables
