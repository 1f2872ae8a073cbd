// The layout rules on a few rectangles: each fault a person would see is caught, and a sound window, with
// its neighbours close but apart, gives no finding.

#include "LayoutRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace layout_rules_test {

// `box` is the position of the enclosing box in the window's control list, or -1 for none; fields
// not set here keep LayoutControl's defaults.
LayoutControl Control(const char* name, LayoutRect rect, int box = -1)
{
    LayoutControl control;
    control.name = name;
    control.rect = rect;
    control.box = box;
    return control;
}

// A label whose text, `width` wide, starts at its left edge.
LayoutControl Label(const char* name, LayoutRect rect, const char* text, int width)
{
    LayoutControl label = Control(name, rect);
    label.isLabel = true;
    // The text takes the label's own height, so only its width can be cut: 70 wide in a 60 wide
    // label is the clipped case below.
    label.texts.push_back({text, rect, {rect.x, rect.y, width, rect.height}});
    return label;
}

LayoutControl Box(const char* name, LayoutRect rect)
{
    LayoutControl box = Control(name, rect);
    box.isBox = true;
    return box;
}

// Arrows belong to the field on their left. Starting where it ends passes, as at 20 + 60 = 80 in
// the sound window; starting at 86 is reported as 6 px apart.
LayoutControl UpDown(const char* name, LayoutRect rect, int box = -1)
{
    LayoutControl arrows = Control(name, rect, box);
    arrows.isUpDown = true;
    return arrows;
}

// `naturalHeight` is what the content needs: 26 high for 24 passes, 50 high for 27 is reported.
LayoutControl Button(const char* name, LayoutRect rect, int naturalHeight)
{
    LayoutControl button = Control(name, rect);
    button.naturalHeight = naturalHeight;
    return button;
}

// A box that what it holds fills `width` wide.
LayoutControl Filled(const char* name, LayoutRect rect, int width)
{
    LayoutControl part = Box(name, rect);
    part.naturalWidth = width;
    return part;
}

// The order of `controls` matters, because the box numbers of its entries are positions in it: in
// the sound window, 2 is the entry named "box".
LayoutWindow Window(std::vector<LayoutControl> controls, int width = 400, int height = 300)
{
    LayoutWindow window;
    window.name = "window";
    window.width = width;
    window.height = height;
    window.controls = std::move(controls);
    return window;
}

// No controls are passed, so a finding can come only from the window itself.
LayoutWindow Captioned(const char* caption, int captionWidth, int width)
{
    LayoutWindow window = Window({}, width);
    window.caption = caption;
    window.captionWidth = captionWidth;
    return window;
}

struct Case {
    const char* what;
    LayoutWindow window;
    const char* finding; // a part of the one finding expected; null for none
};

TEST(LayoutRules, CatchEachFaultAndPassASoundWindow)
{
    // Exceeds 1280 x 1024 both ways, yet must pass because it is not a top-level window. It is
    // built ahead of the table since Window() does not take that flag.
    LayoutWindow largePage = Window({}, 1600, 1200);
    largePage.isTopLevel = false;
    // A faulty window must break one rule only, as a second finding fails the test. The edit
    // reaches x 110 and y 30, over a combo that starts at 100, 25; the grid ends at 300 + 120 =
    // 420 in a 400 wide window; the boxed edit ends at 120, past its box's 110. The column heads'
    // texts lie 136 - 130 = 6 px apart, against 52 - 40 = 12 in the sound window.
    const Case cases[] = {
        {"a sound window",
         Window({Label("caption", {10, 10, 80, 20}, "Frequency", 70), Control("edit", {96, 10, 100, 20}),
                 Box("box", {10, 40, 300, 100}), Control("check", {20, 60, 100, 20}, 2),
                 Control("field", {20, 90, 60, 20}, 2), UpDown("arrows", {80, 90, 16, 20}, 2),
                 Button("button", {200, 200, 80, 26}, 24), Label("number head", {10, 250, 40, 20}, "No.", 30),
                 Label("tag head", {52, 250, 60, 20}, "TAG", 30)}),
         nullptr},
        {"two controls on one another",
         Window({Control("edit", {10, 10, 100, 20}), Control("combo", {100, 25, 80, 20})}),
         "edit and combo overlap"},
        {"a clipped label", Window({Label("caption", {10, 10, 60, 20}, "Frequency Band", 70)}),
         "\"Frequency Band\" needs 70 x 20 and has 60 x 20"},
        {"a doubled access-key mark", Window({Label("heading", {10, 10, 120, 20}, "Press && Hold", 90)}),
         "heading shows \"Press && Hold\" with its doubled \"&\""},
        {"a control past the window's edge", Window({Control("grid", {300, 10, 120, 50})}),
         "grid lies outside the window"},
        {"a control past its box",
         Window({Box("box", {10, 10, 100, 50}), Control("edit", {20, 30, 100, 20}, 0)}),
         "edit lies outside its box box"},
        {"a window larger than the screen", Window({}, 1300, 700),
         "the window is 1300 x 700, larger than 1280 x 1024"},
        {"a scrolled page larger than the screen", largePage, nullptr},
        {"a caption the title bar cuts short", Captioned("Select Connect Type", 260, 224),
         "the caption \"Select Connect Type\" needs 260 px and the window is 224 wide"},
        {"a caption just as wide as the window", Captioned("Select Connect Type", 260, 260), nullptr},
        {"arrows apart from their field",
         Window({Control("field", {20, 90, 60, 20}), UpDown("arrows", {86, 90, 16, 20})}),
         "arrows stands 6 px apart from field"},
        {"arrows without a field", Window({UpDown("arrows", {20, 90, 16, 20})}),
         "arrows has no field on its left"},
        {"a tab far taller than its text", Window({Button("tabs", {0, 0, 300, 50}, 27)}),
         "tabs is 50 high for content of 27"},
        {"a splitter's part far wider than what it holds", Window({Filled("part", {0, 0, 300, 50}, 120)}),
         "part is 300 wide for content of 120"},
        {"two column heads that read as one",
         Window({Label("left", {10, 10, 120, 20}, "Silence Threshold", 120),
                 Label("right", {136, 10, 110, 20}, "Reduction Level", 110)}),
         "\"Silence Threshold\" and \"Reduction Level\" run together (6 px apart)"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> findings = CheckLayout(c.window);
        if (c.finding == nullptr) {
            EXPECT_EQ(findings, std::vector<std::string>{}) << c.what;
            // A null `finding` must not reach find() below, which needs a real string.
            continue;
        }
        // Stops the test unless there is exactly one finding, so findings[0] exists and a second
        // rule firing on the same window is noticed.
        ASSERT_EQ(findings.size(), 1u) << c.what << ": " << testing::PrintToString(findings);
        EXPECT_NE(findings[0].find(c.finding), std::string::npos) << c.what << ": " << findings[0];
    }
}

} // namespace layout_rules_test
