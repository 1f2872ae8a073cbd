// Panes in their views and splitters, and a picture of every control kind for a reviewer.
#include "core/ProgramGlobals.h"
#include "platform/ui/TableDialog.h"
#include "share/ui/DynamicItemChangeComboBox.h"
#include "share/ui/HPainBaseView.h"
#include "share/ui/HighlightedTabCtrl.h"
#include "share/ui/PaneHost.h"

#include "share/ui/SettingsDialogKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

class FixedPane : public HPainBaseDlg {
public:
    FixedPane() { resize(300, 200); }
    void RefreshFromImage() override { ++refreshes; }
    int refreshes = 0;
};

TEST(PaneFramework, AScrolledPaneKeepsItsSizeAFittedOneFollowsTheView)
{
    HPainBaseView view;
    view.resize(150, 100);
    view.show();
    auto* scrolled = new FixedPane;
    view.SetPaneDialog(scrolled, 700, kSwShow, true);
    QApplication::processEvents();
    EXPECT_EQ(view.GetPaneDialog(), scrolled);
    EXPECT_EQ(scrolled->size(), QSize(300, 200));
    EXPECT_TRUE(view.horizontalScrollBar()->isVisible());

    auto* fitted = new FixedPane;
    view.SetPaneDialog(fitted, 701, kSwShow, false); // deletes the first pane
    QApplication::processEvents();
    EXPECT_EQ(fitted->size(), view.viewport()->size());
    EXPECT_FALSE(view.horizontalScrollBar()->isVisible());

    view.OnUpdate();
    EXPECT_EQ(fitted->refreshes, 1);
}

// Counts the layout-ready calls; the other requests are not made here.
class CountingPaneHost : public PaneHost {
public:
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    void SelectNextZone() override {}
    void SelectPreviousZone() override {}
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override { ++readyCalls; }
    int readyCalls = 0;
};

TEST(PaneFramework, SplitterViewHostsItsPaneInTheLowerRow)
{
    g_paneLayoutReady = false;
    CountingPaneHost host;
    HPaneSplitterView view(&host);
    EXPECT_EQ(view.GetPaneDialog(), nullptr);
    view.OnUpdate(); // nothing to update yet
    auto* pane = new FixedPane;
    view.SetPaneDialog(pane, 702, kSwShow, false);
    EXPECT_EQ(view.GetPaneDialog(), pane);
    EXPECT_EQ(view.innerFrame->Pane(1)->GetPaneDialog(), pane);
    EXPECT_TRUE(g_paneLayoutReady);
    QApplication::processEvents();
    EXPECT_EQ(host.readyCalls, 1);
    view.OnUpdate();
    EXPECT_EQ(pane->refreshes, 1);
    view.show();
    EXPECT_EQ(view.innerFrame->Pane(0)->height(), 25);
    EXPECT_FALSE(view.innerFrame->splitter.handle(1)->isEnabled()); // the top row's bar is frozen
    g_paneLayoutReady = false;
}

TEST(PaneFramework, FrozenBarsAreNoHit)
{
    HSplitterWnd splitter;
    EXPECT_EQ(splitter.HitTest(101), 101);
    EXPECT_EQ(splitter.HitTest(301), 301);
    splitter.rowBarEnabled[0] = false;
    EXPECT_EQ(splitter.HitTest(101), 0);
    EXPECT_EQ(splitter.HitTest(102), 102);
    EXPECT_EQ(splitter.HitTest(301), 201); // only the column bar moves
    splitter.columnBarEnabled[0] = false;
    EXPECT_EQ(splitter.HitTest(201), 0);
    EXPECT_EQ(splitter.HitTest(301), 0);
    splitter.rowBarEnabled[0] = true;
    EXPECT_EQ(splitter.HitTest(301), 101);
    EXPECT_EQ(splitter.HitTest(5), 5);
}

TEST(PaneFramework, HighlightedTabUsesBoldItalic)
{
    HighlightedTabCtrl tabs;
    tabs.addTab("Page 1");
    tabs.addTab("Page 2");
    EXPECT_TRUE(tabs.HighlightFont().bold());
    EXPECT_TRUE(tabs.HighlightFont().italic());
}

// Every control kind in one dialog, grabbed offscreen into the build tree.
const ControlRow kSampleControls[] = {
    {900, ControlKind::GroupBox, "Fields", 0, 0, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Plain edit", 0, kLabelColumn, 900},
    {901, ControlKind::Edit, "", 0, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Decimal number", 1, kLabelColumn, 900},
    {902, ControlKind::EditDouble, "", 1, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Frequency", 2, kLabelColumn, 900},
    {903, ControlKind::EditFrequency, "", 2, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "DTMF code", 3, kLabelColumn, 900},
    {904, ControlKind::EditDtmf, "", 3, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Firmware version", 4, kLabelColumn, 900},
    {905, ControlKind::EditFirmwareVersion, "", 4, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Page code", 5, kLabelColumn, 900},
    {906, ControlKind::EditPage, "", 5, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Serial number", 6, kLabelColumn, 900},
    {907, ControlKind::EditSerialNumber, "", 6, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Sub-audio", 7, kLabelColumn, 900},
    {908, ControlKind::EditSubAudio, "", 7, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Tag", 8, kLabelColumn, 900},
    {909, ControlKind::EditNVTag, "", 8, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "MDC1200 ID", 9, kLabelColumn, 900},
    {910, ControlKind::EditMdc1200Id, "", 9, kFieldColumn, 900},
    {kStaticControlId, ControlKind::Label, "Combo", 1, kLabelColumn, kNoGroup},
    {911, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Dynamic combo", 2, kLabelColumn, kNoGroup},
    {912, ControlKind::DynamicCombo, "", 2, kFieldColumn, kNoGroup},
    {kStaticControlId, ControlKind::Label, "List", 3, kLabelColumn, kNoGroup},
    {913, ControlKind::ListBox, "", 3, kFieldColumn, kNoGroup},
    {kIdcTabControl, ControlKind::TabControl, "", 4, 0, kNoGroup},
    {914, ControlKind::CheckBox, "Check box", 5, 0, kNoGroup},
    {915, ControlKind::RadioButton, "Radio button", 6, 0, kNoGroup},
    {kStaticControlId, ControlKind::Label, "A label", 7, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 8, 0, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", 9, 0, kNoGroup},
};

TEST(PaneFramework, SampleDialogScreenshot)
{
    TableDialog dialog(999, kSampleControls, EnterKey::NeverCloses);
    dialog.setWindowTitle("Toolkit controls");
    ControlPane& controls = dialog.Controls();
    const std::pair<int, const char*> texts[] = {
        {901, "Free text"}, {902, "12.50"},  {903, "146.52000"}, {904, "12*#"},     {905, "1.09.00.00"},
        {906, "1P23"},      {907, "1B2345"}, {908, "D-023N"},    {909, "BASE 1  "}, {910, "00A1"}};
    for (const auto& [id, text] : texts)
        controls.SetDlgItemText(id, text);
    const std::vector<ST_DISPDATA> bands = {{1, "VHF", {}}, {2, "UHF", {}}, {kOptionTableEnd, {}, {}}};
    FillComboFromOptions(controls.GetComboBox(911), bands.data(), 2);
    auto* dynamic = static_cast<DynamicItemChangeComboBox*>(controls.GetWidget(912));
    dynamic->SetItemTable(bands.data());
    for (const char* item : {"67.0", "71.9", "74.4"})
        controls.GetComboBox(913)->AddString(item);
    controls.SetDlgItemCurSel(913, 1);
    HighlightedTabCtrl* tabs = BindTabControl(controls);
    ASSERT_NE(tabs, nullptr);
    tabs->addTab("Page 1");
    tabs->addTab("Page 2");
    controls.CheckDlgButton(914, kBstChecked);

    dialog.show();
    QApplication::processEvents();
    const QString folder = QStringLiteral(RD482_BIN_DIR "/../screenshots");
    QDir().mkpath(folder);
    const QString file = folder + "/toolkit_controls.png";
    ASSERT_TRUE(dialog.grab().save(file));
    EXPECT_TRUE(QFileInfo(file).size() > 0);
}

} // namespace
