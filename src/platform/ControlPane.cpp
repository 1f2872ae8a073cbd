/*
 * Builds a Qt form from a table of control descriptions and lets core code drive it by numeric id,
 * in the style of a Windows dialog. The constructor turns each row into a widget, places it in the
 * main form or in a group box's form, and wraps it in an adapter that the id-based calls look up.
 * Those calls tolerate an unknown id: setters do nothing and getters return a neutral value. User
 * actions travel the other way, from Qt signals through one notification method to a single
 * installed handler. Text, check and selection changes made by code do not reach that handler.
 */
#include "platform/ControlPane.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// One control seen through the window-free interfaces: the class name and style bits the window system
// would report, and the verbs the core code uses.
class PaneControl final : public ControlWindow, public ComboControl {
public:
    PaneControl(ControlKind kind, QWidget* widget, QLabel* label)
        : kind_(kind), widget_(widget), label_(label)
    {
    }

    QWidget* Widget() const { return widget_; }

    std::string GetClassName() const override;
    unsigned GetStyle() const override;
    // Only the field itself is disabled; the label beside it keeps its look, whereas ShowWindow
    // treats the two together.
    void EnableWindow(bool enable) override { widget_->setEnabled(enable); }
    // The control's own flag, as the window system keeps it: a disabled group box does not count.
    bool IsWindowEnabled() const override { return !widget_->testAttribute(Qt::WA_ForceDisabled); }
    void ShowWindow(bool show) override;
    // isHidden() reads the widget's own state, so a control in a pane that is not on screen yet
    // still counts as visible unless it was hidden itself.
    bool IsWindowVisible() const override { return !widget_->isHidden(); }
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    void SetCheck(int state) override;
    int GetCheck() const override;
    // The kind check here is what keeps callers away from the combo verbs on other widgets,
    // because Combo() casts without checking.
    ComboControl* AsCombo() override { return kind_ == ControlKind::Combo ? this : nullptr; }

    void ResetContent() override { Combo()->clear(); }
    int AddString(const std::string& text) override;
    int GetCount() const override { return Combo()->count(); }
    void SetCurSel(int position) override
    {
        // A position outside the list clears the selection: with 3 items, 0 to 2 select and 3 or
        // -1 give -1.
        Combo()->setCurrentIndex(position >= 0 && position < GetCount() ? position : -1);
    }
    int GetCurSel() const override { return Combo()->currentIndex(); }
    std::string GetLBText(int position) const override { return Combo()->itemText(position).toStdString(); }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget_); }
    // Null for labels, edits, combos and group boxes, since QGroupBox is not a QAbstractButton;
    // SetCheck and GetCheck rely on that.
    QAbstractButton* Button() const { return qobject_cast<QAbstractButton*>(widget_); }

    ControlKind kind_;
    QWidget* widget_;
    QLabel* label_; // the label beside a field; null for none
};

namespace {

struct KindTraits {
    ControlKind kind;
    const char* className;
    unsigned style;
};

// The window classes and button styles that the core's class tests look for.
constexpr KindTraits kKindTraits[] = {
    {ControlKind::Label, "Static", 0},
    {ControlKind::Edit, "Edit", 0},
    {ControlKind::Combo, "ComboBox", 0},
    {ControlKind::CheckBox, "Button", kBsAutoCheckBox},
    {ControlKind::RadioButton, "Button", kBsAutoRadioButton},
    {ControlKind::PushButton, "Button", kBsPushButton},
    {ControlKind::GroupBox, "Button", kBsGroupBox},
};

const KindTraits& TraitsOf(ControlKind kind)
{
    for (const KindTraits& traits : kKindTraits)
        if (traits.kind == kind)
            return traits;
    // A kind without a row is reported as a plain label, so a new kind needs its own entry in the
    // table.
    return kKindTraits[0];
}

// The widget is returned without a parent; adding it to a layout in AddControl hands it to Qt's
// ownership. Edit and combo ignore the row text here because AddControl shows it as a separate
// label.
QWidget* CreateWidget(const ControlSpec& row)
{
    const QString text = QString::fromUtf8(row.text != nullptr ? row.text : "");
    switch (row.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text);
        // Without this, Qt would guess the format and could render text that looks like markup as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::Edit:
        return new QLineEdit;
    case ControlKind::Combo:
        return new QComboBox;
    case ControlKind::CheckBox:
        return new QCheckBox(text);
    case ControlKind::RadioButton:
        return new QRadioButton(text);
    case ControlKind::PushButton:
        return new QPushButton(text);
    case ControlKind::GroupBox:
        return new QGroupBox(text);
    }
    return new QLabel(text);
}

bool IsField(ControlKind kind)
{
    return kind == ControlKind::Edit || kind == ControlKind::Combo;
}

} // namespace

std::string PaneControl::GetClassName() const
{
    return TraitsOf(kind_).className;
}

unsigned PaneControl::GetStyle() const
{
    // Being the default button is a runtime property of the widget, so it is asked first and
    // overrides the fixed style of the table.
    if (auto* push = qobject_cast<QPushButton*>(widget_); push != nullptr && push->isDefault())
        return kBsDefPushButton;
    return TraitsOf(kind_).style;
}

void PaneControl::ShowWindow(bool show)
{
    widget_->setVisible(show);
    // The label is a separate widget in the form row and would stay behind alone if it did not
    // follow its field.
    if (label_ != nullptr)
        label_->setVisible(show);
}

void PaneControl::SetWindowText(const std::string& text)
{
    const QString value = QString::fromStdString(text);
    switch (kind_) {
    case ControlKind::Label:
        static_cast<QLabel*>(widget_)->setText(value);
        break;
    case ControlKind::Edit:
        static_cast<QLineEdit*>(widget_)->setText(value);
        break;
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(widget_)->setTitle(value);
        break;
    case ControlKind::Combo:
        // A drop-down list has no text of its own; its text is the selected item.
        break;
    default:
        // The kinds left over are check box, radio button and push button, for which Button() is
        // not null.
        Button()->setText(value);
        break;
    }
}

std::string PaneControl::GetWindowText() const
{
    switch (kind_) {
    case ControlKind::Label:
        return static_cast<QLabel*>(widget_)->text().toStdString();
    case ControlKind::Edit:
        return static_cast<QLineEdit*>(widget_)->text().toStdString();
    case ControlKind::GroupBox:
        return static_cast<QGroupBox*>(widget_)->title().toStdString();
    case ControlKind::Combo:
        // With nothing selected this is an empty string.
        return Combo()->currentText().toStdString();
    default:
        return Button()->text().toStdString();
    }
}

void PaneControl::SetCheck(int state)
{
    QAbstractButton* button = Button();
    // Push buttons stop here as well, since they are not checkable by default.
    if (button == nullptr || !button->isCheckable())
        return;
    // Qt refuses to uncheck an exclusive radio button, but a page may clear one, so exclusivity is
    // lifted while unchecking. Checking one still clears its neighbours.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(exclusive && state == kBstChecked);
    // setChecked() does not emit clicked(), so setting a state from code does not call the command
    // handler.
    button->setChecked(state == kBstChecked);
    button->setAutoExclusive(exclusive);
}

int PaneControl::GetCheck() const
{
    const QAbstractButton* button = Button();
    return button != nullptr && button->isChecked() ? kBstChecked : kBstUnchecked;
}

int PaneControl::AddString(const std::string& text)
{
    // The list grows without changing the selection, also when it was empty.
    QComboBox* combo = Combo();
    // Qt selects the first item added to an empty list by itself. Remembering the index, -1 in
    // that case, lets the code below undo this.
    const int selected = combo->currentIndex();
    combo->addItem(QString::fromStdString(text));
    if (combo->currentIndex() != selected)
        combo->setCurrentIndex(selected);
    // Items are appended, so the new one is last: adding to a list of 2 returns position 2.
    return combo->count() - 1;
}

ControlPane::ControlPane(std::span<const ControlSpec> table, QWidget* parent)
    : QWidget(parent), form_(new QFormLayout(this))
{
    // Table order matters: it sets the order on screen, and a group box must come before the rows
    // that name it as their group.
    for (const ControlSpec& row : table)
        AddControl(row);
}

// Defined here, where PaneControl is a complete type, as deleting the adapters requires. They hold
// plain pointers and do not delete the widgets, which belong to the Qt parent.
ControlPane::~ControlPane() = default;

QFormLayout* ControlPane::LayoutFor(int group) const
{
    const auto found = groupLayouts_.find(group);
    // A group id with no form registered yet falls back to the main form, so a row placed ahead of
    // its group box ends up outside it.
    return group != kNoGroup && found != groupLayouts_.end() ? found->second : form_;
}

void ControlPane::AddControl(const ControlSpec& row)
{
    QFormLayout* layout = LayoutFor(row.group);
    QWidget* widget = CreateWidget(row);
    QLabel* label = nullptr;
    if (IsField(row.kind) && row.text != nullptr && row.text[0] != '\0') {
        label = new QLabel(QString::fromUtf8(row.text));
        // With a buddy set, an ampersand in the label text becomes a shortcut that moves the focus
        // to the field.
        label->setBuddy(widget);
        layout->addRow(label, widget);
    } else {
        layout->addRow(widget);
    }
    // The group box gets its own form, stored under its control id, which later rows give as their
    // group.
    if (row.kind == ControlKind::GroupBox && row.id != kNoGroup)
        groupLayouts_[row.id] = new QFormLayout(widget);
    // Tested only after the widget is laid out: such a row is shown but cannot be looked up and
    // sends no events.
    if (row.id == kStaticControlId)
        return;
    // Ids should be unique in a table, because a later row with the same id replaces the earlier
    // adapter in the lookup.
    controls_[row.id] = std::make_unique<PaneControl>(row.kind, widget, label);
    Connect(row.id, row.kind, widget);
}

void ControlPane::Connect(int controlId, ControlKind kind, QWidget* widget)
{
    // clicked() fires for the user and for click(), and activated() only for a choice made by the
    // user. Handlers can therefore update controls without triggering themselves. Edits, labels
    // and group boxes are not connected.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        connect(button, &QAbstractButton::clicked, this,
                [this, controlId] { Notify(controlId, ControlEvent::Clicked); });
    else if (kind == ControlKind::Combo)
        connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this,
                [this, controlId] { Notify(controlId, ControlEvent::SelChange); });
}

void ControlPane::Notify(int controlId, ControlEvent event)
{
    // Events that arrive while no handler is installed are dropped.
    if (handler_)
        handler_(controlId, event);
}

void ControlPane::SetCommandHandler(ControlCommandHandler handler)
{
    // Replaces the previous handler; an empty one switches notifications off.
    handler_ = std::move(handler);
}

ControlWindow* ControlPane::GetDlgItem(int controlId)
{
    const auto found = controls_.find(controlId);
    // The adapter stays owned by the pane, so callers must not delete it or keep it beyond the
    // pane's life.
    return found != controls_.end() ? found->second.get() : nullptr;
}

ComboControl* ControlPane::GetComboBox(int controlId)
{
    ControlWindow* control = GetDlgItem(controlId);
    // Null both for an unknown id and for a control that is not a combo, so one test covers both
    // cases.
    return control != nullptr ? control->AsCombo() : nullptr;
}

QWidget* ControlPane::GetWidget(int controlId) const
{
    const auto found = controls_.find(controlId);
    return found != controls_.end() ? found->second->Widget() : nullptr;
}

void ControlPane::EnableDlgItem(int controlId, bool enable)
{
    if (ControlWindow* control = GetDlgItem(controlId))
        control->EnableWindow(enable);
}

bool ControlPane::IsDlgItemEnabled(int controlId)
{
    ControlWindow* control = GetDlgItem(controlId);
    // False can also mean that the id does not exist.
    return control != nullptr && control->IsWindowEnabled();
}

void ControlPane::ShowDlgItem(int controlId, bool show)
{
    if (ControlWindow* control = GetDlgItem(controlId))
        control->ShowWindow(show);
}

bool ControlPane::IsDlgItemVisible(int controlId)
{
    ControlWindow* control = GetDlgItem(controlId);
    return control != nullptr && control->IsWindowVisible();
}

void ControlPane::SetDlgItemText(int controlId, const std::string& text)
{
    if (ControlWindow* control = GetDlgItem(controlId))
        control->SetWindowText(text);
}

std::string ControlPane::GetDlgItemText(int controlId)
{
    ControlWindow* control = GetDlgItem(controlId);
    return control != nullptr ? control->GetWindowText() : std::string();
}

void ControlPane::SetDlgItemCurSel(int controlId, int position)
{
    if (ComboControl* combo = GetComboBox(controlId))
        combo->SetCurSel(position);
}

int ControlPane::GetDlgItemCurSel(int controlId)
{
    ComboControl* combo = GetComboBox(controlId);
    // The same -1 stands for no selection and for no such combo.
    return combo != nullptr ? combo->GetCurSel() : -1;
}

int ControlPane::SelectDlgItemString(int controlId, const std::string& text)
{
    ComboControl* combo = GetComboBox(controlId);
    if (combo == nullptr)
        return -1;
    for (int position = 0; position < combo->GetCount(); ++position) {
        // The comparison is exact and case-sensitive, and the first match wins: for "On" in the
        // list "Off", "On", "On" the result is 1. Without a match the current selection stays as
        // it was.
        if (combo->GetLBText(position) == text) {
            combo->SetCurSel(position);
            return position;
        }
    }
    return -1;
}

void ControlPane::CheckDlgButton(int controlId, int state)
{
    if (ControlWindow* control = GetDlgItem(controlId))
        control->SetCheck(state);
}

int ControlPane::IsDlgButtonChecked(int controlId)
{
    ControlWindow* control = GetDlgItem(controlId);
    return control != nullptr ? control->GetCheck() : kBstUnchecked;
}

void ControlPane::ClickDlgButton(int controlId)
{
    // Unlike CheckDlgButton this acts like a user's click: a check box toggles and the handler is
    // called, while a disabled button does nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget(controlId)))
        button->click();
}
