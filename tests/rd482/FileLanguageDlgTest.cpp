// File > Language: the dialog shows the stored choice, loads a file or the built-in texts on OK, warns before
// a culture the system's code page garbles, and a file that cannot be loaded changes nothing but a message.
// The command replaces the document's data: OK leaves it untitled, Cancel changes nothing.

#include "ShellFixture.h"

#include "app/ui/FileLanguageDlg.h"
#include "app/ui/PageTable.h"
#include "share/CodePage.h"
#include "share/LanguageText.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/LanguageStartup.h"
#include "shareui/FakeProfileStore.h"
#include "support/TestHooks.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// These identifiers are matched against the recorded `stringId` of each message, so they must
// equal the numbers the program passes when it shows the text.
constexpr int kMsgGarbleWarning = 33302;
constexpr int kMsgLanguageNotLoaded = 34002;
constexpr int kMsgSaveChangesTo = 33061;
constexpr int kMsgLanguageFileNotFound = 33053; // the file-not-found text, which the test files translate

// Builds a minimal language file with one translated text. `culture` is pasted in as raw attribute
// text, not as a culture name: `xml:lang="fr-FR"` gives a file with a culture, and an empty string
// gives well-formed XML without one. The number in the `RID_33053` tag has to stay equal to
// `kMsgLanguageFileNotFound`, the text the tests read back.
std::string LanguageFile(const char* culture, const char* fileNotFound)
{
    return std::string("<Language screenfont=\"DejaVu Sans Mono\" ") + culture + "><Strings>" +
           "<RID_33053><base>File Not Found</base><string>" + fileNotFound + "</string></RID_33053>" +
           "</Strings></Language>";
}

// Holds the process-wide state both fixtures below disturb: `LC_ALL`, the loaded language and
// `g_languageFolder`. It is no gtest fixture itself, so it can be mixed in beside `testing::Test`
// or `ShellTest`. The constructor runs before either fixture's `SetUp`, so the code page is
// already fixed when a test starts anything.
class LanguageTestBase {
protected:
    LanguageTestBase()
    {
        // The value is copied before `setenv`, which may invalidate the pointer `getenv` returned.
        if (const char* locale = std::getenv("LC_ALL"))
            savedLocale_ = locale;
        ::setenv("LC_ALL", "C", 1); // a system of code page 1252
    }
    ~LanguageTestBase()
    {
        // A variable that was not set is removed again rather than set to an empty string, which
        // would be a different environment for later tests.
        if (savedLocale_)
            ::setenv("LC_ALL", savedLocale_->c_str(), 1);
        else
            ::unsetenv("LC_ALL");
        // The language and the chooser folder are globals that outlive the test. Left as they are,
        // a French text or an old folder would show up in the next test's expectations.
        LoadLanguageFile("");
        ClearLanguageTables();
        SetLanguageCategory(kBuiltInCulture);
        g_languageFolder.clear();
    }

    // Needs `folder_`, so call it only after the fixture's `SetUp` has assigned it. The returned
    // path is compared as plain text with the stored setting, so its spelling matters.
    std::string Write(const std::string& name, const std::string& content)
    {
        std::filesystem::create_directories(folder_ + "/language");
        const std::string path = folder_ + "/language/" + name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out. Binary mode keeps the content byte for byte.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string folder_;

private:
    std::optional<std::string> savedLocale_;
};

class FileLanguageDlgTest : public testing::Test, protected LanguageTestBase {
protected:
    void SetUp() override
    {
        // Each file isolates one outcome. `noCulture` is well-formed but names no culture, while
        // `broken` names one but never closes its elements, so the two fail for different reasons.
        folder_ = hooks.Folder();
        french = Write("French.xml", LanguageFile("xml:lang=\"fr-FR\"", "Fichier introuvable"));
        german = Write("German.xml", LanguageFile("xml:lang=\"de-DE\"", "Datei nicht gefunden"));
        japanese = Write("Japanese.xml", LanguageFile("xml:lang=\"ja-JP\"", "JA"));
        noCulture = Write("NoCulture.xml", LanguageFile("", "X"));
        broken = Write("Broken.xml", "<Language xml:lang=\"de-DE\"><Strings>");
    }
    // A dialog or message that ran without a responder fails the test here, even if the test's own
    // expectations held.
    void TearDown() override { EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{}); }

    // Runs the dialog; the step plays the person's part before the button.
    int Run(const std::function<void(ControlPane&)>& step, int button = kIdOk)
    {
        // The responder is in force only until this function returns, which is why it may capture
        // `step` and `button` by reference.
        ScopedModalResponder responder(ModalKind::Dialog, CFileLanguageDlg::kDialogId,
                                       [&](const ModalRequest& request) {
                                           step(*request.controls);
                                           return button;
                                       });
        CFileLanguageDlg dialog;
        // The result is how the dialog ended, not simply `button`: a press of OK still comes back
        // as `kIdCancel` when the language is not loaded.
        return dialog.DoModal();
    }

    // Answers the file chooser with the file.
    std::unique_ptr<ScopedModalResponder> Choose(const std::string& path)
    {
        // The caller must keep the returned pointer alive while the dialog runs, because
        // destroying it withdraws the answer. `path` is captured by value since the callback
        // outlives this call.
        return std::make_unique<ScopedModalResponder>(ModalKind::Dialog, kLanguageFileDialogId,
                                                      [path](const ModalRequest& request) {
                                                          request.controls->SetDlgItemText(1152, path);
                                                          return static_cast<int>(kIdOk);
                                                      });
    }

    int Shown(int stringId) const
    {
        // Counts everything recorded since `hooks.messages` was last cleared, so a test that
        // checks several runs separately has to clear it between them.
        return static_cast<int>(
            std::count_if(hooks.messages.begin(), hooks.messages.end(),
                          [stringId](const RecordedMessage& m) { return m.stringId == stringId; }));
    }

    std::string Stored() const
    {
        // "(none)" keeps a missing entry apart from an entry stored as an empty string, which is
        // what choosing the default leaves behind.
        const auto found = store.values.find({kLanguageSection, kLanguageEntry});
        return found != store.values.end() ? found->second : "(none)";
    }

    ScopedTestHooks hooks;
    FakeProfileStore store;
    std::string french, german, japanese, noCulture, broken;
};

TEST_F(FileLanguageDlgTest, ShowsTheStoredFileOrTheDefault)
{
    store.values[{kLanguageSection, kLanguageEntry}] = french;
    Run([](ControlPane& controls) { EXPECT_EQ(controls.GetDlgItemText(kIdcLanguageFileName), "French.xml"); },
        kIdCancel);
    // No test file has this name, so the setting points at a file that does not exist.
    store.values[{kLanguageSection, kLanguageEntry}] = hooks.PathOf("language/Gone.xml");
    Run([](ControlPane& controls) { EXPECT_EQ(controls.GetDlgItemText(kIdcLanguageFileName), "Default"); },
        kIdCancel);
}

TEST_F(FileLanguageDlgTest, OkLoadsTheChosenFileAndDefaultGoesBackToTheBuiltInTexts)
{
    const auto chooser = Choose(german);
    EXPECT_EQ(Run([](ControlPane& controls) {
                  controls.ClickDlgButton(kIdcLanguageSelectFile);
                  EXPECT_EQ(controls.GetDlgItemText(kIdcLanguageFileName), "German.xml");
              }),
              kIdOk);
    EXPECT_EQ(LoadLanguageString(kMsgLanguageFileNotFound), "Datei nicht gefunden");
    EXPECT_EQ(Stored(), german);
    // The chooser opens next in the folder of the file chosen.
    EXPECT_EQ(g_languageFolder, german);

    EXPECT_EQ(Run([](ControlPane& controls) { controls.ClickDlgButton(kIdcLanguageDefault); }), kIdOk);
    EXPECT_EQ(LoadLanguageString(kMsgLanguageFileNotFound), "File Not Found");
    EXPECT_EQ(Stored(), "");
    // The count covers both runs above: neither the German file nor the return to the built-in
    // texts may warn.
    EXPECT_EQ(Shown(kMsgGarbleWarning), 0);
}

TEST_F(FileLanguageDlgTest, TheChooserStartsInTheLanguageFolderAndLeavesTheWorkingDirectory)
{
    const auto before = std::filesystem::current_path();
    // The chooser is confirmed with an empty name, so no chosen file replaces the starting folder
    // in `g_languageFolder`.
    const auto chooser = Choose("");
    Run([](ControlPane& controls) { controls.ClickDlgButton(kIdcLanguageSelectFile); }, kIdCancel);
    EXPECT_EQ(g_languageFolder, hooks.PathOf("language/"));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// A file that cannot be loaded, or that a Cancel on the garble warning refuses, leaves the language in use
// and the stored setting as they were.
TEST_F(FileLanguageDlgTest, WhatIsNotLoadedChangesNothing)
{
    // Loading directly also stores the path, which gives the later check on `Stored()` its French
    // value.
    ASSERT_TRUE(LoadLanguageFile(french));
    struct Case {
        const char* name;
        std::string file;
        int warningAnswer;
        int expectedWarnings;
        int expectedFailures;
    };
    const Case cases[] = {
        {"without a culture", noCulture, kIdOk, 0, 1},
        {"broken XML", broken, kIdOk, 0, 1},
        {"Japanese, warning cancelled", japanese, kIdCancel, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the second failing case would count two failure messages instead of one.
        hooks.messages.clear();
        hooks.answer = c.warningAnswer;
        const auto chooser = Choose(c.file);
        // OK is pressed in all three cases, yet the dialog must report Cancel, since no language
        // was loaded.
        EXPECT_EQ(Run([](ControlPane& controls) { controls.ClickDlgButton(kIdcLanguageSelectFile); }),
                  kIdCancel);
        EXPECT_EQ(Shown(kMsgGarbleWarning), c.expectedWarnings);
        EXPECT_EQ(Shown(kMsgLanguageNotLoaded), c.expectedFailures);
        EXPECT_EQ(LoadLanguageString(kMsgLanguageFileNotFound), "Fichier introuvable");
        EXPECT_EQ(Stored(), french);
    }
    // Confirmed, the Japanese file loads.
    hooks.answer = kIdOk;
    // The answer had to be set back to OK first, because the last case left it at Cancel and the
    // warning would refuse the file again.
    const auto chooser = Choose(japanese);
    EXPECT_EQ(Run([](ControlPane& controls) { controls.ClickDlgButton(kIdcLanguageSelectFile); }), kIdOk);
    EXPECT_EQ(LoadLanguageString(kMsgLanguageFileNotFound), "JA");
}

// --- The command ---------------------------------------------------------------------------------------

class LanguageCommandTest : public ShellTest, protected LanguageTestBase {
protected:
    void SetUp() override
    {
        // This override replaces the base's `SetUp`, so the shell's own preparation has to be
        // called explicitly.
        ShellTest::SetUp();
        folder_ = hooks.Folder();
    }

    void RunLanguage(const std::string& file, int button)
    {
        // Both responders are registered before the command runs, because the modals nest: the
        // command opens the language dialog, whose callback clicks the select button, which opens
        // the chooser. `button` then ends the outer dialog.
        ScopedModalResponder chooser(ModalKind::Dialog, kLanguageFileDialogId,
                                     [file](const ModalRequest& request) {
                                         request.controls->SetDlgItemText(1152, file);
                                         return static_cast<int>(kIdOk);
                                     });
        ScopedModalResponder dialog(ModalKind::Dialog, CFileLanguageDlg::kDialogId,
                                    [button](const ModalRequest& request) {
                                        request.controls->ClickDlgButton(kIdcLanguageSelectFile);
                                        return button;
                                    });
        Frame().OnCommand(PageCommandOf(&FileLanguageTables));
    }
};

TEST_F(LanguageCommandTest, OkLeavesTheDocumentUntitledAndCancelChangesNothing)
{
    const std::string french = Write("French.xml", LanguageFile("xml:lang=\"fr-FR\"", "Fichier introuvable"));
    ASSERT_TRUE(Start({hooks.PathOf(kStartupDefaultFile)}));
    (*Document().m_pImage)[0x20] ^= 0x01; // an unsaved change
    // A copy taken after the byte was flipped, so the comparison at the end proves that the
    // unsaved change survives the command. Flipping a bit changes the byte whatever the default
    // file holds there.
    const RadioImage data = *Document().m_pImage;
    const std::string title = Document().GetTitle();

    RunLanguage(french, kIdCancel);
    EXPECT_EQ(Document().GetTitle(), title);
    EXPECT_EQ(LoadLanguageString(kMsgLanguageFileNotFound), "File Not Found");

    Answer(kMsgSaveChangesTo, kIdNo); // unsaved changes are offered for saving first
    RunLanguage(french, kIdOk);
    EXPECT_EQ(shown[kMsgSaveChangesTo], 1);
    EXPECT_EQ(LoadLanguageString(kMsgLanguageFileNotFound), "Fichier introuvable");
    EXPECT_EQ(Document().GetTitle(), "<none>");
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(*Document().m_pImage, data);
    QApplication::processEvents(); // the settings reach the disk
    EXPECT_EQ(Setting(kLanguageSection, kLanguageEntry), french);
}

// The panes are built again in the new language; the person goes on in the new channel list.
TEST_F(LanguageCommandTest, TheRebuiltPanesGiveTheFocusToTheChannelList)
{
    const std::string french = Write("French.xml", LanguageFile("xml:lang=\"fr-FR\"", "Fichier introuvable"));
    ASSERT_TRUE(Start());
    // The focus is first put elsewhere, so finding it in the channel list afterwards is the
    // command's doing.
    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    RunLanguage(french, kIdOk);
    ExpectDownMovesTheListFromItsFirstRow();
}

} // namespace
