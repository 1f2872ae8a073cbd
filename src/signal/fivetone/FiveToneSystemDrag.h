#pragma once
// The one record through which the 5-Tone System editor's grids pass dragged rows: the encode and decode
// grids fill it when a drag of their rows starts, the system grid reads it when rows are dropped on it.
// UI thread only.

#include <array>
#include <cstdint>
#include <vector>

enum Tone5DragSource : int { kTone5DragNone = 0, kTone5DragEncode = 2, kTone5DragDecode = 3 };

struct Tone5DragRecord {
    int source = kTone5DragNone;
    int reserved = 0;
    // At the place of each dragged row its entry number (1-based; 0 the decode group row), 255 elsewhere.
    std::array<std::uint8_t, 32> entries{};

    // A new drag: every place empty.
    void Begin(int dragSource)
    {
        *this = {};
        source = dragSource;
        entries.fill(255);
    }
    std::vector<int> Places() const { return {entries.begin(), entries.end()}; }
};

extern Tone5DragRecord Tone5DragData;
