#pragma once
// The help pages the build wrote into the program folder, read as the tests read them: a page's text, the
// page as a reader sees it (without the anchors that open it at a topic's section), the text of a cell
// without its character references, and every generated page in turn.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

inline const std::filesystem::path kBuiltHelpFolder = std::filesystem::path(RD482_BIN_DIR) / "RD482WIN";

inline std::string ReadHelpFileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string WithoutTopicAnchors(const std::string& html)
{
    static const std::regex anchor(R"re(<a name="topic[0-9]+"></a>)re");
    return std::regex_replace(html, anchor, "");
}

// A page's text as a reader sees it.
inline std::string ReadHelpPage(const std::filesystem::path& file)
{
    return WithoutTopicAnchors(ReadHelpFileText(file));
}

// The text with its character references as the characters they stand for.
inline std::string UnescapedHtml(std::string text)
{
    for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&#39;", "'"},
                                            {"&amp;", "&"}})
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, entity.size(), character);
    return text;
}

// Each page the help generator wrote for the program's windows (the folder "rd482"), with its whole text.
inline void ForEachGeneratedHelpPage(
    const std::function<void(const std::filesystem::path& file, const std::string& html)>& visit)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kBuiltHelpFolder / "rd482"))
        if (entry.is_regular_file())
            visit(entry.path(), ReadHelpFileText(entry.path()));
}

// A section of a generated page: the topics that open the page at it, its heading and its table's rows.
struct GeneratedHelpSection {
    std::filesystem::path file;
    std::vector<int> topics;
    std::string heading;
    std::string rows; // "<tr>...</tr>" lines

    // A grid's column or part: its rows say which keys set it or where it lies.
    bool IsGridCell() const
    {
        return rows.find("<th>Keys</th>") != std::string::npos ||
               rows.find("<th>Place</th>") != std::string::npos;
    }
};

// Each section with a table of every page the help generator wrote for the program's windows.
inline void ForEachGeneratedHelpSection(const std::function<void(const GeneratedHelpSection&)>& visit)
{
    static const std::regex section(
        R"re(<h2>((?:<a name="topic[0-9]+"></a>)+)([^\n]*)</h2>\n<table>\n((?:<tr>[^\n]*\n)*?)</table>)re");
    static const std::regex anchor(R"re(topic([0-9]+))re");
    ForEachGeneratedHelpPage([&](const std::filesystem::path& file, const std::string& html) {
        for (auto it = std::sregex_iterator(html.begin(), html.end(), section); it != std::sregex_iterator();
             ++it) {
            GeneratedHelpSection found{file, {}, (*it)[2].str(), (*it)[3].str()};
            const std::string anchors = (*it)[1].str();
            for (auto id = std::sregex_iterator(anchors.begin(), anchors.end(), anchor);
                 id != std::sregex_iterator(); ++id)
                found.topics.push_back(std::stoi((*id)[1].str()));
            visit(found);
        }
    });
}

// The choices a page lists for a field, and whether it says they are offered only as other settings allow.
struct StatedChoices {
    std::vector<std::string> texts;
    bool limited = false;
};

// The texts of a list joined by ", ".
inline std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(", ", start), text.size());
        items.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return items;
}

// The stated choices of a Choices row, a run of numbers ("1 to 512") as each of its numbers. A list item
// "condition: a, b" gives the choices offered under a condition, of which a window shows one set: they are
// offered only as the radio allows.
inline StatedChoices StatedChoicesOf(const std::string& html)
{
    StatedChoices stated;
    std::vector<std::string> listed;
    if (html.starts_with("<ul>")) {
        static const std::regex item(R"re(<li>([^<]*)</li>)re");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator();
             ++it) {
            const std::string text = UnescapedHtml((*it)[1].str());
            const std::size_t condition = text.find(": ");
            if (condition == std::string::npos) {
                listed.push_back(text);
                continue;
            }
            stated.limited = true;
            for (const std::string& choice : SplitList(text.substr(condition + 2)))
                listed.push_back(choice);
        }
    } else {
        for (const std::string& text : SplitList(html))
            listed.push_back(UnescapedHtml(text));
    }
    static const std::regex run(R"re(([0-9]+) to ([0-9]+))re");
    for (const std::string& text : listed) {
        std::smatch numbers;
        if (std::regex_match(text, numbers, run))
            for (long n = std::stol(numbers[1].str()); n <= std::stol(numbers[2].str()); ++n)
                stated.texts.push_back(std::to_string(n));
        else
            stated.texts.push_back(text);
    }
    return stated;
}

// The choices an Offered row's lines add under their conditions ("Also offered with ...: a, b").
inline std::vector<std::string> AlsoOfferedChoices(const std::string& rows)
{
    static const std::regex line(R"re(<li>Also offered [^<]*?: ([^<]*)</li>)re");
    std::vector<std::string> choices;
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), line); it != std::sregex_iterator(); ++it)
        for (const std::string& choice : SplitList((*it)[1].str()))
            choices.push_back(UnescapedHtml(choice));
    return choices;
}
