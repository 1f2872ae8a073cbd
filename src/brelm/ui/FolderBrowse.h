#pragma once
// The folder browser of Browse as a modal run. A test answers it by id: the chosen folder goes into the
// folder edit (control kIdcBrowseFolder) of the run's controls before the responder presses OK.

#include "platform/ui/ControlTable.h"

#include <optional>
#include <span>
#include <string>

constexpr int kFolderBrowseDialogId = 57610;
constexpr int kIdcBrowseFolder = 1152;

// The controls a test's responder sets: the folder edit alone.
std::span<const ControlRow> FolderBrowseTable();

// The folder chosen; nothing when the browser was cancelled. UI thread only.
std::optional<std::string> RunFolderBrowser(const std::string& prompt, const std::string& startFolder);
