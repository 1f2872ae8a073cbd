#pragma once
// What the simulated radio's write record says, as sets of EEPROM addresses that tests can compare.

#include "RadioSimulator.h"

#include <set>

// The EEPROM addresses the program wrote.
inline std::set<int> WrittenAddresses(const radiosim::Bytes& mask)
{
    std::set<int> addresses;
    for (int address = 0; address < static_cast<int>(mask.size()); ++address)
        if (mask[address] != 0)
            addresses.insert(address);
    return addresses;
}

// The addresses first to last.
inline std::set<int> Span(int first, int last)
{
    std::set<int> addresses;
    for (int address = first; address <= last; ++address)
        addresses.insert(address);
    return addresses;
}

inline std::set<int> Joined(std::set<int> a, const std::set<int>& b)
{
    a.insert(b.begin(), b.end());
    return a;
}
