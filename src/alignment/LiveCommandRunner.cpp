/*
 * Sends a list of live commands over the serial link in order and reports whether all went
 * through, with the last meter reading obtained. RunLiveCommands maps each kind to its link call
 * or pause and stops at the first failure; SendSessionLiveCommands runs it on the shared alignment
 * session and shows a failure to the operator.
 */
#include "alignment/LiveCommandRunner.h"

#include "alignment/AlignmentIds.h"
#include "alignment/ChannelRowMembers.h"
#include "core/CoreHooks.h"
#include "serial/AlignmentSession.h"
#include "share/DelayMilliseconds.h"

namespace {

// The second read runs both when the first fails and when its lock value is at or below the
// threshold. Lock is not checked again, so true means that a reading arrived, not that the
// synthesiser is locked.
bool ReadSettledMeter(RDComCommandRetry& link, MeterReading& reading)
{
    DelayMilliseconds(kMeterSettleMilliseconds);
    reading = {};
    if (link.ReadMeterRetry(reading) && reading[kMeterLockDetect] > kLockDetectThreshold)
        return true;
    // A synthesiser still settling reads once more; only that read's failure counts.
    DelayMilliseconds(kMeterSettleMilliseconds);
    reading = {};
    return link.ReadMeterRetry(reading);
}

} // namespace

LiveRunResult RunLiveCommands(RDComCommandRetry& link, std::span<const LiveCommand> commands)
{
    LiveRunResult result;
    for (const LiveCommand& command : commands) {
        // A kind without a case leaves this false, so it ends the run as a failure.
        bool sent = false;
        switch (command.kind) {
        case LiveCommandKind::SelectChannel:
            sent = link.SelectChannelNumberRetry(command.first);
            break;
        case LiveCommandKind::TransmitOff:
            sent = link.TransmitOffRetry();
            break;
        case LiveCommandKind::TransmitOn:
            sent = link.TransmitOnRetry();
            break;
        case LiveCommandKind::SetAdjustLevels:
            sent = link.SetAdjustLevelsRetry(command.first, command.second);
            break;
        case LiveCommandKind::SetTestTone:
            sent = link.SetTestToneRetry(command.first, command.second);
            break;
        case LiveCommandKind::SetDcsTest:
            sent = link.SetDcsTestRetry(command.first);
            break;
        case LiveCommandKind::SetVcoValue:
            sent = link.SetVcoValueRetry(command.first);
            break;
        case LiveCommandKind::SetAlignRegister:
            sent = link.SetAlignRegisterRetry(command.first, command.second);
            break;
        case LiveCommandKind::SetReferenceValue:
            sent = link.SetReferenceValueRetry(command.first);
            break;
        case LiveCommandKind::Pause:
            DelayMilliseconds(command.first);
            sent = true;
            break;
        case LiveCommandKind::ReadMeter: {
            MeterReading reading{};
            sent = ReadSettledMeter(link, reading);
            // Copied only on success, so a failed read leaves an earlier reading in the result.
            if (sent)
                result.meter = reading;
            break;
        }
        case LiveCommandKind::ReadMeterOnce: {
            MeterReading reading{};
            DelayMilliseconds(kMeterSettleMilliseconds);
            sent = link.ReadMeterRetry(reading);
            if (sent)
                result.meter = reading;
            break;
        }
        }
        // Commands already sent stay in effect, a switched-on transmitter included; nothing is
        // undone here.
        if (!sent) {
            result.succeeded = false;
            break;
        }
    }
    return result;
}

LiveRunResult SendSessionLiveCommands(std::span<const LiveCommand> commands)
{
    // Having no session counts as a failed run, so it shows the same message as a command that
    // failed.
    const LiveRunResult result =
        g_alignmentComm == nullptr ? LiveRunResult{false, {}} : RunLiveCommands(*g_alignmentComm, commands);
    if (!result.succeeded)
        ShowAlignmentFailure(kMsgCmdRequestError);
    return result;
}
