// Upload from Radio through the main frame: against the simulated radio the document takes the radio's
// data and loses its file; a failing upload leaves the document as it was. Download and Alignment, which
// leave the document with the radio's data too, put the focus on the list's first cell like Upload.

#include "ShellFixture.h"

#include "serial/SimulatedRadio.h"

#include "alignment/AlignmentRun.h"
#include "app/ui/MainInfoDlg.h"
#include "app/ui/RD482View.h"
#include "frame/CommandIds.h"
#include "image/FlashPage0Items.h"

#include <algorithm>

namespace {

// The result messages a failed upload may end with.
constexpr int kFailureMessages[] = {32909, 32910, 32911, 32912, 32913, 32914};
constexpr int kUploadCompleted = 32915;
constexpr int kDownloadCompleted = 32916;
constexpr int kStartDownloading = 32917;
constexpr int kFinishAlignment = 33056;
constexpr int kAlignmentCompleted = 33301;

class UploadTest : public ShellTest {
protected:
    explicit UploadTest(radiosim::RadioKind kind = radiosim::RadioKind::InProgrammingMode) : kind_(kind) {}

    void SetUp() override
    {
        ShellTest::SetUp();
        // The model's default file as the upload's merge expects it.
        defaultFile = MakeSettledDefaultFile();
        ASSERT_TRUE(SaveProjectFile(hooks.PathOf(kModelDefaultFile), defaultFile->data()));
        radioMemory = MakeRadioMemory(*defaultFile);
        ASSERT_TRUE(Start());
        radio = std::make_unique<radiosim::RadioSimulator>(radiosim::SimulatorOptions{kind_, 0, 50});
        radio->LoadImage(radioMemory->data(), kImageSize);
        ASSERT_TRUE(radio->Start());
        g_comPort = radio->DevicePath();
        g_comBaudRate = kLinkBaudRate;
    }
    void TearDown() override
    {
        radio->Stop();
        Answer(kMsgSaveChangesTo, kIdNo);
        ShellTest::TearDown();
        g_comBaudRate = BaudRateOptions[0].value;
    }

    int FailureMessagesShown()
    {
        int count = 0;
        for (int id : kFailureMessages)
            count += shown[id];
        return count;
    }

    std::unique_ptr<RadioImage> defaultFile;
    std::unique_ptr<RadioImage> radioMemory;
    std::unique_ptr<radiosim::RadioSimulator> radio;

private:
    radiosim::RadioKind kind_;
};

TEST_F(UploadTest, FillsTheDocumentWithTheRadiosDataAndLeavesItUntitled)
{
    Answer(kUploadCompleted, kIdOk);
    Frame().OnCommand(32855);
    EXPECT_EQ(shown[kUploadCompleted], 1);
    const Byte* image = Document().Image();
    EXPECT_EQ(image[kProductCodeOffset], 25);
    for (int page : {1, 2})
        EXPECT_TRUE(std::equal(image + FlashOffset(page, 0), image + FlashOffset(page + 1, 0),
                               radioMemory->begin() + FlashOffset(page, 0)))
            << "page " << page;
    EXPECT_EQ(Document().GetPathName(), "");
    EXPECT_EQ(Document().GetTitle(), kNoDocumentTitle);
    EXPECT_TRUE(Document().IsModified());
    EXPECT_EQ(Frame().windowTitle().toStdString().rfind("<none> - ", 0), 0u);
    // The panes show the new image at once.
    EXPECT_EQ(Frame().MainView()->m_pMainInfo->Controls().GetDlgItemText(kIdcMainInfoVersionText),
              MainInfoVersionText(image));
}

// The progress dialog closes by itself; the person goes on where they were, without a click first.
TEST_F(UploadTest, GivesTheWindowAndTheFocusBack)
{
    QWidget* list = FocusTheList();
    ASSERT_NE(list, nullptr);
    Answer(kUploadCompleted, kIdOk);
    Frame().OnCommand(32855);
    ASSERT_EQ(shown[kUploadCompleted], 1);
    ExpectWindowAndFocusBack(list);
}

// The document now holds the radio's data: the person goes on in the channel list, from its first cell,
// wherever the focus was before.
TEST_F(UploadTest, PutsTheFocusOnTheListsFirstCell)
{
    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    Answer(kUploadCompleted, kIdOk);
    Frame().OnCommand(32855);
    ASSERT_EQ(shown[kUploadCompleted], 1);
    ExpectDownMovesTheListFromItsFirstRow();
}

// A completed download leaves the person in the channel list, from its first cell, wherever the focus was.
TEST_F(UploadTest, ACompletedDownloadPutsTheFocusOnTheListsFirstCell)
{
    Answer(kUploadCompleted, kIdOk);
    Frame().OnCommand(32855);
    ASSERT_EQ(shown[kUploadCompleted], 1);
    SetMaxGroup(Document().m_pImage->data(), 1); // a group holding channel 1, which is in use
    SetGroupMember(0, 0, Document().m_pImage->data(), 0);
    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    Answer(kStartDownloading, kIdYes);
    Answer(kDownloadCompleted, kIdOk);
    Frame().OnCommand(kCmdDownload);
    ASSERT_EQ(shown[kDownloadCompleted], 1);
    ExpectDownMovesTheListFromItsFirstRow();
}

TEST_F(UploadTest, AFailingUploadLeavesTheDocumentUntouched)
{
    for (int id : kFailureMessages)
        Answer(id, kIdOk);
    const RadioImage before = *Document().m_pImage;
    const std::string path = Document().GetPathName();
    radio->CutLineAfter(12);
    Frame().OnCommand(32855);
    EXPECT_EQ(FailureMessagesShown(), 1);
    EXPECT_TRUE(*Document().m_pImage == before);
    EXPECT_EQ(Document().GetPathName(), path);
    EXPECT_FALSE(Document().IsModified());
}

TEST_F(UploadTest, APortThatCannotBeOpenedLeavesTheDocumentUntouched)
{
    for (int id : kFailureMessages)
        Answer(id, kIdOk);
    const RadioImage before = *Document().m_pImage;
    g_comPort = hooks.PathOf("no-such-port");
    Frame().OnCommand(32855);
    EXPECT_EQ(FailureMessagesShown(), 1);
    EXPECT_TRUE(*Document().m_pImage == before);
    EXPECT_FALSE(Document().IsModified());
}

// The alignment run against a radio that prompts until the program answers, with the model's alignment file
// in the program folder.
class AlignmentCommandTest : public UploadTest {
protected:
    AlignmentCommandTest() : UploadTest(radiosim::RadioKind::PromptsUntilAnswered) {}
    void SetUp() override
    {
        UploadTest::SetUp();
        auto testChannels = std::make_unique<RadioImage>(*defaultFile);
        SetUsedChannels(testChannels->data(), {0, 1});
        ASSERT_TRUE(InstallAlignmentFile(hooks, *radioMemory, *testChannels));
    }
};

// A run that ends leaves the document with the radio's data and the person in the channel list, from its
// first cell, wherever the focus was.
TEST_F(AlignmentCommandTest, AnEndedRunPutsTheFocusOnTheListsFirstCell)
{
    const std::string project = hooks.PathOf("model.R482"); // the radio's model
    ASSERT_TRUE(SaveProjectFile(project, defaultFile->data()));
    ASSERT_TRUE(Document().OnOpenDocument(project));
    ASSERT_NE(FocusTheGroupCombo(), nullptr);
    int menus = 0;
    ScopedModalResponder menu(ModalKind::Dialog, kAlignmentMenuDialogId, [&menus](const ModalRequest&) {
        ++menus;
        return static_cast<int>(kIdCancel);
    });
    Answer(kFinishAlignment, kIdOk);
    Answer(kAlignmentCompleted, kIdOk);
    Frame().OnCommand(kCmdAlignment);
    ASSERT_EQ(menus, 1);
    ASSERT_EQ(shown[kAlignmentCompleted], 1);
    ExpectDownMovesTheListFromItsFirstRow();
}

} // namespace
