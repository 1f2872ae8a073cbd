/*
 * Converts between culture names, code page numbers, tag display bytes and UTF-8. Culture look-ups
 * scan one table, built during static initialisation, from top to bottom; the locale functions
 * fall back to Western when that scan yields no usable page. Both conversions use a 128-entry
 * table for bytes 0x80-0xFF and pass ASCII through unchanged. The tag functions pick that table
 * from the active tag character rule at the moment of the call, so bytes must be converted back
 * under the same rule that produced them.
 */
#include "share/CodePage.h"

#include "core/TagCharRule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

// Gives each name its own row with the shared code page, keeping the order of the list.
std::vector<CodeTextRow> Rows(int codePage, std::initializer_list<const char*> names)
{
    std::vector<CodeTextRow> rows;
    for (const char* name : names)
        rows.push_back({codePage, name});
    return rows;
}

std::vector<CodeTextRow> BuildCultureTable()
{
    // In the order of the system's culture list; only the order of the names listed twice matters.
    const std::vector<CodeTextRow> parts[] = {
        Rows(1256, {"ar", "ar-SA", "ar-IQ", "ar-EG", "ar-LY", "ar-DZ", "ar-MA", "ar-TN", "ar-OM", "ar-YE",
                    "ar-SY", "ar-JO", "ar-LB", "ar-KW", "ar-AE", "ar-BH", "ar-QA"}),
        Rows(1251, {"bg", "bg-BG"}),
        Rows(1252, {"ca", "ca-ES"}),
        Rows(936, {"zh-CHS"}),
        Rows(950, {"zh-TW"}),
        Rows(936, {"zh-CN"}),
        Rows(950, {"zh-HK"}),
        Rows(936, {"zh-SG"}),
        Rows(950, {"zh-MO", "zh-CHT"}),
        Rows(1250, {"cs", "cs-CZ"}),
        Rows(1252, {"da", "da-DK", "de", "de-DE", "de-CH", "de-AT", "de-LU", "de-LI"}),
        Rows(1253, {"el", "el-GR"}),
        Rows(1252, {"en", "en-US", "en-GB", "en-AU", "en-CA", "en-NZ", "en-IE", "en-ZA", "en-JM", "en-CB",
                    "en-BZ", "en-TT", "en-ZW", "en-PH"}),
        Rows(1252,
             {"es",    "es-MX", "es-ES", "es-GT", "es-CR", "es-PA", "es-DO", "es-VE", "es-CO", "es-PE",
              "es-AR", "es-EC", "es-CL", "es-UY", "es-PY", "es-BO", "es-SV", "es-HN", "es-NI", "es-PR"}),
        Rows(1252, {"fi", "fi-FI", "fr", "fr-FR", "fr-BE", "fr-CA", "fr-CH", "fr-LU", "fr-MC"}),
        Rows(1255, {"he", "he-IL"}),
        Rows(1250, {"hu", "hu-HU"}),
        Rows(1252, {"is", "is-IS", "it", "it-IT", "it-CH"}),
        Rows(932, {"ja", "ja-JP"}),
        Rows(949, {"ko", "ko-KR"}),
        Rows(1252, {"nl", "nl-NL", "nl-BE", "no", "nb-NO", "nn-NO"}),
        Rows(1250, {"pl", "pl-PL"}),
        Rows(1252, {"pt", "pt-BR", "pt-PT"}),
        Rows(1250, {"ro", "ro-RO"}),
        Rows(1251, {"ru", "ru-RU"}),
        Rows(1250, {"hr", "hr-HR", "sr-SP"}),
        Rows(1251, {"sr-SP"}),
        Rows(1250, {"sk", "sk-SK", "sq", "sq-AL"}),
        Rows(1252, {"sv", "sv-SE", "sv-FI"}),
        Rows(874, {"th", "th-TH"}),
        Rows(1254, {"tr", "tr-TR"}),
        Rows(1256, {"ur", "ur-PK"}),
        Rows(1252, {"id", "id-ID"}),
        Rows(1251, {"uk", "uk-UA", "be", "be-BY"}),
        Rows(1250, {"sl", "sl-SI"}),
        Rows(1257, {"et", "et-EE", "lv", "lv-LV", "lt", "lt-LT"}),
        Rows(1256, {"fa", "fa-IR"}),
        Rows(1258, {"vi", "vi-VN"}),
        Rows(0, {"hy", "hy-AM"}),
        Rows(1254, {"az", "az-AZ"}),
        Rows(1251, {"az-AZ"}),
        Rows(1252, {"eu", "eu-ES"}),
        Rows(1251, {"mk", "mk-MK"}),
        Rows(1252, {"af", "af-ZA"}),
        Rows(0, {"ka", "ka-GE"}),
        Rows(1252, {"fo", "fo-FO"}),
        Rows(0, {"hi", "hi-IN"}),
        Rows(1252, {"ms", "ms-MY", "ms-BN"}),
        Rows(1251, {"kk", "kk-KZ", "ky", "ky-KZ"}),
        Rows(1252, {"sw", "sw-KE"}),
        Rows(1254, {"uz", "uz-UZ"}),
        Rows(1251, {"uz-UZ", "tt", "tt-RU"}),
        Rows(0, {"pa", "pa-IN", "gu", "gu-IN", "ta", "ta-IN", "te", "te-IN", "kn", "kn-IN", "mr", "mr-IN",
                 "sa", "sa-IN"}),
        Rows(1251, {"mn", "mn-MN"}),
        Rows(1252, {"gl", "gl-ES"}),
        Rows(0, {"kok", "kok-IN", "syr", "syr-SY", "div", "div-MV"}),
        Rows(1250, {"sr"}),
        Rows(936, {"zh"}),
    };
    // The parts are joined strictly in order, since a look-up stops at the first match: moving the
    // 1251 row of "sr-SP" ahead of the 1250 one would change its result.
    std::vector<CodeTextRow> table;
    for (const std::vector<CodeTextRow>& part : parts)
        table.insert(table.end(), part.begin(), part.end());
    return table;
}

// Folds only A-Z and ignores the process locale, so a look-up gives the same answer under every
// system language.
char AsciiLower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first: std::equal takes no end for b and would read past a
    // shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

struct CategoryName {
    const char* culture;
    int category;
};

// Only these whole names match, without regard to case; "zh-CN" therefore ends up in the default
// category.
constexpr CategoryName kCategories[] = {
    {"en-us", kLanguageOther}, {"ja", kLanguageJapanese}, {"zh", kLanguageChinese}, {"ru", kLanguageRussian}};

// Unicode of the bytes 0x80-0xFF. Bytes the code page leaves undefined keep their own value (C1 controls).
using UpperHalf = std::array<char16_t, 128>;

// Indexed by byte - 0x80: byte 0x80 is entry 0, U+20AC. From 0xA0 up each byte equals its Unicode
// value.
constexpr UpperHalf kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr UpperHalf BuildWindows1251()
{
    constexpr char16_t kFirst64[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
        0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
        0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
        0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
        0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    };
    // Entry i stands for byte 0x80 + i. Byte 0xE0 is entry 96 and gets 0x0410 + 32 = U+0430.
    UpperHalf table{};
    for (int i = 0; i < 64; ++i)
        table[i] = kFirst64[i];
    // 0xC0-0xFF: the 64 letters from U+0410 to U+044F in order.
    for (int i = 64; i < 128; ++i)
        table[i] = static_cast<char16_t>(0x0410 + (i - 64));
    return table;
}

constexpr UpperHalf kWindows1251 = BuildWindows1251();

const UpperHalf& UpperHalfOf(int codePage)
{
    return codePage == kCodePageCyrillic ? kWindows1251 : kWindows1252;
}

// The lead byte carries the length mark and the highest bits, each later byte six more. U+20AC
// takes three bytes: 0xE2, 0x82, 0xAC.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Cannot collide with a decoded character, because the longest form read below yields at most 21
// bits.
constexpr char32_t kBadSequence = 0xFFFFFFFF;

// Decodes one UTF-8 character at position and advances past it; kBadSequence for a broken sequence (one
// byte is consumed then, so decoding resumes at the next byte).
char32_t DecodeUtf8(std::string_view text, std::size_t& position)
{
    // The caller must ensure that position is inside the text. Advancing before any check
    // guarantees progress, so a caller's loop ends even on broken input.
    const auto lead = static_cast<std::uint8_t>(text[position++]);
    if (lead < 0x80)
        return lead;
    int length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        code = lead & 0x07;
    } else {
        return kBadSequence;
    }
    // A sequence cut off by the end of the text is refused before its bytes are read. For a final
    // 0xE2 0x82, the lead fails here and 0x82 then fails as a lead itself, giving two bad results.
    if (position + length > text.size())
        return kBadSequence;
    for (int i = 0; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[position + i]);
        if ((next & 0xC0) != 0x80)
            return kBadSequence;
        // Each continuation byte adds six bits: 0xD0 0x96 starts as 0x10 and becomes 0x400 | 0x16
        // = U+0416.
        code = (code << 6) | (next & 0x3F);
    }
    // Moved only once all continuation bytes have been checked, so a failure above leaves position
    // just after the lead.
    position += length;
    return code;
}

// Searches the table backwards from character to byte. U+0416 is entry 70 of the Cyrillic table
// and gives 0xC6; the Western table lacks it and gives '?'. A real '?' gives the same byte, so a
// caller that must tell them apart has to look at its input.
char EncodeChar(const UpperHalf& table, char32_t code)
{
    if (code < 0x80)
        return static_cast<char>(code);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i] == code)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

// Filled at run time during static initialisation, so initialisers in other source files must not
// rely on it.
const std::vector<CodeTextRow> CultureCodePageTable = BuildCultureTable();

int g_languageCategory = kLanguageOther;

// A result of 0 means a known culture without an ANSI code page, -1 an unknown name. Callers that
// need a usable page must test for more than 0.
int FindCultureCodePage(std::string_view culture)
{
    for (const CodeTextRow& row : CultureCodePageTable)
        if (EqualsIgnoringCase(row.text, culture))
            return row.code;
    return -1;
}

bool IsCultureCompatible(int codePage, std::string_view culture)
{
    // This comparison is case-sensitive: "en-US" falls through to the table and is compatible with
    // 1252 only.
    if (culture == kBuiltInCulture)
        return true;
    return FindCultureCodePage(culture) == codePage;
}

void SetLanguageCategory(std::string_view culture)
{
    // Reset first, so that a culture without a category does not keep the one of the previous
    // file.
    g_languageCategory = kLanguageOther;
    for (const CategoryName& name : kCategories)
        if (EqualsIgnoringCase(name.culture, culture))
            g_languageCategory = name.category;
}

int CodePageForLocaleName(std::string_view localeName)
{
    // "ll_CC.charset@modifier": the culture is "ll-CC", its language "ll".
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    std::string culture(name);
    std::replace(culture.begin(), culture.end(), '_', '-');
    const std::string language = culture.substr(0, culture.find('-'));
    // The full culture goes first because a region can differ from its language: "zh_TW" gives
    // 950, while "zh" alone gives 936. "sr_RS" has no row and falls back to "sr", 1250.
    for (const std::string& candidate : {culture, language}) {
        const int codePage = candidate.empty() ? -1 : FindCultureCodePage(candidate);
        // Passes over both -1 and 0, so "hi_IN", whose rows hold 0, ends at the Western default.
        if (codePage > 0)
            return codePage;
    }
    return kCodePageWestern;
}

int SystemAnsiCodePage()
{
    const char* all = std::getenv("LC_ALL");
    const char* lang = std::getenv("LANG");
    const char* name = all != nullptr && all[0] != '\0' ? all : lang;
    // A string_view must not be built from a null pointer, so an unset LANG is passed as an empty
    // name, which gives 1252.
    return CodePageForLocaleName(name != nullptr ? name : "");
}

std::string CodePageToUtf8(int codePage, std::string_view bytes)
{
    const UpperHalf& table = UpperHalfOf(codePage);
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // index outside the table.
        const auto byte = static_cast<std::uint8_t>(ch);
        AppendUtf8(out, byte < 0x80 ? byte : table[byte - 0x80]);
    }
    return out;
}

// Every decoded character or broken byte yields exactly one output byte, so the result is never
// longer than the input and the reservation suffices. The tag character check in the edit field
// rules relies on this one-to-one count.
std::string Utf8ToCodePage(int codePage, std::string_view text)
{
    const UpperHalf& table = UpperHalfOf(codePage);
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const char32_t code = DecodeUtf8(text, position);
        out.push_back(code == kBadSequence ? '?' : EncodeChar(table, code));
    }
    return out;
}

// Compares the rule's address, not its content. The same byte 0xC0 reads as U+0410 under the
// Cyrillic rule and as U+00C0 otherwise.
int TagDisplayCodePage()
{
    return g_activeTagCharRule == &GetCyrillicTagCharRule() ? kCodePageCyrillic : kCodePageWestern;
}

std::string TagTextToUtf8(std::string_view displayBytes)
{
    return CodePageToUtf8(TagDisplayCodePage(), displayBytes);
}

std::string TagTextFromUtf8(std::string_view text)
{
    return Utf8ToCodePage(TagDisplayCodePage(), text);
}
