#pragma once
// The expert scan grid's Select CH combos: never shown, they carry the group and channel rules for the row
// being edited. The revert choice puts the group combo into the mode that choice needs (PRI-1 and PRI-2 name
// their priority channel, Select CH lets the person choose, anything else needs no channel); a mode the
// radio cannot satisfy is refused (with a warning where asked) and the choice falls back to the previous
// accepted one, or to the fallback value that needs no channel. UI thread only.

#include "zone/ScanGridModel.h"
#include "zone/ui/ZoneListCombo.h"

#include <vector>

class QWidget;

class ScanHiddenCombos : public ScanSelectChCombos {
public:
    // `revertRows` are the grid's revert choices and `groupNames` the 32 group names; both outlive this.
    ScanHiddenCombos(QWidget* parent, Byte* image, const ST_DISPDATA* revertRows,
                     const ST_DISPDATA* groupNames);
    ~ScanHiddenCombos() override;

    void ClearSelections() override;
    void SelectRevert(const std::string& text, bool warn) override;
    void SelectGroup(const std::string& text) override;
    void SelectChannel(const std::string& text) override;
    std::string RevertText() const override;
    std::string GroupText() const override;
    std::string ChannelText() const override;
    bool GroupEnabled() const override;
    bool ChannelEnabled() const override;
    std::vector<ST_DISPDATA> GroupRows() const override;
    std::vector<ST_DISPDATA> ChannelRows() const override;

private:
    bool ApplyRevert(int value, bool keep);

    const ST_DISPDATA* revertRows_;
    ChListCombo* channel_;
    ZoneListComboEX* group_;
    int selectedRevert_ = -1;
    int currentRevert_ = kScanRevertFallback;
};
