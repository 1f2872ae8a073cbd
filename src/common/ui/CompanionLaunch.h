#pragma once
// Starting the companion programs from the program folder: Brelm, the firmware writer (from the main
// window's Firmware Update), and Vocamint, the announcement phrase editor (from the channel announcement
// page). Each gets the option of the access level ("", "-eng", "-manu") as its one argument. One launch of
// each program at a time: a request while the previous one still runs does nothing. The launch never
// waits: the program runs on its own and RD482 hears when it ends. Closing RD482 leaves it running (a
// firmware write must never be cut off).
//
// Brelm is told the port to use through the COM_PORT entry of its settings file, and RD482's main window
// is minimised while Brelm runs and restored when it ends (unless the person restored it already).
// UI thread only.

#include <string>

class QWidget;

// The command-line option of the access level; empty for the normal level.
std::string CompanionOption(int accessLevel);

// Starts Brelm with `owner` minimised while it runs. A missing program is named in a message.
void StartBrelm(QWidget* owner);
// Whether the Vocamint program is in the program folder.
bool IsVocamintPresent();
// Whether a Vocamint already runs for this program folder (its single-instance socket answers). The open
// editor is not asked to come forward.
bool FindVocamintWindow();
// Starts Vocamint unless one runs already. A missing program is named in a message.
void StartVocamint(QWidget* owner);

// Whether a launch of the program is in progress: from the accepted request until the program ended.
bool IsBrelmRunning();
bool IsVocamintRunning();
