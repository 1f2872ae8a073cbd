// Connecting to the radio and checking that it is the right one, with the right password.

#include "serial/RDCommunicationEvent.h"

#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "serial/CommResultTable.h"
#include "core/CoreHooks.h"
#include "share/DelayMilliseconds.h"
#include "share/HLogPrint.h"

#include <cctype>

namespace {

constexpr const char* kSourceUnit = ".\\serial\\RDCommunicationEvent";
#define CONNECT_LOG(function, ...)                                                                           \
    HLogPrint::Print(0, kLogDebug1, kSourceUnit, __LINE__, function, __VA_ARGS__)

constexpr int kConnectAttempts = 4;
constexpr int kFirstWaitForRadioMs = 4000;
constexpr int kLaterWaitForRadioMs = 5000;
constexpr int kProbeDelayMs = 100;
// The radio needs this long after the handshake before it answers reads.
constexpr int kAfterHandshakeMs = 1500;
constexpr int kIdentityBytes = 6;
constexpr int kPasswordTries = 3;
constexpr int kSpecialCableInterface = 3; // QIC-20/SPECIAL: the radio's password is never asked
constexpr int kProductCodes[] = {25, 26};
constexpr int kLastFirmwareVariant = kFirmwareAus;

bool IsKnownProduct(int code)
{
    for (int known : kProductCodes)
        if (code == known)
            return true;
    return false;
}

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

void Forget(std::string& secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

bool ChecksPassBeyondNormalLevel()
{
    return g_accessLevel == kAccessEngineer || g_accessLevel == kAccessManufacture;
}

} // namespace

bool RDCommunicationEvent::cmd_PowerOn(int textKey, int connectType)
{
    for (int attempt = 1; attempt <= kConnectAttempts; ++attempt) {
        if (link_->IsAborted()) {
            CommErrorEvent(kCommOk);
            return false;
        }
        if (attempt > 1) {
            link_->PortClose();
            CONNECT_LOG("RDCommunicationEvent::cmd_PowerOn", "retry=%d", attempt - 1);
        }
        if (!OpenPort()) {
            CommErrorEvent(kCommPortOpenError);
            return false;
        }
        if (ConnectAttempt(attempt, textKey, connectType)) {
            errorCode_ = kCommOk;
            return true;
        }
    }
    return false;
}

bool RDCommunicationEvent::OpenPort()
{
    if (!link_->PortOpen())
        return false;
    link_->SetTimeouts();
    return link_->InitializePort();
}

bool RDCommunicationEvent::ConnectAttempt(int attempt, int textKey, int connectType)
{
    // A radio already in programming mode answers a read at once; no need to wait for its prompt.
    if (attempt == 1 && connectType == kConnectProgram) {
        DelayMilliseconds(kProbeDelayMs);
        std::uint8_t probe = 0;
        if (link_->ExtendEepromSpecialRead(0, 1, &probe))
            return true;
    }
    if (attempt > 1)
        dialog_->OnCommText(textKey);
    SetActiveCommDialog(dialog_);
    if (!link_->WaitConnect(connectType, attempt == 1 ? kFirstWaitForRadioMs : kLaterWaitForRadioMs)) {
        CommErrorEvent(kCommTimeOut);
        return false;
    }
    dialog_->OnCommText(textKey == kTextSwitchOnUpload ? kTextUploading : kTextDownloading);
    DelayMilliseconds(kAfterHandshakeMs);
    std::uint8_t check = 0;
    if (link_->ExtendEepromSpecialReadRetry(0, 1, &check))
        return true;
    CommErrorEvent(kCommReadError);
    return false;
}

bool RDCommunicationEvent::CheckProductType()
{
    std::array<Byte, kIdentityBytes> identity;
    identity.fill(0xFF);
    if (!link_->ExtendEepromSpecialReadRetry(0, kIdentityBytes, identity.data())) {
        CONNECT_LOG("RDCommunicationEvent::CheckProductType", "ExtendEepromSpecialReadRetry NG");
        return false;
    }
    if (g_accessLevel == kAccessManufacture)
        return true;
    if (!IsKnownProduct(GetEepromItem(kEepromProductCode, 0, identity.data(), 0)))
        return false;
    if (g_accessLevel == kAccessEngineer)
        return true;
    return GetEepromItem(kEepromFirmwareVariant, 0, identity.data(), 0) <= kLastFirmwareVariant;
}

bool RDCommunicationEvent::ReadAndCheckPassword()
{
    auto radio = std::make_unique<RadioImage>();
    radio->fill(0xFF);
    if (!link_->FlashPageRead(1, radio->data() + FlashOffset(1, 0))) {
        CommErrorEvent(kCommReadError);
        return false;
    }
    return CheckProgrammingPassword(radio->data());
}

bool RDCommunicationEvent::CheckProgrammingPassword(const Byte* radioImage)
{
    if (GetProgrammingPasswordEnable(radioImage) == 1 || g_comInterfaceType == kSpecialCableInterface ||
        CheckRadioPassword(passwordDigits, radioImage))
        return true;
    return AskProgrammingPassword(radioImage);
}

// Cancel at the first prompt ends silently; after a wrong entry the mismatch stays recorded.
bool RDCommunicationEvent::AskProgrammingPassword(const Byte* radioImage)
{
    const std::array<int, 6> digits = ReadProgrammingPasswordDigits(radioImage);
    for (int attempt = 0; attempt < kPasswordTries; ++attempt) {
        std::string typed;
        if (dialog_->OnCommPassword(typed) != kIdOk)
            return false;
        const bool matches = TypedPasswordMatches(typed, digits);
        Forget(typed);
        if (matches)
            return true;
        CommErrorEvent(kCommPasswordMismatch);
    }
    return false;
}

bool CompareBandType(const Byte* radioImage, const Byte* fileImage)
{
    if (ChecksPassBeyondNormalLevel())
        return true;
    return GetBandType(radioImage) == GetBandType(fileImage) &&
           GetFrequencyType(radioImage) == GetFrequencyType(fileImage);
}

bool CheckFrequencyRange(const Byte* radioImage, const Byte* fileImage)
{
    if (ChecksPassBeyondNormalLevel())
        return true;
    return GetMinFrequency(radioImage) <= GetMinFrequency(fileImage) &&
           GetMaxFrequency(radioImage) >= GetMaxFrequency(fileImage);
}
