#pragma once
// How the 5-Tone system grid prints: up to three tables of column groups (the Advanced copies of the common
// settings, the system's own columns, the decode codes), each with the system number column and all 32
// systems under the merged headings cut to the columns it prints.

#include "frame/SystemCellModel.h"

#include <span>

namespace tone5sys {

// The three heading rows of the 74 columns as the form merges them, row by row.
std::span<const HeaderSpan> SystemHeaderSpans();

// The print passes: 0 the Advanced columns, 1 the system's own, 2 the decode codes. Standard setup starts
// at pass 1. The system number prints in every pass.
constexpr int kPrintPassCount = 3;
int FirstPrintPass(bool advancedSetup);
bool IsPrintedInPass(int pass, int column);

} // namespace tone5sys
