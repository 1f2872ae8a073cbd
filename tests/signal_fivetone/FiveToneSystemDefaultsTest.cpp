// Storing every shown text again (what the editor's OK does) on every model's default file and at every
// access level changes only the values the grids deliberately keep in shape.

#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/fivetone/FiveToneEncodeModel.h"
#include "signal/fivetone/FiveToneSystemModel.h"

#include "image/ProjectFile.h"

#include "signal_fivetone/FiveToneSystemFixture.h"
#include <algorithm>

#include <gtest/gtest.h>

using namespace tone5_test;

namespace {

void SetBits(Byte& byte, Byte mask, int value)
{
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    byte = static_cast<Byte>((byte & ~mask) | ((value << shift) & mask));
}

int Bits(Byte byte, Byte mask)
{
    int shift = 0;
    while (((mask >> shift) & 1) == 0)
        ++shift;
    return (byte & mask) >> shift;
}

// What the OK of the editor stores on purpose: the displays TP40, the common status gap and the Auto TX
// range force, codes of more than 8 digits cut to the 8 shown, and the decode values older firmware or one
// group mode cannot show.
void NormaliseFiveToneSystems(RadioImage& image)
{
    const bool statusGapTime = Get5ToneStatusGapTime(image.data()) != 0;
    for (int system = 0; system < kFiveToneSystemCount; ++system) {
        auto at = [&](int offset) -> Byte& { return SystemByte(image, system, offset); };
        if ((at(0x14) & 0x0F) == 11) {
            SetBits(at(0x12), 0xC0, 1);
            SetBits(at(0x12), 0x03, 0);
        } else {
            SetBits(at(0x13), 0x10, 1);
        }
        if (!statusGapTime)
            SetBits(at(0x13), 0x08, 1);
        at(0x09) = static_cast<Byte>(std::clamp<int>(at(0x09), 1, 254));
    }
    for (int entry = 0; entry < kFiveToneEncodeEntryCount; ++entry)
        if (Bits(CodeByte(image, 32 + entry, 0x00), 0xF0) > 8)
            SetBits(CodeByte(image, 32 + entry, 0x00), 0xF0, 8);
    const bool extended = tone5dec::HasExtendedBeeps(image.data());
    const bool oneGroup = IsOneGroupMode(image.data());
    for (int record = 0; record < kFiveToneDecodeRecordCount; ++record) {
        auto at = [&](int offset) -> Byte& { return CodeByte(image, record, offset); };
        if (record != tone5dec::kGroupEntry && Bits(at(0x00), 0xF0) > 8)
            SetBits(at(0x00), 0xF0, 8);
        if (!extended && Bits(at(0x0C), 0xF0) >= 8)
            SetBits(at(0x0C), 0xF0, 0);
        if (oneGroup && Bits(at(0x07), 0xC0) == 2)
            SetBits(at(0x07), 0xC0, 3);
    }
}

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

TEST(FiveToneSystemDefaults, StoringTheShownTextsKeepsEveryDefaultFile)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        for (int level : {0, 1, 2}) {
            AccessLevelScope scope(level);
            auto before = MakeBlankImage();
            ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + row.fileName, before->data()), 1);
            RadioImage image = *before;
            StoreEveryShownText(image);
            NormaliseFiveToneSystems(*before);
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
    NormaliseFiveToneSystems(*before);
    EXPECT_EQ(ChangedOffsets(*before, image), std::vector<int>());
}

} // namespace
