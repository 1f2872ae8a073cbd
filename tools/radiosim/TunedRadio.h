#pragma once
// The live side of the simulated radio: what the alignment test commands set (channel, transmitter,
// levels, tone, DCS test, VCO value, registers, reference value, apply) and the meter readings that follow
// from it. The receiver's RSSI peaks at a tune value of each channel and falls off steeply on both sides;
// the VCO control voltage follows the VCO value and the synthesiser locks only inside a window of VCO
// values; battery voltage and noise squelch are whatever the test sets. A scripted sequence of readings,
// or one fixed reading, overrides the model.
//
// Not thread-safe: the simulator holds its lock around every call.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <vector>

namespace radiosim {

using Bytes = std::vector<std::uint8_t>;
using MeterBytes = std::array<std::uint8_t, 7>;

// Places of the meter reply's data bytes.
constexpr int kMeterBattery = 0;
constexpr int kMeterNoise = 1;
constexpr int kMeterRssi = 2;
constexpr int kMeterVcoVoltage = 4;
constexpr int kMeterLockDetect = 5;

// The receiver model: RSSI = peak - slope x |tune - the channel's peak tune|, never below 0. The slope is
// steep enough that two steps past the peak read more than 10 below it.
constexpr int kPeakRssi = 200;
constexpr int kRssiSlope = 6;
// The synthesiser: lock-detect reads this inside the lock window and the other outside it.
constexpr std::uint8_t kLockedLevel = 230;
constexpr std::uint8_t kUnlockedLevel = 40;
constexpr int kDefaultLockLow = 64;
constexpr int kDefaultLockHigh = 191;

struct LiveState {
    int channel = 0; // the channel selected, first byte x 32 + second
    bool transmitting = false;
    int levelA = 0; // the two bytes of the level command; the RX tune value travels in the second
    int levelB = 0;
    int toneValue = 0; // the 16-bit tone value and its second byte (the wave form)
    int toneForm = 0;
    int dcsTest = 0;
    int vcoValue = 0;
    std::map<int, int> registers; // register number -> last value sent
    int referenceValue = 0;
    int value3E = 0;
    int commands3D = 0; // how many '=' were acknowledged
    int applyStart = 0;
    int applyCount = 0;
    int applies = 0; // how many apply commands were acknowledged
};

// A change of the transmitter, with the channel it happened on.
struct TxSwitch {
    bool on;
    int channel;
    friend bool operator==(const TxSwitch&, const TxSwitch&) = default;
};

class TunedRadio {
public:
    // Takes an acknowledged test command; false when the command is none of the live ones.
    bool Apply(std::uint8_t command, const Bytes& payload);

    // Switched off, the radio forgets what the test commands set; a transmitter that was on goes off.
    void PowerOff();

    // What the meter reads now; Consume moves the script on once the reading has gone out intact.
    MeterBytes Reading() const;
    void ConsumeReading();

    const LiveState& State() const { return state_; }
    const std::vector<TxSwitch>& TxSwitches() const { return switches_; }

    void SetBattery(std::uint8_t value) { battery_ = value; }
    void SetNoise(std::uint8_t value) { noise_ = value; }
    void SetRxTunePeak(int channel, int tune) { peaks_[channel] = tune; }
    int RxTunePeak(int channel) const;
    void SetVcoLockWindow(int low, int high);
    void ScriptReadings(const std::vector<MeterBytes>& readings);
    std::size_t ScriptedReadingsLeft() const { return script_.size(); }
    void SetFixedReading(const MeterBytes& reading) { fixed_ = reading; }
    void ClearFixedReading() { fixed_.reset(); }

private:
    MeterBytes ModelReading() const;
    void SwitchTransmitter(bool on);

    LiveState state_;
    std::vector<TxSwitch> switches_;
    std::uint8_t battery_ = 0;
    std::uint8_t noise_ = 0;
    std::map<int, int> peaks_;
    int lockLow_ = kDefaultLockLow;
    int lockHigh_ = kDefaultLockHigh;
    std::deque<MeterBytes> script_;
    std::optional<MeterBytes> fixed_;
};

} // namespace radiosim
