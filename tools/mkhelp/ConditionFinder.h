#pragma once
// What a person's settings change of a window's other controls, found by changing them. In a context (a
// model's default file at an access level) each window and pane is read as it opens; then each of its
// levers is moved to each of its positions the way a person moves it (WindowStates.h), and each item of
// the document it reads that another window sets is given each of that window's values (DocumentItems.h),
// and the window is read again. Each control whose shown state, enabled state or choices then differ is a
// finding of that cause. A position that enables or shows levers the window did not offer as it opened is
// a gate: those levers are moved too, after the gate's move.

#include "tools/mkhelp/DocumentItems.h"
#include "tools/mkhelp/WindowStates.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QWidget;

// What a person sets: a lever of the window read, or an item of the document set in another window.
struct Cause {
    int window;                         // the form of the window or pane read
    const DocumentItem* item = nullptr; // an item set elsewhere; null for a lever of the window
    StateKey lever = {};                // the lever's control (a grid cell's on the first data row)
    auto operator<=>(const Cause&) const = default;
};

// A cause at a position, by the text the position shows.
struct CauseAt {
    Cause cause;
    std::string position;
    auto operator<=>(const CauseAt&) const = default;
};

// How one control followed one cause in one context.
struct Finding {
    std::size_t context;
    Cause cause;
    std::optional<CauseAt> gate; // read after this move, which made the cause's lever available
    // The gate's positions that make the lever available, among all the gate's positions.
    std::vector<std::string> gateOpening = {};
    std::vector<std::string> gatePositions = {};
    StateKey affected;
    int rows = 0;             // for a grid cell: the data rows read of its column
    std::string reference;    // the cause's position as the window opened (after the gate); "" unknown
    ControlState atReference; // the control then
    // Every position read, and the control at those where it differed.
    std::vector<std::string> positions = {};
    std::map<std::string, ControlState> moved = {};
};

// A window or pane the finder reads: opened on an image it may change, read while it runs, and closed.
struct ReadableWindow {
    int form;
    const char* name;
    std::function<void(Byte* image, const std::function<void(QWidget&)>& read)> open;
};

// The page registry's windows that open to be shown, and the main window's panes (each template once).
std::vector<ReadableWindow> ReadableWindows();

// Every finding in one context, read on the image (which stays as it is).
std::vector<Finding> FindConditions(const Byte* image, std::size_t context,
                                    const std::map<int, std::set<int>>& topicControls);
