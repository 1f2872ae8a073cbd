#pragma once
// The cells of the 5-Tone System grid on the shared system grid machinery: one row per system (32), 74
// columns. The rules of each cell (formats gated by their codes, the forced displays of a TP40 system, the
// derived Periodic ANI list, drops) stay in FiveToneSystemModel; this class maps the grid's columns onto it.

#include "frame/SystemCellModel.h"
#include "signal/fivetone/FiveToneSystemModel.h"

// The grid's column table, built from the model's column classes and the headings' widths.
std::span<const GridColumn> FiveToneSystemColumns();
extern std::vector<SystemCell> FiveToneSystemUnlistedCells;

class FiveToneSystemCellModel : public SystemCellModel {
public:
    FiveToneSystemCellModel();

    std::string GetCellText(int dataRow, int column) override;
    void StoreOptionValue(int dataRow, int column, int value) override;
    std::optional<int> StoreEditText(int dataRow, int column, const std::string& text) override;
    std::optional<std::string> EditorText(int dataRow, int column) override;
    int FilterEditKey(int column, int key) const override;
    bool StepsColumn(int column) const override { return tone5sys::IsSteppedColumn(column); }
    bool TogglesColumn(int column) const override { return tone5sys::IsFlagColumn(column); }
    bool IsPopupColumn(int column) const override { return tone5sys::IsPopupColumn(column); }
    int StepOptionCell(int gridRow, int column) override;
    std::vector<int> ApplyUserEditRules(int dataRow, int column, int value) override;
    bool DropAt(int gridRow, int column) override;
    const GridColumnRules* ColumnRules() const override { return &tone5sys::FiveToneSystemColumnRules(); }
    std::span<const HeaderSpan> HeaderSpans() const override;
    std::span<const KeptNormalisation> KeptNormalisations() const override;
    const ST_DISPDATA* CellOptions(int dataRow, int column) override;
    std::span<const int> ColumnsPastedLast() const override;

    // The window-free rules on the attached image.
    tone5sys::FiveToneSystemModel Rules() const { return tone5sys::FiveToneSystemModel(Image()); }

private:
    std::vector<ST_DISPDATA> cellOptions_; // the list CellOptions built last
};
