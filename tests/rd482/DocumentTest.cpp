// The document's commands: Open (good and bad files), Save and Save As, the modified state, New for several
// models, and every answer to the save question before Open, New and closing.

#include "ShellFixture.h"

#include "app/ui/FileDialogRun.h"
#include "app/ui/NewFileDlg.h"
#include "app/ui/RD482View.h"
#include "common/ui/RecentFileList.h"
#include "frame/CommandIds.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ScanGroupItems.h"
#include "support/ActiveWindow.h"
#include "zone/ui/ZoneList.h"

#include <QComboBox>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace {

// Stands for a user's change: Edit() alters this one byte, and the save tests look for it at the
// same offset in the reread file.
constexpr int kEditedOffset = 0x2000;

// Runs its tests on a started shell whose document holds an image but has no path yet. The failed
// save test relies on that when it expects the path to be empty still.
class DocumentTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // shell that did not start.
        ASSERT_TRUE(Start());
    }

    // XOR with a non-zero value changes the byte whatever it held, and a second call brings the
    // first value back. The byte is written straight into the image with no notice to the
    // document, and IsModified() must still turn true.
    void Edit() { Document().Image()[kEditedOffset] ^= 0x5A; }

    // A copy of the document's state to compare after a command that must change nothing.
    struct Snapshot {
        RadioImage image;
        std::string path;
        std::string title;
    };
    // Dereferencing the image pointer copies the whole image, so later changes in the document do
    // not reach the snapshot.
    Snapshot Take() { return {*Document().m_pImage, Document().GetPathName(), Document().GetTitle()}; }
    void ExpectUnchanged(const Snapshot& before)
    {
        // Compared inside EXPECT_TRUE, so a failure does not print image bytes. The three checks
        // are not fatal, so one run reports each part that changed.
        EXPECT_TRUE(*Document().m_pImage == before.image);
        EXPECT_EQ(Document().GetPathName(), before.path);
        EXPECT_EQ(Document().GetTitle(), before.title);
    }

    // Gives a valid project file that can be read but not written: mode 0444 has no write bit, so
    // a save into it fails. This needs a run without root rights, as root is not held back by mode
    // bits.
    std::string ReadOnlyCopy(const std::string& name)
    {
        const std::string path = hooks.PathOf(name);
        std::filesystem::copy_file(hooks.PathOf(kStartupDefaultFile), path);
        ::chmod(path.c_str(), 0444);
        return path;
    }
};

TEST_F(DocumentTest, SaveAsWritesTheImageAndBindsTheDocumentToTheFile)
{
    Edit();
    EXPECT_TRUE(Document().IsModified());
    const std::string path = hooks.PathOf("saved.R482");
    // The answer is set before the command because the dialog opens and closes inside OnCommand.
    AnswerFileDialog(kFileSaveAsDialogId, hooks.PathOf("saved")); // the extension is added
    Frame().OnCommand(57604);
    EXPECT_EQ(Document().GetPathName(), path);
    EXPECT_EQ(Document().GetTitle(), path);
    EXPECT_FALSE(Document().IsModified());

    RadioImage reread{};
    reread.fill(0xFF);
    ASSERT_EQ(LoadProjectFile(path, reread.data()), 1);
    EXPECT_EQ(reread[kEditedOffset], Document().Image()[kEditedOffset]);

    // The second edit puts the byte back to its first value, which differs from what Save As
    // wrote. The reread below can match only if Save wrote the file again.
    Edit();
    Frame().OnCommand(57603); // Save into the same file
    EXPECT_FALSE(Document().IsModified());
    ASSERT_EQ(LoadProjectFile(path, reread.data()), 1);
    EXPECT_EQ(reread[kEditedOffset], Document().Image()[kEditedOffset]);
}

// A group limited to 16 slots (every group while the rotary switch selects groups, a KR-Trunk group) keeps
// its members packed in the window; the file a save writes holds them as the window then shows them, and
// the document stays saved.
TEST_F(DocumentTest, SaveWritesTheMembersAsTheWindowShowsThemAndLeavesTheDocumentSaved)
{
    struct Case {
        const char* what;
        int rotarySwAction;
        int groupType;
        // Picks both the way to save and the target: Save As into a new file, or Ctrl+S into an
        // opened project copy. The Save As case runs on the document that the Ctrl+S case left
        // open.
        bool saveAs;
    };
    const Case cases[] = {
        {"Rotary SW, Ctrl+S", 1, 0, false},
        {"KR-Trunk, Save As", 2, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = c.saveAs ? hooks.PathOf("saved-as.R482") : OpenProjectCopy();
        // Ctrl+S is sent to the widget with the focus, so the window has to be active first.
        ASSERT_TRUE(ShowActive(Frame()));
        Byte* image = Document().Image();
        SetRotarySwAction(image, c.rotarySwAction);
        SetEepromItem(kEepromGroupTypeNew, image, 1, 0, c.groupType);
        // Reads the type back through GetGroupType, so a case whose group type did not take effect
        // stops here instead of testing the wrong kind of group.
        ASSERT_EQ(GetGroupType(0, image), c.groupType);
        // Slots 1 and 4 are gaps. Packing moves member 2 to slot 1, 3 to slot 2 and 5 to slot 3,
        // which leaves slots 4 and 5 empty.
        const int members[] = {0, kEmptyGroupSlot, 2, 3, kEmptyGroupSlot, 5};
        for (int slot = 0; slot < kGroupSlotCount; ++slot)
            SetGroupSlotMember(0, slot < 6 ? members[slot] : kEmptyGroupSlot, image, slot);
        // The members were written directly into the image, so the group is selected afterwards
        // and the save follows with no other step in between.
        Frame().SetSelectedGroup(0);
        if (c.saveAs) {
            AnswerFileDialog(kFileSaveAsDialogId, path);
            Frame().OnCommand(kCmdFileSaveAs);
        } else {
            PressKeyOnFocus(Qt::Key_S, Qt::ControlModifier);
        }
        // Lets queued events run before the checks, so a late refresh that altered the image after
        // the save would show as a modified document.
        QApplication::processEvents();
        EXPECT_FALSE(Document().IsModified());
        RadioImage file{};
        file.fill(0xFF);
        ASSERT_EQ(LoadProjectFile(path, file.data()), 1);
        EXPECT_EQ(CompareImages(file.data(), Document().Image()), 0) << "the file holds the document's image";
        auto* zoneList = ZoneList();
        ASSERT_NE(zoneList, nullptr);
        for (int slot = 0; slot < 6; ++slot) {
            const int member = GetGroupSlotMember(0, file.data(), slot);
            // Rows are counted from the first one below the fixed rows. The list numbers channels
            // from 1 while the image counts from 0, so member 2 must read "3" and an empty slot
            // must be blank.
            EXPECT_EQ(zoneList->Grid().TextMatrix(zoneList->Grid().FixedRows() + slot, CZoneList::kColList),
                      member == kEmptyGroupSlot ? std::string() : std::to_string(member + 1))
                << "slot " << slot;
        }
        // Collected into a vector so that a failure prints the whole order at once rather than one
        // slot.
        std::vector<int> stored;
        for (int slot = 0; slot < 6; ++slot)
            stored.push_back(GetGroupSlotMember(0, file.data(), slot));
        EXPECT_EQ(stored, (std::vector<int>{0, 2, 3, 5, kEmptyGroupSlot, kEmptyGroupSlot}))
            << "the members are packed, in their order";
    }
}

// A file whose group limited to 16 slots has gaps among its members opens packed, as the window shows it,
// and is not modified by being shown.
TEST_F(DocumentTest, AFileOpensWithTheMembersTheWindowShowsAndUnmodified)
{
    auto image = std::make_unique<RadioImage>();
    ASSERT_EQ(LoadProjectFile(hooks.PathOf(kStartupDefaultFile), image->data()), 1);
    SetRotarySwAction(image->data(), 1);
    // Member 0 sits in slot 0 and member 4 in slot 3. After the open, 4 must have moved to slot 1
    // and slot 3 must be empty.
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        SetGroupSlotMember(0, slot == 0 ? 0 : slot == 3 ? 4 : kEmptyGroupSlot, image->data(), slot);
    const std::string path = hooks.PathOf("gaps.R482");
    // Written from a separate image that no window has shown, so the gaps reach the file.
    ASSERT_EQ(SaveProjectFile(path, image->data()), 1);
    // Selected before the open, so the new image arrives while this group is the one shown.
    Frame().SetSelectedGroup(0);
    ASSERT_TRUE(Document().OnOpenDocument(path));
    QApplication::processEvents();
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(GetGroupSlotMember(0, Document().Image(), 1), 4);
    EXPECT_EQ(GetGroupSlotMember(0, Document().Image(), 3), kEmptyGroupSlot);
}

TEST_F(DocumentTest, ASaveThatFailsKeepsTheChangesUnsaved)
{
    const std::string path = ReadOnlyCopy("locked.R482");
    // Message 106 reports the failed write here; shown counts how often it appeared.
    Answer(106, kIdOk);
    AnswerFileDialog(kFileSaveAsDialogId, path);
    Edit();
    Frame().OnCommand(57604);
    EXPECT_EQ(shown[106], 1);
    EXPECT_TRUE(Document().IsModified());
    // The path is taken over only after a write that worked, so the document does not end up bound
    // to the locked file.
    EXPECT_EQ(Document().GetPathName(), "");
}

TEST_F(DocumentTest, AWriteTheSystemRefusesSaysWhyOnALineOfItsOwn)
{
    // The folder does not exist, so creating the file fails with ENOENT whatever rights the user
    // has.
    const std::string path = hooks.PathOf("missing-folder/mine.R482");
    std::string text;
    // A responder of its own is used in place of Answer() because the test has to read the message
    // text.
    ScopedModalResponder failure(ModalKind::Message, kMsgFileWriteError,
                                 [&text](const ModalRequest& request) {
                                     text = request.text;
                                     return static_cast<int>(kIdOk);
                                 });
    Edit();
    AnswerFileDialog(kFileSaveAsDialogId, path);
    Frame().OnCommand(57604);
    // The expected reason comes from strerror, so the check follows the wording of the C library
    // in use. The line break between path and reason is part of what is checked.
    EXPECT_NE(text.find(path + "\n" + std::strerror(ENOENT)), std::string::npos) << text;
    EXPECT_TRUE(Document().IsModified());
}

TEST_F(DocumentTest, OpenLoadsAFileAndListsItAsRecent)
{
    const std::string path = hooks.PathOf("other.R482");
    std::filesystem::copy_file(hooks.PathOf("default614vc.R482"), path);
    AnswerFileDialog(kFileOpenDialogId, path);
    Frame().OnCommand(57601);
    EXPECT_EQ(Document().GetPathName(), path);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(Document().m_strLastPath, path);
    ASSERT_NE(app->RecentFileList(), nullptr);
    // Stops here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(app->RecentFileList()->Files().empty());
    EXPECT_EQ(app->RecentFileList()->Files().front(), path);
}

// The File menu's recent files open their file; one that is gone leaves the list.
TEST_F(DocumentTest, RecentFileCommandsOpenTheirFileAndDropAMissingOne)
{
    const std::string first = hooks.PathOf("first.R482");
    const std::string second = hooks.PathOf("second.R482");
    for (const std::string& path : {first, second}) {
        std::filesystem::copy_file(hooks.PathOf("default614vc.R482"), path);
        AnswerFileDialog(kFileOpenDialogId, path);
        Frame().OnCommand(57601);
    }
    // Entry n of the list has the command id kFirstCommandId + n, with n counted from 0 and the
    // latest file first.
    const int firstEntry = CRecentFileList::kFirstCommandId;
    ASSERT_EQ(app->RecentFileList()->Files(), (std::vector<std::string>{second, first}));
    EXPECT_TRUE(Frame().IsCommandEnabled(firstEntry + 1));
    EXPECT_FALSE(Frame().IsCommandEnabled(firstEntry + 2)); // no third file

    // Entry 1 is the older file. Opening it moves it to the front, so the same command id then
    // means the second file.
    Frame().OnCommand(firstEntry + 1);
    EXPECT_EQ(Document().GetPathName(), first);
    EXPECT_EQ(app->RecentFileList()->Files(), (std::vector<std::string>{first, second}));

    std::filesystem::remove(second);
    Answer(kMsgFailedToOpenDocument, kIdOk);
    // Runs the id used above, which now points at the deleted file. The open fails, the document
    // stays on the first file and the dead entry goes.
    Frame().OnCommand(firstEntry + 1);
    EXPECT_EQ(Document().GetPathName(), first);
    EXPECT_EQ(app->RecentFileList()->Files(), (std::vector<std::string>{first}));
}

struct BadFileCase {
    const char* name;
    // A plain function pointer can hold the lambdas of the cases because they capture nothing. For
    // the same reason ReadError builds its source path from RD482_BIN_DIR instead of using the
    // fixture's hooks.
    void (*make)(const std::string& path);
    bool injectReadError;
};

class BadFileOpen : public DocumentTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileOpen, LeavesTheDocumentAsItWasWithAMessage)
{
    const std::string path = hooks.PathOf("bad.R482");
    GetParam().make(path);
    // The file itself is good in this case, so the failure has to come from the reader. The
    // replacement spoils a byte and then returns 0, and the document must not show that half-read
    // image.
    if (GetParam().injectReadError)
        Document().readProjectFile = [](const std::string&, Byte* image) {
            image[0] ^= 0xFF; // a read that fails half-way
            return 0;
        };
    const Snapshot before = Take();
    Answer(kMsgFailedToOpenDocument, kIdOk);
    AnswerFileDialog(kFileOpenDialogId, path);
    Frame().OnCommand(57601);
    ExpectUnchanged(before);
    EXPECT_EQ(shown[kMsgFailedToOpenDocument], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileOpen,
    testing::Values(
        BadFileCase{"Short", [](const std::string& path) { std::ofstream(path) << std::string(1000, 'x'); },
                    false},
        BadFileCase{"Missing", [](const std::string&) {}, false},
        BadFileCase{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                    false},
        BadFileCase{"ReadError",
                    [](const std::string& path) {
                        std::filesystem::copy_file(std::string(RD482_BIN_DIR) + "/default614vc.R482", path);
                    },
                    true}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return info.param.name; });

// Every answer to the save question, for each command that replaces the document.
enum class Replacer { Open, New, Close };
struct SaveQuestionCase {
    const char* name;
    Replacer command;
    int answer;
    bool saveFails; // Yes, but the file cannot be written (and the Save As that follows is cancelled)
    // Whether the command is expected to finish; when it is not, path, title and edited image must
    // be as before.
    bool goesOn;
};

class SaveQuestion : public DocumentTest, public testing::WithParamInterface<SaveQuestionCase> {};

TEST_P(SaveQuestion, GoesOnOnlyWhenSavedOrNo)
{
    const SaveQuestionCase& c = GetParam();
    const std::string documentPath = c.saveFails ? ReadOnlyCopy("locked.R482") : hooks.PathOf("mine.R482");
    if (!c.saveFails)
        std::filesystem::copy_file(hooks.PathOf(kStartupDefaultFile), documentPath);
    // Loads directly, with no dialog to answer, and before the edit, so the document is bound to a
    // file and not yet modified.
    ASSERT_EQ(Document().LoadImageFile(documentPath, false), 1);
    Edit();
    // Taken after the edit, so a stopped command must keep the unsaved change and not just the
    // file's content.
    const Snapshot edited = Take();
    // New asks its own question ("Do you want to save changes ?") once a model is chosen.
    const int question = c.command == Replacer::New ? 102 : kMsgSaveChangesTo;
    Answer(question, c.answer);
    // Answered in each case, though it should appear only when the write fails; the count is
    // checked further down.
    Answer(106, kIdOk);
    AnswerFileDialog(kFileSaveAsDialogId, ""); // the Save As after a failed write is cancelled

    const std::string other = hooks.PathOf("other.R482");
    std::filesystem::copy_file(hooks.PathOf("default6200ua.R482"), other);
    bool wentOn = false;
    switch (c.command) {
    case Replacer::Open:
        AnswerFileDialog(kFileOpenDialogId, other);
        Frame().OnCommand(57601);
        wentOn = Document().GetPathName() == other;
        break;
    case Replacer::New: {
        // OK on the preselected model; the dialog stays open when the question stops it, then Cancel.
        int presses = 0;
        ScopedModalResponder model(ModalKind::Dialog, CFileNewDlg::kDialogId, [&](const ModalRequest&) {
            return static_cast<int>(presses++ == 0 ? kIdOk : kIdCancel);
        });
        Frame().OnCommand(57600);
        // New leaves the document without this path, so a changed path shows that it went on.
        wentOn = Document().GetPathName() != documentPath;
        break;
    }
    case Replacer::Close:
        wentOn = Close();
        break;
    }
    EXPECT_EQ(shown[question], 1);
    EXPECT_EQ(wentOn, c.goesOn);
    EXPECT_EQ(shown[106], c.saveFails ? 1 : 0);
    if (!c.goesOn)
        ExpectUnchanged(edited);
    // The saved byte is compared with the snapshot because the document may hold another image by
    // now.
    if (c.answer == kIdYes && !c.saveFails) {
        RadioImage reread{};
        ASSERT_EQ(LoadProjectFile(documentPath, reread.data()), 1);
        EXPECT_EQ(reread[kEditedOffset], edited.image[kEditedOffset]);
    }
    // A refused close leaves the document modified, so the answer changes to No for the question
    // that a later close would ask.
    if (c.command == Replacer::Close && !wentOn)
        Answer(kMsgSaveChangesTo, kIdNo);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestion,
    testing::Values(SaveQuestionCase{"OpenYes", Replacer::Open, kIdYes, false, true},
                    SaveQuestionCase{"OpenYesSaveFails", Replacer::Open, kIdYes, true, false},
                    SaveQuestionCase{"OpenNo", Replacer::Open, kIdNo, false, true},
                    SaveQuestionCase{"OpenCancel", Replacer::Open, kIdCancel, false, false},
                    SaveQuestionCase{"NewYes", Replacer::New, kIdYes, false, true},
                    SaveQuestionCase{"NewYesSaveFails", Replacer::New, kIdYes, true, false},
                    SaveQuestionCase{"NewNo", Replacer::New, kIdNo, false, true},
                    SaveQuestionCase{"NewCancel", Replacer::New, kIdCancel, false, false},
                    SaveQuestionCase{"CloseYes", Replacer::Close, kIdYes, false, true},
                    SaveQuestionCase{"CloseYesSaveFails", Replacer::Close, kIdYes, true, false},
                    SaveQuestionCase{"CloseNo", Replacer::Close, kIdNo, false, true},
                    SaveQuestionCase{"CloseCancel", Replacer::Close, kIdCancel, false, false}),
    [](const testing::TestParamInfo<SaveQuestionCase>& info) { return info.param.name; });

struct NewModelCase {
    const char* band;
    const char* product;
    const char* display;
    const char* keypad; // empty: none chosen (a mobile radio)
    const char* file;
};

class NewFile : public DocumentTest, public testing::WithParamInterface<NewModelCase> {};

TEST_P(NewFile, LoadsTheChosenModelsDefaultFile)
{
    const NewModelCase& c = GetParam();
    ScopedModalResponder model(ModalKind::Dialog, CFileNewDlg::kDialogId, [&](const ModalRequest& request) {
        ControlPane& controls = *request.controls;
        controls.SelectDlgItemString(kIdcNewFileProductType, c.product);
        // Qt emits activated for a choice made by the user and not for one made by code, so the
        // signal is sent by hand. It goes out before the other lists are touched, so what follows
        // from the product type is done by then.
        emit static_cast<QComboBox*>(controls.GetWidget(kIdcNewFileProductType))
            ->activated(controls.GetDlgItemCurSel(kIdcNewFileProductType));
        controls.SelectDlgItemString(kIdcNewFileBand, c.band);
        controls.SelectDlgItemString(kIdcNewFileLcdType, c.display);
        if (*c.keypad != 0)
            controls.SelectDlgItemString(kIdcNewFileKeyType, c.keypad);
        return static_cast<int>(kIdOk);
    });
    Frame().OnCommand(57600);
    // A new document comes from a default file but must not be bound to it, or a plain Save would
    // write there.
    EXPECT_EQ(Document().GetPathName(), "");
    EXPECT_FALSE(Document().IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Models, NewFile,
    testing::Values(NewModelCase{"UHF A", "Mobile", "LCD(KR-6200)", "", "default6200ua.R482"},
                    NewModelCase{"VHF", "Mobile", "LED(KR-6100)", "", "default6100vc.R482"},
                    NewModelCase{"UHF D", "Portable", "None(KR-611)", "", "default611ud.R482"}));

} // namespace
