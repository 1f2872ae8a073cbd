#pragma once
// Numbers that the user types into a field (frequencies, tones, times, counts), and the same fields' texts
// when a paste or a file brings them. A number is plain decimal text: digits, at most one decimal point
// ("." or ","), and a leading "-" only where the field takes a sign. A fraction is rounded to the nearest
// unit from its digits, never truncated through a binary double.
//
// Only the characters a typed number can hold are read at all: an exponent ("1e10"), a hexadecimal form,
// "inf", "nan", blanks or a sign the field does not take refuse the whole text. So a pasted text never reads
// as a number its field could not have been typed with. A number too long for 64 bits never wraps: it reads
// as the largest one (with its sign), which every range then takes as its bound, as the C readers do.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The largest magnitude read, in units: 18 digits, so that any number fits in 64 bits.
constexpr std::int64_t kLargestDecimalUnits = 999'999'999'999'999'999LL;

// Whether a field's number may carry a leading "-".
enum class DecimalSign { None, Allowed };

// A typed text of a number field, as the field reads it.
struct TypedDecimal {
    // The whole text as one plain number; nothing when it is not one ("", "-", "1.2.3", "12-").
    std::optional<std::int64_t> value;
    // The number the text starts with ("1.2.3" gives 1.2, "12-" gives 12); nothing when it starts with
    // none ("", "-", ".").
    std::optional<std::int64_t> leading;
};

// The text of a field whose unit is 10^-decimals (0: whole numbers, which take no decimal point), in those
// units; nothing when the text holds a character no typed number of the field holds.
std::optional<TypedDecimal> ReadTypedDecimal(std::string_view text, int decimals,
                                             DecimalSign sign = DecimalSign::None);

// The whole text as one plain decimal number in units of 10^-decimals; nothing otherwise.
std::optional<std::int64_t> ParseDecimal(std::string_view text, int decimals,
                                         DecimalSign sign = DecimalSign::None);

// A grid cell of a typed number (no sign): the bare number typed into its editor, or the cell's shown text
// as a paste or OK brings it back: the number followed by " " and `unit`, or `zeroText` (when not empty),
// shown for 0. The number is read from its start, as typing leaves it ("1.2.3" reads 1.2, "" reads 0);
// nothing for any other text ("1e400", "-1").
std::optional<std::int64_t> ReadShownNumber(std::string_view text, std::string_view zeroText,
                                            std::string_view unit, int decimals);

// The text of `units` of 10^-decimals (no sign) with that many decimals, as "%.<decimals>f" prints
// units / 10^decimals: FixedPointText(125, 2) is "1.25". Tables of many rows are built from it cheaply.
std::string FixedPointText(std::int64_t units, int decimals);

// The prefix followed by the number with at least two digits: NumberedText("Group", 1) is "Group01".
std::string NumberedText(std::string_view prefix, int number);
