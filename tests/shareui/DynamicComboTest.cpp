// The dynamic combo and its two special combos: rows hidden and rebuilt, values read back, and only the
// person's choice reaching the change handling.
#include "image/EepromItems.h"
#include "image/RadioImage.h"
#include "platform/ui/ControlPane.h"
#include "share/ui/ChListCombo.h"
#include "share/ui/GroupStatusCombo.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Value 2 appears in two rows on purpose, to tell hiding by value from hiding by row. The combo
// gets only a pointer to the rows, so the kOptionTableEnd row has to close the table.
std::vector<ST_DISPDATA> BandTable()
{
    return {{1, "VHF", {}}, {2, "UHF", {}}, {3, "800", {}}, {2, "UHF-2", {}}, {kOptionTableEnd, {}, {}}};
}

std::vector<std::string> Items(const ComboControl& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.GetCount(); ++i)
        items.push_back(combo.GetLBText(i));
    return items;
}

// The person steps to the next entry with the arrow key.
void ChooseNext(QWidget* combo)
{
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the event can live on the stack and callers
    // can check the result at once without running an event loop.
    QCoreApplication::sendEvent(combo, &down);
}

// Counts the runs of the change handling; with true returned, the page's command handler is told
// of the change as well.
class CountingCombo : public DynamicItemChangeComboBox {
public:
    bool OnSelectionChanged() override
    {
        ++changes;
        return true;
    }
    int changes = 0;
};

TEST(DynamicCombo, HidesRowsByValueUntilTheTableIsSetAgain)
{
    const std::vector<ST_DISPDATA> table = BandTable();
    DynamicItemChangeComboBox combo;
    combo.SetItemTable(table.data());
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"VHF", "UHF", "800", "UHF-2"}));

    ASSERT_TRUE(combo.SelectValue(3));
    combo.HideItem(2); // both rows of the value
    combo.HideItem(9); // no row has it
    combo.RebuildItems();
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"VHF", "800"}));
    // The selection follows the value, not the position: 3 moves from index 2 to index 1 when the
    // two rows above it go, and stays selected.
    EXPECT_EQ(combo.GetSelectedValue(), 3);

    combo.HideItem(3);
    combo.showPopup(); // dropping down rebuilds; the hidden value gives way to the first entry
    combo.hidePopup();
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"VHF"}));
    EXPECT_EQ(combo.GetSelectedValue(), 1);

    // Setting the table, even the same one, forgets the hidden values, so all four rows return.
    combo.SetItemTable(table.data());
    EXPECT_EQ(combo.GetCount(), 4);
}

// Entries are told apart by position: two rows may read alike, and a text the list widget cannot hold
// unchanged (bytes that are not UTF-8) must not lose the row.
TEST(DynamicCombo, ReadsTheSelectedValueByPositionNotByText)
{
    const std::vector<ST_DISPDATA> table = {
        {4, "SAME", {}}, {7, "SAME", {}}, {9, "\xFF\xFF", {}}, {kOptionTableEnd, {}, {}}};
    DynamicItemChangeComboBox combo;
    combo.SetItemTable(table.data());
    for (int value : {4, 7, 9}) {
        ASSERT_TRUE(combo.SelectValue(value));
        EXPECT_EQ(combo.GetSelectedValue(), value);
        combo.RebuildItems();
        EXPECT_EQ(combo.GetSelectedValue(), value) << "after a rebuild";
    }
    // With no entry selected, the value reads as -1.
    combo.SetCurSel(-1);
    EXPECT_EQ(combo.GetSelectedValue(), -1);
}

TEST(DynamicCombo, OnlyThePersonsChoiceRunsTheChangeHandling)
{
    const std::vector<ST_DISPDATA> table = BandTable();
    const ControlRow controls[] = {{10, ControlKind::DynamicCombo, "", 0, kFieldColumn, kNoGroup}};
    CountingCombo* combo = nullptr;
    // The pane calls this factory while it is being constructed, so combo is already set when the
    // next statements use it.
    ControlPane pane(controls, [&](const ControlRow&) { return combo = new CountingCombo; });
    int pageChanges = 0;
    pane.SetCommandHandler([&](int, ControlEvent event) { pageChanges += event == ControlEvent::SelChange; });

    // These are the program's own ways to fill the list or move the selection, through the combo
    // and through the pane; neither counter may move for them.
    combo->SetItemTable(table.data());
    FillComboFromOptions(pane.GetComboBox(10), table.data(), 3);
    pane.SetDlgItemCurSel(10, 1);
    combo->SelectValue(3);
    EXPECT_EQ(combo->changes, 0);
    EXPECT_EQ(pageChanges, 0);

    // Value 3 is at index 2, so one step down reaches index 3. That row shares value 2 with "UHF",
    // so the text is checked too, to prove which of the two rows was chosen.
    ChooseNext(combo);
    EXPECT_EQ(combo->changes, 1);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(combo->GetSelectedValue(), 2);
    EXPECT_EQ(pane.GetDlgItemText(10), "UHF-2");
}

const std::vector<ST_DISPDATA> kStatusTable = {{0, "Conventional", {}}, {1, "LTR", {}},
                                               {2, "Passport", {}},     {3, "CB", {}},
                                               {4, "KR-Trunk", {}},     {kOptionTableEnd, {}, {}}};

TEST(GroupStatusCombo, OffersTheStatusesTheRadioAllows)
{
    auto image = std::make_unique<RadioImage>();
    GroupStatusCombo combo;
    combo.Attach(kStatusTable.data(), image->data());
    EXPECT_EQ(Items(combo), std::vector<std::string>{"Conventional"});
    SetEeprom207(image->data(), 0x83);
    // The list is worked out from the image when the combo is attached, so it is attached again
    // after the byte has changed.
    combo.Attach(kStatusTable.data(), image->data());
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"Conventional", "KR-Trunk"}));
}

TEST(GroupStatusCombo, PickingTheShownStatusStoresNothing)
{
    auto image = std::make_unique<RadioImage>();
    // A copy of the whole image makes a stray write anywhere in it visible, not just one to the
    // status.
    const RadioImage before = *image;
    GroupStatusCombo combo;
    int notified = 0;
    combo.SetStatusChangedHandler([&] { ++notified; });
    combo.Attach(kStatusTable.data(), image->data());
    // Makes the remembered status equal to the selected entry, value 0, so the change handling
    // sees no difference and must neither write nor notify.
    combo.lastStatus = 0;
    combo.OnSelectionChanged();
    EXPECT_EQ(*image, before);
    EXPECT_EQ(notified, 0);
}

TEST(ChListCombo, ListsTheUsedChannelsOfAGroup)
{
    auto image = std::make_unique<RadioImage>();
    ChListCombo combo;
    combo.Attach(0, image->data());
    // Only rows 0 and 3 of group 2 are filled in; the list must skip the unused ones between them
    // and still return each row's own value, not its position.
    combo.zoneRows[2][0] = {5, "CNV 6", {}};
    combo.zoneRows[2][3] = {9, "CNV 10", {}};

    EXPECT_TRUE(combo.SelectGroup(2, false));
    EXPECT_EQ(Items(combo), (std::vector<std::string>{"CNV 6", "CNV 10"}));
    EXPECT_EQ(combo.selectedValue, 5);

    // With true, the earlier choice is kept if the group lists it: 9 stays, although the call with
    // false above chose the first entry, 5.
    combo.selectedValue = 9;
    EXPECT_TRUE(combo.SelectGroup(2, true));
    EXPECT_EQ(combo.selectedValue, 9);

    EXPECT_FALSE(combo.SelectGroup(1, false)); // every row "Not Used"
    EXPECT_EQ(combo.GetCount(), 0);
    // Fills the list again, so that the empty list after the invalid group -1 proves that
    // SelectGroup cleared it.
    EXPECT_TRUE(combo.SelectGroup(2, false));
    EXPECT_FALSE(combo.SelectGroup(-1, false));
    EXPECT_EQ(combo.GetCount(), 0);
}

} // namespace
