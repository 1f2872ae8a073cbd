#pragma once
// The 5-Tone Common dialog's dependent time combos: the Last Gap (page 2) limits the Lead In Tone Gap Time
// (page 1) to times no longer than itself, and the ANI Lockout Period Time (page 3) re-targets the Periodic
// ANI Time to the fifteen times after the lockout. A driver acts when the person picks a row; loading acts
// through the followers' own calls, so the stored values are shown among the rows the followers hold.

#include "platform/ui/DynamicItemChangeComboBox.h"

class LeadInToneGapTimeCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // The person's new Last Gap: a longer selection moves to the last gap, then only rows up to it stay.
    void LimitToLastGap(int lastGap);
    // The rows up to the last gap only, the selection left to the caller (loading).
    void ShowRowsUpTo(int lastGap);
    // The rows the combo lists, in list order, then end rows.
    const ST_DISPDATA* WorkingRows() const { return rows.data(); }
};

class LastGapTimeCombo : public DynamicItemChangeComboBox {
public:
    explicit LastGapTimeCombo(LeadInToneGapTimeCombo* partner, QWidget* parent = nullptr);

    bool OnSelectionChanged() override;
    const ST_DISPDATA* WorkingRows() const { return rows.data(); }

    LeadInToneGapTimeCombo* partner; // not owned
};

class PeriodicANITimeCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // The periodic table, whose values the lockout rule rewrites.
    void SetPeriodicTable(ST_DISPDATA* table);
    // Lists "Disable" and the fifteen times after the lockout, each storing its time beyond the lockout.
    void FollowLockoutPeriod(int lockout);
    const ST_DISPDATA* WorkingRows() const { return rows.data(); }

private:
    ST_DISPDATA* periodicTable_ = nullptr;
};

class ANILockoutPeriodTimeCombo : public DynamicItemChangeComboBox {
public:
    explicit ANILockoutPeriodTimeCombo(PeriodicANITimeCombo* partner, QWidget* parent = nullptr);

    bool OnSelectionChanged() override;
    const ST_DISPDATA* WorkingRows() const { return rows.data(); }

    PeriodicANITimeCombo* partner; // not owned
};
