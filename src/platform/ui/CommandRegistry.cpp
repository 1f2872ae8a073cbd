/*
 * Handlers and predicates sit in maps keyed by command id, and the predicates are asked again at
 * every query, so a menu shows a changed state only after ApplyStates has walked it again.
 */
#include "platform/ui/CommandRegistry.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <cassert>

void CommandRegistry::Register(int id, Handler handler, Predicate enabled)
{
    assert(handler && !IsRegistered(id) && "a command has one handler");
    commands_[id] = Registration{std::move(handler), std::move(enabled)};
}

void CommandRegistry::SetCheckState(int id, Predicate checked)
{
    checks_[id] = std::move(checked);
}

bool CommandRegistry::IsRegistered(int id) const
{
    return commands_.contains(id);
}

bool CommandRegistry::IsEnabled(int id) const
{
    const auto found = commands_.find(id);
    // The empty predicate is tested first because calling an empty std::function throws.
    return found != commands_.end() && (!found->second.enabled || found->second.enabled());
}

bool CommandRegistry::Run(int id) const
{
    if (!IsEnabled(id))
        return false;
    // A copy: the handler may rebuild the menus or replace registrations while it runs.
    const Handler handler = commands_.at(id).handler;
    handler();
    return true;
}

void CommandRegistry::ApplyStates(QWidget* menu) const
{
    if (menu == nullptr)
        return;
    for (QAction* action : menu->actions()) {
        // An action that opens a submenu is only descended into, its own state left as it is;
        // separators and actions without data are passed over too.
        if (action->menu() != nullptr)
            ApplyStates(action->menu());
        else if (!action->isSeparator() && action->data().isValid())
            ApplyState(action);
    }
}

void CommandRegistry::ApplyState(QAction* action) const
{
    const int id = action->data().toInt();
    action->setEnabled(IsEnabled(id));
    const auto check = checks_.find(id);
    if (check == checks_.end())
        return;
    action->setCheckable(true);
    action->setChecked(check->second());
}
