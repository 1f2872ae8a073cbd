#pragma once
// The firmware files of the watched folder as the main dialog lists them: the ".brm" files (any letter
// case) with their last-write times, at most kMaxFirmwareFiles, sorted by name or date; and the header box
// that shows the selected file's header.

#include <string>
#include <vector>

class FWFileInfo;

constexpr int kMaxFirmwareFiles = 128;

struct FirmwareFileEntry {
    std::string name;
    std::string dateText; // local time "YYYY/MM/DD  hh:mm:ss" (two blanks before the time)
    bool operator==(const FirmwareFileEntry&) const = default;
};

// The list columns.
constexpr int kSortNone = -1;
constexpr int kSortByName = 0;
constexpr int kSortByDate = 1;
// Sort directions: the greater first, or the smaller first.
constexpr int kSortDescending = 1;
constexpr int kSortAscending = 0;

// Lists the folder's firmware files (regular files only; names longer than ".brm" itself) in the order
// the folder gives them, up to kMaxFirmwareFiles; returns the count, or -1 when the folder cannot be read.
int ScanFirmwareFolder(const std::string& folder, std::vector<FirmwareFileEntry>& files);

// Sorts entries [first, last] by the column in the direction. Names and dates compare as the person reads
// them: letters without regard to case first, case deciding only between otherwise equal texts.
void SortFileEntries(std::vector<FirmwareFileEntry>& files, int first, int last, int column, int direction);

// The header box of the file last read: a frame of '*' 57 characters wide around the product name,
// firmware version and checksum (in manufacture mode also file name, chip name, product code and
// address), then the two "other" lines when they are not empty. Every line ends with '\n'.
std::string FormatFileHeader(const FWFileInfo& file, bool manufactureMode);
