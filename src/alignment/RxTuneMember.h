#pragma once
// The receiver sensitivity curve: sixteen receive channels whose tune values the operator moves while the
// radio reports the RSSI of the signal generator's carrier. The page never transmits.

#include "alignment/ChannelRowModel.h"

ChannelRowMember RxTuneMember();

// The flags of the "Auto" button: select the row's channel, transmitter off.
constexpr int kRxTuneAutoFlags = 3;
// Meter bytes the page shows: the noise squelch reading (kept hidden) and the RSSI.
constexpr int kRxTuneNoiseByte = 1;
constexpr int kRxTuneRssiByte = 2;
