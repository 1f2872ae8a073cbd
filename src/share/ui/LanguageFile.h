#pragma once
// Language files and the localisation of windows with their texts.
//
// A language file is XML: a root element of any name with the attributes "screenfont", "printfont" and
// "xml:lang" (the culture), grouping elements of any name under it, and under those one element per text
// named "RID_" followed by the decimal text id, holding "string" (screen text), "print" (print text) and
// "base" (the English text it replaces) children. Repeated children of one kind are joined with CR LF; an
// id may appear in several elements (anywhere), each one an item of that id.

#include "image/OptionTable.h"

#include <string>

class QListWidget;
class QMenu;
class QWidget;

// The form id of the popup value picker, whose list texts are localised under its list's control id.
constexpr int kPopupListFormId = 227;

inline constexpr const char* kDefaultLanguageFont = "Courier New";

// Face names of the screen and print fonts the file names: "Courier New" until a file names others. The
// language start-up (share/ui/LanguageStartup.h) makes the fonts from them.
extern std::string g_screenFontName;
extern std::string g_printFontName;

// Loads the file's texts into the text map (share/LanguageText.h) and its font names. An empty path means
// the built-in English texts with "Courier New" fonts. False, with nothing changed, when the file cannot be
// read or is not well-formed XML.
bool ParseLanguageFile(const std::string& path);

// The file's culture ("xml:lang" of the root): "en-us" for the empty path (the built-in texts); empty when
// the file cannot be read or names none.
std::string GetLanguageFileCulture(const std::string& path);

// Localises the window's current text (a label, a button, a group box title, a window's caption) under the
// text id (group, form, control) and sets it unless the result is empty. Texts are shown as plain text.
void LocalizeWindowText(QWidget* window, int controlId, int formId, int group);

// Localises the menu's item texts under one text id, keeping each item's accelerator text (after a tab);
// with recurse, its submenus first. Separators and items whose command id (the action's data) is 0 keep
// their text.
void LocalizeMenu(QMenu* menu, int textId, bool recurse);

// Localises the table under (group, popup form, list control id) and fills the list with the rows that have
// a text, each carrying its value as item data (Qt::UserRole); selects the row of the current value, or
// the first entry when no row has it.
void FillPopupListBox(QListWidget* list, int listControlId, int group, ST_DISPDATA* table, int currentValue);
