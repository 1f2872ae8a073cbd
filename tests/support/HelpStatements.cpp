#include "support/HelpStatements.h"

#include "image/EepromItems.h"
#include "image/ModelIdentification.h"
#include "support/HelpPageFiles.h"
#include "tools/mkhelp/ChoiceConditions.h"
#include "tools/mkhelp/FoundConditions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace help_sweep {

namespace {

std::vector<std::string> NumbersOfRuns(const std::vector<std::string>& texts)
{
    static const std::regex run(R"re(([0-9]+) to ([0-9]+))re");
    std::vector<std::string> expanded;
    for (const std::string& text : texts) {
        std::smatch numbers;
        if (std::regex_match(text, numbers, run))
            for (long n = std::stol(numbers[1].str()); n <= std::stol(numbers[2].str()); ++n)
                expanded.push_back(std::to_string(n));
        else
            expanded.push_back(text);
    }
    return expanded;
}

bool Named(const std::string& words, const std::string& name)
{
    const std::vector<std::string> names = Alternatives(words);
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::array<int, 3> VersionOf(const std::string& text) // "1.16.2.5"
{
    std::array<int, 3> parts{};
    std::sscanf(text.c_str(), "1.%d.%d.%d", &parts[0], &parts[1], &parts[2]);
    return parts;
}

// Whether a position is among the words a page gives for a setting: "a, b or c", "not a or b", "3 or
// more", "2 or less", "3 to 5".
bool PositionIs(const std::string& position, const std::string& words)
{
    if (words.starts_with("not "))
        return !Named(words.substr(4), position);
    static const std::regex more(R"re((.+) or more)re");
    static const std::regex less(R"re((.+) or less)re");
    static const std::regex between(R"re((.+) to (.+))re");
    const std::optional<ShownNumber> at = NumberOf(position);
    std::smatch bounds;
    const auto bound = [&](const std::string& text) {
        const std::optional<ShownNumber> number = NumberOf(text);
        return number && at && number->unit == at->unit ? std::optional(number->value) : std::nullopt;
    };
    if (std::regex_match(words, bounds, more) && bound(bounds[1].str()))
        return at->value >= *bound(bounds[1].str());
    if (std::regex_match(words, bounds, less) && bound(bounds[1].str()))
        return at->value <= *bound(bounds[1].str());
    if (std::regex_match(words, bounds, between) && bound(bounds[1].str()) && bound(bounds[2].str()))
        return at->value >= *bound(bounds[1].str()) && at->value <= *bound(bounds[2].str());
    return Named(words, position);
}

// The position of a setting a condition names where the sweep is: a pick, or what the sweep reads.
std::optional<std::string> PositionOf(const std::string& name, const Place& place)
{
    if (const auto picked = place.picked.find(name); picked != place.picked.end())
        return picked->second;
    return place.positionOf ? place.positionOf(name) : std::nullopt;
}

// Whether the text begins a part of its own: a level, firmware, rows, a setting's condition.
bool StartsPart(const std::string& text, const Place& place)
{
    static const std::regex keyword(R"re((at|in|with|while|when|unless) .*)re");
    if (std::regex_match(text, keyword))
        return true;
    for (std::size_t is = text.find(" is "); is != std::string::npos; is = text.find(" is ", is + 1))
        if (PositionOf(text.substr(0, is), place))
            return true;
    return false;
}

// A condition's parts: split at " and " where a part of its own follows, and before " while ", the
// firmware and the rows.
std::vector<std::string> Parts(const std::string& clause, const Place& place)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = 0; at < clause.size(); ++at) {
        const std::string rest = clause.substr(at);
        std::size_t skip = 0;
        if (rest.starts_with(" and ") && StartsPart(rest.substr(5), place))
            skip = 5;
        else if (rest.starts_with(" while ") || rest.starts_with(" with firmware ") ||
                 rest.starts_with(" in row") || rest.starts_with(" in every row") ||
                 rest.starts_with(" in columns"))
            skip = 1;
        if (skip == 0 || at == start)
            continue;
        parts.push_back(clause.substr(start, at - start));
        start = at + skip;
        at = start;
    }
    if (start < clause.size())
        parts.push_back(clause.substr(start));
    return parts;
}

// The rows a "rows ..." part names hold the row the sweep reads in.
bool RowNamed(const std::string& rows, const std::string& row)
{
    static const std::regex run(R"re((\D*)(\d+) to (\D*)(\d+))re");
    std::smatch bounds;
    if (std::regex_match(rows, bounds, run)) {
        static const std::regex numbered(R"re((\D*)(\d+))re");
        std::smatch parts;
        return std::regex_match(row, parts, numbered) && parts[1].str() == bounds[1].str() &&
               std::stoi(parts[2].str()) >= std::stoi(bounds[2].str()) &&
               std::stoi(parts[2].str()) <= std::stoi(bounds[4].str());
    }
    std::string names = rows;
    for (std::size_t at = names.find(" and "); at != std::string::npos; at = names.find(" and "))
        names.replace(at, 5, ", ");
    return Named(names, row);
}

// Whether one part of a condition holds; fails the test on words it does not know.
bool PartHolds(const std::string& part, const Place& place)
{
    static const char* const kLevels[] = {"at the normal access level", "in Engineer Mode",
                                          "in Manufacture Mode"};
    static const char* const kVariants[] = {"standard", "LTR", "AUS"};
    static const std::regex later(R"re(with firmware (1\.[0-9.]+) or later)re");
    static const std::regex before(R"re(with firmware before (1\.[0-9.]+))re");
    static const std::regex variant(R"re(with the (.*) firmware variant)re");
    static const std::regex above(R"re(in (rows|columns) numbered higher than (.*))re");
    static const std::regex from(R"re(in (rows|columns) numbered (.*) or higher)re");
    static const std::regex columns(R"re(in columns (.*))re");
    static const std::regex rows(R"re(in rows? (.*))re");
    std::smatch match;
    if (std::regex_match(part, match, above) || std::regex_match(part, match, from)) {
        const std::optional<std::string> position = PositionOf(match[2].str(), place);
        static const std::regex numbered(R"re(\D*(\d+))re");
        std::smatch row;
        const std::string& name = match[1].str() == "rows" ? place.rowName : place.columnName;
        if (!position || !std::regex_match(name, row, numbered))
            return false;
        const int number = std::stoi(row[1].str());
        const double bound = NumberOf(*position) ? NumberOf(*position)->value : 0;
        return part.find("higher than") != std::string::npos ? number > bound : number >= bound;
    }
    if (std::regex_match(part, match, columns))
        return RowNamed(match[1].str(), place.columnName);
    if (part.starts_with("in every row but "))
        return !RowNamed(part.substr(std::string_view("in every row but ").size()), place.rowName);
    if (std::regex_match(part, match, rows))
        return RowNamed(match[1].str(), place.rowName);
    if (part.starts_with("at ") || part.starts_with("in ")) {
        std::string levels = part;
        for (std::size_t at = levels.find(" or "); at != std::string::npos; at = levels.find(" or "))
            levels.replace(at, 4, "|");
        return ("|" + levels + "|").find("|" + std::string(kLevels[place.accessLevel]) + "|") !=
               std::string::npos;
    }
    if (std::regex_match(part, match, later)) {
        const auto v = VersionOf(match[1].str());
        return CompareFirmwareVersion(place.image, v[0], v[1], v[2]) >= 0;
    }
    if (std::regex_match(part, match, before)) {
        const auto v = VersionOf(match[1].str());
        return CompareFirmwareVersion(place.image, v[0], v[1], v[2]) < 0;
    }
    if (std::regex_match(part, match, variant))
        return Named(match[1].str(), kVariants[GetEepromItem(kEepromFirmwareVariant, 0, place.image, 0)]);
    // "while X is a or b", "when X is a", and a gate's second setting without its "while".
    std::string setting = part;
    for (const char* lead : {"while ", "when "})
        if (setting.starts_with(lead))
            setting = setting.substr(std::string_view(lead).size());
    for (std::size_t is = setting.find(" is "); is != std::string::npos; is = setting.find(" is ", is + 1))
        if (const std::optional<std::string> position = PositionOf(setting.substr(0, is), place))
            return PositionIs(*position, setting.substr(is + 4));
    ADD_FAILURE() << "a condition the sweep cannot read: " << part;
    return false;
}

// The number one end of a run stands for: a number, or a setting's number plus or less an amount ("ANI
// Lockout Period Time + 75 sec"); none where the sweep does not know the setting.
std::optional<double> RunEnd(const std::string& words, const Place& place)
{
    if (const std::optional<ShownNumber> number = NumberOf(words))
        return number->value;
    static const std::regex beyond(R"re((.+) ([+-]) (.+))re");
    std::smatch parts;
    const bool offset = std::regex_match(words, parts, beyond) && NumberOf(parts[3].str());
    const std::optional<std::string> position = PositionOf(offset ? parts[1].str() : words, place);
    if (!position || !NumberOf(*position))
        return std::nullopt;
    const double amount = offset ? NumberOf(parts[3].str())->value : 0;
    return NumberOf(*position)->value + (offset && parts[2].str() == "-" ? -amount : amount);
}

// The choices a run stands for where the sweep is: "every 5 sec from 80 sec to ANI Lockout Period Time + 75
// sec"; the text itself where it is no run.
std::vector<std::string> ChoicesOfRun(const std::string& text, const Place& place)
{
    static const std::regex run(R"re(every (.+?) from (.+?) to (.+))re");
    std::smatch parts;
    if (!std::regex_match(text, parts, run) || !NumberOf(parts[1].str()))
        return {text};
    const ShownNumber step = *NumberOf(parts[1].str());
    const std::optional<double> first = RunEnd(parts[2].str(), place);
    const std::optional<double> last = RunEnd(parts[3].str(), place);
    if (!first || !last) {
        ADD_FAILURE() << "a run the sweep cannot read: " << text;
        return {};
    }
    std::vector<std::string> choices;
    for (long n = 0; n <= std::lround((*last - *first) / step.value); ++n)
        choices.push_back(NumberText({*first + static_cast<double>(n) * step.value, step.unit}));
    return choices;
}

} // namespace

std::vector<std::string> Alternatives(const std::string& words)
{
    std::vector<std::string> names;
    for (const std::string& part : SplitList(words)) {
        const std::size_t orAt = part.find(" or ");
        names.push_back(part.substr(0, orAt));
        if (orAt != std::string::npos)
            names.push_back(part.substr(orAt + 4));
    }
    return names;
}

std::vector<StatedChoice> StatedChoicesOfRows(const std::string& rows)
{
    static const std::regex choicesRow(R"re(<tr><th>Choices</th><td>(.*?)</td></tr>)re");
    static const std::regex offeredRow(R"re(<tr><th>Offered</th><td>(.*?)</td></tr>)re");
    static const std::regex item(R"re(<li>([^<]*)</li>)re");
    static const std::regex conditioned(R"re((Also offered|Offered|Not offered) (.*?): (.*))re");
    std::vector<StatedChoice> stated;
    const auto readItems = [&](const std::string& html, bool plainToo) {
        if (!html.starts_with("<ul>")) {
            for (const std::string& text : NumbersOfRuns(SplitList(html)))
                stated.push_back({UnescapedHtml(text), ""});
            return;
        }
        for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator();
             ++it) {
            const std::string text = UnescapedHtml((*it)[1].str());
            std::smatch parts;
            if (!std::regex_match(text, parts, conditioned)) {
                if (plainToo)
                    for (const std::string& choice : NumbersOfRuns({text}))
                        stated.push_back({choice, ""});
                continue;
            }
            for (const std::string& choice : NumbersOfRuns(SplitList(parts[3].str())))
                stated.push_back({choice, parts[2].str(), parts[1].str() == "Not offered"});
        }
    };
    std::smatch row;
    if (std::regex_search(rows, row, choicesRow))
        readItems(row[1].str(), true);
    if (std::regex_search(rows, row, offeredRow) && row[1].str().starts_with("<ul>"))
        readItems(row[1].str(), false);
    return stated;
}

std::vector<std::string> StatedLines(const std::string& rows, const std::string& rowName)
{
    const std::regex named("<tr><th>" + rowName + "</th><td><ul>(.*?)</ul></td></tr>");
    static const std::regex item(R"re(<li>([^<]*)</li>)re");
    std::vector<std::string> lines;
    std::smatch row;
    if (!std::regex_search(rows, row, named))
        return lines;
    const std::string html = row[1].str();
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it)
        lines.push_back(UnescapedHtml((*it)[1].str()));
    return lines;
}

const std::string* RowsOfTopic(int topic)
{
    static const std::map<int, std::string> rows = [] {
        std::map<int, std::string> byTopic;
        ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
            for (int opening : section.topics)
                byTopic[opening] = section.rows;
        });
        return byTopic;
    }();
    const auto found = rows.find(topic);
    return found != rows.end() ? &found->second : nullptr;
}

bool ConditionHolds(const std::string& condition, const Place& place)
{
    if (condition.empty())
        return true;
    static const char* const kTypes[] = {"KR-611", "KR-614", "KR-619", "KR-6100", "KR-6200"};
    std::vector<std::string> groups;
    for (std::size_t start = 0; start <= condition.size();) {
        const std::size_t end = std::min(condition.find("; ", start), condition.size());
        groups.push_back(condition.substr(start, end - start));
        start = end + 2;
    }
    static const std::regex partStart(R"re( (at|in|with|unless|while|when) )re");
    for (std::string group : groups) {
        if (group.starts_with("on ")) {
            std::smatch first;
            const bool hasParts = std::regex_search(group, first, partStart);
            const std::string radios = group.substr(3, hasParts ? first.position(0) - 3 : std::string::npos);
            const std::vector<std::string> names = SplitList(radios);
            const std::string product = IsPortable(place.image) ? "a portable (Product Type Portable)"
                                                                 : "a mobile (Product Type Mobile)";
            const bool named =
                std::find(names.begin(), names.end(), kTypes[GetRadioType(place.image)]) != names.end() ||
                std::find(names.begin(), names.end(), ModelName(place.model)) != names.end() ||
                std::find(names.begin(), names.end(), product) != names.end();
            if (!named)
                continue;
            group = hasParts ? group.substr(first.position(0) + 1) : "";
        }
        bool holds = true;
        for (const std::string& part : Parts(group, place))
            holds = PartHolds(part, place) && holds;
        if (holds)
            return true;
    }
    return false;
}

std::vector<std::string> ExpectedChoices(const std::vector<StatedChoice>& stated, const Place& place)
{
    std::vector<std::string> offered;
    for (const StatedChoice& choice : stated)
        if (!choice.withheld && ConditionHolds(choice.condition, place))
            for (const std::string& text : ChoicesOfRun(choice.text, place))
                if (std::find(offered.begin(), offered.end(), text) == offered.end())
                    offered.push_back(text);
    for (const StatedChoice& choice : stated)
        if (choice.withheld && ConditionHolds(choice.condition, place))
            for (const std::string& text : ChoicesOfRun(choice.text, place))
                std::erase(offered, text);
    return offered;
}

std::string SetChoiceOf(const std::string& line)
{
    const std::size_t colon = line.rfind(": ");
    return colon == std::string::npos ? "" : line.substr(colon + 2);
}

bool SetConditionHolds(const std::string& line, const Place& place, const std::string& movedFrom)
{
    std::string condition = line.substr(0, line.rfind(": "));
    // "set from d or e to a": the move came from one of those.
    if (const std::size_t from = condition.find(" is set from "); from != std::string::npos) {
        const std::size_t begin = from + std::string_view(" is set from ").size();
        const std::size_t to = condition.find(" to ", begin);
        if (to == std::string::npos)
            return false;
        const std::vector<std::string> named = Alternatives(condition.substr(begin, to - begin));
        if (std::find(named.begin(), named.end(), movedFrom) == named.end())
            return false;
        condition.replace(from, to + std::string_view(" to ").size() - from, " is set to ");
    }
    // Just after the move, "when X is set to a" holds where "while X is a" does.
    for (const auto& [said, read] :
         {std::pair("when ", "while "), std::pair(" is set to other than ", " is not "),
          std::pair(" is set to ", " is ")})
        if (const std::size_t at = condition.find(said); at != std::string::npos)
            condition.replace(at, std::string_view(said).size(), read);
    return ConditionHolds(condition, place);
}

bool SetLineHolds(const std::string& line, const Place& place, const std::string& choice,
                  const std::string& movedFrom)
{
    const std::string named = SetChoiceOf(line);
    return (named.empty() || named == choice) && SetConditionHolds(line, place, movedFrom);
}

} // namespace help_sweep
