#include "platform/ui/TableDialog.h"

#include "core/CoreHooks.h"
#include "platform/ui/PlatformMessageBox.h"
#include "platform/ui/WindowCaption.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <vector>

namespace {

enum : int { kTableDialogId = 131, kTableIdName = 1001 };

const ControlRow kTableControls[] = {
    {kStaticControlId, ControlKind::Label, "&Name", 0, kLabelColumn, kNoGroup},
    {kTableIdName, ControlKind::Edit, "", 0, kFieldColumn, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 1, 0, kNoGroup},
};

// Says when its teardown begins: whatever reaches its controls' command route after that would reach a
// dialog that is going or gone.
class DyingDialog : public TableDialog {
public:
    explicit DyingDialog(bool& dying)
        : TableDialog(kTableDialogId, kTableControls, EnterKey::IsOk), dying_(dying)
    {
    }
    ~DyingDialog() override { dying_ = true; }

private:
    bool& dying_;
};

} // namespace

// The edit loses the focus while the shown dialog is torn down (its focus-out rules run then): no command
// may travel to the dialog after its teardown began.
TEST(TableDialog, DestroyedWhileShownWithAFocusedEditSendsItNoCommand)
{
    bool dying = false;
    std::vector<ControlEvent> late;
    auto* dialog = new DyingDialog(dying);
    // The dialog's own route, observed: the pane's handler is what would call into the dialog.
    dialog->Controls().SetCommandHandler([&](int, ControlEvent event) {
        if (dying)
            late.push_back(event);
    });
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QWidget* edit = dialog->Controls().GetWidget(kTableIdName);
    edit->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(edit->hasFocus());
    delete dialog;
    QApplication::processEvents();
    EXPECT_TRUE(late.empty());
}

// A dialog narrower than its caption widens to it, also when the caption changes while it shows (a page
// whose title names its record); a caption that fits leaves the dialog's own width.
TEST(TableDialog, KeepsItsCaptionWholeInTheTitleBar)
{
    TableDialog dialog(kTableDialogId, kTableControls, EnterKey::IsOk);
    dialog.setWindowTitle(QStringLiteral("Name"));
    dialog.show();
    QApplication::processEvents();
    const int ownWidth = dialog.width();
    EXPECT_GE(ownWidth, CaptionWidth(dialog.windowTitle()));

    dialog.setWindowTitle(QStringLiteral("A caption far longer than the name and its edit need"));
    QApplication::processEvents();
    EXPECT_GE(dialog.width(), CaptionWidth(dialog.windowTitle()));
    EXPECT_GT(dialog.width(), ownWidth);
}

// A file name or a language text may look like markup; the box shows it as it stands.
TEST(PlatformMessageBox, ShowsItsTextAsPlainText)
{
    const std::string text = "The File's attribute is Read_Only.\nFile Name = /tmp/<b>x</b>&amp;.R482";
    const std::unique_ptr<QMessageBox> box = CreateMessageBox(nullptr, text, "<i>Caution</i>", kMbOkCancel);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text().toStdString(), text);
    EXPECT_EQ(box->windowTitle(), "<i>Caution</i>");
    // The label that draws the text, too.
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text().toStdString(), text);
}
