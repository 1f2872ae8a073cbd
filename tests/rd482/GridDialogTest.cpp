// The frame every grid dialog shares: the keys it routes to the dialog, the layout it keeps under the
// dialog's settings section and as the window grows, and a print cache per dialog class.
#include "frame/ui/GridDialog.h"

#include "frame/ui/PageTables.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/PageSupport.h"
#include "shareui/FakeProfileStore.h"
#include "signal/mdc1200/ui/Mdc1200CallDlg.h"
#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"
#include "support/ActiveWindow.h"
#include "support/BlankImage.h"
#include "zone/ui/ScanSettingDlg.h"
#include "zone/ui/ZoneAllocationDlg.h"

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
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 1, 2, kNoGroup},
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

protected:
    const char* SettingsSection() const override { return "TestGrid"; }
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

// Opened and closed as a person does, shown in its frame each time: the tenth opening is as large as the
// window was when it was first closed.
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
}

// Where a widget of the dialog stands, in the dialog's coordinates.
QRect PlaceIn(const QWidget& dialog, const QWidget& widget)
{
    return QRect(widget.mapTo(&dialog, QPoint(0, 0)), widget.size());
}

// Grown by a person, every resizable grid dialog keeps OK and Cancel at their distance to the right and
// bottom edges, Help at its distance to the left and bottom ones, and gives the grid the room it gained.
TEST(GridDialog, GrowingTheShownDialogMovesOkAndCancelWithTheCornerAndGrowsTheGrid)
{
    struct Case {
        const char* name;
        PageFactory create;
        int gridId;
    };
    const Case cases[] = {
        {"Group Allocation", &CreateZoneAllocationDlg, kIdcZoneAllocationGrid},
        {"Scan Setting (Expert)", &CreateScanSettingDlg, kIdcScanGrid},
        {"MDC1200 System", &CreateMdc1200SystemDlg, kIdcMdc1200SystemGrid},
        {"MDC1200 Call", &CreateMdc1200CallDlg, kIdcMdc1200CallGrid},
    };
    constexpr QSize kGrowth(160, 120);
    FakeProfileStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = MakeBlankImage();
        std::unique_ptr<TableDialog> dialog = c.create(image->data(), nullptr);
        ScopedModalResponder responder(
            ModalKind::Dialog, dialog->DialogId(), [&](const ModalRequest& request) {
                EXPECT_TRUE(ShowActive(*dialog));
                ControlPane& controls = *request.controls;
                const auto place = [&](int id) { return PlaceIn(*dialog, *controls.GetWidget(id)); };
                const QSize before = dialog->size();
                const QRect ok = place(kIdOk);
                const QRect cancel = place(kIdcCancelButton);
                const QRect help = place(kHelpButtonId);
                const QRect grid = place(c.gridId);
                dialog->resize(before + kGrowth);
                QApplication::processEvents();
                EXPECT_EQ(dialog->size(), before + kGrowth);
                EXPECT_EQ(place(kIdOk), ok.translated(kGrowth.width(), kGrowth.height()));
                EXPECT_EQ(place(kIdcCancelButton), cancel.translated(kGrowth.width(), kGrowth.height()));
                EXPECT_EQ(place(kHelpButtonId), help.translated(0, kGrowth.height()));
                EXPECT_EQ(place(c.gridId), grid.adjusted(0, 0, kGrowth.width(), kGrowth.height()));
                EXPECT_LT(ok.right(), cancel.left());
                return static_cast<int>(kIdCancel);
            });
        dialog->DoModal();
    }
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
