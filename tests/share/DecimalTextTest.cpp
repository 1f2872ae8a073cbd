#include "share/DecimalText.h"

#include <gtest/gtest.h>

#include <optional>

namespace decimal_text_test {

constexpr std::optional<std::int64_t> kNone = std::nullopt;

struct TypedCase {
    const char* text;
    int decimals;
    DecimalSign sign;
    bool refused;                        // the text holds what no typed number holds
    std::optional<std::int64_t> value;   // the whole text as a number
    std::optional<std::int64_t> leading; // the number it starts with
};

constexpr DecimalSign kNo = DecimalSign::None;
constexpr DecimalSign kSigned = DecimalSign::Allowed;

const TypedCase kTypedCases[] = {
    // Plain numbers; "," is a decimal point as "." is; fractions round to the nearest unit.
    {"146.52", 6, kNo, false, 146520000, 146520000},
    {"146,52", 6, kNo, false, 146520000, 146520000},
    {"330.55", 1, kNo, false, 3306, 3306},
    {"330.549", 1, kNo, false, 3305, 3305},
    {"0.05", 1, kNo, false, 1, 1},
    {"0.04999", 1, kNo, false, 0, 0},
    {".5", 1, kNo, false, 5, 5},
    {"7.", 2, kNo, false, 700, 700},
    {"007", 0, kNo, false, 7, 7},
    {"0000000000000000000000001", 0, kNo, false, 1, 1}, // leading zeros are no digits of size
    {"-3.25", 2, kSigned, false, -325, -325},
    {"-0.005", 2, kSigned, false, -1, -1}, // half a unit rounds away from zero
    {"999999999999999999", 0, kNo, false, 999999999999999999LL, 999999999999999999LL},
    // Texts of typed characters that are no one number: their leading number, as typing leaves them.
    {"", 1, kNo, false, kNone, kNone},
    {".", 1, kNo, false, kNone, kNone},
    {"1.2.3", 1, kNo, false, kNone, 12},
    {"12,5.", 1, kNo, false, kNone, 125},
    {"-", 0, kSigned, false, kNone, kNone},
    {"12-3", 0, kSigned, false, kNone, 12},
    {"--5", 0, kSigned, false, kNone, kNone},
    // Never typed: refused whole.
    {"1e10", 1, kNo, true, kNone, kNone},
    {"1E3", 0, kNo, true, kNone, kNone},
    {"0x1F", 0, kNo, true, kNone, kNone},
    {"inf", 1, kNo, true, kNone, kNone},
    {"nan", 1, kNo, true, kNone, kNone},
    {"   ", 0, kNo, true, kNone, kNone},
    {" 12", 0, kNo, true, kNone, kNone},
    {"12 ", 0, kNo, true, kNone, kNone},
    {"+5", 0, kSigned, true, kNone, kNone},
    {"-5", 0, kNo, true, kNone, kNone},   // a field without a sign
    {"12.5", 0, kNo, true, kNone, kNone}, // a field of whole units takes no point
    // Too long for 64 bits: the largest number, never a wrapped one.
    {"1000000000000000000", 0, kNo, false, kLargestDecimalUnits, kLargestDecimalUnits},
    {"99999999999999999.9", 2, kNo, false, kLargestDecimalUnits, kLargestDecimalUnits},
    {"-99999999999999999999.5x", 1, kSigned, true, kNone, kNone},
    {"-99999999999999999999.5-", 1, kSigned, false, kNone, -kLargestDecimalUnits},
    {"1e400", 1, kNo, true, kNone, kNone},
};

TEST(DecimalText, TypedTextsReadAsTheFieldTakesThem)
{
    for (const TypedCase& c : kTypedCases) {
        SCOPED_TRACE(c.text);
        const std::optional<TypedDecimal> typed = ReadTypedDecimal(c.text, c.decimals, c.sign);
        ASSERT_EQ(!typed, c.refused);
        EXPECT_EQ(ParseDecimal(c.text, c.decimals, c.sign), c.value);
        if (typed) {
            EXPECT_EQ(typed->value, c.value);
            EXPECT_EQ(typed->leading, c.leading);
        }
    }
}

TEST(DecimalText, ShownCellTextsReadTheirNumberWithOrWithoutTheUnit)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> tenths;
    } cases[] = {
        {"12.5", 125},    {"12.5 sec", 125}, {"Disable", 0},       {"", 0},
        {"1.2.3", 12},    {"sec", kNone},    {"12.5sec", kNone},   {"12.5 msec", kNone},
        {"1e400", kNone}, {"-1", kNone},     {"1e400 sec", kNone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadShownNumber(c.text, "Disable", "sec", 1), c.tenths) << c.text;
}

// The option tables' texts: as "%.<decimals>f" prints the number, padding the fraction with zeros.
TEST(DecimalText, FixedPointTextPrintsTheGivenDecimals)
{
    const struct {
        std::int64_t units;
        int decimals;
        const char* text;
    } cases[] = {{0, 2, "0.00"}, {5, 2, "0.05"}, {1275, 2, "12.75"}, {15, 1, "1.5"},
                 {1, 1, "0.1"},  {1500, 1, "150.0"}, {42, 0, "42"}};
    for (const auto& row : cases)
        EXPECT_EQ(FixedPointText(row.units, row.decimals), row.text) << row.units << " " << row.decimals;
}

// Numbered option texts ("Group01", "System16"), as "%s%02d" prints them.
TEST(DecimalText, NumberedTextPadsToTwoDigits)
{
    EXPECT_EQ(NumberedText("Group", 1), "Group01");
    EXPECT_EQ(NumberedText("Grp", 16), "Grp16");
    EXPECT_EQ(NumberedText("CH", 128), "CH128");
    EXPECT_EQ(NumberedText("", 0), "00");
}

} // namespace decimal_text_test
