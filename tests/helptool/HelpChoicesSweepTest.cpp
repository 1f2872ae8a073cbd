// The help's choices the other way round: every choice a window's combo offers, opened on the default file
// the help is made from at the access level it is made at, is one its page lists, and every choice the page
// lists is offered unless the page says the combo offers only those the other settings and the radio allow.
// The value popup's page lists what the sub-audio picker offers a channel side.

#include "app/ui/PageTable.h"
#include "channel/ui/ChSetupSubAudio.h"
#include "core/ProgramGlobals.h"
#include "frame/ui/SettingsPageDlg.h"
#include "frame/ui/SettingsTabDlg.h"
#include "help/HelpTopicRows.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"
#include "support/HelpPageFiles.h"
#include "support/RunningWindows.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace help_choices_sweep {

// The choices a page lists for each field of a window (not a grid's), by the field's topic.
std::map<int, StatedChoices> StatedFieldChoices()
{
    const std::regex choices(R"re(<tr><th>Choices</th><td>(.*)</td></tr>)re");
    std::map<int, StatedChoices> stated;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        std::smatch listed;
        if (section.IsGridCell() || !std::regex_search(section.rows, listed, choices))
            return;
        StatedChoices choice = StatedChoicesOf(listed[1].str());
        choice.limited = choice.limited || section.rows.find("<th>Offered</th>") != std::string::npos;
        for (const std::string& added : AlsoOfferedChoices(section.rows))
            choice.texts.push_back(added);
        for (int topic : section.topics)
            stated[topic] = choice;
    });
    return stated;
}

// The control panes of a window by form: its own and its tab pages'.
std::multimap<int, ControlPane*> PanesOf(TableDialog& window, int formId)
{
    std::multimap<int, ControlPane*> panes;
    panes.emplace(formId, &window.Controls());
    if (auto* host = dynamic_cast<SettingsTabDlg*>(&window))
        for (int index = 0; index < host->PageCount(); ++index)
            if (SettingsPageDlg* page = host->Page(index))
                panes.emplace(page->DialogId(), &page->Controls());
    return panes;
}

bool HasTopic(int group, int form, int control)
{
    static const std::set<int> topics = [] {
        std::set<int> ids;
        for (const HelpTopicRow& row : HelpTopicRows())
            ids.insert(row.topicId);
        return ids;
    }();
    return topics.count(MakeTextId(group, form, control)) != 0;
}

// At the access level the help is made at: the lists of the other levels may hold more.
TEST(HelpChoicesSweep, EachComboOffersWhatItsPageLists)
{
    ASSERT_EQ(g_accessLevel, kAccessNormal);
    const std::map<int, StatedChoices> stated = StatedFieldChoices();
    ASSERT_FALSE(stated.empty());
    int compared = 0;
    ForEachRunningWindow(
        PageRegistry(), ReadBuiltDefaultFile(), [&](const RegisteredWindow& registered, TableDialog& window) {
            for (const auto& [form, pane] : PanesOf(window, registered.tables->formId))
                for (const QComboBox* combo : pane->findChildren<const QComboBox*>()) {
                    const int control = pane->ControlIdOf(combo);
                    // A combo the window never shows is not described.
                    if (control <= 0 || pane->GetWidget(control) != combo || combo->isHidden())
                        continue;
                    std::vector<std::string> offered;
                    for (int item = 0; item < combo->count(); ++item)
                        if (const std::string text = combo->itemText(item).toStdString(); !text.empty())
                            offered.push_back(text);
                    // The page of the help group the window opens for this radio.
                    const int group = window.HelpGroup();
                    if (!HasTopic(group, form, control))
                        continue; // described on its window's page, without a topic of its own
                    const auto page = stated.find(MakeTextId(group, form, control));
                    SCOPED_TRACE(std::string(registered.tables->name) + ", control " +
                                 std::to_string(control));
                    if (page == stated.end()) {
                        // A combo of one repeated text only holds places (the channels of a group).
                        EXPECT_TRUE(offered.size() < 2 || std::set(offered.begin(), offered.end()).size() < 2)
                            << "its page lists none of its " << offered.size() << " choices";
                        continue;
                    }
                    ++compared;
                    const std::vector<std::string>& texts = page->second.texts;
                    const std::set<std::string> listed(texts.begin(), texts.end());
                    for (const std::string& text : offered)
                        EXPECT_EQ(listed.count(text), 1u) << text << " is offered but not listed";
                    for (const std::string& text : texts)
                        EXPECT_TRUE(page->second.limited ||
                                    std::find(offered.begin(), offered.end(), text) != offered.end())
                            << text << " is listed but not offered";
                }
        });
    EXPECT_GT(compared, 100);
}

// Every combo a window shows states what it offers: its page gives its choices, or what they follow. A list
// the document fills (a group and channel pair on a file whose groups hold no channel) offers nothing there,
// and its page must still say what it lists once they do.
TEST(HelpChoicesSweep, EveryShownComboStatesWhatItOffers)
{
    std::map<int, std::string> rowsByTopic;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        for (int topic : section.topics)
            rowsByTopic[topic] += section.rows;
    });
    int checked = 0;
    ForEachRunningWindow(PageRegistry(), ReadBuiltDefaultFile(),
                         [&](const RegisteredWindow& registered, TableDialog& window) {
                             for (const auto& [form, pane] : PanesOf(window, registered.tables->formId))
                                 for (const QComboBox* combo : pane->findChildren<const QComboBox*>()) {
                                     const int control = pane->ControlIdOf(combo);
                                     const int topic = MakeTextId(window.HelpGroup(), form, control);
                                     if (control <= 0 || pane->GetWidget(control) != combo ||
                                         combo->isHidden() || !HasTopic(window.HelpGroup(), form, control))
                                         continue;
                                     ++checked;
                                     const std::string& rows = rowsByTopic[topic];
                                     EXPECT_TRUE(rows.find("<th>Choices</th>") != std::string::npos ||
                                                 rows.find("<th>Offered</th>") != std::string::npos)
                                         << registered.tables->name << ", control " << control
                                         << ": its page states nothing it "
                                         << "offers:\n"
                                         << rows;
                                 }
                         });
    EXPECT_GT(checked, 100);
}

// The picker a channel's CTCSS side opens offers the tones its page lists, and a DCS side the codes.
TEST(HelpChoicesSweep, TheSubAudioPickersPageListsItsTonesAndCodes)
{
    const std::map<int, StatedChoices> stated = StatedFieldChoices();
    const auto page = stated.find(MakeTextId(3, kPopupDialogId, kIdcPopupList));
    ASSERT_NE(page, stated.end()) << "the decode side's picker lists nothing";
    std::vector<std::string> offered;
    for (bool dcs : {false, true})
        for (const ST_DISPDATA& row : SubAudioPickerRows(dcs))
            if (row.value != kOptionTableEnd)
                offered.push_back(row.text);
    EXPECT_EQ(page->second.texts, offered);
}

} // namespace help_choices_sweep
