#pragma once
// The rows of the help topic table as the program declares them: topic id (group x 10,000,000 + form x
// 10,000 + control, see share/TextIds.h) and the path of its page inside the help folder, "\"-separated and
// beginning with "rd482\". Every id occurs once.

#include <span>
#include <string_view>

struct HelpTopicRow {
    int topicId;
    std::string_view path;
};

std::span<const HelpTopicRow> HelpTopicRows();
