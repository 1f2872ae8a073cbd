#include "share/ui/HPainBaseDlg.h"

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
