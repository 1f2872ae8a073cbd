// The machinery every system editor grid shares, on a small model of its own: two records of four bytes,
// columns row number / option / flag / text / list; checked by image bytes and cell texts.

#include "FakeSystemGrid.h"

#include "image/SharedOptionTables.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

ST_DISPDATA kModes[] = {{0, "Off", ""}, {1, "Low", ""}, {3, "High", ""}, {-1, "", ""}};

enum { kNumberCol, kModeCol, kFlagCol, kTextCol, kListCol, kCols };
constexpr int kModelFixedRows = 1;
constexpr int kRecords = 2;

const GridColumn kColumns[kCols] = {
    SystemNumberColumn(500),
    SystemStepColumn(800, kModes),
    SystemTickColumn(400, InvertedCheckMarkOptions),
    SystemTextColumn(900, 3),
    SystemListColumn(700, kModes, kGridActionPass),
};

const HeaderSpan kSpans[] = {{1, 1}, {1, 2}, {0, 0}, {1, 2}, {0, 0}};

// Record r: byte 0 mode, byte 1 flag (0 = on), byte 2 text (a number), byte 3 list value. A normalisation
// at OK sets byte 0x100.
class SmallModel : public SystemCellModel {
public:
    SmallModel() : SystemCellModel(kColumns, unlistedCells) {}

    static constexpr int kByteOf[kCols] = {-1, 0, 1, 2, 3};

    std::string GetCellText(int dataRow, int column) override
    {
        if (column == kNumberCol)
            return std::to_string(dataRow + 1);
        const int value = image[dataRow * 4 + kByteOf[column]];
        if (column == kTextCol)
            return std::to_string(value);
        return OptionCellText(column, dataRow, Column(column)->options, value);
    }
    void StoreOptionValue(int dataRow, int column, int value) override
    {
        image[dataRow * 4 + kByteOf[column]] = static_cast<Byte>(value);
        stores.push_back(column);
    }
    std::optional<int> StoreEditText(int dataRow, int column, const std::string& text) override
    {
        const int value = text.empty() ? 0 : std::stoi(text);
        image[dataRow * 4 + kByteOf[column]] = static_cast<Byte>(value);
        return value;
    }
    bool StepsColumn(int column) const override { return column == kModeCol; }
    bool TogglesColumn(int column) const override { return column == kFlagCol; }
    // Turning the flag off sets the mode to Off.
    std::vector<int> ApplyUserEditRules(int dataRow, int column, int value) override
    {
        if (column == kFlagCol && value == 1)
            image[dataRow * 4] = 0;
        return {kModeCol};
    }
    std::span<const HeaderSpan> HeaderSpans() const override { return kSpans; }
    std::span<const KeptNormalisation> KeptNormalisations() const override { return kNormalisations; }

    static constexpr KeptNormalisation kNormalisations[] = {
        {"marker", [](Byte* image) { image[0x100] = 0x5A; }}};
    std::vector<SystemCell> unlistedCells;
    std::vector<int> stores;
};

class SystemCellModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        image->fill(0);
        // Record 0: mode High, flag on, text 7, list Low. Record 1: mode 2 (no row), flag off.
        Set(0, {3, 0, 7, 1});
        Set(1, {2, 1, 0, 0});
        model.Attach(&grid, image->data());
        model.FillGrid();
    }
    void Set(int record, std::array<Byte, 4> bytes)
    {
        std::copy(bytes.begin(), bytes.end(), image->begin() + record * 4);
    }
    Byte At(int record, int byte) const { return (*image)[static_cast<std::size_t>(record * 4 + byte)]; }

    std::unique_ptr<RadioImage> image = MakeBlankImage(0);
    FakeSystemGrid grid{kModelFixedRows + kRecords, kCols, kModelFixedRows};
    SmallModel model;
};

TEST_F(SystemCellModelTest, FillShowsOptionTextsFlagsAndBlanksUnlistedValues)
{
    EXPECT_EQ(grid.CellText(1, kModeCol), "High");
    EXPECT_EQ(grid.CellText(1, kFlagCol), " ");
    EXPECT_TRUE(grid.HasPicture(1, kFlagCol));
    EXPECT_EQ(grid.CellText(2, kFlagCol), "-");
    EXPECT_FALSE(grid.HasPicture(2, kFlagCol));
    EXPECT_EQ(grid.CellText(2, kModeCol), "");
    EXPECT_EQ(model.unlistedCells, (std::vector<SystemCell>{{2, kModeCol}}));
    // A refresh keeps the unlisted value blank, and the blank stores nothing at OK.
    model.RefreshGridRow(2);
    EXPECT_EQ(grid.CellText(2, kModeCol), "");
    model.SaveToImage();
    EXPECT_EQ(At(1, 0), 2);
}

TEST_F(SystemCellModelTest, CommitStoresTheNamedOptionAndIgnoresOtherTexts)
{
    grid.SetCellText(1, kListCol, "High");
    model.CommitCell(1, kListCol);
    EXPECT_EQ(At(0, 3), 3);
    grid.SetCellText(1, kListCol, "Medium");
    model.CommitCell(1, kListCol);
    EXPECT_EQ(At(0, 3), 3);
    EXPECT_EQ(grid.CellText(1, kListCol), "Medium"); // left as typed
    grid.SetCellText(1, kTextCol, "42");
    model.CommitCell(1, kTextCol);
    EXPECT_EQ(At(0, 2), 42);
}

TEST_F(SystemCellModelTest, StepAndToggleActOnEverySelectedRow)
{
    grid.selected = {1, 2};
    // High wraps to Off; a blank (unlisted) cell steps to the first row.
    EXPECT_TRUE(StepSelectedRows(model, grid, kModeCol));
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(At(1, 0), 0);
    EXPECT_EQ(grid.CellText(2, kModeCol), "Off");

    Set(0, {1, 0, 7, 1});
    model.FillGrid();
    EXPECT_TRUE(StepSelectedRows(model, grid, kFlagCol));
    EXPECT_EQ(At(0, 1), 1); // on -> off, and the rule set the mode Off with it
    EXPECT_EQ(At(0, 0), 0);
    EXPECT_EQ(grid.CellText(1, kModeCol), "Off");
    EXPECT_EQ(At(1, 1), 0); // off -> on
    EXPECT_TRUE(grid.HasPicture(2, kFlagCol));

    grid.selected.clear();
    model.stores.clear();
    EXPECT_TRUE(StepSelectedRows(model, grid, kFlagCol));
    EXPECT_TRUE(model.stores.empty());
}

TEST_F(SystemCellModelTest, StepsAndPopupsReportWhetherTheCellTookThem)
{
    EXPECT_FALSE(model.StepCell(1, kListCol)); // a column the model does not step
    EXPECT_EQ(At(0, 3), 1);
    EXPECT_EQ(model.OpenCellPopup(1, kModeCol), 0); // no popup column
}

TEST_F(SystemCellModelTest, CellsTakeEditsOnDataRowsAndListsOfferTheirOptions)
{
    EXPECT_FALSE(model.IsCellEditable(1, kNumberCol));
    EXPECT_FALSE(model.IsCellEditable(0, kTextCol)); // a fixed row
    EXPECT_TRUE(model.IsCellEditable(1, kTextCol));
    EXPECT_TRUE(model.IsCellEditable(1, kListCol));
    EXPECT_EQ(model.EditList(1, kListCol), "Off|Low|High");
    EXPECT_EQ(model.FilterEditKey(kTextCol, '\t'), 0);
    EXPECT_EQ(model.FilterEditKey(kTextCol, 'x'), 'x');
}

TEST_F(SystemCellModelTest, CellCopyAndPasteUseTheClipboardFormsOfFlags)
{
    EXPECT_EQ(model.CopyCellText(1, kFlagCol), "v");
    EXPECT_EQ(model.CopyCellText(2, kFlagCol), "-");
    EXPECT_EQ(model.CopyCellText(1, kModeCol), "High");

    struct Case {
        int column;
        std::string text;
        bool stored;
    };
    for (const Case& c : {Case{kFlagCol, "v", true}, Case{kFlagCol, " ", false}, Case{kModeCol, "Low", true},
                          Case{kModeCol, "low", false}, Case{kModeCol, "", false},
                          Case{kNumberCol, "5", false}, Case{kTextCol, "", true}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model.PasteCellText(2, c.column, c.text), c.stored);
    }
    EXPECT_EQ(At(1, 1), 0);
    EXPECT_EQ(At(1, 0), 1);
    EXPECT_EQ(At(1, 2), 0);
    EXPECT_EQ(grid.CellText(2, kNumberCol), "2");
}

TEST_F(SystemCellModelTest, RowsCopyAsTabbedLinesAndPasteOnlyWhenTheFieldCountFits)
{
    grid.selected = {1, 2};
    const std::string copied = CopySelectedRows(model, grid);
    EXPECT_EQ(copied, "1\tHigh\tv\t7\tLow\n2\t\t-\t0\tOff");

    // Two lines into rows 1 and 2 from the current row; the row-number field is ignored.
    grid.currentRow = 1;
    PasteRows(model, grid, "9\tLow\tv\t5\tHigh\n8\tHigh\tv\t6\tLow\n");
    EXPECT_EQ(At(0, 0), 1);
    EXPECT_EQ(At(0, 1), 0);
    EXPECT_EQ(At(0, 2), 5);
    EXPECT_EQ(At(0, 3), 3);
    EXPECT_EQ(At(1, 0), 3);
    EXPECT_EQ(At(1, 1), 0);
    EXPECT_EQ(grid.CellText(1, kNumberCol), "1");

    const RadioImage before = *image;
    PasteRows(model, grid, "1\tOff\tv\t3\n"); // four fields for five columns
    grid.selected = {2};
    PasteRows(model, grid, "1\tOff\tv"); // one line into each selected row, also too short
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>{});
    model.PasteRowText(2, "1\tOff\tv\t3\tOff\r"); // a line from a CR LF clipboard
    EXPECT_EQ(At(1, 0), 0);
    EXPECT_EQ(At(1, 2), 3);
}

TEST_F(SystemCellModelTest, SaveStoresOnlyChangedCellsThenTheKeptNormalisations)
{
    // The stored text 7 would store 7 again; a cell edited but never committed is stored.
    image->at(0x100) = 0;
    grid.SetCellText(2, kTextCol, "12");
    model.stores.clear();
    model.SaveToImage();
    EXPECT_EQ(At(1, 2), 12);
    EXPECT_EQ(At(0, 2), 7);
    EXPECT_TRUE(model.stores.empty());
    EXPECT_EQ(image->at(0x100), 0x5A);
    EXPECT_TRUE(grid.redraw);
}

TEST(SystemGridColumnWidths, SavedWidthsFillColumnsInOrderThenDefaults)
{
    struct Case {
        std::string saved;
        std::vector<int> widths;
    };
    for (const Case& c :
         {Case{"", {500, 800, 400, 900, 700}}, Case{"100,200,", {100, 200, 400, 900, 700}},
          Case{"100,200", {100, 800, 400, 900, 700}}, Case{"x,-5,0,", {500, 800, 400, 900, 700}},
          Case{"1,2,3,4,5,6,", {1, 2, 3, 4, 5}}}) {
        SCOPED_TRACE(c.saved);
        EXPECT_EQ(ParseColumnWidths(c.saved, kColumns), c.widths);
    }
}

TEST(SystemGridHeaderSpans, HiddenColumnsAreTakenOutOfTheSpans)
{
    // Two rows of six columns: row 0 a banner over 1-5; row 1 column 0 alone, a group over 1-3, 4 and 5.
    const std::vector<HeaderSpan> spans = {{1, 1}, {1, 5}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
                                           {1, 1}, {1, 3}, {0, 0}, {0, 0}, {1, 1}, {1, 1}};
    struct Case {
        std::set<int> hidden;
        std::vector<HeaderSpan> expected;
    };
    const std::vector<Case> cases = {
        {{}, spans},
        // The first column of both spans hidden: each hands its span, narrower, to the next shown column.
        {{1},
         {{1, 1}, {0, 0}, {1, 4}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {1, 2}, {0, 0}, {1, 1}, {1, 1}}},
        // Covered columns narrow the span that covers them; a column alone goes.
        {{2, 3, 5},
         {{1, 1}, {1, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {0, 0}}},
        // Hidden first two columns of a group: its span moves past both.
        {{1, 2},
         {{1, 1}, {0, 0}, {0, 0}, {1, 3}, {0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hidden.size());
        EXPECT_EQ(PruneHeaderSpans(spans, 2, 6, [&](int column) { return c.hidden.count(column) != 0; }),
                  c.expected);
    }
}

} // namespace
