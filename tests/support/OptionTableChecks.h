#pragma once
// Checks of option tables filled by code: every row written, and the end row right after them, so that a
// look-up of a value or text the table lacks stops there.

#include "image/OptionTable.h"

#include <gtest/gtest.h>

namespace option_table_checks {

struct FilledTableCase {
    const char* name;
    const ST_DISPDATA* table;
    int rows;
};

inline void ExpectFilledAndEnded(const FilledTableCase& c)
{
    constexpr int kAbsentValue = 100000;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CountOptionRows(c.table), c.rows);
    EXPECT_FALSE(c.table[c.rows - 1].text.empty());
    EXPECT_EQ(FindOptionIndex(c.table, kAbsentValue), -1);
    EXPECT_EQ(GetOptionTextOrEmpty(c.table, kAbsentValue), "");
    EXPECT_EQ(FindOptionIndexByText(c.table, "absent"), -1);
}

} // namespace option_table_checks
