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
    kBlockTakenIfLtr = 2,             // taken when the LTR pages are to be moved
    kBlockTakenIfSerialWrite = 3,     // taken when the serial number is to be written
    kBlockTakenUnlessSerialWrite = 4, // taken unless the serial number is to be written
    kBlockTakenIfTemplateCopied = 5,  // taken when the template's adjustment values were copied in
};

struct BlockTableRow {
    int start;
    BlockInclude include[3];
};

constexpr int kMaxEepromRangeBytes = 16;
constexpr int kChannelFirstPage = 0x58;
constexpr int kChannelLastPage = 0x97;
constexpr int kChannelsPerPage = kFlashPageSize / kChannelRecordSize;

// Appends {s, min(s + 15, last)} for s = first, first + 16 ... up to last; nothing when last < first.
void AddEepromRange(std::vector<BlockRange>& list, int first, int last);
// Appends the single range {first, last}.
void AddFlashRange(std::vector<BlockRange>& list, int first, int last);

// The upload's lists for the access level and what lists.image holds: the firmware variant (EEPROM byte 3)
// and, at level 0, the channels in use (their pages only).
void BuildUploadLists(TransferLists& lists, int accessLevel);

// What a download writes besides the access level's fixed blocks.
struct DownloadListSettings {
    int accessLevel = 0;
    bool shipMode = false;             // start mode 4
    bool serialWriteCheck = false;     // the Marketing page's Serial Write Check
    bool templateAdjustCopied = false; // the preparation copied the template's adjustment values
    bool writeLtrPages = false;        // the preparation's choice for the LTR pages
};

// The radio-owned areas a download reads back into its outgoing image before preparing it. In serial-number
// mode with Serial Write Check on, the serial number (EEPROM 0x00C-0x017) is not read back.
void BuildReadBackLists(TransferLists& lists, int accessLevel, bool serialNumberWrite);

// The download's write lists for what lists.image holds: at level 0 the group areas are sized by the group
// count (flash page 0 offset 0x1C, negative as 0, at most 32) and only the channel pages in use are written;
// ship mode adds the alignment copies and every channel page.
void BuildDownloadLists(TransferLists& lists, const DownloadListSettings& settings);

// EEPROM ranges + 3 x the pages of every flash range (a range whose last page lies below its first counts 0).
int CountTransferUnits(const TransferLists& lists);
