#include "platform/ui/ControlPane.h"

#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/DynamicItemChangeComboBox.h"
#include "platform/ui/EditText.h"
#include "platform/ui/FittingComboBox.h"
#include "platform/ui/HEditBase.h"
#include "platform/ui/HighlightedTabCtrl.h"
#include "platform/ui/ListControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

// One control seen through the window-free interfaces: the class name and style bits the window system
// would report, and the verbs the core code uses.
class PaneControl final : public ControlWindow, public ComboControl {
public:
    PaneControl(ControlKind kind, QWidget* widget, bool secret)
        : kind_(kind), widget_(widget), list_(ListOf(kind, widget)), secret_(secret)
    {
    }

    QWidget* Widget() const { return widget_; }

    std::string GetClassName() const override;
    unsigned GetStyle() const override;
    void EnableWindow(bool enable) override { widget_->setEnabled(enable); }
    // The control's own flag, as the window system keeps it: a disabled group box does not count.
    bool IsWindowEnabled() const override { return !widget_->testAttribute(Qt::WA_ForceDisabled); }
    void ShowWindow(bool show) override { widget_->setVisible(show); }
    bool IsWindowVisible() const override { return !widget_->isHidden(); }
    void SetWindowText(const std::string& text) override;
    std::string GetWindowText() const override;
    void SetCheck(int state) override;
    int GetCheck() const override;
    bool IsSecret() const override { return secret_; }
    // Combos and list boxes answer the list verbs.
    ComboControl* AsCombo() override { return list_ ? this : nullptr; }

    void ResetContent() override { list_->ResetContent(); }
    int AddString(const std::string& text) override { return list_->AddString(text); }
    int GetCount() const override { return list_->GetCount(); }
    void SetCurSel(int position) override { list_->SetCurSel(position); }
    int GetCurSel() const override { return list_->GetCurSel(); }
    std::string GetLBText(int position) const override { return list_->GetLBText(position); }

private:
    static std::unique_ptr<ComboControl> ListOf(ControlKind kind, QWidget* widget);
    QAbstractButton* Button() const { return qobject_cast<QAbstractButton*>(widget_); }

    ControlKind kind_;
    QWidget* widget_;
    std::unique_ptr<ComboControl> list_;
    bool secret_;
};

std::unique_ptr<ComboControl> PaneControl::ListOf(ControlKind kind, QWidget* widget)
{
    if (IsComboKind(kind))
        return std::make_unique<ComboBoxList>(static_cast<QComboBox*>(widget));
    if (kind == ControlKind::ListBox)
        return std::make_unique<ListBoxList>(static_cast<QListWidget*>(widget));
    return nullptr;
}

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
    {ControlKind::EditDouble, "Edit", 0},
    {ControlKind::EditFrequency, "Edit", 0},
    {ControlKind::EditDtmf, "Edit", 0},
    {ControlKind::EditFirmwareVersion, "Edit", 0},
    {ControlKind::EditPage, "Edit", 0},
    {ControlKind::EditSerialNumber, "Edit", 0},
    {ControlKind::EditSubAudio, "Edit", 0},
    {ControlKind::EditNVTag, "Edit", 0},
    {ControlKind::EditMdc1200Id, "Edit", 0},
    {ControlKind::DynamicCombo, "ComboBox", 0},
    {ControlKind::ListBox, "ListBox", 0},
    {ControlKind::TabControl, "SysTabControl32", 0},
    {ControlKind::Grid, "VSFlexGrid", 0},
    {ControlKind::Custom, "Custom", 0},
    {ControlKind::TabPages, "Static", 0},
    {ControlKind::UpDown, "msctls_updown32", 0},
};

struct EditKindRow {
    ControlKind kind;
    int mode; // the mode whose edit class the kind creates
};

constexpr EditKindRow kEditKinds[] = {
    {ControlKind::Edit, kEditModeText},
    {ControlKind::EditDouble, kEditModeDouble},
    {ControlKind::EditFrequency, kEditModeFrequency},
    {ControlKind::EditDtmf, kEditModeDtmf},
    {ControlKind::EditFirmwareVersion, kEditModeFirmwareVersion},
    {ControlKind::EditSerialNumber, kEditModeSerialNumber},
    {ControlKind::EditSubAudio, kEditModeSubAudio},
    {ControlKind::EditNVTag, kEditModeTag},
    {ControlKind::EditMdc1200Id, kEditModeMdc1200Id},
};

QLineEdit* CreateEdit(ControlKind kind)
{
    if (kind == ControlKind::EditPage)
        return new HEditPage;
    for (const EditKindRow& row : kEditKinds)
        if (row.kind == kind)
            return CreateEditForMode(row.mode);
    return new HEditBase;
}

const KindTraits& TraitsOf(ControlKind kind)
{
    for (const KindTraits& traits : kKindTraits)
        if (traits.kind == kind)
            return traits;
    return kKindTraits[0];
}

// A spin box that shows its arrows alone: the number it steps shows in the field beside it.
QSpinBox* NewUpDown()
{
    auto* arrows = new QSpinBox;
    arrows->setKeyboardTracking(false);
    QStyleOptionSpinBox option;
    option.initFrom(arrows);
    option.rect = QRect(QPoint(0, 0), arrows->sizeHint());
    option.subControls = QStyle::SC_SpinBoxUp;
    const QRect up =
        arrows->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, arrows);
    arrows->setFixedWidth(option.rect.width() - up.left());
    return arrows;
}

QWidget* CreateWidget(const ControlRow& row)
{
    const QString text = QString::fromUtf8(row.text != nullptr ? row.text : "");
    if (IsEditKind(row.kind))
        return CreateEdit(row.kind);
    switch (row.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::Combo:
        return new FittingComboBox;
    case ControlKind::DynamicCombo:
        return new DynamicItemChangeComboBox;
    case ControlKind::ListBox:
        return new QListWidget;
    case ControlKind::TabControl:
        return new HighlightedTabCtrl;
    case ControlKind::Grid:
        return new CVSFlexGrid;
    case ControlKind::UpDown:
        return NewUpDown();
    case ControlKind::TabPages: {
        // The pages lie on one another, one shown: the place is as large as the largest page, so the
        // window keeps its size whichever tab the person goes to.
        auto* pages = new QWidget;
        (new QStackedLayout(pages))->setContentsMargins(0, 0, 0, 0);
        return pages;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text);
    case ControlKind::RadioButton:
        return new QRadioButton(text);
    case ControlKind::PushButton:
        return new QPushButton(text);
    case ControlKind::GroupBox:
        return new QGroupBox(text);
    default:
        break;
    }
    return new QLabel(text);
}

// Between two columns of a line: wide enough that two texts side by side (column heads, a caption and its
// value) read as two.
constexpr int kColumnSpacing = 12;

QGridLayout* NewLineLayout(QWidget* owner)
{
    auto* layout = new QGridLayout(owner);
    layout->setHorizontalSpacing(kColumnSpacing);
    return layout;
}

// Lines that hold a grid, a list or the pages of a tab bar take the height the window gains.
bool GrowsWithWindow(ControlKind kind)
{
    return kind == ControlKind::Grid || kind == ControlKind::ListBox || kind == ControlKind::TabPages;
}

bool TakesFocus(ControlKind kind)
{
    return kind != ControlKind::Label && kind != ControlKind::GroupBox && kind != ControlKind::TabPages;
}

// The controls whose windows hear of the focus arriving. A grid and a tab bar keep their focus rules to
// themselves: a grid's cell editors come and go within it.
bool RaisesSetFocus(ControlKind kind)
{
    return TakesFocus(kind) && kind != ControlKind::Grid && kind != ControlKind::TabControl;
}

// The extent of one layout's rows, to place its stretch.
struct LayoutExtent {
    int lastLine = -1;
    int lastColumn = -1;
    bool hasGrowingLine = false;
};

MissingControlHook& MissingHook()
{
    static MissingControlHook hook;
    return hook;
}

} // namespace

MissingControlHook SetMissingControlHook(MissingControlHook hook)
{
    return std::exchange(MissingHook(), std::move(hook));
}

std::string PaneControl::GetClassName() const
{
    return TraitsOf(kind_).className;
}

unsigned PaneControl::GetStyle() const
{
    if (auto* push = qobject_cast<QPushButton*>(widget_); push != nullptr && push->isDefault())
        return kBsDefPushButton;
    return TraitsOf(kind_).style;
}

void PaneControl::SetWindowText(const std::string& text)
{
    const QString value = QString::fromStdString(text);
    if (IsEditKind(kind_)) {
        SetEditTextWhole(*static_cast<QLineEdit*>(widget_), value);
        return;
    }
    switch (kind_) {
    case ControlKind::Label:
        static_cast<QLabel*>(widget_)->setText(value);
        break;
    case ControlKind::GroupBox:
        static_cast<QGroupBox*>(widget_)->setTitle(value);
        break;
    case ControlKind::Combo:
    case ControlKind::DynamicCombo:
    case ControlKind::ListBox:
    case ControlKind::TabControl:
        // A list has no text of its own; its text is the selected item.
        break;
    default:
        if (QAbstractButton* button = Button())
            button->setText(value);
        break;
    }
}

std::string PaneControl::GetWindowText() const
{
    if (IsEditKind(kind_))
        return static_cast<QLineEdit*>(widget_)->text().toStdString();
    if (list_)
        return list_->GetCurSel() >= 0 ? list_->GetLBText(list_->GetCurSel()) : std::string();
    switch (kind_) {
    case ControlKind::Label:
        return static_cast<QLabel*>(widget_)->text().toStdString();
    case ControlKind::GroupBox:
        return static_cast<QGroupBox*>(widget_)->title().toStdString();
    case ControlKind::TabControl: {
        const auto* tabs = static_cast<QTabBar*>(widget_);
        return tabs->tabText(tabs->currentIndex()).toStdString();
    }
    default:
        return Button() != nullptr ? Button()->text().toStdString() : std::string();
    }
}

void PaneControl::SetCheck(int state)
{
    QAbstractButton* button = Button();
    if (button == nullptr || !button->isCheckable())
        return;
    // Qt refuses to uncheck an exclusive radio button, but a page may clear one, so exclusivity is
    // lifted while unchecking. Checking one still clears its neighbours.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(exclusive && state == kBstChecked);
    button->setChecked(state == kBstChecked);
    button->setAutoExclusive(exclusive);
}

int PaneControl::GetCheck() const
{
    const QAbstractButton* button = Button();
    return button != nullptr && button->isChecked() ? kBstChecked : kBstUnchecked;
}

ControlPane::ControlPane(std::span<const ControlRow> table, QWidget* parent)
    : ControlPane(table, ControlWidgetFactory(), parent)
{
}

ControlPane::ControlPane(std::span<const ControlRow> table, const ControlWidgetFactory& factory,
                         QWidget* parent)
    : QWidget(parent), grid_(NewLineLayout(this))
{
    Build(table, factory);
}

// The children outlive this body; an edit losing the focus while they go must reach nothing of the pane.
ControlPane::~ControlPane()
{
    Disconnect();
}

QGridLayout* ControlPane::LayoutFor(int group) const
{
    const auto found = groupLayouts_.find(group);
    return group != kNoGroup && found != groupLayouts_.end() ? found->second : grid_;
}

QWidget* ControlPane::MakeWidget(const ControlRow& row, const ControlWidgetFactory& factory)
{
    if (QWidget* widget = factory ? factory(row) : nullptr)
        return widget;
    if (row.kind == ControlKind::Custom)
        throw std::logic_error("control " + std::to_string(row.id) +
                               " is a custom widget that the page's factory does not make");
    return CreateWidget(row);
}

void ControlPane::Build(std::span<const ControlRow> table, const ControlWidgetFactory& factory)
{
    std::map<std::pair<int, int>, int> controlsOnLine; // (group, line) -> count
    for (const ControlRow& row : table)
        ++controlsOnLine[{row.group, row.line}];
    std::map<QGridLayout*, LayoutExtent> extents;
    for (const ControlRow& row : table) {
        QWidget* widget = MakeWidget(row, factory);
        widgets_.push_back(widget);
        if (row.hidden) {
            widget->setVisible(false);
            widget->setEnabled(false);
        }
        QGridLayout* layout = LayoutFor(row.group);
        const bool alone = controlsOnLine[{row.group, row.line}] == 1;
        if (row.kind != ControlKind::UpDown || !AttachToField(table, widgets_.size() - 1, *layout))
            layout->addWidget(widget, row.line, row.column, 1, alone ? -1 : 1);
        LayoutExtent& extent = extents[layout];
        extent.lastLine = std::max(extent.lastLine, row.line);
        extent.lastColumn = std::max(extent.lastColumn, row.column);
        if (GrowsWithWindow(row.kind)) {
            layout->setRowStretch(row.line, 1);
            extent.hasGrowingLine = true;
        }
        if (row.kind == ControlKind::GroupBox && row.id != kNoGroup)
            groupLayouts_[row.id] = NewLineLayout(widget);
        if (row.id == kStaticControlId)
            continue;
        controls_[row.id] = std::make_unique<PaneControl>(row.kind, widget, row.secret);
        if (row.picksRecord)
            recordPickers_.insert(row.id);
        Connect(row.id, row.kind, widget);
    }
    // Controls keep their natural size; what the window gains goes below and to the right of them, or to
    // the lines that grow.
    for (const auto& [layout, extent] : extents) {
        if (!extent.hasGrowingLine)
            layout->setRowStretch(extent.lastLine + 1, 1);
        layout->setColumnStretch(extent.lastColumn + 1, 1);
    }
    // A label's mnemonic reaches the next control of its line; a label that ends its line (a column head)
    // passes it to the next control of the table that takes the focus, as the tab order would. Only a label
    // with a buddy draws its marks as marks ("&&" as one "&").
    for (size_t index = 0; index < table.size(); ++index) {
        const ControlRow& label = table[index];
        if (label.kind != ControlKind::Label)
            continue;
        QWidget* buddy = nullptr;
        int buddyColumn = 0;
        for (size_t other = 0; other < table.size(); ++other) {
            const ControlRow& row = table[other];
            if (row.group == label.group && row.line == label.line && row.column > label.column &&
                (buddy == nullptr || row.column < buddyColumn)) {
                buddy = widgets_[other];
                buddyColumn = row.column;
            }
        }
        for (size_t next = index + 1; buddy == nullptr && next < table.size(); ++next)
            if (TakesFocus(table[next].kind))
                buddy = widgets_[next];
        if (buddy != nullptr)
            static_cast<QLabel*>(widgets_[index])->setBuddy(buddy);
    }
}

bool ControlPane::AttachToField(std::span<const ControlRow> table, std::size_t arrowsIndex,
                                QGridLayout& layout)
{
    const ControlRow& arrows = table[arrowsIndex];
    std::size_t field = arrowsIndex;
    for (std::size_t index = 0; index < arrowsIndex; ++index) {
        const ControlRow& row = table[index];
        if (row.group == arrows.group && row.line == arrows.line && row.column < arrows.column &&
            (field == arrowsIndex || row.column > table[field].column))
            field = index;
    }
    if (field == arrowsIndex)
        return false;
    // The field and its arrows share the field's cell, the field taking its width.
    layout.removeWidget(widgets_[field]);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    pair->addWidget(widgets_[field], 1);
    pair->addWidget(widgets_[arrowsIndex]);
    layout.addLayout(pair, table[field].line, table[field].column);
    return true;
}

void ControlPane::Connect(int controlId, ControlKind kind, QWidget* widget)
{
    if (RaisesSetFocus(kind))
        widget->installEventFilter(this);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        connect(button, &QAbstractButton::clicked, this,
                [this, controlId] { Notify(controlId, ControlEvent::Clicked); });
    else if (IsComboKind(kind))
        connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this,
                [this, controlId] { Notify(controlId, ControlEvent::SelChange); });
    else if (auto* edit = dynamic_cast<HEditBase*>(widget))
        edit->SetKillFocusHandler([this, controlId] { Notify(controlId, ControlEvent::KillFocus); });
    else if (auto* list = qobject_cast<QListWidget*>(widget))
        ConnectList(controlId, list);
}

void ControlPane::ConnectList(int controlId, QListWidget* list)
{
    // The list's own changes are made with its signals blocked, so these are the person's.
    connect(list, &QListWidget::currentRowChanged, this,
            [this, controlId] { Notify(controlId, ControlEvent::SelChange); });
    connect(list, &QListWidget::itemDoubleClicked, this,
            [this, controlId] { Notify(controlId, ControlEvent::DblClk); });
}

void ControlPane::Disconnect()
{
    handler_ = nullptr;
    for (QWidget* widget : widgets_) {
        QObject::disconnect(widget, nullptr, this, nullptr);
        widget->removeEventFilter(this);
        if (auto* edit = dynamic_cast<HEditBase*>(widget))
            edit->SetKillFocusHandler({});
    }
}

void ControlPane::Notify(int controlId, ControlEvent event)
{
    if (handler_)
        handler_(controlId, event);
}

bool ControlPane::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut)
        if (const int controlId = ControlIdOf(qobject_cast<QWidget*>(watched)); controlId != 0)
            OnControlFocus(controlId, type == QEvent::FocusIn, static_cast<QFocusEvent*>(event)->reason());
    return QWidget::eventFilter(watched, event);
}

// A combo's list and an edit's context menu are popups: while one is open the control keeps its focus for
// the person, so its closing is no arrival, whether Qt gives the focus back as the popup's or the window's.
void ControlPane::OnControlFocus(int controlId, bool arrived, Qt::FocusReason reason)
{
    if (!arrived) {
        popupOwner_ = reason == Qt::PopupFocusReason ? controlId : 0;
        return;
    }
    const bool back = reason == Qt::PopupFocusReason || popupOwner_ == controlId;
    popupOwner_ = 0;
    if (back)
        return;
    // A special combo hears of it first, as its window does.
    if (auto* combo = dynamic_cast<DynamicItemChangeComboBox*>(GetWidget(controlId)))
        combo->OnSetFocus();
    Notify(controlId, ControlEvent::SetFocus);
}

void ControlPane::SetCommandHandler(ControlCommandHandler handler)
{
    handler_ = std::move(handler);
}

ControlWindow* ControlPane::GetDlgItem(int controlId)
{
    const auto found = controls_.find(controlId);
    return found != controls_.end() ? found->second.get() : nullptr;
}

ComboControl* ControlPane::GetComboBox(int controlId)
{
    ControlWindow* control = GetDlgItem(controlId);
    return control != nullptr ? control->AsCombo() : nullptr;
}

QWidget* ControlPane::GetWidget(int controlId) const
{
    const auto found = controls_.find(controlId);
    return found != controls_.end() ? found->second->Widget() : nullptr;
}

int ControlPane::ControlIdOf(const QWidget* widget) const
{
    // The innermost control wins: a field inside a group box is that field, not its box.
    for (const QWidget* candidate = widget; candidate != nullptr && candidate != this;
         candidate = candidate->parentWidget())
        for (const auto& [id, control] : controls_)
            if (id > 0 && control->Widget() == candidate)
                return id;
    return 0;
}

int ControlIdOfWidget(const QWidget* widget)
{
    for (const QWidget* parent = widget; parent != nullptr; parent = parent->parentWidget())
        if (const auto* pane = dynamic_cast<const ControlPane*>(parent))
            return pane->ControlIdOf(widget);
    return 0;
}

CVSFlexGrid* ControlPane::GetGrid(int controlId)
{
    return GetCustom<CVSFlexGrid>(controlId);
}

void ControlPane::ReportMissing(int controlId) const
{
    if (const MissingControlHook& hook = MissingHook())
        hook(dialogId_, controlId);
}

ControlWindow* ControlPane::Addressed(int controlId)
{
    ControlWindow* control = GetDlgItem(controlId);
    if (control == nullptr)
        ReportMissing(controlId);
    return control;
}

ComboControl* ControlPane::AddressedList(int controlId)
{
    ComboControl* list = GetComboBox(controlId);
    if (list == nullptr)
        ReportMissing(controlId);
    return list;
}

void ControlPane::EnableDlgItem(int controlId, bool enable)
{
    if (ControlWindow* control = Addressed(controlId))
        control->EnableWindow(enable);
}

bool ControlPane::IsDlgItemEnabled(int controlId)
{
    ControlWindow* control = Addressed(controlId);
    return control != nullptr && control->IsWindowEnabled();
}

void ControlPane::ShowDlgItem(int controlId, bool show)
{
    if (ControlWindow* control = Addressed(controlId))
        control->ShowWindow(show);
}

bool ControlPane::IsDlgItemVisible(int controlId)
{
    ControlWindow* control = Addressed(controlId);
    return control != nullptr && control->IsWindowVisible();
}

void ControlPane::SetDlgItemText(int controlId, const std::string& text)
{
    if (ControlWindow* control = Addressed(controlId))
        control->SetWindowText(text);
}

std::string ControlPane::GetDlgItemText(int controlId)
{
    ControlWindow* control = Addressed(controlId);
    return control != nullptr ? control->GetWindowText() : std::string();
}

void ControlPane::SetDlgItemCurSel(int controlId, int position)
{
    if (ComboControl* combo = AddressedList(controlId))
        combo->SetCurSel(position);
}

int ControlPane::GetDlgItemCurSel(int controlId)
{
    ComboControl* combo = AddressedList(controlId);
    return combo != nullptr ? combo->GetCurSel() : -1;
}

int ControlPane::SelectDlgItemString(int controlId, const std::string& text)
{
    ComboControl* combo = AddressedList(controlId);
    if (combo == nullptr)
        return -1;
    for (int position = 0; position < combo->GetCount(); ++position) {
        if (combo->GetLBText(position) == text) {
            combo->SetCurSel(position);
            return position;
        }
    }
    return -1;
}

void ControlPane::CheckDlgButton(int controlId, int state)
{
    if (ControlWindow* control = Addressed(controlId))
        control->SetCheck(state);
}

int ControlPane::IsDlgButtonChecked(int controlId)
{
    ControlWindow* control = Addressed(controlId);
    return control != nullptr ? control->GetCheck() : kBstUnchecked;
}

void ControlPane::ClickDlgButton(int controlId)
{
    if (Addressed(controlId) == nullptr)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget(controlId)))
        button->click();
}
