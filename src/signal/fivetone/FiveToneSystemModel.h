#pragma once
// The 32 5-Tone systems as the system grid shows and edits them, without a window: one row per system
// record (flash page 0x0A, 32 bytes from offset 0x200 + 32 x n), 74 columns. Texts go in and out; every
// store goes straight into the image. The grid view adds the window, the keys and the printing.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/GridColumn.h"
#include "share/GridColumnRestriction.h"

#include <string>
#include <vector>

namespace tone5sys {

// What the typed time columns take: a store keeps a typed time to them, and the grid's column rows carry
// them. A time of 0, or one under the first step, leaves the reset or the delay out.
inline constexpr GridCellEntry kAutoResetTimeEntry{.mode = kEditModeDouble,
                                                   .minValue = 0.5,
                                                   .maxValue = 127.5,
                                                   .step = 0.5,
                                                   .stepRoundsToNearest = true,
                                                   .decimals = 1,
                                                   .unit = "sec",
                                                   .noneText = "Disable",
                                                   .underRangeIsNone = true};
inline constexpr GridCellEntry kAutoTxTimeEntry{
    .mode = kEditModeDecimal, .minValue = 1, .maxValue = 254, .unit = "sec"};
inline constexpr GridCellEntry kMsecEntry{.mode = kEditModeDecimal,
                                          .minValue = 10,
                                          .maxValue = 2550,
                                          .step = 10,
                                          .unit = "msec",
                                          .noneText = "------",
                                          .underRangeIsNone = true};

enum Column : int {
    kSystemNumber = 0,
    kRepeaterTable = 1,
    kRepeaterCode = 2,
    kCallIdTable = 3,
    kCallCode = 4,
    kIdCode = 5,
    kMoniSw = 6,
    kChSw = 7,
    kPttSw = 8,
    kLit = 9,
    kIdFlow = 10,
    kAniTrans = 11,
    kCdComp = 12,
    kSprImp = 13,
    kDuty = 14,
    kBackup = 15,
    kStatusMode = 16,
    kStatusDigit = 17,
    kStatusGap = 18,
    kAutoResetTime = 19,
    kAutoResetBeep = 20,
    kFirstAdvanced = 21, // TAG Disp: the per-system copies of the common settings run to column 42
    kLastGapTone = 30,
    kPeriodicAniTime = 31,
    kAniLockoutPeriod = 32,
    kPeriodicAniTimeBase = kAniLockoutPeriod, // the Periodic ANI Time counts from the lockout period
    kAutoTxTime = 35,
    kFirstMsec = 36, // Lead In Delay to Lead Out Delay, tens of milliseconds
    kLastMsec = 40,
    kLastAdvanced = 42,
    kFirstDecodeCode = 43, // Decode Code 1 to 31
    kLastColumn = 73,
    kColumnCount = 74,
};

// The radio button above the grid that shows the Advanced columns.
inline constexpr const char* kAdvancedSetupText = "Advanced Setup Item";
inline constexpr const char* kStandardSetupText = "Standard Setup Item";

constexpr int kTp40Format = 11;    // forces LIT, ID Flow and Status Mode
constexpr int kTp40IdFlow = 1;     // "Call+ID", what a TP40 system sends
constexpr int kTp40StatusMode = 0; // "------": a TP40 system sends no status
constexpr int kNoCode = 255;       // repeater, call and ID code "--"
constexpr int kAdvancedSetupMode = 2;

bool IsAdvancedColumn(int column);
bool IsDecodeCodeColumn(int column);
bool IsFlagColumn(int column);    // toggled by every key
bool IsSteppedColumn(int column); // stepped to the next option by every key
bool IsTypedColumn(int column);   // a number typed into the text editor
bool IsPopupColumn(int column);   // the format and code pickers
// The column's option table (for columns 1, 3 and 31 the table their record's list is built from); null
// for the system number.
ST_DISPDATA* ColumnOptions(int column);

// Who stores a cell: a person's edit applies the cross-column rules; the save of every shown text on OK
// does not, so an untouched OK only keeps what is shown.
// The column codes, the rule's gates and the Setup buttons' gates FiveToneSystemModel::IsColumnShown and the
// view go by.
const GridColumnRules& FiveToneSystemColumnRules();

enum class StoreOrigin { kEdit, kSave };

class FiveToneSystemModel {
public:
    explicit FiveToneSystemModel(Byte* image) : image_(image) {}

    Byte* Image() const { return image_; }

    // The cell's text. `unlisted` is set when the stored value has no row in the column's list (a full fill
    // shows such a cell blank, and a blank cell stores nothing).
    std::string CellText(int column, int system, bool* unlisted = nullptr) const;
    // The rows a column offers for a system, ended by the end row: the filtered format lists of columns 1
    // and 3, the Periodic ANI list of column 31 built on the system's lockout period, the column's table
    // for the others; empty for a column without a list.
    std::vector<ST_DISPDATA> ColumnList(int column, int system) const;
    // Stores a shown, typed or pasted text; false when it names no row or the column stores nothing.
    bool StoreText(int column, int system, const std::string& text, StoreOrigin origin);
    // Stores a value picked from ColumnList (the popups); false when the list does not hold it or the
    // column's gate is closed.
    bool StoreChoice(int column, int system, int value, StoreOrigin origin = StoreOrigin::kEdit);
    // What a person's store of `value` in the column does to the system's other items; the columns it
    // changed.
    std::vector<int> ApplyEditRules(int column, int system, int value);
    // Space on an option column: the next row of the list, wrapping; false where the column takes no step.
    bool StepOption(int column, int system);
    // Space on a flag column: the other value; false where the column is no flag.
    bool ToggleFlag(int column, int system);
    // The bare number the text editor opens with (Auto Reset Time, Auto TX Time, the millisecond columns).
    std::string EditText(int column, int system) const;

    // The picker of a popup column (1 to 5): its caption, and the position of the shown value in the list
    // (-1 when the list has no such row). False when the column opens no picker for the system.
    bool PopupChoice(int column, int system, std::string& caption, int& currentRow) const;

    // Restriction and model rules; the Advanced columns are shown by the Setup mode, not here.
    bool IsColumnShown(int column) const;
    bool HasRepeaterCode(int system) const;
    bool HasCallOrIdCode(int system) const;
    bool IsAdvancedSetup() const;
    void SetAdvancedSetup(bool advanced);

    // Encode entries (1-32) dropped on a code column from the first target system on; returns the systems
    // written. Decode codes (1-31) dropped on a system switch those codes on; other numbers are skipped.
    int DropEncodeEntries(int column, int firstSystem, const std::vector<int>& entries);
    int DropDecodeCodes(int system, const std::vector<int>& codes);

private:
    int Field(int column, int system) const;
    void SetField(int column, int system, int value);
    bool StoreValue(int column, int system, int value, StoreOrigin origin);
    bool GateOpen(int column, int system) const;
    int ShownValue(int column, int system) const;
    std::vector<ST_DISPDATA> FormatList() const;
    std::vector<ST_DISPDATA> PeriodicAniList(int system) const;
    bool HasStatusGapTime() const;

    Byte* image_;
};

} // namespace tone5sys
