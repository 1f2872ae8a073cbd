// Message boxes on a desktop: box after box, each native window is made at the box's final size, the box is
// never resized while the window manager maps it, and the X server holds it at a size that shows its whole
// text and its buttons.

#include "support/ActiveWindow.h"
#include "support/FramedWindow.h"

#include "core/CoreHooks.h"
#include "platform/ui/PlatformMessageBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include <memory>
#include <optional>
#include <string>

namespace {

struct BoxCase {
    const char* text;
    const char* caption;
    unsigned flags;
};

// The boxes seen to open as an empty sliver, one with three buttons and one with a long text.
constexpr BoxCase kBoxes[] = {
    {"Complete", "Brelm", kMbOk | kMbIconInformation},
    {"Error : 02", "Brelm", kMbOk | kMbIconError},
    {"Out of Frequency Range!", "", kMbOk | kMbIconWarning},
    {"Save changes to radio.R482", "", kMbYesNoCancel | kMbIconQuestion},
    {"There may be possibility to have fatal damage to the radio control when using the Engineer Mode.\n"
     "Norvane does not have any responsibility for the defected radio by using Engineer Mode.",
     "", kMbOk | kMbIconInformation},
};

constexpr int kRounds = 6;

std::string SizeText(QSize size)
{
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

// Counts the resizes a box gets once it has asked the window manager to map it (Qt tells the box
// ShowToParent right after). The program's own race the window manager's mapping; the window manager's
// report of a size (spontaneous) after the mapping is the size the box's native window was made at, which
// it may have mapped first. A box mapped whole at its final size gets neither.
// Besides, notes the size the box's native window is made at: Qt tells the box (WinIdChange) as soon as it
// has made it, at the size the box had then, which is the size a window manager may map before any later
// resize reaches it.
class LateResizes : public QObject {
public:
    int count = 0;
    std::string sizes;           // each late resize, for a failure's message
    std::optional<QSize> madeAt; // the native window's size when it was made

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange && !madeAt) {
            const QWindow* window = static_cast<QWidget*>(watched)->windowHandle();
            madeAt = window != nullptr ? window->geometry().size() : QSize();
        } else if (event->type() == QEvent::ShowToParent)
            mapAsked_ = true;
        else if (mapAsked_ && event->type() == QEvent::Resize) {
            ++count;
            const auto* resize = static_cast<QResizeEvent*>(event);
            sizes += " " + SizeText(resize->oldSize()) + " to " + SizeText(resize->size()) + ";";
        }
        return false;
    }

private:
    bool mapAsked_ = false;
};

// The least size at which the box shows its text and its buttons, at the width it has.
QSize NeededSize(QMessageBox& box, int width)
{
    QLayout* layout = box.layout();
    const QSize least = layout->totalMinimumSize();
    return {least.width(), layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : least.height()};
}

// Waits until the window manager has mapped the shown box and the X server holds it at the size Qt gave
// it; then says what is wrong with what the server shows, or nothing when it shows the text and every
// button whole.
std::string WhatTheMappedBoxLacks(QMessageBox& box, const std::string& text)
{
    // Under a window manager a window is exposed once the manager has mapped it. (Whether Qt has read the
    // frame's margins yet is no matter here.)
    if (!QTest::qWaitForWindowExposed(&box, kWindowManagerDeadlineMs))
        return "the box was never mapped";
    std::optional<QRect> server;
    const bool settled = QTest::qWaitFor(
        [&] {
            server = ServerGeometry(box);
            return server && server->size() == box.size();
        },
        kWindowManagerDeadlineMs);
    if (!server)
        return "the X server does not know the box";
    const QSize needed = NeededSize(box, server->width());
    if (!settled || server->width() < needed.width() || server->height() < needed.height())
        return "mapped at " + SizeText(server->size()) + " (Qt: " + SizeText(box.size()) + "), needs " +
               SizeText(needed);
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr || label->text().toStdString() != text || !label->isVisible() ||
        !QRect(QPoint(), server->size()).contains(label->geometry()))
        return "the text is not shown whole";
    for (QAbstractButton* button : box.buttons())
        if (!button->isVisible() || !QRect(QPoint(), server->size()).contains(button->geometry()))
            return "the button \"" + button->text().toStdString() + "\" is not shown whole";
    return {};
}

TEST(MessageBoxUnderWindowManager, EachBoxOfARowIsMappedShowingItsTextAndItsButtons)
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("RD482"));
    main.setGeometry(120, 110, 800, 600);
    ASSERT_TRUE(ShowActive(main));
    ASSERT_TRUE(WaitFramed(main));
    for (int round = 1; round <= kRounds; ++round) {
        for (const BoxCase& c : kBoxes) {
            SCOPED_TRACE("round " + std::to_string(round) + ", \"" + c.text + "\"");
            // Owned by the active window, as every program's box is.
            std::unique_ptr<QMessageBox> box = CreateMessageBox(nullptr, c.text, c.caption, c.flags);
            LateResizes lateResizes;
            box->installEventFilter(&lateResizes);
            std::string lacks = "the box never ran";
            QSize mapped;
            QTimer::singleShot(0, box.get(), [&] {
                lacks = WhatTheMappedBoxLacks(*box, c.text);
                mapped = box->size();
                box->done(0);
            });
            box->exec();
            EXPECT_EQ(lacks, "");
            EXPECT_EQ(lateResizes.count, 0) << "resized after it was mapped:" << lateResizes.sizes;
            ASSERT_TRUE(lateResizes.madeAt.has_value()) << "the box's native window was made unseen";
            EXPECT_EQ(SizeText(*lateResizes.madeAt), SizeText(mapped))
                << "the native window was made at another size";
        }
    }
}

} // namespace
