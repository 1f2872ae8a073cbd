#include "platform/ui/LinePaste.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <memory>

namespace {

// The standard context menu's Paste is known by what it does, pasting into the edit: its name and text
// differ between Qt versions and languages. Takes that paste away from the action; true when it had it. Qt
// wires it by the slot's signature or by the member function, depending on the version.
bool DetachLineEditPaste(QAction& action, QLineEdit& edit)
{
    const bool bySignature = QObject::disconnect(&action, SIGNAL(triggered()), &edit, SLOT(paste()));
    const bool byMember = QObject::disconnect(&action, &QAction::triggered, &edit, &QLineEdit::paste);
    return bySignature || byMember;
}

} // namespace

std::u32string PastedChars(QClipboard::Mode mode)
{
    std::u32string typed = QGuiApplication::clipboard()->text(mode).toStdU32String();
    std::erase_if(typed, [](char32_t ch) { return ch < 32 || ch == 127; });
    return typed;
}

bool IsPasteKey(const QKeyEvent& event)
{
    return event.matches(QKeySequence::Paste);
}

bool IsSelectionPasteRelease(const QMouseEvent& event)
{
    return event.button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection();
}

void ExecLineEditContextMenu(QLineEdit& edit, const QPoint& globalPos, bool allowsPaste,
                             const std::function<void()>& paste)
{
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (!DetachLineEditPaste(*action, edit))
            continue;
        QObject::connect(action, &QAction::triggered, &edit, paste);
        action->setEnabled(action->isEnabled() && allowsPaste);
    }
    menu->exec(globalPos);
}
