#include "platform/ui/TableDialog.h"

#include "platform/ui/ContextHelp.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/WindowCaption.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The buttons of the line, left to right: Help at the left edge, OK and Cancel at the right.
constexpr int kLeftButtons[] = {kHelpButtonId};
constexpr int kRightButtons[] = {kIdOk, kIdcCancelButton};

} // namespace

void SpreadButtonLine(ControlPane& controls)
{
    auto* lines = qobject_cast<QGridLayout*>(controls.layout());
    QWidget* ok = controls.GetWidget(kIdOk);
    const int index = lines != nullptr && ok != nullptr ? lines->indexOf(ok) : -1;
    if (index < 0)
        return;
    int line = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    lines->getItemPosition(index, &line, &column, &rowSpan, &columnSpan);
    auto* buttons = new QHBoxLayout;
    const auto take = [&](std::span<const int> ids) {
        for (int id : ids)
            if (QWidget* button = controls.GetWidget(id); button != nullptr && lines->indexOf(button) >= 0) {
                lines->removeWidget(button);
                buttons->addWidget(button);
            }
    };
    take(kLeftButtons);
    buttons->addStretch(1);
    take(kRightButtons);
    lines->addLayout(buttons, line, 0, 1, -1);
}

// The modal run of a table dialog.
class DialogRun : public ModalSubject {
public:
    explicit DialogRun(TableDialog& dialog) : dialog_(dialog) {}

    ModalRequest Begin() override
    {
        dialog_.BeginRun();
        return {ModalKind::Dialog, dialog_.DialogId(), &dialog_.Controls(), {}, 0};
    }
    // A dialog that ended while it initialised (it could not open) has nothing to show.
    int Exec() override { return dialog_.HasEnded() ? dialog_.result() : dialog_.exec(); }
    std::optional<int> Answer(int button) override
    {
        if (!dialog_.HasEnded())
            dialog_.PressButton(button);
        return dialog_.HasEnded() ? std::optional<int>(dialog_.result()) : std::nullopt;
    }
    bool EndsByItself() const override { return dialog_.EndsByItself(); }

private:
    TableDialog& dialog_;
};

TableDialog::TableDialog(int dialogId, std::span<const ControlRow> table, EnterKey enterKey, QWidget* parent)
    : TableDialog(dialogId, table, enterKey, ControlWidgetFactory(), parent)
{
}

TableDialog::TableDialog(int dialogId, std::span<const ControlRow> table, EnterKey enterKey,
                         const ControlWidgetFactory& factory, QWidget* parent)
    : QDialog(parent), dialogId_(dialogId), table_(table), enterKey_(enterKey),
      controls_(new ControlPane(table, factory)), captionStrut_(new QSpacerItem(0, 0))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(controls_);
    layout->addSpacerItem(captionStrut_);
    controls_->SetDialogId(dialogId);
    controls_->SetCommandHandler([this](int id, ControlEvent event) { HandleCommand(id, event); });
    // Enter reaches keyPressEvent unless a focused push button takes it; OK is marked default only where
    // Enter presses it, and no button takes it where Enter is ignored.
    if (auto* ok = qobject_cast<QPushButton*>(controls_->GetWidget(kIdOk)); ok && enterKey_ == EnterKey::IsOk)
        ok->setDefault(true);
    if (enterKey_ == EnterKey::Ignored)
        for (QPushButton* button : controls_->findChildren<QPushButton*>())
            button->setAutoDefault(false);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget*, QWidget* focused) { SelectTextOfFirstFocus(focused); });
}

// The controls outlive this body (Qt deletes them with the widget): an edit losing the focus as they go
// must not reach OnCommand, nor the focus watch, of a dialog that is gone.
TableDialog::~TableDialog()
{
    controls_->SetCommandHandler(nullptr);
    disconnect(focusWatch_);
}

int TableDialog::DoModal()
{
    DialogRun run(*this);
    return RunModal(run);
}

void TableDialog::BeginRun()
{
    ended_ = false;
    firstFocus_ = true;
    setResult(0);
    OnInitDialog();
}

void TableDialog::PressButton(int controlId)
{
    if (controlId == kIdOk)
        OnOK();
    else if (controlId == kIdCancel || controlId == kIdcCancelButton)
        OnCancel();
    else
        controls_->ClickDlgButton(controlId);
}

void TableDialog::HandleCommand(int controlId, ControlEvent event)
{
    if (event == ControlEvent::Clicked &&
        (controlId == kIdOk || controlId == kIdCancel || controlId == kIdcCancelButton))
        PressButton(controlId);
    else
        OnCommand(controlId, event);
}

void TableDialog::EndDialog(int result)
{
    done(result);
}

void TableDialog::done(int result)
{
    ended_ = true;
    QDialog::done(result);
}

void TableDialog::keyPressEvent(QKeyEvent* event)
{
    if (PreTranslateMessage(event)) {
        event->accept();
        return;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event->key() == Qt::Key_F1 && plain) {
        event->accept();
        OnHelpInfo();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || !plain) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    if (const int button = OnGetDefID(); button != 0)
        PressButton(button);
}

void TableDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        KeepCaptionWhole();
}

// A dialog opens with the text of the edit it focuses selected, so that typing replaces it as after Tab: the
// focus a page gives as it opens would otherwise leave the caret after the text, and a full field (a tag
// holding its name) would take nothing typed.
void TableDialog::SelectTextOfFirstFocus(QWidget* focused)
{
    if (!firstFocus_ || focused == nullptr || !isAncestorOf(focused))
        return;
    firstFocus_ = false;
    if (auto* edit = qobject_cast<QLineEdit*>(focused))
        edit->selectAll();
}

// The strut has no height: it only widens the layout's minimum to the caption's need.
void TableDialog::KeepCaptionWhole()
{
    const QMargins margins = layout()->contentsMargins();
    const int width = std::max(0, CaptionWidth(windowTitle()) - margins.left() - margins.right());
    captionStrut_->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout()->invalidate();
}

void TableDialog::OnHelpInfo()
{
    ShowContextHelp(HelpFormId(), this, HelpGroup());
}
