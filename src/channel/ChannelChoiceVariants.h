#pragma once
// The rules that limit a channel or LTR group record's choices by another of its fields, as variants the help
// states: the same rules serve the Channel Detail and the grids, each naming the gating field as its window
// shows it ("Signaling Type", "the row's Signaling Type").

#include "image/RuleGate.h"

#include <string>
#include <vector>

// System No. offers the systems of the record's Signaling Type (each choice of typeOptions but MSK), with the
// option unit's systems in the texts the control shows them in (fullTexts: "0:OFF"), those the unit offers
// where it decides them (the grids), all four where it does not (the Channel Detail).
void AddSignalingSystemVariants(std::vector<ChoiceVariant>& variants, int controlId,
                                const ST_DISPDATA* typeOptions, const std::string& typeField, bool fullTexts,
                                bool unitDecides);
// Power(L) offers the levels the Power(H) level allows.
void AddLowPowerVariants(std::vector<ChoiceVariant>& variants, int controlId, const std::string& highField);
// A radio without the L3 level (IsAusUdMobileKind5) skips it.
void AddWithoutLevelL3Variant(std::vector<ChoiceVariant>& variants, int controlId);
// Announce No. offers the phrase numbers while Announce Type is User, else none.
void AddAnnounceNumberVariants(std::vector<ChoiceVariant>& variants, int controlId,
                               const std::string& typeField);

// What the channel's rules make of the channel grid's choices by the row's other cells.
std::vector<ChoiceVariant> ConvGridChoiceVariants();
