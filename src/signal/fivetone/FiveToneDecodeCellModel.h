#pragma once
// The cells of the 5-Tone Decode grid on the shared system grid machinery: the 31 decode codes and the group
// entry, one row each. The rules of each cell (locked group cells, the LED and alert pairs, the beeps the
// firmware plays) stay in FiveToneDecodeModel; this class maps the grid's columns onto it.

#include "frame/SystemCellModel.h"
#include "signal/fivetone/FiveToneDecodeModel.h"

extern const GridColumn FiveToneDecodeColumns[tone5dec::kColumnCount];
extern std::vector<SystemCell> FiveToneDecodeUnlistedCells;

class FiveToneDecodeCellModel : public SystemCellModel {
public:
    FiveToneDecodeCellModel();

    std::string GetCellText(int dataRow, int column) override;
    void StoreOptionValue(int dataRow, int column, int value) override;
    std::optional<int> StoreEditText(int dataRow, int column, const std::string& text) override;
    int FilterEditKey(int column, int key) const override;
    bool StepsColumn(int column) const override;
    bool TogglesColumn(int column) const override;
    bool IsPopupColumn(int column) const override { return column == tone5dec::kTranspondCode; }
    int StepOptionCell(int gridRow, int column) override;
    int OfferedListRows(int dataRow, int column) override;
    const GridColumnRules* ColumnRules() const override { return &tone5dec::FiveToneDecodeColumnRules(); }
    std::span<const HeaderSpan> HeaderSpans() const override;
    std::span<const KeptNormalisation> KeptNormalisations() const override;
    std::string PasteRefusal(int dataRow, int column, const std::string& text) const override;

    // The window-free rules on the attached image.
    tone5dec::FiveToneDecodeModel Rules() const;
};
