#include "frame/ui/DmyPaneViews.h"

#include <QPalette>
#include <QResizeEvent>

CDialogView::CDialogView(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

CDialogView::~CDialogView()
{
    // The hosted dialog belongs to whoever made it, not to the view.
    if (dialog_)
        dialog_->setParent(nullptr);
}

QWidget* CDialogView::Create(CDialogDmy& /*host*/)
{
    return new CDialogView;
}

void CDialogView::SetDialog(QWidget* dialog, int templateId)
{
    if (dialog_) {
        dialog_->hide();
        dialog_->setParent(nullptr);
    }
    dialog_ = dialog;
    templateId_ = templateId;
    if (dialog == nullptr)
        return;
    dialog->setParent(this, Qt::Widget); // a child without caption or frame
    dialog->setGeometry(rect());
    dialog->show();
}

void CDialogView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (dialog_)
        dialog_->setGeometry(rect());
}
