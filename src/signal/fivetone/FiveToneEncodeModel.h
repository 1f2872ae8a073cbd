#pragma once
// The 32 5-Tone encode entries as the encode grid shows and edits them, without a window: one row per
// entry (flash page 0x0D, 32 bytes from offset 0x400 + 32 x n), 18 columns.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/GridColumnRestriction.h"
#include "signal/fivetone/FiveToneSystemCodes.h"

#include <string>

namespace tone5enc {

enum Column : int {
    kEntryNumber = 0,
    kCode = 1,
    kTag = 2,
    kMuteMode = 3,
    kFirstFlag = 4, // Ext 1st, Sel, Over Wrt, Trans Dec, Trans Beep, Grp Dgt
    kSelect = 5,
    kLastFlag = 9,
    kFirstInputDigit = 10, // Input Digit 1 to 8
    kLastInputDigit = 17,
    kColumnCount = 18,
};

// The column codes and rule gates IsColumnShown goes by.
const GridColumnRules& FiveToneEncodeColumnRules();

class FiveToneEncodeModel {
public:
    explicit FiveToneEncodeModel(Byte* image) : image_(image) {}

    std::string CellText(int column, int entry, bool* unlisted = nullptr) const;
    // The column's option or flag table; null for the entry number, the code and the TAG.
    const ST_DISPDATA* Options(int column) const;
    // Stores a shown, typed or pasted text. A code text must pass CheckFiveToneCodeText; an option text
    // must name a row. Returns false when nothing was stored.
    bool StoreText(int column, int entry, const std::string& text);
    bool StepOption(int column, int entry);
    bool ToggleFlag(int column, int entry);
    bool IsColumnShown(int column) const;
    // Writes an option or flag value of the column (mute mode, flags, input digits).
    void SetField(int column, int entry, int value);

private:
    int Field(int column, int entry) const;

    Byte* image_;
};

} // namespace tone5enc
