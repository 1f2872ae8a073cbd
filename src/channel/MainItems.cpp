/*
 * Three writable tables tie menu commands to grid columns and carry each item's visible flag,
 * which loading fills from the profile store and saving writes back. Both directions go through
 * one row walker and one name builder, so they touch the same rows under the same entry names. The
 * flags live in the tables themselves, so whoever gets a table pointer reads and changes the
 * shared state.
 */
#include "channel/MainItems.h"

#include "share/ProfileStore.h"

#include <string>

constexpr const char* kMainItemSection = "MainItem";

// clang-format off
MainItemEntry ConvMainItems[] = {
    {32784, 1, {0, 0, 0}},   {32785, 1, {1, 0, 0}},   {32786, 1, {2, 0, 0}},   {32787, 1, {3, 0, 0}},
    {32788, 1, {4, 5, 0}},   {32789, 1, {6, 7, 0}},   {32790, 1, {8, 9, 0}},   {32791, 1, {10, 11, 0}},
    {32792, 1, {12, 0, 0}},  {32793, 1, {13, 0, 0}},  {32794, 1, {14, 0, 0}},  {32795, 1, {15, 0, 0}},
    {32796, 1, {16, 17, 18}},{32797, 1, {19, 0, 0}},  {32798, 1, {20, 0, 0}},  {32799, 1, {21, 0, 0}},
    {32800, 1, {22, 0, 0}},  {32801, 1, {23, 0, 0}},  {32802, 1, {24, 0, 0}},  {32803, 1, {25, 0, 0}},
    {32804, 1, {26, 27, 0}}, {32805, 1, {28, 29, 0}}, {32806, 1, {30, 31, 0}}, {32807, 1, {32, 33, 0}},
    {32808, 1, {34, 35, 0}}, {-1, 0, {0, 0, 0}},
};

MainItemEntry LtrGroupMainItems[] = {
    {32784, 1, {0, 0, 0}},   {32785, 1, {1, 0, 0}},   {32786, 1, {2, 3, 0}},   {32787, 1, {4, 0, 0}},
    {32788, 1, {5, 6, 0}},   {32789, 1, {8, 9, 7}},   {32790, 1, {10, 0, 0}},  {32791, 1, {11, 0, 0}},
    {32792, 1, {12, 0, 0}},  {32793, 1, {13, 0, 0}},  {32794, 1, {14, 0, 0}},  {32795, 1, {15, 0, 0}},
    {32796, 1, {16, 17, 0}}, {32797, 1, {18, 0, 0}},  {32798, 1, {19, 20, 0}}, {32799, 1, {21, 0, 0}},
    {32800, 1, {22, 23, 0}}, {32801, 1, {24, 25, 0}}, {32802, 1, {26, 27, 0}}, {-1, 0, {0, 0, 0}},
};

MainItemEntry LtrRfMainItems[] = {
    {32784, 1, {0, 0, 0}},   {32785, 1, {1, 0, 0}},   {32786, 1, {2, 3, 0}},   {32787, 1, {4, 0, 0}},
    {32788, 1, {5, 0, 0}},   {32789, 1, {6, 0, 0}},   {32790, 1, {7, 8, 0}},   {32791, 1, {9, 10, 0}},
    {32792, 1, {11, 12, 0}}, {32793, 1, {13, 14, 0}}, {-1, 0, {0, 0, 0}},
};
// clang-format on

namespace {

// The order is fixed by the pane kinds: MainItemTableOfKind takes row paneKind - 1, so kind 2 must
// stay the LTR RF table.
constexpr MainItemTableInfo kMainItemTables[] = {
    {ConvMainItems, "Item_CONV"},
    {LtrRfMainItems, "Item_LTRRF"},
    {LtrGroupMainItems, "Item_LTRGRP"},
};

// The number is the command's distance from 32784, so 32787 in the conventional table gives
// "Item_CONV3". Renumbering a command makes its row read and write another entry.
std::string EntryName(const MainItemTableInfo& info, const MainItemEntry& row)
{
    return info.entryPrefix + std::to_string(row.commandId - kFirstMainItemCommand);
}

// The rows that are stored: every row with a column.
template <typename Visit> void ForEachStoredRow(Visit visit)
{
    // Testing the first column is enough, because a row with columns fills that slot first. It
    // skips the 32784 row, whose flag keeps its initial 1.
    for (const MainItemTableInfo& info : kMainItemTables)
        for (MainItemEntry* row = info.table; row->commandId != -1; ++row)
            if (row->columns[0] != 0)
                visit(info, *row);
}

} // namespace

std::span<const MainItemTableInfo> MainItemTables()
{
    return kMainItemTables;
}

MainItemEntry* MainItemTableOfKind(int paneKind)
{
    return paneKind >= 1 && paneKind <= 3 ? kMainItemTables[paneKind - 1].table : nullptr;
}

void LoadMainItemVisibility()
{
    ForEachStoredRow([](const MainItemTableInfo& info, MainItemEntry& row) {
        // An item without a stored entry counts as visible.
        row.visible = ReadProfileInt(kMainItemSection, EntryName(info, row), 1);
    });
}

void SaveMainItemVisibility()
{
    ForEachStoredRow([](const MainItemTableInfo& info, MainItemEntry& row) {
        WriteProfileInt(kMainItemSection, EntryName(info, row), row.visible);
    });
}
