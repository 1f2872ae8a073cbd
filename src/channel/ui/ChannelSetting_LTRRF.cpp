#include "channel/ui/ChannelSetting_LTRRF.h"

#include "channel/LtrRfCells.h"
#include "channel/RecordListOperations.h"
#include "frame/CommandIds.h"
#include "frame/ui/ChannelGridPainter.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/SignalOptionTables.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

namespace {

ChannelGridPainter& LtrRfPainter()
{
    static ChannelGridPainter painter(kLtrRfColumnCount, kChannelCount);
    return painter;
}

// The LTR RF rows are channel records: they share the conventional grid's clipboard.
const GridRecordCommands kLtrRfRecordCommands =
    ChannelRecordCommands(/*insertNeedsCopies=*/true, /*rowCopyCommands=*/false);

std::vector<RuleGate> LtrRfColumnGates()
{
    std::vector<RuleGate> gates;
    AddInUseRowGates(gates, kLtrRfColumnCount);
    return gates;
}

// Every column shows on every radio, so the grid has no restriction codes.
const ChannelGridDescription kChannelSetting_LTRRFGridDescription{
    CChannelSetting_LTRRF::kTemplateId,
    "LTR RF DATA",
    "LTRRF_CHSetting",
    2,
    LtrRfMainItems,
    LtrRfColumnTable(),
    ChannelGridColumnRules({}, &LtrRfColumnGates, &LtrRfChoiceVariants),
    LtrRfPainter,
    &kLtrRfRecordCommands,
    true, // Tab ends the cell edit
};

// The channel records seen through the grid pane's cell model; a value without a row in its table already
// reads as an empty text, so no cell is listed invalid.
class LtrRfCellModel : public ChannelCellModel {
public:
    explicit LtrRfCellModel(Byte* image) : image_(image), rows_(LtrRfRowCount(image)) {}

    std::span<const GridColumn> Columns() const override { return LtrRfColumnTable(); }
    int RowCount() const override { return rows_; }
    std::string CellText(int row, int column) override { return LtrRfCellText(image_, row, column); }
    void SetCellText(int row, int column, const std::string& text) override
    {
        SetLtrRfCellText(image_, row, column, text);
    }
    bool IsValidCellText(int /*row*/, int column, const std::string& text) override
    {
        return IsLtrRfPasteText(column, text);
    }
    void StepCell(int row, int column, const std::string& currentText) override
    {
        StepLtrRfCell(image_, row, column, currentText);
    }
    std::vector<ST_DISPDATA> CellList(int /*row*/, int column) override
    {
        return OptionList(column == kLtrRfSquelch ? LtrRfColumnTable()[column].options : nullptr);
    }

private:
    Byte* image_;
    int rows_;
};

struct LocalizedTable {
    ST_DISPDATA* table;
    int textId;
};
const LocalizedTable kLocalizedTables[] = {
    {BandwidthOptions, 3301},
    {SquelchLevelOptions, 3302},
    {DataPolarityOptions, 3303},
};

} // namespace

CChannelSetting_LTRRF::CChannelSetting_LTRRF(Byte* image, PaneHost* host, QWidget* parent)
    : ChannelGridPane(kChannelSetting_LTRRFGridDescription, image, host, parent)
{
    LocalizeOptionTables();
}

void CChannelSetting_LTRRF::LocalizeOptionTables()
{
    for (const LocalizedTable& row : kLocalizedTables) {
        SaveOriginalTexts(row.table);
        LocalizeTable(row.table, MakeTextId(0, kTemplateId, row.textId));
    }
}

std::unique_ptr<ChannelCellModel> CChannelSetting_LTRRF::BuildModel()
{
    return std::make_unique<LtrRfCellModel>(image_);
}

bool CChannelSetting_LTRRF::IsRowInUse(int row) const
{
    return IsChannelEmpty(row, image_) == 0;
}

// In One Group Mode the groups decide which channels are in use, so List No. is locked in every row.
void CChannelSetting_LTRRF::BeforeFullRefresh()
{
    ChannelGridPainter& painter = Painter();
    if (!IsLtrRfPresenceLocked(image_)) {
        painter.ResetCellFlags();
        return;
    }
    for (int row = 0; row < painter.rowCount; ++row)
        painter.SetCellFlag(row, kLtrRfListNo, 0);
}

int CChannelSetting_LTRRF::FilterTypedKey(int column, int key)
{
    return FilterLtrRfCellKey(column, key);
}
