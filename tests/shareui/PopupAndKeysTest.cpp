// The popup value picker and the keyboard behaviour of the settings dialogs.
#include "platform/ui/HEditBase.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PopupDlg.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// Drives the value picker and a small settings page without a person: a responder registered for
// the popup's form id acts on the open dialog and returns the button that ends it. The tone table
// feeds the picker tests and holds a separator and an empty text on purpose. The settings page
// tests show their dialogs without a modal run, send Enter straight to a widget and read the state
// afterwards. SamplePage counts its cancels, so a test can tell that a close went through
// OnCancel.
const std::vector<ST_DISPDATA> kTones = {
    {0, "67.0", {}}, {1, "71.9", {}}, {-1, "----", {}}, {2, "74.4", {}}, {3, "", {}}, {4, "77.0", {}},
};

// Runs the popup once and answers it with button; without a position the initial selection stays
// as it is.
int Pick(const std::optional<int>& position, int button, int initial, int& result)
{
    ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        if (position)
            request.controls->SetDlgItemCurSel(kIdcPopupList, *position);
        return button;
    });
    return RunPopupDlg(result, "CTCSS", kTones.data(), initial, 0);
}

TEST(PopupDlg, ReturnsTheChosenPositionOrNothing)
{
    // -5 matches no outcome checked here, so a 3 or a 0 later proves that the run wrote the
    // result. Cancel writes 0 and does not leave the 3 of the run before.
    int result = -5;
    EXPECT_EQ(Pick(3, kIdOk, 0, result), kIdOk);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(Pick(1, kIdCancel, 0, result), kIdCancel);
    EXPECT_EQ(result, 0);
    // OK on the separator keeps the window open; the responder's second answer cancels it.
    int answers = 0;
    ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        request.controls->SetDlgItemCurSel(kIdcPopupList, 2);
        return ++answers == 1 ? kIdOk : kIdCancel;
    });
    EXPECT_EQ(RunPopupDlg(result, "CTCSS", kTones.data(), 0, 0), kIdCancel);
    EXPECT_EQ(answers, 2);
    EXPECT_TRUE(TakeUnansweredModalRuns().empty());
}

TEST(PopupDlg, ListsUpToTheFirstEmptyTextAndGuardsOk)
{
    // The list has four rows, 67.0, 71.9, the separator and 74.4; the empty fifth text ends it, so
    // 77.0 is not listed. Initial index 7 therefore selects nothing, and OK stays disabled until a
    // tone is chosen.
    CPopupDlg dialog("CTCSS", kTones.data(), 7);
    ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetComboBox(kIdcPopupList)->GetCount(), 4);
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcPopupList), -1); // initial index beyond the list
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdOk));
        // The person clicks the separator, then double-clicks a tone.
        auto* list = static_cast<QListWidget*>(request.controls->GetWidget(kIdcPopupList));
        list->setCurrentRow(2);
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdOk));
        list->setCurrentRow(1);
        EXPECT_TRUE(request.controls->IsDlgItemEnabled(kIdOk));
        // The double click ends the dialog while the responder is still running, so the kIdOk
        // returned below meets a dialog that already has its result.
        emit list->itemDoubleClicked(list->item(1));
        EXPECT_TRUE(dialog.HasEnded());
        EXPECT_EQ(dialog.result(), kIdOk);
        return kIdOk;
    });
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.selectedValue, 1);
    EXPECT_EQ(dialog.windowTitle(), "CTCSS");
}

TEST(PopupDlg, AGivenSizeGrowsTheList)
{
    CPopupDlg dialog("Codes", kTones.data(), 0);
    dialog.SetWindowSize(QSize(400, 300));
    ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        // The dialog has to be shown and its events handled before measuring, because the layout
        // gives the list its width only then.
        dialog.show();
        QApplication::processEvents();
        EXPECT_EQ(dialog.size(), QSize(400, 300));
        EXPECT_GT(request.controls->GetWidget(kIdcPopupList)->width(), 300);
        return kIdCancel;
    });
    dialog.DoModal();
}

// A settings page: no default button, Enter in a combo opens its list.
enum { kIdcBand = 2101, kIdcName = 2301 };
const ControlRow kPageControls[] = {
    {kStaticControlId, ControlKind::Label, "Band", 0, kLabelColumn, kNoGroup},
    {kIdcBand, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Name", 1, kLabelColumn, kNoGroup},
    {kIdcName, ControlKind::EditNVTag, "", 1, kFieldColumn, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 2, 0, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 3, 0, kNoGroup},
};

class SamplePage : public TableDialog {
public:
    explicit SamplePage(EnterKey enterKey) : TableDialog(601, kPageControls, enterKey) {}
    int cancels = 0;

protected:
    // Offers each key together with the focused child, so a test must set the focus on the combo
    // or edit before it sends Enter.
    bool PreTranslateMessage(QKeyEvent* event) override
    {
        return PreTranslateEnterInCombo(event, focusWidget());
    }
    void OnCancel() override
    {
        // The base call does the actual cancelling; without it the counter would rise but the page
        // would not end.
        ++cancels;
        TableDialog::OnCancel();
    }
};

void PressEnter(QWidget* widget)
{
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack
    // and the callers can check the effect without running the event loop.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(widget, &enter);
}

TEST(SettingsDialogKeys, EnterOpensACombosListAndNeverClosesTheSettingsPage)
{
    SamplePage page(EnterKey::NeverCloses);
    auto* combo = static_cast<QComboBox*>(page.Controls().GetWidget(kIdcBand));
    combo->addItems({"VHF", "UHF"});
    page.show();
    QApplication::setActiveWindow(&page);

    combo->setFocus();
    PressEnter(combo);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();

    QWidget* edit = page.Controls().GetWidget(kIdcName);
    edit->setFocus();
    PressEnter(edit);
    EXPECT_FALSE(page.HasEnded());
    EXPECT_TRUE(page.isVisible());

    page.PressButton(kIdcCancelButton);
    EXPECT_EQ(page.cancels, 1);
    EXPECT_EQ(page.result(), kIdCancel);
}

TEST(SettingsDialogKeys, EnterInAnEditPressesOkWhereTheDialogTakesIt)
{
    // The controls are the same as in the test above; the EnterKey value alone decides whether
    // Enter in the edit closes the dialog.
    SamplePage dialog(EnterKey::IsOk);
    dialog.show();
    QWidget* edit = dialog.Controls().GetWidget(kIdcName);
    edit->setFocus();
    PressEnter(edit);
    EXPECT_TRUE(dialog.HasEnded());
    EXPECT_EQ(dialog.result(), kIdOk);
}

TEST(SettingsDialogKeys, EscapeInATabPageCancelsItsDialog)
{
    SamplePage dialog(EnterKey::NeverCloses);
    // Declared after its parent, the page is destroyed first and takes itself off the dialog's
    // child list. In the opposite order the dialog would delete a stack object.
    QWidget page(&dialog);
    CancelParentDialog(&page);
    EXPECT_FALSE(dialog.HasEnded()); // posted
    QApplication::processEvents();
    EXPECT_TRUE(dialog.HasEnded());
    EXPECT_EQ(dialog.cancels, 1);
}

} // namespace
