// The LTR Common Setting page: three combos on byte 0xD5 and the hidden data system and group.
#include "image/FlashPage1Items.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/LtrCommonSettings.h"
#include "settings/operation/ui/LTRPassportSettingDlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

// Image-wide offsets, so the tests can plant and read the raw bytes directly instead of through
// the page's own controls.
constexpr int kSystemAt = FlashOffset(kFlashPage1, 0x0D2);
constexpr int kGroupAt = FlashOffset(kFlashPage1, 0x0D3);
constexpr int kSettingsAt = FlashOffset(kFlashPage1, 0x0D5);

TEST(LtrCommonSettingDlg, UntouchedOkKeepsEveryDefaultFileButOutOfRangeDataValues)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateLtrCommonSettingDlg, PageNormalisation(kLtrCommonFormId));
}

TEST(LtrCommonSettingDlg, AnErasedSettingsByteShowsItsRowsAndSurvivesOk)
{
    // All bits set stands for a byte that was never programmed. Each field must show the row its
    // all-ones value selects, and OK must write the same bits back.
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[kSettingsAt] = 0xFF;
    RunPage(&CreateLtrCommonSettingDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_EQ(c.GetDlgItemText(kIdcLtrPttInterlock), "Enable");
        EXPECT_EQ(c.GetDlgItemText(kIdcLtrDataFrame), "4");
        // The low two bits of the byte hold this counter: 3 shows as "10", and the test of the
        // data values below stores "6" as 1.
        EXPECT_EQ(c.GetDlgItemText(kIdcLtrRetryCounter), "10");
        for (int hidden :
             {kIdcLtrDataSystem, kIdcLtrDataSystemLabel, kIdcLtrDataGroup, kIdcLtrDataGroupLabel})
            EXPECT_FALSE(c.IsDlgItemVisible(hidden)) << hidden;
        return kIdOk;
    });
    EXPECT_EQ((*image)[kSettingsAt], 0xFF);
}

TEST(LtrCommonSettingDlg, DataSystemAndGroupOutsideTheirListsGoBackAsDisable)
{
    struct Case {
        int system, group;
        int storedSystem, storedGroup;
    };
    // The cases sit on both sides of each limit. System 0x20 and group 0xFA are one past the end
    // and go back as 0xFF, while 0x1F and 0xF9 are kept. A stored 0xFF stays as it is, and 0x00 is
    // the lowest group.
    const Case cases[] = {{0x20, 0xFA, 0xFF, 0xFF}, {0x1F, 0xF9, 0x1F, 0xF9}, {0xFF, 0x00, 0xFF, 0x00}};
    for (const Case& c : cases) {
        auto image = ReadDefaultFile("default6200ua.R482");
        (*image)[kSystemAt] = static_cast<Byte>(c.system);
        (*image)[kGroupAt] = static_cast<Byte>(c.group);
        // Taken by value, because the page edits the image in place.
        const RadioImage before = *image;
        EXPECT_EQ(
            RunPage(&CreateLtrCommonSettingDlg, *image, [](const ModalRequest&) { return kIdcCancelButton; }),
            kIdCancel);
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>()) << "Cancel keeps everything";
        RunPage(&CreateLtrCommonSettingDlg, *image, [](const ModalRequest& request) {
            // Only the visible counter is touched, so any change to system or group comes from the
            // hidden fields' own save.
            Choose(*request.controls, kIdcLtrRetryCounter, "6");
            return kIdOk;
        });
        EXPECT_EQ((*image)[kSystemAt], c.storedSystem);
        EXPECT_EQ((*image)[kGroupAt], c.storedGroup);
        EXPECT_EQ((*image)[kSettingsAt] & 0x03, 1);
        // The other six bits must come through the counter's save unchanged.
        EXPECT_EQ((*image)[kSettingsAt] & ~0x03, before[kSettingsAt] & ~0x03);
    }
}

TEST(LtrCommonSettingDlg, EnterOpensTheRetryCounterListAndClosesNothingElse)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // Built directly rather than through the factory, because the test has to show the window and
    // send key events to it.
    CLTRPassportSettingDlg page(image->data());
    ScopedModalResponder responder(ModalKind::Dialog, kLtrCommonFormId, [&](const ModalRequest& request) {
        page.show();
        QApplication::setActiveWindow(&page);
        auto* combo = static_cast<QComboBox*>(request.controls->GetWidget(kIdcLtrRetryCounter));
        combo->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(combo, &enter);
        EXPECT_TRUE(combo->view()->isVisible());
        // The list has to be closed again before the next Enter, which goes to the page itself and
        // must not end it.
        combo->hidePopup();
        QApplication::sendEvent(&page, &enter);
        EXPECT_FALSE(page.HasEnded());
        return kIdOk; // the OK button's own press
    });
    // The responder runs inside this call, so all the checks above happen here.
    EXPECT_EQ(page.DoModal(), kIdOk);
}

} // namespace
