/*
 * Holds the installed dialog factory behind a mutex and the current operation's dialog in an
 * atomic pointer, through which code without a runner reports progress.
 */
#include "serial/CommProgressDialog.h"

#include "serial/CommResultTable.h"

#include <mutex>

namespace {

std::mutex factoryLock;
CommProgressDialogFactory dialogFactory;

// Not owned: it must be reset before the dialog it points to is destroyed.
std::atomic<CommProgressDialog*> activeDialog{nullptr};

} // namespace

void SetCommProgressDialogFactory(CommProgressDialogFactory factory)
{
    std::lock_guard guard(factoryLock);
    dialogFactory = std::move(factory);
}

std::unique_ptr<CommProgressDialog> CreateCommProgressDialog(std::atomic<bool>& abortFlag)
{
    CommProgressDialogFactory factory;
    {
        // Copied under the lock but called outside it, so a factory may itself install another one
        // without a deadlock.
        std::lock_guard guard(factoryLock);
        factory = dialogFactory;
    }
    return factory ? factory(abortFlag) : nullptr;
}

void SetActiveCommDialog(CommProgressDialog* dialog)
{
    activeDialog.store(dialog);
}

void AddProgressStep()
{
    if (CommProgressDialog* dialog = activeDialog.load())
        dialog->OnCommStep(1);
}

void ClearProgressText()
{
    if (CommProgressDialog* dialog = activeDialog.load())
        dialog->OnCommText(kTextCleared);
}
