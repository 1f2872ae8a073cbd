// The firmware write run: the thread's body and the protocol steps of FirmwareComCommand.

#include "brelm/FirmwareWriteThread.h"

#include "brelm/FWFileInfo.h"
#include "brelm/FirmwareComCommand.h"
#include "common/ComPortList.h"
#include "core/CoreHooks.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <numeric>
#include <system_error>
#include <thread>

namespace {

constexpr int kFirmwareWriteStrFileMalformed = 171;
constexpr int kStrChecksumCorrect = 178;
constexpr int kStrChecksumWrong = 179;
constexpr int kStrProgramName = 180;
constexpr int kStrOverwriteOtherProduct = 181;
constexpr int kStrCaptionComplete = 184;
constexpr int kStrCaptionError = 185;
constexpr int kStrCommunicationError = 186;

struct WriteTextRow {
    int stringId;
    const char* text;
};
constexpr WriteTextRow kWriteTexts[] = {
    {kFirmwareWriteStrFileMalformed, "It found a mistake by the internal format of the file. "},
    {172, "Error : 03\nSynchronization Error."},
    {173, "Error : 04\nProduct Error."},
    {174, "Error : 05\n%02X Block Timeout Error 1.\nRetry to write the firmware."},
    {175, "Error : 06\n%02X Block Timeout Error 2.\nRetry to write the firmware."},
    {176, "Error : 07\n%02X Block Flash Writing Error 1.\nRetry to write the firmware."},
    {177, "Error : 08\n%02X Block Flash Writing Error 2.\nRetry to write the firmware."},
    {kStrChecksumCorrect, "CheckSum is correct. (%04X)\n\nWriting Complete."},
    {kStrChecksumWrong,
     "Error : 09\nCheckSum is wrong. (%04X)\n\nWriting Error. \nRetry to write the firmware."},
    {kStrProgramName, "Brelm"},
    {kStrOverwriteOtherProduct, "Product Type mismatched!\nDo you overwrite the different firmware?"},
    {183, "Error : 01\nComm Port Open Error"},
    {kStrCaptionComplete, "Complete"},
    {kStrCaptionError, "Error"},
    {kStrCommunicationError, "Error : 02\nCommunication Error!\nRetry to write the firmware."},
    {187, "Error : 10\nTime out error.\nRetry to write the firmware."},
};
constexpr const char* kShipModeClosing = "\n\nClose the Brelm.";

struct ErrorTextRow {
    int errorId;
    int stringId;
};
constexpr ErrorTextRow kErrorTexts[] = {
    {kWriteErrorPortOpen, 183},      {kWriteErrorSynchronisation, 172}, {kWriteErrorStartTimeout, 187},
    {kWriteErrorProduct, 173},       {kWriteErrorBlockTimeout1, 174},   {kWriteErrorBlockTimeout2, 175},
    {kWriteErrorFlashWriting1, 176}, {kWriteErrorFlashWriting2, 177},
};

constexpr std::uint8_t kQic20ModeSwitch[] = {0x51, 0xAE, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00};
constexpr std::uint8_t kEndCommand[] = {0x38, 0x00, 0x01, 0x39};
constexpr std::uint8_t kSyncProbe = 0x00;
constexpr std::uint8_t kSyncEcho = 0x5A;
constexpr std::uint8_t kLoaderStartByte = 0x5A;
constexpr std::uint8_t kStartAcknowledge = 0xA0;
constexpr std::uint8_t kProductRequest = 0x5C;
constexpr std::uint8_t kOptionBoardBlockCommand = 0x57;
constexpr std::uint8_t kBlockAck = 0x05;
constexpr std::uint8_t kMicSpBlockAck = 0x06;
constexpr std::uint8_t kMicSpBlockHeader[] = {0xE0, 0x02, 0x03};
constexpr int kFlushChunks = 65;
constexpr int kFlushChunkSize = 16;
constexpr int kWindowsVersion2000 = 5;
constexpr std::size_t kProductCodeSize = 16;

constexpr const char* kAbortLog = "スレッド中止要求を取得";

std::uint16_t Sum16(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint16_t>(std::accumulate(bytes.begin(), bytes.end(), 0u));
}

std::uint8_t Sum8(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint8_t>(Sum16(bytes));
}

std::string Format(const std::string& format, auto... values)
{
    char text[256];
    std::snprintf(text, sizeof text, format.c_str(), values...);
    return text;
}

std::string HexBytes(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (std::uint8_t byte : bytes)
        text += Format(text.empty() ? "%02X" : "-%02X", byte);
    return text;
}

} // namespace

std::string FirmwareWriteText(int stringId)
{
    for (const WriteTextRow& row : kWriteTexts)
        if (row.stringId == stringId)
            return row.text;
    return {};
}

// ---- helpers shared by the steps -------------------------------------------------------------------------

// Every wait point: paused while the exit question is open, then a stop when the flag asks for one.
bool FirmwareComCommand::AbortRequested()
{
    while (WriteAbortFlag.load() < 0)
        WaitMilliseconds(10);
    return WriteAbortFlag.load() > 0;
}

// Closes the "Writing" dialog when it is open. A Cancel it had raised is answered by this close, so that
// request alone is cleared; a confirmed exit stays in force.
void FirmwareComCommand::CloseWritingDialog()
{
    if (observer_ == nullptr || !observer_->IsWritingDialogOpen())
        return;
    observer_->CloseWritingDialog();
    int cancel = kWriteAbortCancel;
    WriteAbortFlag.compare_exchange_strong(cancel, kWriteAbortNone);
}

int FirmwareComCommand::Message(int stringId, const std::string& text, int captionStringId, unsigned flags)
{
    // Without a dialog the text goes whole through the program's message hook (no string id: the text is
    // complete already).
    if (observer_ == nullptr)
        return ShowMessage(0, text, flags);
    return observer_->ShowMessage(stringId, text, captionStringId, flags);
}

void FirmwareComCommand::ShowErrorMessage(int errorId, int blockNumber)
{
    const auto row = std::find_if(std::begin(kErrorTexts), std::end(kErrorTexts),
                                  [errorId](const ErrorTextRow& r) { return r.errorId == errorId; });
    const int stringId = row != std::end(kErrorTexts) ? row->stringId : kStrCommunicationError;
    const std::string text = Format(FirmwareWriteText(stringId), blockNumber);
    Close();
    CloseWritingDialog();
    Message(stringId, text, kStrCaptionError, kMbOk | kMbIconError);
}

// ---- the run ---------------------------------------------------------------------------------------------

bool FirmwareComCommand::RunFirmwareWrite(const FWWriteInfo& info)
{
    // A file without blocks would open the port and talk to the radio for nothing.
    if (info.blocks.empty()) {
        CloseWritingDialog();
        Message(kFirmwareWriteStrFileMalformed, FirmwareWriteText(kFirmwareWriteStrFileMalformed),
                kStrCaptionError, kMbOk | kMbIconWarning);
        return false;
    }
    if (!Open()) {
        ShowErrorMessage(kWriteErrorPortOpen, 0);
        return false;
    }
    bool productMatches = false;
    if (UsesMicSpJack()) {
        if (!SendStartCommand()) {
            SendEndCommand();
            return false;
        }
        CloseWritingDialog();
        productMatches = SpecCheckVariant(info);
    } else {
        ChangeQIC20Mode();
        if (!SetCPUBaudRate())
            return false;
        Log("COMEVENT:Baud Rate追従OK");
        productMatches = SpecCheck(info);
    }
    if (!productMatches) {
        if (UsesMicSpJack())
            SendEndCommand();
        Log("COMEVENT:Product CodeチェックNG");
        return false;
    }
    Log("COMEVENT:Product CodeチェックOK");
    const bool written = WriteFirmwareBlocks(info, UsesMicSpJack());
    if (written) {
        if (UsesMicSpJack())
            SendEndCommand();
        Close();
    }
    return written;
}

void FirmwareComCommand::ChangeQIC20Mode()
{
    if (cableType_ != kCableQic20 && cableType_ != kCableQic20Special)
        return;
    Close();
    WaitMilliseconds(5);
    if (OpenPortHandle())
        ConfigurePort();
    const int sent = WriteRaw(kQic20ModeSwitch, sizeof kQic20ModeSwitch);
    Log(Format("RDComCommand::ChangeQIC20Mode Send=%dByte", sent));
}

bool FirmwareComCommand::SetCPUBaudRate()
{
    timeouts_ = timing_.synchronisation;
    WaitMilliseconds(100);
    Log("SetCPUBaudRate ST");
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (AbortRequested()) {
            Log(kAbortLog);
            Close();
            return false;
        }
        Purge();
        bool probeEchoed = false;
        for (int i = 0; i < 50 && !probeEchoed; ++i) {
            std::uint8_t echo = 0xFF;
            probeEchoed = WriteData(&kSyncProbe, 1) == 1 && ReadData(&echo, 1) == 1 && echo == kSyncProbe;
        }
        if (probeEchoed && EchoTest(kSyncEcho, 50)) {
            Log("RDComCommand::SetCPUBaudRate BaudRate設定成功");
            timeouts_ = timing_.open;
            Log("SetCPUBaudRate ED");
            return true;
        }
        Close();
        WaitMilliseconds(100);
        if (!OpenPortHandle())
            break;
        // The port was there a moment ago; losing it now is reported like any other open failure.
        if (!Open()) {
            ShowErrorMessage(kWriteErrorPortOpen, 0);
            return false;
        }
        ChangeQIC20Mode();
    }
    ShowErrorMessage(kWriteErrorSynchronisation, 0);
    Log("SetCPUBaudRate ED");
    return false;
}

bool FirmwareComCommand::SendModeCommand(std::uint8_t expected)
{
    Purge();
    int misses = 0;
    for (;;) {
        if (AbortRequested()) {
            Log(kAbortLog);
            return false;
        }
        std::uint8_t byte = 0;
        if (!GetRecvData(timing_.startByteWaitMs, 1, &byte)) {
            ++misses;
        } else if (byte == expected) {
            if (EchoTest(kStartAcknowledge, 3))
                return true;
            ++misses;
        }
        if (misses == 8)
            return false;
    }
}

bool FirmwareComCommand::SendStartCommand()
{
    for (int call = 0; call < 4; ++call) {
        if (SendModeCommand(kLoaderStartByte))
            return true;
        if (WriteAbortFlag.load() > 0) {
            Log(kAbortLog);
            break;
        }
    }
    // A Cancel in the "Writing" dialog or a confirmed exit ends the run without a message.
    if (WriteAbortFlag.load() > 0) {
        CloseWritingDialog();
        Close();
        return false;
    }
    ShowErrorMessage(kWriteErrorStartTimeout, 0);
    return false;
}

bool FirmwareComCommand::SpecCheck(const FWWriteInfo& info)
{
    return SpecCheckWith(info, false);
}

bool FirmwareComCommand::SpecCheckVariant(const FWWriteInfo& info)
{
    return SpecCheckWith(info, true);
}

// The option board asks with a 16-bit sum and answers with one; the jack line uses 8-bit sums.
bool FirmwareComCommand::SpecCheckWith(const FWWriteInfo& info, bool micSpJack)
{
    const auto& address = info.productAddress;
    std::vector<std::uint8_t> request = {kProductRequest, address[0], address[1], address[2]};
    if (micSpJack) {
        request.push_back(Sum8(request));
    } else {
        const std::uint16_t sum = Sum16(std::span(request).subspan(1));
        request.push_back(static_cast<std::uint8_t>(sum >> 8));
        request.push_back(static_cast<std::uint8_t>(sum));
    }
    const int replySize = micSpJack ? 17 : 18;
    std::uint8_t reply[18] = {};
    const std::span<const std::uint8_t> code(reply, kProductCodeSize);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (AbortRequested()) {
            Log(kAbortLog);
            Close();
            return false;
        }
        Purge();
        Log("COMCOMMAND:Product Address送信");
        if (WriteData(request.data(), static_cast<int>(request.size())) == 0)
            continue;
        Log("COMCOMMAND:Product Code受信待ち");
        if (!GetRecvData(10, replySize, reply)) {
            Log("COMCOMMAND:Product Code受信失敗");
            continue;
        }
        Log("COMCOMMAND:Product Code受信成功");
        const unsigned calculated = micSpJack ? Sum8(code) : Sum16(code);
        const unsigned received = micSpJack ? reply[16] : (reply[16] << 8 | reply[17]);
        Log(Format("cal:%d / rcv:%d", calculated, received));
        Log("data:" + HexBytes(std::span(reinterpret_cast<const std::uint8_t*>(info.productCode.data()),
                                         kProductCodeSize)));
        Log("Rcv :" + HexBytes(std::span(reply, static_cast<std::size_t>(replySize))));
        if (calculated != received)
            continue;
        const bool matches =
            CompareProductCode(std::span<const std::uint8_t, 16>(reply, 16), info.productCode);
        if (!matches)
            ShowErrorMessage(kWriteErrorProduct, 0);
        return matches;
    }
    Close();
    CloseWritingDialog();
    Message(kStrCommunicationError, FirmwareWriteText(kStrCommunicationError), kStrCaptionError,
            kMbOk | kMbIconError);
    return false;
}

bool FirmwareComCommand::CompareProductCode(std::span<const std::uint8_t, 16> radioCode,
                                            std::span<const char, 17> fileCode)
{
    // A blank radio has no product yet and takes any firmware.
    if (std::all_of(radioCode.begin(), radioCode.end(), [](std::uint8_t b) { return b == 0xFF; }))
        return true;
    if (std::equal(radioCode.begin(), radioCode.end(), fileCode.begin(),
                   [](std::uint8_t r, char f) { return r == static_cast<std::uint8_t>(f); }))
        return true;
    if (applicationMode_ != kFirmwareModeManufacture)
        return false;
    return Message(kStrOverwriteOtherProduct, FirmwareWriteText(kStrOverwriteOtherProduct), kStrProgramName,
                   kMbOkCancel | kMbIconWarning) == kIdOk;
}

bool FirmwareComCommand::WriteFirmwareBlocks(const FWWriteInfo& info, bool micSpJack)
{
    if (info.blocks.empty())
        return false;
    if (cableType_ >= kCableQic20 && cableType_ <= kCableQic2xMicSpJack)
        timeouts_ = timing_.blockWriting;
    std::uint16_t total = 0;
    int done = 0;
    bool failed = false;
    bool stopped = false;
    for (const FirmwareBlock& block : info.blocks) {
        if (AbortRequested()) {
            stopped = true;
            break;
        }
        const std::span<const std::uint8_t, 512> data(block.data);
        const auto number = static_cast<std::uint16_t>(block.number);
        std::uint16_t sentNumber = number;
        std::uint16_t blockSum = 0;
        int errorId = 0;
        bool ok = true;
        if (micSpJack) {
            sentNumber = static_cast<std::uint16_t>(number - kMicSpFirstBlock);
            blockSum = Sum16(data);
            if (sentNumber <= kMicSpLastWireBlock)
                ok = WriteBlockWithEcho(sentNumber, data, errorId);
        } else {
            ok = WriteBlock(number, data, blockSum, errorId);
        }
        if (AbortRequested()) {
            stopped = true;
            break;
        }
        if (!ok) {
            Log(Format("Flush Write Error!:Block No:%04d", sentNumber));
            ShowErrorMessage(errorId, sentNumber);
            failed = true;
            break;
        }
        total = static_cast<std::uint16_t>(total + blockSum);
        Log(Format("COMCOMMAND:Block Check Sum:%04X, Data Check Sum:%04X", blockSum, total));
        if (observer_ != nullptr)
            observer_->SetProgress(++done);
    }
    bool result = false;
    if (!failed && !stopped) {
        Log(Format("COMCOMMAND:Compare Check Sum:%04X %04X", info.fileChecksum, total));
        result = total == info.fileChecksum;
        if (result) {
            if (micSpJack) {
                Purge();
                WriteData(kEndCommand, sizeof kEndCommand);
            }
            Close();
            std::string text = Format(FirmwareWriteText(kStrChecksumCorrect), total);
            if (applicationMode_ == kFirmwareModeShip)
                text += kShipModeClosing;
            Message(kStrChecksumCorrect, text, kStrCaptionComplete, kMbOk | kMbIconInformation);
        } else {
            Close();
            Message(kStrChecksumWrong, Format(FirmwareWriteText(kStrChecksumWrong), total), kStrCaptionError,
                    kMbOk | kMbIconWarning);
        }
    }
    if (observer_ != nullptr)
        observer_->SetProgress(0);
    return result;
}

bool FirmwareComCommand::WriteBlock(std::uint16_t blockNumber, std::span<const std::uint8_t, 512> data,
                                    std::uint16_t& blockSum, int& errorId)
{
    std::array<std::uint8_t, kOptionBoardBlockFrameSize> frame{};
    frame[0] = kOptionBoardBlockCommand;
    frame[1] = static_cast<std::uint8_t>(blockNumber >> 8);
    frame[2] = static_cast<std::uint8_t>(blockNumber);
    std::copy(data.begin(), data.end(), frame.begin() + 3);
    const std::uint16_t frameSum = Sum16(std::span(frame).subspan(1, 514));
    frame[515] = static_cast<std::uint8_t>(frameSum >> 8);
    frame[516] = static_cast<std::uint8_t>(frameSum);
    Log(Format("COMCOMMAND:Block No:%02X %02X", frame[1], frame[2]));

    for (int attempt = 0; attempt < 3; ++attempt) {
        Purge();
        const int written = WriteData(frame.data(), kOptionBoardBlockFrameSize);
        Log(Format("COMCOMMAND:Write Data Size:%d", written));
        if (written < kOptionBoardBlockFrameSize) {
            Log("COMCOMMAND:Write Data NG");
            errorId = kWriteErrorBlockTimeout1;
            return false;
        }
        std::uint8_t ack = 0;
        const bool answered = GetRecvData(100, 1, &ack);
        Log(Format("COMCOMMAND:Write Ret:%d data:%02X", answered ? 1 : 0, ack));
        if (!answered) {
            WaitMilliseconds(1);
            continue;
        }
        if (ack != kBlockAck)
            continue;
        Log("COMCOMMAND:ACK Break");
        Log("COMCOMMAND:Protect command");
        for (int flashTry = 0; flashTry < 3; ++flashTry) {
            if (WriteData(kFirmwareFlashCommand.data(), 3) < 3) {
                errorId = kWriteErrorBlockTimeout2;
                return false;
            }
            std::uint8_t reply[3] = {};
            if (!GetRecvData(100, 3, reply)) {
                errorId = kWriteErrorBlockTimeout2;
                WaitMilliseconds(1);
                continue;
            }
            if (reply[0] != kBlockAck) {
                Log("COMCOMMAND:Protect command NG");
                errorId = kWriteErrorFlashWriting1;
                return false;
            }
            Log("COMCOMMAND:Protect command ACK");
            const std::uint16_t radioSum = static_cast<std::uint16_t>(reply[1] << 8 | reply[2]);
            if (radioSum != frameSum) {
                Log(Format("COMCOMMAND:Recieve Check Sum Error!:Calc:%04X Recv:%04X", frameSum, radioSum));
                errorId = kWriteErrorFlashWriting2;
                return false;
            }
            blockSum = static_cast<std::uint16_t>(frameSum - frame[1] - frame[2]);
            return true;
        }
        errorId = kWriteErrorBlockTimeout2;
        return false;
    }
    errorId = kWriteErrorBlockTimeout1;
    return false;
}

bool FirmwareComCommand::WriteBlockWithEcho(std::uint16_t wireBlockNumber,
                                            std::span<const std::uint8_t, 512> data, int& errorId)
{
    std::array<std::uint8_t, kMicSpBlockFrameSize> frame{};
    std::copy(std::begin(kMicSpBlockHeader), std::end(kMicSpBlockHeader), frame.begin());
    frame[3] = static_cast<std::uint8_t>(wireBlockNumber >> 8);
    frame[4] = static_cast<std::uint8_t>(wireBlockNumber);
    std::copy(data.begin(), data.end(), frame.begin() + 5);
    frame[517] = Sum8(std::span(frame).first(517));
    Log(Format("COMCOMMAND:Block No:%02X %02X", frame[1], frame[2]));

    const auto sendFlush = [this] {
        const std::uint8_t zeros[kFlushChunkSize] = {};
        for (int i = 0; i < kFlushChunks; ++i)
            if (WriteData(zeros, kFlushChunkSize) != kFlushChunkSize)
                return;
    };
    // Only an old Windows driver needed the jack line fed 16 bytes at a time; elsewhere the frame goes whole.
    const bool echo16 = cableType_ == kCableQic2xMicSpJack && GetWindowsVersionCode() == kWindowsVersion2000;
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (AbortRequested())
            return false;
        Purge();
        const int written = echo16 ? WriteEcho16(frame) : WriteData(frame.data(), kMicSpBlockFrameSize);
        Log(Format("COMCOMMAND:Write Data Size:%d", written));
        if (written != kMicSpBlockFrameSize) {
            Log("COMCOMMAND:Write Data NG");
            errorId = kWriteErrorBlockTimeout1;
            WaitMilliseconds(50);
            sendFlush();
            WaitMilliseconds(50);
            continue;
        }
        std::uint8_t reply[2] = {};
        const bool answered = GetRecvData(500, 2, reply);
        Log(Format("COMCOMMAND:Write Ret:%d data:%02X", answered ? 1 : 0, reply[0]));
        if (!answered) {
            WaitMilliseconds(1);
            sendFlush();
            WaitMilliseconds(50);
            continue;
        }
        if (reply[0] != kMicSpBlockAck)
            continue;
        Log("COMCOMMAND:ACK Break");
        if (reply[1] == Sum8(data))
            return true;
        Log("COMCOMMAND:Check Sum Error");
    }
    errorId = kWriteErrorBlockTimeout1;
    return false;
}

bool FirmwareComCommand::SendEndCommand()
{
    if (!IsOpen())
        return false;
    Purge();
    return WriteData(kEndCommand, sizeof kEndCommand) == static_cast<int>(sizeof kEndCommand);
}

// ---- the thread ------------------------------------------------------------------------------------------

int WriteThreadProc(const WriteThreadParam& param, FirmwareWriteObserver& observer)
{
    observer.StopFolderTimer();
    // The "Writing" dialog must be up before the run can close it.
    if (param.connectPlace == kConnectPlaceMicSpJack)
        while (!observer.IsWritingDialogOpen() && WriteAbortFlag.load() <= 0)
            WaitMilliseconds(100);
    bool result = false;
    {
        FirmwareComCommand command(param, &observer);
        static const FWWriteInfo kNoFile;
        result = command.RunFirmwareWrite(param.writeInfo != nullptr ? *param.writeInfo : kNoFile);
    } // the port is closed before the dialog takes its controls back
    LastWriteResult = result;
    observer.EnableControls();
    observer.StartFolderTimer(1000);
    int cancel = kWriteAbortCancel;
    WriteAbortFlag.compare_exchange_strong(cancel, kWriteAbortNone);
    if (WriteAbortFlag.load() == kWriteAbortExit)
        observer.QuitProgram();
    return 0;
}

struct FirmwareWriteThread::State {
    std::thread thread;
    std::atomic<bool> running{false};
};

FirmwareWriteThread::FirmwareWriteThread() : state_(std::make_unique<State>()) {}

FirmwareWriteThread::~FirmwareWriteThread()
{
    Join();
}

bool FirmwareWriteThread::Start(const WriteThreadParam& param, FirmwareWriteObserver& observer)
{
    if (IsRunning())
        return false;
    Join();
    state_->running = true;
    try {
        state_->thread = std::thread([param, &observer, state = state_.get()] {
            WriteThreadProc(param, observer);
            state->running = false;
        });
    } catch (const std::system_error&) {
        state_->running = false;
        return false;
    }
    return true;
}

bool FirmwareWriteThread::IsRunning() const
{
    return state_->running.load();
}

void FirmwareWriteThread::Join()
{
    if (state_->thread.joinable())
        state_->thread.join();
}
