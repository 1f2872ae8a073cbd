// A document made from any default file opens its channel grids on sound records: every cell of every row,
// in use or not, shows a value that its list offers or its range holds.
#include "channel/ChannelRowSet.h"
#include "channel/LtrRfCells.h"
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRRF.h"
#include "image/ChannelOptionTables.h"
#include "image/FlashPage0Items.h"
#include "image/ImageRules.h"
#include "image/ProjectFile.h"
#include "image/SharedOptionTables.h"
#include "support/BlankImage.h"

#include "GridPaneDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <string>

namespace default_file_grids_test {
namespace {

// What a cell without a list may show.
enum class Range { ListNo, Empty, Tag, Frequency, DecodeTone, EncodeTone, CheckMark };

// Columns checked by range instead of by list. A column entered here is judged by its range even
// if it also has options, and a column left out must show a text of its list, so a new column
// without a list has to be entered here.
const std::map<int, Range> kConvRanges = {
    {kColListNo, Range::ListNo},         {kColTag, Range::Tag},
    {kColChannelInfo, Range::Empty},     {kColRxFrequency, Range::Frequency},
    {kColTxFrequency, Range::Frequency}, {kColDecodeTone, Range::DecodeTone},
    {kColEncodeTone, Range::EncodeTone}, {kColTot, Range::CheckMark},
    {kColAni, Range::CheckMark},
};
// The same for the LTR RF grid, where the list number and the two frequencies are free text and
// the remaining columns must match a list.
const std::map<int, Range> kLtrRfRanges = {
    {kLtrRfListNo, Range::ListNo},
    {kLtrRfRxFrequency, Range::Frequency},
    {kLtrRfTxFrequency, Range::Frequency},
};

// A row valued -1 does not count as an offer: a cell that shows the text of such a row alone is
// reported as stray.
bool HoldsText(const std::vector<ST_DISPDATA>& list, const std::string& text)
{
    for (const ST_DISPDATA& row : list)
        if (row.value != -1 && text == row.text)
            return true;
    return false;
}

// In the band, edges included, and on a channel step the radio permits.
bool IsFrequencyInBand(const Byte* image, const std::string& text)
{
    // The shape is tested before the conversion, so std::stod gets nothing but three digits, a
    // point and five digits and cannot throw on an empty or "-" cell.
    if (!std::regex_match(text, std::regex(R"(\d{3}\.\d{5})")))
        return false;
    // Rounded, not truncated, because a decimal MHz value is seldom exact in binary: "400.01250"
    // has to become 400012500 Hz, not one less.
    const std::int64_t hz = std::llround(std::stod(text) * 1e6);
    // The band limits count in steps of 100 kHz, so a limit of 4000 means 400000000 Hz; LL keeps
    // the product in 64 bits. A frequency is on a step when rounding it to the step leaves it
    // unchanged.
    return hz >= GetMinFrequency(image) * 100000LL && hz <= GetMaxFrequency(image) * 100000LL &&
           RoundToChannelStep(image, hz) == hz;
}

// Off, a CTCSS tone of 60.0-254.1 Hz, or a DCS code of three octal digits with its polarity (both
// polarities only on the decode side).
bool IsToneInRange(const std::string& text, bool decode)
{
    // "Off" is taken from the option table's first row, so the check follows the table if its
    // wording changes.
    if (text == SubAudioTypeOptions[0].text)
        return true;
    std::smatch ctcss;
    // The pattern settles the shape and the comparison below the limits: "C-67.0" passes both,
    // "C-300.0" has the right shape but fails at 254.1.
    if (std::regex_match(text, ctcss, std::regex(R"(C-(\d{2,3}\.\d))"))) {
        const double hz = std::stod(ctcss[1]);
        return hz >= 60.0 && hz <= 254.1;
    }
    return std::regex_match(text, std::regex(decode ? "D-[0-7]{3}[NIB]" : "D-[0-7]{3}[NI]"));
}

// A tag is sound if the grid's own key filter would let a person type each of its characters
// unchanged.
bool IsTagText(const std::string& text)
{
    // Stays empty for the whole loop, so the filter judges each character as if it were the first
    // one typed; the length therefore needs its own check at the end.
    std::string edit;
    for (const char ch : text)
        if (FilterCellKey(kColTag, static_cast<unsigned char>(ch), 0, edit) != static_cast<unsigned char>(ch))
            return false;
    return text.size() <= 8;
}

// The row is needed for the list number alone, which counts from 1: row 0 must show "1".
bool IsInRange(const Byte* image, Range range, int row, const std::string& text)
{
    switch (range) {
    case Range::ListNo:
        return text == std::to_string(row + 1);
    case Range::Empty:
        return text.empty();
    case Range::Tag:
        return IsTagText(text);
    case Range::Frequency:
        return IsFrequencyInBand(image, text);
    case Range::DecodeTone:
    case Range::EncodeTone:
        return IsToneInRange(text, range == Range::DecodeTone);
    case Range::CheckMark:
        return HoldsText(OptionList(CheckMarkOptions), text);
    }
    return false;
}

// Counts the cells that show a value outside their list or range, reporting the first few.
template <typename Pane> int CountStrayCells(Byte* image, const std::map<int, Range>& ranges)
{
    // Holds the pane until the function returns, since the model used below is a reference into
    // it.
    auto pane = ShowGridPane<Pane>(1000, image);
    ChannelCellModel& model = pane->Model();
    const int columns = static_cast<int>(model.Columns().size());
    int stray = 0;
    for (int row = 0; row < model.RowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::string text = model.CellText(row, column);
            const auto range = ranges.find(column);
            // A cell's own list comes first because it can differ from row to row. A list of one
            // row or none offers no choice, and the column's option table is used in its place.
            std::vector<ST_DISPDATA> list = model.CellList(row, column);
            if (list.size() <= 1)
                list = OptionList(model.Columns()[static_cast<std::size_t>(column)].options);
            const bool sound =
                range != ranges.end() ? IsInRange(image, range->second, row, text) : HoldsText(list, text);
            // The count goes up for every unsound cell, since it is raised before it is compared;
            // after the third, cells are counted but no longer reported, which keeps the log short
            // when a whole column is wrong.
            if (!sound && ++stray <= 3)
                ADD_FAILURE() << "row " << row << " column " << column << " shows '" << text << "'";
        }
    }
    // The model's own list of invalid cells must agree with the count made here.
    EXPECT_TRUE(model.InvalidCells().empty());
    return stray;
}

class DefaultFileGridsTest : public testing::TestWithParam<std::string> {};

TEST_P(DefaultFileGridsTest, EveryCellShowsAValueOfItsListOrRange)
{
    auto image = MakeBlankImage();
    // Asserted, because the grids would otherwise be judged on an image that holds no default
    // file.
    ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + GetParam(), image->data()), 1);
    EXPECT_EQ(CountStrayCells<ChannelList>(image->data(), kConvRanges), 0);
    EXPECT_EQ(CountStrayCells<CChannelSetting_LTRRF>(image->data(), kLtrRfRanges), 0);
}

// Called while the tests are registered, before any of them runs, so it may use nothing but the
// built-in template table.
std::vector<std::string> DefaultFileNames()
{
    std::vector<std::string> names;
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        names.emplace_back(row.fileName);
    return names;
}

INSTANTIATE_TEST_SUITE_P(AllModels, DefaultFileGridsTest, testing::ValuesIn(DefaultFileNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The name is cut at the first dot because a test name may not
                             // contain one; a file name without a dot is used whole.
                             return info.param.substr(0, info.param.find('.'));
                         });

} // namespace
} // namespace default_file_grids_test
