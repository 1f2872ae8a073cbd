// The radio service operations against the simulated radio: each recovery step finds its damage, repairs it
// and reports its code; ADJ data return to default; maintenance; and the announcement download writing
// exactly its pages.

#include "SimulatedRadio.h"
#include "WrittenAreas.h"

#include "image/AlignmentChecksums.h"
#include "image/FlashPage0Items.h"
#include "serial/AnnouncementDownload.h"
#include "serial/CommResultTable.h"
#include "serial/OperationTable.h"
#include "serial/ServiceOperations.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

namespace {

using radiosim::RadioCondition;

const std::set<int> kMarker = Span(0xFFE, 0xFFF);

Byte* Page(RadioImage& image, int page)
{
    return image.data() + FlashOffset(page, 0);
}

class ServiceTest : public SimulatedRadio {
protected:
    // A radio without any of the damage the recovery looks for, and a model template that holds the two pages
    // a recovery may take from it.
    void SetUp() override
    {
        SimulatedRadio::SetUp();
        Page(*defaultFile, 0x38)[0] = 0x12;
        Page(*defaultFile, 0x51)[0x10] = 0x30;
        ASSERT_TRUE(SaveProjectFile(hooks.PathOf(kModelDefaultFile), defaultFile->data()));
        RadioImage& radio = *radioMemory;
        UpdateFlashAlignChecksum(radio.data());
        radio[0xFFE] = 0x5A;
        radio[0xFFF] = 0xA5;
        radio[0x205] &= 0xF8;
        radio[0x208] = radio[0x209] = 0xFF;
        std::copy_n(Page(radio, 0) + 0x18, 0x11, radio.begin() + 0x18);
        SetRefXtal(radio.data(), 16800);
        Page(radio, 0x51)[0x10] = 0x20;
    }
};

struct RecoveryCase {
    const char* name;
    std::function<void(RadioImage&)> damage;
    int code;
    std::set<int> eeprom; // written, markers included
    std::vector<int> pages;
};

const RecoveryCase kRecoveryCases[] = {
    {"productType", [](RadioImage& r) { r[2] = 24; }, kCommRecoveryProductError, {}, {}},
    {"alignChecksum",
     [](RadioImage& r) { Page(r, 0x4F)[0] ^= 0xFF; },
     kCommAlignChecksumRecovered,
     kMarker,
     {0x4F}},
    {"downloadMarker",
     [](RadioImage& r) { r[0xFFE] = r[0xFFF] = 0xFF; },
     kCommDownloadMarkerRecovered,
     kMarker,
     {}},
    {"passwordLockout",
     [](RadioImage& r) { r[0x205] |= 0x05; },
     kCommPasswordLockoutRecovered,
     Joined(Span(0x200, 0x21F), kMarker),
     {}},
    {"killStun",
     [](RadioImage& r) { r[0x209] = 0x00; },
     kCommKillStunRecovered,
     Joined(Span(0x200, 0x21F), kMarker),
     {}},
    // The EEPROM copy of the radio information is lost: the page repairs it.
    {"radioInformationFromPage",
     [](RadioImage& r) { std::fill(r.begin() + 0x18, r.begin() + 0x29, 0xFF); },
     kCommRadioInfoRecovered,
     Joined(Span(0x018, 0x028), kMarker),
     {}},
    {"radioInformationBroken", [](RadioImage& r) { r[0x19] ^= 0x01; }, kCommRadioInfoBroken, {}, {}},
    {"adjBackupFromPage",
     [](RadioImage& r) { std::fill(r.begin() + 0x40, r.begin() + 0x200, 0xFF); },
     kCommAdjBackupRecovered,
     Joined(Span(0x040, 0x1FF), kMarker),
     {}},
    {"adjBackupToPage",
     [](RadioImage& r) { std::fill_n(Page(r, 0x50), kFlashPageSize, 0xFF); },
     kCommAdjBackupRecovered,
     kMarker,
     {0x50}},
    // One byte that is not erased is enough for a copy to count.
    {"adjBackupLastByteKept",
     [](RadioImage& r) {
         std::fill(r.begin() + 0x40, r.begin() + 0x1FF, 0xFF);
         r[0x1FF] = 0x00;
     },
     kCommNothingBroken,
     {},
     {}},
    {"adjBackupBothErased",
     [](RadioImage& r) {
         std::fill(r.begin() + 0x40, r.begin() + 0x200, 0xFF);
         std::fill_n(Page(r, 0x50), kFlashPageSize, 0xFF);
     },
     kCommAdjBackupBroken,
     {},
     {}},
    {"subAudioFilter",
     [](RadioImage& r) { Page(r, 0x38)[0] = 0xFF; },
     kCommSubAudioFilterRecovered,
     kMarker,
     {0x38}},
    {"lcdTag", [](RadioImage& r) { Page(r, 0x51)[0x10] = 0xFF; }, kCommLcdTagRecovered, kMarker, {0x51}},
    {"nothingBroken", [](RadioImage&) {}, kCommNothingBroken, {}, {}},
};

class RecoveryStep : public ServiceTest, public testing::WithParamInterface<RecoveryCase> {};

TEST_P(RecoveryStep, RepairsTheFirstDamageFoundAndReportsIt)
{
    const RecoveryCase& scenario = GetParam();
    scenario.damage(*radioMemory);
    StartRadio();

    Run(kOpRecovery);

    EXPECT_EQ(errorCode, scenario.code);
    EXPECT_EQ(Progress().shownResult, scenario.code);
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), scenario.eeprom);
    EXPECT_EQ(radio->WrittenPages(), scenario.pages);
    EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
}

INSTANTIATE_TEST_SUITE_P(Steps, RecoveryStep, testing::ValuesIn(kRecoveryCases),
                         [](const testing::TestParamInfo<RecoveryCase>& info) { return info.param.name; });

TEST_F(ServiceTest, RecoveryRepairsLeaveAHealthyRadioForTheNextRun)
{
    (*radioMemory)[0xFFE] = 0xFF;
    Page(*radioMemory, 0x51)[0x10] = 0xFF;
    StartRadio();

    Run(kOpRecovery);
    EXPECT_EQ(errorCode, kCommDownloadMarkerRecovered);
    EXPECT_EQ(radio->Eeprom()[0xFFE], 0x5A);
    Run(kOpRecovery);
    EXPECT_EQ(errorCode, kCommLcdTagRecovered);
    EXPECT_EQ(radio->FlashPage(0x51),
              Bytes(Page(*defaultFile, 0x51), Page(*defaultFile, 0x51) + kFlashPageSize));
    Run(kOpRecovery);
    EXPECT_EQ(errorCode, kCommNothingBroken);
}

TEST_F(ServiceTest, CancelAtTheDetailQuestionEndsTheRecoverySilently)
{
    Page(*radioMemory, 0x51)[0x10] = 0xFF;
    StartRadio();
    Progress().questionAnswer = kIdCancel;

    EXPECT_FALSE(Run(kOpRecovery));

    EXPECT_EQ(Progress().questions, std::vector<int>{kCommNoErrorCodeContinue});
    EXPECT_EQ(errorCode, 0);
    EXPECT_EQ(Progress().shownResult, 0);
    EXPECT_TRUE(radio->WrittenPages().empty());
}

TEST_F(ServiceTest, RecoveryWritesNothingWithoutThePassword)
{
    Page(*radioMemory, kPasswordPage)[kPasswordFlagOffset] &= static_cast<Byte>(~0x04);
    (*radioMemory)[0xFFE] = 0xFF;
    StartRadio();
    Progress().passwordAnswers = {std::string("000000"), std::string("000001"), std::string("000002")};

    EXPECT_FALSE(Run(kOpRecovery));

    EXPECT_EQ(errorCode, kCommPasswordMismatch);
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
}

// A page repair needs a model template that holds the page: without one the damage stays, the step says
// it cannot repair it, and the next run says so again rather than report a repair it did not make.
struct TemplatePageCase {
    const char* name;
    int page;
    int probe;
    bool templateFile; // false: no template in the program folder
    int code;
};

const TemplatePageCase kTemplatePageCases[] = {
    {"noTemplate", 0x38, 0, false, kCommSubAudioFilterBroken},
    {"filterPageErasedInTheTemplate", 0x38, 0, true, kCommSubAudioFilterBroken},
    {"tagPageErasedInTheTemplate", 0x51, 0x10, true, kCommLcdTagBroken},
};

class TemplatePage : public ServiceTest, public testing::WithParamInterface<TemplatePageCase> {};

TEST_P(TemplatePage, RepairsNothingWithoutTheTemplatesPage)
{
    const TemplatePageCase& scenario = GetParam();
    Page(*radioMemory, scenario.page)[scenario.probe] = 0xFF;
    Page(*defaultFile, scenario.page)[scenario.probe] = 0xFF;
    ASSERT_TRUE(SaveProjectFile(hooks.PathOf(kModelDefaultFile), defaultFile->data()));
    if (!scenario.templateFile)
        std::filesystem::remove(hooks.PathOf(kModelDefaultFile));
    StartRadio();

    for (int run = 1; run <= 2; ++run) {
        EXPECT_FALSE(Run(kOpRecovery)) << "run " << run;
        EXPECT_EQ(errorCode, scenario.code) << "run " << run;
        EXPECT_EQ(Progress().shownResult, scenario.code) << "run " << run;
    }
    EXPECT_TRUE(radio->WrittenPages().empty());
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, TemplatePage, testing::ValuesIn(kTemplatePageCases),
                         [](const testing::TestParamInfo<TemplatePageCase>& info) {
                             return info.param.name;
                         });

TEST_F(ServiceTest, HardwareDataTakeTheTemplateAndTheRadioIsReprogrammed)
{
    SetRefXtal(radioMemory->data(), 16384);
    std::filesystem::remove(hooks.PathOf(kModelDefaultFile));
    StartRadio();
    Run(kOpRecovery);
    EXPECT_EQ(errorCode, kCommHardwareBroken);
    EXPECT_TRUE(radio->WrittenPages().empty());
    radio->Stop();

    ASSERT_TRUE(SaveProjectFile(hooks.PathOf(kModelDefaultFile), defaultFile->data()));
    g_accessLevel = kAccessEngineer; // the repair programs the radio as Normal Mode does
    StartRadio();
    Run(kOpRecovery);
    EXPECT_EQ(errorCode, kCommHardwareRecovered);
    const std::vector<int> pages = radio->WrittenPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front(), 0x00);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 0x4F), 0) << "a level-0 download keeps the alignment";
    const Bytes page0 = radio->FlashPage(0);
    EXPECT_EQ(page0[0xB5] | page0[0xB6] << 8, GetRefXtal(defaultFile->data()));
    EXPECT_TRUE(std::equal(page0.begin(), page0.begin() + 0x50, Page(*radioMemory, 0)));
}

// ---- ADJ-Data Return to Default ----

class AdjDefaultTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        std::copy_n(Page(*radioMemory, 0x50), 448, radioMemory->begin() + 0x40);
    }
};

TEST_F(AdjDefaultTest, TheBackupReplacesTheAlignmentPage)
{
    StartRadio();

    EXPECT_TRUE(Run(kOpAdjToDefault));

    EXPECT_EQ(errorCode, kCommAdjDefaultCompleted);
    EXPECT_EQ(Progress().shownResult, kCommAdjDefaultCompleted);
    EXPECT_EQ(radio->FlashPage(0x4F),
              Bytes(Page(*radioMemory, 0x50), Page(*radioMemory, 0x50) + kFlashPageSize));
    EXPECT_EQ(radio->Eeprom()[0xFFE], 0x5A);
}

struct AdjRefusal {
    const char* name;
    std::function<void(RadioImage&)> change;
    int code;
};

const AdjRefusal kAdjRefusals[] = {
    {"productType", [](RadioImage& r) { r[3] = 3; }, kCommAdjDefaultProductError},
    {"backupDiffers", [](RadioImage& r) { r[0x1FF] ^= 0x01; }, kCommAdjBackupMismatch},
    {"backupErased",
     [](RadioImage& r) {
         std::fill_n(Page(r, 0x50), kFlashPageSize, 0xFF);
         std::fill(r.begin() + 0x40, r.begin() + 0x200, 0xFF);
     },
     kCommAdjBackupMismatch},
};

class AdjDefaultRefusal : public AdjDefaultTest, public testing::WithParamInterface<AdjRefusal> {};

TEST_P(AdjDefaultRefusal, WritesNothing)
{
    GetParam().change(*radioMemory);
    StartRadio();

    EXPECT_FALSE(Run(kOpAdjToDefault));

    EXPECT_EQ(errorCode, GetParam().code);
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
    EXPECT_TRUE(radio->WrittenPages().empty());
}

INSTANTIATE_TEST_SUITE_P(Checks, AdjDefaultRefusal, testing::ValuesIn(kAdjRefusals),
                         [](const testing::TestParamInfo<AdjRefusal>& info) { return info.param.name; });

// ---- Maintenance ----

TEST_F(ServiceTest, MaintenanceClearsADueRequestAndWritesOnlyPage1)
{
    Page(*radioMemory, 1)[5] = 0x00;
    StartRadio();

    ASSERT_TRUE(Run(kOpMaintenance));

    ASSERT_EQ(hooks.messages.size(), 1u);
    EXPECT_EQ(hooks.messages[0].stringId, kMsgStartMaintenance);
    EXPECT_EQ(radio->WrittenPages(), std::vector<int>{1});
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), kMarker);
    EXPECT_EQ(radio->FlashPage(1)[5], 0xFF);
    EXPECT_EQ(Page(*caller, 1)[5], 0xFF);
    EXPECT_EQ(Progress().shownResult, kCommDownloadCompleted);
}

TEST_F(ServiceTest, MaintenanceThatIsNotDueOrDeclinedWritesNothing)
{
    for (const auto& [request, answer, message] :
         {std::tuple{1, kIdOk, kMsgNoMaintenanceNeeded}, std::tuple{0, kIdCancel, kMsgStartMaintenance}}) {
        Page(*radioMemory, 1)[5] = static_cast<Byte>(request);
        hooks.messages.clear();
        hooks.answer = answer;
        StartRadio();

        EXPECT_FALSE(Run(kOpMaintenance));

        ASSERT_EQ(hooks.messages.size(), 1u);
        EXPECT_EQ(hooks.messages[0].stringId, message);
        EXPECT_EQ(errorCode, 0);
        EXPECT_TRUE(radio->WrittenPages().empty());
        EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
        radio->Stop();
    }
}

// ---- Announcement download ----

class AnnouncementTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        for (int i = 0; i < kImageSize; ++i)
            (*caller)[i] = static_cast<Byte>(i * 13 + i / 512);
    }
};

TEST_F(AnnouncementTest, WritesTheAnnouncementPagesOnlyAndNothingElseOfTheBuffer)
{
    StartRadio();

    ASSERT_TRUE(Run(kOpAnnouncementDownload));

    std::vector<int> expectedPages;
    for (int page = 216; page < 440; ++page)
        expectedPages.push_back(page);
    EXPECT_EQ(radio->WrittenPages(), expectedPages);
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), kMarker);
    for (int page = 0; page < 224; page += 37)
        EXPECT_EQ(radio->FlashPage(216 + page),
                  Bytes(Page(*caller, page), Page(*caller, page) + kFlashPageSize))
            << page;
    EXPECT_EQ(Progress().range, 673);
    EXPECT_EQ(Progress().shownResult, kCommDownloadCompleted);
}

TEST_F(AnnouncementTest, ChecksTheProductBelowManufactureModeAndThePasswordAlways)
{
    (*radioMemory)[kProductCodeOffset] = 24;
    StartRadio();
    EXPECT_FALSE(Run(kOpAnnouncementDownload));
    EXPECT_EQ(errorCode, kCommProductMismatch1);
    radio->Stop();

    g_accessLevel = kAccessManufacture;
    Page(*radioMemory, kPasswordPage)[kPasswordFlagOffset] &= static_cast<Byte>(~0x04);
    StartRadio();
    Progress().passwordAnswers = {std::nullopt};
    EXPECT_FALSE(Run(kOpAnnouncementDownload));
    EXPECT_EQ(Progress().passwordPrompts, 1);
    EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
    EXPECT_TRUE(radio->WrittenPages().empty());
}

} // namespace
