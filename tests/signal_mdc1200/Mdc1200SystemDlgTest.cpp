// The MDC1200 system dialog driven as a person would: keys and double-clicks on the grid, the cell editor
// and its key filter, copy and paste of cells and rows, OK and Cancel checked by image bytes; its two-pass
// print with the merged header, and an offscreen grab.

#include "signal/mdc1200/ui/Mdc1200SystemDlg.h"

#include "Mdc1200GridFixture.h"

#include "core/ProgramGlobals.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/LanguageText.h"
#include "share/ui/PageSupport.h"
#include "support/TestHooks.h"

#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using namespace mdc_test;

namespace {

// A person at the grid of an open dialog.
struct Person {
    CMDC1200AdvSysDlg& dialog;
    CVSFlexGrid& grid() { return dialog.Grid(); }
    void Go(int system, int column)
    {
        grid().SetRow(Mdc1200SystemRow(system));
        grid().SetCol(column);
    }
    void Select(std::initializer_list<int> systems)
    {
        for (int row = kMdc1200SysFirstRow; row <= kMdc1200SysLastRow; ++row)
            grid().SetIsSelected(row, false);
        for (int system : systems)
            grid().SetIsSelected(Mdc1200SystemRow(system), true);
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
        QCoreApplication::sendEvent(&grid(), &press);
    }
    // Types the characters into the open editor one by one, through the grid's key filter.
    void TypeKeys(const std::string& keys)
    {
        auto* editor = grid().findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        for (char ch : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(ch)));
            QCoreApplication::sendEvent(editor, &press);
        }
    }
    std::string Text(int system, int column) { return grid().TextMatrix(Mdc1200SystemRow(system), column); }
};

int RunSystems(RadioImage& image, const std::function<void(Person&)>& edit, int answer = kIdOk)
{
    CMDC1200AdvSysDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, CMDC1200AdvSysDlg::kDialogId, [&](const ModalRequest&) {
        Person person{dialog};
        dialog.activateWindow();
        dialog.Grid().setFocus();
        QApplication::processEvents();
        edit(person);
        return answer;
    });
    return dialog.DoModal();
}

class Mdc1200SystemDlgTest : public ::testing::Test {
protected:
    Mdc1200SystemDlgTest() : image(MakeBlankImage(0x00))
    {
        SetRadio(*image, kProductMobile, true);
        SetFirmware(*image, 16, 2, 0);
        for (int system = 0; system < kMdc1200SysSystems; ++system) {
            SetMdc1200PrimaryId(image->data(), system + 1, 0x0100 + system / 10 * 16 + system % 10); // no F
            SetMdc1200LeadInDelayTime(image->data(), system + 1, 3);
        }
    }
    ~Mdc1200SystemDlgTest() override { RestoreLocalizedTables(); }

    ScopedTestHooks hooks;
    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image;
};

TEST_F(Mdc1200SystemDlgTest, CancelDropsEveryEdit)
{
    const RadioImage before = *image;
    EXPECT_EQ(RunSystems(
                  *image,
                  [](Person& p) {
                      p.Go(0, kSysColMenuSelCall);
                      p.Select({0});
                      p.Key(Qt::Key_Space);
                      EXPECT_EQ(p.Text(0, kSysColMenuSelCall), " - ");
                  },
                  kIdCancel),
              kIdCancel);
    EXPECT_EQ(*image, before);
}

TEST_F(Mdc1200SystemDlgTest, EditsReachExactlyTheirBytes)
{
    const RadioImage before = *image;
    RunSystems(*image, [](Person& p) {
        // Enter opens the Primary ID with its four digits selected; f is swallowed, e12 gives 0E12.
        p.Go(2, kSysColPrimaryId);
        p.Key(Qt::Key_Return);
        ASSERT_NE(p.grid().EditWindow(), 0);
        EXPECT_EQ(p.grid().EditMaxLength(), 4);
        EXPECT_EQ(p.grid().EditSelLength(), 4);
        p.TypeKeys("fe12");
        p.grid().FinishEditing();
        EXPECT_EQ(p.Text(2, kSysColPrimaryId), "0E12");
        // Space on a block of rows toggles each row's tick from its own state.
        p.Go(0, kSysColDecodeEmergency);
        p.Select({0, 1});
        p.Key(Qt::Key_Space);
        // The time cells open as a bare number and are normalised after the edit.
        p.Go(3, kSysColTranspondDelay);
        p.Select({3});
        p.Key(Qt::Key_Return);
        EXPECT_EQ(p.grid().EditText(), "0");
        p.grid().FinishEditing(true); // Escape leaves the cell as it was
        EXPECT_EQ(p.Text(3, kSysColTranspondDelay), "Disable");
        p.Key(Qt::Key_Return);
        p.TypeKeys("15x0");
        p.grid().FinishEditing();
        EXPECT_EQ(p.Text(3, kSysColTranspondDelay), "150 msec");
    });
    RadioImage expected = before;
    expected[SystemRecordAt(2, 0)] = 0x0E;
    expected[SystemRecordAt(2, 1)] = 0x12;
    expected[SystemRecordAt(0, 5)] = 0x01; // emergency decode cleared (bit 0 = 1)
    expected[SystemRecordAt(1, 5)] = 0x01;
    expected[SystemRecordAt(3, 0x15)] = 15;
    for (int system = 0; system < kMdc1200SysSystems; ++system)
        if (system != 0 && system != 1)
            expected[SystemRecordAt(system, 5)] = before[SystemRecordAt(system, 5)];
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
}

TEST_F(Mdc1200SystemDlgTest, StepsSkipColoursThatDoNotApplyAndListsFollowTheFirmware)
{
    (*image)[SystemRecordAt(0, 7)] = 0x11; // Lighting, Red
    (*image)[SystemRecordAt(1, 7)] = 0x00; // no mode: "-----"
    RunSystems(*image, [](Person& p) {
        p.Go(0, kSysColLedColor);
        p.Select({0, 1});
        p.Key(Qt::Key_Space);
        EXPECT_EQ(p.Text(0, kSysColLedColor), "Green");
        EXPECT_EQ(p.Text(1, kSysColLedColor), kSystemCellNotApplicable);
        p.Go(0, kSysColReleaseAniDisp);
        p.Select({0});
        p.Key(Qt::Key_Return);
        EXPECT_EQ(p.grid().ComboList(), "Key ON|1 sec|2 sec|3 sec|4 sec|5 sec|6 sec|7 sec");
        p.grid().FinishEditing(true);
        p.Go(0, kSysColBeepToneType);
        p.Select({0});
        p.Key(Qt::Key_Return); // Enter opens the list, as in the other list columns
        ASSERT_NE(p.grid().EditWindow(), 0);
        EXPECT_EQ(p.grid().ComboList(), "-|A|B|C|D|E|F|G|H|I|J"); // mobile firmware 1.16.2.0
        p.grid().FinishEditing(true);
        // Stepped and ticked columns open no editor; neither does column 0.
        for (int column : {kSysColLedMode, kSysColDuty, kSysColNumber}) {
            p.Go(0, column);
            p.grid().EditCell();
            EXPECT_EQ(p.grid().EditWindow(), 0) << column;
        }
    });
}

TEST_F(Mdc1200SystemDlgTest, RowsCopyAndPasteWithHiddenColumns)
{
    SetRadio(*image, kProductMobile, false);  // no display: ID Disp and Release ANI Disp hidden
    (*image)[SystemRecordAt(0, 5)] = 0x04;    // system 1: ID Disp not ticked
    (*image)[SystemRecordAt(0, 0x14)] = 0x60; // release ANI display 3 sec
    RunSystems(*image, [](Person& p) {
        EXPECT_TRUE(p.grid().ColHidden(kSysColDecodeIdDisplay));
        EXPECT_TRUE(p.grid().ColHidden(kSysColReleaseAniDisp));
        p.Go(0, 0);
        p.Select({0, 1});
        p.dialog.OnEditCopy();
        const std::string text = GetClipboardText();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 64);
        EXPECT_EQ(text.substr(0, 7), "1\t0100\t");
        // Two lines at system 10 fill systems 10 and 11; at the last row only that row.
        p.Go(9, 0);
        p.Select({9});
        p.dialog.OnEditPaste();
        EXPECT_EQ(p.Text(9, kSysColPrimaryId), "0100");
        EXPECT_EQ(p.Text(10, kSysColPrimaryId), "0101");
        EXPECT_EQ(p.Text(9, kSysColReleaseAniDisp), "3 sec");
        p.Go(15, 0);
        p.Select({15});
        p.dialog.OnEditPaste();
        EXPECT_EQ(p.Text(15, kSysColPrimaryId), "0100");
        // A cell paste goes through the cell's rules.
        CopyTextToClipboard("12345");
        p.Go(4, kSysColPrimaryId);
        p.dialog.OnEditPaste();
        EXPECT_EQ(p.Text(4, kSysColPrimaryId), "0104");
        CopyTextToClipboard("2.5 sec");
        p.Go(4, kSysColAutoResetTime);
        p.dialog.OnEditPaste();
        EXPECT_EQ(p.Text(4, kSysColAutoResetTime), "2.5 sec");
    });
    EXPECT_EQ((*image)[SystemRecordAt(9, 5)] & 0x04, 0x04); // the hidden ID Disp went with the row
    EXPECT_EQ((*image)[SystemRecordAt(9, 0x14)] >> 5, 3);
    EXPECT_EQ((*image)[SystemRecordAt(4, 0x0B)], 5);
}

TEST_F(Mdc1200SystemDlgTest, PrintsTwoHalvesUnderTheMergedHeader)
{
    SetRadio(*image, kProductMobile, false);
    CMDC1200AdvSysDlg dialog(image->data());
    PrintableScreen& screen = dialog;
    bool more = true;
    const std::string first = screen.GetHtml(image->data(), &more, true);
    EXPECT_FALSE(more);
    const std::string second = screen.GetHtml(image->data(), &more, false);
    EXPECT_NE(first.find("[MDC1200 System(Expert)]"), std::string::npos);
    EXPECT_NE(first.find("colspan=\"4\" class=\"borderless\">Decode"), std::string::npos) << first;
    EXPECT_NE(first.find("colspan=\"4\" class=\"borderless\">Menu"), std::string::npos);
    EXPECT_EQ(first.find("Decode LED"), std::string::npos);
    EXPECT_NE(second.find("colspan=\"2\" class=\"borderless\">Decode LED"), std::string::npos) << second;
    EXPECT_NE(second.find("<td>16</td>"), std::string::npos);
    EXPECT_EQ(second.find("Pri<BR>ID"), std::string::npos);
    EXPECT_NE(first.find("<tr><td>1</td>\n<td>0100</td>\n<td>000</td>\n<td>-------</td>"), std::string::npos)
        << first;
}

} // namespace
