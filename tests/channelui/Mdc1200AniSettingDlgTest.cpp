// The MDC1200 ANI settings dialog on a default file: what leaving an edit does, what OK stores in the one
// shared record whichever call it was opened for, what it leaves alone, and what it prints.
#include "channel/ui/MDC1200ANISettingDlg.h"
#include "channel/Mdc1200AniSettings.h"
#include "image/Mdc1200Items.h"
#include "platform/ui/HEditBase.h"
#include "settings/PageTestSupport.h"
#include "share/ui/PageSupport.h"
#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace page_test;

// Bytes of the shared record (system record 0 of the MDC1200 area).
constexpr int At(int offset)
{
    // System record 0 starts at the beginning of the page, so an offset within the record is also
    // the offset within the page.
    return FlashOffset(kMdc1200Page, offset);
}
// The type sits in bits 6 and 7 and the side tone in bits 4 and 5. The low four bits belong to
// neither and must survive a store.
constexpr int kTypeAndSideToneAt = At(0x04);
// Bit 3 works inverted: clear means the Sub-Audio Transmit box is ticked.
constexpr int kSubAudioAt = At(0x05);
constexpr int kCourtesyAt = At(0x08);
constexpr int kPreambleAt = At(0x0D);
// Lead-in, auto mute and coast are stored in units of 10 msec, so 30 is shown as 300. The preamble
// byte is shown as it is.
constexpr int kLeadInAt = At(0x0F);
constexpr int kAutoMuteAt = At(0x11);
constexpr int kCoastAt = At(0x12);

class Mdc1200AniSettingDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings inside their ranges, so each case shows only its own edit's effect.
        (*image)[kPreambleAt] = 48;
        (*image)[kLeadInAt] = 30;
        (*image)[kAutoMuteAt] = 40;
        (*image)[kCoastAt] = 50;
    }

    int Run(int callIndex, const std::function<int(ControlPane&)>& respond)
    {
        // A new dialog is built for each run, so it loads its controls from the image as the last
        // run left it. The responder has to exist before DoModal, which calls it in place of a
        // user; the id it returns ends the dialog.
        CMDC1200ANISettingDlg dialog(*image, callIndex);
        ScopedModalResponder responder(
            ModalKind::Dialog, kMdc1200AniFormId,
            [&](const ModalRequest& request) { return respond(*request.controls); });
        return dialog.DoModal();
    }

    static void Leave(ControlPane& controls, int controlId)
    {
        // Calls the focus-loss handler directly, so the dialog needs no real focus or active
        // window.
        static_cast<HEditBase*>(controls.GetWidget(controlId))->OnKillFocus();
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = ReadDefaultFile("default614ua.R482");
};

TEST_F(Mdc1200AniSettingDlgTest, LeavingAnEditClampsAndRoundsAndOkStoresTheUnits)
{
    struct Case {
        int controlId;
        const char* typed;
        const char* shownAfterLeaving;
        int byteAt;
        int stored;
    };
    // Delays are cut down to a multiple of 10 and then held between 10 and 2550: 25 becomes 20 and
    // is stored as 2, while 5 is cut to 0 and raised to 10. Text that is not a number ends at the
    // lower bound too. The preamble is held between 24 and 96 without rounding, so 25 stays.
    const Case cases[] = {
        {kIdcMdc1200AniLeadInDelay, "25", "20", kLeadInAt, 2},
        {kIdcMdc1200AniLeadInDelay, "5", "10", kLeadInAt, 1},
        {kIdcMdc1200AniLeadInDelay, "3000", "2550", kLeadInAt, 255},
        {kIdcMdc1200AniLeadInDelay, "x", "10", kLeadInAt, 1},
        {kIdcMdc1200AniDosAutoMute, "2555", "2550", kAutoMuteAt, 255},
        {kIdcMdc1200AniDosCoast, "1239", "1230", kCoastAt, 123},
        {kIdcMdc1200AniPreamble, "99", "96", kPreambleAt, 96},
        {kIdcMdc1200AniPreamble, "7", "24", kPreambleAt, 24},
        {kIdcMdc1200AniPreamble, "25", "25", kPreambleAt, 25},
        // An emptied edit stays empty; OK stores the range's lower bound.
        {kIdcMdc1200AniPreamble, "", "", kPreambleAt, 24},
        {kIdcMdc1200AniLeadInDelay, "", "", kLeadInAt, 1},
    };
    for (const Case& c : cases) {
        // Puts the four starting values back, so that a value stored by one case does not carry
        // over into the next.
        SetUp();
        const RadioImage before = *image;
        Run(0, [&](ControlPane& controls) {
            controls.SetDlgItemText(c.controlId, c.typed);
            Leave(controls, c.controlId);
            EXPECT_EQ(controls.GetDlgItemText(c.controlId), c.shownAfterLeaving) << c.typed;
            return kIdOk;
        });
        EXPECT_EQ((*image)[c.byteAt], c.stored) << c.controlId << " typed \"" << c.typed << "\"";
        // At most the edited byte may differ, which also proves that OK writes the other fields
        // back unchanged.
        EXPECT_EQ(ChangedOffsets(before, *image).size(), before[c.byteAt] == c.stored ? 0u : 1u);
    }
}

// OK straight from an edit the person did not leave stores what leaving it would have.
TEST_F(Mdc1200AniSettingDlgTest, OkWithoutLeavingTheEditStoresTheNearestBound)
{
    // Each edit takes a different path through the conversion: above the range, empty, not a
    // multiple of 10 (25 is stored as 2), and below the range.
    Run(0, [](ControlPane& controls) {
        controls.SetDlgItemText(kIdcMdc1200AniLeadInDelay, "3000");
        controls.SetDlgItemText(kIdcMdc1200AniDosAutoMute, "");
        controls.SetDlgItemText(kIdcMdc1200AniDosCoast, "25");
        controls.SetDlgItemText(kIdcMdc1200AniPreamble, "0");
        return kIdOk;
    });
    EXPECT_EQ((*image)[kLeadInAt], 255);
    EXPECT_EQ((*image)[kAutoMuteAt], 1);
    EXPECT_EQ((*image)[kCoastAt], 2);
    EXPECT_EQ((*image)[kPreambleAt], 24);
}

// Loading does not range-check: out-of-range values show whole and an untouched OK keeps them.
TEST_F(Mdc1200AniSettingDlgTest, UnvisitedEditsKeepOutOfRangeValues)
{
    (*image)[kLeadInAt] = 0;
    (*image)[kPreambleAt] = 255;
    // Both values lie outside what an edited field may hold, 1 to 255 units for the lead-in and 24
    // to 96 for the preamble. An OK that clamped every edit would therefore change both bytes.
    const RadioImage before = *image;
    Run(0, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcMdc1200AniLeadInDelay), "0");
        EXPECT_EQ(controls.GetDlgItemText(kIdcMdc1200AniPreamble), "255");
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(Mdc1200AniSettingDlgTest, CombosAndCheckBoxStoreTheirFieldsABlankComboNothing)
{
    (*image)[kTypeAndSideToneAt] = 0x35; // type 0, side tone 3 (no row), low bits set
    (*image)[kSubAudioAt] = 0xF7;        // bit 3 clear: ticked
    (*image)[kCourtesyAt] = 0x00;
    Run(0, [](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcMdc1200AniTransType), "Disable");
        // Side tone 3 matches no row, so the combo is blank. OK must then leave those two bits
        // alone instead of storing a selection of -1.
        EXPECT_EQ(controls.GetDlgItemCurSel(kIdcMdc1200AniPttSideTone), -1);
        EXPECT_EQ(controls.GetDlgItemText(kIdcMdc1200AniCourtesyTone), "Enable");
        EXPECT_EQ(controls.IsDlgButtonChecked(kIdcMdc1200AniSubAudioTransmit), kBstChecked);
        Choose(controls, kIdcMdc1200AniTransType, "Both");
        Choose(controls, kIdcMdc1200AniCourtesyTone, "Disable");
        controls.ClickDlgButton(kIdcMdc1200AniSubAudioTransmit);
        return kIdOk;
    });
    // Type 3 sets the top two bits: 0x35 becomes 0xF5, with side tone 3 and the low bits 0101
    // kept.
    EXPECT_EQ((*image)[kTypeAndSideToneAt], 0xF5);
    EXPECT_EQ((*image)[kSubAudioAt], 0xFF);
    EXPECT_EQ((*image)[kCourtesyAt], 0x02);

    // A side tone picked from the blank combo is stored in its two bits.
    Run(0, [](ControlPane& controls) {
        EXPECT_EQ(controls.IsDlgButtonChecked(kIdcMdc1200AniSubAudioTransmit), kBstUnchecked);
        Choose(controls, kIdcMdc1200AniPttSideTone, "Short");
        return kIdOk;
    });
    // Side tone 1 replaces only bits 4 and 5, so 0xF5 becomes 0xD5 and the type stays 3.
    EXPECT_EQ((*image)[kTypeAndSideToneAt], 0xD5);
}

TEST_F(Mdc1200AniSettingDlgTest, EveryCallSharesOneRecord)
{
    // Tags are kept per call, while the settings come from system record 0 whichever call is open.
    // Records 0 and 5 get different types so that reading the wrong one would show.
    SetMdc1200CallTag(image->data(), 0, "FIRST");
    SetMdc1200CallTag(image->data(), 5, "SIXTH");
    SetMdc1200AniTransType(image->data(), 0, 2);
    SetMdc1200AniTransType(image->data(), 5, 1); // another system record, never shown here
    struct Case {
        int callIndex;
        const char* call;
        const char* tag;
    };
    for (const Case& c :
         {Case{0, "Call 1", "FIRST"}, Case{5, "Call 6", "SIXTH"}, Case{300, "Call 301", ""}}) {
        Run(c.callIndex, [&](ControlPane& controls) {
            EXPECT_EQ(controls.GetDlgItemText(kIdcMdc1200AniCall), c.call);
            // Only the first five characters are compared, the length of both tags set above. For
            // Call 301 the expected text is empty, so the edit must be empty as well.
            EXPECT_EQ(controls.GetDlgItemText(kIdcMdc1200AniTag).substr(0, 5),
                      std::string(c.tag).substr(0, 5));
            EXPECT_EQ(controls.GetDlgItemText(kIdcMdc1200AniTransType), "PTT Pressed") << c.call;
            return kIdCancel;
        });
    }
    const RadioImage before = *image;
    Run(5, [](ControlPane& controls) {
        Choose(controls, kIdcMdc1200AniTransType, "Both");
        controls.SetDlgItemText(kIdcMdc1200AniLeadInDelay, "500");
        return kIdOk;
    });
    // The dialog was opened for call index 5, yet only two bytes of the shared record change. 500
    // msec is stored as 50.
    EXPECT_EQ(ChangedOffsets(before, *image), (std::vector<int>{kTypeAndSideToneAt, kLeadInAt}));
    EXPECT_EQ(GetMdc1200AniTransType(image->data(), 0), 3);
    EXPECT_EQ(GetMdc1200LeadInDelayTime(image->data(), 0), 50);
}

TEST_F(Mdc1200AniSettingDlgTest, CallAndTagAreReadOnlyAndTheUnboundControlsHidden)
{
    Run(0, [](ControlPane& controls) {
        for (int id :
             {kIdcMdc1200AniCallLabel, kIdcMdc1200AniCall, kIdcMdc1200AniTagLabel, kIdcMdc1200AniTag})
            EXPECT_FALSE(controls.IsDlgItemEnabled(id)) << id;
        // A few editable controls are checked as well, so a dialog that disabled everything would
        // not pass.
        for (int id : {kIdcMdc1200AniTransType, kIdcMdc1200AniSubAudioTransmit, kIdcMdc1200AniDosCoast})
            EXPECT_TRUE(controls.IsDlgItemEnabled(id)) << id;
        EXPECT_FALSE(controls.IsDlgItemVisible(kIdcMdc1200AniAlertRepeat));
        EXPECT_FALSE(controls.IsDlgItemVisible(kIdcMdc1200AniAlertRepeatLabel));
        return kIdCancel;
    });
}

TEST_F(Mdc1200AniSettingDlgTest, EnterInAnEditNeitherClosesNorStoresAndThePositionIsRemembered)
{
    const RadioImage before = *image;
    {
        // The inner scope destroys the dialog before the saved position is looked up below.
        CMDC1200ANISettingDlg dialog(*image, 0);
        ScopedModalResponder responder(
            ModalKind::Dialog, kMdc1200AniFormId, [&](const ModalRequest& request) {
                // The dialog is shown and made active so that the edit can really take the focus
                // before Enter is sent to it.
                dialog.show();
                QApplication::setActiveWindow(&dialog);
                QWidget* edit = request.controls->GetWidget(kIdcMdc1200AniLeadInDelay);
                edit->setFocus();
                request.controls->SetDlgItemText(kIdcMdc1200AniLeadInDelay, "700");
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(edit, &enter);
                // Checked inside the responder, before its own Cancel ends the dialog; afterwards
                // an end caused by Enter could not be told apart.
                EXPECT_FALSE(dialog.HasEnded());
                return kIdCancel;
            });
        EXPECT_EQ(dialog.DoModal(), kIdCancel);
    }
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    EXPECT_FALSE(settings.GetProfileString(kMdc1200AniSection, "Position", "").empty());
}

std::vector<int> PrintedIds()
{
    std::vector<int> ids;
    // The table has no count; a row with the end marker as its control id closes it.
    for (const RestrictionEntry* row = Mdc1200AniPrintControls(); row->controlId != kRestrictionTableEnd;
         ++row)
        ids.push_back(row->controlId);
    return ids;
}

TEST_F(Mdc1200AniSettingDlgTest, PrintsItsRestrictionTableWithTheCheckBoxAsCaptionAndState)
{
    // The check box 2207 is listed twice on purpose: its first turn prints the caption and its
    // second the state.
    const std::vector<int> expected = {2001, 2301, 2002, 2302, 2004, 2104, 2005, 2105, 2006, 2106, 2207, 2207,
                                       2009, 2309, 2010, 2310, 3110, 2011, 2311, 3111, 2012, 2312, 3112};
    EXPECT_EQ(PrintedIds(), expected);

    (*image)[kSubAudioAt] = 0x00; // ticked
    SetMdc1200AniTransType(image->data(), 0, 3);
    SetMdc1200CallTag(image->data(), 2, "A<B");
    CMDC1200ANISettingDlg dialog(*image, 2);
    bool more = false;
    const std::string html = dialog.GetHtml(image->data(), &more, true);
    EXPECT_FALSE(more);
    // Successive calls for the check box alternate between caption and state, so these two lines
    // depend on their order. GetHtml has already used up one full pair.
    EXPECT_EQ(dialog.GetControlText(kIdcMdc1200AniSubAudioTransmit), "Sub-Audio Transmit");
    EXPECT_EQ(dialog.GetControlText(kIdcMdc1200AniSubAudioTransmit), "Enable");
    EXPECT_EQ(dialog.GetControlText(kIdcMdc1200AniTransTypeLabel), "ANI Trans Type");
    EXPECT_EQ(dialog.GetControlText(kIdcMdc1200AniTransType), "Both");
    EXPECT_EQ(dialog.GetControlText(kIdcMdc1200AniCall), "Call 3");

    // The delay is the 30 units from SetUp, printed with its unit. The tag's "<" must come out
    // escaped, and its pattern stops before the end of the cell, so anything after the B is not
    // checked.
    for (const char* line : {"<td>Call ID:</td>\n<td>Call 3</td>", "<td>ANI Trans Type:</td>\n<td>Both</td>",
                             "<td>Sub-Audio Transmit:</td>\n<td>Enable</td>",
                             "<td>Lead In Delay Time:</td>\n<td>300 msec</td>", "<td>TAG:</td>\n<td>A&lt;B"})
        EXPECT_NE(html.find(line), std::string::npos) << line << "\nin\n" << html;
}

} // namespace
