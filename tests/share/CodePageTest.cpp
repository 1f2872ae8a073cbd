/*
 * Checks the mapping from cultures and locale names to Windows code pages, and the conversions
 * between those code pages and UTF-8 that tag texts go through. Expected values are mostly
 * literals, which need this source to be read as UTF-8; the upper halves of 1251 and 1252 are
 * compared with the system's iconv instead. Two pieces of process-wide state are involved, the
 * language category and the active tag character rule. The tests that change them put them back,
 * so the order of the tests doesn't matter.
 */
#include "share/CodePage.h"

#include "ActiveTagCharRuleGuard.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <set>
#include <string>

namespace {

// The system's own converter, as an independent reference for the code page tables.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& text)
{
    iconv_t converter = iconv_open(to, from);
    // An empty result stands both for a converter the system doesn't have and for input it can't
    // convert; callers can't tell the two apart.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // iconv takes a pointer to non-const input and moves it along, so it works on a copy.
    std::string in = text;
    std::string out(text.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        return std::nullopt;
    // outLeft is the room that was not used; cutting it off leaves just the converted bytes.
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace

TEST(CodePage, CultureTableHoldsEveryCultureOnce)
{
    // Three names appear twice, so 203 rows give 200 different names in the set below.
    EXPECT_EQ(CultureCodePageTable.size(), 203u);
    std::set<std::string> names;
    for (const CodeTextRow& row : CultureCodePageTable)
        names.insert(row.text);
    // Only sr-SP, az-AZ and uz-UZ are listed twice.
    EXPECT_EQ(names.size(), 200u);
}

TEST(CodePage, CultureLookUp)
{
    struct Case {
        const char* culture;
        int codePage;
    };
    // Case doesn't matter in the look-up. 0 and -1 are different answers: 0 is a listed culture
    // without a code page of its own, such as "hi", and -1 a name that isn't listed. For the three
    // names listed twice, the cases fix which code page is returned.
    const Case cases[] = {
        {"ru", 1251},    {"RU-ru", 1251}, {"en-US", 1252}, {"ja", 932},     {"zh", 936},
        {"zh-TW", 950},  {"sr-SP", 1250}, {"az-AZ", 1254}, {"uz-UZ", 1254}, {"hi", 0},
        {"ar-QA", 1256}, {"kok-IN", 0},   {"xx", -1},      {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        EXPECT_EQ(FindCultureCodePage(c.culture), c.codePage);
    }
}

TEST(CodePage, CultureCompatibility)
{
    // Lower-case "en-us" is the built-in culture and fits any code page tried here, even 932.
    EXPECT_TRUE(IsCultureCompatible(1252, "en-us"));
    EXPECT_TRUE(IsCultureCompatible(932, "en-us"));
    // Capitals are not the built-in culture; the table's en-US row decides.
    EXPECT_TRUE(IsCultureCompatible(1252, "EN-US"));
    EXPECT_FALSE(IsCultureCompatible(1251, "EN-US"));
    EXPECT_TRUE(IsCultureCompatible(932, "ja"));
    EXPECT_FALSE(IsCultureCompatible(1252, "ja"));
    // "hi" is listed with code page 0, which doesn't match 1250.
    EXPECT_FALSE(IsCultureCompatible(1250, "hi"));
    // An unknown culture is looked up as -1, so it must not match even code page 0.
    EXPECT_FALSE(IsCultureCompatible(0, "unknown"));
}

TEST(CodePage, LanguageCategoryComparesWholeNames)
{
    struct Case {
        const char* culture;
        int category;
    };
    // Only the bare names "ja", "zh" and "ru" have a category, in either case. A region suffix or
    // a longer word such as "jap" falls to 255, so a prefix comparison would fail here.
    const Case cases[] = {{"ja", 1},      {"ZH", 2}, {"ru", 3},   {"Ru", 3},   {"ru-RU", 255},
                          {"en-us", 255}, {"", 255}, {"de", 255}, {"jap", 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        SetLanguageCategory(c.culture);
        EXPECT_EQ(g_languageCategory, c.category);
    }
    // Sets the global back to 255, the category of "en-us", for the tests that follow.
    SetLanguageCategory("en-us");
}

TEST(CodePage, SystemCodePageFromTheLocaleName)
{
    struct Case {
        const char* locale;
        int codePage;
    };
    // The encoding after "." and the modifier after "@" play no part, so "ja_JP.eucJP" is still
    // 932. 1252 is the fallback for "C", "POSIX", an empty name, an unknown locale and also for
    // "hi_IN", whose culture has no code page.
    const Case cases[] = {
        {"ru_RU.UTF-8", 1251}, {"de_DE@euro", 1252}, {"ja_JP.eucJP", 932},
        {"zh_TW.UTF-8", 950},  {"zh_CN", 936},       {"pl", 1250},
        {"C", 1252},           {"POSIX", 1252},      {"", 1252},
        {"hi_IN.UTF-8", 1252}, {"xx_YY", 1252},      {"C.UTF-8", 1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(CodePageForLocaleName(c.locale), c.codePage);
    }
}

TEST(CodePage, UpperHalvesMatchTheSystemConverter)
{
    for (const auto& [codePage, name] : {std::pair{1252, "CP1252"}, std::pair{1251, "CP1251"}}) {
        // The counter is an int because a char could not pass 0xFF and the loop would not end.
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const std::string bytes(1, static_cast<char>(byte));
            const std::optional<std::string> reference = Iconv("UTF-8", name, bytes);
            if (!reference)
                continue; // a byte the code page leaves undefined
            SCOPED_TRACE(testing::Message() << name << " 0x" << std::hex << byte);
            EXPECT_EQ(CodePageToUtf8(codePage, bytes), *reference);
            EXPECT_EQ(Utf8ToCodePage(codePage, *reference), bytes);
        }
    }
}

TEST(CodePage, ConversionsRoundTripAndReplaceWhatTheyCannotHold)
{
    // Starts at 1 and leaves out the zero byte. It does include bytes the code page leaves
    // undefined, such as 0x81 in 1252, and these have to come back unchanged as well.
    std::string allBytes;
    for (int byte = 1; byte <= 0xFF; ++byte)
        allBytes.push_back(static_cast<char>(byte));
    for (const int codePage : {1251, 1252})
        EXPECT_EQ(Utf8ToCodePage(codePage, CodePageToUtf8(codePage, allBytes)), allBytes) << codePage;

    EXPECT_EQ(CodePageToUtf8(1251, "\xCF\xF0\xE8\xE2\xE5\xF2"), "Привет");
    EXPECT_EQ(Utf8ToCodePage(1251, "Привет A1"), "\xCF\xF0\xE8\xE2\xE5\xF2 A1");
    // One '?' for each character and not for each byte: the six letters take twelve bytes in
    // UTF-8.
    EXPECT_EQ(Utf8ToCodePage(1252, "Привет"), "??????");
    EXPECT_EQ(Utf8ToCodePage(1252, "caf\xC3\xA9 \xE2\x82\xAC"), "caf\xE9 \x80");
    EXPECT_EQ(Utf8ToCodePage(1252, "日本"), "??");
    // Broken UTF-8: each bad byte becomes one '?', what follows survives.
    EXPECT_EQ(Utf8ToCodePage(1252, "a\xC3"
                                   "b\xFF"
                                   "c"),
              "a?b?c");
}

TEST(CodePage, TagTextFollowsTheActiveRule)
{
    {
        // The inner block ends this rule before the Latin one is set. The same two bytes then read
        // as different letters, which shows that the code page follows the active rule at each
        // call.
        ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
        EXPECT_EQ(TagDisplayCodePage(), 1251);
        EXPECT_EQ(TagTextToUtf8("\xC0\xC1"), "АБ");
        EXPECT_EQ(TagTextFromUtf8("АБ"), "\xC0\xC1");
    }
    ActiveTagCharRuleGuard latin(GetDefaultTagCharRule());
    EXPECT_EQ(TagDisplayCodePage(), 1252);
    EXPECT_EQ(TagTextToUtf8("\xC0\xC1"), "ÀÁ");
}
