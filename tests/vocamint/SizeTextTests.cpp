/*
 * Pins down the exact size texts, with their rounding and padding, and the order in which string
 * tables are searched.
 */
#include "vocamint/SizeText.h"
#include "vocamint/VocamintStrings.h"

#include <gtest/gtest.h>

TEST(VocamintSizeText, PhraseSizesCutTheTenthsAndShowTinyPhrases)
{
    // Tenths are cut, not rounded: 1535 / 1024 is 1.499 and shows 1.4. One byte shows 0.1, so only
    // an empty phrase reads 0.0.
    const struct {
        std::size_t bytes;
        const char* text;
    } cases[] = {{0, "0.0 KB"},    {1, "0.1 KB"},    {102, "0.1 KB"},  {103, "0.1 KB"},
                 {1023, "0.9 KB"}, {1024, "1.0 KB"}, {1535, "1.4 KB"}, {114688, "112.0 KB"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatPhraseSizeText(c.bytes), c.text) << c.bytes;
}

TEST(VocamintSizeText, DataSizeIsRightAlignedInSixPlaces)
{
    EXPECT_EQ(FormatDataSizeText(128, 114688), "   128 / 114688 bytes");
    // Seven digits outgrow the six places and are shown whole.
    EXPECT_EQ(FormatDataSizeText(1234567, 114688), "1234567 / 114688 bytes");
}

TEST(VocamintStrings, OwnTableComesBeforeTheSharedOne)
{
    const std::string shared = LoadBuiltInString(kStrEngineerWarning);
    SetProgramStringTable(VocamintStringTable());
    EXPECT_EQ(LoadBuiltInString(kStrWavFormatError), "Wav Format Error");
    EXPECT_NE(LoadBuiltInString(kStrEngineerWarning).find("Norvane LMR"), std::string::npos);
    // The table is program-wide, so it is emptied again for later tests.
    SetProgramStringTable({});
    EXPECT_EQ(LoadBuiltInString(kStrEngineerWarning), shared);
}
