// The channel popups: opened from their grid cells on a copy of the image, or directly on an image, driven
// by control id and checked by the bytes of the whole image.
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/CHSetupTOT.h"
#include "channel/ui/ChSetupPopup.h"
#include "channel/ui/ChSetupSubAudio.h"
#include "channel/ui/ChannelList.h"
#include "channel/ui/MDC1200ANISettingDlg.h"

#include "GridPaneDriver.h"
#include "channel/ChannelDATA.h"
#include "channel/Mdc1200AniSettings.h"
#include "image/LtrItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PopupDlg.h"

#include "channel/ChannelRuleImage.h"
#include "settings/PageTestSupport.h"
#include "shareui/FakeProfileStore.h"
#include "support/BlankImage.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace rule_test;
using page_test::Choose;

// The grid row is this number plus ChannelList::kFixedRows, while RecordOffset takes the number as
// it stands.
constexpr int kTestChannel = 4;

// Bits of a channel record byte and the value they hold after the popup (in place, under the mask).
struct FieldBits {
    // Offset inside the channel's record, not inside the image; WithBits adds the channel's base
    // through RecordOffset.
    int byte;
    int mask;
    // Already shifted into place: WithBits ORs it in without masking, so a bit outside the mask
    // would be set in the expected image too.
    int value;
};
using RecordBytes = std::vector<FieldBits>;

// The image as `before` with the bits of the record set.
RadioImage WithBits(const RadioImage& before, const RecordBytes& bits, int channel)
{
    // Starting from a full copy means that anything not named in `bits` is expected to stay as it
    // was. For {0x02, 0xF0, 0xB0} the high nibble becomes 0xB and the low nibble keeps its former
    // value.
    RadioImage expected = before;
    for (const FieldBits& field : bits) {
        Byte& b = expected[RecordOffset(channel, field.byte)];
        b = static_cast<Byte>((b & ~field.mask) | field.value);
    }
    return expected;
}

// The list item with the text; -1 when the list has none.
int ListPosition(ControlPane& controls, const std::string& text)
{
    // The comparison is on the exact text and the first match wins, so callers must spell an entry
    // as the list shows it, for example "3:ON".
    ComboControl* list = controls.GetComboBox(kIdcPopupList);
    for (int position = 0; position < list->GetCount(); ++position)
        if (list->GetLBText(position) == text)
            return position;
    return -1;
}

// Returns void because ASSERT_GE needs that. A missing text ends this helper alone: the list keeps
// its selection and the calling responder still goes on to return its button.
void PickFromList(ControlPane& controls, const std::string& text)
{
    const int position = ListPosition(controls, text);
    ASSERT_GE(position, 0) << "the list offers no \"" << text << "\"";
    controls.SetDlgItemCurSel(kIdcPopupList, position);
}

// Keeps the order of the list, which the checks on the first entry and on ascending codes depend
// on.
std::vector<std::string> ListTexts(ControlPane& controls)
{
    std::vector<std::string> texts;
    ComboControl* list = controls.GetComboBox(kIdcPopupList);
    for (int position = 0; position < list->GetCount(); ++position)
        texts.push_back(list->GetLBText(position));
    return texts;
}

// A list without a selection has a negative index and gives an empty string, so that GetLBText is
// not asked for such a position.
std::string SelectedListText(ControlPane& controls)
{
    const int selected = controls.GetDlgItemCurSel(kIdcPopupList);
    return selected < 0 ? "" : controls.GetComboBox(kIdcPopupList)->GetLBText(selected);
}

// Drives the popups the way the grid does: a case changes the image bytes, OpenCell reloads the
// pane and presses Enter, a ScopedModalResponder answers the dialog, and the image is then
// compared with a snapshot taken before.
class ChannelPopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Channel 4 as the cases expect: CTCSS 88.5 Hz on both sides, TOT off.
        At(0x0E) = 0x44;
        PutCode(0x11, 885);
        PutCode(0x0F, 885);
        MakePane();
    }

    // The pane is given the address of the image bytes, so the cases restore the contents with
    // `*image = before` and do not put a new image in the pointer.
    void MakePane() { pane = ShowGridPane<ChannelList>(1000, image->data()); }

    Byte& At(int byte, int channel = kTestChannel) { return image->at(RecordOffset(channel, byte)); }
    // Codes take two bytes, low byte first: 885 is 0x0375, so 0x75 goes to lowByte and 0x03 to the
    // byte after it.
    void PutCode(int lowByte, int code)
    {
        At(lowByte) = static_cast<Byte>(code & 0xFF);
        At(lowByte + 1) = static_cast<Byte>(code >> 8);
    }

    // Enter on the channel's cell; the popup is answered by the responder.
    void OpenCell(int column)
    {
        // The cases write to the image behind the pane's back, so the grid has to be reloaded
        // before the key press or it could act on old cell contents.
        pane->RefreshFromImage();
        pane->Grid().SetRow(kTestChannel + ChannelList::kFixedRows);
        pane->Grid().SetCol(column);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key synchronously. A popup it opens has been answered and closed
        // by the time this returns, so the caller can check the image at once.
        QCoreApplication::sendEvent(&pane->Grid(), &enter);
    }

    // The image differs from `before` in exactly these bytes of the test channel's record.
    void ExpectOnlyRecordBytes(const RadioImage& before, const RecordBytes& bytes, int channel = kTestChannel)
    {
        // Comparing with a complete expected image catches both errors in one pass: a listed byte
        // that did not get its value, and a stray write anywhere else in the image.
        const RadioImage expected = WithBits(before, bytes, channel);
        for (int offset : ChangedOffsets(expected, *image))
            ADD_FAILURE() << "image offset " << offset << " holds " << int((*image)[offset]) << ", expected "
                          << int(expected[offset]);
    }

    FakeProfileStore settings;
    // Declared before the pane and therefore destroyed after it, which keeps the bytes handed to
    // the pane alive for as long as the pane exists.
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    std::unique_ptr<ChannelList> pane;
};

// What the person does in one popup, and what that leaves in the record.
struct CellPopupCase {
    const char* name;
    int column;
    // The responder is registered for this id. The list popups share kPopupDialogId, so for them
    // the column is what tells one case from another.
    int dialogId;
    // Called twice per case, first for the run that is cancelled and then for the one confirmed
    // with OK, so it must not depend on state left by an earlier call.
    std::function<void(ControlPane&)> choose;
    RecordBytes after;
};

TEST_F(ChannelPopupsTest, EachCellPopupChangesOnlyItsFieldsOnOkAndNothingOnCancel)
{
    // List choices are stored as numbers in their bit fields: "Group-2" becomes 1, "3:ON" becomes
    // 3 << 3 = 0x18 and "1:Key ON" becomes 1 << 2 = 0x04. Tones are split low byte first, so 2541
    // (0x09ED) gives 0xED and 0x09. The kind byte 0x0E is not listed for the decode tone because
    // SetUp has already made both sides CTCSS.
    const std::vector<CellPopupCase> cases = {
        {"popup-tot",
         kColTot,
         CCHSetupTOT::kDialogId,
         [](ControlPane& c) {
             // The time-out comes first because penalty and release are disabled while the timer
             // is off, as SetUp leaves it. The other two choices share the high nibble of byte
             // 0x02; its low nibble must survive.
             Choose(c, kIdcTotTimeOut, "3.0 min");
             Choose(c, kIdcTotPenalty, "20 sec");
             Choose(c, kIdcTotRelease, "5 sec");
         },
         {{0x01, 0xFF, 6}, {0x02, 0xF0, 0x80 | 0x30}}},
        {"popup-ani",
         kColAni,
         CCHSetupANI::kDialogId,
         [](ControlPane& c) {
             // The type comes first because the call list is enabled for MDC1200 only. Type 2
             // lands in the top two bits as 0x80, the monitor flag is 0x20, and calls are stored
             // from zero, so "Call 5" becomes 4.
             Choose(c, kIdcAniType, "MDC1200");
             Choose(c, kIdcAniMonitor, "Enable");
             Choose(c, kIdcAniCall, "Call 5");
         },
         {{0x04, 0xE0, 0x80 | 0x20}, {0x05, 0xFF, 4}}},
        {"popup-scan-group",
         kColScanGroup,
         kPopupDialogId,
         [](ControlPane& c) { PickFromList(c, "Group-2"); },
         {{0x07, 0xFF, 1}}},
        {"popup-vox",
         kColVox,
         kPopupDialogId,
         [](ControlPane& c) { PickFromList(c, "3:ON"); },
         {{0x08, 0x18, 0x18}}},
        {"popup-encryption",
         kColEncryption,
         kPopupDialogId,
         [](ControlPane& c) { PickFromList(c, "1:Key ON"); },
         {{0x03, 0x0C, 0x04}}},
        // A decode tone goes to the encode side too.
        {"popup-sub-audio",
         kColDecodeTone,
         kPopupDialogId,
         [](ControlPane& c) { PickFromList(c, "254.1"); },
         {{0x11, 0xFF, 2541 & 0xFF},
          {0x12, 0xFF, 2541 >> 8},
          {0x0F, 0xFF, 2541 & 0xFF},
          {0x10, 0xFF, 2541 >> 8}}},
        {"popup-sub-audio-encode",
         kColEncodeTone,
         kPopupDialogId,
         [](ControlPane& c) { PickFromList(c, "67.0"); },
         {{0x0F, 0xFF, 670 & 0xFF}, {0x10, 0xFF, 670 >> 8}}},
    };
    for (const CellPopupCase& popup : cases) {
        SCOPED_TRACE(popup.name);
        const RadioImage before = *image;
        // Cancel runs first: it must leave the image as it was, so the OK run starts from the same
        // record and one snapshot serves both.
        for (int answer : {kIdCancel, kIdOk}) {
            // Counting the runs matters most for Cancel, where a popup that did not open would
            // also leave the image unchanged and the case would pass without testing anything.
            int runs = 0;
            // Lives for one pass of the loop, so the next answer, and the next popup with the same
            // dialog id, gets a responder of its own.
            ScopedModalResponder responder(ModalKind::Dialog, popup.dialogId,
                                           [&](const ModalRequest& request) {
                                               ++runs;
                                               popup.choose(*request.controls);
                                               return answer;
                                           });
            OpenCell(popup.column);
            EXPECT_EQ(runs, 1);
            if (answer == kIdCancel) {
                EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
            }
        }
        // Reached after the OK run, so the image now holds what that run stored.
        ExpectOnlyRecordBytes(before, popup.after);
        *image = before;
    }
}

// Cells whose popup has nothing to edit open none (a popup run without a responder fails the test).
TEST_F(ChannelPopupsTest, CellsWithoutAnythingToEditOpenNoPopup)
{
    // Clears the decode kind in bits 2-3 but keeps the encode kind in bits 6-7, so the decode cell
    // alone loses its tone.
    At(0x0E) = 0x40; // no decode tone
    OpenCell(kColDecodeTone);
    // The signalling type sits in the top three bits of byte 0x0B, hence the shift by 5.
    At(0x0B) = kSignalingOptionUnit << 5; // encryption belongs to the option unit
    OpenCell(kColEncryption);
    // The channel's own signalling type is reset first, so that the setting at 0x207 is the sole
    // reason left for the cell to stay closed.
    At(0x0B) = 0;
    image->at(0x207) = 10; // an option unit that owns encryption
    OpenCell(kColEncryption);
    EXPECT_TRUE(TakeUnansweredModalRuns().empty());
}

// Byte 0x3F acts as a marker. The follow-up writes it into its copy, and the image shows
// afterwards whether that copy was taken over; the ANI choice itself is kept with either answer.
TEST_F(ChannelPopupsTest, AniSettingKeepsTheChoicesAndOpensTheFollowUpOnAFreshCopy)
{
    const RadioImage before = *image;
    // Kept to compare addresses after the run, not to read through: the copy belongs to the code
    // that called the hook.
    Byte* seen = nullptr;
    // Captured by reference, so the hook installed once below gives a different answer in each
    // round.
    int followUpAnswer = kIdOk;
    SetDtmfAniDialogHook([&](Byte* copy, QWidget*) {
        seen = copy;
        // The top two bits of byte 0x04 are the ANI type, and DTMF is type 1, giving 0x40. Finding
        // it here shows that the popup's choices were stored before the follow-up began.
        EXPECT_EQ(copy[RecordOffset(kTestChannel, 0x04)] & 0xC0, 0x40)
            << "the ANI choices reach the follow-up";
        copy[RecordOffset(kTestChannel, 0x3F)] = 0x5A;
        return followUpAnswer;
    });
    ScopedModalResponder ani(ModalKind::Dialog, CCHSetupANI::kDialogId, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcAniType, "DTMF");
        // Returning the id of the setting button closes the popup through that button instead of
        // OK or Cancel.
        return kIdcAniSetting;
    });
    // First round: the follow-up is cancelled, so 0x5A must not reach the image while the DTMF
    // type does.
    followUpAnswer = kIdCancel;
    OpenCell(kColAni);
    ASSERT_NE(seen, nullptr);
    EXPECT_NE(seen, image->data());
    ExpectOnlyRecordBytes(before, {{0x04, 0xC0, 0x40}});

    *image = before;
    // Second round: the same steps with OK must bring over both the type and the marker byte.
    followUpAnswer = kIdOk;
    OpenCell(kColAni);
    ExpectOnlyRecordBytes(before, {{0x04, 0xC0, 0x40}, {0x3F, 0xFF, 0x5A}});
    // The hook is set through a free function and outlives this test body, while its lambda refers
    // to locals, so it has to be taken out before they go.
    SetDtmfAniDialogHook(nullptr);
}

// Both responders have to exist before OpenCell, since a single key press runs the ANI popup and
// then the MDC1200 settings form. Cancelling the form leaves the type and call stored.
TEST_F(ChannelPopupsTest, MdcAniSettingOpensTheSettingsOfTheChosenCall)
{
    const RadioImage before = *image;
    ScopedModalResponder ani(ModalKind::Dialog, CCHSetupANI::kDialogId, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcAniType, "MDC1200");
        Choose(*request.controls, kIdcAniCall, "Call 6");
        return kIdcAniSetting;
    });
    std::string shownCall;
    ScopedModalResponder settings(ModalKind::Dialog, kMdc1200AniFormId, [&](const ModalRequest& request) {
        // Read while the form is still open. It must show the call just picked in the ANI popup,
        // not the one the record held before.
        shownCall = request.controls->GetDlgItemText(kIdcMdc1200AniCall);
        return kIdCancel;
    });
    OpenCell(kColAni);
    EXPECT_EQ(shownCall, "Call 6");
    ExpectOnlyRecordBytes(before, {{0x04, 0xC0, 0x80}, {0x05, 0xFF, 5}});
}

// --- The ANI popup on its own --------------------------------------------------------------------------

class AniPopupTest : public ::testing::Test {
protected:
    Byte& At(int byte) { return image->at(RecordOffset(kTestChannel, byte)); }

    // Runs the channel dialog; `act` sets controls and gives the button pressed.
    int Run(const std::function<int(ControlPane&)>& act)
    {
        // A new dialog is built for each run and works directly on the image bytes, with no grid
        // and no copy in between.
        CCHSetupANI dialog(image->data(), kTestChannel);
        ScopedModalResponder responder(ModalKind::Dialog, CCHSetupANI::kDialogId,
                                       [&](const ModalRequest& request) { return act(*request.controls); });
        // The result need not be the id that `act` returned: after the setting button, DoModal
        // gives kAniSettingResult plus the ANI type.
        return dialog.DoModal();
    }

    // No pane holds this address, so the cases here may replace the whole image between runs.
    std::unique_ptr<RadioImage> image = MakeRuleImage();
};

TEST_F(AniPopupTest, AniSettingEndsWithTheTypeOnceItsFollowUpExists)
{
    // `result` counts for the enabled rows only; a row with a disabled button is closed with
    // Cancel and its 0 is not read.
    struct Case {
        const char* type;
        bool dtmfDialog;
        bool enabled;
        int result;
    };
    // DTMF enables the button only while a DTMF hook is set, MDC1200 does so without one, and
    // Disable does not even with one. The two successful rows expect type 1 and type 2 on top of
    // kAniSettingResult.
    for (const Case& c : {Case{"Disable", true, false, 0}, Case{"DTMF", false, false, 0},
                          Case{"DTMF", true, true, kAniSettingResult + 1},
                          Case{"MDC1200", false, true, kAniSettingResult + 2}}) {
        SCOPED_TRACE(std::string(c.type) + (c.dtmfDialog ? " with" : " without") + " the DTMF dialog");
        SetDtmfAniDialogHook(c.dtmfDialog ? DtmfAniDialogHook([](Byte*, QWidget*) { return kIdOk; })
                                          : nullptr);
        image = MakeRuleImage();
        const int result = Run([&](ControlPane& controls) {
            Choose(controls, kIdcAniType, c.type);
            // Checked right after the choice and before any button is pressed, so the controls
            // must follow the type while the dialog is still open.
            EXPECT_EQ(controls.IsDlgItemEnabled(kIdcAniSetting), c.enabled);
            EXPECT_EQ(controls.IsDlgItemEnabled(kIdcAniCall), std::string(c.type) == "MDC1200");
            return c.enabled ? static_cast<int>(kIdcAniSetting) : kIdCancel;
        });
        EXPECT_EQ(result, c.enabled ? c.result : kIdCancel);
        if (c.enabled) {
            // For MDC1200 byte 0x04 holds 0x80, and 0x80 >> 6 is 2, the same number the result
            // carries above its base. A caller can therefore open the follow-up on a record that
            // already has the type.
            EXPECT_EQ(At(0x04) >> 6, c.result - kAniSettingResult) << "stored before the follow-up";
        }
    }
    SetDtmfAniDialogHook(nullptr);
}

TEST_F(AniPopupTest, StoredRecordsDecideWhatOkWrites)
{
    struct Case {
        const char* name;
        int byte4;              // ANI type and monitor
        int byte0B;             // signalling type and system
        const char* chosenType; // null: untouched
        RecordBytes after;
        bool typeShown;
        bool controlsEnabled;
    };
    // Byte 0x0B packs the signalling type above the system: 0x80 | 3 is type 4 with system 3, and
    // 0xE0 is type 7, the option unit. In byte 0x04 the value 0xC0 is ANI type 3, which has no
    // list row.
    const Case cases[] = {
        // MDC1200 ANI excludes MDC1200 signalling: choosing it clears the signalling type and system.
        {"mdc1200 over mdc1200 signalling",
         0x00,
         0x80 | 3,
         "MDC1200",
         {{0x04, 0xC0, 0x80}, {0x0B, 0xFF, 0}},
         true,
         true},
        // An option-unit channel keeps its ANI: every control is disabled and nothing is written.
        {"option unit", 0x40, 0xE0, "MDC1200", {}, true, false},
        // A type without a row shows blank and stays as stored.
        {"type without a row", 0xC0 | 0x20, 0, nullptr, {}, false, true},
        // An untouched type repairs nothing, however it stands with the signalling.
        {"untouched mdc1200 type", 0x80, 0x80 | 3, nullptr, {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image = MakeRuleImage();
        At(0x04) = static_cast<Byte>(c.byte4);
        At(0x0B) = static_cast<Byte>(c.byte0B);
        const RadioImage before = *image;
        EXPECT_EQ(Run([&](ControlPane& controls) {
                      // A negative selection means a blank type list, which is how a stored type
                      // without a row has to appear.
                      EXPECT_EQ(controls.GetDlgItemCurSel(kIdcAniType) >= 0, c.typeShown);
                      for (int id : {kIdcAniType, kIdcAniMonitor})
                          EXPECT_EQ(controls.IsDlgItemEnabled(id), c.controlsEnabled) << id;
                      // The option-unit row makes this selection although the control is disabled,
                      // so its empty `after` shows that OK itself leaves the record alone and does
                      // not rely on the control being locked.
                      if (c.chosenType != nullptr)
                          controls.SelectDlgItemString(kIdcAniType, c.chosenType);
                      return kIdOk;
                  }),
                  kIdOk);
        const RadioImage expected = WithBits(before, c.after, kTestChannel);
        EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>{});
    }
}

TEST_F(AniPopupTest, LtrRecordOffersNoDtmfAndWritesItsOwnRecord)
{
    constexpr int record = 3;
    // LTR records lie one after another from the start of the group page, and the ANI type is in
    // byte 2 of a record. Record 3 checks that the record size enters the address; record 0 would
    // not.
    const int typeAt = FlashOffset(kLtrGroupPage, 0) + record * kLtrGroupRecordSize + 2;
    const RadioImage before = *image;
    CCHSetupANI_LTR dialog(image->data(), record);
    ScopedModalResponder responder(ModalKind::Dialog, CCHSetupANI_LTR::kDialogId,
                                   [](const ModalRequest& request) {
                                       ComboControl* types = request.controls->GetComboBox(kIdcAniType);
                                       // With DTMF left out, MDC1200 moves up to list row 1, yet
                                       // the byte checked at the end is 0x80, type 2 in the top
                                       // bits. The stored number therefore does not follow the
                                       // list position.
                                       EXPECT_EQ(types->GetCount(), 2);
                                       EXPECT_EQ(types->GetLBText(1), "MDC1200");
                                       Choose(*request.controls, kIdcAniType, "MDC1200");
                                       return kIdOk;
                                   });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{typeAt});
    EXPECT_EQ(image->at(typeAt), 0x80);
}

// --- The TOT popup on its own --------------------------------------------------------------------------

TEST(TotPopup, PenaltyAndReleaseFollowTheTimeOutTimer)
{
    auto image = MakeRuleImage();
    ScopedModalResponder responder(ModalKind::Dialog, CCHSetupTOT::kDialogId,
                                   [](const ModalRequest& request) {
                                       ControlPane& controls = *request.controls;
                                       // The rule image starts with the timer off, so both
                                       // dependent lists are locked until a time is chosen. They
                                       // must unlock at once, without waiting for OK.
                                       EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcTotPenalty));
                                       EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcTotRelease));
                                       Choose(controls, kIdcTotTimeOut, "3.0 min");
                                       EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcTotPenalty));
                                       EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcTotRelease));
                                       return kIdCancel;
                                   });
    EXPECT_EQ(CCHSetupTOT(image->data(), kTestChannel).DoModal(), kIdCancel);
}

TEST(TotPopup, TimerWithoutARowShowsBlankAndKeepsItsValue)
{
    auto image = MakeRuleImage();
    // The time-out list has no row for 21, and 0x50 fills the nibble shared by penalty and
    // release. OK must write neither of them back changed.
    image->at(RecordOffset(kTestChannel, 0x01)) = 21;
    image->at(RecordOffset(kTestChannel, 0x02)) = 0x50;
    const RadioImage before = *image;
    ScopedModalResponder responder(ModalKind::Dialog, CCHSetupTOT::kDialogId,
                                   [](const ModalRequest& request) {
                                       ControlPane& controls = *request.controls;
                                       EXPECT_EQ(controls.GetDlgItemCurSel(kIdcTotTimeOut), -1);
                                       // The stored timer is not zero, but with no row selected
                                       // the penalty stays locked. It still shows the stored
                                       // value, "6 sec".
                                       EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcTotPenalty));
                                       EXPECT_EQ(controls.GetDlgItemText(kIdcTotPenalty), "6 sec");
                                       return kIdOk;
                                   });
    EXPECT_EQ(CCHSetupTOT(image->data(), kTestChannel).DoModal(), kIdOk);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
}

// --- The list and sub-audio pickers on their own ---------------------------------------------------------

// Runs the picker; `act` reads and sets the list and gives the button pressed.
template <typename Picker>
int RunPicker(Picker& picker, const std::function<int(ControlPane&, const std::string& caption)>& act)
{
    // Both picker classes open the same dialog id, so the caption passed to `act` is what tells
    // the callers which list they are looking at.
    ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        return act(*request.controls, request.controls->window()->windowTitle().toStdString());
    });
    // This is the picker's own result and may differ from the button `act` gave: a picker with an
    // empty list returns kIdCancel even after OK.
    return picker.DoModal();
}

TEST(ListPopup, ScanGroupListsTheCurrentGroupAndTheGroupsThatExist)
{
    struct Case {
        int groupCount;
        int stored;
        int listed;
        const char* selected;
    };
    // The list has "CurrentGrp" plus one entry per group, up to 32 groups: 40 groups give 33
    // entries and 4 give 5. Stored groups count from zero, so 31 selects "Group-32". A stored
    // group beyond the existing ones, such as 10 of 4 or 255 of none, falls back to "CurrentGrp".
    for (const Case& c : {Case{40, 31, 33, "Group-32"}, Case{4, 2, 5, "Group-3"},
                          Case{4, 10, 5, "CurrentGrp"}, Case{0, 255, 1, "CurrentGrp"}}) {
        SCOPED_TRACE(c.groupCount);
        auto image = MakeRuleImage(c.groupCount);
        image->at(RecordOffset(kTestChannel, 0x07)) = static_cast<Byte>(c.stored);
        CChSetupPopup picker(*image, kTestChannel, CChSetupPopup::kScanGroup);
        RunPicker(picker, [&](ControlPane& controls, const std::string& caption) {
            EXPECT_EQ(caption, "Scan Group Select");
            const std::vector<std::string> texts = ListTexts(controls);
            EXPECT_EQ(static_cast<int>(texts.size()), c.listed);
            EXPECT_EQ(texts.front(), "CurrentGrp");
            EXPECT_EQ(SelectedListText(controls), c.selected);
            return kIdCancel;
        });
    }
}

TEST(ListPopup, LtrEncryptionWritesTheGroupRecordAndAnUnknownKindNothing)
{
    auto image = MakeRuleImage();
    const RadioImage before = *image;
    constexpr int record = 249;
    // Encryption is in byte 1 of the LTR group record, in bits 2-3, so choosing "3:ON" gives 3 <<
    // 2 = 0x0C.
    const int byteAt = FlashOffset(kLtrGroupPage, 0) + record * kLtrGroupRecordSize + 1;
    CChSetupPopup encryption(*image, record, CChSetupPopup::kLtrEncryption);
    EXPECT_EQ(RunPicker(encryption,
                        [](ControlPane& controls, const std::string&) {
                            PickFromList(controls, "3:ON");
                            return kIdOk;
                        }),
              kIdOk);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{byteAt});
    EXPECT_EQ(image->at(byteAt), 0x0C);

    *image = before;
    // Kind 4 matches none of the picker's lists. The dialog still opens, with an empty list, and
    // pressing OK counts as Cancel and writes nothing.
    CChSetupPopup unknown(*image, kTestChannel, 4);
    EXPECT_EQ(RunPicker(unknown,
                        [](ControlPane& controls, const std::string&) {
                            EXPECT_EQ(ListTexts(controls).size(), 0u);
                            return kIdOk;
                        }),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
}

class SubAudioPopupTest : public ::testing::Test {
protected:
    Byte& At(int byte) { return image->at(RecordOffset(kTestChannel, byte)); }
    // Stores kind and code together for one side. The two kinds share byte 0x0E, so that byte is
    // masked first to keep the other side's kind: decode uses bits 2-3 and encode bits 6-7. The
    // code goes low byte first to 0x11 for decode or 0x0F for encode.
    void PutSide(int side, int kind, int code)
    {
        const int kindShift = side == kSubAudioDecode ? 2 : 6;
        At(0x0E) = static_cast<Byte>((At(0x0E) & ~(3 << kindShift)) | kind << kindShift);
        const int low = side == kSubAudioDecode ? 0x11 : 0x0F;
        At(low) = static_cast<Byte>(code & 0xFF);
        At(low + 1) = static_cast<Byte>(code >> 8);
    }

    std::unique_ptr<RadioImage> image = MakeRuleImage();
};

TEST_F(SubAudioPopupTest, OpensOnTheStoredCodeOrTheFirstEntry)
{
    struct Case {
        int side, kind, code;
        const char* caption;
        std::size_t listed;
        const char* selected;
    };
    // CTCSS codes are tenths of a hertz, so 885 selects "88.5"; DCS codes are octal literals and
    // match their octal text. The codes 600 and 0777 are not listed, and the picker then selects
    // the first entry, "67.0" or "023". Inverted DCS offers the same number of codes as normal
    // DCS.
    for (const Case& c : {Case{kSubAudioDecode, kToneCtcss, 885, "CTCSS Frequency(Decode)", 50, "88.5"},
                          Case{kSubAudioDecode, kToneCtcss, 600, "CTCSS Frequency(Decode)", 50, "67.0"},
                          Case{kSubAudioEncode, kToneCtcss, 2541, "CTCSS Frequency(Encode)", 50, "254.1"},
                          Case{kSubAudioDecode, kToneDcsInverted, 0754, "DCS Code(Decode)", 106, "754"},
                          Case{kSubAudioEncode, kToneDcsNormal, 0777, "DCS Code(Encode)", 106, "023"}}) {
        SCOPED_TRACE(c.caption + std::string(" ") + std::to_string(c.code));
        PutSide(c.side, c.kind, c.code);
        CChSetupSubAudio picker(*image, kTestChannel, c.side);
        RunPicker(picker, [&](ControlPane& controls, const std::string& caption) {
            EXPECT_EQ(caption, c.caption);
            EXPECT_EQ(ListTexts(controls).size(), c.listed);
            EXPECT_EQ(SelectedListText(controls), c.selected);
            return kIdCancel;
        });
    }
}

// The codes as listed: the two further codes sit in their ascending places among the common ones.
TEST_F(SubAudioPopupTest, DcsCodesAreAscendingOctalTexts)
{
    // The kind decides which list the picker fills, so the side must be DCS before the picker is
    // built.
    PutSide(kSubAudioDecode, kToneDcsNormal, 023);
    CChSetupSubAudio picker(*image, kTestChannel, kSubAudioDecode);
    RunPicker(picker, [](ControlPane& controls, const std::string&) {
        const std::vector<std::string> texts = ListTexts(controls);
        // Comparing as text gives numeric order as long as the codes have equal length, which the
        // leading zero in "023" provides. The duplicate check after it needs this order, because
        // adjacent_find sees only neighbours.
        EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
        EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end()) << "a code listed twice";
        for (const char* code : {"023", "250", "435", "754"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), code), texts.end()) << code;
        return kIdCancel;
    });
}

TEST_F(SubAudioPopupTest, OkWritesTheSideAndADecodeCodeGoesToTheEncodeSideWithItsKind)
{
    struct Case {
        int side;
        const char* picked;
        int decodeKind, decodeCode, encodeKind, encodeCode; // after OK
    };
    // Picking "250" for decode replaces the encode side's CTCSS 88.5 with inverted DCS 250, kind
    // included. Picking "123.0" for encode stores 1230 there and leaves the decode side at
    // inverted 023, so the copying goes one way.
    for (const Case& c : {Case{kSubAudioDecode, "250", kToneDcsInverted, 0250, kToneDcsInverted, 0250},
                          Case{kSubAudioEncode, "123.0", kToneDcsInverted, 0023, kToneCtcss, 1230}}) {
        SCOPED_TRACE(c.picked);
        image = MakeRuleImage();
        // The two sides start with different kinds and codes, so a copied kind can be told apart
        // from one that was simply left alone.
        PutSide(kSubAudioDecode, kToneDcsInverted, 0023);
        PutSide(kSubAudioEncode, kToneCtcss, 885);
        const RadioImage before = *image;
        CChSetupSubAudio picker(*image, kTestChannel, c.side);
        EXPECT_EQ(RunPicker(picker,
                            [&](ControlPane& controls, const std::string&) {
                                PickFromList(controls, c.picked);
                                return kIdOk;
                            }),
                  kIdOk);
        EXPECT_EQ(GetSubAudioKind(image->data(), kTestChannel, kSubAudioDecode), c.decodeKind);
        EXPECT_EQ(GetSubAudioCode(image->data(), kTestChannel, kSubAudioDecode), c.decodeCode);
        EXPECT_EQ(GetSubAudioKind(image->data(), kTestChannel, kSubAudioEncode), c.encodeKind);
        EXPECT_EQ(GetSubAudioCode(image->data(), kTestChannel, kSubAudioEncode), c.encodeCode);
        // Bytes 0x0E to 0x12 are the kind byte followed by the encode code and the decode code; a
        // write before or after them would damage neighbouring fields of the record.
        for (int offset : ChangedOffsets(before, *image))
            EXPECT_TRUE(offset >= RecordOffset(kTestChannel, 0x0E) &&
                        offset <= RecordOffset(kTestChannel, 0x12))
                << "offset " << offset << " lies outside the tone fields";
    }
}

TEST_F(SubAudioPopupTest, SideWithoutAToneListsNothingAndOkChangesNothing)
{
    // A valid code is left in place on purpose: the kind alone must decide that the list is empty,
    // and the 885 must still be there after OK.
    PutSide(kSubAudioEncode, kToneNone, 885);
    const RadioImage before = *image;
    CChSetupSubAudio picker(*image, kTestChannel, kSubAudioEncode);
    EXPECT_EQ(RunPicker(picker,
                        [](ControlPane& controls, const std::string&) {
                            EXPECT_TRUE(ListTexts(controls).empty());
                            return kIdOk;
                        }),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
}

} // namespace
