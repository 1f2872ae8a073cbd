/*
 * Keeps an INI file as a list of lines, each split into its text and its line ending, and parses
 * these lines again on every query, so no index has to follow an edit. Load fills the list, the
 * getters find a key's line through FindKey, and SetString replaces one line's text or inserts
 * lines through InsertLine. Save joins texts and endings back together, which is what leaves
 * untouched lines unchanged. The parsing helpers return views into the text they are given, so a
 * result must be used before that text changes.
 */
#include "share/IniFile.h"

#include "core/FileSafety.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <optional>

namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Characters that would end a line, or the text, in the middle of an entry.
constexpr std::string_view kLineBreakers{"\r\n\0", 3};

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view Unquote(std::string_view value)
{
    // Needs two characters, or a lone quote would count as both its opening and its closing mark.
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// The name of a "[section]" line; a header without its ']' still starts a new section.
std::optional<std::string_view> SectionNameOf(std::string_view text)
{
    const std::string_view line = Trim(text);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    const std::string_view rest = line.substr(1);
    // Without a ']' the search gives npos and substr takes the whole rest. Text after the ']' is
    // ignored: "[ Main ] x" names "Main".
    return Trim(rest.substr(0, rest.find(']')));
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyValue> KeyValueOf(std::string_view text)
{
    const std::string_view line = Trim(text);
    if (line.empty() || line.front() == ';' || line.front() == '[')
        return std::nullopt;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty())
        return std::nullopt;
    // Splits at the first '=', so "a=b=c" gives the value "b=c". Trimming comes before unquoting,
    // so blanks inside the quotes survive.
    return KeyValue{Trim(line.substr(0, equals)), Unquote(Trim(line.substr(equals + 1)))};
}

// Like the profile functions: an optional sign and the decimal digits that follow, saturated to int.
int LeadingDecimal(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    // One more than INT_MAX, the magnitude of INT_MIN: a negative number may reach it, a positive
    // one is held one lower. Clamping after each digit keeps the product far inside long long.
    // "-99999999999" gives INT_MIN and "12abc" gives 12.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        magnitude = std::min(magnitude * 10 + (text[i] - '0'), kLimit);
    return static_cast<int>(negative ? -magnitude : std::min(magnitude, kLimit - 1));
}

bool IsStorableName(std::string_view name, std::string_view forbidden)
{
    return !Trim(name).empty() && name.find_first_of(kLineBreakers) == std::string_view::npos &&
           name.find_first_of(forbidden) == std::string_view::npos;
}

bool IsStorableKey(std::string_view key)
{
    // Tested in trimmed form because SetString writes it so: " ;x" would otherwise pass and come
    // back as a comment line. IsStorableName runs first and rejects an empty name, which front()
    // needs.
    const std::string_view name = Trim(key);
    return IsStorableName(key, "=") && name.front() != '[' && name.front() != ';';
}

} // namespace

IniFile IniFile::Load(const std::string& path)
{
    IniFile file;
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return file;
    const auto bytes = ReadRegularFile(path, kIniFileReadLimit);
    if (!bytes) {
        file.readFailed_ = true;
        return file;
    }
    std::string content(bytes->begin(), bytes->end());
    // Set aside, or the mark would stand before a '[' on the first line and hide that section
    // header. Save writes it back first.
    if (content.starts_with(kByteOrderMark)) {
        file.byteOrderMark_ = kByteOrderMark;
        content.erase(0, kByteOrderMark.size());
    }
    for (std::size_t start = 0; start < content.size();) {
        const auto end = content.find('\n', start);
        // A text ending in a line feed leaves the loop at its condition, so no extra empty line is
        // stored: "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}.
        if (end == std::string::npos) {
            file.lines_.push_back({content.substr(start), ""});
            break;
        }
        Line line{content.substr(start, end - start), "\n"};
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.ending = "\r\n";
        }
        file.lines_.push_back(std::move(line));
        start = end + 1;
    }
    return file;
}

std::size_t IniFile::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = SectionNameOf(lines_[i].text);
        if (name && EqualsNoCase(*name, Trim(section)))
            return i;
    }
    return std::string::npos;
}

// Looks through every section of that name, in file order.
std::size_t IniFile::FindKey(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (const auto name = SectionNameOf(lines_[i].text)) {
            inSection = EqualsNoCase(*name, Trim(section));
            continue;
        }
        const auto entry = KeyValueOf(lines_[i].text);
        if (inSection && entry && EqualsNoCase(entry->key, Trim(key)))
            return i;
    }
    return std::string::npos;
}

// Where a new key of the section goes: after its last key, so the blank lines and comments that lead into
// the next section stay in front of it.
std::size_t IniFile::EndOfSectionKeys(std::size_t header) const
{
    // Starting at the header puts the first key of an empty section directly below it. The result
    // may equal lines_.size(), where InsertLine appends.
    std::size_t last = header;
    for (std::size_t i = header + 1; i < lines_.size() && !SectionNameOf(lines_[i].text); ++i) {
        if (KeyValueOf(lines_[i].text))
            last = i;
    }
    return last + 1;
}

// New lines follow the file's own line endings.
std::string IniFile::NewLineEnding() const
{
    const auto withEnding =
        std::find_if(lines_.begin(), lines_.end(), [](const Line& l) { return !l.ending.empty(); });
    return withEnding == lines_.end() ? "\n" : withEnding->ending;
}

void IniFile::InsertLine(std::size_t position, std::string text)
{
    const std::string ending = NewLineEnding();
    // A last line without a line break gets one now, or the new text would join it in the saved
    // file.
    if (position > 0 && lines_[position - 1].ending.empty())
        lines_[position - 1].ending = ending;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(position), Line{std::move(text), ending});
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const
{
    const std::size_t i = FindKey(section, key);
    // FindKey returns only lines that KeyValueOf accepts, so the optional holds a value here. The
    // length limit below applies to the default too.
    const std::string_view value = i == std::string::npos ? defaultValue : KeyValueOf(lines_[i].text)->value;
    return std::string(value.substr(0, kIniValueLimit));
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::size_t i = FindKey(section, key);
    if (i == std::string::npos)
        return defaultValue;
    const std::string_view value = KeyValueOf(lines_[i].text)->value;
    return value.empty() ? defaultValue : LeadingDecimal(value);
}

bool IniFile::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsStorableName(section, "]") || !IsStorableKey(key) ||
        value.find_first_of(kLineBreakers) != std::string_view::npos)
        return false;
    std::string entry = std::string(Trim(key)) + "=" + std::string(value);
    if (const std::size_t i = FindKey(section, key); i != std::string::npos) {
        lines_[i].text = std::move(entry);
        return true;
    }
    if (const std::size_t header = FindSection(section); header != std::string::npos) {
        InsertLine(EndOfSectionKeys(header), std::move(entry));
        return true;
    }
    // One blank line sets the new section apart, unless the file is empty or already ends in one.
    // "a=1" without a line break becomes "a=1", "", "[S]", "k=v", each ending in "\n".
    if (!lines_.empty() && !Trim(lines_.back().text).empty())
        InsertLine(lines_.size(), "");
    InsertLine(lines_.size(), "[" + std::string(Trim(section)) + "]");
    InsertLine(lines_.size(), std::move(entry));
    return true;
}

FileWriteResult IniFile::Save(const std::string& path) const
{
    std::string content = byteOrderMark_;
    for (const Line& line : lines_)
        content += line.text + line.ending;
    const ByteRun run{content.data(), content.size()};
    return WriteFileAtomically(path, {&run, 1});
}

FileWriteResult WriteIniString(const std::string& path, std::string_view section, std::string_view key,
                               std::string_view value)
{
    IniFile file = IniFile::Load(path);
    // A failed read looks like an empty file, so it must stop here before Save could replace the
    // real content.
    if (file.ReadFailed() || !file.SetString(section, key, value))
        return {FileWriteStatus::Failed, 0};
    return file.Save(path);
}
