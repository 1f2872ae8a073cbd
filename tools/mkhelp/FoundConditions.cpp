#include "tools/mkhelp/FoundConditions.h"

#include "image/RuleGate.h"
#include "tools/mkhelp/ChoiceConditions.h"
#include "tools/mkhelp/ChoiceRuns.h"
#include "tools/mkhelp/FieldFacts.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <tuple>

std::optional<ShownNumber> NumberOf(const std::string& text)
{
    static const std::regex number(R"re((-?[0-9]+(?:\.[0-9]+)?)( ?[^0-9.]*))re");
    std::smatch parts;
    if (!std::regex_match(text, parts, number))
        return std::nullopt;
    return ShownNumber{std::stod(parts[1].str()), parts[2].str()};
}

std::string NumberText(double value)
{
    return QString::number(value, 'g', 12).toStdString();
}

std::string NumberText(const ShownNumber& number)
{
    return NumberText(number.value) + number.unit;
}

namespace {

std::string Listed(const std::vector<std::string>& words, const char* last)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? last : ", ") + words[i];
    return text;
}

// The positions in order of their numbers, where every one of them shows a number of one unit.
std::optional<std::vector<std::string>> InNumberOrder(const std::vector<std::string>& all)
{
    std::vector<std::pair<double, std::string>> numbers;
    std::optional<std::string> unit;
    for (const std::string& text : all) {
        const std::optional<ShownNumber> number = NumberOf(text);
        if (!number || (unit && *unit != number->unit))
            return std::nullopt;
        unit = number->unit;
        numbers.emplace_back(number->value, text);
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::string> ordered;
    for (const auto& [value, text] : numbers)
        ordered.push_back(text);
    return ordered;
}

bool Holds(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// A run of numbers that holds every position and none of the others (the don't-cares may fall either way);
// a position without a number ("Disable") is left out of the run's words, so it must not be one to hold.
std::optional<std::string> RunWords(const std::vector<std::string>& positions,
                                    const std::vector<std::string>& all,
                                    const std::vector<std::string>& dontCare)
{
    std::vector<std::string> numbered;
    for (const std::string& position : all)
        if (NumberOf(position))
            numbered.push_back(position);
        else if (Holds(positions, position))
            return std::nullopt;
    const std::optional<std::vector<std::string>> ordered = InNumberOrder(numbered);
    if (!ordered || ordered->size() < 3)
        return std::nullopt;
    std::size_t first = ordered->size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < ordered->size(); ++i)
        if (Holds(positions, (*ordered)[i])) {
            first = std::min(first, i);
            last = i;
        }
    if (first > last)
        return std::nullopt;
    for (std::size_t i = first; i <= last; ++i)
        if (!Holds(positions, (*ordered)[i]) && !Holds(dontCare, (*ordered)[i]))
            return std::nullopt;
    // The run may reach over don't-cares to either end.
    const auto onlyDontCares = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            if (!Holds(dontCare, (*ordered)[i]))
                return false;
        return true;
    };
    if (onlyDontCares(last + 1, ordered->size()))
        return first == 0 ? std::nullopt : std::optional((*ordered)[first] + " or more");
    if (onlyDontCares(0, first))
        return (*ordered)[last] + " or less";
    if (last - first < 2)
        return std::nullopt;
    return (*ordered)[first] + " to " + (*ordered)[last];
}

std::string PositionWordsWith(const std::vector<std::string>& positions, const std::vector<std::string>& all,
                              const std::vector<std::string>& dontCare)
{
    std::vector<std::string> candidates{Listed(positions, " or ")};
    // "not" names every other position, those that do not matter too: a reader takes "not OFF" to hold
    // at each of them.
    std::vector<std::string> others;
    for (const std::string& text : all)
        if (!Holds(positions, text))
            others.push_back(text);
    if (!others.empty())
        candidates.push_back("not " + Listed(others, " or "));
    if (const std::optional<std::string> run = RunWords(positions, all, dontCare))
        candidates.push_back(*run);
    return *std::min_element(candidates.begin(), candidates.end(),
                             [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
}

// ---- Naming ---------------------------------------------------------------------------------------------

// The window of a form that holds the control (a form's page and the window that shows it as a tab share
// the form, not their controls); for a grid column, the one that shows the grid.
const HelpWindow* WindowOf(const HelpWindowIndex& windows, const OfferKey& key)
{
    const auto [first, last] = windows.equal_range(key.form);
    for (auto it = first; it != last; ++it) {
        const HelpWindow& window = it->second;
        if (key.column >= 0 ? window.gridColumnTitles.count(key.control) != 0
                            : FindControl(*window.tables, key.control) != nullptr)
            return &window;
    }
    return first != last ? &first->second : nullptr;
}

// The window whose tables these are.
const HelpWindow* WindowOfTables(const HelpWindowIndex& windows, const PageTables& tables)
{
    const auto [first, last] = windows.equal_range(tables.formId);
    for (auto it = first; it != last; ++it)
        if (it->second.tables == &tables)
            return &it->second;
    return nullptr;
}

// What the help calls a control or a grid column of a form.
std::string ControlName(const HelpWindowIndex& windows, const OfferKey& key)
{
    const HelpWindow* window = WindowOf(windows, key);
    if (window == nullptr)
        return {};
    if (key.column >= 0) {
        const auto titles = window->gridColumnTitles.find(key.control);
        return titles != window->gridColumnTitles.end() &&
                       key.column < static_cast<int>(titles->second.size())
                   ? titles->second[static_cast<std::size_t>(key.column)]
                   : std::string();
    }
    const ControlRow* row = FindControl(*window->tables, key.control);
    return row != nullptr ? ControlLabel(*window->tables, *row) : std::string();
}

std::string TitleOf(const HelpWindowIndex& windows, const OfferKey& key)
{
    const HelpWindow* window = WindowOf(windows, key);
    return window != nullptr ? window->title : std::string();
}

// Where the cause's page lists what it changes.
OfferKey CauseKey(const Cause& cause)
{
    if (cause.item != nullptr)
        return {cause.item->tables->formId, cause.item->binding->controlId};
    return cause.lever.Offer();
}

// ---- One control's table under one cause ------------------------------------------------------------------

// How a control stood at each position of a cause, in one context and row.
struct Table {
    std::vector<std::string> positions;         // in the order the cause lists them
    std::map<std::string, ControlState> states; // by position; the reference's also where it shows none ("")
    std::string reference;
    std::string rowName; // a grid cell's row
    std::string gate;    // what makes the cause's lever available: "Phone Interconnect is not Disable"
    std::optional<Cause> gateCause;
    // Whether the gate left the control's list as it was (it only let a person use it): what the control
    // offers behind the gate, it offers wherever it takes input.
    bool gateKeepsChoices = false;
    std::map<std::string, std::string> setFromElsewhere; // Finding::setFromElsewhere
    std::map<std::string, std::set<std::string>> notSetFrom; // Finding::notSetFrom
    std::string since;   // the firmware the cause decides it from: "with firmware 1.10.0.0 or later"
    // For each aspect (Aspect), what else held where the cause was found to decide it, as far as another
    // setting can undo it: "Keypad (Hardware) is No Key".
    std::map<int, std::string> also = {};
};

void Add(Table& table, const Finding& finding, const std::string& gate, bool gateKeepsChoices)
{
    table.rowName = finding.atReference.rowName;
    table.gate = gate;
    if (finding.gate)
        table.gateCause = finding.gate->cause;
    table.gateKeepsChoices = gateKeepsChoices;
    if (finding.sinceFirmware) {
        const auto [a, b, c] = *finding.sinceFirmware;
        table.since = FirmwareWords(FirmwareVersion{a, b, c});
    }
    if (table.states.empty()) {
        table.states[finding.reference] = finding.atReference;
        table.reference = finding.reference;
    }
    table.setFromElsewhere.insert(finding.setFromElsewhere.begin(), finding.setFromElsewhere.end());
    for (const auto& [position, from] : finding.notSetFrom)
        table.notSetFrom[position].insert(from.begin(), from.end());
    for (const std::string& position : finding.positions) {
        if (!Holds(table.positions, position))
            table.positions.push_back(position);
        const auto moved = finding.moved.find(position);
        table.states.try_emplace(position,
                                 moved != finding.moved.end() ? moved->second : finding.atReference);
    }
}

// Whether the table was found behind a move of the cause's setting (the same setting read elsewhere too).
bool IsGateOf(const Table& table, const Cause& cause)
{
    return table.gateCause && table.gateCause->item == cause.item && table.gateCause->lever == cause.lever;
}

std::vector<std::string> Where(const Table& table, bool (*test)(const ControlState&))
{
    std::vector<std::string> positions;
    for (const std::string& position : table.positions)
        if (test(table.states.at(position)))
            positions.push_back(position);
    return positions;
}

bool IsHidden(const ControlState& state)
{
    return !state.shown;
}
bool IsDisabled(const ControlState& state)
{
    return state.shown && !state.enabled;
}
bool IsUsable(const ControlState& state)
{
    return state.TakesInput();
}

enum class Aspect { Disabled, Hidden, Offered, Set };

// The firmware a table's lines hold from, before their condition: "with firmware 1.10.0.0 or later ".
std::string Since(const Table& table)
{
    return table.since.empty() ? "" : table.since + " ";
}

// A setting the cause set to another of its choices: each choice it was set to with the cause's positions
// that set it ("when Spr imp is set to clear: clear"); where many choices follow as many positions, the
// positions alone.
constexpr std::size_t kMostSetChoicesNamed = 3;

// The positions a move to `to` set the setting from, in the cause's order, where it left it from some
// others (a step cell stepped W5 to W4 leaves TX SPL where N to W4, through W5, sets it); none where it
// set it from every position read.
std::vector<std::string> SetOnlyFrom(const Table& table, const std::string& to)
{
    const auto left = table.notSetFrom.find(to);
    if (left == table.notSetFrom.end() || left->second.empty())
        return {};
    std::vector<std::string> from;
    for (const std::string& position : table.positions)
        if (position != to && left->second.count(position) == 0)
            from.push_back(position);
    return from;
}

std::vector<std::string> SetLines(const Table& table, const std::string& cause)
{
    const auto reference = table.states.find(table.reference);
    if (reference == table.states.end())
        return {};
    std::map<std::string, std::vector<std::string>> positionsBySet;
    std::vector<std::string> setting;
    for (const std::string& position : table.positions)
        if (const auto state = table.states.find(position); position != table.reference &&
                                                            state != table.states.end() &&
                                                            state->second.WasSet(reference->second)) {
            positionsBySet[state->second.position].push_back(position);
            setting.push_back(position);
        }
    for (const std::string& position : table.positions)
        if (const auto set = table.setFromElsewhere.find(position);
            set != table.setFromElsewhere.end() && !Holds(positionsBySet[set->second], position)) {
            positionsBySet[set->second].push_back(position);
            if (!Holds(setting, position))
                setting.push_back(position);
        }
    if (setting.empty())
        return {};
    const auto when = [&](const std::vector<std::string>& positions, const std::vector<std::string>& from) {
        std::string words = from.empty()
                                ? PositionWordsWith(positions, table.positions, {})
                                : "from " + Listed(from, " or ") + " to " + Listed(positions, " or ");
        if (words.starts_with("not "))
            words = "other than " + words.substr(4);
        return Since(table) + "when " + (table.gate.empty() ? "" : table.gate + " and ") + cause +
               " is set " + (from.empty() ? "to " : "") + words;
    };
    // The positions of each choice by the positions the move set it from (none: from every one).
    std::map<std::string, std::map<std::vector<std::string>, std::vector<std::string>>> byFrom;
    bool fromSome = false;
    for (const auto& [choice, positions] : positionsBySet)
        for (const std::string& position : positions) {
            std::vector<std::string> from = SetOnlyFrom(table, position);
            fromSome = fromSome || !from.empty();
            byFrom[choice][std::move(from)].push_back(position);
        }
    if (positionsBySet.size() > kMostSetChoicesNamed && !fromSome)
        return {when(setting, {})};
    std::vector<std::string> lines;
    for (const auto& [choice, groups] : byFrom)
        for (const auto& [from, positions] : groups)
            lines.push_back(when(positions, from) + ": " + choice);
    return lines;
}

// Each line of one aspect the table gives, the cause's name left for the caller: "while {} is a or b".
std::vector<std::string> AspectLines(const Table& table, Aspect aspect, const std::string& cause)
{
    const auto also = table.also.find(static_cast<int>(aspect));
    const auto is = [&](const std::vector<std::string>& positions, const std::vector<std::string>& dontCare) {
        return Since(table) + "while " + (table.gate.empty() ? "" : table.gate + " and ") + cause + " is " +
               PositionWordsWith(positions, table.positions, dontCare) +
               (also != table.also.end() ? " and " + also->second : "");
    };
    if (aspect == Aspect::Set)
        return SetLines(table, cause);
    if (aspect == Aspect::Hidden) {
        const std::vector<std::string> hidden = Where(table, &IsHidden);
        if (hidden.empty() || hidden.size() == table.positions.size())
            return {};
        return {is(hidden, {})};
    }
    if (aspect == Aspect::Disabled) {
        const std::vector<std::string> disabled = Where(table, &IsDisabled);
        const std::vector<std::string> usable = Where(table, &IsUsable);
        if (disabled.empty() || usable.empty())
            return {};
        return {is(disabled, Where(table, &IsHidden))};
    }
    // The choices where the control takes input, against those it holds at the reference.
    std::vector<std::string> usable = Where(table, &IsUsable);
    std::vector<std::string> dontCare;
    for (const std::string& position : table.positions)
        if (!Holds(usable, position) && position != table.reference)
            dontCare.push_back(position);
    // The reference counts where it shows no text too: what the control holds there is what its page lists.
    std::vector<std::string> read = usable;
    if (table.states.count(table.reference) != 0 && !Holds(read, table.reference))
        read.insert(read.begin(), table.reference);
    if (read.size() < 2)
        return {};
    std::vector<std::string> order;
    for (const std::string& position : read)
        for (const std::string& choice : table.states.at(position).choices)
            if (!Holds(order, choice))
                order.push_back(choice);
    static const std::vector<std::string> none;
    const auto reference = table.states.find(table.reference);
    const std::vector<std::string>& atReference =
        reference != table.states.end() ? reference->second.choices : none;
    std::vector<std::pair<std::string, std::vector<std::string>>> lines; // condition -> choices
    std::map<std::string, std::vector<std::string>> choicesAt;
    for (const std::string& position : read)
        if (!position.empty())
            choicesAt.emplace(position, table.states.at(position).choices);
    std::set<std::string> inRuns;
    for (const ChoiceRun& run : ChoiceRunsOf(choicesAt, atReference, cause)) {
        lines.push_back(
            {(run.added ? "Also offered " : "Not offered ") + is(run.positions, dontCare), {run.words}});
        inRuns.insert(run.choices.begin(), run.choices.end());
    }
    for (const std::string& choice : order) {
        if (inRuns.count(choice) != 0)
            continue;
        std::vector<std::string> offering;
        std::vector<std::string> withholding;
        for (const std::string& position : read)
            if (!position.empty())
                (Holds(table.states.at(position).choices, choice) ? offering : withholding)
                    .push_back(position);
        const bool atBlankReference = table.reference.empty() && Holds(atReference, choice);
        if (withholding.empty() && (atBlankReference || !table.reference.empty() || offering.empty()))
            continue;
        const bool ofReference = Holds(atReference, choice);
        const std::string condition = ofReference ? "Not offered " + is(withholding, dontCare)
                                                  : "Also offered " + is(offering, dontCare);
        auto line = std::find_if(lines.begin(), lines.end(),
                                 [&](const auto& entry) { return entry.first == condition; });
        if (line == lines.end())
            line = lines.insert(lines.end(), {condition, {}});
        line->second.push_back(choice);
    }
    std::vector<std::string> texts;
    for (const auto& [condition, choices] : lines)
        texts.push_back(condition + ": " + Listed(choices, ", "));
    return texts;
}

// The number a row's name ends in ("No.17" -> 17, with its prefix "No."); none for a name without one.
std::optional<std::pair<std::string, int>> RowNumber(const std::string& name)
{
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    if (digits == name.size())
        return std::nullopt;
    return std::pair(name.substr(0, digits), std::stoi(name.substr(digits)));
}

// The line with a place put before its condition: "Also offered in rows No.1 to No.4 while X is a: c"; a line
// of no setting's condition ("in rows numbered higher than X") begins with it.
std::string Qualified(const std::string& line, const std::string& place)
{
    std::size_t at = line.find("while ");
    if (at == std::string::npos)
        at = line.starts_with("Also offered ") || line.starts_with("Not offered ") ? line.find("offered ") + 8
                                                                                   : 0;
    return line.substr(0, at) + place + " " + line.substr(at);
}

// The rows by their names: "rows No.17 to No.32", "rows No.1, No.3 and No.5", "row Group TAG".
std::string RowsWords(const std::vector<std::string>& names)
{
    if (names.size() == 1)
        return "row " + names.front();
    bool run = true;
    for (std::size_t i = 1; i < names.size() && run; ++i) {
        const auto before = RowNumber(names[i - 1]);
        const auto number = RowNumber(names[i]);
        run = before && number && before->first == number->first && number->second == before->second + 1;
    }
    if (run && names.size() > 2)
        return "rows " + names.front() + " to " + names.back();
    return "rows " + Listed(names, " and ");
}

// ---- Across rows and contexts
// ------------------------------------------------------------------------------

// A control under a cause: its tables by context and row (-1 for a control that is no grid column).
struct Followed {
    std::map<std::pair<std::size_t, int>, Table> tables;
    std::map<std::size_t, int> rowsRead; // by context
    // The rows of the control any setting let a person use, by context: a row no setting does holds a
    // line of any setting.
    std::shared_ptr<std::map<std::size_t, std::set<int>>> usableRows = {};
};

// Where a grid's rows are disabled or hidden from a row numbered by a number the cause gives (the groups at
// and above a group count): the line that says so ("in rows numbered higher than Max Group"), and the rows
// it leaves to lines of their own (one disabled for a further reason too). None where most rows do not
// follow the number, or it would claim a row the cause leaves alone.
struct Threshold {
    std::string line;
    std::set<int> otherRows;
};

std::optional<Threshold> ThresholdOf(const Followed& followed, std::size_t context, Aspect aspect,
                                     const std::string& cause, const char* rows = "rows")
{
    const auto read = followed.rowsRead.find(context);
    if (aspect == Aspect::Offered || aspect == Aspect::Set || read == followed.rowsRead.end() ||
        read->second < 3)
        return std::nullopt;
    std::vector<std::string> universe;
    for (const auto& [key, table] : followed.tables)
        if (key.first == context)
            for (const std::string& position : table.positions)
                if (!Holds(universe, position))
                    universe.push_back(position);
    if (!InNumberOrder(universe))
        return std::nullopt;
    // The rows are counted by the numbers their names end in ("No.17"); a row without one (the group
    // scan's) follows the cause, where it does, in lines of its own.
    std::map<int, int> numbers;
    for (const auto& [key, table] : followed.tables)
        if (key.first == context && key.second >= 0)
            if (const auto number = RowNumber(table.rowName))
                numbers[key.second] = number->second;
    bool (*test)(const ControlState&) = aspect == Aspect::Hidden ? &IsHidden : &IsDisabled;
    for (int offset : {0, 1}) {
        bool overclaims = false;
        Threshold threshold;
        for (const auto& [key, table] : followed.tables) {
            if (key.first != context || key.second < 0)
                continue;
            const auto number = numbers.find(key.second);
            for (const std::string& position : universe) {
                const bool claimed =
                    number != numbers.end() && NumberOf(position)->value <= number->second - 1 + offset;
                const bool seen = table.states.count(position) != 0 && test(table.states.at(position));
                overclaims = overclaims || (claimed && !seen);
                if (seen && !claimed)
                    threshold.otherRows.insert(key.second);
            }
        }
        if (!overclaims && threshold.otherRows.size() * 2 < numbers.size()) {
            threshold.line = "in " + std::string(rows) + " numbered " + (offset == 0 ? "higher than " : "") +
                             cause + (offset == 0 ? "" : " or higher");
            return threshold;
        }
    }
    return std::nullopt;
}

// The lines of one aspect in one context, with the rows each holds in where the grid reads several.
std::vector<std::string> ContextLines(const Followed& followed, std::size_t context, Aspect aspect,
                                      const std::string& cause)
{
    const std::optional<Threshold> threshold = ThresholdOf(followed, context, aspect, cause);
    std::map<std::string, std::set<int>> rowsByLine;
    std::set<int> dontCare; // rows no position lets a person use: any line may hold there
    std::map<int, std::string> names;
    for (const auto& [key, table] : followed.tables) {
        if (key.first != context)
            continue;
        names[key.second] = table.rowName;
        const bool everUsable = followed.usableRows != nullptr
                                    ? followed.usableRows->count(context) != 0 &&
                                          followed.usableRows->at(context).count(key.second) != 0
                                    : !Where(table, &IsUsable).empty();
        if (!everUsable && aspect != Aspect::Hidden)
            dontCare.insert(key.second);
        if (!threshold || threshold->otherRows.count(key.second) != 0)
            for (const std::string& line : AspectLines(table, aspect, cause))
                rowsByLine[line].insert(key.second);
    }
    const auto read = followed.rowsRead.find(context);
    const int rows = read != followed.rowsRead.end() ? read->second : 0;
    std::vector<std::string> lines;
    if (threshold)
        lines.push_back(threshold->line);
    for (const auto& [line, rowSet] : rowsByLine) {
        std::set<int> covered = rowSet;
        covered.insert(dontCare.begin(), dontCare.end());
        if (rowSet.count(-1) != 0 || static_cast<int>(covered.size()) >= rows) {
            lines.push_back(line);
            continue;
        }
        // "Also offered while X is a: c" -> "Also offered in rows No.1 to No.4 while X is a: c", or in every
        // row but the few it does not hold in, where that is shorter.
        std::vector<std::string> inRows;
        std::vector<std::string> notInRows;
        for (const auto& [row, name] : names)
            (rowSet.count(row) != 0 ? inRows : notInRows).push_back(name);
        std::erase_if(notInRows, [&](const std::string& name) {
            return std::any_of(dontCare.begin(), dontCare.end(), [&](int row) { return names[row] == name; });
        });
        std::string rowWords = RowsWords(inRows);
        if (!notInRows.empty() && notInRows.size() < inRows.size())
            rowWords = "every row but " + Listed(notInRows, " and ");
        lines.push_back(Qualified(line, "in " + rowWords));
    }
    return lines;
}

// Where a line holds, where it does not hold in every context the control followed the cause in: "on
// KR-6100 ", "on KR-611 in Engineer Mode ".
std::string PlaceWords(const std::set<std::size_t>& holding, const std::set<std::size_t>& participating,
                       const std::vector<HelpContext>& contexts)
{
    if (holding == participating)
        return "";
    std::set<ModelCode> models;
    std::set<ModelCode> shown;
    std::set<int> levels;
    std::set<int> shownLevels;
    for (std::size_t context : participating) {
        shown.insert(contexts[context].model);
        shownLevels.insert(contexts[context].accessLevel);
    }
    for (std::size_t context : holding) {
        models.insert(contexts[context].model);
        levels.insert(contexts[context].accessLevel);
    }
    static const char* const kLevels[] = {"at the normal access level", "in Engineer Mode",
                                          "in Manufacture Mode"};
    std::string words = models == shown ? "" : "on " + ModelsText(models, shown) + " ";
    if (levels != shownLevels) {
        std::vector<std::string> places;
        for (int level : levels)
            places.emplace_back(kLevels[level]);
        words += Listed(places, " or ") + " ";
    }
    return words;
}

// A line with its place put before its condition: "on KR-6100 while ...", "Also offered on KR-6100 while
// ...".
std::string Placed(const std::string& line, const std::string& place)
{
    for (const char* verb : {"Also offered ", "Not offered "})
        if (line.starts_with(verb)) {
            const std::size_t length = std::string_view(verb).size();
            return line.substr(0, length) + place + line.substr(length);
        }
    return place + line;
}

// ---- Grid parts: a kind of column of every group (Group Allocation's List, TAG, SC, P2)
// ---------------------

// A column of a part: its index and the name of the group it belongs to ("Group-3").
struct PartColumn {
    int column;
    std::string group;
};

std::map<OfferKey, std::vector<PartColumn>> PartColumns(const HelpWindowIndex& windows)
{
    std::map<OfferKey, std::vector<PartColumn>> parts;
    for (const auto& [form, window] : windows)
        for (const GridHelpPart& part : window.tables->gridHelpParts)
            for (const auto& [column, group] : ColumnsOfPart(window, part))
                parts[{form, part.gridId, part.group}].push_back({column, group});
    return parts;
}

// A column as a whole in one context: at each position, shown where a row of it is, taking input where a
// row does.
Table WholeColumn(const Followed& followed, std::size_t context, const std::string& group)
{
    Table whole;
    whole.rowName = group;
    for (const auto& [key, table] : followed.tables) {
        if (key.first != context)
            continue;
        whole.reference = table.reference;
        whole.gate = table.gate;
        whole.since = table.since;
        for (const std::string& position : table.positions)
            if (!Holds(whole.positions, position))
                whole.positions.push_back(position);
        for (const auto& [position, state] : table.states) {
            auto [entry, added] = whole.states.try_emplace(position, ControlState{false, false});
            entry->second.shown = entry->second.shown || state.shown;
            entry->second.enabled = entry->second.enabled || IsUsable(state);
        }
    }
    return whole;
}

// The lines of a part under one cause in one context: where whole columns follow a number the cause gives
// ("in columns numbered higher than Max Group"), that line; each other line of its columns, in every
// column where it holds in all, else naming the columns.
std::vector<std::string> PartLines(const std::map<int, const Followed*>& columns,
                                   const std::vector<PartColumn>& part, std::size_t context, Aspect aspect,
                                   const std::string& cause)
{
    Followed wholes;
    for (const PartColumn& column : part)
        if (const auto followed = columns.find(column.column); followed != columns.end()) {
            wholes.tables[{context, column.column}] = WholeColumn(*followed->second, context, column.group);
        } else {
            Table constant;
            constant.rowName = column.group;
            wholes.tables[{context, column.column}] = constant;
        }
    wholes.rowsRead[context] = static_cast<int>(part.size());
    std::vector<std::string> lines;
    const std::optional<Threshold> threshold = ThresholdOf(wholes, context, aspect, cause, "columns");
    if (threshold)
        lines.push_back(threshold->line);
    std::map<std::string, std::vector<std::string>> groupsByLine;
    for (const PartColumn& column : part) {
        const auto followed = columns.find(column.column);
        if (followed == columns.end())
            continue;
        // A column the threshold names as a whole says no more where it does.
        Followed rest = *followed->second;
        if (threshold && threshold->otherRows.count(column.column) == 0)
            for (auto& [key, table] : rest.tables)
                std::erase_if(table.positions, [&](const std::string& position) {
                    const Table& whole = wholes.tables.at({context, column.column});
                    return !IsUsable(whole.states.count(position) ? whole.states.at(position)
                                                                  : ControlState{});
                });
        for (const std::string& line : ContextLines(rest, context, aspect, cause))
            groupsByLine[line].push_back(column.group);
    }
    for (const auto& [line, groups] : groupsByLine) {
        if (groups.size() == part.size()) {
            lines.push_back(line);
            continue;
        }
        lines.push_back(Qualified(line, "in columns " + Listed(groups, " and ")));
    }
    return lines;
}

} // namespace

// A cause as the page of a control it changes names it: a field of the same window by its label, a cell
// of the same row as the row's, an item set elsewhere with its window, an item a field only shows as stored.
std::string CauseName(const HelpWindowIndex& windows, const Cause& cause)
{
    if (cause.item != nullptr) {
        const PageTables& tables = *cause.item->tables;
        const ControlRow* row = FindControl(tables, cause.item->binding->controlId);
        const HelpWindow* window = WindowOfTables(windows, tables);
        if (row == nullptr || window == nullptr)
            return {};
        if (cause.item->shownOnly)
            return "the stored " + ControlLabel(tables, *row);
        return ControlLabel(tables, *row) + " (" + window->title + ")";
    }
    const std::string name = ControlName(windows, cause.lever.Offer());
    return cause.lever.column >= 0 && !name.empty() ? "the row's " + name : name;
}

std::string PositionWords(const std::vector<std::string>& positions, const std::vector<std::string>& all)
{
    return PositionWordsWith(positions, all, {});
}

namespace {

// Whether `gated` is `line` with a gate's condition before its own: "while G and X" for "while X".
bool IsGatedForm(const std::string& gated, const std::string& line)
{
    for (const std::string lead : {"while ", "when "}) {
        const std::size_t at = line.find(lead);
        if (at == std::string::npos)
            continue;
        const std::size_t head = at + lead.size();
        const std::string rest = " and " + line.substr(head);
        return gated.size() > head + rest.size() && gated.compare(0, head, line, 0, head) == 0 &&
               gated.ends_with(rest);
    }
    return false;
}

using ContextsByLine = std::map<std::string, std::set<std::size_t>>;

bool IsGatedFormOfAny(const std::string& line, const ContextsByLine& lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& other) { return IsGatedForm(line, other.first); });
}

// Whether the context gave lines, each the gated form of another: the cause was read there only behind a
// gate.
bool ReadOnlyBehindAGate(const ContextsByLine& lines, std::size_t context)
{
    bool any = false;
    for (const auto& [line, holding] : lines) {
        if (holding.count(context) == 0)
            continue;
        if (!IsGatedFormOfAny(line, lines))
            return false;
        any = true;
    }
    return any;
}

// The lines of each aspect of one control (or part) under one cause: each context's, and where a line holds
// in only some of the contexts the control followed the cause in, the radios and access levels it holds on.
std::vector<std::string>
AspectWords(const std::set<std::size_t>& read, const std::vector<HelpContext>& contexts,
            const std::function<std::vector<std::string>(std::size_t context)>& linesIn,
            const std::function<bool(std::size_t context)>& undecided, Aspect aspect)
{
    // A context counts where the cause decided the aspect, or where a person saw that it did not.
    ContextsByLine contextsByLine;
    std::set<std::size_t> participating;
    for (std::size_t context : read) {
        const std::vector<std::string> lines = linesIn(context);
        for (const std::string& line : lines)
            contextsByLine[line].insert(context);
        if (!lines.empty() || undecided(context))
            participating.insert(context);
    }
    // Where a line holds behind a gate (the channel not in use there, its controls disabled), it holds as
    // far as a person can see; where it then holds everywhere, the gated line says nothing more.
    ContextsByLine seenByLine = contextsByLine;
    for (auto& [line, seen] : seenByLine)
        for (const auto& [other, holding] : contextsByLine)
            if (IsGatedForm(other, line))
                seen.insert(holding.begin(), holding.end());
    // A setting a lever sets from elsewhere is read only where the lever takes input as the window opens
    // (the Channel Detail's W/N setting TX SPL where the channel opens in use): where the cause was read
    // only behind a gate, such a line holds as far as a person can see too.
    if (aspect == Aspect::Set)
        for (std::size_t context : participating)
            if (ReadOnlyBehindAGate(contextsByLine, context))
                for (auto& [line, seen] : seenByLine)
                    if (!IsGatedFormOfAny(line, contextsByLine))
                        seen.insert(context);
    std::vector<std::string> lines;
    for (const auto& [line, seen] : seenByLine)
        if (std::none_of(seenByLine.begin(), seenByLine.end(), [&](const auto& ungated) {
                return IsGatedForm(line, ungated.first) && ungated.second == participating;
            }))
            lines.push_back(Placed(line, PlaceWords(seen, participating, contexts)));
    return lines;
}

constexpr std::array kAspects = {Aspect::Disabled, Aspect::Hidden, Aspect::Offered, Aspect::Set};

// Whether a table shows a person that the cause leaves the aspect alone: the control taking input (for
// Hidden, shown) at every position of the cause.
bool ShowsUndecided(const Table& table, Aspect aspect)
{
    const auto reference = table.states.find(table.reference);
    return std::all_of(table.states.begin(), table.states.end(), [&](const auto& entry) {
        if (aspect == Aspect::Set)
            return reference == table.states.end() || !entry.second.WasSet(reference->second);
        return aspect == Aspect::Hidden ? entry.second.shown : IsUsable(entry.second);
    });
}

template <typename Tables> bool AnyShowsUndecided(const Tables& tables, std::size_t context, Aspect aspect)
{
    return std::any_of(tables.begin(), tables.end(), [&](const auto& entry) {
        return entry.first.first == context && ShowsUndecided(entry.second, aspect);
    });
}

// Where a cause changed nothing of a control it changes elsewhere, the control's table there: it stood as
// the window opened at every position of the cause; an item of the document the window did not read
// there at all changes nothing of it either.
template <typename CauseId>
void AddUnchanged(std::map<std::pair<OfferKey, CauseId>, Followed>& followed, const FinderResult& found)
{
    std::map<CauseId, std::vector<OfferKey>> controlsOf;
    for (const auto& [key, entry] : followed)
        controlsOf[key.second].push_back(key.first);
    const auto addConstant = [&](const MovedInWindow& window, const CauseId& id, const OfferKey& control,
                                 const std::vector<std::string>& positions, const std::string& reference) {
        Followed& entry = followed[{control, id}];
        // Where the cause changed the control in one row, the rows it left alone are read already.
        const bool read = std::any_of(entry.tables.begin(), entry.tables.end(),
                                      [&](const auto& table) { return table.first.first == window.context; });
        if (read)
            return;
        for (auto it = window.base.lower_bound({control.form, control.control, control.column, -1});
             it != window.base.end() && it->first.Offer() == control; ++it) {
            auto [table, added] = entry.tables.try_emplace({window.context, it->first.row});
            if (!added)
                continue;
            table->second.positions = positions;
            table->second.reference = reference;
            for (const std::string& position : positions)
                table->second.states[position] = {it->second.first, it->second.second};
            table->second.states[reference] = {it->second.first, it->second.second};
        }
    };
    for (const MovedInWindow& window : found.windows) {
        std::set<CauseId> moved;
        for (const MovedInWindow::Moved& cause : window.causes) {
            const CauseId id{cause.cause.item, cause.cause.lever};
            moved.insert(id);
            if (const auto controls = controlsOf.find(id); controls != controlsOf.end())
                for (const OfferKey& control : controls->second)
                    addConstant(window, id, control, cause.positions, cause.reference);
        }
        for (const auto& [id, controls] : controlsOf)
            if (id.first != nullptr && moved.count(id) == 0)
                for (const OfferKey& control : controls)
                    addConstant(window, id, control, {}, "");
    }
}

std::vector<std::string>& LinesOf(FoundLines& lines, Aspect aspect)
{
    return aspect == Aspect::Disabled ? lines.disabled
           : aspect == Aspect::Hidden ? lines.hidden
           : aspect == Aspect::Set    ? lines.set
                                      : lines.offered;
}

const char* ChangeWord(Aspect aspect)
{
    return aspect == Aspect::Disabled ? "enabled"
           : aspect == Aspect::Hidden ? "shown"
           : aspect == Aspect::Set    ? "the choice it holds"
                                      : "its choices";
}

// The values of a setting in its own order: an item's, or the positions its lever was read at.
std::vector<std::string> SettingValues(const Followed& followed, const Cause& cause)
{
    if (cause.item != nullptr)
        return cause.item->texts;
    std::vector<std::string> values;
    for (const auto& [place, table] : followed.tables)
        for (const std::string& position : table.positions)
            if (!Holds(values, position))
                values.push_back(position);
    return values;
}

// One reading of a control at a value of a setting: the access level it was read at and what it offered.
struct ValueRead {
    std::string position;
    int accessLevel;
    const std::vector<std::string>* choices;
};

// Where a choice the setting's values do not decide alone follows them at each access level, and at every
// level that offers it at the same values: those levels and values. None where it does not.
std::optional<std::pair<std::set<int>, std::set<std::string>>>
OfferingByLevel(const std::vector<ValueRead>& read, const std::string& choice)
{
    std::map<int, std::map<std::string, std::set<bool>>> offeredAt; // by level and value
    for (const ValueRead& value : read)
        offeredAt[value.accessLevel][value.position].insert(Holds(*value.choices, choice));
    std::set<int> levels;
    std::optional<std::set<std::string>> offering;
    for (const auto& [level, byValue] : offeredAt) {
        std::set<std::string> values;
        for (const auto& [value, offered] : byValue) {
            if (offered.size() > 1)
                return std::nullopt;
            if (*offered.begin())
                values.insert(value);
        }
        if (values.empty())
            continue;
        // Offered at every value the level was read at: the setting decides nothing there.
        if ((offering && *offering != values) || values.size() == byValue.size())
            return std::nullopt;
        offering = values;
        levels.insert(level);
    }
    if (!offering || levels.size() == offeredAt.size())
        return std::nullopt;
    return std::pair(levels, *offering);
}

// What the control offered at each value of the setting it was read at, taking input, without a gate, in its
// first row, whatever the firmware; none where it offered the same at every value. A choice one radio
// offers at a value and another does not at the same value follows something else too: the setting alone
// does not decide it.
std::optional<SettingOffers> OffersByValue(const Followed& followed, const Cause& cause,
                                           const std::string& name, const std::vector<HelpContext>& contexts)
{
    SettingOffers offers{cause.item, cause.item != nullptr ? OfferKey{} : cause.lever.Offer(), name, {}, {}};
    std::set<std::string> known;
    std::map<std::string, std::map<std::string, std::set<bool>>> offeredAt; // by choice and value
    std::vector<ValueRead> read;
    for (const auto& [place, table] : followed.tables) {
        if (place.second > 0 || (!table.gate.empty() && !table.gateKeepsChoices) || !table.since.empty())
            continue;
        const HelpContext& context = contexts[place.first];
        if (cause.item != nullptr && table.positions.empty() && context.IsBase())
            offers.unreadOn.insert(context.model);
        for (const auto& [position, state] : table.states) {
            if (position.empty() || !IsUsable(state))
                continue;
            known.insert(position);
            read.push_back({position, context.accessLevel, &state.choices});
            if (context.IsBase())
                offers.knownOn[context.model].insert(position);
            for (const std::string& choice : state.choices) {
                offers.offering[choice].insert(position);
                if (context.IsBase())
                    offers.offeringOn[choice][context.model].insert(position);
            }
        }
    }
    for (const ValueRead& value : read)
        for (const auto& [choice, values] : offers.offering)
            offeredAt[choice][value.position].insert(Holds(*value.choices, choice));
    for (const auto& [choice, byValue] : offeredAt)
        if (std::any_of(byValue.begin(), byValue.end(),
                        [](const auto& entry) { return entry.second.size() > 1; })) {
            if (const auto byLevel = OfferingByLevel(read, choice)) {
                offers.offering[choice] = byLevel->second;
                offers.levelsOffering[choice] = byLevel->first;
            } else
                offers.offering.erase(choice);
        }
    for (const std::string& value : SettingValues(followed, cause))
        if (known.count(value) != 0)
            offers.known.push_back(value);
    const bool varies = std::any_of(offers.offering.begin(), offers.offering.end(),
                                    [&](const auto& entry) { return entry.second.size() != known.size(); });
    const bool variesOnAModel =
        std::any_of(offers.offeringOn.begin(), offers.offeringOn.end(), [&](const auto& entry) {
            return std::any_of(entry.second.begin(), entry.second.end(), [&](const auto& onModel) {
                return onModel.second.size() != offers.knownOn.at(onModel.first).size();
            });
        });
    if (!varies && !variesOnAModel)
        return std::nullopt;
    return offers;
}

// Where one setting was found to disable (or hide) a control while another stood at a position of its own
// from which the other undoes it, the one's lines name the other's positions that keep it: a control
// enabled by either of two settings is disabled by neither alone. A setting's line names only what it
// was found under.
template <typename CauseId>
void AddWhatElseHeld(std::map<std::pair<OfferKey, CauseId>, Followed>& followed,
                     const std::map<CauseId, Cause>& causes, const HelpWindowIndex& windows)
{
    std::map<OfferKey, std::vector<std::pair<CauseId, Followed*>>> byControl;
    for (auto& [key, entry] : followed)
        byControl[key.first].emplace_back(key.second, &entry);
    for (const Aspect aspect : {Aspect::Disabled, Aspect::Hidden}) {
        bool (*holds)(const ControlState&) = aspect == Aspect::Hidden ? &IsHidden : &IsDisabled;
        for (auto& [control, entries] : byControl)
            for (auto& [id, entry] : entries)
                for (auto& [place, table] : entry->tables) {
                    const auto reference = table.states.find(table.reference);
                    if (reference == table.states.end() || !holds(reference->second))
                        continue;
                    std::string also;
                    for (const auto& [otherId, other] : entries) {
                        const auto otherTable = other->tables.find(place);
                        // A line found behind a gate names that setting as its gate already.
                        if (otherId == id || otherTable == other->tables.end() ||
                            IsGateOf(table, causes.at(otherId)))
                            continue;
                        const std::vector<std::string> keeping = Where(otherTable->second, holds);
                        if (keeping.size() == otherTable->second.positions.size() || keeping.empty())
                            continue;
                        also += (also.empty() ? "" : " and ") + CauseName(windows, causes.at(otherId)) +
                                " is " + PositionWords(keeping, otherTable->second.positions);
                    }
                    if (!also.empty())
                        table.also[static_cast<int>(aspect)] = also;
                }
    }
}

} // namespace

FoundConditionIndex WordFindings(const FinderResult& found, const std::vector<HelpContext>& contexts,
                                 const HelpWindowIndex& windows)
{
    const std::vector<Finding>& findings = found.findings;
    // The same lever read in a dialog and in a pane is one cause: a cause is known by its item or lever.
    using CauseId = std::pair<const DocumentItem*, StateKey>;
    std::map<std::pair<OfferKey, CauseId>, Followed> followed;
    std::map<CauseId, Cause> causes;
    // The lists each ungated cause changed, by context and control: a gate among them changes what the
    // control offers, not only whether a person can use it.
    std::set<std::tuple<std::size_t, CauseId, StateKey>> changedLists;
    for (const Finding& finding : findings)
        if (!finding.gate)
            for (const auto& [position, state] : finding.moved)
                if (state.choices != finding.atReference.choices)
                    changedLists.insert({finding.context, CauseId{finding.cause.item, finding.cause.lever},
                                         finding.affected});
    for (const Finding& finding : findings) {
        const CauseId id{finding.cause.item, finding.cause.lever};
        causes.emplace(id, finding.cause);
        Followed& entry = followed[{finding.affected.Offer(), id}];
        // A gate open at every position of its lever (a gate closed again where the lever stands anywhere)
        // says nothing.
        const bool gateSaysSomething =
            finding.gate &&
            finding.gateOpening.size() < std::max<std::size_t>(finding.gatePositions.size(), 1);
        const std::string gate = gateSaysSomething
                                     ? CauseName(windows, finding.gate->cause) + " is " +
                                           PositionWords(finding.gateOpening, finding.gatePositions)
                                     : "";
        const bool gateKeepsChoices =
            finding.gate &&
            changedLists.count({finding.context, CauseId{finding.gate->cause.item, finding.gate->cause.lever},
                                finding.affected}) == 0;
        Add(entry.tables[{finding.context, finding.affected.row}], finding, gate, gateKeepsChoices);
        if (finding.affected.row >= 0)
            entry.rowsRead[finding.context] = std::max(entry.rowsRead[finding.context], finding.rows);
    }
    AddWhatElseHeld(followed, causes, windows);
    AddUnchanged(followed, found);
    // The rows of each control any setting lets a person use.
    std::map<OfferKey, std::shared_ptr<std::map<std::size_t, std::set<int>>>> usableRows;
    for (auto& [key, entry] : followed) {
        auto& rows = usableRows[key.first];
        if (rows == nullptr)
            rows = std::make_shared<std::map<std::size_t, std::set<int>>>();
        for (const auto& [place, table] : entry.tables)
            if (!Where(table, &IsUsable).empty())
                (*rows)[place.first].insert(place.second);
        entry.usableRows = rows;
    }
    FoundConditionIndex index;
    // What a cause changes, by the cause's key and the control it changes: the aspects.
    std::map<OfferKey, std::map<std::string, std::set<std::string>>> changes;
    const auto noteChange = [&](const Cause& cause, const OfferKey& affected, const std::string& affectedName,
                                Aspect aspect) {
        const OfferKey causeKey = CauseKey(cause);
        if (causeKey == affected)
            return; // a field that follows its own stored value changes nothing else
        std::string name = affectedName;
        if (TitleOf(windows, affected) != TitleOf(windows, causeKey))
            name += " (" + TitleOf(windows, affected) + ")";
        changes[causeKey][name].insert(ChangeWord(aspect));
    };
    for (const auto& [key, entry] : followed) {
        const auto& [affected, id] = key;
        const Cause& cause = causes.at(id);
        const std::string name = CauseName(windows, cause);
        if (name.empty())
            continue;
        if (cause.item != nullptr || cause.lever.column < 0)
            if (std::optional<SettingOffers> offers = OffersByValue(entry, cause, name, contexts))
                index.controls[affected].settingOffers.push_back(std::move(*offers));
        std::set<std::size_t> participating;
        for (const auto& [place, table] : entry.tables)
            participating.insert(place.first);
        for (Aspect aspect : kAspects) {
            std::vector<std::string> lines = AspectWords(
                participating, contexts,
                [&](std::size_t context) { return ContextLines(entry, context, aspect, name); },
                [&](std::size_t context) { return AnyShowsUndecided(entry.tables, context, aspect); },
                aspect);
            if (lines.empty())
                continue;
            std::vector<std::string>& into = LinesOf(index.controls[affected], aspect);
            into.insert(into.end(), lines.begin(), lines.end());
            noteChange(cause, affected, ControlName(windows, affected), aspect);
        }
    }
    // A grid's parts: each kind of column of every group as one.
    for (const auto& [partKey, part] : PartColumns(windows)) {
        std::map<CauseId, std::map<int, const Followed*>> byCause;
        for (const auto& [key, entry] : followed) {
            const auto& [affected, id] = key;
            if (affected.form == partKey.form && affected.control == partKey.control)
                for (const PartColumn& column : part)
                    if (affected.column == column.column)
                        byCause[id][column.column] = &entry;
        }
        for (const auto& [id, columns] : byCause) {
            const std::string name = CauseName(windows, causes.at(id));
            if (name.empty())
                continue;
            std::set<std::size_t> participating;
            for (const auto& [column, entry] : columns)
                for (const auto& [place, table] : entry->tables)
                    participating.insert(place.first);
            for (Aspect aspect : kAspects) {
                std::vector<std::string> lines = AspectWords(
                    participating, contexts,
                    [&](std::size_t context) { return PartLines(columns, part, context, aspect, name); },
                    [&](std::size_t context) {
                        return std::any_of(columns.begin(), columns.end(), [&](const auto& column) {
                            return AnyShowsUndecided(column.second->tables, context, aspect);
                        });
                    },
                    aspect);
                std::vector<std::string>& into = LinesOf(index.parts[partKey], aspect);
                into.insert(into.end(), lines.begin(), lines.end());
            }
        }
    }
    for (const auto& [causeKey, affected] : changes)
        for (const auto& [name, words] : affected)
            index.controls[causeKey].changes.push_back(
                name + ": " + Listed(std::vector<std::string>(words.begin(), words.end()), " and "));
    for (auto* lists : {&index.controls, &index.parts})
        for (auto& [key, lines] : *lists)
            for (std::vector<std::string>* list :
                 {&lines.disabled, &lines.hidden, &lines.offered, &lines.set, &lines.changes}) {
                std::sort(list->begin(), list->end());
                list->erase(std::unique(list->begin(), list->end()), list->end());
            }
    return index;
}
