#pragma once
// Vocamint's own string table: its ids share numbers with RD482's, so the program installs it in front of
// the shared table (SetProgramStringTable) at start-up.
#include "share/LanguageText.h"

#include <span>

enum VocamintStringId : int {
    kStrWavFormatError = 101,
    kStrEngineerWarning = 104,
    kStrManufactureWarning = 105,
    kStrReadOnlyFile = 106,
};

std::span<const ProgramString> VocamintStringTable();
