/*
 * Checks how window layout values are written as comma-separated texts and restored from them:
 * window rectangles, bar positions, splitter sizes and grid column widths. A restored text is
 * parsed first, with missing or broken parts falling back to what the caller supplies, and
 * rectangles and splitter pairs are then fitted to the space at hand. Everything works on plain
 * numbers, so no window is needed.
 */
#include "share/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

const PlacementRect kWorkArea{0, 0, 1280, 1024};

// PlacementRect holds edges, with right and bottom one past the last pixel, while the cases are
// easier to read as sizes; kWorkArea above is given as edges.
PlacementRect Rect(int left, int top, int width, int height)
{
    return {left, top, left + width, top + height};
}

} // namespace

TEST(WindowPlacement, StoredTextsAreAppliedAndKeptOnTheWorkArea)
{
    struct Case {
        const char* name;
        PlacementRect start;
        const char* position;
        const char* size;
        unsigned flags;
        int minWidth, minHeight;
        PlacementRect expected;
    };
    const unsigned both = kPlacementPosition | kPlacementSize;
    // The right and bottom limits give way to the left and top ones. A 400 by 300 window asked to
    // go to 1200,900 is pushed back to 1280 - 400 = 880 and 1024 - 300 = 724, but for a width of
    // 1500 that sum is -220, so the left edge wins and it lands at 0. Each number of a pair is
    // judged by itself: "abc,50" keeps the old left and still applies the top.
    const Case cases[] = {
        {"moved", Rect(0, 0, 400, 300), "100,200", "", kPlacementPosition, 0, 0, Rect(100, 200, 400, 300)},
        {"off the left edge", Rect(0, 0, 400, 300), "-20,30", "", kPlacementPosition, 0, 0,
         Rect(0, 30, 400, 300)},
        {"wider than the work area", Rect(0, 0, 1500, 300), "100,10", "", kPlacementPosition, 0, 0,
         Rect(0, 10, 1500, 300)},
        {"pushed back from the right and bottom", Rect(0, 0, 400, 300), "1200,900", "", kPlacementPosition, 0,
         0, Rect(880, 724, 400, 300)},
        {"resized", Rect(10, 20, 400, 300), "", "640,480", kPlacementSize, 0, 0, Rect(10, 20, 640, 480)},
        {"moved and resized", Rect(0, 0, 400, 300), "50,60", "500,400", both, 0, 0, Rect(50, 60, 500, 400)},
        {"minimum size", Rect(0, 0, 400, 300), "", "100,50", kPlacementSize, 320, 240, Rect(0, 0, 320, 240)},
        {"size ignored without its flag", Rect(0, 0, 400, 300), "5,6", "900,900", kPlacementPosition, 0, 0,
         Rect(5, 6, 400, 300)},
        {"only a left value", Rect(0, 40, 400, 300), "70", "", kPlacementPosition, 0, 0,
         Rect(70, 40, 400, 300)},
        {"nothing stored", Rect(30, 40, 400, 300), "", "", both, 0, 0, Rect(30, 40, 400, 300)},
        // Broken parts are absent: the window stays where the caller put it.
        {"broken left", Rect(30, 40, 400, 300), "abc,50", "", kPlacementPosition, 0, 0,
         Rect(30, 50, 400, 300)},
        {"trailing garbage", Rect(30, 40, 400, 300), "12px,50x", "", kPlacementPosition, 0, 0,
         Rect(30, 40, 400, 300)},
        {"overflowing number", Rect(30, 40, 400, 300), "99999999999,5", "", kPlacementPosition, 0, 0,
         Rect(30, 5, 400, 300)},
        {"broken size", Rect(30, 40, 400, 300), "", ",-", kPlacementSize, 0, 0, Rect(30, 40, 400, 300)},
        {"blanks around numbers", Rect(0, 0, 400, 300), " 15 , 25 ", "", kPlacementPosition, 0, 0,
         Rect(15, 25, 400, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlacementRect result =
            ApplyStoredPlacement(c.start, c.position, c.size, c.flags, c.minWidth, c.minHeight, kWorkArea);
        EXPECT_EQ(result, c.expected)
            << result.left << "," << result.top << " " << result.Width() << "x" << result.Height();
    }
}

TEST(WindowPlacement, WorkAreaAwayFromTheOrigin)
{
    const PlacementRect workArea{0, 40, 1280, 1024}; // a panel along the top
    EXPECT_EQ(KeepOnWorkArea(Rect(10, 0, 400, 300), workArea), Rect(10, 40, 400, 300));
    // The limit is the bottom edge 1024, not the height of 984: 1024 - 300 = 724.
    EXPECT_EQ(KeepOnWorkArea(Rect(10, 900, 400, 300), workArea), Rect(10, 724, 400, 300));
}

TEST(WindowPlacement, PlacementTextRoundTrip)
{
    // The minus sign must survive both directions, since a stored position may be negative.
    EXPECT_EQ(FormatPlacementPair(-20, 30), "-20,30");
    const StoredPair pair = ParseStoredPair(FormatPlacementPair(-20, 30));
    EXPECT_EQ(pair.first, -20);
    EXPECT_EQ(pair.second, 30);
}

TEST(WindowPlacement, BarPositions)
{
    const BarPosition defaults{0.25, 0.5, 0.25};
    EXPECT_EQ(FormatBarPosition({0.25, 0.5, 0.125}), "0.2500,0.5000,0.1250,");
    struct Case {
        const char* stored;
        BarPosition expected;
    };
    // Reading stops at the first broken part, and that part and all later ones take their
    // defaults: "0.3,abc,0.2" keeps 0.3 but not 0.2. This differs from the position pairs above,
    // whose parts stand alone. An exponent is accepted, while nan, an empty part and trailing
    // letters are not.
    const Case cases[] = {
        {"0.2000,0.3000,0.5000,", {0.2, 0.3, 0.5}},
        {"0.3,abc,0.2", {0.3, 0.5, 0.25}},
        {"0.1,0.2", {0.1, 0.2, 0.25}},
        {"", defaults},
        {"x,0.1,0.1", defaults},
        {"0.1,,0.3", {0.1, 0.5, 0.25}},
        {"0.1,nan,0.3", {0.1, 0.5, 0.25}},
        {"1e-1,0.5x,0.3", {0.1, 0.5, 0.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ParseBarPosition(c.stored, defaults), c.expected);
    }
    // These values fit in the four decimals that are written, so nothing is lost on the way.
    EXPECT_EQ(ParseBarPosition(FormatBarPosition({0.125, 0.75, 0.0625}), defaults),
              (BarPosition{0.125, 0.75, 0.0625}));
}

TEST(WindowPlacement, SplitterPositions)
{
    const SplitterPosition defaults{150, 300};
    EXPECT_EQ(FormatSplitterPosition({120, 340}), "120,340,");
    EXPECT_EQ(ParseSplitterPosition("120,340,", defaults), (SplitterPosition{120, 340}));
    EXPECT_EQ(ParseSplitterPosition("120", defaults), (SplitterPosition{120, 300}));
    // A broken first value also discards the good 340 behind it, whereas a missing second value,
    // as in "120", leaves the first in force.
    EXPECT_EQ(ParseSplitterPosition("1.5,340", defaults), defaults);
    EXPECT_EQ(ParseSplitterPosition("", defaults), defaults);
}

// Two columns with room for 790 pixels, each at least 150 wide.
TEST(WindowPlacement, RestoredSplitterPositionsKeepEveryPane)
{
    struct Case {
        const char* what;
        SplitterPosition stored;
        int room;
        SplitterPosition restored;
    };
    const SplitterPosition least{150, 150};
    // A pair that fits keeps its first part and the second gets the remainder: 790 - 506 = 284. A
    // pair that is too wide is scaled: 1056 + 290 = 1346, so the first becomes 1056 * 790 / 1346,
    // rounded to 620, and the second 170. Minimums come after that, so 1300 and 20 end as 640 and
    // 150. A room of 0 leaves the pair untouched, which keeps the stored sizes until there is a
    // real size to fit them to.
    const Case cases[] = {
        {"as stored, the second taking the rest", {506, 275}, 790, {506, 284}},
        {"saved in this room", {420, 370}, 790, {420, 370}},
        {"zeros", {0, 0}, 790, {150, 640}},
        {"the second at zero", {790, 0}, 790, {640, 150}},
        {"from a wider window: scaled", {1056, 290}, 790, {620, 170}},
        {"scaled below a minimum", {1300, 20}, 790, {640, 150}},
        {"negative", {-40, -5}, 790, {150, 640}},
        {"room below both minimums", {500, 500}, 200, {100, 100}},
        {"no room yet", {506, 275}, 0, {506, 275}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitSplitterPosition(c.stored, c.room, least), c.restored);
    }
    // The first part is raised to its minimum of 70 and the second pays for it: 300 - 70 = 230.
    EXPECT_EQ(FitSplitterPosition({0, 300}, 300, {70, 0}), (SplitterPosition{70, 230}));
}

// A pair whose second part keeps its size (a bottom row, a right-hand pane): the first takes the rest.
TEST(WindowPlacement, RestoredSplitterPositionsKeepingTheSecondPart)
{
    struct Case {
        const char* what;
        SplitterPosition stored;
        int room;
        SplitterPosition restored;
    };
    const SplitterPosition least{150, 70};
    // 300 + 200 exceeds 380, yet the second part keeps its 200 and the first shrinks to 180. A
    // stored 400 cannot be kept, so the second part ends at 380 - 150 = 230, which leaves the
    // first its minimum.
    const Case cases[] = {
        {"as stored, the first taking the rest", {300, 200}, 380, {180, 200}},
        {"saved in this room", {250, 130}, 380, {250, 130}},
        {"the second too large: scaled", {100, 400}, 380, {150, 230}},
        {"zeros", {0, 0}, 380, {310, 70}},
        {"no room yet", {300, 200}, 0, {300, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitSplitterPosition(c.stored, c.room, least, SplitterKeeps::Second), c.restored);
    }
}

TEST(WindowPlacement, GridWidths)
{
    // Zero is a valid width and must not end the list, unlike the negative one below.
    const int widths[] = {1200, 0, 855};
    EXPECT_EQ(FormatGridWidths(widths), "1200,0,855,");
    EXPECT_EQ(ParseGridWidths("1200,0,855,"), (std::vector<int>{1200, 0, 855}));
    EXPECT_EQ(ParseGridWidths("10,20,30,40,50,"), (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(ParseGridWidths(""), std::vector<int>{});
    // A broken value ends the list: later columns keep their widths.
    EXPECT_EQ(ParseGridWidths("10,x,30,"), (std::vector<int>{10}));
    EXPECT_EQ(ParseGridWidths("10,-5,30,"), (std::vector<int>{10}));
}
