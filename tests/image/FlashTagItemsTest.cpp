#include "image/FlashTagItems.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Range(int first, int count)
{
    std::vector<int> offsets(count);
    for (int i = 0; i < count; ++i)
        offsets[i] = first + i;
    return offsets;
}

std::vector<Byte> BytesAt(const RadioImage& image, int offset, int count)
{
    return {image.begin() + offset, image.begin() + offset + count};
}

// Where each family's fields lie in the image, worked out from the page layouts rather than from the table.
std::vector<int> ExpectedFieldOffsets()
{
    std::vector<int> offsets{0x13D0}; // Emergency TAG
    for (int m = 0; m < 10; ++m)
        offsets.push_back(0x1410 + 24 * m); // DTMF memories: 24-byte records, tag first
    for (int n = 0; n < 16; ++n)
        offsets.push_back(0x2010 + 32 * n); // 2-Tone decode entries on the second page of the 2-Tone data
    for (int n = 0; n < 16; ++n)
        offsets.push_back(0x2210 + 32 * n); // 2-Tone encode entries on the third
    return offsets;
}

TEST(FlashTagItems, EveryPairMovesExactlyItsEightBytes)
{
    const auto rows = FlashTagAccessors();
    const std::vector<int> expected = ExpectedFieldOffsets();
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TagItemAccessorRow& row = rows[i];
        EXPECT_EQ(row.imageOffset, expected[i]) << row.name;

        auto image = MakeBlankImage();
        const RadioImage before = *image;
        EXPECT_EQ(row.set(image->data(), "TAG" + std::to_string(i)), 1) << row.name;
        EXPECT_EQ(ChangedOffsets(before, *image), Range(expected[i], kTagFieldWidth)) << row.name;

        std::string text = "TAG" + std::to_string(i);
        text.resize(kTagFieldWidth, ' ');
        EXPECT_EQ(row.get(image->data()), text) << row.name;
    }
}

TEST(FlashTagItems, ShortTextsArePaddedAndLongOnesCut)
{
    auto image = MakeBlankImage();
    SetEmergencyTag(image->data(), "SOS");
    EXPECT_EQ(BytesAt(*image, 0x13D0, 8), (std::vector<Byte>{'S', 'O', 'S', ' ', ' ', ' ', ' ', ' '}));
    EXPECT_EQ(GetEmergencyTag(image->data()), "SOS     ");

    // The code of DTMF memory 10 follows its tag at 0x14F8 and must survive a long text.
    const RadioImage before = *image;
    SetDtmfCode10Tag(image->data(), "ABCDEFGHIJKL");
    EXPECT_EQ(ChangedOffsets(before, *image), Range(0x14E8, 8));
    EXPECT_EQ(GetDtmfCode10Tag(image->data()), "ABCDEFGH");

    Set2ToneEncode16Tag(image->data(), "");
    EXPECT_EQ(BytesAt(*image, 0x23F0, 8), std::vector<Byte>(8, ' '));
    EXPECT_EQ((*image)[0x23F8], 0xFF);
}

TEST(FlashTagItems, PowerOnTagEndByteIsTheByteAfterTheText)
{
    auto image = MakeBlankImage();
    EXPECT_EQ(GetPowerOnTagEndByte(image->data()), 255);

    WritePowerOnTagField(image->data(), "HELLO");
    EXPECT_EQ(GetPowerOnTagEndByte(image->data()), 255);

    (*image)[0xB210] = 0x00;
    EXPECT_EQ(GetPowerOnTagEndByte(image->data()), 0);
    (*image)[0xB210] = 0x8C;
    EXPECT_EQ(GetPowerOnTagEndByte(image->data()), 0x8C);
}

} // namespace
