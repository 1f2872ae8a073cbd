// The conversion to another model without its dialogs: which areas of the image come from the new model's
// default file under each choice of what to keep, the copy of one area by radio address, the model values
// written and compared, and the capacity names.

#include "app/FileConvert.h"

#include "image/FlashPage0Items.h"
#include "share/LanguageText.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>

namespace {

// Bytes that tell their origin and their place: a byte moved or taken from the wrong image shows.
std::unique_ptr<RadioImage> PatternImage(int seed)
{
    auto image = MakeBlankImage();
    for (int i = 0; i < kImageSize; ++i)
        (*image)[i] = static_cast<Byte>((i * 7 + seed * 31 + i / 251) & 0xFF);
    return image;
}

constexpr int ImageOffset(int radioAddress)
{
    return radioAddress >= 0xE0000 ? radioAddress - 0xE0000 : kFlashBase + radioAddress - 0x50000;
}

// What decides where a range of the image comes from.
enum class Origin { Default, Kept, Common, Signaling, ChannelData, ChannelRecords };

// Ranges of the image by radio address, at the edges where the rules change.
struct Probe {
    int radioAddress;
    int length;
    Origin origin;
};
constexpr Probe kProbes[] = {
    {0xE0000, 0x40, Origin::Default},           // radio information
    {0xE0040, 0x1C0, Origin::Default},          // adjustment and trimming data
    {0xE04E0, 0x200, Origin::ChannelData},      // group members
    {0xE06E0, 0x40, Origin::Default},           // between the group and scan allocations
    {0xE0720, 0x160, Origin::ChannelData},      // scan list, group scan, Pri-2, KR-TRUNK
    {0xE0880, 0x780, Origin::Default},          // group status to the end of the EEPROM part
    {0x50000, 0x2A0, Origin::Default},          // page 0 and page 1 up to the custom type code
    {0x502A0, 0xC8, Origin::Common},            // vote data, general
    {0x50368, 0x8, Origin::ChannelData},        // inside page 1's common settings
    {0x50370, 0x70, Origin::Common},            // option, emergency
    {0x503E0, 0x20, Origin::Default},           // passwords
    {0x50400, 0x6C00, Origin::Signaling},       // DTMF, 2-Tone, 5-Tone and MDC1200 pages
    {0x57000, 0x200, Origin::Default},          // sub-audio filter
    {0x57200, 0x2C00, Origin::ChannelData},     // groups, scan, tags, allocations
    {0x59E00, 0x400, Origin::Default},          // adjustment data and its backup
    {0x5A200, 0xE00, Origin::Kept},             // LCD tag, selectable tone table
    {0x5B000, 0x10000, Origin::ChannelRecords}, // channel records
    {0x6B000, 0x1100, Origin::Kept},            // pages past the channel records
};

struct AreaCase {
    const char* what;
    ConvertKeepChoice choice;
    std::set<Origin> kept;
};

TEST(FileConvertAreas, EachChoiceKeepsItsAreasAndTakesTheRestFromTheDefaultFile)
{
    const AreaCase cases[] = {
        {"nothing kept, same band", {}, {Origin::Kept, Origin::ChannelRecords}},
        {"common settings", {.commonSettings = true}, {Origin::Kept, Origin::ChannelRecords, Origin::Common}},
        {"signalling",
         {.signalingSettings = true},
         {Origin::Kept, Origin::ChannelRecords, Origin::Signaling}},
        {"channels, groups and scan lists",
         {.channelData = true},
         {Origin::Kept, Origin::ChannelRecords, Origin::ChannelData}},
        {"band changed: channels and their groups cannot be kept",
         {.commonSettings = true, .signalingSettings = true, .channelData = true, .bandChanged = true},
         {Origin::Kept, Origin::Common, Origin::Signaling}},
    };
    const auto source = PatternImage(1);
    const auto defaults = PatternImage(2);
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.what);
        RadioImage image = *source;
        CopyConvertAreas(image.data(), defaults->data(), c.choice);
        for (const Probe& probe : kProbes) {
            const int begin = ImageOffset(probe.radioAddress);
            const RadioImage& origin = c.kept.count(probe.origin) ? *source : *defaults;
            for (int i = begin; i < begin + probe.length; ++i)
                ASSERT_EQ(image[i], origin[i])
                    << std::hex << "radio address 0x" << probe.radioAddress << " + " << i - begin;
        }
    }
}

TEST(FileConvertAreas, CopiesOneAreaByRadioAddressInsideOneMemoryOnly)
{
    struct Case {
        int radioAddress;
        int length;
        int imageOffset; // -1: refused
    };
    const Case cases[] = {
        {0xE0000, 0x40, 0x0000},    {0xE0FF8, 8, 0x0FF8},       {0x50000, 0x50, 0x1000},
        {0x5B000, 0x10000, 0xC000}, {0x6B000, 0x1100, 0x1C000}, // the last byte of the image
        {0xE0FF8, 9, -1},                                       // would run into the flash part
        {0x50000 - 1, 2, -1},       {0x6B000, 0x1101, -1},      {0xE1000, 1, -1},
        {0x50000, -1, -1},
    };
    const auto source = PatternImage(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.radioAddress << " " << c.length);
        auto image = MakeBlankImage(0);
        EXPECT_EQ(CopyRadioArea(c.length, c.radioAddress, {image->data(), source->data()}),
                  c.imageOffset >= 0);
        std::vector<int> expected;
        for (int i = 0; c.imageOffset >= 0 && i < c.length; ++i)
            if ((*source)[c.imageOffset + i] != 0)
                expected.push_back(c.imageOffset + i);
        EXPECT_EQ(ChangedOffsets(*MakeBlankImage(0), *image), expected);
    }
}

TEST(FileConvertModel, AppliesOnlyTheChosenValues)
{
    auto image = PatternImage(4);
    const RadioImage before = *image;
    ApplyModelSelection(image->data(), {});
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    ApplyModelSelection(image->data(),
                        {.band = 0x88, .productType = 2, .maxChannel = 80, .lcdType = 0x32, .keyType = 1});
    const ConvertModelValues values = ReadConvertModelValues(image->data());
    EXPECT_EQ(GetBandType(image->data()), 4);
    EXPECT_EQ(GetFrequencyType(image->data()), 8);
    EXPECT_EQ(values.band, 0x88);
    EXPECT_EQ(values.productType, 2);
    EXPECT_EQ(values.maxChannel, 80);
    EXPECT_EQ(GetChannelSelectorType(image->data()), 3);
    EXPECT_EQ(GetDisplayType(image->data()), 2);
    EXPECT_EQ(values.keyType, 1);
    // Only the model bytes of flash page 0 changed.
    for (int offset : ChangedOffsets(before, *image))
        EXPECT_TRUE(offset >= FlashOffset(kFlashPage0, 0x18) && offset <= FlashOffset(kFlashPage0, 0x1F))
            << offset;
}

TEST(FileConvertModel, KindComparesTheChosenValuesWithTheOldImage)
{
    auto image = MakeBlankImage(0);
    ApplyModelSelection(image->data(), {.band = 0x88, .productType = 0});
    struct Case {
        ConvertModelSelection chosen;
        ConversionKind kind;
    };
    const Case cases[] = {
        {{.band = 0x88, .productType = 0}, kConvertSameBandAndProduct},
        {{}, kConvertSameBandAndProduct}, // nothing chosen is nothing changed
        {{.band = 0x88, .productType = 2}, kConvertProductChanged},
        {{.band = 0x62}, kConvertBandChanged},
        {{.band = 0x80, .productType = 2}, kConvertBandAndProductChanged},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConversionKindOf(image->data(), c.chosen), c.kind);
    EXPECT_FALSE(IsBandChanged(kConvertProductChanged));
    EXPECT_TRUE(IsBandChanged(kConvertBandAndProductChanged));
}

TEST(FileConvertModel, CapacityNamesJoinTheNumberAndTheLanguagesWord)
{
    std::vector<ST_DISPDATA> texts = ConvertMaxChTexts();
    ASSERT_EQ(texts.size(), kConvertMaxChRows + 1u);
    EXPECT_EQ(GetOptionText(texts.data(), 1), "8 CH");
    EXPECT_EQ(GetOptionText(texts.data(), 80), "640 CH");
    EXPECT_EQ(texts.back().value, kOptionTableEnd);
    for (const auto& [stored, shown] : {std::pair{0, 1}, {-5, 1}, {81, 80}, {255, 80}, {64, 64}})
        EXPECT_EQ(ClampConvertMaxCh(stored), shown);

    InstallLanguageTexts({{70013, {{"CH", "%s%n", ""}}}});
    texts = ConvertMaxChTexts();
    EXPECT_EQ(GetOptionText(texts.data(), 64), "512 %s%n");
    ClearLanguageTables();
    InitCommonWordTable();
}

} // namespace
