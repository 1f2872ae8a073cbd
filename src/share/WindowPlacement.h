#pragma once
// Window, bar, splitter and grid-column layout as the settings file keeps it, and the arithmetic that puts
// a remembered window back on the screen. Pure functions of the stored text and the work area; the windows
// and the settings store are reached by the ui layer's layout functions.
//
// Stored texts (under the window's or grid's own section):
//   "Position"          "left,top"              "Size"       "width,height"
//   "BarPosition"       "0.2500,0.5000,0.2500," "SplitterPosition"  "120,340,"
//   "Grid_Width"        one "width," per column, column 0 first (twips)
// Numbers are written and read in the C form (a '.' decimal point) whatever the user's locale.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct PlacementRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const PlacementRect&) const = default;
};

// Which parts of a placement are saved and restored.
enum PlacementFlags : unsigned {
    kPlacementPosition = 0x1, // "Position"
    kPlacementSize = 0x2,     // "Size"
};

// "left,top" / "width,height".
std::string FormatPlacementPair(int first, int second);

// The first two numbers of a stored "a,b" text. A part counts only when it is a whole decimal number
// (blanks around it allowed); a missing or broken part is absent, so a damaged setting never moves a
// window to a made-up place.
struct StoredPair {
    std::optional<int> first;
    std::optional<int> second;
};
StoredPair ParseStoredPair(std::string_view text);

// The window rectangle after applying the stored texts: a stored left/top moves the rectangle (size kept),
// a stored width/height resizes it from its top-left corner; then the minimum size is enforced and the
// rectangle is kept on the work area (never left of or above it, pushed back from its right and bottom
// edges as far as its size allows). Flags select which of the two texts apply.
PlacementRect ApplyStoredPlacement(PlacementRect rect, std::string_view positionText,
                                   std::string_view sizeText, unsigned flags, int minWidth, int minHeight,
                                   const PlacementRect& workArea);
// The rectangle moved onto the work area; its size is kept.
PlacementRect KeepOnWorkArea(PlacementRect rect, const PlacementRect& workArea);

// Bar positions: three fractions, each "%.4f,". Reading takes the stored values in turn; from the first
// part that is not a whole (finite) number on, and for parts that are missing, the defaults apply.
using BarPosition = std::array<double, 3>;
std::string FormatBarPosition(const BarPosition& values);
BarPosition ParseBarPosition(std::string_view text, const BarPosition& defaults);

// Splitter positions: two integers, each "%d,"; read like the bar positions.
using SplitterPosition = std::array<int, 2>;
std::string FormatSplitterPosition(const SplitterPosition& values);
SplitterPosition ParseSplitterPosition(std::string_view text, const SplitterPosition& defaults);

// The part of a splitter pair that keeps its size when the room changes; the other takes the rest.
enum class SplitterKeeps { First, Second };

// Where a splitter's two neighbouring parts go when a stored position is restored into the room they have
// together now, so that no stored position can lose a pane: the kept part keeps its stored size while that
// leaves the other its minimum, else both take the stored proportion (a position saved from a larger
// window); the other takes what the kept one leaves; neither gets less than its minimum (when the room is
// smaller than both minimums, it is shared in their proportion). Without room (the splitter has no size
// yet) the stored sizes stand.
SplitterPosition FitSplitterPosition(const SplitterPosition& stored, int room,
                                     const SplitterPosition& minimum,
                                     SplitterKeeps keeps = SplitterKeeps::First);

// Grid column widths: one "%d," per column. Reading gives the widths up to the first part that is not a
// whole non-negative number; the caller sets as many columns as it has widths and columns for.
std::string FormatGridWidths(std::span<const int> widths);
std::vector<int> ParseGridWidths(std::string_view text);
