#pragma once
// What a window manager does to a window, for tests run under one (support/under_window_manager.sh): it
// answers in its own time, so each wait polls the window's geometry with a deadline that a busy machine
// does not reach, and returns at once when the answer is there. A person's drag is a real press, moves and
// release of the X server's mouse (xdotool), which the window manager answers.

#include <QApplication>
#include <QDeadlineTimer>
#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <optional>

// Generous: a test waits this long only when the window manager never does what it waits for.
constexpr int kWindowManagerDeadlineMs = 20000;

// The frame around a shown window, as the window manager drew it.
inline QMargins FrameMarginsOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The window is shown, drawn, and has the title bar the window manager puts above it; false when that never
// happens (no window manager runs).
[[nodiscard]] inline bool WaitFramed(QWidget& window)
{
    return QTest::qWaitForWindowExposed(&window, kWindowManagerDeadlineMs) &&
           QTest::qWaitFor([&] { return FrameMarginsOf(window).top() > 0; }, kWindowManagerDeadlineMs);
}

// The window's frame comes to rest with its top left corner at the point; false when it does not.
[[nodiscard]] inline bool WaitFrameAt(QWidget& window, QPoint topLeft)
{
    return WaitFramed(window) && QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == topLeft; },
                                                 kWindowManagerDeadlineMs);
}

// Runs xdotool with the arguments on the test's X server; false when it fails.
inline bool RunXdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

inline QStringList MouseMoveTo(QPoint point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())};
}

// The window's geometry as the X server has it now (xdotool's "getwindowgeometry"): during a drag only the
// server knows where the window is, since the window manager tells the window where it went when the drag
// ends, and a window the server mapped at a size Qt never asked for shows there, whatever Qt thinks. The
// place may be off the true one by where the window sits in its frame, but by the same amount all along.
// Nothing when xdotool cannot say.
inline std::optional<QRect> ServerGeometry(const QWidget& window)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"),
                                              QString::number(window.winId())});
    if (!xdotool.waitForFinished(kWindowManagerDeadlineMs) || xdotool.exitCode() != 0)
        return std::nullopt;
    QRect geometry;
    int found = 0;
    for (const QByteArray& line : xdotool.readAllStandardOutput().split('\n')) {
        const int value = line.mid(line.indexOf('=') + 1).toInt();
        if (line.startsWith("X=") && ++found)
            geometry.moveLeft(value);
        else if (line.startsWith("Y=") && ++found)
            geometry.moveTop(value);
        else if (line.startsWith("WIDTH=") && ++found)
            geometry.setWidth(value);
        else if (line.startsWith("HEIGHT=") && ++found)
            geometry.setHeight(value);
    }
    return found == 4 ? std::optional(geometry) : std::nullopt;
}

// Where the X server has the window now, to follow its moves by.
inline std::optional<QPoint> ServerPosition(const QWidget& window)
{
    const std::optional<QRect> geometry = ServerGeometry(window);
    return geometry ? std::optional(geometry->topLeft()) : std::nullopt;
}

// A person drags the window by the middle of its title bar until its frame's top left corner is at the
// point, and lets go; false when the frame does not come to rest there. The window manager starts moving
// the frame at a move of the held button from wherever it reads the pointer then (moves it has not read yet
// are merged), so the pointer goes to and fro in small steps until the window follows it, and then on to
// where the window must go, each step waiting for the window to follow the one before.
[[nodiscard]] inline bool DragByTitleBar(QWidget& window, QPoint topLeft)
{
    if (!WaitFramed(window))
        return false;
    const QRect start = window.frameGeometry();
    QPoint pointer(start.center().x(), start.top() + FrameMarginsOf(window).top() / 2);
    std::optional<QPoint> at = ServerPosition(window);
    if (!at ||
        !RunXdotool(MouseMoveTo(pointer) + QStringList{QStringLiteral("mousedown"), QStringLiteral("1")}))
        return false;
    const QPoint startAt = *at;
    const QPoint target = startAt + (topLeft - start.topLeft());
    const QPoint wiggle(3, 3);
    QDeadlineTimer deadline(kWindowManagerDeadlineMs);
    for (int step = 0; at && !deadline.hasExpired(); ++step) {
        const bool follows = *at != startAt;
        if (follows && *at == target)
            break;
        pointer += follows ? target - *at : (step % 2 == 0 ? wiggle : -wiggle);
        if (!RunXdotool(MouseMoveTo(pointer)))
            break;
        const QPoint before = *at;
        QDeadlineTimer stepDeadline(300);
        do
            at = ServerPosition(window);
        while (at && *at == before && !stepDeadline.hasExpired());
    }
    return RunXdotool({QStringLiteral("mouseup"), QStringLiteral("1")}) && WaitFrameAt(window, topLeft);
}
