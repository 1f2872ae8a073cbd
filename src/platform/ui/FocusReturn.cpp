#include "platform/ui/FocusReturn.h"

#include <QApplication>

FocusReturn::FocusReturn(QWidget* window)
    : window_(window), focus_(QApplication::focusWidget()),
      wasActive_(window != nullptr && window->isActiveWindow())
{
}

FocusReturn::~FocusReturn()
{
    if (!window_ || !window_->isVisible())
        return;
    if (giveBack_ && focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled())
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    // A command started from another window (the help view's) leaves that one active, and a window the
    // command minimised (Firmware Update, while Brelm runs) stays so.
    if (wasActive_ && !window_->isActiveWindow() && !window_->isMinimized()) {
        window_->raise();
        window_->activateWindow();
    }
}
