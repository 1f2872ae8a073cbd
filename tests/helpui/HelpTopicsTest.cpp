// The Help Topics pane: the main window's topic first, an equal topic loaded once, a hidden pane that only
// records its topic until RefreshTopic, its two key modes (shared by the Related Items pane in the main
// window) and its size kept when it goes.

#include "HelpFolderFixture.h"

#include "frame/ui/HelpHtmlView.h"
#include "frame/ui/HelpTopics.h"
#include "help/ui/RelatedItem.h"
#include "platform/ui/CVSFlexGrid.h"
#include "share/ui/PaneHost.h"
#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDialog>
#include <QLayout>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

class HelpTopicsHost : public PaneHost {
public:
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override { ++nextZone; }
    void SelectPreviousZone() override { ++previousZone; }
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}

    int nextZone = 0;
    int previousZone = 0;
};

class HelpTopicsTest : public HelpFolderTest {
protected:
    // A pane shown in a dialog, as the main window shows it; loads counts the pages it loads.
    CHelpTopics& ShowPane(int keyMode = CHelpTopics::kKeyModeMainWindow, bool pageHeld = false)
    {
        dialog = std::make_unique<QDialog>();
        auto* pane = new CHelpTopics(&host);
        pane->keyMode = keyMode;
        pane->Create(CHelpTopics::kTemplateId, dialog.get());
        pane->View()->documentComplete = [this](const std::string&) { ++loads; };
        (new QVBoxLayout(dialog.get()))->addWidget(pane);
        dialog->resize(400, 300);
        pane->HoldPage(pageHeld);
        dialog->show();
        return *pane;
    }

    HelpTopicsHost host;
    std::unique_ptr<QDialog> dialog;
    int loads = 0;
};

bool PaneShows(const CHelpTopics& pane, const char* text)
{
    return pane.View()->toPlainText().contains(QString::fromUtf8(text));
}

TEST_F(HelpTopicsTest, OpensOnTheMainWindowsTopicAndLoadsAnEqualTopicOnce)
{
    CHelpTopics& pane = ShowPane();
    EXPECT_TRUE(PaneShows(pane, "Channel list"));
    EXPECT_EQ(pane.View()->GetCurrentUrl(), SectionUrlOf(kMainFormTopic));

    loads = 0;
    pane.ShowTopic(kFirstToneTopic, 404);
    pane.ShowTopic(kFirstToneTopic, 404);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(PaneShows(pane, "First tone decode"));
    pane.ShowTopic(24041015, 404); // another id of the same page: its own section
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(pane.View()->GetCurrentUrl(), SectionUrlOf(24041015));

    // An id without page falls back to its form's topic; neither: nothing changes.
    pane.ShowTopic(4032399, 403);
    EXPECT_EQ(pane.View()->GetCurrentUrl(), SectionUrlOf(4030000));
    const std::string shown = pane.View()->GetCurrentUrl();
    pane.ShowTopic(999, 999);
    EXPECT_EQ(pane.View()->GetCurrentUrl(), shown);
}

TEST_F(HelpTopicsTest, AHiddenPaneRecordsItsTopicAndShowsItOnRefresh)
{
    CHelpTopics& pane = ShowPane();
    pane.hide();
    loads = 0;
    pane.ShowTopic(kSecondToneTopic, 404);
    pane.RefreshTopic();
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(pane.View()->GetCurrentUrl(), SectionUrlOf(kSecondToneTopic));
    EXPECT_TRUE(PaneShows(pane, "Channel list"));

    pane.show();
    pane.RefreshTopic();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(PaneShows(pane, "Second tone decode"));
}

// While its window is laid out the pane loads nothing; released, it loads the last topic asked for, once.
TEST_F(HelpTopicsTest, AHeldPaneLoadsTheLastTopicOnceWhenReleased)
{
    CHelpTopics& pane = ShowPane(CHelpTopics::kKeyModeMainWindow, true);
    dialog->resize(500, 350);
    pane.ShowTopic(kFirstToneTopic, 404);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(PaneShows(pane, "Channel list"));

    pane.HoldPage(false);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(PaneShows(pane, "First tone decode"));
}

TEST_F(HelpTopicsTest, NavigateTopicFallsBackToTheMainWindowsTopic)
{
    CHelpTopics& pane = ShowPane();
    pane.NavigateTopic(kFirstToneTopic);
    EXPECT_TRUE(PaneShows(pane, "First tone decode"));
    pane.NavigateTopic(kTopicWithoutPage);
    EXPECT_TRUE(PaneShows(pane, "Channel list"));
}

TEST_F(HelpTopicsTest, InTheMainWindowBothHelpPanesStepTheZonesWithF2AndF4AndCloseNothing)
{
    CHelpTopics& topics = ShowPane();
    auto* related = new CRelatedItem(nullptr, helpPath + "/none.xml", &host);
    dialog->layout()->addWidget(related);
    const std::pair<const char*, QWidget*> targets[] = {{"Help Topics", topics.View()},
                                                        {"Related Items", &related->Grid()}};
    for (const auto& [name, target] : targets) {
        SCOPED_TRACE(name);
        host.nextZone = host.previousZone = 0;
        target->setFocus();
        for (Qt::Key key : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F4, Qt::Key_Escape, Qt::Key_Return})
            QTest::keyClick(target, key);
        QTest::keyClick(target, Qt::Key_F2, Qt::ShiftModifier); // no zone step
        EXPECT_EQ(host.nextZone, 1);
        EXPECT_EQ(host.previousZone, 2);
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(HelpTopicsTest, ThePaneKeepsItsSizeWhenItGoes)
{
    FakeProfileStore settings;
    CHelpTopics& pane = ShowPane();
    dialog->resize(430, 270);
    QApplication::processEvents();
    const QSize size = pane.size();
    dialog.reset();
    EXPECT_EQ(settings.GetProfileInt("HelpScreen", "X", -1), size.width());
    EXPECT_EQ(settings.GetProfileInt("HelpScreen", "Y", -1), size.height());
}

TEST_F(HelpTopicsTest, InAnEditorThePaneTakesNoKey)
{
    CHelpTopics& pane = ShowPane(CHelpTopics::kKeyModeEditor);
    pane.View()->setFocus();
    QTest::keyClick(pane.View(), Qt::Key_F2);
    QTest::keyClick(pane.View(), Qt::Key_Escape);
    EXPECT_EQ(host.nextZone, 0);
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
