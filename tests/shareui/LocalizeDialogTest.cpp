/*
 * Checks which English texts of a dialog, a menu and a popup list are exchanged for those of a
 * loaded language file. SetUp loads one German file, which fills the global text tables; the tests
 * then build widgets with English texts and localise them. In a dialog, the number built from form
 * and control and the English wording both have to match an entry, with common words such as "OK"
 * as a second way in. TearDown returns to the built-in texts.
 */
#include "share/ui/PageSupport.h"

#include "FakeProfileStore.h"
#include "platform/ui/TableDialog.h"
#include "share/ActiveTagCharRuleGuard.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/LanguageFile.h"
#include "share/ui/LanguageStartup.h"
#include "support/TestHooks.h"

#include <QListWidget>
#include <QMenu>

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

// Together with form 603 these give the text numbers in the file below, such as 603 * 10000 + 3202
// = 6033202.
enum : int {
    kIdType = 3202,
    kIdBand = 2101,
    kIdName = 2200,
    kIdOptions = 2300,
    kIdBeep = 2301,
    kIdBandLabel = 2001,
    kIdNameLabel = 2100,
};

const ControlRow kControls[] = {
    {kIdType, ControlKind::Label, "Select Radio Type", 0, 0, kNoGroup},
    {kIdBandLabel, ControlKind::Label, "&Freq. Band", 1, kLabelColumn, kNoGroup},
    {kIdBand, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdNameLabel, ControlKind::Label, "Name", 2, kLabelColumn, kNoGroup},
    {kIdName, ControlKind::Edit, "", 2, kFieldColumn, kNoGroup},
    {kIdOptions, ControlKind::GroupBox, "Options", 3, 0, kNoGroup},
    {kIdBeep, ControlKind::CheckBox, "Beep", 0, 0, kIdOptions},
    {kStaticControlId, ControlKind::Label, "Beep", 1, 0, kIdOptions},
    {kHelpButtonId, ControlKind::PushButton, "?", 4, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", 5, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", 6, 0, kNoGroup},
};

// Some entries are here to be left unused: 6032200 matches the edit field's content, 1710000
// belongs to a form that stays English, and "Id zero" to a menu item with number 0.
constexpr const char* kGermanFile = R"(<?xml version="1.0" encoding="utf-8"?>
<Language screenfont="DejaVu Sans Mono" printfont="DejaVu Sans Mono" xml:lang="de">
  <F603>
    <RID_6030000><base>New</base><string>Neu</string></RID_6030000>
    <RID_6033202><base>Select Radio Type</base><string>Funkgerät wählen</string></RID_6033202>
    <RID_6032001><base>&amp;Freq. Band</base><string>&amp;Frequenzband</string></RID_6032001>
    <RID_6032100><base>Name</base><string>Bezeichnung</string></RID_6032100>
    <RID_6032200><base>Name</base><string>Bezeichnung</string></RID_6032200>
    <RID_6032300><base>Options</base><string>Optionen</string></RID_6032300>
    <RID_6032301><base>Beep</base><string>Piepton</string></RID_6032301>
    <RID_6030002><base>Cancel</base><string>&lt;b&gt;Abbrechen&lt;/b&gt;</string></RID_6030002>
  </F603>
  <F171><RID_1710000><base>New</base><string>Neu</string></RID_1710000></F171>
  <Words><RID_70000><base>OK</base><string>Jawohl</string></RID_70000></Words>
  <Menu>
    <RID_66010><base>&amp;File</base><string>&amp;Datei</string></RID_66010>
    <RID_66010><base>&amp;Open...</base><string>Ö&amp;ffnen...</string></RID_66010>
    <RID_66010><base>Id zero</base><string>Null</string></RID_66010>
  </Menu>
  <Popup><RID_2271013><base>Off</base><string>Aus</string></RID_2271013></Popup>
</Language>
)";

class LocalizeDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = hooks.PathOf("German.xml");
        std::ofstream(path, std::ios::binary) << kGermanFile;
        ASSERT_TRUE(LoadLanguageFile(path));
    }
    void TearDown() override { LoadLanguageFile(""); }

    ScopedTestHooks hooks;
    FakeProfileStore store;
    ActiveTagCharRuleGuard rule{GetDefaultTagCharRule()};
};

TEST_F(LocalizeDialogTest, CaptionLabelsAndButtonsTakeTheLanguageTextsButFieldsKeepTheirContent)
{
    TableDialog dialog(603, kControls, EnterKey::IsOk);
    dialog.setWindowTitle("New");
    ControlPane& pane = dialog.Controls();
    // The file does hold a text for this field, 6032200 with base "Name", so a lookup would
    // succeed; the field has to be passed over because of its kind.
    pane.SetDlgItemText(kIdName, "Name"); // the user's value happens to equal an English text
    LocalizeDialog(dialog, kControls, 603, 0);

    EXPECT_EQ(dialog.windowTitle(), "Neu");
    EXPECT_EQ(pane.GetDlgItemText(kIdType), "Funkgerät wählen");
    EXPECT_EQ(pane.GetDlgItemText(kIdBandLabel), "&Frequenzband");
    EXPECT_EQ(pane.GetDlgItemText(kIdNameLabel), "Bezeichnung");
    EXPECT_EQ(pane.GetDlgItemText(kIdName), "Name");
    EXPECT_EQ(pane.GetDlgItemText(kIdOptions), "Optionen");
    EXPECT_EQ(pane.GetDlgItemText(kIdBeep), "Piepton");
    EXPECT_EQ(pane.GetDlgItemText(kIdOk), "Jawohl"); // through the common word "OK"
    EXPECT_EQ(pane.GetDlgItemText(kHelpButtonId), "?");
    // A language text with markup is shown as it stands.
    EXPECT_EQ(pane.GetDlgItemText(kIdCancel), "<b>Abbrechen</b>");

    EXPECT_EQ(dialog.font().family(), "DejaVu Sans Mono");
    EXPECT_EQ(pane.GetWidget(kIdBeep)->font().family(), "DejaVu Sans Mono");
}

TEST_F(LocalizeDialogTest, NeverTranslatedFormsAndOtherFormsStayEnglish)
{
    // For 171 the file has a matching entry, 1710000, and the title must stay English all the
    // same. For 604 the words match but the numbers do not: its title would be 6040000, which the
    // file lacks.
    for (const int form : {171, 604}) {
        SCOPED_TRACE(form);
        TableDialog dialog(form, kControls, EnterKey::IsOk);
        dialog.setWindowTitle("New");
        LocalizeDialog(dialog, kControls, form, 0);
        EXPECT_EQ(dialog.windowTitle(), "New");
        EXPECT_EQ(dialog.Controls().GetDlgItemText(kIdBeep), "Beep");
    }
}

TEST_F(LocalizeDialogTest, MenusKeepAcceleratorsSubmenusAndUnaddressedItems)
{
    QMenu bar;
    QMenu* file = bar.addMenu("&File");
    QAction* open = file->addAction("&Open...\tCtrl+O");
    // Item numbers live in the action's data. The submenu entry above gets none and is still
    // translated, while an item whose number is 0 is left alone even though the file has a text
    // for it.
    open->setData(57601);
    file->addSeparator();
    QAction* zero = file->addAction("Id zero");
    zero->setData(0);
    QAction* other = file->addAction("Other\tF5");
    other->setData(32800);

    LocalizeMenu(&bar, 66010, true);
    EXPECT_EQ(bar.actions().at(0)->text(), "&Datei");
    EXPECT_EQ(bar.actions().at(0)->menu(), file);
    // The lookup uses the part before the tab, "&Open...", and the accelerator after it is put
    // back unchanged.
    EXPECT_EQ(open->text(), "Ö&ffnen...\tCtrl+O");
    EXPECT_EQ(zero->text(), "Id zero");
    EXPECT_EQ(other->text(), "Other\tF5");
    EXPECT_TRUE(file->actions().at(1)->isSeparator());
}

TEST_F(LocalizeDialogTest, PopupListsShowLocalisedRowsWithTheirValues)
{
    // Localised tables are restored after the test, so this one lives as long as the program's own do.
    static std::vector<ST_DISPDATA> table = {
        {0, "Off", ""}, {5, "500 msec", ""}, {7, "", ""}, {9, "On", ""}, {kOptionTableEnd, "", ""}};
    QListWidget list;
    FillPopupListBox(&list, 1013, 0, table.data(), 9);
    // Four entries come before the end mark, but the one with value 7 has no text and gets no row.
    // Row and value therefore differ, as in row 2 with value 9, so the value has to be read from
    // the item's data.
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "Aus");
    EXPECT_EQ(list.item(1)->text(), "500 msec");
    EXPECT_EQ(list.item(2)->data(Qt::UserRole).toInt(), 9);
    EXPECT_EQ(list.currentRow(), 2);
    // The field started out empty; filling the list has saved the English text in it.
    EXPECT_EQ(table[0].text2, "Off");

    QListWidget none;
    // A current value that is in no row selects the first one.
    FillPopupListBox(&none, 1013, 0, table.data(), 42);
    EXPECT_EQ(none.currentRow(), 0);
}

} // namespace
