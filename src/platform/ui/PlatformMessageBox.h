#pragma once
// The program's message box: the text of a string id with appended text, run through RunModal so a test's
// responder answers it by string id. Installed as the core's message hook, it serves the window-free code
// too; a call from a worker thread waits for the UI thread to show the box and answer, so worker code sees
// the same synchronous call as the UI thread does.

#include <memory>
#include <string>

class QMessageBox;
class QWidget;

// Shows LoadLanguageString(stringId) followed by the appended text with the buttons and icon of the
// flags; returns the button pressed (IDOK, IDCANCEL, IDYES, IDNO). Any thread.
int PlatformMessageBox(int stringId, const std::string& appendedText, unsigned flags);

// A message box over `owner` with a caption of its own, run through RunModal keyed by `stringId` (the text is
// given whole). UI thread. An empty caption shows the application's name.
int RunMessageBox(QWidget* owner, int stringId, const std::string& text, const std::string& caption,
                  unsigned flags);

// The box those runs show, not yet shown. Its text and caption are plain text: a file name or a language
// text that looks like markup is shown as it stands.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const std::string& text,
                                              const std::string& caption, unsigned flags);

// Makes PlatformMessageBox the core's message hook.
void InstallPlatformMessageHook();
