#pragma once
// What a command that runs a modal window (a page, a file dialog, a message, a radio operation's
// progress, the hex view) owes the person when it ends: the window it started from active again and the
// control that had the focus holding it again. When a modal window closes, activating its owner is left to
// the window manager, which may activate nothing (none runs, or it does not know the owner); the title then
// greys and no key reaches the program until a click.

#include <QPointer>
#include <QWidget>

class FocusReturn {
public:
    // Remembers the control that has the focus now, and whether the window is the active one. A null
    // window (no window was active) leaves everything as the command leaves it.
    explicit FocusReturn(QWidget* window);
    // Activates the window again when it was active, and, unless told otherwise, gives the focus back to
    // the remembered control (when it still stands in the window, shown and enabled).
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    // The command leaves the focus where its own work put it; the window is still activated.
    void LeaveFocus() { giveBack_ = false; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    bool wasActive_;
    bool giveBack_ = true;
};
