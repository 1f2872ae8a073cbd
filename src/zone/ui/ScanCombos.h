#pragma once
// The combos that carry the rules between the scan items: the revert choice drives the Select CH group and
// channel, Vote forces the revert, display and Pri Check Time choices and the four scan check boxes, and
// each radio offers only the rows zone/ScanOptions.h decides. The basic scan pages and the expert scan grid
// share them. UI thread only.

#include "platform/ui/DynamicItemChangeComboBox.h"
#include "zone/ScanOptions.h"

#include <array>
#include <functional>

class ControlWindow;
class ZoneListCombo;

// A scan combo: a table, the image it reads the radio from, and rows shown by a rule.
class ScanRuleCombo : public DynamicItemChangeComboBox {
public:
    using DynamicItemChangeComboBox::DynamicItemChangeComboBox;

    // Takes the table with every row visible, hides the rows the combo's rule hides and rebuilds.
    virtual void Attach(const ST_DISPDATA* table, Byte* radioImage);
    // Attach again with the same table: the rule's rows come back, and a value they hide moves to the
    // first offered row.
    void AttachAgain() { Attach(sourceTable, image); }

    // The rows the combo lists now, ended by the end row.
    const ST_DISPDATA* VisibleRows() const { return rows.data(); }

    Byte* image = nullptr;
    ScanRadioTraits radio;

protected:
    // The combo's rule, applied by Attach.
    virtual ScanRowsShown RowsShown() const = 0;
    // Lists exactly the shown rows.
    void ShowRows(const ScanRowsShown& shown);
};

// Scan Revert CH of the basic pages: drives the Select CH pair by the revert choice, and falls back to its
// previous value, then to value 2, when the pair refuses a choice.
class BasicRevertScanCombo : public ScanRuleCombo {
public:
    explicit BasicRevertScanCombo(QWidget* parent = nullptr) : ScanRuleCombo(parent) {}

    bool OnSelectionChanged() override;
    // Offers only "Vote", and applies it.
    void SetVoteOnly();
    // Offers the normal rows again with the fallback value selected, and applies it.
    void Reattach();

    ZoneListCombo* zoneCombo = nullptr; // the page's; set before Attach
    int fallbackValue = kScanRevertFallback;
    int currentValue = kScanRevertFallback;

protected:
    ScanRowsShown RowsShown() const override { return RevertRowsShown(List(), radio); }
    virtual ScanRevertList List() const { return ScanRevertList::Basic; }

private:
    // Puts the pair into the revert value's mode; true when the pair accepts it.
    bool ApplyZoneMode(int revertValue, bool keep);
};

// Scan Revert CH of the expert grid, with the short texts.
class RevertScanCombo : public BasicRevertScanCombo {
public:
    using BasicRevertScanCombo::BasicRevertScanCombo;

protected:
    ScanRevertList List() const override { return ScanRevertList::Short; }
};

class ScanDisplayCombo : public ScanRuleCombo {
public:
    using ScanRuleCombo::ScanRuleCombo;
    void SetVoteOnly() { ShowRows(ScanDisplayRowsShownInVote(radio)); }

protected:
    ScanRowsShown RowsShown() const override { return ScanDisplayRowsShown(radio); }
};

// Pri Check Time.
class ScanDWCombo : public ScanRuleCombo {
public:
    using ScanRuleCombo::ScanRuleCombo;
    void SetVoteOnly() { ShowRows(PriCheckTimeRowsShownInVote()); }

protected:
    ScanRowsShown RowsShown() const override { return PriCheckTimeRowsShown(); }
};

// Scan Type: entering Vote forces the other items, leaving it gives them back.
class ScanTypeCombo : public ScanRuleCombo {
public:
    using ScanRuleCombo::ScanRuleCombo;

    // The check boxes Vote sets, in this order.
    enum VoteCheckBox { kTalkBack, kPri1Scan, kPri2Scan, kGroupScan, kVoteCheckBoxCount };

    void Attach(const ST_DISPDATA* table, Byte* radioImage) override;
    bool OnSelectionChanged() override;
    void EnterVote();
    void LeaveVote();

    int previousType = kScanTypeScan;
    BasicRevertScanCombo* revertCombo = nullptr;
    ScanDisplayCombo* displayCombo = nullptr;
    ScanDWCombo* priCheckTimeCombo = nullptr;
    std::array<ControlWindow*, kVoteCheckBoxCount> checkBoxes{};
    // Whether the page's restrictions let a check box be enabled again on leaving Vote; all may by default.
    std::function<bool(VoteCheckBox box)> mayEnable;

protected:
    ScanRowsShown RowsShown() const override { return ScanTypeRowsShown(radio); }

private:
    void EnableIfAllowed(VoteCheckBox box);
};
