// The custom code editor, opened from the Marketing dialog: the flags of the code digits, toggling by key
// and double click, what OK and Cancel hand back, and when the Edit button may open it at all.
#include "settings/operation/ui/CustomCodeEditDlg.h"

#include "platform/ui/CVSFlexGrid.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/MarketingSettings.h"
#include "settings/operation/ui/MarketingDlg.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace page_test;

constexpr int kCustomCodeAt = FlashOffset(kFlashPage1, 0x80);

class CustomCodeEditDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        image = ReadDefaultFile("default614ua.R482");
        g_accessLevel = kAccessManufacture;
        for (int i = 0; i < 32; ++i)
            (*image)[static_cast<std::size_t>(kCustomCodeAt + i)] = 0;
        (*image)[kCustomCodeAt] = 0x05; // digit 0 = 5: function-1 and function-3
    }
    void TearDown() override { g_accessLevel = kAccessNormal; }

    // Opens Marketing, presses Edit, lets `act` work the editor and answer it, then answers Marketing.
    int EditInMarketing(const std::function<int(CCustomCodeEditDlg&)>& act, int marketingAnswer,
                        std::string* firstEdit = nullptr, std::string* secondEdit = nullptr)
    {
        return RunPage(&CreateMarketingDlg, *image, [&](const ModalRequest& request) {
            ScopedModalResponder editor(
                ModalKind::Dialog, kCustomCodeEditFormId, [&](const ModalRequest& inner) {
                    return act(*static_cast<CCustomCodeEditDlg*>(inner.controls->window()));
                });
            request.controls->ClickDlgButton(kIdcCustomCodeEdit);
            if (firstEdit != nullptr)
                *firstEdit = request.controls->GetDlgItemText(kIdcCustomCode1);
            if (secondEdit != nullptr)
                *secondEdit = request.controls->GetDlgItemText(kIdcCustomCode1 + 1);
            return marketingAnswer;
        });
    }

    std::unique_ptr<RadioImage> image;
};

void SendKey(CVSFlexGrid& grid, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
}

void DoubleClick(CVSFlexGrid& grid)
{
    const QPointF where(2, 2);
    QMouseEvent click(QEvent::MouseButtonDblClick, where, grid.viewport()->mapToGlobal(where), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &click);
}

TEST_F(CustomCodeEditDlgTest, ShowsTheDigitsAsLabelledFlags)
{
    EditInMarketing(
        [](CCustomCodeEditDlg& editor) {
            CVSFlexGrid& grid = editor.Grid();
            EXPECT_EQ(grid.Rows(), 32);
            EXPECT_EQ(grid.Cols(), 16);
            EXPECT_EQ(grid.TextMatrix(0, 0), "function-1");
            EXPECT_EQ(grid.TextMatrix(31, 14), "function-256");
            const bool expected[] = {true, false, true, false};
            for (int bit = 0; bit < 4; ++bit)
                EXPECT_EQ(editor.IsFlagSet(bit), expected[bit]) << bit;
            EXPECT_EQ(grid.TextMatrix(1, 1), " - ");
            EXPECT_FALSE(grid.CellRangePicture(0, 1, 0, 1).isNull());
            return kIdcCancelButton;
        },
        kIdcCancelButton);
}

// A key on a flag cell, or a double click on the label beside it, toggles that flag; Enter never closes.
TEST_F(CustomCodeEditDlgTest, KeysAndDoubleClicksToggleAndOkHandsTheDigitsBack)
{
    std::string first;
    std::string second;
    const RadioImage before = *image;
    EditInMarketing(
        [](CCustomCodeEditDlg& editor) {
            CVSFlexGrid& grid = editor.Grid();
            grid.setFocus();
            grid.SetRow(1);
            grid.SetCol(1);
            SendKey(grid, Qt::Key_Space); // function-2 on
            EXPECT_TRUE(editor.IsFlagSet(1));
            SendKey(grid, Qt::Key_Return); // Enter toggles too: off, and on again
            EXPECT_FALSE(editor.IsFlagSet(1));
            SendKey(grid, Qt::Key_Return);
            grid.SetRow(0);
            grid.SetCol(2);
            DoubleClick(grid); // the label function-33: bit 32, the first digit of the second edit
            EXPECT_TRUE(editor.IsFlagSet(32));
            return kIdOk;
        },
        kIdcCancelButton, &first, &second);
    EXPECT_EQ(first, "70000000");
    EXPECT_EQ(second, "10000000");
    // Marketing was cancelled: the image never saw the editor's flags.
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(CustomCodeEditDlgTest, CancelOrAnUntouchedOkLeavesTheCodeAsItWas)
{
    for (const int answer : {int{kIdcCancelButton}, int{kIdOk}}) {
        std::string first;
        const RadioImage before = *image;
        EditInMarketing(
            [answer](CCustomCodeEditDlg& editor) {
                if (answer == kIdcCancelButton)
                    editor.ToggleFlag(0);
                return answer;
            },
            kIdOk, &first);
        EXPECT_EQ(first, "50000000") << answer;
        EXPECT_EQ((*image)[kCustomCodeAt], before[kCustomCodeAt]) << answer;
    }
}

TEST_F(CustomCodeEditDlgTest, OkOfMarketingStoresTheEditedFlags)
{
    EditInMarketing(
        [](CCustomCodeEditDlg& editor) {
            editor.ToggleFlag(0);   // function-1 off
            editor.ToggleFlag(255); // function-256 on: the high bit of the last digit
            editor.ToggleFlag(256); // no such flag
            return kIdOk;
        },
        kIdOk);
    EXPECT_EQ((*image)[kCustomCodeAt], 0x04);
    EXPECT_EQ((*image)[kCustomCodeAt + 31], 0x80);
}

TEST_F(CustomCodeEditDlgTest, ACodeEditWithANonHexDigitIsRefusedBeforeTheEditorOpens)
{
    std::string shown;
    ScopedModalResponder message(ModalKind::Message, kStringCustomCodeInvalid,
                                 [&](const ModalRequest& request) {
                                     shown = request.text;
                                     return kIdOk;
                                 });
    RunPage(&CreateMarketingDlg, *image, [&](const ModalRequest& request) {
        // Typed text is filtered; a pasted or programmatic text is not.
        request.controls->SetDlgItemText(kIdcCustomCode1 + 2, "12G4");
        request.controls->ClickDlgButton(kIdcCustomCodeEdit); // no responder for the editor: it must not open
        return kIdcCancelButton;
    });
    EXPECT_NE(shown.find("\"Custom Type Code\""), std::string::npos) << shown;
}

TEST_F(CustomCodeEditDlgTest, EditButtonFollowsTheAccessLevel)
{
    struct Case {
        int level;
        bool visible;
        bool enabled;
    };
    for (const Case& c : {Case{kAccessNormal, false, false}, Case{kAccessEngineer, true, false},
                          Case{kAccessManufacture, true, true}}) {
        g_accessLevel = c.level;
        RunPage(&CreateMarketingDlg, *image, [&](const ModalRequest& request) {
            EXPECT_EQ(request.controls->IsDlgItemVisible(kIdcCustomCodeEdit), c.visible) << c.level;
            EXPECT_EQ(request.controls->IsDlgItemEnabled(kIdcCustomCodeEdit), c.enabled) << c.level;
            return kIdcCancelButton;
        });
    }
}

} // namespace
