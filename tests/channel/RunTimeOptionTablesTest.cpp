#include "channel/ChannelDetailRules.h"
#include "channel/ChannelGridColumn.h"
#include "channel/ChannelRowSet.h"
#include "channel/LtrSystemInfo.h"
#include "image/OptionTable.h"

#include <gtest/gtest.h>

namespace run_time_option_tables {

// Tables filled by code: every row is written and the end row follows them, so a look-up of a value the
// table lacks stops there.
TEST(RunTimeOptionTables, EveryRowIsFilledAndTheEndRowStopsLookUps)
{
    struct TableCase {
        const char* name;
        const ST_DISPDATA* table;
        int rows;
    };
    const TableCase cases[] = {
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
    constexpr int kAbsentValue = 100000;
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountOptionRows(c.table), c.rows);
        EXPECT_FALSE(c.table[c.rows - 1].text.empty());
        EXPECT_EQ(FindOptionIndex(c.table, kAbsentValue), -1);
        EXPECT_EQ(GetOptionTextOrEmpty(c.table, kAbsentValue), "");
        EXPECT_EQ(FindOptionIndexByText(c.table, "absent"), -1);
    }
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
