// The Direct CH dialog: rows that share a slot, "Disable", blank rows and an untouched OK.
#include "settings/operation/ui/DirectCHDlg.h"

#include "download/CraftedImage.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/DirectChSettings.h"
#include "zone/ui/ZoneListCombo.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace page_test;

// Each test crafts an image whose four Direct CH rows are known bytes, opens the dialog on it,
// works the combos and compares the bytes afterwards. A row is two bytes, group then slot, with
// 0xFF for a disabled one. The group combos start at id 2101 and the channel combos at 2105, so
// row 1 is 2101 with 2105 and row 3 is 2103 with 2107. The printing test builds the dialog itself
// and reads its HTML.
constexpr int kDirectChAt = kPage1 + 0x168;

// A mobile (radio type 0 has no direct channels) with groups 0-3 in use: group 1 holds channels 2 and 3 in
// slots 0 and 4.
CraftedImage DirectImage(std::initializer_list<Byte> rows)
{
    CraftedImage image;
    SetProductType(image.data(), kProductMobile);
    image.AddMember(0, 0, 1);
    image.AddMember(1, 0, 2);
    image.AddMember(1, 4, 3);
    // The values land byte after byte, so {1, 4, 1, 0} puts group 1 slot 4 in row 1 and group 1
    // slot 0 in row 2.
    int offset = kDirectChAt;
    for (Byte value : rows)
        image.At(offset++) = value;
    return image;
}

int RunDirectCh(RadioImage& image, int answer, const std::function<void(ControlPane&)>& act)
{
    // The answer is given only after act has run, so with kIdOk the image holds act's choices once
    // this returns.
    return RunPage(&CreateDirectCHDlg, image, [&](const ModalRequest& request) {
        act(*request.controls);
        return answer;
    });
}

std::string Text(ControlPane& controls, int id)
{
    return controls.GetDlgItemText(id);
}

TEST(DirectCHDlg, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateDirectCHDlg);
}

TEST(DirectCHDlg, RowsSharingASlotEndWithOneReferenceEach)
{
    CraftedImage image = DirectImage({1, 4, 1, 4, 0xFF, 0xFF, 0xFF, 0xFF});
    RunDirectCh(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(Text(controls, 2105), Text(controls, 2106));
        EXPECT_NE(Text(controls, 2105), "Disable");
        // Entering row 1's channel combo, then row 2's.
        static_cast<ChListCombo_DirectCHSpecial*>(controls.GetWidget(2105))->OnSetFocus();
        // Row 1 already holds group 1 slot 4, so on entry row 2 gives up its duplicate reference.
        static_cast<ChListCombo_DirectCHSpecial*>(controls.GetWidget(2106))->OnSetFocus();
        EXPECT_EQ(Text(controls, 2106), "Disable");
    });
    EXPECT_EQ(image.At(kDirectChAt + 1), 4);
    EXPECT_EQ(image.At(kDirectChAt + 3), 0xFF);
}

TEST(DirectCHDlg, DisablingOneRowLeavesTheOtherRowsBytes)
{
    CraftedImage image = DirectImage({1, 4, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    const RadioImage before = image.image();
    RunDirectCh(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(Text(controls, 2103), "Disable");
        EXPECT_EQ(Text(controls, 2107), "Disable");
        // Picking "Disable" as the group takes the channel combo of the same row along.
        Choose(controls, 2101, "Disable");
        EXPECT_EQ(Text(controls, 2105), "Disable");
    });
    EXPECT_EQ(ChangedOffsets(before, image.image()), (std::vector<int>{kDirectChAt, kDirectChAt + 1}));
    EXPECT_EQ(image.At(kDirectChAt), 0xFF);
    EXPECT_EQ(image.At(kDirectChAt + 1), 0xFF);
}

TEST(DirectCHDlg, AStoredGroupOrSlotWithoutARowIsKept)
{
    CraftedImage image = DirectImage({9, 4, 1, 7, 0xFF, 0xFF, 0xFF, 0xFF}); // group 9 unused, slot 7 empty
    const RadioImage before = image.image();
    // A blank is not "Disable": it stands for a reference that matches no row, and OK must not
    // turn it into 0xFF.
    RunDirectCh(image.image(), kIdOk, [](ControlPane& controls) {
        EXPECT_EQ(Text(controls, 2101), "");
        EXPECT_EQ(Text(controls, 2105), "");
        EXPECT_EQ(Text(controls, 2106), "");
    });
    EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>());
}

TEST(DirectCHDlg, RadioTypeZeroHidesEveryRowAndKeepsItsBytes)
{
    CraftedImage image = DirectImage({1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    SetProductType(image.data(), kProductPortable);
    SetKeypadType(image.data(), 0);
    // The product and keypad types together have to give radio type 0; without that the hidden
    // rows below would prove nothing.
    ASSERT_EQ(GetRadioType(image.data()), 0);
    const RadioImage before = image.image();
    RunDirectCh(image.image(), kIdOk, [](ControlPane& controls) {
        for (int id : {2001, 2101, 2105, 2004, 2108})
            EXPECT_FALSE(controls.IsDlgItemVisible(id)) << id;
        EXPECT_TRUE(controls.IsDlgItemVisible(kIdcDirectChGroupHeading));
    });
    EXPECT_EQ(ChangedOffsets(before, image.image()), std::vector<int>());
}

TEST(DirectCHDlg, PrintsEachRowAsOneLine)
{
    CraftedImage image = DirectImage({1, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    CDirectCHDlg dialog(image.data());
    bool more = false;
    const std::string html = dialog.GetHtml(image.data(), &more, true);
    EXPECT_NE(html.find("Direct CH 1"), std::string::npos) << html;
    // Groups print counted from one, so stored group 1 reads "Group02".
    EXPECT_NE(html.find("Group02"), std::string::npos) << html;
    // The column headings stand over the group and channel cells.
    EXPECT_NE(html.find("class=\"borderless\"><th>&nbsp;</th>\n<th>Conv Grp/LTR Sys</th>\n"
                        "<th>Conv CH/LTR Grp</th>"),
              std::string::npos)
        << html;
}

} // namespace
