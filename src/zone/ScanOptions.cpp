/*
 * Holds the option tables of the scan settings and works out which of their rows a combo may
 * offer. ReadScanRadioTraits condenses the image into a few traits, the RowsShown functions turn
 * those into one flag per table row, and ShownRows copies the flagged rows into a list closed by
 * the end row. The flags are matched to the rows by position, so a table and its row constants
 * have to change together.
 */
#include "zone/ScanOptions.h"

#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"
#include "share/DecimalText.h"
#include "zone/ZoneSelection.h"

#include <algorithm>
#include <cstdio>

ST_DISPDATA ScanTypeOptions[] = {{kScanTypeScan, "Scan", ""}, {kScanTypeVote, "Vote", ""}, {-1, "", ""}};

ST_DISPDATA PriCheckTimeOptions[] = {
    {0, "Disable", ""},  {5, "0.5 sec", ""},  {10, "1.0 sec", ""}, {15, "1.5 sec", ""}, {20, "2.0 sec", ""},
    {25, "2.5 sec", ""}, {30, "3.0 sec", ""}, {35, "3.5 sec", ""}, {40, "4.0 sec", ""}, {45, "4.5 sec", ""},
    {50, "5.0 sec", ""}, {55, "5.5 sec", ""}, {60, "6.0 sec", ""}, {65, "6.5 sec", ""}, {70, "7.0 sec", ""},
    {75, "7.5 sec", ""}, {-1, "", ""},
};

// Value 2 stands here under two names, and value 3 is both "Last Busy CH" and "Vote", so a value
// alone does not identify a row.
ST_DISPDATA ScanRevertOptions[] = {
    {kScanRevertPri1, "PRI-1", ""},
    {kScanRevertPri2, "PRI-2", ""},
    {kScanRevertChPosition, "CH Position", ""},
    {kScanRevertChPosition, "Start CH", ""},
    {kScanRevertLastBusy, "Last Busy CH", ""},
    {kScanRevertSelect, "Select CH", ""},
    {kScanRevertVote, "Vote", ""},
    {-1, "", ""},
};

// Value 2 has a single name here, which makes this table one row shorter and puts "Vote" at
// position 5 instead of 6.
ST_DISPDATA ScanRevertShortOptions[] = {
    {kScanRevertPri1, "PRI-1", ""},
    {kScanRevertPri2, "PRI-2", ""},
    {kScanRevertChPosition, "CH Posi", ""},
    {kScanRevertLastBusy, "Last Busy", ""},
    {kScanRevertSelect, "Select", ""},
    {kScanRevertVote, "Vote", ""},
    {-1, "", ""},
};

ST_DISPDATA ScanDisplayOptions[] = {
    {kScanDisplayScan, "-SCAN-", ""},
    {kScanDisplayVote, "Vote", ""},
    {kScanDisplayRevertCh, "Revert CH", ""},
    {-1, "", ""},
};

namespace {

int BuildGroupNames(OptionRowWriter writer)
{
    for (int group = 0; group < kGroupCount; ++group) {
        char text[16];
        // Names count from one while values count from zero: value 0 reads "Group01" and value 31
        // "Group32".
        std::snprintf(text, sizeof text, "Group%02d", group + 1);
        writer.Row(group, text);
    }
    return writer.End();
}

// Every slot reads plain "CH"; the channel combo lists the slots under their own labels.
int BuildChannelNames(OptionRowWriter writer)
{
    for (int slot = 0; slot < kGroupSlotCount; ++slot)
        writer.Row(slot, "CH");
    return writer.End();
}

ScanRowsShown AllRows(const ST_DISPDATA* table)
{
    return ScanRowsShown(static_cast<std::size_t>(CountOptionRows(table)), true);
}

// The row must be a position inside the table, as the flag is set without a range check.
ScanRowsShown OnlyRow(const ST_DISPDATA* table, int row)
{
    ScanRowsShown shown(static_cast<std::size_t>(CountOptionRows(table)), false);
    shown[static_cast<std::size_t>(row)] = true;
    return shown;
}

void Hide(ScanRowsShown& shown, int row)
{
    shown[static_cast<std::size_t>(row)] = false;
}

} // namespace

// One element more than the names leaves room for the end row.
ST_DISPDATA ScanGroupNameOptions[kGroupCount + 1];
ST_DISPDATA ScanChannelNameOptions[kGroupSlotCount + 1];
namespace {
// These constants exist so that their initialisers fill the tables at program start. They must
// stay below the arrays, since objects in one source file are initialised in the order of their
// definitions. Static initialisers in other source files cannot rely on the names being there yet.
[[maybe_unused]] const int groupNameRows = BuildGroupNames(OptionRowWriter(ScanGroupNameOptions));
[[maybe_unused]] const int channelNameRows = BuildChannelNames(OptionRowWriter(ScanChannelNameOptions));
} // namespace

std::vector<ST_DISPDATA> ScanResumeTimeOptions()
{
    std::vector<ST_DISPDATA> rows;
    rows.reserve(kScanResumeTimeRows + 1);
    // The value times 25 gives hundredths of a second: 1 becomes 25, shown as "0.25 sec", and 255
    // becomes 6375, shown as "63.75 sec".
    for (int value = 1; value <= kScanResumeTimeRows; ++value)
        rows.push_back({value, FixedPointText(value * 25, 2) + " sec", ""}); // 0.25 sec units
    rows.push_back({-1, "", ""});
    return rows;
}

ScanRadioTraits ReadScanRadioTraits(const Byte* image)
{
    ScanRadioTraits radio;
    radio.voteAvailable = IsFirmwareAtLeast(image, kVoteScanFrom);
    radio.namesChannelPosition = IsPortable(image) && GetDisplayType(image) == 0;
    radio.oneGroupMode = IsOneGroupMode(image);
    radio.hasScanDisplay = !HasNoLcd(image);
    // The stored count is forced into 0 to 32, so users of the traits can take it as a bound for
    // the group records whatever the image holds.
    radio.groupCount = std::clamp(GetMaxGroup(image), 0, kGroupCount);
    return radio;
}

ScanRowsShown ScanTypeRowsShown(const ScanRadioTraits& radio)
{
    ScanRowsShown shown = AllRows(ScanTypeOptions);
    if (!radio.voteAvailable)
        Hide(shown, kScanTypeVoteRow);
    return shown;
}

ScanRowsShown RevertRowsShown(ScanRevertList list, const ScanRadioTraits& radio)
{
    // The short list is the same for every radio; the traits matter only for the basic one.
    if (list == ScanRevertList::Short) {
        ScanRowsShown shown = AllRows(ScanRevertShortOptions);
        Hide(shown, kScanRevertShortVoteRow);
        return shown;
    }
    ScanRowsShown shown = AllRows(ScanRevertOptions);
    // Exactly one of the two names for value 2 is hidden, so the combo never lists that value
    // twice.
    Hide(shown, radio.namesChannelPosition ? kScanRevertStartChRow : kScanRevertChPositionRow);
    Hide(shown, kScanRevertVoteRow);
    if (radio.oneGroupMode)
        Hide(shown, kScanRevertPri2Row);
    return shown;
}

ScanRowsShown ScanDisplayRowsShown(const ScanRadioTraits& radio)
{
    // The flags keep the table's length but are all false, so ShownRows returns just the end row.
    if (!radio.hasScanDisplay)
        return ScanRowsShown(static_cast<std::size_t>(CountOptionRows(ScanDisplayOptions)), false);
    ScanRowsShown shown = AllRows(ScanDisplayOptions);
    Hide(shown, kScanDisplayVoteRow);
    return shown;
}

ScanRowsShown PriCheckTimeRowsShown()
{
    ScanRowsShown shown = AllRows(PriCheckTimeOptions);
    Hide(shown, kPriCheckTimeDisableRow);
    return shown;
}

ScanRowsShown RevertRowsShownInVote(ScanRevertList list)
{
    return list == ScanRevertList::Short ? OnlyRow(ScanRevertShortOptions, kScanRevertShortVoteRow)
                                         : OnlyRow(ScanRevertOptions, kScanRevertVoteRow);
}

ScanRowsShown ScanDisplayRowsShownInVote(const ScanRadioTraits& radio)
{
    // Without a display there is nothing for Vote to force, so the all-false flags from outside
    // Vote serve here too.
    if (!radio.hasScanDisplay)
        return ScanDisplayRowsShown(radio);
    return OnlyRow(ScanDisplayOptions, kScanDisplayVoteRow);
}

ScanRowsShown PriCheckTimeRowsShownInVote()
{
    return OnlyRow(PriCheckTimeOptions, kPriCheckTimeDisableRow);
}

std::vector<ST_DISPDATA> ShownRows(const ST_DISPDATA* table, const ScanRowsShown& shown)
{
    std::vector<ST_DISPDATA> rows;
    // The loop stops at the shorter of the flags and the table. For ScanTypeOptions with the flags
    // true and false it yields "Scan" and the end row. The rows are copies, so texts localised in
    // the table later do not reach a list built earlier.
    for (std::size_t row = 0; row < shown.size() && table[row].value != kOptionTableEnd; ++row)
        if (shown[row])
            rows.push_back(table[row]);
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

ScanTypeChange ClassifyScanTypeChange(int previousType, int newType)
{
    // Any value other than Vote counts as outside it, including no selection. Going from 1 to 2
    // enters Vote, 2 to 1 leaves it, and 2 to 2 is no change, so the Vote rules are not applied
    // twice.
    const bool wasVote = previousType == kScanTypeVote;
    const bool isVote = newType == kScanTypeVote;
    if (isVote == wasVote)
        return ScanTypeChange::None;
    return isVote ? ScanTypeChange::EnterVote : ScanTypeChange::LeaveVote;
}

int ZoneModeForRevert(int revertValue)
{
    switch (revertValue) {
    case kScanRevertPri1:
        return kZoneModePri1;
    case kScanRevertPri2:
        return kZoneModePri2;
    case kScanRevertSelect:
        return kZoneModeSelect;
    // Value 3 lands here both as "Last Busy" and as "Vote", together with value 2 and an empty
    // selection.
    default:
        return kZoneModeDisabled;
    }
}
