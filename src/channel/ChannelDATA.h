#pragma once
// The edit rules of a conventional channel record. Many fields depend on each other: a receive frequency
// pulls the transmit frequency after it, a DCS range-transponder mode forces DCS tones, MDC1200 ANI and
// MDC1200 signalling exclude each other, a signalling system must exist for its type. A grid cell writer
// parses its text and calls exactly one setter here; the setter stores the field and repairs the fields
// that follow from it.

#include "image/RadioImage.h"

#include <string>

constexpr int kOutOfFrequencyRangeMessage = 109; // "Out of Frequency Range!"
constexpr int kNoListChannel = 0xFFFF;           // an empty member slot or an invalid look-up
constexpr int kCurrentScanGroup = 255;           // scan group byte: the group the radio is in
constexpr int kPowerHighNotUsed = 256;           // GetPowerHigh's answer when Power(H) follows Power(L)

// Signalling types of the channel and LTR group records.
enum SignalingType : int {
    kSignalingNone = 0,
    kSignalingTwoTone = 1,
    kSignalingFiveTone = 2,
    kSignalingPage = 3,
    kSignalingMdc1200 = 4,
    kSignalingMsk = 6,
    kSignalingOptionUnit = 7,
};
constexpr int kAniTypeDtmf = 1;
constexpr int kAniTypeMdc1200 = 2; // the ANI kind that excludes MDC1200 signalling

// Radios whose option unit (codes 10 and 11) leaves them without encryption.
bool HasNoEncryption(const Byte* image);

enum TraxMode : int { kTraxOff = 0, kTraxDcs = 1, kTraxMdc = 2 };
// The sides the range transponder's DCS works on (a radio-wide item).
enum TraxDcsDirection : int { kTraxBothSides = 0, kTraxReceiveOnly = 1, kTraxTransmitOnly = 2 };

// Sub-audio tone kinds of a channel side.
enum ToneType : int { kToneNone = 0, kToneCtcss = 1, kToneDcsNormal = 2, kToneDcsInverted = 3 };

// The frequency as a channel may hold it: limited to 100-555 MHz, rounded up to a permitted channel step,
// then kept within the band edges. Leaving the band shows message 109 when `warn` is set. A value that is
// not a number counts as the lowest frequency.
double NormaliseChannelFrequency(const Byte* image, bool warn, double mhz);
// Within the band edges (both included): true, mhz unchanged; outside: the nearer edge and false.
bool ClampChannelFrequencyToBand(const Byte* image, double& mhz);

// The group count of page 0 as the scan rules read it: signed (a negative count is 0) and at most 32.
int ScanGroupCountOf(const Byte* image);

// The systems signalling type 7 offers, first to last: the option unit narrows them to the GE-Star
// systems (1-3) or to Off alone (0); any other unit offers 0-3.
struct SystemRange {
    int first;
    int last;
};
// The systems an option unit offers: a range of 0 to kLastOptionUnitSystem.
constexpr int kLastOptionUnitSystem = 3;
SystemRange OptionUnitSystems(const Byte* image);

// Whether the system number exists for the signalling type (the rule shared by channel and LTR group
// records).
bool IsSignalingSystemValidFor(const Byte* image, int signalingType, int system);

class ChannelDATA {
public:
    ChannelDATA(Byte* image, int channel) : image_(image), channel_(channel) {}
    virtual ~ChannelDATA() = default;

    int Channel() const { return channel_; }

    // What a receive edit does to a transmit side that is off: the grid leaves it off, the detail pane
    // switches it on.
    enum class TransmitAfterRx { KeepState, SwitchOn };
    // Where a receive edit puts the transmit frequency: the channel grid and the detail pane at the default
    // split, the zone list on the receive frequency itself.
    enum class TxFollowsRx { AtDefaultSplit, AtReceiveFrequency };
    // A receive edit always moves the transmit frequency, silently. A frequency the channel cannot hold is
    // refused with message 109 and the record is left as it was. True when the receive frequency was
    // stored.
    bool SetRxFrequency(double mhz, TransmitAfterRx transmit = TransmitAfterRx::KeepState,
                        TxFollowsRx follows = TxFollowsRx::AtDefaultSplit);
    // Transmit is switched on only once its word was stored; a refused frequency shows message 109 when
    // `warn` is set and leaves the record as it was. True when it was stored.
    bool SetTxFrequency(bool warn, double mhz);

    void SetTag(const std::string& text);
    std::string GetTag() const;
    void SetPresent(bool present);
    bool IsPresent() const;
    // A channel in use leaves every group as it goes out of use; channel 1 always stays in use.
    void TogglePresence();
    // What TogglePresence does, in the help's words.
    static std::string PresenceStepWords();
    // Switches the transmit side off (its cells show the blank frequency) or on again at the frequency it
    // held.
    void ToggleTransmit();
    // What ToggleTransmit does, in the help's words.
    static std::string TransmitStepWords();
    // What a typed receive frequency does to the transmit side, in the help's words.
    static std::string ReceiveTypedWords(TxFollowsRx follows,
                                         TransmitAfterRx transmit = TransmitAfterRx::KeepState);

    // A decode edit copies itself to the encode side.
    void SetDecodeTone(int type, int code, bool bothPolarities);
    void SetEncodeTone(int type, int code);
    void GetDecodeTone(int& type, int& code, bool& bothPolarities) const;
    void GetEncodeTone(int& type, int& code) const;

    // value: the level in the low byte; kPowerHighNotUsed (the high byte) when Power(H) follows Power(L).
    void SetPowerHigh(int value);
    int GetPowerHigh();
    void SetPowerLow(int level);

    void SetScanGroup(int group);
    void SetAutoScan(int value);
    int GetAutoScan();

    void SetRxClockShift(bool on);
    void SetTxClockShift(bool on);
    bool GetRxClockShift() const;
    bool GetTxClockShift() const;

    void SetEncryption(int value);
    int GetTrax() const;
    void SetTrax(int mode);
    void SetComp(bool on);

    void SetSignalingType(int type);
    void SetSignalingSystem(int system);
    int GetSignalingType() const;
    // The stored system when it exists for the type, else 0.
    int GetSignalingSystem() const;
    bool IsSignalingSystemValid(int system) const;

    void SetAniType(int type);
    void SetAnnounceType(int type);
    void SetAnnounceNumber(int number);

private:
    int Get(const FlashItemDescriptor& field) const;
    void Set(const FlashItemDescriptor& field, int value);
    // Stores one direction; on refusal the record is put back and, when asked, message 109 is shown.
    bool StoreFrequency(int rxTx, bool warn, double mhz);

    Byte* image_;
    int channel_;
};

// A frequency typed or pasted into a grid's RX or TX cell (rxTx: kRx or kTx): the whole text a plain
// decimal number of MHz, stored by the receive or transmit rule above, so every grid keeps to the band edges
// with message 109. False, with nothing stored, when the text is no such number.
bool StoreCellFrequency(ChannelDATA& channel, int rxTx, const std::string& text,
                        ChannelDATA::TxFollowsRx follows = ChannelDATA::TxFollowsRx::AtDefaultSplit);

// Whether a channel-list combo may offer the channel: a real channel whose slot is in use.
bool IsListChannelPresent(const Byte* image, int channel);

// The channel (or, in an LTR-type group, the LTR group record) of a member slot, as a channel-list combo
// lists it: kNoListChannel when the slot is empty or names nothing valid. `channelCount` is the combo's
// channel count; `groupType` the type the combo holds for the group.
int GetGroupMemberChannel(const Byte* image, int channelCount, int groupType, int group, int slot);
