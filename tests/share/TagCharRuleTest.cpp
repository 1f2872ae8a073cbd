/*
 * Checks how tag text turns into the radio's stored bytes and back under two character rules, the
 * default one and the Cyrillic one. The rule tests call a rule object directly, while the
 * NVTagString tests go through the rule that g_activeTagCharRule points at. That pointer is global
 * state shared by the tests, so one that needs the Cyrillic rule holds an ActiveTagCharRuleGuard
 * for just the scope that uses it. Expectations outside a guard count on the default rule being
 * active.
 */
#include "core/TagCharRule.h"
#include "core/NVTagString.h"
#include "share/ActiveTagCharRuleGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tables name a rule by this tag and RuleOf looks the object up while a test runs, so building
// the namespace-scope tables calls no rule getter.
enum class Rule { Default, Cyrillic };

const MultiLangTagCharRule& RuleOf(Rule rule)
{
    if (rule == Rule::Cyrillic)
        return GetCyrillicTagCharRule();
    return GetDefaultTagCharRule();
}

const char* NameOf(Rule rule)
{
    return rule == Rule::Cyrillic ? "cyrillic" : "default";
}

// Copies by length rather than up to a terminator, so zero bytes inside a tag are compared too.
// The braces select the iterator-pair constructor, because pointers cannot become byte elements.
std::vector<std::uint8_t> BytesOf(const NVTagString& tag)
{
    return {tag.GetBytes(), tag.GetBytes() + tag.GetLength()};
}

// Compares addresses, so it also relies on each test run earlier in the same process having put
// the pointer back.
TEST(ActiveTagCharRule, IsTheDefaultRuleAtStart)
{
    EXPECT_EQ(g_activeTagCharRule, &GetDefaultTagCharRule());
}

// A character the rule refuses has a blank as its normalized form. TagChar is wider than a byte,
// and the rows use that: 0x141 cut to eight bits would be 0x41, a valid 'A', so a rule that
// narrows before it checks would fail here.
struct CharCase {
    Rule rule;
    TagChar ch;
    bool valid;
    TagChar normalized;
};

// Windows-1251: 0xC0 capital A, 0xE0 small a, 0xA8 / 0xB8 capital / small IO, 0xDF / 0xFF capital / small YA,
// 0x80 a Serbian letter the radio does not have.
const CharCase kCharCases[] = {
    {Rule::Default, 'a', true, 'A'},    {Rule::Default, 'Z', true, 'Z'},
    {Rule::Default, '7', true, '7'},    {Rule::Default, '=', true, '='},
    {Rule::Default, ':', true, ':'},    {Rule::Default, ' ', true, ' '},
    {Rule::Default, '%', true, '%'},    {Rule::Default, '[', false, ' '},
    {Rule::Default, ']', false, ' '},   {Rule::Default, '?', false, ' '},
    {Rule::Default, 0x00, false, ' '},  {Rule::Default, 0xE9, false, ' '},
    {Rule::Default, 0xE0, false, ' '},  {Rule::Default, 0x7F, false, ' '},
    {Rule::Default, 0x141, false, ' '}, {Rule::Cyrillic, '[', true, '['},
    {Rule::Cyrillic, ']', true, ']'},   {Rule::Cyrillic, 'q', true, 'Q'},
    {Rule::Cyrillic, '=', false, ' '},  {Rule::Cyrillic, ':', false, ' '},
    {Rule::Cyrillic, 0x00, false, ' '}, {Rule::Cyrillic, 0xE0, true, 0xC0},
    {Rule::Cyrillic, 0xC0, true, 0xC0}, {Rule::Cyrillic, 0xB8, true, 0xA8},
    {Rule::Cyrillic, 0xA8, true, 0xA8}, {Rule::Cyrillic, 0xFF, true, 0xDF},
    {Rule::Cyrillic, 0xE6, true, 0xC6}, {Rule::Cyrillic, 0x80, false, ' '},
    {Rule::Cyrillic, 0xB9, false, ' '}, {Rule::Cyrillic, 0x410, false, ' '},
};

TEST(TagCharRule, ValidityAndNormalisation)
{
    for (const CharCase& c : kCharCases) {
        const MultiLangTagCharRule& rule = RuleOf(c.rule);
        EXPECT_EQ(rule.IsValidChar(c.ch), c.valid) << NameOf(c.rule) << " rule, char 0x" << std::hex << c.ch;
        EXPECT_EQ(rule.NormalizeChar(c.ch), c.normalized)
            << NameOf(c.rule) << " rule, char 0x" << std::hex << c.ch;
    }
}

// Conversion is separate from validity: '[' maps to itself here although the default rule refuses
// it, so text has to be normalised before it is converted.
TEST(TagCharRule, DefaultRuleMapsEveryCodeToItself)
{
    const DefaultTagCharRule& rule = GetDefaultTagCharRule();
    // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
    for (int ch = 0; ch < 256; ++ch) {
        EXPECT_EQ(rule.ToRadioChar(static_cast<TagChar>(ch)), ch);
        EXPECT_EQ(rule.FromRadioChar(static_cast<std::uint8_t>(ch)), ch);
    }
}

TEST(CyrillicTagCharRule, MapsSmallAndCapitalLettersToTheCapitalsRadioCode)
{
    const CyrillicTagCharRule& rule = GetCyrillicTagCharRule();
    // The rows sit on both sides of the place where IO enters the radio's order. Up to 0xC5 the
    // radio code is the capital minus 0x40 (0xC5 gives 0x85), IO takes 0x86, and from 0xC6 on the
    // distance is 0x3F (0xC6 gives 0x87, 0xDF gives 0xA0).
    struct {
        std::uint8_t capital, small, radio;
    } const letters[] = {
        {0xC0, 0xE0, 0x80}, {0xC5, 0xE5, 0x85}, {0xA8, 0xB8, 0x86}, {0xC6, 0xE6, 0x87}, {0xDF, 0xFF, 0xA0}};
    for (const auto& l : letters) {
        EXPECT_EQ(rule.toRadio[l.capital], l.radio) << std::hex << int(l.capital);
        EXPECT_EQ(rule.toRadio[l.small], l.radio) << std::hex << int(l.small);
        EXPECT_EQ(rule.ToRadioChar(l.small), l.radio);
        EXPECT_EQ(rule.fromRadio[l.radio], l.capital) << std::hex << int(l.radio);
        EXPECT_EQ(rule.FromRadioChar(l.radio), l.capital);
    }
    // Codes without a table entry pass through unchanged in both directions; 0xA1 is the first one
    // past the last letter code, 0xA0.
    EXPECT_EQ(rule.FromRadioChar('A'), 'A');
    EXPECT_EQ(rule.FromRadioChar(0xA1), 0xA1);
    EXPECT_EQ(rule.ToRadioChar('A'), 'A');
    // As a display character 0x80 is no Cyrillic letter, so it passes through and comes out equal
    // to the radio code of capital A. Only normalising first, which turns 0x80 into a blank, keeps
    // the two apart.
    EXPECT_EQ(rule.ToRadioChar(0x80), 0x80);
}

TEST(CyrillicTagCharRule, MapsExactlyTheCyrillicLettersAndRoundTripsTheRadioCodes)
{
    const CyrillicTagCharRule& rule = GetCyrillicTagCharRule();
    int mappedDisplay = 0;
    for (int ch = 0; ch < 256; ++ch) {
        // A zero entry means "not mapped", which works because no letter has the code 0 on either
        // side.
        if (rule.toRadio[ch] != 0) {
            ++mappedDisplay;
            EXPECT_TRUE(ch == 0xA8 || ch == 0xB8 || ch >= 0xC0) << std::hex << ch;
        }
    }
    // Two forms of IO plus the 64 codes 0xC0 to 0xFF make 66. Together with the range check above,
    // the count proves that none of them is left out.
    EXPECT_EQ(mappedDisplay, 66);
    for (int radio = 0; radio < 256; ++radio) {
        const bool letter = radio >= 0x80 && radio <= 0xA0;
        EXPECT_EQ(rule.fromRadio[radio] != 0, letter) << std::hex << radio;
        if (letter) {
            // The round trip starts from the radio code because the other direction loses the
            // case: small 0xE0 gives 0x80, which comes back as capital 0xC0.
            EXPECT_EQ(rule.toRadio[rule.fromRadio[radio]], radio) << std::hex << radio;
        }
    }
}

TEST(CyrillicTagCharRule, InitialisingAgainChangesNothing)
{
    const CyrillicTagCharRule& rule = GetCyrillicTagCharRule();
    const auto toRadio = rule.toRadio;
    InitCyrillicTagCharRule();
    EXPECT_EQ(rule.toRadio, toRadio);
}

// The bytes are the radio codes to be stored and the shown text is what reads back from them. They
// differ under the Cyrillic rule: 0xE0 is stored as 0x80 and shown as 0xC0. With kNaturalTagWidth
// the tag is as long as its text.
struct TextCase {
    const char* what;
    Rule rule;
    std::string text;
    int width;
    std::vector<std::uint8_t> bytes;
    std::string shown;
};

// A hex escape swallows every hex digit after it, so a letter from a to f placed right behind one
// would change the character; the 'z' in the Cyrillic row ends its escape.
const TextCase kTextCases[] = {
    {"padded to the width",
     Rule::Default,
     "ab",
     8,
     {0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
     "AB      "},
    {"natural width", Rule::Default, "ab", kNaturalTagWidth, {0x41, 0x42}, "AB"},
    {"cut to the width",
     Rule::Default,
     "abcdefghij",
     8,
     {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'},
     "ABCDEFGH"},
    {"invalid characters become blanks",
     Rule::Default,
     "a[b\xE0",
     kNaturalTagWidth,
     {'A', ' ', 'B', ' '},
     "A B "},
    {"empty text is all blanks", Rule::Default, "", 4, {0x20, 0x20, 0x20, 0x20}, "    "},
    {"zero width", Rule::Default, "ab", 0, {}, ""},
    {"cyrillic letters to radio codes",
     Rule::Cyrillic,
     "\xE0\xC1\xB8z",
     6,
     {0x80, 0x81, 0x86, 'Z', 0x20, 0x20},
     "\xC0\xC1\xA8Z  "},
    {"cyrillic rule refuses =", Rule::Cyrillic, "a=[", kNaturalTagWidth, {'A', ' ', '['}, "A ["},
};

TEST(NVTagString, FromTextNormalisesConvertsAndFitsTheWidth)
{
    for (const TextCase& c : kTextCases) {
        // The guard lives for one pass of the loop and covers both the conversion and the reading
        // back, so the next row starts from the restored rule.
        ActiveTagCharRuleGuard guard(RuleOf(c.rule));
        const NVTagString tag = NVTagString::FromText(c.text, c.width);
        EXPECT_EQ(BytesOf(tag), c.bytes) << c.what;
        EXPECT_EQ(tag.GetText(), c.shown) << c.what;
        if (c.width == kNaturalTagWidth) {
            const NVTagString natural = NVTagString::FromText(c.text);
            EXPECT_EQ(BytesOf(natural), c.bytes) << c.what << " (one-argument form)";
            EXPECT_EQ(natural.GetText(), c.shown) << c.what << " (one-argument form)";
        }
    }
}

// The two rules disagree on both special characters: the default one keeps '=' and blanks 0xE0,
// the Cyrillic one blanks '=' and turns 0xE0 into its capital 0xC0.
TEST(NVTagString, NormalizeTagTextFollowsTheActiveRule)
{
    EXPECT_EQ(NormalizeTagText("a=\xE0"), "A= ");
    ActiveTagCharRuleGuard guard(GetCyrillicTagCharRule());
    EXPECT_EQ(NormalizeTagText("a=\xE0"), "A \xC0");
}

TEST(NVTagString, FromBytesShowsTheRadioBytesUnderTheActiveRule)
{
    const std::uint8_t stored[] = {0x80, 0x81, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20};
    {
        ActiveTagCharRuleGuard guard(GetCyrillicTagCharRule());
        const NVTagString tag = NVTagString::FromBytes(8, stored);
        EXPECT_EQ(tag.GetText(), "\xC0\xC1      ");
        // The tag keeps the stored bytes as they are; only the text depends on the rule.
        EXPECT_EQ(BytesOf(tag), std::vector<std::uint8_t>(std::begin(stored), std::end(stored)));
    }
    const NVTagString tag = NVTagString::FromBytes(8, stored); // no such letters under the default rule
    EXPECT_EQ(tag.GetText(), "        ");
    EXPECT_EQ(tag.GetLength(), 8);
}

struct ShownCase {
    Rule rule;
    std::uint8_t radio;
    TagChar shown;
};

// A byte reads as its character only when writing that character back gives the same byte; erased memory,
// control codes, small letters and codes outside the radio's set read as blanks.
const ShownCase kShownCases[] = {
    {Rule::Default, 'A', 'A'},    {Rule::Default, '=', '='},    {Rule::Default, ' ', ' '},
    {Rule::Default, 0xFF, ' '},   {Rule::Default, 0x07, ' '},   {Rule::Default, 'a', ' '},
    {Rule::Default, '?', ' '},    {Rule::Default, 0xC0, ' '},   {Rule::Default, 0x00, 0},
    {Rule::Cyrillic, 0x80, 0xC0}, {Rule::Cyrillic, 0x86, 0xA8}, {Rule::Cyrillic, 0xA0, 0xDF},
    {Rule::Cyrillic, '[', '['},   {Rule::Cyrillic, 0xFF, ' '},  {Rule::Cyrillic, 0xA1, ' '},
    {Rule::Cyrillic, 0xC0, ' '},  {Rule::Cyrillic, '=', ' '},   {Rule::Cyrillic, 0x00, 0},
};

// Cyrillic 0xC0 shows the check at work: it passes through as 0xC0, but writing 0xC0 gives 0x80,
// so it reads as a blank. A zero byte yields 0 instead of a blank, which lets the text end there.
TEST(TagCharRule, ShowsOnlyTheBytesItWritesBack)
{
    for (const ShownCase& c : kShownCases)
        EXPECT_EQ(RuleOf(c.rule).ShownChar(c.radio), c.shown)
            << NameOf(c.rule) << " rule, byte 0x" << std::hex << int(c.radio);
}

// Erased memory reads as blanks, which is what writing the tag back stores; a zero byte ends the text, as
// nothing after it could be shown.
TEST(NVTagString, FromBytesOfErasedOrZeroFilledFields)
{
    const std::uint8_t erased[] = {0xFF, 0xFF, 0xFF};
    EXPECT_EQ(NVTagString::FromBytes(3, erased).GetText(), "   ");
    {
        ActiveTagCharRuleGuard guard(GetCyrillicTagCharRule());
        EXPECT_EQ(NVTagString::FromBytes(3, erased).GetText(), "   ");
    }
    const std::uint8_t zeroPadded[] = {'A', 'B', 0x00, 'C'};
    const NVTagString tag = NVTagString::FromBytes(4, zeroPadded);
    EXPECT_EQ(tag.GetText(), "AB");
    // The text stops at the zero byte, but the length still covers the whole field, 'C' included.
    EXPECT_EQ(tag.GetLength(), 4);
    // A null pointer is accepted with a length of zero, so nothing may be read in that case.
    EXPECT_EQ(NVTagString::FromBytes(0, nullptr).GetLength(), 0);
}

TEST(ActiveTagCharRuleGuard, RestoresThePreviousRule)
{
    const MultiLangTagCharRule* before = g_activeTagCharRule;
    {
        ActiveTagCharRuleGuard guard(GetCyrillicTagCharRule());
        EXPECT_EQ(g_activeTagCharRule, &GetCyrillicTagCharRule());
    }
    EXPECT_EQ(g_activeTagCharRule, before);
}

} // namespace
