#include "help/HelpTopicTable.h"

#include "help/HelpPathSafety.h"
#include "help/HelpTopicRows.h"
#include "share/TextIds.h"

void FillHelpTopicTable(HelpTopicTable& table)
{
    table.rehash(kHelpTopicTableBuckets);
    const auto rows = HelpTopicRows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        table.insert_or_assign(row->topicId, row->path);
}

const HelpTopicTable& GetHelpTopicTable()
{
    static const HelpTopicTable table = [] {
        HelpTopicTable filled;
        FillHelpTopicTable(filled);
        return filled;
    }();
    return table;
}

bool HasHelpTopic(int topicId)
{
    return GetHelpTopicTable().contains(topicId);
}

bool FindHelpTopicPath(int topicId, std::string& path)
{
    const HelpTopicTable& table = GetHelpTopicTable();
    const auto found = table.find(topicId);
    if (found == table.end())
        return false;
    path = found->second;
    return true;
}

std::string BuildHelpTopicUrl(int topicId, int formId, std::string_view helpPath)
{
    if (helpPath.empty())
        return {};
    std::string path;
    if (!FindHelpTopicPath(topicId, path) && !FindHelpTopicPath(MakeTextId(0, formId, 0), path))
        return {};
    std::string url;
    url.reserve(kHelpUrlScheme.size() + helpPath.size() + kHelpUrlSeparator.size() + path.size());
    url.append(kHelpUrlScheme).append(helpPath).append(kHelpUrlSeparator).append(path);
    return url;
}

std::string HelpTopicAnchor(int topicId)
{
    return "topic" + std::to_string(topicId);
}

std::string BuildHelpSectionUrl(int topicId, int formId, std::string_view helpPath)
{
    const std::string page = BuildHelpTopicUrl(topicId, formId, helpPath);
    if (page.empty())
        return {};
    return page + "#" + HelpTopicAnchor(HasHelpTopic(topicId) ? topicId : MakeTextId(0, formId, 0));
}

std::optional<std::string> HelpUrlToTopicPath(std::string_view url, std::string_view helpPath)
{
    if (helpPath.empty() || !url.starts_with(kHelpUrlScheme))
        return std::nullopt;
    url.remove_prefix(kHelpUrlScheme.size());
    if (!url.starts_with(helpPath))
        return std::nullopt;
    url.remove_prefix(helpPath.size());
    if (!url.starts_with(kHelpUrlSeparator))
        return std::nullopt;
    url.remove_prefix(kHelpUrlSeparator.size());
    return SafeHelpRelativePath(url);
}

int GetIEMajorVersion()
{
    return 7;
}
