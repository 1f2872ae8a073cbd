#pragma once
// The cells of the 5-Tone Encode grid on the shared system grid machinery: one row per encode entry (0-31)
// with its number, code, TAG, mute mode, six option flags and eight input-digit flags. The rules of each
// cell stay in FiveToneEncodeModel; this class maps the grid's columns onto it.

#include "frame/SystemCellModel.h"
#include "signal/fivetone/FiveToneEncodeModel.h"

extern const GridColumn FiveToneEncodeColumns[tone5enc::kColumnCount];
extern std::vector<SystemCell> FiveToneEncodeUnlistedCells;

class FiveToneEncodeCellModel : public SystemCellModel {
public:
    FiveToneEncodeCellModel();

    std::string GetCellText(int dataRow, int column) override;
    void StoreOptionValue(int dataRow, int column, int value) override;
    std::optional<int> StoreEditText(int dataRow, int column, const std::string& text) override;
    int FilterEditKey(int column, int key) const override;
    bool StepsColumn(int column) const override { return column == tone5enc::kMuteMode; }
    bool TogglesColumn(int column) const override;
    const GridColumnRules* ColumnRules() const override { return &tone5enc::FiveToneEncodeColumnRules(); }
    std::span<const HeaderSpan> HeaderSpans() const override;
    std::span<const KeptNormalisation> KeptNormalisations() const override;
    std::string PasteRefusal(int dataRow, int column, const std::string& text) const override;

    // Whether the grid shows the column on the attached image.
    bool IsColumnShown(int column) const
    {
        return tone5enc::FiveToneEncodeModel(Image()).IsColumnShown(column);
    }
};

// A key typed into a code or TAG editor of the encode or decode grid: kept, changed, or 0 to drop it.
int FilterFiveToneEditKey(bool codeColumn, bool tagColumn, int key);
// The refusal of a pasted code text naming the column, or empty when the text is a code.
std::string FiveToneCodePasteRefusal(const std::string& columnName, const std::string& text);
