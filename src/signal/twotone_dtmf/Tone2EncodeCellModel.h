#pragma once
// The cells of the 2-Tone Encode grid: one row per encode entry (0-15) with its number, TAG, 1st and 2nd
// tone and SEL flag. The tone cells show the frequency of the user tone their code names and take a tone
// from the tone popup or a pasted frequency; SEL is a flag (0 = on).

#include "frame/SystemCellModel.h"
#include "signal/twotone_dtmf/Tone2SystemCells.h"

enum Tone2EncodeColumn : int {
    kTone2EncNumber,
    kTone2EncTag,
    kTone2EncFirstTone,
    kTone2EncSecondTone,
    kTone2EncSel,
    kTone2EncColumnCount
};

extern const GridColumn Tone2EncodeColumns[kTone2EncColumnCount];
// The grid's form: the banner over the entry columns and the headings of fixed rows 1 and 2.
extern const char Tone2EncodeBanner[];
extern const Tone2SystemHeading Tone2EncodeHeadings[kTone2EncColumnCount];
extern std::vector<SystemCell> Tone2EncodeUnlistedCells;

// TAG is only for radios with a display.
bool Tone2EncodeColumnShown(const Byte* image, int column);
// The column codes and rule gates Tone2EncodeColumnShown goes by.
const GridColumnRules& Tone2EncodeColumnRules();

class Tone2EncodeCellModel : public SystemCellModel {
public:
    Tone2EncodeCellModel();

    std::string GetCellText(int dataRow, int column) override;
    void StoreOptionValue(int dataRow, int column, int value) override;
    std::optional<int> StoreEditText(int dataRow, int column, const std::string& text) override;
    std::optional<int> FindCellValue(int dataRow, int column, const std::string& text) override;
    int FilterEditKey(int column, int key) const override;
    bool StepsColumn(int) const override { return false; }
    bool TogglesColumn(int column) const override { return column == kTone2EncSel; }
    bool IsPopupColumn(int column) const override;
    const GridColumnRules* ColumnRules() const override { return &Tone2EncodeColumnRules(); }
    std::span<const HeaderSpan> HeaderSpans() const override;
};
