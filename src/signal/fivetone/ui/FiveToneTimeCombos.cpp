/*
 * Passes a choice in one time combo on to the combo it limits. A driver's OnSelectionChanged hands
 * its selected value to its partner, when it has one, and the partner filters its source table
 * into its visible rows before rebuilding its items.
 */
#include "signal/fivetone/ui/FiveToneTimeCombos.h"

#include "signal/fivetone/FiveToneTimeCombos.h"

void LeadInToneGapTimeCombo::LimitToLastGap(int lastGap)
{
    const int current = GetSelectedValue();
    if (current > lastGap)
        for (const ST_DISPDATA* row = rows.data(); row->value != kOptionTableEnd; ++row)
            if (row->value == lastGap) {
                // Moved before ShowRowsUpTo cuts the rows; a last gap with no row of its own
                // leaves the selection alone.
                SelectValue(lastGap);
                break;
            }
    ShowRowsUpTo(lastGap);
}

void LeadInToneGapTimeCombo::ShowRowsUpTo(int lastGap)
{
    LimitRowsToLastGap(sourceTable, rowCount, lastGap, visible);
    RebuildItems();
}

LastGapTimeCombo::LastGapTimeCombo(LeadInToneGapTimeCombo* partnerCombo, QWidget* parent)
    : DynamicItemChangeComboBox(parent), partner(partnerCombo)
{
}

bool LastGapTimeCombo::OnSelectionChanged()
{
    if (partner != nullptr)
        partner->LimitToLastGap(GetSelectedValue());
    return true;
}

void PeriodicANITimeCombo::SetPeriodicTable(ST_DISPDATA* table)
{
    periodicTable_ = table;
    SetItemTable(table);
}

void PeriodicANITimeCombo::FollowLockoutPeriod(int lockout)
{
    // Before SetPeriodicTable has run there is no table to rewrite.
    if (periodicTable_ == nullptr)
        return;
    RetargetPeriodicRows(periodicTable_, rowCount, lockout, visible);
    RebuildItems();
}

ANILockoutPeriodTimeCombo::ANILockoutPeriodTimeCombo(PeriodicANITimeCombo* partnerCombo, QWidget* parent)
    : DynamicItemChangeComboBox(parent), partner(partnerCombo)
{
}

bool ANILockoutPeriodTimeCombo::OnSelectionChanged()
{
    if (partner != nullptr)
        partner->FollowLockoutPeriod(GetSelectedValue());
    return true;
}
