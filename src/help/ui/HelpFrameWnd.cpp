#include "help/ui/HelpFrameWnd.h"

#include "app/ui/DialogDmy.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTopRow = HelpSplitLayout::kTopRow;
constexpr int kMiddleRow = HelpSplitLayout::kEditorRow;

// A grid's id: its control id, or the id its pane view gives the grid it holds.
int GridIdOf(CVSFlexGrid* grid)
{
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
    for (const auto& [index, view] : views)
        if (view != nullptr && (view == widget || view->isAncestorOf(widget)))
            return view;
    return nullptr;
}

// The control that Tab (Shift+Tab) moves to from the widget, as the focus chain orders them; the widget's
// own children (a grid's cell editor) are passed over. Null when there is none.
QWidget* NextTabStop(QWidget* from, bool backwards)
{
    for (QWidget* widget = backwards ? from->previousInFocusChain() : from->nextInFocusChain();
         widget != from; widget = backwards ? widget->previousInFocusChain() : widget->nextInFocusChain()) {
        if (from->isAncestorOf(widget))
            continue;
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            return widget;
    }
    return nullptr;
}

} // namespace

void CHelpSplitterWnd::ApplyLockedBars(const HelpSplitLayout& layout)
{
    for (int bar = 0; bar < kMaxBars; ++bar)
        rowBarEnabled[bar] = layout.HitTest(HelpSplitLayout::kRowBarHit + bar) != kNoHit;
    ApplyBarFlags();
}

CHelpFrameWnd::~CHelpFrameWnd() = default;

CHelpFrameWnd::CHelpFrameWnd(QWidget* parent)
    : QWidget(parent), outer_(new CHelpSplitterWnd(Qt::Vertical, this)),
      inner_(new CHelpSplitterWnd(Qt::Horizontal))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer_);
    outer_->setChildrenCollapsible(false);
    for (int row = 0; row < kOuterRows; ++row)
        outer_->addWidget(row == kMiddleRow ? static_cast<QWidget*>(inner_) : new QWidget);
    SetStretchFactors();
}

// A taller window gives its height to the two tables; buttons and help keep theirs.
void CHelpFrameWnd::SetStretchFactors()
{
    for (int row = 0; row < kOuterRows; ++row)
        outer_->setStretchFactor(row, row == kTopRow || row == kMiddleRow ? 1 : 0);
}

void CHelpFrameWnd::SetPaneHeight(int outerRow, int height)
{
    if (outerRow < 0 || outerRow >= kOuterRows)
        return;
    if (views_.empty()) {
        rowHeights_[outerRow] = height;
        return;
    }
    KeepCurrentRowHeights();
    rowHeights_[outerRow] = height;
    ApplyRowHeights();
}

void CHelpFrameWnd::SetFirstColumnWidth(int width)
{
    firstColumnWidth_ = width;
    if (inner_->count() == 2) {
        const int laidOut = inner_->sizes().value(0) + inner_->sizes().value(1);
        const int total = laidOut > 0 ? laidOut : frameWidth_;
        inner_->setSizes({width, std::max(0, total - width)});
    }
}

bool CHelpFrameWnd::Create(CDialogDmy& host)
{
    std::array<bool, kOuterRows> rowSized{};
    for (const auto& [index, pane] : panes_) {
        QWidget* view = pane.createView != nullptr ? pane.createView(host) : nullptr;
        if (view == nullptr)
            return false;
        if (auto* dialogView = dynamic_cast<CDialogView*>(view))
            dialogView->SetDialog(pane.dialog, pane.templateId);
        view->setMinimumHeight(pane.minHeight);
        if (pane.outerRow == kMiddleRow) {
            view->setMinimumWidth(HelpSplitLayout::kMinColumnWidth);
            inner_->insertWidget(std::min(pane.column, inner_->count()), view);
        } else if (pane.outerRow >= 0 && pane.outerRow < kOuterRows) {
            const bool collapsed = outer_->widget(pane.outerRow)->isHidden();
            delete outer_->replaceWidget(pane.outerRow, view);
            view->setHidden(collapsed);
        } else {
            delete view;
            return false;
        }
        views_[index] = view;
        if (!rowSized[pane.outerRow] && rowHeights_[pane.outerRow] == 0)
            rowHeights_[pane.outerRow] = pane.idealHeight;
        rowSized[pane.outerRow] = true;
    }
    SetStretchFactors();
    outer_->ApplyLockedBars(layout_);
    layout()->activate();
    if (firstColumnWidth_ >= 0)
        SetFirstColumnWidth(firstColumnWidth_);
    ApplyRowHeights();
    return true;
}

// Every shown row gets its height; the last shown row takes what is left over, and a shortfall comes out of
// the taller of the two table rows, never below their minimums.
void CHelpFrameWnd::ApplyRowHeights()
{
    QList<int> sizes;
    int last = -1;
    int wanted = 0;
    for (int row = 0; row < kOuterRows; ++row) {
        const bool shown = !outer_->widget(row)->isHidden();
        sizes.push_back(shown ? rowHeights_[row] : 0);
        wanted += sizes.back();
        if (shown)
            last = row;
    }
    int total = 0;
    for (int size : outer_->sizes())
        total += size;
    if (last >= 0 && total > 0) {
        int surplus = total - wanted;
        if (surplus > 0)
            sizes[last] += surplus;
        const auto minimum = [this](int row) {
            const PaneInfo* pane = FindPaneByRow(row);
            return pane != nullptr ? pane->minHeight : 0;
        };
        while (surplus < 0) {
            const int taller = sizes[kTopRow] > sizes[kMiddleRow] ? kTopRow : kMiddleRow;
            const int room = std::min(sizes[taller] - minimum(taller), -surplus);
            if (room <= 0)
                break;
            sizes[taller] -= room;
            surplus += room;
        }
    }
    outer_->setSizes(sizes);
}

void CHelpFrameWnd::ShowPaneRow(int state, bool show, int outerRow)
{
    if (outerRow < 0 || outerRow >= kOuterRows)
        return;
    QWidget* row = outer_->widget(outerRow);
    if (show)
        UnlockRowBar(outerRow);
    else
        layout_.ShowPaneRow(state, false, outerRow, 0);
    outer_->ApplyLockedBars(layout_);
    if (!views_.empty())
        KeepCurrentRowHeights(); // the rows keep the heights the user dragged them to
    row->setVisible(show);
    ApplyRowHeights();
}

void CHelpFrameWnd::UnlockRowBar(int row)
{
    layout_.UnlockRowBar(row);
    outer_->ApplyLockedBars(layout_);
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
    QWidget* parent = focus->parentWidget();
    for (int id : kGridIds)
        for (QWidget* window : {focus, parent})
            if (auto* grid = dynamic_cast<CVSFlexGrid*>(window); grid != nullptr && GridIdOf(grid) == id) {
                if (gridId != nullptr)
                    *gridId = id;
                return grid;
            }
    return nullptr;
}

bool CHelpFrameWnd::CyclePaneFocus(bool backwards)
{
    QWidget* start = GetFocusedGrid();
    if (start == nullptr)
        start = QApplication::focusWidget();
    QWidget* view = start != nullptr ? PaneViewOf(views_, start) : nullptr;
    const int index = PaneIndexOfWindow(view);
    if (index < 0 || index > kButtonPane)
        return false;
    // Only from the last control of the pane (the first with Shift) does Tab leave it: the control Tab
    // would reach next lies outside the pane.
    const QWidget* neighbour = NextTabStop(start, backwards);
    if (neighbour != nullptr && view->isAncestorOf(neighbour))
        return false;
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
    const int control = ControlIdOfWidget(QApplication::focusWidget());
    ShowHelpTopicOr(this, control > 0 ? MakeTextId(0, editorMode, control) : -1, fallback);
}

void CHelpFrameWnd::KeepCurrentRowHeights()
{
    for (int row = 0; row < kOuterRows; ++row)
        if (RowHeight(row) > 0)
            rowHeights_[row] = RowHeight(row);
}

QWidget* CHelpFrameWnd::GetPaneWnd(int index) const
{
    const auto found = views_.find(index);
    return found != views_.end() ? found->second : nullptr;
}

int CHelpFrameWnd::RowHeight(int outerRow) const
{
    if (outer_->widget(outerRow)->isHidden())
        return 0;
    return outer_->sizes().value(outerRow);
}

const PaneInfo* CHelpFrameWnd::Pane(int index) const
{
    const auto found = panes_.find(index);
    return found != panes_.end() ? &found->second : nullptr;
}

int CHelpFrameWnd::FirstColumnWidth() const
{
    return inner_->sizes().value(0);
}
