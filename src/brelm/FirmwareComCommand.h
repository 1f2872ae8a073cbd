#pragma once
// The firmware writer's link to the radio's boot loader: a serial port driven through termios and poll on
// the device path, and the write protocol on top of it. One object serves one write on the write thread and
// closes its port when it goes.
//
// The port layer gives raw writes, the 8-byte frames the QIC-20 cable wants, byte-wise reads with the
// deadlines of the current time-out profile, and the closing sequence that leaves the cable's modem lines
// raised. The protocol (RunFirmwareWrite and its steps) brings the loader to the link, checks the
// product, sends the blocks and compares the checksum; every failure ends in one numbered message.

#include "brelm/FirmwareWrite.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>

struct FWWriteInfo;

// The flash command: the fixed 3 bytes that let the loader burn a received block into flash. Ours; the
// loader of the radio checks the same value.
constexpr std::array<std::uint8_t, 3> kFirmwareFlashCommand = {0x46, 0x4C, 0xA5};

// Deadlines in milliseconds: a one-byte read ends after readTotalMultiplierMs + readTotalConstantMs; a write
// of n bytes must be taken within writeTotalMultiplierMs x n + writeTotalConstantMs.
struct FirmwareTimeouts {
    int readIntervalMs;
    int readTotalMultiplierMs;
    int readTotalConstantMs;
    int writeTotalMultiplierMs;
    int writeTotalConstantMs;
};

// The time-out profiles of a write and the wait for the MIC/SP Jack loader's start byte. The program always
// writes with these values; a test whose simulated loader stays silent on purpose may shorten what the run
// would otherwise sit out.
struct FirmwareTiming {
    FirmwareTimeouts open{10, 100, 100, 100, 100};
    FirmwareTimeouts synchronisation{10, 10, 10, 10, 10};
    FirmwareTimeouts blockWriting{10, 100, 100, 10, 10};
    int startByteWaitMs = 500; // one look for the start byte; the run looks up to 32 times
};

// Error ids of the write run (ShowErrorMessage).
constexpr int kWriteErrorPortOpen = 1;
constexpr int kWriteErrorSynchronisation = 2;
constexpr int kWriteErrorStartTimeout = 3;
constexpr int kWriteErrorProduct = 4;
constexpr int kWriteErrorBlockTimeout1 = 6;
constexpr int kWriteErrorBlockTimeout2 = 7;
constexpr int kWriteErrorFlashWriting1 = 8;
constexpr int kWriteErrorFlashWriting2 = 9;

constexpr std::size_t kQic20FrameHeaderSize = 8;
constexpr int kQic20MaxFrameData = 56;
constexpr int kOptionBoardBlockFrameSize = 517;
constexpr int kMicSpBlockFrameSize = 518;
// On the MIC/SP Jack the loader takes blocks 64 to 631, numbered from 0 on the wire.
constexpr int kMicSpFirstBlock = 64;
constexpr int kMicSpLastWireBlock = 567;

// Sleeps at least the given milliseconds; the write thread's fixed pauses.
void WaitMilliseconds(int milliseconds);

class FirmwareComCommand {
public:
    // The write's port, cable, rate, place and mode; `observer` may be null for port-level use.
    FirmwareComCommand(const WriteThreadParam& param, FirmwareWriteObserver* observer,
                       const FirmwareTiming& timing = {});
    ~FirmwareComCommand();
    FirmwareComCommand(const FirmwareComCommand&) = delete;
    FirmwareComCommand& operator=(const FirmwareComCommand&) = delete;

    // Port layer.
    bool OpenPortHandle();
    bool ConfigurePort();
    bool Open();
    bool Close();
    bool IsOpen() const { return fd_ >= 0; }
    void SetTimeouts(const FirmwareTimeouts& timeouts) { timeouts_ = timeouts; }
    // Discards what waits in both directions.
    void Purge();
    int ReadData(std::uint8_t* buffer, int count);
    int WriteRaw(const std::uint8_t* bytes, int count);
    int WriteFramed(const std::uint8_t* bytes, int count);
    int WriteData(const std::uint8_t* bytes, int count);
    int WriteEcho16(std::span<const std::uint8_t, kMicSpBlockFrameSize> frame);
    bool GetRecvData(int timeoutMs, int count, std::uint8_t* buffer);
    bool EchoTest(std::uint8_t byte, int tries);
    // How many close passes the last Close made (1, or 2 around a reopening).
    int LastClosePasses() const { return lastClosePasses_; }

    // Write protocol.
    bool RunFirmwareWrite(const FWWriteInfo& info);
    void ChangeQIC20Mode();
    bool SetCPUBaudRate();
    bool SendStartCommand();
    bool SendModeCommand(std::uint8_t expected);
    bool SpecCheck(const FWWriteInfo& info);
    bool SpecCheckVariant(const FWWriteInfo& info);
    bool CompareProductCode(std::span<const std::uint8_t, 16> radioCode, std::span<const char, 17> fileCode);
    bool WriteFirmwareBlocks(const FWWriteInfo& info, bool micSpJack);
    bool WriteBlock(std::uint16_t blockNumber, std::span<const std::uint8_t, 512> data,
                    std::uint16_t& blockSum, int& errorId);
    bool WriteBlockWithEcho(std::uint16_t wireBlockNumber, std::span<const std::uint8_t, 512> data,
                            int& errorId);
    bool SendEndCommand();
    void ShowErrorMessage(int errorId, int blockNumber);

private:
    bool ReadByte(std::uint8_t& byte, int timeoutMs);
    void AwaitTransmission(std::chrono::steady_clock::time_point start, int count,
                           std::chrono::steady_clock::time_point deadline);
    bool WaitForByte(std::uint8_t& byte);
    bool ApplyLineSettings();
    bool SetModemLines(bool dtr, bool rts);
    bool ClosePass();
    bool AbortRequested();
    bool UsesMicSpJack() const { return connectPlace_ == kConnectPlaceMicSpJack; }
    void Log(const std::string& line);
    void CloseWritingDialog();
    int Message(int stringId, const std::string& text, int captionStringId, unsigned flags);
    bool SpecCheckWith(const FWWriteInfo& info, bool micSpJack);

    int fd_ = -1;
    FirmwareTiming timing_;
    FirmwareTimeouts timeouts_;
    std::string devicePath_;
    int baudRate_;
    int cableType_;
    int applicationMode_;
    int connectPlace_;
    int stopBits_;
    int lastClosePasses_ = 0;
    FirmwareWriteObserver* observer_;
};
