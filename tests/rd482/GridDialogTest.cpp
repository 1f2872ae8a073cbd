// The frame every grid dialog shares: the keys it routes to the dialog, the layout it keeps under the
// dialog's settings section, and a print cache per dialog class.
#include "frame/ui/GridDialog.h"

#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PageSupport.h"
#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int kTestGridId = 1013;
constexpr ControlRow kControls[] = {
    {kTestGridId, ControlKind::Grid, "", 0, 0, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 1, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 1, kNoGroup},
};

// A grid dialog that counts what the frame hands it.
template <int Id> class CountingGridDialog : public GridDialogOf<CountingGridDialog<Id>> {
public:
    CountingGridDialog()
        : GridDialogOf<CountingGridDialog<Id>>(Id, kControls, kTestGridId, QStringLiteral("Test Grid"),
                                               nullptr)
    {
        this->Grid().SetCols(4);
        this->Grid().SetRows(6);
        this->Grid().SetFixedRows(1);
    }

    void OnEditCopy() override { ++copies; }
    void OnEditPaste() override { ++pastes; }
    std::string& Cache() { return this->GetHtmlCache(); }

    int copies = 0;
    int pastes = 0;
    int actions = 0;

protected:
    const char* SettingsSection() const override { return "TestGrid"; }
    bool OnGridAction() override
    {
        ++actions;
        return true;
    }
    int GridHelpTopic() const override { return 0; }
    std::string GetHtml(const Byte*, bool*, bool) override { return {}; }
};
using TestGridDialog = CountingGridDialog<700>;

void SendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &event);
}

TEST(GridDialog, GridKeysCopyPasteActOrDoNothing)
{
    TestGridDialog dialog;
    CVSFlexGrid& grid = dialog.Grid();
    SendKey(grid, Qt::Key_C, Qt::ControlModifier);
    SendKey(grid, Qt::Key_Insert, Qt::ControlModifier);
    SendKey(grid, Qt::Key_V, Qt::ControlModifier);
    SendKey(grid, Qt::Key_Insert, Qt::ShiftModifier);
    SendKey(grid, Qt::Key_X, Qt::ControlModifier); // cut does nothing here
    EXPECT_EQ(dialog.copies, 2);
    EXPECT_EQ(dialog.pastes, 2);

    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        SendKey(grid, key);
    SendKey(grid, Qt::Key_Space, Qt::ShiftModifier); // not an action
    EXPECT_EQ(dialog.actions, 3);
}

TEST(GridDialog, ClosingKeepsColumnWidthsAndPlacementForTheNextOpening)
{
    FakeProfileStore store;
    QRect closedAt;
    {
        TestGridDialog dialog;
        dialog.CreateWindowForPrint(); // opens the dialog's frame without a modal run
        EXPECT_GE(dialog.width(), 800);
        EXPECT_GE(dialog.height(), 600);
        dialog.Grid().SetColWidth(2, 2345);
        dialog.setGeometry(60, 70, 900, 650);
        closedAt = dialog.frameGeometry();
        dialog.EndDialog(kIdCancel);
    }
    EXPECT_TRUE(store.values.contains({"TestGrid", "Position"}));
    EXPECT_TRUE(store.values.contains({"TestGrid", "Size"}));

    TestGridDialog reopened;
    reopened.CreateWindowForPrint();
    EXPECT_EQ(reopened.Grid().ColWidth(2), 2345);
    EXPECT_EQ(reopened.frameGeometry().size(), closedAt.size());
}

// Placed when it is shown, as the Universal ID list is.
class PlacedOnShowGridDialog : public CountingGridDialog<702> {
protected:
    const char* SettingsSection() const override { return "TestGridOnShow"; }
    bool PlacesOnShow() const override { return true; }
};

// Opened and closed as a person does, shown in its frame each time: the tenth opening is as large as the
// window was when it was first closed, whether it is placed before it is shown or when it is.
template <typename Dialog> void ExpectTenOpeningsKeepTheSize(int dialogId)
{
    FakeProfileStore store;
    std::vector<QSize> opened;
    for (int run = 0; run < 10; ++run) {
        Dialog dialog;
        ScopedModalResponder responder(ModalKind::Dialog, dialogId, [&](const ModalRequest&) {
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            if (run == 0)
                dialog.resize(900, 650);
            opened.push_back(dialog.frameGeometry().size());
            return static_cast<int>(kIdCancel);
        });
        dialog.DoModal();
    }
    ASSERT_EQ(opened.size(), 10u);
    EXPECT_NE(opened.front(), QSize(900, 650)) << "the platform gives the window no frame";
    EXPECT_EQ(opened, std::vector<QSize>(10, opened.front()));
}

TEST(GridDialog, OpeningAndClosingTenTimesKeepsTheRememberedSize)
{
    ExpectTenOpeningsKeepTheSize<TestGridDialog>(700);
    ExpectTenOpeningsKeepTheSize<PlacedOnShowGridDialog>(702);
}

TEST(GridDialog, EachDialogClassKeepsItsOwnPrintCache)
{
    TestGridDialog first;
    TestGridDialog second;
    CountingGridDialog<701> other;
    EXPECT_EQ(&first.Cache(), &second.Cache());
    EXPECT_NE(&first.Cache(), &other.Cache());
}

} // namespace
