// "Channel Information" opened from the channel grid's CH Info cell: it works on a copy that OK keeps and
// Cancel drops, F2 and F5 step through the channels, and a small desktop gets it at its top left corner.
#include "channel/ui/CHInformation.h"

#include "channel/PllFrequency.h"
#include "channel/ui/CHInfoSub.h"
#include "channel/ui/ChannelList.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "support/BlankImage.h"

#include "channel/ChannelRuleImage.h"
#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace rule_test;

// The dialog a modal run shows, from the controls the run hands the responder.
CCHInformation& DialogOf(const ModalRequest& request)
{
    return *dynamic_cast<CCHInformation*>(request.controls->parentWidget());
}

void Choose(CCHInfoSub& pane, int id, const std::string& text)
{
    const int position = pane.Controls().SelectDlgItemString(id, text);
    ASSERT_GE(position, 0) << text;
    emit static_cast<QComboBox*>(pane.Controls().GetWidget(id))->activated(position);
}

void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

class CHInformationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = std::make_unique<ChannelList>(image->data());
        grid->Create(ChannelList::kTemplateId, nullptr);
        grid->resize(1000, 400);
        grid->show();
        QApplication::setActiveWindow(grid.get());
    }
    void TearDown() override { SetDesktopGeometrySource(nullptr); }

    // Enter on the CH Info cell of the channel, answered by the responder.
    void OpenFromGrid(int channel, const ModalResponder& respond)
    {
        ScopedModalResponder responder(ModalKind::Dialog, CCHInformation::kDialogId, respond);
        grid->Grid().SetRow(channel + ChannelList::kFixedRows);
        grid->Grid().SetCol(kColChannelInfo);
        grid->Grid().setFocus();
        PressKey(&grid->Grid(), Qt::Key_Return);
    }

    // Sets VOX on the shown channel, then on the next two (F2 from the dialog's OK button, F2 in the pane).
    static void EditThreeChannels(CCHInformation& dialog)
    {
        CCHInfoSub& pane = dialog.Pane();
        Choose(pane, kIdcChVox, "1:Key ON");
        PressKey(dialog.Controls().GetWidget(kIdOk), Qt::Key_F2);
        Choose(pane, kIdcChVox, "2:Power ON");
        PressKey(pane.Controls().GetWidget(kIdcChVox), Qt::Key_F2);
        Choose(pane, kIdcChVox, "3:ON");
    }

    int Vox(int channel) { return (image->at(RecordOffset(channel, 0x08)) >> 3) & 3; }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = MakeRuleImage();
    std::unique_ptr<ChannelList> grid;
};

TEST_F(CHInformationTest, OkKeepsTheChangesOfEveryChannelSteppedTo)
{
    OpenFromGrid(2, [](const ModalRequest& request) {
        CCHInformation& dialog = DialogOf(request);
        EXPECT_EQ(dialog.Pane().GetCurrentChannel(), 2);
        EditThreeChannels(dialog);
        EXPECT_EQ(dialog.Pane().GetCurrentChannel(), 4);
        return kIdOk;
    });
    EXPECT_EQ(Vox(2), 1);
    EXPECT_EQ(Vox(3), 2);
    EXPECT_EQ(Vox(4), 3);
    // The grid shows what came back.
    EXPECT_EQ(grid->Grid().TextMatrix(4 + ChannelList::kFixedRows, kColVox), "3");
}

TEST_F(CHInformationTest, CancelKeepsNone)
{
    const RadioImage before = *image;
    OpenFromGrid(2, [](const ModalRequest& request) {
        EditThreeChannels(DialogOf(request));
        return kIdCancel;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(CHInformationTest, OkStoresTheEditStillBeingTyped)
{
    OpenFromGrid(5, [](const ModalRequest& request) {
        CCHInfoSub& pane = DialogOf(request).Pane();
        pane.Controls().GetWidget(kIdcChRxFrequency)->setFocus();
        pane.Controls().SetDlgItemText(kIdcChRxFrequency, "440.5");
        return kIdOk;
    });
    EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), 5, kRx), 440.5, 1e-6);
}

TEST_F(CHInformationTest, PlacementOnTheDesktop)
{
    struct Case {
        QRect desktop;
        bool atTopLeft;
    };
    for (const Case& test : {Case{QRect(0, 0, 800, 600), true}, Case{QRect(0, 0, 1920, 1080), false}}) {
        SetDesktopGeometrySource([&test] { return test.desktop; });
        OpenFromGrid(0, [&test](const ModalRequest& request) {
            CCHInformation& dialog = DialogOf(request);
            EXPECT_GE(dialog.width(), CCHInformation::kMinimumWidth);
            EXPECT_GE(dialog.height(), CCHInformation::kMinimumHeight);
            EXPECT_EQ(dialog.minimumSize(), QSize(800, 580));
            if (test.atTopLeft) {
                EXPECT_EQ(dialog.pos(), QPoint(0, 0));
                EXPECT_EQ(dialog.size(), QSize(800, 580));
            }
            return kIdCancel;
        });
    }
}

} // namespace
