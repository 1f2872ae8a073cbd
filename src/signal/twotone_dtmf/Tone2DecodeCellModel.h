#pragma once
// The cells of the 2-Tone Decode grid: one row per decode entry (0-15) with its number, TAG, two tones,
// call display, AF mute, decode LED pattern and colour, and the alert's mode, repeat count and beep.
//
// Couplings: the LED shows "OFF" for a pattern without a colour and "------" for no pattern (or one without a
// name), and its colour means something only beside a named pattern; the repeat count applies only in the
// "Repeat" alert mode, which the user's choice of it starts from "Endless". The beeps from "H" on are offered
// only on the firmware that has them.

#include "frame/SystemCellModel.h"
#include "signal/twotone_dtmf/Tone2SystemCells.h"

enum Tone2DecodeColumn : int {
    kTone2DecNumber,
    kTone2DecTag,
    kTone2DecFirstTone,
    kTone2DecSecondTone,
    kTone2DecCallDisp,
    kTone2DecAfMute,
    kTone2DecLed,
    kTone2DecLedColor,
    kTone2DecAlertMode,
    kTone2DecAlertRepeat,
    kTone2DecAlertBeep,
    kTone2DecColumnCount
};

extern const GridColumn Tone2DecodeColumns[kTone2DecColumnCount];
// The grid's form: the banner over the entry columns and the headings of fixed rows 1 and 2.
extern const char Tone2DecodeBanner[];
extern const Tone2SystemHeading Tone2DecodeHeadings[kTone2DecColumnCount];
extern std::vector<SystemCell> Tone2DecodeUnlistedCells;

// The alert beep rows offered for the radio of the image: "-" and "A" to "G", or up to "J" on a portable
// from firmware 1.16.02.05 and a mobile from 1.16.02.00.
int Tone2DecodeBeepRowCount(const Byte* image);

// What OK makes of every entry's LED, as the grid shows it: a pattern without a colour is stored as "OFF"
// (pattern 1, no colour), and a pattern without a name (6, 7) as none.
void Tone2DecodeNormaliseLeds(Byte* image);

// TAG and Call Disp are only for radios with a display.
bool Tone2DecodeColumnShown(const Byte* image, int column);
// The column codes and rule gates Tone2DecodeColumnShown goes by.
const GridColumnRules& Tone2DecodeColumnRules();

class Tone2DecodeCellModel : public SystemCellModel {
public:
    Tone2DecodeCellModel();

    std::string GetCellText(int dataRow, int column) override;
    void StoreOptionValue(int dataRow, int column, int value) override;
    std::optional<int> StoreEditText(int dataRow, int column, const std::string& text) override;
    std::optional<int> FindCellValue(int dataRow, int column, const std::string& text) override;
    int OfferedListRows(int dataRow, int column) override;
    int FilterEditKey(int column, int key) const override;
    bool StepsColumn(int column) const override;
    bool TogglesColumn(int) const override { return false; }
    bool IsPopupColumn(int column) const override;
    std::vector<int> ApplyUserEditRules(int dataRow, int column, int value) override;
    int StepOptionCell(int gridRow, int column) override;
    const GridColumnRules* ColumnRules() const override { return &Tone2DecodeColumnRules(); }
    std::span<const HeaderSpan> HeaderSpans() const override;
    std::span<const KeptNormalisation> KeptNormalisations() const override;
};
