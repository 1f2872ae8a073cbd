#pragma once
// The "LTR Group DATA" pane: the 250 LTR group records of the document's image, one grid row each. Besides
// the shared grid mechanics it checks typed IDs, offers the record's own choice lists, opens the pickers
// of the ID, signalling number and announce number cells, runs the whole-record commands on the LTR group
// clipboard and marks the LTR Pri-1 record in red.

#include "channel/LtrGroupRowSet.h"
#include "channel/ui/ChannelGridPane.h"

#include <functional>

class CChannelSetting_LTRGrp : public ChannelGridPane {
public:
    static constexpr int kTemplateId = 172;
    static constexpr int kIdRangeMessage = 33303; // "Input the ID between 1 to 250"

    explicit CChannelSetting_LTRGrp(Byte* image, PaneHost* host = nullptr, QWidget* parent = nullptr);

    LtrGroupRowSet& Rows() { return static_cast<LtrGroupRowSet&>(Model()); }
    // Repaints the LTR Pri-1 record's row after a group member changed, and the row that held the mark.
    void RefreshZoneMarks() override;

protected:
    std::unique_ptr<ChannelCellModel> BuildModel() override;
    bool IsConditionallyHidden(int column) const override;
    std::vector<int> PictureColumns() const override { return {kLtrColAni}; }
    void PaintRowState(int row) override;
    void PaintCell(int row, int column, const std::string& text) override;
    bool OpenCellPopup(int row, int column) override;
    void PrepareTextEdit(int row, int column) override;
    std::vector<ST_DISPDATA> DropDownList(int row, int column) const override;
    int FilterTypedKey(int column, int key) override { return FilterLtrGroupKey(column, key); }
    bool AcceptsEditText(int row, int column, const std::string& text) override;
    bool IsPri1CommandEnabled(int commandId) const override;
    void RunPri1Command(int commandId) override;

private:
    void LocalizeOptionTables();
    // Shows the picker of the column's cell over the list; on OK with a row chosen, hands that row's value
    // to store.
    bool PickValue(int column, const std::string& caption, const std::vector<ST_DISPDATA>& list,
                   int initialRow, const std::function<void(int value)>& store);
    std::string Caption(const char* first, const char* second) const;
    int Pri1Record() const;
    void RefreshPri1Rows();

    int markedPri1_ = -1; // the row showing the red mark
};
