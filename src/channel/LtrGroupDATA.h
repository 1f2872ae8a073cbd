#pragma once
// The edit rules of an LTR group record (32 bytes on flash page 0xB0, records 0-249): the power, signalling,
// ANI, announce and decode LED rules of the channel records, on the record's own fields.

#include "image/RadioImage.h"

#include <string>

constexpr int kDecodeLedModeNoColour = 16; // the grid's mode value for "lit, no colour"

class LtrGroupDATA {
public:
    LtrGroupDATA(Byte* image, int record) : image_(image), record_(record) {}
    virtual ~LtrGroupDATA() = default;

    int Record() const { return record_; }

    void SetTag(const std::string& text);
    std::string GetTag() const;

    // As for channels: kPowerHighNotUsed when Power(H) follows Power(L).
    void SetPowerHigh(int value);
    int GetPowerHigh() const;
    void SetPowerLow(int level);
    bool HasSecondPower() const;

    void SetEncryption(int value);
    void SetComp(bool on);
    void SetEmphasis(bool on);

    void SetSignalingType(int type);
    int GetSignalingType() const;
    void SetSignalingSystem(int system);
    int GetSignalingSystem() const;
    bool IsSignalingSystemValid(int system) const;
    void SetAniType(int type);

    void SetAnnounceType(int type);
    void SetAnnounceNumber(int number);

    // An RX ID edit sets the TX ID too; a TX ID edit only the TX ID.
    void SetRxId(int id);
    void SetTxId(int id);

    // Mode kDecodeLedModeNoColour stands for mode 1 with colour 0.
    void SetDecodeLedMode(int mode);
    int GetDecodeLedMode() const;
    void SetDecodeLedColor(int colour);
    int GetDecodeLedColor() const;

private:
    int Get(const FlashItemDescriptor& field) const;
    void Set(const FlashItemDescriptor& field, int value);
    void StoreDecodeLedColor(int colour);

    Byte* image_;
    int record_;
};
