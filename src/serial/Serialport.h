#pragma once
// The serial port of the radio link. It gives the command layer byte reads with deadlines, chunked writes,
// input draining and a careful close, and knows nothing of frames. On Linux the port is a device path
// (/dev/ttyUSB0), opened exclusively and driven through termios and poll: every wait sleeps.
//
// One thread uses a port object at a time (a radio operation's worker, or the UI thread of an alignment
// page); there is no lock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Called about every 200 ms while a long read waits, so a progress display keeps moving.
using SerialProgressCallback = std::function<void()>;

constexpr std::uint8_t kSerialNak = 0x15;

// Deadlines of one request, in the shape the link layer reasons in: a total of multiplier x bytes + constant.
struct SerialTimeouts {
    int readIntervalMs = 0;
    int readTotalMultiplierMs = 0;
    int readTotalConstantMs = 0;
    int writeTotalMultiplierMs = 0;
    int writeTotalConstantMs = 0;
    int readReserveMs = 1000; // what a timed read waits beyond its time-out (ReadBufferTimeout)
};

// The deadlines every exchange of the radio link runs with: 11 ms for each byte read, 1 ms a byte plus
// 100 ms for a write, and a timed read's 1000 ms reserve. A test may widen the per-byte deadline to see its
// rule apart from the machine's scheduling, or shorten the reserve that a silent radio makes it sit out.
inline constexpr SerialTimeouts kLinkTimeouts{10, 1, 10, 1, 100, 1000};

class CSerialport {
public:
    // The port is the device path (g_comPort); nothing is opened yet.
    CSerialport(std::string portPath, int baudRate);
    ~CSerialport();
    CSerialport(const CSerialport&) = delete;
    CSerialport& operator=(const CSerialport&) = delete;

    // True when the port is (or already was) open. Refuses anything that is not a serial line or the far
    // end of a pseudo-terminal, before the device is ever opened for reading and writing, and a port
    // another program holds (its lock, or the terminal's exclusive mode, which binds root here too).
    bool PortOpen();
    // Why the last PortOpen failed, naming the device ("/dev/ttyUSB0: the device does not exist"); empty
    // after a success.
    const std::string& OpenFailure() const { return openFailure_; }
    void SetTimeouts(const SerialTimeouts& timeouts = kLinkTimeouts);
    // Raw 8N1 at the stored rate, modem lines raised; true when the port reads back the wanted rate.
    bool InitializePort();
    // Reads one byte per request until count bytes arrived or a request's deadline passed.
    int ReadBuffer(std::uint8_t* buffer, int count);
    // Reads count bytes within timeoutMs plus the timeouts' reserve; with stopOnNak it ends as soon as the
    // first byte received is 0x15. Returns the number of bytes read.
    int ReadBufferTimeout(std::uint8_t* buffer, int count, int timeoutMs, bool stopOnNak,
                          const SerialProgressCallback& callback);
    // Writes in requests of at most 1024 bytes; the count written, or 0 on any failure (never partial).
    int WriteBuffer(const std::uint8_t* buffer, int count);
    // Empties the receive side until the line has stayed quiet for one read deadline.
    void DrainInput();
    // True when the port ends closed. Drops and raises the modem lines twice around a reopening, so the
    // cable's lines stay raised once the program lets go of it.
    bool PortClose();

    // Discards what is queued for sending (the transmit purge that precedes every exchange).
    void PurgeTransmit();
    // Discards what has been received and not read.
    void PurgeReceive();

    bool IsOpen() const { return fd_ >= 0; }
    int BaudRate() const { return baudRate_; }

    // The termios speed constant of a rate, 0 when the port cannot run at it.
    static unsigned SpeedCode(int baudRate);

private:
    bool ConfigureLine();
    enum class LineWait { Ready, Quiet, Failed };
    LineWait WaitForInput(std::chrono::steady_clock::time_point deadline) const;
    void AwaitMoreBytes(int missingBytes) const;
    bool WriteChunk(const std::uint8_t* buffer, int count);
    bool SetModemLines(bool raise);
    bool PurgeAll();
    bool CloseHandle();
    bool ClosePass();

    int fd_ = -1;
    SerialTimeouts timeouts_;
    std::string portName_;
    std::string openFailure_;
    int baudRate_;
};
