#pragma once
// The row rules of the 5-Tone time combos that follow another combo: the Lead In Tone Gap Time lists only
// times up to the Last Gap, and the Periodic ANI Time lists the fifteen times after the ANI lockout period,
// each row standing for its time beyond the lockout. Window-free, so the rules are tested on their own.

#include "image/OptionTable.h"

#include <vector>

// Shows the rows whose value is at most the last gap (none when the last gap is -1, no selection).
void LimitRowsToLastGap(const ST_DISPDATA* source, int rowCount, int lastGap, std::vector<bool>& visible);

// Shows "Disable" and the fifteen rows after the lockout period, and rewrites their values to the time
// beyond the lockout (5 to 75 s). A lockout of -1 counts as 0.
void RetargetPeriodicRows(ST_DISPDATA* source, int rowCount, int lockout, std::vector<bool>& visible);
