/*
 * Edits a channel in a modal dialog so that the changes are kept or dropped together. The form
 * writes into a duplicate of the image, whichever channel F2 or F5 has moved to, and
 * RunChannelInformationOnCopy copies it back only after OK. The form sits in a scroll area above
 * the key hint and the buttons, so it stays reachable when a small desktop forces the minimum
 * size.
 */
#include "channel/ui/CHInformation.h"

#include "channel/ui/CHInfoSub.h"
#include "platform/ui/ControlPane.h"
#include "share/LanguageText.h"
#include "share/ui/PageSupport.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int kIdcKeyHint = 1177;
constexpr int kKeyHintString = 57356;
// A desktop at most this size gets the dialog at its top left corner at the minimum size.
constexpr int kSmallDesktopWidth = 800;
constexpr int kSmallDesktopHeight = 600;

constexpr ControlRow kCHInformationControls[] = {
    {kIdcKeyHint, ControlKind::Label, "F2 for Next CH   F5 for Previous CH", 0, kLabelColumn, kNoGroup},
    {kHelpButtonId, ControlKind::PushButton, "Help", 0, 1, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 0, 2, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 0, 3, kNoGroup},
};

DesktopGeometrySource& DesktopSource()
{
    static DesktopGeometrySource source;
    return source;
}

// Without an installed source or a screen the answer is an empty rectangle, which
// PlaceOnSmallDesktop does not take for a small desktop.
QRect DesktopGeometry()
{
    if (DesktopSource())
        return DesktopSource()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

} // namespace

DesktopGeometrySource SetDesktopGeometrySource(DesktopGeometrySource source)
{
    return std::exchange(DesktopSource(), std::move(source));
}

// Neither new widget has a parent yet: insertWidget puts the scroll area under the dialog and
// setWidget hands it the pane, so Qt deletes both with the dialog. The image stays the caller's.
CCHInformation::CCHInformation(int channel, Byte* imageCopy, QWidget* parent)
    : TableDialog(kDialogId, kCHInformationControls, EnterKey::NeverCloses, parent), channel_(channel),
      image_(imageCopy), scroll_(new QScrollArea), pane_(new CCHInfoSub(imageCopy, channel, 1))
{
    setWindowTitle("Channel Information");
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The pane above the dialog's own row of the key hint and the buttons.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, scroll_, 1);
    pane_->Create(CCHInfoSub::kTemplateId, nullptr);
    scroll_->setWidget(pane_);
    Controls().EnableDlgItem(kHelpButtonId, IsHelpInstalled());
}

CCHInformation::~CCHInformation() = default;

std::span<const ControlRow> CCHInformation::ControlTable()
{
    return kCHInformationControls;
}

void CCHInformation::OnInitDialog()
{
    LocalizeDialog(*this, kCHInformationControls, kDialogId, 0);
    const std::string hint = LoadLanguageString(kKeyHintString);
    // An empty language string leaves the control table's English hint in place.
    if (!hint.empty())
        Controls().SetDlgItemText(kIdcKeyHint, hint);
    // Grown no larger than the form needs, never smaller than the minimum.
    const QSize wanted = pane_->sizeHint() + QSize(40, 80);
    // A form hint of 700 by 600 becomes 740 by 680 with the margins, and the dialog opens at 800
    // by 680.
    resize(std::max(wanted.width(), kMinimumWidth), std::max(wanted.height(), kMinimumHeight));
    // Has to follow the resize, because on a small desktop it replaces that size.
    PlaceOnSmallDesktop();
    pane_->MoveToFirstCell();
}

void CCHInformation::PlaceOnSmallDesktop()
{
    const QRect desktop = DesktopGeometry();
    // Both sides must fit: 800 by 600 counts as small, 1024 by 600 does not.
    if (desktop.isEmpty() || desktop.width() > kSmallDesktopWidth || desktop.height() > kSmallDesktopHeight)
        return;
    move(desktop.topLeft());
    resize(kMinimumWidth, kMinimumHeight);
}

// What the focused edit holds is the person's last edit: it goes into the copy before the dialog ends.
void CCHInformation::OnOK()
{
    pane_->CommitPendingEdit();
    EndDialog(kIdOk);
}

void CCHInformation::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kHelpButtonId && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), kDialogId, 0);
}

bool CCHInformation::PreTranslateMessage(QKeyEvent* event)
{
    // The keypad flag is ignored, but with Shift, Ctrl or Alt held the key is not taken.
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (event->key() == Qt::Key_F2) {
        pane_->SelectNextChannel();
        return true;
    }
    if (event->key() == Qt::Key_F5) {
        pane_->SelectPreviousChannel();
        return true;
    }
    return false;
}

// The copy is declared before the dialog, so it is destroyed after the pane that points into it.
// OK overwrites all kImageSize bytes of the image, so nothing else may change it while the dialog
// runs.
bool RunChannelInformationOnCopy(Byte* image, int channel, QWidget* parent)
{
    auto copy = std::make_unique<RadioImage>();
    std::copy(image, image + kImageSize, copy->begin());
    CCHInformation dialog(channel, copy->data(), parent);
    if (dialog.DoModal() != kIdOk)
        return false;
    std::copy(copy->begin(), copy->end(), image);
    return true;
}
