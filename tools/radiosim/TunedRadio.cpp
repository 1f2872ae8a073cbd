/*
 * Keeps the state that test commands set and derives meter readings from it. Apply stores each
 * command's payload in state_, and Reading later computes from that state unless a scripted or
 * fixed reading takes precedence. Transmitter changes pass through SwitchTransmitter, which logs
 * them with the channel of that moment.
 */
#include "TunedRadio.h"

#include <algorithm>
#include <cstdlib>

namespace radiosim {

namespace {

int WordAt(const Bytes& payload, std::size_t at)
{
    // High byte first: 0x12, 0x34 gives 0x1234.
    return payload[at] << 8 | payload[at + 1];
}

std::uint8_t ClampToByte(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

// Payload bytes are indexed unchecked, so the caller must supply as many as the command reads, up
// to four for '?'.
bool TunedRadio::Apply(std::uint8_t command, const Bytes& payload)
{
    switch (command) {
    case '0':
        state_.channel = payload[0] * 32 + payload[1];
        return true;
    case '2':
        state_.levelA = payload[0];
        state_.levelB = payload[1];
        return true;
    case '4':
        SwitchTransmitter(true);
        return true;
    case '5':
        SwitchTransmitter(false);
        return true;
    case '6':
        state_.toneValue = WordAt(payload, 0);
        state_.toneForm = payload[2];
        return true;
    case '7':
        state_.dcsTest = payload[0];
        return true;
    case '9':
        state_.vcoValue = payload[0];
        return true;
    case ':':
        state_.registers[payload[0]] = payload[1];
        return true;
    case '<':
        state_.referenceValue = payload[0];
        return true;
    case '=':
        ++state_.commands3D;
        return true;
    case '>':
        state_.value3E = payload[0];
        return true;
    case '?':
        state_.applyStart = WordAt(payload, 0);
        state_.applyCount = WordAt(payload, 2);
        ++state_.applies;
        return true;
    default:
        return false;
    }
}

void TunedRadio::PowerOff()
{
    // Must precede the reset, which clears both the transmitting flag and the channel that the log
    // entry needs.
    SwitchTransmitter(false);
    state_ = LiveState{};
}

void TunedRadio::SwitchTransmitter(bool on)
{
    // Repeating the current setting logs nothing.
    if (state_.transmitting == on)
        return;
    state_.transmitting = on;
    switches_.push_back({on, state_.channel});
}

MeterBytes TunedRadio::Reading() const
{
    // Only peeks, so the same scripted reading repeats until ConsumeReading drops it.
    if (!script_.empty())
        return script_.front();
    return fixed_ ? *fixed_ : ModelReading();
}

void TunedRadio::ConsumeReading()
{
    if (!script_.empty())
        script_.pop_front();
}

int TunedRadio::RxTunePeak(int channel) const
{
    // Without a set peak the result lies in 40 to 215; channel 5 gives 40 + 185 % 176 = 49.
    const auto peak = peaks_.find(channel);
    // Spread over the range so that neighbouring channels peak apart.
    return peak != peaks_.end() ? peak->second : 40 + channel * 37 % 176;
}

void TunedRadio::SetVcoLockWindow(int low, int high)
{
    lockLow_ = low;
    lockHigh_ = high;
}

void TunedRadio::ScriptReadings(const std::vector<MeterBytes>& readings)
{
    script_.insert(script_.end(), readings.begin(), readings.end());
}

MeterBytes TunedRadio::ModelReading() const
{
    // Zeroed so that the places not filled below read 0.
    MeterBytes reading{};
    reading[kMeterBattery] = battery_;
    reading[kMeterNoise] = noise_;
    const int offTune = std::abs(state_.levelB - RxTunePeak(state_.channel));
    // Two steps off gives 188; from 34 steps the result is negative and clamps to 0.
    reading[kMeterRssi] = ClampToByte(kPeakRssi - kRssiSlope * offTune);
    reading[kMeterVcoVoltage] = ClampToByte(16 + state_.vcoValue * 7 / 8);
    // Both bounds count as locked.
    const bool locked = state_.vcoValue >= lockLow_ && state_.vcoValue <= lockHigh_;
    reading[kMeterLockDetect] = locked ? kLockedLevel : kUnlockedLevel;
    return reading;
}

} // namespace radiosim
