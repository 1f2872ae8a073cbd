/*
 * Covers helpers that pages share: remembered layout, control texts, clipboard, file dialog folder
 * and help. The layout tests save into a fake profile store, compare the raw stored text and load
 * it again, also with entries that are damaged or absent, where the caller's defaults have to step
 * in. The help test installs callbacks through SetHelpHooks, presses F1 in one open dialog and
 * records the topics that come back. Those callbacks refer to locals of the test, so they are
 * cleared before it ends.
 */
#include "share/ui/PageSupport.h"

#include "FakeProfileStore.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "support/TestHooks.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QtWidgets/qtestsupport_widgets.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace {

enum : int { kSupportIdBand = 2101, kSupportIdName = 2200, kSupportIdNameGroup = 2300 };

// The name field sits in a group box listed before it, as on most pages.
const ControlRow kSupportControls[] = {
    {kStaticControlId, ControlKind::Label, "Band", 0, kLabelColumn, kNoGroup},
    {kSupportIdBand, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    {kSupportIdNameGroup, ControlKind::GroupBox, "Identity", 1, 0, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Name", 0, kLabelColumn, kSupportIdNameGroup},
    {kSupportIdName, ControlKind::Edit, "", 0, kFieldColumn, kSupportIdNameGroup},
    {kHelpButtonId, ControlKind::PushButton, "?", 2, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 3, 0, kNoGroup},
};

std::string Stored(const FakeProfileStore& store, const std::string& section, const std::string& entry)
{
    const auto found = store.values.find({section, entry});
    return found != store.values.end() ? found->second : "<unset>";
}

} // namespace

TEST(PageSupport, WindowPlacementRoundTripAndRepair)
{
    FakeProfileStore store;
    QWidget window;
    window.setGeometry(100, 120, 400, 300);
    SaveWindowPlacement("Test", &window, kPlacementPosition | kPlacementSize);
    EXPECT_EQ(Stored(store, "Test", "Position"), "100,120");
    EXPECT_EQ(Stored(store, "Test", "Size"), "400,300");

    QRect rect(0, 0, 200, 100);
    LoadWindowPlacement("Test", rect, kPlacementPosition | kPlacementSize, 0, 0);
    EXPECT_EQ(rect, QRect(100, 120, 400, 300));

    // A stored position off the screen, a broken size and a minimum size.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    store.values[{"Other", "Position"}] = "-20,30";
    store.values[{"Other", "Size"}] = "abc,def";
    rect = QRect(5, 5, 200, 100);
    LoadWindowPlacement("Other", rect, kPlacementPosition | kPlacementSize, 250, 80);
    // Traced: x -20 lies left of the work area and is moved to its edge, while y 30 stays as an
    // offset from its top. The unreadable size leaves 200 by 100, and the minimum of 250 by 80
    // then raises only the width.
    EXPECT_EQ(rect, QRect(work.x(), work.y() + 30, 250, 100));

    // Only the position was asked for: "Size" is not written.
    SaveWindowPlacement("PositionOnly", &window, kPlacementPosition);
    EXPECT_EQ(Stored(store, "PositionOnly", "Size"), "<unset>");
}

// A shown window has a frame around it: what is restored is what was saved, frame or not, maximised or not.
TEST(PageSupport, AWindowIsRestoredAsItWasSaved)
{
    FakeProfileStore store;
    QWidget window;
    window.setGeometry(100, 120, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // With no frame the two geometries coincide, and the test could not notice a frame being
    // counted in on saving or restoring.
    ASSERT_NE(window.frameGeometry(), window.geometry()) << "the platform gives the window no frame";
    // Taken before maximising, because both sections have to bring back this normal geometry and
    // not the maximised one.
    const QRect closed = window.geometry();
    SaveWindowPlacement("Framed", &window, kPlacementPosition | kPlacementSize);
    window.showMaximized();
    SaveWindowPlacement("Maximised", &window, kPlacementPosition | kPlacementSize);

    for (const char* section : {"Framed", "Maximised"}) {
        SCOPED_TRACE(section);
        QWidget reopened;
        reopened.resize(200, 100);
        EXPECT_TRUE(RestoreWindowPlacement(section, &reopened, kPlacementPosition | kPlacementSize, 0, 0));
        reopened.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened));
        EXPECT_EQ(reopened.geometry(), closed);
    }
    QWidget unplaced;
    unplaced.setGeometry(10, 20, 300, 200);
    EXPECT_FALSE(RestoreWindowPlacement("Missing", &unplaced, kPlacementPosition | kPlacementSize, 0, 0));
    EXPECT_EQ(unplaced.geometry(), QRect(10, 20, 300, 200));
}

TEST(PageSupport, BarSplitterAndHelpScreenSettings)
{
    FakeProfileStore store;
    SaveBarPosition({0.25, 0.5, 0.25}, "Spl1");
    EXPECT_EQ(Stored(store, "Spl1", "BarPosition"), "0.2500,0.5000,0.2500,");
    EXPECT_EQ(LoadBarPosition("Spl1", {0.1, 0.1, 0.8}), (BarPosition{0.25, 0.5, 0.25}));
    // Reading stops at the first bad number: 0.3 is taken, "abc" fails, and the defaults 0.1 and
    // 0.8 fill the rest, although the stored 0.2 could be read.
    store.values[{"Spl1", "BarPosition"}] = "0.3,abc,0.2";
    EXPECT_EQ(LoadBarPosition("Spl1", {0.1, 0.1, 0.8}), (BarPosition{0.3, 0.1, 0.8}));
    EXPECT_EQ(LoadBarPosition("Missing", {0.1, 0.1, 0.8}), (BarPosition{0.1, 0.1, 0.8}));

    SaveSplitterPosition({120, 340}, "Spl2");
    EXPECT_EQ(Stored(store, "Spl2", "SplitterPosition"), "120,340,");
    EXPECT_EQ(LoadSplitterPosition("Spl2", {1, 2}), (SplitterPosition{120, 340}));
    EXPECT_EQ(LoadSplitterPosition("Missing", {1, 2}), (SplitterPosition{1, 2}));

    QWidget help;
    help.resize(500, 420);
    SaveHelpScreenSize(&help);
    // The entries named X and Y hold width and height, measured with the frame, not a position.
    EXPECT_EQ(Stored(store, "HelpScreen", "X"), std::to_string(help.frameGeometry().width()));
    EXPECT_EQ(Stored(store, "HelpScreen", "Y"), std::to_string(help.frameGeometry().height()));
}

TEST(PageSupport, WithoutAStoreLayoutUsesTheDefaults)
{
    // No FakeProfileStore is created here, so there is nothing to read from and the values passed
    // in come back unchanged.
    EXPECT_EQ(LoadSplitterPosition("Spl2", {7, 8}), (SplitterPosition{7, 8}));
    QRect rect(10, 20, 300, 200);
    LoadWindowPlacement("Test", rect, kPlacementPosition | kPlacementSize, 0, 0);
    EXPECT_EQ(rect, QRect(10, 20, 300, 200));
}

TEST(PageSupport, ControlTexts)
{
    ControlPane pane(kSupportControls);
    SetControlNumberText(pane, kSupportIdName, 12, " kHz");
    EXPECT_EQ(pane.GetDlgItemText(kSupportIdName), "12 kHz");
    // The text must not serve as a format string: %s and %n have to appear literally.
    SetControlText(pane, kSupportIdName, "%s%n");
    EXPECT_EQ(pane.GetDlgItemText(kSupportIdName), "%s%n");
    SetControlText(pane, 999, "nothing"); // an unknown id changes nothing
}

TEST(PageSupport, ClipboardText)
{
    ASSERT_TRUE(CopyTextToClipboard("Row 1\tA\nRow 2\tB"));
    EXPECT_EQ(GetClipboardText(), "Row 1\tA\nRow 2\tB");
    ASSERT_TRUE(CopyTextToClipboard("Канал"));
    EXPECT_EQ(GetClipboardText(), "Канал");
}

TEST(PageSupport, FileDialogStartsInTheFolderOfThePath)
{
    ScopedTestHooks hooks;
    std::filesystem::create_directory(hooks.PathOf("language"));
    const QString before = QDir::currentPath();
    // The first path names a file that is not created, the second ends in a slash; both mean the
    // folder "language". The process's current folder must stay put, because relative paths
    // elsewhere resolve against it.
    for (const std::string& path : {hooks.PathOf("language/Russian.xml"), hooks.PathOf("language/")}) {
        SCOPED_TRACE(path);
        QFileDialog dialog;
        SetFileDialogFolder(path, dialog);
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), hooks.PathOf("language"));
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

// A dialog whose topics are those of another form and group, as popups and tuning pages have.
class PageSupportHelpDialog : public TableDialog {
public:
    // The base class gets its own form number, 603, while the two fields below answer for help.
    // They are read when help is asked for, so a test can change the topic of a dialog that is
    // already open.
    PageSupportHelpDialog() : TableDialog(603, kSupportControls, EnterKey::IsOk) {}
    int helpForm = 603;
    int helpGroup = 0;

protected:
    int HelpFormId() const override { return helpForm; }
    int HelpGroup() const override { return helpGroup; }
};

void PageSupportPressKey(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effect is there on return. An ignored key press travels on to the parent widgets,
    // which gives the dialog a chance to act on it.
    QApplication::sendEvent(focus, &press);
}

TEST(PageSupport, F1InADialogOpensTheFocusedControlsTopicOrTheForms)
{
    std::vector<int> opened;
    std::set<int> topics = {MakeTextId(0, 603, kSupportIdName), MakeTextId(7, 270, kSupportIdName)};
    SetHelpHooks({[&topics](int topic) { return topics.contains(topic); },
                  [&opened](QWidget*, int topic) { opened.push_back(topic); }});
    PageSupportHelpDialog dialog;
    ControlPane& pane = dialog.Controls();
    dialog.show();
    // Focus only takes effect in an active window, so the dialog is shown and made active before a
    // control is focused.
    QApplication::setActiveWindow(&dialog);

    struct Case {
        int focus;
        int form;
        int group;
        int topic;
    };
    const Case cases[] = {
        {kSupportIdName, 603, 0, MakeTextId(0, 603, kSupportIdName)}, // inside its group box: its own topic
        {kSupportIdBand, 603, 0, MakeTextId(0, 603, 0)},              // no topic of its own: the form's
        {kSupportIdName, 270, 7, MakeTextId(7, 270, kSupportIdName)}, // the dialog's form and group
        {kSupportIdBand, 270, 7, MakeTextId(7, 270, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topic);
        dialog.helpForm = c.form;
        dialog.helpGroup = c.group;
        pane.GetWidget(c.focus)->setFocus();
        opened.clear();
        PageSupportPressKey(pane.GetWidget(c.focus), Qt::Key_F1);
        EXPECT_EQ(opened, std::vector<int>{c.topic});
    }
    opened.clear();
    PageSupportPressKey(pane.GetWidget(kSupportIdBand), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(opened.empty()) << "Shift+F1 is no help request";

    // "?" opens the form's topic only while the button has the focus.
    ShowFormHelp(&dialog, pane, 603, 2);
    EXPECT_TRUE(opened.empty());
    // The focus was still on the band field from the last case above, which is why the first call
    // opened nothing. The topic uses the form and group passed in, 603 and 2, not the 270 and 7
    // the dialog still reports.
    pane.GetWidget(kHelpButtonId)->setFocus();
    ShowFormHelp(&dialog, pane, 603, 2);
    EXPECT_EQ(opened, (std::vector<int>{MakeTextId(2, 603, 0)}));

    // Without a help system nothing opens.
    SetHelpHooks({});
    PageSupportPressKey(pane.GetWidget(kSupportIdName), Qt::Key_F1);
    ShowFormHelp(&dialog, pane, 603, 2);
    // The list was not cleared, so the one entry is the topic opened through the button. The
    // button still has the focus, so it is the missing callbacks that keep the last ShowFormHelp
    // quiet.
    EXPECT_EQ(opened.size(), 1u);
}
