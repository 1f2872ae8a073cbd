// The Key Function pages of each help group list what the window offers the group's own models: the key
// combos of the window opened on a model's default file against the page of the group it opens for, and
// the rules that change the lists stated on every page.

#include "help/HelpTopicRows.h"
#include "image/ProjectFile.h"
#include "image/RadioImage.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/ui/KeyFunctionDlg.h"
#include "share/TextIds.h"
#include "support/HelpPageFiles.h"
#include "support/RunningWindows.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace key_function_help {

constexpr int kUpPress = 2101;     // mobile Up, portable Top SEL
constexpr int kUpPressHold = 2117; // their press-and-hold combos
constexpr int kMicAPress = 2107;   // mobile MIC A
constexpr int kKeyAPress = 2108;   // portable A

struct KeyCase {
    const char* file;
    PageFactory open;
    int form;
    int group; // the help group the window opens for
    int control;
};

// The texts the key combo lists when the window opens on the file, and the help group it opens for.
std::vector<std::string> OfferedOn(const KeyCase& key, int& group)
{
    RadioImage image = ReadBuiltDefaultFile(key.file);
    std::unique_ptr<TableDialog> window = key.open(image.data(), nullptr);
    std::vector<std::string> offered;
    ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        const auto* combo = dynamic_cast<QComboBox*>(window->Controls().GetWidget(key.control));
        for (int item = 0; combo != nullptr && item < combo->count(); ++item)
            offered.push_back(combo->itemText(item).toStdString());
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    group = window->HelpGroup();
    return offered;
}

// The rows of the section that the topic opens.
std::string SectionRows(int topic)
{
    std::string rows;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        if (std::ranges::find(section.topics, topic) != section.topics.end())
            rows = section.rows;
    });
    return rows;
}

std::vector<std::string> ListedChoices(const std::string& rows)
{
    static const std::regex choices(R"re(<tr><th>Choices</th><td>([^\n]*)</td></tr>)re");
    std::smatch listed;
    if (!std::regex_search(rows, listed, choices))
        return {};
    return StatedChoicesOf(listed[1].str()).texts;
}

TEST(KeyFunctionHelp, EachGroupsPageListsWhatItsModelsWindowOffers)
{
    const KeyCase cases[] = {
        {"default6100vc.R482", &CreateKeyFunctionDlgM, 606, 0, kUpPress},
        {"default6100ua.R482", &CreateKeyFunctionDlgM, 606, 0, kUpPressHold},
        {"default6100vc.R482", &CreateKeyFunctionDlgM, 606, 0, kMicAPress},
        {"default6200vc.R482", &CreateKeyFunctionDlgM, 606, 1, kUpPress},
        {"default6200ua.R482", &CreateKeyFunctionDlgM, 606, 1, kUpPressHold},
        {"default6200vc.R482", &CreateKeyFunctionDlgM, 606, 1, kMicAPress},
        {"default611vc.R482", &CreateKeyFunctionDlg, 358, 0, kUpPress},
        {"default614ua.R482", &CreateKeyFunctionDlg, 358, 1, kUpPress},
        {"default614ua.R482", &CreateKeyFunctionDlg, 358, 1, kUpPressHold},
        {"default619ua.R482", &CreateKeyFunctionDlg, 358, 1, kKeyAPress},
    };
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(std::string(key.file) + ", control " + std::to_string(key.control));
        int group = -1;
        const std::vector<std::string> offered = OfferedOn(key, group);
        ASSERT_EQ(group, key.group);
        const std::string rows = SectionRows(MakeTextId(group, key.form, key.control));
        const std::vector<std::string> always = ListedChoices(rows);
        ASSERT_FALSE(always.empty()) << rows;
        std::set<std::string> listed(always.begin(), always.end());
        for (const std::string& added : AlsoOfferedChoices(rows))
            listed.insert(added);
        for (const std::string& text : offered)
            EXPECT_EQ(listed.count(text), 1u) << text << " is offered but not listed";
        // No rule withdraws a function on the default files, so every radio of the group offers these.
        for (const std::string& text : always)
            EXPECT_TRUE(std::ranges::find(offered, text) != offered.end())
                << text << " is listed but not offered";
    }
}

// What the firmware adds and the option unit and 1 Group Mode withdraw, and the rules between the keys.
TEST(KeyFunctionHelp, PagesStateTheRulesThatShapeTheLists)
{
    const std::string press = SectionRows(MakeTextId(1, 606, kUpPress));
    const std::string hold = SectionRows(MakeTextId(1, 606, kUpPressHold));
    const std::string portable = SectionRows(MakeTextId(1, 358, kKeyAPress));
    for (const std::string* rows : {&press, &hold, &portable}) {
        const std::string text = UnescapedHtml(*rows);
        EXPECT_NE(text.find("Also offered with firmware later than 1.8.0.0: CH Announce, VOX Anti Trip"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("Not offered with option unit OPB-19(ANU-330) (Option): Encryption"),
                  std::string::npos);
        EXPECT_NE(text.find("Not offered while 1 Group Mode (Front Panel) is on, with firmware 1.10.0.0 or "
                            "later: Scan, Follow Me Scan"),
                  std::string::npos);
        EXPECT_NE(text.find("Also offered with Display Type 13seg (Radio Information): TRAX Login"),
                  std::string::npos);
        EXPECT_NE(text.find("holds, on Press or Press & Hold, is not offered."), std::string::npos);
    }
    EXPECT_NE(UnescapedHtml(press).find("Choosing Monitor(Moment), SQL OFF(Moment), Ext ACC 1, Emergency or "
                                        "Option SW 1 sets this key's Press & Hold to None and disables it."),
              std::string::npos);
    EXPECT_NE(
        UnescapedHtml(hold).find("While this key's Press is Monitor(Moment), SQL OFF(Moment), Ext ACC 1, "
                                 "Emergency or Option SW 1, this list shows None and is disabled."),
        std::string::npos);
    EXPECT_NE(UnescapedHtml(portable).find("Also offered with Keypad 16 Key (Radio Information): Direct CH "
                                           "Entry, DTMF Code Set"),
              std::string::npos);
}

} // namespace key_function_help
