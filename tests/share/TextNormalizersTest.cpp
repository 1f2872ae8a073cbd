/*
 * Checks small text clean-ups: blanks to dashes, line breaks to line feeds, and typed hex or DTMF
 * digits to capitals.
 */
#include "share/TextNormalizers.h"

#include <gtest/gtest.h>

TEST(TextNormalizers, BlankTagsBecomeDashes)
{
    EXPECT_EQ(ReplaceSpacesWithDashes(" A B "), "-A-B-");
    EXPECT_EQ(DashIfBlank("   "), "---");
    EXPECT_EQ(DashIfBlank(""), "");
    EXPECT_EQ(DashIfBlank(" A "), " A ");
    // A tab does not count as a blank, so this text stays as it is.
    EXPECT_EQ(DashIfBlank("\t "), "\t ");
}

TEST(TextNormalizers, LineBreaksBecomeLineFeeds)
{
    // In "\r\r\n" the first "\r" is a break of its own and "\r\n" is one more, hence two line
    // feeds after the d.
    EXPECT_EQ(NormalizeLineBreaks("a\r\nb\rc\nd\r\r\n"), "a\nb\nc\nd\n\n");
    EXPECT_EQ(NormalizeLineBreaks("\r"), "\n");
}

TEST(TextNormalizers, HexAndDtmfDigits)
{
    struct Case {
        char in, hex, dtmf;
    };
    const Case cases[] = {
        {'0', '0', '0'}, {'9', '9', '9'}, {'A', 'A', 'A'}, {'a', 'A', 'A'}, {'d', 'D', 'D'},
        {'D', 'D', 'D'}, {'e', 'E', 0},   {'F', 'F', 0},   {'g', 0, 0},     {'*', 0, '*'},
        {'#', 0, '#'},   {' ', 0, 0},     {'\0', 0, 0},    {'\xC1', 0, 0},  {'\xE1', 0, 0},
    };
    // A result of 0 means the character is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.in)));
        EXPECT_EQ(NormalizeHexDigit(c.in), c.hex);
        EXPECT_EQ(NormalizeDtmfDigit(c.in), c.dtmf);
    }
}

TEST(TextNormalizers, DtmfStringIsAllOrNothing)
{
    EXPECT_EQ(NormalizeDtmfString("12a#"), "12A#");
    EXPECT_EQ(NormalizeDtmfString("*0bcd"), "*0BCD");
    // A refused string and an empty one both give an empty result.
    EXPECT_EQ(NormalizeDtmfString("12x4"), "");
    EXPECT_EQ(NormalizeDtmfString("12 4"), "");
    EXPECT_EQ(NormalizeDtmfString(""), "");
}
