/*
 * Works out which EEPROM byte ranges and flash pages a transfer covers. Constant tables name the
 * start of each block and say, for each of three access levels, whether it is taken, skipped or
 * depends on a condition. WalkBlockTable joins neighbouring taken rows into ranges, and a callback
 * can replace single rows whose extent depends on the image or the settings. The three builders
 * clear both lists, walk one EEPROM and one flash table and append to the caller's lists. Upload
 * and download also read lists.image, so it must be set and filled before they run.
 */
#include "serial/TransferLists.h"

#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "share/HLogPrint.h"

#include <algorithm>
#include <functional>

namespace {

constexpr const char* kTransferListsSourceUnit = ".\\serial\\TransferLists";
#define LIST_TRACE(function, ...) HLOG_PRINT(0, kLogDebug1, kTransferListsSourceUnit, function, __VA_ARGS__)

// One-letter names keep the tables readable as columns. The three entries of a row belong to
// levels 0, 1 and 2 in that order.
constexpr BlockInclude Y = kBlockTaken;
constexpr BlockInclude N = kBlockSkipped;
constexpr BlockInclude L = kBlockTakenIfLtr;
constexpr BlockInclude S = kBlockTakenIfSerialWrite;
constexpr BlockInclude R = kBlockTakenUnlessSerialWrite;
constexpr BlockInclude T = kBlockTakenIfTemplateCopied;
// No block starts at a negative address, so -1 cannot be mistaken for a row.
constexpr int kTableEnd = -1;
constexpr int kUpperMemberFirstPage = 0x39;
constexpr int kFactoryAlignPage = 0x50;

// A row reaches up to the start of the next one. Level 0 therefore gives 0x000-0x92F and
// 0xFFE-0xFFF, while levels 1 and 2 give 0x000-0xFFF in one run. The row at 0x1000 is there to end
// the last run.
constexpr BlockTableRow kUploadEepromTable[] = {
    {0x000, {Y, Y, Y}}, {0x930, {N, Y, Y}}, {0xFFE, {Y, Y, Y}}, {0x1000, {N, N, N}}, {kTableEnd, {N, N, N}},
};

// At level 0 the first run is pages 0x00-0x1F, and the channel row is left to the callback. At
// levels 1 and 2 everything from 0x00 to 0xC2 is a single run, channel pages included.
constexpr BlockTableRow kUploadFlashTable[] = {
    {0x00, {Y, Y, Y}},
    {0x01, {Y, Y, Y}},
    {0x02, {Y, Y, Y}},
    {0x03, {Y, Y, Y}},
    {0x04, {Y, Y, Y}},
    {0x05, {Y, Y, Y}},
    {0x07, {Y, Y, Y}},
    {0x08, {Y, Y, Y}},
    {0x09, {Y, Y, Y}},
    {0x0A, {Y, Y, Y}},
    {0x0B, {Y, Y, Y}},
    {0x0D, {Y, Y, Y}},
    {0x0F, {Y, Y, Y}},
    {0x11, {Y, Y, Y}},
    {0x15, {Y, Y, Y}},
    {0x16, {Y, Y, Y}},
    {0x17, {Y, Y, Y}},
    {0x18, {Y, Y, Y}},
    {0x20, {N, Y, Y}},
    {0x38, {Y, Y, Y}},
    {0x39, {Y, Y, Y}},
    {0x3C, {N, Y, Y}},
    {0x40, {Y, Y, Y}},
    {0x41, {N, Y, Y}},
    {0x42, {Y, Y, Y}},
    {0x43, {N, Y, Y}},
    {0x47, {N, Y, Y}},
    {0x4A, {Y, Y, Y}},
    {0x4B, {N, Y, Y}},
    {0x4C, {N, Y, Y}},
    {0x4E, {Y, Y, Y}},
    {0x4F, {Y, Y, Y}},
    {0x50, {Y, Y, Y}},
    {0x51, {Y, Y, Y}},
    {0x52, {Y, Y, Y}},
    {0x53, {N, Y, Y}},
    {kChannelFirstPage, {N, Y, Y}},
    {0x98, {N, Y, Y}},
    {0xA8, {L, Y, Y}},
    {0xAC, {L, Y, Y}},
    {0xB0, {L, Y, Y}},
    {0xC0, {L, Y, Y}},
    {0xC3, {N, N, N}},
    {0xD8, {N, N, N}},
    {kTableEnd, {N, N, N}},
};

// For 0x000-0x028 this is the exact opposite of the download table: a block is either read back or
// written, never both. At level 0 that gives 0x000-0x028, or 0x000-0x00B and 0x018-0x028 when the
// serial number is written. A change to one table needs the matching change in the other.
constexpr BlockTableRow kReadBackEepromTable[] = {
    {0x000, {Y, Y, Y}}, {0x006, {Y, Y, Y}}, {0x00C, {R, Y, N}},
    {0x018, {Y, N, N}}, {0x029, {N, N, N}}, {kTableEnd, {N, N, N}},
};

// Level 0 yields pages 0x00-0x01, 0x38 and 0x4F. Level 1 drops page 0x00, and level 2 drops page
// 0x01 as well.
constexpr BlockTableRow kReadBackFlashTable[] = {
    {0x00, {Y, N, N}}, {0x01, {Y, Y, N}}, {0x02, {N, N, N}}, {0x38, {Y, Y, Y}},      {0x39, {N, N, N}},
    {0x4F, {Y, Y, Y}}, {0x50, {N, N, N}}, {0xD8, {N, N, N}}, {kTableEnd, {N, N, N}},
};

// The rows sized by the group count (0x4E0, 0x6E0, 0x720 and 0x830) must stay skipped at level 0.
// If one were taken, a run starting before it would swallow it and the callback would not see it.
// The marker at 0xFFE is not taken at any level.
constexpr BlockTableRow kDownloadEepromTable[] = {
    {0x000, {N, N, N}},     {0x006, {N, N, N}}, {0x00C, {S, N, Y}}, {0x018, {N, Y, Y}}, {0x029, {Y, Y, Y}},
    {0x040, {N, N, Y}},     {0x200, {Y, Y, Y}}, {0x220, {Y, Y, Y}}, {0x222, {Y, Y, Y}}, {0x226, {N, Y, Y}},
    {0x230, {Y, Y, Y}},     {0x240, {Y, Y, Y}}, {0x280, {Y, Y, Y}}, {0x2A0, {Y, Y, Y}}, {0x2B0, {Y, Y, Y}},
    {0x3B0, {Y, Y, Y}},     {0x430, {Y, Y, Y}}, {0x450, {Y, Y, Y}}, {0x4E0, {N, Y, Y}}, {0x6E0, {N, Y, Y}},
    {0x720, {N, Y, Y}},     {0x820, {Y, Y, Y}}, {0x830, {N, Y, Y}}, {0x870, {Y, Y, Y}}, {0x880, {Y, Y, Y}},
    {0x8C0, {Y, Y, Y}},     {0x8E0, {Y, Y, Y}}, {0x930, {N, Y, Y}}, {0xFFE, {N, N, N}}, {0x1000, {N, N, N}},
    {kTableEnd, {N, N, N}},
};

// Level 2 takes 0x00-0xC2 as one run, and level 1 the same except page 0x50, which needs ship
// mode. At level 0 the rows 0x39, 0x50 and the channel pages are skipped here so that the callback
// can decide on them.
constexpr BlockTableRow kDownloadFlashTable[] = {
    {0x00, {N, Y, Y}},
    {0x01, {Y, Y, Y}},
    {0x02, {Y, Y, Y}},
    {0x03, {Y, Y, Y}},
    {0x04, {Y, Y, Y}},
    {0x05, {Y, Y, Y}},
    {0x07, {Y, Y, Y}},
    {0x08, {Y, Y, Y}},
    {0x09, {Y, Y, Y}},
    {0x0A, {Y, Y, Y}},
    {0x0B, {Y, Y, Y}},
    {0x0D, {Y, Y, Y}},
    {0x0F, {Y, Y, Y}},
    {0x11, {Y, Y, Y}},
    {0x15, {Y, Y, Y}},
    {0x16, {Y, Y, Y}},
    {0x17, {Y, Y, Y}},
    {0x18, {Y, Y, Y}},
    {0x20, {N, Y, Y}},
    {0x38, {T, Y, Y}},
    {0x39, {N, Y, Y}},
    {0x3C, {N, Y, Y}},
    {0x40, {Y, Y, Y}},
    {0x41, {N, Y, Y}},
    {0x42, {Y, Y, Y}},
    {0x43, {N, Y, Y}},
    {0x47, {N, Y, Y}},
    {0x4A, {Y, Y, Y}},
    {0x4B, {N, Y, Y}},
    {0x4C, {N, Y, Y}},
    {0x4E, {Y, Y, Y}},
    {0x4F, {N, Y, Y}},
    {0x50, {N, N, Y}},
    {0x51, {Y, Y, Y}},
    {0x52, {Y, Y, Y}},
    {0x53, {N, Y, Y}},
    {kChannelFirstPage, {N, Y, Y}},
    {0x98, {N, Y, Y}},
    {0xA8, {L, Y, Y}},
    {0xAC, {L, Y, Y}},
    {0xB0, {L, Y, Y}},
    {0xC0, {L, Y, Y}},
    {0xC3, {N, N, N}},
    {0xD8, {N, N, N}},
    {kTableEnd, {N, N, N}},
};

// What the conditional rows of a table depend on.
struct BlockConditions {
    bool ltr = false;
    bool serialWrite = false;
    bool templateCopied = false;
};

// Levels outside 0-2 use the nearest column, so a level of 5 reads the third one. An include value
// that is not listed counts as skipped.
bool IsTaken(const BlockTableRow& row, int level, const BlockConditions& when)
{
    switch (row.include[std::clamp(level, 0, 2)]) {
    case kBlockTaken:
        return true;
    case kBlockTakenIfLtr:
        return when.ltr;
    case kBlockTakenIfSerialWrite:
        return when.serialWrite;
    case kBlockTakenUnlessSerialWrite:
        return !when.serialWrite;
    case kBlockTakenIfTemplateCopied:
        return when.templateCopied;
    default:
        return false;
    }
}

using RangeAdder = std::function<void(int first, int last)>;
// Handles a row the walk reaches on its own (not inside a run); true when it did.
using SpecialRow = std::function<bool(const BlockTableRow& row)>;

// Each run of taken rows gives one range, from the run's first start to the start of the row that ends
// it, less one.
void WalkBlockTable(std::span<const BlockTableRow> table, int level, const BlockConditions& when,
                    const RangeAdder& add, const SpecialRow& special)
{
    std::size_t i = 0;
    while (i < table.size() && table[i].start != kTableEnd) {
        // The callback is asked first. When it returns true the row is finished, whatever the
        // table says, and the callback has already added any range it wanted.
        if ((special && special(table[i])) || !IsTaken(table[i], level, when)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        // Rows absorbed here are not offered to the callback, so a special row takes effect only
        // at levels where the walk arrives at it separately.
        while (end < table.size() && table[end].start != kTableEnd && IsTaken(table[end], level, when))
            ++end;
        if (end >= table.size() || table[end].start == kTableEnd)
            return; // a table always closes with a row that no level takes
        add(table[i].start, table[end].start - 1);
        // The walk resumes at the row that ended the run, not behind it, so that row still gets
        // its turn with the callback. Page 0x50 in a level 1 download is reached this way.
        i = end;
    }
}

// One page for every page of channel records that holds a channel in use.
void AddUsedChannelPages(std::vector<BlockRange>& list, const Byte* image)
{
    // The first used channel of a page is enough to list the page, and the counter then jumps to
    // the page's last channel so that the loop goes on with the next page. If a page held 16
    // channels, a hit at channel 18 would set the counter to 31 and continue at 32. A page without
    // a used channel adds nothing.
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (IsChannelEmpty(channel, image))
            continue;
        const int page = kChannelFirstPage + channel / kChannelsPerPage;
        AddFlashRange(list, page, page);
        channel = (page - kChannelFirstPage + 1) * kChannelsPerPage - 1;
    }
}

} // namespace

// Both ends are inclusive. A long range is cut into adjoining pieces of at most
// kMaxEepromRangeBytes, the last one ending exactly at last. When last lies below first nothing is
// added, which the download list relies on for a group count of zero.
void AddEepromRange(std::vector<BlockRange>& list, int first, int last)
{
    LIST_TRACE("AddEepromRange", "st=%04X, ed=%04X", first, last);
    for (int start = first; start <= last; start += kMaxEepromRangeBytes) {
        const int end = std::min(start + kMaxEepromRangeBytes - 1, last);
        LIST_TRACE("AddEepromRange", "  eep lstst=%04X, lsted=%04X", start, end);
        list.push_back({static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end)});
    }
}

// Unlike EEPROM ranges, flash ranges are neither split nor checked: a range whose last page lies
// before its first is stored as given.
void AddFlashRange(std::vector<BlockRange>& list, int first, int last)
{
    LIST_TRACE("AddFlashRange", "  fla lstst=%02X, lsted=%02X", first, last);
    list.push_back({static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last)});
}

// The firmware variant comes from the image, so that EEPROM item must already be there when the
// lists are built. It decides whether level 0 includes pages 0xA8-0xC2.
void BuildUploadLists(TransferLists& lists, int accessLevel)
{
    const int level = accessLevel;
    const BlockConditions when{GetEepromItem(kEepromFirmwareVariant, 0, lists.image, 0) == kFirmwareLtr};
    lists.eeprom.clear();
    WalkBlockTable(
        kUploadEepromTable, level, when,
        [&](int first, int last) { AddEepromRange(lists.eeprom, first, last); }, nullptr);
    lists.flash.clear();
    WalkBlockTable(
        kUploadFlashTable, level, when, [&](int first, int last) { AddFlashRange(lists.flash, first, last); },
        [&](const BlockTableRow& row) {
            // Reached at level 0 only, since the higher levels take the channel pages inside a
            // longer run. Which pages are listed depends on the channel data in the image at this
            // moment.
            if (row.start != kChannelFirstPage)
                return false;
            AddUsedChannelPages(lists.flash, lists.image);
            return true;
        });
}

// The serial number flag is the one condition these two tables use, and it matters only for the
// row 0x00C at level 0. The image is not consulted.
void BuildReadBackLists(TransferLists& lists, int accessLevel, bool serialNumberWrite)
{
    const BlockConditions when{false, serialNumberWrite, false};
    lists.eeprom.clear();
    WalkBlockTable(
        kReadBackEepromTable, accessLevel, when,
        [&](int first, int last) { AddEepromRange(lists.eeprom, first, last); }, nullptr);
    lists.flash.clear();
    WalkBlockTable(
        kReadBackFlashTable, accessLevel, when,
        [&](int first, int last) { AddFlashRange(lists.flash, first, last); }, nullptr);
}

// Whether the LTR pages are written comes from the settings here, not from the image as in the
// upload. The group count does come from the image and is limited to 0-kGroupCount, which keeps
// the computed ranges within bounds.
void BuildDownloadLists(TransferLists& lists, const DownloadListSettings& settings)
{
    const int level = settings.accessLevel;
    const bool normal = level == 0;
    const BlockConditions when{settings.writeLtrPages, settings.serialWriteCheck,
                               settings.templateAdjustCopied};
    // The group count byte is signed: a negative count has no groups.
    const int groups =
        std::clamp(static_cast<int>(static_cast<std::int8_t>(GetMaxGroup(lists.image))), 0, kGroupCount);
    const auto addEeprom = [&](int first, int last) { AddEepromRange(lists.eeprom, first, last); };

    lists.eeprom.clear();
    // A case returns true when it has settled the row, even if it added no range. Returning false
    // leaves the row to the table.
    WalkBlockTable(kDownloadEepromTable, level, when, addEeprom, [&](const BlockTableRow& row) {
        switch (row.start) {
        case 0x040: // the EEPROM copy of the alignment data, up to the next row
            if (settings.shipMode)
                addEeprom(0x040, 0x1FF);
            return settings.shipMode;
        case 0x4E0: // member slots of groups 0-7
            // Groups beyond kLowerGroupCount have their slots in flash, so the length is capped.
            // With no groups the end is 0x4DF, below the start, and AddEepromRange adds nothing.
            if (normal)
                addEeprom(0x4E0, 0x4E0 + kLowerGroupStride * std::min(groups, kLowerGroupCount) - 1);
            return normal;
        case 0x6E0:
        case 0x830: // one byte a group
            // Five groups give 0x6E0-0x6E4 for the first of these rows.
            if (normal)
                addEeprom(row.start, row.start + groups - 1);
            return normal;
        case 0x720: // four bytes a group
            // Five groups take 20 bytes and give 0x720-0x733.
            if (normal)
                addEeprom(0x720, 0x720 + 4 * groups - 1);
            return normal;
        default:
            return false;
        }
    });

    lists.flash.clear();
    WalkBlockTable(
        kDownloadFlashTable, level, when,
        [&](int first, int last) { AddFlashRange(lists.flash, first, last); },
        [&](const BlockTableRow& row) {
            switch (row.start) {
            case kUpperMemberFirstPage: // member slots of groups 8 and up, eight groups a page
                // With 9 to 16 groups the last page is 0x39, and the 17th group brings in 0x3A.
                // The group test is needed because AddFlashRange would otherwise store a reversed
                // range.
                if (normal && groups > kLowerGroupCount)
                    AddFlashRange(lists.flash, kUpperMemberFirstPage,
                                  kUpperMemberFirstPage - 1 + (groups - 1) / 8);
                return normal;
            case kFactoryAlignPage:
                // Without ship mode the case returns false and the table skips the page at levels
                // 0 and 1.
                if (settings.shipMode)
                    AddFlashRange(lists.flash, kFactoryAlignPage, kFactoryAlignPage);
                return settings.shipMode;
            case kChannelFirstPage:
                // Ship mode sends every channel page, used or not; otherwise a level 0 download
                // sends just the pages with a channel in use.
                if (normal && settings.shipMode)
                    AddFlashRange(lists.flash, kChannelFirstPage, kChannelLastPage);
                else if (normal)
                    AddUsedChannelPages(lists.flash, lists.image);
                return normal;
            default:
                return false;
            }
        });
}

// An EEPROM piece counts as one unit and a flash page as three. Two pieces and pages 0x01-0x1F
// make 2 + 3 x 31 = 95. Reversed flash ranges are left out, since their negative length could
// lower the total.
int CountTransferUnits(const TransferLists& lists)
{
    int units = static_cast<int>(lists.eeprom.size());
    for (const BlockRange& range : lists.flash)
        if (range.last >= range.first)
            units += 3 * (range.last - range.first + 1);
    return units;
}
