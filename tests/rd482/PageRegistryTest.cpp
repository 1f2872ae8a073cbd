// Every window of the page registry, by its tables: the ids its bindings, combos, edit rows and restrictions
// name are controls of its control table, of a kind that fits; its option tables end; and a window that
// edits an image leaves every model's default file as it was when OK is pressed untouched. Every page a
// command opens has its help topic and prints where its row says. A new page is covered by its row alone.

#include "app/ui/PageTable.h"
#include "help/HelpTopicTable.h"
#include "platform/ui/TableDialog.h"
#include "settings/PageTestSupport.h"
#include "share/PrintableScreen.h"
#include "share/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Test names and failure messages show the window by its name.
void PrintTo(const RegisteredWindow& window, std::ostream* out)
{
    *out << window.tables->name;
}

namespace {

// Far more rows than any option table has: a table without its end row is caught before the scan runs off.
constexpr int kLongestOptionTable = 1024;

std::string KindMismatch(const char* namedBy, int controlId)
{
    return std::string(namedBy) + " names " + std::to_string(controlId) + ", a control of another kind";
}

class PageRegistryTest : public testing::TestWithParam<RegisteredWindow> {
protected:
    const PageTables& Tables() const { return *GetParam().tables; }

    // The control of the id, or null (reported) when the control table has none.
    const ControlRow* Control(int controlId, const char* namedBy) const
    {
        for (const ControlRow& row : Tables().controls)
            if (row.id == controlId)
                return &row;
        ADD_FAILURE() << namedBy << " names control " << controlId << ", which the control table lacks";
        return nullptr;
    }

    void ExpectKind(int controlId, bool (*fits)(ControlKind), const char* namedBy) const
    {
        if (const ControlRow* control = Control(controlId, namedBy)) {
            EXPECT_TRUE(fits(control->kind)) << KindMismatch(namedBy, controlId);
        }
    }

    static void ExpectEnded(const ST_DISPDATA* options, int controlId)
    {
        ASSERT_NE(options, nullptr) << controlId;
        int rows = 0;
        while (rows < kLongestOptionTable && options[rows].value != kOptionTableEnd)
            ++rows;
        EXPECT_LT(rows, kLongestOptionTable) << "the option table of " << controlId << " has no end row";
    }
};

bool IsAnyKind(ControlKind)
{
    return true;
}

TEST_P(PageRegistryTest, ControlIdsAreUnique)
{
    EXPECT_FALSE(Tables().controls.empty());
    std::set<int> seen;
    for (const ControlRow& row : Tables().controls)
        if (row.id != kStaticControlId) {
            EXPECT_TRUE(seen.insert(row.id).second) << "control " << row.id << " is listed twice";
        }
}

TEST_P(PageRegistryTest, BindingsNameControlsOfTheirKind)
{
    for (const ControlBinding& row : Tables().bindings) {
        if (row.options != nullptr) {
            ExpectKind(row.controlId, &IsComboKind, "a combo binding");
            ExpectEnded(row.options, row.controlId);
        } else if (row.edit != nullptr) {
            ExpectKind(row.controlId, &IsEditKind, "an edit binding");
            EXPECT_EQ(row.edit->controlId, row.controlId) << "the edit row bound to " << row.controlId;
        } else if (row.checkValues != nullptr) {
            ExpectKind(
                row.controlId, [](ControlKind kind) { return kind == ControlKind::CheckBox; },
                "a check binding");
            ExpectEnded(row.checkValues, row.controlId);
        } else {
            // Without an option table or an edit row, only an override can show and store the item.
            EXPECT_NE(row.override, nullptr) << "binding " << row.controlId << " shows nothing";
            ExpectKind(row.controlId, &IsAnyKind, "a binding");
        }
    }
}

TEST_P(PageRegistryTest, CombosAndEditRowsNameControlsOfTheirKind)
{
    for (const ComboTableRow& row : Tables().combos) {
        ExpectKind(row.controlId, &IsComboKind, "a combo table row");
        ExpectEnded(row.options, row.controlId);
    }
    for (const EditFieldDescriptor& row : Tables().edits)
        ExpectKind(row.controlId, &IsEditKind, "an edit row");
}

TEST_P(PageRegistryTest, RestrictionsNameExistingControls)
{
    const RestrictionEntry* table = Tables().restrictions;
    if (table == nullptr)
        return;
    std::set<int> seen;
    for (const RestrictionEntry* row = table; row->controlId != kRestrictionTableEnd; ++row) {
        ExpectKind(row->controlId, &IsAnyKind, "a restriction row");
        EXPECT_NE(row->codes, nullptr) << row->controlId;
        EXPECT_TRUE(seen.insert(row->controlId).second) << "restriction row " << row->controlId << " twice";
    }
}

// The windows that open on an image they edit.
class UntouchedOkTest : public testing::TestWithParam<RegisteredWindow> {};

std::vector<RegisteredWindow> WindowsOnAnImage()
{
    std::vector<RegisteredWindow> windows = PageRegistry();
    std::erase_if(windows, [](const RegisteredWindow& window) { return window.openOnImage == nullptr; });
    return windows;
}

TEST_P(UntouchedOkTest, KeepsEveryDefaultFile)
{
    page_test::ExpectUntouchedOkKeepsDefaultFiles(GetParam().openOnImage,
                                                  page_test::PageNormalisation(GetParam().tables->formId));
}

TEST(PageRegistry, EveryWindowIsRegisteredOnce)
{
    std::map<std::string, int> names;
    for (const PageDescriptor& page : PageTable())
        ASSERT_NE(page.tables, nullptr) << "page of command " << page.commandId << " lists no tables";
    for (const RegisteredWindow& window : PageRegistry())
        EXPECT_EQ(++names[window.tables->name], 1) << window.tables->name << " is registered twice";
}

// The Help button and F1 of every page a command opens find the page's own help topic, and a row that says
// the help has none is right.
TEST(PageRegistry, EveryPageHasItsFormHelpTopic)
{
    for (const PageDescriptor& page : PageTable())
        EXPECT_EQ(HasHelpTopic(MakeTextId(0, page.HelpForm(), 0)), page.help != PageHelp::NoTopic)
            << page.tables().name;
}

// A row with a print section prints at the places it names, under its condition, within the run of its
// section (the sections in their declared order); a row without one has no place in the print list.
TEST(PageRegistry, EveryPrintedPageIsInThePrintListInItsSection)
{
    std::map<const PageDescriptor*, std::vector<std::size_t>> rowsOfPage;
    const std::span<const PrintCandidate> candidates = PrintCandidates();
    std::vector<PrintSection> sectionRuns;
    for (std::size_t row = 0; row < candidates.size(); ++row) {
        const PageDescriptor* page = candidates[row].page;
        if (page == nullptr)
            continue;
        rowsOfPage[page].push_back(row);
        if (sectionRuns.empty() || sectionRuns.back() != page->print.section)
            sectionRuns.push_back(page->print.section);
    }
    EXPECT_TRUE(std::ranges::is_sorted(sectionRuns)) << "the sections print out of their order";
    EXPECT_EQ(std::ranges::adjacent_find(sectionRuns), sectionRuns.end()) << "a section is split";
    for (const PageDescriptor& page : PageTable()) {
        SCOPED_TRACE(page.tables().name);
        const PrintSlot& slot = page.print;
        const std::vector<std::size_t>& rows = rowsOfPage[&page];
        if (slot.section == PrintSection::None) {
            EXPECT_TRUE(rows.empty());
            continue;
        }
        ASSERT_EQ(rows.size(), slot.again ? 2u : 1u);
        const PrintCandidate& first = candidates[rows[0]];
        EXPECT_EQ(first.source, PrintSource::Page);
        EXPECT_EQ(first.position, slot.part.position);
        EXPECT_EQ(first.renders, slot.part.renders);
        EXPECT_EQ(first.condition, slot.condition);
        EXPECT_EQ(first.destroyWindowAfter, !slot.again);
        if (slot.again) {
            ASSERT_EQ(rows[1], rows[0] + 1);
            const PrintCandidate& again = candidates[rows[1]];
            EXPECT_EQ(again.source, PrintSource::SameAsPrevious);
            EXPECT_EQ(again.position, slot.again->position);
            EXPECT_EQ(again.renders, slot.again->renders);
            EXPECT_EQ(again.condition, slot.condition);
        }
    }
}

// A page that names a print section builds a screen that prints: otherwise it would silently drop out of
// the printout.
TEST(PageRegistry, EveryPrintedPageBuildsAPrintableScreen)
{
    auto image = page_test::ReadDefaultFile("default6100vc.R482");
    for (const PageDescriptor& page : PageTable()) {
        if (page.print.section == PrintSection::None)
            continue;
        const std::unique_ptr<TableDialog> dialog = page.factory(image->data(), nullptr);
        EXPECT_NE(dynamic_cast<PrintableScreen*>(dialog.get()), nullptr) << page.tables().name;
    }
}

std::string WindowName(const testing::TestParamInfo<RegisteredWindow>& info)
{
    return info.param.tables->name;
}

INSTANTIATE_TEST_SUITE_P(Registry, PageRegistryTest, testing::ValuesIn(PageRegistry()), &WindowName);
INSTANTIATE_TEST_SUITE_P(Registry, UntouchedOkTest, testing::ValuesIn(WindowsOnAnImage()), &WindowName);

} // namespace
