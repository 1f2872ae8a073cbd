#pragma once
// The curves the channel-row pages tune: for each page and sub-mode, its test channels, where its values
// live in the image, its range, the live commands it sends and what OK recalculates and writes.

#include "alignment/AlignmentRun.h" // kGeneratorInternal, kGeneratorExternal
#include "alignment/ChannelRowModel.h"

#include <string>

// TX power, sub-mode 0-3 (High, Low3, Low2, Low1).
ChannelRowMember TxPowerMember(int subMode);
// Maximum deviation, sub-mode 0 wide, 1 narrow; the generator decides the tone sent while transmitting.
ChannelRowMember MaxDevMember(int subMode, int generatorType);
// CTCSS and DCS deviation, sub-mode 0 wide, 1 narrow.
ChannelRowMember CtcssDevMember(int subMode);
ChannelRowMember DcsDevMember(int subMode);
// The receive and transmit VCO curves.
ChannelRowMember RxVcoMember();
ChannelRowMember TxVcoMember();
// Modulation balance, variant 0 wide, 1 narrow; the generator decides the test channels.
ChannelRowMember ModBalMember(int variant, int generatorType);

// Modulation balance: tone off, the page's tone again, and the balance register, when the tone changes.
constexpr int kModBalToneChangeFlags = 0x31;

// The target power of the TX power sub-mode, as the meter should read it in watts.
std::string TxPowerTargetText(const Byte* image, int subMode);
// The CTCSS tone of a channel in Hz: "-----" when its TX sub-audio is no CTCSS, unless any stored tone is
// wanted.
std::string CtcssToneText(const Byte* image, int channel, bool anyType);
// The DCS code of a channel in octal, "---" when its TX sub-audio is no DCS.
std::string DcsCodeText(const Byte* image, int channel);

// A meter reading's VCO voltage and whether the synthesiser reports lock.
constexpr int kMeterVcoVoltage = 4;
constexpr int kMeterLockDetect = 5;
constexpr int kLockDetectThreshold = 200;
