#pragma once
// What is being dragged between the channel grids and the zone lists. The grid's own drag data only says
// that rows of one of our grids move; this one record says which channels or slots, for the whole program.
// A drag start fills it, a drop reads it, the drag end resets its kind; the flags tell the source grid and
// the target list to select the moved rows again at their next selection change. UI thread only.

#include "image/RadioImage.h"

#include <array>
#include <cstdint>

enum ChannelDragKind : std::int32_t {
    kDragNone = 0,
    kDragChannels = 1, // channels from a channel grid
    kDragZoneRows = 2, // rows of a zone list, moved within it
};

enum ChannelDragFlag : std::uint32_t {
    kDragReselectSource = 1u << 0, // the source channel grid selects its dragged rows again
    kDragReselectTarget = 1u << 1, // the target zone list selects the dropped rows
};

constexpr std::uint16_t kNoDraggedZoneRow = 0xFFFF;

struct ChannelDragState {
    std::int32_t kind = kDragNone;
    std::uint32_t flags = 0;
    std::array<std::uint8_t, kChannelCount> channelMarks{};
    // Per slot: the number the List cell showed (channel or record number plus 1), or kNoDraggedZoneRow.
    std::array<std::uint16_t, kGroupSlotCount> zoneRows{};

    void Clear() { *this = ChannelDragState(); }
    bool IsMarked(int channel) const;
    void Mark(int channel);
};

// The one record of the program.
ChannelDragState& TheChannelDragState();
