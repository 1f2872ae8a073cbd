#include "share/LanguageText.h"

#include "share/TextIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every test starts from the built-in English texts with the common words, as after a load of "".
class LanguageText : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override
    {
        RestoreLocalizedTables();
        Reset();
        g_printMode = false;
    }
    static void Reset()
    {
        ClearLanguageTables();
        InitCommonWordTable();
    }
    static std::string Lookup(int textId, const std::string& english)
    {
        std::string out;
        return LookupLanguageText(textId, english, out) ? out : "<none>";
    }

    // Localised tables are remembered until TearDown restores them, so they live in the fixture.
    std::vector<ST_DISPDATA> table;
};

const int kComboId = MakeTextId(0, 603, 2101);

TEST_F(LanguageText, BuiltInStringsWithoutALanguageFile)
{
    EXPECT_EQ(LoadLanguageString(102), "Do you want to save changes ?");
    EXPECT_EQ(LoadLanguageString(33302), "There is a possibility of the garble. \nDo you continue?");
    EXPECT_EQ(LoadLanguageString(33052), "Please wait...");
    EXPECT_EQ(LoadLanguageString(106), "The File's attribute is Read_Only.\nFile Name = ");
    EXPECT_EQ(LoadLanguageString(99999), "");
    EXPECT_FALSE(HasLanguageText(102));
}

TEST_F(LanguageText, LanguageTextsReplaceBuiltInStrings)
{
    InstallLanguageTexts({
        {102, {{"Do you want to save changes ?", "Сохранить изменения?", ""}}},
        {66015, {{"", "Печать", ""}}}, // known only to the language file
        {33052, {{"Something else", "Подождите", ""}}},
    });
    EXPECT_EQ(LoadLanguageString(102), "Сохранить изменения?");
    EXPECT_TRUE(HasLanguageText(102));
    EXPECT_EQ(LoadLanguageString(66015), "Печать");
    EXPECT_FALSE(HasLanguageText(66015)); // no built-in text
    // The base does not match the built-in text: English stays.
    EXPECT_EQ(LoadLanguageString(33052), "Please wait...");
    EXPECT_FALSE(HasLanguageText(33052));
}

TEST_F(LanguageText, BaseMatchingTrimsTheKeyOnly)
{
    InstallLanguageTexts({
        {kComboId, {{"Mobile", "Mobil", ""}}},
        {kComboId + 1, {{"Portable ", "Tragbar", ""}}},
        {kComboId + 2, {{"Empty", "", "Leer"}}},
    });
    EXPECT_EQ(Lookup(kComboId, "Mobile"), "Mobil");
    EXPECT_EQ(Lookup(kComboId, "  Mobile \t"), "Mobil");
    EXPECT_EQ(Lookup(kComboId, "mobile"), "<none>");
    EXPECT_EQ(Lookup(kComboId + 1, "Portable "), "<none>"); // a base with a trailing blank never matches
    EXPECT_EQ(Lookup(kComboId + 2, "Empty"), "<none>");     // an empty screen text is no answer
    EXPECT_EQ(Lookup(kComboId + 3, "Mobile"), "<none>");
}

TEST_F(LanguageText, SeveralItemsOfOneIdFormAPluralNode)
{
    InstallLanguageTexts({{kComboId,
                           {{"VHF", "UKW", ""},
                            {"UHF A", "UHF-A", ""},
                            {"VHF", "Ultrakurzwelle", ""}}}}); // the later of two equal bases wins
    EXPECT_EQ(Lookup(kComboId, "VHF"), "Ultrakurzwelle");
    EXPECT_EQ(Lookup(kComboId, "UHF A"), "UHF-A");
    EXPECT_EQ(Lookup(kComboId, "UHF D"), "<none>");
    EXPECT_EQ(CreateRIDNode({}), nullptr);
}

TEST_F(LanguageText, PrintModePrefersPrintTexts)
{
    InstallLanguageTexts({{kComboId, {{"Both", "Screen", "Paper"}, {"ScreenOnly", "Screen only", ""}}}});
    EXPECT_EQ(Lookup(kComboId, "Both"), "Screen");
    g_printMode = true;
    EXPECT_EQ(Lookup(kComboId, "Both"), "Paper");
    EXPECT_EQ(Lookup(kComboId, "ScreenOnly"), "Screen only");
}

TEST_F(LanguageText, UntranslatedFormsStayEnglish)
{
    const int aniCaption = MakeTextId(0, 171, 0);
    const int ltrList = MakeTextId(0, 640, 1013);
    InstallLanguageTexts({{aniCaption, {{"ANI", "АНИ", ""}}}, {ltrList, {{"ID", "ИД", ""}}}});
    EXPECT_EQ(Lookup(aniCaption, "ANI"), "ANI");
    EXPECT_EQ(Lookup(ltrList, "ID"), "ID");
    EXPECT_EQ(LocalizeText("ANI", aniCaption), "ANI");
}

TEST_F(LanguageText, CommonWords)
{
    InstallLanguageTexts({{70010, {{"msec", "мс", ""}}}, {70013, {{"CH", "Канал", ""}}}});
    EXPECT_EQ(TranslateCommonWord("msec"), "мс");
    EXPECT_EQ(TranslateCommonWord("sec"), "sec"); // a common word the file does not translate
    EXPECT_EQ(TranslateCommonWord("Tone"), "Tone");

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"100 msec", "100 мс"},      {"msec", "мс"},
        {"CH 12-15", "Канал 12-15"}, {"Delay msec", nullptr}, // the word stands beside another word
        {"1 msec & 2", nullptr},                              // an access-key mark beside it
        {"1 msec\t", nullptr},                                // a control character
        {"1 msec é", nullptr},                                // a character beyond ASCII
        {"100 sec", nullptr}, // found, but the file has no text for it: no result
        {"Nothing", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> result = TranslateByCommonWord(c.text);
        if (c.expected == nullptr)
            EXPECT_FALSE(result.has_value()) << *result;
        else
            EXPECT_EQ(result, std::string(c.expected));
    }
}

TEST_F(LanguageText, CommonWordsAreTriedInMapOrder)
{
    // "dBm" (70021) comes before "dB" (70020) in the search, so "10 dBm" goes through "dBm".
    InstallLanguageTexts({{70020, {{"dB", "дБ", ""}}}, {70021, {{"dBm", "дБм", ""}}}});
    EXPECT_EQ(TranslateByCommonWord("10 dBm"), std::string("10 дБм"));
    // "CH" (70013) comes before "Direct CH" (70040): "Direct CH" keeps a letter beside "CH", and "Direct CH"
    // itself is not translated by the file, so the text has no result.
    EXPECT_FALSE(TranslateByCommonWord("Direct CH").has_value());
}

TEST_F(LanguageText, OptionTablesKeepTheirEnglishAcrossLanguages)
{
    table = {
        {0, "Mobile", ""}, {2, "Portable", ""}, {3, "500 msec", ""}, {4, "", ""}, {kOptionTableEnd, "", ""}};
    SaveOriginalTexts(table.data());
    InstallLanguageTexts({{kComboId, {{"Mobile", "Mobil", ""}}}, {70010, {{"msec", "ms", ""}}}});
    LocalizeTable(table.data(), kComboId);
    EXPECT_EQ(table[0].text, "Mobil");
    EXPECT_EQ(table[1].text, "Portable");
    EXPECT_EQ(table[2].text, "500 ms");
    EXPECT_EQ(table[3].text, "");
    EXPECT_EQ(table[0].text2, "Mobile");

    // A second language translates from the English, not from the first language.
    SaveOriginalTexts(table.data()); // does nothing now
    ClearLanguageTables();
    InitCommonWordTable();
    InstallLanguageTexts({{kComboId, {{"Mobile", "Mobile (fr)", ""}}}});
    LocalizeTable(table.data(), kComboId);
    EXPECT_EQ(table[0].text, "Mobile (fr)");
    EXPECT_EQ(table[2].text, "500 msec");

    // Back to the built-in texts.
    ClearLanguageTables();
    LocalizeTable(table.data(), kComboId);
    EXPECT_EQ(table[0].text, "Mobile");
}

TEST_F(LanguageText, LocalizedTablesAreRestoredAsTheyWereBeforeTheirFirstLocalization)
{
    table = {{0, "Mobile", ""}, {1, "Portable", ""}, {kOptionTableEnd, "", ""}};
    InstallLanguageTexts({{kComboId, {{"Mobile", "Mobil", ""}}}});
    SaveOriginalTexts(table.data());
    LocalizeTable(table.data(), kComboId);
    LocalizeTable(table.data(), kComboId);
    ASSERT_EQ(table[0].text, "Mobil");
    RestoreLocalizedTables();
    EXPECT_EQ(table[0].text, "Mobile");
    EXPECT_EQ(table[0].text2, "");
    EXPECT_EQ(table[1].text2, "");
    // Forgotten once restored.
    table[0].text = "changed";
    RestoreLocalizedTables();
    EXPECT_EQ(table[0].text, "changed");
}

// While printing, tables and fixed words take their print texts as they stand: the renderer that puts a
// text on the page escapes it, once.
TEST_F(LanguageText, PrintModeTakesThePrintTextsUnescaped)
{
    InstallLanguageTexts({{kComboId, {{"A&B", "Screen", "Paper <b>"}}}});
    table = {{1, "A&B", ""}, {2, "Other", ""}, {kOptionTableEnd, "", ""}};
    SaveOriginalTexts(table.data());
    LocalizeTable(table.data(), kComboId);
    EXPECT_EQ(table[0].text, "Screen");
    g_printMode = true;
    LocalizeTable(table.data(), kComboId);
    EXPECT_EQ(table[0].text, "Paper <b>");
    EXPECT_EQ(table[1].text, "Other");
}

TEST_F(LanguageText, FixedWordsAreTranslatedWithTheirPrintTextWhilePrinting)
{
    InstallLanguageTexts({{70002, {{"Disable", "Aus", "Aus <p>"}}}, {70013, {{"CH", "%s%n", ""}}}});
    EXPECT_EQ(TranslateFixedText("Disable"), "Aus");
    EXPECT_EQ(TranslateFixedText("CH"), "%s%n"); // a language text is a word, never a format
    EXPECT_EQ(TranslateFixedText("Tone"), "Tone");

    g_printMode = true; // the print text is preferred
    EXPECT_EQ(TranslateFixedText("Disable"), "Aus <p>");
    EXPECT_EQ(TranslateFixedText("CH"), "%s%n");
    EXPECT_EQ(TranslateFixedText("Tone"), "Tone");
}

TEST_F(LanguageText, LanguageTextsAreNeverFormats)
{
    InstallLanguageTexts({{102, {{"Do you want to save changes ?", "%s%n%d %%", ""}}}});
    EXPECT_EQ(LoadLanguageString(102), "%s%n%d %%");
}

} // namespace
