#pragma once
// The column catalogues of the 5-Tone System editor's three grids: each column's two heading rows (a
// heading alone in both rows merges down; a group heading in neighbouring cells merges across) and its
// default width in twips.

#include <span>
#include <string>

struct FiveToneColumnHeading {
    const char* top;
    const char* bottom;
    int width;
};

std::span<const FiveToneColumnHeading> FiveToneSystemHeadings(); // 74 columns
std::span<const FiveToneColumnHeading> FiveToneEncodeHeadings(); // 18 columns
std::span<const FiveToneColumnHeading> FiveToneDecodeHeadings(); // 24 columns
