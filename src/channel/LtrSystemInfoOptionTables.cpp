/*
 * Fixed rows for six combos, each pairing a stored value with its text and each table closed by a
 * row of value -1.
 */
#include "channel/LtrSystemInfoOptionTables.h"

ST_DISPDATA LtrAreaCodeOptions[] = {{0, "0", ""}, {1, "1", ""}, {-1, "", ""}};

// Value n stands for n x 0.5 min: 5 is 2.5 min and 15 is 7.5 min.
ST_DISPDATA LtrTxTimeoutOptions[] = {
    {0, "Disable", ""},  {1, "0.5 min", ""},  {2, "1.0 min", ""},  {3, "1.5 min", ""},  {4, "2.0 min", ""},
    {5, "2.5 min", ""},  {6, "3.0 min", ""},  {7, "3.5 min", ""},  {8, "4.0 min", ""},  {9, "4.5 min", ""},
    {10, "5.0 min", ""}, {11, "5.5 min", ""}, {12, "6.0 min", ""}, {13, "6.5 min", ""}, {14, "7.0 min", ""},
    {15, "7.5 min", ""}, {-1, "", ""},
};

ST_DISPDATA LtrTotPenaltyOptions[] = {
    {0, "0 sec", ""}, {1, "6 sec", ""}, {2, "20 sec", ""}, {3, "60 sec", ""}, {-1, "", ""}};
ST_DISPDATA LtrTotReleaseOptions[] = {
    {0, "0 sec", ""}, {1, "2 sec", ""}, {2, "3 sec", ""}, {3, "5 sec", ""}, {-1, "", ""}};

// Row position and value differ here: the first row holds 4, the second 0.
ST_DISPDATA LtrTxPowerHighOptions[] = {
    {4, "-", ""}, {0, "High", ""}, {1, "L3", ""}, {2, "L2", ""}, {3, "L1", ""}, {-1, "", ""},
};
ST_DISPDATA LtrTxPowerLowOptions[] = {
    {0, "High", ""}, {1, "L3", ""}, {2, "L2", ""}, {3, "L1", ""}, {-1, "", ""}};
