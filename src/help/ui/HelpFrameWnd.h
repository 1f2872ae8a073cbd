#pragma once
// The split frame of the System editors: the system table on top, the encode and decode tables side by
// side below it, a row of buttons and a help row at the bottom that can be collapsed. The host fills the
// pane table (PaneInfo) and creates the frame; the frame makes the panes' views, keeps the help row's bar
// and (while the help row is collapsed) the buttons' bar from moving, moves the focus from pane to pane
// with Tab and Shift+Tab, and answers F1 with the topic of the focused grid column or control. UI thread
// only.

#include "help/HelpSplitLayout.h"
#include "share/ui/HSplitterWnd.h"

#include <QWidget>

#include <array>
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

// A splitter whose row bars lock by the frame's locked-bar map: a locked bar is no hit, so it neither
// drags nor shows a sizing cursor.
class CHelpSplitterWnd : public HSplitterWnd {
public:
    using HSplitterWnd::HSplitterWnd;
    void ApplyLockedBars(const HelpSplitLayout& layout);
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
    // The ideal height of the first pane of the outer row (the row's height once created).
    void SetPaneHeight(int outerRow, int height);
    void SetFirstColumnWidth(int width);

    // Creates the views of the panes in index order; false when one cannot be made.
    bool Create(CDialogDmy& host);
    // Collapses or restores a row of the outer splitter; the state is the bar that stays locked while the
    // row is collapsed.
    void ShowPaneRow(int state, bool show, int outerRow);
    void UnlockRowBar(int row);
    // The rows' current heights become the heights they are laid out with.
    void KeepCurrentRowHeights();

    QWidget* GetPaneWnd(int index) const;
    // The first pane (in index order) of the outer row; null for none.
    const PaneInfo* FindPaneByRow(int outerRow) const;
    // The index of the pane whose view is the window; -1 for none.
    int PaneIndexOfWindow(const QWidget* window) const;
    // The grid holding the focus (the focused window or its parent is one of kGridIds); null for none.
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
    HSplitterWnd* OuterSplitter() const { return outer_; }
    const HelpSplitLayout& Layout() const { return layout_; }

private:
    void ApplyRowHeights();
    void SetStretchFactors();

    std::map<int, PaneInfo> panes_;
    std::map<int, QWidget*> views_;
    std::array<int, kOuterRows> rowHeights_{};
    HelpSplitLayout layout_; // the locked bars
    int firstColumnWidth_ = -1;
    int frameWidth_ = 0;
    CHelpSplitterWnd* outer_;
    CHelpSplitterWnd* inner_;
};
