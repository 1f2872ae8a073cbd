#pragma once
// Keeps the window index of ARCHITECTURE.md current: a program's registry printed as a table must stand,
// line for line, between the index markers of that program. When it does not, the failure prints the
// table to paste in place of the old one.

#include "frame/ui/PageTables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace window_index {

// The registry as the index shows it: one row per window, in registry order.
inline std::string IndexTable(const std::vector<RegisteredWindow>& registry)
{
    std::ostringstream table;
    table << "| window | form | OK edits an image |\n|---|---|---|\n";
    for (const RegisteredWindow& window : registry)
        table << "| " << window.tables->name << " | " << window.tables->formId << " | "
              << (window.openOnImage != nullptr ? "yes" : "no") << " |\n";
    return table.str();
}

// The text between "<!-- window index: PROGRAM -->" and the next "<!-- end of window index -->".
inline std::string DocumentedTable(const std::string& program)
{
    std::ifstream file(RD482_SOURCE_DIR "/ARCHITECTURE.md");
    std::stringstream text;
    text << file.rdbuf();
    const std::string document = text.str();
    const std::string begin = "<!-- window index: " + program + " -->\n";
    const std::size_t start = document.find(begin);
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + begin.size();
    const std::size_t end = document.find("<!-- end of window index -->", from);
    return end == std::string::npos ? std::string() : document.substr(from, end - from);
}

inline void ExpectIndexCurrent(const std::string& program, const std::vector<RegisteredWindow>& registry)
{
    const std::string table = IndexTable(registry);
    EXPECT_EQ(DocumentedTable(program), table)
        << "ARCHITECTURE.md's window index of " << program << " is out of date; put this in its place:\n"
        << table;
}

} // namespace window_index
