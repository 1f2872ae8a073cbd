#pragma once
// The conventional channel grid pane: one row per channel slot of the document's image, 36 columns of
// channel fields. Every edit - a typed or picked cell, a cycled value, a pasted text, a whole-row command -
// lands in the image at once. Column groups can be hidden from the View menu, columns the radio lacks are
// hidden by the restriction table, and the column widths are kept in the settings. Printed, the pane is its
// grid of present channels without the hidden columns.

#include "channel/ChannelRowSet.h"
#include "image/RadioImage.h"
#include "share/PrintableScreen.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/PaneInterfaces.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChannelGridPainter;
class ControlPane;
class CVSFlexGrid;
class PaneHost;
class QKeyEvent;

class ChannelList : public HPainBaseDlg, public PrintableScreen, public ListPane {
public:
    static constexpr int kTemplateId = 134;
    static constexpr int kGridId = 1063;
    static constexpr int kFixedRows = 2;

    // The image is the document's, edited in place; the host may be null (a pane on its own).
    explicit ChannelList(Byte* image, PaneHost* host = nullptr, QWidget* parent = nullptr);
    ~ChannelList() override;

    void OnInitDialog() override;
    int GetPaneKind() override { return 1; }
    void RefreshFromImage() override;

    void MoveToFirstCell() override;
    bool IsRowHeaderSelected() override;
    bool IsPaneCommandEnabled(int commandId) override;
    bool RunPaneCommand(int commandId) override;
    CVSFlexGrid* ListGrid() override { return grid_; }
    // The column groups the View menu shows and hides.
    void AppendItemMenu(QMenu* menu) override;

    // The column's restriction code for the radio type and access level.
    int GetItemRestriction(int column) const override;
    // Hidden by the restriction code, or by the pane's own condition behind code 5.
    bool IsItemHidden(int column) const override;
    // Shown in the grid and not hidden by the restriction code.
    bool IsColumnPrintable(int column) const;
    // Shows or hides each column as its Main Items flag and the restrictions say.
    void ApplyHiddenColumns();

    void RepaintAllRows();
    void RepaintRow(int channel);
    void RepaintSelection();
    // Repaints the row of the Pri-1 channel (and the one that held the mark before).
    void RefreshZoneMarks();

    CVSFlexGrid& Grid() const { return *grid_; }
    ChannelRowSet& Rows() { return *rows_; }
    int ChannelCount() const { return channelCount_; }
    // Space, a double click or Enter on the current cell.
    void RunCellAction(int trigger);
    // Action 6 of the column on the channel's cell.
    void OpenCellPopup(int channel, int column);

    enum Trigger : int { kTriggerSpace, kTriggerDoubleClick, kTriggerEnter };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Printing: the pane is created hidden under the print parent; the fragment is built anew on every
    // call, as the image may have changed since the last.
    void CreateWindowForPrint() override;
    std::string& GetHtmlCache() override;
    bool& GetHtmlCacheValid() override;
    std::string BuildHtml(const Byte* image) override;
    // The two header rows merged as on screen: equal neighbouring upper texts share one cell, and a
    // column whose two texts are equal spans both rows.
    std::string RenderHeaderRow(const PrintGridView& grid) override;

private:
    void BuildGrid();
    void SetUpHeaders();
    void ConnectGridEvents();
    void RepaintRowState(int channel);
    bool IsCellEditable(int channel, int column) const;
    bool HandleGridKey(QKeyEvent& event);
    void CycleSelected(int column);
    std::vector<int> SelectedChannels() const;
    int CurrentChannel() const;

    // In-cell editing.
    bool PrepareCellEdit(int row, int column);
    void FinishCellEdit(int row, int column);
    std::vector<ST_DISPDATA> ComboChoices(int channel, int column);

    // Clipboard.
    void CopyCell();
    void PasteCells();
    bool PasteIntoCell(int channel, int column, const std::string& text);
    void RunRecordCommand(int commandId);
    void AfterRecordChange();

    // Runs the popup on a copy of the image; when it says the copy is to be kept, the copy replaces the
    // image and the channel's row shows it. Returns whether it was kept.
    bool RunOnImageCopy(int channel, const std::function<bool(RadioImage& copy)>& popup);
    void OpenSubAudioPopup(int channel, int side);
    void OpenListPopup(int channel, int column);
    void OpenAniPopup(int channel);
    void PickTrax(int channel);
    void OpenTraxFollowUp(int channel, int traxBefore);
    void PickFromList(int channel, int column, const std::string& title, std::vector<ST_DISPDATA> list);

    void SaveColumnSettings() const;

    Byte* image_;
    PaneHost* host_;
    ControlPane* controls_;
    CVSFlexGrid* grid_;
    ChannelGridPainter& painter_;
    std::unique_ptr<ChannelRowSet> rows_;
    int channelCount_ = 0;
    int markedPri1_ = -1;
    std::vector<int> rememberedRows_;
};
