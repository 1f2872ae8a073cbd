#pragma once
// The language at start-up and after the Language dialog: loading the file named in the settings (falling
// back to the built-in English), the language category and tag character rule that follow from its
// culture, and the screen and print fonts that it names.

#include <string>

class QFont;
class QWidget;

// Settings entry holding the language file's full path; empty means the built-in texts.
inline constexpr const char* kLanguageSection = "LanguageFilePath";
inline constexpr const char* kLanguageEntry = "Language";

// Once at start-up, before the main window exists: loads the file of the settings, or the built-in texts
// when that fails, so the program always starts with a language.
void InitLanguage();

// Clears the texts and loads the file ("" for the built-in texts): sets the language category and the tag
// character rule (Cyrillic for a file of culture "ru") and stores the path in the settings. False when the
// file cannot be loaded: the texts are then English and the settings keep their value.
bool LoadLanguageFile(const std::string& path);

// Gives the dialog and all its descendants the screen font, when a file named one.
void ApplyLanguageFont(QWidget* dialog);

// Recreates each font whose face differs from the name the language file gave (share/ui/LanguageFile.h).
void UpdateLanguageFonts();
// Fixed-pitch fonts of 11 pixels, normal weight; the face name is cut to 31 characters.
void CreateScreenFont(const std::string& faceName);
void CreatePrintFont(const std::string& faceName);

// The fonts; null before the first load.
const QFont* ScreenFont();
const QFont* PrintFont();
