#pragma once
// What a person sees as a broken window, decided from the geometry alone: the rectangles of the visible
// controls and the room their texts need, as the widget walker (LayoutCheck.h) measures them. Kept free of
// the window system so that the rules can be shown to catch each fault on a few rectangles.

#include <string>
#include <vector>

struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; }
    int Bottom() const { return y + height; }
};

// One text a control draws.
struct LayoutText {
    std::string shown; // as the person reads it, after the access-key marks were processed
    LayoutRect room;   // where the control may draw it, in window coordinates
    LayoutRect drawn;  // the extent the text needs in the control's font, placed in the room by its alignment
};

struct LayoutControl {
    std::string name; // how findings name it: its class, control id and text
    LayoutRect rect;  // in window coordinates
    // The box (an index into the window's controls) the control lies in; -1 for the window itself.
    int box = -1;
    bool isBox = false;    // a group box: what it holds lies on it
    bool isLabel = false;  // static text, which reads as one with a label drawn right beside it
    bool isUpDown = false; // arrows without a field of their own: they belong against the field on their left
    // The extent its content asks for, or fills (the widget in a splitter's part); 0 for one that may grow.
    int naturalWidth = 0;
    int naturalHeight = 0;
    std::vector<LayoutText> texts;
};

struct LayoutWindow {
    std::string name;
    int width = 0;
    int height = 0;
    bool isTopLevel = true; // a window of its own (a scrolled page is not, and may be larger)
    std::string caption;    // what the title bar shows
    int captionWidth = 0;   // the width the caption needs in a title bar (WindowCaption.h)
    std::vector<LayoutControl> controls;
};

// The largest window that fits the smallest screen the programs support.
constexpr int kMaxWindowWidth = 1280;
constexpr int kMaxWindowHeight = 1024;
// Up-down arrows further than this from their field stand apart from it.
constexpr int kMaxUpDownGap = 2;

// Every fault found, one sentence each; none for a sound window.
std::vector<std::string> CheckLayout(const LayoutWindow& window);
