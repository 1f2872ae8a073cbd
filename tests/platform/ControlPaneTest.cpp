#include "platform/ui/ControlPane.h"
#include "image/Restriction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

namespace {

enum : int {
    kIdOptions = 100,
    kIdBeep = 101,
    kIdHigh = 102,
    kIdLow = 103,
    kIdTitle = 200,
    kIdName = 201,
    kIdPower = 202,
    kIdBrowse = 300,
};

const ControlSpec kControls[] = {
    {kIdTitle, ControlKind::Label, "Radio settings", kNoGroup},
    {kIdName, ControlKind::Edit, "Name", kNoGroup},
    {kIdPower, ControlKind::Combo, "Power", kNoGroup},
    {kIdOptions, ControlKind::GroupBox, "Options", kNoGroup},
    {kIdBeep, ControlKind::CheckBox, "Beep", kIdOptions},
    {kIdHigh, ControlKind::RadioButton, "High", kIdOptions},
    {kIdLow, ControlKind::RadioButton, "Low", kIdOptions},
    {kStaticControlId, ControlKind::Label, "unaddressed", kIdOptions},
    {kIdBrowse, ControlKind::PushButton, "Browse...", kNoGroup},
};

TEST(ControlPane, ControlsReportTheirWindowClassAndStyle)
{
    struct Case {
        int id;
        const char* className;
        unsigned style;
        bool combo, edit, checkBox;
    };
    const Case cases[] = {
        {kIdTitle, "Static", 0, false, false, false},
        {kIdName, "Edit", 0, false, true, false},
        {kIdPower, "ComboBox", 0, true, false, false},
        {kIdOptions, "Button", kBsGroupBox, false, false, false},
        {kIdBeep, "Button", kBsAutoCheckBox, false, false, true},
        {kIdHigh, "Button", kBsAutoRadioButton, false, false, false},
        {kIdBrowse, "Button", kBsPushButton, false, false, false},
    };
    ControlPane pane(kControls);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ControlWindow* control = pane.GetDlgItem(c.id);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetClassName(), c.className);
        EXPECT_EQ(control->GetStyle() & kButtonStyleMask, c.style);
        EXPECT_EQ(IsComboBox(control), c.combo);
        EXPECT_EQ(IsEditControl(control), c.edit);
        EXPECT_EQ(IsCheckBox(control), c.checkBox);
        EXPECT_EQ(control->AsCombo() != nullptr, c.combo);
        EXPECT_TRUE(control->IsWindowEnabled());
        EXPECT_TRUE(control->IsWindowVisible());
    }
    EXPECT_EQ(pane.GetDlgItem(kStaticControlId), nullptr);
    EXPECT_EQ(pane.GetDlgItem(999), nullptr);
}

TEST(ControlPane, LayoutFollowsTheTable)
{
    ControlPane pane(kControls);
    auto* form = qobject_cast<QFormLayout*>(pane.layout());
    ASSERT_NE(form, nullptr);
    // Top level: title, name, power, the group box, the push button, in table order.
    ASSERT_EQ(form->rowCount(), 5);
    EXPECT_EQ(form->itemAt(0, QFormLayout::SpanningRole)->widget(), pane.GetWidget(kIdTitle));
    EXPECT_EQ(form->itemAt(1, QFormLayout::FieldRole)->widget(), pane.GetWidget(kIdName));
    auto* nameLabel = qobject_cast<QLabel*>(form->itemAt(1, QFormLayout::LabelRole)->widget());
    ASSERT_NE(nameLabel, nullptr);
    EXPECT_EQ(nameLabel->text(), "Name");
    EXPECT_EQ(nameLabel->buddy(), pane.GetWidget(kIdName));
    EXPECT_EQ(form->itemAt(3, QFormLayout::SpanningRole)->widget(), pane.GetWidget(kIdOptions));
    EXPECT_EQ(form->itemAt(4, QFormLayout::SpanningRole)->widget(), pane.GetWidget(kIdBrowse));

    // The group box holds its rows, the unaddressed label among them.
    auto* group = qobject_cast<QGroupBox*>(pane.GetWidget(kIdOptions));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Options");
    EXPECT_EQ(pane.GetWidget(kIdBeep)->parentWidget(), group);
    EXPECT_EQ(pane.GetWidget(kIdLow)->parentWidget(), group);
    EXPECT_EQ(group->layout()->count(), 4);

    // A field and the label beside it hide and show together.
    pane.ShowDlgItem(kIdName, false);
    EXPECT_FALSE(pane.IsDlgItemVisible(kIdName));
    EXPECT_TRUE(nameLabel->isHidden());
    pane.ShowDlgItem(kIdName, true);
    EXPECT_FALSE(nameLabel->isHidden());
}

TEST(ControlPane, VerbsByControlId)
{
    ControlPane pane(kControls);
    pane.SetDlgItemText(kIdName, "Base 1");
    EXPECT_EQ(pane.GetDlgItemText(kIdName), "Base 1");
    pane.SetDlgItemText(kIdOptions, "Choices");
    EXPECT_EQ(pane.GetDlgItemText(kIdOptions), "Choices");
    EXPECT_EQ(pane.GetDlgItemText(kIdBeep), "Beep");

    // A filled list selects nothing until told, like the window system's.
    ComboControl* power = pane.GetComboBox(kIdPower);
    ASSERT_NE(power, nullptr);
    power->AddString("High");
    power->AddString("Low");
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdPower), -1);
    EXPECT_EQ(pane.GetDlgItemText(kIdPower), "");
    EXPECT_EQ(pane.SelectDlgItemString(kIdPower, "Low"), 1);
    EXPECT_EQ(pane.GetDlgItemText(kIdPower), "Low");
    EXPECT_EQ(pane.SelectDlgItemString(kIdPower, "low"), -1);
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdPower), 1);
    pane.SetDlgItemCurSel(kIdPower, 5);
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdPower), -1);
    pane.SetDlgItemCurSel(kIdPower, 0);
    EXPECT_EQ(power->GetLBText(0), "High");
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdPower), 0);

    // Checking a radio button clears its neighbour; a page may also clear a checked one.
    pane.CheckDlgButton(kIdHigh, kBstChecked);
    pane.CheckDlgButton(kIdLow, kBstChecked);
    EXPECT_EQ(pane.IsDlgButtonChecked(kIdHigh), kBstUnchecked);
    EXPECT_EQ(pane.IsDlgButtonChecked(kIdLow), kBstChecked);
    pane.CheckDlgButton(kIdLow, kBstUnchecked);
    EXPECT_EQ(pane.IsDlgButtonChecked(kIdLow), kBstUnchecked);

    pane.EnableDlgItem(kIdBeep, false);
    EXPECT_FALSE(pane.IsDlgItemEnabled(kIdBeep));

    // Unknown ids do nothing.
    pane.SetDlgItemText(999, "x");
    pane.CheckDlgButton(999, kBstChecked);
    EXPECT_EQ(pane.GetDlgItemText(999), "");
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdName), -1);
    EXPECT_FALSE(pane.IsDlgItemVisible(999));
}

TEST(ControlPane, ClicksReachTheCommandHandlerOnlyWhileEnabled)
{
    ControlPane pane(kControls);
    std::vector<int> clicked;
    pane.SetCommandHandler([&](int id, ControlEvent event) {
        if (event == ControlEvent::Clicked)
            clicked.push_back(id);
    });
    pane.ClickDlgButton(kIdBrowse);
    pane.ClickDlgButton(kIdBeep);
    EXPECT_EQ(pane.IsDlgButtonChecked(kIdBeep), kBstChecked);
    pane.EnableDlgItem(kIdBrowse, false);
    pane.ClickDlgButton(kIdBrowse);
    EXPECT_EQ(clicked, (std::vector<int>{kIdBrowse, kIdBeep}));
}

// A group box contains its rows: disabling it leaves their own flags as they were.
TEST(ControlPane, EnabledAndVisibleAreEachControlsOwnFlags)
{
    ControlPane pane(kControls);
    pane.EnableDlgItem(kIdOptions, false);
    pane.ShowDlgItem(kIdOptions, false);
    EXPECT_FALSE(pane.IsDlgItemEnabled(kIdOptions));
    EXPECT_FALSE(pane.IsDlgItemVisible(kIdOptions));
    EXPECT_TRUE(pane.IsDlgItemEnabled(kIdBeep));
    EXPECT_TRUE(pane.IsDlgItemVisible(kIdBeep));
}

} // namespace
