#include "core/TagCharRule.h"

#include <mutex>
#include <string_view>

namespace {

constexpr std::string_view kDefaultSigns = "_ <>+-*/%=:";
constexpr std::string_view kCyrillicSigns = "[]_ %<>*+-/";

// Upper-casing is done here rather than by the C library so that the text a tag shows does not depend on the
// process locale.
constexpr bool IsAsciiLower(TagChar ch)
{
    return ch >= 'a' && ch <= 'z';
}
constexpr bool IsAsciiAlnum(TagChar ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || IsAsciiLower(ch);
}
constexpr TagChar AsciiUpper(TagChar ch)
{
    return IsAsciiLower(ch) ? static_cast<TagChar>(ch - 0x20) : ch;
}

// A letter, a digit or one of the signs; the sign test must not match the string's terminator.
bool IsAsciiTagChar(TagChar ch, std::string_view signs)
{
    return ch <= 0x7F && (IsAsciiAlnum(ch) || signs.find(static_cast<char>(ch)) != std::string_view::npos);
}

// The Cyrillic alphabet in Windows-1251 and in the radio: runs of letters whose capitals, small letters and
// radio codes are consecutive. IO stands apart from the rest in Windows-1251 but not in the radio.
struct CyrillicLetterRun {
    std::uint8_t capital;
    std::uint8_t small;
    int count;
    std::uint8_t radio;
};

constexpr CyrillicLetterRun kCyrillicLetters[] = {
    {0xC0, 0xE0, 6, 0x80},  // A to IE
    {0xA8, 0xB8, 1, 0x86},  // IO
    {0xC6, 0xE6, 26, 0x87}, // ZHE to YA
};

TagChar Windows1251Upper(TagChar ch)
{
    for (const CyrillicLetterRun& run : kCyrillicLetters)
        if (ch >= run.small && ch < run.small + run.count)
            return static_cast<TagChar>(run.capital + (ch - run.small));
    return AsciiUpper(ch);
}

constinit DefaultTagCharRule s_defaultTagCharRule;
constinit CyrillicTagCharRule s_cyrillicTagCharRule;

} // namespace

const MultiLangTagCharRule* g_activeTagCharRule = &s_defaultTagCharRule;

TagChar MultiLangTagCharRule::ShownChar(std::uint8_t radio) const
{
    const TagChar ch = FromRadioChar(radio);
    if (ch == 0)
        return 0;
    const bool heldAsIs = NormalizeChar(ch) == ch && ToRadioChar(ch) == radio;
    return heldAsIs ? ch : kTagBlank;
}

std::string MultiLangTagCharRule::FromRadioString(const std::uint8_t* bytes, int count) const
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const TagChar ch = ShownChar(bytes[i]);
        if (ch == 0)
            break;
        tag_detail::AppendTagChar(text, ch);
    }
    return text;
}

bool DefaultTagCharRule::IsValidChar(TagChar ch) const
{
    return IsAsciiTagChar(ch, kDefaultSigns);
}

TagChar DefaultTagCharRule::NormalizeChar(TagChar ch) const
{
    return IsValidChar(ch) ? AsciiUpper(ch) : kTagBlank;
}

TagChar DefaultTagCharRule::ToRadioChar(TagChar ch) const
{
    return ch;
}

TagChar DefaultTagCharRule::FromRadioChar(std::uint8_t radio) const
{
    return radio;
}

bool CyrillicTagCharRule::IsValidChar(TagChar ch) const
{
    if (ch > 0xFF)
        return false;
    if (ch > 0x7F)
        return toRadio[ch] != 0;
    return IsAsciiTagChar(ch, kCyrillicSigns);
}

TagChar CyrillicTagCharRule::NormalizeChar(TagChar ch) const
{
    return IsValidChar(ch) ? Windows1251Upper(ch) : kTagBlank;
}

TagChar CyrillicTagCharRule::ToRadioChar(TagChar ch) const
{
    return ch <= 0xFF && toRadio[ch] != 0 ? toRadio[ch] : ch;
}

TagChar CyrillicTagCharRule::FromRadioChar(std::uint8_t radio) const
{
    return fromRadio[radio] != 0 ? fromRadio[radio] : radio;
}

void InitCyrillicTagCharRule()
{
    static std::once_flag filled;
    std::call_once(filled, [] {
        for (const CyrillicLetterRun& run : kCyrillicLetters) {
            for (int i = 0; i < run.count; ++i) {
                const auto radio = static_cast<std::uint8_t>(run.radio + i);
                s_cyrillicTagCharRule.toRadio[run.capital + i] = radio;
                s_cyrillicTagCharRule.toRadio[run.small + i] = radio;
                s_cyrillicTagCharRule.fromRadio[radio] = static_cast<std::uint8_t>(run.capital + i);
            }
        }
    });
}

const DefaultTagCharRule& GetDefaultTagCharRule()
{
    return s_defaultTagCharRule;
}

const CyrillicTagCharRule& GetCyrillicTagCharRule()
{
    InitCyrillicTagCharRule();
    return s_cyrillicTagCharRule;
}
