#pragma once
// The words a column's section writes beside its cells, held against a real cell: each clause of its Keys
// row (the keys and clicks it names and what each does, and its notes) and of its Typed row is driven in
// the shown, active grid and its effect read from the cells. A clause no check here knows fails: words a
// person writes beside a column come with the check that holds them.

#include "channel/ChannelDATA.h"
#include "channel/RecordListOperations.h"
#include "core/CoreHooks.h"
#include "help/HelpTopicRows.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "platform/ui/GridColour.h"
#include "platform/ui/ModalRun.h"
#include "share/ui/GridController.h"
#include "support/ActiveWindow.h"
#include "support/GridSweep.h"
#include "support/HelpPageFiles.h"
#include "zone/ZoneSlots.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace grid_help_words {

using grid_sweep::Cell;
using grid_sweep::GoTo;

// A column's section: its rows by their heading.
using Section = std::map<std::string, std::string>;

// The section of a topic; empty when the help has no section of it.
inline Section SectionOf(int topicId)
{
    std::string page;
    for (const HelpTopicRow& row : HelpTopicRows())
        if (row.topicId == topicId)
            page = row.path;
    if (page.empty())
        return {};
    std::replace(page.begin(), page.end(), '\\', '/');
    const std::string html = ReadHelpFileText(kBuiltHelpFolder / page);
    const std::size_t anchor = html.find("<a name=\"topic" + std::to_string(topicId) + "\">");
    if (anchor == std::string::npos)
        return {};
    const std::size_t end = html.find("</table>", anchor);
    const std::string rows = html.substr(anchor, end - anchor);
    static const std::regex row(R"re(<tr><th>([^<]*)</th><td>(.*)</td></tr>)re");
    Section section;
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it)
        section[(*it)[1].str()] = (*it)[2].str();
    return section;
}

// The column a row rule names by its headings ("Scan Type", "Frequency TX"): its heading rows read as one
// line, a banner over it aside; -1 when none.
inline int ColumnTitled(const CVSFlexGrid& grid, const std::string& title)
{
    for (int column = 0; column < grid.Cols(); ++column) {
        std::string heading;
        for (int row = 0; row < grid.FixedRows(); ++row) {
            std::string text = grid.TextMatrix(row, column);
            std::replace(text.begin(), text.end(), '\n', ' ');
            if (!text.empty() && !heading.ends_with(text))
                heading += (heading.empty() ? "" : " ") + text;
        }
        if (heading == title || heading.ends_with(" " + title))
            return column;
    }
    return -1;
}

// The "; "-joined clauses of a row, as a reader reads them.
inline std::vector<std::string> ClausesOf(const std::string& html)
{
    std::vector<std::string> clauses;
    const std::string text = UnescapedHtml(html);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find("; ", start), text.size());
        clauses.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return clauses;
}

// The key or click a clause names, pressed on the cell as a person does.
inline void Press(CVSFlexGrid& grid, Cell cell, const std::string& input)
{
    GoTo(grid, cell);
    if (input == "Space")
        PressKeyOnFocus(Qt::Key_Space);
    else if (input == "Enter")
        PressKeyOnFocus(Qt::Key_Return);
    else if (input == "F3")
        PressKeyOnFocus(Qt::Key_F3);
    else if (input == "a double click")
        grid_sweep::DoubleClickCell(grid, cell);
    else if (input == "a click")
        grid_sweep::ClickCell(grid, cell);
    else
        ADD_FAILURE() << "no input " << input;
}

inline void CloseEditor(CVSFlexGrid& grid)
{
    if (grid.EditWindow() != 0)
        PressKeyOnFocus(Qt::Key_Escape);
}

// The windows opened while it lives: those a responder of the test answered (`answered`, which the test's
// responders count) and those none answered.
class WindowCount {
public:
    explicit WindowCount(const int& answered) : answered_(answered) {}
    int Opened()
    {
        unanswered_ += static_cast<int>(TakeUnansweredModalRuns().size());
        return answered_ + unanswered_;
    }

private:
    const int& answered_;
    int unanswered_ = 0;
};

// One cell of a grid whose section's words are held against it.
class WordsDriver {
public:
    // `image`: the image the grid's window edits, where it is not the document's (a dialog's copy).
    WordsDriver(CVSFlexGrid& grid, Cell cell, const Section& section, WindowCount& windows,
                Byte* image = CurrentDocumentImage())
        : grid_(grid), cell_(cell), section_(section), windows_(windows), image_(image)
    {
    }

    // Each clause of the Keys row, where the row's rules let the cell take them now (when they do is the
    // section's Enabled and Offered rows' to say).
    void DriveKeys()
    {
        const auto keys = section_.find("Keys");
        if (keys == section_.end() || !Editable())
            return;
        for (const std::string& clause : ClausesOf(keys->second)) {
            SCOPED_TRACE(clause);
            DriveKeysClause(clause);
        }
    }

    // What the Shows row says a cell shows, in every data row, and that no key or paste sets it.
    void DriveShows()
    {
        const auto shows = section_.find("Shows");
        if (shows == section_.end())
            return;
        const std::string said = UnescapedHtml(shows->second);
        SCOPED_TRACE(said);
        static const std::regex member(
            R"re(^the (TAG|RX frequency|TX frequency) of the slot's (?:LTR group record|channel), which (.+) sets; it is not set here$)re");
        std::function<bool(int dataRow, const std::string& text)> holds;
        if (std::smatch named; std::regex_match(said, named, member)) {
            DriveMemberShown(named[1].str(), named[2].str());
            holds = [](int, const std::string&) { return true; };
        } else if (said == kRecordNumberShows) {
            holds = [](int dataRow, const std::string& text) { return text == std::to_string(dataRow + 1); };
        } else if (said ==
                   "the number of the universal ID the row belongs to (its Pri and Sec rows share it); "
                   "it is not set here") {
            holds = [](int dataRow, const std::string& text) {
                return text == std::to_string(dataRow / 2 + 1);
            };
        } else {
            const std::vector<std::string> texts = NamedTexts(said);
            holds = [texts](int, const std::string& text) {
                return std::find(texts.begin(), texts.end(), text) != texts.end();
            };
        }
        for (int row = grid_.FixedRows(); row < grid_.Rows(); ++row)
            EXPECT_TRUE(holds(row - grid_.FixedRows(), grid_.TextMatrix(row, cell_.column)))
                << "row " << row << " shows " << grid_.TextMatrix(row, cell_.column);
        const std::string before = Text();
        for (const char* input : {"Space", "Enter", "a double click"}) {
            Press(grid_, cell_, input);
            CloseEditor(grid_);
            EXPECT_EQ(Text(), before) << input << " set the cell";
        }
        QApplication::clipboard()->setText("7");
        GoTo(grid_, cell_);
        PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Text(), before) << "a paste set the cell";
    }

    // The slot's cell shows what the grid that sets it shows in its member's row.
    void DriveMemberShown(const std::string& field, const std::string& setBy)
    {
        static const std::map<std::string, grid_sweep::GridKey> grids = {{"LTR Group DATA", {172, 1063}},
                                                                         {"LTR RF DATA", {173, 1063}}};
        const auto key = grids.find(setBy);
        ASSERT_NE(key, grids.end()) << "no grid " << setBy;
        CVSFlexGrid* setting = nullptr;
        for (CVSFlexGrid* grid : grid_.window()->findChildren<CVSFlexGrid*>())
            if (grid_sweep::KeyOf(*grid) == key->second)
                setting = grid;
        ASSERT_NE(setting, nullptr) << setBy << " is not in the window";
        const std::string list = TextOf(ColumnTitled(grid_, "List"));
        ASSERT_FALSE(list.empty()) << "the slot holds no member";
        const int column = ColumnTitled(*setting, field == "TAG"            ? "TAG"
                                                  : field == "RX frequency" ? "Frequency RX"
                                                                            : "Frequency TX");
        ASSERT_GE(column, 0) << setBy << " has no column of the " << field;
        const int row = setting->FixedRows() + std::stoi(list) - 1;
        const auto trimmed = [](std::string text) {
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        };
        EXPECT_EQ(trimmed(Text()), trimmed(setting->TextMatrix(row, column)));
    }

    // Each clause of the Typed row.
    void DriveTyped()
    {
        const auto typed = section_.find("Typed");
        if (typed == section_.end())
            return;
        for (const std::string& clause : ClausesOf(typed->second)) {
            SCOPED_TRACE(clause);
            DriveTypedClause(clause);
        }
    }

private:
    // The encode cell beside a decode cell: the first column after it headed Enc or Encode.
    int EncodeColumn() const
    {
        for (int column = cell_.column + 1; column < grid_.Cols(); ++column) {
            const std::string heading = grid_.TextMatrix(grid_.FixedRows() - 1, column);
            if (heading == "Enc" || heading == "Encode")
                return column;
        }
        return -1;
    }

    bool Editable() const
    {
        for (const QObject* child : grid_.children())
            if (const auto* controller = dynamic_cast<const GridController*>(child))
                return controller->IsCellEditable(cell_.row, cell_.column);
        return true;
    }

    std::string Text() const { return grid_.TextMatrix(cell_.row, cell_.column); }
    std::string TextOf(int column) const { return grid_.TextMatrix(cell_.row, column); }

    // The text typed into the cell as a person types it (the first key opens the editor) and Enter.
    void TypeInto(int column, const std::string& text)
    {
        GoTo(grid_, {cell_.row, column});
        TypeOnFocus(text);
        PressKeyOnFocus(Qt::Key_Return);
        CloseEditor(grid_);
    }

    // Space until the cell shows a text the test takes; false when it never does.
    bool SpaceUntil(const std::function<bool(const std::string&)>& wanted)
    {
        for (int press = 0; press < 8 && !wanted(Text()); ++press)
            Press(grid_, cell_, "Space");
        return wanted(Text());
    }

    // A note that says on which texts the picker stays shut ("(not on ------)").
    std::optional<std::string> PickerShutOn() const
    {
        static const std::regex note(R"re(^the list opens only on .* \(not on (.+)\)$)re");
        const auto keys = section_.find("Keys");
        if (keys == section_.end())
            return std::nullopt;
        for (const std::string& clause : ClausesOf(keys->second)) {
            if (std::smatch shut; std::regex_match(clause, shut, note))
                return shut[1].str();
        }
        return std::nullopt;
    }

    void DriveKeysClause(const std::string& clause)
    {
        static const std::regex inputs(
            R"re(^((?:Space|Enter|F3|a double click|a click)(?:(?:, | and )(?:Space|Enter|F3|a double click|a click))*): (.+)$)re");
        static const std::regex separator(R"re(, | and )re");
        std::smatch named;
        if (!std::regex_match(clause, named, inputs)) {
            DriveKeysNote(clause);
            return;
        }
        const std::string list = named[1].str();
        const std::string effect = named[2].str();
        for (auto it = std::sregex_token_iterator(list.begin(), list.end(), separator, -1);
             it != std::sregex_token_iterator(); ++it) {
            SCOPED_TRACE(it->str());
            DriveEffect(it->str(), effect);
        }
    }

    void DriveEffect(const std::string& input, const std::string& effect)
    {
        static const std::regex editor(R"re(^open its (editor|list)$)re");
        static const std::regex window(R"re(^open (the list to pick from|the window that sets it)$)re");
        static const std::regex transmit(
            R"re(^switch the transmit side off \((.+)\) and on again at the frequency it held$)re");
        static const std::regex pri2(
            R"re(^make the slot its group's PRI-2 channel \(a group has one: it moves here from the slot that held it\) or clear it, not while .+$)re");
        static const std::regex presence(
            R"re(^take the channel into use, or out of use and out of every group \(channel 1 stays in use\)(?:, nothing while 1 Group Mode \(Front Panel\) is on, with firmware 1\.([0-9]+)\.([0-9]+)\.([0-9]+) or later)?$)re");
        static const std::regex kinds(
            R"re(^step its tone kind through (.+) in turn(, the encode tone with it)?$)re");
        static const std::regex polarity(
            R"re(^a DCS code's polarity, (.+) in turn(, the encode code's with it \(B as N\))?$)re");
        std::smatch said;
        if (std::regex_match(effect, said, editor)) {
            Press(grid_, cell_, input);
            EXPECT_NE(grid_.EditWindow(), 0) << "no editor opened";
            CloseEditor(grid_);
        } else if (std::regex_match(effect, said, window)) {
            if (const std::optional<std::string> shut = PickerShutOn())
                SpaceUntil([&](const std::string& text) { return text != *shut; });
            const int before = windows_.Opened();
            Press(grid_, cell_, input);
            CloseEditor(grid_);
            EXPECT_TRUE(windows_.Opened() > before || RowLeavesNothingToPick())
                << "no window opened, and the section names no state of the row that leaves nothing to pick";
        } else if (effect == "step it to its next choice") {
            DriveNextChoice(input);
        } else if (effect == "tick or clear it") {
            const std::string before = Shown(cell_);
            Press(grid_, cell_, input);
            EXPECT_NE(Shown(cell_), before) << "the tick did not change";
            Press(grid_, cell_, input);
            EXPECT_EQ(Shown(cell_), before) << "the tick did not come back";
        } else if (std::regex_match(effect, said, pri2)) {
            DriveAllocationPri2(input);
        } else if (std::regex_match(effect, said, transmit)) {
            const std::string off = said[1].str();
            SpaceUntil([&](const std::string& text) { return text != off; });
            const std::string frequency = Text();
            Press(grid_, cell_, input);
            EXPECT_EQ(Text(), off);
            Press(grid_, cell_, input);
            EXPECT_EQ(Text(), frequency);
        } else if (effect.starts_with(
                       "make the slot's channel the group's Home (a group has one: it moves here "
                       "from the slot that held it, and ticking the Home again keeps it)")) {
            DriveHome(input);
        } else if (std::regex_match(effect, said, presence)) {
            DrivePresence(input, said);
        } else if (std::regex_match(effect, said, kinds)) {
            DriveToneKinds(input, NamedTexts(said[1].str()), said[2].matched);
        } else if (std::regex_match(effect, said, polarity)) {
            DrivePolarity(input, NamedTexts(said[1].str()), said[2].matched);
        } else {
            ADD_FAILURE() << "no check holds this effect against the cell: " << effect;
        }
    }

    // The texts a list names, "a, b and c".
    static std::vector<std::string> NamedTexts(const std::string& list)
    {
        static const std::regex separator(R"re(, | and )re");
        std::vector<std::string> texts;
        for (auto it = std::sregex_token_iterator(list.begin(), list.end(), separator, -1);
             it != std::sregex_token_iterator(); ++it)
            if (!it->str().empty())
                texts.push_back(it->str());
        return texts;
    }

    // The cell shows the choice after the one it showed, in the order its section lists them (the first after
    // the last); where the row or the radio offers only some, one of the stated choices.
    void DriveNextChoice(const std::string& input)
    {
        const auto stated = section_.find("Choices");
        ASSERT_NE(stated, section_.end()) << "a step to the next choice, but no choices stated";
        const StatedChoices choices = StatedChoicesOf(stated->second);
        const bool limited =
            choices.limited || section_.count("Offered") != 0 || section_.count("Enabled") != 0;
        const std::string before = Text();
        Press(grid_, cell_, input);
        CloseEditor(grid_);
        const std::vector<std::string>& texts = choices.texts;
        const auto at = std::find(texts.begin(), texts.end(), before);
        if (limited || at == texts.end()) {
            EXPECT_TRUE(std::find(texts.begin(), texts.end(), Text()) != texts.end() || Text() == before)
                << before << " stepped to " << Text() << ", no stated choice";
            return;
        }
        const std::string next = at + 1 == texts.end() ? texts.front() : *(at + 1);
        EXPECT_EQ(Text(), next) << "from " << before;
    }

    // Each press shows the next kind's text of the stated ones, and where it says so the encode cell the
    // same.
    void DriveToneKinds(const std::string& input, const std::vector<std::string>& texts, bool encodeFollows)
    {
        ASSERT_FALSE(texts.empty());
        const int encode = EncodeColumn();
        ASSERT_TRUE(!encodeFollows || encode >= 0) << "no encode column";
        ASSERT_TRUE(SpaceUntil([&](const std::string& text) { return text == texts.front(); }))
            << "Space never showed " << texts.front();
        for (std::size_t press = 1; press <= texts.size(); ++press) {
            Press(grid_, cell_, input);
            EXPECT_EQ(Text(), texts[press % texts.size()]);
            if (encodeFollows) {
                EXPECT_EQ(TextOf(encode), Text()) << "the encode tone did not follow";
            }
        }
    }

    // On a DCS code, each press shows the code with the next stated polarity letter; where it says so the
    // encode cell the same code with B shown as N.
    void DrivePolarity(const std::string& input, const std::vector<std::string>& letters, bool encodeFollows)
    {
        ASSERT_TRUE(SpaceUntil([](const std::string& text) { return text.starts_with("D-"); }))
            << "Space never showed a DCS code";
        const int encode = EncodeColumn();
        ASSERT_TRUE(!encodeFollows || encode >= 0) << "no encode column";
        for (std::size_t press = 0; press < letters.size(); ++press) {
            const std::string before = Text();
            const auto at = std::find(letters.begin(), letters.end(), before.substr(before.size() - 1));
            ASSERT_NE(at, letters.end()) << before << " ends in no stated polarity";
            const std::string next = at + 1 == letters.end() ? letters.front() : *(at + 1);
            Press(grid_, cell_, input);
            EXPECT_EQ(Text(), before.substr(0, before.size() - 1) + next);
            if (encodeFollows) {
                const std::string asEncoded = next == "B" ? "N" : next;
                EXPECT_EQ(TextOf(encode), before.substr(0, before.size() - 1) + asEncoded);
            }
        }
        SpaceUntil([](const std::string& text) { return !text.starts_with("D-"); });
    }

    // The second row's channel (its List No.) goes out of use and out of the group that held it, and into use
    // again; channel 1, in the first row, stays in use; where the clause says so, in 1 Group Mode nothing
    // changes.
    void DrivePresence(const std::string& input, const std::smatch& said)
    {
        Byte* image = image_;
        ASSERT_NE(image, nullptr);
        const Cell first{grid_.FixedRows(), cell_.column};
        const Cell second{first.row + 1, cell_.column};
        ASSERT_EQ(grid_.TextMatrix(first.row, first.column), "1");
        const int channel = std::stoi(grid_.TextMatrix(second.row, second.column)) - 1;
        const auto inUse = [&](int which) { return IsChannelEmpty(which, image) == 0; };
        if (!inUse(channel))
            Press(grid_, second, input);
        ASSERT_TRUE(inUse(channel)) << input << " took the channel into use";
        const int member = ReadZoneMember(image, 0, 0);
        WriteZoneMember(image, 0, 0, channel);
        Press(grid_, second, input);
        EXPECT_FALSE(inUse(channel)) << input << " left the channel in use";
        EXPECT_NE(ReadZoneMember(image, 0, 0), channel) << "the group still holds the channel";
        Press(grid_, second, input);
        EXPECT_TRUE(inUse(channel)) << input << " did not take the channel into use again";
        WriteZoneMember(image, 0, 0, member);
        Press(grid_, first, input);
        EXPECT_TRUE(inUse(0)) << "channel 1 went out of use";
        if (!said[1].matched)
            return;
        // 1 Group Mode with the firmware that has it: the firmware bytes (BCD in EEPROM 0, 1, 4, 5) and the
        // mode are put back afterwards.
        const auto bcd = [](const std::string& value) {
            const int number = std::stoi(value);
            return static_cast<Byte>((number / 10) << 4 | number % 10);
        };
        const std::array<Byte, 4> firmware{image[0], image[1], image[4], image[5]};
        const int mode = GetOneGroupMode(image);
        image[0] = 0x01;
        image[1] = bcd(said[1].str());
        image[4] = bcd(said[2].str());
        image[5] = bcd(said[3].str());
        SetOneGroupMode(image, 1);
        Press(grid_, second, input);
        EXPECT_TRUE(inUse(channel)) << "the channel went out of use in 1 Group Mode";
        SetOneGroupMode(image, mode);
        image[0] = firmware[0];
        image[1] = firmware[1];
        image[4] = firmware[2];
        image[5] = firmware[3];
    }

    // What a cell shows and copies: a tick cell draws its tick, which its copy names ("v" or "-").
    std::string Shown(Cell cell)
    {
        GoTo(grid_, cell);
        PressKeyOnFocus(Qt::Key_C, Qt::ControlModifier);
        return grid_.TextMatrix(cell.row, cell.column) + "|" +
               QApplication::clipboard()->text().toStdString();
    }

    // A P2 cell: ticked, then moved to the next slot, then cleared. (The 1 Group Mode clause is held by the
    // parts test on a window of its own.)
    void DriveAllocationPri2(const std::string& input)
    {
        const Cell next{cell_.row + 1, cell_.column};
        const std::string clear = Shown(next);
        if (Shown(cell_) == clear)
            Press(grid_, cell_, input);
        const std::string ticked = Shown(cell_);
        EXPECT_NE(ticked, clear) << "the slot did not take the PRI-2 channel";
        Press(grid_, next, input);
        EXPECT_EQ(Shown(next), ticked) << "the next slot did not take it";
        EXPECT_EQ(Shown(cell_), clear) << "the slot kept it";
        Press(grid_, next, input);
        EXPECT_EQ(Shown(next), clear) << "a second press did not clear it";
    }

    // The slot's cell shows the tick, no other slot's does, and a second press keeps it.
    void DriveHome(const std::string& input)
    {
        Press(grid_, cell_, input);
        const std::string ticked = Text();
        for (int row = grid_.FixedRows(); row < grid_.Rows(); ++row)
            if (row != cell_.row) {
                EXPECT_NE(grid_.TextMatrix(row, cell_.column), ticked)
                    << "row " << row << " holds the Home too";
            }
        Press(grid_, cell_, input);
        EXPECT_EQ(Text(), ticked) << "a second press cleared the Home";
    }

    // Whether a line of the section's Choices or Offered rows names the row's present state ("while the row's
    // Announce Type is not User: -") and leaves the cell at most one choice or as it is.
    bool RowLeavesNothingToPick() const
    {
        static const std::regex line(
            R"re(<li>(?:[^<]* )?while the row's (.+?) is (not )?([^:<]+?)(?:: ([^<]*))?</li>)re");
        static const std::regex values(R"re(, | or )re");
        for (const char* row : {"Choices", "Offered"}) {
            const auto found = section_.find(row);
            if (found == section_.end())
                continue;
            const std::string html = UnescapedHtml(found->second);
            for (auto it = std::sregex_iterator(html.begin(), html.end(), line); it != std::sregex_iterator();
                 ++it) {
                const std::smatch& said = *it;
                const int by = ColumnTitled(grid_, said[1].str());
                if (by < 0)
                    continue;
                const std::string named = said[3].str();
                const bool keptAsItIs = said[0].str().starts_with("<li>kept as it is");
                bool holds = false;
                for (auto value = std::sregex_token_iterator(named.begin(), named.end(), values, -1);
                     value != std::sregex_token_iterator(); ++value)
                    holds = holds || value->str() == TextOf(by);
                if (said[2].matched)
                    holds = !holds;
                const bool oneChoice = said[4].matched && said[4].str().find(", ") == std::string::npos;
                if (holds && (oneChoice || keptAsItIs))
                    return true;
            }
        }
        return false;
    }

    // A note of the Keys row: on the text it names, Enter opens no window.
    void DriveKeysNote(const std::string& clause)
    {
        static const std::regex shut(R"re(^the list opens only on .* \(not on (.+)\)$)re");
        std::smatch named;
        if (!std::regex_match(clause, named, shut)) {
            ADD_FAILURE() << "no check holds this Keys clause against the cell";
            return;
        }
        const std::string before = Text();
        ASSERT_TRUE(SpaceUntil([&](const std::string& text) { return text == named[1].str(); }));
        const int opened = windows_.Opened();
        Press(grid_, cell_, "Enter");
        CloseEditor(grid_);
        EXPECT_EQ(windows_.Opened(), opened) << "a window opened on " << named[1].str();
        SpaceUntil([&](const std::string& text) { return text == before; });
    }

    void DriveTypedClause(const std::string& clause)
    {
        static const std::regex samples(R"re(^(?:[A-Z0-9.]+ gives [^,]+)(?:, [A-Z0-9.]+ gives [^,]+)*$)re");
        static const std::regex tones(
            R"re(^C and any CTCSS tone of (\S+) to (\S+) Hz at 0\.1 Hz \(one beyond becomes the nearer end\), or D and any DCS code of (\S+) to (\S+) with N or I( \(B: either polarity\))?$)re");
        static const std::regex encodeTakes(
            R"re(^the encode tone takes the typed tone too \(a B code as N\)$)re");
        static const std::regex records(R"re(^the number of an LTR group record, 1 to ([0-9]+)$)re");
        static const std::regex transmitAt(
            R"re(^the TX frequency becomes the typed frequency( plus Default Split \(Miscellaneous\), kept to the band without a message of its own| too)$)re");
        std::smatch said;
        if (std::regex_match(clause, said, samples))
            return; // each sample is typed by the sweep's samples
        if (std::regex_match(clause, said, tones)) {
            DriveToneRange(said[1].str(), said[2].str(), said[3].str(), said[4].str(), said[5].matched);
        } else if (std::regex_match(clause, said, encodeTakes)) {
            const int encode = EncodeColumn();
            ASSERT_GE(encode, 0) << "no encode column";
            for (const auto& [typed, shown] : {std::pair("C100.5", "C-100.5"), std::pair("D023B", "D-023N"),
                                               std::pair("D047I", "D-047I")}) {
                TypeInto(cell_.column, typed);
                EXPECT_EQ(TextOf(encode), shown) << "typed " << typed;
            }
        } else if (std::regex_match(clause, said, transmitAt)) {
            DriveTransmitFollows(said[1].str() != " too");
        } else if (clause == "the List No. of a channel in use, " + ChannelRecordsInUseWords()) {
            DriveListTakes(true);
        } else if (clause == "a channel not in use, or beyond, is refused") {
            DriveListTakes(false);
        } else if (clause == "the List No. of a channel in use") {
            DriveAllocationList(0);
        } else if (clause == "0 gives channel 1, a number above Max CH (Hardware) the last channel") {
            DriveAllocationList(1);
        } else if (clause == "a channel not in use leaves the slot as it was, and an empty cell empties it") {
            DriveAllocationList(2);
        } else if (std::regex_match(clause, said, records)) {
            DriveRecordListTakes(std::stoi(said[1].str()));
        } else if (clause == "a number beyond is refused") {
            // Held with the range it follows.
        } else if (clause.starts_with("four digits") || clause.starts_with("for a Group call three") ||
                   clause.starts_with("an ID outside its call type's range")) {
            DriveCallId(clause);
        } else {
            ADD_FAILURE() << "no check holds this Typed clause against the cell";
        }
    }

    // A zone list slot's List: the number of a channel in use is taken; one not in use, and one beyond the
    // channels, leave the slot as it was.
    void DriveListTakes(bool inUse)
    {
        const Byte* image = image_;
        ASSERT_NE(image, nullptr);
        const std::string before = Text();
        if (inUse) {
            TypeInto(cell_.column, "1"); // the first channel, in use on every radio
            EXPECT_EQ(Text(), "1");
        } else {
            int unused = 1;
            while (unused < kChannelCount && IsChannelEmpty(unused, image) == 0)
                ++unused;
            ASSERT_LT(unused, kChannelCount) << "every channel is in use";
            for (const int channel : {unused, kChannelCount}) {
                TypeInto(cell_.column, std::to_string(channel + 1));
                EXPECT_EQ(Text(), "1") << "typed " << channel + 1;
            }
        }
        TypeInto(cell_.column, before);
    }

    // A Group Allocation List cell (`what`: 0 a channel in use, 1 the numbers beyond the channels, 2 a
    // channel out of use and an empty cell). The parts test makes channels 1, 2 and the last one in use, 3
    // not.
    void DriveAllocationList(int what)
    {
        const int last = ConventionalZoneChannelCount(image_);
        ASSERT_GT(last, 3);
        const std::string before = Text();
        if (what == 0) {
            TypeInto(cell_.column, "2");
            EXPECT_EQ(Text(), "2");
        } else if (what == 1) {
            TypeInto(cell_.column, "0");
            EXPECT_EQ(Text(), "1");
            TypeInto(cell_.column, "9999");
            EXPECT_EQ(Text(), std::to_string(last));
        } else {
            TypeInto(cell_.column, "2");
            TypeInto(cell_.column, "3");
            EXPECT_EQ(Text(), "2") << "a channel out of use was taken";
            GoTo(grid_, cell_);
            PressKeyOnFocus(Qt::Key_Return);
            PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
            PressKeyOnFocus(Qt::Key_Delete);
            PressKeyOnFocus(Qt::Key_Return);
            CloseEditor(grid_);
            EXPECT_EQ(Text(), "") << "an emptied cell kept its channel";
        }
        if (!before.empty())
            TypeInto(cell_.column, before);
    }

    // An LTR group zone list slot's List: any record's number up to the last is taken, one beyond refused.
    void DriveRecordListTakes(int last)
    {
        const std::string before = Text();
        for (const int record : {1, last}) {
            TypeInto(cell_.column, std::to_string(record));
            EXPECT_EQ(Text(), std::to_string(record));
        }
        TypeInto(cell_.column, std::to_string(last + 1));
        EXPECT_EQ(Text(), std::to_string(last)) << "typed " << last + 1;
        TypeInto(cell_.column, before);
    }

    // An MDC1200 call's ID: four digits are kept as typed; in a Group call three, after an E; an ID outside
    // the call type's range is kept in red.
    void DriveCallId(const std::string& clause)
    {
        const int type = ColumnTitled(grid_, "Call Type");
        ASSERT_GE(type, 0) << "no Call Type column";
        const auto typeIs = [&](const char* choice) {
            QApplication::clipboard()->setText(choice);
            GoTo(grid_, {cell_.row, type});
            PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(TextOf(type), choice);
        };
        // Read with another row selected: a selected cell shows the selection's colours.
        const auto red = [&] {
            GoTo(grid_, {cell_.row + 1, cell_.column});
            const QColor colour = FromGridColour(grid_.ShownForeColor(cell_.row, cell_.column));
            return colour.red() > 150 && colour.green() < 100 && colour.blue() < 100;
        };
        if (clause == "four digits") {
            typeIs("Individual");
            TypeInto(cell_.column, "12AB");
            EXPECT_EQ(Text(), "12AB");
            EXPECT_FALSE(red());
        } else if (clause == "for a Group call three, after the E the cell puts in front") {
            typeIs("Group");
            TypeInto(cell_.column, "123");
            EXPECT_EQ(Text(), "E123");
            typeIs("Individual");
        } else if (clause == "an ID outside its call type's range is kept and shown red") {
            typeIs("Individual");
            TypeInto(cell_.column, "F123");
            EXPECT_EQ(Text(), "F123");
            EXPECT_TRUE(red()) << "an ID outside 0001 to DFFF is not shown red";
            TypeInto(cell_.column, "0001");
        } else {
            ADD_FAILURE() << "no check holds this Typed clause against the cell";
        }
    }

    // Both ends of each range typed show as stated, and a tone one step beyond shows the nearer end.
    void DriveToneRange(const std::string& low, const std::string& high, const std::string& lowCode,
                        const std::string& highCode, bool either)
    {
        std::vector<std::pair<std::string, std::string>> cases = {
            {"C" + low, "C-" + low},
            {"C" + high, "C-" + high},
            {"C" + std::to_string(std::stod(low) - 0.1).substr(0, low.size()), "C-" + low},
            {"D" + lowCode + "N", "D-" + lowCode + "N"},
            {"D" + highCode + "I", "D-" + highCode + "I"},
        };
        if (either)
            cases.push_back({"D" + lowCode + "B", "D-" + lowCode + "B"});
        for (const auto& [typed, shown] : cases) {
            TypeInto(cell_.column, typed);
            EXPECT_EQ(Text(), shown) << "typed " << typed;
        }
    }

    // A receive frequency typed into the cell puts the row's transmit frequency where the clause says: on it,
    // or at the default split above it, kept to the band (the split is set for the check, so the two differ).
    // The typed frequency is one the cell did not show, so the cell stores it.
    void DriveTransmitFollows(bool atSplit)
    {
        const int transmit = ColumnTitled(grid_, "Frequency TX");
        ASSERT_GE(transmit, 0) << "no TX frequency column";
        Byte* image = image_;
        ASSERT_NE(image, nullptr);
        const int split = GetDefaultSplit(image);
        SetDefaultSplit(image, 1); // 0.1 MHz
        ASSERT_FALSE(Text().empty()) << "the row shows no receive frequency";
        const double before = std::stod(Text());
        for (const double typed : {before + 1.0, before - 1.0}) {
            char text[32];
            std::snprintf(text, sizeof text, "%.5f", typed);
            TypeInto(cell_.column, text);
            const double received = std::stod(Text());
            if (std::abs(received - before) < 1e-6)
                continue; // the band's edge: the other way
            const double expected = received + (atSplit ? 0.1 : 0.0);
            const double shown = std::stod(TextOf(transmit));
            EXPECT_TRUE(std::abs(shown - expected) < 1e-6 ||
                        (atSplit && shown > received && shown < expected))
                << "typed " << text << ", RX shows " << Text() << ", TX " << TextOf(transmit);
            break;
        }
        if (atSplit) {
            // Typed beyond the band: the receive side says so once; the transmit side, a split above it,
            // stops at the same edge without a word.
            int warnings = 0;
            MessageHook previous = SetMessageHook([&](int id, const std::string&, unsigned) {
                warnings += id == kOutOfFrequencyRangeMessage ? 1 : 0;
                return static_cast<int>(kIdOk);
            });
            TypeInto(cell_.column, "999");
            SetMessageHook(std::move(previous));
            EXPECT_EQ(TextOf(transmit), Text()) << "the transmit side left the band";
            EXPECT_EQ(warnings, 1);
        }
        SetDefaultSplit(image, split);
    }

    CVSFlexGrid& grid_;
    Cell cell_;
    const Section& section_;
    WindowCount& windows_;
    Byte* image_;
};

} // namespace grid_help_words
