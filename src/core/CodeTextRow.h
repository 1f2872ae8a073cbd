#pragma once
// The head shared by the static code tables ({code, text} rows such as the culture code page table and the
// new-file band codes): tables with more columns begin with these two members.

#include <string>

struct CodeTextRow {
    int code;
    std::string text;
};
