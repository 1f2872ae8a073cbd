// Vocamint's windows by their tables (support/RegistrySweep.h), its commands apart from RD482's, its menus
// and keys on the registered commands, and F1 over every control the main window shows.

#include "support/RegistrySweep.h"
#include "support/WindowIndex.h"

#include "app/ui/PageTable.h"
#include "frame/CommandTable.h"
#include "platform/ui/CVSFlexGrid.h"
#include "vocamint/OptimizeRules.h"
#include "vocamint/PhraseGrid.h"
#include "vocamint/PostedMessages.h"
#include "vocamint/ui/OptimizeRulesDlg.h"
#include "vocamint/ui/VocamintWindows.h"
#include "vocamint/ui/VomakCommands.h"
#include "vocamint/ui/VomakDlg.h"

#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace vocamint_registry_test {

using registry_sweep::RegistryTablesTest;

TEST(VocamintRegistry, ListsEachWindowOnce)
{
    registry_sweep::ExpectEachWindowOnce(VocamintRegistry());
}

INSTANTIATE_TEST_SUITE_P(Vocamint, RegistryTablesTest, testing::ValuesIn(VocamintRegistry()),
                         &registry_sweep::WindowName);

// Every command id RD482 offers: the commands with a menu text and the commands that open a page.
std::set<int> Rd482CommandIds()
{
    std::set<int> ids;
    for (const CommandTextRow& row : CommandTexts())
        ids.insert(row.id);
    for (const PageDescriptor& page : PageTable())
        ids.insert(page.commandId);
    return ids;
}

TEST(VomakCommands, LieInARangeOfTheirOwnApartFromRd482s)
{
    const std::set<int> rd482 = Rd482CommandIds();
    ASSERT_FALSE(rd482.empty());
    for (const VomakCommandRow& command : VomakCommandTable()) {
        EXPECT_GE(command.id, kVomakCommandFirst) << command.text;
        EXPECT_LT(command.id, kVomakCommandRangeEnd) << command.text;
        EXPECT_EQ(rd482.count(command.id), 0u) << command.text << " has RD482's id " << command.id;
    }
    for (int id : rd482)
        EXPECT_TRUE(id < kVomakCommandFirst || id >= kVomakCommandRangeEnd)
            << id << " lies in Vocamint's range";
}

TEST(VomakCommands, MenusAndKeysOfferOnlyRegisteredCommands)
{
    SetPostHook({});
    CVomakDlg dialog;
    std::vector<int> offered;
    for (const VomakMenu& menu : VomakMenuBar())
        offered.insert(offered.end(), menu.commands.begin(), menu.commands.end());
    offered.insert(offered.end(), VomakEditMenu().begin(), VomakEditMenu().end());
    for (const VomakAccelerator& accelerator : VomakAccelerators())
        offered.push_back(accelerator.command);
    for (int command : offered)
        if (command != 0) {
            EXPECT_TRUE(dialog.Commands().IsRegistered(command)) << command;
            EXPECT_STRNE(VomakCommandText(command), "") << command;
        }
    DrainPostedCalls();
}

// The menu bar as a person reads it.
TEST(VomakCommands, TheMenuBarShowsFileAndHelp)
{
    SetPostHook({});
    CVomakDlg dialog;
    auto* bar = dialog.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> shown;
    for (QAction* entry : bar->actions()) {
        shown.push_back(entry->text().toStdString() + ":");
        for (QAction* item : entry->menu()->actions())
            shown.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"&File:", "&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S",
                                               "Save &As...", "-", "E&xit", "&Help:", "&Help"}));
    DrainPostedCalls();
}

// F1 on every control of the windows the main window shows opens the help page.
TEST(VocamintHelpSweep, F1OnEveryControlOfTheMainWindowOpensTheHelpPage)
{
    SetPostHook({});
    QTemporaryDir folder;
    const std::string page = folder.filePath("Vocamint.html").toStdString();
    std::ofstream(page) << "<html><body><h1>Phrase help</h1></body></html>";
    CVomakDlg dialog;
    dialog.SetHelpPath(page);
    dialog.show();
    const std::map<std::string, ControlPane*> shown = {{"Vocamint", &dialog.Controls()},
                                                       {"OptimizeRules", &dialog.Rules()}};
    int tried = 0;
    for (const RegisteredWindow& window : VocamintRegistry()) {
        const auto pane = shown.find(window.tables->name);
        if (pane == shown.end())
            continue;
        for (const ControlRow& row : window.tables->controls) {
            QWidget* widget = row.id > 0 ? pane->second->GetWidget(row.id) : nullptr;
            if (widget == nullptr || !widget->isVisible() || !widget->isEnabled() ||
                !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            // The help window shown by the last F1 goes, and the main window is active again.
            for (QTextBrowser* help : dialog.findChildren<QTextBrowser*>())
                help->hide();
            QApplication::processEvents();
            QApplication::setActiveWindow(&dialog);
            widget->setFocus();
            QApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr || (focus != widget && !widget->isAncestorOf(focus)))
                continue;
            ++tried;
            QTest::keyClick(focus, Qt::Key_F1);
            const auto* help = dialog.findChild<QTextBrowser*>();
            ASSERT_NE(help, nullptr) << window.tables->name << ", control " << row.id;
            EXPECT_TRUE(help->isVisible()) << window.tables->name << ", control " << row.id;
            EXPECT_TRUE(help->toPlainText().contains("Phrase help"))
                << window.tables->name << ", control " << row.id;
        }
    }
    EXPECT_GT(tried, 5) << "too few controls took the focus";
    DrainPostedCalls();
}

TEST(WindowIndex, VocamintWindowsAreListedInTheArchitectureNotes)
{
    window_index::ExpectIndexCurrent("Vocamint", VocamintRegistry());
}

} // namespace vocamint_registry_test

namespace vocamint_help_page_test {

std::string ReadHelpPage()
{
    std::ifstream in(std::string(RD482_SOURCE_DIR) + "/data/vocamint/Vocamint.html", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WithoutMnemonic(std::string text)
{
    std::erase(text, '&');
    return text;
}

// The help page names every field the main window shows and every button cell of the phrase list, and says
// what the Optimize Option fields take as their tables give it.
TEST(VocamintHelpPage, DescribesEveryFieldAndButtonCell)
{
    const std::string page = ReadHelpPage();
    ASSERT_FALSE(page.empty());
    for (const ControlRow& row : COptimizeRulesDlg::ControlTable()) {
        if (row.kind == ControlKind::Label && row.text[0] != '\0') {
            EXPECT_NE(page.find("<b>" + WithoutMnemonic(row.text) + "</b>"), std::string::npos) << row.text;
        }
    }
    for (const GridColumn& column : PhraseGridColumnTable) {
        if (column.click == kGridActionPopup) {
            EXPECT_NE(page.find("<b>" + std::string(column.header0) + "</b> cell"), std::string::npos)
                << column.header0;
        }
    }
    std::string choices;
    for (const ST_DISPDATA* row = kSilenceThresholdOptions; row->value != kOptionTableEnd; ++row)
        choices += (choices.empty() ? "" : ", ") + row->text;
    EXPECT_NE(page.find("Choices: " + choices + ";"), std::string::npos) << choices;
    EXPECT_NE(page.find("a whole number from " + std::to_string(kMinReductionPercent) + " to " +
                        std::to_string(kMaxReductionPercent) + ", typed or stepped by " +
                        std::to_string(COptimizeRulesDlg::kSpinStep)),
              std::string::npos);
}

} // namespace vocamint_help_page_test
