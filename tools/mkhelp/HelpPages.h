#pragma once
// The help pages the program's own tables describe. Each topic path of the help topic table gets one page:
// for the windows and controls its topic ids address, a section each, holding the facts of the field or
// column (FieldFacts.h) or the list of what the window holds, under a title that says what they describe.
// The windows come from the registries as they showed themselves (ShownWindows.h); there is no second list.

#include "tools/mkhelp/FieldFacts.h"
#include "tools/mkhelp/ShownWindows.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The page of a topic path: the sections its topic ids give, under a title that says what they describe;
// none when no id names a window of the index (or a control of it).
std::optional<std::string> ComposeHelpPage(std::string_view topicPath, std::span<const int> topicIds,
                                           const HelpWindowIndex& windows);

// Where a hand-written page marks it, the list of the Signaling menu's items that the menu offers only under
// a condition, each with its condition (the menu rows' own, MenuConditionWords).
constexpr std::string_view kSignalingConditionsMark =
    "<!-- items the Signaling menu offers under a condition -->";
std::string WithSignalingMenuConditions(std::string html);

// Where a hand-written page marks it ("<!-- the tabs of ScanSettingBasic -->", the window's tables' name),
// the tabs of that window, each with the condition under which the window offers it (tabConditions).
std::string WithWindowTabs(std::string html, const HelpWindowIndex& windows);

// The folder-relative page path of a topic path: "\" becomes "/".
std::string HelpPagePath(std::string_view topicPath);

struct HelpFolderReport {
    int pagesWritten = 0;
    std::vector<std::string> errors; // each one fails the build
};

// Writes the page of every distinct topic path into folder. A page already present in handWritten (folder-
// relative, "/"-separated) is left to it and counts as that path's source. Errors: a path with no source,
// two paths (or a path and a hand-written page) that differ only in case, a path that would leave the
// folder, a file that cannot be written, a rule-decided control or grid column without its gate.
HelpFolderReport WriteHelpFolder(const std::filesystem::path& folder, const HelpWindowIndex& windows,
                                 const std::set<std::string>& handWritten);
