#pragma once
// A modal dialog built from a control table. Subclasses initialise their controls in OnInitDialog, save
// them in OnOK and react to controls in OnCommand, addressing every control by id through Controls().
// Push buttons with the ids IDOK and IDCANCEL run OnOK and OnCancel; Escape and closing the window run
// OnCancel; Enter runs OnOK only where the dialog takes Enter as OK; F1 opens the help of the focused
// control, else of the dialog's form. A dialog runs through DoModal, so a test's responder can answer it.
// A dialog is at least as wide as its caption needs in a window manager's title bar (WindowCaption.h).

#include "core/CoreHooks.h"
#include "platform/ui/ControlPane.h"

#include <QDialog>

class QSpacerItem;

#include <span>

// What the Enter key does in a dialog (a focused push button takes Enter as its own press, unless Enter
// is ignored).
enum class EnterKey {
    NeverCloses, // settings pages have no default button: Enter never closes them
    IsOk,        // Enter presses OK
    Ignored,     // Enter presses nothing, not even a focused button: only a click or Space does
};

// The button labelled "Cancel" in the settings and file dialogs: pressing it cancels like Escape.
constexpr int kIdcCancelButton = 1096;

// Lays the pane's button line out across its width: Help at the left edge, a stretch, then OK and Cancel,
// so that as the pane widens OK and Cancel keep their distance to the right edge and Help to the left one.
// The line is the one that holds OK; a pane without OK keeps its layout.
void SpreadButtonLine(ControlPane& controls);

class TableDialog : public QDialog {
public:
    TableDialog(int dialogId, std::span<const ControlRow> table, EnterKey enterKey,
                QWidget* parent = nullptr);
    // With the page's own widgets for some rows (its special combos).
    TableDialog(int dialogId, std::span<const ControlRow> table, EnterKey enterKey,
                const ControlWidgetFactory& factory, QWidget* parent = nullptr);
    ~TableDialog() override;

    int DialogId() const { return dialogId_; }
    ControlPane& Controls() { return *controls_; }
    // The control table the dialog was built from, and the form of its help topics: what a registry of
    // windows says of the dialog.
    std::span<const ControlRow> Table() const { return table_; }
    int HelpForm() const { return HelpFormId(); }

    // Initialises the controls and runs the dialog modally; returns how it ended (IDOK, IDCANCEL, ...).
    int DoModal();
    // As the person's press of a button: IDOK runs OnOK, IDCANCEL and the Cancel button 1096 run OnCancel,
    // any other id clicks that button (nothing while it is disabled).
    void PressButton(int controlId);
    // Closes the dialog with the result.
    void EndDialog(int result);
    bool HasEnded() const { return ended_; }
    // A dialog that closes without a person (a progress dialog whose worker finishes) says so; it may then
    // run for real in a test.
    virtual bool EndsByItself() const { return false; }

protected:
    virtual void OnInitDialog() {}
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    virtual void OnCommand(int /*controlId*/, ControlEvent /*event*/) {}
    // The button that Enter presses; 0 for none (a settings page: Enter never closes it).
    virtual int OnGetDefID() { return enterKey_ == EnterKey::IsOk ? kIdOk : 0; }
    // A key press on its way to the dialog's own handling (after the focused control passed it on); true
    // when it was handled here.
    virtual bool PreTranslateMessage(QKeyEvent* /*event*/) { return false; }
    // F1 that no control took: the focused control's topic (group, form, control) when the help has one,
    // else the form's (group, form, 0). Dialogs whose grids have column topics compose their own.
    virtual void OnHelpInfo();

public:
    // The form and group of the dialog's help topics: by default its own id and group 0.
    virtual int HelpFormId() const { return dialogId_; }
    virtual int HelpGroup() const { return 0; }

protected:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class DialogRun;

    void BeginRun();
    void HandleCommand(int controlId, ControlEvent event);
    void KeepCaptionWhole();
    void SelectTextOfFirstFocus(QWidget* focused);

    int dialogId_;
    std::span<const ControlRow> table_;
    EnterKey enterKey_;
    ControlPane* controls_;
    QSpacerItem* captionStrut_; // as wide as the caption needs, so the layout keeps the dialog that wide
    bool ended_ = false;
    bool firstFocus_ = false; // no control of the run's window has had the focus yet
    QMetaObject::Connection focusWatch_;
};
