// The two-page dialog base, with two real pages: OK saves both pages, a page's OK does nothing, Esc in a
// page cancels the whole dialog, and the tab labels follow the language file.
#include "frame/ui/SettingsTabDlg.h"
#include "image/FlashPage1Items.h"
#include "platform/ui/ControlPane.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/LtrCommonSettings.h"
#include "settings/operation/PowerSavingSettings.h"
#include "settings/operation/ui/LTRPassportSettingDlg.h"
#include "settings/operation/ui/PowerSavingDlg.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

constexpr int kTabDialogId = 777;

// The dialog under test, with two real pages on one image. It doesn't own the image, so the buffer
// must outlive it. The counter shows whether the save went as far as the dialog's own last step,
// which runs once for an OK and not at all when the pages could not be created.
class TwoPageDlg : public SettingsTabDlg {
public:
    explicit TwoPageDlg(Byte* image)
        : SettingsTabDlg(kTabDialogId, "TwoPages", TabDialogControls(), {"Power", "LTR"}), image_(image)
    {
    }
    int finalSteps = 0;

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override
    {
        return {std::make_unique<CPowerSavingDlg>(image_), std::make_unique<CLTRPassportSettingDlg>(image_)};
    }
    void SaveFinalSteps() override { ++finalSteps; }

private:
    Byte* image_;
};

TEST(SettingsTabDlg, OkSavesBothPagesAndTabsShowOnePage)
{
    auto image = ReadDefaultFile("default614ua.R482");
    // Both values start at 0 so that the choices made below, stored as 1 and 2, can only come from
    // the save.
    SetLowBatteryAlert(image->data(), 0);
    SetRetryCounter(image->data(), 0);
    TwoPageDlg dialog(image->data());
    // The responder runs inside DoModal and plays the user; what it returns is the button that
    // closes the dialog. It must be registered before DoModal is called, and it captures the
    // dialog by reference, so the dialog is declared first.
    ScopedModalResponder responder(ModalKind::Dialog, kTabDialogId, [&](const ModalRequest&) {
        dialog.show();
        EXPECT_TRUE(dialog.Page(0)->isVisible());
        EXPECT_FALSE(dialog.Page(1)->isVisible());
        // Changing the index on the tab bar itself goes the same way as a click: its change signal
        // makes the dialog hide one page and show the other.
        static_cast<QTabBar*>(dialog.Controls().GetWidget(kIdcTabControl))->setCurrentIndex(1);
        EXPECT_FALSE(dialog.Page(0)->isVisible());
        EXPECT_TRUE(dialog.Page(1)->isVisible());
        // Page 0 is hidden at this point. Editing it anyway proves that OK saves both pages and
        // not just the one on view.
        Choose(dialog.Page(0)->Controls(), kIdcLowBatteryAlert, "Disable");
        Choose(dialog.Page(1)->Controls(), kIdcLtrRetryCounter, "8");
        dialog.Page(1)->PressButton(kIdOk); // a page's OK does nothing
        EXPECT_FALSE(dialog.HasEnded());
        return kIdOk;
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    // The getters return stored codes, not the texts chosen: "Disable" is 1 and the retry count
    // "8" is 2.
    EXPECT_EQ(GetLowBatteryAlert(image->data()), 1);
    EXPECT_EQ(GetRetryCounter(image->data()), 2);
    EXPECT_EQ(dialog.finalSteps, 1);
}

TEST(SettingsTabDlg, EscInAPageCancelsTheWholeDialog)
{
    auto image = ReadDefaultFile("default614ua.R482");
    const RadioImage before = *image;
    TwoPageDlg dialog(image->data());
    ScopedModalResponder responder(ModalKind::Dialog, kTabDialogId, [&](const ModalRequest&) {
        dialog.show();
        // Leaves an unsaved change on the page, so that the unchanged image at the end shows the
        // cancel really dropped something.
        Choose(dialog.Page(1)->Controls(), kIdcLtrRetryCounter, "8");
        QWidget* combo = dialog.Page(1)->Controls().GetWidget(kIdcLtrRetryCounter);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to a control inside the page, not to the dialog, because the test is about
        // Esc travelling from the page up to its owner.
        QApplication::sendEvent(combo, &esc);
        QApplication::processEvents(); // the page posts its cancel to the dialog
        EXPECT_TRUE(dialog.HasEnded());
        return kIdCancel;
    });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST(SettingsTabDlg, TabLabelsAreLocalisedUnderTheTabControlsId)
{
    // The text id combines the dialog's id with the tab control's id, and the rows under it pair
    // each built-in label with its translation. A label is therefore found by its English text,
    // not by its tab number.
    InstallLanguageTexts(
        {{MakeTextId(0, kTabDialogId, kIdcTabControl), {{"Power", "Energie", ""}, {"LTR", "LTR-Pass", ""}}}});
    auto image = ReadDefaultFile("default614ua.R482");
    // Collects copies of the labels, so they can be compared after the dialog is gone and the
    // language tables are cleared. The clearing keeps the translations out of later tests.
    QStringList labels;
    {
        TwoPageDlg dialog(image->data());
        ScopedModalResponder responder(ModalKind::Dialog, kTabDialogId, [&](const ModalRequest&) {
            const auto* tabs = static_cast<QTabBar*>(dialog.Controls().GetWidget(kIdcTabControl));
            for (int tab = 0; tab < tabs->count(); ++tab)
                labels << tabs->tabText(tab);
            return kIdCancel;
        });
        dialog.DoModal();
    }
    ClearLanguageTables();
    EXPECT_EQ(labels, (QStringList{"Energie", "LTR-Pass"}));
}

} // namespace

namespace {

// Drops the second page after the base has made both, leaving a null pointer in slot 1. That is
// how a page reports that it could not be created.
class HalfDlg : public TwoPageDlg {
public:
    using TwoPageDlg::TwoPageDlg;

protected:
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override
    {
        auto pages = TwoPageDlg::CreatePages();
        pages[1].reset();
        return pages;
    }
};

TEST(SettingsTabDlg, APageThatCannotBeCreatedEndsTheDialogAsCancel)
{
    auto image = ReadDefaultFile("default614ua.R482");
    const RadioImage before = *image;
    HalfDlg dialog(image->data());
    int told = 0;
    // CreatePages is virtual and its override can't run during the base constructor, so the
    // failure and its message come up inside DoModal. Registering this responder after the dialog
    // is built is early enough.
    ScopedModalResponder message(ModalKind::Message, kMsgPagesNotCreated, [&](const ModalRequest&) {
        ++told;
        return kIdOk;
    });
    // Answers OK on purpose. DoModal must still return Cancel, so the result has to come from the
    // failed creation and not from this answer.
    ScopedModalResponder responder(ModalKind::Dialog, kTabDialogId,
                                   [](const ModalRequest&) { return kIdOk; });
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(dialog.finalSteps, 0);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

} // namespace
