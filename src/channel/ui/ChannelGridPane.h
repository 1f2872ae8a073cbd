#pragma once
// The base of the channel grid panes (conventional, LTR group, LTR RF): one grid (control 1063) filling
// the pane, two header rows, one body row per record of the pane's cell model. The grid's column rows decide
// how each column looks and what Space, Enter and a double click do on it, and the grid controller runs
// them, the in-cell editor and the cell copy and paste over the pane's cell rules; the restriction table and
// the View menu's Main Items decide which columns show; every cell is read and written through the model,
// and every edit lands in the image at once. The pane keeps its column widths in its settings section and
// prints in blocks of 52 rows.
//
// A grid built on this base gives its column rows and model, and overrides only what differs: its row
// painting, popups, edit preparation and checks, and its whole-row commands.

#include "channel/ChannelCellModel.h"
#include "channel/MainItems.h"
#include "image/RadioImage.h"
#include "share/GridColumnRestriction.h"
#include "share/PrintableScreen.h"
#include "share/ui/GridController.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PaneInterfaces.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ChannelGridPainter;
class ControlPane;
class CVSFlexGrid;
class PaneHost;
class QKeyEvent;

class RecordClipboard;

// The record commands of a grid: the operations of its record list and the clipboard they fill. Grids differ
// only in whether Insert needs copied records and whether Channel Copy/Paste work on whole rows.
struct GridRecordCommands {
    RecordClipboard& (*clipboard)();
    void (*copy)(int count, const int* rows, const Byte* image);
    void (*paste)(const int* rows, Byte* image, int count);
    void (*cut)(int count, const int* rows, Byte* image);
    void (*insertCopied)(Byte* image, int row);
    void (*insertNew)(Byte* image, int row);
    bool insertNeedsCopies;
    bool rowCopyCommands; // Channel Copy and Channel Paste on the selected rows
};

// The commands of the channel records, which the conventional and the LTR RF grids show and share one
// clipboard for.
GridRecordCommands ChannelRecordCommands(bool insertNeedsCopies, bool rowCopyCommands);

// The channel grids' reading of their column codes: 3 and 4 hide a column, 5 hands it to the grid's rule
// (IsConditionallyHidden), whose gates say when it shows the column.
constexpr GridColumnRules ChannelGridColumnRules(std::span<const GridColumnRestriction> restrictions,
                                                 std::vector<RuleGate> (*ruleGates)() = nullptr,
                                                 std::vector<ChoiceVariant> (*choiceVariants)() = nullptr)
{
    return {restrictions, ColumnCodeSet({3, 4}), ColumnCodeSet({5}), ruleGates, nullptr, choiceVariants};
}

// A row whose channel is not in use takes its List No. (column 0) only (ChannelGridPane::IsCellEnabled): the
// words of each other column of a grid of channel records.
void AddInUseRowGates(std::vector<RuleGate>& gates, int columnCount);

// What makes one grid: its dialog, title, settings section, pane kind, Main Items table, column rows, the
// columns with restriction codes other than 0, the painter it draws with, its record commands, and whether
// Tab in the cell editor ends the edit (else the editor swallows it).
struct ChannelGridDescription {
    int templateId;
    const char* windowTitle;
    const char* settingsSection;
    int paneKind;
    MainItemEntry* mainItems;
    std::span<const GridColumn> columns;
    GridColumnRules columnRules;
    ChannelGridPainter& (*painter)();
    const GridRecordCommands* recordCommands;
    bool tabEndsEdit;
};

class ChannelGridPane : public HPainBaseDlg, public PrintableScreen, public ListPane, private GridCellRules {
public:
    static constexpr int kGridId = 1063;
    static constexpr int kFixedRows = 2;
    static constexpr int kPrintBlockRows = 52;

    ~ChannelGridPane() override;

    void OnInitDialog() override;
    int GetPaneKind() override { return description_.paneKind; }
    void RefreshFromImage() override;
    void MoveToFirstCell() override;
    bool IsRowHeaderSelected() override;
    bool IsPaneCommandEnabled(int commandId) override;
    bool RunPaneCommand(int commandId) override;

    // The column's restriction code for the radio type and access level.
    int GetItemRestriction(int column) const override;
    // Codes 3 and 4 hide a column; code 5 hides it when the grid's own condition holds.
    bool IsItemHidden(int column) const override;
    CVSFlexGrid* ListGrid() override { return grid_; }

    // Repaints the Pri-1 marks after a group member was written; grids without marks have none to paint.
    virtual void RefreshZoneMarks() {}

    void RefreshAllRows();
    void RefreshRow(int row);
    void RepaintSelection();

    // One print block: a caption table when pageStart is set, then the header and up to 52 body rows;
    // *more is set while rows remain for another call.
    std::string GetHtml(const Byte* image, bool* more, bool pageStart) override;
    // A pane printed without one on screen builds its window, hidden, under the print parent.
    void CreateWindowForPrint() override;

    // The zone list shown beside the grid, which "Assign to Current Group" fills; null when none.
    void SetZoneListSource(std::function<HPainBaseDlg*()> source) { zoneListSource_ = std::move(source); }

    CVSFlexGrid& Grid() const { return *grid_; }
    ChannelCellModel& Model() { return *model_; }
    const ChannelCellModel& Model() const { return *model_; }
    int RowCount() const { return model_ != nullptr ? model_->RowCount() : 0; }

protected:
    ChannelGridPane(const ChannelGridDescription& description, Byte* image, PaneHost* host, QWidget* parent);

    // The grid's model over the image, built with every grid build.
    virtual std::unique_ptr<ChannelCellModel> BuildModel() = 0;
    // Code 5: whether the grid's own condition hides the column.
    virtual bool IsConditionallyHidden(int /*column*/) const { return false; }
    // Columns whose pictures are centred besides the tick columns.
    virtual std::vector<int> PictureColumns() const { return {}; }
    // Whether the row's record is in use; a record out of use shows grey text and bold ticks, and only its
    // List No. cell takes actions.
    virtual bool IsRowInUse(int /*row*/) const { return true; }
    // Called before every full refresh, so that column locks that follow the image are decided anew.
    virtual void BeforeFullRefresh() {}
    // The text colour of a refreshed row and its marks (a Pri-1 mark); the base shows the row enabled
    // when it is in use, grey otherwise.
    virtual void PaintRowState(int row);
    // Paints one cell from its text; the base shows the text, and a tick picture in tick columns (bold
    // in a row out of use).
    virtual void PaintCell(int row, int column, const std::string& text);
    // The popup of the cell (the popup action); true when it applied a change.
    virtual bool OpenCellPopup(int /*row*/, int /*column*/) { return false; }
    // The help topic of a column, which F1 on its cells opens and the popups opened from it answer with.
    int ColumnHelpTopic(int column) const;
    // Runs a popup on a copy of the whole image; when the popup says the copy is to be kept, the copy
    // replaces the image. Returns whether it was kept.
    bool RunOnImageCopy(const std::function<bool(RadioImage& copy)>& popup);
    // The ANI popup of a record on a copy of the image; its "ANI Setting" keeps the copy and opens the
    // follow-up dialog of the chosen ANI type (DTMF ANI, or the MDC1200 ANI settings of the call the record
    // names) on a fresh copy, which only that dialog's OK keeps. Returns whether the ANI popup's copy was
    // kept.
    bool RunAniPopup(int row, const std::function<int(Byte* copy)>& aniDialog,
                     const std::function<int()>& mdc1200Call);
    // Stores the text of a finished edit or an accepted paste; the row is refreshed afterwards.
    virtual void WriteEditedText(int row, int column, const std::string& text);
    // Grid-specific preparation of an in-cell edit, after the base checks.
    virtual void PrepareTextEdit(int /*row*/, int /*column*/) {}
    virtual std::vector<ST_DISPDATA> DropDownList(int row, int column) const;
    // A character typed into the editor: the one the cell takes, 0 to drop it.
    virtual int FilterTypedKey(int /*column*/, int key) { return key; }
    // A plain key on a body cell the column rows do not describe; true when it is consumed.
    virtual bool HandleCellKey(int /*row*/, int /*column*/, int /*key*/) { return false; }
    // What a pasted text becomes in a cell that is no tick cell; false refuses it. The base takes a text
    // the model accepts as it is.
    virtual bool PasteValue(int row, int column, const std::string& text, std::string& value);
    // Whether the editor's text may be committed; false keeps the editor open.
    virtual bool AcceptsEditText(int /*row*/, int /*column*/, const std::string& /*text*/) { return true; }
    virtual bool IsPri1CommandEnabled(int /*commandId*/) const { return false; }
    virtual void RunPri1Command(int /*commandId*/) {}

    // The rows a command or a step acts on, as body rows: the selected rows, wherever the current row is
    // (moved by Ctrl with an arrow key, it leaves the selection alone); none when no row is selected.
    std::vector<int> SelectedRows() const;
    int CurrentRow() const;
    // The cell's enable flag, and for any column but List No. a row in use.
    virtual bool IsCellEnabled(int row, int column) const;
    const GridColumn& ColumnOf(int column) const { return columns_[column]; }
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    void AfterRowsChanged();

    // Printing reads the live grid; these are the span-matrix rules of its header.
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
    std::string BuildHtml(const Byte* image) override;
    std::string RenderHeaderRow(const PrintGridView& grid) override;
    // On a page start: the print window, and the caption line "[" + the pane's caption + "]" over the table.
    std::string PrintPageStart(bool pageStart);
    // The table of the body rows given (in order) under the header rows, with the printed columns only.
    std::string RenderPrintTable(std::vector<int> rows);

    // The grid kind's painter, bound to this pane's grid: another pane of the kind (one built for printing)
    // may have taken it since.
    ChannelGridPainter& Painter() const;

    Byte* image_;
    PaneHost* host_;

private:
    // Whole-row commands (copy, paste, cut, insert, new) on the given rows, in grid order, through the grid's
    // record commands; none for a grid without them.
    bool IsRecordCommandEnabled(int commandId) const;
    bool HasRowCopyCommands() const;
    void RunRecordCommand(int commandId, const std::vector<int>& rows);

    void BuildGrid();
    void SetUpHeaders();
    void ApplyHiddenColumns();
    void ConnectPaneEvents();
    // F2 and F4 step the zone, Shift+F9 opens the hex view; true when the key is consumed.
    bool HandlePaneKey(QKeyEvent& event);
    void FinishCellEdit(int row, int column);
    void ShowStoredCellsInZoneList() const;
    bool PasteIntoCell(int row, int column, const std::string& text);
    bool IsColumnPrinted(int column) const;
    void SaveColumnSettings() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The cells' rules, by grid row, for the grid controller: a cell takes edits, actions and pastes while
    // it is enabled; a step writes the model and repaints the row.
    bool IsCellEditable(int row, int column) const override;
    int PrepareEdit(int row, int column, int maxLength) override;
    std::string EditList(int row, int column, const ST_DISPDATA* options) const override;
    int FilterEditKey(int row, int column, int key) override;
    void CommitEdit(int row, int column) override;
    bool StepCell(int row, int column) override;
    bool OpenPopup(int row, int column) override;
    bool OnCellKey(int row, int column, int key) override;
    std::string CopyText(int row, int column) override;
    void PasteText(int row, int column, const std::string& text) override;
    bool ValidateEdit(int row, int column, const std::string& text) override;

    ChannelGridPainter& painter_;
    ChannelGridDescription description_;
    std::span<const GridColumn> columns_;
    ControlPane* controls_;
    CVSFlexGrid* grid_;
    GridController* controller_; // owned by the grid
    std::unique_ptr<ChannelCellModel> model_;
    void StartChannelDrag();
    void AssignToCurrentGroup();
    ZoneListPane* ShownZoneList() const;

    std::function<HPainBaseDlg*()> zoneListSource_;
    bool reselecting_ = false;
    int printBlock_ = 0;
};
