/*
 * Runs XML language files through loading, start-up and culture detection and checks what they
 * leave behind. The tests write files into the hooks' folder, pass them to LoadLanguageFile or
 * InitLanguage, and read the results back from global state: text tables, font names, language
 * category, active tag rule and the path kept in the fake profile store. Those globals outlive a
 * test, so the fixture puts them back afterwards. A failed load is expected to drop the earlier
 * texts yet keep the stored path, whereas a failed start-up also empties that path.
 */
#include "share/ui/LanguageFile.h"

#include "FakeProfileStore.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "share/CodePage.h"
#include "share/LanguageText.h"
#include "share/ui/LanguageStartup.h"
#include "support/ChildProcess.h"
#include "support/TestHooks.h"

#include <QFont>

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

// The number after RID_ is the text id, and the enclosing group plays no part: 6032101 collects
// items from both Form603 and Print. Within one id the base text tells the items apart.
constexpr const char* kRussianFile = R"(<?xml version="1.0" encoding="utf-8"?>
<Language screenfont="DejaVu Sans Mono" printfont="Liberation Mono" xml:lang="ru">
  <Form603>
    <RID_6030000><base>New</base><string>Новый</string></RID_6030000>
    <RID_6032101><base>VHF</base><string>УКВ</string></RID_6032101>
    <!-- a comment among the texts -->
    <RID_6032101><base>UHF A</base><string>УВЧ A</string><note>ignored</note></RID_6032101>
  </Form603>
  <Strings>
    <RID_102><base>Do you want to save changes ?</base><string>Сохранить изменения?</string></RID_102>
    <RID_33052><base>Please wait...</base><string>Line 1</string><string>Line 2</string></RID_33052>
    <RID_66015><string>Печать</string></RID_66015>
    <RID_70010><base>msec</base><string>мс</string></RID_70010>
    <NotAText><base>New</base><string>wrong</string></NotAText>
  </Strings>
  <Print><RID_6032101><base>VHF</base><print>УКВ (печать)</print></RID_6032101></Print>
</Language>
)";

class LanguageFile : public testing::Test {
protected:
    void TearDown() override
    {
        // These tables and settings are globals, so without this reset the next test would start
        // in Russian or German. The fonts are updated last, once both names are back at the
        // default.
        ClearLanguageTables();
        SetLanguageCategory(kBuiltInCulture);
        g_printMode = false;
        g_screenFontName = kDefaultLanguageFont;
        g_printFontName = kDefaultLanguageFont;
        UpdateLanguageFonts();
    }

    std::string WriteFile(const std::string& name, const std::string& content) const
    {
        const std::string path = hooks.PathOf(name);
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // An entry that was never written gives "<unset>", which keeps it distinct from an empty path,
    // the stored value for the built-in texts.
    std::string StoredPath() const
    {
        const auto found = store.values.find({kLanguageSection, kLanguageEntry});
        return found != store.values.end() ? found->second : "<unset>";
    }

    static std::string Lookup(int textId, const std::string& english)
    {
        std::string out;
        return LookupLanguageText(textId, english, out) ? out : "<none>";
    }

    ScopedTestHooks hooks;
    FakeProfileStore store;
    ActiveTagCharRuleGuard rule{GetDefaultTagCharRule()};
};

TEST_F(LanguageFile, StartsWithBuiltInTextsWhenTheSettingsNameNoFile)
{
    InitLanguage();
    EXPECT_EQ(LoadLanguageString(102), "Do you want to save changes ?");
    EXPECT_EQ(g_screenFontName, "Courier New");
    EXPECT_EQ(g_printFontName, "Courier New");
    ASSERT_NE(ScreenFont(), nullptr);
    EXPECT_EQ(ScreenFont()->family(), "Courier New");
    EXPECT_TRUE(ScreenFont()->fixedPitch());
    // Sized in points for the desktop's scaling; the system's fixed-pitch font stands in for a missing face.
    EXPECT_GT(ScreenFont()->pointSize(), 0);
    EXPECT_EQ(ScreenFont()->families().value(1),
              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_EQ(g_languageCategory, kLanguageOther);
    EXPECT_EQ(g_activeTagCharRule, &GetDefaultTagCharRule());
    EXPECT_EQ(StoredPath(), "");
    // No path means the built-in texts, which count as "en-us"; an unreadable file gives an empty
    // culture instead.
    EXPECT_EQ(GetLanguageFileCulture(""), "en-us");
}

TEST_F(LanguageFile, LoadsTextsFontsCultureAndTagRule)
{
    const std::string path = WriteFile("Russian.xml", kRussianFile);
    g_printCachesInvalid = false;
    ASSERT_TRUE(LoadLanguageFile(path));

    EXPECT_TRUE(g_printCachesInvalid);
    EXPECT_EQ(LoadLanguageString(102), "Сохранить изменения?");
    EXPECT_EQ(LoadLanguageString(33052), "Line 1\r\nLine 2"); // repeated children joined
    EXPECT_EQ(LoadLanguageString(66015), "Печать");           // an id only the file knows
    EXPECT_EQ(Lookup(6030000, "New"), "Новый");
    // Three elements of one id, in two groups: a plural node. The later VHF item (print text only) wins.
    EXPECT_EQ(Lookup(6032101, "UHF A"), "УВЧ A");
    EXPECT_EQ(Lookup(6032101, "VHF"), "<none>");
    // Print mode is consulted at lookup, not at load: the same tables now answer with the print
    // text, with no reload.
    g_printMode = true;
    EXPECT_EQ(Lookup(6032101, "VHF"), "УКВ (печать)");
    g_printMode = false;
    // Only the word is exchanged: "msec" is found as the base text of 70010, and the number and
    // space in front of it stay.
    EXPECT_EQ(TranslateByCommonWord("250 msec"), std::string("250 мс"));

    EXPECT_EQ(g_screenFontName, "DejaVu Sans Mono");
    EXPECT_EQ(g_printFontName, "Liberation Mono");
    EXPECT_EQ(ScreenFont()->family(), "DejaVu Sans Mono");
    EXPECT_EQ(PrintFont()->family(), "Liberation Mono");
    EXPECT_EQ(g_languageCategory, kLanguageRussian);
    EXPECT_EQ(g_activeTagCharRule, &GetCyrillicTagCharRule());
    EXPECT_EQ(StoredPath(), path);

    // Back to the built-in texts: every text of the file is gone and the default rule returns.
    ASSERT_TRUE(LoadLanguageFile(""));
    EXPECT_EQ(LoadLanguageString(102), "Do you want to save changes ?");
    EXPECT_EQ(LoadLanguageString(66015), "");
    EXPECT_EQ(g_activeTagCharRule, &GetDefaultTagCharRule());
    EXPECT_EQ(ScreenFont()->family(), "Courier New");
}

TEST_F(LanguageFile, SecondFileReplacesTheFirst)
{
    ASSERT_TRUE(LoadLanguageFile(WriteFile("Russian.xml", kRussianFile)));
    const std::string german = WriteFile("German.xml", R"(<L xml:lang="de"><S>
        <RID_102><base>Do you want to save changes ?</base><string>Änderungen speichern?</string></RID_102>
        </S></L>)");
    ASSERT_TRUE(LoadLanguageFile(german));
    EXPECT_EQ(LoadLanguageString(102), "Änderungen speichern?");
    EXPECT_EQ(LoadLanguageString(33052), "Please wait...");
    EXPECT_EQ(Lookup(6030000, "New"), "<none>");
    // A file without font names keeps the previous ones.
    EXPECT_EQ(g_screenFontName, "DejaVu Sans Mono");
    EXPECT_EQ(g_activeTagCharRule, &GetDefaultTagCharRule());
    EXPECT_EQ(StoredPath(), german);
}

TEST_F(LanguageFile, BrokenOrMissingFilesLeaveEnglishAndTheSettings)
{
    ASSERT_TRUE(LoadLanguageFile(WriteFile("Russian.xml", kRussianFile)));
    const std::string good = StoredPath();
    // The first case has a usable text 102 ahead of the missing end tag, so seeing "x" later would
    // show that a half-read file had been taken over.
    const std::string cases[] = {
        WriteFile("Broken.xml", "<Language xml:lang=\"de\"><S><RID_102><string>x</string></RID_102></S>"),
        WriteFile("Empty.xml", ""),
        WriteFile("NotXml.xml", "RID_102 = Hallo"),
        hooks.PathOf("Missing.xml"),
        hooks.Folder(), // a folder, not a file
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(LoadLanguageFile(path));
        // English, not Russian: the failed load has already thrown out the texts of the good file,
        // while the stored path still names it.
        EXPECT_EQ(LoadLanguageString(102), "Do you want to save changes ?");
        EXPECT_EQ(StoredPath(), good);
        EXPECT_EQ(GetLanguageFileCulture(path), "");
    }
}

// A FIFO must not hang the UI thread, an endless device must not be read, and an outsized file is refused
// before it is read; each fails as a broken file does.
TEST_F(LanguageFile, SpecialAndOutsizedFilesAreRefused)
{
    ASSERT_TRUE(LoadLanguageFile(WriteFile("Russian.xml", kRussianFile)));
    const std::string good = StoredPath();
    const std::string fifo = hooks.PathOf("Fifo.xml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Well-formed, and larger than any language file may be.
    const std::string huge = WriteFile("Huge.xml", "<Language xml:lang=\"de\"><!--" +
                                                       std::string(17 * 1024 * 1024, ' ') + "--></Language>");
    // Only the size can get the last one refused: it is valid XML whose comment holds 17 * 1024 *
    // 1024 = 17825792 spaces.
    for (const std::string& path : {fifo, std::string("/dev/zero"), huge}) {
        SCOPED_TRACE(path);
        // Opening a FIFO for reading blocks until a writer appears, and none does here. The child
        // process with its ten-second limit turns such a hang into a failed check instead of a
        // stuck test run; 0 stands for both calls having refused the path.
        EXPECT_EQ(RunInChild([&] { return !LoadLanguageFile(path) && GetLanguageFileCulture(path).empty(); },
                             {.timeoutSeconds = 10}),
                  0);
        EXPECT_EQ(StoredPath(), good);
    }
}

TEST_F(LanguageFile, StartUpFallsBackToBuiltInTextsWhenTheStoredFileFails)
{
    ASSERT_TRUE(LoadLanguageFile(WriteFile("Russian.xml", kRussianFile)));
    // Writing the entry directly imitates a file that was chosen earlier and has since become
    // unreadable. The Russian load before it gives the category and the tag rule something to be
    // reset from.
    store.values[{kLanguageSection, kLanguageEntry}] = WriteFile("Broken.xml", "<Language>");
    InitLanguage();
    EXPECT_EQ(LoadLanguageString(102), "Do you want to save changes ?");
    EXPECT_EQ(g_languageCategory, kLanguageOther);
    EXPECT_EQ(g_activeTagCharRule, &GetDefaultTagCharRule());
    EXPECT_EQ(StoredPath(), ""); // the built-in texts are what is loaded now
}

TEST_F(LanguageFile, CultureDecidesCategoryAndRule)
{
    struct Case {
        const char* root;
        const char* culture;
        int category;
        bool cyrillic;
    };
    // The culture is compared without regard to case but as a whole: "RU" selects Russian, "ru-RU"
    // does not and falls to the other category. A root without the attribute still loads, with an
    // empty culture.
    const Case cases[] = {
        {R"(<L xml:lang="ru"/>)", "ru", kLanguageRussian, true},
        {R"(<L xml:lang="RU"/>)", "RU", kLanguageRussian, true},
        {R"(<L xml:lang="ru-RU"/>)", "ru-RU", kLanguageOther, false},
        {R"(<L xml:lang="ja"/>)", "ja", kLanguageJapanese, false},
        {R"(<L xml:lang="zh"/>)", "zh", kLanguageChinese, false},
        {R"(<L/>)", "", kLanguageOther, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const std::string path = WriteFile("Culture.xml", c.root);
        EXPECT_EQ(GetLanguageFileCulture(path), c.culture);
        ASSERT_TRUE(LoadLanguageFile(path));
        EXPECT_EQ(g_languageCategory, c.category);
        EXPECT_EQ(g_activeTagCharRule == &GetCyrillicTagCharRule(), c.cyrillic);
    }
}

} // namespace
