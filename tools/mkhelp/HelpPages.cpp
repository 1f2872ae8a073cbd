#include "tools/mkhelp/HelpPages.h"

#include "app/ui/PageTable.h"
#include "frame/ui/MenuBuilder.h"
#include "help/HelpPathSafety.h"
#include "help/HelpTopicRows.h"
#include "help/HelpTopicTable.h"
#include "share/TextIds.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace {

struct TopicParts {
    int group;
    int form;
    int control;
};

TopicParts SplitTopicId(int topicId)
{
    return {topicId / (kTextIdFormLimit * kTextIdControlLimit), TextIdForm(topicId),
            topicId % kTextIdControlLimit};
}
// What a section describes: a window (its own topic), a field named by the tables (a labelled control, a
// titled grid column or part), or a control or column without a name of its own, which takes the name of
// what the page describes.
enum class Describes { Window, Field, Unnamed };

struct Section {
    Describes describes;
    int form;
    std::string heading; // escaped; for an unnamed section, what it is called when nothing names the page
    SectionRows rows;    // a field's table
    std::vector<std::string> listed = {}; // a window's fields, by name
    std::vector<std::string> tabs = {};   // a window's tabs
    std::vector<std::string> panes = {};  // the panes a window shows
    // The setting a button's section is for (the Edit button of Custom Type Code); "" for any other.
    std::string button = {};
    int group = 0;         // the help group of the topic it was made for (a value popup's owner)
    bool notShown = false; // a setting the window never shows

    bool ListsNothing() const
    {
        return describes == Describes::Window && listed.empty() && tabs.empty() && panes.empty();
    }
};

// A window's tabs, each a radio is offered only under a condition followed by it.
std::vector<std::string> TabsWithConditions(const HelpWindow& window)
{
    const std::vector<std::string> conditions =
        window.tables->tabConditions != nullptr ? window.tables->tabConditions() : std::vector<std::string>{};
    std::vector<std::string> tabs = window.tabs;
    if (conditions.size() != tabs.size()) // read from a window that offered fewer tabs: no match by place
        return tabs;
    for (std::size_t tab = 0; tab < tabs.size(); ++tab)
        if (!conditions[tab].empty())
            tabs[tab] += " (offered " + conditions[tab] + ")";
    return tabs;
}

Section MakeSection(Describes describes, const HelpWindow& window, const std::string& heading,
                    SectionRows rows)
{
    return {describes, window.tables->formId, Html(heading), std::move(rows)};
}

std::string NameList(const char* intro, const std::vector<std::string>& names)
{
    std::string items;
    for (const std::string& name : names)
        items += "<li>" + Html(name) + "</li>";
    return items.empty() ? "" : "<p>" + std::string(intro) + "</p>\n<ul>" + items + "</ul>\n";
}

// A window's section lists its fields, its tabs and its panes; any other section is the table of its rows.
std::string SectionBody(const Section& section)
{
    if (section.describes == Describes::Window)
        return NameList("This window holds:", section.listed) + NameList("Its tabs:", section.tabs) +
               NameList(section.panes.size() == 1 ? "It shows the pane:" : "It shows the panes:",
                        section.panes);
    std::string table = "<table>\n";
    for (const SectionRow& row : section.rows)
        table += "<tr><th>" + Html(row.name) + "</th><td>" + row.valueHtml + "</td></tr>\n";
    return table + "</table>\n";
}

Section ControlSection(const HelpWindow& window, const ControlRow& control, int group)
{
    const PageTables& tables = *window.tables;
    std::string label = ControlLabel(tables, control);
    std::string button;
    if (control.kind == ControlKind::PushButton && !IsDialogButton(control))
        if (std::string line = WithoutMnemonic(PrecedingLabel(tables, control)); !line.empty())
            button = std::exchange(label, std::move(line));
    SectionRows out = ControlFacts(window, control, group, button);
    Section section = label.empty() ? MakeSection(Describes::Unnamed, window, window.title, std::move(out))
                                    : MakeSection(Describes::Field, window, label, std::move(out));
    section.button = button;
    return section;
}

// A grid column's section: the column title, the grid it belongs to and what its cells take.
Section GridColumnSection(const HelpWindow& window, int gridId, int column)
{
    const auto titled = window.gridColumnTitles.find(gridId);
    const std::string title =
        titled != window.gridColumnTitles.end() && column < static_cast<int>(titled->second.size())
            ? titled->second[static_cast<std::size_t>(column)]
            : std::string();
    SectionRows out = GridColumnFacts(window, gridId, column);
    return title.empty()
               ? MakeSection(Describes::Unnamed, window, "Column " + std::to_string(column), std::move(out))
               : MakeSection(Describes::Field, window, title, std::move(out));
}

// A grid part's section: its title, the grid's window and where the part lies.
Section GridPartSection(const HelpWindow& window, const GridHelpPart& part)
{
    return MakeSection(Describes::Field, window, part.title, GridPartFacts(window, part));
}

// The section of a setting the window never shows: a page that names nothing else says so.
Section NotShownSection(const HelpWindow& window, const ControlRow& control)
{
    SectionRows out = NotShownFacts(window);
    const std::string label = ControlLabel(*window.tables, control);
    Section section = label.empty() ? MakeSection(Describes::Unnamed, window, window.title, std::move(out))
                                    : MakeSection(Describes::Field, window, label, std::move(out));
    section.notShown = true;
    return section;
}

// A label without a text of its own where a labelled field stands shows a value (Miscellaneous' PRI-1
// CH/Grp, picked by a click); a heading has its text.
bool IsValueLabel(const PageTables& tables, const ControlRow& row)
{
    return row.kind == ControlKind::Label && row.id != kStaticControlId && row.column == kFieldColumn &&
           row.text[0] == '\0' && !PrecedingLabel(tables, row).empty();
}

// The name a control goes by in its window's list: a field's label, or the label of the line of a button
// that sets what the line names (Marketing's Custom Type Code, set by its Edit button); "" otherwise.
std::string ListedName(const PageTables& tables, const ControlRow& row)
{
    if (IsNeverShown(tables, row))
        return "";
    if (row.kind == ControlKind::PushButton)
        return IsDialogButton(row) ? "" : WithoutMnemonic(PrecedingLabel(tables, row));
    const bool field = (IsField(row) && row.kind != ControlKind::Grid) || IsValueLabel(tables, row);
    if (!field)
        return "";
    std::string name = ControlLabel(tables, row);
    return name.empty() ? name : name + NotShownPlaces(tables, row);
}

// The window's own section: every field it shows with its label, and its grids' columns, each name once
// (two fields of one setting, an editable one and a read-only one in one place, carry one label).
Section WindowSection(const HelpWindow& window)
{
    const PageTables& tables = *window.tables;
    std::vector<std::string> fields;
    const auto list = [&](const std::string& name) {
        if (!name.empty() && std::find(fields.begin(), fields.end(), name) == fields.end())
            fields.push_back(name);
    };
    for (const ControlRow& row : tables.controls)
        list(ListedName(tables, row));
    // A grid whose topics name its parts is known by those parts, not by its many columns; parts of one
    // title (the rows of one kind) are one.
    std::set<int> gridsByPart;
    for (const GridHelpPart& part : tables.gridHelpParts) {
        gridsByPart.insert(part.gridId);
        list(part.title);
    }
    for (const auto& [gridId, titles] : window.gridColumnTitles)
        if (gridsByPart.count(gridId) == 0)
            for (const std::string& title : titles)
                list(title);
    // A tab page is known by its tab, a pane by its name, under the caption of the window they are in.
    Section section =
        MakeSection(Describes::Window, window, window.part.empty() ? window.title : window.part, {});
    section.listed = std::move(fields);
    section.tabs = TabsWithConditions(window);
    section.panes = window.panes;
    return section;
}

// The window as it shows itself for a topic: a window captioned by what it was opened for takes the
// caption of the topic's group.
HelpWindow CaptionedFor(const HelpWindow& window, int group)
{
    HelpWindow captioned = window;
    if (window.tables->groupCaptions == nullptr)
        return captioned;
    for (const GroupCaption& row : window.tables->groupCaptions())
        if (row.group == group) {
            captioned.title = row.caption;
            // The group's choices are what the window's list offers.
            for (const ControlRow& control : window.tables->controls)
                if (control.kind == ControlKind::ListBox && !row.choices.empty())
                    captioned.comboChoices[control.id] = row.choices;
        }
    return captioned;
}

// The section a topic id gives for one window; none when the id names no control of it.
std::optional<Section> TopicSection(const HelpWindow& shownWindow, const TopicParts& topic)
{
    const HelpWindow window = CaptionedFor(shownWindow, topic.group);
    if (topic.control == 0)
        return WindowSection(window);
    // A grid whose topics name its parts: the part's section.
    const auto parts = window.tables->gridHelpParts;
    const auto onGrid = [&](const GridHelpPart& part) { return part.gridId == topic.control; };
    if (std::any_of(parts.begin(), parts.end(), onGrid)) {
        const auto part = std::find_if(parts.begin(), parts.end(), [&](const GridHelpPart& row) {
            return onGrid(row) && row.group == topic.group;
        });
        if (part != parts.end())
            return GridPartSection(window, *part);
        // The grid's own topic (its labels and separators) names the grid, which is what its window holds.
        return topic.group == 0 ? std::optional(WindowSection(window)) : std::nullopt;
    }
    if (window.gridColumnTitles.count(topic.control) != 0)
        return GridColumnSection(window, topic.control, topic.group);
    const ControlRow* control = FindControl(*window.tables, topic.control);
    if (control == nullptr)
        return std::nullopt;
    if (control->kind == ControlKind::Grid)
        return GridColumnSection(window, control->id, topic.group);
    if (IsNeverShown(*window.tables, *control))
        return NotShownSection(window, *control);
    return ControlSection(window, *control, topic.group);
}

// F1 on a field without a topic of its own opens its window's topic: that page describes the field too.
std::vector<Section> FieldsWithoutTopics(const HelpWindow& window, const TopicParts& topic)
{
    std::vector<Section> sections;
    for (const ControlRow& row : window.tables->controls) {
        const int ownTopic = MakeTextId(topic.group, topic.form, row.id);
        if (row.id > 0 && IsField(row) && row.kind != ControlKind::Grid && !HasHelpTopic(ownTopic) &&
            !ControlLabel(*window.tables, row).empty() && !IsNeverShown(*window.tables, row))
            sections.push_back(ControlSection(window, row, topic.group));
    }
    return sections;
}

// ---- The page's title ---------------------------------------------------------------------------------

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Headings that differ only in one numbering word name a series, which is called by the rest:
// "Decode Code / 1" ... "Decode Code / 16" -> "Decode Code", "Selectable Tone A / Decode" and
// "Selectable Tone B / Decode" -> "Selectable Tone / Decode". None for any other headings.
std::optional<std::string> SeriesName(const std::vector<std::string>& headings)
{
    std::vector<std::vector<std::string>> split;
    for (const std::string& heading : headings)
        split.push_back(Words(heading));
    const std::size_t count = split.front().size();
    if (std::any_of(split.begin(), split.end(), [&](const auto& words) { return words.size() != count; }))
        return std::nullopt;
    std::optional<std::size_t> numbered;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::all_of(split.begin(), split.end(),
                        [&](const auto& words) { return words[i] == split[0][i]; }))
            continue;
        if (numbered || !std::all_of(split.begin(), split.end(),
                                     [&](const auto& words) { return IsIndexWord(words[i]); }))
            return std::nullopt;
        numbered = i;
    }
    if (!numbered)
        return std::nullopt;
    std::vector<std::string> rest = split.front();
    rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(*numbered));
    // A separator left at an end or beside another one separates nothing.
    std::string name;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const bool dangling = rest[i] == "/" && (name.empty() || i + 1 == rest.size() || rest[i + 1] == "/");
        if (!dangling)
            name += (name.empty() ? "" : " ") + rest[i];
    }
    if (name.empty())
        return std::nullopt;
    return name;
}

// Fields of a table's rows and columns ("DTMF Code 1 / Code", "DTMF Code 1 / TAG", "DTMF Code 2 / Code")
// are called by their rows: by the rows' one name or by the name of their series ("DTMF Code").
std::optional<std::string> TableName(const std::vector<std::string>& headings)
{
    const std::string separator = Html(" / ");
    std::vector<std::string> rows;
    for (const std::string& heading : headings) {
        const std::size_t column = heading.rfind(separator);
        if (column == std::string::npos)
            return std::nullopt;
        if (std::string row = heading.substr(0, column);
            std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(std::move(row));
    }
    return rows.size() == 1 ? std::optional(rows.front()) : SeriesName(rows);
}

// A page says in its title what it describes. Where it describes fields outside the windows whose own
// topics it holds (a grid column, its value popup, the button on another window that opens its editor),
// it is titled by those fields: by their one name, by the name of their series, else by the first. A page
// that holds a window's own topic and describes nothing outside the window is titled by the window.
std::string PageTitle(const std::vector<Section>& sections)
{
    std::set<int> windows;
    for (const Section& section : sections)
        if (section.describes == Describes::Window)
            windows.insert(section.form);
    std::vector<std::string> fields;
    for (const Section& section : sections)
        if (section.describes == Describes::Field && windows.count(section.form) == 0 &&
            std::find(fields.begin(), fields.end(), section.heading) == fields.end())
            fields.push_back(section.heading);
    if (fields.size() == 1)
        return fields.front();
    if (!fields.empty())
        return SeriesName(fields).value_or(TableName(fields).value_or(fields.front()));
    for (const Section& section : sections)
        if (section.describes == Describes::Window)
            return section.heading;
    return sections.front().heading;
}

// "rd482\Signal\ST\DECODETONE.htm" -> "DECODETONE".
std::string FileTitle(std::string_view topicPath)
{
    std::string_view name = topicPath.substr(topicPath.find_last_of('\\') + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A window that names nothing of its own (a value popup, a tab of fields without labels) is described by
// the sections of its own controls on the page: its topics open the page at the first of them.
void JoinSilentWindows(const std::vector<Section>& sections, std::vector<std::set<int>>& topics)
{
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i].ListsNothing())
            continue;
        const auto own = std::find_if(sections.begin(), sections.end(), [&](const Section& other) {
            return !other.ListsNothing() && other.form == sections[i].form &&
                   other.group == sections[i].group;
        });
        if (own == sections.end())
            continue;
        topics[static_cast<std::size_t>(own - sections.begin())].merge(topics[i]);
        topics[i].clear();
    }
}

// A page states what its windows show: a setting the window never shows is named only on a page that
// names nothing else, which says so.
void DropSettingsNotShown(std::vector<Section>& sections, std::vector<std::set<int>>& topics)
{
    if (std::all_of(sections.begin(), sections.end(),
                    [](const Section& section) { return section.notShown; }))
        return;
    for (std::size_t i = sections.size(); i-- > 0;)
        if (sections[i].notShown) {
            sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(i));
            topics.erase(topics.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

// A section of a page with the topics that give it.
struct PageSection {
    Section section;
    std::set<int> topics;
};

// Two sections of a page are one when they say the same under one name, or when they are a setting's
// field and the button on its line that edits it (Marketing's Custom Type Code).
bool AreOneSection(const Section& shown, const Section& other)
{
    if (shown.heading != other.heading)
        return false;
    const bool sameText = shown.rows == other.rows && shown.listed == other.listed;
    const bool fieldAndButton = shown.form == other.form && shown.button.empty() != other.button.empty();
    return sameText || fieldAndButton;
}

// The rows of a section joined to another's: each row once, in the order they come.
void MergeRows(SectionRows& rows, const SectionRows& more)
{
    for (const SectionRow& row : more)
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
}

// A hand-written page with the sections of a composed one after its own text.
std::string WithSectionsOf(const std::string& handWritten, const std::string& composed)
{
    const std::string bodyEnd = "</body>";
    const std::size_t sections = composed.find("<h2>");
    const std::size_t end = handWritten.rfind(bodyEnd);
    if (sections == std::string::npos || end == std::string::npos)
        return handWritten;
    const std::string added = composed.substr(sections, composed.rfind(bodyEnd) - sections);
    return handWritten.substr(0, end) + added + handWritten.substr(end);
}

} // namespace
std::string WithSignalingMenuConditions(std::string html)
{
    const std::size_t mark = html.find(kSignalingConditionsMark);
    if (mark == std::string::npos)
        return html;
    constexpr MenuPlace kSignalingPlaces[] = {MenuPlace::Dtmf, MenuPlace::TwoTone, MenuPlace::FiveTone,
                                              MenuPlace::Mdc1200, MenuPlace::Signaling};
    std::string items;
    for (const MenuCommand& command : PageMenuCommands())
        if (std::ranges::find(kSignalingPlaces, command.entry.place) != std::end(kSignalingPlaces) &&
            command.entry.when != MenuCondition::Always)
            items += "<li><b>" + Html(WithoutMnemonic(command.entry.text)) +
                     "</b>: " + Html(MenuConditionWords(command.entry.when)) + "</li>";
    const std::string list =
        items.empty() ? ""
                      : "<p>Some of its items are there only where they apply:</p>\n<ul>" + items + "</ul>";
    return html.replace(mark, kSignalingConditionsMark.size(), list);
}

std::string WithWindowTabs(std::string html, const HelpWindowIndex& windows)
{
    static const std::regex mark(R"re(<!-- the tabs of (\w+) -->)re");
    std::smatch found;
    while (std::regex_search(html, found, mark)) {
        std::string list;
        for (const auto& [form, window] : windows)
            if (window.tables->name == found[1].str() && !window.tabs.empty() && list.empty())
                for (const std::string& tab : TabsWithConditions(window))
                    list += "<li>" + Html(tab) + "</li>";
        html.replace(static_cast<std::size_t>(found.position(0)), static_cast<std::size_t>(found.length(0)),
                     list.empty() ? "" : "<ul>" + list + "</ul>");
    }
    return html;
}

namespace {

// A hand-written page in the folder with what its marks stand for (the Signaling menu's conditions, a
// window's tabs); false when it cannot be written.
bool FillHandWrittenMarks(const std::filesystem::path& file, const HelpWindowIndex& windows)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    const std::string html = text.str();
    const std::string filled = WithWindowTabs(WithSignalingMenuConditions(html), windows);
    if (filled == html)
        return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << filled;
    return static_cast<bool>(out.flush());
}

} // namespace

std::string HelpPagePath(std::string_view topicPath)
{
    std::string path(topicPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<std::string> ComposeHelpPage(std::string_view topicPath, std::span<const int> topicIds,
                                           const HelpWindowIndex& windows)
{
    std::vector<Section> sections;
    std::vector<std::set<int>> sectionTopics; // the topics each section was made for
    for (int topicId : topicIds) {
        const TopicParts topic = SplitTopicId(topicId);
        const auto [first, last] = windows.equal_range(topic.form);
        for (auto it = first; it != last; ++it)
            if (std::optional<Section> section = TopicSection(it->second, topic)) {
                section->group = topic.group;
                sections.push_back(std::move(*section));
                sectionTopics.push_back({topicId});
                if (topic.control != 0)
                    continue;
                for (Section& field : FieldsWithoutTopics(CaptionedFor(it->second, topic.group), topic)) {
                    field.group = topic.group;
                    sections.push_back(std::move(field));
                    sectionTopics.push_back({}); // help reaches it by its window's topic
                }
            }
    }
    JoinSilentWindows(sections, sectionTopics);
    DropSettingsNotShown(sections, sectionTopics);
    if (sections.empty())
        return std::nullopt;
    const std::string heading = PageTitle(sections);
    const std::string title = heading.empty() ? Html(FileTitle(topicPath)) : heading;
    // Each section once (ids of one field often give the same one), headed by the anchors of every topic
    // that gives it, so help for a topic opens the page at its field.
    std::vector<PageSection> shown;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        Section& section = sections[i];
        if (sectionTopics[i].empty() && section.ListsNothing())
            continue;
        if (section.describes == Describes::Unnamed)
            section.heading = title;
        auto same = std::find_if(shown.begin(), shown.end(), [&](const PageSection& entry) {
            return AreOneSection(entry.section, section);
        });
        if (same == shown.end())
            same = shown.insert(shown.end(), {std::move(section), {}});
        else
            MergeRows(same->section.rows, section.rows);
        same->topics.insert(sectionTopics[i].begin(), sectionTopics[i].end());
    }
    std::string body;
    for (const PageSection& entry : shown) {
        body += "<h2>";
        for (int topicId : entry.topics)
            body += "<a name=\"" + HelpTopicAnchor(topicId) + "\"></a>";
        body += entry.section.heading + "</h2>\n" + SectionBody(entry.section);
    }
    // No link: the viewer's own Contents button leads back, and a page refers to nothing outside itself.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body>\n<h1>" + title + "</h1>\n" + body + "</body></html>\n";
}

HelpFolderReport WriteHelpFolder(const std::filesystem::path& folder, const HelpWindowIndex& windows,
                                 const std::set<std::string>& handWritten)
{
    std::map<std::string, std::vector<int>> idsByPath;
    for (const HelpTopicRow& row : HelpTopicRows())
        idsByPath[std::string(row.path)].push_back(row.topicId);

    HelpFolderReport report;
    for (const std::string& control : ControlsWithoutGates(windows))
        report.errors.push_back(control +
                                ": a rule decides the control, and its window names no gate for it");
    for (const std::string& column : ColumnsWithoutGates(windows))
        report.errors.push_back(column + ": a rule decides the column, and its grid names no gate for it");
    for (const std::string& field : FieldsShowingUnnamed(windows))
        report.errors.push_back(field + ": no one edits the field, and its window names nothing it shows");
    for (const std::string& column : ColumnsShowingUnnamed(windows))
        report.errors.push_back(column + ": no key sets the column, and its grid names nothing it shows");
    for (const std::string& column : ColumnsWithUnnamedLimits(windows))
        report.errors.push_back(column +
                                ": its row or the radio limits its choices, and its grid names no condition");
    std::unordered_map<std::string, std::string> byLowerPath;
    for (const std::string& page : handWritten) {
        byLowerPath.emplace(Lower(page), page);
        if (!FillHandWrittenMarks(folder / page, windows))
            report.errors.push_back((folder / page).string() + ": cannot be written");
    }
    for (const auto& [topicPath, ids] : idsByPath) {
        const std::string pagePath = HelpPagePath(topicPath);
        if (!SafeHelpRelativePath(pagePath) || *SafeHelpRelativePath(pagePath) != pagePath) {
            report.errors.push_back(topicPath + ": the path leaves the help folder");
            continue;
        }
        const bool handWrittenPage = handWritten.count(pagePath) != 0;
        if (const auto [other, added] = byLowerPath.emplace(Lower(pagePath), pagePath);
            !added && !handWrittenPage) {
            report.errors.push_back(topicPath + ": differs only in case from " + other->second);
            continue;
        }
        // The tables describe a window as it is built; a hand-written page says what they cannot, and the
        // sections they give follow its text.
        const std::optional<std::string> html = ComposeHelpPage(topicPath, ids, windows);
        if (!html) {
            if (!handWrittenPage)
                report.errors.push_back(topicPath + ": no window or hand-written page describes it");
            continue;
        }
        const std::filesystem::path file = folder / pagePath;
        std::string page = *html;
        if (handWrittenPage) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            page = WithSectionsOf(text.str(), *html);
        }
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << page;
        if (!out.flush()) {
            report.errors.push_back(file.string() + ": cannot be written");
            continue;
        }
        ++report.pagesWritten;
    }
    return report;
}