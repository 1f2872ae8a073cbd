// The choices each page states, with their conditions, against what the windows offer in every context the
// help reads them in: each model's default file at each access level, with the firmware versions the pages
// name (at each and just before it), on the first model of each radio type with each firmware variant, and
// in a window that picks in combos of its own, after each sequence of picks. Every choice a combo or a
// grid's list column offers there is on its page under a condition that holds there, and every choice the
// page states under a condition that holds there is offered. A condition that names a setting reads it
// where the window stands (what changing each setting changes is swept in SettingSweepTest).

#include "support/HelpStatements.h"
#include "support/SettingPositions.h"

#include "app/ui/PageTable.h"
#include "app/ui/PaneSetTable.h"
#include "core/ProgramGlobals.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/RadioImage.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/MobileDSubRules.h"
#include "settings/operation/EmergencySettings.h"
#include "settings/operation/MiscSettings.h"
#include "settings/operation/OptionSettings.h"
#include "share/TextIds.h"
#include "share/ui/HPainBaseDlg.h"
#include "share/ui/QuietPaneHost.h"
#include "support/HelpPageFiles.h"
#include "tools/mkhelp/ChoiceConditions.h"
#include "tools/mkhelp/FieldFacts.h"
#include "tools/mkhelp/HelpContexts.h"
#include "tools/mkhelp/ShownWindows.h"
#include "zone/ScanSettings.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace help_context_sweep {

using help_sweep::Alternatives;
using help_sweep::ConditionHolds;
using help_sweep::ExpectedChoices;
using help_sweep::Place;
using help_sweep::SettingPositions;
using help_sweep::StatedChoice;
using help_sweep::StatedChoicesOfRows;

// What each page states, by the topic that opens it at the section.
const std::map<int, std::vector<StatedChoice>>& StatedByTopic()
{
    static const std::map<int, std::vector<StatedChoice>> stated = [] {
        std::map<int, std::vector<StatedChoice>> byTopic;
        ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
            std::vector<StatedChoice> choices = StatedChoicesOfRows(section.rows);
            if (!choices.empty())
                for (int topic : section.topics)
                    byTopic[topic] = choices;
        });
        return byTopic;
    }();
    return stated;
}

// The firmware versions the pages' conditions name, and the version just before each.
std::set<std::array<int, 3>> VersionsNamed()
{
    std::set<std::array<int, 3>> versions;
    static const std::regex named(R"re(1\.([0-9]+)\.([0-9]+)\.([0-9]+))re");
    for (const auto& [topic, choices] : StatedByTopic())
        for (const StatedChoice& choice : choices)
            for (auto it = std::sregex_iterator(choice.condition.begin(), choice.condition.end(), named);
                 it != std::sregex_iterator(); ++it) {
                std::array<int, 3> v{std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3])};
                versions.insert(v);
                for (int part = 2; part >= 0; --part) {
                    if (v[static_cast<std::size_t>(part)]-- > 0)
                        break;
                    v[static_cast<std::size_t>(part)] = 99;
                }
                versions.insert(v);
            }
    return versions;
}

struct Checked {
    int compared = 0;
};

// The choices a control offers where the sweep is, against its page's.
void CheckOffered(int topic, const std::vector<std::string>& offered, const Place& place,
                  const std::string& where, Checked& checked)
{
    const auto page = StatedByTopic().find(topic);
    if (page == StatedByTopic().end())
        return;
    ++checked.compared;
    const std::vector<std::string> expected = ExpectedChoices(page->second, place);
    for (const std::string& text : offered)
        EXPECT_NE(std::find(expected.begin(), expected.end(), text), expected.end())
            << where << ": offers " << text << ", which its page states under no condition that holds";
    for (const std::string& text : expected)
        EXPECT_NE(std::find(offered.begin(), offered.end(), text), offered.end())
            << where << ": its page states " << text << " where the sweep is, which it does not offer";
}

// A control whose choices its window's rule declares in words of its own (the tables of its form, a page's,
// a tab page's or a pane's, name them): its own tests cover it.
bool HasDeclaredVariants(int form, int control)
{
    static const std::multimap<int, const PageTables*> tablesByForm = [] {
        std::multimap<int, const PageTables*> byForm;
        for (const RegisteredWindow& window : PageRegistry())
            byForm.emplace(window.tables->formId, window.tables);
        return byForm;
    }();
    const auto [first, last] = tablesByForm.equal_range(form);
    for (auto it = first; it != last; ++it)
        if (it->second->choiceVariants != nullptr)
            for (const ChoiceVariant& variant : it->second->choiceVariants())
                if (variant.controlId == control)
                    return true;
    return false;
}

// Which controls a check compares: a form's combo (column -1) or grid column; all where not given.
using ControlFilter = std::function<bool(int form, int control, int column)>;

std::vector<std::string> ComboTexts(const QComboBox& combo, bool blankOffersNothing)
{
    std::vector<std::string> texts;
    const int listed = blankOffersNothing && OffersNothing(combo) ? 0 : combo.count();
    for (int item = 0; item < listed; ++item)
        if (std::string text = combo.itemText(item).toStdString(); !text.empty())
            texts.push_back(std::move(text));
    return texts;
}

// Every combo and grid list of a window or pane, against its page.
// A window's picks leave a combo they disable with nothing chosen offering nothing (`blankOffersNothing`).
void CheckWindow(const QWidget& window, int formId, int helpGroup, const Place& at, const std::string& where,
                 Checked& checked, const ControlFilter& checks = {}, bool blankOffersNothing = false)
{
    Place place = at;
    const SettingPositions positions(place.image, &window, formId);
    place.positionOf = positions;
    for (const QWidget* child : window.findChildren<QWidget*>())
        if (const auto* controls = dynamic_cast<const ControlPane*>(child))
            for (const QComboBox* combo : controls->findChildren<const QComboBox*>()) {
                const int control = controls->ControlIdOf(combo);
                if (control <= 0 || controls->GetWidget(control) != combo || combo->isHidden() ||
                    HasDeclaredVariants(controls->DialogId(), control) ||
                    (checks && !checks(controls->DialogId(), control, -1)))
                    continue;
                place.positionOf = positions.Preferring(controls->DialogId());
                CheckOffered(MakeTextId(helpGroup, controls->DialogId(), control),
                             ComboTexts(*combo, blankOffersNothing), place,
                             where + " combo " + std::to_string(control), checked);
            }
    static const std::map<int, std::set<int>> topicControls = TopicControlsByForm();
    static const std::set<int> none;
    const auto topics = topicControls.find(formId);
    for (const auto& [gridId, grid] :
         ReadGridColumns(window, topics != topicControls.end() ? topics->second : none))
        for (const auto& [column, list] : grid.lists) {
            if ((grid.rules && grid.rules->choiceVariants != nullptr) ||
                (checks && !checks(formId, gridId, column)))
                continue;
            place.rowName = grid.firstRowName;
            CheckOffered(MakeTextId(column, formId, gridId), GridListTexts(list), place,
                         where + " grid " + std::to_string(gridId) + " column " + std::to_string(column),
                         checked);
        }
}

// Where the sweep is, with the choices the window's gating combos show as picked.
Place WithPicksShown(const Place& place, const QWidget& window, const PageTables& tables)
{
    Place shown = place;
    for (int control : tables.gatingCombos)
        if (const QComboBox* combo = FindCombo(window, control))
            shown.picked[ControlLabel(tables, *FindControl(tables, control))] =
                combo->currentText().toStdString();
    return shown;
}

// Every window and pane in the context; where `forms` is given, only those of these forms.
void CheckEveryWindow(const HelpContext& context, Checked& checked, const std::set<int>* forms = nullptr)
{
    RadioImage image{};
    ASSERT_TRUE(ReadContextImage(RD482_BIN_DIR, context, image.data()));
    const int level = g_accessLevel;
    g_accessLevel = context.accessLevel;
    const Place place{context.model, image.data(), context.accessLevel};
    std::string where = ModelName(context.model) + " at level " + std::to_string(context.accessLevel);
    if (context.firmware)
        where += ", firmware 1." + std::to_string((*context.firmware)[0]) + "." +
                 std::to_string((*context.firmware)[1]) + "." + std::to_string((*context.firmware)[2]);
    if (context.variant)
        where += ", variant " + std::to_string(*context.variant);
    const auto checks = [&](int form) { return forms == nullptr || forms->count(form) != 0; };
    for (const RegisteredWindow& registered : PageRegistry()) {
        if (registered.openToShow == nullptr || !checks(registered.tables->formId))
            continue;
        RadioImage copy = image;
        std::unique_ptr<TableDialog> window = registered.openToShow(copy.data(), nullptr);
        ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
            const std::span<const int> gating = registered.tables->gatingCombos;
            CheckWindow(*window, registered.tables->formId, window->HelpGroup(),
                        WithPicksShown(place, *window, *registered.tables),
                        where + " " + registered.tables->name, checked, {}, !gating.empty());
            return static_cast<int>(kIdCancel);
        });
        window->DoModal();
        TakeUnansweredModalRuns();
    }
    RadioImage copy = image;
    QuietPaneHost host(kHelpPaneGroup);
    std::set<int> seen;
    for (const PaneSetRow& row : PaneSetTable())
        for (const PaneSlot& slot : row.panes) {
            if (slot.factory == nullptr || !checks(slot.templateId) || !seen.insert(slot.templateId).second)
                continue;
            std::unique_ptr<HPainBaseDlg> pane = slot.factory(PaneContext{copy.data(), host, kHelpPaneGroup});
            pane->Create(slot.templateId, nullptr);
            CheckWindow(*pane, slot.templateId, 0, place, where + " pane " + std::to_string(slot.templateId),
                        checked);
        }
    TakeUnansweredModalRuns();
    g_accessLevel = level;
}

// Each window that picks in gating combos of its own, after each sequence of picks a person can make there.
void CheckEveryPickSequence(ModelCode model, Checked& checked)
{
    RadioImage image{};
    ASSERT_TRUE(ReadContextImage(RD482_BIN_DIR, {model}, image.data()));
    for (const RegisteredWindow& registered : PageRegistry()) {
        const std::span<const int> gating = registered.tables->gatingCombos;
        if (registered.openToShow == nullptr || gating.empty())
            continue;
        for (const std::vector<std::string>& picks : PickSequences(registered, image.data())) {
            Place place{model, image.data(), kAccessNormal};
            std::string where = ModelName(model) + " " + registered.tables->name + " after picking";
            for (std::size_t pick = 0; pick < picks.size(); ++pick) {
                place.picked[ControlLabel(*registered.tables,
                                          *FindControl(*registered.tables, gating[pick]))] = picks[pick];
                where += " " + picks[pick];
            }
            RadioImage copy = image;
            std::unique_ptr<TableDialog> window = registered.openToShow(copy.data(), nullptr);
            ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
                EXPECT_TRUE(PickInWindow(*window, gating, picks)) << where;
                const auto readHere = [&](int, int control, int column) {
                    return column < 0 && ReadsAfterPicks(gating, picks.size(), control);
                };
                CheckWindow(*window, registered.tables->formId, window->HelpGroup(), place, where, checked,
                            readHere, true);
                return static_cast<int>(kIdCancel);
            });
            window->DoModal();
            TakeUnansweredModalRuns();
        }
    }
}

bool IsFirstOfItsType(ModelCode model)
{
    std::set<int> types;
    RadioImage image{};
    for (const ModelIdentificationRow& row : ModelIdentificationTable()) {
        WriteModelIdentity(image.data(), row.identity);
        if (types.insert(GetRadioType(image.data())).second && row.code == model)
            return true;
    }
    return false;
}

class HelpContextSweep : public testing::TestWithParam<ModelCode> {};

TEST_P(HelpContextSweep, EachChoiceIsStatedUnderAConditionThatHoldsWhereItIsOffered)
{
    const ModelCode model = GetParam();
    Checked checked;
    for (int level : {kAccessNormal, kAccessEngineer, kAccessManufacture})
        CheckEveryWindow({model, level}, checked);
    for (const std::array<int, 3>& version : VersionsNamed())
        CheckEveryWindow({model, kAccessNormal, version}, checked);
    if (IsFirstOfItsType(model)) {
        for (int variant : {kFirmwareStandard, kFirmwareLtr, kFirmwareAus})
            CheckEveryWindow({model, kAccessNormal, {}, variant}, checked);
    }
    EXPECT_GT(checked.compared, 100);
}

// The windows that pick in combos of their own, after each sequence of picks.
TEST_P(HelpContextSweep, EachChoiceIsStatedUnderThePicksThatOfferIt)
{
    Checked checked;
    CheckEveryPickSequence(GetParam(), checked);
    EXPECT_GT(checked.compared, 0);
}

// The texts a combo lists, each without the TAG a display radio shows after " :".
std::vector<std::string> NamesListed(const QComboBox& combo)
{
    std::vector<std::string> names;
    for (const std::string& text : ComboTexts(combo, false))
        names.push_back(text.substr(0, text.find(" :")));
    return names;
}

// The first mobile model's default file with 32 groups and the members given.
void ReadMobileWithGroupMembers(std::initializer_list<GroupMember> members, RadioImage& image)
{
    const auto mobile = std::find_if(
        ModelIdentificationTable().begin(), ModelIdentificationTable().end(),
        [](const ModelIdentificationRow& row) { return row.identity.productType == kProductMobile; });
    ASSERT_NE(mobile, ModelIdentificationTable().end());
    ASSERT_TRUE(ReadContextImage(RD482_BIN_DIR, {mobile->code}, image.data()));
    PutGroupMembers(image.data(), members);
}

std::vector<std::string> ChoicesStated(int topic, bool conditioned)
{
    std::vector<std::string> texts;
    for (const StatedChoice& choice : StatedByTopic().at(topic))
        if (choice.condition.empty() != conditioned)
            texts.push_back(choice.text);
    return texts;
}

// The accessory switch table's lists follow the document: on a mobile radio of 32 groups whose 01 and 03 hold
// a channel, a row's group list offers Not Used, Group01 and Group03, as its page states them, and its CH
// list Not Used and the chosen group's slot.
TEST(HelpDocumentSweep, AccSwitchListsOfferTheGroupsThatHoldAChannelAsThePageStates)
{
    RadioImage image{};
    ASSERT_NO_FATAL_FAILURE(ReadMobileWithGroupMembers({{0, 0, 0}, {2, 0, 1}}, image));
    const std::vector<RegisteredWindow> registry = PageRegistry();
    const auto registered = std::find_if(registry.begin(), registry.end(), [](const auto& window) {
        return window.tables->formId == kMobileDSubFormId && window.openToShow != nullptr;
    });
    ASSERT_NE(registered, registry.end());
    std::unique_ptr<TableDialog> window = registered->openToShow(image.data(), nullptr);
    ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
        const int groupTopic = MakeTextId(window->HelpGroup(), kMobileDSubSwitchFormId, kIdcAccSwitchGroup0);
        const QComboBox* groups = FindCombo(*window, kIdcAccSwitchGroup0);
        EXPECT_EQ(NamesListed(*groups), (std::vector<std::string>{"Not Used", "Group01", "Group03"}));
        EXPECT_EQ(ChoicesStated(groupTopic, false), std::vector<std::string>{"Not Used"});
        const std::vector<std::string> conditioned = ChoicesStated(groupTopic, true);
        for (const char* name : {"Group01", "Group03"})
            EXPECT_NE(std::find(conditioned.begin(), conditioned.end(), name), conditioned.end()) << name;
        EXPECT_TRUE(PickInWindow(*window, std::array{kIdcAccSwitchGroup0}, {"Group01"}));
        const QComboBox* channelSlots = FindCombo(*window, kIdcAccSwitchChannel0);
        EXPECT_EQ(channelSlots->count(), 2);
        EXPECT_EQ(ChoicesStated(
                      MakeTextId(window->HelpGroup(), kMobileDSubSwitchFormId, kIdcAccSwitchChannel0), false),
                  std::vector<std::string>{"Not Used"});
        return static_cast<int>(kIdCancel);
    });
    window->DoModal();
    TakeUnansweredModalRuns();
}

// A group-and-channel pair of a window and the field that sets its mode.
struct ModePair {
    int windowForm;
    int pageForm;
    int modeField;
    int groupCombo;
    int channelCombo;
};

// The pair's lines of a section: "while <field> is <a, b or c>, it lists <what>" or "..., it shows <what>,
// fixed", by each choice of the field they name.
std::map<std::string, std::string> ListingsByChoice(int topic)
{
    static const std::regex line(R"re(<li>while .*? is (.*?), it (lists .*?|shows .*?, fixed)</li>)re");
    std::map<std::string, std::string> listings;
    ForEachGeneratedHelpSection([&](const GeneratedHelpSection& section) {
        if (std::find(section.topics.begin(), section.topics.end(), topic) == section.topics.end())
            return;
        const std::string rows = UnescapedHtml(section.rows);
        for (auto it = std::sregex_iterator(rows.begin(), rows.end(), line); it != std::sregex_iterator();
             ++it)
            for (const std::string& choice : Alternatives((*it)[1].str()))
                listings[choice] = (*it)[2].str();
    });
    return listings;
}

// The group numbers a group combo lists: the number that ends each name ("Group03", "Grp03 :TAG").
std::vector<int> GroupsListed(const QComboBox& combo)
{
    std::vector<int> groups;
    for (const std::string& name : NamesListed(combo))
        groups.push_back(std::stoi(name.substr(name.size() - 2)));
    return groups;
}

// Each pair's page says, for each choice of the field that sets its mode, what its two lists then hold: on a
// radio whose groups 01 and 03 hold channels (01 two, in slots 1 and 2, with its PRI-2 in slot 2; 03 one, the
// radio's PRI-1), each choice puts the lists into the state the page's line for it names.
TEST(HelpDocumentSweep, EachPairListsWhatItsPageStatesUnderEachChoiceOfItsModeField)
{
    constexpr int kPri1Channel = 2;
    RadioImage image{};
    ASSERT_NO_FATAL_FAILURE(ReadMobileWithGroupMembers({{0, 0, 0}, {0, 1, 1}, {2, 0, kPri1Channel}}, image));
    for (int group = 0; group < kGroupCount; ++group)
        SetEepromItem(kEepromGroupPriority2Slot, image.data(), 1, group, group == 0 ? 1 : 0xFF);
    SetFlashItem(kFlashPri1ChannelLow, image.data(), 0, 0, kPri1Channel);
    SetFlashItem(kFlashPri1ChannelHigh, image.data(), 0, 0, 0);

    // What each listing means on this radio: the groups, or the channels of the group shown beside them.
    const std::map<std::string, std::vector<int>> groupsOf = {
        {"the groups up to Max Group (Hardware) that hold a channel in use", {1, 3}},
        {"the lowest group up to Max Group (Hardware) that holds a channel in use", {1}},
        {"the groups whose PRI-2 channel is in use", {1}},
        {"the lowest group that holds the radio's PRI-1 channel", {3}},
        {"nothing", {}}};
    const std::map<int, int> slotsInUse = {{1, 2}, {3, 1}};
    const auto channelsOf = [&](const std::string& listed, const QComboBox& groups) {
        if (listed.starts_with("the channels in use of "))
            return groups.currentIndex() < 0 ? -1
                                             : slotsInUse.at(GroupsListed(groups).at(groups.currentIndex()));
        return listed == "the radio's PRI-1 channel" ? 1 : listed == "nothing" ? 0 : -1;
    };

    const ModePair pairs[] = {
        {kEmergencyFormId, kEmergencyFormId, kIdcEmergencyChannel, kIdcEmergencyGroup, kIdcEmergencySlot},
        {kMiscFormId, kMiscPage1FormId, kIdcPowerOnCondition, kIdcPowerOnGroup, kIdcPowerOnChannel},
        {kScanSettingBasicFormId, kScanCommonFormId, kIdcScanRevertCh, kIdcScanSelectGroup,
         kIdcScanSelectChannel},
    };
    const std::vector<RegisteredWindow> registry = PageRegistry();
    for (const ModePair& pair : pairs) {
        const auto registered = std::find_if(registry.begin(), registry.end(), [&](const auto& window) {
            return window.tables->formId == pair.windowForm && window.openToShow != nullptr;
        });
        ASSERT_NE(registered, registry.end());
        RadioImage copy = image;
        std::unique_ptr<TableDialog> window = registered->openToShow(copy.data(), nullptr);
        const auto checkEachChoice = [&] {
            const int group = window->HelpGroup();
            const auto groupLines = ListingsByChoice(MakeTextId(group, pair.pageForm, pair.groupCombo));
            const auto channelLines = ListingsByChoice(MakeTextId(group, pair.pageForm, pair.channelCombo));
            const QComboBox* field = FindCombo(*window, pair.modeField);
            const QComboBox* groups = FindCombo(*window, pair.groupCombo);
            const QComboBox* channels = FindCombo(*window, pair.channelCombo);
            std::vector<std::string> choices;
            for (int item = 0; item < field->count(); ++item)
                choices.push_back(field->itemText(item).toStdString());
            for (const std::string& choice : choices) {
                SCOPED_TRACE(std::string(registered->tables->name) + ", " + choice);
                ASSERT_TRUE(PickInWindow(*window, std::array{pair.modeField}, {choice}));
                ASSERT_EQ(field->currentText().toStdString(), choice) << "the choice was refused";
                ASSERT_EQ(groupLines.count(choice), 1u) << "the group list's page names no line for it";
                ASSERT_EQ(channelLines.count(choice), 1u) << "the CH list's page names no line for it";
                for (const auto& [combo, listing] : {std::pair{groups, groupLines.at(choice)},
                                                     std::pair{channels, channelLines.at(choice)}}) {
                    const bool lists = listing.starts_with("lists ");
                    EXPECT_EQ(combo->isEnabled(), lists) << listing;
                    const std::string listed =
                        listing.substr(6, lists ? std::string::npos : listing.size() - 6 - 7);
                    if (combo == groups) {
                        ASSERT_EQ(groupsOf.count(listed), 1u) << listed;
                        EXPECT_EQ(GroupsListed(*groups), groupsOf.at(listed)) << listing;
                    } else {
                        EXPECT_EQ(channels->count(), channelsOf(listed, *groups)) << listing;
                    }
                }
            }
        };
        ScopedModalResponder responder(ModalKind::Dialog, window->DialogId(), [&](const ModalRequest&) {
            checkEachChoice();
            return static_cast<int>(kIdCancel);
        });
        window->DoModal();
        TakeUnansweredModalRuns();
    }
}

std::vector<ModelCode> Models()
{
    std::vector<ModelCode> models;
    for (const ModelIdentificationRow& row : ModelIdentificationTable())
        models.push_back(row.code);
    return models;
}

INSTANTIATE_TEST_SUITE_P(
    Models, HelpContextSweep, testing::ValuesIn(Models()), [](const testing::TestParamInfo<ModelCode>& info) {
        std::string name = ModelName(info.param);
        name.erase(std::remove_if(name.begin(), name.end(),
                                  [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
                   name.end());
        return name;
    });

} // namespace help_context_sweep
