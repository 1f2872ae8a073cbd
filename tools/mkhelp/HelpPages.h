#pragma once
// The help pages the program's own tables describe. Each topic path of the help topic table gets one page
// naming, for the windows and controls its topic ids address, the control labels, the option texts, the
// edit ranges and formats, the grid column titles and the radio types and access levels that restrict a
// control. The windows come from the page registry (app/ui/PageTable.h); there is no second list.

#include "frame/ui/PageTables.h"
#include "share/GridColumn.h"
#include "share/GridColumnRestriction.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What a grid's cells take, read from the window opened on an image: its column rows, the drop-down list
// each list column offers on the first data row, as the grid's cell rules give it ("a|b|c"), and how the
// window hides its columns, where it does.
struct HelpGridColumns {
    std::vector<GridColumn> columns;
    std::map<int, std::string> lists;
    std::optional<GridColumnRules> rules = {};
};

// One window of the registry as the help describes it.
struct HelpWindow {
    const PageTables* tables;
    std::string title; // the caption the window shows; a tab page's is its dialog's
    // Grid control id -> the title of each of its columns, read from the window opened on an image.
    std::map<int, std::vector<std::string>> gridColumnTitles;
    // The part of the window it is, where it is one: a tab page's tab ("Tab"), a pane's name ("Pane").
    std::string part = {};
    const char* partKind = "";
    // What a window that holds other forms shows of them, in order: the texts of its tabs, the names of
    // the panes it shows (Channel Information's Channel Detail).
    std::vector<std::string> tabs = {};
    std::vector<std::string> panes = {};
    // Grid control id -> what its cells take.
    std::map<int, HelpGridColumns> gridColumns = {};
    // Combo control id -> the choices it lists, for a combo the window fills itself (no option table of
    // its tables names them), read from the window opened on an image.
    std::map<int, std::vector<std::string>> comboChoices = {};
};

// Form id -> the windows of that form (a page and its tabs may share one).
using HelpWindowIndex = std::multimap<int, HelpWindow>;

// Every window of the registry. With an image, each window that can be built on its own is opened
// (offscreen, answered with Cancel) to read its caption, its tabs and its grids' column titles, and the
// main window's panes are built to read theirs; needs a QApplication. Without one, a window is called by its
// tables' name in words.
HelpWindowIndex CollectHelpWindows(const std::uint8_t* image);

// A control the window never shows: the form carries it hidden, or its restriction row hides it for every
// radio and access level, by its codes or by a rule that never shows it. The help lists it nowhere.
bool IsNeverShown(const PageTables& tables, const ControlRow& control);

// The page of a topic path: the sections its topic ids give, under a title that says what they describe;
// none when no id names a window of the index (or a control of it).
std::optional<std::string> ComposeHelpPage(std::string_view topicPath, std::span<const int> topicIds,
                                           const HelpWindowIndex& windows);

// Each control of the windows whose restriction row hands it to its window's rule (codes 2 and 5) without
// the rule's gate (PageTables::ruleGates), which the help would leave unnamed: "Emergency 2119".
std::vector<std::string> ControlsWithoutGates(const HelpWindowIndex& windows);

// Each grid column whose restriction codes hand it to its grid's rule without the rule's gate
// (GridColumnRules::ruleGates), which the help would leave unnamed: "CH DATA grid 1063 column 2".
std::vector<std::string> ColumnsWithoutGates(const HelpWindowIndex& windows);

// Where a hand-written page marks it, the list of the Signaling menu's items that the menu offers only under
// a condition, each with its condition (the menu rows' own, MenuConditionWords).
constexpr std::string_view kSignalingConditionsMark =
    "<!-- items the Signaling menu offers under a condition -->";
std::string WithSignalingMenuConditions(std::string html);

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
