#include "image/OptionTable.h"
#include "core/DialogControls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A combo's list without a window.
class FakeCombo : public ComboControl {
public:
    void ResetContent() override { items.clear(), selection = -1; }
    int AddString(const std::string& text) override
    {
        items.push_back(text);
        return static_cast<int>(items.size()) - 1;
    }
    int GetCount() const override { return static_cast<int>(items.size()); }
    void SetCurSel(int position) override { selection = position; }
    int GetCurSel() const override { return selection; }
    std::string GetLBText(int position) const override
    {
        return items.at(static_cast<std::size_t>(position));
    }

    std::vector<std::string> items;
    int selection = -1;
};

TEST(OptionTable, FillSkipsEmptyTextsAndSelectsTheValue)
{
    ST_DISPDATA table[] = {{0, "A", ""}, {1, "", ""}, {2, "C", ""}, {-1, "", ""}};
    FakeCombo combo;
    EXPECT_EQ(FillComboFromOptions(&combo, table, 2), 0);
    EXPECT_EQ(combo.items, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(combo.selection, 1);
    EXPECT_EQ(GetComboSelValue(&combo, table), 2);

    FillComboFromOptions(&combo, table, 7); // no row has it: the first item
    EXPECT_EQ(combo.selection, 0);
    FillComboFromOptions(&combo, table, 1); // its row is not offered
    EXPECT_EQ(combo.selection, 0);
}

TEST(OptionTable, RepeatedValuesAndTexts)
{
    // A later row with the same value wins the selection; the same text reads back as its first row.
    ST_DISPDATA table[] = {{5, "x", ""}, {6, "y", ""}, {5, "z", ""}, {7, "y", ""}, {-1, "", ""}};
    FakeCombo combo;
    FillComboFromOptions(&combo, table, 5);
    EXPECT_EQ(combo.selection, 2);
    combo.SetCurSel(3);
    EXPECT_EQ(GetComboSelValue(&combo, table), 6);
    EXPECT_EQ(FindOptionIndex(table, 5), 0);
    EXPECT_EQ(FindOptionIndexByText(table, "y"), 1);
}

TEST(OptionTable, EmptyTableAndMissingObjects)
{
    ST_DISPDATA empty[] = {{-1, "", ""}};
    FakeCombo combo;
    combo.AddString("old");
    FillComboFromOptions(&combo, empty, 0);
    EXPECT_TRUE(combo.items.empty());
    EXPECT_EQ(combo.selection, -1);
    EXPECT_EQ(GetComboSelText(&combo), "");
    EXPECT_EQ(GetComboSelValue(&combo, empty), -1);

    EXPECT_EQ(FillComboFromOptions(nullptr, empty, 0), 0);
    EXPECT_EQ(GetComboSelText(nullptr), "");
    EXPECT_EQ(GetComboSelValue(&combo, nullptr), -1);
}

TEST(OptionTable, LookUps)
{
    ST_DISPDATA table[] = {{3, "Low", ""}, {1, "High", ""}, {-1, "", ""}};
    EXPECT_EQ(GetOptionText(table, 1), "High");
    EXPECT_EQ(GetOptionText(table, 9), "Low");
    EXPECT_EQ(GetOptionTextOrEmpty(table, 9), "");
    EXPECT_EQ(FindOptionValue(table, "High"), 1);
    EXPECT_EQ(FindOptionValue(table, "high"), -1);
    EXPECT_EQ(FindOptionIndex(table, 9), -1);
    EXPECT_EQ(CountOptionRows(table), 2);
}

} // namespace
