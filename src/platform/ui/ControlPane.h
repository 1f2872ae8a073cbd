#pragma once
// A dialog's or pane's controls built from its control table: the widgets in table order, fields with
// their labels beside them, group boxes holding their rows. Pages address every control by its id through
// the DialogWindow interface or the verbs below; a verb on an id the pane lacks does nothing.

#include "core/DialogControls.h"
#include "platform/ui/ControlTable.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>

class QFormLayout;
class QListWidget;
class PaneControl;

// What a person did to a control.
enum class ControlEvent {
    Clicked,   // a button was pressed (check boxes and radio buttons too)
    SelChange, // a combo's or list's selection was changed by the person
    DblClk,    // a list item was double-clicked
    KillFocus, // an edit lost the focus (after its own focus-out rules)
};

using ControlCommandHandler = std::function<void(int controlId, ControlEvent event)>;

// Makes the widget of a row itself (a special combo of the page), or returns null to leave the row to the
// standard widget of its kind. A widget it makes must be of the kind's widget class (a QComboBox for the
// combo kinds, a QLineEdit for the edit kinds, ...).
using ControlWidgetFactory = std::function<QWidget*(const ControlSpec& row)>;

class ControlPane : public QWidget, public DialogWindow {
public:
    explicit ControlPane(std::span<const ControlSpec> table, QWidget* parent = nullptr);
    ControlPane(std::span<const ControlSpec> table, const ControlWidgetFactory& factory,
                QWidget* parent = nullptr);
    ~ControlPane() override;
    ControlPane(const ControlPane&) = delete;
    ControlPane& operator=(const ControlPane&) = delete;

    ControlWindow* GetDlgItem(int controlId) override;
    // The combo's list; null when the id is not a combo.
    ComboControl* GetComboBox(int controlId);
    // The widget itself, for what the verbs do not cover; null when the id is unknown.
    QWidget* GetWidget(int controlId) const;

    void EnableDlgItem(int controlId, bool enable);
    bool IsDlgItemEnabled(int controlId);
    // Shows or hides the control together with the label beside it.
    void ShowDlgItem(int controlId, bool show);
    bool IsDlgItemVisible(int controlId);
    void SetDlgItemText(int controlId, const std::string& text);
    std::string GetDlgItemText(int controlId);
    // A combo's selected position; -1 clears it.
    void SetDlgItemCurSel(int controlId, int position);
    int GetDlgItemCurSel(int controlId);
    // Selects the combo item whose text equals the text exactly; returns its position, -1 when none.
    int SelectDlgItemString(int controlId, const std::string& text);
    void CheckDlgButton(int controlId, int state);
    int IsDlgButtonChecked(int controlId);
    // Presses the button as a person would: nothing happens while it is disabled.
    void ClickDlgButton(int controlId);

    // Receives what the person does to the controls.
    void SetCommandHandler(ControlCommandHandler handler);

private:
    void AddControl(const ControlSpec& row, const ControlWidgetFactory& factory);
    QFormLayout* LayoutFor(int group) const;
    void Connect(int controlId, ControlKind kind, QWidget* widget);
    void ConnectList(int controlId, QListWidget* list);
    void Notify(int controlId, ControlEvent event);

    QFormLayout* form_;
    std::map<int, QFormLayout*> groupLayouts_;
    std::map<int, std::unique_ptr<PaneControl>> controls_;
    ControlCommandHandler handler_;
};
