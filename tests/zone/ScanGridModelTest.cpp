// The expert scan grid's rules without a window: loading a crafted image, the Vote rules, the Select CH
// cells that follow the revert choice, clipboard rows and cells, and that OK writes only what changed.
#include "zone/ScanGridModel.h"
#include "zone/ScanGridText.h"

#include "image/ScanGroupItems.h"
#include "share/GridColumn.h"
#include "share/ui/GridController.h"
#include "zone/ScanGridFixture.h"
#include "zone/ZoneImageFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zone_test;

// The grid's lists on a radio with a display that shows the scan state.
ScanGridLists Lists(bool vote)
{
    ScanRadioTraits radio;
    radio.hasScanDisplay = true;
    std::vector<ST_DISPDATA> types = OptionRows(ScanTypeOptions);
    // Only the offered types lose Vote; the full ScanTypeOptions table is still handed over
    // further down, so the model gets both what may be chosen and what exists.
    if (!vote)
        std::erase_if(types, [](const ST_DISPDATA& row) { return row.value == kScanTypeVote; });
    // The initialisers go by position: first the rows a person may choose from, then the complete
    // tables.
    return {types,
            ShownRows(PriCheckTimeOptions, PriCheckTimeRowsShown()),
            ShownRows(ScanRevertShortOptions, RevertRowsShown(ScanRevertList::Short, radio)),
            ShownRows(ScanDisplayOptions, ScanDisplayRowsShown(radio)),
            OptionRows(ScanResumeTimeOptions().data()),
            ScanTypeOptions,
            PriCheckTimeOptions,
            ScanRevertShortOptions,
            ScanDisplayOptions};
}

// Conventional groups (group 2 is LTR) whose scan records say Scan, 1.0 sec, Last Busy, ticks on.
std::unique_ptr<RadioImage> MakeScanImage(int groups = 4)
{
    auto image = MakeZoneImage(groups, 80, 2);
    for (int group = 0; group < groups; ++group) {
        UseGroup(*image, group, group == 2 ? kLtr : kConventional);
        // One record of 16 bytes per group, so group 3 starts at 0x9000 + 48, which is where the
        // save test looks for it.
        Byte* record = image->data() + 0x9000 + 16 * group;
        record[0] = 0x43; // Scan, Talk Back on, Last Busy
        // Tenths of a second: 10 shows as "1.0 sec", and the 5 in the group-scan record as "0.5
        // sec".
        record[1] = 10;
        // 0xFF in the Select CH group and channel bytes means that none is stored.
        record[2] = record[3] = 0xFF;
        record[4] = 0x80; // every tick on, display -SCAN-
        record[5] = record[6] = 1;
        // Starts at 0 so that the Vote test can see the save turn it into 1.
        SetEepromBit820(image->data(), group, 0);
    }
    // The group-scan record differs from the group records in its check time and resume times, so
    // a mix-up of the two shows in the cell texts.
    Byte* groupScan = image->data() + 0x9400;
    groupScan[0] = 0x03;
    groupScan[1] = 5;
    groupScan[2] = groupScan[3] = 0xFF;
    groupScan[4] = 0x80;
    groupScan[5] = groupScan[6] = 2;
    return image;
}

// Ties surface, combos and model together and loads the image at once. The image is only read
// here; a test has to call SaveToImage itself to see what would be written.
struct Grid {
    explicit Grid(const RadioImage& image, bool vote = false)
        : model(surface, combos, Lists(vote), GetMaxGroup(image.data()))
    {
        model.LoadGrid(image.data());
    }
    std::string Text(int rowIndex, int column) const { return model.CellText(rowIndex, column); }
    // Tests count rows from 0 for the first group, but the surface also holds the header rows,
    // hence the conversion.
    bool Grey(int rowIndex, int column) const { return surface.IsGrey(ScanGridRow(rowIndex), column); }
    // A choice in the cell's drop-down list, as the person makes it.
    void Choose(int rowIndex, int column, const std::string& text)
    {
        // A failed ASSERT leaves only this helper, not the calling test, so later expectations
        // still run on a cell that was not edited.
        ASSERT_TRUE(model.IsEditableCell(rowIndex, column)) << rowIndex << "," << column;
        model.SetCellText(rowIndex, column, text);
        // Setting the text alone is not the whole edit: this call follows each choice, and the
        // tests rely on it for the dependent cells, such as Select CH after a revert choice.
        model.AfterEdit(rowIndex, column);
    }

    // The model is built from the surface and the combos, so both must be declared before it;
    // members are constructed in this order.
    MemoryGridSurface surface;
    FakeSelectCombos combos;
    ScanGridModel model;
};

// Loads four groups and checks texts, ticks and locks, then saves without an edit. The stored 0
// has no text in the resume list, so its cell is empty, and the save must not turn that empty cell
// into a new value.
TEST(ScanGridModelTest, LoadsTheRecordsAndLocksByGroupStatusAndCount)
{
    auto image = MakeScanImage();
    SetScanResumeTime2(image->data(), 1, 0); // no choice: empty, and kept on OK
    Grid grid(*image);

    EXPECT_EQ(grid.Text(0, kScanColType), "Scan");
    EXPECT_EQ(grid.Text(0, kScanColPriCheck), "1.0 sec");
    EXPECT_EQ(grid.Text(0, kScanColRevert), "Last Busy");
    EXPECT_EQ(grid.Text(0, kScanColDisplay), "-SCAN-");
    EXPECT_EQ(grid.Text(0, kScanColResume1), "0.25 sec");
    EXPECT_EQ(grid.Text(1, kScanColResume2), "");
    EXPECT_TRUE(grid.model.IsTicked(0, kScanColPri2));
    EXPECT_EQ(grid.Text(kScanGroupScanIndex, kScanColPriCheck), "0.5 sec");
    EXPECT_EQ(grid.Text(kScanGroupScanIndex, kScanColType), "");
    // Last Busy locks Select CH; the LTR group's row is grey; rows past the count are not valid.
    EXPECT_TRUE(grid.Grey(0, kScanColSelectGroup));
    EXPECT_TRUE(grid.Grey(2, kScanColBeep));
    // With four groups, indexes 0 to 3 are valid and 4 is the first one past the count; the
    // group-scan row does not depend on the count.
    EXPECT_FALSE(grid.model.IsEditableCell(4, kScanColBeep));
    EXPECT_TRUE(grid.model.IsEditableCell(kScanGroupScanIndex, kScanColBeep));
    EXPECT_FALSE(grid.model.IsEditableCell(kScanGroupScanIndex, kScanColPri2));

    // The copy is taken just before the save, so a single byte written without an edit makes the
    // comparison fail.
    const RadioImage before = *image;
    grid.model.SaveToImage(image->data());
    EXPECT_EQ(*image, before);
}

// Uses three rows for the three outcomes: row 0 takes Select with a free choice, row 3 has PRI-1
// refused, and row 1 has PRI-1 accepted with forced cells. The one set of combos serves every row,
// so a state left over from one row would show in the next.
TEST(ScanGridModelTest, TheRevertChoiceSetsTheSelectChCellsAndARefusalFallsBack)
{
    auto image = MakeScanImage();
    Grid grid(*image);
    grid.Choose(0, kScanColRevert, "Select");
    EXPECT_FALSE(grid.Grey(0, kScanColSelectGroup));
    EXPECT_FALSE(grid.Grey(0, kScanColSelectChannel));
    // The group comes before the channel, because the combos list no channels while the group is
    // blank.
    grid.Choose(0, kScanColSelectGroup, "Group02");
    grid.Choose(0, kScanColSelectChannel, "A");
    grid.combos.refusePri1 = true;
    grid.Choose(3, kScanColRevert, "PRI-1");
    EXPECT_EQ(grid.combos.warnings, 1);
    EXPECT_EQ(grid.Text(3, kScanColRevert), "CH Posi");
    grid.combos.refusePri1 = false;
    grid.Choose(1, kScanColRevert, "PRI-1");
    EXPECT_EQ(grid.Text(1, kScanColSelectGroup), "Group02");
    EXPECT_TRUE(grid.Grey(1, kScanColSelectGroup));

    grid.model.SaveToImage(image->data());
    // The low three bits of the first byte hold the revert value: 4 for Select, 0 for PRI-1, 2 for
    // CH Posi. Bytes 2 and 3 count from zero, so Group02 with channel A is stored as 1 and 0, and
    // the forced Group02 with B as 1 and 1.
    const Byte* records = image->data() + 0x9000;
    EXPECT_EQ(records[0] & 7, 4);
    EXPECT_EQ(records[2], 1);
    EXPECT_EQ(records[3], 0);
    EXPECT_EQ(records[16] & 7, 0);
    EXPECT_EQ(records[18], 1);
    EXPECT_EQ(records[19], 1);
    // Offset 48 is group 3, whose refused PRI-1 must be saved as the fallback, not as the choice
    // first made.
    EXPECT_EQ(records[48] & 7, 2);
    EXPECT_EQ(records[50], 0xFF); // blank cells write nothing
}

// Entering Vote forces some items and greys them, and leaving it sets defaults instead of bringing
// the old values back. Beep is the exception, being left alone in both directions.
TEST(ScanGridModelTest, EnteringAndLeavingVoteAppliesItsRules)
{
    auto image = MakeScanImage();
    SetScanBeep(image->data(), 0, 1); // off, and stays so through Vote
    Grid grid(*image, true);
    grid.Choose(0, kScanColType, "Vote");
    EXPECT_EQ(grid.Text(0, kScanColPriCheck), "Disable");
    EXPECT_EQ(grid.Text(0, kScanColRevert), "Vote");
    EXPECT_EQ(grid.Text(0, kScanColDisplay), "Vote");
    EXPECT_TRUE(grid.model.IsTicked(0, kScanColTalkBack));
    for (int column : {kScanColPri1, kScanColPri2, kScanColGroupScan})
        EXPECT_FALSE(grid.model.IsTicked(0, column)) << column;
    for (int column : {2, 3, 4, 5, 6, 7, 8, 9, 12})
        EXPECT_TRUE(grid.Grey(0, column)) << column;
    EXPECT_FALSE(grid.Grey(0, kScanColBeep));

    // The save is tried on a second grid with its own image, so the first grid remains in Vote for
    // the way back below.
    RadioImage voted = *image;
    {
        Grid copy(voted, true);
        copy.Choose(0, kScanColType, "Vote");
        copy.model.SaveToImage(voted.data());
    }
    // Going from 0x43 to 0x83 changes the type bits only: the low three bits were already 3 for
    // Last Busy and stay 3.
    EXPECT_EQ(voted.data()[0x9000], 0x83); // Vote, Talk Back on, revert 3
    EXPECT_EQ(voted.data()[0x9001], 0);
    // The mask limits the check to the bits that matter here; the rest of the byte is not tested.
    EXPECT_EQ(voted.data()[0x9004] & 0x63, 0x61);
    EXPECT_EQ(GetEepromBit820(voted.data(), 0), 1);

    // The check time was "1.0 sec" before Vote and is now the default "0.5 sec"; Pri-1 was ticked
    // and now stays off.
    grid.Choose(0, kScanColType, "Scan");
    EXPECT_EQ(grid.Text(0, kScanColPriCheck), "0.5 sec");
    EXPECT_EQ(grid.Text(0, kScanColRevert), "Last Busy");
    EXPECT_EQ(grid.Text(0, kScanColDisplay), "-SCAN-");
    EXPECT_TRUE(grid.model.IsTicked(0, kScanColTalkBack));
    EXPECT_FALSE(grid.model.IsTicked(0, kScanColPri1));
    EXPECT_FALSE(grid.model.IsTicked(0, kScanColBeep));
    // Columns 5 and 6, the Select CH cells, are missing from this list because the Last Busy
    // default keeps them locked.
    for (int column : {2, 3, 4, 7, 8, 9, 12})
        EXPECT_FALSE(grid.Grey(0, column)) << column;
    EXPECT_TRUE(grid.Grey(0, kScanColSelectGroup));
}

// The same image is loaded twice. Where Vote is offered, its texts show and the row locks; where
// it is not, the cells are empty and the row stays open, and a save without edits must still leave
// the stored Vote in place.
TEST(ScanGridModelTest, AStoredVoteLocksItsRowOnlyWhereVoteIsAChoice)
{
    auto image = MakeScanImage();
    SetScanType(image->data(), 1, 2);
    SetScanDisplay(image->data(), 1, 1);
    {
        Grid service(*image, true);
        EXPECT_EQ(service.Text(1, kScanColType), "Vote");
        EXPECT_EQ(service.Text(1, kScanColDisplay), "Vote");
        EXPECT_TRUE(service.Grey(1, kScanColRevert));
    }
    Grid normal(*image, false);
    EXPECT_EQ(normal.Text(1, kScanColType), "");
    EXPECT_EQ(normal.Text(1, kScanColDisplay), "");
    EXPECT_FALSE(normal.Grey(1, kScanColRevert));
    const RadioImage before = *image;
    normal.model.SaveToImage(image->data());
    EXPECT_EQ(*image, before);
}

// Changes row 0 so that it differs from every other row, then copies it as text and pastes it as a
// single line, as several lines and as unfit input. Index 2 is the LTR group, which has to stay
// untouched throughout.
TEST(ScanGridModelTest, ACopiedRowPastesIntoOtherRowsAndBlocksRoundTrip)
{
    auto image = MakeScanImage(32);
    Grid grid(*image);
    grid.Choose(0, kScanColRevert, "Select");
    grid.Choose(0, kScanColSelectGroup, "Group01");
    grid.Choose(0, kScanColSelectChannel, "B");
    grid.model.SetTick(0, kScanColBeep, false);
    // Takes grid rows, not group indexes, so callers convert with ScanGridRow first.
    const auto rowsText = [&grid](const std::vector<int>& rows) {
        return JoinGridRowsText(rows, kScanGridCols, [&grid](int row, int column) {
            return GetCellCopyText(grid.model, row, column);
        });
    };
    // The label column is skipped because it is not data, though it keeps its place in the line so
    // the other cells stay aligned.
    const auto pasteRows = [&grid](const std::string& text, int currentRow, const std::vector<int>& rows) {
        PasteGridRowsText(text, currentRow, rows, kScanGridRows - 1, kScanGridCols,
                          [&grid](int row, int column, const std::string& cell) {
                              if (column != kScanColLabel)
                                  PasteCellText(grid.model, cell, column, row);
                          });
    };
    // Fifteen fields for fifteen columns: the label copies as an empty text, hence the leading
    // tab, and Beep in column 10 is the one tick shown as "-".
    const std::string row = rowsText({ScanGridRow(0)});
    EXPECT_EQ(row, "\tScan\t1.0 sec\tv\tSelect\tGroup01\tB\tv\tv\tv\t-\tv\t-SCAN-\t0.25 sec\t0.25 sec");

    // One line with several selected rows fills each of them; without a selection, as in the next
    // paste, the lines run down from the current row.
    pasteRows(row, ScanGridRow(1), {ScanGridRow(1), ScanGridRow(2), ScanGridRow(3)});
    EXPECT_EQ(rowsText({ScanGridRow(1)}), row);
    EXPECT_EQ(rowsText({ScanGridRow(3)}), row);
    for (int column = 1; column < kScanGridCols; ++column) // the LTR row is grey and takes nothing
        EXPECT_FALSE(grid.model.IsChanged(2, column)) << column;

    // Lines from a spreadsheet ("\r\n") from No.30 on: an empty line keeps its row, the group-scan row
    // takes what it has, and the line past the last row is dropped.
    const std::string other = rowsText({ScanGridRow(4)});
    // Five lines starting at index 29: the first fills 29, the empty one skips 30, the third fills
    // 31, the fourth goes to the group-scan row and the fifth has no row left. That last line
    // holds Last Busy, so if it landed on the group-scan row, the check for Select would fail.
    pasteRows(row + "\r\n\r\n" + row + "\r\n" + row + "\r\n" + other, ScanGridRow(29), {});
    EXPECT_EQ(grid.Text(29, kScanColRevert), "Select");
    EXPECT_EQ(grid.Text(30, kScanColRevert), "Last Busy");
    EXPECT_EQ(rowsText({ScanGridRow(31)}), row);
    EXPECT_EQ(grid.Text(kScanGroupScanIndex, kScanColRevert), "Select");
    EXPECT_EQ(grid.Text(kScanGroupScanIndex, kScanColSelectChannel), "B");
    EXPECT_EQ(GetCellCopyText(grid.model, kScanGridGroupScanRow, kScanColBeep), "-");

    // Lines of another width, texts the column does not offer and tick texts other than v and - are dropped.
    pasteRows("x\tVote", 0, {ScanGridRow(5)});
    EXPECT_FALSE(PasteCellText(grid.model, "9.9 sec", kScanColPriCheck, ScanGridRow(5)));
    EXPECT_FALSE(PasteCellText(grid.model, "x", kScanColBeep, ScanGridRow(5)));
    EXPECT_FALSE(PasteCellText(grid.model, "Vote", kScanColType, ScanGridRow(5))); // not a choice here
    // The tick text itself is valid, but the group-scan row has no Pri-2 item to take it.
    EXPECT_FALSE(PasteCellText(grid.model, "v", kScanColPri2, kScanGridGroupScanRow));
    for (int column = 1; column < kScanGridCols; ++column)
        EXPECT_FALSE(grid.model.IsChanged(5, column)) << column;
}

// Ninety rows split into 0 to 39, 40 to 79 and 80 to 89, so the page with index 2 starts at 80,
// holds 10 and is the last.
TEST(ScanGridModelTest, PrintPagesHoldFortyRows)
{
    const auto page = [](int n, int rows) {
        return GridController::NthPrintChunk(n, kScanPrintRowsPerPage, rows);
    };
    EXPECT_EQ(page(0, 33).count, 33);
    EXPECT_FALSE(page(0, 33).more);
    const GridController::PrintChunk first = page(0, 90);
    const GridController::PrintChunk third = page(2, 90);
    EXPECT_TRUE(first.more);
    EXPECT_EQ(first.count, 40);
    EXPECT_EQ(third.first, 80);
    EXPECT_EQ(third.count, 10);
    EXPECT_FALSE(third.more);
}

// The header HTML without line breaks and the borderless class, for reading.
std::string Plain(std::string html)
{
    std::erase(html, '\n');
    // The order matters: taking out the class can leave a space behind in the tag, which the
    // second mark then removes.
    for (const std::string mark : {" class=\"borderless\"", "<th >"}) {
        // The search starts again from the front after each replacement; it ends because neither
        // replacement contains the mark it replaces.
        for (auto at = html.find(mark); at != std::string::npos; at = html.find(mark))
            html.replace(at, mark.size(), mark == "<th >" ? "<th>" : "");
    }
    return html;
}

// Equal neighbouring headers merge, downwards for Group and sideways for Select CH and Resume
// Time. A hidden column must not be counted in a span, or the header would be wider than the rows
// below it.
TEST(ScanGridModelTest, HeaderRowsMergeLikeTheGridAndHiddenColumnsNarrowTheirSpan)
{
    MemoryGridSurface grid;
    for (int column = 0; column < kScanGridCols; ++column) {
        grid.SetCellText(0, column, ScanGridColumnTable[column].header0);
        grid.SetCellText(1, column, ScanGridColumnTable[column].header1);
    }
    std::string html = Plain(RenderScanHeaderRows(grid));
    EXPECT_NE(html.find("<th rowspan=\"2\">Group</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("colspan=\"2\">Select CH</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("colspan=\"2\">Resume Time</th>"), std::string::npos) << html;
    // Everything from the end of the first header row on, so a match in that first row cannot
    // satisfy the check.
    const std::string second = html.substr(html.find("</tr>"));
    EXPECT_NE(second.find(">Group</th><th>CH</th><th>1</th><th>2</th>"), std::string::npos) << second;

    // With one of the two Resume Time columns hidden the span of 2 has to go, while the heading
    // itself stays over the other column.
    grid.hidden[kScanColResume2] = true;
    html = Plain(RenderScanHeaderRows(grid));
    EXPECT_EQ(html.find("colspan=\"2\">Resume Time"), std::string::npos);
    EXPECT_NE(html.find(">Resume Time</th>"), std::string::npos);
}

} // namespace
