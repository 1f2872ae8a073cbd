// F1 in every value picker the channel grids open from a cell: the picker is shown and active, the person
// presses F1 on its list and on its Cancel button, and the help opens the page of the cell's owner (its
// column, or the field the channel popups stand for), never the picker form's own.
#include "channel/ui/ChannelList.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"

#include "GridPaneDriver.h"
#include "channel/ChannelDATA.h"
#include "image/LtrItems.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"
#include "support/ActiveWindow.h"
#include "support/PopupHelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace grid_picker_help_test {
namespace {

using namespace rule_test;

constexpr int kRow = 4;

struct PickerCase {
    const char* name;
    int column; // Enter there opens the picker
    const char* page;
};

class GridPickerHelpTest : public testing::Test {
protected:
    // Enter on each case's cell of row kRow opens its picker once; F1 in it opens the case's page, from the
    // list and from the Cancel button alike.
    void ExpectEachPickerOpensItsOwnersPage(ChannelGridPane& pane, const std::vector<PickerCase>& cases)
    {
        for (const PickerCase& c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(ShowActive(pane));
            help.Clear();
            PopupF1Responder picker;
            pane.Grid().setFocus();
            GoToCell(pane.Grid(), kRow, c.column);
            PressKeyOnFocus(Qt::Key_Return);
            ASSERT_EQ(picker.Answered(), 1) << "Enter opened no picker";
            EXPECT_EQ(help.Pages(), std::vector<std::string>(2, c.page));
        }
    }

    Byte& ChannelByte(int byte) { return image->at(RecordOffset(kRow, byte)); }
    Byte& LtrGroupByte(int byte)
    {
        return image->at(FlashOffset(kLtrGroupPage, 0) + kRow * kLtrGroupRecordSize + byte);
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    HelpPagesOpened help;
};

TEST_F(GridPickerHelpTest, EveryPickerOfTheChannelGridOpensItsOwnersPage)
{
    ChannelByte(0x0E) = 0x44;                   // CTCSS on both sides
    ChannelByte(0x0B) = kSignalingTwoTone << 5; // a signalling system to pick
    ChannelByte(0x0C) = 0x80;                   // the announce type "User": a number to pick
    auto pane = ShowGridPane<ChannelList>(1000, image->data());
    ExpectEachPickerOpensItsOwnersPage(
        *pane, {
                   {"TRAX", kColTrax, R"(rd482\Main\Ch\TRAX_TRAXLONG.htm)"},
                   {"signalling system", kColSignalingSystem, R"(rd482\Main\Ch\SIGNALINGNO.htm)"},
                   {"announce number", kColAnnounceNumber, R"(rd482\Main\Ch\AnnounceNo.htm)"},
                   {"decode tone", kColDecodeTone, R"(rd482\Main\Ch\SUBAUDIODECODE.htm)"},
                   {"encode tone", kColEncodeTone, R"(rd482\Main\Ch\SUBAUDIOENCODE.htm)"},
                   {"scan group", kColScanGroup, R"(rd482\Main\Ch\SCANZONE.htm)"},
                   {"VOX", kColVox, R"(rd482\Main\Ch\VOX.htm)"},
                   {"encryption", kColEncryption, R"(rd482\Main\Ch\ENCR_ENCRYPTION.htm)"},
               });
}

TEST_F(GridPickerHelpTest, EveryPickerOfTheLtrGroupGridOpensItsOwnersPage)
{
    LtrGroupByte(0x05) = kSignalingTwoTone << 5; // a signalling number to pick
    LtrGroupByte(0x06) = 0x80;                   // an announce type: a number to pick
    auto pane = ShowGridPane<CChannelSetting_LTRGrp>(1200, image->data());
    ExpectEachPickerOpensItsOwnersPage(
        *pane, {
                   {"RX ID", kLtrColRxId, R"(rd482\Main\LTR\LTRGroup\Ch\ID_RX.htm)"},
                   {"TX ID", kLtrColTxId, R"(rd482\Main\LTR\LTRGroup\Ch\ID_TX.htm)"},
                   {"encryption", kLtrColEncryption, R"(rd482\Main\LTR\LTRGroup\Ch\Encr.htm)"},
                   {"signalling number", kLtrColSignalingNo, R"(rd482\Main\LTR\LTRGroup\Ch\SIGNALINGNO.htm)"},
                   {"announce number", kLtrColAnnounceNo, R"(rd482\Main\LTR\LTRGroup\Ch\AnnounceNo.htm)"},
               });
}

} // namespace
} // namespace grid_picker_help_test
