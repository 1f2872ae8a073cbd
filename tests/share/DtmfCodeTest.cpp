#include "share/DtmfCode.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Code = std::array<std::uint8_t, kDtmfCodeSize>;

struct PackCase {
    const char* text;
    Code packed;
    const char* shown; // what the packed code shows again
};

// Count in the high nibble of byte 0, then the digits as nibbles from its low nibble on.
const PackCase kPackCases[] = {
    {"", {}, ""},
    {"7", {0x17}, "7"},
    {"123", {0x31, 0x23}, "123"},
    {"*#", {0x2E, 0xF0}, "*#"},
    {"abcd", {0x4A, 0xBC, 0xD0}, "ABCD"},
    {"0123456789ABCD*", {0xF0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}, "0123456789ABCD*"},
    {"1X2", {0x31, 0x02}, "102"}, // an unknown character packs as 0
};

TEST(DtmfCode, PacksAndShowsCodes)
{
    for (const PackCase& c : kPackCases) {
        Code buffer;
        buffer.fill(0xEE); // packing zeroes what it does not write
        PackDtmfCode(c.text, buffer);
        EXPECT_EQ(buffer, c.packed) << c.text;
        EXPECT_EQ(UnpackDtmfCode(buffer), c.shown) << c.text;
    }
}

TEST(DtmfCode, EveryDigitRoundTrips)
{
    const std::string digits = "0123456789ABCD*#";
    for (char d : digits) {
        EXPECT_EQ(DtmfDigitChar(DtmfDigitValue(d)), d);
        Code buffer;
        const std::string text(kDtmfMaxDigits, d);
        PackDtmfCode(text, buffer);
        EXPECT_EQ(UnpackDtmfCode(buffer), text);
    }
}

TEST(DtmfCode, TooLongTextPacksAsEmptyCode)
{
    Code buffer;
    buffer.fill(0xEE);
    PackDtmfCode("0123456789ABCD*#", buffer); // 16 characters
    EXPECT_EQ(buffer, Code{});
    EXPECT_EQ(UnpackDtmfCode(buffer), "");
}

TEST(DtmfCode, ShortBuffersNeverOverflow)
{
    // A page code: three digits in the 2 bytes an edit of 3 characters packs into.
    ASSERT_EQ(DtmfPackedSize(3), 2);
    ASSERT_EQ(DtmfPackedSize(15), kDtmfCodeSize);
    std::vector<std::uint8_t> guarded(4, 0xEE);
    PackDtmfCode("12#", std::span(guarded).first(2));
    EXPECT_EQ(guarded, (std::vector<std::uint8_t>{0x31, 0x2F, 0xEE, 0xEE}));

    // Digits that would run past the buffer store an empty code rather than a truncated one.
    PackDtmfCode("1234", std::span(guarded).first(2));
    EXPECT_EQ(guarded, (std::vector<std::uint8_t>{0x00, 0x00, 0xEE, 0xEE}));

    // A crafted count shows only the digits inside the buffer.
    const std::uint8_t crafted[] = {0xF1, 0x23};
    EXPECT_EQ(UnpackDtmfCode(crafted), "123");
    EXPECT_EQ(UnpackDtmfCode({}), "");
}

} // namespace
