#include "channel/ChannelDATA.h"

#include "channel/ClockShift.h"
#include "channel/NarrowbandRules.h"
#include "channel/PllFrequency.h"
#include "channel/SetupType.h"
#include "core/CoreHooks.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/LtrItems.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "image/SharedOptionTables.h"
#include "share/DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kLowestChannelMhz = 100.0;
constexpr double kHighestChannelMhz = 555.0;

// Option unit codes that narrow the systems of signalling type 7.
constexpr int kOptionUnitGeStarOnly = 133;
constexpr int kOptionUnitGeStarOnly2 = 134;
constexpr int kOptionUnitOffOnly = 135;

bool ChannelDATAIsDcs(int toneType)
{
    return toneType == kToneDcsNormal || toneType == kToneDcsInverted;
}

// The normalised frequency and whether it lay inside the band before the clamp.
double NormaliseFrequency(const Byte* image, double mhz, bool& inBand)
{
    if (!std::isfinite(mhz))
        mhz = kLowestChannelMhz;
    mhz = std::clamp(mhz, kLowestChannelMhz, kHighestChannelMhz);
    // Rounded, not truncated: 146.52 must not become 146.519999 Hz and then step up a whole step.
    const std::int64_t hz = RoundToChannelStep(image, std::llround(mhz * 1000000.0));
    mhz = static_cast<double>(hz) / 1000000.0;
    inBand = ClampChannelFrequencyToBand(image, mhz);
    return mhz;
}

} // namespace

bool HasNoEncryption(const Byte* image)
{
    const int unit = GetEeprom207(image);
    return unit == 10 || unit == 11;
}

double NormaliseChannelFrequency(const Byte* image, bool warn, double mhz)
{
    bool inBand = true;
    mhz = NormaliseFrequency(image, mhz, inBand);
    if (!inBand && warn)
        ShowMessage(kOutOfFrequencyRangeMessage, "", kMbOk | kMbIconWarning);
    return mhz;
}

bool ClampChannelFrequencyToBand(const Byte* image, double& mhz)
{
    return ClampToBandEdges(image, mhz);
}

SystemRange OptionUnitSystems(const Byte* image)
{
    const int unit = GetEeprom207(image);
    if (unit == kOptionUnitGeStarOnly || unit == kOptionUnitGeStarOnly2)
        return {1, kLastOptionUnitSystem};
    if (unit == kOptionUnitOffOnly)
        return {0, 0};
    return {0, kLastOptionUnitSystem};
}

int ScanGroupCountOf(const Byte* image)
{
    const int count = static_cast<std::int8_t>(GetMaxGroup(image));
    return std::clamp(count, 0, kGroupCount);
}

bool IsSignalingSystemValidFor(const Byte* image, int signalingType, int system)
{
    const auto unsignedSystem = static_cast<unsigned>(system);
    switch (signalingType) {
    case kSignalingNone:
        return system == 0;
    case kSignalingTwoTone:
        return unsignedSystem <= 15;
    case kSignalingPage:
        return unsignedSystem <= 9;
    case kSignalingMdc1200:
        return GetMdc1200SetupType() == kSetupTypeExpert ? system >= 0 && system <= 15 : system == 0;
    case kSignalingOptionUnit: {
        const SystemRange offered = OptionUnitSystems(image);
        return system >= offered.first && system <= offered.last;
    }
    default:
        return unsignedSystem <= 31;
    }
}

// ---- ChannelDATA ----

int ChannelDATA::Get(const FlashItemDescriptor& field) const
{
    return GetChannelItem(channel_, field, image_);
}

void ChannelDATA::Set(const FlashItemDescriptor& field, int value)
{
    SetChannelItem(channel_, field, image_, value);
}

bool ChannelDATA::StoreFrequency(int rxTx, bool warn, double mhz)
{
    bool inBand = true;
    mhz = NormaliseFrequency(image_, mhz, inBand);
    if (!inBand && warn)
        ShowMessage(kOutOfFrequencyRangeMessage, "", kMbOk | kMbIconWarning);

    // The encoder refreshes the RX = TX flag and the clock shift even when it refuses the word; a refused
    // frequency must leave nothing behind.
    Byte saved[kChannelRecordSize];
    Byte* record = image_ + FlashOffset(kChannelPage, 0) + channel_ * kChannelRecordSize;
    std::memcpy(saved, record, sizeof saved);
    const int stored = rxTx == kTx ? SetChannelTxFrequency(mhz, image_, channel_)
                                   : SetChannelRxFrequency(mhz, image_, channel_);
    if (stored)
        return true;
    std::memcpy(record, saved, sizeof saved);
    if (warn && inBand) // one message per edit: the band clamp has told the user already
        ShowMessage(kOutOfFrequencyRangeMessage, "", kMbOk | kMbIconWarning);
    return false;
}

bool ChannelDATA::SetRxFrequency(double mhz, TransmitAfterRx transmit, TxFollowsRx follows)
{
    if (!StoreFrequency(kRx, true, mhz))
        return false;
    const int txOn = Get(kChannelTxEnable);
    const double rxMhz = NormaliseChannelFrequency(image_, false, mhz);
    const double split = follows == TxFollowsRx::AtDefaultSplit ? GetDefaultSplit(image_) / 10.0 : 0.0;
    const bool txStored = SetTxFrequency(false, rxMhz + split);
    if (txOn == 0 && !(txStored && transmit == TransmitAfterRx::SwitchOn))
        Set(kChannelTxEnable, 0);
    return true;
}

bool ChannelDATA::SetTxFrequency(bool warn, double mhz)
{
    if (!StoreFrequency(kTx, warn, mhz))
        return false;
    Set(kChannelTxEnable, 1);
    if (!IsWideBandAllowed(image_, channel_))
        SetChannelBandwidth(2, image_, channel_);
    return true;
}

bool StoreCellFrequency(ChannelDATA& channel, int rxTx, const std::string& text,
                        ChannelDATA::TxFollowsRx follows)
{
    const std::optional<std::int64_t> hz = ParseDecimal(text, 6);
    if (!hz)
        return false;
    const double mhz = static_cast<double>(*hz) / 1000000.0;
    return rxTx == kRx ? channel.SetRxFrequency(mhz, ChannelDATA::TransmitAfterRx::KeepState, follows)
                       : channel.SetTxFrequency(true, mhz);
}

void ChannelDATA::SetTag(const std::string& text)
{
    SetChannelTag(image_, channel_, text);
}

std::string ChannelDATA::GetTag() const
{
    return GetChannelTag(image_, channel_);
}

void ChannelDATA::SetPresent(bool present)
{
    SetFlashBitMsb(channel_, kChannelAllocationBits, image_, present ? 0 : 1);
}

bool ChannelDATA::IsPresent() const
{
    return IsChannelEmpty(channel_, image_) == 0;
}

void ChannelDATA::TogglePresence()
{
    if (!IsPresent()) {
        SetPresent(true);
    } else if (channel_ != 0) {
        SetPresent(false);
        RemoveChannelFromGroups(image_, channel_);
    }
}

std::string ChannelDATA::PresenceStepWords()
{
    return "take the channel into use, or out of use and out of every group (channel 1 stays in use)";
}

void ChannelDATA::ToggleTransmit()
{
    Set(kChannelTxEnable, Get(kChannelTxEnable) ^ 1);
}

std::string ChannelDATA::TransmitStepWords()
{
    return std::string("switch the transmit side off (") + kBlankFrequency +
           ") and on again at the frequency it held";
}

std::string ChannelDATA::ReceiveTypedWords(TxFollowsRx follows, TransmitAfterRx transmit)
{
    return std::string(
               follows == TxFollowsRx::AtDefaultSplit
                   ? "the TX frequency becomes the typed frequency plus Default Split (Miscellaneous), "
                     "kept to the band without a message of its own"
                   : "the TX frequency becomes the typed frequency too") +
           (transmit == TransmitAfterRx::SwitchOn ? ", and a transmit side that was off is switched on" : "");
}

void ChannelDATA::SetDecodeTone(int type, int code, bool bothPolarities)
{
    SetChannelDecodeToneType(type, image_, channel_);
    SetChannelDecodeToneCode(code, image_, channel_);
    SetChannelDecodeDcsBoth(bothPolarities ? 1 : 0, image_, channel_);
    SetEncodeTone(type, code);
}

void ChannelDATA::SetEncodeTone(int type, int code)
{
    Set(kChannelEncodeToneType, type);
    SetJoinedItem(kChannelEncodeToneCodeBytes, image_, code, channel_, kChannelRecordSize);
    if (!ChannelDATAIsDcs(type) && Get(kChannelTrax) == kTraxDcs)
        Set(kChannelTrax, kTraxOff);
}

void ChannelDATA::GetDecodeTone(int& type, int& code, bool& bothPolarities) const
{
    type = Get(kChannelDecodeToneType);
    code = GetJoinedItem(kChannelDecodeToneCodeBytes, image_, channel_, kChannelRecordSize);
    bothPolarities = Get(kChannelDecodeDcsBoth) == 1;
}

void ChannelDATA::GetEncodeTone(int& type, int& code) const
{
    type = Get(kChannelEncodeToneType);
    code = GetJoinedItem(kChannelEncodeToneCodeBytes, image_, channel_, kChannelRecordSize);
}

void ChannelDATA::SetPowerHigh(int value)
{
    const bool notUsed = value >= kPowerHighNotUsed;
    Set(kChannelPowerHighNone, notUsed ? 1 : 0);
    int level = notUsed ? Get(kChannelPowerLow) : value & 0xFF;
    if (!notUsed && level == 0 && IsAusUdMobileKind5(image_))
        level = 1; // that radio has no "H" level
    Set(kChannelPowerHigh, level);
    ClampChannelLowPower(channel_, image_);
}

int ChannelDATA::GetPowerHigh()
{
    if (Get(kChannelPowerHighNone) == 1)
        return kPowerHighNotUsed;
    const int level = Get(kChannelPowerHigh);
    if (!IsAusUdMobileKind5(image_))
        return level;
    // That radio's first level is stored as 1 and shown as its top level.
    if (level == 0)
        Set(kChannelPowerHigh, 1);
    return level <= 1 ? 0 : level;
}

void ChannelDATA::SetPowerLow(int level)
{
    Set(kChannelPowerLow, level);
    if (Get(kChannelPowerHighNone) == 1)
        Set(kChannelPowerHigh, level);
    ClampChannelLowPower(channel_, image_);
}

void ChannelDATA::SetScanGroup(int group)
{
    const bool exists = group >= 0 && group < ScanGroupCountOf(image_);
    Set(kChannelScanGroup, group == kCurrentScanGroup || exists ? group : kCurrentScanGroup);
}

void ChannelDATA::SetAutoScan(int value)
{
    constexpr int kGroupScan = 3;
    if (value == kGroupScan && ScanGroupCountOf(image_) <= 1)
        value = 0;
    Set(kChannelAutoScan, value);
}

int ChannelDATA::GetAutoScan()
{
    constexpr int kSingleGroupScan = 2;
    const int value = Get(kChannelAutoScan);
    if (value == kSingleGroupScan && IsOneGroupMode(image_)) {
        Set(kChannelAutoScan, 0);
        return 0;
    }
    return value;
}

void ChannelDATA::SetRxClockShift(bool on)
{
    Set(kChannelClockShiftRx, on ? 1 : 0);
}

void ChannelDATA::SetTxClockShift(bool on)
{
    Set(kChannelClockShiftTx, on ? 1 : 0);
}

bool ChannelDATA::GetRxClockShift() const
{
    return Get(kChannelClockShiftRx) == 1;
}

bool ChannelDATA::GetTxClockShift() const
{
    return Get(kChannelClockShiftTx) == 1;
}

void ChannelDATA::SetEncryption(int value)
{
    if (GetSignalingType() != kSignalingOptionUnit)
        Set(kChannelEncryption, value);
}

int ChannelDATA::GetTrax() const
{
    return Get(kChannelTrax);
}

void ChannelDATA::SetTrax(int mode)
{
    Set(kChannelTrax, mode);
    if (mode == kTraxDcs) {
        const int direction = GetTraxMode(image_);
        if ((direction == kTraxBothSides || direction == kTraxReceiveOnly) &&
            !ChannelDATAIsDcs(Get(kChannelDecodeToneType))) {
            SetChannelDecodeToneType(kToneDcsNormal, image_, channel_);
            SetChannelDecodeToneCode(0, image_, channel_);
        }
        if ((direction == kTraxBothSides || direction == kTraxTransmitOnly) &&
            !ChannelDATAIsDcs(Get(kChannelEncodeToneType))) {
            Set(kChannelEncodeToneType, kToneDcsNormal);
            SetJoinedItem(kChannelEncodeToneCodeBytes, image_, 0, channel_, kChannelRecordSize);
        }
    } else if (mode == kTraxMdc) {
        SetAniType(kAniTypeMdc1200);
    }
}

void ChannelDATA::SetComp(bool on)
{
    Set(kChannelCompander, on ? 1 : 0);
    Set(kChannelCompanderSecond, on ? 1 : 0);
}

void ChannelDATA::SetSignalingType(int type)
{
    Set(kChannelSignalingType, type);
    if (type != kSignalingMdc1200 && Get(kChannelTrax) == kTraxMdc)
        Set(kChannelTrax, kTraxOff);
    if (!IsSignalingSystemValid(Get(kChannelSignalingSystem)))
        Set(kChannelSignalingSystem, 0);
    if (type == kSignalingMdc1200 && Get(kChannelAniType) == kAniTypeMdc1200) {
        Set(kChannelAniType, 0);
    } else if (type == kSignalingOptionUnit) {
        Set(kChannelAniType, 0);
        Set(kChannelAniMonitor, 0);
        Set(kChannelMdc1200Ani, 0);
    }
}

void ChannelDATA::SetSignalingSystem(int system)
{
    Set(kChannelSignalingSystem, IsSignalingSystemValid(system) ? system : 0);
}

int ChannelDATA::GetSignalingType() const
{
    return Get(kChannelSignalingType);
}

int ChannelDATA::GetSignalingSystem() const
{
    const int system = Get(kChannelSignalingSystem);
    return IsSignalingSystemValid(system) ? system : 0;
}

bool ChannelDATA::IsSignalingSystemValid(int system) const
{
    return IsSignalingSystemValidFor(image_, GetSignalingType(), system);
}

void ChannelDATA::SetAniType(int type)
{
    Set(kChannelAniType, type);
    if (type == kAniTypeMdc1200 && GetSignalingType() == kSignalingMdc1200) {
        SetSignalingType(kSignalingNone);
        Set(kChannelSignalingSystem, 0);
    }
}

void ChannelDATA::SetAnnounceType(int type)
{
    Set(kChannelAnnounceEnable, type);
    if (type == 0)
        Set(kChannelAnnounceNumber, 0);
}

void ChannelDATA::SetAnnounceNumber(int number)
{
    Set(kChannelAnnounceNumber, number);
}

// ---- Channel-list combo look-ups ----

bool IsListChannelPresent(const Byte* image, int channel)
{
    if (channel < 0 || channel >= kChannelCount)
        return false; // 0xFFFF (an empty slot) and anything a crafted file holds
    return IsChannelEmpty(channel, image) == 0;
}

int GetGroupMemberChannel(const Byte* image, int channelCount, int groupType, int group, int slot)
{
    if (group < 0 || group >= kGroupCount || slot < 0 || slot >= kGroupSlotCount)
        return kNoListChannel;
    if (groupType == kGroupTypeLtr) {
        const int record = GetFlashItem(group * kGroupSlotCount + slot, kLtrGroupMemberSlot, image, 1);
        return record < kLtrGroupRecordCount ? record : kNoListChannel;
    }
    const int channel = GetGroupSlotMember(group, image, slot);
    const int count = std::clamp(channelCount, 0, kChannelCount);
    return channel < count && IsListChannelPresent(image, channel) ? channel : kNoListChannel;
}
