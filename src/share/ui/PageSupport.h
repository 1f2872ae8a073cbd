#pragma once
// What every page, pane and dialog shares: remembering window, bar and splitter layout in the settings,
// localising a dialog, simple control texts, the clipboard and the file dialogs'
// start folder. Layout goes through the installed settings store (share/ProfileStore.h) under a section the
// caller names; the stored texts and their arithmetic are in share/WindowPlacement.h. UI thread only.

#include "platform/ui/ContextHelp.h"
#include "platform/ui/ControlTable.h"
#include "share/WindowPlacement.h"

#include <QRect>

#include <functional>
#include <span>
#include <string>

class ControlPane;
class DialogWindow;
class QFileDialog;
class QWidget;
class TableDialog;

// --- Layout -------------------------------------------------------------------------------------------

// A placement is the window's inner rectangle (without caption and borders), saved and restored as such:
// the frame is not known until the window is shown, and a frame size restored as an inner one would grow
// the window by its frame at every opening.
//
// Writes "Position" (flag kPlacementPosition) and "Size" (kPlacementSize) of the window's inner rectangle;
// a maximised window's are those it has when it is not maximised.
void SaveWindowPlacement(const std::string& section, const QWidget* window, unsigned flags);
// Applies the stored "Position" and "Size" to the (inner) rectangle, enforces the minimum size and keeps
// the rectangle on the primary screen's work area.
void LoadWindowPlacement(const std::string& section, QRect& rect, unsigned flags, int minWidth,
                         int minHeight);
// Gives the window the rectangle LoadWindowPlacement makes of the one it has now; false when the settings
// changed nothing.
bool RestoreWindowPlacement(const std::string& section, QWidget* window, unsigned flags, int minWidth,
                            int minHeight);
// The inner size the window can have on the work area beside its frame (the frame counts once the window
// is shown).
QSize InnerSizeOnWorkArea(const QWidget* window, const QRect& workArea);
// Cuts the window to that size and moves its frame onto the work area, so all of it can be reached.
void FitWindowOnWorkArea(QWidget* window, const QRect& workArea);
// Centres the window (at its present size, framed like its owner) over its owner, kept on the primary
// screen's work area.
void PlaceOverOwner(QWidget* window, const QWidget* owner);
// Places a window that is not shown yet and that a window manager will frame: at the inner rectangle stored
// under section (where the window was when it last went), else centred over its owner (the work area's
// centre without one). Its frame, taken like its owner's, lies inside the primary screen's work area, cut
// to it where larger, so its title bar can always be reached. The window is placed by its inside; move it
// later by its inside too (setGeometry), never by its frame's corner.
void PlaceNewWindow(QWidget* window, const QWidget* owner, const std::string& section);
// Writes the help window's width and height as "X" and "Y" under "HelpScreen".
void SaveHelpScreenSize(const QWidget* window);

void SaveBarPosition(const BarPosition& values, const std::string& section);
BarPosition LoadBarPosition(const std::string& section, const BarPosition& defaults);
void SaveSplitterPosition(const SplitterPosition& values, const std::string& section);
SplitterPosition LoadSplitterPosition(const std::string& section, const SplitterPosition& defaults);

// --- Dialogs and controls -----------------------------------------------------------------------------

// Gives the dialog the language's screen font and its texts: the caption under control id 0, then every
// control of the table with an id of 1 or more and a text of its own (labels, units, buttons, group boxes)
// under its own id. A field's content is the user's and is never replaced.
void LocalizeDialog(QWidget* dialog, ControlPane& controls, std::span<const ControlRow> table, int formId,
                    int group);
void LocalizeDialog(TableDialog& dialog, std::span<const ControlRow> table, int formId, int group);

void SetControlText(DialogWindow& dialog, int controlId, const std::string& text);
// The number in decimal followed by the suffix.
void SetControlNumberText(DialogWindow& dialog, int controlId, int number, const std::string& suffix);

// --- Clipboard and files ------------------------------------------------------------------------------

// Replaces the clipboard's content with the text; false when there is no clipboard.
bool CopyTextToClipboard(const std::string& text);
// The clipboard's text; empty when there is none.
std::string GetClipboardText();
// The folder of the path: everything up to its last '/', that included; empty when it has none.
std::string FileDialogFolder(const std::string& path);
// Starts the file dialog in the folder of the path (FileDialogFolder). The process's working directory is
// left alone.
void SetFileDialogFolder(const std::string& path, QFileDialog& dialog);
