#pragma once
// Option tables of the combos of the LTR system information page. Writable and shared like every option
// table (see image/SharedOptionTables.h); the texts are the page's language keys.

#include "image/OptionTable.h"

extern ST_DISPDATA LtrAreaCodeOptions[];
extern ST_DISPDATA LtrTxTimeoutOptions[]; // steps of 30 seconds; 0 disables the timer
extern ST_DISPDATA LtrTotPenaltyOptions[];
extern ST_DISPDATA LtrTotReleaseOptions[];
extern ST_DISPDATA LtrTxPowerHighOptions[]; // "-" (4) first
extern ST_DISPDATA LtrTxPowerLowOptions[];
