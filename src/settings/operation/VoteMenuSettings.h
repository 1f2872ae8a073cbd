#pragma once
// The Vote Menu page's controls, tables and rules, without a window: the two RSSI thresholds, the re-vote
// timing and the voting options of the radio's receiver voting.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"

#include <span>

enum VoteMenuControls : int {
    kIdcFastVoteRssi = 2101,
    kIdcVoteScanStartRssi = 2102,
    kIdcReVoteResumeTime = 2103,
    kIdcForcedReVoteTime = 2104,
    kIdcReVoteAfterTx = 2105,
    kIdcVotingWithoutCtcss = 2106,
    kIdcVoteDisplay = 2107,
    kIdcVoteLet = 2301,
    kIdcFastVoteRssiLabel = 2001,
    kIdcVoteScanStartRssiLabel = 2002,
    kIdcReVoteResumeTimeLabel = 2003,
    kIdcForcedReVoteTimeLabel = 2004,
    kIdcVoteLetLabel = 2005,
    kIdcVoteDisplayLabel = 2007,
    kIdcReVoteAfterTxLabel = 2008,
    kIdcVotingWithoutCtcssLabel = 2009,
    kIdcVoteLetUnit = 3101,
    kIdcRssiGroup = 3202,
    kIdcReVoteGroup = 3203,
    kIdcVoteOptionsGroup = 3204,
};

constexpr int kVoteMenuFormId = 371;
constexpr const char* kVoteMenuSection = "VoteMenu";
constexpr int kVoteLetStep = 10; // the radio keeps LET in 10 ms

// Filled by BuildVoteMenuTables each time the page opens, so each localisation pass starts from the
// built-in texts.
extern ST_DISPDATA VoteFastRssiOptions[72];
extern ST_DISPDATA VoteScanStartRssiOptions[72];
extern ST_DISPDATA VoteQuarterSecondOptions[257];
extern ST_DISPDATA VoteSecondOptions[257];
extern ST_DISPDATA VoteReVoteAfterTxOptions[];
extern ST_DISPDATA VoteWithoutCtcssOptions[];
extern ST_DISPDATA VoteDisplayOptions[];
void BuildVoteMenuTables();

std::span<const ControlBinding> VoteMenuBindings();
extern const EditFieldDescriptor VoteMenuEditTable[1];
// The whole table (restrictions), and its three printed sections in order.
extern const RestrictionEntry VoteMenuRestrictionTable[];
extern const RestrictionEntry VoteMenuRssiSection[];
extern const RestrictionEntry VoteMenuReVoteSection[];
extern const RestrictionEntry VoteMenuOptionsSection[];
