#include "share/ui/HPainBaseView.h"

#include "core/ProgramGlobals.h"
#include "share/ui/PaneHost.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kFixedRowHeight = 25;

// The button-face background that panes are drawn on.
void UseButtonFace(QWidget* widget)
{
    widget->setBackgroundRole(QPalette::Button);
    widget->setAutoFillBackground(true);
}

} // namespace

HPainBaseView::HPainBaseView(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    UseButtonFace(viewport());
}

void HPainBaseView::SetPaneDialog(HPainBaseDlg* dialog, int templateId, int showCommand, bool scroll)
{
    delete takeWidget();
    paneDialog_ = dialog;
    scrollToDialog = scroll;
    if (dialog == nullptr)
        return;
    dialog->Create(templateId, viewport());
    // A fitted pane follows the view's size down to its own least size (a zone list as wide as its
    // columns); below that the view scrolls, so no part of the pane is cut off out of reach.
    setWidgetResizable(showCommand == kSwShow && !scroll);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(dialog);
    dialog->setVisible(showCommand == kSwShow);
    OnSize(viewport()->width(), viewport()->height());
}

HPainBaseDlg* HPainBaseView::GetPaneDialog()
{
    return paneDialog_;
}

void HPainBaseView::OnUpdate()
{
    if (HPainBaseDlg* dialog = GetPaneDialog())
        dialog->RefreshFromImage();
}

void HPainBaseView::OnSize(int cx, int cy)
{
    if (paneDialog_ == nullptr || widgetResizable())
        return;
    if (scrollToDialog) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    // A scrolled pane keeps its first size, and never less than its controls need.
    const QSize needed = paneDialog_->minimumSizeHint();
    const int width = scrollToDialog ? std::max({cx, paneDialog_->initialWidth, needed.width()}) : cx;
    const int height = scrollToDialog ? std::max({cy, paneDialog_->initialHeight, needed.height()}) : cy;
    paneDialog_->setGeometry(0, 0, width, height);
    viewport()->update();
}

void HPainBaseView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    OnSize(viewport()->width(), viewport()->height());
}

HPaneSplitterView_innerFrame::HPaneSplitterView_innerFrame(PaneHost* host, QWidget* parent)
    : QWidget(parent), splitter(Qt::Vertical, this), host_(host)
{
    UseButtonFace(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&splitter);
}

HPainBaseView* HPaneSplitterView_innerFrame::Pane(int row)
{
    return created ? static_cast<HPainBaseView*>(splitter.widget(row)) : nullptr;
}

bool HPaneSplitterView_innerFrame::OnCreateClient()
{
    if (created)
        return true;
    splitter.rowBarEnabled[0] = false; // the top row keeps its height
    auto* top = new HPainBaseView;
    auto* bottom = new HPainBaseView;
    splitter.addWidget(top);
    splitter.addWidget(bottom);
    top->setFixedHeight(kFixedRowHeight);
    splitter.setStretchFactor(1, 1);
    splitter.ApplyBarFlags();
    g_paneLayoutReady = true;
    if (host_ != nullptr)
        QTimer::singleShot(0, this, [host = host_] { host->OnPaneLayoutReady(); });
    created = true;
    return true;
}

HPaneSplitterView::HPaneSplitterView(PaneHost* host, QWidget* parent)
    : HPainBaseView(parent), innerFrame(new HPaneSplitterView_innerFrame(host))
{
    setWidgetResizable(true);
    setWidget(innerFrame);
}

void HPaneSplitterView::OnInitialUpdate()
{
    if (!innerFrame->created)
        innerFrame->OnCreateClient();
}

void HPaneSplitterView::SetPaneDialog(HPainBaseDlg* dialog, int templateId, int showCommand, bool scroll)
{
    OnInitialUpdate();
    innerFrame->Pane(1)->SetPaneDialog(dialog, templateId, showCommand, scroll);
}

HPainBaseDlg* HPaneSplitterView::GetPaneDialog()
{
    HPainBaseView* lower = innerFrame->Pane(1);
    return lower != nullptr ? lower->GetPaneDialog() : nullptr;
}

void HPaneSplitterView::OnUpdate()
{
    if (HPainBaseView* lower = innerFrame->Pane(1))
        lower->OnUpdate();
}
