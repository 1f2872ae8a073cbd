// Storing every shown text again (what the editor's OK does) on every model's default file and at every
// access level changes only the values the grids deliberately keep in shape.

#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/fivetone/FiveToneEncodeModel.h"
#include "signal/fivetone/FiveToneSystemModel.h"

#include "image/ProjectFile.h"

#include "settings/PageTestSupport.h"
#include "signal_fivetone/FiveToneSystemFixture.h"
#include <algorithm>

#include <gtest/gtest.h>

using namespace tone5_test;

namespace {

void StoreEveryShownText(RadioImage& image)
{
    tone5sys::FiveToneSystemModel systems(image.data());
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        for (int column = 0; column < tone5sys::kColumnCount; ++column)
            systems.StoreText(column, system, systems.CellText(column, system), tone5sys::StoreOrigin::kSave);
    tone5enc::FiveToneEncodeModel encode(image.data());
    for (int entry = 0; entry < kFiveToneEncodeEntryCount; ++entry)
        for (int column = 0; column < tone5enc::kColumnCount; ++column)
            encode.StoreText(column, entry, encode.CellText(column, entry));
    tone5dec::FiveToneDecodeModel decode(image.data(), tone5dec::HasExtendedBeeps(image.data()));
    for (int record = 0; record < kFiveToneDecodeRecordCount; ++record)
        for (int column = 0; column < tone5dec::kColumnCount; ++column)
            decode.StoreText(column, record, decode.CellText(column, record), false);
}

// What storing every shown text rewrites: the editor's OK normalisations, and a decode code of more than
// the 8 shown digits stored as those 8 (which the OK, storing only edited cells, leaves alone).
void NormaliseShownTexts(RadioImage& image)
{
    page_test::NormaliseFiveToneSystems(image);
    for (int record = 0; record + 1 < kFiveToneDecodeRecordCount; ++record) {
        Byte& count = image[0x1000 + 0x0D * 512 + 32 * record];
        if ((count >> 4) > 8)
            count = static_cast<Byte>(0x80 | (count & 0x0F));
    }
}

TEST(FiveToneSystemDefaults, StoringTheShownTextsKeepsEveryDefaultFile)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        for (int level : {0, 1, 2}) {
            AccessLevelScope scope(level);
            auto before = MakeBlankImage();
            ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + row.fileName, before->data()), 1);
            RadioImage image = *before;
            StoreEveryShownText(image);
            NormaliseShownTexts(*before);
            EXPECT_EQ(ChangedOffsets(*before, image), std::vector<int>())
                << row.fileName << " level " << level;
        }
    }
}

TEST(FiveToneSystemDefaults, StoringTheShownTextsOfAStrangeImageKeepsWhatItCannotShow)
{
    // Every byte 0xFF: values without rows everywhere, 15-digit codes, TP40 unset.
    auto before = MakeBlankImage(0xFF);
    RadioImage image = *before;
    StoreEveryShownText(image);
    NormaliseShownTexts(*before);
    EXPECT_EQ(ChangedOffsets(*before, image), std::vector<int>());
}

} // namespace
