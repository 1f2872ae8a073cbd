#include "platform/ui/WindowCaption.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace {

// Beside the caption a title bar holds the window menu's icon and the minimise, maximise and close buttons.
constexpr int kTitleBarButtons = 4;

QFont TitleBarFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    return font;
}

// The room of the title bar's buttons, each as wide as the style's title bar button, and a margin of one
// button on either side of the caption.
int TitleBarButtonRoom()
{
    const int button = QApplication::style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
    return (kTitleBarButtons + 2) * button;
}

} // namespace

int CaptionWidth(const QString& caption)
{
    if (caption.isEmpty())
        return 0;
    return QFontMetrics(TitleBarFont()).horizontalAdvance(caption) + TitleBarButtonRoom();
}
