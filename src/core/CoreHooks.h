#pragma once
// What the window-free code needs of the window system and of the running program, as hooks that the
// shell installs at start-up and tests replace: message boxes, the local clock, the program folder, the
// current document's image, and what windows below the shell ask of the document and the main window.
// Install hooks before any worker thread starts.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Message box buttons and icons, combined as the callers give them.
enum MessageBoxFlags : unsigned {
    kMbOk = 0x00,
    kMbOkCancel = 0x01,
    kMbYesNoCancel = 0x03,
    kMbYesNo = 0x04,
    kMbRetryCancel = 0x05,
    kMbIconError = 0x10,
    kMbIconQuestion = 0x20,
    kMbIconWarning = 0x30,
    kMbIconInformation = 0x40,
    kMbCaptionError = 0x100, // the box is captioned with the language text "Error", not the program's name
};
constexpr unsigned kMbButtonMask = 0x0F;

// The button that closed a message box.
enum MessageBoxResult : int { kIdOk = 1, kIdCancel = 2, kIdRetry = 4, kIdYes = 6, kIdNo = 7 };

struct LocalTime {
    int year;   // e.g. 2012
    int month;  // 1-12
    int day;    // 1-31
    int hour;   // 0-23
    int minute; // 0-59
    int second; // 0-59
    int millisecond;
};

using MessageHook = std::function<int(int stringId, const std::string& appendedText, unsigned flags)>;
using LocalTimeHook = std::function<std::optional<LocalTime>()>;
using ProgramFolderHook = std::function<std::string()>;
using DocumentImageHook = std::function<std::uint8_t*()>;

// Installing an empty function restores the built-in behaviour. The message hook returns the one it
// replaces, so a temporary hook can put the program's back.
MessageHook SetMessageHook(MessageHook hook);
void SetLocalTimeHook(LocalTimeHook hook);
void SetProgramFolderHook(ProgramFolderHook hook);
void SetDocumentImageHook(DocumentImageHook hook);

// Shows the text of the string id followed by the appended text; returns the button pressed. Without a
// hook the message goes to standard error and the answer is the box's safe default (OK for a plain box,
// otherwise No or Cancel).
int ShowMessage(int stringId, const std::string& appendedText, unsigned flags);

// The local date and time; nothing when the clock cannot be read.
std::optional<LocalTime> ReadLocalTime();

// The folder of the running executable, without a trailing separator; empty when it cannot be found.
std::string ExecutableFolder();

// The image of the current document; null when there is none. UI thread only: the thread that installed
// the document hook. A call from any other thread stops the program.
std::uint8_t* CurrentDocumentImage();

// What windows below the shell ask of the running program: mark the current document modified, reload every
// pane of the main window from the document's image, ask whether the document's unsaved changes may be
// replaced (after offering to save them), and the application object's Serial Write Check (the Marketing
// page sets it; the radio operations read it). Without them nothing is marked or reloaded, the changes may
// be replaced, and the check reads false and keeps nothing. UI thread only.
struct ShellHooks {
    std::function<void()> markDocumentModified;
    std::function<void()> refreshDocumentViews;
    std::function<bool()> querySaveDocumentChanges;
    bool* serialWriteCheck = nullptr;
};
void SetShellHooks(ShellHooks hooks);
void MarkDocumentModified();
void RefreshDocumentViews();
bool QuerySaveDocumentChanges();
bool SerialWriteCheck();
void SetSerialWriteCheck(bool checked);
