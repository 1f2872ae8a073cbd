// The printed fragment of the conventional channel grid pane on a small image, and the printed ticks of
// every channel grid.
#include "channel/ui/ChannelList.h"

#include "GridPaneDriver.h"
#include "channel/LtrGroupRowSet.h"
#include "channel/LtrRfCells.h"
#include "channel/MainItems.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "channel/ui/ChannelSetting_LTRRF.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelRecordItems.h"
#include "image/LtrItems.h"
#include "platform/ui/CVSFlexGrid.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"

#include <QApplication>

#include <functional>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace rule_test;

// Shows only the Main Items groups of the given commands while it lives.
class MainItemsShown {
public:
    // Notes every entry's visible flag in table order before overwriting it, up to the closing
    // entry with commandId -1. The table is global, so the change reaches every pane until this
    // object is destroyed. An id that matches no entry is passed over silently; its group would
    // then just be missing from the print.
    explicit MainItemsShown(std::set<int> commands)
    {
        for (MainItemEntry* item = ConvMainItems; item->commandId != -1; ++item) {
            saved_.push_back(item->visible);
            item->visible = commands.contains(item->commandId) ? 1 : 0;
        }
    }
    // Puts the flags back by position, so the table must keep its order and length while the
    // object lives. The closing entry was never saved and is not written.
    ~MainItemsShown()
    {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            ConvMainItems[i].visible = saved_[i];
    }

private:
    std::vector<int> saved_;
};

constexpr int kTagItem = 32786, kChannelInfoItem = 32787, kFrequencyItem = 32788, kClockShiftItem = 32796,
              kLockOutItem = 32800;

class ChannelListPrintTest : public ::testing::Test {
protected:
    // The access level is global. It goes back to the value savedLevel took when the fixture was
    // constructed, before the test body raised it.
    void TearDown() override { g_accessLevel = savedLevel; }

    // Returns the printed text of the fixture's image. The flag starts false, so the check fails
    // only if GetHtml sets it; the text is still returned then, and the caller's comparison shows
    // both faults together.
    std::string Fragment(ChannelList& pane)
    {
        bool more = false;
        std::string html = pane.GetHtml(image->data(), &more, true);
        EXPECT_FALSE(more);
        return html;
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage(4, 1); // 8 channel slots
    int savedLevel = g_accessLevel;
};

// Compares the whole fragment, so order, escaping and line breaks all count. Channels 0, 2 and 5
// are present and print as 1, 3 and 6; the five absent slots give no row.
TEST_F(ChannelListPrintTest, PresentChannelsWithoutHiddenColumns)
{
    // A named object, not a temporary: the item groups must stay restricted through building and
    // printing, and come back at the end of the test.
    const MainItemsShown shown({kTagItem, kChannelInfoItem, kFrequencyItem, kClockShiftItem, kLockOutItem});
    g_accessLevel = kAccessEngineer;
    image->at(kPage0 + 0x1F) = 2; // a display: the TAG column shows
    for (int channel = 0; channel < 8; ++channel)
        PutPresent(image->data(), channel, channel == 0 || channel == 2 || channel == 5);
    // Three letters in a tag of eight places, so the expected cell has five blanks after "R&lt;D".
    // An untagged channel prints "-" instead.
    SetChannelTag(image->data(), 0, "R<D");

    ChannelList pane(image->data());
    pane.Create(ChannelList::kTemplateId, nullptr);
    // Space on the cell sets the tick through the pane's own key handling; it is the only "v" in
    // the expected rows.
    GoToCell(pane.Grid(), 0, kColRxClockShift);
    PressGridKey(pane.Grid(), Qt::Key_Space);
    // The radio's tag set has no "&" or quote, but a cell holding them must still print as text.
    pane.Grid().SetTextMatrix(ChannelList::kFixedRows + 5, kColTag, "<&\"x\"");

    // Four headings span both header rows and two span 2 and 3 columns, so the second header row
    // has 5 cells and each data row 4 + 5 = 9. Showing or hiding another column changes all of
    // these numbers.
    const std::string expected =
        "<table width=\"100%\"><colgroup span=\"1\"></colgroup>\n"
        "<tr><th colspan=\"1\">[CH DATA]</th>\n</tr>\n</table>\n"
        "<table width=\"100%\"><tr><th rowspan=\"2\">List<BR>No.</th>\n"
        "<th rowspan=\"2\">TAG</th>\n"
        "<th rowspan=\"2\">CH<BR>Info</th>\n"
        "<th colspan=\"2\">Frequency</th>\n"
        "<th colspan=\"3\">Clock Shift</th>\n"
        "<th rowspan=\"2\">Lock<BR>Out</th>\n"
        "</tr>\n"
        "<tr><th>RX</th>\n<th>TX</th>\n<th>RX</th>\n<th>TX</th>\n<th>OP</th>\n</tr>\n"
        "<tr><td>1</td>\n<td>R&lt;D     </td>\n<td>-</td>\n<td>-45.10000</td>\n"
        "<td>---.-----</td>\n<td>v</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n</tr>\n"
        "<tr><td>3</td>\n<td>-</td>\n<td>-</td>\n<td>-45.10000</td>\n"
        "<td>---.-----</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n</tr>\n"
        "<tr><td>6</td>\n<td>&lt;&amp;&quot;x&quot;</td>\n<td>-</td>\n<td>-45.10000</td>\n"
        "<td>---.-----</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n</tr>\n"
        "</table>\n";
    EXPECT_EQ(Fragment(pane), expected);
    // Printing reads the grid and leaves the tick cell as the screen shows it.
    EXPECT_EQ(pane.Grid().TextMatrix(ChannelList::kFixedRows + 0, kColRxClockShift), " ");
}

// Every tick the channel grids show prints as the screen shows it: "v" for a tick or a ticked box, "-"
// for none or an empty box. The first record is ticked through the image and printed with its column alone.
TEST(ChannelGridPrintTest, TickedCellsPrintAsTheScreenShowsThem)
{
    // Declared first, so it outlives every pane the loops make.
    FakeProfileStore settings;
    struct Case {
        const char* grid;
        int column;
        // Works on the image before the pane exists, so the tick shown comes from the record and
        // not from a key press.
        std::function<void(Byte* image)> tick;
        std::function<std::unique_ptr<ChannelGridPane>(Byte* image)> make;
    };
    // Each maker hands its pane back as the common base, which lets one loop treat the three grids
    // alike.
    const auto conventional = [](Byte* image) {
        auto pane = std::make_unique<ChannelList>(image);
        pane->Create(ChannelList::kTemplateId, nullptr);
        return std::unique_ptr<ChannelGridPane>(std::move(pane));
    };
    const auto ltrGroup = [](Byte* image) {
        auto pane = std::make_unique<CChannelSetting_LTRGrp>(image);
        pane->Create(CChannelSetting_LTRGrp::kTemplateId, nullptr);
        return std::unique_ptr<ChannelGridPane>(std::move(pane));
    };
    const auto ltrRf = [](Byte* image) {
        auto pane = std::make_unique<CChannelSetting_LTRRF>(image);
        pane->Create(CChannelSetting_LTRRF::kTemplateId, nullptr);
        return std::unique_ptr<ChannelGridPane>(std::move(pane));
    };
    // The inner function keeps a reference to the descriptor, so the descriptor must outlive the
    // cases; only the value is copied. It writes to record 0, the one row that is printed.
    const auto channelItem = [](const FlashItemDescriptor& item, int value) {
        return [&item, value](Byte* image) { SetChannelItem(0, item, image, value); };
    };
    const auto ltrGroupItem = [](const FlashItemDescriptor& item) {
        return [&item](Byte* image) { SetFlashItem(item, image, kLtrGroupRecordSize, 0, 1); };
    };
    // The column number is read against the grid its own row builds, so column, item and maker
    // must belong together.
    const Case cases[] = {
        {"CH DATA TOT", kColTot, channelItem(kChannelTimeOutTimer, 1), conventional},
        {"CH DATA ANI", kColAni, channelItem(kChannelAniType, 1), conventional},
        {"CH DATA Clock Shift RX", kColRxClockShift, channelItem(kChannelClockShiftRx, 1), conventional},
        {"LTR Group DATA TOT", kLtrColTot, ltrGroupItem(kLtrGroupTot), ltrGroup},
        {"LTR Group DATA ANI", kLtrColAni, ltrGroupItem(kLtrGroupAniType), ltrGroup},
        {"LTR RF DATA Dispatch", kLtrRfDispatch, channelItem(kChannelLtrDispatch, 1), ltrRf},
    };
    for (const Case& c : cases) {
        for (bool ticked : {false, true}) {
            // A fresh image for each run keeps a tick from carrying over; the unticked run shows
            // that "-" is the starting state.
            std::unique_ptr<RadioImage> image = MakeRuleImage();
            PutPresent(image->data(), 0, true);
            if (ticked)
                c.tick(image->data());
            const std::unique_ptr<ChannelGridPane> pane = c.make(image->data());
            // Starts at 1 to keep the list number. With one other column left, the printed row has
            // exactly two cells, which the searched text relies on.
            for (int column = 1; column < pane->Grid().Cols(); ++column)
                pane->Grid().SetColHidden(column, column != c.column);
            bool more = false;
            const std::string html = pane->GetHtml(image->data(), &more, false);
            // For a ticked cell this is the row with "1" and "v". The closing tag of the row is
            // part of it, so a further cell would make the search fail.
            const std::string row =
                std::string("<tr><td>1</td>\n<td>") + (ticked ? "v" : "-") + "</td>\n</tr>";
            EXPECT_NE(html.find(row), std::string::npos) << c.grid << (ticked ? " ticked" : " not ticked");
        }
    }
}

} // namespace
