// Each setting of every window and pane changed one at a time, the way a person changes it: every choice of
// each combo, each check box and radio group, each list or step cell of a grid's first row, and each item of
// the document the window reads that another window sets, at each of that window's values. Each other
// control whose shown state, enabled state or choices then change is held against its page: a control hidden
// (or disabled) now is so under a line of its page's Hidden (Disabled) row that holds where the sweep stands,
// and one shown (enabled) now under none; a list or step cell that takes input offers what its page states
// there; a setting the move set to another of its choices is so under a line of its page's Set row.

#include "support/HelpStatements.h"
#include "support/SettingPositions.h"

#include "app/ui/PageTable.h"
#include "core/ProgramGlobals.h"
#include "image/ModelIdentification.h"
#include "platform/ui/TableDialog.h"
#include "share/TextIds.h"
#include "support/HelpPageFiles.h"
#include "tools/mkhelp/ChoiceConditions.h"
#include "tools/mkhelp/FinderRuns.h"
#include "tools/mkhelp/FoundConditions.h"
#include "tools/mkhelp/HelpContexts.h"
#include "tools/mkhelp/ShownWindows.h"
#include "tools/mkhelp/WindowExplorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// GoogleTest names a context by its words (found by its type's namespace).
void PrintTo(const HelpContext& context, std::ostream* out)
{
    *out << ModelName(context.model) << " at access level " << context.accessLevel
         << (context.channelsInGroups ? ", channels in its groups" : "");
}

namespace setting_sweep {

using help_sweep::ConditionHolds;
using help_sweep::ExpectedChoices;
using help_sweep::Place;
using help_sweep::SetChoiceOf;
using help_sweep::SetConditionHolds;
using help_sweep::SetLineHolds;
using help_sweep::SettingPositions;
using help_sweep::StatedChoicesOfRows;
using help_sweep::StatedLines;

// The windows whose combos decide their others' choices together: their pages state those after each
// sequence of picks (the context sweep holds them against it).
bool PicksTogether(int form)
{
    for (const RegisteredWindow& window : PageRegistry())
        if (window.tables->formId == form && !window.tables->gatingCombos.empty())
            return true;
    return false;
}

// A control (or grid column) whose choices its window's rule states in words of its own: the help states
// them so, and the context sweep and the rule's own tests hold them.
bool DeclaresChoices(int windowForm, const StateKey& key)
{
    const auto [first, last] =
        help_sweep::GeneratedHelpWindows().equal_range(key.column < 0 ? key.form : windowForm);
    for (auto it = first; it != last; ++it) {
        const HelpWindow& window = it->second;
        if (key.column < 0 && window.tables->choiceVariants != nullptr)
            for (const ChoiceVariant& variant : window.tables->choiceVariants())
                if (variant.controlId == key.control)
                    return true;
        if (const auto grid = window.gridColumns.find(key.control);
            key.column >= 0 && grid != window.gridColumns.end() && grid->second.rules &&
            grid->second.rules->choiceVariants != nullptr)
            for (const ChoiceVariant& variant : grid->second.rules->choiceVariants())
                if (variant.controlId == key.column)
                    return true;
    }
    return false;
}

struct Checked {
    int controls = 0;
};

std::string Where(const Move& move, const std::string& name)
{
    return std::string(name) + ": " + CauseName(help_sweep::GeneratedHelpWindows(), move.cause) +
           " (control " + std::to_string(move.cause.lever.control) + " of form " +
           std::to_string(move.cause.lever.form) + ") moved to " + move.position;
}

// A line of the row holds where the sweep stands.
bool AnyHolds(const std::vector<std::string>& lines, const Place& place)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return ConditionHolds(line, place); });
}

// The lines of a row, for a failure's message.
std::string LinesSaid(const std::vector<std::string>& lines)
{
    std::string said;
    for (const std::string& line : lines)
        said += "\n    " + line;
    return said.empty() ? " (none)" : said;
}

// The topic of a grid column's page, and the group its column belongs to where the grid's pages go by its
// parts (a kind of column of every group): the part whose title ends the column's.
std::pair<int, std::string> ColumnTopic(int form, int grid, int column)
{
    const auto [first, last] = help_sweep::GeneratedHelpWindows().equal_range(form);
    for (auto it = first; it != last; ++it)
        for (const GridHelpPart& part : it->second.tables->gridHelpParts)
            if (part.gridId == grid)
                for (const auto& [partColumn, group] : ColumnsOfPart(it->second, part))
                    if (partColumn == column)
                        return {MakeTextId(part.group, form, grid), group};
    return {MakeTextId(column, form, grid), ""};
}

// Each control the move changed, against its page.
void CheckMove(const Move& move, const ReadableWindow& window, const ModelCode model, Checked& checked)
{
    const auto* dialog = dynamic_cast<const TableDialog*>(move.window);
    const int helpGroup = dialog != nullptr ? dialog->HelpGroup() : 0;
    Place place{model, move.image, g_accessLevel};
    const SettingPositions positions(move.image, move.window, window.form);
    // Items of one name kept per group read as the one the sweep moved.
    if (move.cause.item != nullptr)
        place.picked[CauseName(help_sweep::GeneratedHelpWindows(), move.cause)] = move.position;
    for (const StateKey& key : move.differing) {
        const auto [topic, group] =
            key.column < 0 ? std::pair(MakeTextId(helpGroup, key.form, key.control), std::string())
                           : ColumnTopic(window.form, key.control, key.column);
        const std::string* rows = help_sweep::RowsOfTopic(topic);
        if (rows == nullptr)
            continue;
        ++checked.controls;
        const ControlState& now = move.after->at(key);
        const ControlState& before = move.before->at(key);
        place.rowName = now.rowName;
        place.columnName = group;
        place.positionOf = positions.Preferring(key.form).InRow(key.row);
        const std::string where =
            Where(move, window.name) + ", control " + std::to_string(key.control) +
            (key.column >= 0 ? " column " + std::to_string(key.column) + " row " + now.rowName
                             : std::string());
        if (now.shown != before.shown) {
            const std::vector<std::string> lines = StatedLines(*rows, "Hidden");
            EXPECT_EQ(AnyHolds(lines, place), !now.shown)
                << where << ": " << (now.shown ? "shown" : "hidden")
                << ", which its page does not state:" << LinesSaid(lines);
            continue;
        }
        if (now.enabled != before.enabled) {
            const std::vector<std::string> lines = StatedLines(*rows, "Disabled");
            EXPECT_EQ(AnyHolds(lines, place), !now.enabled)
                << where << ": " << (now.enabled ? "enabled" : "disabled")
                << ", which its page does not state:" << LinesSaid(lines);
            // A list the move disables may show a choice the window set too.
            if (!now.WasSet(before))
                continue;
        }
        if (now.WasSet(before)) {
            const std::vector<std::string> lines = StatedLines(*rows, "Set");
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& line) {
                                        return SetLineHolds(line, place, now.position, move.reference);
                                    }))
                << where << ": set to " << now.position
                << ", which its page does not state:" << LinesSaid(lines);
        }
        // A move that left the setting where it stood: no line may say it sets it.
        if (move.leftSetting) {
            for (const std::string& line : StatedLines(*rows, "Set"))
                EXPECT_FALSE(SetChoiceOf(line) != now.position &&
                             SetConditionHolds(line, place, move.reference))
                    << where << " from " << move.reference << ": left at " << now.position
                    << ", where its page says: " << line;
        }
        if (now.choices != before.choices && now.shown && now.enabled && !PicksTogether(window.form) &&
            !DeclaresChoices(window.form, key)) {
            std::vector<std::string> expected = ExpectedChoices(StatedChoicesOfRows(*rows), place);
            std::vector<std::string> offered = now.choices;
            std::sort(expected.begin(), expected.end());
            std::sort(offered.begin(), offered.end());
            EXPECT_EQ(offered, expected) << where << ": its choices, against what its page states";
        }
    }
}

class SettingSweep : public testing::TestWithParam<HelpContext> {
protected:
    // Explores every window in the context with `run` (WindowExplorer::Run or RunBetween), each move
    // against the pages.
    Checked Sweep(void (WindowExplorer::*run)(const std::function<void(const Move&)>&))
    {
        const HelpContext context = GetParam();
        RadioImage image{};
        EXPECT_TRUE(ReadContextImage(RD482_BIN_DIR, context, image.data()));
        g_accessLevel = context.accessLevel;
        static const std::map<int, std::set<int>> topics = TopicControlsByForm();
        static const std::set<int> none;
        Checked checked;
        for (const ReadableWindow& window : ReadableWindows()) {
            const auto grids = topics.find(window.form);
            WindowExplorer explorer(window, image.data(), grids != topics.end() ? grids->second : none);
            (explorer.*run)([&](const Move& move) {
                if (move.after != nullptr)
                    CheckMove(move, window, context.model, checked);
            });
        }
        return checked;
    }
};

TEST_P(SettingSweep, EachChangeASettingMakesIsStatedOnThePageOfTheControlItChanges)
{
    EXPECT_GT(Sweep(&WindowExplorer::Run).controls, 50);
}

// A long list (the Last Gap's 256 times) is read at its first few positions and its last: what its page
// states of it holds at the middle of the list too (the Lead In Tone Gap Time offers every time up to it).
TEST_P(SettingSweep, EachLongListMovedBetweenThePositionsReadIsStatedToo)
{
    Sweep(&WindowExplorer::RunBetween);
}

// Where the help's finder reads the windows, and every other model at the normal access level.
std::vector<HelpContext> Contexts()
{
    std::vector<HelpContext> contexts = FinderContexts();
    for (const ModelIdentificationRow& row : ModelIdentificationTable())
        if (std::none_of(contexts.begin(), contexts.end(),
                         [&](const HelpContext& context) { return context.model == row.code; }))
            contexts.push_back({row.code});
    return contexts;
}

INSTANTIATE_TEST_SUITE_P(Contexts, SettingSweep, testing::ValuesIn(Contexts()),
                         [](const testing::TestParamInfo<HelpContext>& info) {
                             std::string name = ModelName(info.param.model) + "_level" +
                                                std::to_string(info.param.accessLevel) +
                                                (info.param.channelsInGroups ? "_programmed" : "");
                             std::erase_if(name, [](char c) {
                                 return !std::isalnum(static_cast<unsigned char>(c)) && c != '_';
                             });
                             return name;
                         });

} // namespace setting_sweep
