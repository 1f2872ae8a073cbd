// Operation 0 against the simulated radio: what is read at each access level, where every byte of the
// result comes from, the merge with the default file, and failures that leave the caller's image alone.

#include "SimulatedRadio.h"

#include "channel/ClockShift.h"
#include "channel/NarrowbandRules.h"
#include "channel/PllFrequency.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "serial/CommResultTable.h"
#include "serial/OperationTable.h"
#include "serial/TransferLists.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

using radiosim::Fault;

struct LevelCase {
    const char* name;
    int level;
    int firmwareVariant;
    int productCode;
    std::vector<BlockRange> eeprom; // the ranges read, before the split into 16-byte frames
    std::vector<BlockRange> flash;  // the pages read
};

const LevelCase kLevelCases[] = {
    {"level0",
     0,
     0,
     25,
     {{0x000, 0x92F}, {0xFFE, 0xFFF}},
     {{0x00, 0x1F},
      {0x38, 0x3B},
      {0x40, 0x40},
      {0x42, 0x42},
      {0x4A, 0x4A},
      {0x4E, 0x52},
      {0x58, 0x58},
      {0x59, 0x59},
      {0x97, 0x97},
      {0xA7, 0xA7}}},
    {"level0Ltr",
     0,
     1,
     26,
     {{0x000, 0x92F}, {0xFFE, 0xFFF}},
     {{0x00, 0x1F},
      {0x38, 0x3B},
      {0x40, 0x40},
      {0x42, 0x42},
      {0x4A, 0x4A},
      {0x4E, 0x52},
      {0x58, 0x58},
      {0x59, 0x59},
      {0x97, 0x97},
      {0xA7, 0xA7},
      {0xA8, 0xC2}}},
    {"level1", 1, 7, 25, {{0x000, 0xFFF}}, {{0x00, 0xC2}}},
    // At level 2 neither the product code nor the firmware variant is checked.
    {"level2", 2, 9, 40, {{0x000, 0xFFF}}, {{0x00, 0xC2}}},
};

std::vector<Bytes> ReadFramesOf(const std::vector<BlockRange>& eeprom, const std::vector<BlockRange>& flash)
{
    std::vector<Bytes> frames;
    for (const BlockRange& range : eeprom)
        for (int start = range.first; start <= range.last; start += 16)
            frames.push_back(EepromReadFrame(start, std::min(16, range.last - start + 1)));
    for (const BlockRange& range : flash)
        for (int page = range.first; page <= range.last; ++page)
            frames.push_back(FlashReadFrame(page));
    return frames;
}

void CopyRange(const RadioImage& from, RadioImage& to, int begin, int end)
{
    std::copy(from.begin() + begin, from.begin() + end, to.begin() + begin);
}

// The caller's bytes, with what was read in place, the channel pages not read from the default file, and
// the group-empty flags recomputed.
RadioImage ExpectedUpload(const RadioImage& callerImage, const RadioImage& radio, const RadioImage& defaults,
                          const LevelCase& level)
{
    RadioImage expected = callerImage;
    CopyRange(defaults, expected, 0xC000, 0x14000);
    for (const BlockRange& range : level.eeprom)
        CopyRange(radio, expected, range.first, range.last + 1);
    for (const BlockRange& range : level.flash)
        CopyRange(radio, expected, FlashOffset(range.first, 0), FlashOffset(range.last + 1, 0));
    UpdateGroupEmptyFlags(expected.data());
    return expected;
}

class UploadAtLevel : public SimulatedRadio, public testing::WithParamInterface<LevelCase> {};

TEST_P(UploadAtLevel, ReadsTheLevelsBlocksAndMergesTheDefaultFile)
{
    const LevelCase& level = GetParam();
    g_accessLevel = level.level;
    (*radioMemory)[kProductCodeOffset] = static_cast<Byte>(level.productCode);
    (*radioMemory)[kFirmwareVariantOffset] = static_cast<Byte>(level.firmwareVariant);
    StartRadio();
    const RadioImage callerBefore = *caller;

    ASSERT_TRUE(Run(kOpUpload));

    std::vector<Bytes> expectedFrames = {EepromReadFrame(0, 1),     EepromReadFrame(0, 6),
                                         FlashReadFrame(1),         EepromReadFrame(0x00, 16),
                                         EepromReadFrame(0x10, 16), EepromReadFrame(0x20, 16),
                                         EepromReadFrame(0x30, 16), FlashReadFrame(0x4E)};
    for (Bytes& frame : ReadFramesOf(level.eeprom, level.flash))
        expectedFrames.push_back(std::move(frame));
    if (level.productCode == 25)
        expectedFrames.push_back(kEndFrame); // other radios leave programming mode by themselves
    EXPECT_EQ(radio->ReceivedFrames(), expectedFrames);

    const RadioImage expected = ExpectedUpload(callerBefore, *radioMemory, *defaultFile, level);
    EXPECT_EQ(ChangedOffsets(expected, *caller), std::vector<int>{});

    EXPECT_EQ(Progress().shownResult, kCommUploadCompleted);
    EXPECT_EQ(Progress().titles, std::vector<int>{kTitleUpload});
    EXPECT_EQ(Progress().texts, (std::vector<int>{kTextMobileOrPortableUpload, kTextUploading}));
    // Every unit of the bar's range but the reserve one was reported.
    EXPECT_EQ(Progress().range - 1, Progress().stepUnits - 4 - 3);
    EXPECT_EQ(Progress().closes, 1);
    EXPECT_FALSE(linkLeftOpen);
    EXPECT_TRUE(hooks.messages.empty());
}

// A new document is the model's default file, every setting at its factory value: the upload gives it the
// radio's own bytes wherever the radio sends them, and keeps the file's only where the radio sends nothing.
TEST_P(UploadAtLevel, OverANewDocumentTheRadiosBytesReplaceTheFactoryValues)
{
    const LevelCase& level = GetParam();
    g_accessLevel = level.level;
    (*radioMemory)[kProductCodeOffset] = static_cast<Byte>(level.productCode);
    (*radioMemory)[kFirmwareVariantOffset] = static_cast<Byte>(level.firmwareVariant);
    StartRadio();
    *caller = *defaultFile;

    ASSERT_TRUE(Run(kOpUpload));

    const RadioImage expected = ExpectedUpload(*defaultFile, *radioMemory, *defaultFile, level);
    EXPECT_EQ(ChangedOffsets(expected, *caller), std::vector<int>{});
    // The file's settings pages differ from the radio's, so the check above saw the radio's bytes arrive.
    for (int page : {1, 2, 0x40})
        EXPECT_FALSE(std::equal(defaultFile->begin() + FlashOffset(page, 0),
                                defaultFile->begin() + FlashOffset(page + 1, 0),
                                caller->begin() + FlashOffset(page, 0)))
            << "page " << page;
}

INSTANTIATE_TEST_SUITE_P(Levels, UploadAtLevel, testing::ValuesIn(kLevelCases),
                         [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

// The uploads above take the merge's fix-ups out of the picture; the test below checks them.
TEST_F(SimulatedRadio, TheRadioFileIsOneTheMergeLeavesUnchanged)
{
    RadioImage merged = *defaultFile;
    for (int page : {0x00, 0x4F})
        std::copy_n(radioMemory->begin() + FlashOffset(page, 0), kFlashPageSize,
                    merged.begin() + FlashOffset(page, 0));
    FinishReadImage(merged.data(), defaultFile->data(), g_accessLevel);
    EXPECT_EQ(ChangedOffsets(*defaultFile, merged), std::vector<int>{});
}

// The radio's band data differ from the default file's, and the narrowband rule is in force: the default
// file's channels that fill the unread pages keep their frequency under the radio's PLL data and are
// narrowed; the pages read keep the radio's bytes. The merge follows the access level the operation started
// with, even when the program's level changes meanwhile.
TEST_F(SimulatedRadio, UnreadChannelPagesTakeTheDefaultFileFixedUpForTheRadio)
{
    g_accessLevel = kAccessNormal;
    Progress().beforeShowing = [] { g_accessLevel = kAccessEngineer; };
    hooks.clock = LocalTime{2014, 1, 1, 0, 0, 0, 0};
    auto defaults = LoadBuiltDefaultFile();
    constexpr int kDefaultChannel = 300; // on a page the radio does not use
    ASSERT_TRUE(SetChannelTxFrequency(160.0, defaults->data(), kDefaultChannel));
    ASSERT_TRUE(SetChannelRxFrequency(160.0, defaults->data(), kDefaultChannel));
    SetChannelWideNarrow(0, defaults->data(), kDefaultChannel);
    SetFlashItem(kFlashNarrowbandRuleSwitch, defaults->data(), 0, 0, 0); // the rule applies to this model
    ASSERT_TRUE(SaveProjectFile(hooks.PathOf(kModelDefaultFile), defaults->data()));
    SetRefXtal(radioMemory->data(), 16384); // the default file's oscillator is 16800 kHz
    StartRadio();

    ASSERT_TRUE(Run(kOpUpload));

    EXPECT_NEAR(GetChannelFrequencyMHz(caller->data(), kDefaultChannel, kTx), 160.0, 0.0025);
    EXPECT_NEAR(GetChannelFrequencyMHz(caller->data(), kDefaultChannel, kRx), 160.0, 0.0025);
    PllWord before{}, after{};
    ReadChannelPllWord(kTx, kDefaultChannel, before, defaults->data());
    ReadChannelPllWord(kTx, kDefaultChannel, after, caller->data());
    EXPECT_NE(before.fraction, after.fraction);
    EXPECT_EQ(GetChannelItem(kDefaultChannel, kChannelWideNarrow, caller->data()), 2);
    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kNarrowbandCautionMessage);
    for (int page : {0x58, 0x59, 0x97, 0xA7})
        EXPECT_TRUE(std::equal(caller->begin() + FlashOffset(page, 0),
                               caller->begin() + FlashOffset(page + 1, 0),
                               radioMemory->begin() + FlashOffset(page, 0)))
            << page;
}

TEST_F(SimulatedRadio, WithoutADefaultFileTheUploadStillSucceeds)
{
    std::filesystem::remove(hooks.PathOf(kModelDefaultFile));
    StartRadio();

    ASSERT_TRUE(Run(kOpUpload));

    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, 33304);
    EXPECT_EQ(Progress().shownResult, kCommUploadCompleted);
    // The channels of an unread page are blank but for the alignment values computed from the radio's.
    const int unreadChannel = 300;
    for (int offset = 0; offset < kChannelRecordSize; ++offset) {
        if (offset >= 0x24 && offset <= 0x2F)
            continue;
        EXPECT_EQ((*caller)[0xC000 + unreadChannel * kChannelRecordSize + offset], 0xFF) << offset;
    }
}

struct FaultCase {
    const char* name;
    std::uint8_t command;
    int afterFrames; // of that command, counted from the first
    Fault fault;
};

// Each fault outlasts the block's three tries.
const FaultCase kFaultCases[] = {
    {"flashRefused", 0xF6, 12, Fault::Nak},
    {"flashWrongSum", 0xF6, 5, Fault::WrongSum},
    {"eepromWrongEcho", 0xF4, 40, Fault::WrongEcho},
    {"eepromRefused", 0xF4, 3, Fault::Nak},
};

class UploadFault : public SimulatedRadio, public testing::WithParamInterface<FaultCase> {};

TEST_P(UploadFault, EndsWithACommunicationErrorAndLeavesTheImage)
{
    const FaultCase& fault = GetParam();
    StartRadio();
    int seen = 0;
    radio->SetFrameObserver([&, this](const Bytes& frame) {
        if (frame[0] == fault.command && ++seen == fault.afterFrames)
            radio->InjectFault(fault.command, fault.fault, 3);
    });
    const RadioImage callerBefore = *caller;

    EXPECT_FALSE(Run(kOpUpload));

    radio->SetFrameObserver(nullptr);
    EXPECT_EQ(errorCode, kCommReadError);
    EXPECT_EQ(Progress().shownResult, kCommReadError);
    EXPECT_EQ(GetCommResultText(Progress().shownResult), "Communication Error");
    EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
    EXPECT_FALSE(linkLeftOpen);
    EXPECT_EQ(*caller, callerBefore);
}

INSTANTIATE_TEST_SUITE_P(Faults, UploadFault, testing::ValuesIn(kFaultCases),
                         [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

TEST_F(SimulatedRadio, ACutLineEndsTheUploadWithinItsRetries)
{
    linkTimeouts = kShortReserveTimeouts; // every try sits out its reserve on the cut line
    StartRadio();
    radio->CutLineAfter(30);
    const RadioImage callerBefore = *caller;

    EXPECT_FALSE(Run(kOpUpload));
    EXPECT_EQ(errorCode, kCommReadError);
    EXPECT_EQ(Progress().shownResult, kCommReadError);
    EXPECT_EQ(*caller, callerBefore);
}

TEST_F(SimulatedRadio, CancelDuringTheBlockReadsEndsSilentlyAndLeavesTheRadio)
{
    StartRadio();
    Progress().cancelAtUnits = 60;
    const RadioImage callerBefore = *caller;

    EXPECT_FALSE(Run(kOpUpload));

    EXPECT_EQ(errorCode, kCommOk);
    EXPECT_EQ(Progress().resultCode, kCommOk);
    EXPECT_EQ(Progress().shownResult, 0);
    EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
    EXPECT_FALSE(linkLeftOpen);
    EXPECT_EQ(*caller, callerBefore);
}

// What the program does with an uploaded image before the document takes it: an LTR radio that asks for
// the default template's LTR data gets it (and the request is cleared), except at the manufacture level
// and when the model has no default file.
TEST_F(SimulatedRadio, TheUploadsFollowUpFillsTheLtrTemplateWhenTheRadioAsksForIt)
{
    struct Case {
        const char* name;
        int level;
        bool defaultFilePresent;
        int flagAfter;
    };
    const Case cases[] = {
        {"normal", kAccessNormal, true, 0},
        {"manufacture", kAccessManufacture, true, 1},
        {"noDefaultFile", kAccessNormal, false, 1},
    };
    for (const Case& c : cases) {
        if (!c.defaultFilePresent)
            std::filesystem::remove(hooks.PathOf(kModelDefaultFile));
        g_accessLevel = c.level;
        RadioImage uploaded = *radioMemory;
        uploaded[kFirmwareVariantOffset] = kFirmwareLtr;
        SetFlashItem(kFlashTransferFlag, uploaded.data(), 0, 0, 1);
        ApplyOperationFollowUp(kOpUpload, uploaded.data());
        EXPECT_EQ(GetFlashItem(0, kFlashTransferFlag, uploaded.data(), 0), c.flagAfter) << c.name;
        hooks.messages.clear();
    }
}

} // namespace
