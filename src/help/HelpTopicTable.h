#pragma once
// The help topic table maps a topic id to the path of its page inside the help folder, and builds the URL
// that the help view shows a topic by. The process-wide table fills itself on first use and never changes
// afterwards, so lookups need no set-up and are safe from any thread.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

using HelpTopicTable = std::unordered_map<int, std::string_view>;

// The bucket count the table is prepared for: well above the row count, so lookups stay constant-time.
inline constexpr std::size_t kHelpTopicTableBuckets = 1523;

// Puts every declared row into table (setting, not adding, each id's path; rows go in from the last to the
// first, so were an id declared twice its first declaration would win).
void FillHelpTopicTable(HelpTopicTable& table);

// The process-wide table, filled on first use.
const HelpTopicTable& GetHelpTopicTable();

bool HasHelpTopic(int topicId);

// Copies the path of topicId into path; false, path untouched, when the table has no row for it.
bool FindHelpTopicPath(int topicId, std::string& path);

// The URL scheme and separator that name a page inside the help: "mk:@MSITStore:" + help path + "::\" +
// topic path. The help path names the help folder.
inline constexpr std::string_view kHelpUrlScheme = "mk:@MSITStore:";
inline constexpr std::string_view kHelpUrlSeparator = "::\\";

// The URL of topicId's page, else of the form-level topic (0, formId, 0); empty when neither has a row or
// the help path is empty (not set yet).
std::string BuildHelpTopicUrl(int topicId, int formId, std::string_view helpPath);

// The name of the anchor a generated page sets at the section of topicId, so the view can open the page
// there: "topic" + the id in decimal.
std::string HelpTopicAnchor(int topicId);

// The URL of the section that gives topicId (else the form-level topic) on its page: BuildHelpTopicUrl's
// page with "#" and that topic's anchor, so fields that share a page each open at their own heading. Empty
// when BuildHelpTopicUrl is.
std::string BuildHelpSectionUrl(int topicId, int formId, std::string_view helpPath);

// The topic path a help URL of helpPath names, "/"-separated and checked to stay inside the help folder
// (see help/HelpPathSafety.h); none for another scheme, another help path or an unsafe path.
std::optional<std::string> HelpUrlToTopicPath(std::string_view url, std::string_view helpPath);

// The major version of the help view: the view is a plain rich-text browser that shows pages as they are
// (no rewriting), which the rewrite rules treat as version 7.
int GetIEMajorVersion();
