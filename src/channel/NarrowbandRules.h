#pragma once
// The narrowband rule: from 2013 on, channels whose TX frequency lies in 150-174 MHz or 421-512 MHz may not
// be wide. It applies at access level 0 unless the image's rule switch turns it off. A clock that cannot be
// read counts as 2013 or later, so a clock failure never lifts the rule. The fix-ups take the access level as
// a parameter, since a radio operation runs them on its worker thread with the level it started with.

#include "image/RadioImage.h"

#include <string>

constexpr int kNarrowbandCautionMessage = 33025; // the FCC caution shown when a read image was narrowed

// False only when the rule is in force and the channel lies in a narrowband band. UI thread (reads
// g_accessLevel), like the setter below.
bool IsWideBandAllowed(const Byte* image, int channel);

// What SetChannelBandwidth forces, in words.
std::string NarrowbandRuleWords();

// Stores W/N (forced to 2 where wide is not allowed); TX SPL follows a change between wide (0, 1) and
// narrow (2). Returns 1.
int SetChannelBandwidth(int bandwidth, Byte* image, int channel);

// Narrows every wide channel the rule forbids (up to 8 x capacity), with one caution message when there is
// any; used by the fix-up below and before a save.
void NarrowForbiddenWideChannels(Byte* image, int accessLevel);

// The fix-up of an image just read (upload or file conversion): narrows the wide channels the rule forbids,
// with one message, re-encodes the channel frequencies from the previous image's PLL data to the image's own,
// and recomputes the per-channel alignment values.
void FinishReadImage(Byte* image, const Byte* previous, int accessLevel);
