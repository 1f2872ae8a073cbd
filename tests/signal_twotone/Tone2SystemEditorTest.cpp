// The 2-Tone System editor on the offscreen platform: its panes, keys and drops on the System grid, the
// button pane's OK, Cancel and Help (through a recording help pane), column help, the cell popups answered
// by responders, and the System pane's printout.

#include "frame/ui/C5ToneSystemView4.h"
#include "frame/ui/DialogDmy.h"
#include "frame/ui/SystemEditorHelp.h"
#include "image/ToneTableItems.h"
#include "image/TwoToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"
#include "shareui/FakeProfileStore.h"
#include "signal/twotone_dtmf/Tone2CellPopupTables.h"
#include "signal/twotone_dtmf/Tone2DecodeCellModel.h"
#include "signal/twotone_dtmf/Tone2EncodeCellModel.h"
#include "signal/twotone_dtmf/Tone2SystemCells.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView1.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView2.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView3.h"
#include "signal/twotone_dtmf/ui/Tone2CellPopups.h"
#include "signal/twotone_dtmf/ui/TwoToneSystemDialog.h"
#include "support/ActiveWindow.h"
#include "support/BlankImage.h"
#include "support/GridDrag.h"
#include "zone/ZoneGridDriver.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

int SystemByte(int system, int byte)
{
    return FlashOffset(kFlashPage7, kTwoToneSystemBase + kTwoToneSystemStride * system + byte);
}

// Records the topics the editors show.
class FakeHelpPane : public QWidget, public SystemHelpPane {
public:
    void ShowTopic(int topicId, int fallbackFormId) override { shown.push_back({topicId, fallbackFormId}); }
    std::vector<std::pair<int, int>> shown;
};

void PressKey(QWidget& target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier,
                    key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QCoreApplication::sendEvent(&target, &press);
}

// Drops whatever the drag record holds on a cell, as the mouse would.
void DropOnCell(CVSFlexGrid& grid, int row, int column)
{
    grid.ShowCell(row, column);
    const QPoint point =
        grid.visualRect(grid.model()->index(row - grid.FixedRows(), column - grid.FixedCols())).center();
    QMimeData data;
    data.setData(kGridRowsMimeType, QByteArray());
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &enter);
    QCoreApplication::sendEvent(grid.viewport(), &drop);
}

class Tone2SystemEditorTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{}); }

    // Runs the editor on the image; the step acts on the shown editor before it ends with the button.
    int RunEditor(const std::function<void(CDialogDmy&, C2ToneSystemView1&)>& step, int button = kIdOk,
                  QWidget* helpPane = nullptr)
    {
        std::unique_ptr<TableDialog> dialog = CreateTwoToneSystemDialog(image->data(), nullptr);
        auto& host = static_cast<CDialogDmy&>(*dialog);
        host.helpTopics = helpPane;
        ScopedModalResponder responder(ModalKind::Dialog, CDialogDmy::kDialogId, [&](const ModalRequest&) {
            host.show();
            QApplication::processEvents();
            auto* view = dynamic_cast<C2ToneSystemView1*>(host.helpFrame().GetPaneWnd(kTone2SystemPane));
            EXPECT_NE(view, nullptr);
            if (view != nullptr) {
                QApplication::setActiveWindow(&host);
                view->Grid()->setFocus();
                step(host, *view);
            }
            return button;
        });
        return dialog->DoModal();
    }

    FakeProfileStore store;
    std::unique_ptr<RadioImage> image = MakeBlankImage(0xFF);
};

TEST_F(Tone2SystemEditorTest, OpensWithTheBuiltPanesOnTheImage)
{
    (*image)[SystemByte(0, 0)] = 0xF2;
    const int result = RunEditor([](CDialogDmy& host, C2ToneSystemView1& view) {
        EXPECT_EQ(host.editorMode, CDialogDmy::kTwoToneSystemMode);
        EXPECT_NE(dynamic_cast<C2ToneSystemView2*>(host.helpFrame().GetPaneWnd(kTone2EncodePane)), nullptr);
        EXPECT_NE(dynamic_cast<C2ToneSystemView3*>(host.helpFrame().GetPaneWnd(kTone2DecodePane)), nullptr);
        EXPECT_NE(dynamic_cast<C5ToneSystemView4*>(host.helpFrame().GetPaneWnd(kTone2ButtonPane)), nullptr);
        CVSFlexGrid& grid = *view.Grid();
        EXPECT_EQ(grid.Rows(), 19);
        EXPECT_EQ(grid.TextMatrix(0, 5), "2-Tone System");
        EXPECT_EQ(grid.TextMatrix(1, 0), "Sys\nNo.");
        EXPECT_EQ(grid.TextMatrix(3, kTone2SysCallCode), "Enc Code-3");
        EXPECT_EQ(grid.TextMatrix(18, kTone2SysNumber), "16");
    });
    EXPECT_EQ(result, kIdOk);
}

TEST_F(Tone2SystemEditorTest, KeysRunTheColumnsActions)
{
    (*image)[SystemByte(1, 2)] = 14;
    RunEditor([this](CDialogDmy&, C2ToneSystemView1& view) {
        CVSFlexGrid& grid = *view.Grid();
        // Space toggles the flag of every selected row.
        grid.SetRow(4);
        grid.SetCol(kTone2SysDuty);
        grid.SetIsSelected(4, true);
        grid.SetIsSelected(5, true);
        PressKey(grid, Qt::Key_Space);
        EXPECT_EQ((*image)[SystemByte(1, 1)] & 0x02, 0);
        EXPECT_EQ((*image)[SystemByte(2, 1)] & 0x02, 0);

        // Space on the Auto Reset Time does nothing; Enter opens its popup, answered here with 10 sec.
        grid.SetCol(kTone2SysAutoResetTime);
        PressKey(grid, Qt::Key_Space);
        std::string caption;
        ScopedModalResponder popup(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
            caption = request.controls->window()->windowTitle().toStdString();
            auto* list = qobject_cast<QListWidget*>(request.controls->GetWidget(kIdcPopupList));
            EXPECT_EQ(list->currentItem()->text().toStdString(), "7 sec");
            list->setCurrentRow(10);
            return kIdOk;
        });
        PressKey(grid, Qt::Key_Return);
        EXPECT_EQ(caption, "2-Tone Auto Reset Time(No.2)");
        EXPECT_EQ((*image)[SystemByte(1, 2)], 20);
        EXPECT_EQ(grid.TextMatrix(4, kTone2SysAutoResetTime), "10 sec");
    });
}

// In the shown, active editor: Enter opens a period's editor; Escape (which ends the cell edit, not the
// window) and Enter close it with the current cell where it was, while Tab leaves it open; Up/Down step the
// Call Code list (opened by F2, the grid's own key) until Enter takes the choice.
TEST_F(Tone2SystemEditorTest, EditorKeysLeaveTheCurrentCell)
{
    (*image)[SystemByte(0, 4)] = 24;
    RunEditor([this](CDialogDmy& host, C2ToneSystemView1& view) {
        ASSERT_TRUE(ShowActive(host));
        CVSFlexGrid& grid = *view.Grid();
        grid.setFocus();
        const auto expectCurrent = [&grid](int column) {
            EXPECT_EQ(grid.EditWindow(), 0);
            EXPECT_EQ(grid.Row(), 3);
            EXPECT_EQ(grid.Col(), column);
        };
        grid.SetRow(3);
        grid.SetCol(kTone2SysPeriod1st);
        const std::string period = grid.TextMatrix(3, kTone2SysPeriod1st);
        PressKeyOnFocus(Qt::Key_Return);
        ASSERT_NE(grid.EditWindow(), 0);
        TypeOnFocus("2.5");
        PressKeyOnFocus(Qt::Key_Escape);
        EXPECT_EQ(grid.TextMatrix(3, kTone2SysPeriod1st), period);
        expectCurrent(kTone2SysPeriod1st);
        EXPECT_EQ(QApplication::focusWidget(), &grid);

        PressKeyOnFocus(Qt::Key_Return);
        TypeOnFocus("2.5");
        PressKeyOnFocus(Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(3, kTone2SysPeriod1st), "2.50 sec");
        expectCurrent(kTone2SysPeriod1st);
        EXPECT_EQ(QApplication::focusWidget(), &grid);

        // Tab and Shift+Tab leave the editor open on what was typed, store nothing and keep the focus.
        PressKeyOnFocus(Qt::Key_Return);
        TypeOnFocus("3");
        QWidget* editor = QApplication::focusWidget();
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            PressKeyOnFocus(Qt::Key_Tab, modifiers);
            ASSERT_NE(grid.EditWindow(), 0);
            EXPECT_EQ(grid.EditText(), "3");
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ((*image)[SystemByte(0, 4)], 50);
        }
        PressKeyOnFocus(Qt::Key_Escape);
        EXPECT_EQ(grid.TextMatrix(3, kTone2SysPeriod1st), "2.50 sec");
        EXPECT_EQ((*image)[SystemByte(0, 4)], 50);
        expectCurrent(kTone2SysPeriod1st);
        EXPECT_EQ(QApplication::focusWidget(), &grid);

        grid.SetCol(kTone2SysCallCode);
        PressKeyOnFocus(Qt::Key_F2);
        ASSERT_NE(grid.EditWindow(), 0);
        const std::string first = grid.EditText();
        PressKeyOnFocus(Qt::Key_Up); // the blank image's call code is the last choice
        ASSERT_NE(grid.EditWindow(), 0) << "stepping takes no choice";
        PressKeyOnFocus(Qt::Key_Up);
        const std::string chosen = grid.EditText();
        EXPECT_NE(chosen, first);
        PressKeyOnFocus(Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(3, kTone2SysCallCode), chosen);
        expectCurrent(kTone2SysCallCode);
        EXPECT_EQ(QApplication::focusWidget(), &grid);
    });
}

TEST_F(Tone2SystemEditorTest, DropsReachTheSystemGridThroughTheDropEvent)
{
    RunEditor([this](CDialogDmy&, C2ToneSystemView1& view) {
        Tone2DragData.Clear();
        Tone2DragData.source = Tone2DragRecord::kEncodeEntries;
        Tone2DragData.entries[0] = 4;
        Tone2DragData.entries[1] = 5;
        DropOnCell(*view.Grid(), 3 + 14, kTone2SysCallCode);
        EXPECT_EQ((*image)[SystemByte(14, 0)] & 0x0F, 3);
        EXPECT_EQ((*image)[SystemByte(15, 0)] & 0x0F, 4);
        Tone2DragData.Clear();
    });
}

// Entries dragged by their numbers from the Encode pane fill the Call Code of successive systems from the
// row the mouse comes up on; codes dragged from the Decode pane switch on in the system under the mouse.
TEST_F(Tone2SystemEditorTest, EntriesDraggedOntoTheSystemGridFillIt)
{
    RunEditor([this](CDialogDmy& host, C2ToneSystemView1& view) {
        auto* encode = dynamic_cast<C2ToneSystemView2*>(host.helpFrame().GetPaneWnd(kTone2EncodePane));
        auto* decode = dynamic_cast<C2ToneSystemView3*>(host.helpFrame().GetPaneWnd(kTone2DecodePane));
        ASSERT_NE(encode, nullptr);
        ASSERT_NE(decode, nullptr);
        constexpr int kFixed = 3;
        ScopedGridDrop drop;
        zone_test::SelectSlots(*encode->Grid(), {1, 4}); // entries 2 and 5
        drop.DropOnCell(*view.Grid(), kFixed + 14, kTone2SysCallCode);
        DragFromCell(*encode->Grid(), kFixed + 1, kTone2EncNumber);
        EXPECT_EQ((*image)[SystemByte(14, 0)] & 0x0F, 1);
        EXPECT_EQ((*image)[SystemByte(15, 0)] & 0x0F, 4);

        zone_test::SelectSlots(*decode->Grid(), {0, 9}); // codes 1 and 10
        drop.DropOnCell(*view.Grid(), kFixed + 3, kTone2SysNumber);
        DragFromCell(*decode->Grid(), kFixed + 9, kTone2DecNumber);
        EXPECT_EQ((*image)[SystemByte(3, 14)], 0xFE); // stored 0: on
        EXPECT_EQ((*image)[SystemByte(3, 15)], 0xFD);
        EXPECT_EQ((*image)[SystemByte(2, 14)], 0xFF);
        EXPECT_EQ(drop.drags, 2);
        EXPECT_EQ(Tone2DragData.source, Tone2DragRecord::kNothing);
    });
}

TEST_F(Tone2SystemEditorTest, HelpOpensAndClosesTheHelpPaneAndColumnsShowTheirTopics)
{
    FakeHelpPane pane;
    RunEditor(
        [&](CDialogDmy& host, C2ToneSystemView1& view) {
            auto& buttons = *dynamic_cast<C5ToneSystemView4*>(host.helpFrame().GetPaneWnd(kTone2ButtonPane));
            ASSERT_TRUE(buttons.Controls().IsDlgItemEnabled(C5ToneSystemView4::kIdcHelp));
            // Column help stays silent while the pane is closed.
            view.Grid()->setFocus();
            view.ShowFocusedColumnHelp();
            EXPECT_TRUE(pane.shown.empty());

            buttons.Controls().ClickDlgButton(C5ToneSystemView4::kIdcHelp);
            EXPECT_TRUE(host.helpShown);
            ASSERT_EQ(pane.shown.size(), 1u);
            EXPECT_EQ(pane.shown[0], std::make_pair(4040000, 101));

            // Moving the current cell shows its column's topic.
            view.Grid()->setFocus();
            view.Grid()->SetCol(kTone2SysPeriod2nd);
            ASSERT_GE(pane.shown.size(), 2u);
            EXPECT_EQ(pane.shown.back().first, MakeTextId(kTone2SysPeriod2nd, 404, 1013));

            // A click on another column's cell and an arrow key each show the topic of the cell they reach.
            ASSERT_TRUE(ShowActive(host));
            CVSFlexGrid& grid = *view.Grid();
            const QModelIndex cdComp = grid.model()->index(3, kTone2SysCdComp);
            grid.scrollTo(cdComp);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier,
                              grid.visualRect(cdComp).center());
            EXPECT_EQ(pane.shown.back().first, MakeTextId(kTone2SysCdComp, 404, 1013));
            PressKeyOnFocus(Qt::Key_Right);
            EXPECT_EQ(pane.shown.back().first, MakeTextId(grid.Col(), 404, 1013));
            EXPECT_EQ(grid.Col(), kTone2SysCdComp + 1);
            // Tab to the next grid shows the topic of its current cell.
            auto* encode = dynamic_cast<C2ToneSystemView2*>(host.helpFrame().GetPaneWnd(kTone2EncodePane));
            ASSERT_NE(encode, nullptr);
            PressKeyOnFocus(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), encode->Grid());
            EXPECT_EQ(pane.shown.back().first, MakeTextId(encode->Grid()->Col(), 404, 1014));

            buttons.Controls().ClickDlgButton(C5ToneSystemView4::kIdcHelp);
            EXPECT_FALSE(host.helpShown);
            EXPECT_NE(store.values.count({"Tone2_Sys", "Help"}), 0u);
        },
        kIdCancel, &pane);
}

TEST_F(Tone2SystemEditorTest, ButtonPaneEndsTheEditorAndHelpWaitsForAHelpPane)
{
    (*image)[SystemByte(0, 3)] = 0xFF;
    C2ToneSystemView1* seen = nullptr;
    EXPECT_EQ(RunEditor(
                  [&](CDialogDmy& host, C2ToneSystemView1& view) {
                      seen = &view;
                      auto& buttons =
                          *dynamic_cast<C5ToneSystemView4*>(host.helpFrame().GetPaneWnd(kTone2ButtonPane));
                      EXPECT_FALSE(buttons.Controls().IsDlgItemEnabled(C5ToneSystemView4::kIdcHelp));
                      // A period typed but not committed is stored by the OK.
                      view.Grid()->SetTextMatrix(3, kTone2SysPeriod1st, "2.5");
                      buttons.Controls().ClickDlgButton(kIdOk);
                      EXPECT_TRUE(host.HasEnded());
                  },
                  kIdCancel),
              kIdOk);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ((*image)[SystemByte(0, 4)], 50);
}

TEST(Tone2SystemPrint, PrintsOnePageOfSixteenSystemsWithFlagsAsText)
{
    FakeProfileStore store;
    auto image = MakeBlankImage(0x00);
    std::unique_ptr<PrintableScreen> view = CreateTwoToneSystemPrintView(image->data());
    bool more = false;
    const std::string html = view->GetHtml(image->data(), &more, true);
    EXPECT_FALSE(more);
    EXPECT_NE(html.find("[2-Tone System]"), std::string::npos);
    EXPECT_NE(html.find("colspan=\"29\""), std::string::npos);
    EXPECT_NE(html.find("rowspan=\"2\""), std::string::npos);
    EXPECT_NE(html.find("colspan=\"16\""), std::string::npos);
    EXPECT_NE(html.find(">v<"), std::string::npos);
    EXPECT_NE(html.find(">16<"), std::string::npos);
    EXPECT_EQ(html.find(">17<"), std::string::npos);
}

class Tone2CellPopupTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{}); }

    // Runs the popup kind on the image; the answer sees the list and the caption.
    bool Run(int kind, int record, const std::function<int(QListWidget&, const std::string&)>& answer)
    {
        ScopedModalResponder responder(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
            auto* list = qobject_cast<QListWidget*>(request.controls->GetWidget(kIdcPopupList));
            return answer(*list, request.controls->window()->windowTitle().toStdString());
        });
        return RunTone2CellPopup(kind, record, image->data(), nullptr);
    }
    std::string Selected(const QListWidget& list) const
    {
        return list.currentRow() >= 0 ? list.currentItem()->text().toStdString() : std::string();
    }

    std::unique_ptr<RadioImage> image = MakeBlankImage(0xFF);
};

TEST_F(Tone2CellPopupTest, AutoResetTimeOpensOnTheStoredTimeAndAnUnlistedOneStaysAsStored)
{
    (*image)[SystemByte(2, 2)] = 3;
    const RadioImage before = *image;
    EXPECT_FALSE(Run(kTone2PopupAutoResetTime, 2, [&](QListWidget& list, const std::string&) {
        EXPECT_EQ(Selected(list), "");
        return kIdOk;
    }));
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});

    (*image)[SystemByte(2, 2)] = 14;
    EXPECT_TRUE(Run(kTone2PopupAutoResetTime, 2, [&](QListWidget& list, const std::string& caption) {
        EXPECT_EQ(Selected(list), "7 sec");
        EXPECT_EQ(caption, "2-Tone Auto Reset Time(No.3)");
        EXPECT_EQ(list.count(), 61);
        list.setCurrentRow(0);
        return kIdOk;
    }));
    EXPECT_EQ((*image)[SystemByte(2, 2)], 0);
}

TEST_F(Tone2CellPopupTest, CodeSelectListsEachToneWithItsFrequency)
{
    const int encode5 = FlashOffset(kFlashPage7, kTwoToneEncodeBase + kTwoToneEntryStride * 5);
    (*image)[encode5] = 2;
    SetJoinedItem(kTwoToneUserToneFrequency, image->data(), 3756, 2, kToneCountStride);
    EXPECT_TRUE(Run(kTone2PopupEncodeFirstTone, 5, [&](QListWidget& list, const std::string& caption) {
        EXPECT_EQ(caption, "2-Tone Encode 1st Tone(No.6)");
        EXPECT_EQ(Selected(list), "2 : 375.6");
        EXPECT_EQ(list.item(0)->text().toStdString(), "Off");
        EXPECT_EQ(list.item(15)->text().toStdString(), "E : 0.0");
        list.setCurrentRow(15);
        return kIdOk;
    }));
    EXPECT_EQ((*image)[encode5], 14);

    const RadioImage before = *image;
    EXPECT_FALSE(Run(kTone2PopupDecodeSecondTone, 15, [&](QListWidget& list, const std::string& caption) {
        EXPECT_EQ(caption, "2-Tone Decode 2nd Tone(No.16)");
        list.setCurrentRow(3);
        return kIdCancel;
    }));
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
}

} // namespace
