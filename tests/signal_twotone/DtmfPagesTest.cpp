// The DTMF Dialing, DTMF ANI and DTMF Page dialogs on default files and crafted images: what they show,
// what OK stores and what it leaves alone.
#include "signal/twotone_dtmf/ui/DtmfAniDlg.h"
#include "signal/twotone_dtmf/ui/DtmfDialingDlg.h"
#include "signal/twotone_dtmf/ui/DtmfPageDlg.h"

#include "channel/ui/CHSetupANI.h"
#include "image/DtmfItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashTagItems.h"
#include "image/ModelIdentification.h"
#include "settings/PageTestSupport.h"
#include "shareui/FakeProfileStore.h"
#include "signal/twotone_dtmf/DtmfAni.h"
#include "signal/twotone_dtmf/DtmfDialing.h"
#include "signal/twotone_dtmf/DtmfPage.h"
#include "support/ActiveWindow.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

// Runs the DTMF Dialing, ANI and Page dialogs against images and checks them by byte. Most tests
// read a default file, set a few bytes, and open the page with RunPage, whose lambda works the
// controls and answers with OK or Cancel; the image is then compared with expected bytes or an
// earlier copy. Offsets are relative to kPage2, so a layout change has to be followed here by
// hand. Two pieces of state outlive a page, the access level and the ANI dialog hook, and are put
// back after use.
constexpr int kPage2 = FlashOffset(kFlashPage2, 0);
// The order is part of the data: the index of a file is the radio type it holds, which the ANI
// test asserts before relying on it.
const char* const kModelFiles[] = {"default611ua.R482", "default614ua.R482", "default619ua.R482",
                                   "default6100ua.R482", "default6200ua.R482"};

// Widens the bytes to int, so they compare with plain number lists and print as numbers on a
// failure. The range is not checked; offset + count has to stay inside the image.
std::vector<int> Bytes(const RadioImage& image, int offset, int count)
{
    return {image.begin() + offset, image.begin() + offset + count};
}

// Renders a page without showing it. The page must also be a PrintableScreen, or the cast on the
// reference throws std::bad_cast. Whether more pages follow is not reported to the caller.
std::string Print(TableDialog& page, const RadioImage& image)
{
    bool more = false;
    return dynamic_cast<PrintableScreen&>(page).GetHtml(image.data(), &more, true);
}

class DtmfPagesTest : public ::testing::Test {
protected:
    // The level is a global that the hidden settings test raises; left raised, it would carry over
    // into the tests that run later.
    void TearDown() override { g_accessLevel = kAccessNormal; }
    FakeProfileStore settings;
};

TEST_F(DtmfPagesTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateDtmfDialingDlg);
    ExpectUntouchedOkKeepsDefaultFiles(&CreateDtmfAniDlg);
    // The Page dialog needs a normalisation because even an untouched OK rewrites its empty codes,
    // for instance FF FF as 0F FF. The other two pages have to keep every byte.
    ExpectUntouchedOkKeepsDefaultFiles(&CreateDtmfPageDlg, PageNormalisation(kDtmfPageFormId));
}

TEST_F(DtmfPagesTest, CancelAfterChangesLeavesTheImageAsItWas)
{
    // One row for each page: a combo box with a row to choose, and an edit to fill, so that both
    // sorts of change are thrown away by Cancel.
    const struct {
        page_test::PageFactory factory;
        int combo;
        const char* choice;
        int edit;
    } pages[] = {
        {&CreateDtmfDialingDlg, kIdcDtmfKeypad, "Enable", kIdcDtmfFirstCode},
        {&CreateDtmfAniDlg, kIdcDtmfAniType, "Page + ANI", kIdcDtmfAniCode},
        {&CreateDtmfPageDlg, kIdcDtmfPageAlertType, "Beep", kIdcDtmfPageFirstCode},
    };
    for (const auto& page : pages) {
        auto image = ReadDefaultFile("default6200ua.R482");
        const RadioImage before = *image;
        EXPECT_EQ(RunPage(page.factory, *image,
                          [&](const ModalRequest& request) {
                              Choose(*request.controls, page.combo, page.choice);
                              request.controls->SetDlgItemText(page.edit, "123");
                              // The lambda answers with the id of the button; the page then ends
                              // with the general kIdCancel, which is what RunPage returns.
                              return kIdcCancelButton;
                          }),
                  kIdCancel);
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    }
}

// ---- DTMF Dialing ----

TEST_F(DtmfPagesTest, PauseTimeFollowsThePauseCode)
{
    auto image = ReadDefaultFile("default614ua.R482");
    SetDtmfPauseCodeSetting(image->data(), 7);
    // The time is kept in tenths of a second, so 40 is shown as "4.0 sec".
    SetDtmfPauseTime(image->data(), 40);
    RunPage(&CreateDtmfDialingDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_EQ(c.GetDlgItemText(kIdcDtmfPauseTime), "4.0 sec");
        // Switching the code off empties the time list as well as disabling it, so at OK there is
        // no row to store from.
        Choose(c, kIdcDtmfPauseCode, "Disable");
        EXPECT_EQ(c.GetComboBox(kIdcDtmfPauseTime)->GetCount(), 0);
        EXPECT_EQ(c.GetDlgItemCurSel(kIdcDtmfPauseTime), -1);
        EXPECT_FALSE(c.IsDlgItemEnabled(kIdcDtmfPauseTime));
        return kIdOk;
    });
    // Bit 4 is the "Disable" flag and the low four bits are the code. The mask leaves the upper
    // three bits out of the comparison.
    EXPECT_EQ((*image)[kPage2 + 0x001] & 0x1F, 0x10); // flag 1, code 0
    EXPECT_EQ((*image)[kPage2 + 0x002], 40);          // the time is kept
    // Opened on "Disable": the time lists nothing; an untouched OK keeps the pause byte whole.
    (*image)[kPage2 + 0x001] = 0xFF;
    // 0xFF has the flag set with code 15 beside it. The page shows only "Disable", and an OK that
    // rebuilt the byte from that would give code 0, as in the run above.
    const RadioImage before = *image;
    RunPage(&CreateDtmfDialingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetComboBox(kIdcDtmfPauseTime)->GetCount(), 0);
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcDtmfPauseCode), "Disable");
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    (*image)[kPage2 + 0x002] = 0x00;
    // The code is still off and the time is now 0. Choosing "#" has to fill the list again and
    // pick its first row, 0.5 sec, as 0 matches none.
    RunPage(&CreateDtmfDialingDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        Choose(c, kIdcDtmfPauseCode, "#");
        EXPECT_TRUE(c.IsDlgItemEnabled(kIdcDtmfPauseTime));
        EXPECT_EQ(c.GetDlgItemText(kIdcDtmfPauseTime), "0.5 sec");
        EXPECT_EQ(c.GetComboBox(kIdcDtmfPauseTime)->GetCount(), 15);
        return kIdOk;
    });
    // Flag cleared and code 15, the value "#" has as a digit.
    EXPECT_EQ((*image)[kPage2 + 0x001] & 0x1F, 0x0F);
    // 0.5 sec in tenths.
    EXPECT_EQ((*image)[kPage2 + 0x002], 5);

    // A time of 0 is no row of an active code: blank, and kept.
    (*image)[kPage2 + 0x002] = 0x00;
    // The code was made active by the run before, so the list is filled and enabled this time and
    // only the selection is empty.
    RunPage(&CreateDtmfDialingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcDtmfPauseTime), -1);
        EXPECT_TRUE(request.controls->IsDlgItemEnabled(kIdcDtmfPauseTime));
        return kIdOk;
    });
    EXPECT_EQ((*image)[kPage2 + 0x002], 0);
}

TEST_F(DtmfPagesTest, MemoryCodesArePackedAndUntouchedOnesKept)
{
    auto image = ReadDefaultFile("default614ua.R482");
    // The memories lie 0x18 bytes apart, at 0x020, 0x038 and 0x050. This is the second one, which
    // is not edited below and has to keep its bytes.
    const std::vector<int> memory2Before = Bytes(*image, kPage2 + 0x038, 8);
    RunPage(&CreateDtmfDialingDlg, *image, [](const ModalRequest& request) {
        request.controls->SetDlgItemText(kIdcDtmfFirstCode, "12*#");
        request.controls->SetDlgItemText(kIdcDtmfFirstCode + 2, "");
        return kIdOk;
    });
    // The first half byte is the length and the digits follow, with * as E and # as F. "12*#"
    // gives 4, 1, 2, E, F, and zeros fill the rest of the eight bytes.
    EXPECT_EQ(Bytes(*image, kPage2 + 0x020, 8), (std::vector<int>{0x41, 0x2E, 0xF0, 0, 0, 0, 0, 0}));
    // An emptied code has length 0 and leaves none of its old digits behind.
    EXPECT_EQ(Bytes(*image, kPage2 + 0x050, 8), std::vector<int>(8, 0));
    EXPECT_EQ(Bytes(*image, kPage2 + 0x038, 8), memory2Before);
    // Opened again to check the way back: the packed bytes have to turn into the same text.
    RunPage(&CreateDtmfDialingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcDtmfFirstCode), "12*#");
        return kIdcCancelButton;
    });
}

TEST_F(DtmfPagesTest, TagsAreEditedOnlyOnRadiosThatShowThem)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // Shown and not shown types are mixed, and the tag is set again in each round, so a round does
    // not depend on the one before.
    for (int displayType : {0, 3, 2, 5, 6}) {
        SetDisplayType(image->data(), displayType);
        SetDtmfCode4Tag(image->data(), "OLD");
        const std::vector<int> tagBefore = Bytes(*image, kPage2 + 0x058, 8);
        const bool shows = displayType == 2 || displayType == 5 || displayType == 6;
        RunPage(&CreateDtmfDialingDlg, *image, [&](const ModalRequest& request) {
            const int tag = kIdcDtmfFirstTag + 3;
            EXPECT_EQ(request.controls->IsDlgItemEnabled(tag), shows) << displayType;
            // Where tags are not shown, the edit holds a single space in place of the stored text.
            EXPECT_EQ(request.controls->GetDlgItemText(tag), shows ? "OLD     " : " ");
            // Only the tag depends on the display; the code beside it can be edited on all five
            // types tried here.
            EXPECT_TRUE(request.controls->IsDlgItemEnabled(kIdcDtmfFirstCode + 3));
            if (shows)
                request.controls->SetDlgItemText(tag, "NEW");
            return kIdOk;
        });
        if (shows)
            EXPECT_EQ(GetDtmfCode4Tag(image->data()), "NEW     ");
        else
            EXPECT_EQ(Bytes(*image, kPage2 + 0x058, 8), tagBefore) << displayType;
    }
}

TEST_F(DtmfPagesTest, DialingPrintsSettingsThenMemoriesUnderHeadings)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // A display type that shows tags, so that the TAG column has "HOME" to print.
    SetDisplayType(image->data(), 2);
    SetDtmfCode1Tag(image->data(), "HOME");
    CDtmfDialingDlg page(image->data());
    const std::string html = Print(page, *image);
    EXPECT_NE(html.find("[DTMF Dialing]"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><th class = \"borderless\">&nbsp;</th><th>Code</th><th>TAG</th></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<tr><td>DTMF Code 1:</td>\n<td>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>HOME    </td>"), std::string::npos) << html;
    // Tests the order of the sections. An absent "DTMF Speed:" fails as well, because npos is
    // larger than any position.
    EXPECT_LT(html.find("DTMF Speed:"), html.find("DTMF Code 1:"));
}

// ---- DTMF ANI ----

TEST_F(DtmfPagesTest, AniStoresItsItemsAndBlanksTheIdRecordWhereThereIsNone)
{
    for (int type = 0; type < 5; ++type) {
        auto image = ReadDefaultFile(kModelFiles[type]);
        // Stops at once if the file order and the radio types disagree, since the expectations
        // below are chosen by type.
        ASSERT_EQ(GetRadioType(image->data()), type);
        (*image)[kPage2 + 0x120] = 0x81;
        RunPage(&CreateDtmfAniDlg, *image, [&](const ModalRequest& request) {
            ControlPane& c = *request.controls;
            // Types 0 and 3 have no ID record: the combo box is disabled and shows no row,
            // whatever the byte holds.
            const bool blanked = type == 0 || type == 3;
            EXPECT_EQ(c.IsDlgItemEnabled(kIdcDtmfIdRecord), !blanked) << type;
            EXPECT_EQ(c.GetDlgItemCurSel(kIdcDtmfIdRecord), blanked ? -1 : 0) << type;
            Choose(c, kIdcDtmfAniTransmit, "PTT Pressed");
            // Fifteen digits fill the field completely: one half byte of length and fifteen of
            // digits make eight bytes. Type 1 takes the empty code instead.
            c.SetDlgItemText(kIdcDtmfAniCode, type == 1 ? "" : "0123456789ABCD#");
            return kIdOk;
        });
        // 0x81 with 2 in bits 4-5 is 0x81 + 0x20 = 0xA1. It is the same for the radios whose ID
        // record is blank, so a combo box without a row writes nothing.
        EXPECT_EQ((*image)[kPage2 + 0x120], 0xA1) << type; // bits 4-5 = 2, the rest as it was
        // F is the length, 15; then come 0 to 9, A to D, and F for "#". The empty code stores
        // length 0 and no digits.
        const std::vector<int> expected =
            type == 1 ? std::vector<int>(8, 0)
                      : std::vector<int>{0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDF};
        EXPECT_EQ(Bytes(*image, kPage2 + 0x125, 8), expected) << type;
    }
}

TEST_F(DtmfPagesTest, ChannelAniPopupsOpenTheAniPage)
{
    // Puts the real page behind the hook that the channel side calls, so RunDtmfAniDialog below
    // opens the form the responder waits for.
    InstallDtmfAniDialog();
    ASSERT_TRUE(HasDtmfAniDialog());
    auto image = ReadDefaultFile("default614ua.R482");
    ScopedModalResponder responder(ModalKind::Dialog, kDtmfAniFormId, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcDtmfAniType, "Page");
        return kIdOk;
    });
    EXPECT_EQ(RunDtmfAniDialog(image->data(), nullptr), kIdOk);
    // "Page" is the value 0.
    EXPECT_EQ(GetDtmfAniType(image->data()), 0);
    // The hook is global, so it is cleared here and does not reach later tests.
    SetDtmfAniDialogHook(nullptr);
}

// ---- DTMF Page ----

TEST_F(DtmfPagesTest, PageCodeTypeAndActionFollowTheCode)
{
    auto image = ReadDefaultFile("default614ua.R482");
    RunPage(&CreateDtmfPageDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        // The third code row, counted from 0.
        const int type = kIdcDtmfPageFirstType + 2;
        const int action = kIdcDtmfPageFirstAction + 2;
        // Without a code the row has no type and the action "Normal", and neither can be changed.
        EXPECT_EQ(c.GetDlgItemCurSel(type), -1);
        EXPECT_FALSE(c.IsDlgItemEnabled(type));
        EXPECT_EQ(c.GetDlgItemText(action), "Normal");
        EXPECT_FALSE(c.IsDlgItemEnabled(action));
        // The first digit puts the row in use as "Encode" and opens the type. The action stays
        // closed until the type includes decoding, as the next choice does.
        c.SetDlgItemText(kIdcDtmfPageFirstCode + 2, "5");
        EXPECT_EQ(c.GetDlgItemText(type), "Encode");
        EXPECT_TRUE(c.IsDlgItemEnabled(type));
        EXPECT_FALSE(c.IsDlgItemEnabled(action));
        Choose(c, type, "Decode");
        EXPECT_TRUE(c.IsDlgItemEnabled(action));
        Choose(c, action, "Stun");
        // The code is changed last, to see that the chosen type and action survive it. It also has
        // to be done before OK, as a single digit is refused.
        c.SetDlgItemText(kIdcDtmfPageFirstCode + 2, "5A*");
        Choose(c, kIdcDtmfPageAutoResetTime, "30 sec");
        return kIdOk;
    });
    // Each code has a record of four bytes; this is the third.
    const int record = kPage2 + 0x140 + 4 * 2;
    // Type in bits 6-7, action in bits 4-5 and the first digit in the low four: 0x80 + 0x20 + 0x05
    // = 0xA5.
    EXPECT_EQ((*image)[record], 0x80 | 0x20 | 0x05); // Decode, Stun, digit 1
    // Digits two and three: A, and E for "*".
    EXPECT_EQ((*image)[record + 1], 0xAE);
    // 30 sec is stored as 60, unlike the pause time of the Dialing page, which counts tenths.
    EXPECT_EQ((*image)[kPage2 + 0x135], 60);
    RunPage(&CreateDtmfPageDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcDtmfPageFirstCode + 2), "5A*");
        return kIdcCancelButton;
    });
}

// An erased page code (FF FF) is stored as the page shows it, whether the person typed into it and emptied
// it again or never touched it: no code, not in use and "Normal".
TEST_F(DtmfPagesTest, AnEmptyPageCodeStoresNoTypeAndNoAction)
{
    auto image = ReadDefaultFile("default614ua.R482");
    const int touched = kPage2 + 0x140 + 4 * 3; // Page Code 4
    const int untouched = kPage2 + 0x140 + 4 * 5;
    for (int record : {touched, untouched})
        (*image)[record] = (*image)[record + 1] = 0xFF;
    RunPage(&CreateDtmfPageDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        // The click and the keys below go through the real focus, so the window has to be shown
        // and active.
        EXPECT_TRUE(ShowActive(*c.window()));
        QTest::mouseClick(c.GetWidget(kIdcDtmfPageFirstCode + 3), Qt::LeftButton);
        // Typed as a user would, not set through SetDlgItemText, so the row passes through being
        // in use before it is emptied again.
        TypeOnFocus("1");
        EXPECT_EQ(c.GetDlgItemText(kIdcDtmfPageFirstType + 3), "Encode");
        PressKeyOnFocus(Qt::Key_Backspace);
        EXPECT_EQ(c.GetDlgItemText(kIdcDtmfPageFirstCode + 3), "");
        EXPECT_EQ(c.GetDlgItemText(kIdcDtmfPageFirstAction + 3), "Normal");
        return kIdOk;
    });
    // An empty digit is F. The upper half of the first byte, type and action, is cleared, so FF FF
    // becomes 0F FF.
    EXPECT_EQ(Bytes(*image, touched, 2), (std::vector<int>{0x0F, 0xFF})); // type 0, action 0, F, F, F
    EXPECT_EQ(Bytes(*image, untouched, 2), (std::vector<int>{0x0F, 0xFF}));
    // A touched row without a code triggers nothing, whatever action it was given.
    (*image)[untouched] = 0xFF;
    // Called directly because the page keeps the action closed while there is no code, so its
    // controls cannot produce this row. Type -1 stands for a combo box without a selection.
    StoreDtmfPageCodeRow(image->data(), 5, {.code = "", .type = -1, .action = 3, .touched = true});
    EXPECT_EQ(Bytes(*image, untouched, 2), (std::vector<int>{0x0F, 0xFF}));
}

TEST_F(DtmfPagesTest, PageCodesThatCannotBeStoredRefuseOk)
{
    // A code needs exactly three digits, so "5" and "12" are too short. "###" has three, but # is
    // stored as F, and F F F is what an empty code looks like.
    for (const char* typed : {"5", "12", "###"}) {
        auto image = ReadDefaultFile("default614ua.R482");
        const RadioImage before = *image;
        std::string message;
        ScopedModalResponder warning(ModalKind::Message, kStringDtmfPageCodeInvalid,
                                     [&](const ModalRequest& r) {
                                         message = r.text;
                                         return kIdOk;
                                     });
        // A refused OK leaves the page running and the lambda is asked again. The count lets the
        // second answer be Cancel; answering OK each time would never end.
        int answers = 0;
        EXPECT_EQ(RunPage(&CreateDtmfPageDlg, *image,
                          [&](const ModalRequest& request) {
                              request.controls->SetDlgItemText(kIdcDtmfPageFirstCode + 3, typed);
                              return ++answers == 1 ? kIdOk : kIdcCancelButton;
                          }),
                  kIdCancel);
        EXPECT_EQ(answers, 2) << typed; // OK kept the page open
        // The message names the row at fault: index 3 is "Page Code 4".
        EXPECT_TRUE(message.ends_with("\"Page Code 4\".")) << message;
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>()) << typed;
    }
}

TEST_F(DtmfPagesTest, HiddenPageSettingsNeverShowAndKeepTheirBytes)
{
    const int hidden[] = {kIdcDtmfPageDecodeLed, kIdcDtmfPageLedColor,       kIdcDtmfPageAlertMode,
                          kIdcDtmfPageBeepTone,  kIdcDtmfPageReviveCodeType, kIdcDtmfPageReviveCode};
    for (const char* file : kModelFiles) {
        // Both access levels are tried, because raised access must not bring these settings back
        // either.
        for (int level : {kAccessNormal, kAccessManufacture}) {
            g_accessLevel = level;
            auto image = ReadDefaultFile(file);
            (*image)[kPage2 + 0x130] = 0x23; // LED Flash(Slow), colour Yellow
            const RadioImage before = *image;
            RunPage(&CreateDtmfPageDlg, *image, [&](const ModalRequest& request) {
                for (int id : hidden) {
                    EXPECT_FALSE(request.controls->IsDlgItemVisible(id)) << file << " " << id;
                    // Each setting has a companion control numbered 100 lower, which has to be
                    // hidden along with it.
                    EXPECT_FALSE(request.controls->IsDlgItemVisible(id - 100)) << file << " " << id;
                }
                return kIdOk;
            });
            RadioImage expected = before;
            // Empty page codes are the one change OK may make here. Giving the copy the same
            // treatment leaves any other changed byte, such as the 0x23 set above, to show up as a
            // difference.
            NormaliseEmptyDtmfPageCodes(expected);
            EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>()) << file;
        }
    }
}

TEST_F(DtmfPagesTest, PagePrintsVisibleSettingsThenCodesUnderHeadings)
{
    auto image = ReadDefaultFile("default614ua.R482");
    // Written through the field table with the record stride and index 0, so this is Page Code 1:
    // digits 1, 2, 3 and type 3, which prints as both encode and decode.
    SetFlashItem(DtmfPageCodeFields.digit1, image->data(), kDtmfPageCodeStride, 0, 1);
    SetFlashItem(DtmfPageCodeFields.digit2, image->data(), kDtmfPageCodeStride, 0, 2);
    SetFlashItem(DtmfPageCodeFields.digit3, image->data(), kDtmfPageCodeStride, 0, 3);
    SetFlashItem(DtmfPageCodeFields.type, image->data(), kDtmfPageCodeStride, 0, 3);
    CDtmfPageDlg page(image->data());
    const std::string html = Print(page, *image);
    EXPECT_NE(html.find("[DTMF Page]"), std::string::npos) << html;
    EXPECT_NE(html.find("<th class = \"borderless\">&nbsp;</th><th>Code</th><th>Type</th><th>Action</th>"),
              std::string::npos)
        << html;
    // The ampersand of the type name has to come out escaped in the HTML.
    EXPECT_NE(html.find("<tr><td>Page Code 1:</td>\n<td>123</td>\n<td>Enc &amp; Dec</td>"), std::string::npos)
        << html;
    // Settings hidden on the page are left out of the print as well.
    EXPECT_EQ(html.find("Page Decode LED"), std::string::npos);
    EXPECT_EQ(html.find("Revive"), std::string::npos);
    EXPECT_NE(html.find("DTMF Separate Code"), std::string::npos);
}

} // namespace
