// The whole download preparation as a download runs it: the outgoing image is the document with the radio's
// own areas read back into it, and the preparation in the library (compiled as the program ships it, not into
// this test) works on it. The document holds, for each step, something other than what that step writes, so a
// step that does not run in that build (a call the optimiser dropped, a loop cut short) leaves bytes its row
// reads.

#include "serial/DownloadPreparation.h"

#include "channel/PllFrequency.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "serial/TransferLists.h"
#include "settings/operation/MiscPowerOnRules.h"

#include "CraftedImage.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace prepared_image_test {

constexpr int kPage3 = 0x1600;  // tone tables
constexpr int kPage7 = 0x1E00;  // 2-Tone systems
constexpr int kPage10 = 0x2400; // 5-Tone common settings and systems
constexpr int kPage13 = 0x2A00; // 5-Tone codes
constexpr int kPowerOnTextPage = 0xB200;

// Groups count from 0, so groups 4 and up lie beyond the count; the cases use group 5 for that.
constexpr int kGroups = 4;
// The image stores the capacity in units of eight channels, so 16 becomes 2. Channels count from
// 0, which puts channel 20 outside.
constexpr int kChannels = 16; // capacity byte 2
// One bit per group, set when the group is empty, numbered as in PutBit.
constexpr int kGroupEmptyBits = kAllocationPage + 0x80;

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

int Record(int channel)
{
    return kChannelRecords + 64 * channel;
}

// Stores the low byte first: 10000 is 0x2710 and becomes 0x10, 0x27.
void PutWord(RadioImage& image, int offset, int value)
{
    image[offset] = static_cast<Byte>(value & 0xFF);
    image[offset + 1] = static_cast<Byte>(value >> 8 & 0xFF);
}

// Bit 0 is the top bit of the first byte. Bit 20, for example, lies in byte 2 under the mask 0x80
// >> 4 = 0x08.
void PutBit(RadioImage& image, int firstByte, int bit, bool set)
{
    const Byte mask = static_cast<Byte>(0x80 >> bit % 8);
    Byte& byte = image[firstByte + bit / 8];
    byte = static_cast<Byte>(set ? byte | mask : byte & ~mask);
}

bool BitOf(const RadioImage& image, int firstByte, int bit)
{
    return (image[firstByte + bit / 8] & (0x80 >> bit % 8)) != 0;
}

// Taking an int matters: a Byte sent to the stream directly would print as a character.
std::string Hex(int value)
{
    std::ostringstream text;
    text << "0x" << std::hex << std::uppercase << value;
    return text.str();
}

// Stops at the first mismatch, so the message names the lowest wrong byte. The expected values are
// ints so that rows can pass computed ones such as 0x40 + n without a narrowing error.
AssertionResult BytesAre(const RadioImage& image, int offset, std::initializer_list<int> expected)
{
    int at = offset;
    for (int value : expected) {
        if (image[at] != value)
            return AssertionFailure()
                   << "byte " << Hex(at) << " is " << Hex(image[at]) << ", not " << Hex(value);
        ++at;
    }
    return AssertionSuccess();
}

// `count` bytes from `offset` are copies of those from `source`.
AssertionResult CopiedBytes(const RadioImage& image, int offset, int source, int count)
{
    for (int i = 0; i < count; ++i)
        if (image[offset + i] != image[source + i])
            return AssertionFailure() << "byte " << Hex(offset + i) << " is " << Hex(image[offset + i])
                                      << ", not the " << Hex(image[source + i]) << " of " << Hex(source + i);
    return AssertionSuccess();
}

// Returns the first failure in list order. The list is built before the call, so every check in it
// has already run by then.
AssertionResult AllOf(std::initializer_list<AssertionResult> results)
{
    for (const AssertionResult& result : results)
        if (!result)
            return result;
    return AssertionSuccess();
}

AssertionResult BitIs(const RadioImage& image, int firstByte, int bit, bool expected, const char* what)
{
    if (BitOf(image, firstByte, bit) == expected)
        return AssertionSuccess();
    // This is reached only when the bit differs from the expectation, so !expected is the value
    // found.
    return AssertionFailure() << what << " " << bit << " is " << !expected;
}

// One step: what the document (and the radio, in the areas a download reads back) holds for it, and whether
// the prepared image holds what the step writes.
struct StepCase {
    // Has to equal the name the library reports for the step, since the test compares the two
    // lists.
    const char* step;
    // All rows edit the same document, one after another, so a row must not destroy what another
    // row relies on.
    void (*document)(RadioImage& user);
    void (*radio)(RadioImage& radio); // null: the radio holds the document's bytes
    // Called twice: before the preparation, when it has to fail, and after it, when it has to
    // succeed.
    AssertionResult (*written)(const RadioImage& image, const RadioImage& user);
};

// The rows stand in the order the steps run, and the document and radio functions are applied in
// that order too. Moving a row therefore breaks the name comparison and can change the data
// prepared.
const StepCase kStepCases[] = {
    {"MarkChannelsBeyondCapacityEmpty",
     [](RadioImage& user) {
         PutBit(user, kAllocationPage, 20, false); // beyond the capacity, in use
         // Group 0 refers to the channel that is about to be dropped, so the step has to blank
         // this member as well as set the empty bit.
         PutWord(user, CraftedImage::MemberOffset(0, 1), 20);
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         return AllOf({BitIs(image, kAllocationPage, 20, true, "empty bit of channel"),
                       BytesAre(image, CraftedImage::MemberOffset(0, 1), {0xFF, 0xFF})});
     }},
    {"ClearUnusedGroupMembers",
     [](RadioImage& user) {
         // All three bits contradict the members or the group count. Group 0's lasting member is
         // channel 5 in slot 2, which the ResetPowerOnState row adds; channel 20 in slot 1 is gone
         // by the time this step runs.
         PutBit(user, kGroupEmptyBits, 0, true);  // holds members
         PutBit(user, kGroupEmptyBits, 3, false); // in use, no members
         PutBit(user, kGroupEmptyBits, 5, false); // beyond the group count
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         return AllOf({BitIs(image, kGroupEmptyBits, 0, false, "empty bit of group"),
                       BitIs(image, kGroupEmptyBits, 3, true, "empty bit of group"),
                       BitIs(image, kGroupEmptyBits, 5, true, "empty bit of group")});
     }},
    {"WriteProgrammedStamp",
     [](RadioImage& user) {
         for (int i = 0; i < 5; ++i) {
             // 0x09 occurs nowhere in the expected stamp, so each byte left alone is noticed.
             user[0x2B + i] = 0x09;
             user[kPage1 + i] = 0x09;
         }
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // The stamp holds decimal digits as hex: 2026-12-14 gives 26 12 14, and program version
         // 1.23 gives 01 23, both taken from the settings in the test below.
         return AllOf({BytesAre(image, 0x2B, {0x26, 0x12, 0x14, 0x01, 0x23}),
                       BytesAre(image, kPage1, {0x26, 0x12, 0x14, 0x01, 0x23})});
     }},
    {"ResetPowerOnState",
     [](RadioImage& user) {
         std::fill_n(user.begin() + 0x200, 0x10, Byte{0x00});
         // The area starts at zero but this byte starts at all ones, because the step has to set
         // bits in the first and clear bits in the second.
         user[0x205] = 0xFF;
         std::fill_n(user.begin() + 0x430, 3, Byte{0xFF});
         PutWord(user, CraftedImage::MemberOffset(0, 2), 5); // the first member of the first group in use
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // The last two values of the middle run, at 0x20C and 0x20D, are group 0 and slot 2. Slot
         // 1 comes earlier, but its channel 20 was removed by the first step.
         return AllOf({BytesAre(image, 0x200, {0xF7, 0xFB}), BytesAre(image, 0x205, {0xC8}),
                       BytesAre(image, 0x208, {0xFF, 0xFF, 0xFF, 0xFF, 0, 2}),
                       BytesAre(image, 0x430, {0x00, 0x00, 0x7F})});
     }},
    {"ClearTimerStates",
     [](RadioImage& user) {
         user[0x220] = 0xFF;
         user[0x221] = 0xFF;
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // Starting from all ones, 0xE0 means that the low five bits come out clear and the upper
         // three set.
         return BytesAre(image, 0x220, {0xE0, 0xE0});
     }},
    {"MirrorSystemCodesToEeprom",
     [](RadioImage& user) {
         for (int n = 0; n < 16; ++n) {
             // The upper nibble 0xA must not reach the mirror: for system 5 the source is 0xA5 and
             // the expected copy is 5. The 5-Tone codes below are expected whole, as 0x40 + n.
             user[kPage7 + 0x100 + 16 * n] = static_cast<Byte>(0xA0 | n);
             user[0x230 + n] = 0xEE;
         }
         for (int n = 0; n < 32; ++n) {
             user[kPage10 + 0x217 + 32 * n] = static_cast<Byte>(0x40 + n);
             user[0x280 + n] = 0xEE;
         }
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         for (int n = 0; n < 16; ++n)
             if (auto result = BytesAre(image, 0x230 + n, {n}); !result)
                 return result;
         for (int n = 0; n < 32; ++n)
             if (auto result = BytesAre(image, 0x280 + n, {0x40 + n}); !result)
                 return result;
         return AssertionSuccess();
     }},
    {"ClearCallRecords",
     [](RadioImage& user) {
         std::fill_n(user.begin() + 0x240, 0x40, Byte{0x55});
         std::fill_n(user.begin() + 0x3B0, 12 * 10, Byte{0x55});
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // A record starts with two 0xFF bytes, followed by zeros up to, but not including, the
         // offset in cleared.
         struct Area {
             int first, stride, count, cleared;
         };
         for (const Area& area : {Area{0x240, 16, 4, 14}, Area{0x3B0, 12, 10, 11}}) {
             for (int record = 0; record < area.count; ++record) {
                 const int start = area.first + area.stride * record;
                 if (auto result = BytesAre(image, start, {0xFF, 0xFF}); !result)
                     return result;
                 for (int i = 2; i < area.cleared; ++i)
                     if (auto result = BytesAre(image, start + i, {0}); !result)
                         return result;
             }
         }
         // Byte 14 of the fourth record, at 0x27E, has to keep its filler, which shows that the
         // clearing stops after 14 of the 16 bytes.
         return BytesAre(image, 0x240 + 16 * 3 + 14, {0x55}); // past the last record's cleared bytes
     }},
    {"Mirror5ToneEncodeCodes",
     [](RadioImage& user) {
         for (int n = 0; n < 32; ++n) {
             const int code = kPage13 + 0x400 + 32 * n;
             user[code] = static_cast<Byte>((1 + n % 8) << 4 | 0x05); // the digit count is the high nibble
             for (int i = 0; i < 4; ++i)
                 user[code + 1 + i] = static_cast<Byte>(0x10 * (i + 1) + n % 16);
             // The low nibble 0xC belongs to the destination and has to survive; the source has 5
             // there so that a plain byte copy would be caught.
             user[0x2B3 + 8 * n] = 0x0C;
             std::fill_n(user.begin() + 0x2B4 + 8 * n, 4, Byte{0x00});
         }
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         for (int n = 0; n < 32; ++n) {
             const int d = n % 16;
             // For n = 9 the source starts with 0x25 and the destination with 0x0C. The digit
             // count 2 joins the kept 0xC to give 0x2C, followed by 0x19, 0x29, 0x39 and 0x49.
             if (auto result = BytesAre(image, 0x2B3 + 8 * n,
                                        {(1 + n % 8) << 4 | 0x0C, 0x10 + d, 0x20 + d, 0x30 + d, 0x40 + d});
                 !result)
                 return result;
         }
         return AssertionSuccess();
     }},
    {"ClearGroupRunBytes", [](RadioImage& user) { std::fill_n(user.begin() + 0x6E0, 32, Byte{0x33}); },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // All 32 groups are cleared, including those beyond the group count of 4.
         for (int group = 0; group < 32; ++group)
             if (auto result = BytesAre(image, 0x6E0 + group, {0}); !result)
                 return result;
         return AssertionSuccess();
     }},
    {"CalcVoteRssiThresholds",
     [](RadioImage& user) {
         // The stored level is offset by 120: 20 means -100 and 30 means -90.
         user[kPage1 + 0xC0] = 20; // fast vote level -100
         user[kPage1 + 0xC1] = 30; // scan start level -90
         std::fill_n(user.begin() + kPage1 + 0xC2, 4, Byte{0});
     },
     [](RadioImage& radio) {
         // These go into the radio because the alignment page of the outgoing image is the
         // radio's. Negative levels are sign and magnitude: 0x8F is the sign bit plus 15, hence
         // -15.
         const std::pair<int, Byte> calibration[] = {
             {0x1EF, 10},   {0x1F1, 20},   {0x22, 50}, {0x24, 100}, // pair A: levels 10, 20, readings 50, 100
             {0x1F0, 0x8F}, {0x1F2, 0x85}, {0x23, 40}, {0x25, 80},  // pair B: levels -15, -5, readings 40, 80
         };
         for (const auto& [offset, value] : calibration)
             radio[kAlignPage + offset] = value;
     },
     [](const RadioImage& image, const RadioImage&) {
         return BytesAre(image, kPage1 + 0xC2, {66, 115, 152, 192});
     }},
    {"ShiftMicGainSettings",
     [](RadioImage& user) {
         const Byte settings[] = {10, 29, 2};
         for (int i = 0; i < 3; ++i) {
             user[kPage1 + 0x110 + i] = settings[i];
             // The document's alignment is the old reference, and the radio's own, set below, is
             // the new one. The gain sits in the low five bits, so 0xE4 gives 4.
             user[kAlignPage + 0x14 + i] = 0xE4; // aligned gain 4
         }
     },
     [](RadioImage& radio) {
         const Byte aligned[] = {7, 7, 0};
         std::copy(std::begin(aligned), std::end(aligned), radio.begin() + kAlignPage + 0x14);
     },
     [](const RadioImage& image, const RadioImage&) {
         // Each setting moves by the difference between the radio's and the document's aligned
         // gain and is held within 0 to 31: 10 + 7 - 4 = 13, 29 + 7 - 4 = 32 becomes 31, and 2 + 0
         // - 4 = -2 becomes 0.
         return BytesAre(image, kPage1 + 0x110, {13, 31, 0});
     }},
    {"Calc2ToneDecodeWindows",
     [](RadioImage& user) {
         // Four bytes, low byte first: 0x000F4240 is 1,000,000.
         const Byte clock[] = {0x40, 0x42, 0x0F, 0x00}; // 1,000,000 Hz
         std::copy(std::begin(clock), std::end(clock), user.begin() + kPage3 + 0x286);
         user[kPage7 + 0x01] = 20;              // 2-Tone precision 2.0 %
         PutWord(user, kPage3 + 0x220, 10000);  // user tone 0: 1000.0 Hz
         PutWord(user, kPage3 + 0x222, 0xFFFF); // user tone 1: none
         std::fill_n(user.begin() + kPage3 + 0x300, 8, Byte{0});
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // Each tone has a lower and an upper limit, low byte first: 0x03D4 is 980 and 0x03FC is
         // 1020, that is 1000 with 2 % either way. A tone of 0xFFFF gets 0xFFFF for both limits.
         return BytesAre(image, kPage3 + 0x300, {0xD4, 0x03, 0xFC, 0x03, 0xFF, 0xFF, 0xFF, 0xFF}); // 980-1020
     }},
    {"Calc5ToneDecodeWindows",
     [](RadioImage& user) {
         PutWord(user, kPage3 + 0x280, 10000);           // a count is its frequency in Hz
         user[kPage10 + 0x22] = 20;                      // 5-Tone precision 2.0 %
         PutWord(user, kPage3 + 32 * 6 + 2 * 3, 1000);   // CCIR1 tone 3: 1000 Hz
         PutWord(user, kPage3 + 32 * 6 + 2 * 4, 0xFFFF); // CCIR1 tone 4: none
         // A window takes two words where a tone takes one, so table 6 begins at 64 * 6 here and
         // at 32 * 6 above. The eight bytes cover tones 3 and 4.
         std::fill_n(user.begin() + kPage3 + 0x400 + 64 * 6 + 4 * 3, 8, Byte{0});
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         return BytesAre(image, kPage3 + 0x400 + 64 * 6 + 4 * 3,
                         {0xD4, 0x03, 0xFC, 0x03, 0xFF, 0xFF, 0xFF, 0xFF});
     }},
    {"Copy5ToneCommonToSystems",
     [](RadioImage& user) {
         user[kPage10 + 0x00] = 0x00; // Simple setup
         user[kPage10 + 0x05] = 0x5A; // Periodic ANI Time
         // The system records start at 0x200 and are 32 bytes long; the value sits at offset 5 in
         // each, as it does in the common settings.
         for (int system = 0; system < 32; ++system)
             user[kPage10 + 0x205 + 32 * system] = 0x00;
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         for (int system = 0; system < 32; ++system)
             if (auto result = BytesAre(image, kPage10 + 0x205 + 32 * system, {0x5A}); !result)
                 return result;
         return AssertionSuccess();
     }},
    {"ReencodeChannelFrequencies",
     [](RadioImage& user) {
         PllParameters params;
         LoadPllParameters(params, user.data());
         // Both words are encoded with the document's own PLL parameters, so they fit the
         // document's first IF and not the one the radio brings.
         EXPECT_TRUE(SetChannelFrequencyMHz(user.data(), kTx, 9, params, 455.0));
         EXPECT_TRUE(SetChannelFrequencyMHz(user.data(), kRx, 9, params, 460.0));
     },
     [](RadioImage& radio) {
         // The radio's first IF (kHz, four bytes little-endian) lies 1 MHz above the document's.
         std::uint32_t firstIf = 0;
         // Runs from the highest byte down to assemble the little-endian value. The radio began as
         // a copy of the document, so this is the document's first IF before the 1000 kHz are
         // added.
         for (int i = 3; i >= 0; --i)
             firstIf = firstIf << 8 | radio[kPage0 + 0xB1 + i];
         firstIf += 1000;
         for (int i = 0; i < 4; ++i)
             radio[kPage0 + 0xB1 + i] = static_cast<Byte>(firstIf >> 8 * i);
     },
     [](const RadioImage& image, const RadioImage& user) {
         PllWord prepared{};
         PllWord document{};
         ReadChannelPllWord(kRx, 9, prepared, image.data());
         ReadChannelPllWord(kRx, 9, document, user.data());
         const double mhz = GetChannelFrequencyMHz(image.data(), 9, kRx);
         // An unchanged word would mean that the step did not run, since the same frequency needs
         // another word once the first IF has moved. The decoded frequency alone would not tell
         // why it is wrong.
         if (prepared.n == document.n && prepared.fraction == document.fraction)
             return AssertionFailure() << "channel 9 keeps the document's receive word";
         // The tolerance is 1 Hz, which leaves room for floating-point rounding only.
         if (std::fabs(mhz - 460.0) > 1e-6)
             return AssertionFailure() << "channel 9 receives on " << mhz << " MHz";
         return AssertionSuccess();
     }},
    {"TruncateChannelTags",
     [](RadioImage& user) {
         const Byte tag[] = {'A', 'B', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}; // erased memory after two letters
         std::copy(std::begin(tag), std::end(tag), user.begin() + Record(6) + 0x30);
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // The tag keeps its length of eight: everything from the first 0xFF on turns into blanks.
         return BytesAre(image, Record(6) + 0x30, {'A', 'B', ' ', ' ', ' ', ' ', ' ', ' '});
     }},
    {"FillUnwrittenPowerOnTextPage",
     [](RadioImage& user) {
         std::fill_n(user.begin() + kPowerOnTextPage, 512, Byte{0xFF});
     }, // nobody wrote it
     nullptr,
     [](const RadioImage& image, const RadioImage&) { // the default file's: sixteen blanks, ended
         return AllOf(
             {BytesAre(image, kPowerOnTextPage, {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}),
              BytesAre(image, kPowerOnTextPage + 8, {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0x00})});
     }},
    {"NormalizeMiscSettings",
     [](RadioImage& user) {
         PutWord(user, CraftedImage::MemberOffset(2, 5), 6);
         PutWord(user, kPage1 + 0x103, 6); // Pri-1: channel 6, in group 2 only
         // The stored group and slot are the ones that hold the Pri-1, so the selection is valid
         // as it stands and its group and slot are mirrored to 0x20E and 0x20F.
         user[kPage1 + 0x100] = kPowerOnPri1Ch;
         user[kPage1 + 0x101] = 2;
         user[kPage1 + 0x102] = 5;
     },
     nullptr,
     // Preparing the power-on state wrote the first member found (group 0, slot 2) here before.
     [](const RadioImage& image, const RadioImage&) {
         return BytesAre(image, 0x20E, {2, 5});
     }},
    {"ClearDanglingChannelRefs",
     [](RadioImage& user) {
         // A reference is a group byte followed by a slot byte. This one fails on the group number
         // alone, while the emergency channel below names a valid group whose slot 0 is empty.
         user[kPage1 + 0x168] = 5; // Direct CH 1: group 5 is beyond the group count
         user[kPage1 + 0x169] = 0;
         user[kPage1 + 0x1C0] = 0xF3;
         user[kPage1 + 0x1C1] = 3; // the emergency channel: group 3 holds no member
         user[kPage1 + 0x1C2] = 0;
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         // Of the byte at 0x1C0 only the low nibble is cleared: 0xF3 becomes 0xF0.
         return AllOf(
             {BytesAre(image, kPage1 + 0x168, {0xFF, 0xFF}), BytesAre(image, kPage1 + 0x1C0, {0xF0})});
     }},
    {"LimitAusChannelPower",
     [](RadioImage& user) {
         user[Record(7)] &= 0xFE;     // has a high power level
         user[Record(7) + 3] &= 0x0F; // H 0, L 0
     },
     [](RadioImage& radio) {
         radio[3] = 2; // Australian firmware
         // Only the high nibble is set here. The low nibble of the same byte is the key type,
         // which the ClearAbsentKeysOnChange row changes, so each row has to preserve the other's
         // half.
         radio[kPage0 + 0x1E] = static_cast<Byte>(0x50 | (radio[kPage0 + 0x1E] & 0x0F)); // kind 5
     },
     [](const RadioImage& image, const RadioImage&) {
         if (!IsAusUdMobileKind5(image.data()))
             return AssertionFailure() << "the radio is not an Australian UD mobile of kind 5";
         // Bits 7 and 6 hold H and bits 5 and 4 hold L, so H 1 with L 2 is 01 10, or 0x60. The low
         // nibble is taken from the image itself and is not judged.
         return BytesAre(image, Record(7) + 3, {0x60 | (image[Record(7) + 3] & 0x0F)}); // H 1, L 2
     }},
    {"ClearAbsentKeysOnChange",
     [](RadioImage& user) {
         user[kPage1 + 0x120 + 14] = 0x30; // under the default file's key type 3
     },
     [](RadioImage& radio) {
         // Key type 1: keys 14, 15, 30 and 31 are absent.
         radio[kPage0 + 0x1E] = static_cast<Byte>((radio[kPage0 + 0x1E] & 0xF0) | 1);
     },
     [](const RadioImage& image, const RadioImage&) { return BytesAre(image, kPage1 + 0x120 + 14, {0}); }},
    {"ForcePreEmphasis",
     [](RadioImage& user) {
         // This byte lies in the range the ResetPowerOnState row fills with zeros, so the value
         // lasts only because that row comes earlier in the table.
         user[0x207] = 10; // option unit 10
         for (int channel = 0; channel < kChannels; ++channel)
             user[Record(channel) + 8] &= static_cast<Byte>(~0x02);
     },
     nullptr,
     [](const RadioImage& image, const RadioImage&) {
         for (int channel = 0; channel < kChannels; ++channel)
             if ((image[Record(channel) + 8] & 0x02) == 0)
                 return AssertionFailure() << "channel " << channel << " has no pre-emphasis";
         return AssertionSuccess();
     }},
    {"CopyAlignmentForShipping",
     [](RadioImage& user) {
         std::fill_n(user.begin() + kDefaultAlignPage, 512, Byte{0xEE});
         // Runs from 0x040 up to 0x1FF, ending just before the power-on state at 0x200.
         std::fill_n(user.begin() + 0x040, 0x1C0, Byte{0xEE});
     },
     nullptr, // 0xEE is no byte of the radio's own alignment (see MakeRadio)
     [](const RadioImage& image, const RadioImage&) {
         // The second copy is shorter: it takes the first 448 of the 512 alignment bytes.
         return AllOf({CopiedBytes(image, kDefaultAlignPage, kAlignPage, 512),
                       CopiedBytes(image, 0x040, kAlignPage, 0x1C0)});
     }},
};

// A UD mobile's default file with 4 groups, 16 channels in use and every member slot empty.
std::unique_ptr<RadioImage> MakeDocument()
{
    auto user = std::make_unique<RadioImage>();
    EXPECT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/default6100ud.R482", user->data()), 1);
    (*user)[kPage0 + 0x1C] = kGroups;
    (*user)[kPage0 + 0x1D] = kChannels / 8;
    (*user)[kPage1 + 0x10C] &= static_cast<Byte>(~0x02); // 1 Group Mode off
    // Emptied before the rows run, so the only members are those the rows add and the first member
    // found is known.
    for (int group = 0; group < 32; ++group)
        for (int slot = 0; slot < 32; ++slot)
            PutWord(*user, CraftedImage::MemberOffset(group, slot), 0xFFFF);
    // A set bit means empty, so channels 0 to 15 come out in use and the rest empty. The first row
    // then puts channel 20 back in use.
    for (int channel = 0; channel < kChannelCount; ++channel)
        PutBit(*user, kAllocationPage, channel, channel >= kChannels);
    for (const StepCase& c : kStepCases)
        c.document(*user);
    return user;
}

// The radio: the document's model with an alignment of its own.
std::unique_ptr<RadioImage> MakeRadio(const RadioImage& user)
{
    auto radio = std::make_unique<RadioImage>(user);
    // The values stay within 0 to 199, below the 0xEE filler of the CopyAlignmentForShipping row.
    // The fill has to precede the loop below, because some rows overwrite single alignment bytes.
    for (int i = 0; i < 512; ++i)
        (*radio)[kAlignPage + i] = static_cast<Byte>(i % 200);
    for (const StepCase& c : kStepCases)
        if (c.radio != nullptr)
            c.radio(*radio);
    return radio;
}

// The outgoing image: the document with the radio's areas read back into it, as a normal-level download does.
std::unique_ptr<RadioImage> ReadBack(const RadioImage& user, const RadioImage& radio)
{
    auto outgoing = std::make_unique<RadioImage>(user);
    TransferLists lists{outgoing->data(), {}, {}};
    BuildReadBackLists(lists, 0, false);
    // The last address of a range belongs to it, hence the + 1 for the end of the copy.
    for (const BlockRange& range : lists.eeprom)
        std::copy(radio.begin() + range.first, radio.begin() + range.last + 1,
                  outgoing->begin() + range.first);
    // Flash ranges count in blocks, which FlashOffset turns into image offsets; the end is the
    // start of the block after the last.
    for (const BlockRange& range : lists.flash)
        std::copy(radio.begin() + FlashOffset(range.first, 0), radio.begin() + FlashOffset(range.last + 1, 0),
                  outgoing->begin() + FlashOffset(range.first, 0));
    return outgoing;
}

TEST(PrepareDownloadData, EveryStepLeavesWhatItWritesInThePreparedImage)
{
    std::vector<std::string> steps;
    for (const PreparationStep& step : DownloadPreparationSteps())
        steps.emplace_back(step.name);
    std::vector<std::string> cases;
    for (const StepCase& c : kStepCases)
        cases.emplace_back(c.step);
    // Stops the test here, so a step added, removed or moved in the library has to be matched in
    // the table before any bytes are compared.
    ASSERT_EQ(cases, steps) << "one case for each step, in the order they run";

    ScopedTestHooks hooks; // the document's model's default file in the program folder
    // Has to be in place before PrepareDownloadData runs. MakeDocument does not depend on it, as
    // it reads the file from the build folder.
    hooks.InstallDefaultFile("default6100ud.R482");
    const auto user = MakeDocument();
    const auto radio = MakeRadio(*user);
    const auto outgoing = ReadBack(*user, *radio);
    // Guards the rows themselves: a check that already passes on the unprepared image could not
    // show that its step ran.
    for (const StepCase& c : kStepCases)
        EXPECT_FALSE(c.written(*outgoing, *user))
            << c.step << ": the document already holds what the step writes";

    DownloadPreparationSettings settings;
    settings.startMode = 4; // ship mode: the last step acts too
    settings.date = LocalTime{2026, 12, 14, 10, 0, 0, 0};
    settings.programMajor = 1;
    settings.programMinor = 23;
    // The lists point at the outgoing image's bytes, so the calls below change *outgoing directly,
    // while *user stays available for comparison.
    TransferLists lists{outgoing->data(), {}, {}};
    KeepRadioIdentity(lists, user->data(), settings);
    PrepareDownloadData(lists, user->data(), settings);

    // The checks run after the last step, so they also fail if a later step undoes what an earlier
    // one wrote.
    for (const StepCase& c : kStepCases)
        EXPECT_TRUE(c.written(*outgoing, *user)) << c.step;
}

} // namespace prepared_image_test
