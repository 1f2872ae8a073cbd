// The system grid's print tables: which columns each pass prints and how the merged headings shrink to
// them, also around a column hidden by its restriction.

#include "signal/fivetone/FiveToneSystemPrint.h"

#include "signal/fivetone/FiveToneSystemModel.h"

#include <gtest/gtest.h>

#include <set>

using namespace tone5sys;

namespace {

HeaderSpanTable PassSpans(int pass, const std::set<int>& hidden = {})
{
    HeaderSpanTable spans = SystemHeaderSpans();
    DropUnprintedColumns(
        spans, [&](int column) { return IsPrintedInPass(pass, column) && !hidden.contains(column); });
    return spans;
}

TEST(FiveToneSystemPrint, AdvancedPassKeepsItsGroupsWhole)
{
    const HeaderSpanTable spans = PassSpans(0);
    EXPECT_EQ(spans[0][0], (tone5sys::HeaderSpan{1, 1}));
    EXPECT_EQ(spans[0][21], (tone5sys::HeaderSpan{1, 22})); // the banner over columns 21 to 42
    EXPECT_EQ(spans[1][23], (tone5sys::HeaderSpan{1, 3}));  // "Side Tone"
    EXPECT_EQ(spans[1][41], (tone5sys::HeaderSpan{1, 2}));  // "ACK"
    for (int column = 1; column < kFirstAdvanced; ++column)
        EXPECT_EQ(spans[1][column], (tone5sys::HeaderSpan{0, 0})) << column;
}

TEST(FiveToneSystemPrint, OwnAndDecodePasses)
{
    HeaderSpanTable spans = PassSpans(1);
    EXPECT_EQ(spans[0][1], (tone5sys::HeaderSpan{1, 20}));
    EXPECT_EQ(spans[1][kStatusMode], (tone5sys::HeaderSpan{1, 3}));
    EXPECT_EQ(spans[1][kAutoResetTime], (tone5sys::HeaderSpan{1, 2}));
    EXPECT_EQ(spans[1][kFirstDecodeCode], (tone5sys::HeaderSpan{0, 0}));
    spans = PassSpans(2);
    EXPECT_EQ(spans[0][kFirstDecodeCode], (tone5sys::HeaderSpan{1, 31}));
    EXPECT_EQ(spans[1][kFirstDecodeCode], (tone5sys::HeaderSpan{1, 31}));
    EXPECT_EQ(FirstPrintPass(true), 0);
    EXPECT_EQ(FirstPrintPass(false), 1);
}

TEST(FiveToneSystemPrint, HiddenColumnsShrinkTheSpansAroundThem)
{
    // Without an LCD the Status group loses Mode and Dgt; a missing LIT shrinks only the banner.
    const HeaderSpanTable spans = PassSpans(1, {kLit, kStatusMode, kStatusDigit});
    EXPECT_EQ(spans[0][1], (tone5sys::HeaderSpan{1, 17}));
    EXPECT_EQ(spans[1][kStatusMode], (tone5sys::HeaderSpan{0, 0}));
    EXPECT_EQ(spans[1][kStatusGap], (tone5sys::HeaderSpan{1, 1}));
    EXPECT_EQ(spans[2][kStatusGap], (tone5sys::HeaderSpan{1, 1}));
    EXPECT_EQ(spans[1][kLit], (tone5sys::HeaderSpan{0, 0}));
}

} // namespace
