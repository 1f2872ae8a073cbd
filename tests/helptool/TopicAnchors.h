// A help page as a reader sees it: without the anchors that open it at a topic's section.
#pragma once

#include <regex>
#include <string>

inline std::string WithoutTopicAnchors(const std::string& html)
{
    static const std::regex anchor(R"re(<a name="topic[0-9]+"></a>)re");
    return std::regex_replace(html, anchor, "");
}
