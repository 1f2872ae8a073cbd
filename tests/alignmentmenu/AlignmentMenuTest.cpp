// The alignment run against the simulated radio: operation 8, the Alignment menu, the steps before a page,
// and the two ends (operation 9 on OK, 10 on Cancel), including an unreadable backup and a failed end.

#include "alignment/ui/CHBaselineADJ.h"

#include "alignment/ui/ChannelRowPage.h"
#include "alignment/ui/LevelPages.h"
#include "alignment/ui/SingleValuePage.h"
#include "alignment/ui/TypedValuePages.h"

#include "serial/SimulatedRadio.h"

#include "core/ProgramGlobals.h"
#include "image/ModelIdentification.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/PlatformMessageBox.h"
#include "serial/AlignmentOperations.h"
#include "serial/AlignmentSession.h"
#include "serial/CommResultTable.h"
#include "serial/ui/UploadDownload.h"
#include "share/ui/PageSupport.h"

#include "support/AccessLevelGuard.h"
#include "support/BlankImage.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <tuple>

namespace alignment_menu_test {

constexpr int kTestPageDialogId = 9901;
constexpr int kTestPageMarkOffset = 0x150;
const ControlRow kTestPageControls[] = {
    {kIdOk, ControlKind::PushButton, "OK", 0, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 0, 1, kNoGroup},
};

// A page that marks its working copy and records what it was opened with.
struct OpenedPage {
    int subMode;
    int generatorType;
    int channel;
};
std::vector<OpenedPage> g_openedPages;

std::unique_ptr<TableDialog> CreateMarkingPage(const AlignmentPageRequest& request, QWidget* parent)
{
    g_openedPages.push_back({request.subMode, request.generatorType, request.channel});
    request.image[kTestPageMarkOffset] ^= 0xFF;
    return std::make_unique<TableDialog>(kTestPageDialogId, kTestPageControls, EnterKey::IsOk, parent);
}

// Every button of the program's table, each with the marking page.
std::vector<AlignmentPageRow> MarkingPages()
{
    std::vector<AlignmentPageRow> rows(AlignmentPageRows().begin(), AlignmentPageRows().end());
    for (AlignmentPageRow& row : rows)
        row.factory = &CreateMarkingPage;
    return rows;
}

// Presses OK as a person does: with the focus on it.
int PressOk(const ModalRequest& request)
{
    request.controls->GetWidget(kIdOk)->setFocus();
    return kIdOk;
}

class AlignmentRunTest : public SimulatedRadio {
protected:
    void SetUp() override
    {
        SimulatedRadio::SetUp();
        auto testChannels = std::make_unique<RadioImage>(*defaultFile);
        SetUsedChannels(testChannels->data(), {0, 1, 2, 7, 119});
        ASSERT_TRUE(InstallAlignmentFile(hooks, *radioMemory, *testChannels));
        document = std::make_unique<RadioImage>(*defaultFile);
        StartRadio(radiosim::RadioKind::PromptsUntilAnswered);
        g_comPort = radio->DevicePath();
        g_comBaudRate = kLinkBaudRate;
        SetMessageHook([this](int id, const std::string& text, unsigned) {
            messages.push_back({id, text, 0});
            auto& queue = answers[id];
            if (queue.empty())
                return static_cast<int>(kIdOk);
            const int answer = queue.front();
            queue.pop_front();
            return answer;
        });
        g_openedPages.clear();
    }
    void TearDown() override
    {
        g_comPort = savedPort_;
        g_comBaudRate = savedRate_;
        SimulatedRadio::TearDown();
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    // The whole run with the menu answered by the responder; true when the document is to take the image.
    bool Run(const ModalResponder& menu, std::span<const AlignmentPageRow> pages = AlignmentPageRows(),
             const RadioRunOptions& options = {})
    {
        ScopedModalResponder responder(ModalKind::Dialog, kAlignmentMenuDialogId, [&](const ModalRequest& r) {
            EXPECT_NE(g_alignmentComm, nullptr);
            backupPath = AlignmentBackupPath(backupName);
            return menu(r);
        });
        // The simulated radio answers as soon as it is connected: no settling pause to sit out.
        RadioRunOptions quick = options;
        quick.connectWaits.afterHandshakeMs = 100;
        quick.linkTimeouts = kSimulatedRadioTimeouts;
        const bool taken =
            RunAlignmentSession(document->data(), quick, [&](Byte* image, const std::string& name) {
                backupName = name;
                CCHBaselineADJ dialog(image, name, nullptr, pages);
                dialog.DoModal();
                return dialog.RunEnd();
            });
        EXPECT_EQ(g_alignmentComm, nullptr);
        return taken;
    }

    std::vector<int> MessageIds() const
    {
        std::vector<int> ids;
        for (const RecordedMessage& message : messages)
            ids.push_back(message.stringId);
        return ids;
    }

    std::unique_ptr<RadioImage> document;
    std::string backupName;
    std::string backupPath;
    std::vector<RecordedMessage> messages;
    std::map<int, std::deque<int>> answers;

private:
    std::string savedPort_ = g_comPort;
    int savedRate_ = g_comBaudRate;
};

TEST_F(AlignmentRunTest, OkMakesTheAlignmentPermanentAndTheDocumentTakesTheRadio)
{
    RadioRunOptions program;
    program.programMajor = 3;
    program.programMinor = 12;
    const bool taken = Run(
        [this](const ModalRequest& request) {
            EXPECT_TRUE(std::filesystem::exists(backupPath));
            EXPECT_EQ(LastFrame(radio->ReceivedFrames()), WithSum({0x35, 0x00, 0x01}))
                << "operation 8 ends with TX off";
            radio->ClearWriteRecord();
            return PressOk(request);
        },
        AlignmentPageRows(), program);

    EXPECT_TRUE(taken);
    EXPECT_EQ(MessageIds(), std::vector<int>{kMsgFinishAlignment});
    // Operation 9 stamps this program's version (BCD) after the date in page 1.
    EXPECT_EQ(radio->FlashPage(0x01)[3], 0x03);
    EXPECT_EQ(radio->FlashPage(0x01)[4], 0x12);
    EXPECT_FALSE(std::filesystem::exists(backupPath));
    EXPECT_EQ(Progress().shownResult, kCommAlignmentCompleted);
    // Operation 9 writes page 1 first; the image is what the radio now holds.
    ASSERT_FALSE(radio->WrittenPages().empty());
    EXPECT_EQ(radio->WrittenPages().front(), 0x01);
    EXPECT_EQ(radio->FlashPage(0x4F),
              Bytes(document->begin() + FlashOffset(0x4F, 0), document->begin() + FlashOffset(0x50, 0)));
}

TEST_F(AlignmentRunTest, CancelPutsTheRadiosOwnChannelsBack)
{
    const bool taken = Run([](const ModalRequest&) { return static_cast<int>(kIdCancel); });

    EXPECT_TRUE(taken);
    EXPECT_FALSE(std::filesystem::exists(backupPath));
    for (int page : {0x58, 0x59, 0x97, 0xA7})
        EXPECT_EQ(radio->FlashPage(page), Bytes(radioMemory->begin() + FlashOffset(page, 0),
                                                radioMemory->begin() + FlashOffset(page + 1, 0)))
            << page;
    EXPECT_EQ(radio->FlashPage(0x4F),
              Bytes(document->begin() + FlashOffset(0x4F, 0), document->begin() + FlashOffset(0x50, 0)));
}

// Enter in the unit list, or a No to the closing question, leaves the menu open.
TEST_F(AlignmentRunTest, OnlyOkWithTheFocusOnItAndAYesEndTheRun)
{
    answers[kMsgFinishAlignment] = {kIdCancel};
    int asked = 0;
    Run([&](const ModalRequest& request) {
        switch (++asked) {
        case 1:
            request.controls->GetWidget(kIdcAlignmentUnit)->setFocus();
            return static_cast<int>(kIdOk);
        case 2:
            return PressOk(request); // declined
        default:
            return PressOk(request);
        }
    });
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(MessageIds(), (std::vector<int>{kMsgFinishAlignment, kMsgFinishAlignment}));
}

// Without a readable backup neither end may run: the radio would keep the test channels for good.
TEST_F(AlignmentRunTest, AnUnreadableBackupIsNamedAndCancelWritesNothing)
{
    const bool taken = Run([this](const ModalRequest& request) {
        std::ofstream(backupPath, std::ios::trunc) << "damaged";
        radio->ClearWriteRecord();
        radio->ClearReceivedFrames();
        return PressOk(request);
    });
    EXPECT_FALSE(taken) << "the document stays as it was";
    EXPECT_EQ(MessageIds(), (std::vector<int>{kMsgFinishAlignment, kMsgAlignmentBackupUnreadable}));
    EXPECT_EQ(messages[1].appendedText, backupPath);
    EXPECT_TRUE(std::filesystem::exists(backupPath));
    EXPECT_TRUE(radio->ReceivedFrames().empty());
    EXPECT_TRUE(radio->WrittenPages().empty());
}

TEST_F(AlignmentRunTest, RetryReadsTheBackupAgain)
{
    std::string saved;
    answers[kMsgAlignmentBackupUnreadable] = {kIdRetry};
    SetMessageHook([&, previous = SetMessageHook(nullptr)](int id, const std::string& text, unsigned flags) {
        if (id == kMsgAlignmentBackupUnreadable) // the operator puts the file back
            std::ofstream(backupPath, std::ios::binary | std::ios::trunc) << saved;
        return previous(id, text, flags);
    });
    const bool taken = Run([&](const ModalRequest& request) {
        std::ifstream in(backupPath, std::ios::binary);
        saved.assign(std::istreambuf_iterator<char>(in), {});
        std::ofstream(backupPath, std::ios::trunc) << "damaged";
        return PressOk(request);
    });

    EXPECT_TRUE(taken);
    EXPECT_EQ(MessageIds(), (std::vector<int>{kMsgFinishAlignment, kMsgAlignmentBackupUnreadable}));
    EXPECT_FALSE(std::filesystem::exists(backupPath));
    EXPECT_EQ(Progress().shownResult, kCommAlignmentCompleted);
}

// A failed end keeps the backup and names it; the document gets the radio's data from before the run.
TEST_F(AlignmentRunTest, AFailedEndKeepsAndNamesTheBackup)
{
    answers[kMsgAlignmentEndFailed] = {kIdRetry, kIdCancel};
    const bool taken = Run([this](const ModalRequest& request) {
        radio->FailWritesToPage(0x01);
        return PressOk(request);
    });

    EXPECT_TRUE(taken);
    EXPECT_EQ(MessageIds(),
              (std::vector<int>{kMsgFinishAlignment, kMsgAlignmentEndFailed, kMsgAlignmentEndFailed}));
    EXPECT_EQ(messages[1].appendedText, backupPath);
    EXPECT_TRUE(std::filesystem::exists(backupPath));
    EXPECT_TRUE(std::equal(document->begin(), document->begin() + 0x200, radioMemory->begin()));
}

// The radio gone before the end: the person reads the link failure in a box captioned "Error", as every
// link failure, then the offer to try again; the backup stays and the document gets the radio's data as read.
TEST_F(AlignmentRunTest, ARadioGoneAtTheEndIsToldAsALinkFailureAndTheBackupStays)
{
    InstallUploadDownloadDialog(); // the program's progress dialog, which shows the operation's result
    SetMessageHook(&PlatformMessageBox);
    std::vector<std::pair<int, std::string>> boxes;
    std::vector<std::unique_ptr<ScopedModalResponder>> responders;
    const auto answer = [&](int id, int button) {
        responders.push_back(std::make_unique<ScopedModalResponder>(
            ModalKind::Message, id, [&boxes, id, button](const ModalRequest& request) {
                boxes.emplace_back(id, request.caption);
                return button;
            }));
    };
    answer(kMsgFinishAlignment, kIdOk);
    answer(kMsgAlignmentEndFailed, kIdCancel);
    for (const CommResultRow& row : CommResultTable())
        answer(row.textId, kIdOk);

    const bool taken = Run([this](const ModalRequest& request) {
        radio->Stop();
        return PressOk(request);
    });

    const std::string program = QGuiApplication::applicationDisplayName().toStdString();
    const int linkFailure =
        std::ranges::find(CommResultTable(), kCommReadError, &CommResultRow::code)->textId;
    EXPECT_EQ(boxes, (std::vector<std::pair<int, std::string>>{{kMsgFinishAlignment, program},
                                                               {linkFailure, "Error"},
                                                               {kMsgAlignmentEndFailed, program}}));
    EXPECT_TRUE(std::filesystem::exists(backupPath));
    EXPECT_TRUE(taken);
    EXPECT_TRUE(std::equal(document->begin(), document->begin() + 0x200, radioMemory->begin()));
}

// A page opens on a copy after its steps; only its OK hands the copy to the run image.
TEST_F(AlignmentRunTest, APageRunsItsStepsAndOnlyOkKeepsItsCopy)
{
    const std::vector<AlignmentPageRow> pages = MarkingPages();
    int pageAnswer = kIdCancel;
    ScopedModalResponder page(ModalKind::Dialog, kTestPageDialogId,
                              [&](const ModalRequest&) { return pageAnswer; });
    Run(
        [&](const ModalRequest& request) {
            const auto before = std::make_unique<RadioImage>(*document); // the run image in this run
            radio->ClearReceivedFrames();
            request.controls->ClickDlgButton(kIdcAlignmentFrequency);
            EXPECT_EQ(radio->ReceivedFrames(), (std::vector<Bytes>{WithSum({0x30, 0x00, 0x03, 0x00, 0x07}),
                                                                   WithSum({0x35, 0x00, 0x01})}));
            EXPECT_EQ(ChangedOffsets(*before, *document), std::vector<int>{}) << "a cancelled page";

            pageAnswer = kIdOk;
            request.controls->ClickDlgButton(kIdcAlignmentTxPowerLow2);
            EXPECT_EQ(ChangedOffsets(*before, *document), std::vector<int>{kTestPageMarkOffset});

            answers[kMsgAlignmentNotNeeded] = {kIdCancel};
            radio->ClearReceivedFrames();
            request.controls->ClickDlgButton(kIdcAlignmentRxVco);
            EXPECT_TRUE(radio->ReceivedFrames().empty()) << "declined before the page";
            return static_cast<int>(kIdCancel);
        },
        pages);

    ASSERT_EQ(g_openedPages.size(), 2u);
    EXPECT_EQ(g_openedPages[0].channel, 7);
    EXPECT_EQ(g_openedPages[1].subMode, 2);
    EXPECT_EQ(MessageIds(), (std::vector<int>{kMsgAlignmentNotNeeded, kMsgFinishAlignment}));
}

// A failed command before a page says so, and the page stays closed.
TEST_F(AlignmentRunTest, AFailedPreparationOpensNoPage)
{
    const std::vector<AlignmentPageRow> pages = MarkingPages();
    Run(
        [&](const ModalRequest& request) {
            radio->InjectFault(0x35, radiosim::Fault::Nak, 10);
            request.controls->ClickDlgButton(kIdcAlignmentSql);
            return static_cast<int>(kIdCancel);
        },
        pages);
    EXPECT_TRUE(g_openedPages.empty());
    EXPECT_EQ(MessageIds().front(), kMsgCmdRequestError);
}

// The curve pages open from their buttons on the simulated radio; Cancel leaves the run image and the
// transmitter off, and OK stores the curve in the image and in the radio.
TEST_F(AlignmentRunTest, TheCurvePagesOpenFromTheirButtons)
{
    constexpr int kCurveButtons[] = {
        kIdcAlignmentRxVco,        kIdcAlignmentTxVco,        kIdcAlignmentTxPowerHigh,
        kIdcAlignmentTxPowerLow3,  kIdcAlignmentTxPowerLow2,  kIdcAlignmentTxPowerLow1,
        kIdcAlignmentMaxDevWide,   kIdcAlignmentMaxDevNarrow, kIdcAlignmentModBalWide,
        kIdcAlignmentModBalNarrow, kIdcAlignmentCtcssDevWide, kIdcAlignmentCtcssDevNarrow,
        kIdcAlignmentDcsDevWide,   kIdcAlignmentDcsDevNarrow};
    int pageAnswer = kIdCancel;
    std::vector<int> openedTemplates;
    const auto answerPage = [&](int templateId) {
        return [&, templateId](const ModalRequest& request) {
            openedTemplates.push_back(templateId);
            if (pageAnswer != kIdOk)
                return pageAnswer;
            request.controls->ClickDlgButton(kIdcRowPtt); // keyed, as a technician tunes
            request.controls->GetCustom<QScrollBar>(kIdcRowScroll)
                ->triggerAction(QAbstractSlider::SliderPageStepSub);
            request.controls->ClickDlgButton(kIdcRowPtt);
            return PressOk(request);
        };
    };
    ScopedModalResponder targetPages(ModalKind::Dialog, kTemplateTargetDisplay,
                                     answerPage(kTemplateTargetDisplay));
    ScopedModalResponder vcoPages(ModalKind::Dialog, kTemplateMeterReadout,
                                  answerPage(kTemplateMeterReadout));
    ScopedModalResponder tonePages(ModalKind::Dialog, kTemplateToneControls,
                                   answerPage(kTemplateToneControls));
    ScopedModalResponder select(ModalKind::Dialog, kAlignmentSelectDialogId, PressOk);
    const Bytes kTransmitOn = WithSum({0x34, 0x00, 0x01});
    const Bytes kTransmitOff = WithSum({0x35, 0x00, 0x01});
    Run([&](const ModalRequest& request) {
        const auto before = std::make_unique<RadioImage>(*document);
        for (int button : kCurveButtons) {
            EXPECT_TRUE(request.controls->IsDlgItemEnabled(button)) << button;
            radio->ClearReceivedFrames();
            request.controls->ClickDlgButton(button);
            EXPECT_EQ(ChangedOffsets(*before, *document), std::vector<int>{}) << button;
            // The transmitter is off afterwards: no TX-on frame after the last TX-off one.
            const std::vector<Bytes> frames = radio->ReceivedFrames();
            const auto lastKey = std::find_if(frames.rbegin(), frames.rend(), [&](const Bytes& frame) {
                return frame == kTransmitOn || frame == kTransmitOff;
            });
            EXPECT_TRUE(lastKey == frames.rend() || *lastKey == kTransmitOff) << button;
        }
        EXPECT_EQ(openedTemplates.size(), std::size(kCurveButtons));

        pageAnswer = kIdOk;
        request.controls->ClickDlgButton(kIdcAlignmentTxPowerLow2);
        EXPECT_NE(ChangedOffsets(*before, *document), std::vector<int>{}) << "OK stores the curve";
        const Bytes eeprom = radio->Eeprom();
        EXPECT_TRUE(std::equal(document->begin() + 0x40, document->begin() + 0x200, eeprom.begin() + 0x40));
        return static_cast<int>(kIdCancel);
    });
}

// The receiver page and the typed-value pages open from their buttons: the receiver page's Cancel leaves
// the run image and the transmitter off; a typed level's OK reaches the run image and the radio.
TEST_F(AlignmentRunTest, RxTuneAndTheTypedValuePagesOpenFromTheirButtons)
{
    AccessLevelGuard manufacturer(kAccessManufacture); // offers "LTR Dev" whatever the firmware variant
    std::vector<int> opened;
    ScopedModalResponder rxTune(ModalKind::Dialog, kTemplateRxTune, [&](const ModalRequest&) {
        opened.push_back(kTemplateRxTune);
        return static_cast<int>(kIdCancel);
    });
    ScopedModalResponder vox(ModalKind::Dialog, kVoxDialogId, [&](const ModalRequest& request) {
        opened.push_back(kVoxDialogId);
        request.controls->SetDlgItemText(kIdcTypedValueNew, "12");
        return PressOk(request);
    });
    ScopedModalResponder ltr(ModalKind::Dialog, kLtrDeviationDialogId, [&](const ModalRequest& request) {
        opened.push_back(kLtrDeviationDialogId);
        request.controls->SetDlgItemText(kIdcTypedValueNew + 1, "17");
        return PressOk(request);
    });
    Run([&](const ModalRequest& request) {
        const auto before = std::make_unique<RadioImage>(*document);
        radio->ClearReceivedFrames();
        request.controls->ClickDlgButton(kIdcAlignmentRxTune);
        EXPECT_EQ(ChangedOffsets(*before, *document), std::vector<int>{});
        const std::vector<Bytes> frames = radio->ReceivedFrames();
        EXPECT_EQ(FrameAt(frames, 0), WithSum({0x35, 0x00, 0x01})) << "the transmitter off before the page";
        EXPECT_EQ(LastFrame(frames), WithSum({0x35, 0x00, 0x01})) << "and after it";

        request.controls->ClickDlgButton(kIdcAlignmentTxMsk);
        request.controls->ClickDlgButton(kIdcAlignmentLtrDev);
        EXPECT_EQ((*document)[0x5A], 12);
        EXPECT_EQ((*document)[0x6B], 17);
        const Bytes eeprom = radio->Eeprom();
        EXPECT_TRUE(std::equal(document->begin() + 0x40, document->begin() + 0x200, eeprom.begin() + 0x40));
        return static_cast<int>(kIdCancel);
    });
    EXPECT_EQ(opened, (std::vector<int>{kTemplateRxTune, kVoxDialogId, kLtrDeviationDialogId}));
}

// The single-value pages open from their buttons on their test channels, keyed and moved as a technician
// does: Cancel leaves the run image with the transmitter off, and the reference page's OK stores its value in
// the image, the radio's EEPROM and its flash copy.
TEST_F(AlignmentRunTest, TheSingleValuePagesOpenFromTheirButtons)
{
    struct Case {
        int button;
        int channel;
        int answer;
    };
    const Case cases[] = {{kIdcAlignmentDtmf, 7, kIdCancel},
                          {kIdcAlignmentSeqTone, 119, kIdCancel},
                          {kIdcAlignmentFrequency, 7, kIdOk}};
    int answer = kIdCancel;
    ScopedModalResponder pages(ModalKind::Dialog, kTemplateSingleValue, [&](const ModalRequest& request) {
        request.controls->ClickDlgButton(kIdcRowPtt);
        request.controls->GetCustom<QScrollBar>(kIdcRowScroll)
            ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        if (answer != kIdOk)
            return answer; // while transmitting
        request.controls->ClickDlgButton(kIdcRowPtt);
        return PressOk(request);
    });
    Run([&](const ModalRequest& request) {
        const auto before = std::make_unique<RadioImage>(*document);
        for (const Case& c : cases) {
            answer = c.answer;
            radio->ClearReceivedFrames();
            request.controls->ClickDlgButton(c.button);
            EXPECT_EQ(FrameAt(radio->ReceivedFrames(), 0),
                      WithSum({0x30, 0x00, 0x03, Byte(c.channel / 32), Byte(c.channel % 32)}))
                << c.button;
            EXPECT_FALSE(radio->Live().transmitting) << c.button;
            if (c.answer == kIdCancel) {
                EXPECT_EQ(ChangedOffsets(*before, *document), std::vector<int>{}) << c.button;
            }
        }
        EXPECT_EQ((*document)[0x5D], std::min((*before)[0x5D] + 1, 255));
        const Bytes eeprom = radio->Eeprom();
        EXPECT_TRUE(std::equal(document->begin() + 0x40, document->begin() + 0x200, eeprom.begin() + 0x40));
        const Bytes flashCopy = radio->FlashPage(0x4F);
        EXPECT_TRUE(std::equal(document->begin() + 0x40, document->begin() + 0x200, flashCopy.begin()));
        return static_cast<int>(kIdCancel);
    });
}

// The level pages open from their buttons: a squelch level measured and kept with OK reaches the document's
// image and the radio; the battery page's Cancel leaves the run image.
TEST_F(AlignmentRunTest, TheLevelPagesOpenFromTheirButtons)
{
    radio->SetNoiseReading(57);
    ScopedModalResponder sql(ModalKind::Dialog, 233, [](const ModalRequest& request) {
        request.controls->ClickDlgButton(kIdcLevelStart); // tight noise squelch, wide
        return PressOk(request);
    });
    ScopedModalResponder measuring(ModalKind::Dialog, kMeasuringStepDialog, [](const ModalRequest& request) {
        auto* step = static_cast<CCHBaseSQL2*>(request.controls->parentWidget());
        if (!step->IsMeasuring() && request.controls->IsDlgItemEnabled(kIdOk))
            return PressOk(request);
        while (!step->HasEnded())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return static_cast<int>(kIdCancel);
    });
    ScopedModalResponder result(ModalKind::Dialog, kResultStepDialog, PressOk);
    ScopedModalResponder battery(ModalKind::Dialog, 234, [](const ModalRequest&) { return int(kIdCancel); });
    Run([&](const ModalRequest& request) {
        const auto before = std::make_unique<RadioImage>(*document);
        request.controls->ClickDlgButton(kIdcAlignmentBattery);
        EXPECT_EQ(ChangedOffsets(*before, *document), std::vector<int>{});
        request.controls->ClickDlgButton(kIdcAlignmentSql);
        EXPECT_EQ((*document)[0x60], 57);
        const Bytes eeprom = radio->Eeprom();
        EXPECT_TRUE(std::equal(document->begin() + 0x40, document->begin() + 0x80, eeprom.begin() + 0x40));
        return static_cast<int>(kIdCancel);
    });
}

// The menu without a radio: what it offers on an image, and its generator dialog.
class AlignmentMenuStateTest : public testing::Test {
protected:
    void TearDown() override
    {
        g_accessLevel = savedLevel_;
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    // Opens the menu on the image and hands its controls to the check; Cancel then ends it (with no session
    // to end, the backup counts as unreadable and the run ends without a write).
    void Inspect(Byte* image, std::span<const AlignmentPageRow> pages,
                 const std::function<void(ControlPane&)>& check)
    {
        ScopedModalResponder responder(ModalKind::Dialog, kAlignmentMenuDialogId, [&](const ModalRequest& r) {
            check(*r.controls);
            return static_cast<int>(kIdCancel);
        });
        CCHBaselineADJ menu(image, "", nullptr, pages);
        menu.DoModal();
        EXPECT_EQ(menu.RunEnd(), AlignmentRunEnd::DocumentKept);
    }

    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> image = LoadBuiltDefaultFile();

private:
    int savedLevel_ = g_accessLevel;
};

TEST_F(AlignmentMenuStateTest, ShownPageButtonsAreEnabledAndTheHiddenOnesNeverShow)
{
    g_accessLevel = kAccessManufacture; // else the firmware variant's rule disables "LTR Dev"
    Inspect(image->data(), AlignmentPageRows(), [](ControlPane& controls) {
        // A button the radio's restrictions hide stays disabled.
        for (const AlignmentPageRow& row : AlignmentPageRows())
            EXPECT_EQ(controls.IsDlgItemEnabled(row.buttonId), controls.IsDlgItemVisible(row.buttonId))
                << row.buttonId;
        for (int id : {kIdcAlignmentRxTune2, kIdcAlignmentPowerLimit, kIdcAlignmentOtherItems,
                       kIdcAlignmentMicNormalInt}) {
            EXPECT_FALSE(controls.IsDlgItemVisible(id)) << id;
            EXPECT_FALSE(controls.IsDlgItemEnabled(id)) << id;
        }
        EXPECT_EQ(controls.GetComboBox(kIdcAlignmentUnit)->GetCount(), 5);
        EXPECT_EQ(controls.GetDlgItemText(kIdcAlignmentUnit), "dBuV(EMF)");
    });
}

TEST_F(AlignmentMenuStateTest, RestrictionsFollowTheRadioAndTheAccessLevel)
{
    const std::vector<AlignmentPageRow> pages = MarkingPages();
    const bool portable = GetRadioType(image->data()) < 3;
    struct Case {
        int accessLevel;
        Byte firmwareVariant;
        bool ltrDev;
    };
    for (const Case& c :
         {Case{kAccessNormal, 0, false}, Case{kAccessNormal, 1, true}, Case{kAccessManufacture, 0, true}}) {
        g_accessLevel = c.accessLevel;
        (*image)[3] = c.firmwareVariant;
        Inspect(image->data(), pages, [&](ControlPane& controls) {
            EXPECT_EQ(controls.IsDlgItemEnabled(kIdcAlignmentLtrDev), c.ltrDev) << c.accessLevel;
            EXPECT_EQ(controls.IsDlgItemVisible(kIdcAlignmentBattery), portable);
            EXPECT_EQ(controls.IsDlgItemVisible(kIdcAlignmentExtAfOut), !portable);
            EXPECT_TRUE(controls.IsDlgItemVisible(kIdcAlignmentTxPowerLow3));
        });
    }
}

// The UD mobiles of the AUS firmware whose High level is tuned as Low3 have no TX Pwr(L3) button.
TEST_F(AlignmentMenuStateTest, TxPwrL3IsHiddenOnAnAusUdMobileOfVariant5)
{
    image = LoadBuiltDefaultFile("default6100ud.R482");
    Byte& keypad = (*image)[FlashOffset(0, 0x1E)];
    keypad = static_cast<Byte>((keypad & 0x0F) | 0x50);
    for (const Byte variant : {Byte{kFirmwareStandard}, Byte{kFirmwareAus}}) {
        (*image)[3] = variant;
        Inspect(image->data(), AlignmentPageRows(), [&](ControlPane& controls) {
            EXPECT_EQ(controls.IsDlgItemVisible(kIdcAlignmentTxPowerLow3), variant != kFirmwareAus);
        });
    }
}

TEST(AlignmentSelectDialog, OffersTheGeneratorTypeByKind)
{
    ScopedTestHooks hooks;
    for (const auto& [kind, expected, caption] :
         {std::tuple{kSelectKindMaxDev, kGeneratorExternal, "Max Deviation Setup"},
          std::tuple{kSelectKindModBal, kGeneratorInternal, "Modulation Balance Setup"}}) {
        int asked = 0;
        ScopedModalResponder responder(
            ModalKind::Dialog, kAlignmentSelectDialogId, [&](const ModalRequest& r) {
                EXPECT_EQ(r.controls->parentWidget()->windowTitle().toStdString(), caption);
                EXPECT_EQ(r.controls->GetDlgItemText(3201), "Select Generator Type");
                // Enter in the list does not close it; OK with the focus on it does.
                if (++asked == 1) {
                    r.controls->GetWidget(2101)->setFocus();
                    return static_cast<int>(kIdOk);
                }
                return PressOk(r);
            });
        CCHBaseSelect select(nullptr, kind);
        EXPECT_EQ(select.DoModal(), kIdOk);
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(select.Value(), expected);
    }
    EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
}

} // namespace alignment_menu_test
