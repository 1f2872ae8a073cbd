#pragma once
// The 5-Tone decode list as the decode grid shows and edits it, without a window: 31 decode codes and the
// group entry (flash page 0x0D, 32 bytes from offset 32 x n), 24 columns.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/GridColumnRestriction.h"
#include "signal/fivetone/FiveToneSystemCodes.h"

#include <string>
#include <vector>

namespace tone5dec {

enum Column : int {
    kEntryNumber = 0,
    kCode = 1,
    kTag = 2,
    kTxLed = 3,
    kTranspondCode = 4,
    kDecIdDisp = 5,
    kCallDisp = 6,
    kMuteMode = 7,
    kScan = 8,
    kStun = 9,
    kAutoTx = 10,
    kEmergencyOff = 11,
    kEmergency = 12,
    kPttInhibit = 13,
    kStatusRequest = 14,
    kLedMode = 15,
    kLedColor = 16,
    kAlertMode = 17,
    kAlertRepeat = 18,
    kAlertBeep = 19,
    kFirstAcc = 20, // ACC Control 1 to 4
    kLastAcc = 23,
    kColumnCount = 24,
};

constexpr int kGroupEntry = 31;

// The column codes and rule gates IsColumnShown goes by.
const GridColumnRules& FiveToneDecodeColumnRules();

class FiveToneDecodeModel {
public:
    // `extendedBeeps`: the firmware plays the beeps "H" to "J" (see HasExtendedBeeps).
    FiveToneDecodeModel(Byte* image, bool extendedBeeps) : image_(image), extendedBeeps_(extendedBeeps) {}

    std::string CellText(int column, int entry, bool* unlisted = nullptr) const;
    // The rows the column offers (the beep list ends at "G" without the extended beeps); empty for the
    // entry number, the code and the TAG.
    std::vector<ST_DISPDATA> ColumnList(int column) const;
    // Stores a shown, typed or pasted text; false when nothing was stored (locked cells, texts without a
    // row, code texts that fail CheckFiveToneCodeText).
    bool StoreText(int column, int entry, const std::string& text, bool userEdit);
    // Stores a value picked from ColumnList (the transpond popup).
    bool StoreChoice(int column, int entry, int value);
    bool StepOption(int column, int entry);
    bool ToggleFlag(int column, int entry);

    // The caption of the transpond picker of the entry.
    static std::string TranspondCaption(int entry);

    // The group entry's code, transpond and some flag cells are locked: blank, inert, never stored.
    static bool IsCellEditable(int column, int entry);
    bool IsColumnShown(int column) const;
    // The in-cell drop-down of the Alert Repeat column opens only while the alert mode is "Repeat".
    bool OffersDropDown(int column, int entry) const;

private:
    int Field(int column, int entry) const;
    void SetField(int column, int entry, int value);
    bool StoreValue(int column, int entry, int value, bool userEdit);
    int LedColor(int entry) const;

    Byte* image_;
    bool extendedBeeps_;
};

// Portables from firmware 1.16.2.5 and mobiles from 1.16.2.0 play the beeps "H" to "J".
bool HasExtendedBeeps(const Byte* image);

} // namespace tone5dec
