#include "vocamint/ui/VomakDlg.h"
#include "vocamint/PhraseGrid.h"

#include "vocamintui/SilentAudio.h"

#include "core/CoreHooks.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "support/ActiveWindow.h"
#include "vocamint/SizeText.h"
#include "vocamintui/SilentAudio.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vomak_dlg_test {

// Answers the document's questions and file dialogs as a test says, and keeps what was shown.
class ScriptedDocumentUi : public DocumentUi {
public:
    int saveAnswer = kIdNo;
    std::optional<std::string> savePath;
    std::optional<std::string> openPath;
    int questions = 0;
    std::vector<DocumentNotice> notices;

    int AskSaveChanges(const std::string&) override
    {
        ++questions;
        return saveAnswer;
    }
    std::optional<std::string> ChooseSavePath(const std::string&, const std::string&) override
    {
        return savePath;
    }
    std::optional<std::string> ChooseOpenPath(const std::string&) override { return openPath; }
    void ShowNotice(DocumentNotice notice, const std::string&) override { notices.push_back(notice); }
};

class VomakDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPostHook({});
        dialog.Document().SetUi(&ui);
    }
    void TearDown() override
    {
        DrainPostedCalls();
        QApplication::clipboard()->clear();
    }

    // Gives phrase `index` `bytes` final samples (plus the 44-byte wave header) under `name`.
    void FillPhrase(int index, std::size_t bytes, const std::string& name)
    {
        CPhrase& phrase = *dialog.Document().GetPhrase(index);
        phrase.SetRawSamples(Samples(bytes, 128));
        phrase.ApplyOptimizers();
        phrase.SetName(name);
        dialog.Document().SetModified();
        dialog.UpdateTitle();
    }

    std::string Cell(int phrase, int column) { return dialog.Grid().TextMatrix(phrase + 1, column); }

    std::string Path(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }

    // The grid's current row, as a click on its number cell leaves it.
    void MakeCurrent(int phrase)
    {
        dialog.Grid().SetRow(phrase + 1);
        dialog.Grid().SetCol(kPhraseColPath);
        DrainPostedCalls();
    }

    QTemporaryDir folder;
    ScriptedDocumentUi ui;
    CVomakDlg dialog;
};

TEST_F(VomakDlgTest, EmptyDocumentShowsTitleGridAndMemoryUse)
{
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Untitled - Vocamint Editor");
    EXPECT_EQ(dialog.Grid().Rows(), 18);
    EXPECT_EQ(dialog.Grid().TextMatrix(0, kPhraseColRec), "Rec");
    EXPECT_EQ(Cell(16, kPhraseColNumber), "16");
    EXPECT_EQ(Cell(0, kPhraseColSize), "0.0 KB");
    EXPECT_EQ(dialog.StatusText().text().toStdString(), "   128 / 114688 bytes");
    EXPECT_EQ(dialog.Progress().value(), 64);
    EXPECT_FALSE(dialog.StatusIsRed());
    EXPECT_TRUE(dialog.Button(CVomakDlg::kIdSave)->isEnabled());
}

TEST_F(VomakDlgTest, HelpShowsThePageInOneWindowAndNamesAMissingPage)
{
    const std::string page = Path("Vocamint.html");
    {
        std::FILE* file = std::fopen(page.c_str(), "w");
        std::fputs("<html><body><h1>Phrase help</h1></body></html>", file);
        std::fclose(file);
    }
    dialog.SetHelpPath(page);
    dialog.Button(CVomakDlg::kIdHelp)->click();
    auto* window = dialog.findChild<QTextBrowser*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->toPlainText().contains("Phrase help"));

    dialog.SetHelpPath(Path("gone.html"));
    dialog.OnHelp();
    EXPECT_EQ(dialog.findChildren<QTextBrowser*>().size(), 1);
    EXPECT_TRUE(window->toPlainText().contains("gone.html"));
}

// The help window opens over its owner and wholly on the screen, even for an owner low on the screen.
TEST_F(VomakDlgTest, TheHelpWindowOpensOverItsOwnerOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    dialog.resize(300, 200);
    dialog.move(screen.center().x() - 150, screen.bottom() - 220);
    dialog.show();
    dialog.SetHelpPath(Path("Vocamint.html"));
    dialog.OnHelp();
    auto* window = dialog.findChild<QTextBrowser*>();
    ASSERT_NE(window, nullptr);
    const QRect help = window->frameGeometry();
    EXPECT_TRUE(screen.contains(help))
        << help.x() << "," << help.y() << " " << help.width() << "x" << help.height();
    EXPECT_LE(std::abs(help.center().x() - dialog.frameGeometry().center().x()), 1);
}

TEST_F(VomakDlgTest, DataOverTheCapacityTurnRedAndAreNotSaved)
{
    FillPhrase(0, CD482Data::kCapacity - 128 - 44, "full.wav");
    EXPECT_FALSE(dialog.StatusIsRed());
    EXPECT_EQ(dialog.StatusText().text().toStdString(), "114688 / 114688 bytes");

    FillPhrase(1, 0, "tiny.wav");
    dialog.Document().GetPhrase(1)->Clear(true); // present but empty: the 44 header bytes
    dialog.UpdateTitle();
    EXPECT_TRUE(dialog.StatusIsRed());
    EXPECT_EQ(dialog.Progress().value(), dialog.Progress().maximum());

    ui.savePath = Path("over.D482");
    dialog.Button(CVomakDlg::kIdSave)->click();
    EXPECT_EQ(ui.notices, std::vector{DocumentNotice::OverMaximumSize});
    EXPECT_FALSE(std::filesystem::exists(*ui.savePath));
}

TEST_F(VomakDlgTest, SaveAsNewAndOpenRoundTripThroughTheButtons)
{
    FillPhrase(2, 1535 - 44, "hello.wav");
    EXPECT_EQ(Cell(2, kPhraseColSize), "1.4 KB");
    ui.savePath = Path("phrases.D482");
    dialog.OnSaveAs();
    DrainPostedCalls();
    EXPECT_EQ(dialog.windowTitle().toStdString(), *ui.savePath + " - Vocamint Editor");

    dialog.Button(CVomakDlg::kIdNew)->click();
    DrainPostedCalls();
    EXPECT_EQ(ui.questions, 0) << "a saved document asks nothing";
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Untitled - Vocamint Editor");
    EXPECT_EQ(Cell(2, kPhraseColPath), "");

    ui.openPath = ui.savePath;
    dialog.Button(CVomakDlg::kIdOpen)->click();
    DrainPostedCalls();
    EXPECT_EQ(Cell(2, kPhraseColPath), "hello.wav");
    EXPECT_EQ(Cell(2, kPhraseColSize), "1.4 KB");
}

TEST_F(VomakDlgTest, EachAnswerToTheSaveQuestion)
{
    const struct {
        int answer;
        bool savePathGiven;
        bool renewed;
        bool fileWritten;
    } cases[] = {
        {kIdYes, true, true, true},
        {kIdYes, false, false, false}, // the save dialog was cancelled: nothing is lost
        {kIdNo, false, true, false},
        {kIdCancel, false, false, false},
    };
    for (const auto& c : cases) {
        const std::string path = Path("answer.D482");
        std::filesystem::remove(path);
        FillPhrase(0, 500, "kept.wav");
        ui.saveAnswer = c.answer;
        ui.savePath = c.savePathGiven ? std::optional(path) : std::nullopt;
        dialog.OnNew();
        DrainPostedCalls();
        EXPECT_EQ(Cell(0, kPhraseColPath).empty(), c.renewed) << c.answer;
        EXPECT_EQ(std::filesystem::exists(path), c.fileWritten) << c.answer;
        dialog.Document().SetModified(false);
        dialog.Document().SetPathName("");
    }
}

TEST_F(VomakDlgTest, CopyPasteCutAndDeleteWholePhrases)
{
    EXPECT_FALSE(dialog.CanPaste());
    FillPhrase(0, 1000, "zero.wav");
    MakeCurrent(0);
    dialog.OnEditCopy(false);
    ASSERT_TRUE(dialog.CanPaste());

    MakeCurrent(4);
    dialog.OnEditPaste();
    DrainPostedCalls();
    EXPECT_EQ(Cell(4, kPhraseColPath), "zero.wav");
    EXPECT_EQ(Cell(0, kPhraseColPath), "zero.wav") << "a copy leaves the source";
    EXPECT_EQ(dialog.Grid().Row(), 5);

    MakeCurrent(4);
    dialog.OnEditCopy(true);
    MakeCurrent(9);
    dialog.OnEditPaste();
    DrainPostedCalls();
    EXPECT_EQ(Cell(9, kPhraseColPath), "zero.wav");
    EXPECT_EQ(Cell(4, kPhraseColPath), "") << "a cut moves the phrase";

    MakeCurrent(9);
    dialog.DeleteSelection();
    DrainPostedCalls();
    EXPECT_EQ(Cell(9, kPhraseColSize), "0.0 KB");
    EXPECT_TRUE(dialog.Document().IsModified());
}

TEST_F(VomakDlgTest, ClosingAsksAndCancelKeepsTheWindow)
{
    dialog.show();
    FillPhrase(0, 100, "a.wav");
    ui.saveAnswer = kIdCancel;
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    ui.saveAnswer = kIdNo;
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace vomak_dlg_test

namespace vomak_play_test {

using silent_audio::SilentBackend;

TEST(VomakPlayCell, PlayMarksTheDocumentAndAFailedPlayRestoresThePhrase)
{
    SetPostHook({});
    CVomakDlg dialog;
    CPhrase& phrase = *dialog.Document().GetPhrase(3);
    phrase.SetRawSamples(Samples(800, 100));
    phrase.ApplyOptimizers();
    phrase.SetName("three.wav");

    // No device: nothing plays, the phrase stays as it was and the document unmodified.
    EXPECT_TRUE(dialog.RunPhraseButton(3, kPhraseColPlay)) << "the action ran";
    EXPECT_EQ(phrase.GetName(), "three.wav");
    EXPECT_EQ(phrase.GetWaveSize(), 844u);
    EXPECT_FALSE(dialog.Document().IsModified());

    SilentBackend backend;
    SetAudioBackend(&backend);
    EXPECT_TRUE(dialog.RunPhraseButton(3, kPhraseColPlay));
    EXPECT_TRUE(phrase.IsPlaying());
    EXPECT_TRUE(dialog.Document().IsModified());
    phrase.StopPlayback();
    SetAudioBackend(nullptr);

    // An empty phrase finds no source and opens no device.
    EXPECT_TRUE(dialog.RunPhraseButton(5, kPhraseColPlay));
    EXPECT_FALSE(dialog.Document().GetPhrase(5)->IsPlaying());
    EXPECT_TRUE(dialog.Document().GetPhrase(5)->IsEmpty());
    DrainPostedCalls();
}

} // namespace vomak_play_test

namespace vomak_save_question_test {

// Vocamint's own texts in front of the shared ones, as in the program, for one test.
class VocamintTexts {
public:
    VocamintTexts() { SetProgramStringTable(VocamintStringTable()); }
    ~VocamintTexts() { SetProgramStringTable({}); }
    VocamintTexts(const VocamintTexts&) = delete;
    VocamintTexts& operator=(const VocamintTexts&) = delete;
};

// Escape after a change asks the window's own question: Vocamint's text with the document's name (its file
// name, "Untitled" before it has one), Yes, No and Cancel, and the question icon; Cancel keeps the window.
TEST(VomakSaveQuestion, EscapeAfterAChangeAsksWithTheDocumentsName)
{
    SetPostHook({});
    const VocamintTexts texts;
    CVomakDlg dialog;
    ASSERT_TRUE(ShowActive(dialog));
    const struct {
        std::string path;
        std::string question;
    } cases[] = {
        {"", "save changes to Untitled?"},
        {"/tmp/announce/station.D482", "save changes to station.D482?"},
        {"/tmp/100%s done.D482", "save changes to 100%s done.D482?"}, // the name is never read as a format
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        dialog.Document().SetPathName(c.path);
        dialog.Document().GetPhrase(0)->SetRawSamples(Samples(200, 128));
        dialog.Document().GetPhrase(0)->ApplyOptimizers();
        dialog.Document().SetModified();
        std::vector<ModalRequest> asked;
        {
            ScopedModalResponder question(ModalKind::Message, kStrSaveChanges, [&](const ModalRequest& r) {
                asked.push_back(r);
                return static_cast<int>(kIdCancel);
            });
            PressKeyOnFocus(Qt::Key_Escape);
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].text, c.question);
        EXPECT_EQ(asked[0].caption, "Vocamint Editor");
        EXPECT_EQ(asked[0].flags, unsigned(kMbYesNoCancel | kMbIconQuestion));
        EXPECT_TRUE(dialog.isVisible()) << "Cancel keeps the window";
    }
    dialog.Document().SetModified(false);
    DrainPostedCalls();
}

} // namespace vomak_save_question_test
