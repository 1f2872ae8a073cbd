// Connecting to the radio and checking that it is the right one, with the right password.

#include "serial/OperationSteps.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "serial/CommResultTable.h"
#include "share/DelayMilliseconds.h"
#include "share/HLogPrint.h"
#include "share/SecretWipe.h"

#include <cctype>
#include <memory>

namespace {

constexpr const char* kRadioConnectionSourceUnit = ".\\serial\\RDCommunicationEvent";
#define CONNECT_LOG(function, ...)                                                                           \
    HLOG_PRINT(0, kLogDebug1, kRadioConnectionSourceUnit, function, __VA_ARGS__)

constexpr int kConnectAttempts = 4;
constexpr int kProbeDelayMs = 100;
constexpr int kRadioConnectionIdentityBytes = 6;
constexpr int kPasswordTries = 3;
constexpr int kProductCodes[] = {25, 26};
constexpr int kLastFirmwareVariant = kFirmwareAus;

// A typed password is exactly the six digits in hexadecimal, in either case.
bool TypedPasswordMatches(const std::string& typed, const std::array<int, 6>& digits)
{
    constexpr const char* kHexDigits = "0123456789ABCDEF";
    if (typed.size() != digits.size())
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(typed[i])) != kHexDigits[digits[i] & 0x0F])
            return false;
    return true;
}

bool ChecksPassBeyondNormalLevel(int accessLevel)
{
    return accessLevel == kAccessEngineer || accessLevel == kAccessManufacture;
}

bool OpenPort(RDComCommandRetry& link, const SerialTimeouts& timeouts)
{
    if (!link.PortOpen())
        return false;
    link.SetTimeouts(timeouts);
    return link.InitializePort();
}

bool ConnectAttempt(OperationContext& context, int attempt, int textKey, int connectType)
{
    RDComCommandRetry& link = context.link;
    // A radio already in programming mode answers a read at once; no need to wait for its prompt.
    if (attempt == 1 && connectType == kConnectProgram) {
        DelayMilliseconds(kProbeDelayMs);
        std::uint8_t probe = 0;
        if (link.ExtendEepromSpecialRead(0, 1, &probe))
            return true;
    }
    if (attempt > 1)
        context.progress.OnCommText(textKey);
    SetActiveCommDialog(&context.progress);
    const ConnectWaits& waits = context.settings.connectWaits;
    if (!link.WaitConnect(connectType, attempt == 1 ? waits.firstAttemptMs : waits.laterAttemptMs)) {
        context.CommErrorEvent(kCommTimeOut);
        return false;
    }
    context.progress.OnCommText(textKey == kTextSwitchOnUpload ? kTextUploading : kTextDownloading);
    // The radio needs this pause after the handshake before it answers reads.
    DelayMilliseconds(waits.afterHandshakeMs);
    std::uint8_t check = 0;
    if (link.ExtendEepromSpecialReadRetry(0, 1, &check))
        return true;
    context.CommErrorEvent(kCommReadError);
    return false;
}

// Cancel at the first prompt ends silently; after a wrong entry the mismatch stays recorded.
bool AskProgrammingPassword(OperationContext& context, const Byte* radioImage)
{
    std::array<int, 6> digits = ReadProgrammingPasswordDigits(radioImage);
    bool matches = false;
    for (int attempt = 0; attempt < kPasswordTries && !matches; ++attempt) {
        std::string typed;
        if (context.progress.OnCommPassword(typed) != kIdOk)
            break;
        matches = TypedPasswordMatches(typed, digits);
        WipeSecret(typed);
        if (!matches)
            context.CommErrorEvent(kCommPasswordMismatch);
    }
    WipeSecret(digits);
    return matches;
}

} // namespace

bool cmd_PowerOn(OperationContext& context, int textKey, int connectType)
{
    for (int attempt = 1; attempt <= kConnectAttempts; ++attempt) {
        if (context.IsCancelled()) {
            context.CommErrorEvent(kCommOk);
            return false;
        }
        if (attempt > 1) {
            context.link.PortClose();
            CONNECT_LOG("RDCommunicationEvent::cmd_PowerOn", "retry=%d", attempt - 1);
        }
        if (!OpenPort(context.link, context.settings.linkTimeouts)) {
            context.CommErrorEvent(kCommPortOpenError);
            context.progress.OnCommResultDetail(kCommPortOpenError, context.link.OpenFailure());
            return false;
        }
        if (ConnectAttempt(context, attempt, textKey, connectType)) {
            context.SetErrorCode(kCommOk);
            return true;
        }
    }
    return false;
}

bool CheckProductType(OperationContext& context)
{
    std::array<Byte, kRadioConnectionIdentityBytes> identity;
    identity.fill(0xFF);
    if (!context.link.ExtendEepromSpecialReadRetry(0, kRadioConnectionIdentityBytes, identity.data())) {
        CONNECT_LOG("RDCommunicationEvent::CheckProductType", "ExtendEepromSpecialReadRetry NG");
        return false;
    }
    const int level = context.settings.accessLevel;
    if (level == kAccessManufacture)
        return true;
    if (!IsSupportedProductCode(GetEepromItem(kEepromProductCode, 0, identity.data(), 0)))
        return false;
    if (level == kAccessEngineer)
        return true;
    return GetEepromItem(kEepromFirmwareVariant, 0, identity.data(), 0) <= kLastFirmwareVariant;
}

bool ReadAndCheckPassword(OperationContext& context)
{
    auto radio = std::make_unique<RadioImage>();
    radio->fill(0xFF);
    Byte* passwordPage = radio->data() + FlashOffset(1, 0);
    bool passed = false;
    if (context.link.FlashPageRead(1, passwordPage))
        passed = CheckProgrammingPassword(context, radio->data());
    else
        context.CommErrorEvent(kCommReadError);
    WipeSecret(passwordPage, kFlashPageSize); // it holds the radio's password
    return passed;
}

// Through the QIC-20/SPECIAL cable the radio's password is never asked.
bool CheckProgrammingPassword(OperationContext& context, const Byte* radioImage)
{
    if (GetProgrammingPasswordEnable(radioImage) == 1 ||
        context.settings.cableType == kInterfaceQic20Special ||
        CheckRadioPassword(context.settings.passwordDigits, radioImage))
        return true;
    return AskProgrammingPassword(context, radioImage);
}

std::array<int, 6> ReadProgrammingPasswordDigits(const Byte* image)
{
    using DigitGetter = int (*)(const Byte*);
    constexpr DigitGetter kDigitGetters[] = {GetProgrammingPasswordDigit1, GetProgrammingPasswordDigit2,
                                             GetProgrammingPasswordDigit3, GetProgrammingPasswordDigit4,
                                             GetProgrammingPasswordDigit5, GetProgrammingPasswordDigit6};
    std::array<int, 6> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i)
        digits[i] = kDigitGetters[i](image);
    return digits;
}

bool CompareBandType(const Byte* radioImage, const Byte* fileImage, int accessLevel)
{
    if (ChecksPassBeyondNormalLevel(accessLevel))
        return true;
    return GetBandType(radioImage) == GetBandType(fileImage) &&
           GetFrequencyType(radioImage) == GetFrequencyType(fileImage);
}

bool CheckFrequencyRange(const Byte* radioImage, const Byte* fileImage, int accessLevel)
{
    if (ChecksPassBeyondNormalLevel(accessLevel))
        return true;
    return GetMinFrequency(radioImage) <= GetMinFrequency(fileImage) &&
           GetMaxFrequency(radioImage) >= GetMaxFrequency(fileImage);
}

bool IsSupportedProductCode(int code)
{
    for (int known : kProductCodes)
        if (code == known)
            return true;
    return false;
}

int CheckRadioIdentity(const Byte* radioImage, int accessLevel)
{
    if (accessLevel == kAccessManufacture)
        return kCommOk;
    if (!IsSupportedProductCode(GetEepromItem(kEepromProductCode, 0, radioImage, 0)))
        return kCommProductMismatch1;
    if (accessLevel == kAccessNormal &&
        GetEepromItem(kEepromFirmwareVariant, 0, radioImage, 0) > kLastFirmwareVariant)
        return kCommProductMismatch2;
    return kCommOk;
}
