#include "platform/ui/ControlPane.h"
#include "image/Restriction.h"

#include "platform/ui/CVSFlexGrid.h"
#include "support/ActiveWindow.h"
#include "support/ComboChoice.h"
#include "support/EditMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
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
    kIdNameLabel = 301,
    kIdDelayLabel = 302,
    kIdDelay = 303,
    kIdDelayUnit = 304,
    kIdGrid = 305,
    kIdMeter = 306,
};

const ControlRow kControls[] = {
    {kIdTitle, ControlKind::Label, "Radio settings", 0, 0, kNoGroup},
    {kIdNameLabel, ControlKind::Label, "Name", 1, kLabelColumn, kNoGroup},
    {kIdName, ControlKind::Edit, "", 1, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Power", 2, kLabelColumn, kNoGroup},
    {kIdPower, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdOptions, ControlKind::GroupBox, "Options", 3, 0, kNoGroup},
    {kIdBeep, ControlKind::CheckBox, "Beep", 0, 0, kIdOptions},
    {kIdHigh, ControlKind::RadioButton, "High", 1, 0, kIdOptions},
    {kIdLow, ControlKind::RadioButton, "Low", 2, 0, kIdOptions},
    {kStaticControlId, ControlKind::Label, "unaddressed", 3, 0, kIdOptions},
    {kIdBrowse, ControlKind::PushButton, "Browse...", 4, 0, kNoGroup},
    {kIdDelayLabel, ControlKind::Label, "&Delay", 5, kLabelColumn, kNoGroup},
    {kIdDelay, ControlKind::EditDouble, "", 5, kFieldColumn, kNoGroup},
    {kIdDelayUnit, ControlKind::Label, "msec", 5, kUnitColumn, kNoGroup},
};

// The position of a control in the grid of the layout that holds it; a span of -1: the whole width.
struct Cell {
    int line, column, columnSpan;
    bool operator==(const Cell&) const = default;
};

Cell CellOf(QWidget* widget)
{
    auto* grid = qobject_cast<QGridLayout*>(widget->parentWidget()->layout());
    const int index = grid != nullptr ? grid->indexOf(widget) : -1;
    if (index < 0)
        return {-1, -1, 0};
    int line = 0, column = 0, lineSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &line, &column, &lineSpan, &columnSpan);
    return {line, column, column + columnSpan == grid->columnCount() && columnSpan > 1 ? -1 : columnSpan};
}

// Records every verb on a control the pane lacks while it lives.
class MissingControlRecorder {
public:
    MissingControlRecorder()
        : previous_(SetMissingControlHook([this](int dialogId, int controlId) {
              missing.push_back({dialogId, controlId});
          }))
    {
    }
    ~MissingControlRecorder() { SetMissingControlHook(previous_); }
    MissingControlRecorder(const MissingControlRecorder&) = delete;
    MissingControlRecorder& operator=(const MissingControlRecorder&) = delete;

    std::vector<std::pair<int, int>> missing;

private:
    MissingControlHook previous_;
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

TEST(ControlPane, ControlsSitOnTheirLinesAndColumns)
{
    ControlPane pane(kControls);
    // A control alone on its line spans it; a label, its field and its unit share one line.
    EXPECT_EQ(CellOf(pane.GetWidget(kIdTitle)), (Cell{0, 0, -1}));
    EXPECT_EQ(CellOf(pane.GetWidget(kIdNameLabel)), (Cell{1, kLabelColumn, 1}));
    EXPECT_EQ(CellOf(pane.GetWidget(kIdName)), (Cell{1, kFieldColumn, 1}));
    EXPECT_EQ(CellOf(pane.GetWidget(kIdDelayLabel)), (Cell{5, kLabelColumn, 1}));
    EXPECT_EQ(CellOf(pane.GetWidget(kIdDelay)), (Cell{5, kFieldColumn, 1}));
    EXPECT_EQ(CellOf(pane.GetWidget(kIdDelayUnit)), (Cell{5, kUnitColumn, 1}));

    // The group box holds its rows on lines of its own, the unaddressed label among them.
    auto* group = qobject_cast<QGroupBox*>(pane.GetWidget(kIdOptions));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Options");
    EXPECT_EQ(pane.GetWidget(kIdBeep)->parentWidget(), group);
    EXPECT_EQ(CellOf(pane.GetWidget(kIdLow)), (Cell{2, 0, -1}));
    EXPECT_EQ(group->layout()->count(), 4);

    // A label's mnemonic reaches the field on its line, not the unit.
    EXPECT_EQ(static_cast<QLabel*>(pane.GetWidget(kIdDelayLabel))->buddy(), pane.GetWidget(kIdDelay));
    EXPECT_EQ(static_cast<QLabel*>(pane.GetWidget(kIdDelayUnit))->buddy(), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(pane.GetWidget(kIdNameLabel))->buddy(), pane.GetWidget(kIdName));
}

// Labels are controls of their own: hiding a field leaves its label to the page (and to restrictions).
TEST(ControlPane, ShowAndEnableActOnTheNamedControlOnly)
{
    ControlPane pane(kControls);
    pane.ShowDlgItem(kIdDelay, false);
    pane.EnableDlgItem(kIdDelay, false);
    EXPECT_FALSE(pane.IsDlgItemVisible(kIdDelay));
    EXPECT_TRUE(pane.IsDlgItemVisible(kIdDelayLabel));
    EXPECT_TRUE(pane.IsDlgItemVisible(kIdDelayUnit));
    EXPECT_TRUE(pane.IsDlgItemEnabled(kIdDelayLabel));
    pane.ShowDlgItem(kIdDelayUnit, false);
    EXPECT_FALSE(pane.IsDlgItemVisible(kIdDelayUnit));
    EXPECT_TRUE(pane.IsDlgItemVisible(kIdDelayLabel));
}

TEST(ControlPane, GridAndCustomWidgetsAreRowsOfTheTable)
{
    const ControlRow table[] = {
        {kIdGrid, ControlKind::Grid, "", 0, 0, kNoGroup},
        {kIdMeter, ControlKind::Custom, "", 1, 0, kNoGroup},
    };
    ControlPane pane(table, [](const ControlRow& row) -> QWidget* {
        return row.kind == ControlKind::Custom ? new QProgressBar : nullptr;
    });
    CVSFlexGrid* grid = pane.GetGrid(kIdGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(pane.GetDlgItem(kIdGrid)->GetClassName(), "VSFlexGrid");
    EXPECT_NE(pane.GetCustom<QProgressBar>(kIdMeter), nullptr);
    // The grid's line takes the height the window gains.
    auto* layout = static_cast<QGridLayout*>(pane.layout());
    EXPECT_EQ(layout->rowStretch(0), 1);
    EXPECT_EQ(layout->rowStretch(1), 0);

    // Asking for a widget of the wrong class is reported like a missing control.
    MissingControlRecorder recorder;
    pane.SetDialogId(604);
    EXPECT_EQ(pane.GetGrid(kIdMeter), nullptr);
    EXPECT_EQ(pane.GetCustom<QLabel>(kIdGrid), nullptr);
    EXPECT_EQ(recorder.missing, (std::vector<std::pair<int, int>>{{604, kIdMeter}, {604, kIdGrid}}));
}

TEST(ControlPane, CustomRowWithoutItsWidgetIsAProgrammingError)
{
    const ControlRow table[] = {{kIdMeter, ControlKind::Custom, "", 0, 0, kNoGroup}};
    EXPECT_THROW(ControlPane{table}, std::logic_error);
    EXPECT_THROW(ControlPane(table, [](const ControlRow&) -> QWidget* { return nullptr; }), std::logic_error);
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
}

// In the program a verb on a control the pane lacks does nothing; it is reported, so tests fail on it.
TEST(ControlPane, VerbsOnMissingControlsAreReported)
{
    MissingControlRecorder recorder;
    ControlPane pane(kControls);
    pane.SetDialogId(603);
    pane.SetDlgItemText(999, "x");
    pane.CheckDlgButton(999, kBstChecked);
    EXPECT_EQ(pane.GetDlgItemText(999), "");
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdName), -1); // not a list
    EXPECT_FALSE(pane.IsDlgItemVisible(999));
    pane.ClickDlgButton(998);
    EXPECT_EQ(recorder.missing,
              (std::vector<std::pair<int, int>>{
                  {603, 999}, {603, 999}, {603, 999}, {603, kIdName}, {603, 999}, {603, 998}}));
    // Queries leave the decision to the caller.
    EXPECT_EQ(pane.GetDlgItem(999), nullptr);
    EXPECT_EQ(pane.GetComboBox(kIdName), nullptr);
    EXPECT_EQ(recorder.missing.size(), 6u);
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

// A list refilled with longer choices after the window is shown (another setting's choices) widens to show
// the one it holds whole, as a list filled before the window is shown does.
TEST(ControlPane, AListRefilledAfterItIsShownShowsItsChoiceWhole)
{
    ControlPane pane(kControls);
    ComboControl& power = *pane.GetComboBox(kIdPower);
    power.AddString("Low");
    power.SetCurSel(0);
    pane.show();
    QApplication::processEvents();
    power.ResetContent();
    power.AddString("Low");
    power.AddString("High with the booster fitted");
    power.SetCurSel(1);
    QApplication::processEvents();
    EXPECT_TRUE(combo_choice::ShowsChoiceWhole(*static_cast<QComboBox*>(pane.GetWidget(kIdPower))));
}

// A long list drops below its box as tall as its first rows, with a scroll bar for the rest, as a dialog's
// list does on Windows, never over the whole height of the screen.
TEST(ControlPane, ALongListDropsBelowItsBoxAsTallAsItsFirstRows)
{
    ControlPane pane(kControls);
    ComboControl& power = *pane.GetComboBox(kIdPower);
    for (int level = 0; level < 256; ++level)
        power.AddString(std::to_string(level));
    power.SetCurSel(128);
    ASSERT_TRUE(ShowActive(pane));
    auto* combo = static_cast<QComboBox*>(pane.GetWidget(kIdPower));
    combo->setFocus();
    PressKeyOnFocus(Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView& list = *combo->view();
    ASSERT_TRUE(list.isVisible());
    const int row = list.sizeHintForRow(0);
    EXPECT_LE(list.viewport()->height(), combo->maxVisibleItems() * row);
    EXPECT_GE(list.window()->geometry().top(), combo->mapToGlobal(QPoint(0, combo->height())).y() - 1);
    PressKeyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(combo->currentText(), "128");
}

// The focus arriving at a control from elsewhere is news to its window; the focus coming back to a combo from
// its own list (a choice with the mouse or with Return, or Escape) is not, and the list's choice stands.
TEST(ControlPane, SetFocusComesFromElsewhereNeverBackFromTheControlsOwnList)
{
    using Event = std::pair<int, ControlEvent>;
    ControlPane pane(kControls);
    auto* power = static_cast<QComboBox*>(pane.GetWidget(kIdPower));
    power->addItems({"Low", "Middle", "High"});
    std::vector<Event> events;
    pane.SetCommandHandler([&](int id, ControlEvent event) {
        if (event == ControlEvent::SetFocus || event == ControlEvent::SelChange)
            events.emplace_back(id, event);
    });
    ASSERT_TRUE(ShowActive(pane));
    pane.GetWidget(kIdName)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    events.clear();

    PressKeyOnFocus(Qt::Key_Tab);
    EXPECT_EQ(events, (std::vector<Event>{{kIdPower, ControlEvent::SetFocus}})) << "Tab from the edit";
    events.clear();
    combo_choice::ChooseWithMouse(*power, 2);
    combo_choice::ChooseWithReturn(*power, 0);
    PressKeyOnFocus(Qt::Key_Down, Qt::AltModifier);
    PressKeyOnFocus(Qt::Key_Escape);
    EXPECT_EQ(events,
              (std::vector<Event>{{kIdPower, ControlEvent::SelChange}, {kIdPower, ControlEvent::SelChange}}))
        << "the list taking and giving back the focus";
    EXPECT_EQ(power->currentIndex(), 0);
    events.clear();
    combo_choice::ClickMiddle(*pane.GetWidget(kIdName));
    EXPECT_EQ(events, (std::vector<Event>{{kIdName, ControlEvent::SetFocus}})) << "a click on the edit";
}

// Every reason Qt gives for the focus leaving a control and coming back. Back from the control's own popup
// is no arrival, whatever reason the return carries (a window manager may give the focus back as the
// window's rather than the popup's); back from another control or window is one.
TEST(ControlPane, SetFocusForEachReasonTheFocusLeavesAndComesBackWith)
{
    const Qt::FocusReason reasons[] = {
        Qt::MouseFocusReason,        Qt::TabFocusReason,   Qt::BacktabFocusReason,
        Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::ShortcutFocusReason,
        Qt::MenuBarFocusReason,      Qt::OtherFocusReason, Qt::NoFocusReason,
    };
    ControlPane pane(kControls);
    std::vector<int> arrivals;
    pane.SetCommandHandler([&](int id, ControlEvent event) {
        if (event == ControlEvent::SetFocus)
            arrivals.push_back(id);
    });
    ASSERT_TRUE(ShowActive(pane));
    QWidget* name = pane.GetWidget(kIdName);
    QWidget* power = pane.GetWidget(kIdPower);
    const auto send = [](QWidget* widget, QEvent::Type type, Qt::FocusReason reason) {
        QFocusEvent event(type, reason);
        QApplication::sendEvent(widget, &event);
    };
    for (const Qt::FocusReason left : reasons)
        for (const Qt::FocusReason back : reasons) {
            SCOPED_TRACE("left with " + std::to_string(left) + ", back with " + std::to_string(back));
            arrivals.clear();
            send(name, QEvent::FocusOut, left);
            send(name, QEvent::FocusIn, back);
            const bool fromItsPopup = left == Qt::PopupFocusReason || back == Qt::PopupFocusReason;
            EXPECT_EQ(arrivals, fromItsPopup ? std::vector<int>{} : std::vector<int>{kIdName});
            if (back == Qt::PopupFocusReason)
                continue;
            // One control's popup closing onto another: an arrival there, and at the first when it is
            // reached again.
            arrivals.clear();
            send(name, QEvent::FocusOut, Qt::PopupFocusReason);
            send(power, QEvent::FocusIn, back);
            send(power, QEvent::FocusOut, left == Qt::PopupFocusReason ? Qt::TabFocusReason : left);
            send(name, QEvent::FocusIn, back);
            EXPECT_EQ(arrivals, (std::vector<int>{kIdPower, kIdName})) << "the popup closing onto another";
        }
}

// The focus coming back from another window is an arrival; back from the edit's context menu it is not,
// and opening the menu does not leave the field.
TEST(ControlPane, SetFocusWhenTheFocusComesBackFromAnotherWindowNeverFromTheEditsMenu)
{
    ControlPane pane(kControls);
    std::vector<int> arrivals;
    std::vector<int> leaves;
    pane.SetCommandHandler([&](int id, ControlEvent event) {
        if (event == ControlEvent::SetFocus)
            arrivals.push_back(id);
        if (event == ControlEvent::KillFocus)
            leaves.push_back(id);
    });
    ASSERT_TRUE(ShowActive(pane));
    auto* name = static_cast<QLineEdit*>(pane.GetWidget(kIdName));
    name->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    arrivals.clear();

    QWidget other;
    ASSERT_TRUE(ShowActive(other));
    ASSERT_TRUE(ShowActive(pane));
    ASSERT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(arrivals, std::vector<int>{kIdName}) << "back from another window";
    arrivals.clear();

    name->setText("abc");
    leaves.clear();
    EXPECT_EQ(edit_menu::ChooseFromMenu(*name, "Select All"), true);
    EXPECT_EQ(edit_menu::ChooseFromMenu(*name, "no such entry"), false) << "closed with Escape";
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_TRUE(arrivals.empty()) << "back from the edit's own menu";
    EXPECT_TRUE(leaves.empty()) << "the edit's own menu opened";

    // A menu of the window's own (the menu bar's) opens a command elsewhere: the field is left first.
    QMenu windowMenu(&pane);
    windowMenu.addAction(QStringLiteral("Save"));
    windowMenu.popup(pane.mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    EXPECT_EQ(leaves, std::vector<int>{kIdName}) << "another menu opened";
    windowMenu.close();
}

} // namespace

// Its owner may be gone by the time the pane's children go; an edit losing the focus then reaches nobody.
TEST(ControlPane, DestroyedWithAFocusedEditCallsItsHandlerNoMore)
{
    std::vector<ControlEvent> events;
    auto* pane = new ControlPane(kControls);
    pane->SetCommandHandler([&](int, ControlEvent event) { events.push_back(event); });
    pane->show();
    QApplication::setActiveWindow(pane);
    pane->GetWidget(kIdDelay)->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(pane->GetWidget(kIdDelay)->hasFocus());
    events.clear(); // the edit that had the focus first has lost it
    delete pane;
    QApplication::processEvents();
    EXPECT_TRUE(events.empty());
}
