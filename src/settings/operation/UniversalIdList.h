#pragma once
// The LTR universal ID list without a window: 32 records of two IDs each ("Pri" on the even grid row,
// "Sec" on the odd one), shown as 64 rows of 8 columns. Every cell is a text that maps to the record's
// fields through the column's option list; a stored value with no row in its list shows blank and is
// rewritten with the list's first value when the list's OK stores every cell again.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "share/GridColumn.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

constexpr int kUnivIdFormId = 640;
constexpr int kUnivIdColumnCount = 8;
constexpr int kUnivIdRowCount = 64; // two rows per record
constexpr int kUnivIdIdNumberCount = 250;

enum UnivIdColumn : int {
    kUnivIdColNumber = 0,
    kUnivIdColPriSec = 1,
    kUnivIdColId = 2,
    kUnivIdColTag = 3,
    kUnivIdColHornAlert = 4,
    kUnivIdColLedMode = 5,
    kUnivIdColLedColor = 6,
    kUnivIdColTxInhibit = 7,
};

// One row per column, column 0 first.
extern const GridColumn UnivIdColumnTable[kUnivIdColumnCount];

extern ST_DISPDATA g_ltrUnivIdPriSecList[];
extern ST_DISPDATA
    g_ltrUnivIdNumberList[kUnivIdIdNumberCount + 1]; // 1-250, filled by BuildUniversalIdNumberList
extern ST_DISPDATA g_ltrDecodeLedColorList[];
// Writes the 250 ID rows; returns their number.
int BuildUniversalIdNumberList();

// The mode value that stands for "lit, no colour" (stored as mode 1 with colour 0).
constexpr int kUnivIdLedModeOff = 16;

// The fields of one grid row: one sub-entry of one record.
class LTRUnv_GetSetWrapper {
public:
    LTRUnv_GetSetWrapper(Byte* image, int entry, bool first) : image_(image), entry_(entry), first_(first) {}
    virtual ~LTRUnv_GetSetWrapper() = default;

    int Entry() const { return entry_; }

    int GetIdNumber() const;
    void SetIdNumber(int id);
    int GetHornAlert() const;
    void SetHornAlert(int on);
    // The stored mode, or kUnivIdLedModeOff when a lit mode has no colour.
    int GetLedMode() const;
    // kUnivIdLedModeOff: mode 1 without colour; 1-5: that mode, yellow when it had no colour; 0: off,
    // the colour kept.
    void SetLedMode(int mode);
    int GetLedColor() const;
    // A mode without colour keeps none.
    void SetLedColor(int colour);
    // 1 when ticked; stored inverted.
    int GetTxInhibit() const;
    void SetTxInhibit(int on);
    std::string GetTag() const;
    void SetTag(const std::string& text);

private:
    int Get(const FlashItemDescriptor& field) const;
    void Set(const FlashItemDescriptor& field, int value);
    void StoreLedColor(int colour);

    Byte* image_;
    int entry_;
    bool first_;
};

// A body cell, by body row and column.
struct UnivIdCell {
    int row;
    int column;
};

class UniversalIdGridModel {
public:
    explicit UniversalIdGridModel(Byte* image);

    LTRUnv_GetSetWrapper& Row(int row) { return rows_[row]; }
    int RowCount() const { return static_cast<int>(rows_.size()); }

    // The cell's text; a value without a row in its list gives the list's first text and the cell goes to
    // `invalid` (when given), so the grid shows it blank.
    std::string GetCellText(int column, int row, std::vector<UnivIdCell>* invalid = nullptr);
    // Stores the text's value (the list's first value when no row has that text).
    void SetCellValue(int column, int row, const std::string& text);
    // Stores the option after the text's one in the cell's list (the first after the last, or when the text
    // is none of them).
    void AdvanceCellValue(const std::string& text, int column, int row);
    // Whether a picked or pasted text is one of the cell's choices (columns without a text editor).
    bool IsValidCellText(int column, int row, const std::string& text);
    // A pasted clipboard text as the cell text to store (a TAG as typing it gives); nothing when the cell
    // does not take it.
    std::optional<std::string> PastedCellText(int column, int row, const std::string& clip);
    // The colour choices of a row: follow its mode.
    const ST_DISPDATA* BuildColorList(int row);
    const ST_DISPDATA* ColumnOptions(int column) const { return options_[column]; }

private:
    std::string GetOptionTextTracked(const ST_DISPDATA* list, int value, int column, int row,
                                     std::vector<UnivIdCell>* invalid) const;

    Byte* image_;
    std::vector<LTRUnv_GetSetWrapper> rows_;
    std::array<const ST_DISPDATA*, kUnivIdColumnCount> options_{};
};

// The column's row of the table; null for a column it does not have.
const GridColumn* FindUnivIdColumn(int column);
// The key a cell editor takes: 0 drops it. Digits only for the ID, the tag rule's character for the TAG.
int FilterUniversalIdKey(int column, int key);
// A tick cell copies as "v" or "-"; any other cell as its text.
std::string GetUnivIdCopyText(int column, const std::string& cellText);
// Whether the column is hidden on this radio at the current access level, and whether it is printed.
bool IsUnivIdColumnHidden(const Byte* image, int column);
bool IsUnivIdColumnPrinted(const Byte* image, int column);
