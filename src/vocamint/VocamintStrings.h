#pragma once
// Vocamint's own string table: its ids share numbers with RD482's, so the program installs it in front of
// the shared table (SetProgramStringTable) at start-up.
#include "share/LanguageText.h"

#include <span>

// The program's title: the main window's caption and the caption of its message boxes.
inline constexpr const char* kVocamintAppTitle = "Vocamint Editor";

enum VocamintStringId : int {
    kStrWavFormatError = 101,
    kStrSaveChanges = 102, // "%s" stands for the document's name
    kStrEngineerWarning = 104,
    kStrManufactureWarning = 105,
    kStrReadOnlyFile = 106,
};

std::span<const ProgramString> VocamintStringTable();
