#pragma once
// Decimal numbers typed into grid cells (frequencies, tones). Either "." or "," is the decimal point, and a
// fraction is rounded to the nearest unit, never truncated through a binary double.

#include <cstdint>
#include <optional>
#include <string>

// A decimal text ("146.52", "146,52") as a whole number of 10^-decimals units, rounded to the nearest unit;
// nothing when it is not a plain decimal number.
std::optional<std::int64_t> ParseDecimal(const std::string& text, int decimals);

// The longest start of the text that is a plain decimal number ("146,52x" gives "146,52"; "146.5.2" gives
// "146.5"); empty when the text starts with no digit or point.
std::string LeadingDecimalNumber(const std::string& text);
// The number the text starts with, as ParseDecimal reads it; 0 when the text starts with none.
std::int64_t ParseLeadingDecimal(const std::string& text, int decimals);
