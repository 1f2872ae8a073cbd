// The signal generator settings a receiver measurement asks for, as the steps show them.

#include "alignment/SgSettings.h"

#include "image/AlignmentChecksums.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SgSettings, RowsShowTheAlignmentPageBytesInTheirUnits)
{
    auto image = std::make_unique<RadioImage>();
    image->fill(0);
    Byte* page = image->data() + FlashOffset(kFlashAlignPage, 0);
    page[0x1E0] = 0x80 | 7; // RF level -7 dBuV, sign and magnitude
    page[0x1E1] = 30;       // deviation 3.0 kHz
    page[0x1E2] = 7;        // modulation 0.7 kHz
    page[0x1EF] = 25;       // squelch row 2's RF level

    const auto step = AutoTuneStepSgRows();
    ASSERT_EQ(step.size(), 3u);
    EXPECT_EQ(step[0].controlId, 2801);
    EXPECT_EQ(FormatSgSetting(step[0], image->data()), "3.0 kHz");
    EXPECT_EQ(FormatSgSetting(step[1], image->data()), "0.7 kHz");
    EXPECT_EQ(FormatSgSetting(step[2], image->data()), "-7 dBuV");
    EXPECT_EQ(RxTunePageSgRows()[2].controlId, 2805);
    EXPECT_EQ(FormatSgSetting(RxTunePageSgRows()[2], image->data()), "-7 dBuV");

    // The RSSI level rows measure an unmodulated carrier: deviation and modulation are not set.
    const auto rssiRow = SquelchStepSgRows(2);
    ASSERT_EQ(rssiRow.size(), 3u);
    EXPECT_EQ(FormatSgSetting(rssiRow[0], image->data()), "----");
    EXPECT_EQ(FormatSgSetting(rssiRow[1], image->data()), "----");
    EXPECT_EQ(FormatSgSetting(rssiRow[2], image->data()), "25 dBuV");
    EXPECT_TRUE(SquelchStepSgRows(8).empty());
    EXPECT_TRUE(SquelchStepSgRows(-1).empty());
}
