// Every window of the page registry, by its tables (support/RegistrySweep.h): the ids its tables name agree
// with its control table; and a window that edits an image leaves every model's default file as it was
// when OK is pressed untouched. Every page a command opens has its own command id, its help topic and
// prints where its row says. A new page is covered by its row alone.

#include "support/RegistrySweep.h"
#include "support/WindowIndex.h"

#include "app/ui/PageTable.h"
#include "app/ui/PrintDocument.h"
#include "channel/MainItems.h"
#include "common/ui/RecentFileList.h"
#include "frame/CommandTable.h"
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

namespace {

using registry_sweep::RegistryTablesTest;
using registry_sweep::WindowName;

class UntouchedOkTest : public testing::TestWithParam<RegisteredWindow> {};

TEST_P(UntouchedOkTest, KeepsEveryDefaultFile)
{
    page_test::ExpectUntouchedOkKeepsDefaultFiles(GetParam().openOnImage);
}

TEST(PageRegistry, EveryWindowIsRegisteredOnce)
{
    for (const PageDescriptor& page : PageTable())
        ASSERT_NE(page.tables, nullptr) << "page of command " << page.commandId << " lists no tables";
    registry_sweep::ExpectEachWindowOnce(PageRegistry());
}

// A page's command id is written in its row alone, so nothing but this check keeps it apart from the main
// window's own commands, the Main Items and the recent files, and from the other pages' commands: the rows
// that share an id are the cases of one command, with one menu item between them.
TEST(PageRegistry, EachPageCommandHasAnIdOfItsOwn)
{
    std::map<int, std::string> frameCommands;
    for (const CommandTextRow& row : CommandTexts())
        frameCommands.emplace(row.id, row.text);
    frameCommands.emplace(kFirstMainItemCommand, "Main Items");
    for (const MainItemTableInfo& table : MainItemTables())
        for (const MainItemEntry* item = table.table; item->commandId != -1; ++item)
            frameCommands.emplace(item->commandId, table.entryPrefix);
    for (int entry = 0; entry < CRecentFileList::kDefaultSize; ++entry)
        frameCommands.emplace(CRecentFileList::kFirstCommandId + entry, "Recent File");
    std::map<int, int> menuItemsOfCommand;
    for (const PageDescriptor& page : PageTable()) {
        if (const auto frameCommand = frameCommands.find(page.commandId); frameCommand != frameCommands.end())
            ADD_FAILURE() << page.tables().name << " has the id of " << frameCommand->second;
        menuItemsOfCommand[page.commandId] += page.menu.place != MenuPlace::None ? 1 : 0;
    }
    for (const auto& [command, menuItems] : menuItemsOfCommand)
        EXPECT_EQ(menuItems, 1) << "rows of command " << command;
}

// The page commands keep the program's command numbers.
TEST(PageRegistry, PageCommandsKeepTheProgramsNumbers)
{
    const std::map<std::string, int> numbers = {
        {"&File Convert", 32893},    {"&Language", 32900},        {"S&etup Type", 32925},
        {"&Hardware", 32832},        {"&Option", 32833},          {"&Power Saving", 32834},
        {"&Front Panel", 32835},     {"&Key Function", 32836},    {"&Emergency", 32837},
        {"Pass&word", 32838},        {"Di&rect CH", 32839},       {"Mobile &D-SUB 15", 32840},
        {"M&iscellaneous", 32841},   {"CH &Announcement", 32842}, {"&Marketing", 32843},
        {"&Vote Menu", 32844},       {"&Common", 32935},          {"&Universal ID List", 32936},
        {"&DTMF Dialing", 32845},    {"DTMF &ANI", 32846},        {"DTMF &Page", 32847},
        {"2-Tone &Setting", 32848},  {"2-Tone S&ystem", 32849},   {"5-Tone &Common", 32850},
        {"5-Tone &Table", 32851},    {"5-Tone S&ystem", 32852},   {"5-Tone &Status", 32853},
        {"MDC1200 &Common", 32888},  {"MDC1200 &System", 32889},  {"MDC1200 Ca&ll", 32890},
        {"&Selectable Tone", 32854}, {"&Scan Setting", 32863},    {"&Group Allocation", 32864},
    };
    std::set<std::string> found;
    for (const MenuCommand& command : PageMenuCommands())
        if (const auto number = numbers.find(command.entry.text); number != numbers.end()) {
            EXPECT_EQ(command.id, number->second) << command.entry.text;
            found.insert(number->first);
        }
    EXPECT_EQ(found.size(), numbers.size()) << "a page command lost its menu text";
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

INSTANTIATE_TEST_SUITE_P(Registry, RegistryTablesTest, testing::ValuesIn(PageRegistry()), &WindowName);
INSTANTIATE_TEST_SUITE_P(Registry, UntouchedOkTest,
                         testing::ValuesIn(registry_sweep::WindowsOnAnImage(PageRegistry())), &WindowName);

TEST(WindowIndex, RD482WindowsAreListedInTheArchitectureNotes)
{
    window_index::ExpectIndexCurrent("RD482", PageRegistry());
}

} // namespace
