#pragma once
// Tag character rules: which typed characters a radio tag (name) may hold, how each is normalised, and how it
// maps between the display character set of the PC and the radio's own character coding.
//
// The radio shows digits, capital Latin letters and a few signs, and in its Cyrillic variant capital Cyrillic
// letters at codes 0x80-0xA0. Exactly one rule is active at a time: the language loader switches
// g_activeTagCharRule to the Cyrillic rule for Russian and back to the default rule for every other language.
//
// Display text is a byte string in the display code page (the ANSI code page of the loaded language, so
// Windows-1251 bytes for Cyrillic). A character is passed as a 16-bit code: its byte value for a single-byte
// character; a double-byte code page would pass lead byte x 256 + trail byte. We support single-byte code
// pages only, so every byte of a display text is one character.

#include <array>
#include <cstdint>
#include <string>

using TagChar = std::uint16_t;

constexpr TagChar kTagBlank = 0x20;

class MultiLangTagCharRule {
public:
    virtual ~MultiLangTagCharRule() = default;
    // The character may stand in a tag.
    virtual bool IsValidChar(TagChar ch) const = 0;
    // The character as the tag will hold it; a blank for an invalid character.
    virtual TagChar NormalizeChar(TagChar ch) const = 0;
    // The radio code of a display character.
    virtual TagChar ToRadioChar(TagChar ch) const = 0;
    // The display text of count radio bytes, each through ShownChar. The text ends at a byte whose display
    // character is 0: display text travels as a C string, so anything after it could never be shown.
    virtual std::string FromRadioString(const std::uint8_t* bytes, int count) const;
    // The display character of a radio byte in a tag text: its FromRadioChar when the rule holds that
    // character as it stands and writes it back as the same byte; otherwise a blank, which is what writing
    // the tag back stores. So erased memory (0xFF), control codes and codes outside the radio's set read as
    // blanks instead of characters of the display code page that the radio never shows. 0 stays 0.
    TagChar ShownChar(std::uint8_t radio) const;
    // The display character of a radio code.
    virtual TagChar FromRadioChar(std::uint8_t radio) const = 0;
};

// Latin rule: ASCII letters, digits and the signs "_ <>+-*/%=:"; the radio codes are the characters
// themselves.
class DefaultTagCharRule : public MultiLangTagCharRule {
public:
    bool IsValidChar(TagChar ch) const override;
    TagChar NormalizeChar(TagChar ch) const override;
    TagChar ToRadioChar(TagChar ch) const override;
    TagChar FromRadioChar(std::uint8_t radio) const override;
};

// Cyrillic rule: ASCII letters, digits and the signs "[]_ %<>*+-/", plus the 66 Windows-1251 Cyrillic
// letters. The radio has capital letters only, so small letters map to the codes of their capitals.
class CyrillicTagCharRule : public DefaultTagCharRule {
public:
    bool IsValidChar(TagChar ch) const override;
    TagChar NormalizeChar(TagChar ch) const override;
    TagChar ToRadioChar(TagChar ch) const override;
    TagChar FromRadioChar(std::uint8_t radio) const override;

    // Display code -> radio code and radio code -> display code; 0 = no mapping. Filled by
    // InitCyrillicTagCharRule.
    std::array<std::uint8_t, 256> toRadio{};
    std::array<std::uint8_t, 256> fromRadio{};
};

// Fills the maps of the Cyrillic rule instance; later calls do nothing. Safe from any thread.
void InitCyrillicTagCharRule();

// The two rule instances, for switching g_activeTagCharRule. The Cyrillic one is initialised on first use.
const DefaultTagCharRule& GetDefaultTagCharRule();
const CyrillicTagCharRule& GetCyrillicTagCharRule();

// The active rule: the default rule until the language start-up switches it. Switched on the UI thread only,
// while no radio operation runs.
extern const MultiLangTagCharRule* g_activeTagCharRule;

namespace tag_detail {

// A character as bytes: 0 gives nothing, a code below 256 one byte, a larger code two bytes, high byte first.
template <typename Bytes> void AppendTagChar(Bytes& out, TagChar ch)
{
    if (ch == 0)
        return;
    if (ch > 0xFF)
        out.push_back(static_cast<typename Bytes::value_type>(ch >> 8));
    out.push_back(static_cast<typename Bytes::value_type>(ch & 0xFF));
}

} // namespace tag_detail
