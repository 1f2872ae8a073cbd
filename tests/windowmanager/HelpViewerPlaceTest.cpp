// The help viewer on a desktop: a window manager frames it, and the frame stays where the person put it
// while F1 in one dialog after another takes the viewer over, and in the next run.

#include "helpui/HelpFolderFixture.h"
#include "shareui/FakeProfileStore.h"
#include "support/ActiveWindow.h"
#include "support/FramedWindow.h"

#include "help/ui/HelpViewer.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/TableDialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <memory>

namespace {

enum : int { kPageDialogId = 131, kPageEdit = 1001 };

const ControlRow kPageControls[] = {
    {kStaticControlId, ControlKind::Label, "&Name", 0, kLabelColumn, kNoGroup},
    {kPageEdit, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 0, kNoGroup},
};

class HelpViewerPlaceTest : public HelpFolderTest {
protected:
    void SetUp() override
    {
        HelpFolderTest::SetUp();
        InstallHelpSystem();
    }
    void TearDown() override
    {
        delete HelpViewerWindow();
        SetHelpHooks({});
        HelpFolderTest::TearDown();
    }

    // The program's main window as it starts: shown, framed and active.
    static std::unique_ptr<QWidget> StartMainWindow()
    {
        auto main = std::make_unique<QWidget>();
        main->setWindowTitle(QStringLiteral("RD482"));
        main->setGeometry(120, 110, 800, 600);
        EXPECT_TRUE(ShowActive(*main));
        EXPECT_TRUE(WaitFramed(*main));
        return main;
    }
};

// Where the frame is, for a failure's message.
std::string FrameText(const QWidget* window)
{
    if (window == nullptr)
        return "no viewer";
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return "frame at " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + ", inside at " +
           std::to_string(inside.x()) + "," + std::to_string(inside.y()) + " size " +
           std::to_string(inside.width()) + "x" + std::to_string(inside.height());
}

TEST_F(HelpViewerPlaceTest, TheFrameStaysWhereThePersonPutItThroughDialogsAndTheNextRun)
{
    FakeProfileStore settings;
    std::unique_ptr<QWidget> main = StartMainWindow();
    OpenHelpContents(main.get());
    ASSERT_NE(HelpViewerWindow(), nullptr);
    const QPoint put = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(330, 150);
    ASSERT_TRUE(DragByTitleBar(*HelpViewerWindow(), put)) << FrameText(HelpViewerWindow());
    const QRect inside = HelpViewerWindow()->geometry();

    for (int round = 1; round <= 5; ++round) {
        {
            TableDialog page(kPageDialogId, kPageControls, EnterKey::IsOk, main.get());
            page.setWindowModality(Qt::ApplicationModal);
            ASSERT_TRUE(ShowActive(page));
            page.Controls().GetWidget(kPageEdit)->setFocus();
            PressKeyOnFocus(Qt::Key_F1);
            ASSERT_NE(HelpViewerWindow(), nullptr);
            ASSERT_EQ(HelpViewerWindow()->parentWidget(), &page) << "the dialog's F1 takes the viewer over";
            ASSERT_TRUE(WaitFrameAt(*HelpViewerWindow(), put))
                << "F1 in dialog " << round << ": " << FrameText(HelpViewerWindow());
            EXPECT_EQ(HelpViewerWindow()->geometry(), inside) << "F1 in dialog " << round;
        }
        ASSERT_EQ(HelpViewerWindow(), nullptr) << "the viewer closes with its dialog";
        // Help from the main window again opens the viewer where it went.
        OpenHelpContents(main.get());
        ASSERT_TRUE(WaitFrameAt(*HelpViewerWindow(), put))
            << "after dialog " << round << ": " << FrameText(HelpViewerWindow());
        EXPECT_EQ(HelpViewerWindow()->geometry(), inside) << "after dialog " << round;
    }

    // The program ends with the viewer open, and starts again on the settings it left.
    delete HelpViewerWindow();
    main.reset();
    main = StartMainWindow();
    OpenHelpContents(main.get());
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(WaitFrameAt(*HelpViewerWindow(), put)) << "the next run: " << FrameText(HelpViewerWindow());
    EXPECT_EQ(HelpViewerWindow()->geometry(), inside) << "the next run";
}

} // namespace
