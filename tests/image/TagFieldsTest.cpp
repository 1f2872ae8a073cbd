/*
 * Checks how text tags are stored in and read from the radio image. A descriptor gives the page,
 * offset and width of a field, and the record functions add the record number times their record
 * size. Writing turns text to upper case, cuts or pads it to the width and converts characters by
 * the active rule; reading converts back and keeps the padding. That rule is shared state, which a
 * guard swaps for one test. A table of function pairs puts the different tag families through the
 * same checks.
 */
#include "image/TagFields.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The fields used here are page, offset within the page and width in characters. Page 0x58
// corresponds to image offset 0xC000, as the channel tests below rely on.
constexpr FlashItemDescriptor kChannelTag{0x58, 0x30, 8, 0, 0};
constexpr FlashItemDescriptor kEmergencyTag{1, 0x1D0, 8, 0, 0};
constexpr FlashItemDescriptor k5ToneDecodeTag{0x0D, 0x10, 8, 0, 0};
constexpr FlashItemDescriptor kMdc1200CallTag{0x15, 0x610, 8, 0, 0};

// Builds the list of consecutive offsets that ChangedOffsets should report for a fully rewritten
// field; Range(10, 3) is 10, 11, 12.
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

TEST(PadTextToWidth, PadsShortTextsAndNeverCuts)
{
    EXPECT_EQ(PadTextToWidth(8, "ab"), "ab      ");
    EXPECT_EQ(PadTextToWidth(8, "abcdefgh"), "abcdefgh");
    // Longer text comes back whole, so a caller that needs a fixed width must do the cutting
    // itself.
    EXPECT_EQ(PadTextToWidth(8, "abcdefghij"), "abcdefghij");
    EXPECT_EQ(PadTextToWidth(16, ""), std::string(16, ' '));
}

TEST(TagFields, ChannelTagWritesOnlyItsEightBytesAndReadsBack)
{
    auto image = MakeBlankImage();
    const RadioImage before = *image;
    constexpr int kField = 0xC000 + 5 * 64 + 0x30;

    EXPECT_EQ(WriteRecordTag64(5, kChannelTag, image->data(), "ab"), 1);

    EXPECT_EQ(ChangedOffsets(before, *image), Range(kField, 8));
    EXPECT_EQ(BytesAt(*image, kField, 8),
              (std::vector<Byte>{0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));
    EXPECT_EQ(ReadRecordTag64(5, kChannelTag, image->data()), "AB      ");
}

// Hides the differing signatures behind one shape: each lambda fixes the descriptor and record
// number, leaving the image and the text. The records chosen are high ones, because a wrong record
// size shows little or nothing at record 0.
struct Family {
    const char* name;
    std::function<int(Byte*, const std::string&)> write;
    std::function<std::string(const Byte*)> read;
    int fieldOffset;
    int width;
};

// Every family reaches its own field through the one generic reader and writer; a wrong record size or place
// shows as changed bytes outside the field.
const Family kFamilies[] = {
    {"single field", [](Byte* im, const std::string& t) { return WriteTagField(kEmergencyTag, im, t); },
     [](const Byte* im) { return ReadTagField(kEmergencyTag, im); }, FlashOffset(1, 0x1D0), 8},
    {"64-byte record 639",
     [](Byte* im, const std::string& t) { return WriteRecordTag64(639, kChannelTag, im, t); },
     [](const Byte* im) { return ReadRecordTag64(639, kChannelTag, im); }, 0x15FF0, 8},
    {"32-byte record 31",
     [](Byte* im, const std::string& t) { return WriteRecordTag32(31, k5ToneDecodeTag, im, t); },
     [](const Byte* im) { return ReadRecordTag32(31, k5ToneDecodeTag, im); },
     FlashOffset(0x0D, 0x10 + 31 * 32), 8},
    {"long 32-byte record 127",
     [](Byte* im, const std::string& t) { return WriteLongRecordTag32(127, kMdc1200CallTag, im, t); },
     [](const Byte* im) { return ReadLongRecordTag32(127, kMdc1200CallTag, im); },
     FlashOffset(0x15, 0x610 + 127 * 32), 8},
    {"status text 99", [](Byte* im, const std::string& t) { return WriteStatusTextTag(99, im, t); },
     [](const Byte* im) { return ReadStatusTextTag(99, im); }, FlashOffset(0x11, 99 * 16), 8},
    {"power-on text", [](Byte* im, const std::string& t) { return WritePowerOnTagField(im, t); },
     [](const Byte* im) { return ReadPowerOnTagField(im); }, FlashOffset(0x51, 0), 16},
};

TEST(TagFields, EachFamilyStoresExactlyItsFieldCutOrPadded)
{
    // Ten characters test both directions at once: too long for the fields of 8, too short for the
    // power-on text of 16.
    const std::string text = "abcdefghij";
    const std::string upper = "ABCDEFGHIJ";
    for (const Family& f : kFamilies) {
        auto image = MakeBlankImage();
        const RadioImage before = *image;

        EXPECT_EQ(f.write(image->data(), text), 1) << f.name;

        std::string expected = upper;
        // Cuts to "ABCDEFGH" for width 8 and adds six spaces for width 16.
        expected.resize(f.width, ' ');
        EXPECT_EQ(ChangedOffsets(before, *image), Range(f.fieldOffset, f.width)) << f.name;
        EXPECT_EQ(BytesAt(*image, f.fieldOffset, f.width),
                  std::vector<Byte>(expected.begin(), expected.end()))
            << f.name;

        // Taken after the write, so the comparison below isolates what reading does to the image.
        const RadioImage written = *image;
        EXPECT_EQ(f.read(image->data()), expected) << f.name;
        EXPECT_EQ(*image, written) << f.name << ": reading changed the image";
    }
}

TEST(TagFields, PowerOnTextOfEightCharactersIsPaddedToSixteen)
{
    auto image = MakeBlankImage();
    WritePowerOnTagField(image->data(), "12345678");
    EXPECT_EQ(
        BytesAt(*image, FlashOffset(0x51, 0), 16),
        (std::vector<Byte>{'1', '2', '3', '4', '5', '6', '7', '8', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}));
    // The first byte behind the field must still be erased, which shows that the padding stops at
    // 16.
    EXPECT_EQ((*image)[FlashOffset(0x51, 16)], 0xFF);
}

TEST(TagFields, ReadAndWriteUnderTheActiveRule)
{
    auto image = MakeBlankImage();
    constexpr int kField = 0xC000 + 0x30;
    EXPECT_EQ(ReadRecordTag64(0, kChannelTag, image->data()), std::string(8, ' ')); // erased reads as blanks

    // The tag functions take no rule argument, so the guard must be alive for both the write and
    // the read. Under this rule 0xE0 is stored as 0x80 and read back as 0xC0, its upper-case form,
    // just as "ab" comes back as "AB" in the other tests.
    ActiveTagCharRuleGuard guard(GetCyrillicTagCharRule());
    WriteRecordTag64(0, kChannelTag, image->data(), "\xE0\xE1");
    EXPECT_EQ(BytesAt(*image, kField, 8),
              (std::vector<Byte>{0x80, 0x81, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}));
    EXPECT_EQ(ReadRecordTag64(0, kChannelTag, image->data()), "\xC0\xC1      ");
}

} // namespace
