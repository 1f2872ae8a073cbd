// The split dialog host with small guest views: the first-start layout, placements kept within their
// limits, the help pane opening hidden and its remembered height, the layout and grid widths kept between
// runs, OK letting each guest write the image (Cancel not), and the Edit menu reaching the focused guest.

#include "frame/ui/DialogDmy.h"
#include "frame/CommandIds.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ModalRun.h"
#include "share/WindowPlacement.h"
#include "share/ui/HSplitterWnd.h"
#include "shareui/FakeProfileStore.h"
#include "support/BlankImage.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A guest: a grid of three columns; OK writes the pane's number into the image byte of its index.
class GuestView : public DmyPaneView {
public:
    GuestView(CDialogDmy& host, int index) : host_(host), index_(index), grid_(new CVSFlexGrid)
    {
        auto* layout = new QVBoxLayout(this);
        // The layout hands the grid to this view as its Qt parent, so the view deletes it and
        // needs no destructor.
        layout->addWidget(grid_);
        grid_->SetCols(3);
        grid_->SetRows(2);
    }
    // Guests 0, 1 and 2 write 0xA0, 0xA1 and 0xA2 at offsets 0, 1 and 2. None is the blank image's
    // 0x00, so the changed offsets tell which guests wrote.
    void SaveToImage() override { host_.image[index_] = static_cast<Byte>(0xA0 + index_); }
    CVSFlexGrid* Grid() override { return grid_; }
    // Only records the command, so a test can check both which one arrived and how often.
    void OnEditCommand(int commandId) override { commands.push_back(commandId); }

    std::vector<int> commands;

private:
    CDialogDmy& host_;
    int index_;
    CVSFlexGrid* grid_;
};

// A pane's factory receives nothing but the host, so the guest's index has to be part of the
// function itself.
template <int Index> QWidget* MakeGuest(CDialogDmy& host)
{
    return new GuestView(host, Index);
}

QWidget* MakeButtons(CDialogDmy&)
{
    return new QWidget;
}

class DialogDmyTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{}); }

    // Runs the host over the image with the three guests and the button row; the step looks at the shown
    // window before it ends with the button.
    int Run(int mode, const std::function<void(CDialogDmy&)>& step, int button = kIdOk)
    {
        // A new dialog for each call: two runs in one test share only the fixture's store and
        // image, so whatever the second run remembers came through those.
        CDialogDmy dialog(image->data());
        dialog.editorMode = mode;
        // The tests rely on these numbers: 140 and 100 are the heights rows 0 and 1 must keep when
        // the help pane opens, and 40 is the button row's height. The name at the end is the store
        // section that receives the grid's widths.
        dialog.helpFrame().SetPane(0, {167, nullptr, &MakeGuest<0>, 0, 0, 0, 140, 300, "Guest_Top"});
        dialog.helpFrame().SetPane(1, {168, nullptr, &MakeGuest<1>, 1, 0, 0, 100, 200, "Guest_Left"});
        dialog.helpFrame().SetPane(2, {169, nullptr, &MakeGuest<2>, 1, 0, 1, 100, 200});
        dialog.helpFrame().SetPane(3, {628, nullptr, &MakeButtons, 2, 2, 0, 40, 40});
        ScopedModalResponder responder(ModalKind::Dialog, CDialogDmy::kDialogId, [&](const ModalRequest&) {
            dialog.show();
            // Lets the pending layout and show events run, so the step measures settled sizes.
            QApplication::processEvents();
            step(dialog);
            return button;
        });
        return dialog.DoModal();
    }

    // A missing entry and one stored empty both give "", so a non-empty result proves that the
    // entry was written.
    std::string Stored(const std::string& section, const std::string& entry) const
    {
        const auto found = store.values.find({section, entry});
        return found != store.values.end() ? found->second : "";
    }

    FakeProfileStore store;
    std::unique_ptr<RadioImage> image = MakeBlankImage(0x00);
};

TEST_F(DialogDmyTest, FirstStartSplitsTheWindowByItsDefaultShares)
{
    struct Case {
        int mode;
        double columnShare;
    };
    for (const Case c :
         {Case{CDialogDmy::kFiveToneSystemMode, 0.5}, Case{CDialogDmy::kTwoToneSystemMode, 0.33}}) {
        SCOPED_TRACE(c.mode);
        // Closing a run writes to the store, and the HelpFrame section is not tied to one mode.
        // Without this the second case would not be a first start.
        store.values.clear();
        Run(c.mode, [&](CDialogDmy& dialog) {
            EXPECT_EQ(dialog.windowTitle().toStdString(),
                      c.mode == CDialogDmy::kFiveToneSystemMode ? "5-Tone System" : "2-Tone System");
            EXPECT_EQ(dialog.size(), QSize(800, 600));
            CHelpFrameWnd& frame = dialog.helpFrame();
            const int usable = frame.height();
            EXPECT_EQ(frame.RowHeight(0), static_cast<int>(usable * 0.5));
            // The hidden help row's height goes to the editors' row.
            const int bars = 3 * frame.OuterSplitter()->handleWidth();
            // With 500 usable and bars 4 wide, row 0 takes 250 and this row 500 - 250 - 40 - 12 =
            // 198.
            EXPECT_EQ(frame.RowHeight(1), usable - frame.RowHeight(0) - 40 - bars);
            // The cast cuts the fraction off: a width of 790 at 0.33 is 260.7 and gives 260.
            EXPECT_EQ(frame.FirstColumnWidth(), static_cast<int>(frame.width() * c.columnShare));
            EXPECT_FALSE(dialog.helpShown);
            EXPECT_EQ(frame.RowHeight(dialog.helpRow), 0);
        });
    }
}

TEST_F(DialogDmyTest, AStoredSizeBelowTheMinimumIsRaisedAndAStoredMaximisedWindowOpensMaximised)
{
    store.values[{"Tone2_Sys", "Size"}] = "500,300";
    Run(CDialogDmy::kTwoToneSystemMode,
        [](CDialogDmy& dialog) { EXPECT_EQ(dialog.size(), QSize(800, 600)); });

    store.values[{"Tone2_Sys", "Maximize"}] = "1";
    Run(CDialogDmy::kTwoToneSystemMode, [](CDialogDmy& dialog) { EXPECT_TRUE(dialog.isMaximized()); });
    // The test stored this "1" itself, so the check is that closing a maximised window does not
    // reset it.
    EXPECT_EQ(Stored("Tone2_Sys", "Maximize"), "1");
}

TEST_F(DialogDmyTest, TheHelpPaneOpensHiddenAndShowsAtLeast160High)
{
    struct Case {
        const char* stored;
        int expected;
    };
    for (const Case c : {Case{"", 160}, Case{"100", 160}, Case{"220", 220}}) {
        SCOPED_TRACE(c.stored);
        store.values.clear();
        // The empty case leaves the entry out altogether, which tests the default height rather
        // than an empty text.
        if (*c.stored != '\0')
            store.values[{"Tone5_Sys", "Help"}] = c.stored;
        Run(CDialogDmy::kFiveToneSystemMode, [&](CDialogDmy& dialog) {
            EXPECT_FALSE(dialog.helpShown);
            dialog.ShowHelpPane(true, false);
            EXPECT_TRUE(dialog.helpShown);
            EXPECT_EQ(dialog.helpFrame().RowHeight(dialog.helpRow), c.expected);
            EXPECT_GE(dialog.helpFrame().RowHeight(0), 140);
            EXPECT_GE(dialog.helpFrame().RowHeight(1), 100);
        });
        // Closing hides the pane, keeping its height, and records it as hidden.
        EXPECT_EQ(Stored("Tone5_Sys", "Help"), std::to_string(c.expected));
        EXPECT_EQ(Stored("HelpFrame", "Visible"), "0");
    }
}

TEST_F(DialogDmyTest, TheSplitPositionsAndGridWidthsAreKeptForTheNextRun)
{
    int dragged = 0;
    Run(CDialogDmy::kFiveToneSystemMode, [&](CDialogDmy& dialog) {
        dialog.helpFrame().OuterSplitter()->TrackRowSize(200, 0);
        dragged = dialog.helpFrame().RowHeight(0);
        // The cast holds only for panes 0 to 2, whose factories make a GuestView; pane 3 is a
        // plain QWidget. Column 1 of three has a neighbour after it, hence the comma in the text
        // looked for below.
        static_cast<GuestView*>(dialog.helpFrame().GetPaneWnd(0))->Grid()->SetColWidth(1, 2000);
    });
    EXPECT_EQ(dragged, 200);
    EXPECT_FALSE(Stored("Tone5_Sys", "BarPosition").empty());
    EXPECT_EQ(Stored("Tone5_Sys", "Size"), "800,600");
    EXPECT_NE(Stored("Guest_Top", "Grid_Width").find("2000,"), std::string::npos);

    Run(CDialogDmy::kFiveToneSystemMode,
        [&](CDialogDmy& dialog) { EXPECT_NEAR(dialog.helpFrame().RowHeight(0), dragged, 1); });
}

TEST_F(DialogDmyTest, TenRunsKeepTheSizeTheWindowClosedWith)
{
    std::vector<QSize> opened;
    for (int run = 0; run < 10; ++run)
        Run(CDialogDmy::kTwoToneSystemMode, [&](CDialogDmy& dialog) {
            // Only the first run resizes, to a size above the 800 x 600 minimum so that it is not
            // raised. The size is recorded after that, so the first entry is the one the other
            // nine must equal exactly; a change of one pixel per run would fail.
            if (run == 0)
                dialog.resize(900, 650);
            opened.push_back(dialog.frameGeometry().size());
        });
    EXPECT_EQ(opened, std::vector<QSize>(10, opened.front()));
}

TEST_F(DialogDmyTest, OkLetsEveryGuestWriteTheImageAndCancelDoesNot)
{
    // Cancel has to come first: both runs use the same image, and after OK its bytes would already
    // differ from a blank one.
    EXPECT_EQ(Run(
                  CDialogDmy::kTwoToneSystemMode, [](CDialogDmy&) {}, kIdCancel),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(*MakeBlankImage(0x00), *image), std::vector<int>{});

    EXPECT_EQ(Run(CDialogDmy::kTwoToneSystemMode, [](CDialogDmy&) {}), kIdOk);
    EXPECT_EQ(ChangedOffsets(*MakeBlankImage(0x00), *image), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ((*image)[1], 0xA1);
}

TEST_F(DialogDmyTest, TheEditMenuReachesTheGuestWithTheFocus)
{
    Run(CDialogDmy::kTwoToneSystemMode, [](CDialogDmy& dialog) {
        auto* guest = static_cast<GuestView*>(dialog.helpFrame().GetPaneWnd(2));
        // Qt gives keyboard focus only within the active window, so the window is activated before
        // the grid asks for it and the events are processed before the menu is used.
        dialog.activateWindow();
        guest->Grid()->setFocus();
        QApplication::processEvents();
        QMenu* edit = dialog.MenuBar()->actions().value(0)->menu();
        // A failed ASSERT returns from this lambda only; the responder still ends the dialog with
        // its button.
        ASSERT_NE(edit, nullptr);
        // The menu is never popped up here, so the signal is sent by hand to let whatever the menu
        // updates on opening happen before its actions are read.
        emit edit->aboutToShow();
        QAction* copy = nullptr;
        for (QAction* action : edit->actions())
            if (action->data().toInt() == kCmdEditCopy)
                copy = action;
        ASSERT_NE(copy, nullptr);
        copy->trigger();
        EXPECT_EQ(guest->commands, std::vector<int>{kCmdEditCopy});
    });
}

} // namespace
