#pragma once
// The split frame of the System editors: the system table on top, the encode and decode tables side by
// side below it, a row of buttons and a help row at the bottom that can be collapsed. The host fills the
// pane table (PaneInfo) and creates the frame; the frame makes the panes' views, keeps the help row's bar
// and (while the help row is collapsed) the buttons' bar from moving, moves the focus from pane to pane
// with Tab and Shift+Tab, and answers F1 with the topic of the focused grid column or control. Every size
// (window resizes, bar drags, the help row's collapse) comes from one HelpSplitLayout, applied to the
// splitters as it stands. UI thread only.

#include "help/HelpSplitLayout.h"
#include "share/ui/HSplitterWnd.h"

#include <QWidget>

#include <array>
#include <functional>
#include <map>

class CDialogDmy;
class CVSFlexGrid;

// Makes a pane's view on the host's image.
using PaneViewFactory = QWidget* (*)(CDialogDmy& host);

// One pane of the split frame.
struct PaneInfo {
    int templateId;             // the form of the pane's texts and help
    QWidget* dialog;            // a pre-built dialog the pane shows (the help pane); null for none
    PaneViewFactory createView; // the pane's view
    int outerRow;               // 0 top, 1 the two side-by-side panes, 2 buttons, 3 help
    int row;                    // row and column inside the pane's own splitter
    int column;
    int minHeight;
    int idealHeight;
    const char* gridSection = nullptr; // settings section of the view's grid column widths; null for none
};

// A splitter of the frame whose bar drags go through the frame's size model: a drag sets the sizes the
// model gives, so no limit of the widget toolkit decides them, and a locked bar is no hit (it neither drags
// nor shows a sizing cursor). A vertical splitter tracks the model's rows, a horizontal one its columns.
class CHelpSplitterWnd : public HSplitterWnd {
public:
    CHelpSplitterWnd(Qt::Orientation orientation, HelpSplitLayout& layout, std::function<void()> applySizes);

    void ApplyLockedBars();
    // Drag of the bar below the row (right of the column) to y (x), in the splitter's coordinates.
    void TrackRowSize(int y, int row);
    void TrackColumnSize(int x, int column);

protected:
    QSplitterHandle* createHandle() override;

private:
    HelpSplitLayout& layout_;
    std::function<void()> applySizes_;
};

class CHelpFrameWnd : public QWidget {
public:
    static constexpr int kOuterRows = HelpSplitLayout::kRows;
    static constexpr int kButtonPane = 3;
    static constexpr int kHelpPane = 4;
    // The grids of the three table panes, tested in this order for the focused grid.
    static constexpr std::array<int, 3> kGridIds = {1013, 1014, 1015};
    static constexpr int kIdcCancelButton = 1096;

    explicit CHelpFrameWnd(QWidget* parent = nullptr);
    ~CHelpFrameWnd() override;

    // Before Create: the pane table and the width each pane is created with.
    void SetPane(int index, const PaneInfo& row) { panes_[index] = row; }
    const PaneInfo* Pane(int index) const;
    void SetFrameWidth(int width) { frameWidth_ = width; }
    // The ideal height of the first pane of the outer row; once created, the row is laid out with it (a
    // collapsed row stays collapsed).
    void SetPaneHeight(int outerRow, int height);
    void SetFirstColumnWidth(int width);

    // Creates the views of the panes in index order; false when one cannot be made.
    bool Create(CDialogDmy& host);
    // Collapses or restores a row of the outer splitter; the state is the bar that stays locked while the
    // row is collapsed.
    void ShowPaneRow(int state, bool show, int outerRow);
    void UnlockRowBar(int row);

    QWidget* GetPaneWnd(int index) const;
    // The first pane (in index order) of the outer row; null for none.
    const PaneInfo* FindPaneByRow(int outerRow) const;
    // The index of the pane whose view is the window; -1 for none.
    int PaneIndexOfWindow(const QWidget* window) const;
    // The grid (one of kGridIds) holding the focus, itself or in its cell editor; null for none.
    CVSFlexGrid* GetFocusedGrid(int* gridId = nullptr) const;
    // Tab on the last control of a pane (Shift+Tab on the first) moves to the next (previous) of panes
    // 0 to 3; true when it did.
    bool CyclePaneFocus(bool backwards);
    void FocusPane(int index, bool backwards);
    // F1: the focused grid's column topic (column, mode, grid) or the focused control's (0, mode, id),
    // else the editor's own topic (0, mode, 0).
    void OnHelp(int editorMode);

    int RowHeight(int outerRow) const;
    int FirstColumnWidth() const;
    CHelpSplitterWnd* OuterSplitter() const { return outer_; }
    CHelpSplitterWnd* InnerSplitter() const { return inner_; }
    const HelpSplitLayout& Layout() const { return layout_; }

protected:
    // Height changes of the window are spread over the rows by the model.
    void resizeEvent(QResizeEvent* event) override;

private:
    // The model's sizes onto the splitters.
    void ApplySizes();
    // The 2-Tone system table keeps the encode column's width when the window is resized; the others
    // scale it with the window.
    bool ScalesFirstColumn() const;

    std::map<int, PaneInfo> panes_;
    std::map<int, QWidget*> views_;
    // The only size rule of the frame: rows, columns and locked bars.
    HelpSplitLayout layout_;
    std::map<int, int> collapsedRows_; // outer row -> the state it was collapsed with
    int frameWidth_ = 0;
    CHelpSplitterWnd* outer_;
    CHelpSplitterWnd* inner_;
};
