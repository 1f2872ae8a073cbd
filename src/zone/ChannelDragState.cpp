#include "zone/ChannelDragState.h"

bool ChannelDragState::IsMarked(int channel) const
{
    return channel >= 0 && channel < kChannelCount && channelMarks[static_cast<std::size_t>(channel)] != 0;
}

void ChannelDragState::Mark(int channel)
{
    if (channel >= 0 && channel < kChannelCount)
        channelMarks[static_cast<std::size_t>(channel)] = 1;
}

ChannelDragState& TheChannelDragState()
{
    static ChannelDragState state;
    return state;
}
