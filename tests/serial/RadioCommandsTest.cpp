// The main window's radio commands without their windows: the checks before a download, the narrowband
// rule by the clock, the ship file, and what Maintenance and the service operations do with the document.
// The operation itself is a recording fake here; the operations have their own tests against the radio.

#include "app/RadioCommands.h"

#include "SimulatedRadio.h"

#include "channel/ClockShift.h"
#include "channel/PllFrequency.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/ProjectFile.h"
#include "image/ScanGroupItems.h"
#include "serial/OperationTable.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The tests call DownloadImage, RunRadioServiceCommand and RunMaintenanceCommand with a set of
// services whose two callbacks belong to the fixture. Questions reach the ask callback, which logs
// text id and caption and answers from a map; operations reach the runOperation callback, which
// logs the number and keeps a copy of the image it was given. A test changes the document,
// settings or answers first, then runs a command and compares its result with those logs. The
// parameterized suites repeat this for tables of firmware and clock cases.
constexpr int kChannel = 5;
constexpr int kNoEnabledChannelText = 33004;
constexpr int kStartDownloadingText = 32917;
constexpr int kProductMismatch1Text = 33000;
constexpr int kProductMismatch2Text = 33001;

// Both callbacks capture this and write into the fixture's members. GoogleTest builds a new
// fixture for each test, so the logs start empty every time.
class RadioCommandsTest : public testing::Test {
protected:
    // Builds a document that passes the checks before a download: product 25, variant 0, and
    // channel 5 both in use and a member of the single group. Tests then spoil one of these at a
    // time.
    void SetUp() override
    {
        document = LoadBuiltDefaultFile();
        Byte* image = document->data();
        image[kProductCodeOffset] = 25;
        image[kFirmwareVariantOffset] = 0;
        SetMaxGroup(image, 1);
        SetGroupMember(0, kChannel, image, 0);
        SetUsedChannels(image, {kChannel});
        // A text id without an entry in the map gets Yes, so a test lists only the answers that
        // matter to it. Looking with count first keeps operator[] from inserting a 0 and returning
        // that as the answer.
        services.ask = [this](int id, const std::string&, const std::string& caption, unsigned) {
            asked.push_back(id);
            captions.push_back(caption);
            return answers.count(id) ? answers[id] : kIdYes;
        };
        // The preparation step may be empty; when present it runs before the copy is taken, so the
        // copy shows the image as the operation would receive it, unaffected by later changes to
        // the document.
        services.runOperation = [this](int operation, Byte* image,
                                       const std::function<void(Byte*)>& prepare) {
            if (prepare)
                prepare(image);
            runs.push_back(operation);
            sent = std::make_unique<RadioImage>();
            std::copy_n(image, kImageSize, sent->begin());
            return operationSucceeds;
        };
    }

    // Channel kChannel wide in the 150-174 MHz band: the narrowband rule concerns it.
    void MakeWideVhfChannel()
    {
        ASSERT_TRUE(SetChannelTxFrequency(160.0, document->data(), kChannel));
        ASSERT_TRUE(SetChannelRxFrequency(160.0, document->data(), kChannel));
        SetChannelWideNarrow(0, document->data(), kChannel);
        // Guards the precondition of the narrowband tests. A failed ASSERT leaves only this
        // helper: the calling test is marked failed but continues.
        ASSERT_TRUE(ChannelNeedsNarrowband(document->data(), kChannel));
    }

    int WideNarrow(const RadioImage& image) const
    {
        return GetChannelItem(kChannel, kChannelWideNarrow, image.data());
    }

    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> document;
    RadioCommandServices services;
    // A fixed clock keeps results independent of the day the tests run. June 2012 lies in the
    // period when narrowing is only offered.
    DownloadCommandSettings settings{0, 0, LocalTime{2012, 6, 1, 9, 0, 0, 0}, {}};
    std::map<int, int> answers;
    std::vector<int> asked;
    std::vector<std::string> captions;
    std::vector<int> runs;
    // Null until the first operation runs, so tests read it only after one is known to have run;
    // each further run replaces it.
    std::unique_ptr<RadioImage> sent;
    bool operationSucceeds = true;
};

TEST_F(RadioCommandsTest, ADocumentWithoutAnEnabledChannelIsNotSent)
{
    for (const auto& disable : std::vector<std::function<void(Byte*)>>{
             [](Byte* image) { SetMaxGroup(image, 0); },
             [](Byte* image) { SetMaxGroup(image, 0xFF); }, // a negative count: no groups
             [](Byte* image) { SetUsedChannels(image, {}); },
             [](Byte* image) { SetGroupMember(0, 0xFFFF, image, 0); }}) {
        // Each case spoils its own copy, so the four causes are tested separately and do not add
        // up.
        auto image = std::make_unique<RadioImage>(*document);
        disable(image->data());
        asked.clear();
        EXPECT_EQ(DownloadImage(*image, settings, services), DownloadCommandOutcome::Stopped);
        // Comparing the whole log also proves that the question about starting the download was
        // never reached.
        EXPECT_EQ(asked, std::vector<int>{kNoEnabledChannelText});
        EXPECT_EQ(captions.back(), "Error");
    }
    EXPECT_TRUE(runs.empty());
}

TEST_F(RadioCommandsTest, TheDownloadRunsOnlyAfterYes)
{
    answers[kStartDownloadingText] = kIdNo;
    const RadioImage before = *document;
    EXPECT_EQ(DownloadImage(*document, settings, services), DownloadCommandOutcome::Stopped);
    EXPECT_TRUE(runs.empty());
    answers[kStartDownloadingText] = kIdYes;
    operationSucceeds = false;
    EXPECT_EQ(DownloadImage(*document, settings, services), DownloadCommandOutcome::Stopped);
    // A single entry covers both calls: the one answered No added nothing, the failing one was
    // started once.
    EXPECT_EQ(runs, std::vector<int>{kOpDownload});
    EXPECT_EQ(*document, before) << "a failed download leaves the document alone";
}

struct FirmwareCase {
    const char* name;
    int level;
    int product;
    int variant;
    int refusal; // text id shown, 0 when the download goes ahead
};

// Level 0 checks product and variant, level 1 only the product, level 2 neither. Variant 5 is
// therefore refused for product 25 at level 0 but accepted for product 26 at level 1.
const FirmwareCase kFirmwareCases[] = {
    {"unknownProduct", 0, 24, 0, kProductMismatch1Text},
    {"unknownVariant", 0, 25, 5, kProductMismatch2Text},
    {"variantAtEngineerLevel", 1, 26, 5, 0},
    {"productAtEngineerLevel", 1, 24, 0, kProductMismatch1Text},
    {"anythingAtManufactureLevel", 2, 24, 9, 0},
};

class DownloadFirmwareCheck : public RadioCommandsTest, public testing::WithParamInterface<FirmwareCase> {};

TEST_P(DownloadFirmwareCheck, RefusesAFileForAnotherFirmware)
{
    const FirmwareCase& check = GetParam();
    settings.accessLevel = check.level;
    (*document)[kProductCodeOffset] = static_cast<Byte>(check.product);
    (*document)[kFirmwareVariantOffset] = static_cast<Byte>(check.variant);

    const auto outcome = DownloadImage(*document, settings, services);

    EXPECT_EQ(outcome, check.refusal ? DownloadCommandOutcome::Stopped : DownloadCommandOutcome::Written);
    EXPECT_EQ(runs.size(), check.refusal ? 0u : 1u);
    if (check.refusal) {
        // The refusal must be the last thing shown: nothing more is asked after it.
        EXPECT_EQ(asked.back(), check.refusal);
    }
}

// The case name becomes part of the test name, so it must be unique in its table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Checks, DownloadFirmwareCheck, testing::ValuesIn(kFirmwareCases),
                         [](const testing::TestParamInfo<FirmwareCase>& info) { return info.param.name; });

struct NarrowbandCase {
    const char* name;
    // An empty value stands for a clock that could not be read, which is expected to act like a
    // date from 2013 on.
    std::optional<LocalTime> now;
    int answer;
    int question; // 0: none asked
    bool sent;
    // Compared only when the case sends something. In these columns 0 is the wide setting and 2
    // the narrowed one.
    int sentWideNarrow;
    int documentWideNarrow;
};

const NarrowbandCase kNarrowbandCases[] = {
    // Before 2013 the user chooses; No sends the wide channel and the document keeps it.
    {"before2013No", LocalTime{2012, 12, 31, 23, 0, 0, 0}, kIdNo, kMsgNarrowbandOffer, true, 0, 0},
    {"before2013Yes", LocalTime{2012, 1, 1, 0, 0, 0, 0}, kIdYes, kMsgNarrowbandOffer, true, 2, 2},
    // From 2013 on the channels are narrowed whatever the answer; No only keeps the radio as it was.
    {"from2013No", LocalTime{2013, 1, 1, 0, 0, 0, 0}, kIdNo, kMsgNarrowbandDone, false, 0, 2},
    {"from2013Yes", LocalTime{2020, 5, 5, 0, 0, 0, 0}, kIdYes, kMsgNarrowbandDone, true, 2, 2},
    {"clockUnreadable", std::nullopt, kIdNo, kMsgNarrowbandDone, false, 0, 2},
    {"before2011", LocalTime{2010, 1, 1, 0, 0, 0, 0}, kIdNo, 0, true, 0, 0},
};

class DownloadNarrowband : public RadioCommandsTest, public testing::WithParamInterface<NarrowbandCase> {};

TEST_P(DownloadNarrowband, FollowsTheClock)
{
    const NarrowbandCase& rule = GetParam();
    MakeWideVhfChannel();
    settings.now = rule.now;
    // Both texts get the same answer, so the count below, not the answer, shows which one
    // appeared. The start question is not listed and falls back to Yes, leaving the narrowband
    // answer to decide the outcome.
    answers[kMsgNarrowbandOffer] = answers[kMsgNarrowbandDone] = rule.answer;

    const auto outcome = DownloadImage(*document, settings, services);

    EXPECT_EQ(std::count(asked.begin(), asked.end(), rule.question), rule.question ? 1 : 0);
    EXPECT_EQ(runs.size(), rule.sent ? 1u : 0u);
    // ConvertedOnly means the document was narrowed but nothing was sent, as for No in 2013: no
    // run, and the document ends at 2.
    EXPECT_EQ(outcome, rule.sent ? DownloadCommandOutcome::Written : DownloadCommandOutcome::ConvertedOnly);
    if (rule.sent) {
        EXPECT_EQ(WideNarrow(*sent), rule.sentWideNarrow);
    }
    EXPECT_EQ(WideNarrow(*document), rule.documentWideNarrow);
}

INSTANTIATE_TEST_SUITE_P(Rule, DownloadNarrowband, testing::ValuesIn(kNarrowbandCases),
                         [](const testing::TestParamInfo<NarrowbandCase>& info) { return info.param.name; });

TEST_F(RadioCommandsTest, TheRuleAppliesInNormalModeOnly)
{
    MakeWideVhfChannel();
    // At level 0 this date would force narrowing; at level 1 the channel must go out still wide,
    // at 0.
    settings.now = LocalTime{2014, 1, 1, 0, 0, 0, 0};
    settings.accessLevel = 1;
    EXPECT_EQ(DownloadImage(*document, settings, services), DownloadCommandOutcome::Written);
    EXPECT_EQ(WideNarrow(*sent), 0);
}

TEST_F(RadioCommandsTest, ShipModeSavesTheWrittenImageInTheShipFolder)
{
    settings.startMode = 4;
    const std::string folder = hooks.PathOf("ship");
    std::filesystem::create_directory(folder);
    settings.shipFolder = folder; // no trailing separator: one is added

    // An ASSERT, because without a written download there is no file for the rest to load.
    ASSERT_EQ(DownloadImage(*document, settings, services), DownloadCommandOutcome::Written);

    const std::string path = folder + "/" + MakeShipModeFileName(document->data());
    auto saved = MakeBlankImage();
    ASSERT_TRUE(LoadProjectFile(path, saved->data()));
    // Loading into a blank image and finding no differing offset shows that the file holds the
    // complete document.
    EXPECT_EQ(ChangedOffsets(*saved, *document).size(), 0u);
    // Only the file itself: nothing half-written is left beside it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(RadioCommandsTest, ServiceOperationsRunOnABlankImageAfterOk)
{
    const RadioImage before = *document;
    answers[33102] = kIdCancel;
    EXPECT_FALSE(RunRadioServiceCommand(15, kOpRecovery, *document, services));
    EXPECT_TRUE(runs.empty());
    // Set explicitly because the fixture's fallback is Yes, not OK.
    answers[33202] = kIdOk;
    EXPECT_TRUE(RunRadioServiceCommand(34, kOpAdjToDefault, *document, services));
    EXPECT_EQ(runs, std::vector<int>{kOpAdjToDefault});
    // The operation received a blank image in place of the document, which the next check finds
    // unchanged.
    EXPECT_EQ(*sent, *MakeBlankImage());
    EXPECT_EQ(*document, before);
}

// Variant 7 is refused at level 0 with the same text as before a download, and no operation
// starts. At level 1 the same document passes, so the single logged run comes from the second
// call.
TEST_F(RadioCommandsTest, MaintenanceChecksTheDocumentsFirmwareFirst)
{
    (*document)[kFirmwareVariantOffset] = 7;
    EXPECT_FALSE(RunMaintenanceCommand(*document, 0, services));
    EXPECT_EQ(asked, std::vector<int>{kProductMismatch2Text});
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(RunMaintenanceCommand(*document, 1, services));
    EXPECT_EQ(runs, std::vector<int>{kOpMaintenance});
}

} // namespace
