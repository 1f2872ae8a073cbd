// The call list model on a memory grid: call types and ID formatting and colouring, inverted flags and
// system bits, the TAG rule, cells whose value has no row, column visibility; and the row text helpers and
// the header span plan both MDC1200 grids print with.

#include "Mdc1200GridFixture.h"

#include "share/GridColumn.h"
#include "signal/mdc1200/Mdc1200CallGrid.h"
#include "signal/mdc1200/Mdc1200SystemGridText.h"

#include <gtest/gtest.h>

#include <memory>

using namespace mdc_test;

namespace {

// Tests the list model without a dialog: SetCall or raw bytes prepare the image, Load fills the
// memory grid, and WriteToImage takes the cells back. Prepare the image before Load, since the
// model's cells come from that moment.
class CallGridTest : public ::testing::Test {
protected:
    CallGridTest() : image(MakeBlankImage(0x00)) {}

    // Has to come before Type and any use of the model pointer, which is empty until then. A new
    // model is made each time over the same grid.
    MDC1200CallGrid& Load()
    {
        model = std::make_unique<MDC1200CallGrid>(grid);
        model->LoadFromImage(image->data());
        return *model;
    }
    std::string Cell(int call, int column) const { return grid.CellText(Mdc1200CallRow(call), column); }
    int IdColour(int call) const { return grid.fore[grid.At(Mdc1200CallRow(call), kCallColId)]; }
    void Type(int call, int column, const std::string& text)
    {
        // Stands in for a finished editor: the text is put in the cell raw, and AfterEdit then
        // applies the ID or TAG rule to it.
        grid.SetCellText(Mdc1200CallRow(call), column, text);
        model->AfterEdit(Mdc1200CallRow(call), column);
    }
    // The ID is stored with its high byte first. The third byte is replaced whole, so callers pass
    // the type together with the flag and ring tone bits.
    void SetCall(int call, int id, int byte2)
    {
        (*image)[CallRecordAt(call, 0)] = static_cast<Byte>(id >> 8);
        (*image)[CallRecordAt(call, 1)] = static_cast<Byte>(id);
        (*image)[CallRecordAt(call, 2)] = static_cast<Byte>(byte2);
    }

    std::unique_ptr<RadioImage> image;
    // Declared before the model that works on it, so the model is destroyed first.
    MemoryMdcGrid grid{kMdc1200CallRows, kMdc1200CallCols, kMdc1200CallFixedRows};
    std::unique_ptr<MDC1200CallGrid> model;
};

TEST_F(CallGridTest, IdsFollowTheirCallTypeAndOutOfRangeIdsShowRed)
{
    struct Case {
        int id;
        int type; // bits 6-5 of byte 2
        std::string shown;
        int colour;
        int stored;
    };
    // An Individual ID out of range is only coloured red and stored as it is, like E001. A Group
    // ID keeps its low three digits behind an E, so 1234 becomes E234, and an ALL Call is FFFF
    // whatever was stored.
    const Case cases[] = {
        {0xABCD, 0, "ABCD", kCallIdBlack, 0xABCD}, {0xE001, 0, "E001", kCallIdRed, 0xE001},
        {0x0000, 0, "0000", kCallIdRed, 0x0000},   {0x1234, 1, "E234", kCallIdBlack, 0xE234},
        {0x0000, 1, "E000", kCallIdRed, 0xE000},   {0x0012, 2, "FFFF", kCallIdBlack, 0xFFFF},
    };
    for (int call = 0; call < 6; ++call)
        SetCall(call, cases[call].id, cases[call].type << 5);
    // No cell is edited between loading and writing, so the corrected Group and ALL Call IDs reach
    // the image on a plain save.
    Load().WriteToImage(image->data());
    for (int call = 0; call < 6; ++call) {
        SCOPED_TRACE(call);
        EXPECT_EQ(Cell(call, kCallColId), cases[call].shown);
        EXPECT_EQ(IdColour(call), cases[call].colour);
        EXPECT_EQ(GetFlashItem(call, kMdc1200CallId, image->data(), kMdc1200RecordStride),
                  cases[call].stored);
    }
    // Locking follows the call type, not the colour: the red Group ID stays editable so that it
    // can be corrected.
    EXPECT_FALSE(model->IsCellEditable(Mdc1200CallRow(5), kCallColId));
    EXPECT_TRUE(model->IsCellEditable(Mdc1200CallRow(4), kCallColId));
}

TEST_F(CallGridTest, AllCallIdCannotBeTypedOrPastedUntilTheTypeChanges)
{
    SetCall(0, 0xFFFF, 2 << 5);
    Load();
    const int row = Mdc1200CallRow(0);
    // A filter result of 0 means that the key is dropped; otherwise the result is the character to
    // insert.
    EXPECT_EQ(model->FilterEditKey(row, kCallColId, '1'), 0);
    EXPECT_FALSE(model->PasteCellText(row, kCallColId, "1234"));
    EXPECT_TRUE(model->PasteCellText(row, kCallColType, "Individual"));
    EXPECT_TRUE(model->IsCellEditable(row, kCallColId));
    // Changing the type leaves the old ID in place. FFFF is out of range for an Individual call,
    // so it turns red and waits for the user.
    EXPECT_EQ(Cell(0, kCallColId), "FFFF");
    EXPECT_EQ(IdColour(0), kCallIdRed);
}

TEST_F(CallGridTest, TypedGroupIdsGetTheirEAndHexDigitsAreUpperCased)
{
    SetCall(0, 0xE555, 1 << 5);
    Load();
    const int row = Mdc1200CallRow(0);
    // Returns how many digits may be typed and takes the E off the cell, E555 to 555. AfterEdit
    // puts it back and pads on the left, which turns "12" into E012.
    EXPECT_EQ(model->PrepareCallIdEdit(row), 3);
    EXPECT_EQ(Cell(0, kCallColId), "555");
    Type(0, kCallColId, "123");
    EXPECT_EQ(Cell(0, kCallColId), "E123");
    Type(0, kCallColId, "12");
    EXPECT_EQ(Cell(0, kCallColId), "E012");
    EXPECT_EQ(model->FilterEditKey(row, kCallColId, 'b'), 'B');
    EXPECT_EQ(model->FilterEditKey(row, kCallColId, 'x'), 0);
    EXPECT_EQ(model->FilterEditKey(row, kCallColId, 9), 0);
    // Pasting is stricter than typing: it takes exactly four hex digits and pads nothing. For a
    // Group call the first digit is then replaced by E, so "0abc" gives EABC.
    EXPECT_FALSE(model->PasteCellText(row, kCallColId, "12x4"));
    EXPECT_FALSE(model->PasteCellText(row, kCallColId, "123"));
    EXPECT_TRUE(model->PasteCellText(row, kCallColId, "0abc"));
    EXPECT_EQ(Cell(0, kCallColId), "EABC");
    EXPECT_EQ(model->PrepareCallIdEdit(Mdc1200CallRow(1)), 4); // an individual call
}

TEST_F(CallGridTest, FlagsAndSystemBitsAreInvertedAndUntouchedBitsStay)
{
    image = MakeBlankImage(0xFF);
    SetCall(0, 0x0100, 0x7F);            // ID Status ticked (bit 7 clear), type 3 (no row), ACK clear, ring 7
    (*image)[CallRecordAt(0, 3)] = 0xFE; // member of system 1
    (*image)[CallRecordAt(0, 4)] = 0x7F; // member of system 16
    const RadioImage before = *image;
    Load();
    EXPECT_EQ(Cell(0, kCallColIdStatus), "");
    // The dash marks an unticked box, which is a set bit in the image.
    EXPECT_EQ(Cell(0, kCallColAckExp), " - ");
    EXPECT_EQ(Cell(0, kCallColType), "");
    EXPECT_EQ(Cell(0, kCallColRingTone), "G");
    EXPECT_EQ(Cell(0, kCallColFirstSystem), "");
    EXPECT_EQ(Cell(0, kCallColFirstSystem + 1), " - ");
    EXPECT_EQ(Cell(0, kCallColLastSystem), "");
    // Loading and saving without an edit must give back the same bytes, even where a cell is empty
    // because its value has no row.
    model->WriteToImage(image->data());
    // An erased list comes back as it was: FFFF under type 3 reads as an individual FFFF.
    for (int offset : ChangedOffsets(before, *image))
        ADD_FAILURE() << "changed " << std::hex << offset;

    // System 2 is bit 1 of byte 3. Ticking it clears the bit, 0xFE to 0xFC, while unticking ID
    // Status sets bit 7 of byte 2, 0x7F to 0xFF.
    model->ToggleTickCell(0, kCallColFirstSystem + 1);
    model->ToggleTickCell(0, kCallColIdStatus);
    model->WriteToImage(image->data());
    EXPECT_EQ((*image)[CallRecordAt(0, 3)], 0xFC);
    EXPECT_EQ((*image)[CallRecordAt(0, 2)], 0xFF); // type 3 and bit 3 kept
}

TEST_F(CallGridTest, TagIsNormalisedByTheTagRuleAndWrittenOnlyWhenChanged)
{
    SetMdc1200CallTag(image->data(), 0, "OLD");
    (*image)[CallRecordAt(1, 0x10)] = 'a'; // a stored byte the tag rule would rewrite
    Load();
    // Nothing was typed, so the lower case letter must survive. Writing every tag back from its
    // cell would change bytes the user never touched.
    model->WriteToImage(image->data());
    EXPECT_EQ((*image)[CallRecordAt(1, 0x10)], 'a');
    // The rule cuts the text to eight characters and turns it to upper case, so the last two
    // letters are lost.
    Type(0, kCallColTag, "abcdefghij");
    EXPECT_EQ(Cell(0, kCallColTag), "ABCDEFGH");
    EXPECT_EQ(model->FilterEditKey(Mdc1200CallRow(0), kCallColTag, 'q'), 'Q');
    model->WriteToImage(image->data());
    EXPECT_EQ(GetMdc1200CallTag(image->data(), 0), "ABCDEFGH");
}

TEST(Mdc1200CallColumns, VisibilityByDisplayAndSetupType)
{
    auto image = MakeBlankImage(0);
    SetRadio(*image, kProductMobile, true);
    // The last argument is the setup type: with 0 only the first system column is shown, with 1
    // all of them. Without a display the TAG column goes, whatever the setup type.
    EXPECT_TRUE(IsCallColumnShown(kCallColTag, image->data(), 0));
    EXPECT_TRUE(IsCallColumnShown(kCallColFirstSystem, image->data(), 0));
    EXPECT_FALSE(IsCallColumnShown(kCallColFirstSystem + 1, image->data(), 0));
    EXPECT_TRUE(IsCallColumnShown(kCallColLastSystem, image->data(), 1));
    SetRadio(*image, kProductMobile, false);
    EXPECT_FALSE(IsCallColumnShown(kCallColTag, image->data(), 1));
    EXPECT_TRUE(IsCallColumnShown(kCallColRingTone, image->data(), 1));
}

// --- Row texts and the span plan --------------------------------------------------------------------------

TEST(Mdc1200GridText, RowsCopyAsTabbedLinesAndPasteLineByLine)
{
    const auto cell = [](int row, int column) { return std::to_string(row) + ":" + std::to_string(column); };
    // Rows need not be adjacent. Cells are joined by tabs and rows by line breaks, with no break
    // after the last row.
    EXPECT_EQ(JoinGridRowsText({3, 5}, 3, cell), "3:0\t3:1\t3:2\n5:0\t5:1\t5:2");

    std::vector<std::tuple<int, int, std::string>> pasted;
    const auto paste = [&](int row, int column, const std::string& text) {
        pasted.emplace_back(row, column, text);
    };
    // Starts at row 7 with 9 as the last row: the first line goes to 7, the empty one uses up 8,
    // the third goes to 9, and the fourth would need row 10 and is dropped. The carriage return
    // does not end up in a cell.
    PasteGridRowsText("a\tb\r\n\nc\td\ne\tf", 7, {}, 9, 2, paste); // an empty line keeps its row
    const std::vector<std::tuple<int, int, std::string>> expected = {
        {7, 0, "a"}, {7, 1, "b"}, {9, 0, "c"}, {9, 1, "d"}};
    EXPECT_EQ(pasted, expected); // the last line finds no row left

    pasted.clear();
    // A single line is repeated into each selected row: two rows of two cells make four calls.
    PasteGridRowsText("x\ty", 0, {2, 4}, 9, 2, paste);
    EXPECT_EQ(pasted.size(), 4U);
    pasted.clear();
    // A line whose number of fields differs from the column count is skipped whole, so no cell
    // receives a shifted value.
    PasteGridRowsText("x\ty\tz", 0, {2}, 9, 2, paste); // wrong field count
    EXPECT_TRUE(pasted.empty());
}

TEST(Mdc1200GridText, SpanPlanGivesUpLeftOutColumns)
{
    MemoryMdcGrid grid(3, 5, 2);
    const char* titles[2][5] = {{"No.", "Grp", "Grp", "Grp", "<X>"}, {"No.", "a", "b", "c", "<X>"}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column)
            grid.SetCellText(row, column, titles[row][column]);
    // Each entry gives row, column, row span and column span. "Grp" covers columns 1 to 3 in the
    // first header row, above "a", "b" and "c".
    const Mdc1200HeaderCell plan[] = {{0, 0, 2, 1}, {0, 1, 1, 3}, {0, 4, 2, 1},
                                      {1, 1, 1, 1}, {1, 2, 1, 1}, {1, 3, 1, 1}};
    // Hides the very column where the "Grp" span begins. The title must still be printed, with its
    // span reduced from 3 to 2.
    grid.hidden[1] = true;
    // Column 4 is left out by the view instead of being hidden, and the header has to skip it in
    // the same way.
    const std::string html =
        RenderSpanPlanHeader(ColumnSubsetView(grid, {true, true, true, true, false}), plan);
    EXPECT_NE(html.find("colspan=\"2\" class=\"borderless\">Grp"), std::string::npos) << html;
    EXPECT_EQ(html.find(">a<"), std::string::npos);
    EXPECT_EQ(html.find("X"), std::string::npos);
    EXPECT_NE(html.find("rowspan=\"2\" class=\"borderless\">No."), std::string::npos);
    grid.hidden[4] = false;
    // Printed from the grid itself, column 4 is back, and its title shows that header text is
    // escaped for HTML.
    const std::string escaped = RenderSpanPlanHeader(grid, plan);
    EXPECT_NE(escaped.find("&lt;X&gt;"), std::string::npos);
}

} // namespace
