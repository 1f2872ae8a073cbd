#include "share/ui/HPainBaseDlg.h"

#include "share/ui/PageSupport.h"

#include <QKeyEvent>

bool HPainBaseDlg::Create(int templateId, QWidget* parent)
{
    templateId_ = templateId;
    setParent(parent);
    OnInitDialog();
    return true;
}

void HPainBaseDlg::OnInitDialog()
{
    // A pane laid out by its contents has no size of its own until it is shown; its preferred size stands
    // for the size of its template then.
    const QSize size =
        testAttribute(Qt::WA_Resized) ? this->size() : sizeHint().expandedTo(minimumSizeHint());
    initialWidth = size.width();
    initialHeight = size.height();
}

bool HPainBaseDlg::OnHelpInfo()
{
    return ShowPaneContextHelp(templateId_, this);
}

void HPainBaseDlg::keyPressEvent(QKeyEvent* event)
{
    const bool plainF1 =
        event->key() == Qt::Key_F1 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plainF1 && OnHelpInfo()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
