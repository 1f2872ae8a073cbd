#pragma once
// The group half of a group-and-channel pair: lists the groups of the image that are in use and drives the
// paired channel combo, which lists the used slots of the chosen group. A selection mode decides which
// groups are offered and whether a channel may be chosen at all; a choice the mode cannot satisfy is refused
// ("No Priority CH!" or "No Active CH!" where the dialog enabled warnings) and leaves both combos disabled
// until the next mode is set. What is listed and refused is decided by the rules of zone/ZoneSelection.h.
//
// The Direct CH pair adds a "Disable" entry to both lists, and its rows share one table of chosen channels
// (owned by the dialog) so that a channel is assigned to one row only. UI thread only.

#include "share/ui/ChListCombo.h"
#include "zone/ZoneSelection.h"

#include <array>
#include <string>

class ZoneListCombo : public DynamicItemChangeComboBox {
public:
    // The channel combo is the dialog's and outlives this one.
    explicit ZoneListCombo(ChListCombo* channelCombo, QWidget* parent = nullptr);

    // Binds both combos to the image and fills them. `groupNames` holds 32 rows whose values are the groups
    // 0-31 in order; it must outlive the combo.
    virtual void Attach(const ST_DISPDATA* groupNames, Byte* image);
    // Packs the listed groups into `items` (and has the channel combo write their slot rows).
    void BuildGroupRows();

    void RebuildItems() override;
    bool OnSelectionChanged() override;

    // With keep the previous group and channel stay selected and no warning is shown (a caller falling back
    // to its previous mode); without it the first listed entries are taken and a refusal warns. True when
    // the resulting selection is accepted.
    bool SetSelectMode(bool keep);
    bool SetPri1Mode(bool keep);
    bool SetPri2Mode(bool keep);
    bool SetFirstGroupMode(bool keep);
    bool SetDisabledMode(bool keep);
    bool Revalidate(bool keep);

    Byte* image = nullptr;
    ChListCombo* channelCombo;
    int groupCount = 0;
    int pri1Group = -1;
    std::array<int, kGroupCount> groupType{};
    std::array<bool, kGroupCount> ltrGroupEmpty{};
    ZoneRowTable items = MakeNotUsedRows();
    const ST_DISPDATA* groupNames = nullptr;
    int mode = kZoneModeSelect;
    bool warningsEnabled = false; // set by the dialog once its values are loaded
    int selectedGroup = 0;
    bool keepChannelSelection = false;

protected:
    bool SetMode(int newMode, bool keep);
    // Hides the "Not Used" rows among the first `rows` rows.
    void HideNotUsedRows(int rows);
};

// The hidden group combo of the expert scan grid: a plain ZoneListCombo.
class ZoneListComboEX : public ZoneListCombo {
public:
    using ZoneListCombo::ZoneListCombo;
};

// Which group slots the rows of one Direct CH dialog have chosen; the dialog owns it and hands it to its
// rows.
struct DirectChUsedChannels {
    std::array<std::array<bool, kGroupSlotCount>, kGroupCount> used{};
    bool IsUsed(int group, int slot) const;
    void Set(int group, int slot, bool on);
};

class ZoneListCombo_DirectCHSpecial : public ZoneListCombo {
public:
    using ZoneListCombo::ZoneListCombo;

    void Attach(const ST_DISPDATA* groupNames, Byte* image) override;
    void RebuildItems() override;

    // The lead row ("Disable"), then the rows of `items`.
    std::array<ST_DISPDATA, kGroupSlotCount + 2> specialItems{};

protected:
    // The row of value 255 that switches the entry off.
    virtual ST_DISPDATA LeadRow() const;
};

class ChListCombo_DirectCHSpecial : public ChListCombo {
public:
    explicit ChListCombo_DirectCHSpecial(DirectChUsedChannels& usedChannels, QWidget* parent = nullptr);
    ~ChListCombo_DirectCHSpecial() override;

    // Offers "Disable" and the group's slots that no other row has chosen (group 255: "Disable" only;
    // -1: nothing). True when anything is offered.
    bool SelectGroup(int zone, bool keep) override;
    bool OnSelectionChanged() override;
    void RebuildItems() override;
    // Entering the combo lists the slots again, as the other rows' choices may have changed.
    bool RefreshChannelList();
    void OnSetFocus() override { RefreshChannelList(); }

    std::array<ST_DISPDATA, kGroupSlotCount + 2> specialItems{};
    int currentGroup = -1;
    int choiceGroup = -1;
    int choiceSlot = -1;

protected:
    // The row of value 255 that switches the entry off.
    virtual ST_DISPDATA LeadRow() const;

private:
    void ReleaseChoice();

    DirectChUsedChannels& usedChannels_;
};

// The pair of the accessory connector's channel switch table: the Direct CH pair, whose lead row reads
// "Not Used" instead of "Disable". Its page owns the table of chosen channels that its 16 rows share, apart
// from any Direct CH dialog's.
class ChListCombo_MobileDsub2Special : public ChListCombo_DirectCHSpecial {
public:
    using ChListCombo_DirectCHSpecial::ChListCombo_DirectCHSpecial;

    // The lead row's text of both combos; the page localises it each time it opens.
    static std::string notUsedText;

protected:
    ST_DISPDATA LeadRow() const override;
};

class ZoneListCombo_MobileDsub2Special : public ZoneListCombo_DirectCHSpecial {
public:
    using ZoneListCombo_DirectCHSpecial::ZoneListCombo_DirectCHSpecial;

protected:
    ST_DISPDATA LeadRow() const override;
};
