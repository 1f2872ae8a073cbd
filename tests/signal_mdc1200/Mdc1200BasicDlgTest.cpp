// The MDC1200 Common (Basic) tab dialog: every value it stores goes into the common record and all sixteen
// system records; the LED, alert and beep lists follow their rules; lists without a row store nothing.
#include "signal/mdc1200/ui/Mdc1200BasicDlg.h"

#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/HEditBase.h"
#include "settings/PageTestSupport.h"
#include "share/ui/SettingsDialogKeys.h"
#include "shareui/FakeProfileStore.h"
#include "signal/mdc1200/Mdc1200BasicSettings.h"
#include "signal/mdc1200/ui/Mdc1200BasicCombos.h"
#include "support/FirmwareVersion.h"

#include <QDir>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace page_test;

// The value of every record (0 = common, 1-16 = systems); one value when all agree.
std::vector<int> Records(const RadioImage& image, IndexedItemGetter get)
{
    // The loop bound counts the common record too, so the result has one entry per record in
    // record order, and a failed comparison shows which record differs.
    std::vector<int> values;
    for (int record = 0; record < kMdc1200SystemCount; ++record)
        values.push_back(get(image.data(), record));
    return values;
}

// Has the same length as the result of Records, so one equality check proves that the common
// record and every system record hold the value.
std::vector<int> All(int value)
{
    return std::vector<int>(kMdc1200SystemCount, value);
}

// Each test prepares bytes in the image, lets Run open the dialog on them and then reads the image
// back. The image outlives the dialog, so several Run calls in one test build on what the earlier
// ones stored.
class Mdc1200BasicDlgTest : public ::testing::Test {
protected:
    using Act = std::function<void(ControlPane& page1, ControlPane& page2, CMDC1200SysPage2Dlg& second)>;

    // Builds a new dialog from the current image bytes, performs the act while DoModal is running
    // and closes the dialog with the answer. The responder must exist before DoModal and stay in
    // scope until it returns, because it is what runs the act and supplies the button.
    int Run(int answer, const Act& act)
    {
        CMDC1200SysDlg dialog(image->data());
        ScopedModalResponder responder(ModalKind::Dialog, kMdc1200BasicFormId, [&](const ModalRequest&) {
            // The act needs the second page's own list accessors, such as AlertRepeat and
            // BeepTone. The cast is unchecked, so page index 1 has to stay a CMDC1200SysPage2Dlg.
            auto& second = *static_cast<CMDC1200SysPage2Dlg*>(dialog.Page(1));
            act(dialog.Page(0)->Controls(), second.Controls(), second);
            return answer;
        });
        return dialog.DoModal();
    }

    // Setting a control's text does not move the focus, so the field's clean-up on leaving has to
    // be started by hand. The cast is unchecked: pass only ids of controls derived from HEditBase.
    static void Leave(ControlPane& controls, int controlId)
    {
        static_cast<HEditBase*>(controls.GetWidget(controlId))->OnKillFocus();
    }

    FakeProfileStore settings;
    // A test that needs another default file replaces this pointer before calling Run, which reads
    // it when the dialog is built.
    std::unique_ptr<RadioImage> image = ReadDefaultFile("default6200ua.R482");
};

// OK is not neutral for this dialog even without edits, since it copies the common values into the
// systems. The expected difference therefore comes from the normalisation registered for this form
// id.
TEST_F(Mdc1200BasicDlgTest, UntouchedOkKeepsEveryDefaultFileButTheCopiesIntoEverySystem)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateMdc1200BasicDlg, PageNormalisation(kMdc1200BasicFormId));
}

TEST_F(Mdc1200BasicDlgTest, CancelLeavesTheImage)
{
    const RadioImage before = *image;
    // One field on each tab is edited, so the check covers both pages.
    Run(kIdCancel, [](ControlPane& page1, ControlPane& page2, CMDC1200SysPage2Dlg&) {
        page1.SetDlgItemText(kIdcMdcB1PrimaryId, "1234");
        Choose(page2, kIdcMdcB2Duty, "ON Duty");
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(Mdc1200BasicDlgTest, OkWritesEachValueIntoAllSeventeenRecords)
{
    SetMdc1200PrimaryId(image->data(), 0, 0x1F00); // shown as 0001
    // Record 7 starts out different from the common record, so finding 1 there after OK shows that
    // the common value replaced it.
    SetMdc1200PrimaryId(image->data(), 7, 0x4321);
    Run(kIdOk, [](ControlPane& page1, ControlPane& page2, CMDC1200SysPage2Dlg&) {
        EXPECT_EQ(page1.GetDlgItemText(kIdcMdcB1PrimaryId), "0001");
        // Leaving the field pads to three digits and turns them to upper case: "ab" becomes "0AB",
        // which is stored as 0xAB.
        page1.SetDlgItemText(kIdcMdcB1GroupId, "ab");
        Leave(page1, kIdcMdcB1GroupId);
        EXPECT_EQ(page1.GetDlgItemText(kIdcMdcB1GroupId), "0AB");
        // The delay is cut down to a multiple of ten on leaving, 1234 to 1230, and stored in tens,
        // so the records hold 123.
        page2.SetDlgItemText(kIdcMdcB2TranspondDelay, "1234");
        Leave(page2, kIdcMdcB2TranspondDelay);
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2TranspondDelay), "1230");
        // Leave is not called here on purpose: the empty text has to be replaced during OK itself,
        // and 24 is what reaches the records.
        page2.SetDlgItemText(kIdcMdcB2Preamble, ""); // left empty: the minimum at OK
        Choose(page2, kIdcMdcB2Duty, "ON Duty");
    });
    EXPECT_EQ(Records(*image, &GetMdc1200PrimaryId), All(1));
    EXPECT_EQ(Records(*image, &GetMdc1200GroupId), All(0xAB));
    EXPECT_EQ(Records(*image, &GetMdc1200TranspondDelayTime), All(123));
    EXPECT_EQ(Records(*image, &GetMdc1200PreambleBitSync), All(24));
    EXPECT_EQ(Records(*image, &GetMdc1200Duty), All(1));
}

TEST_F(Mdc1200BasicDlgTest, ListsWithoutARowStoreNothing)
{
    // Value 3 has no row in the side tone list, so nothing is selected. Record 4 gets a different
    // value to show that OK then also skips the copy into the systems.
    SetMdc1200PttSideTone(image->data(), 0, 3);
    SetMdc1200PttSideTone(image->data(), 4, 1);
    // This setting is split over a high and a low item. With both at 1 the combination matches no
    // row, and the list opens without a selection.
    SetFlashItem(kMdc1200CallAlertDecodeHigh, image->data(), kMdc1200RecordStride, 0, 1);
    SetFlashItem(kMdc1200CallAlertDecodeLow, image->data(), kMdc1200RecordStride, 0, 1);
    SetMdc1200AlertMode(image->data(), 0, kMdc1200AlertModeRepeat);
    SetMdc1200AlertRepeatTime(image->data(), 0, 2); // not offered under "Repeat"
    // Must still be 5 after OK. If the empty selection were stored or record 0 copied, this record
    // would change.
    SetMdc1200AlertRepeatTime(image->data(), 9, 5);
    Run(kIdOk, [](ControlPane& page1, ControlPane& page2, CMDC1200SysPage2Dlg&) {
        EXPECT_EQ(page1.GetDlgItemCurSel(kIdcMdcB1PttSideTone), -1);
        EXPECT_EQ(page1.GetDlgItemCurSel(kIdcMdcB1CallAlertDecode), -1);
        EXPECT_EQ(page2.GetDlgItemCurSel(kIdcMdcB2AlertRepeat), -1);
        // Whether the list is enabled depends on the alert mode alone, not on whether the stored
        // time was found in it.
        EXPECT_TRUE(page2.IsDlgItemEnabled(kIdcMdcB2AlertRepeat));
    });
    EXPECT_EQ(GetMdc1200PttSideTone(image->data(), 0), 3);
    EXPECT_EQ(GetMdc1200PttSideTone(image->data(), 4), 1);
    EXPECT_EQ(GetMdc1200AlertRepeatTime(image->data(), 0), 2);
    EXPECT_EQ(GetMdc1200AlertRepeatTime(image->data(), 9), 5);
    EXPECT_EQ(GetFlashItem(0, kMdc1200CallAlertDecodeHigh, image->data(), kMdc1200RecordStride), 1);
}

TEST_F(Mdc1200BasicDlgTest, LedModeDecidesTheColourList)
{
    // Mode 3 with both colour items at 0 is shown as "OFF". OK then writes mode 1 to every record,
    // so the stored mode changes although the user touched nothing.
    SetMdc1200DecodeLedMode(image->data(), 0, 3);
    SetFlashItem(kMdc1200DecodeLedColorHigh, image->data(), kMdc1200RecordStride, 0, 0);
    SetFlashItem(kMdc1200DecodeLedColorLow, image->data(), kMdc1200RecordStride, 0, 0);
    Run(kIdOk, [](ControlPane&, ControlPane& page2, CMDC1200SysPage2Dlg&) {
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2LedMode), "OFF");
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2LedColor), "-----");
        EXPECT_FALSE(page2.IsDlgItemEnabled(kIdcMdcB2LedColor));
    });
    EXPECT_EQ(Records(*image, &GetMdc1200DecodeLedMode), All(1));

    // Continues from the bytes the first run stored. Choosing "Lighting" fills the colour list,
    // preselects "Red" and enables the list.
    Run(kIdOk, [](ControlPane&, ControlPane& page2, CMDC1200SysPage2Dlg&) {
        Choose(page2, kIdcMdcB2LedMode, "Lighting");
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2LedColor), "Red");
        EXPECT_TRUE(page2.IsDlgItemEnabled(kIdcMdcB2LedColor));
        Choose(page2, kIdcMdcB2LedColor, "Yellow");
    });
    // "OFF" and "Lighting" both store mode 1; what tells them apart is the colour, which is 0 for
    // "OFF".
    EXPECT_EQ(Records(*image, &GetMdc1200DecodeLedMode), All(1));
    // Reads the raw bytes: the colour sits in the two low bits of byte 7 of each record, and
    // "Yellow" sets both of them.
    for (int record = 0; record < kMdc1200SystemCount; ++record)
        EXPECT_EQ((*image)[FlashOffset(kMdc1200Page, record * kMdc1200RecordStride + 0x07)] & 0x03, 3);

    Run(kIdOk, [](ControlPane&, ControlPane& page2, CMDC1200SysPage2Dlg&) {
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2LedColor), "Yellow");
        page2.SelectDlgItemString(kIdcMdcB2LedMode, "-----");
        Choose(page2, kIdcMdcB2LedMode, "-----");
        EXPECT_FALSE(page2.IsDlgItemEnabled(kIdcMdcB2LedColor));
    });
    // The "-----" mode stores 0 and clears the colour bits as well, so the earlier "Yellow" does
    // not linger behind a disabled list.
    EXPECT_EQ(Records(*image, &GetMdc1200DecodeLedMode), All(0));
    EXPECT_EQ((*image)[FlashOffset(kMdc1200Page, 0x07)] & 0x03, 0);
}

TEST_F(Mdc1200BasicDlgTest, AlertModeDecidesTheRepeatList)
{
    // Under "Step" the repeat list holds a real "-----" row that stands for 0. Because that row is
    // selected, OK overwrites the 5 with 0 in all records, unlike a list with no selection, which
    // stores nothing.
    SetMdc1200AlertMode(image->data(), 0, 2); // "Step"
    SetMdc1200AlertRepeatTime(image->data(), 0, 5);
    Run(kIdOk, [](ControlPane&, ControlPane& page2, CMDC1200SysPage2Dlg&) {
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2AlertRepeat), "-----");
        EXPECT_FALSE(page2.IsDlgItemEnabled(kIdcMdcB2AlertRepeat));
    });
    EXPECT_EQ(Records(*image, &GetMdc1200AlertRepeatTime), All(0));

    Run(kIdOk, [](ControlPane&, ControlPane& page2, CMDC1200SysPage2Dlg& second) {
        // Changing the mode rebuilds the repeat list at once: two rows, with "3 times" selected
        // first. The mode is stored as 3 and "5 times" as 5.
        Choose(page2, kIdcMdcB2AlertMode, "Repeat");
        EXPECT_TRUE(page2.IsDlgItemEnabled(kIdcMdcB2AlertRepeat));
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2AlertRepeat), "3 times");
        EXPECT_EQ(second.AlertRepeat()->count(), 2);
        Choose(page2, kIdcMdcB2AlertRepeat, "5 times");
    });
    EXPECT_EQ(Records(*image, &GetMdc1200AlertMode), All(3));
    EXPECT_EQ(Records(*image, &GetMdc1200AlertRepeatTime), All(5));
}

TEST_F(Mdc1200BasicDlgTest, BeepTypesFollowTheFirmwareAndAckTimesWholeSeconds)
{
    image = ReadDefaultFile("default614ua.R482");
    SetProductType(image->data(), kProductPortable);
    // The firmware number decides how many beep types are offered. At 16, 2, 4 the values run from
    // 0 to 7, so the stored 8 has no row.
    SetFirmware(*image, 16, 2, 4);
    SetMdc1200BeepToneType(image->data(), 0, 8); // "H"
    SetMdc1200AckDecodeTime(image->data(), 0, 15);
    // Both lists fall back to their first meaning here, "None" and "Disable", instead of staying
    // without a selection. OK therefore replaces the 8 and the 15 with 0 in every record.
    Run(kIdOk, [](ControlPane&, ControlPane& page2, CMDC1200SysPage2Dlg& second) {
        EXPECT_EQ(second.BeepTone()->count(), 8); // "None" and "A" to "G"
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2BeepTone), "None");
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2AckDecode), "Disable");
    });
    EXPECT_EQ(Records(*image, &GetMdc1200BeepToneType), All(0));
    EXPECT_EQ(Records(*image, &GetMdc1200AckDecodeTime), All(0));

    // One step higher, the list grows to eleven rows, "None" and "A" to "J", and value 10 is shown
    // as "J". Cancel suffices, as only the display is checked.
    SetFirmware(*image, 16, 2, 5);
    SetMdc1200BeepToneType(image->data(), 0, 10);
    Run(kIdCancel, [](ControlPane&, ControlPane& page2, CMDC1200SysPage2Dlg& second) {
        EXPECT_EQ(second.BeepTone()->count(), 11);
        EXPECT_EQ(page2.GetDlgItemText(kIdcMdcB2BeepTone), "J");
    });
}

TEST_F(Mdc1200BasicDlgTest, BlankedMenusStoreNotTickedOnRadioTypesZeroAndThree)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        image = ReadDefaultFile(row.fileName);
        const int radioType = GetRadioType(image->data());
        // The flag is stored inverted: 0 means ticked. Starting every record at 0 means that a 1
        // found afterwards can only have been written by OK.
        for (int record = 0; record < kMdc1200SystemCount; ++record)
            SetMdc1200CallAlertMenu(image->data(), record, 0); // ticked everywhere
        // On these radio types the box is disabled and shown unticked, and OK stores that display
        // as 1. On the others the tick survives as 0.
        const bool blanked = radioType == 0 || radioType == 3;
        Run(kIdOk, [&](ControlPane& page1, ControlPane&, CMDC1200SysPage2Dlg&) {
            EXPECT_EQ(page1.IsDlgItemEnabled(kIdcMdcB1CallAlertMenu), !blanked) << row.fileName;
            EXPECT_EQ(page1.IsDlgButtonChecked(kIdcMdcB1CallAlertMenu) == kBstChecked, !blanked);
        });
        EXPECT_EQ(Records(*image, &GetMdc1200CallAlertMenu), All(blanked ? 1 : 0)) << row.fileName;
    }
}

TEST_F(Mdc1200BasicDlgTest, ClearingWildCardPutsThePrimaryIdRightAtOnce)
{
    SetMdc1200WildCard(image->data(), 0, 0); // ticked
    // No Leave call follows the click: unticking the box must itself turn "0000" into "0001",
    // without waiting for the field to lose the focus.
    Run(kIdCancel, [](ControlPane& page1, ControlPane&, CMDC1200SysPage2Dlg&) {
        page1.SetDlgItemText(kIdcMdcB1PrimaryId, "0000");
        page1.ClickDlgButton(kIdcMdcB1WildCard);
        EXPECT_EQ(page1.GetDlgItemText(kIdcMdcB1PrimaryId), "0001");
    });
}

TEST_F(Mdc1200BasicDlgTest, PrintsBothTabsUnderTheirTitles)
{
    CMDC1200SysDlg dialog(image->data());
    bool more = false;
    // The last argument starts the print at the first tab; the next call passes false to go on to
    // the second. The dialog is printed without ever being run.
    const std::string first = dialog.GetHtml(image->data(), &more, true);
    const std::string second = dialog.GetHtml(image->data(), &more, false);
    EXPECT_NE(first.find("MDC1200 Common (Basic) - 1(Common-1)"), std::string::npos) << first;
    EXPECT_NE(first.find("Wild Card:"), std::string::npos);
    EXPECT_NE(second.find("MDC1200 Common (Basic) - 2(Common-2)"), std::string::npos) << second;
    EXPECT_NE(second.find("Decode LED Mode:"), std::string::npos);
}

TEST_F(Mdc1200BasicDlgTest, EachTabShowsItsPageAlone)
{
    CMDC1200SysDlg dialog(image->data());
    ScopedModalResponder responder(ModalKind::Dialog, kMdc1200BasicFormId, [&](const ModalRequest&) {
        // In Qt a widget counts as visible only when its parents are shown too, so without this
        // call both pages would report hidden.
        dialog.show();
        for (int tab : {0, 1}) {
            static_cast<QTabBar*>(dialog.Controls().GetWidget(kIdcTabControl))->setCurrentIndex(tab);
            EXPECT_TRUE(dialog.Page(tab)->isVisible());
            EXPECT_FALSE(dialog.Page(1 - tab)->isVisible());
        }
        dialog.hide();
        return kIdCancel;
    });
    dialog.DoModal();
}

} // namespace
