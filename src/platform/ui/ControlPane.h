#pragma once
// A dialog's or pane's controls built from its control table: each group box, and the pane itself, lays its
// rows out as a grid by line and column, so a label, its field and its unit share one line. Pages address
// every control by its id through the DialogWindow interface or the verbs below. A verb on an id the pane
// lacks does nothing in the program; it is reported to the missing-control hook, which tests turn into a
// failure.

#include "core/DialogControls.h"
#include "platform/ui/ControlTable.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class CVSFlexGrid;
class QGridLayout;
class QListWidget;
class PaneControl;

// Told when a verb names a control the pane lacks (or a list verb names a control that is not a list):
// the id of the pane's dialog (0 when none was given) and the control id.
using MissingControlHook = std::function<void(int dialogId, int controlId)>;
// Installs the hook (none: such verbs do nothing, as in the program); returns the one it replaces.
MissingControlHook SetMissingControlHook(MissingControlHook hook);

// What a person did to a control.
enum class ControlEvent {
    Clicked,   // a button was pressed (check boxes and radio buttons too)
    SelChange, // a combo's or list's selection was changed by the person
    DblClk,    // a list item was double-clicked
    KillFocus, // an edit lost the focus (after its own focus-out rules)
    SetFocus,  // the focus arrived from another control or window; it does not when it comes back from
               // the control's own popup (a combo's open list, an edit's context menu)
};

using ControlCommandHandler = std::function<void(int controlId, ControlEvent event)>;

// Makes the widget of a row itself (a special combo of the page, a Custom row), or returns null to leave the
// row to the standard widget of its kind. A widget it makes must be of the kind's widget class (a QComboBox
// for the combo kinds, a QLineEdit for the edit kinds, a CVSFlexGrid for a grid, ...). A Custom row it does
// not make is a programming error: the pane's constructor throws std::logic_error.
using ControlWidgetFactory = std::function<QWidget*(const ControlRow& row)>;

class ControlPane : public QWidget, public DialogWindow {
public:
    explicit ControlPane(std::span<const ControlRow> table, QWidget* parent = nullptr);
    ControlPane(std::span<const ControlRow> table, const ControlWidgetFactory& factory,
                QWidget* parent = nullptr);
    ~ControlPane() override;
    ControlPane(const ControlPane&) = delete;
    ControlPane& operator=(const ControlPane&) = delete;

    // The dialog the pane belongs to, named in reports of missing controls.
    void SetDialogId(int dialogId) { dialogId_ = dialogId; }
    int DialogId() const { return dialogId_; }

    // Queries: null when the pane has no such control (the caller decides what that means).
    ControlWindow* GetDlgItem(int controlId) override;
    // The combo's or list box's list; null when the id is not one.
    ComboControl* GetComboBox(int controlId);
    // The widget itself, for what the verbs do not cover.
    QWidget* GetWidget(int controlId) const;
    bool HasControl(int controlId) const { return controls_.count(controlId) != 0; }
    // Whether the control picks the record the window shows (ControlRow::picksRecord).
    bool PicksRecord(int controlId) const { return recordPickers_.count(controlId) != 0; }
    // The id of the innermost control whose widget is the widget or holds it; 0 for none.
    int ControlIdOf(const QWidget* widget) const;

    // The grid of a Grid row; null (and reported) when the id is not one.
    CVSFlexGrid* GetGrid(int controlId);
    // The page's own widget of a Custom row (or any row), checked to be a Widget; null (and reported) when
    // the id is unknown or its widget is of another class.
    template <typename Widget> Widget* GetCustom(int controlId)
    {
        auto* widget = dynamic_cast<Widget*>(GetWidget(controlId));
        if (widget == nullptr)
            ReportMissing(controlId);
        return widget;
    }

    void EnableDlgItem(int controlId, bool enable);
    bool IsDlgItemEnabled(int controlId);
    // Shows or hides that control alone (a label is a control of its own).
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The control the verb names, or null after reporting it missing.
    ControlWindow* Addressed(int controlId);
    ComboControl* AddressedList(int controlId);
    void ReportMissing(int controlId) const;

    void Build(std::span<const ControlRow> table, const ControlWidgetFactory& factory);
    QWidget* MakeWidget(const ControlRow& row, const ControlWidgetFactory& factory);
    // Puts up-down arrows (the widget of row arrowsIndex, made last) beside the field on their left; false
    // when their line has no field before them.
    bool AttachToField(std::span<const ControlRow> table, std::size_t arrowsIndex, QGridLayout& layout);
    QGridLayout* LayoutFor(int group) const;
    void Connect(int controlId, ControlKind kind, QWidget* widget);
    void ConnectList(int controlId, QListWidget* list);
    void Disconnect();
    void Notify(int controlId, ControlEvent event);
    void OnControlFocus(int controlId, bool arrived, Qt::FocusReason reason);

    int dialogId_ = 0;
    QGridLayout* grid_;
    std::map<int, QGridLayout*> groupLayouts_;
    std::map<int, std::unique_ptr<PaneControl>> controls_;
    std::set<int> recordPickers_;
    std::vector<QWidget*> widgets_; // every row's widget, addressed or not, in table order
    ControlCommandHandler handler_;
    int popupOwner_ = 0; // the control whose own popup took the focus from it; 0 when none did
};

// The widget's control id in the nearest control pane that holds it; 0 when none does.
int ControlIdOfWidget(const QWidget* widget);
