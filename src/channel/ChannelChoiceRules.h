#pragma once
// Which values of a channel field the channel pages offer for the radio an image describes: the grid's
// in-cell lists and the detail pane's combos leave out the same rows.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/RuleGate.h"

#include <string>
#include <vector>

constexpr int kAutoScanSingleGroup = 2; // "Scan"
constexpr int kAutoScanGroupScan = 3;   // "Group Scan"
constexpr int kLockOutInverted = 3;     // "Invert BCLO"

// "Scan" needs more than the one group of the one-group mode; "Group Scan" needs two groups.
bool IsAutoScanOffered(const Byte* image, int value);
// IsAutoScanOffered in words: what a radio in 1 Group Mode or with a single group does not offer of the
// options ("SC", "GS").
void AddAutoScanVariants(std::vector<ChoiceVariant>& variants, int controlId, const ST_DISPDATA* options);
// The scan group picker lists the current group and the radio's groups up to Max Group, in words, by the
// texts of the options the cell shows ("CG", "1").
void AddScanGroupVariant(std::vector<ChoiceVariant>& variants, int controlId, const ST_DISPDATA* options);

// Inverted busy-channel lock-out came with portable firmware 1.13.4 and mobile firmware 1.14.4.
bool IsLockOutOffered(const Byte* image, int value);
// "MSK" is never offered; "Option" only with an option unit that has signalling of its own.
bool IsSignalingTypeOffered(const Byte* image, int value);
// The Flat AF(TX) choices beyond "Flat" (the external and internal sources) exist on mobiles from firmware
// 1.13.3 on.
bool HasFlatAfTxSources(const Byte* image);

// A channel's announcement (its type and number) needs firmware 1.10.0.0 and CH Announcement on; the
// words say when, as the channel pages' help gives it.
bool IsChannelAnnounceOffered(const Byte* image);
std::string ChannelAnnounceWords();

// The rows of the table (ended by -1) that the predicate keeps, followed by the end row.
std::vector<ST_DISPDATA> OfferedRows(const ST_DISPDATA* table, const Byte* image,
                                     bool (*offered)(const Byte* image, int value));
