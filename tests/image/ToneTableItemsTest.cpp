/*
 * Checks the tone tables of the radio image and the arithmetic that turns their words into
 * frequencies and periods. The layout tests walk the accessor lists, compute from format and tone
 * where a word should lie, and compare the raw bytes; they also pin the names and order of the
 * lists. The arithmetic tests need no image and cover rounding, limits and the 0xFFFF word that
 * stands for a tone not set. A stored count means a frequency only together with the scale word,
 * so the two are read from the same image.
 */
#include "image/ToneTableItems.h"
#include "support/AccessorSweep.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Image offset that the table offsets in this file are added to.
constexpr int kPage3 = 0x1600;
// The order matters: the index of a name is the format number used in the offset formulas, and the
// accessor lists must follow it.
const char* const kFormats[kFiveToneFormatCount] = {"Zvei1",  "Zvei2", "Zvei3", "Pzvei", "Dzvei",
                                                    "Pdzvei", "Ccir1", "Ccir2", "Pccir", "Eea",
                                                    "Eia",    "Tp40",  "Natel", "User1", "User2"};

// Exactly the two bytes at `at` changed on a blank image, to the low byte then the high byte of 0xABCD.
void ExpectLittleEndianAt(const RadioImage& image, int at, const std::string& name)
{
    EXPECT_EQ(image[at], 0xCD) << name;
    EXPECT_EQ(image[at + 1], 0xAB) << name;
    // Neither 0xCD nor 0xAB is 0xFF, so exactly two bytes fewer than the image size proves that
    // nothing else was written. This holds only if the image was blank before the write.
    EXPECT_EQ(std::count(image.begin(), image.end(), 0xFF), kImageSize - 2) << name;
}

TEST(ToneTableItems, ToneCountsAreLittleEndianPerFormatAndTone)
{
    auto image = MakeBlankImage();
    (*image)[kPage3 + 0x002] = 0x34;
    (*image)[kPage3 + 0x003] = 0x12;
    EXPECT_EQ(Get5ToneZvei1ToneCount(image->data(), 1), 0x1234);

    const auto rows = FiveToneToneCountAccessors();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kFiveToneFormatCount));
    for (int f = 0; f < kFiveToneFormatCount; ++f) {
        const std::string name = std::string("Get5Tone") + kFormats[f] + "ToneCount";
        EXPECT_EQ(rows[f].name, name);
        for (int tone : {0, 9, 15}) {
            // Erases the previous tone's word, which would otherwise spoil the count of untouched
            // bytes.
            image->fill(0xFF);
            rows[f].set(image->data(), tone, 0xABCD);
            // A format takes 32 bytes, two for each of 16 tones: User2 is format 14, so its tone
            // 15 lies at 14 * 32 + 30 = 0x1DE, just before the periods at 0x1E0.
            ExpectLittleEndianAt(*image, kPage3 + 32 * f + 2 * tone, name);
            EXPECT_EQ(rows[f].get(image->data(), tone), 0xABCD) << name;
        }
    }
}

TEST(ToneTableItems, PeriodsAlternatePerFormat)
{
    auto image = MakeBlankImage(0);
    Set5ToneTp40TonePeriod(image->data(), 70);
    Set5ToneTp40GapPeriod(image->data(), 21);
    // Tp40 is format 11, so its pair starts at 0x1E0 + 2 * 11 = 0x1F6, tone period first and gap
    // period second.
    EXPECT_EQ((*image)[kPage3 + 0x1F6], 70);
    EXPECT_EQ((*image)[kPage3 + 0x1F7], 21);

    for (int f = 0; f < kFiveToneFormatCount; ++f) {
        const auto& tone = FiveToneTonePeriodAccessors()[f];
        const auto& gap = FiveToneGapPeriodAccessors()[f];
        EXPECT_EQ(tone.name, std::string("Get5Tone") + kFormats[f] + "TonePeriod");
        EXPECT_EQ(gap.name, std::string("Get5Tone") + kFormats[f] + "GapPeriod");
        image->fill(0);
        tone.set(image->data(), 0xA5);
        gap.set(image->data(), 0x5A);
        // Checked after both writes and with opposite bit patterns, so a gap setter that overwrote
        // the tone period would be noticed.
        EXPECT_EQ((*image)[kPage3 + 0x1E0 + 2 * f], 0xA5) << kFormats[f];
        EXPECT_EQ((*image)[kPage3 + 0x1E1 + 2 * f], 0x5A) << kFormats[f];
        EXPECT_EQ(tone.get(image->data()), 0xA5);
        EXPECT_EQ(gap.get(image->data()), 0x5A);
    }
}

TEST(ToneTableItems, DecodeWindowSettersFillTheAreaToItsEnd)
{
    auto image = MakeBlankImage();
    Set5ToneUser2DecodeWindowHigh(image->data(), 15, 0xABCD);
    ExpectLittleEndianAt(*image, kPage3 + 0x7BE, "Set5ToneUser2DecodeWindowHigh");

    const auto rows = FiveToneDecodeWindowAccessors();
    ASSERT_EQ(rows.size(), 2u * kFiveToneFormatCount);
    for (int f = 0; f < kFiveToneFormatCount; ++f) {
        for (int high = 0; high < 2; ++high) {
            // The list holds the low setters of all formats first and the high setters after them,
            // so the high row of format f is at 15 + f.
            const auto& row = rows[high * kFiveToneFormatCount + f];
            EXPECT_EQ(row.name, std::string("Set5Tone") + kFormats[f] +
                                    (high ? "DecodeWindowHigh" : "DecodeWindowLow"));
            for (int tone : {0, 15}) {
                image->fill(0xFF);
                row.set(image->data(), tone, 0xABCD);
                // A tone takes four bytes, the low limit and then the high one, and a format 64.
                // The last word is at 0x400 + 14 * 64 + 15 * 4 + 2 = 0x7BE.
                ExpectLittleEndianAt(*image, kPage3 + 0x400 + 64 * f + 4 * tone + 2 * high, row.name);
            }
        }
    }
}

TEST(ToneTableItems, TwoToneFrequencyScaleAndClock)
{
    auto image = MakeBlankImage();
    // An erased clock falls back to the default instead of being read as a huge number, and an
    // erased frequency reads as not set.
    EXPECT_EQ(DecoderClockHz(image->data()), kDefaultDecoderClockHz);
    EXPECT_EQ(Get2ToneTableFrequency(3, image->data()), kToneNotSet);

    // Arguments after the image are the value, the index and the stride between items. 7425 is
    // 0x1D01, hence 0x01 followed by 0x1D.
    SetJoinedItem(kTwoToneUserToneFrequency, image->data(), 7425, 3, kToneCountStride);
    EXPECT_EQ((*image)[kPage3 + 0x226], 0x01);
    EXPECT_EQ((*image)[kPage3 + 0x227], 0x1D);
    EXPECT_EQ(Get2ToneTableFrequency(3, image->data()), 7425);

    (*image)[kPage3 + 0x280] = 0x20;
    (*image)[kPage3 + 0x281] = 0x1C;
    EXPECT_EQ(ReadToneWordScale(image->data()), 7200);

    const Byte clock[] = {0x00, 0x40, 0x38, 0x00}; // 3686400 Hz, least significant byte first
    std::copy(std::begin(clock), std::end(clock), image->begin() + kPage3 + 0x286);
    EXPECT_EQ(DecoderClockHz(image->data()), 3686400u);

    SetJoinedItem(kTwoToneDecodeWindowHigh, image->data(), 0xABCD, 15, kDecodeWindowStride);
    EXPECT_EQ((*image)[kPage3 + 0x33E], 0xCD);
    EXPECT_EQ((*image)[kPage3 + 0x33F], 0xAB);
}

TEST(ToneTableItems, BlankTableShowsEveryToneAsZeroHz)
{
    auto image = MakeBlankImage();
    // The scale is erased as well here; the zero must come from the erased counts, whatever the
    // scale reads as.
    const int scale = ReadToneWordScale(image->data());
    for (const auto& row : FiveToneToneCountAccessors())
        for (int tone = 0; tone < kToneCodeCount; ++tone)
            EXPECT_EQ(ToneCountToHz(row.get(image->data(), tone), scale), 0) << row.name;
}

struct CountCase {
    int input;
    int scale;
    int expected;
};

TEST(ToneArithmetic, CountsAndFrequencies)
{
    // The frequency is count * scale / 10000, rounded to nearest: 1000 * 7200 / 10000 = 720, while
    // 1 * 5000 gives 0.5 and rounds up to 1. An erased count of 0xFFFF is 0 Hz rather than a
    // product.
    const CountCase toHz[] = {
        {1000, 7200, 720}, {0xFFFF, 7200, 0}, {1, 5000, 1}, {1, 4999, 0}, {15000, 1000, 1500}, {1000, 0, 0},
    };
    for (const CountCase& c : toHz)
        EXPECT_EQ(ToneCountToHz(c.input, c.scale), c.expected) << c.input << " " << c.scale;

    // The reverse is Hz * 10000 / scale: 720 * 10000 / 7200 = 1000. At 300 Hz the scale 46 still
    // fits, with 3000000 / 46 = 65217, but 45 would give 66667 and no longer fits in 16 bits.
    const CountCase toCount[] = {
        {720, 7200, 1000},  {100, 7200, 417},                       // limited to 300 Hz first
        {5000, 7200, 4167},                                         // limited to 3000 Hz
        {0, 7200, 0},       {1500, 1000, 15000}, {300, 16000, 188}, // 187.5 rounds up
        {1000, 0, 0xFFFF},                                          // no scale
        {3000, 1, 0xFFFF},  {300, 45, 0xFFFF}, // counts past 16 bits are not set, never wrapped
        {300, 46, 65217},
    };
    for (const CountCase& c : toCount)
        EXPECT_EQ(HzToToneCount(c.input, c.scale), c.expected) << c.input << " " << c.scale;

    // Here the input is in tenths of a hertz, so the factor is 1000: 3305 * 1000 / 10000 = 330.5
    // rounds to 331, and 3304 gives 330.
    const CountCase twoTone[] = {
        {3305, 10000, 331}, {3304, 10000, 330}, {0, 10000, 0}, {10000, 0, 0xFFFF}, {30000, 1, 0xFFFF},
    };
    for (const CountCase& c : twoTone)
        EXPECT_EQ(TwoToneToneCount(c.input, c.scale), c.expected) << c.input << " " << c.scale;

    // Zero and values beyond 16 bits are both stored as the not-set word.
    EXPECT_EQ(TwoToneFrequencyWord(0), 0xFFFF);
    EXPECT_EQ(TwoToneFrequencyWord(7425), 7425);
    EXPECT_EQ(TwoToneFrequencyWord(70000), 0xFFFF);
}

TEST(ToneArithmetic, PeriodsAreLimited)
{
    EXPECT_EQ(TonePeriodByte(70), 70);
    EXPECT_EQ(TonePeriodByte(300), 255);
    EXPECT_EQ(TonePeriodByte(-4), 0);
    // The gap is 30 percent of the tone period with the fraction dropped: 71 gives 21.3 and so 21,
    // 255 gives 76.5 and so 76.
    EXPECT_EQ(GapPeriodForTonePeriod(70), 21);
    EXPECT_EQ(GapPeriodForTonePeriod(71), 21);
    EXPECT_EQ(GapPeriodForTonePeriod(255), 76);
    // Gap bytes count steps of 5 ms: 7 ms becomes 1, 1300 ms would be 260 and is held at 255, and
    // 21 steps are 105 ms.
    EXPECT_EQ(GapPeriodByte(7), 1);
    EXPECT_EQ(GapPeriodByte(1300), 255);
    EXPECT_EQ(GapPeriodMs(21), 105);
    EXPECT_EQ(ClampToneHz(1), 300);
    // Zero means no tone and must pass unchanged instead of being raised to the 300 Hz minimum.
    EXPECT_EQ(ClampToneHz(0), 0);
    EXPECT_EQ(ClampToneHz(3001), 3000);
}

TEST(ToneTableItems, EveryAccessorTouchesOnlyItsOwnBits)
{
    // Periods take no tone index and so go to the plain sweep; counts, decode windows and the
    // two-tone tables are swept with an index.
    accessor_sweep::SweepIndexed(FiveToneToneCountAccessors());
    accessor_sweep::SweepPlain(FiveToneTonePeriodAccessors());
    accessor_sweep::SweepPlain(FiveToneGapPeriodAccessors());
    accessor_sweep::SweepIndexed(FiveToneDecodeWindowAccessors());
    accessor_sweep::SweepIndexed(TwoToneTableAccessors());
}

} // namespace
