// The zone information pane through restarts on a desktop: a window that starts on its stored layout and is
// made as short as its radio allows right after it opens, before its middle row's panes are placed, shows
// the pane whole at its stored width, and so does the next start.

#include "rd482/ShellFixture.h"
#include "support/FramedWindow.h"

#include "app/ui/PaneSetTable.h"
#include "share/ui/HPainBaseView.h"

#include <QScrollBar>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// What a person sees of the zone information pane, for a failure's message.
std::string ZonePaneText(CMainFrame& frame)
{
    const HPainBaseView& view = *frame.PaneView(kViewTopRight);
    const QWidget* pane = view.widget();
    return "the pane " + std::to_string(pane->width()) + " x " + std::to_string(pane->height()) +
           " in a view " + std::to_string(view.width()) + " x " + std::to_string(view.height()) +
           (view.horizontalScrollBar()->isVisible() ? ", scrolled across" : "") +
           (view.verticalScrollBar()->isVisible() ? ", scrolled up and down" : "");
}

class ZoneInformationRestart : public ShellTest {
protected:
    // RD482 started on the document, shown and framed by the window manager. When asked, the window is
    // resized by the window manager right after start-up returns, before the events it queued (the middle
    // row's panes) run, and stands at that size, or at the least size the radio allows, at the end.
    void StartOn(const std::string& document, std::optional<QSize> resized = std::nullopt)
    {
        app = std::make_unique<CRD482App>(std::vector<std::string>{hooks.PathOf("RD482"), document});
        ASSERT_TRUE(app->InitInstance());
        if (resized) {
            ASSERT_TRUE(RunXdotool({QStringLiteral("windowsize"), QString::number(Frame().winId()),
                                    QString::number(resized->width()), QString::number(resized->height())}));
        }
        ASSERT_TRUE(WaitFramed(Frame()));
        if (resized) {
            const QSize standing = resized->expandedTo(Frame().minimumSize());
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    const std::optional<QRect> server = ServerGeometry(Frame());
                    return Frame().size() == standing && server && server->size() == standing;
                },
                kWindowManagerDeadlineMs))
                << "the window stands at " << Frame().width() << " x " << Frame().height();
        }
        QApplication::processEvents();
    }

    // The zone information pane shows whole, at the width the settings hold for it.
    void ExpectTheZonePaneWholeAtItsStoredWidth(const char* when)
    {
        SCOPED_TRACE(when);
        const HPainBaseView& view = *Frame().PaneView(kViewTopRight);
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible() || view.verticalScrollBar()->isVisible())
            << ZonePaneText(Frame());
        EXPECT_EQ(std::to_string(view.width()), storedWidth) << ZonePaneText(Frame());
    }

    // The zone information's width the settings hold (the second of the top row's stored pair).
    std::string StoredZoneWidth()
    {
        const std::string pair = Setting("Spl21", "SplitterPosition");
        const std::size_t comma = pair.find(',');
        return comma == std::string::npos ? std::string()
                                          : pair.substr(comma + 1, pair.find(',', comma + 1) - comma - 1);
    }

    std::string storedWidth;
};

// A KR-6100 (8 group members) allows a window 400 high; a KR-619 600 high.
TEST_F(ZoneInformationRestart, AWindowMadeShortRightAfterStartShowsThePaneWholeThroughRestarts)
{
    for (const char* model : {"default6100ud.R482", "default619ua.R482"}) {
        SCOPED_TRACE(model);
        std::filesystem::remove(hooks.PathOf("RD482.xml"));
        const std::string document = hooks.PathOf(std::string("document-") + model);
        std::filesystem::copy_file(hooks.PathOf(model), document,
                                   std::filesystem::copy_options::overwrite_existing);

        ASSERT_NO_FATAL_FAILURE(StartOn(document));
        ASSERT_TRUE(Close());
        Stop();
        storedWidth = StoredZoneWidth();
        ASSERT_NE(storedWidth, "") << "the first start stored no layout";

        ASSERT_NO_FATAL_FAILURE(StartOn(document, QSize(800, 400)));
        ExpectTheZonePaneWholeAtItsStoredWidth("made short right after start");
        ASSERT_TRUE(Close());
        Stop();
        EXPECT_EQ(StoredZoneWidth(), storedWidth) << "the close stored another width";

        ASSERT_NO_FATAL_FAILURE(StartOn(document));
        ExpectTheZonePaneWholeAtItsStoredWidth("the next start");
        ASSERT_TRUE(Close());
        Stop();
        ASSERT_NO_FATAL_FAILURE(StartOn(document, QSize(800, 400)));
        ExpectTheZonePaneWholeAtItsStoredWidth("the next start, made short right after it");
        ASSERT_TRUE(Close());
        Stop();
    }
}

} // namespace
