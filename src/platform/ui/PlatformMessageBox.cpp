#include "platform/ui/PlatformMessageBox.h"

#include "core/CoreHooks.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/WindowCaption.h"
#include "share/LanguageText.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

constexpr unsigned kIconMask = 0xF0;
constexpr int kErrorCaptionStringId = 107;

struct ButtonSet {
    unsigned flags;
    QMessageBox::StandardButtons buttons;
};

constexpr ButtonSet kButtonSets[] = {
    {kMbOk, QMessageBox::Ok},
    {kMbOkCancel, QMessageBox::Ok | QMessageBox::Cancel},
    {kMbYesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {kMbYesNo, QMessageBox::Yes | QMessageBox::No},
    {kMbRetryCancel, QMessageBox::Retry | QMessageBox::Cancel},
};

struct ButtonResult {
    QMessageBox::StandardButton button;
    int result;
};

constexpr ButtonResult kButtonResults[] = {
    {QMessageBox::Ok, kIdOk}, {QMessageBox::Cancel, kIdCancel}, {QMessageBox::Yes, kIdYes},
    {QMessageBox::No, kIdNo}, {QMessageBox::Retry, kIdRetry},
};

struct IconFlag {
    unsigned flags;
    QMessageBox::Icon icon;
};

constexpr IconFlag kIcons[] = {
    {kMbIconError, QMessageBox::Critical},
    {kMbIconQuestion, QMessageBox::Question},
    {kMbIconWarning, QMessageBox::Warning},
    {kMbIconInformation, QMessageBox::Information},
};

// Buttons a box does not know are shown as a plain OK box.
QMessageBox::StandardButtons ButtonsOf(unsigned flags)
{
    for (const ButtonSet& set : kButtonSets)
        if (set.flags == (flags & kMbButtonMask))
            return set.buttons;
    return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(unsigned flags)
{
    for (const IconFlag& icon : kIcons)
        if (icon.flags == (flags & kIconMask))
            return icon.icon;
    return QMessageBox::NoIcon;
}

int ResultOf(QMessageBox::StandardButton button)
{
    for (const ButtonResult& row : kButtonResults)
        if (row.button == button)
            return row.result;
    return kIdCancel;
}

// The button that a box without a person to ask gives: its safe choice.
int SafeAnswer(unsigned flags)
{
    const QMessageBox::StandardButtons buttons = ButtonsOf(flags);
    if (buttons == QMessageBox::Ok)
        return kIdOk;
    return buttons.testFlag(QMessageBox::Cancel) ? kIdCancel : kIdNo;
}

bool IsOneOfTheButtons(unsigned flags, int answer)
{
    const QMessageBox::StandardButtons buttons = ButtonsOf(flags);
    for (const ButtonResult& row : kButtonResults)
        if (row.result == answer && buttons.testFlag(row.button))
            return true;
    return false;
}

QString ShownCaption(const std::string& caption)
{
    return caption.empty() ? QGuiApplication::applicationDisplayName() : QString::fromStdString(caption);
}

// A message box is mapped once, at its final size, and never resized while a window manager maps it: a
// box resized then, or mapped at the size its native window was made at, was left as an empty sliver of a
// title bar. Qt sizes a message box to its layout's least size as it shows (before it is mapped) and as it
// is laid out again, and leaves the caption to a title font of its own that a window manager's title bar
// does not use; a strut as wide as the caption needs goes into the layout, so that Qt's one sizing takes
// the caption in.
class CaptionedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    // The native window is made as the box first shows, before Qt sizes the box; made at Qt's default size
    // (100 x 30 for a box with an owner), that is the size a window manager may map and report back. It is
    // made at the size Qt gives the box as it shows instead.
    void setVisible(bool visible) override
    {
        if (visible && !testAttribute(Qt::WA_WState_Created)) {
            KeepCaptionStrut();
            SizeAsShown();
        }
        QMessageBox::setVisible(visible);
    }

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::LayoutRequest:
        case QEvent::WindowTitleChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            KeepCaptionStrut();
            break;
        default:
            break;
        }
        return QMessageBox::event(event);
    }

private:
    // Qt's sizing as the box shows: the layout's least width with the text on one line, but a text wider
    // than half the screen (at most 500 pixels) wraps at that width, and the height is what the text needs
    // at the width.
    void SizeAsShown()
    {
        auto* text = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QLayout* grid = layout();
        if (text == nullptr || grid == nullptr) {
            adjustSize();
            return;
        }
        const int wrapAt = std::min(screen()->availableGeometry().width() / 2, kWrapWidth);
        text->setWordWrap(false);
        grid->activate();
        int width = grid->totalMinimumSize().width();
        if (width > wrapAt) {
            text->setWordWrap(true);
            grid->activate();
            width = std::max(wrapAt, grid->totalMinimumSize().width());
        }
        grid->activate();
        resize(width, grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                                : grid->totalMinimumSize().height());
    }

    static constexpr int kWrapWidth = 500;

    // The strut has no height: it only widens the layout's least size to the caption's need. Qt may build
    // the layout again (a check box added), so the strut goes into the layout the box has now.
    void KeepCaptionStrut()
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (grid == nullptr)
            return;
        if (strutLayout_ != grid) {
            captionStrut_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
            grid->addItem(captionStrut_, grid->rowCount(), 0, 1, grid->columnCount());
            strutLayout_ = grid;
        }
        const QMargins margins = grid->contentsMargins();
        const int width = std::max(0, CaptionWidth(windowTitle()) - margins.left() - margins.right());
        if (captionStrut_->sizeHint().width() == width)
            return;
        captionStrut_->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        grid->invalidate();
    }

    QSpacerItem* captionStrut_ = nullptr; // owned by the layout
    QPointer<QLayout> strutLayout_;       // the layout that holds it; null once Qt deleted that layout
};

class MessageRun : public ModalSubject {
public:
    MessageRun(QWidget* owner, int stringId, std::string text, std::string caption, unsigned flags)
        : owner_(owner), stringId_(stringId), text_(std::move(text)), caption_(std::move(caption)),
          flags_(flags)
    {
    }

    ModalRequest Begin() override
    {
        return {ModalKind::Message, stringId_, nullptr, text_, flags_, ShownCaption(caption_).toStdString()};
    }

    int Exec() override
    {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
            std::fprintf(stderr, "message %d: %s\n", stringId_, text_.c_str());
            return SafeAnswer(flags_);
        }
        const std::unique_ptr<QMessageBox> box = CreateMessageBox(owner_, text_, caption_, flags_);
        box->exec();
        QAbstractButton* clicked = box->clickedButton();
        return clicked != nullptr ? ResultOf(box->standardButton(clicked)) : SafeAnswer(flags_);
    }

    // An answer the box has no button for is refused, so a test cannot press what a person could not.
    std::optional<int> Answer(int button) override
    {
        return IsOneOfTheButtons(flags_, button) ? std::optional<int>(button) : std::nullopt;
    }

private:
    QWidget* owner_;
    int stringId_;
    std::string text_;
    std::string caption_;
    unsigned flags_;
};

int ShowOnThisThread(int stringId, const std::string& appendedText, unsigned flags)
{
    const std::string caption =
        (flags & kMbCaptionError) != 0 ? LoadLanguageString(kErrorCaptionStringId) : std::string();
    return RunMessageBox(nullptr, stringId, LoadLanguageString(stringId) + appendedText, caption, flags);
}

} // namespace

int PlatformMessageBox(int stringId, const std::string& appendedText, unsigned flags)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() == app->thread())
        return ShowOnThisThread(stringId, appendedText, flags);
    int result = kIdCancel;
    QMetaObject::invokeMethod(
        app, [&] { return ShowOnThisThread(stringId, appendedText, flags); }, Qt::BlockingQueuedConnection,
        &result);
    return result;
}

int RunMessageBox(QWidget* owner, int stringId, const std::string& text, const std::string& caption,
                  unsigned flags)
{
    MessageRun run(owner, stringId, text, caption, flags);
    return RunModal(run);
}

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* owner, const std::string& text,
                                              const std::string& caption, unsigned flags)
{
    const QString title = ShownCaption(caption);
    // Without an owner the box belongs to the active window, so it opens centred on it, not on the screen.
    QWidget* parent = owner != nullptr ? owner : QApplication::activeWindow();
    std::unique_ptr<QMessageBox> box =
        std::make_unique<CaptionedMessageBox>(IconOf(flags), title, QString(), ButtonsOf(flags), parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(text));
    return box;
}

void InstallPlatformMessageHook()
{
    SetMessageHook(&PlatformMessageBox);
}
