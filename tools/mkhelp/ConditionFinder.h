#pragma once
// What a person's settings change of a window's other controls, found by changing them: each move of each
// window's settings (WindowExplorer.h), in a context, recorded as findings: each control whose shown
// state, enabled state or choices follow a cause, at every position of the cause read.

#include "tools/mkhelp/WindowExplorer.h"

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
    // Every position read, the reference among them, in the order the cause's control lists them, and the
    // control at those where it differed.
    std::vector<std::string> positions = {};
    std::map<std::string, ControlState> moved = {};
    // What a move from another position than the reference set the control to, by the position moved to
    // (the reference among them: TX SPL set to Lower as W/N goes back to N).
    std::map<std::string, std::string> setFromElsewhere = {};
    // The positions a move to a position that set the control from the reference left it from, by the
    // position moved to (W4 from W5 leaves TX SPL at Lower, where W4 from N sets Upper).
    std::map<std::string, std::set<std::string>> notSetFrom = {};
    // Where every move that changed the control changes it only from a firmware version on that the
    // rules compare the radio's with: that version (the latest, where the moves differ).
    std::optional<FirmwareParts> sinceFirmware = {};
};

// What the finder moved in one window in one context, and how the window's controls stood as it opened:
// where a cause moved nothing of a control, the control stood so at every position of the cause.
struct MovedInWindow {
    std::size_t context;
    int window;
    // Each cause moved without a gate, with every position read (its reference among them) and the
    // reference.
    struct Moved {
        Cause cause;
        std::vector<std::string> positions;
        std::string reference;
    };
    std::vector<Moved> causes;
    std::map<StateKey, std::pair<bool, bool>> base; // shown, enabled
};

struct FinderResult {
    std::vector<Finding> findings;
    std::vector<MovedInWindow> windows;
};

// Every finding in one context, read on the image (which stays as it is).
FinderResult FindConditions(const Byte* image, std::size_t context,
                            const std::map<int, std::set<int>>& topicControls);
