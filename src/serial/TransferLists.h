#pragma once
// What a radio operation moves: lists of EEPROM byte ranges (at most 16 bytes each, one frame apiece) and
// of flash page ranges, built from tables of blocks by access level. The progress bar counts one unit per
// EEPROM range and three per flash page.

#include "image/RadioImage.h"

#include <cstdint>
#include <span>
#include <vector>

struct BlockRange {
    std::uint16_t first; // inclusive: EEPROM byte address, or flash page number
    std::uint16_t last;
    friend bool operator==(const BlockRange&, const BlockRange&) = default;
};

struct TransferLists {
    Byte* image = nullptr; // EEPROM address a at offset a, flash page p at 0x1000 + 512 p
    std::vector<BlockRange> eeprom;
    std::vector<BlockRange> flash;
};

// A block table row: where a block starts and whether each access level (0, 1, 2) takes it. A table rises
// by start and ends with the row whose start is -1; its last real row is one that no level takes, so every
// run of taken rows ends before the end row.
enum BlockInclude : std::uint8_t {
    kBlockSkipped = 0,
    kBlockTaken = 1,
    kBlockTakenIfLtr = 2, // taken when the radio runs the LTR firmware
};

struct BlockTableRow {
    int start;
    BlockInclude include[3];
};

constexpr int kMaxEepromRangeBytes = 16;
constexpr int kChannelFirstPage = 0x58;
constexpr int kChannelLastPage = 0x97;

// Appends {s, min(s + 15, last)} for s = first, first + 16 ... up to last; nothing when last < first.
void AddEepromRange(std::vector<BlockRange>& list, int first, int last);
// Appends the single range {first, last}.
void AddFlashRange(std::vector<BlockRange>& list, int first, int last);

// The upload's lists for the access level and what lists.image holds: the firmware variant (EEPROM byte 3)
// and, at level 0, the channels in use (their pages only).
void BuildUploadLists(TransferLists& lists, int accessLevel);

// EEPROM ranges + 3 x the pages of every flash range (a range whose last page lies below its first counts 0).
int CountTransferUnits(const TransferLists& lists);

// The upload's tables, for tests.
std::span<const BlockTableRow> UploadEepromTable();
std::span<const BlockTableRow> UploadFlashTable();
