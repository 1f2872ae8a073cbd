// The TAG cells of the conventional and LTR group channel grids: the radio's letters shown and stored through
// the tag display code page, typed key by key and pasted.
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"

#include "GridPaneDriver.h"
#include "frame/CommandIds.h"
#include "image/ChannelRecordItems.h"
#include "image/LtrItems.h"
#include "image/TagFields.h"
#include "share/TagTextCases.h"
#include "share/ui/PageSupport.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"
#include "support/ActiveWindow.h"
#include "support/TypingKeys.h"

#include <gtest/gtest.h>

namespace channel_grid_tag_test {
namespace {

constexpr int kRow = 3;

// The pane's TAG cell of row kRow as a tag place.
template <typename Pane>
tag_text_cases::TagPlace GridTagPlace(const char* name, Pane& pane, Byte* field, int column)
{
    CVSFlexGrid& grid = pane.Grid();
    auto go = [&grid, column] {
        grid.setFocus();
        GoToCell(grid, kRow, column);
        grid.SetIsSelected(kRow + ChannelGridPane::kFixedRows, true);
    };
    return {name, [field] { return field; },
            [&pane, &grid, column] {
                pane.RefreshFromImage();
                return grid.TextMatrix(kRow + ChannelGridPane::kFixedRows, column);
            },
            [go, &grid](const std::string& text) {
                go();
                TypeIntoCurrentCell(grid, text);
            },
            [go, &pane](const std::string& text) {
                go();
                ASSERT_TRUE(CopyTextToClipboard(text));
                pane.RunPaneCommand(kCmdEditPaste);
            }};
}

// A radio with a display, whose grids show the TAG column.
class ChannelGridTagTest : public testing::Test {
protected:
    ChannelGridTagTest() { image->at(rule_test::kPage0 + 0x1F) = 2; }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = rule_test::MakeRuleImage();
    Byte* bytes = image->data();
};

TEST_F(ChannelGridTagTest, TagCellsShowAndStoreTheRadioLettersOfTheActiveRule)
{
    auto channels = ShowGridPane<ChannelList>(1000, bytes);
    tag_text_cases::ExpectTagPlaceShowsAndStoresTheRadioLetters(
        GridTagPlace("channel grid", *channels,
                     bytes + TagFieldOffset(kChannelTagField, kRow, kChannelRecordSize), kColTag));
    channels.reset();

    auto groups = ShowGridPane<CChannelSetting_LTRGrp>(1200, bytes);
    tag_text_cases::ExpectTagPlaceShowsAndStoresTheRadioLetters(
        GridTagPlace("LTR group grid", *groups,
                     bytes + TagFieldOffset(kLtrGroupTagField, kRow, kLtrGroupRecordSize), kLtrColTag));
}

// A pasted TAG with characters a tag cannot hold stores what typing its characters stores, in both grids: a
// small letter gives its capital, a character the rule lacks one blank (however many bytes it takes), and a
// control character or line break nothing.
TEST_F(ChannelGridTagTest, APastedTagWithCharactersATagCannotHoldStoresWhatTypingStores)
{
    constexpr char kTyped[] = "a\u20ACb\u00E9cd";
    constexpr char kPasted[] = "a\u20ACb\u00E9c\td\r\n";
    constexpr char kStored[] = "A B CD  ";

    const auto expectTypedAndPastedStored = [&](auto& pane, Byte* field, int column) {
        tag_text_cases::TagPlace place = GridTagPlace("", pane, field, column);
        place.type(kTyped);
        EXPECT_EQ(std::string(field, field + 8), kStored) << "typed";
        std::fill_n(field, 8, Byte{'Z'});
        place.paste(kPasted);
        EXPECT_EQ(std::string(field, field + 8), kStored) << "pasted";
    };
    auto channels = ShowGridPane<ChannelList>(1000, bytes);
    SCOPED_TRACE("channel grid");
    expectTypedAndPastedStored(*channels, bytes + TagFieldOffset(kChannelTagField, kRow, kChannelRecordSize),
                               kColTag);
    channels.reset();

    auto groups = ShowGridPane<CChannelSetting_LTRGrp>(1200, bytes);
    SCOPED_TRACE("LTR group grid");
    expectTypedAndPastedStored(*groups, bytes + TagFieldOffset(kLtrGroupTagField, kRow, kLtrGroupRecordSize),
                               kLtrColTag);
}

// Return opens the TAG editor, the tag is typed and Down (or Up) ends the edit as Return does: the tag is in
// the record and the next row is current, with no editor left open on the row typed into.
TEST_F(ChannelGridTagTest, DownAfterATypedTagStoresItAndMovesOn)
{
    const auto typeAndLeave = [](CVSFlexGrid& grid, int column, Qt::Key key) {
        grid.setFocus();
        GoToCell(grid, kRow, column);
        PressKeyOnFocus(Qt::Key_Return);
        ASSERT_NE(grid.EditWindow(), 0) << "Return opened no editor";
        TypeOnFocus("DELTA4");
        PressKeyOnFocus(key);
        EXPECT_EQ(grid.EditWindow(), 0) << "the editor stayed open";
        EXPECT_EQ(grid.Row(), ChannelGridPane::kFixedRows + kRow + (key == Qt::Key_Down ? 1 : -1));
        EXPECT_EQ(grid.Col(), column);
    };

    auto channels = ShowGridPane<ChannelList>(1000, bytes);
    ASSERT_TRUE(ShowActive(*channels));
    typeAndLeave(channels->Grid(), kColTag, Qt::Key_Down);
    EXPECT_EQ(GetChannelTag(bytes, kRow), "DELTA4  "); // a tag fills its eight places
    channels.reset();

    auto groups = ShowGridPane<CChannelSetting_LTRGrp>(1200, bytes);
    ASSERT_TRUE(ShowActive(*groups));
    typeAndLeave(groups->Grid(), kLtrColTag, Qt::Key_Up);
    EXPECT_EQ(GetLtrGroupTag(bytes, kRow), "DELTA4  ");
}

} // namespace
} // namespace channel_grid_tag_test
