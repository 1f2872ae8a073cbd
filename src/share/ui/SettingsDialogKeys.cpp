/*
 * Handles Enter in combo boxes and Cancel on tab pages for the settings dialogs, and looks up
 * their tab control.
 */
#include "share/ui/SettingsDialogKeys.h"

#include "platform/ui/ControlPane.h"
#include "platform/ui/HighlightedTabCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>

namespace {

// The combo box that holds the focus: the combo itself, or the line edit inside an editable one.
QComboBox* FocusedCombo(QWidget* focus)
{
    if (focus == nullptr)
        return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo;
    // Inside an editable combo the focus widget is the line edit, whose parent is the combo; any
    // other parent, or none, casts to null.
    return qobject_cast<QComboBox*>(focus->parentWidget());
}

} // namespace

bool PreTranslateEnterInCombo(QKeyEvent* event, QWidget* focus)
{
    if (event->type() != QEvent::KeyPress ||
        (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
        return false;
    QComboBox* combo = FocusedCombo(focus);
    if (combo == nullptr)
        return false;
    // The event may live on the stack because sendEvent delivers it before returning.
    QKeyEvent f4(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QCoreApplication::sendEvent(combo, &f4);
    return true;
}

void CancelParentDialog(QWidget* page)
{
    QWidget* window = page != nullptr ? page->window() : nullptr;
    auto* dialog = qobject_cast<QDialog*>(window);
    // A page that is its own top-level window has no holding dialog, so nothing is cancelled.
    if (dialog == nullptr || dialog == page)
        return;
    QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

HighlightedTabCtrl* BindTabControl(ControlPane& controls)
{
    return dynamic_cast<HighlightedTabCtrl*>(controls.GetWidget(kIdcTabControl));
}
