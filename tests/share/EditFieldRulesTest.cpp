/*
 * Runs the edit field rules against tables of cases, first for single typed characters and then
 * for whole texts. A typed character goes through FilterEditChar with an edit class, a descriptor
 * row and the state of the field; the answer is an action, joined by a new text and caret when the
 * whole text is replaced. Later tests hand complete texts to the clamp and focus-out functions and
 * compare the text that the field would then show. Tests that depend on which tag characters are
 * allowed install a rule with ActiveTagCharRuleGuard before the first call, because the rule is
 * shared state and no argument of the calls.
 */
#include "share/EditFieldRules.h"

#include "share/ActiveTagCharRuleGuard.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

// Fills the descriptor by position, so the order here must follow its members. A caller that
// leaves out both limits gets 0 and 0, which the range check reads as no range at all.
EditFieldDescriptor Row(int mode, int maxLength, double minValue = 0, double maxValue = 0)
{
    return {1000, maxLength, minValue, maxValue, mode, 0};
}

// Each character of accepted must be inserted and each of refused rejected. Both strings are
// walked byte by byte up to the terminating zero, so they can hold ASCII only; an empty string
// just skips its loop.
struct CharCase {
    EditClass editClass;
    int mode;
    const char* accepted;
    const char* refused;
};

// What each class and mode lets through when typed at the end of an empty field.
const CharCase kCharCases[] = {
    {EditClass::Base, kEditModeText, "aZ9-~ ", ""},
    {EditClass::Base, kEditModeDecimal, "0123456789", "-a.+ "},
    {EditClass::Base, kEditModeHex, "0123456789abcdefABCDEF", "gG-x "},
    {EditClass::Base, kEditModeAscii, "a~ \x7f", ""},
    {EditClass::Base, kEditModeFrequency, "anything", ""}, // a mode the class does not implement
    {EditClass::Frequency, kEditModeFrequency, "0123456789.,", "-aE+ "},
    {EditClass::Double, kEditModeDouble, "0123456789.,", "-aE "},
    {EditClass::Double, kEditModeDecimal, "0123456789", "-a."}, // the base filter still applies
    {EditClass::Dtmf, kEditModeDtmf, "0123456789ABCDabcd*#", "eEfF+ p"},
    {EditClass::FirmwareVersion, kEditModeFirmwareVersion, "0123456789.", ",a- "},
    {EditClass::Mdc1200Id, kEditModeMdc1200Id, "0123456789abcdeABCDE", "fFgx "},
    {EditClass::Page, kEditModeText, "0123456789abcdefABCDEFpP", "gG*#- "},
    {EditClass::SerialNumber, kEditModeSerialNumber, "0123456789", "Ba-"},
};

TEST(EditFieldRules, TypedCharactersPerClassAndMode)
{
    for (const CharCase& c : kCharCases) {
        const EditFieldDescriptor row = Row(c.mode, 20);
        // Each character meets a fresh, empty state, so nothing builds up from one to the next.
        // The cast matters where char is signed: a negative value would otherwise become a huge
        // char32_t.
        for (const char* p = c.accepted; *p != '\0'; ++p)
            EXPECT_EQ(FilterEditChar(c.editClass, row, {}, static_cast<unsigned char>(*p)).action,
                      EditCharAction::Insert)
                << "mode " << c.mode << " '" << *p << "'";
        for (const char* p = c.refused; *p != '\0'; ++p)
            EXPECT_EQ(FilterEditChar(c.editClass, row, {}, static_cast<unsigned char>(*p)).action,
                      EditCharAction::Reject)
                << "mode " << c.mode << " '" << *p << "'";
    }
}

TEST(EditFieldRules, NonAsciiIsRefusedWhereOnlyAsciiCounts)
{
    for (int mode : {kEditModeAscii, kEditModeDecimal, kEditModeHex})
        EXPECT_EQ(FilterEditChar(EditClass::Base, Row(mode, 10), {}, U'é').action, EditCharAction::Reject);
    EXPECT_EQ(FilterEditChar(EditClass::Base, Row(kEditModeText, 10), {}, U'é').action,
              EditCharAction::Insert);
    // This is the Arabic-Indic digit three: a digit to Unicode but not to the version format, so a
    // check that asked Unicode for digits would let it through.
    EXPECT_EQ(FilterEditChar(EditClass::FirmwareVersion, Row(kEditModeFirmwareVersion, 10), {}, U'٣').action,
              EditCharAction::Reject);
}

TEST(EditFieldRules, TabIsSwallowedBackspaceAndControlAlwaysPass)
{
    const EditClass classes[] = {EditClass::Base,        EditClass::Frequency, EditClass::Dtmf,
                                 EditClass::SubAudio,    EditClass::NVTag,     EditClass::Mdc1200Id,
                                 EditClass::SerialNumber};
    // Classes and modes are crossed freely, including pairs that do not belong together, to show
    // that these keys are decided alike whatever the field is. The state is made anew for each
    // pair because controlHeld stays set after the last check.
    for (EditClass editClass : classes) {
        for (int mode : {kEditModeText, kEditModeDecimal, kEditModeHex, kEditModeSubAudio, kEditModeTag}) {
            EditCharState state;
            EXPECT_EQ(FilterEditChar(editClass, Row(mode, 8), state, kCharTab).action,
                      EditCharAction::Reject);
            EXPECT_EQ(FilterEditChar(editClass, Row(mode, 8), state, kCharBackspace).action,
                      EditCharAction::Insert);
            // With Control held the key is a shortcut such as paste, so 'v' passes even in the
            // decimal and hex modes, which refuse the plain letter.
            state.controlHeld = true;
            EXPECT_EQ(FilterEditChar(editClass, Row(mode, 8), state, U'v').action, EditCharAction::Insert);
        }
    }
}

TEST(EditFieldRules, MinusOnlyWhenTheFieldAllowsNegatives)
{
    EditCharState state;
    state.allowNegative = true;
    EXPECT_EQ(FilterEditChar(EditClass::Base, Row(kEditModeDecimal, 5), state, U'-').action,
              EditCharAction::Insert);
    EXPECT_EQ(FilterEditChar(EditClass::Frequency, Row(kEditModeFrequency, 5), state, U'-').action,
              EditCharAction::Insert);
    EXPECT_EQ(FilterEditChar(EditClass::SerialNumber, Row(kEditModeSerialNumber, 5), state, U'-').action,
              EditCharAction::Insert);
    // The Double class refuses the minus although the flag is set, unlike the three classes above.
    EXPECT_EQ(FilterEditChar(EditClass::Double, Row(kEditModeDouble, 5), state, U'-').action,
              EditCharAction::Reject);
}

TEST(EditFieldRules, SerialNumberLetterStandsSecond)
{
    // The caret behind one character marks the second position. Only the letter fits there: the
    // digit 5, welcome at the start, is refused.
    EditCharState second;
    second.text = "1";
    second.selectionStart = 1;
    const EditFieldDescriptor row = Row(kEditModeSerialNumber, 10);
    for (char32_t ch : {U'B', U'b', U'N', U'Q', U'S'})
        EXPECT_EQ(FilterEditChar(EditClass::SerialNumber, row, second, ch).action, EditCharAction::Insert);
    // A, O, P and T are direct neighbours of accepted letters, so a comparison by range instead of
    // by the exact set would fail here.
    for (char32_t ch : {U'A', U'O', U'P', U'T', U'5'})
        EXPECT_EQ(FilterEditChar(EditClass::SerialNumber, row, second, ch).action, EditCharAction::Reject);
}

TEST(EditFieldRules, SubAudioPrefixReplacesTheField)
{
    const EditFieldDescriptor row = Row(kEditModeSubAudio, 8);
    EditCharState empty;
    // One typed letter yields the whole prefix in capitals, and caret 2 puts the next key behind
    // the dash, where the digits go.
    const EditCharResult dcs = FilterEditChar(EditClass::SubAudio, row, empty, U'd');
    EXPECT_EQ(dcs.action, EditCharAction::ReplaceText);
    EXPECT_EQ(dcs.text, "D-");
    EXPECT_EQ(dcs.caret, 2);

    // At caret 1 a prefix letter still starts the field over: "D-023N" becomes "C-" and the old
    // digits are gone, since a code of one kind means nothing under the other prefix. A digit has
    // no place there.
    EditCharState second;
    second.text = "D-023N";
    second.selectionStart = 1;
    EXPECT_EQ(FilterEditChar(EditClass::SubAudio, row, second, U'C').text, "C-");
    EXPECT_EQ(FilterEditChar(EditClass::SubAudio, row, second, U'7').action, EditCharAction::Reject);
}

// One key typed into text at caret, with nothing selected. dcsWithoutB takes the B away from the
// letters that may end a "D-" text.
struct SubAudioCase {
    const char* text;
    int caret;
    bool dcsWithoutB;
    char32_t ch;
    bool accepted;
};

// What passes depends on the prefix and the caret. After "D-" come octal digits, so 7 is the
// highest, and at caret 5, behind three of them, only a closing letter in either case. After "C-"
// come decimal digits; the point passes at caret 4 or 5, where it stands in "C-67.0" and
// "C-100.0", but not at 2 or 6.
const SubAudioCase kSubAudioCases[] = {
    {"D-", 2, false, U'0', true},        {"D-", 2, false, U'8', false},     {"D-", 2, false, U'N', false},
    {"D-023", 5, false, U'N', true},     {"D-023", 5, false, U'i', true},   {"D-023", 5, false, U'B', true},
    {"D-023", 5, true, U'B', false},     {"D-023", 5, false, U'8', false},  {"D-", 2, false, U'.', false},
    {"D-123456", 2, false, U'1', false}, // six characters stand after the caret
    {"C-", 2, false, U'6', true},        {"C-", 2, false, U'.', false},     {"C-67", 4, false, U'.', true},
    {"C-67.", 5, false, U'.', true},     {"C-67.0", 6, false, U'.', false}, {"C-67.0", 6, false, U'1', true},
    {"C-", 2, false, U'N', false},
};

TEST(EditFieldRules, SubAudioDigitsByPosition)
{
    for (const SubAudioCase& c : kSubAudioCases) {
        EditCharState state;
        state.text = c.text;
        state.selectionStart = c.caret;
        state.dcsWithoutB = c.dcsWithoutB;
        const EditCharResult result =
            FilterEditChar(EditClass::SubAudio, Row(kEditModeSubAudio, 8), state, c.ch);
        // The cast loses nothing, as the table types ASCII only, and it is needed because C++20
        // deletes the output of char32_t to a narrow stream.
        EXPECT_EQ(result.action, c.accepted ? EditCharAction::Insert : EditCharAction::Reject)
            << c.text << " at " << c.caret << " '" << static_cast<char>(c.ch) << "'";
    }
}

TEST(EditFieldRules, TagEditStopsAtItsByteLimit)
{
    // The guard needs a name: an unnamed temporary would be destroyed at the end of its own
    // statement, before the calls that rely on the rule.
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    const EditFieldDescriptor row = Row(kEditModeTag, 8);
    EditCharState state;
    // Seven of the eight bytes are taken, so one more ASCII character fits; with the eighth taken
    // the next one is refused.
    state.text = "ABCDEFG";
    EXPECT_EQ(FilterEditChar(EditClass::NVTag, row, state, U'h').action, EditCharAction::Insert);
    state.text = "ABCDEFGH";
    EXPECT_EQ(FilterEditChar(EditClass::NVTag, row, state, U'I').action, EditCharAction::Reject);
    state.hasSelection = true; // typing over a selection replaces it
    EXPECT_EQ(FilterEditChar(EditClass::NVTag, row, state, U'I').action, EditCharAction::Insert);
    EXPECT_EQ(FilterEditChar(EditClass::NVTag, row, state, kCharBackspace).action, EditCharAction::Insert);
    // Characters outside the default rule.
    for (char32_t ch : {U'!', U'?', U'é', U'Ж'})
        EXPECT_EQ(FilterEditChar(EditClass::NVTag, row, {}, ch).action, EditCharAction::Reject);
}

// The blanks after a tag's name are its padding, not typed characters: a typed character takes the place of
// one, at the caret within the name and right after the name from anywhere in the padding.
TEST(EditFieldRules, ATypedCharacterTakesThePlaceOfTheTagsPadding)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    // The replacement text comes back without its padding. For "AB" and six blanks with the caret
    // at 5, the caret first falls back to 2, the end of the name; 'c' goes in there, giving "ABc"
    // with the caret at 3. A full name such as "ABCDEFGH" has no blank to give up and refuses the
    // key.
    const struct {
        const char* text;
        int caret;
        char32_t ch;
        const char* typed; // nullptr: refused
        int caretAfter;
    } cases[] = {
        {"AB      ", 8, U'c', "ABc", 3}, // End
        {"AB      ", 2, U'c', "ABc", 3}, // right after the name
        {"AB      ", 5, U'c', "ABc", 3}, // inside the padding
        {"AB      ", 1, U'c', "AcB", 2}, // within the name
        {"AB      ", 0, U'c', "cAB", 1},
        {"A B     ", 3, U'c', "A Bc", 4}, // a blank inside the name stays
        {"ABCDEFG ", 8, U'h', "ABCDEFGh", 8},
        {"        ", 3, U'c', "c", 1}, // a blank tag
        {"ABCDEFGH", 8, U'i', nullptr, 0},
        {"AB      ", 8, U'!', nullptr, 0}, // not a tag character
    };
    for (const auto& c : cases) {
        EditCharState state;
        state.text = c.text;
        state.selectionStart = c.caret;
        const EditCharResult result = FilterEditChar(EditClass::NVTag, Row(kEditModeTag, 8), state, c.ch);
        const std::string where = std::string("'") + c.text + "' at " + std::to_string(c.caret);
        if (c.typed == nullptr) {
            EXPECT_EQ(result.action, EditCharAction::Reject) << where;
            // A refusal changes nothing in the field, so its text and caret are not compared.
            continue;
        }
        ASSERT_EQ(result.action, EditCharAction::ReplaceText) << where;
        EXPECT_EQ(result.text, c.typed) << where;
        EXPECT_EQ(result.caret, c.caretAfter) << where;
        EXPECT_FALSE(result.selectsRest) << where;
    }
}

TEST(EditFieldRules, TagEditFollowsTheCyrillicRule)
{
    ActiveTagCharRuleGuard rule(GetCyrillicTagCharRule());
    EXPECT_EQ(FilterEditChar(EditClass::NVTag, Row(kEditModeTag, 8), {}, U'ж').action,
              EditCharAction::Insert);
    // The width counts characters and not UTF-8 bytes: the Cyrillic letter takes two bytes, yet
    // two blanks are added to reach 4.
    EXPECT_EQ(TagFocusOutText(4, "жa"), "ЖA  ");
}

// Pasted tag text passes character by character; the tag cells' key filter keeps what the tag edit takes.
TEST(EditFieldRules, PastedTagTextAndTagCellKeysFollowTheActiveRule)
{
    // A typed or pasted text holds what typing it key by key gives under the active rule.
    struct Case {
        const MultiLangTagCharRule& rule;
        const char* text;
        const char* typed;
    };
    // The text is read by code points, so a Cyrillic letter of two bytes leaves one blank under
    // the default rule, not two. A character the rule lacks keeps its place as a blank instead of
    // closing the gap: "a!" becomes "A" and a blank.
    const Case cases[] = {
        {GetDefaultTagCharRule(), "ab 1-", "AB 1-"},
        {GetDefaultTagCharRule(), "", ""},
        {GetDefaultTagCharRule(), "a!", "A "},
        {GetDefaultTagCharRule(), "\u0416", " "},
        {GetCyrillicTagCharRule(), "\u0416a\u044F", "\u0416A\u042F"},
        {GetCyrillicTagCharRule(), "\u0416\u00E9", "\u0416 "},
        {GetCyrillicTagCharRule(), "\xD0", " "}, // a broken UTF-8 sequence
    };
    for (const Case& c : cases) {
        // The guard lives for one pass of the loop, so each case is typed under its own rule and
        // the previous guard is gone before the next is made.
        ActiveTagCharRuleGuard rule(c.rule);
        EXPECT_EQ(TypedTagText(c.text), c.typed) << c.text;
    }
    ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
    EXPECT_EQ(FilterTagKey(0x0416), 0x0416);
    EXPECT_EQ(FilterTagKey(0x0436), 0x0416); // small ZHE types its capital
    EXPECT_EQ(FilterTagKey('a'), 'A');
    EXPECT_EQ(FilterTagKey('!'), ' ');    // a character the rule lacks types a blank
    EXPECT_EQ(FilterTagKey(0x00E9), ' '); // also one outside the rule's code page
    // Control codes answer 0, which is no character, while unknown characters answer a blank. That
    // difference is why the tab in the text below leaves no trace but the "!" does.
    EXPECT_EQ(FilterTagKey(0), 0);
    EXPECT_EQ(FilterTagKey(8), 0);
    // A pasted text holds what typing it gives: control characters drop out, a broken sequence is a blank.
    EXPECT_EQ(TypedTagText("\u0436!\tb\xD0"), "\u0416 B ");
}

TEST(EditFieldRules, TagFocusOutShowsWhatTheRadioHolds)
{
    // Leaving the field makes the text exactly as long as the limit, by blanks or by cutting.
    // "a!b" at 4 turns its "!" into a blank first and then gets one more blank at the end.
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    EXPECT_EQ(TagFocusOutText(8, "ab"), "AB      ");
    EXPECT_EQ(TagFocusOutText(4, "abcdefg"), "ABCD");
    EXPECT_EQ(TagFocusOutText(4, "a!b"), "A B ");
}

// unchanged is about the text and not the value: "7f" lies within its range but is shown as
// "007F", so it counts as changed.
struct ClampCase {
    EditFieldDescriptor row;
    const char* text;
    const char* shown;
    bool unchanged;
};

// An unreadable text takes the lower limit, so "5x" gives 1 although it starts with a valid 5. A
// number too large for 64 bits must still compare as large and give the upper limit. Hex values
// are written in capitals and padded: to four digits for a length of 4, one for a length of 1, but
// only two for a length of 12, so the padding does not simply follow the length.
const ClampCase kClampCases[] = {
    {Row(kEditModeDecimal, 2, 0, 0), "abc", "abc", true}, // no range: anything stays
    {Row(kEditModeDecimal, 2, 1, 16), "", "", true},      // an empty text is never clamped
    {Row(kEditModeDecimal, 2, 1, 16), "0", "1", false},
    {Row(kEditModeDecimal, 2, 1, 16), "17", "16", false},
    {Row(kEditModeDecimal, 2, 1, 16), "5x", "1", false},
    {Row(kEditModeDecimal, 2, 1, 16), "8", "8", true},
    {Row(kEditModeDecimal, 4, -5, 5), " -3", " -3", true},
    {Row(kEditModeDecimal, 4, 1.9, 16), "0", "1", false}, // the limit is written as an integer
    {Row(kEditModeDecimal, 12, 0, 100), "99999999999999999999", "100", false},
    {Row(kEditModeDecimal, 4, 1, 16), "1e1", "1", false}, // no exponent: unreadable
    {Row(kEditModeDecimal, 4, 1, 16), "+8", "1", false},
    {Row(kEditModeHex, 4, 0, 0x3FF), "0x1F", "0000", false}, // no "0x", no sign
    {Row(kEditModeHex, 4, 0, 0x3FF), "-1", "0000", false},
    {Row(kEditModeHex, 4, 0, 0x3FF), "7f", "007F", false},
    {Row(kEditModeHex, 4, 0, 0x3FF), "FFFF", "03FF", false},
    {Row(kEditModeHex, 4, 0, 0x3FF), "zz", "0000", false},
    {Row(kEditModeHex, 4, 0, 0x3FF), "12F4", "03FF", false},
    {Row(kEditModeHex, 1, 0, 0xFF), "a", "A", false},
    {Row(kEditModeHex, 12, 0, 0xFF), "a", "0A", false},
};

TEST(EditFieldRules, BaseRangeCheck)
{
    for (const ClampCase& c : kClampCases) {
        const ClampResult result = ClampEditValue(c.row, c.text);
        EXPECT_EQ(result.text, c.shown) << c.text;
        EXPECT_EQ(result.unchanged, c.unchanged) << c.text;
    }
}

// The two checks differ for a value in range: the double check writes it through the format, so
// "3" becomes "3.00", while the frequency check leaves "146.5" as typed and uses the format only
// when it puts in a limit.
TEST(EditFieldRules, DoubleAndFrequencyRangeChecks)
{
    const EditFieldDescriptor dbl = Row(kEditModeDouble, 8, 0.5, 12.5);
    EXPECT_EQ(ClampDoubleValue(dbl, "%.2f", "3").text, "3.00"); // always rewritten
    EXPECT_EQ(ClampDoubleValue(dbl, "%.2f", "13").text, "12.50");
    EXPECT_EQ(ClampDoubleValue(dbl, "%.2f", "1,5").text, "1.50");   // a comma is the decimal point
    EXPECT_EQ(ClampDoubleValue(dbl, "%.2f", " 2.25").text, "2.25"); // a format's padding
    for (const char* text : {"1e1", "inf", "nan", "0x1p3"})
        EXPECT_EQ(ClampDoubleValue(dbl, "%.2f", text).text, "0.50") << text; // unreadable
    // The empty text is the exception to the rewriting; it stays empty instead of becoming the
    // lower limit.
    EXPECT_EQ(ClampDoubleValue(dbl, "%.2f", "").unchanged, true);

    const EditFieldDescriptor freq = Row(kEditModeFrequency, 10, 136, 174);
    EXPECT_EQ(ClampFrequencyValue(freq, "%.5f", "146.5").text, "146.5");
    EXPECT_TRUE(ClampFrequencyValue(freq, "%.5f", "146.5").unchanged);
    EXPECT_EQ(ClampFrequencyValue(freq, "%.5f", "200").text, "174.00000");
    EXPECT_EQ(ClampFrequencyValue(freq, "%.5f", "1x").text, "136.00000");
    EXPECT_EQ(ClampFrequencyValue(freq, "%.5f", "1.5e2").text, "136.00000");
    // A frequency edit in a decimal mode checks a whole number.
    EXPECT_EQ(ClampFrequencyValue(Row(kEditModeDecimal, 3, 1, 16), "%.5f", "20").text, "16");
}

TEST(EditFieldRules, FrequencyFormatOnLeavingTheField)
{
    // Five decimals are kept, rounded once from the full text: "146.1234549" ends in 45, whereas
    // rounding to six places first would make it 146.123455 and then 146.12346. Values from 1000
    // on stop at 999.99999, unreadable texts become zero, and a tiny negative number loses its
    // sign along with its digits.
    const std::pair<const char*, const char*> cases[] = {
        {"146.123456", "146.12346"}, {"1000", "999.99999"},        {"-3.5", "-3.50000"},
        {"12a", "0.00000"},          {"146.1", "146.10000"},       {"0.000004", "0.00000"},
        {"-0.000001", "0.00000"},    {"1e20", "0.00000"},          {"146,5", "146.50000"},
        {"146.123455", "146.12346"}, {"146.1234549", "146.12345"}, {"inf", "0.00000"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(FrequencyFocusOutText("%.5f", typed), shown) << typed;
}

TEST(EditFieldRules, NumbersIgnoreTheUserLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the next setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    // German writes a decimal comma, which printf and strtod would follow. If the locale is not
    // installed the call changes nothing, so the skip has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale here";
    // An ASSERT here would return on failure and leave the German locale set for the tests that
    // follow, as the locale belongs to the whole process.
    EXPECT_EQ(FrequencyFocusOutText("%.5f", "146.5"), "146.50000");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// A format that is not exactly one conversion of a double is not used, and the plain number is
// shown instead. Handing "%s", "%d" or "%f%f" to printf with a single double would be undefined
// behaviour. "%%" prints a percent sign and does not count as a conversion.
TEST(EditFieldRules, FormatMustBeOneDoubleConversion)
{
    EXPECT_EQ(FormatEditDouble("%.3f MHz", 1.5), "1.500 MHz");
    EXPECT_EQ(FormatEditDouble("%%%.1f", 1.5), "%1.5");
    EXPECT_EQ(FormatEditDouble("", 1.5), "1.5");
    EXPECT_EQ(FormatEditDouble("%s", 1.5), "1.5");
    EXPECT_EQ(FormatEditDouble("%f%f", 1.5), "1.5");
    EXPECT_EQ(FormatEditDouble("%d", 1.5), "1.5");
}

TEST(EditFieldRules, FirmwareVersionForm)
{
    // The result has four parts, all but the first written with two digits. Missing or empty parts
    // become 00, 250 is cut to 99, and a fifth part is dropped.
    const EditFieldDescriptor row = Row(kEditModeFirmwareVersion, 11);
    EXPECT_EQ(ClampFirmwareVersionValue(row, "1.2.3").text, "1.02.03.00");
    EXPECT_EQ(ClampFirmwareVersionValue(row, "1.250").text, "1.99.00.00");
    EXPECT_EQ(ClampFirmwareVersionValue(row, "1..9").text, "1.00.09.00");
    EXPECT_EQ(ClampFirmwareVersionValue(row, "1.2.3.4.5").text, "1.02.03.04");
    EXPECT_TRUE(ClampFirmwareVersionValue(row, "").unchanged);
}

TEST(EditFieldRules, Mdc1200IdOnLeavingTheField)
{
    // The range reaches 0xFFFF so that 0x12F4 lies inside it: the zero below comes from the digit
    // F alone and not from a limit.
    const EditFieldDescriptor row = Row(kEditModeMdc1200Id, 4, 0, 0xFFFF);
    EXPECT_EQ(Mdc1200IdFocusOutText(row, "12F4"), "0000"); // pasted: an F turns the ID into 0
    EXPECT_EQ(Mdc1200IdFocusOutText(row, "a1"), "00A1");
    // Without an F the range decides: 0xE000 is above 0xDEEE and takes that limit, and 0 is raised
    // to 1, padded to four digits.
    EXPECT_EQ(Mdc1200IdFocusOutText(Row(kEditModeMdc1200Id, 4, 1, 0xDEEE), "e000"), "DEEE");
    EXPECT_EQ(Mdc1200IdFocusOutText(Row(kEditModeMdc1200Id, 4, 1, 0xDEEE), "0"), "0001");
}

// Padding only ever lengthens: a text already longer than the limit comes back whole.
TEST(EditFieldRules, PadsWithZerosToTheLimit)
{
    EXPECT_EQ(PadWithZeros("1A", 5), "0001A");
    EXPECT_EQ(PadWithZeros("12345", 4), "12345");
    EXPECT_EQ(PadWithZeros("", 2), "00");
}

TEST(EditFieldRules, ClassForEachMode)
{
    EXPECT_EQ(EditClassForMode(kEditModeFrequency), EditClass::Frequency);
    EXPECT_EQ(EditClassForMode(kEditModeTag), EditClass::NVTag);
    EXPECT_EQ(EditClassForMode(kEditModeMdc1200Id), EditClass::Mdc1200Id);
    EXPECT_EQ(EditClassForMode(kEditModeHex), EditClass::Base);
    // A mode number without a class of its own falls back to Base, as the hex mode does.
    EXPECT_EQ(EditClassForMode(11), EditClass::Base);
}

} // namespace
