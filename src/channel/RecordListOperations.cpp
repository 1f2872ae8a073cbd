/*
 * Runs the row commands of two record families through one set of helpers: a RecordTable gives a
 * family's place, record size, count and tag setter, and the public functions at the end pair it
 * with that family's clipboard. A copy keeps the row numbers and a full image; paste and insert
 * later read the records out of that image, not out of the live one. Channel commands build one
 * table from the target image and one from the snapshot, because the number of channels in use
 * comes from the image itself. A cut is a copy followed by deletes, so the copy must come first.
 */
#include "channel/RecordListOperations.h"

#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/LtrItems.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// One record family as the operations see it.
struct RecordTable {
    int base;      // image offset of record 0
    int size;      // bytes per record
    // Bounds both the index checks and the block moves, so records past this count are left as
    // they are.
    int count;     // records in use
    bool presence; // the records have channel presence bits
    // Empties the tag of a vacated or doubled row; a pointer, since each family stores its tag
    // through a function of its own.
    int (*setTag)(Byte* image, int record, const std::string& text);

    bool Holds(int index) const { return index >= 0 && index < count; }
    Byte* Record(Byte* image, int index) const { return image + base + index * size; }
    const Byte* Record(const Byte* image, int index) const { return image + base + index * size; }
};

// The count is read from the given image, so build the table from the same image whose records it
// will address.
RecordTable ChannelTable(const Byte* image)
{
    return {FlashOffset(kChannelPage, 0), kChannelRecordSize, ChannelRecordsInUse(image), true,
            &SetChannelTag};
}

RecordTable LtrGroupTable()
{
    return {FlashOffset(kLtrGroupPage, 0), kLtrGroupRecordSize, kLtrGroupRecordCount, false, &SetLtrGroupTag};
}

// Replaces whatever the clipboard held. A negative count is taken as zero, which leaves an empty
// list that paste and insert ignore.
void CopyRecords(RecordClipboard& clipboard, int count, const int* indexes, const Byte* image)
{
    clipboard.indexes.assign(indexes, indexes + std::max(count, 0));
    clipboard.snapshot = std::make_unique<RadioImage>();
    // The whole image is kept and not just the rows, because a paste also needs the presence bits
    // and the channel count as they were at copy time.
    std::memcpy(clipboard.snapshot->data(), image, kImageSize);
}

// Copies snapshot record `source` onto record `target` when both lie in their tables; a paste carries the
// source's presence bit along, an insert leaves the bits where they are.
void PlaceRecord(const RecordTable& table, const RecordTable& snapshotTable, const RecordClipboard& clipboard,
                 int source, Byte* image, int target, bool carryPresence)
{
    // The target is checked against the live table and the source against the snapshot's, since
    // the two images can have different capacities.
    if (!table.Holds(target) || !snapshotTable.Holds(source))
        return;
    const Byte* snapshot = clipboard.snapshot->data();
    std::memcpy(table.Record(image, target), snapshotTable.Record(snapshot, source), table.size);
    if (carryPresence && table.presence)
        SetFlashBitMsb(target, kChannelAllocationBits, image,
                       GetFlashBitMsb(source, kChannelAllocationBits, snapshot));
}

// A single copied row fills every target. With several, row j goes to target j and the rest of the
// longer list is ignored: three copied rows and five targets write three records.
void PasteRecords(const RecordTable& table, const RecordTable& snapshotTable,
                  const RecordClipboard& clipboard, Byte* image, const int* targets, int targetCount)
{
    if (clipboard.Count() == 0 || !clipboard.snapshot || targets == nullptr)
        return;
    if (clipboard.Count() == 1) {
        for (int t = 0; t < targetCount; ++t)
            PlaceRecord(table, snapshotTable, clipboard, clipboard.indexes[0], image, targets[t], true);
        return;
    }
    const int pairs = std::min(clipboard.Count(), targetCount);
    for (int j = 0; j < pairs; ++j)
        PlaceRecord(table, snapshotTable, clipboard, clipboard.indexes[j], image, targets[j], true);
}

// Closes the gap by moving the later rows one place toward the start. With 250 records, deleting
// index 247 moves records 248 and 249, then empties the tag of 249, which otherwise still equals
// its neighbour.
void DeleteRecord(const RecordTable& table, Byte* image, int index)
{
    if (!table.Holds(index))
        return;
    const int last = table.count - 1;
    std::memmove(table.Record(image, index), table.Record(image, index + 1),
                 static_cast<std::size_t>(last - index) * table.size);
    table.setTag(image, last, "");
}

// Opens a row by doubling it: the record at the index is moved on to index + 1 and its old bytes
// stay behind without a tag. The last record is overwritten; at the last index nothing moves and
// only the tag goes.
void InsertNewRecord(const RecordTable& table, Byte* image, int index)
{
    if (!table.Holds(index))
        return;
    std::memmove(table.Record(image, index + 1), table.Record(image, index),
                 static_cast<std::size_t>(table.count - index - 1) * table.size);
    table.setTag(image, index, "");
}

void InsertCopiedRecords(const RecordTable& table, const RecordTable& snapshotTable,
                         const RecordClipboard& clipboard, Byte* image, int index)
{
    if (clipboard.Count() == 0 || !clipboard.snapshot || !table.Holds(index))
        return;
    // Only the rows that fit before the end of the table are inserted.
    const int fit = std::min(clipboard.Count(), table.count - index);
    // With 640 records, index 630 and five copied rows, five records move to 635. At index 638
    // only two rows fit, 640 - 638 - 2 leaves nothing to move, and the rows overwrite 638 and 639.
    std::memmove(table.Record(image, index + fit), table.Record(image, index),
                 static_cast<std::size_t>(table.count - index - fit) * table.size);
    // A source outside the snapshot's table is skipped, and its place keeps the record that stood
    // there before the move.
    for (int j = 0; j < fit; ++j)
        PlaceRecord(table, snapshotTable, clipboard, clipboard.indexes[j], image, index + j, false);
}

void CutRecords(const RecordTable& table, RecordClipboard& clipboard, int count, const int* indexes,
                Byte* image)
{
    CopyRecords(clipboard, count, indexes, image);
    // Going backwards over an ascending list keeps the remaining numbers valid: for rows 3 and 5,
    // deleting 5 first leaves 3 in place, while deleting 3 first would have moved row 5 to 4.
    for (int j = clipboard.Count(); j-- > 0;)
        DeleteRecord(table, image, clipboard.indexes[j]);
}

} // namespace

RecordClipboard& ChannelClipboard()
{
    static RecordClipboard clipboard;
    return clipboard;
}

RecordClipboard& LtrGroupClipboard()
{
    static RecordClipboard clipboard;
    return clipboard;
}

namespace {

constexpr int kChannelsPerMaxChannel = 8; // the capacity item counts channels in eights

} // namespace

// A capacity item of 16 gives 128 records; 100 would give 800 and is cut to 640, so a large byte
// in the image cannot lead past the records that exist.
int ChannelRecordsInUse(const Byte* image)
{
    return std::min(kChannelsPerMaxChannel * GetMaxChannel(image), kChannelCount);
}

std::string ChannelRecordsInUseWords()
{
    // Hardware shows Max CH in channels (the stored eights times eight).
    return "1 to Max CH (Hardware), at most " + std::to_string(kChannelCount);
}

void CopyChannelRecords(int count, const int* indexes, const Byte* image)
{
    CopyRecords(ChannelClipboard(), count, indexes, image);
}

void PasteChannelRecords(const int* targets, Byte* image, int count)
{
    // The snapshot is tested before the call, because building the second table already reads from
    // it.
    const RecordClipboard& clipboard = ChannelClipboard();
    if (!clipboard.snapshot)
        return;
    PasteRecords(ChannelTable(image), ChannelTable(clipboard.snapshot->data()), clipboard, image, targets,
                 count);
}

void CutChannelRecords(int count, const int* indexes, Byte* image)
{
    CutRecords(ChannelTable(image), ChannelClipboard(), count, indexes, image);
}

void InsertCopiedChannelRecords(Byte* image, int index)
{
    const RecordClipboard& clipboard = ChannelClipboard();
    if (!clipboard.snapshot)
        return;
    InsertCopiedRecords(ChannelTable(image), ChannelTable(clipboard.snapshot->data()), clipboard, image,
                        index);
}

void InsertNewChannelRecord(Byte* image, int index)
{
    InsertNewRecord(ChannelTable(image), image, index);
}

void CopyLtrGroupRecords(int count, const int* records, const Byte* image)
{
    CopyRecords(LtrGroupClipboard(), count, records, image);
}

void PasteLtrGroupRecords(Byte* image, const int* targets, int targetCount)
{
    // One table serves both images, as the LTR record count does not depend on the image;
    // PasteRecords itself tests for a missing snapshot.
    PasteRecords(LtrGroupTable(), LtrGroupTable(), LtrGroupClipboard(), image, targets, targetCount);
}

void CutLtrGroupRecords(int count, const int* indexes, Byte* image)
{
    CutRecords(LtrGroupTable(), LtrGroupClipboard(), count, indexes, image);
}

void InsertCopiedLtrGroupRecords(int index, Byte* image)
{
    InsertCopiedRecords(LtrGroupTable(), LtrGroupTable(), LtrGroupClipboard(), image, index);
}

void InsertNewLtrGroupRecord(Byte* image, int index)
{
    InsertNewRecord(LtrGroupTable(), image, index);
}
