#pragma once
// The model of the expert scan grid: one row per group (rows 2 to 33) and the group-scan row (34), one
// column per scan item. It loads the cells from the image, applies the row rules (Vote, the Select CH cells
// that follow the revert choice) and writes back on OK only the cells that the person or a rule they set off
// changed: a cell left alone keeps its stored bytes, whatever they are.
//
// Rows are addressed by their row index a (0-31 the groups, 32 the group-scan row, grid row a + 2). A row is
// valid when it is a group below the group count, or the group-scan row; only valid rows are read or
// written.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/RuleGate.h"
#include "share/GridColumn.h"
#include "zone/ScanGridPainter.h"
#include "zone/ScanOptions.h"

#include <array>
#include <string>
#include <vector>

// The hidden selection combos that carry the Select CH rules for one row at a time: the revert choice puts
// the group combo into its mode, the group choice lists that group's channels. The dialog implements it with
// its combos; the rules stay theirs.
class ScanSelectChCombos {
public:
    virtual ~ScanSelectChCombos() = default;
    virtual void ClearSelections() = 0;
    // Selects the revert text (nothing when it is not offered) and applies its rule; a refused choice warns
    // only when asked and falls back.
    virtual void SelectRevert(const std::string& text, bool warn) = 0;
    // Selects the group text (nothing when not listed) and lists its channels.
    virtual void SelectGroup(const std::string& text) = 0;
    virtual void SelectChannel(const std::string& text) = 0;
    virtual std::string RevertText() const = 0;
    virtual std::string GroupText() const = 0;
    virtual std::string ChannelText() const = 0;
    virtual bool GroupEnabled() const = 0;
    virtual bool ChannelEnabled() const = 0;
    // The rows each combo lists now, ended by the end row.
    virtual std::vector<ST_DISPDATA> GroupRows() const = 0;
    virtual std::vector<ST_DISPDATA> ChannelRows() const = 0;
};

// The choices of the list columns (each ended by the end row) and the full tables that give a cell text its
// stored value; these are laid out as ScanTypeOptions, PriCheckTimeOptions, ScanRevertShortOptions and
// ScanDisplayOptions (the grid's localised copies), which also hold the texts only Vote sets ("Disable",
// "Vote").
struct ScanGridLists {
    std::vector<ST_DISPDATA> scanType;   // "Scan", and "Vote" in Engineer and Manufacture Mode
    std::vector<ST_DISPDATA> priCheck;   // without "Disable"
    std::vector<ST_DISPDATA> revert;     // without "Vote"
    std::vector<ST_DISPDATA> display;    // empty on radios without a display that shows it
    std::vector<ST_DISPDATA> resumeTime; // the grid's own copy
    const ST_DISPDATA* scanTypeTable = nullptr;
    const ST_DISPDATA* priCheckTable = nullptr;
    const ST_DISPDATA* revertTable = nullptr;
    const ST_DISPDATA* displayTable = nullptr;
};

// The access levels whose Scan Type list offers "Vote" (Engineer and Manufacture Mode).
constexpr int kScanGridVoteLevels[] = {1, 2};
// The label of the group-scan row.
constexpr const char* kScanGridGroupScanLabel = "Grp SC";

// What the lists PrepareChoices gives and the Vote rules make of each list column's choices, in words,
// naming the cells of the row they test.
std::vector<ChoiceVariant> ScanGridChoiceVariants();
// When the grid's cells take an entry, in words (the cells Vote fixes, the items the Grp SC row lacks,
// Group Scan with one group); RuleGate::controlId is the column.
std::vector<RuleGate> ScanGridColumnGates();

// The groups the grid shows rows for: the group count item, kept within the 32 records.
int ScanGridGroupCount(const Byte* image);

// The visible rows of a table as a list ended by the end row.
std::vector<ST_DISPDATA> OptionRows(const ST_DISPDATA* table);

// The six tick columns, and whether a column is one.
constexpr int kScanTickColumns[] = {kScanColTalkBack,  kScanColPri1, kScanColPri2,
                                    kScanColGroupScan, kScanColBeep, kScanColEdit};
bool IsScanTickColumn(int column);

// The grid's columns: the label column copies and pastes whole rows; list cells open their drop-down
// list; Enter, Space and a double click flip the tick of every selected row.
extern const GridColumn ScanGridColumnTable[kScanGridCols];

class ScanGridModel {
public:
    ScanGridModel(GridCellSurface& grid, ScanSelectChCombos& combos, ScanGridLists lists, int groupCount);

    // Sets the locks and writes the cells of every valid row from the image.
    void LoadFromImage(const Byte* image);
    // The whole load of an opening dialog: the cells, the paint, the Select CH cells and the Vote rules of
    // the rows stored as Vote; cells whose value has no choice end empty. Nothing counts as changed after.
    void LoadGrid(const Byte* image);
    // Writes the changed cells of the valid rows; an empty cell or a text without a value writes nothing.
    void SaveToImage(Byte* image);

    // The row rules.
    void OnScanTypeChanged(int rowIndex);
    void EnterVote(int rowIndex);
    void LeaveVote(int rowIndex);
    void SyncCombosFromRow(int rowIndex, bool warn);
    void WriteSelectCells(int rowIndex);
    // What follows an edit of the column's cell: Scan Type re-evaluates Vote; the revert and group choices
    // set the Select CH cells again (with warnings).
    void AfterEdit(int rowIndex, int column);

    bool IsValidRow(int rowIndex) const;
    // A valid row's white data cell.
    bool IsEditableCell(int rowIndex, int column) const;
    // The choices the cell offers; for the Select CH cells the combos are synchronised from the row first.
    std::vector<ST_DISPDATA> PrepareChoices(int rowIndex, int column);

    std::string CellText(int rowIndex, int column) const;
    // A person's (or a rule's) change of a cell; it counts as changed only when the text or tick differs.
    void SetCellText(int rowIndex, int column, const std::string& text);
    void SetTick(int rowIndex, int column, bool on);
    bool IsTicked(int rowIndex, int column) const;
    bool IsChanged(int rowIndex, int column) const;
    // The grid's own editor stored a new text into the cell.
    void MarkChanged(int rowIndex, int column);

    int GroupCount() const { return groupCount_; }
    ScanGridPainter& Painter() { return painter_; }
    const ScanGridPainter& Painter() const { return painter_; }
    GridCellSurface& Grid() { return grid_; }
    const ScanGridLists& Lists() const { return lists_; }

private:
    struct Cell {
        int rowIndex;
        int column;
    };
    const ST_DISPDATA* LoadList(int column) const;
    const ST_DISPDATA* SaveTable(int column) const;
    void LoadRow(const Byte* image, int rowIndex);
    void LoadSelectCells(const Byte* image, int rowIndex);
    void SaveRow(Byte* image, int rowIndex);
    void SetCellsWhite(int rowIndex, std::initializer_list<int> columns);
    bool RevertLocked(int rowIndex) const;

    GridCellSurface& grid_;
    ScanSelectChCombos& combos_;
    ScanGridLists lists_;
    int groupCount_;
    ScanGridPainter painter_;
    std::array<int, kScanGridGroupRows> previousType_{};
    std::vector<Cell> invalidCells_;
    std::array<std::array<bool, kScanGridCols>, kScanGridGroupRows + 1> changed_{};
};
