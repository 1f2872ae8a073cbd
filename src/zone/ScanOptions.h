#pragma once
// The option tables of the scan settings and the rules that decide which of their rows a scan combo offers
// for a radio. The basic scan pages and the expert scan grid share both; the combos in zone/ui only show
// what these rules decide.
//
// The tables are writable and shared like every option table (image/SharedOptionTables.h): the expert grid
// localises their texts in place. Row positions never change, so the rules name rows by position where two
// rows share a value.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/RuleGate.h"

#include <vector>

// Values stored in the scan records.
constexpr int kScanTypeScan = 1;
constexpr int kScanTypeVote = 2;

constexpr int kScanRevertPri1 = 0;
constexpr int kScanRevertPri2 = 1;
constexpr int kScanRevertChPosition = 2; // "CH Position" or "Start CH", by radio
constexpr int kScanRevertLastBusy = 3;   // also "Vote": a voting scan reverts to the last busy channel
constexpr int kScanRevertSelect = 4;
constexpr int kScanRevertVote = kScanRevertLastBusy;
// Where a refused revert choice falls back to; it needs no channel, so it is always accepted.
constexpr int kScanRevertFallback = kScanRevertChPosition;

constexpr int kPriCheckTimeDisable = 0;

constexpr int kScanDisplayScan = 0;
constexpr int kScanDisplayVote = 1;
constexpr int kScanDisplayRevertCh = 2;

extern ST_DISPDATA ScanTypeOptions[];
extern ST_DISPDATA PriCheckTimeOptions[];    // tenths of a second; 0 is "Disable"
extern ST_DISPDATA ScanRevertOptions[];      // the basic pages' texts
extern ST_DISPDATA ScanRevertShortOptions[]; // the expert grid's texts
extern ST_DISPDATA ScanDisplayOptions[];
extern ST_DISPDATA ScanGroupNameOptions[];   // "Group01" to "Group32", values 0-31
extern ST_DISPDATA ScanChannelNameOptions[]; // 32 rows "CH", values 0-31

// Row positions of the rules' rows.
constexpr int kScanTypeVoteRow = 1;
constexpr int kScanRevertPri2Row = 1;
constexpr int kScanRevertChPositionRow = 2;
constexpr int kScanRevertStartChRow = 3;
constexpr int kScanRevertVoteRow = 6;
constexpr int kScanRevertShortVoteRow = 5;
constexpr int kScanDisplayVoteRow = 1;
constexpr int kPriCheckTimeDisableRow = 0;

// Scan Resume Time 1 and 2: values 1-255 in quarters of a second ("0.25 sec" to "63.75 sec") and the end
// row. A stored 0 has no row. Each page builds its own copy.
constexpr int kScanResumeTimeRows = 255;
std::vector<ST_DISPDATA> ScanResumeTimeOptions();

// Vote scanning needs this firmware or later.
inline constexpr FirmwareVersion kVoteScanFrom{10, 0, 0};

// What the scan rules need to know about the radio, read once from the image.
struct ScanRadioTraits {
    bool voteAvailable = false;        // firmware 1.10 or later
    bool namesChannelPosition = false; // a portable with display type 0 calls revert value 2 "CH Position"
    bool oneGroupMode = false;
    bool hasScanDisplay = false; // display types 2, 5 and 6
    int groupCount = 0;          // the group count item, at most 32
};
ScanRadioTraits ReadScanRadioTraits(const Byte* image);

// Which rows a combo offers, one flag per row of its table in table order.
using ScanRowsShown = std::vector<bool>;

enum class ScanRevertList { Basic, Short }; // ScanRevertOptions, ScanRevertShortOptions

// Scan Type: "Vote" only from firmware 1.10 on.
ScanRowsShown ScanTypeRowsShown(const ScanRadioTraits& radio);
// Scan Revert CH outside Vote. The basic list shows value 2 under one of its two names, and no "PRI-2" in
// one-group mode; neither list offers "Vote", which only Vote itself selects.
ScanRowsShown RevertRowsShown(ScanRevertList list, const ScanRadioTraits& radio);
// Scan Display outside Vote: "-SCAN-" and "Revert CH", and nothing at all on a radio without a display.
ScanRowsShown ScanDisplayRowsShown(const ScanRadioTraits& radio);
// Pri Check Time outside Vote: every time but "Disable".
ScanRowsShown PriCheckTimeRowsShown();

// In Vote the revert, display and Pri Check Time combos each offer the one row that Vote forces; a radio
// without a display still offers no Scan Display row.
ScanRowsShown RevertRowsShownInVote(ScanRevertList list);
ScanRowsShown ScanDisplayRowsShownInVote(const ScanRadioTraits& radio);
ScanRowsShown PriCheckTimeRowsShownInVote();

// The shown rows of a table followed by the end row.
std::vector<ST_DISPDATA> ShownRows(const ST_DISPDATA* table, const ScanRowsShown& shown);

// Only a change across the Vote boundary changes what the other items offer.
enum class ScanTypeChange { None, EnterVote, LeaveVote };
ScanTypeChange ClassifyScanTypeChange(int previousType, int newType);

// The zone selection mode (zone/ZoneSelection.h) that a revert value puts the Select CH group and channel
// into: PRI-1 and PRI-2 name their priority channel, Select CH lets the person choose, every other value
// (no selection included) needs no channel.
int ZoneModeForRevert(int revertValue);
