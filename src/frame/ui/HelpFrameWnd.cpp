/*
 * Stacks the panes in a vertical splitter whose middle row is a second, horizontal splitter. Bar
 * drags, window resizes and row collapses change the size model first, and ApplySizes then copies
 * its sizes to both splitters. SetPane has to come before Create, which turns the pane table into
 * views; an empty views_ marks the time before that. For the keyboard, CyclePaneFocus finds the
 * pane that holds the focus and FocusPane picks a control in its neighbour, while OnHelp builds a
 * topic id from the focused grid column or control.
 */
#include "frame/ui/HelpFrameWnd.h"

#include "frame/ui/DmyPaneViews.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>

#include <algorithm>

namespace {

constexpr int kHelpFrameWndMiddleRow = HelpSplitLayout::kEditorRow;

// A grid's id: its control id, or the id its pane view gives the grid it holds.
int GridIdOf(CVSFlexGrid* grid)
{
    // The grid's own control id wins. Otherwise the nearest DmyPaneView above it decides alone: if
    // that pane holds another grid, the result is 0 and the search goes no higher.
    if (const int id = ControlIdOfWidget(grid); id != 0)
        return id;
    for (QWidget* parent = grid->parentWidget(); parent != nullptr; parent = parent->parentWidget())
        if (auto* pane = dynamic_cast<DmyPaneView*>(parent))
            return pane->Grid() == grid ? pane->GridId() : 0;
    return 0;
}

// The pane view that holds the widget; null for none.
QWidget* PaneViewOf(const std::map<int, QWidget*>& views, const QWidget* widget)
{
    // The view is compared with the widget as well, because isAncestorOf is false for a widget and
    // itself.
    for (const auto& [index, view] : views)
        if (view != nullptr && (view == widget || view->isAncestorOf(widget)))
            return view;
    return nullptr;
}

// The control that Tab (Shift+Tab) moves to from the widget, as the focus chain orders them; the widget's
// own children (a grid's cell editor) are passed over. Null when there is none.
QWidget* NextTabStop(QWidget* from, bool backwards)
{
    // The focus chain is a ring, so arriving back at the start means that no other widget
    // qualifies. The result may lie outside the pane, which is what CyclePaneFocus tests for.
    for (QWidget* widget = backwards ? from->previousInFocusChain() : from->nextInFocusChain();
         widget != from; widget = backwards ? widget->previousInFocusChain() : widget->nextInFocusChain()) {
        if (from->isAncestorOf(widget))
            continue;
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return nullptr;
}

// A bar whose drags the splitter hands to the frame's size model instead of moving the panes itself.
class CHelpSplitterHandle : public QSplitterHandle {
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Keeping the offset inside the bar stops it from jumping to the pointer: gripped 2 pixels
        // in and dragged to 150, the bar goes to 148.
        if (event->button() == Qt::LeftButton)
            grabOffset_ = Along(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (grabOffset_ < 0 || !(event->buttons() & Qt::LeftButton))
            return;
        // The cast holds because these handles are made only in CHelpSplitterWnd::createHandle.
        // The position goes through global coordinates since the handle itself moves during the
        // drag.
        auto& owner = static_cast<CHelpSplitterWnd&>(*splitter());
        const int at = Along(owner.mapFromGlobal(event->globalPosition().toPoint())) - grabOffset_;
        // Handle n is the bar below row (right of column) n - 1.
        const int cell = owner.indexOf(this) - 1;
        if (orientation() == Qt::Vertical)
            owner.TrackRowSize(at, cell);
        else
            owner.TrackColumnSize(at, cell);
    }
    void mouseReleaseEvent(QMouseEvent* /*event*/) override { grabOffset_ = -1; }

private:
    int Along(QPoint point) const { return orientation() == Qt::Vertical ? point.y() : point.x(); }

    int grabOffset_ = -1; // where in the bar the drag took it; -1 while not dragging
};

} // namespace

CHelpSplitterWnd::CHelpSplitterWnd(Qt::Orientation orientation, HelpSplitLayout& layout,
                                   std::function<void()> applySizes)
    : HSplitterWnd(orientation), layout_(layout), applySizes_(std::move(applySizes))
{
    // The model counts the bars; a cell may be laid out at no size without the toolkit raising it.
    setHandleWidth(layout.Rows().BarSize());
    setChildrenCollapsible(true);
}

QSplitterHandle* CHelpSplitterWnd::createHandle()
{
    return new CHelpSplitterHandle(orientation(), this);
}

void CHelpSplitterWnd::ApplyLockedBars()
{
    // A bar is locked when the model answers kNoHit for it. TrackRowSize reads this copy and not
    // the model, so call this again after each change of the locks, as Create, ShowPaneRow and
    // UnlockRowBar do.
    for (int bar = 0; bar < kMaxBars; ++bar)
        rowBarEnabled[bar] = layout_.HitTest(HelpSplitLayout::kRowBarHit + bar) != kNoHit;
    ApplyBarFlags();
}

void CHelpSplitterWnd::TrackRowSize(int y, int row)
{
    // The last row has no bar below it: with four rows, 0 to 2 pass. The range test must stay
    // ahead of the rowBarEnabled lookup, which it keeps within bounds.
    if (row < 0 || row >= layout_.Rows().Count() - 1 || !rowBarEnabled[row])
        return;
    // The panes have no borders of their own: the bar's distance from the row's top is the row's size.
    layout_.TrackRowSize(y - layout_.Rows().Start(row), row);
    applySizes_();
}

void CHelpSplitterWnd::TrackColumnSize(int x, int column)
{
    // Just the bar between the first two columns is tracked; it is handle 1, which the handle
    // class passes on as column 0.
    if (column != 0)
        return;
    layout_.TrackColumnSize(x - layout_.Columns().Start(column));
    applySizes_();
}

CHelpFrameWnd::~CHelpFrameWnd() = default;

// Both splitters keep a reference to layout_ and read its bar size while being constructed, so
// layout_ must stay declared ahead of outer_ and inner_ in the class.
CHelpFrameWnd::CHelpFrameWnd(QWidget* parent)
    : QWidget(parent), outer_(new CHelpSplitterWnd(Qt::Vertical, layout_, [this] { ApplySizes(); })),
      inner_(new CHelpSplitterWnd(Qt::Horizontal, layout_, [this] { ApplySizes(); }))
{
    outer_->setParent(this);
    // The model holds the minimums; the panes' own size hints never raise a row.
    inner_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Every row gets a widget at once, so that row numbers equal splitter indexes from the start
    // and Create can swap a placeholder for a view by row number.
    for (int row = 0; row < kOuterRows; ++row)
        outer_->addWidget(row == kHelpFrameWndMiddleRow ? static_cast<QWidget*>(inner_) : new QWidget);
}

void CHelpFrameWnd::SetPaneHeight(int outerRow, int height)
{
    // The map is ordered by pane index, so this finds the same pane as FindPaneByRow, whose height
    // Create and ShowPaneRow use for the whole row.
    const auto first = std::find_if(panes_.begin(), panes_.end(), [outerRow](const auto& entry) {
        return entry.second.outerRow == outerRow;
    });
    if (first == panes_.end())
        return;
    first->second.idealHeight = height;
    // Before Create, storing the height is enough, since Create hands it to the model.
    if (views_.empty())
        return;
    SplitAxis& rows = layout_.Rows();
    rows.SetInfo(outerRow, height, rows.Cell(outerRow).minimum);
    layout_.Relayout();
    // A collapsed row stays collapsed: the editors take back what the new height left over.
    for (const auto& [row, state] : collapsedRows_)
        layout_.ShowPaneRow(state, false, row, 0);
    ApplySizes();
}

void CHelpFrameWnd::SetFirstColumnWidth(int width)
{
    // PaneInfo has no field for a width, so it goes straight into the model, before or after
    // Create. The column's minimum is kept.
    SplitAxis& columns = layout_.Columns();
    columns.SetInfo(0, width, columns.Cell(0).minimum);
    layout_.Relayout();
    ApplySizes();
}

bool CHelpFrameWnd::Create(CDialogDmy& host)
{
    // A row out of range, a missing factory or a factory returning null ends the loop with false;
    // the panes handled before it are already in place.
    for (const auto& [index, pane] : panes_) {
        if (pane.outerRow < 0 || pane.outerRow >= kOuterRows)
            return false;
        QWidget* view = pane.createView != nullptr ? pane.createView(host) : nullptr;
        if (view == nullptr)
            return false;
        if (auto* dialogView = dynamic_cast<CDialogView*>(view))
            dialogView->SetDialog(pane.dialog, pane.templateId);
        view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        view->resize(frameWidth_, pane.idealHeight);
        // The column is capped at the present number of panes because the inner splitter starts
        // empty. If column 1 comes first, it goes in at 0, and column 0 is then inserted ahead of
        // it. In the other rows replaceWidget gives the placeholder back without a parent, so it
        // has to be deleted here.
        if (pane.outerRow == kHelpFrameWndMiddleRow)
            inner_->insertWidget(std::min(pane.column, inner_->count()), view);
        else
            delete outer_->replaceWidget(pane.outerRow, view);
        views_[index] = view;
    }
    // The model needs the heights and minimums of the rows before OnSize divides the window among
    // them. A row without a pane keeps the values the model already has.
    for (int row = 0; row < kOuterRows; ++row)
        if (const PaneInfo* pane = FindPaneByRow(row))
            layout_.Rows().SetInfo(row, pane->idealHeight, pane->minHeight);
    outer_->ApplyLockedBars();
    layout_.OnSize(width(), height(), ScalesFirstColumn());
    ApplySizes();
    return true;
}

bool CHelpFrameWnd::ScalesFirstColumn() const
{
    constexpr int kTwoToneSystemForm = 167;
    const PaneInfo* top = Pane(0);
    return top == nullptr || top->templateId != kTwoToneSystemForm;
}

void CHelpFrameWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    outer_->setGeometry(rect());
    // A resize can arrive before Create; the outer splitter then just follows the window, and
    // Create later calls OnSize with the size reached.
    if (views_.empty())
        return;
    layout_.OnSize(width(), height(), ScalesFirstColumn());
    ApplySizes();
}

void CHelpFrameWnd::ApplySizes()
{
    const auto toList = [](const std::vector<int>& sizes) { return QList<int>(sizes.begin(), sizes.end()); };
    outer_->setSizes(toList(layout_.Rows().CurrentSizes()));
    inner_->setSizes(toList(layout_.Columns().CurrentSizes()));
}

void CHelpFrameWnd::ShowPaneRow(int state, bool show, int outerRow)
{
    // Restoring needs a pane for its ideal height, while collapsing works without one and passes
    // 0. The state is remembered so that SetPaneHeight can collapse the row again after a new
    // layout.
    const PaneInfo* pane = FindPaneByRow(outerRow);
    if (show && pane == nullptr)
        return;
    layout_.ShowPaneRow(state, show, outerRow, show ? pane->idealHeight : 0);
    if (show)
        collapsedRows_.erase(outerRow);
    else
        collapsedRows_[outerRow] = state;
    outer_->ApplyLockedBars();
    ApplySizes();
}

void CHelpFrameWnd::UnlockRowBar(int row)
{
    layout_.UnlockRowBar(row);
    outer_->ApplyLockedBars();
}

const PaneInfo* CHelpFrameWnd::FindPaneByRow(int outerRow) const
{
    for (const auto& [index, pane] : panes_)
        if (pane.outerRow == outerRow)
            return &pane;
    return nullptr;
}

int CHelpFrameWnd::PaneIndexOfWindow(const QWidget* window) const
{
    // A null window gives -1, which CyclePaneFocus relies on when no pane holds the focus.
    for (const auto& [index, view] : views_)
        if (view != nullptr && view == window)
            return index;
    return -1;
}

CVSFlexGrid* CHelpFrameWnd::GetFocusedGrid(int* gridId) const
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || !isAncestorOf(focus))
        return nullptr;
    // The cell editor sits in the grid's viewport, two levels below the grid.
    for (QWidget* window = focus; window != nullptr && window != this; window = window->parentWidget())
        if (auto* grid = dynamic_cast<CVSFlexGrid*>(window); grid != nullptr) {
            // The innermost grid settles the search: one whose id is not in kGridIds gives null,
            // and gridId is left unwritten.
            const int id = GridIdOf(grid);
            if (std::find(std::begin(kGridIds), std::end(kGridIds), id) == std::end(kGridIds))
                return nullptr;
            if (gridId != nullptr)
                *gridId = id;
            return grid;
        }
    return nullptr;
}

bool CHelpFrameWnd::CyclePaneFocus(bool backwards)
{
    // Starting from the grid and not from its cell editor lets NextTabStop pass over the editor.
    QWidget* start = GetFocusedGrid();
    if (start == nullptr)
        start = QApplication::focusWidget();
    QWidget* view = start != nullptr ? PaneViewOf(views_, start) : nullptr;
    const int index = PaneIndexOfWindow(view);
    // The help pane, index 4, takes no part in the cycle.
    if (index < 0 || index > kButtonPane)
        return false;
    // Only from the last control of the pane (the first with Shift) does Tab leave it: the control Tab
    // would reach next lies outside the pane.
    const QWidget* neighbour = NextTabStop(start, backwards);
    if (neighbour != nullptr && view->isAncestorOf(neighbour))
        return false;
    // The cycle wraps at both ends: forwards from 3 gives 4 and so 0, backwards from 0 gives -1
    // and so 3.
    int next = backwards ? index - 1 : index + 1;
    if (next < 0)
        next = kButtonPane;
    if (next > kButtonPane)
        next = 0;
    FocusPane(next, backwards);
    return true;
}

void CHelpFrameWnd::FocusPane(int index, bool backwards)
{
    QWidget* view = GetPaneWnd(index);
    if (view == nullptr || !view->isVisible())
        return;
    // Shift+Tab enters the button pane at its Cancel button; without one, the general search below
    // applies.
    if (index == kButtonPane && backwards) {
        for (auto* pane : view->findChildren<ControlPane*>())
            if (QWidget* cancel = pane->GetWidget(kIdcCancelButton)) {
                cancel->setFocus(Qt::BacktabFocusReason);
                return;
            }
    }
    if (auto* grid = view->findChild<CVSFlexGrid*>()) {
        grid->setFocus(Qt::TabFocusReason);
        return;
    }
    // Takes the first control of the pane that accepts Tab, going forwards even for Shift+Tab. A
    // pane with a grid never gets here.
    for (QWidget* widget = view->nextInFocusChain(); widget != view; widget = widget->nextInFocusChain())
        if (view->isAncestorOf(widget) && widget->isVisible() && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus)) {
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
}

void CHelpFrameWnd::OnHelp(int editorMode)
{
    const int fallback = MakeTextId(0, editorMode, 0);
    int gridId = 0;
    if (const CVSFlexGrid* grid = GetFocusedGrid(&gridId)) {
        ShowHelpTopicOr(this, MakeTextId(grid->Col(), editorMode, gridId), fallback);
        return;
    }
    // A control without a positive id has no topic of its own, so -1 is passed along with the
    // editor's topic.
    const int control = ControlIdOfWidget(QApplication::focusWidget());
    ShowHelpTopicOr(this, control > 0 ? MakeTextId(0, editorMode, control) : -1, fallback);
}

QWidget* CHelpFrameWnd::GetPaneWnd(int index) const
{
    const auto found = views_.find(index);
    return found != views_.end() ? found->second : nullptr;
}

int CHelpFrameWnd::RowHeight(int outerRow) const
{
    // This is the model's figure, not the height of the widget on screen.
    return layout_.Rows().Cell(outerRow).current;
}

const PaneInfo* CHelpFrameWnd::Pane(int index) const
{
    const auto found = panes_.find(index);
    return found != panes_.end() ? &found->second : nullptr;
}

int CHelpFrameWnd::FirstColumnWidth() const
{
    return layout_.Columns().Cell(0).current;
}
