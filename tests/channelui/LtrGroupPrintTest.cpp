// The printed blocks of the "LTR Group DATA" pane: 52 records a block, the caption on the page start, the
// more flag while records remain, and the header spans without the hidden columns.
#include "channel/ui/ChannelSetting_LTRGrp.h"

#include "channel/MainItems.h"
#include "platform/ui/CVSFlexGrid.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace rule_test;
constexpr int kLtrPrintBase = 0x17000;

// Shows only the Main Items of the given commands while it lives.
class LtrGroupItemsShown {
public:
    explicit LtrGroupItemsShown(std::set<int> commands)
    {
        for (MainItemEntry* item = LtrGroupMainItems; item->commandId != -1; ++item) {
            saved_.push_back(item->visible);
            item->visible = commands.contains(item->commandId) ? 1 : 0;
        }
    }
    ~LtrGroupItemsShown()
    {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            LtrGroupMainItems[i].visible = saved_[i];
    }

private:
    std::vector<int> saved_;
};

constexpr int kTxPowerItem = 32789, kSignalingItem = 32798;

int Count(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class LtrGroupPrintTest : public ::testing::Test {
protected:
    Byte& At(int record, int byte) { return image->at(kLtrPrintBase + 32 * record + byte); }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
};

TEST_F(LtrGroupPrintTest, BlocksOf52RecordsWithTheMoreFlag)
{
    CChannelSetting_LTRGrp pane(image->data());
    pane.Create(CChannelSetting_LTRGrp::kTemplateId, nullptr);
    const std::string caption = "<table width=\"100%\"><colgroup span=\"1\"></colgroup>\n"
                                "<tr><th colspan=\"1\">[LTR Group DATA]</th>\n</tr>\n</table>\n";
    const int expectedRows[] = {52, 52, 52, 52, 42};
    for (int block = 0; block < 5; ++block) {
        bool more = false;
        const std::string html = pane.GetHtml(image->data(), &more, block == 0);
        EXPECT_EQ(html.starts_with(caption), block == 0) << block;
        EXPECT_EQ(Count(html, "<td>"), expectedRows[block] * 27) << block; // no TAG without a display
        EXPECT_EQ(Count(html, "<tr><td>"), expectedRows[block]) << block;
        EXPECT_NE(html.find("<tr><td>" + std::to_string(block * 52 + 1) + "</td>"), std::string::npos);
        EXPECT_EQ(more, block < 4) << block;
    }
}

// A column hidden on screen is not printed and its group title spans one column less; hiding the first
// column of a group hands the title to the next column.
TEST_F(LtrGroupPrintTest, HeaderSpansWithoutHiddenColumns)
{
    const LtrGroupItemsShown shown({kTxPowerItem, kSignalingItem});
    At(0, 0) = 0x02; // second power level on
    At(0, 1) = 0x20; // Power(H) H, Power(L) L2
    At(0, 5) = 1 << 5 | 2;
    struct Case {
        int hidden;
        std::string expected;
    };
    const Case cases[] = {
        {kLtrColPowerHigh,
         "<table width=\"100%\"><tr><th rowspan=\"2\" class=\"borderless\">List<BR>No.</th>\n"
         "<th colspan=\"2\" class=\"borderless\">TX PWR</th>\n"
         "<th colspan=\"2\" class=\"borderless\">Signaling</th>\n</tr>\n"
         "<tr><th  class=\"borderless\">2nd</th>\n<th  class=\"borderless\">L</th>\n"
         "<th  class=\"borderless\">Type</th>\n<th  class=\"borderless\">No.</th>\n</tr>\n"
         "<tr><td>1</td>\n<td>v</td>\n<td>L2</td>\n<td>2T</td>\n<td>3</td>\n</tr>\n"
         "<tr><td>2</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n</tr>\n"},
        {kLtrColPower2nd,
         "<table width=\"100%\"><tr><th rowspan=\"2\" class=\"borderless\">List<BR>No.</th>\n"
         "<th colspan=\"2\" class=\"borderless\">TX PWR</th>\n"
         "<th colspan=\"2\" class=\"borderless\">Signaling</th>\n</tr>\n"
         "<tr><th  class=\"borderless\">H</th>\n<th  class=\"borderless\">L</th>\n"
         "<th  class=\"borderless\">Type</th>\n<th  class=\"borderless\">No.</th>\n</tr>\n"
         "<tr><td>1</td>\n<td>H</td>\n<td>L2</td>\n<td>2T</td>\n<td>3</td>\n</tr>\n"
         "<tr><td>2</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n<td>-</td>\n</tr>\n"},
    };
    for (const Case& c : cases) {
        CChannelSetting_LTRGrp printed(image->data());
        printed.Create(CChannelSetting_LTRGrp::kTemplateId, nullptr);
        printed.Grid().SetColHidden(c.hidden, true);
        bool more = false;
        const std::string html = printed.GetHtml(image->data(), &more, false);
        EXPECT_EQ(html.substr(0, c.expected.size()), c.expected) << c.hidden;
        EXPECT_TRUE(more);
    }
}

} // namespace
