/*
 * Reads typed decimal text into whole 64-bit units and formats such units back, without floating
 * point. Reading first refuses text with a foreign character, then scans the number at its start;
 * the strict and the lenient readers differ only in what they do with text left after it.
 */
#include "share/DecimalText.h"

namespace {

bool DecimalTextIsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsDecimalPoint(char c)
{
    return c == '.' || c == ',';
}

// Judges characters, not their places: "12-" passes when a sign is allowed, and the scan then
// stops at the "-".
bool IsNumberChar(char c, int decimals, DecimalSign sign)
{
    return DecimalTextIsDigit(c) || (decimals > 0 && IsDecimalPoint(c)) ||
           (c == '-' && sign == DecimalSign::Allowed);
}

// The number at the start of the text and where it ends; nothing when no digit starts it.
struct LeadingNumber {
    std::optional<std::int64_t> units;
    std::size_t end = 0;
};

LeadingNumber ReadLeadingNumber(std::string_view text, int decimals, DecimalSign sign)
{
    LeadingNumber number;
    std::size_t i = 0;
    const bool negative = sign == DecimalSign::Allowed && !text.empty() && text[0] == '-';
    i += negative ? 1 : 0;
    std::int64_t units = 0;
    int fractionDigits = 0;
    bool point = false, digits = false, roundUp = false, saturated = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDecimalPoint(c) && decimals > 0 && !point) {
            point = true;
            continue;
        }
        if (!DecimalTextIsDigit(c))
            break;
        digits = true;
        // With two decimals, "1.235" collects 123 and the 5 rounds it to 124. In "1.249" with one
        // decimal, the 4 decides and the 9 is ignored.
        if (point && fractionDigits >= decimals) {
            // Digits beyond the unit only round: the first of them decides.
            roundUp = roundUp || (fractionDigits++ == decimals && c >= '5');
            continue;
        }
        // Tested before multiplying, so units * 10 + 9 cannot pass the limit. Scanning goes on
        // after saturation because the end of the number is still needed.
        if (units > (kLargestDecimalUnits - 9) / 10)
            saturated = true;
        else
            units = units * 10 + (c - '0');
        fractionDigits += point ? 1 : 0;
    }
    number.end = i;
    if (!digits)
        return number;
    // Supplies the fraction digits not typed: "7" with five decimals becomes 700000.
    for (int n = fractionDigits; n < decimals; ++n) {
        if (units > kLargestDecimalUnits / 10)
            saturated = true;
        else
            units *= 10;
    }
    units = saturated ? kLargestDecimalUnits : units + (roundUp ? 1 : 0);
    // The sign comes last, so halves round away from zero: "-1.235" with two decimals gives -124.
    number.units = negative ? -units : units;
    return number;
}

} // namespace

std::optional<TypedDecimal> ReadTypedDecimal(std::string_view text, int decimals, DecimalSign sign)
{
    for (char c : text)
        if (!IsNumberChar(c, decimals, sign))
            return std::nullopt;
    const LeadingNumber number = ReadLeadingNumber(text, decimals, sign);
    TypedDecimal typed;
    typed.leading = number.units;
    // Only a number that reaches the end of the text counts as the whole value; "1.2.3" stops at
    // its second point and keeps just the leading 1.2.
    if (number.end == text.size())
        typed.value = number.units;
    return typed;
}

std::optional<std::int64_t> ParseDecimal(std::string_view text, int decimals, DecimalSign sign)
{
    const std::optional<TypedDecimal> typed = ReadTypedDecimal(text, decimals, sign);
    return typed ? typed->value : std::nullopt;
}

std::optional<std::int64_t> ReadShownNumber(std::string_view text, std::string_view zeroText,
                                            std::string_view unit, int decimals)
{
    // Checked before the character filter, which would refuse a zero text made of words.
    if (!zeroText.empty() && text == zeroText)
        return 0;
    // The size test keeps the index of the blank from going below zero. With unit "s", "30 s"
    // loses two characters and reads as 30.
    if (!unit.empty() && text.size() > unit.size() && text.ends_with(unit) &&
        text[text.size() - unit.size() - 1] == ' ')
        text.remove_suffix(unit.size() + 1);
    const std::optional<TypedDecimal> number = ReadTypedDecimal(text, decimals);
    if (!number)
        return std::nullopt;
    return number->leading.value_or(0);
}

// Units must not be negative, and decimals can be at most 18 for the scale to fit in 64 bits.
std::string FixedPointText(std::int64_t units, int decimals)
{
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    std::string text = std::to_string(units / scale);
    if (decimals > 0) {
        // The remainder loses its leading zeros and gets them back below: 105 with two decimals
        // leaves "5", padded to "1.05".
        const std::string fraction = std::to_string(units % scale);
        text.append(1, '.')
            .append(static_cast<std::size_t>(decimals) - fraction.size(), '0')
            .append(fraction);
    }
    return text;
}

std::string NumberedText(std::string_view prefix, int number)
{
    std::string digits = std::to_string(number);
    // Longer numbers are not cut: 100 stays "100". Negative ones get no zero, which would land
    // before the minus.
    if (number >= 0 && digits.size() < 2)
        digits.insert(0, 1, '0');
    return std::string(prefix) + digits;
}
