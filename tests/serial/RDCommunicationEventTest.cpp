// The runner: numbers without an operation, the placeholders, runs one after another, and a program
// without a progress dialog.

#include "SimulatedRadio.h"

#include "serial/CommResultTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

// Numbers that name no operation end at once: false, the dialog closed, nothing shown, nothing sent, the
// image as it was.
TEST_F(SimulatedRadio, UnknownOperationsEndAtOnceWithAFailure)
{
    StartRadio();
    const RadioImage callerBefore = *caller;
    for (int operation : {-1, 3, 4, 6, 7, 22, 1000}) {
        Progress().closes = 0;
        EXPECT_FALSE(Run(operation)) << operation;
        EXPECT_EQ(Progress().closes, 1) << operation;
        EXPECT_EQ(Progress().shownResult, 0) << operation;
        EXPECT_EQ(errorCode, 0) << operation;
    }
    EXPECT_TRUE(radio->ReceivedFrames().empty());
    EXPECT_EQ(*caller, callerBefore);
}

TEST_F(SimulatedRadio, ThePlaceholdersShowTheirCaptionAndFail)
{
    StartRadio();
    EXPECT_FALSE(Run(kOpBasicAdj));
    EXPECT_FALSE(Run(kOpChannelFineAdj));
    EXPECT_EQ(Progress().boxCaptions, (std::vector<std::string>{"Basic ADJ", "CH Fine ADJ"}));
    EXPECT_EQ(Progress().boxTexts, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Progress().closes, 2);
    EXPECT_TRUE(radio->ReceivedFrames().empty());
}

TEST_F(SimulatedRadio, EachRunStartsWithoutTheLastError)
{
    (*radioMemory)[kProductCodeOffset] = 24;
    StartRadio();
    RDCommunicationEvent runner(radio->DevicePath(), kLinkBaudRate);
    EXPECT_FALSE(runner.RunOperation(kOpUpload, caller->data()));
    EXPECT_EQ(runner.ErrorCode(), kCommProductTypeError);

    radio->SetEeprom(kProductCodeOffset, {25});
    EXPECT_TRUE(runner.RunOperation(kOpUpload, caller->data()));
    EXPECT_EQ(runner.ErrorCode(), kCommOk);
    EXPECT_EQ(Progress().shownResult, kCommUploadCompleted);
}

// The worker reads no program-wide setting: what the access level and the cable were when the run started
// holds, even when they change before the operation begins.
TEST_F(SimulatedRadio, TheOperationKeepsTheSettingsOfItsStart)
{
    g_accessLevel = kAccessManufacture;
    g_comInterfaceType = 3;                  // this cable never asks the radio's password
    (*radioMemory)[kProductCodeOffset] = 40; // a product only the manufacture level accepts
    (*radioMemory)[FlashOffset(kPasswordPage, kPasswordFlagOffset)] &= ~0x04;
    StartRadio();
    Progress().beforeShowing = [] {
        g_accessLevel = kAccessNormal;
        g_comInterfaceType = 0;
    };

    EXPECT_TRUE(Run(kOpUpload));
    EXPECT_EQ(Progress().passwordPrompts, 0);
    // The manufacture level reads all of EEPROM.
    EXPECT_TRUE(std::equal(caller->begin(), caller->begin() + kEepromSize, radioMemory->begin()));
}

TEST(DocumentImageDeathTest, IsReachedOnlyFromTheUiThread)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RadioImage image{};
    SetDocumentImageHook([&image] { return image.data(); });
    EXPECT_EQ(CurrentDocumentImage(), image.data());
    EXPECT_DEATH(std::thread([] { CurrentDocumentImage(); }).join(), "off the UI thread");
    SetDocumentImageHook(nullptr);
}

TEST(RunnerWithoutDialog, RefusesToRun)
{
    SetCommProgressDialogFactory(nullptr);
    RDCommunicationEvent runner("/dev/null", kLinkBaudRate);
    RadioImage image{};
    EXPECT_FALSE(runner.RunOperation(kOpUpload, image.data()));
    EXPECT_FALSE(runner.Link().IsOpen());
}

TEST(RunnerPassword, CopiesTheImagesSixDigits)
{
    RadioImage image{};
    image[FlashOffset(1, 0x1E1)] = 0x1A;
    image[FlashOffset(1, 0x1E2)] = 0x3F;
    image[FlashOffset(1, 0x1E3)] = 0x09;
    RDCommunicationEvent runner("/dev/null", kLinkBaudRate);
    CopyPasswordDigitsToComm(runner, image.data());
    EXPECT_EQ(runner.passwordDigits, (std::array<int, 6>{1, 0xA, 3, 0xF, 0, 9}));
}

} // namespace
