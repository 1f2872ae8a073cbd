#pragma once
// The "LTR RF DATA" pane: the radio-frequency fields of the channel records that LTR trunking uses, one
// grid row per channel. Besides the shared grid mechanics it takes channels in and out of use from the
// List No. column (channel 1 always stays in use; a channel taken out leaves every group), locks that
// column in One Group Mode, and runs the whole-record commands on the channel clipboard it shares with the
// conventional channel grid.

#include "channel/ui/ChannelGridPane.h"

class CChannelSetting_LTRRF : public ChannelGridPane {
public:
    static constexpr int kTemplateId = 173;

    explicit CChannelSetting_LTRRF(Byte* image, PaneHost* host = nullptr, QWidget* parent = nullptr);

protected:
    std::unique_ptr<ChannelCellModel> BuildModel() override;
    bool IsRowInUse(int row) const override;
    void BeforeFullRefresh() override;
    int FilterTypedKey(int column, int key) override;

private:
    void LocalizeOptionTables();
};
