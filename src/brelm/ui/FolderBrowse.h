#pragma once
// The folder browser of Browse as a modal run. A test answers it by id: the chosen folder goes into the
// folder edit (control kIdcBrowseFolder) of the run's controls before the responder presses OK.

#include <optional>
#include <string>

constexpr int kFolderBrowseDialogId = 57610;
constexpr int kIdcBrowseFolder = 1152;

// The folder chosen; nothing when the browser was cancelled. UI thread only.
std::optional<std::string> RunFolderBrowser(const std::string& prompt, const std::string& startFolder);
