// The system grid's print tables: which columns each pass prints and how the merged headings shrink to
// them, also around a column hidden by its restriction.

#include "signal/fivetone/FiveToneSystemPrint.h"

#include "frame/SystemCellModel.h"
#include "signal/fivetone/FiveToneSystemModel.h"

#include <gtest/gtest.h>

#include <set>

using namespace tone5sys;

namespace {

// The spans a pass prints, row by row: spans[row][column].
std::vector<std::vector<HeaderSpan>> PassSpans(int pass, const std::set<int>& hidden = {})
{
    const std::vector<HeaderSpan> cells =
        PruneHeaderSpans(SystemHeaderSpans(), 3, kColumnCount, [&](int column) {
            return !IsPrintedInPass(pass, column) || hidden.contains(column);
        });
    std::vector<std::vector<HeaderSpan>> spans;
    for (int row = 0; row < 3; ++row)
        spans.emplace_back(cells.begin() + row * kColumnCount, cells.begin() + (row + 1) * kColumnCount);
    return spans;
}

TEST(FiveToneSystemPrint, AdvancedPassKeepsItsGroupsWhole)
{
    const auto spans = PassSpans(0);
    EXPECT_EQ(spans[0][0], (HeaderSpan{1, 1}));
    EXPECT_EQ(spans[0][21], (HeaderSpan{1, 22})); // the banner over columns 21 to 42
    EXPECT_EQ(spans[1][23], (HeaderSpan{1, 3}));  // "Side Tone"
    EXPECT_EQ(spans[1][41], (HeaderSpan{1, 2}));  // "ACK"
    for (int column = 1; column < kFirstAdvanced; ++column)
        EXPECT_EQ(spans[1][column], (HeaderSpan{0, 0})) << column;
}

TEST(FiveToneSystemPrint, OwnAndDecodePasses)
{
    auto spans = PassSpans(1);
    EXPECT_EQ(spans[0][1], (HeaderSpan{1, 20}));
    EXPECT_EQ(spans[1][kStatusMode], (HeaderSpan{1, 3}));
    EXPECT_EQ(spans[1][kAutoResetTime], (HeaderSpan{1, 2}));
    EXPECT_EQ(spans[1][kFirstDecodeCode], (HeaderSpan{0, 0}));
    spans = PassSpans(2);
    EXPECT_EQ(spans[0][kFirstDecodeCode], (HeaderSpan{1, 31}));
    EXPECT_EQ(spans[1][kFirstDecodeCode], (HeaderSpan{1, 31}));
    EXPECT_EQ(FirstPrintPass(true), 0);
    EXPECT_EQ(FirstPrintPass(false), 1);
}

TEST(FiveToneSystemPrint, HiddenColumnsShrinkTheSpansAroundThem)
{
    // Without an LCD the Status group loses Mode and Dgt; a missing LIT shrinks only the banner.
    const auto spans = PassSpans(1, {kLit, kStatusMode, kStatusDigit});
    EXPECT_EQ(spans[0][1], (HeaderSpan{1, 17}));
    EXPECT_EQ(spans[1][kStatusMode], (HeaderSpan{0, 0}));
    EXPECT_EQ(spans[1][kStatusGap], (HeaderSpan{1, 1}));
    EXPECT_EQ(spans[2][kStatusGap], (HeaderSpan{1, 1}));
    EXPECT_EQ(spans[1][kLit], (HeaderSpan{0, 0}));
}

} // namespace
