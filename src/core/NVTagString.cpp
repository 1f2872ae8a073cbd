#include "core/NVTagString.h"

#include "core/TagCharRule.h"

#include <utility>

// Every byte of a display text is one character: only single-byte code pages are supported.

std::string NormalizeTagText(const std::string& text)
{
    const MultiLangTagCharRule& rule = *g_activeTagCharRule;
    std::string normalized;
    normalized.reserve(text.size());
    for (const char c : text)
        tag_detail::AppendTagChar(normalized, rule.NormalizeChar(static_cast<std::uint8_t>(c)));
    return normalized;
}

NVTagString::NVTagString(std::string text, std::vector<std::uint8_t> bytes)
    : text(std::move(text)), bytes(std::move(bytes))
{
}

// A longer text is cut at the width (a double-byte character could be cut in half); a shorter one is padded
// with blanks, which is how the radio shows an unused position.
std::vector<std::uint8_t> NVTagString::BuildBytes(const std::string& normalizedText, int width)
{
    const MultiLangTagCharRule& rule = *g_activeTagCharRule;
    std::vector<std::uint8_t> radio;
    radio.reserve(normalizedText.size());
    for (const char c : normalizedText)
        tag_detail::AppendTagChar(radio, rule.ToRadioChar(static_cast<std::uint8_t>(c)));
    if (width >= 0)
        radio.resize(static_cast<std::size_t>(width), static_cast<std::uint8_t>(kTagBlank));
    return radio;
}

NVTagString NVTagString::FromText(const std::string& text)
{
    std::string normalized = NormalizeTagText(text);
    std::vector<std::uint8_t> radio = BuildBytes(normalized, kNaturalTagWidth);
    return NVTagString(std::move(normalized), std::move(radio));
}

NVTagString NVTagString::FromText(const std::string& text, int width)
{
    std::vector<std::uint8_t> radio = BuildBytes(NormalizeTagText(text), width);
    std::string shown = g_activeTagCharRule->FromRadioString(radio.data(), static_cast<int>(radio.size()));
    return NVTagString(std::move(shown), std::move(radio));
}

NVTagString NVTagString::FromBytes(int count, const std::uint8_t* bytes)
{
    std::vector<std::uint8_t> radio;
    if (count > 0)
        radio.assign(bytes, bytes + count);
    std::string shown = g_activeTagCharRule->FromRadioString(radio.data(), static_cast<int>(radio.size()));
    return NVTagString(std::move(shown), std::move(radio));
}
