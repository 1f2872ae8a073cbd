#pragma once
// The checks every window registry gets, whichever program it belongs to: the ids a window's bindings,
// combos, edit rows and restrictions name are controls of its control table, of a kind that fits; its
// control ids are unique, its groups are group boxes listed before their controls and its option tables
// end. A test folder includes this header once and instantiates the suite over its program's registry (or
// calls ExpectTablesAgree for each window), so a window added to any registry is checked at once.

#include "frame/ui/PageTables.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Test names and failure messages show the window by its name.
inline void PrintTo(const RegisteredWindow& window, std::ostream* out)
{
    *out << window.tables->name;
}

namespace registry_sweep {

// Far more rows than any option table has: a table without its end row is caught before the scan runs off.
constexpr int kLongestOptionTable = 1024;

inline std::string KindMismatch(const char* namedBy, int controlId)
{
    return std::string(namedBy) + " names " + std::to_string(controlId) + ", a control of another kind";
}

inline bool IsAnyKind(ControlKind)
{
    return true;
}

// The control of the id, or null (reported) when the control table has none.
inline const ControlRow* Control(const PageTables& tables, int controlId, const char* namedBy)
{
    for (const ControlRow& row : tables.controls)
        if (row.id == controlId)
            return &row;
    ADD_FAILURE() << tables.name << ": " << namedBy << " names control " << controlId
                  << ", which the control table lacks";
    return nullptr;
}

inline void ExpectKind(const PageTables& tables, int controlId, bool (*fits)(ControlKind),
                       const char* namedBy)
{
    if (const ControlRow* control = Control(tables, controlId, namedBy)) {
        EXPECT_TRUE(fits(control->kind)) << tables.name << ": " << KindMismatch(namedBy, controlId);
    }
}

inline void ExpectEnded(const ST_DISPDATA* options, int controlId)
{
    ASSERT_NE(options, nullptr) << controlId;
    int rows = 0;
    while (rows < kLongestOptionTable && options[rows].value != kOptionTableEnd)
        ++rows;
    EXPECT_LT(rows, kLongestOptionTable) << "the option table of " << controlId << " has no end row";
}

inline void ExpectControlIdsUnique(const PageTables& tables)
{
    EXPECT_FALSE(tables.controls.empty()) << tables.name;
    std::set<int> seen;
    for (const ControlRow& row : tables.controls)
        if (row.id != kStaticControlId) {
            EXPECT_TRUE(seen.insert(row.id).second)
                << tables.name << ": control " << row.id << " is listed twice";
        }
}

// A control sits in a group box listed before it.
inline void ExpectGroupsListedBefore(const PageTables& tables)
{
    std::set<int> boxes;
    for (const ControlRow& row : tables.controls) {
        if (row.group != kNoGroup) {
            EXPECT_EQ(boxes.count(row.group), 1u) << tables.name << ": control " << row.id << " names group "
                                                  << row.group << ", no group box listed before it";
        }
        if (row.kind == ControlKind::GroupBox)
            boxes.insert(row.id);
    }
}

inline void ExpectBindingsNameControlsOfTheirKind(const PageTables& tables)
{
    for (const ControlBinding& row : tables.bindings) {
        if (row.options != nullptr) {
            ExpectKind(tables, row.controlId, &IsComboKind, "a combo binding");
            ExpectEnded(row.options, row.controlId);
        } else if (row.edit != nullptr) {
            ExpectKind(tables, row.controlId, &IsEditKind, "an edit binding");
            EXPECT_EQ(row.edit->controlId, row.controlId)
                << tables.name << ": the edit row bound to " << row.controlId;
        } else if (row.checkValues != nullptr) {
            ExpectKind(
                tables, row.controlId, [](ControlKind kind) { return kind == ControlKind::CheckBox; },
                "a check binding");
            ExpectEnded(row.checkValues, row.controlId);
        } else {
            // Without an option table or an edit row, only an override can show and store the item.
            EXPECT_NE(row.override, nullptr)
                << tables.name << ": binding " << row.controlId << " shows nothing";
            ExpectKind(tables, row.controlId, &IsAnyKind, "a binding");
        }
    }
}

inline void ExpectCombosAndEditRowsNameControlsOfTheirKind(const PageTables& tables)
{
    for (const ComboTableRow& row : tables.combos) {
        ExpectKind(tables, row.controlId, &IsComboKind, "a combo table row");
        ExpectEnded(row.options, row.controlId);
    }
    for (const EditFieldDescriptor& row : tables.edits)
        ExpectKind(tables, row.controlId, &IsEditKind, "an edit row");
}

inline void ExpectRestrictionsNameExistingControls(const PageTables& tables)
{
    const RestrictionEntry* table = tables.restrictions;
    if (table == nullptr)
        return;
    std::set<int> seen;
    for (const RestrictionEntry* row = table; row->controlId != kRestrictionTableEnd; ++row) {
        ExpectKind(tables, row->controlId, &IsAnyKind, "a restriction row");
        EXPECT_NE(row->codes, nullptr) << tables.name << ": " << row->controlId;
        EXPECT_TRUE(seen.insert(row->controlId).second)
            << tables.name << ": restriction row " << row->controlId << " twice";
    }
}

// Every check of a window's tables.
inline void ExpectTablesAgree(const PageTables& tables)
{
    ExpectControlIdsUnique(tables);
    ExpectGroupsListedBefore(tables);
    ExpectBindingsNameControlsOfTheirKind(tables);
    ExpectCombosAndEditRowsNameControlsOfTheirKind(tables);
    ExpectRestrictionsNameExistingControls(tables);
}

class RegistryTablesTest : public testing::TestWithParam<RegisteredWindow> {};

TEST_P(RegistryTablesTest, IdsAgreeWithTheControlTable)
{
    ExpectTablesAgree(*GetParam().tables);
}

// Each window of a registry is listed once, under a name of its own.
inline void ExpectEachWindowOnce(const std::vector<RegisteredWindow>& registry)
{
    std::map<std::string, int> names;
    for (const RegisteredWindow& window : registry)
        EXPECT_EQ(++names[window.tables->name], 1) << window.tables->name << " is registered twice";
}

// The windows of the registry that open on an image they edit.
inline std::vector<RegisteredWindow> WindowsOnAnImage(std::vector<RegisteredWindow> windows)
{
    std::erase_if(windows, [](const RegisteredWindow& window) { return window.openOnImage == nullptr; });
    return windows;
}

inline std::string WindowName(const testing::TestParamInfo<RegisteredWindow>& info)
{
    return info.param.tables->name;
}

} // namespace registry_sweep
