/*
 * Works out which rows of a time combo show after the combo it follows has changed, writing one
 * flag per table row.
 */
#include "signal/fivetone/FiveToneTimeCombos.h"

#include <cstddef>

namespace {
constexpr int kPeriodicStep = 5;
constexpr int kPeriodicRowsShown = 15;
} // namespace

void LimitRowsToLastGap(const ST_DISPDATA* source, int rowCount, int lastGap, std::vector<bool>& visible)
{
    visible.resize(static_cast<std::size_t>(rowCount));
    for (int row = 0; row < rowCount; ++row)
        visible[static_cast<std::size_t>(row)] = source[row].value <= lastGap;
}

void RetargetPeriodicRows(ST_DISPDATA* source, int rowCount, int lockout, std::vector<bool>& visible)
{
    visible.resize(static_cast<std::size_t>(rowCount));
    // A lockout of 30 gives base 6: rows 7 to 21 show and take the values 5 to 75.
    const int base = lockout > 0 ? lockout / kPeriodicStep : 0;
    for (int row = 0; row < rowCount; ++row) {
        bool shown = row == 0; // "Disable" stays, value 0
        if (row > base && row <= base + kPeriodicRowsShown) {
            source[row].value = (row - base) * kPeriodicStep;
            shown = true;
        }
        visible[static_cast<std::size_t>(row)] = shown;
    }
}
