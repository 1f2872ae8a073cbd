#pragma once
// What the help reads from the running windows: each window of the registries opened on an image (offscreen,
// answered with Cancel) to read what it shows: its caption, its tabs, the panes it shows, its grids' column
// titles and cell rules, and the choices of the combos it fills itself.

#include "frame/ui/PageTables.h"
#include "share/GridColumn.h"
#include "share/GridColumnRestriction.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CVSFlexGrid;
class QWidget;
struct HelpContextOffers;
struct FoundConditionIndex;

// What a grid's cells take, read from the window opened on an image: its column rows, the drop-down list
// each list column offers on the first data row, as the grid's cell rules give it ("a|b|c"), and how the
// window hides its columns, where it does.
struct HelpGridColumns {
    std::vector<GridColumn> columns;
    std::map<int, std::string> lists;
    std::optional<GridColumnRules> rules = {};
    std::string firstRowName = {}; // what the first data row's number cell shows ("No.1")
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
    // The rows a window gives its edits as it is built, for edits its tables give none (an alignment
    // page's values, whose range goes by the page).
    std::vector<EditFieldDescriptor> builtEdits = {};
    // What its combos and list columns offered in each context the help read the windows in; null when it
    // read them in none.
    const HelpContextOffers* offers = nullptr;
    // The conditions found by changing each setting a window follows, in words, by control; null when none
    // were found.
    const FoundConditionIndex* found = nullptr;
};

// Form id -> the windows of that form (a page and its tabs may share one).
using HelpWindowIndex = std::multimap<int, HelpWindow>;

// Every window of the registry. With an image, each window that can be built on its own is opened
// (offscreen, answered with Cancel) to read its caption, its tabs and its grids' column titles, and the
// main window's panes are built to read theirs; needs a QApplication. Without one, a window is called by its
// tables' name in words.
// `offers`, where given, is what the windows offered in each context (ReadOffersInContexts).
HelpWindowIndex CollectHelpWindows(const std::uint8_t* image, const HelpContextOffers* offers = nullptr);

// The control ids the topic table names, by form: the grids a built window is searched for.
std::map<int, std::set<int>> TopicControlsByForm();

// The grids of a built window by control id: those of its control panes that the topic table names, and
// those of its views, which carry their control id as their object name.
std::map<int, const CVSFlexGrid*> TopicGrids(const QWidget& window, const std::set<int>& topicControls);

// What the cells of a built window's grids take: the column rows of the controller that runs each grid the
// topic table names, and the lists its rules give the list columns on the first data row.
std::map<int, HelpGridColumns> ReadGridColumns(const QWidget& window, const std::set<int>& topicControls);

// The columns of a grid part (a kind of column of every group, Group Allocation's List): each column whose
// row names the part's title, with the title of the group it belongs to ("Group-3").
std::vector<std::pair<int, std::string>> ColumnsOfPart(const HelpWindow& window, const GridHelpPart& part);

// The texts of a drop-down list ("a|b|c"; a leading "|" only lets other texts in).
std::vector<std::string> GridListTexts(const std::string& list);
