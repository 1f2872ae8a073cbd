// Connecting to the simulated radio of either kind, the identity checks and the programming password.

#include "SimulatedRadio.h"

#include "image/FlashPage0Items.h"
#include "serial/CommResultTable.h"
#include "serial/OperationSteps.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using radiosim::Fault;
using radiosim::RadioKind;

// A radio already in programming mode answers the first direct read: no prompt, no pause after it.
TEST_F(SimulatedRadio, ARadioInProgrammingModeConnectsWithoutItsPrompt)
{
    (*radioMemory)[kProductCodeOffset] = 24; // ends the operation right after connecting
    StartRadio(RadioKind::InProgrammingMode);

    EXPECT_FALSE(Run(kOpUpload));

    EXPECT_TRUE(radio->ConnectAnswers().empty());
    EXPECT_EQ(Progress().texts, (std::vector<int>{kTextMobileOrPortableUpload, kTextUploading}));
    EXPECT_EQ(radio->ReceivedFrames(),
              (std::vector<Bytes>{EepromReadFrame(0, 1), EepromReadFrame(0, 6), kEndFrame}));
    EXPECT_EQ(Progress().shownResult, kCommProductTypeError);
}

// A radio that answers late, as a stall of the machine makes the simulated one do: each read waits for its
// answer and ends the moment it arrives, not at the end of its budget (the tests' link has a reserve of ten
// seconds, kSimulatedRadioTimeouts, so that no stall ends a connect).
TEST_F(SimulatedRadio, ALateAnswerEndsTheWaitTheMomentItArrives)
{
    (*radioMemory)[kProductCodeOffset] = 24;
    StartRadio(RadioKind::InProgrammingMode);
    constexpr int kLateMs = 1500; // more than the program's own reserve
    static_assert(kLateMs > kLinkTimeouts.readReserveMs);
    radio->SetAnswerDelay(0xF4, kLateMs);

    const long long elapsed = ElapsedMs([&] { EXPECT_FALSE(Run(kOpUpload)); });

    EXPECT_EQ(radio->ReceivedFrames(),
              (std::vector<Bytes>{EepromReadFrame(0, 1), EepromReadFrame(0, 6), kEndFrame}));
    EXPECT_EQ(errorCode, kCommProductTypeError);
    EXPECT_GE(elapsed, 2 * kLateMs); // both reads were answered late
    EXPECT_LT(elapsed, linkTimeouts.readReserveMs) << "a read waited on after its answer came";
}

TEST_F(SimulatedRadio, ARadioThatPromptsIsAnsweredAndGivenTimeToSettle)
{
    (*radioMemory)[kProductCodeOffset] = 24;
    StartRadio(RadioKind::PromptsUntilAnswered);

    const long long elapsed = ElapsedMs([&] { EXPECT_FALSE(Run(kOpUpload)); });

    EXPECT_EQ(radio->ConnectAnswers(), Bytes{0x40});
    EXPECT_GE(elapsed, 1500);
    // The handshake clears the message line; the read after the pause checks the radio answers.
    EXPECT_EQ(Progress().texts,
              (std::vector<int>{kTextMobileOrPortableUpload, kTextCleared, kTextUploading, kTextUploading}));
    EXPECT_EQ(radio->ReceivedFrames(),
              (std::vector<Bytes>{EepromReadFrame(0, 1), EepromReadFrame(0, 6), kEndFrame}));
}

// The read after the handshake fails three times: the port is reopened and the radio, switched off and on,
// prompts again for the second attempt.
TEST_F(SimulatedRadio, AFailedReadAfterConnectingStartsTheNextAttempt)
{
    connectWaits.afterHandshakeMs = 100; // the program's 1500 ms pause is checked above
    (*radioMemory)[kProductCodeOffset] = 24;
    StartRadio(RadioKind::PromptsUntilAnswered);
    radio->InjectFault(0xF4, Fault::Nak, 3);
    int reads = 0;
    radio->SetFrameObserver([&, this](const Bytes& frame) {
        if (frame[0] == 0xF4 && ++reads == 3)
            radio->PowerCycle();
    });

    EXPECT_FALSE(Run(kOpUpload));

    radio->SetFrameObserver(nullptr);
    EXPECT_EQ(radio->ConnectAnswers(), (Bytes{0x40, 0x40}));
    EXPECT_EQ(Progress().texts,
              (std::vector<int>{kTextMobileOrPortableUpload, kTextCleared, kTextUploading,
                                kTextSwitchOnUpload, kTextCleared, kTextUploading, kTextUploading}));
    EXPECT_EQ(Progress().shownResult, kCommProductTypeError);
}

// Nothing answers: the first wait for the prompt and three longer ones, then "Time Out Error". The program
// waits 4 s and 5 s; the test shortens them to one tenth and checks the attempts sit them out. Each look for
// the prompt is a timed read, so the read's reserve is shortened too.
TEST_F(SimulatedRadio, ASilentRadioTimesOutAfterFourAttempts)
{
    EXPECT_EQ(connectWaits, (ConnectWaits{4000, 5000, 1500}));
    connectWaits.firstAttemptMs = 400;
    connectWaits.laterAttemptMs = 500;
    linkTimeouts = kShortReserveTimeouts;
    StartRadio(RadioKind::PromptsUntilAnswered);
    radio->CutLineAfter(0);
    const RadioImage callerBefore = *caller;

    const long long elapsed = ElapsedMs([&] { EXPECT_FALSE(Run(kOpUpload)); });

    EXPECT_GE(elapsed, 400 + 3 * 500);
    EXPECT_LT(elapsed, 4000 + 3 * 5000);
    EXPECT_EQ(errorCode, kCommTimeOut);
    EXPECT_EQ(Progress().shownResult, kCommTimeOut);
    EXPECT_EQ(GetCommResultText(kCommTimeOut), "Time Out Error");
    EXPECT_EQ(Progress().texts, (std::vector<int>{kTextMobileOrPortableUpload, kTextSwitchOnUpload,
                                                  kTextSwitchOnUpload, kTextSwitchOnUpload}));
    EXPECT_TRUE(radio->ReceivedFrames().empty());
    EXPECT_EQ(*caller, callerBefore);
}

TEST_F(SimulatedRadio, APortThatCannotBeOpenedStopsAtOnce)
{
    StartRadio();
    EXPECT_FALSE(Run(kOpUpload, hooks.PathOf("no-such-port")));
    EXPECT_EQ(errorCode, kCommPortOpenError);
    EXPECT_EQ(Progress().shownResult, kCommPortOpenError);
    EXPECT_EQ(GetCommResultText(kCommPortOpenError), "Port Open Error!");
    EXPECT_TRUE(radio->ReceivedFrames().empty());
}

struct ProductCase {
    const char* name;
    int level;
    int productCode;
    int firmwareVariant;
    bool passes;
};

const ProductCase kProductCases[] = {
    {"level0Standard", 0, 25, 0, true},      {"level0Aus", 0, 26, 2, true},
    {"level0WrongProduct", 0, 24, 0, false}, {"level0WrongVariant", 0, 25, 3, false},
    {"level1AnyVariant", 1, 26, 3, true},    {"level1WrongProduct", 1, 27, 0, false},
    {"level2Anything", 2, 0x99, 0x42, true},
};

class ProductCheck : public SimulatedRadio, public testing::WithParamInterface<ProductCase> {};

// A radio that passes the product check reaches the password prompt, where the test cancels.
TEST_P(ProductCheck, RefusesTheWrongProductAtItsLevel)
{
    const ProductCase& product = GetParam();
    g_accessLevel = product.level;
    (*radioMemory)[kProductCodeOffset] = static_cast<Byte>(product.productCode);
    (*radioMemory)[kFirmwareVariantOffset] = static_cast<Byte>(product.firmwareVariant);
    (*radioMemory)[FlashOffset(kPasswordPage, kPasswordFlagOffset)] &= ~0x04;
    StartRadio();
    const RadioImage callerBefore = *caller;

    EXPECT_FALSE(Run(kOpUpload));

    EXPECT_EQ(Progress().passwordPrompts, product.passes ? 1 : 0);
    EXPECT_EQ(errorCode, product.passes ? kCommOk : kCommProductTypeError);
    EXPECT_EQ(Progress().shownResult, product.passes ? 0 : kCommProductTypeError);
    EXPECT_EQ(LastFrame(radio->ReceivedFrames()), kEndFrame);
    EXPECT_EQ(*caller, callerBefore);
}

INSTANTIATE_TEST_SUITE_P(Products, ProductCheck, testing::ValuesIn(kProductCases),
                         [](const testing::TestParamInfo<ProductCase>& info) { return info.param.name; });

struct PasswordCase {
    const char* name;
    std::vector<std::optional<std::string>> answers; // nothing: Cancel
    bool succeeds;
    int prompts;
    int errorCode;
};

// The radio's password is 1A3F09; the caller's image holds another.
const PasswordCase kPasswordCases[] = {
    {"right", {"1A3F09"}, true, 1, kCommOk},
    {"rightInLowerCase", {"1a3f09"}, true, 1, kCommOk},
    {"rightAtTheThirdTry", {"000000", "1A3F0", "1A3F09"}, true, 3, kCommOk},
    {"wrongThreeTimes", {"000000", "1A3F08", "FFFFFF"}, false, 3, kCommPasswordMismatch},
    {"notExactlySixDigits", {"1A3F0", "1A3F09 ", "1A3F090"}, false, 3, kCommPasswordMismatch},
    {"cancelled", {std::nullopt}, false, 1, kCommOk},
    {"cancelledAfterAWrongOne", {"123456", std::nullopt}, false, 2, kCommPasswordMismatch},
};

void SetRadioPassword(RadioImage& memory)
{
    memory[FlashOffset(kPasswordPage, kPasswordFlagOffset)] &= ~0x04;
    memory[FlashOffset(kPasswordPage, 0x1E1)] = 0x1A;
    memory[FlashOffset(kPasswordPage, 0x1E2)] = 0x3F;
    memory[FlashOffset(kPasswordPage, 0x1E3)] = 0x09;
}

class PasswordPrompt : public SimulatedRadio, public testing::WithParamInterface<PasswordCase> {};

TEST_P(PasswordPrompt, AsksUpToThreeTimes)
{
    const PasswordCase& password = GetParam();
    SetRadioPassword(*radioMemory);
    StartRadio();
    Progress().passwordAnswers.assign(password.answers.begin(), password.answers.end());
    const RadioImage callerBefore = *caller;

    EXPECT_EQ(Run(kOpUpload), password.succeeds);

    EXPECT_EQ(Progress().passwordPrompts, password.prompts);
    if (password.succeeds) {
        EXPECT_EQ(Progress().shownResult, kCommUploadCompleted);
        return;
    }
    EXPECT_EQ(errorCode, password.errorCode);
    EXPECT_EQ(Progress().shownResult, password.errorCode);
    EXPECT_EQ(*caller, callerBefore);
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordPrompt, testing::ValuesIn(kPasswordCases),
                         [](const testing::TestParamInfo<PasswordCase>& info) { return info.param.name; });

// The right password in the caller's image, or the QIC-20/SPECIAL cable, lets the upload pass unasked;
// the check still stops a radio whose password differs from the image's when it may ask.
TEST_F(SimulatedRadio, TheImagesPasswordOrTheSpecialCableAsksNothing)
{
    SetRadioPassword(*radioMemory);
    StartRadio();
    (*caller)[FlashOffset(kPasswordPage, 0x1E1)] = 0x1A;
    (*caller)[FlashOffset(kPasswordPage, 0x1E2)] = 0x3F;
    (*caller)[FlashOffset(kPasswordPage, 0x1E3)] = 0x09;
    EXPECT_TRUE(Run(kOpUpload));
    EXPECT_EQ(Progress().passwordPrompts, 0);

    caller->fill(kCallerFill);
    g_comInterfaceType = 3;
    EXPECT_TRUE(Run(kOpUpload));
    EXPECT_EQ(Progress().passwordPrompts, 0);
}

struct BandCase {
    const char* name;
    int level;
    int radioBand, radioFrequencyType, radioMin, radioMax;
    bool bandMatches, rangeCovers;
};

// The file: band 3, frequency type 2, 136.0-174.0 MHz.
const BandCase kBandCases[] = {
    {"same", 0, 3, 2, 1360, 1740, true, true},
    {"radioBandWider", 0, 3, 2, 1300, 1800, true, true},
    {"otherBand", 0, 4, 2, 1360, 1740, false, true},
    {"otherFrequencyType", 0, 3, 5, 1360, 1740, false, true},
    {"lowerEdgeOutside", 0, 3, 2, 1370, 1740, true, false},
    {"upperEdgeOutside", 0, 3, 2, 1360, 1730, true, false},
    {"engineerPassesAll", 1, 4, 5, 1370, 1730, true, true},
    {"manufacturePassesAll", 2, 4, 5, 1370, 1730, true, true},
};

TEST(DownloadChecks, BandTypeAndFrequencyRange)
{
    auto file = MakeBlankImage();
    SetBandType(file->data(), 3);
    SetFrequencyType(file->data(), 2);
    SetMinFrequency(file->data(), 1360);
    SetMaxFrequency(file->data(), 1740);
    for (const BandCase& band : kBandCases) {
        auto radio = MakeBlankImage();
        SetBandType(radio->data(), band.radioBand);
        SetFrequencyType(radio->data(), band.radioFrequencyType);
        SetMinFrequency(radio->data(), band.radioMin);
        SetMaxFrequency(radio->data(), band.radioMax);
        EXPECT_EQ(CompareBandType(radio->data(), file->data(), band.level), band.bandMatches) << band.name;
        EXPECT_EQ(CheckFrequencyRange(radio->data(), file->data(), band.level), band.rangeCovers)
            << band.name;
    }
}

} // namespace
