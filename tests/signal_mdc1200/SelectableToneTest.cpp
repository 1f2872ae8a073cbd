// The selectable tone lists: cell texts and what each edit stores (model), then the dialog driven by keys,
// cells, the picker and the clipboard, checked by image bytes.
#include "signal/mdc1200/ui/SelectableToneDlg.h"

#include "help/HelpTopicTable.h"
#include "image/SelectableToneItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/PageTestSupport.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"
#include "shareui/FakeProfileStore.h"
#include "signal/mdc1200/SelectableToneCells.h"
#include "support/ActiveWindow.h"
#include "zone/ZoneGridDriver.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace page_test;

// Checks the tone lists at two levels. The model tests edit one cell of an image through the cell
// functions and read it back as text or as stored type and value. The dialog tests go through Run,
// which opens the dialog modally, hands its grid to a lambda and closes it with a chosen answer;
// the stored result is then read from the image. Columns are grid columns, shared by both levels,
// but rows differ: the image counts entries from 0 and the grid has two heading rows, so entry 1
// is grid row 3.
constexpr int kADecode = 2, kAEncode = 3, kBTag = 4, kBDecode = 5, kBEncode = 6, kATag = 1;

// An image whose lists hold no tones and blank tags.
std::unique_ptr<RadioImage> ToneImage()
{
    // With zero bytes a tone reads as type 0, which its cell shows as "------". The tags need the
    // loop below, because a blank tag is eight spaces and not zeros.
    auto image = MakeBlankImage(0x00);
    for (int entry = 0; entry < kSelectableToneEntryCount; ++entry) {
        SetSelectableToneATag(image->data(), entry, "");
        SetSelectableToneBTag(image->data(), entry, "");
    }
    return image;
}

// Returns the texts in the order the columns are given, so one comparison covers a decode cell and
// its encode cell and a failure prints both.
std::vector<std::string> Cells(const Byte* image, int entry, std::initializer_list<int> columns)
{
    std::vector<std::string> texts;
    for (int column : columns)
        texts.push_back(FormatToneCell(image, column, entry));
    return texts;
}

using Texts = std::vector<std::string>;

TEST(SelectableToneCells, SpaceStepsTheKindOfDecodeAndEncodeTogether)
{
    auto image = ToneImage();
    // The image is kept between rounds, so each step starts from the kind the last one left: none,
    // then the first frequency, then the first DCS code, then none again.
    const Texts expected[] = {{"C-67.0", "C-67.0"}, {"D-023N", "D-023N"}, {"------", "------"}};
    for (const Texts& texts : expected) {
        EXPECT_TRUE(CycleToneType(image->data(), kADecode, 0));
        EXPECT_EQ(Cells(image->data(), 0, {kADecode, kAEncode}), texts);
    }
    // An encode cell steps alone.
    CycleToneType(image->data(), kAEncode, 0);
    // The link runs one way only: decode carries encode along, but an encode step leaves decode at
    // "------".
    EXPECT_EQ(Cells(image->data(), 0, {kADecode, kAEncode}), (Texts{"------", "C-67.0"}));
    // A tag has no kind to step, and the call reports that by returning false.
    EXPECT_FALSE(CycleToneType(image->data(), kATag, 0));
}

TEST(SelectableToneCells, F3StepsThePolarityOfItsOwnSideOnly)
{
    auto image = ToneImage();
    // This decode edit also fills the encode cell of entry 3 with D-023N, which the first loop
    // then expects to stay put.
    CommitToneCell(image->data(), kBDecode, 3, "D-023N");
    for (const char* text : {"D-023I", "D-023B", "D-023N"}) {
        CycleDcsPolarity(image->data(), kBDecode, 3);
        EXPECT_EQ(Cells(image->data(), 3, {kBDecode, kBEncode}), (Texts{text, "D-023N"}));
    }
    // Encode has no B, so two steps bring it back to N.
    for (const char* text : {"D-023I", "D-023N"}) {
        CycleDcsPolarity(image->data(), kBEncode, 3);
        EXPECT_EQ(FormatToneCell(image->data(), kBEncode, 3), text);
    }
}

TEST(SelectableToneCells, TypedTextsAreStoredThroughTheirKind)
{
    // The stored type is 0 for none, 1 for a frequency, 2 for a normal and 3 for an inverted DCS
    // code; B is type 3 with both set. A frequency is held in tenths, so 254.1 is 2541. A DCS code
    // is held as the number its octal digits give: 777 is 7*64 + 7*8 + 7 = 511.
    struct Case {
        int column;
        const char* typed;
        const char* shown;
        const char* encodeShown; // after a decode edit
        int type, value, both;
    };
    // Frequencies are held between 60.0 and 254.1: 300 comes down to 254.1, while "C-" without a
    // number and "C-6.7.8", read as 6.7, come up to 60.0. 88.56 is 885.6 tenths and rounds to 886;
    // cutting would give 885. A decode of B gives the encode cell N, since encode cannot hold both
    // polarities.
    const Case cases[] = {
        {kBDecode, "D-754B", "D-754B", "D-754N", 3, 0754, 1},
        {kBDecode, "D-754I", "D-754I", "D-754I", 3, 0754, 0},
        {kBDecode, "C-300", "C-254.1", "C-254.1", 1, 2541, 0},
        {kBDecode, "C-88.56", "C-88.6", "C-88.6", 1, 886, 0}, // rounded, not cut
        {kBDecode, "C-", "C-60.0", "C-60.0", 1, 600, 0},
        {kBDecode, "", "------", "------", 0, 0, 0},
        {kBDecode, "C-6.7.8", "C-60.0", "C-60.0", 1, 600, 0}, // typed, read from its start
        {kBEncode, "D-777N", "D-777N", nullptr, 2, 511, 0},
    };
    for (const Case& c : cases) {
        // A new image for each case, so a value left by the case before cannot pass for this one's
        // result.
        auto image = ToneImage();
        CommitToneCell(image->data(), c.column, 5, c.typed);
        EXPECT_EQ(FormatToneCell(image->data(), c.column, 5), c.shown) << c.typed;
        // The second argument picks the list, 0 for A and 1 for B, and the last one picks decode
        // (true) or encode (false).
        const SelectableTone tone = ReadSelectableTone(image->data(), 1, 5, c.column == kBDecode);
        EXPECT_EQ(tone.type, c.type) << c.typed;
        EXPECT_EQ(tone.value, c.value) << c.typed;
        EXPECT_EQ(tone.both, c.both != 0) << c.typed;
        // Only a decode edit reaches across to the other cell, so the encode case has nullptr here
        // and skips the check.
        if (c.encodeShown != nullptr) {
            EXPECT_EQ(FormatToneCell(image->data(), kBEncode, 5), c.encodeShown) << c.typed;
        }
    }
}

TEST(SelectableToneCells, TagsFollowTheTagRuleAndPastesAreCut)
{
    auto image = ToneImage();
    CommitToneCell(image->data(), kATag, 0, "abc-1");
    // Letters are raised to capitals. Only the first five characters are compared, which leaves
    // the padding to eight out of this check.
    EXPECT_EQ(GetSelectableToneATag(image->data(), 0).substr(0, 5), "ABC-1");
    CommitToneCell(image->data(), kATag, 0, "AB#"); // pasted into the editor: '#' is refused as typed
    // The shorter text replaces the whole of "ABC-1": the rest is filled with spaces, so no old
    // characters stay behind it.
    EXPECT_EQ(GetSelectableToneATag(image->data(), 0), "AB      ");
    // Committing an empty text does clear the tag. That differs from pasting a text with no usable
    // character, which the dialog test further down expects to keep it.
    CommitToneCell(image->data(), kATag, 0, "");
    EXPECT_EQ(GetSelectableToneATag(image->data(), 0), std::string(8, ' '));
    PasteIntoToneCell(image->data(), kBTag, 7, "ABCDEFGHIJ");
    EXPECT_EQ(GetSelectableToneBTag(image->data(), 7), "ABCDEFGH");
    PasteIntoToneCell(image->data(), kAEncode, 7, "C-100.05"); // cut to the editor's 7 characters
    EXPECT_EQ(FormatToneCell(image->data(), kAEncode, 7), "C-100.0");
}

TEST(SelectableToneCells, EditorKeyFilter)
{
    // text, selStart and selLength describe the editor before the key. result is the character let
    // through, or 0 when the key is swallowed, and replaced is a whole new editor text, empty when
    // the filter supplies none.
    struct Case {
        int column;
        char key;
        const char* text;
        int selStart;
        int selLength;
        int result;
        const char* replaced;
    };
    // 'c' and 'd' swallow the key and restart the text with their prefix, wherever the caret is.
    // After that the place decides: no digit in front of the prefix, no 8 in an octal code, no
    // point straight after "C-" and no second polarity letter. 'b' is raised to 'B' for decode and
    // refused for encode. In a tag, backspace passes but tab does not.
    const Case cases[] = {
        {kADecode, 'c', "------", 0, 6, 0, "C-"}, {kADecode, 'd', "C-67.0", 1, 0, 0, "D-"},
        {kADecode, '5', "C-67.0", 0, 0, 0, ""},   {kADecode, 'b', "D-023", 5, 0, 'B', ""},
        {kAEncode, 'b', "D-023", 5, 0, 0, ""},    {kADecode, '8', "D-", 2, 0, 0, ""},
        {kADecode, '7', "D-02", 4, 0, '7', ""},   {kADecode, 'N', "D-023N", 6, 0, 0, ""},
        {kADecode, '.', "C-", 2, 0, 0, ""},       {kADecode, '.', "C-67", 4, 0, '.', ""},
        {kATag, 'a', "", 0, 0, 'A', ""},          {kATag, '#', "", 0, 0, 0, ""},
        {kATag, '\t', "", 0, 0, 0, ""},           {kATag, '\b', "", 0, 0, '\b', ""},
    };
    for (const Case& c : cases) {
        const ToneKeyResult result = FilterToneCellKey(c.column, c.key, c.text, c.selStart, c.selLength);
        EXPECT_EQ(result.key, c.result) << c.column << " '" << c.key << "' in " << c.text;
        EXPECT_EQ(result.editText, c.replaced) << c.column << " '" << c.key << "' in " << c.text;
    }
}

// --- The dialog -------------------------------------------------------------------------------------------

class SelectableToneDlgTest : public ::testing::Test {
protected:
    using Act = std::function<void(CSelectableToneDlg& dialog, CVSFlexGrid& grid)>;

    // Opens the dialog on the fixture's image, runs act while it is up and returns what DoModal
    // gives back. Edits belong in act; checks on the image belong after Run, once the answer has
    // been carried out.
    int Run(int answer, const Act& act)
    {
        CSelectableToneDlg dialog(image->data());
        // Has to exist before DoModal, which does not return until something answers the form.
        ScopedModalResponder responder(ModalKind::Dialog, kSelectableToneFormId, [&](const ModalRequest&) {
            act(dialog, dialog.Grid());
            return answer;
        });
        return dialog.DoModal();
    }

    static void Press(CVSFlexGrid& grid, int row, int column, Qt::Key key)
    {
        // The grid acts on its current cell, so that is set first. Space also needs the row
        // selected, which GoToCell has to leave it.
        zone_test::GoToCell(grid, row, column);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent straight to the grid and handled before the call returns, so the cell can be read
        // on the next line whatever widget has the focus.
        QApplication::sendEvent(&grid, &press);
    }

    FakeProfileStore settings;
    // GoogleTest builds a new fixture for each test, so every dialog test starts from its own
    // empty lists.
    std::unique_ptr<RadioImage> image = ToneImage();
};

TEST_F(SelectableToneDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateSelectableToneDlg);
}

// OK re-stores nothing: an encode tone set apart from its decode tone survives it.
TEST_F(SelectableToneDlgTest, AnEncodeToneSetApartSurvivesOk)
{
    Run(kIdOk, [](CSelectableToneDlg&, CVSFlexGrid& grid) {
        // The order matters: the decode edit fills encode with D-023N, and only the later edit
        // sets encode apart. If OK stored the decode cell again the same way, encode would fall
        // back to D-023N and the check after Run would fail.
        EXPECT_TRUE(zone_test::TypeInCell(grid, 2, kADecode, "D-023N"));
        EXPECT_EQ(grid.TextMatrix(2, kAEncode), "D-023N");
        EXPECT_TRUE(zone_test::TypeInCell(grid, 2, kAEncode, "C-100.0"));
        // Left open at OK: the editor's text is stored as typed.
        zone_test::GoToCell(grid, 3, kBEncode);
        grid.EditCell();
        grid.SetEditText("C-88.5");
    });
    EXPECT_EQ(FormatToneCell(image->data(), kADecode, 0), "D-023N");
    EXPECT_EQ(FormatToneCell(image->data(), kAEncode, 0), "C-100.0");
    EXPECT_EQ(FormatToneCell(image->data(), kBEncode, 1), "C-88.5");
}

TEST_F(SelectableToneDlgTest, KeysStepKindsAndPolarityAndEnterNeverCloses)
{
    const int result = Run(kIdCancel, [](CSelectableToneDlg&, CVSFlexGrid& grid) {
        grid.setFocus();
        Press(grid, 2, kADecode, Qt::Key_Space);
        EXPECT_EQ(grid.TextMatrix(2, kADecode), "C-67.0");
        EXPECT_EQ(grid.TextMatrix(2, kAEncode), "C-67.0");
        // The second Space takes both cells to D-023N; F3 then turns only the decode cell to I.
        Press(grid, 2, kADecode, Qt::Key_Space);
        Press(grid, 2, kADecode, Qt::Key_F3);
        EXPECT_EQ(grid.TextMatrix(2, kADecode), "D-023I");
        EXPECT_EQ(grid.TextMatrix(2, kAEncode), "D-023N");
        // Enter on a cell without a tone does nothing, and never presses OK.
        Press(grid, 5, kBDecode, Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(5, kBDecode), "------");
        // Space steps every selected row.
        zone_test::SelectSlots(grid, {4, 6});
        // Slots count from 0 below the headings, so 4 and 6 are grid rows 6 and 8. Only the column
        // is moved here, because going through Press would call GoToCell and could replace the
        // selection.
        grid.SetCol(kBDecode);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QApplication::sendEvent(&grid, &space);
        EXPECT_EQ(grid.TextMatrix(6, kBDecode), "C-67.0");
        // The row between the two stays empty: the selection is a set of rows, not a range.
        EXPECT_EQ(grid.TextMatrix(7, kBDecode), "------");
        EXPECT_EQ(grid.TextMatrix(8, kBDecode), "C-67.0");
    });
    // Cancel is the responder's own answer, so the Return pressed above did not end the dialog
    // with OK.
    EXPECT_EQ(result, kIdCancel);
}

TEST_F(SelectableToneDlgTest, PickerTakesTheDecodeCodeAndKindToEncode)
{
    // Decode goes first because its edit also writes encode; in the other order D-023N would be
    // lost.
    CommitToneCell(image->data(), kADecode, 1, "C-67.0");
    CommitToneCell(image->data(), kAEncode, 1, "D-023N"); // set apart
    std::string caption;
    // Answers the picker, which opens while the dialog's own responder from Run is still at work.
    // Both have to be alive together.
    ScopedModalResponder picker(ModalKind::Dialog, kPopupDialogId, [&](const ModalRequest& request) {
        caption = request.controls->window()->windowTitle().toStdString();
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcPopupList), 0); // 67.0, the stored tone
        request.controls->SelectDlgItemString(kIdcPopupList, "100.0");
        return kIdOk;
    });
    Run(kIdOk, [](CSelectableToneDlg&, CVSFlexGrid& grid) {
        grid.setFocus();
        Press(grid, 3, kADecode, Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(3, kAEncode), "C-100.0");
    });
    // The caption is filled in only when the picker opens, so this also fails if Return never
    // brought it up.
    EXPECT_EQ(caption, "CTCSS Frequency(Decode)");
    EXPECT_EQ(ReadSelectableTone(image->data(), 0, 1, true).value, 1000);
    const SelectableTone encode = ReadSelectableTone(image->data(), 0, 1, false);
    // Encode held a DCS code before, so its kind has to change along with the value; the value
    // alone would not show a kind left behind.
    EXPECT_EQ(encode.type, 1);
    EXPECT_EQ(encode.value, 1000);
}

TEST_F(SelectableToneDlgTest, CopyAndPasteACell)
{
    CommitToneCell(image->data(), kBDecode, 0, "D-754I");
    Run(kIdOk, [](CSelectableToneDlg& dialog, CVSFlexGrid& grid) {
        zone_test::GoToCell(grid, 2, kBDecode);
        dialog.OnEditCopy();
        EXPECT_EQ(GetClipboardText(), "D-754I");
        // The source is list B and the target list A, entry 7 on row 9. The paste acts as a typed
        // decode edit, so encode follows it here too.
        zone_test::GoToCell(grid, 9, kADecode);
        dialog.OnEditPaste();
        EXPECT_EQ(grid.TextMatrix(9, kAEncode), "D-754I");
    });
    EXPECT_EQ(FormatToneCell(image->data(), kADecode, 7), "D-754I");
}

// A pasted tone that typing could not give is refused: the cell and the image keep the tone.
TEST_F(SelectableToneDlgTest, PastedTonesNoTypingHoldsWriteNothing)
{
    CommitToneCell(image->data(), kADecode, 0, "C-88.5");
    CommitToneCell(image->data(), kBDecode, 0, "D-023N");
    // A full copy, because the loops below read decode cells only; comparing all bytes at the end
    // also covers the encode cells and the other entries.
    const RadioImage before = *image;
    Run(kIdOk, [](CSelectableToneDlg& dialog, CVSFlexGrid& grid) {
        // The first four are forms a general number parser may accept, such as exponents, infinity
        // and not-a-number. The others have a space before the number, text after it, or no kind
        // prefix.
        for (const char* text : {"C-1e10", "C-1E2", "C-inf", "C-nan", "C- 88.5", "C-88.5Hz", "hello"}) {
            CopyTextToClipboard(text);
            zone_test::GoToCell(grid, 2, kADecode);
            dialog.OnEditPaste();
            EXPECT_EQ(grid.TextMatrix(2, kADecode), "C-88.5") << text;
        }
        // A hexadecimal number, a digit that is not octal, and a letter that is no polarity.
        for (const char* text : {"D-0x1", "D-029N", "D-023X"}) {
            CopyTextToClipboard(text);
            zone_test::GoToCell(grid, 2, kBDecode);
            dialog.OnEditPaste();
            EXPECT_EQ(grid.TextMatrix(2, kBDecode), "D-023N") << text;
        }
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

// A TAG takes the characters of its own set whether typed or pasted, and refuses the others: a paste (into
// the cell or its open editor) stores what typing the same text stores, and a paste typing would leave empty
// keeps the tag.
TEST_F(SelectableToneDlgTest, APastedTagStoresWhatTypingItStores)
{
    enum class Entry { Typed, Pasted, PastedInEditor };
    // Entries 2 and 6 are grid rows 4 and 8, the two rows below whose paste holds no character a
    // tag takes.
    SetSelectableToneBTag(image->data(), 2, "FIRE");
    SetSelectableToneBTag(image->data(), 6, "POLICE");
    const struct {
        int row;
        int column;
        Entry entry;
        const char* text;
        const char* inEditor; // what the open editor shows after the paste, as typing shows it
    } entries[] = {
        {2, kATag, Entry::Typed, "x!y?z.w", ""},
        {3, kATag, Entry::Pasted, "x!y?z.w", ""},
        {4, kATag, Entry::PastedInEditor, "x!y?z.w", "XYZW"},
        {5, kBTag, Entry::Pasted, "ab-cd:efghij", ""},
        {4, kBTag, Entry::Pasted, "!?.#\n", ""},
        {8, kBTag, Entry::PastedInEditor, "!?.#", "POLICE"},
        // More than eight characters taken among refused ones: the first eight taken, as typing keeps them.
        {5, kATag, Entry::Typed, "x!y?z.w!abcd", ""},
        {6, kATag, Entry::Pasted, "x!y?z.w!abcd", ""},
        {7, kATag, Entry::PastedInEditor, "x!y?z.w!abcd", "XYZWABCD"},
    };
    Run(kIdOk, [&](CSelectableToneDlg& dialog, CVSFlexGrid& grid) {
        // Keys go to whatever has the focus from here on, so the window has to be shown and active
        // first.
        EXPECT_TRUE(ShowActive(dialog));
        grid.setFocus();
        for (const auto& entry : entries) {
            zone_test::GoToCell(grid, entry.row, entry.column);
            // A failed ASSERT leaves only this lambda; Run still closes the dialog and the checks
            // after it still run.
            ASSERT_TRUE(CopyTextToClipboard(entry.text));
            // Return on a tag cell opens its editor. Without it the focus stays on the grid, and
            // Ctrl+V below pastes into the cell instead.
            if (entry.entry != Entry::Pasted)
                PressKeyOnFocus(Qt::Key_Return);
            if (entry.entry == Entry::Typed)
                TypeOnFocus(entry.text);
            else
                PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
            if (entry.entry == Entry::PastedInEditor) {
                const auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(editor, nullptr);
                // Trimmed because a stored tag may come into the editor padded with spaces, as
                // "POLICE" would.
                EXPECT_EQ(editor->text().trimmed().toStdString(), entry.inEditor) << entry.text;
            }
            if (entry.entry != Entry::Pasted)
                PressKeyOnFocus(Qt::Key_Return);
        }
        EXPECT_EQ(grid.TextMatrix(3, kATag), "XYZW    ");
        EXPECT_EQ(grid.TextMatrix(4, kBTag), "FIRE    ");
    });
    // Rows 2, 3 and 4 took the same text typed, pasted and pasted in the editor, and have to end
    // up equal. Rows 5 to 7 repeat this with the longer text.
    for (int entry : {0, 1, 2})
        EXPECT_EQ(GetSelectableToneATag(image->data(), entry), "XYZW    ") << entry;
    for (int entry : {3, 4, 5})
        EXPECT_EQ(GetSelectableToneATag(image->data(), entry), "XYZWABCD") << entry;
    // '-' and ':' belong to the tag set and count towards the eight, so "ab-cd:efghij" ends at F.
    EXPECT_EQ(GetSelectableToneBTag(image->data(), 3), "AB-CD:EF");
    EXPECT_EQ(GetSelectableToneBTag(image->data(), 2), "FIRE    ");
    EXPECT_EQ(GetSelectableToneBTag(image->data(), 6), "POLICE  ");
}

// F1 on a cell of the shown dialog, also with the cell's editor open, opens its column's page.
TEST_F(SelectableToneDlgTest, F1OpensTheCurrentColumnsPage)
{
    std::vector<int> opened;
    // Topics are looked up in the real table, but showing one only records its id, so no help
    // window opens.
    SetHelpHooks({.hasTopic = [](int topicId) { return HasHelpTopic(topicId); },
                  .showTopic = [&opened](QWidget*, int topicId) { opened.push_back(topicId); }});
    struct Case {
        int column;
        bool editing;
        const char* page;
    };
    const Case cases[] = {
        {kATag, false, R"(rd482\Signal\ST\SELECTABLETONETAG.htm)"},
        {kADecode, false, R"(rd482\Signal\ST\DECODETONE.htm)"},
        {kAEncode, false, R"(rd482\Signal\ST\ENCODETONE.htm)"},
        {kBTag, true, R"(rd482\Signal\ST\SELECTABLETONETAG.htm)"},
        {kBDecode, false, R"(rd482\Signal\ST\DECODETONE.htm)"},
        {kBEncode, true, R"(rd482\Signal\ST\ENCODETONE.htm)"},
    };
    Run(kIdCancel, [&](CSelectableToneDlg& dialog, CVSFlexGrid& grid) {
        ASSERT_TRUE(ShowActive(dialog));
        grid.setFocus();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.column);
            zone_test::GoToCell(grid, 3, c.column);
            if (c.editing) {
                PressKeyOnFocus(Qt::Key_F2);
                ASSERT_NE(grid.EditWindow(), 0);
            }
            // Emptied for each case, so the size check below counts the calls of this one key
            // press.
            opened.clear();
            PressKeyOnFocus(Qt::Key_F1);
            std::string page;
            ASSERT_EQ(opened.size(), 1u);
            // The two lists share their pages, so the path cannot tell an A column from a B
            // column; the id, built from the column, can.
            EXPECT_EQ(opened.front(), MakeTextId(c.column, kSelectableToneFormId, kIdcSelectableToneGrid));
            EXPECT_TRUE(FindHelpTopicPath(opened.front(), page));
            EXPECT_EQ(page, c.page);
            if (c.editing)
                PressKeyOnFocus(Qt::Key_Escape);
        }
    });
    // The hook refers to the local vector, so it has to go before the test returns. A failed
    // ASSERT inside the lambda still gets here.
    SetHelpHooks({});
}

TEST_F(SelectableToneDlgTest, PrintsTheListsUnderSpanningTitles)
{
    CommitToneCell(image->data(), kATag, 0, "FIRE");
    CSelectableToneDlg dialog(image->data());
    // Printed without being shown: the lists come from the image passed to GetHtml.
    PrintableScreen& screen = dialog;
    // Starts as true, so the check below proves that GetHtml itself reported no further page.
    bool more = true;
    const std::string html = screen.GetHtml(image->data(), &more, true);
    EXPECT_FALSE(more);
    EXPECT_NE(html.find("[Selectable Tone]"), std::string::npos);
    // Each title spans the three columns of its list: tag, decode and encode.
    EXPECT_NE(html.find("colspan=\"3\" class=\"borderless\">Selectable Tone A</th>"), std::string::npos)
        << html;
    EXPECT_NE(html.find("colspan=\"3\" class=\"borderless\">Selectable Tone B</th>"), std::string::npos);
    EXPECT_NE(html.find("FIRE"), std::string::npos);
}

} // namespace
