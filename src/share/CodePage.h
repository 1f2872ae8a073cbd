#pragma once
// Cultures, code pages and the language category.
//
// Every text of the program is Unicode (UTF-8). Only radio tag text is handled in a single-byte display code
// page, because the tag character rules map those bytes to the radio's codes: Windows-1251 while the
// Cyrillic rule is active, Windows-1252 otherwise. The conversions below serve the tag cells and fields.

#include "core/CodeTextRow.h"

#include <string>
#include <string_view>
#include <vector>

// Culture name -> ANSI code page (0 for cultures without one), in the order of the system's culture list.
// Look-ups take the first row whose name matches without regard to case, so "sr-SP" gives 1250 and
// "az-AZ" and "uz-UZ" 1254.
extern const std::vector<CodeTextRow> CultureCodePageTable;

// The code page of the culture's first row; -1 when no row names it.
int FindCultureCodePage(std::string_view culture);

// The culture that the built-in English texts report.
inline constexpr const char* kBuiltInCulture = "en-us";

// True when texts of the culture come out right on a system of that ANSI code page: always for the
// built-in culture exactly as "en-us"; otherwise when the culture's table code page equals it (a culture
// not in the table gives false).
bool IsCultureCompatible(int codePage, std::string_view culture);

// The language category of the loaded file: 1 "ja", 2 "zh", 3 "ru", 255 anything else (also "en-us" and
// regional names such as "ru-RU").
enum LanguageCategory : int {
    kLanguageJapanese = 1,
    kLanguageChinese = 2,
    kLanguageRussian = 3,
    kLanguageOther = 255,
};
extern int g_languageCategory;
void SetLanguageCategory(std::string_view culture);

// The system's ANSI code page here: the table code page of the locale's language ("ru_RU.UTF-8" tries
// "ru-RU", then "ru"); 1252 when the locale names no language with a code page ("C", "POSIX", empty, a
// culture without one).
int CodePageForLocaleName(std::string_view localeName);
// CodePageForLocaleName of LC_ALL, or of LANG when LC_ALL is unset or empty.
int SystemAnsiCodePage();

// Single-byte code pages we convert: Windows-1252 (Western) and Windows-1251 (Cyrillic). Any other code page
// number converts as 1252.
constexpr int kCodePageWestern = 1252;
constexpr int kCodePageCyrillic = 1251;

// Bytes of the code page -> UTF-8. Bytes the code page leaves undefined map to the C1 control of the same
// value, so every byte string survives a round trip.
std::string CodePageToUtf8(int codePage, std::string_view bytes);
// UTF-8 -> bytes of the code page; a character the code page lacks (or a broken UTF-8 sequence) becomes '?'.
std::string Utf8ToCodePage(int codePage, std::string_view text);

// The display code page of tag text: 1251 while the Cyrillic tag rule is active, else 1252.
int TagDisplayCodePage();
// Tag display bytes <-> UTF-8 in the tag display code page.
std::string TagTextToUtf8(std::string_view displayBytes);
std::string TagTextFromUtf8(std::string_view text);
