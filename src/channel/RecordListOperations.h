#pragma once
// Whole-row commands of the channel grids on the image: copy, cut, paste, insert the copied rows, insert a
// new row and delete, for the 64-byte channel records and the 32-byte LTR group records. Each family has a
// clipboard of its own, private to the program: the copied record numbers and a snapshot of the whole image
// taken at copy time, so a paste after further edits (or into another document) still pastes the copied
// state.
//
// The channel table in use holds N = 8 x capacity records (at most 640); the LTR group table always 250.
// Every record number is checked against its table before use: a row outside it is skipped, and an insert
// near the end copies only the rows that fit before record N. Delete and insert move record bytes only;
// presence bits and group members stay where they are.

#include "image/RadioImage.h"

#include <memory>
#include <string>
#include <vector>

struct RecordClipboard {
    std::vector<int> indexes;             // in the order the grid listed its selected rows
    std::unique_ptr<RadioImage> snapshot; // null until the first copy
    int Count() const { return static_cast<int>(indexes.size()); }
};

// The two program-wide clipboards; empty at start, replaced by each copy or cut, never cleared by a paste.
RecordClipboard& ChannelClipboard();
RecordClipboard& LtrGroupClipboard();

// Channel records in use: 8 x the capacity item, at most 640.
int ChannelRecordsInUse(const Byte* image);
// What ChannelRecordsInUse counts, in the help's words: "1 to Max CH (Hardware), at most 640".
std::string ChannelRecordsInUseWords();

void CopyChannelRecords(int count, const int* indexes, const Byte* image);
// One copied record goes onto every target; several go to the targets in order, as many as both lists
// hold. Each pasted record takes its source's presence bit from the snapshot.
void PasteChannelRecords(const int* targets, Byte* image, int count);
// Copies, then deletes the rows from the last entry of the list to the first: the records after a deleted
// row move down by one and the last record keeps its bytes with an empty tag.
void CutChannelRecords(int count, const int* indexes, Byte* image);
// Records from the index move up by the clipboard count (the last ones drop off the table), then the copied
// records fill the gap.
void InsertCopiedChannelRecords(Byte* image, int index);
// Records from the index move up by one; the record at the index stays, with an empty tag.
void InsertNewChannelRecord(Byte* image, int index);

void CopyLtrGroupRecords(int count, const int* records, const Byte* image);
void PasteLtrGroupRecords(Byte* image, const int* targets, int targetCount);
void CutLtrGroupRecords(int count, const int* indexes, Byte* image);
void InsertCopiedLtrGroupRecords(int index, Byte* image);
void InsertNewLtrGroupRecord(Byte* image, int index);
