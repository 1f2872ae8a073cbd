#pragma once
// A pseudo-terminal pair: the far end of a serial line. Whoever opens SlavePath() sees a terminal; the master
// side reads what that program writes and writes what it shall read. The pair keeps its own slave
// descriptor open, in raw mode, so the line neither hangs up nor echoes while the program has it closed.

#include <cstdint>
#include <string>
#include <vector>

namespace radiosim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Open();
    void Close();

    int MasterFd() const { return master_; }
    const std::string& SlavePath() const { return slavePath_; }

    // The far end's writes and reads, for tests that play the line by hand.
    bool WriteToPort(const std::vector<std::uint8_t>& bytes);
    // Up to count bytes of what the port wrote, waiting at most timeoutMs for each.
    std::vector<std::uint8_t> ReadFromPort(int count, int timeoutMs);

private:
    int master_ = -1;
    int slave_ = -1;
    std::string slavePath_;
};

} // namespace radiosim
