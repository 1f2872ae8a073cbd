#pragma once
// The commands a window runs: each is registered once with its handler and, where it is not always
// available, a predicate that says when it is. A command is enabled exactly when it is registered and its
// predicate holds; a command no window registers is disabled wherever it is offered. UI thread only.

#include <functional>
#include <map>

class QAction;
class QWidget;

class CommandRegistry {
public:
    using Handler = std::function<void()>;
    using Predicate = std::function<bool()>;

    // Registers the command; without a predicate it is always enabled. Each id is registered once.
    void Register(int id, Handler handler, Predicate enabled = {});
    // The command's items carry a check mark while the predicate holds (bar and pane toggles).
    void SetCheckState(int id, Predicate checked);

    bool IsRegistered(int id) const;
    bool IsEnabled(int id) const;
    // Runs the command when it is enabled; false when it was not run.
    bool Run(int id) const;

    // Enables each item of the menu, menu bar or tool bar (submenus included) whose command is enabled and
    // disables every other item that carries a command id; items of a checked command show their mark.
    void ApplyStates(QWidget* menu) const;

private:
    void ApplyState(QAction* action) const;

    struct Registration {
        Handler handler;
        Predicate enabled;
    };
    std::map<int, Registration> commands_;
    std::map<int, Predicate> checks_;
};
