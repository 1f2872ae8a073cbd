#pragma once
// The MDC1200 call list as cell texts: 128 calls in rows 2-129, each with its type, ID, ID Status, TAG,
// ACK Exp, ring tone and the sixteen systems it belongs to (every flag stored inverted: 0 means set). The
// grid is the only store of the edited values between the load and OK. The Call ID follows its call type:
// "ALL Call" is FFFF and cannot be edited, a Group ID starts with E, and an ID outside its type's range is
// shown red but stored all the same.
//
// Rows and columns are grid rows and columns; a "call" argument is the index 0-127.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "signal/mdc1200/Mdc1200SystemGrid.h"

#include <array>
#include <string>
#include <vector>

constexpr int kMdc1200CallFixedRows = 2;
constexpr int kMdc1200CallRows = kMdc1200CallFixedRows + 128;
constexpr int kMdc1200CallCols = 23;
constexpr int kMdc1200CallFirstRow = kMdc1200CallFixedRows;
constexpr int kMdc1200CallLastRow = kMdc1200CallRows - 1;

constexpr int Mdc1200CallRow(int call)
{
    return call + kMdc1200CallFirstRow;
}

enum Mdc1200CallColumn : int {
    kCallColNumber = 0,
    kCallColType = 1,
    kCallColId = 2,
    kCallColIdStatus = 3,
    kCallColTag = 4,
    kCallColAckExp = 5,
    kCallColRingTone = 6,
    kCallColFirstSystem = 7, // system s (1-16) in column s + 6
    kCallColLastSystem = 22,
};

constexpr int kCallIdBlack = 0x000000;
constexpr int kCallIdRed = 0x0000FF;

// The grid's columns.
extern const GridColumn kCallGridColumns[kMdc1200CallCols];

// The option tables (localised in place by the dialog): call types 0 "Individual", 1 "Group",
// 2 "ALL Call"; ring tones 0 "-", 1-7 "A"-"G"; the caption "Sys" of the one system column of Basic.
ST_DISPDATA* Mdc1200CallTypeOptions();
ST_DISPDATA* Mdc1200RingToneOptions();
ST_DISPDATA* Mdc1200SystemCaptionOptions();

// TAG needs a display; systems 2-16 are shown only in the Expert setup type.
bool IsCallColumnShown(int column, const Byte* image, int mdc1200SetupType);
// The column codes and rule gates IsCallColumnShown goes by.
const GridColumnRules& Mdc1200CallColumnRules();

class MDC1200CallGrid : public Mdc1200GridCells {
public:
    // Paints rows 2-129, columns 1 to the last, editable. The comparison texts are the call types' rows 1
    // and 2 as the table holds them now.
    explicit MDC1200CallGrid(GridCellSurface& grid);

    // Fills rows 2-129; a type without a row ends blank.
    void LoadFromImage(const Byte* image);
    void WriteToImage(Byte* image) const override;

    // The ID cell editable or grey by the type, then its text formatted and coloured.
    void ApplyCallType(int call, int typeValue);
    void FormatCallId(int typeValue, int call);

    bool IsCellEditable(int row, int column) const;
    bool ToggleTickCell(int call, int column);
    // Before the Call ID is edited: a Group ID loses its E; the editor's maximum length (3 or 4).
    int PrepareCallIdEdit(int row);

    int FilterEditKey(int row, int column, int key) const override;
    void AfterEdit(int row, int column) override;
    bool PasteCellText(int row, int column, const std::string& text) override;
    bool IsTickColumn(int column) const override;

    const std::vector<std::pair<int, int>>& InvalidCells() const { return invalidCells_; }

private:
    std::string Text(int call, int column) const;
    int TypeValueOfRow(int call) const;

    std::string groupText_;
    std::string allCallText_;
    std::vector<std::pair<int, int>> invalidCells_;
    std::array<std::string, 128> loadedTags_{};
};
