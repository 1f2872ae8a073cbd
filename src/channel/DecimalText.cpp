/*
 * Reads typed decimal numbers as scaled integers, digit by digit, so that no binary fraction is
 * involved. ParseDecimal demands that the whole text is a number, while ParseLeadingDecimal first
 * cuts the text down to its numeric start.
 */
#include "channel/DecimalText.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsDecimalPoint(char c)
{
    return c == '.' || c == ',';
}

} // namespace

std::optional<std::int64_t> ParseDecimal(const std::string& text, int decimals)
{
    std::int64_t whole = 0;
    int fractionDigits = 0;
    bool point = false, digits = false, roundUp = false;
    for (char c : text) {
        if (IsDecimalPoint(c)) {
            if (point)
                return std::nullopt;
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            if (!point || fractionDigits < decimals) {
                // Tested before each multiplication, so a long row of digits is refused before it
                // can overflow.
                if (whole > 100000000000LL)
                    return std::nullopt;
                whole = whole * 10 + (c - '0');
                fractionDigits += point ? 1 : 0;
            } else if (fractionDigits++ == decimals) {
                // Only the first digit past the wanted decimals decides the rounding: "146.525"
                // with 2 decimals gives 14653.
                roundUp = c >= '5';
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    // Missing decimals are filled with zeros: "146.5" with 5 decimals becomes 14650000.
    for (int i = std::min(fractionDigits, decimals); i < decimals; ++i)
        whole *= 10;
    return whole + (roundUp ? 1 : 0);
}

std::string LeadingDecimalNumber(const std::string& text)
{
    std::size_t end = 0;
    bool point = false;
    while (end < text.size()) {
        const char c = text[end];
        if (IsDecimalPoint(c) && !point)
            point = true;
        else if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        ++end;
    }
    return text.substr(0, end);
}

std::int64_t ParseLeadingDecimal(const std::string& text, int decimals)
{
    // A number too large for ParseDecimal also ends as 0.
    return ParseDecimal(LeadingDecimalNumber(text), decimals).value_or(0);
}
