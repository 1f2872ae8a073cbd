/*
 * Supplies the data that lets the Vote Menu page run from tables: option lists, bindings that tie
 * each control to its getter and setter in the image, and restriction rows by radio type and
 * access level. BuildVoteMenuTables has to run before the RSSI and time lists are used, as they
 * start out empty; the other lists are complete from the start. The bindings only point at the
 * lists, so they may be fetched before or after that. The restriction rows are written once as
 * macros and expanded into both the full table and its printed sections.
 */
#include "settings/operation/VoteMenuSettings.h"

#include "image/FlashPage1Items.h"

#include <cstdio>
#include <string>

namespace {

// Values 0 to 70, so the last row is 70 - 120 = -50 dBm. With the end row this fills the 72
// elements of each RSSI table exactly; a change here must change those sizes too.
constexpr int kRssiRows = 71; // -120 dBm to -50 dBm
constexpr int kRssiFloorDbm = -120;
// One row for each value a byte can hold, 0 to 255; the end row makes the 257 elements of the time
// tables.
constexpr int kByteRows = 256;

// The conversion in the format must fit the argument's type: an int for %d, a double for %4.2f.
// Text beyond 31 characters is cut off.
std::string Format(const char* format, auto value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void BuildRssiTable(ST_DISPDATA* table)
{
    for (int v = 0; v < kRssiRows; ++v)
        table[v] = {v, Format("%d dBm", v + kRssiFloorDbm), {}};
    // The end row goes at index 71, so the table passed in must have at least 72 elements.
    table[kRssiRows] = {kOptionTableEnd, {}, {}};
}

// Codes per radio type (KR-611, KR-614, KR-619, KR-6100, KR-6200) x access level.
constexpr std::uint8_t kVoteMenuSettingsFree[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
// The first three codes are the first radio type at its three access levels; the other four types
// have code 0 throughout.
constexpr std::uint8_t kNotOnKr611[] = {6, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

// Built when the dialog opens; until then each is an empty list with its end row.
ST_DISPDATA VoteFastRssiOptions[72] = {{kOptionTableEnd, {}, {}}};
ST_DISPDATA VoteScanStartRssiOptions[72] = {{kOptionTableEnd, {}, {}}};
ST_DISPDATA VoteQuarterSecondOptions[257] = {{kOptionTableEnd, {}, {}}};
ST_DISPDATA VoteSecondOptions[257] = {{kOptionTableEnd, {}, {}}};
// The stored value is inverted: 0 means enabled, here and in the list below.
ST_DISPDATA VoteReVoteAfterTxOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
ST_DISPDATA VoteWithoutCtcssOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
ST_DISPDATA VoteDisplayOptions[] = {
    {0, "Group TAG", {}},
    {1, "CH TAG", {}},
    {2, "Channel ON PTT", {}},
    {-1, {}, {}},
};

void BuildVoteMenuTables()
{
    BuildRssiTable(VoteFastRssiOptions);
    BuildRssiTable(VoteScanStartRssiOptions);
    // Row 0 is written apart from the loop, which would show it as "0.00 sec".
    VoteQuarterSecondOptions[0] = {0, "0 sec", {}};
    // Each step is a quarter second: value 1 reads "0.25 sec", 6 reads "1.50 sec" and 255 reads
    // "63.75 sec".
    for (int v = 1; v < kByteRows; ++v)
        VoteQuarterSecondOptions[v] = {v, Format("%4.2f sec", v * 0.25), {}};
    VoteQuarterSecondOptions[kByteRows] = {kOptionTableEnd, {}, {}};
    for (int v = 0; v < kByteRows; ++v)
        VoteSecondOptions[v] = {v, Format("%d sec", v), {}};
    VoteSecondOptions[kByteRows] = {kOptionTableEnd, {}, {}};
}

// The limits are in the unit shown, not the stored one: 2550 is 255 steps of kVoteLetStep. Four
// characters are just enough for the largest value.
const EditFieldDescriptor VoteMenuEditTable[1] = {
    {.controlId = kIdcVoteLet,
     .maxLength = 4,
     .minValue = 0,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kVoteLetStep},
};

std::span<const ControlBinding> VoteMenuBindings()
{
    // Static, because the returned span only points at the rows and must stay valid after the
    // call. LET is the one typed field, with an edit descriptor and a scale; the others are combos
    // with an option list.
    static const ControlBinding rows[] = {
        {.controlId = kIdcVoteLet,
         .edit = &VoteMenuEditTable[0],
         .get = &GetVoteLetTime,
         .set = &SetVoteLetTime,
         .scale = kVoteLetStep},
        {.controlId = kIdcFastVoteRssi,
         .options = VoteFastRssiOptions,
         .get = &GetFastVoteRssiLevel,
         .set = &SetFastVoteRssiLevel},
        {.controlId = kIdcVoteScanStartRssi,
         .options = VoteScanStartRssiOptions,
         .get = &GetVoteScanStartRssiLevel,
         .set = &SetVoteScanStartRssiLevel},
        {.controlId = kIdcReVoteResumeTime,
         .options = VoteQuarterSecondOptions,
         .get = &GetReVoteResumeTime,
         .set = &SetReVoteResumeTime},
        {.controlId = kIdcForcedReVoteTime,
         .options = VoteSecondOptions,
         .get = &GetForcedReVoteTime,
         .set = &SetForcedReVoteTime},
        {.controlId = kIdcReVoteAfterTx,
         .options = VoteReVoteAfterTxOptions,
         .get = &GetReVoteAfterTx,
         .set = &SetReVoteAfterTx},
        {.controlId = kIdcVotingWithoutCtcss,
         .options = VoteWithoutCtcssOptions,
         .get = &GetVotingWithoutCtcss,
         .set = &SetVotingWithoutCtcss},
        {.controlId = kIdcVoteDisplay,
         .options = VoteDisplayOptions,
         .get = &GetVoteDisplay,
         .set = &SetVoteDisplay},
    };
    return rows;
}

// Expands to rows separated by commas with none at the end, so the table using it adds the comma.
// Labels carry 0 and the controls that hold a value carry 1.
#define VOTE_RSSI_ROWS                                                                                       \
    {kIdcFastVoteRssiLabel, 0, kVoteMenuSettingsFree}, {kIdcFastVoteRssi, 1, kVoteMenuSettingsFree},         \
        {kIdcVoteScanStartRssiLabel, 0, kVoteMenuSettingsFree},                                              \
    {                                                                                                        \
        kIdcVoteScanStartRssi, 1, kVoteMenuSettingsFree                                                      \
    }
// LET takes three rows, as its unit text is a control of its own and is marked 0 like a label.
#define VOTE_REVOTE_ROWS                                                                                     \
    {kIdcReVoteResumeTimeLabel, 0, kVoteMenuSettingsFree}, {kIdcReVoteResumeTime, 1, kVoteMenuSettingsFree}, \
        {kIdcForcedReVoteTimeLabel, 0, kVoteMenuSettingsFree},                                               \
        {kIdcForcedReVoteTime, 1, kVoteMenuSettingsFree}, {kIdcVoteLetLabel, 0, kVoteMenuSettingsFree},      \
        {kIdcVoteLet, 1, kVoteMenuSettingsFree},                                                             \
    {                                                                                                        \
        kIdcVoteLetUnit, 0, kVoteMenuSettingsFree                                                            \
    }
// The vote display's label and combo use the same codes, so the restriction treats both alike;
// change them together.
#define VOTE_OPTIONS_ROWS                                                                                    \
    {kIdcReVoteAfterTxLabel, 0, kVoteMenuSettingsFree}, {kIdcReVoteAfterTx, 1, kVoteMenuSettingsFree},       \
        {kIdcVotingWithoutCtcssLabel, 0, kVoteMenuSettingsFree},                                             \
        {kIdcVotingWithoutCtcss, 1, kVoteMenuSettingsFree}, {kIdcVoteDisplayLabel, 0, kNotOnKr611},          \
    {                                                                                                        \
        kIdcVoteDisplay, 1, kNotOnKr611                                                                      \
    }

// The sections stand here in the same order as the printed tables below. A row added to a macro
// reaches both places, while one added directly here would be missing from the printed sections.
const RestrictionEntry VoteMenuRestrictionTable[] = {
    VOTE_RSSI_ROWS, VOTE_REVOTE_ROWS, VOTE_OPTIONS_ROWS, {kRestrictionTableEnd, 0, nullptr}};
// Each section needs its own end row, since the macros don't contain one.
const RestrictionEntry VoteMenuRssiSection[] = {VOTE_RSSI_ROWS, {kRestrictionTableEnd, 0, nullptr}};
const RestrictionEntry VoteMenuReVoteSection[] = {VOTE_REVOTE_ROWS, {kRestrictionTableEnd, 0, nullptr}};
const RestrictionEntry VoteMenuOptionsSection[] = {VOTE_OPTIONS_ROWS, {kRestrictionTableEnd, 0, nullptr}};
