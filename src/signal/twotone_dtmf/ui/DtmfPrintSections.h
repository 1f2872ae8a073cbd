#pragma once
// The DTMF Dialing and DTMF Page dialogs print their settings first, then their rows of codes as a table of
// their own under a line of column headings; this is that heading.

#include <string>
#include <vector>

// A column group over `columns`, an empty heading row across them, then a row of headings: a borderless
// blank over the label column, then each of `headings` (escaped here).
std::string DtmfColumnHeadings(int columns, const std::vector<std::string>& headings);
