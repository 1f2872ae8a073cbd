#pragma once
// Brelm's message boxes: the text of a string id with the caption Brelm gives it ("Error", "Complete" or
// "Brelm"). Installed as the core's message hook, so the write thread's messages get the same captions; a
// call from the write thread waits for the UI thread to show the box and answer.

#include <string>

class QWidget;

// Shows LoadLanguageString(stringId) followed by the appended text; returns the button pressed. Any thread.
int BrelmMessageBox(int stringId, const std::string& appendedText, unsigned flags);

// Makes BrelmMessageBox the core's message hook.
void InstallBrelmMessageHook();
