#pragma once
// Vocamint's help: one non-modal window showing "Vocamint.html" from the program folder.
#include <string>

class QTextBrowser;
class QWidget;

// Shows the page in the help window, creating the window on first use; a missing page is named in it.
QTextBrowser& ShowVocamintHelp(QWidget* owner, const std::string& pagePath);
// "Vocamint.html" in the program folder.
std::string VocamintHelpPath();
