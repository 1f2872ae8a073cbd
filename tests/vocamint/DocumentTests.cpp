/*
 * Drives the document's file commands (New, Open, Save, Save As) without a window and checks the
 * path, modified flag, phrases, notices and files on disk that result. ScriptedUi stands in for
 * the dialogs with prepared answers and records what it was asked, while DocumentOwner collects
 * the notifications. Those arrive as posted calls, so they show up only after the queue is
 * drained, which Notifications does. The last tests cover remembered folders, the announcement
 * reader's view of a saved file, and wave files.
 */
#include "TestSound.h"
#include "vocamint/D482Data.h"

#include "core/CoreHooks.h"
#include "core/FileSafety.h"
#include "settings/operation/AnnouncementFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace document_tests {

namespace fs = std::filesystem;
using namespace test_sound;

// Answers the document's questions from a script and records what it was shown.
class ScriptedUi : public DocumentUi {
public:
    int AskSaveChanges(const std::string& title) override
    {
        asked.push_back(title);
        return answer;
    }
    std::optional<std::string> ChooseSavePath(const std::string& fileName, const std::string& folder) override
    {
        proposed.push_back(fileName);
        startFolders.push_back(folder);
        return savePath;
    }
    std::optional<std::string> ChooseOpenPath(const std::string& folder) override
    {
        startFolders.push_back(folder);
        return openPath;
    }
    void ShowNotice(DocumentNotice notice, const std::string& path) override
    {
        notices.push_back({notice, path});
    }

    // A test that does not script an answer gets Cancel, so an unexpected save question stops the
    // command and shows up as a failed expectation.
    int answer = kIdCancel;
    // Left empty, this and openPath act as a dialog the user cancelled.
    std::optional<std::string> savePath;
    std::optional<std::string> openPath;
    std::vector<std::string> asked;
    std::vector<std::string> proposed;
    std::vector<std::string> startFolders;
    std::vector<std::pair<DocumentNotice, std::string>> notices;
};

class DocumentOwner : public MessageTarget {
public:
    void OnUserMessage(unsigned message, std::intptr_t wParam) override
    {
        // Keeps only the document's own notifications; the code telling them apart travels in
        // wParam.
        if (message == kDocumentNotification)
            notifications.push_back(int(wParam));
    }
    std::vector<int> notifications;
};

class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs calls left in the queue by earlier tests, so they do not arrive during this one.
        DrainPostedCalls();
        m_folder = fs::temp_directory_path() / ("vocamint_document_" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_document.SetUi(&m_ui);
        m_document.SetOwner(&m_owner);
    }
    void TearDown() override
    {
        // Pending calls are run while the owner and document still exist, since the members are
        // destroyed only after TearDown.
        DrainPostedCalls();
        fs::remove_all(m_folder);
    }
    std::string PathOf(const char* name) const { return (m_folder / name).string(); }
    void Edit(int index, std::size_t samples)
    {
        Samples tone;
        AppendTone(tone, samples, 50);
        m_document.GetPhrase(index)->SetRawSamples(tone);
        m_document.GetPhrase(index)->ApplyOptimizers();
        // The modified flag is what makes a later New or Open ask whether to save.
        m_document.SetModified();
    }
    std::vector<int> Notifications()
    {
        DrainPostedCalls();
        // Hands over the list and leaves it empty, so a call reports only what came since the
        // previous one.
        return std::exchange(m_owner.notifications, {});
    }

    fs::path m_folder;
    ScriptedUi m_ui;
    // The document holds plain pointers to m_ui and m_owner. Members are destroyed in reverse
    // order, so declaring both before m_document lets them outlive it.
    DocumentOwner m_owner;
    CD482Data m_document;
};

TEST_F(Document, SaveOfAnUntitledDocumentAsksForAPathAndTakesIt)
{
    Edit(0, 100);
    m_ui.savePath = PathOf("first.D482");
    m_document.OnFileSave();
    EXPECT_EQ(m_ui.proposed, (std::vector<std::string>{"Untitled"}));
    EXPECT_EQ(m_document.GetPathName(), PathOf("first.D482"));
    EXPECT_FALSE(m_document.IsModified());
    EXPECT_EQ(m_document.GetDataFolder(), m_folder.string() + "/");
    EXPECT_TRUE(fs::exists(PathOf("first.D482")));
    EXPECT_EQ(Notifications(), (std::vector<int>{kDocumentChanged}));

    // From here the path dialog counts as cancelled.
    m_ui.savePath.reset();
    Edit(1, 50);
    m_document.OnFileSaveAs();
    EXPECT_EQ(m_ui.proposed.size(), 2u);
    EXPECT_TRUE(m_document.IsModified()) << "a cancelled Save As saves nothing";
    // The cancelled Save As has not changed the path, so this save goes to first.D482 again.
    m_document.OnFileSave();
    EXPECT_EQ(m_ui.proposed.size(), 2u) << "a titled document saves without the dialog";
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(Document, TheSaveQuestionDecidesWhetherNewGoesOn)
{
    struct Case {
        int answer;
        bool cleared;
        bool saved;
    };
    for (const Case& c :
         {Case{kIdYes, true, true}, Case{kIdNo, true, false}, Case{kIdCancel, false, false}}) {
        SCOPED_TRACE(c.answer);
        m_ui.answer = c.answer;
        // Removes the file written in the Yes pass, so the existence check below speaks for the
        // current answer alone.
        fs::remove(PathOf("doc.D482"));
        // Set again in each pass because a New that goes through empties the path.
        m_document.SetPathName(PathOf("doc.D482"));
        Edit(3, 200);
        m_document.OnFileNew();
        // The question names the file without its folder.
        EXPECT_EQ(m_ui.asked.back(), "doc.D482");
        EXPECT_EQ(m_document.GetPhrase(3)->IsEmpty(), c.cleared);
        EXPECT_EQ(m_document.GetPathName().empty(), c.cleared);
        EXPECT_EQ(m_document.IsModified(), !c.cleared);
        EXPECT_EQ(fs::exists(PathOf("doc.D482")), c.saved);
        // One renewal notice is expected for all three answers, even for Cancel, where nothing is
        // cleared; the save made for Yes adds none.
        EXPECT_EQ(Notifications(), (std::vector<int>{kDocumentRenewed}));
    }
}

TEST_F(Document, FailedSavesKeepTheOldFileAndTheModifiedFlag)
{
    Edit(0, 100);
    m_document.SetPathName(PathOf("kept.D482"));
    m_document.OnFileSave();
    const auto old = ReadRegularFile(PathOf("kept.D482"), CD482Data::kMaxFileSize);
    ASSERT_TRUE(old);

    Edit(1, 300);
    ::chmod(PathOf("kept.D482").c_str(), 0444);
    m_document.OnFileSave();
    ::chmod(PathOf("kept.D482").c_str(), 0644);
    // A folder at the chosen path makes Save As fail. The document must then keep its former path,
    // which the third notice below confirms by naming kept.D482.
    fs::create_directory(PathOf("dir.D482"));
    m_ui.savePath = PathOf("dir.D482");
    m_document.OnFileSaveAs();
    // The samples alone fill the capacity, so the table and wave headers push the data over it.
    // The file is writable again by now, which leaves size as the only reason to refuse.
    Edit(2, CD482Data::kCapacity);
    m_document.OnFileSave();

    EXPECT_EQ(m_ui.notices, (std::vector<std::pair<DocumentNotice, std::string>>{
                                {DocumentNotice::ReadOnly, PathOf("kept.D482")},
                                {DocumentNotice::SaveFailed, PathOf("dir.D482")},
                                {DocumentNotice::OverMaximumSize, PathOf("kept.D482")}}));
    EXPECT_EQ(ReadRegularFile(PathOf("kept.D482"), CD482Data::kMaxFileSize), old);
    EXPECT_EQ(m_document.GetPathName(), PathOf("kept.D482"));
    EXPECT_TRUE(m_document.IsModified());
}

TEST_F(Document, OpenTakesAGoodFileAndARefusedOneChangesNothing)
{
    Edit(4, 100);
    m_document.SetPathName(PathOf("good.D482"));
    m_document.OnFileSave();
    // 100 bytes are far fewer than a full image, so the file is refused.
    std::vector<std::uint8_t> junk(100, 0xAB);
    const ByteRun run{junk.data(), junk.size()};
    ASSERT_TRUE(WriteFileAtomically(PathOf("junk.D482"), std::span(&run, 1)).Succeeded());

    // The document was just saved, so New must go on without asking. The scripted answer is still
    // Cancel here, and a question would leave the path set and fail the check below.
    m_document.OnFileNew();
    Edit(5, 70);
    // Answering No lets Open go past the save question. The unsaved phrase 5 must still survive
    // when the chosen file turns out to be unreadable.
    m_ui.answer = kIdNo;
    m_ui.openPath = PathOf("junk.D482");
    m_document.OnFileOpen();
    EXPECT_EQ(m_ui.notices.back(), (std::pair{DocumentNotice::OpenRefused, PathOf("junk.D482")}));
    EXPECT_FALSE(m_document.GetPhrase(5)->IsEmpty());
    EXPECT_TRUE(m_document.GetPathName().empty());

    m_ui.openPath = PathOf("good.D482");
    m_document.OnFileOpen();
    EXPECT_TRUE(m_document.GetPhrase(5)->IsEmpty());
    EXPECT_EQ(m_document.GetPhrase(4)->GetFinalSamples().size(), 100u);
    EXPECT_EQ(m_document.GetPhrase(4)->GetOwner(), &m_owner) << "read phrases report to the owner";
    EXPECT_EQ(m_document.GetPathName(), PathOf("good.D482"));
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(Document, RememberedFoldersFallBackToTheProgramFolder)
{
    struct MapSettings : LastFileSettings {
        // An unknown key reads as an empty string, because operator[] inserts one.
        std::string Read(const std::string& key) override { return values[key]; }
        void Write(const std::string& key, const std::string& value) override { values[key] = value; }
        std::map<std::string, std::string> values;
    } settings;
    const std::string programFolder = ExecutableFolder() + "/";
    // The first value names a file in a folder that exists, so that folder is taken. The folder of
    // the second does not exist, so the program folder replaces it.
    settings.values = {{"CurrentDat", PathOf("some.D482")}, {"CurrentPhrase", "/no/such/folder/a.wav"}};
    m_document.LoadLastFileSetting(settings);
    EXPECT_EQ(m_document.GetDataFolder(), m_folder.string() + "/");
    EXPECT_EQ(m_document.GetPhraseFolder(), programFolder);
    // Takes the path of a file and keeps its folder; b.wav itself does not exist.
    m_document.SetPhraseFolder(PathOf("b.wav"));
    m_document.SaveLastFileSetting(settings);
    EXPECT_EQ(settings.values["CurrentPhrase"], m_folder.string() + "/");
    EXPECT_EQ(FolderOrProgramFolder(""), programFolder);
}

TEST_F(Document, RD482sAnnouncementReaderTakesOurFile)
{
    Edit(0, 1000);
    Edit(2, 333);
    m_document.SetPathName(PathOf("radio.D482"));
    m_document.OnFileSave();
    // The reader takes a span of fixed size, so the buffer must have exactly
    // kAnnouncementMemorySize bytes.
    std::vector<std::uint8_t> memory(kAnnouncementMemorySize);
    ASSERT_EQ(
        ReadAnnouncementData(PathOf("radio.D482"), std::span<std::uint8_t, kAnnouncementMemorySize>(memory)),
        AnnouncementFileError::None);
    // Compares the whole memory, so the table and unused space must agree as well as the two
    // waves.
    EXPECT_EQ(memory, m_document.GetImage());
}

TEST_F(Document, WaveFilesRoundTripAndReloadTheirSource)
{
    Edit(0, 777);
    CPhrase& phrase = *m_document.GetPhrase(0);
    // Saving also names the phrase after the file, and ReloadSource further down depends on that
    // name to find its samples.
    ASSERT_EQ(phrase.SaveWaveFile(PathOf("a.wav")), CPhrase::WaveSaveResult::Saved);
    EXPECT_EQ(phrase.GetName(), PathOf("a.wav"));
    EXPECT_EQ(fs::file_size(PathOf("a.wav")), 777u + 44);

    CPhrase loaded;
    ASSERT_TRUE(loaded.LoadWaveFile(PathOf("a.wav"), false));
    // A wave file is written from the final samples and read into the raw ones, so these two sides
    // are the ones to compare.
    EXPECT_EQ(loaded.GetRawSamples(), phrase.GetFinalSamples());
    EXPECT_TRUE(loaded.IsLoaded());

    // A phrase read from a data file has no source samples until its named file is read again.
    m_document.SetPathName(PathOf("w.D482"));
    m_document.OnFileSave();
    CD482Data reread;
    ASSERT_TRUE(reread.LoadFile(PathOf("w.D482")));
    CPhrase& stored = *reread.GetPhrase(0);
    EXPECT_TRUE(stored.GetRawSamples().empty());
    ASSERT_TRUE(stored.ReloadSource());
    EXPECT_EQ(stored.GetRawSamples().size(), 777u);
    // The name now points to no file, so the loaded flag of the copy can only come from the source
    // phrase, not from reading the file again.
    stored.SetName("/no/such.wav");
    CPhrase fresh;
    fresh.CopyFrom(stored);
    EXPECT_TRUE(fresh.IsLoaded()) << "the copy keeps the loaded flag";

    ::chmod(PathOf("a.wav").c_str(), 0444);
    EXPECT_EQ(phrase.SaveWaveFile(PathOf("a.wav")), CPhrase::WaveSaveResult::ReadOnly);
    CPhrase empty;
    // A phrase without samples is turned down before a file is created, so loading that path
    // afterwards fails too.
    EXPECT_EQ(empty.SaveWaveFile(PathOf("b.wav")), CPhrase::WaveSaveResult::Empty);
    EXPECT_FALSE(fs::exists(PathOf("b.wav")));
    EXPECT_FALSE(empty.LoadWaveFile(PathOf("b.wav"), false));
}

} // namespace document_tests
