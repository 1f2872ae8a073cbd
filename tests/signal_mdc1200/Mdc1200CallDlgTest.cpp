// The MDC1200 call list dialog driven as a person would: the type list, the Call ID and TAG editors, ticks
// on selected rows, row copy and paste, the Basic setup type; OK and Cancel checked by image bytes; its
// print in chunks of 50 calls, and an offscreen grab.

#include "signal/mdc1200/ui/Mdc1200CallDlg.h"

#include "Mdc1200GridFixture.h"

#include "channel/SetupType.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/LanguageText.h"
#include "share/TagTextCases.h"
#include "share/ui/PageSupport.h"
#include "support/ActiveWindow.h"
#include "support/TestHooks.h"
#include "support/TypingKeys.h"

#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>

using namespace mdc_test;

namespace {

// Drives the grid through calls numbered from 0, which Mdc1200CallRow turns into grid rows below
// the header. It only refers to the dialog, so it must not be kept after the modal run ends.
struct CallPerson {
    CMDC1200CallDlg& dialog;
    CVSFlexGrid& grid() { return dialog.Grid(); }
    // Moves the current cell only. The selected rows are separate state, so tests that tick or
    // paste also call Select.
    void Go(int call, int column)
    {
        grid().SetRow(Mdc1200CallRow(call));
        grid().SetCol(column);
    }
    void Select(std::initializer_list<int> calls)
    {
        // Every call row is cleared first, since rows left selected from an earlier step would
        // also be changed by the next tick or paste.
        for (int row = kMdc1200CallFirstRow; row <= kMdc1200CallLastRow; ++row)
            grid().SetIsSelected(row, false);
        for (int call : calls)
            grid().SetIsSelected(Mdc1200CallRow(call), true);
    }
    void Key(int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
        // The event goes straight to the grid, whatever widget has the focus, and is handled
        // before sendEvent returns. Tests about editor keys use PressKeyOnFocus instead.
        QCoreApplication::sendEvent(&grid(), &press);
    }
    // Opens the cell's editor by Enter and stores the text; false when no editor opened.
    bool Enter(int call, int column, const std::string& text)
    {
        Go(call, column);
        Select({call});
        Key(Qt::Key_Return);
        // Read-only cells, such as the ID of an ALL Call, end here, which lets tests use the
        // result to check that a cell is locked.
        if (grid().EditWindow() == 0)
            return false;
        // The text is set as a whole instead of typed, so what is tested is the clean-up when
        // editing finishes: "new" becomes "NEW" padded to eight characters.
        grid().SetEditText(text);
        grid().FinishEditing();
        return true;
    }
    std::string Text(int call, int column) { return grid().TextMatrix(Mdc1200CallRow(call), column); }
};

// Each call loads a new dialog from the image, so a later run sees only what an earlier one stored
// with OK. The edit runs inside DoModal, after the grid has received the focus and pending events
// are handled.
int RunCalls(RadioImage& image, const std::function<void(CallPerson&)>& edit, int answer = kIdOk)
{
    CMDC1200CallDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, CMDC1200CallDlg::kDialogId, [&](const ModalRequest&) {
        CallPerson person{dialog};
        dialog.activateWindow();
        dialog.Grid().setFocus();
        QApplication::processEvents();
        edit(person);
        return answer;
    });
    return dialog.DoModal();
}

class Mdc1200CallDlgTest : public ::testing::Test {
protected:
    // The zero fill matters: flags and system bits are stored inverted, so every call starts with
    // all its boxes ticked and as an Individual call.
    Mdc1200CallDlgTest() : image(MakeBlankImage(0x00))
    {
        SetRadio(*image, kProductMobile, true);
        // Setup type "1" shows all sixteen system columns; tests of the Basic layout set the entry
        // to "0" before opening the dialog.
        settings.values[{kSetupTypeSection, kMdc1200SetupTypeEntry}] = "1";
        // Gives each call its own ID, one above its index: call index 2 holds 0003 and the last
        // one 0080. Call index 1 is then turned into an ALL Call with ID FFFF.
        for (int call = 0; call < kMdc1200CallCount; ++call) {
            (*image)[CallRecordAt(call, 1)] = static_cast<Byte>(call + 1);
            SetMdc1200CallTag(image->data(), call, "CALL");
        }
        (*image)[CallRecordAt(1, 2)] = 2 << 5; // ALL Call
        (*image)[CallRecordAt(1, 0)] = (*image)[CallRecordAt(1, 1)] = 0xFF;
    }
    // Runs after failed tests too, so a tag rule switched by one test does not carry over into the
    // next.
    ~Mdc1200CallDlgTest() override { RestoreLocalizedTables(); }

    ScopedTestHooks hooks;
    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image;
};

TEST_F(Mdc1200CallDlgTest, CancelDropsEveryEdit)
{
    const RadioImage before = *image;
    RunCalls(
        *image, [](CallPerson& p) { EXPECT_TRUE(p.Enter(0, kCallColType, "Group")); }, kIdCancel);
    EXPECT_EQ(*image, before);
}

TEST_F(Mdc1200CallDlgTest, EditsReachExactlyTheirBytes)
{
    const RadioImage before = *image;
    RunCalls(*image, [](CallPerson& p) {
        EXPECT_FALSE(p.Enter(1, kCallColId, "1234")); // ALL Call: grey, no editor
        EXPECT_EQ(p.grid().CellRangeProperty(kGridCellBackColor, Mdc1200CallRow(1), kCallColId,
                                             Mdc1200CallRow(1), kCallColId),
                  0xAAAAAA);
        // Changing the type is what unlocks the ID cell, so the same edit that was refused above
        // now succeeds. The order of these two steps matters.
        EXPECT_TRUE(p.Enter(1, kCallColType, "Individual"));
        EXPECT_TRUE(p.Enter(1, kCallColId, "abcd"));
        EXPECT_EQ(p.Text(1, kCallColId), "ABCD");
        // Switching to Group puts E in the first digit at once, so 0003 becomes E003. The editor
        // then takes the other three digits, and "123" is stored as E123.
        EXPECT_TRUE(p.Enter(2, kCallColType, "Group"));
        EXPECT_EQ(p.Text(2, kCallColId), "E003");
        EXPECT_TRUE(p.Enter(2, kCallColId, "123"));
        EXPECT_EQ(p.Text(2, kCallColId), "E123");
        EXPECT_TRUE(p.Enter(3, kCallColTag, "new"));
        EXPECT_EQ(p.Text(3, kCallColTag), "NEW     ");
        // The current column chooses the system and the selection chooses the calls, so one press
        // of Space changes both rows. System 9 is bit 0 of byte 4, which goes from 0x00 to 0x01.
        p.Go(4, kCallColFirstSystem + 8);
        p.Select({4, 5});
        p.Key(Qt::Key_Space); // system 9 of calls 5 and 6: ticked (bit 0) -> clear
    });
    // The expected image starts from the bytes before the edits, so a byte changed by accident
    // anywhere fails the comparison as well.
    RadioImage expected = before;
    expected[CallRecordAt(1, 0)] = 0xAB;
    expected[CallRecordAt(1, 1)] = 0xCD;
    // The type is held in bits 6-5: the ALL Call value 2 gives way to 0 for Individual, and below,
    // Group is 1, so the byte becomes 0x20.
    expected[CallRecordAt(1, 2)] = 0x00;
    expected[CallRecordAt(2, 0)] = 0xE1;
    expected[CallRecordAt(2, 1)] = 0x23;
    expected[CallRecordAt(2, 2)] = 1 << 5;
    SetMdc1200CallTag(expected.data(), 3, "NEW");
    expected[CallRecordAt(4, 4)] = 0x01;
    expected[CallRecordAt(5, 4)] = 0x01;
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
}

// In the shown, active dialog: Enter opens the cell's editor, Escape and Enter close it with the current cell
// where it was, Tab stays in it, and Up/Down step the type list until Enter takes the choice.
TEST_F(Mdc1200CallDlgTest, EditorKeysLeaveTheCurrentCellInTheActiveDialog)
{
    RunCalls(*image, [](CallPerson& p) {
        // The focus widget exists only in an active window. The assertion leaves just this lambda;
        // the dialog still closes normally afterwards.
        ASSERT_TRUE(ShowActive(p.dialog));
        p.grid().setFocus();
        // Holds after every way of closing the editor: no editor left, the same cell current and
        // the focus back on the grid, so that the next key press works there.
        const auto expectCurrent = [&p](int column) {
            EXPECT_EQ(p.grid().EditWindow(), 0);
            EXPECT_EQ(p.grid().Row(), Mdc1200CallRow(3));
            EXPECT_EQ(p.grid().Col(), column);
            EXPECT_EQ(QApplication::focusWidget(), &p.grid());
        };
        const std::string tag = p.Text(3, kCallColTag);
        p.Go(3, kCallColTag);
        PressKeyOnFocus(Qt::Key_Return);
        ASSERT_NE(p.grid().EditWindow(), 0);
        TypeOnFocus("ab");
        PressKeyOnFocus(Qt::Key_Tab);
        EXPECT_NE(p.grid().EditWindow(), 0) << "Tab is swallowed";
        PressKeyOnFocus(Qt::Key_Escape);
        EXPECT_EQ(p.Text(3, kCallColTag), tag);
        expectCurrent(kCallColTag);
        PressKeyOnFocus(Qt::Key_Return);
        TypeOnFocus("ab");
        PressKeyOnFocus(Qt::Key_Return);
        EXPECT_EQ(p.Text(3, kCallColTag), "AB      ");
        expectCurrent(kCallColTag);

        p.Go(3, kCallColType);
        PressKeyOnFocus(Qt::Key_Return);
        ASSERT_NE(p.grid().EditWindow(), 0);
        // Remembered so that the check proves the arrows moved the choice, without tying the test
        // to the order of the types.
        const std::string first = p.grid().EditText();
        PressKeyOnFocus(Qt::Key_Down);
        ASSERT_NE(p.grid().EditWindow(), 0) << "stepping takes no choice";
        PressKeyOnFocus(Qt::Key_Down);
        const std::string chosen = p.grid().EditText();
        EXPECT_NE(chosen, first);
        PressKeyOnFocus(Qt::Key_Return);
        EXPECT_EQ(p.Text(3, kCallColType), chosen);
        expectCurrent(kCallColType);
    });
}

TEST_F(Mdc1200CallDlgTest, BasicShowsOneSystemColumnAndRowPasteKeepsTheHiddenOnes)
{
    settings.values[{kSetupTypeSection, kMdc1200SetupTypeEntry}] = "0";
    (*image)[CallRecordAt(0, 4)] = 0xFE; // of systems 9-16, call 1 belongs to system 9 only
    RunCalls(*image, [](CallPerson& p) {
        EXPECT_EQ(p.grid().TextMatrix(0, kCallColFirstSystem), "Sys");
        EXPECT_FALSE(p.grid().ColHidden(kCallColFirstSystem));
        EXPECT_TRUE(p.grid().ColHidden(kCallColFirstSystem + 1));
        p.Go(0, 0);
        p.Select({0, 1});
        p.dialog.OnEditCopy();
        const std::string text = GetClipboardText();
        // Two rows with 22 tabs each make 23 columns per row, so the hidden system columns are
        // copied too. A ticked box is copied as "v".
        EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 44);
        EXPECT_EQ(text.substr(0, 20), "1\tIndividual\t0001\tv\t");
        // Only one row is selected for two copied lines: the second line goes into the row below.
        p.Go(10, 0);
        p.Select({10});
        p.dialog.OnEditPaste();
        EXPECT_EQ(p.Text(10, kCallColId), "0001");
        EXPECT_EQ(p.Text(11, kCallColType), "ALL Call");
        EXPECT_EQ(p.Text(11, kCallColId), "FFFF");
    });
    // Before the paste this byte was 0x00. Getting 0xFE shows that the hidden columns of systems
    // 10 to 16 were pasted and stored, although Basic shows only one system column.
    EXPECT_EQ((*image)[CallRecordAt(10, 4)], 0xFE);
    EXPECT_EQ((*image)[CallRecordAt(11, 2)], 2 << 5);
}

// The TAG cell shows the radio's letters under the active rule; typed and pasted letters reach the image at
// OK as the rule's radio codes.
TEST_F(Mdc1200CallDlgTest, TagShowsAndStoresTheRadioLettersOfTheActiveRule)
{
    constexpr int kCall = 5;
    // Every step is a complete dialog run closed with OK, because the shared cases compare the tag
    // bytes in the image, not the cell.
    const auto edit = [this](const std::function<void(CallPerson&)>& step) {
        RunCalls(*image, [&](CallPerson& p) {
            p.Go(kCall, kCallColTag);
            p.Select({kCall});
            step(p);
        });
    };
    // The shared cases get a way to find the stored bytes, read the cell, type and paste. Reading
    // closes with Cancel, so looking at the tag cannot rewrite it.
    tag_text_cases::ExpectTagPlaceShowsAndStoresTheRadioLetters(
        {"MDC1200 call grid", [this] { return image->data() + CallRecordAt(kCall, 0x10); },
         [this] {
             std::string shown;
             RunCalls(
                 *image, [&](CallPerson& p) { shown = p.Text(kCall, kCallColTag); }, kIdCancel);
             return shown;
         },
         [edit](const std::string& text) {
             edit([&](CallPerson& p) { TypeIntoCurrentCell(p.grid(), text); });
         },
         [edit](const std::string& text) {
             edit([&](CallPerson& p) {
                 ASSERT_TRUE(CopyTextToClipboard(text));
                 p.dialog.OnEditPaste();
             });
         }});
}

TEST_F(Mdc1200CallDlgTest, PrintsThreeChunksUnderTheMergedHeader)
{
    settings.values[{kSetupTypeSection, kMdc1200SetupTypeEntry}] = "0";
    CMDC1200CallDlg dialog(image->data());
    PrintableScreen& screen = dialog;
    std::vector<std::string> chunks;
    bool more = true;
    for (bool first = true; more; first = false) {
        // Has to be reset before each call: the loop goes on only when GetHtml sets it again to
        // announce another chunk.
        more = false;
        chunks.push_back(screen.GetHtml(image->data(), &more, first));
    }
    ASSERT_EQ(chunks.size(), 3U);
    const auto count = [](const std::string& html, const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = html.find(what); at != std::string::npos; at = html.find(what, at + 1))
            ++n;
        return n;
    };
    // Data rows start with a td cell, while the header uses th, so this counts calls alone: 50 +
    // 50 + 28 = 128.
    EXPECT_EQ(count(chunks[0], "<tr><td>"), 50U);
    EXPECT_EQ(count(chunks[1], "<tr><td>"), 50U);
    EXPECT_EQ(count(chunks[2], "<tr><td>"), 28U);
    EXPECT_NE(chunks[0].find("[MDC1200 Call]"), std::string::npos);
    EXPECT_EQ(chunks[1].find("[MDC1200 Call]"), std::string::npos);
    // The title appears only once, but the column header is repeated in each chunk so that every
    // part can be read alone.
    for (const std::string& chunk : chunks)
        EXPECT_NE(chunk.find("class=\"borderless\">Sys</th>"), std::string::npos) << chunk.substr(0, 800);
    EXPECT_NE(chunks[0].find("rowspan=\"2\" class=\"borderless\">Call<BR>Type"), std::string::npos);
    EXPECT_NE(chunks[0].find("<td>CALL"), std::string::npos);
}

} // namespace
