#pragma once
// Every window of Vocamint by its tables, in the rows RD482's page registry uses, so the checks that walk
// a registry walk Vocamint's windows too. None of them edits a radio image.

#include "frame/ui/PageTables.h"

#include <vector>

std::vector<RegisteredWindow> VocamintRegistry();
