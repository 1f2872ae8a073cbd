/*
 * Judges one measured window from its numbers alone and returns a sentence for each fault, led by
 * the window's name. Checker::Run first tests the window's size and caption, then takes the
 * controls in list order: place, texts, extent, arrows, and overlap with later controls. Controls
 * refer to their boxes by index, and that chain must end at -1 because Holds climbs it. The checks
 * share nothing but the window and the list of findings.
 */
#include "LayoutRules.h"

#include <algorithm>
#include <cstddef>

namespace {

std::string Size(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

// Touching edges count as inside: a control from 0 to 100 fits a box from 0 to 100.
bool Contains(const LayoutRect& outer, const LayoutRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

// The comparisons are strict, so neighbours that share an edge do not overlap: one ending at 50
// and one starting at 50 fail 50 < 50.
bool Intersect(const LayoutRect& a, const LayoutRect& b)
{
    return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// Negative when the two lie apart: 0 to 10 against 15 to 25 gives 10 - 15 = -5. Callers compare it
// with a height, so a negative value counts as no overlap.
int VerticalOverlap(const LayoutRect& a, const LayoutRect& b)
{
    return std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
}

// Holds a reference to the window, which must outlive it, and gives its findings away at the end
// of Run, so one object serves one run.
class Checker {
public:
    explicit Checker(const LayoutWindow& window) : window_(window) {}

    std::vector<std::string> Run()
    {
        // The limits themselves are allowed: 1280 x 1024 passes and 1281 x 1024 is reported.
        // Scrolled pages are exempt, as they may be larger than what shows.
        if (window_.isTopLevel && (window_.width > kMaxWindowWidth || window_.height > kMaxWindowHeight))
            Report("the window is " + Size(window_.width, window_.height) + ", larger than " +
                   Size(kMaxWindowWidth, kMaxWindowHeight));
        if (window_.isTopLevel && window_.width < window_.captionWidth)
            Report("the caption \"" + window_.caption + "\" needs " + std::to_string(window_.captionWidth) +
                   " px and the window is " + std::to_string(window_.width) + " wide");
        for (std::size_t i = 0; i < Controls().size(); ++i) {
            CheckPlace(i);
            CheckTexts(Controls()[i]);
            CheckExtent(Controls()[i]);
            if (Controls()[i].isUpDown)
                CheckUpDown(i);
            // Starting at i + 1 meets each pair once and spares a control the comparison with
            // itself.
            for (std::size_t j = i + 1; j < Controls().size(); ++j)
                CheckPair(i, j);
        }
        return std::move(findings_);
    }

private:
    const std::vector<LayoutControl>& Controls() const { return window_.controls; }
    void Report(const std::string& finding) { findings_.push_back(window_.name + ": " + finding); }

    // Whether the box (an index) holds the control, directly or through boxes inside it.
    bool Holds(std::size_t box, std::size_t control) const
    {
        // Climbs from the control to the outermost box. If a control lies in box 4 and box 4 in
        // box 1, Holds(1, control) is true. A control does not hold itself.
        for (int outer = Controls()[control].box; outer >= 0; outer = Controls()[std::size_t(outer)].box)
            if (std::size_t(outer) == box)
                return true;
        return false;
    }

    void CheckPlace(std::size_t index)
    {
        // Checks against the direct holder alone. If a box sticks out of its own holder, that is
        // reported for the box and not again for what lies in it.
        const LayoutControl& control = Controls()[index];
        if (control.box < 0) {
            if (!Contains({0, 0, window_.width, window_.height}, control.rect))
                Report(control.name + " lies outside the window");
            return;
        }
        const LayoutControl& box = Controls()[std::size_t(control.box)];
        if (!Contains(box.rect, control.rect))
            Report(control.name + " lies outside its box " + box.name);
    }

    void CheckTexts(const LayoutControl& control)
    {
        for (const LayoutText& text : control.texts) {
            // Sizes are compared, not positions, and an equal size fits.
            if (text.drawn.width > text.room.width || text.drawn.height > text.room.height)
                Report(control.name + ": \"" + text.shown + "\" needs " +
                       Size(text.drawn.width, text.drawn.height) + " and has " +
                       Size(text.room.width, text.room.height));
            // A label without a buddy draws its text unprocessed, so a caption written as "Save &&
            // Exit" shows both signs.
            if (text.shown.find("&&") != std::string::npos)
                Report(control.name + " shows \"" + text.shown + "\" with its doubled \"&\"");
        }
    }

    // A control far larger than its content shows an empty band.
    void CheckExtent(const LayoutControl& control)
    {
        // Allows half the natural extent on top, but at least 8 px: natural 20 allows 30, natural
        // 10 allows 18. A natural extent of 0 means there is nothing to compare with.
        const auto tooLarge = [](int extent, int natural) {
            return natural > 0 && extent > natural + std::max(8, natural / 2);
        };
        if (tooLarge(control.rect.height, control.naturalHeight))
            Report(control.name + " is " + std::to_string(control.rect.height) + " high for content of " +
                   std::to_string(control.naturalHeight));
        if (tooLarge(control.rect.width, control.naturalWidth))
            Report(control.name + " is " + std::to_string(control.rect.width) + " wide for content of " +
                   std::to_string(control.naturalWidth));
    }

    // Arrows sit against the field they step, on its right.
    void CheckUpDown(std::size_t index)
    {
        // Looks for the field among controls that end no further right than 2 px past the arrows'
        // left edge and share at least half their height: arrows 20 high need 10 px in common.
        // Boxes are left out, as they hold fields and are none.
        const LayoutControl& arrows = Controls()[index];
        const LayoutControl* field = nullptr;
        for (std::size_t other = 0; other < Controls().size(); ++other) {
            const LayoutControl& candidate = Controls()[other];
            if (other == index || candidate.isBox || candidate.rect.Right() > arrows.rect.x + kMaxUpDownGap ||
                2 * VerticalOverlap(candidate.rect, arrows.rect) < arrows.rect.height)
                continue;
            // The candidate that reaches furthest right is the nearest one. If it ends at 100,
            // arrows at 102 pass and arrows at 105 are reported as 5 px apart.
            if (field == nullptr || candidate.rect.Right() > field->rect.Right())
                field = &candidate;
        }
        if (field == nullptr)
            Report(arrows.name + " has no field on its left");
        else if (arrows.rect.x - field->rect.Right() > kMaxUpDownGap)
            Report(arrows.name + " stands " + std::to_string(arrows.rect.x - field->rect.Right()) +
                   " px apart from " + field->name);
    }

    void CheckPair(std::size_t i, std::size_t j)
    {
        const LayoutControl& a = Controls()[i];
        const LayoutControl& b = Controls()[j];
        // A box and what lies in it overlap by design, at whatever depth.
        if (Holds(i, j) || Holds(j, i))
            return;
        if (Intersect(a.rect, b.rect)) {
            Report(a.name + " and " + b.name + " overlap");
            // Overlapping labels get this one finding and are not reported as running together
            // too.
            return;
        }
        if (a.isLabel && b.isLabel)
            CheckTextsApart(a, b);
    }

    // Two labels side by side read as one text unless a gap of half a line's height parts them.
    void CheckTextsApart(const LayoutControl& a, const LayoutControl& b)
    {
        for (const LayoutText& left : a.texts)
            for (const LayoutText& right : b.texts) {
                // Two texts count as being on one line if they share at least half the height of
                // the lower one. The drawn extents are used, not the labels' rectangles, which may
                // be much wider than the text.
                const int lower = std::min(left.drawn.height, right.drawn.height);
                if (left.shown.empty() || right.shown.empty() ||
                    2 * VerticalOverlap(left.drawn, right.drawn) < lower)
                    continue;
                // Whichever text stands left, the larger difference is the gap. Texts from 10 to
                // 50 and from 55 to 90 give max(5, -80) = 5; at 16 px high, 2 * 5 < 16 is
                // reported, while a gap of 8 passes.
                const int gap =
                    std::max(right.drawn.x - left.drawn.Right(), left.drawn.x - right.drawn.Right());
                if (2 * gap < std::max(left.drawn.height, right.drawn.height))
                    Report("\"" + left.shown + "\" and \"" + right.shown + "\" run together (" +
                           std::to_string(gap) + " px apart)");
            }
    }

    const LayoutWindow& window_;
    std::vector<std::string> findings_;
};

} // namespace

std::vector<std::string> CheckLayout(const LayoutWindow& window)
{
    return Checker(window).Run();
}
