// The LTR universal ID list: the record fields behind each cell, the edits a person makes at the grid
// (typing, Space over selected rows, copy and paste), OK's rewrite of values without a choice, Cancel,
// the hidden columns and the two-up printout.
#include "settings/operation/UniversalIdList.h"

#include "image/FlashPage0Items.h"
#include "image/LtrItems.h"
#include "image/TagFields.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/ui/LTRUniversalIDList.h"
#include "share/TagTextCases.h"
#include "share/ui/PageSupport.h"

#include "shareui/FakeProfileStore.h"
#include "support/TypingKeys.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

// Heading rows at the top of the grid. The tests count rows from 0 below them, with two rows to an
// entry: row 2n is the Pri ID of record n and row 2n + 1 its Sec ID. Row 3, for instance, is the
// Sec ID of record 1.
constexpr int kFixedRows = 2;

// Offset in the image of one byte of an entry's record, with entries counted from 0. As the tests
// use them, bytes 0 and 1 hold the Pri and Sec IDs, bytes 2 and 3 their horn and LED settings, and
// byte 4 the two TX inhibit bits.
int RecordByte(int entry, int offset)
{
    return UniversalIdRecordByte(entry, offset);
}

// A person at the open dialog's grid, which has the focus.
struct UniversalIdPerson {
    LTRUniversalIDList& dialog;
    CVSFlexGrid& grid() { return dialog.Grid(); }
    void Go(int row, int column)
    {
        grid().SetRow(row + kFixedRows);
        grid().SetCol(column);
    }
    void Select(std::initializer_list<int> rows)
    {
        // Clears the whole selection first, since Space and the like act on every selected row and
        // a leftover row would change too.
        for (int row = 0; row < kUnivIdRowCount; ++row)
            grid().SetIsSelected(row + kFixedRows, false);
        for (int row : rows)
            grid().SetIsSelected(row + kFixedRows, true);
    }
    void Key(int key)
    {
        // Goes straight to the grid and not to an open cell editor. Space carries its character as
        // a real key press would; the other keys are sent without text.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
        QApplication::sendEvent(&grid(), &press);
    }
    void TypeKeys(int row, int column, const std::string& keys)
    {
        Go(row, column);
        // Return opens the cell editor, which takes the focus. The characters therefore go to the
        // focus widget one by one, so that the editor's filter sees each of them, and
        // FinishEditing then commits what is left.
        Key(Qt::Key_Return);
        for (char ch : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(ch)));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        grid().FinishEditing();
    }
    std::string Text(int row, int column) { return grid().TextMatrix(row + kFixedRows, column); }
    // Goes through the real clipboard and the dialog's paste command. Only the target row is
    // selected, so the other rows stay as they are.
    void Paste(int row, int column, const std::string& text)
    {
        CopyTextToClipboard(text);
        Go(row, column);
        Select({row});
        dialog.OnEditPaste();
    }
    std::string Copy(int row, int column)
    {
        Go(row, column);
        dialog.OnEditCopy();
        return GetClipboardText();
    }
};

class UniversalIdListTest : public ::testing::Test {
protected:
    // Runs the dialog on the image with the grid focused; `edit` acts as the person.
    int Run(RadioImage& image, const std::function<void(UniversalIdPerson&)>& edit, int answer = kIdOk)
    {
        // A new dialog for each run, so whatever a second run shows was read back from the image
        // or the settings and not left over in the grid.
        LTRUniversalIDList dialog(image.data());
        ScopedModalResponder responder(ModalKind::Dialog, kUnivIdFormId, [&](const ModalRequest&) {
            dialog.show();
            // Qt gives a widget the focus only in an active window. Without this step
            // focusWidget() could be null when TypeKeys sends its characters.
            QApplication::setActiveWindow(&dialog);
            dialog.Grid().setFocus();
            UniversalIdPerson person{dialog};
            edit(person);
            return answer;
        });
        return dialog.DoModal();
    }

    // Lives as long as the fixture, so two runs within one test share what was saved, while the
    // next test starts with an empty store.
    FakeProfileStore settings;
};

TEST_F(UniversalIdListTest, UntouchedOkKeepsEveryDefaultFileButTheRewrittenCells)
{
    // This page rewrites some stored values on OK even when nobody edits them, so the comparison
    // is given the list of changes that are allowed for this form.
    ExpectUntouchedOkKeepsDefaultFiles(&CreateUniversalIdListDlg, PageNormalisation(kUnivIdFormId));
}

TEST_F(UniversalIdListTest, ValuesWithoutAChoiceShowBlankAndOkRewritesThemWhileCancelKeepsThem)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[RecordByte(0, 0)] = 0xFF;
    (*image)[RecordByte(0, 1)] = 0x00;
    (*image)[RecordByte(0, 2)] = 0xFF; // horn alert, mode 7, colour 3
    (*image)[RecordByte(0, 3)] = 0x10; // mode 1 without colour
    (*image)[RecordByte(0, 4)] = 0x00; // both TX inhibits on
    const RadioImage before = *image;
    Run(
        *image,
        [](UniversalIdPerson& p) {
            // 0xFF is above the highest ID of 250 and 0x00 below the lowest of 1, so neither has a
            // text to show.
            EXPECT_EQ(p.Text(0, kUnivIdColId), "");
            EXPECT_EQ(p.Text(1, kUnivIdColId), "");
            EXPECT_EQ(p.Text(0, kUnivIdColLedMode), "");
            EXPECT_EQ(p.Text(0, kUnivIdColLedColor), "Yellow");
            // With colour 0 the LED counts as off, whatever the mode bits say, so 0x10 reads "OFF"
            // with a dashed colour.
            EXPECT_EQ(p.Text(1, kUnivIdColLedMode), "OFF");
            EXPECT_EQ(p.Text(1, kUnivIdColLedColor), "------");
            // A tick is copied as "v" and an empty box as "-". TX inhibit is stored the other way
            // round, so its 0 bit also gives "v".
            EXPECT_EQ(p.Copy(0, kUnivIdColHornAlert), "v");
            EXPECT_EQ(p.Copy(1, kUnivIdColHornAlert), "-");
            EXPECT_EQ(p.Copy(0, kUnivIdColTxInhibit), "v");
            EXPECT_EQ(p.Copy(1, kUnivIdColPriSec), "Sec");
        },
        kIdcCancelButton);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    Run(*image, [](UniversalIdPerson&) {});
    EXPECT_EQ((*image)[RecordByte(0, 0)], 1);
    EXPECT_EQ((*image)[RecordByte(0, 1)], 1);
    // Mode 7 has no choice, so mode and colour both become 0. The horn bit 0x80 and the two bits
    // 0x0C, which belong to neither, are kept: 0xFF turns into 0x8C.
    EXPECT_EQ((*image)[RecordByte(0, 2)], 0x8C);
    // Colour 0 has a valid display, "OFF", so this byte is not rewritten and keeps its unused mode
    // 1.
    EXPECT_EQ((*image)[RecordByte(0, 3)], 0x10);
    EXPECT_EQ((*image)[RecordByte(0, 4)], 0x00);
}

TEST_F(UniversalIdListTest, SpaceStepsEverySelectedRowFromItsOwnValue)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[RecordByte(0, 2)] = 0x80; // Pri horn on
    (*image)[RecordByte(0, 3)] = 0x10; // Sec mode 1 without colour
    (*image)[RecordByte(1, 2)] = 0x00;
    (*image)[RecordByte(0, 4)] = 0x00;
    Run(*image, [](UniversalIdPerson& p) {
        p.Go(0, kUnivIdColHornAlert);
        // The three rows begin as on, off, off. Each must flip its own value, giving off, on, on;
        // copying the current row's new state to the others would give three times off.
        p.Select({0, 1, 2});
        p.Key(Qt::Key_Space);
        p.Go(1, kUnivIdColLedMode);
        p.Select({1});
        p.Key(Qt::Key_Space);
        // Leaving "OFF" needs a colour as well as a mode, so yellow is filled in along with the
        // first lit mode.
        EXPECT_EQ(p.Text(1, kUnivIdColLedMode), "Light");
        EXPECT_EQ(p.Text(1, kUnivIdColLedColor), "Yellow");
        p.Go(0, kUnivIdColTxInhibit);
        p.Select({0});
        p.Key(Qt::Key_Space);
    });
    EXPECT_EQ((*image)[RecordByte(0, 2)] & 0x80, 0x00);
    // Horn 0x80, mode 1 as 0x10 and yellow as 3 add up to 0x93.
    EXPECT_EQ((*image)[RecordByte(0, 3)], 0x93) << "Sec horn ticked, then Light with yellow";
    EXPECT_EQ((*image)[RecordByte(1, 2)] & 0x80, 0x80);
    // Bit 0x80 belongs to the Pri ID and 0x40 to the Sec ID, a set bit meaning not inhibited. Only
    // the Pri row was changed, so the Sec bit stays 0.
    EXPECT_EQ((*image)[RecordByte(0, 4)] & 0xC0, 0x80) << "Pri TX INH off stores its bit as 1";
}

TEST_F(UniversalIdListTest, TypedAndPastedTextsPassTheCellsFilters)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[RecordByte(2, 4)] = 0xC0; // TX INH off in both rows
    Run(*image, [](UniversalIdPerson& p) {
        // The editor refuses the letter as it is typed, and the two digits before it remain.
        p.TypeKeys(0, kUnivIdColId, "12a");
        EXPECT_EQ(p.Text(0, kUnivIdColId), "12");
        p.TypeKeys(1, kUnivIdColId, "300");
        EXPECT_EQ(p.Text(1, kUnivIdColId), "1") << "an ID outside 1-250 is stored as 1";
        // Types by hand what TypeKeys does, because here the Tab key has to close the edit instead
        // of FinishEditing.
        p.Go(7, kUnivIdColId);
        p.Key(Qt::Key_Return);
        QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QApplication::sendEvent(QApplication::focusWidget(), &seven);
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QApplication::sendEvent(QApplication::focusWidget(), &tab);
        // Lets any work the Tab has queued run before the editor is checked.
        QApplication::processEvents();
        EXPECT_EQ(p.grid().EditWindow(), 0) << "Tab ends the edit";
        EXPECT_EQ(p.Text(7, kUnivIdColId), "7");
        p.TypeKeys(2, kUnivIdColTag, "ab");
        EXPECT_EQ(p.Text(2, kUnivIdColTag).substr(0, 2), "AB");

        struct Paste {
            int row, column;
            const char* clip;
            const char* shown;
        };
        // The rows run in order and build on each other: a refused paste must leave the text of
        // the paste before it, as "4b" leaves "45" and "Blink" leaves "Flash(M)". The texts shown
        // are raw cell texts, where a ticked box is a single blank and an empty one "-". The
        // number column takes no paste: row 6 belongs to the fourth entry and keeps its "4".
        const Paste pastes[] = {
            {3, kUnivIdColId, "45", "45"},
            {3, kUnivIdColId, "4b", "45"},
            {4, kUnivIdColTxInhibit, "v", " "},
            {5, kUnivIdColTxInhibit, "x", "-"},
            {5, kUnivIdColLedMode, "Flash(M)", "Flash(M)"},
            {5, kUnivIdColLedMode, "Blink", "Flash(M)"},
            {5, kUnivIdColLedColor, "Red", "Red"},
            {5, kUnivIdColLedColor, "------", "Red"},
            {6, kUnivIdColNumber, "9", "4"},
        };
        for (const Paste& paste : pastes) {
            p.Paste(paste.row, paste.column, paste.clip);
            EXPECT_EQ(p.Text(paste.row, paste.column), paste.shown) << paste.clip;
        }
    });
    EXPECT_EQ((*image)[RecordByte(0, 0)], 12);
    EXPECT_EQ((*image)[RecordByte(0, 1)], 1);
    EXPECT_EQ((*image)[RecordByte(1, 1)], 45);
    // Row 7 is the Sec row of record 3, so the digit ended by Tab lands in byte 1 of that record.
    EXPECT_EQ((*image)[RecordByte(3, 1)], 7);
    EXPECT_EQ((*image)[RecordByte(2, 4)] & 0xC0, 0x40) << "only the pasted Pri row is ticked";
    // The mask leaves only mode and colour: Flash(M) is mode 3 and red is colour 1, together 0x31.
    EXPECT_EQ((*image)[RecordByte(2, 3)] & 0x73, 0x31);
}

// The TAG cells show the radio's letters under the active rule; typed and pasted letters reach the image at
// OK as the rule's radio codes.
TEST_F(UniversalIdListTest, TagShowsAndStoresTheRadioLettersOfTheActiveRule)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    SetDisplayType(image->data(), 2);
    constexpr int kRow = 4; // the Pri ID of entry 3
    // Row 4 belongs to record 2, counted from 0, so the field lies two record sizes after the
    // first one. The pointer goes into the image buffer itself and therefore sees each run's
    // result.
    Byte* field =
        image->data() + TagFieldOffset(kLtrUniversalIdTag1Field, kRow / 2, kLtrUniversalIdRecordSize);
    // The shared check gets the field's bytes and three ways to work the cell: read it, type into
    // it and paste into it. Each of them opens the dialog anew.
    tag_text_cases::ExpectTagPlaceShowsAndStoresTheRadioLetters(
        {"LTR universal ID list", [field] { return field; },
         [&] {
             // Read with Cancel, so that looking at the cell can't write anything back to the
             // field being checked.
             std::string shown;
             Run(
                 *image, [&](UniversalIdPerson& p) { shown = p.Text(kRow, kUnivIdColTag); }, kIdCancel);
             return shown;
         },
         [&](const std::string& text) {
             Run(*image, [&](UniversalIdPerson& p) {
                 p.Go(kRow, kUnivIdColTag);
                 TypeIntoCurrentCell(p.grid(), text);
             });
         },
         [&](const std::string& text) {
             Run(*image, [&](UniversalIdPerson& p) { p.Paste(kRow, kUnivIdColTag, text); });
         }});
}

TEST_F(UniversalIdListTest, PortablesHideHornAlertAndRadiosWithoutTagDisplayHideTheTag)
{
    struct Case {
        const char* file;
        // A negative value keeps the display type that the default file already holds.
        int displayType;
        bool hornShown, tagShown;
    };
    const Case cases[] = {
        {"default619ua.R482", -1, false, true},
        {"default6200ua.R482", 5, true, true},
        {"default6200ua.R482", 1, true, false},
    };
    for (const Case& c : cases) {
        auto image = ReadDefaultFile(c.file);
        if (c.displayType >= 0)
            SetDisplayType(image->data(), c.displayType);
        LTRUniversalIDList dialog(image->data());
        // The same image is checked twice, in the grid's hidden columns and in the printed
        // headings, so the printout has to leave out just what the grid hides.
        const std::string html = static_cast<PrintableScreen&>(dialog).GetHtml(image->data(), nullptr, true);
        EXPECT_EQ(!dialog.Grid().ColHidden(kUnivIdColHornAlert), c.hornShown) << c.file;
        EXPECT_EQ(!dialog.Grid().ColHidden(kUnivIdColTag), c.tagShown) << c.file;
        EXPECT_EQ(html.find("Horn<BR>Alert") != std::string::npos, c.hornShown) << c.file;
        EXPECT_EQ(html.find(">TAG<") != std::string::npos, c.tagShown) << c.file;
    }
}

TEST_F(UniversalIdListTest, PrintPutsEntriesOneToSixteenBesideSeventeenToThirtyTwo)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[RecordByte(16, 0)] = 77;
    (*image)[RecordByte(0, 4)] = 0x40; // Pri TX INH on
    LTRUniversalIDList dialog(image->data());
    const std::string html = static_cast<PrintableScreen&>(dialog).GetHtml(image->data(), nullptr, true);
    EXPECT_NE(html.find("[LTR Universal ID List]"), std::string::npos);
    EXPECT_NE(html.find("<th colspan=\"2\""), std::string::npos) << "Decode LED over Mode and Color";
    // Finds the second top-aligned cell, where the right half starts. If there is no such cell at
    // all, the inner npos plus 1 wraps to 0 and the outer search fails as well, which the
    // assertion then reports.
    const size_t second = html.find("<td valign=\"top\">", html.find("<td valign=\"top\">") + 1);
    ASSERT_NE(second, std::string::npos);
    // Each entry spans two printed rows, Pri and Sec, so its number cell has a rowspan of 2. That
    // also tells the number 16 from an ID of the same value.
    EXPECT_NE(html.find("<td rowspan=\"2\">16</td>"), std::string::npos);
    EXPECT_LT(html.find("<td rowspan=\"2\">16</td>"), second);
    EXPECT_GT(html.find("<td rowspan=\"2\">17</td>"), second);
    EXPECT_GT(html.find("<td>77</td>"), second);
}

TEST_F(UniversalIdListTest, ItReopensAtItsSavedSizeAndNeverSmallerThanTheMinimum)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    // OK closes this run with a new size and column width, which the second run must find again
    // through the fixture's settings.
    Run(*image, [](UniversalIdPerson& p) {
        p.dialog.resize(700, 800);
        p.grid().SetColWidth(kUnivIdColTag, 2000);
    });
    Run(*image, [](UniversalIdPerson& p) {
        EXPECT_EQ(p.dialog.size(), QSize(700, 800));
        EXPECT_EQ(p.grid().ColWidth(kUnivIdColTag), 2000);
        // A resize below the minimum is allowed as a call, but the window stops at 465 by 550.
        p.dialog.resize(100, 100);
        EXPECT_GE(p.dialog.width(), 465);
        EXPECT_GE(p.dialog.height(), 550);
    });
}

} // namespace
