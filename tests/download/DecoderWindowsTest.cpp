/*
 * Checks how a tone becomes the range of decoder clock ticks accepted as a match, and how the
 * image steps store those ranges. The first test feeds plain numbers to the window calculation.
 * The others put settings in a blank image, run one step on it in place and read the results back
 * as little-endian words. Every test builds its own data, so they can run in any order.
 */
#include "download/DecoderWindows.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int kPage3 = 0x1600;
constexpr int kPage10 = 0x2400;
constexpr std::uint32_t kDefaultClock = 7372800;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

int WordAt(const RadioImage& image, int offset)
{
    return image[offset] | image[offset + 1] << 8;
}

void PutWord(RadioImage& image, int offset, int value)
{
    image[offset] = static_cast<Byte>(value & 0xFF);
    image[offset + 1] = static_cast<Byte>(value >> 8);
}

TEST(DecoderPeriodWindow, BoundsFollowThePeriodClockAndPrecision)
{
    struct Case {
        const char* what;
        double periodUs;
        std::uint32_t clockHz;
        double precision;
        int low;
        int high;
    };
    // Ticks are period in microseconds times clock over 1,000,000, widened by the precision both
    // ways and then rounded: 1000 us at 7,372,800 Hz is 7372.8, and 3 % of that is 221.184, so
    // 7151.616 and 7593.984 give 7152 and 7594. 0xFFFF marks a bound without a usable value, and
    // each bound is judged by itself: 65000 ticks at 1 % keep 64350 while 65650 is dropped.
    const Case cases[] = {
        {"1000 Hz at the default clock, 3 %", 1000.0, kDefaultClock, 0.03, 7152, 7594},
        {"no precision gives one tick count", 1000.0, kDefaultClock, 0.0, 7373, 7373},
        {"a fraction of exactly one half rounds up", 100.5, 1000000, 0.0, 101, 101},
        {"a clock of 0 gives no window", 1000.0, 0, 0.03, 0xFFFF, 0xFFFF},
        {"a period of 0 gives no window", 0.0, kDefaultClock, 0.03, 0xFFFF, 0xFFFF},
        {"a bound rounding to 0 means no window", 0.4, 1000000, 0.0, 0xFFFF, 0xFFFF},
        {"a window beyond 16 bits is not wrapped", 100000.0, kDefaultClock, 0.02, 0xFFFF, 0xFFFF},
        {"only the bound that overflows is dropped", 65000.0, 1000000, 0.01, 64350, 0xFFFF},
        {"the last tick count that fits", 65535.0, 1000000, 0.0, 65535, 65535},
        {"a clock past 31 bits is no overflow", 1000.0, 0xFFFFFFFE, 0.0, 0xFFFF, 0xFFFF},
        {"a lower bound below 0 means no window", 1000.0, kDefaultClock, 2.0, 0xFFFF, 22118},
        {"a period that is not a number", kNaN, kDefaultClock, 0.03, 0xFFFF, 0xFFFF},
        {"a precision that is not a number", 1000.0, kDefaultClock, kNaN, 0xFFFF, 0xFFFF},
    };
    for (const Case& c : cases) {
        const ToneDecodeWindow window = DecoderPeriodWindow(c.periodUs, c.clockHz, c.precision);
        EXPECT_EQ(window.low, c.low) << c.what;
        EXPECT_EQ(window.high, c.high) << c.what;
    }
}

TEST(Calc2ToneDecodeWindows, EachUserToneGetsItsWindowAndUnsetTonesNone)
{
    auto image = MakeBlankImage();          // decoder clock unset: 7,372,800 Hz
    (*image)[0x1E00 + 0x01] = 30;           // 2-Tone decode precision 3.0 %
    // Frequencies are stored in tenths of a hertz, and tone n has its window at 0x300 + 4n, low
    // bound first. Tone 2 at 2000 Hz has a 500 us period, or 3686.4 ticks.
    PutWord(*image, kPage3 + 0x220, 10000); // tone 0: 1000.0 Hz
    PutWord(*image, kPage3 + 0x222, 0);     // tone 1: none
    PutWord(*image, kPage3 + 0x224, 20000); // tone 2: 2000.0 Hz
    Calc2ToneDecodeWindows(image->data());

    EXPECT_EQ(WordAt(*image, kPage3 + 0x300), 7152);
    EXPECT_EQ(WordAt(*image, kPage3 + 0x302), 7594);
    EXPECT_EQ(WordAt(*image, kPage3 + 0x304), 0xFFFF);
    EXPECT_EQ(WordAt(*image, kPage3 + 0x306), 0xFFFF);
    EXPECT_EQ(WordAt(*image, kPage3 + 0x308), 3576);   // 3686.4 - 110.592
    EXPECT_EQ(WordAt(*image, kPage3 + 0x30A), 3797);   // 3686.4 + 110.592
    EXPECT_EQ(WordAt(*image, kPage3 + 0x33C), 0xFFFF); // tone 15 stored as 0xFFFF
}

TEST(Calc2ToneDecodeWindows, ADecoderClockOfZeroClearsEveryWindow)
{
    auto image = MakeBlankImage();
    for (int i = 0; i < 4; ++i)
        (*image)[kPage3 + 0x286 + i] = 0;
    // The tone itself is valid, so the missing window can come only from the zero clock. Zero
    // differs from the erased bytes of the test above, which select the default clock.
    PutWord(*image, kPage3 + 0x220, 10000);
    Calc2ToneDecodeWindows(image->data());
    EXPECT_EQ(WordAt(*image, kPage3 + 0x300), 0xFFFF);
    EXPECT_EQ(WordAt(*image, kPage3 + 0x302), 0xFFFF);
}

TEST(Calc5ToneDecodeWindows, WindowsLieByFormatAndToneFromTheRoundedFrequency)
{
    auto image = MakeBlankImage();
    PutWord(*image, kPage3 + 0x280, 10000); // K: a count is its frequency in Hz
    (*image)[kPage10 + 0x22] = 20;          // 5-Tone decode precision 2.0 %
    // The decoder clock 1,000,000 Hz, little-endian.
    const Byte clock[] = {0x40, 0x42, 0x0F, 0x00};
    std::copy(std::begin(clock), std::end(clock), image->begin() + kPage3 + 0x286);
    const int ccir1 = 6;
    const int tone = 3;
    PutWord(*image, kPage3 + 32 * ccir1 + 2 * tone, 1000); // 1000 Hz: 1000 ticks
    Calc5ToneDecodeWindows(image->data());

    // A format takes 32 bytes of tone counts but 64 bytes of windows, since a 2-byte count yields
    // two 2-byte bounds. The same tone of format 7 is read below to show that the result lands in
    // one format only.
    const int window = kPage3 + 0x400 + 64 * ccir1 + 4 * tone;
    EXPECT_EQ(WordAt(*image, window), 980);
    EXPECT_EQ(WordAt(*image, window + 2), 1020);
    EXPECT_EQ(WordAt(*image, window + 4), 0xFFFF); // the next tone has no count
    EXPECT_EQ(WordAt(*image, kPage3 + 0x400 + 64 * 7 + 4 * tone), 0xFFFF);
}

TEST(Calc5ToneDecodeWindows, TheToneFrequencyIsRoundedHalfUpBeforeThePeriod)
{
    auto image = MakeBlankImage();
    PutWord(*image, kPage3 + 0x280, 5000); // a count is half its frequency
    (*image)[kPage10 + 0x22] = 0;
    const Byte clock[] = {0x40, 0x42, 0x0F, 0x00};
    std::copy(std::begin(clock), std::end(clock), image->begin() + kPage3 + 0x286);
    // The frequency is count x K / 10000, here 1601 x 5000 / 10000 = 800.5 Hz. Without the
    // rounding step the period would be 1249.2 ticks and the result 1249, so 1248 proves that the
    // frequency is rounded first.
    PutWord(*image, kPage3, 1601); // 800.5 Hz rounds to 801 Hz: 1248.44 ticks
    Calc5ToneDecodeWindows(image->data());
    EXPECT_EQ(WordAt(*image, kPage3 + 0x400), 1248);
}

TEST(Copy5ToneCommonToSystems, SimpleSetupCopiesTheCommonFieldsIntoEverySystem)
{
    auto image = MakeBlankImage(0);
    Byte* common = image->data() + kPage10;
    common[0x00] = 0x00; // Simple
    common[0x01] = 0xCF;
    common[0x02] = 0xEC;
    common[0x10] = 0x5A;
    for (int system = 0; system < 32; ++system)
        common[0x200 + 32 * system + 0x02] = 0x13; // bits outside the copied fields
    Copy5ToneCommonToSystems(image->data());

    for (int system : {0, 31}) {
        const Byte* record = common + 0x200 + 32 * system;
        EXPECT_EQ(record[0x01], 0xCF) << system;
        EXPECT_EQ(record[0x02], 0xEC | 0x13) << system;
        EXPECT_EQ(record[0x10], 0x5A) << system;
    }
    EXPECT_EQ(common[0x200 + 32 * 31 + 0x11], 0); // past the common fields
}

TEST(Copy5ToneCommonToSystems, AdvancedSetupKeepsEachSystemsOwnValues)
{
    auto image = MakeBlankImage(0);
    Byte* common = image->data() + kPage10;
    common[0x00] = 0x02; // Advanced
    // The system records hold 0 here, so a copy made by mistake would show up in the comparison of
    // the whole image.
    common[0x05] = 0x77;
    const RadioImage before = *image;
    Copy5ToneCommonToSystems(image->data());
    EXPECT_EQ(*image, before);
}

} // namespace
