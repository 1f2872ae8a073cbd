/*
 * Reads and writes the fields of one LTR group record in the image, and keeps fields that depend
 * on each other consistent as part of each edit. Get and Set carry the plain field access, and the
 * named setters add the side effects on power, signalling, ANI, IDs and the decode LED. Several
 * setters read other fields of the record, so the order in which they are called can change the
 * result.
 */
#include "channel/LtrGroupDATA.h"

#include "channel/ChannelDATA.h"
#include "image/ImageRules.h"
#include "image/LtrItems.h"

int LtrGroupDATA::Get(const FlashItemDescriptor& field) const
{
    return GetFlashItem(record_, field, image_, kLtrGroupRecordSize);
}

void LtrGroupDATA::Set(const FlashItemDescriptor& field, int value)
{
    SetFlashItem(field, image_, kLtrGroupRecordSize, record_, value);
}

void LtrGroupDATA::SetTag(const std::string& text)
{
    SetLtrGroupTag(image_, record_, text);
}

std::string LtrGroupDATA::GetTag() const
{
    return GetLtrGroupTag(image_, record_);
}

void LtrGroupDATA::SetPowerHigh(int value)
{
    const bool notUsed = value >= kPowerHighNotUsed;
    // Without a high power the high field mirrors the low level, and SetPowerLow keeps that mirror
    // up to date. The clamp works on the record, so it runs after the fields are written.
    Set(kLtrGroupHighPowerNone, notUsed ? 1 : 0);
    Set(kLtrGroupTxPowerHigh, notUsed ? Get(kLtrGroupTxPowerLow) : value & 0xFF);
    ClampLtrGroupLowPower(record_, image_);
}

int LtrGroupDATA::GetPowerHigh() const
{
    return Get(kLtrGroupHighPowerNone) == 1 ? kPowerHighNotUsed : Get(kLtrGroupTxPowerHigh);
}

void LtrGroupDATA::SetPowerLow(int level)
{
    Set(kLtrGroupTxPowerLow, level);
    if (Get(kLtrGroupHighPowerNone) == 1)
        Set(kLtrGroupTxPowerHigh, level);
    ClampLtrGroupLowPower(record_, image_);
}

bool LtrGroupDATA::HasSecondPower() const
{
    return Get(kLtrGroupTxPower2nd) == 1;
}

void LtrGroupDATA::SetEncryption(int value)
{
    // The edit is dropped without notice while the option unit is the signalling type.
    if (GetSignalingType() != kSignalingOptionUnit)
        Set(kLtrGroupEncryption, value);
}

void LtrGroupDATA::SetComp(bool on)
{
    // Two bits of the record carry this one switch and are always written alike.
    Set(kLtrGroupCompanderBit4, on ? 1 : 0);
    Set(kLtrGroupCompanderBit3, on ? 1 : 0);
}

void LtrGroupDATA::SetEmphasis(bool on)
{
    Set(kLtrGroupEmphasisBit6, on ? 1 : 0);
    Set(kLtrGroupEmphasisBit5, on ? 1 : 0);
}

void LtrGroupDATA::SetSignalingType(int type)
{
    // The type is stored first because the validity test below reads it back from the record. A
    // system number that the new type does not allow falls to 0.
    Set(kLtrGroupSignalingType, type);
    if (!IsSignalingSystemValid(Get(kLtrGroupSignalingNo)))
        Set(kLtrGroupSignalingNo, 0);
    // MDC1200 signalling and MDC1200 ANI exclude each other and the later edit wins; SetAniType
    // does the reverse.
    if (type == kSignalingMdc1200 && Get(kLtrGroupAniType) == kAniTypeMdc1200) {
        Set(kLtrGroupAniType, 0);
    } else if (type == kSignalingOptionUnit) {
        // The option unit owns the ANI fields of the record (the encryption stays, as for channels).
        Set(kLtrGroupAniType, 0);
        Set(kLtrGroupAniMonitor, 0);
        Set(kLtrGroupMdc1200Ani, 0);
    }
    if (type != kSignalingNone)
        Set(kLtrGroupDecodeLedMode, 0);
}

int LtrGroupDATA::GetSignalingType() const
{
    return Get(kLtrGroupSignalingType);
}

void LtrGroupDATA::SetSignalingSystem(int system)
{
    Set(kLtrGroupSignalingNo, IsSignalingSystemValid(system) ? system : 0);
}

int LtrGroupDATA::GetSignalingSystem() const
{
    const int system = Get(kLtrGroupSignalingNo);
    // A stored number that is not valid for the type reads as 0, but the record itself is not
    // changed.
    return IsSignalingSystemValid(system) ? system : 0;
}

bool LtrGroupDATA::IsSignalingSystemValid(int system) const
{
    return IsSignalingSystemValidFor(image_, GetSignalingType(), system);
}

void LtrGroupDATA::SetAniType(int type)
{
    Set(kLtrGroupAniType, type);
    if (type == kAniTypeMdc1200 && GetSignalingType() == kSignalingMdc1200) {
        Set(kLtrGroupSignalingType, kSignalingNone);
        Set(kLtrGroupSignalingNo, 0);
    }
}

void LtrGroupDATA::SetAnnounceType(int type)
{
    Set(kLtrGroupAnnounceType, type);
    if (type == 0)
        Set(kLtrGroupAnnounceNo, 0);
}

void LtrGroupDATA::SetAnnounceNumber(int number)
{
    Set(kLtrGroupAnnounceNo, number);
}

// The transmit ID follows each receive edit, so a differing transmit ID must be set afterwards.
void LtrGroupDATA::SetRxId(int id)
{
    Set(kLtrGroupRxId, id);
    Set(kLtrGroupTxId, id);
}

void LtrGroupDATA::SetTxId(int id)
{
    Set(kLtrGroupTxId, id);
}

// The no-colour mode has no stored value of its own: it is mode 1 with both colour bits clear. Any
// other mode that is switched on without a colour gets both bits, or it would read back as no
// colour.
void LtrGroupDATA::SetDecodeLedMode(int mode)
{
    constexpr int kBothColourBits = 3;
    if (mode == kDecodeLedModeNoColour) {
        Set(kLtrGroupDecodeLedMode, 1);
        StoreDecodeLedColor(0);
        return;
    }
    Set(kLtrGroupDecodeLedMode, mode & 0x0F);
    if (mode != 0 && GetDecodeLedColor() == 0)
        StoreDecodeLedColor(kBothColourBits);
}

int LtrGroupDATA::GetDecodeLedMode() const
{
    const int mode = Get(kLtrGroupDecodeLedMode);
    return mode != 0 && GetDecodeLedColor() == 0 ? kDecodeLedModeNoColour : mode;
}

void LtrGroupDATA::SetDecodeLedColor(int colour)
{
    // While the no-colour mode is on, a colour edit keeps both bits clear, since setting one would
    // turn the mode into plain mode 1.
    StoreDecodeLedColor(GetDecodeLedMode() == kDecodeLedModeNoColour ? 0 : colour);
}

void LtrGroupDATA::StoreDecodeLedColor(int colour)
{
    // Colour 2 is stored as high bit 1 and low bit 0.
    Set(kLtrGroupDecodeLedColorHigh, (colour >> 1) & 1);
    Set(kLtrGroupDecodeLedColorLow, colour & 1);
}

int LtrGroupDATA::GetDecodeLedColor() const
{
    return Get(kLtrGroupDecodeLedColorHigh) << 1 | Get(kLtrGroupDecodeLedColorLow);
}
