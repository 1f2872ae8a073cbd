#pragma once
// The Open and Save As file dialogs as modal runs. A test answers them like any dialog, by id: the chosen
// file goes into the file-name edit (control 1152) of the run's controls before the responder presses OK.

#include "platform/ui/ControlTable.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

enum FileDialogIds : int {
    kFileOpenDialogId = 57601,
    kFileSaveAsDialogId = 57604,
};
constexpr int kIdcFileName = 1152;

// The controls a test answers the Open and Save As dialogs through.
std::span<const ControlRow> FileDialogControls();

// Every member has a default, so options a caller leaves out give an Open dialog, never a save dialog that
// takes any name.
struct FileDialogOptions {
    int dialogId = kFileOpenDialogId;
    bool save = false;                 // a save dialog asks before it overwrites a file
    std::string defaultExtension = {}; // appended to a chosen name without one
    std::string filter = {};           // Qt form: "RD482 Files (*.R482 *.r482);;All files (*)"
    std::string startPath = {};        // the dialog starts in this file's folder; empty: the home folder
    std::string proposedName = {};     // the file name a save dialog offers
    // A file the caller will refuse with a message of its own: a save dialog returns it at once, before it
    // would ask to replace it, so the person never confirms a replacement that is then refused.
    std::function<bool(const std::string& path)> refuses = {};
};

// The chosen file's full path; nothing when the dialog was cancelled. UI thread only.
std::optional<std::string> RunFileDialog(const FileDialogOptions& options);
