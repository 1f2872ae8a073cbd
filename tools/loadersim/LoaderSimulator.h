#pragma once
// A simulated boot loader of the radio on a pseudo-terminal, seen from the radio's side: what the firmware
// writer on the other end of the line must bring to the link, ask and send. It plays the interface cable
// too: the QIC-20 cable's mode switch and 8-byte frames on the way in, and the MIC/SP Jack line, which
// returns every byte sent. Received blocks go into a flash image. Bytes take their wire time at the rate
// and stop bits the port is set to; a port set to another rate than the loader's is heard as noise.
//
// The loader knows the protocol from the radio's documentation only; it shares no code with the writer.

#include "PseudoTerminal.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace loadersim {

enum class Place { OptionBoard, MicSpJack };

struct LoaderConfig {
    Place place = Place::OptionBoard;
    bool qic20Cable = false; // the cable unwraps 8-byte frames after its mode switch
    int baudRate = 38400;    // the loader's own rate
    bool wireTime = true;    // bytes take their time on the line
    std::array<std::uint8_t, 16> productCode{};
    std::array<std::uint8_t, 3> flashCommand{};
    std::size_t flashSize = 0x87000;
    // A message the line stops sending for this long is dropped, so the next one starts afresh.
    std::chrono::milliseconds messageGap{50};
};

// How one block's exchange goes wrong.
enum class BlockFault {
    None,
    AckByte,        // option board: the block is answered with faultByte instead of 05
    AckSilent,      // option board: the block is not answered
    FlashReplyByte, // option board: the flash command is answered with faultByte first
    FlashSilent,    // option board: the flash command is not answered
    FlashSum,       // option board: the flash reply carries a wrong sum
    JackReplyByte,  // MIC/SP Jack: the block is answered with faultByte first
    JackSilent,     // MIC/SP Jack: the block is not answered
    JackSum,        // MIC/SP Jack: the block reply carries a wrong sum
};

// Ways the loader or the line can fail.
struct LoaderFaults {
    bool noSyncEcho = false;      // the option board loader never echoes the probes
    bool noStartByte = false;     // the jack loader never announces itself
    bool wrongProductSum = false; // product replies carry a wrong sum
    int faultBlock = -1;          // the block (its number on the wire) the block fault hits
    BlockFault blockFault = BlockFault::None;
    std::uint8_t faultByte = 0x15;
    int faultTimes = 0;            // how many tries the fault hits; 0: every try
    int dropInboundByte = -1;      // this inbound byte (0-based, after the cable) is lost
    int cutAfterInboundBytes = -1; // the line goes dead after this many inbound bytes
};

// One message the loader took or gave, after the cable.
struct Exchange {
    bool fromHost;
    std::vector<std::uint8_t> bytes;
};

class LoaderSimulator {
public:
    LoaderSimulator(LoaderConfig config, LoaderFaults faults = {});
    ~LoaderSimulator();
    LoaderSimulator(const LoaderSimulator&) = delete;
    LoaderSimulator& operator=(const LoaderSimulator&) = delete;

    // Opens the pseudo-terminal and starts serving it.
    bool Start();
    void Stop();
    const std::string& DevicePath() const { return terminal_.SlavePath(); }

    // The user switches the radio on, or off and on again: the jack loader starts afresh and sends its start
    // byte until it is acknowledged. It serves until the end command; the radio then runs its firmware and
    // takes the next write only after it was switched on again.
    void PowerOn();

    // What happened, copied under the lock.
    std::vector<std::uint8_t> LineBytes() const; // every byte the port wrote, cable framing included
    std::vector<Exchange> Transcript() const;    // loader-level messages both ways
    std::vector<std::uint8_t> Flash() const;     // the first flashSize bytes, 0xFF where nothing was written
    // A block as written, whatever its number; nothing when it was never written.
    std::optional<std::vector<std::uint8_t>> FlashBlock(int number) const;
    std::vector<int> BlocksWritten() const; // flash block numbers in order of writing
    bool EndCommandReceived() const;
    int ModeSwitches() const;

private:
    void Serve();
    void RestartLoader();
    void TakeLineBytes(const std::uint8_t* bytes, std::size_t count);
    void TakeCableBytes(const std::uint8_t* bytes, std::size_t count);
    void TakeLoaderByte(std::uint8_t byte);
    void HandleMessage();
    void HandleOptionBoardMessage(const std::vector<std::uint8_t>& message);
    void HandleMicSpMessage(const std::vector<std::uint8_t>& message);
    std::size_t ExpectedLength(std::uint8_t first) const;
    void Send(std::vector<std::uint8_t> bytes);
    void WaitWireTime(std::size_t bytes, bool inbound);
    void StoreBlock(int number, const std::uint8_t* data);
    bool HostRateMatches(double& byteSeconds) const;
    bool FaultHits(BlockFault fault, int block);
    void FlushEcho();

    LoaderConfig config_;
    LoaderFaults faults_;
    radiosim::PseudoTerminal terminal_;
    std::thread thread_;
    std::atomic<bool> running_{false};
    std::atomic<int> powerOns_{0}; // how often the user switched the radio on
    int wakePipe_[2] = {-1, -1};

    // Serving state (the serving thread only).
    std::vector<std::uint8_t> cableBuffer_;
    bool cableInMode_ = false;
    std::vector<std::uint8_t> message_;
    std::size_t messageLength_ = 0;
    int powerOnsServed_ = 0;
    bool inLoader_ = false; // jack: switched on and no end command since
    bool started_ = false;  // jack loader: the host acknowledged the start byte
    std::optional<std::vector<std::uint8_t>> pendingBlock_;
    int pendingBlockNumber_ = 0;
    std::uint16_t pendingFrameSum_ = 0;
    int faultHits_ = 0;
    long long inboundCount_ = 0;
    std::vector<std::uint8_t> echoPending_;
    std::chrono::steady_clock::time_point nextStartByte_{};
    bool cut_ = false;
    std::chrono::steady_clock::time_point inboundClock_{};
    double byteSeconds_ = 0.0;

    mutable std::mutex lock_;
    std::vector<std::uint8_t> lineBytes_;
    std::vector<Exchange> transcript_;
    std::map<int, std::vector<std::uint8_t>> flash_;
    std::vector<int> blocksWritten_;
    bool endCommand_ = false;
    int modeSwitches_ = 0;
};

} // namespace loadersim
