// The help's grid columns the other way round: what a column's section states its cells take is driven into a
// real cell of the grid, in its shown and active window of the window tour. Each stated choice pasted into
// the cell shows there (where the section says the row or the radio offers only some, a choice the cell does
// not offer leaves it as it was, and the cell shows a stated one); each stated bound typed into the cell's
// editor, opened by the key the section names, is kept, a number one step beyond either bound is not; a
// number between two stated steps becomes the step the section says; each typed sample the section gives
// shows as it says, and Space steps through the texts its Keys row names. No section leaves out what its
// cells take.

#include "GridHelpWords.h"
#include "WindowTour.h"

#include "channel/ChannelDATA.h"
#include "channel/ui/CHSetupANI.h"
#include "channel/ui/ChannelSetting_LTRGrp.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "help/HelpTopicRows.h"
#include "platform/ui/ModalRun.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"
#include "support/AccessLevelGuard.h"
#include "support/ActiveWindow.h"
#include "support/GridSweep.h"
#include "support/HelpPageFiles.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace grid_help_sweep {

using grid_sweep::Cell;
using grid_sweep::GoTo;
using grid_sweep::GridKey;

// A grid of the tour, the form its column topics name (the System editors name theirs by the editor), a
// data row whose cells take edits, and the cell whose Space takes that row into use first, where rows not
// in use take none.
struct HelpedGrid {
    const char* name;
    const char* stop;
    GridKey key;
    int topicForm;
    int row;
    Cell inUse = {};
    int accessLevel = kAccessManufacture; // the level the window is opened at, the tour's own
    // A zone list's slot takes a member first: the text typed into its List cell.
    const char* member = nullptr;
};

// The tour's document has no channel in use: Space on List No. takes one.
const std::vector<HelpedGrid>& HelpedGrids()
{
    static const std::vector<HelpedGrid> grids = {
        {"CH DATA", "MainWindow", {134, 1063}, 134, 2, {2, 0}},
        {"LTR Group DATA", "MainWindow", {172, 1063}, 172, 2},
        {"LTR RF DATA", "MainWindow", {173, 1063}, 173, 2, {2, 0}},
        {"Zone list", "MainWindow", {140, 1013}, 140, 2, {}, kAccessManufacture, "1"},
        {"LTR group zone list", "MainWindow", {174, 1013}, 174, 2, {}, kAccessManufacture, "1"},
        {"LTR RF zone list", "MainWindow", {175, 1013}, 175, 2, {}, kAccessManufacture, "1"},
        {"Expert scan grid", "ScanSetting", {600, 1013}, 600, 2},
        // Vote, and what it fixes, are offered in Engineer Mode, not at the normal level.
        {"Expert scan grid in Engineer Mode", "ScanSetting", {600, 1013}, 600, 2, {}, kAccessEngineer},
        {"Expert scan grid at the normal level", "ScanSetting", {600, 1013}, 600, 2, {}, kAccessNormal},
        {"MDC1200 System", "MDC1200System", {614, 1013}, 614, 3},
        {"MDC1200 Call", "MDC1200Call", {615, 1013}, 615, 2},
        {"Selectable Tone", "SelectableTone", {413, 1013}, 413, 2},
        {"2-Tone System", "TwoToneSystem", {167, 1013}, 404, 3},
        {"2-Tone Encode", "TwoToneSystem", {168, 1014}, 404, 3},
        {"2-Tone Decode", "TwoToneSystem", {169, 1015}, 404, 3},
        {"5-Tone System", "FiveToneSystem", {625, 1013}, 406, 3},
        {"5-Tone Encode", "FiveToneSystem", {626, 1014}, 406, 3},
        {"5-Tone Decode", "FiveToneSystem", {627, 1015}, 406, 3},
        {"Universal ID list", "UniversalIdList", {640, 1013}, 640, 2},
    };
    return grids;
}

void PrintTo(const HelpedGrid& grid, std::ostream* out)
{
    *out << grid.name;
}

// ---- What a section states -------------------------------------------------------------------------------

using grid_help_words::Section;
using grid_help_words::SectionOf;

// A number a cell or a section shows: the leading decimal (or hexadecimal) number of the text, a unit after
// it aside.
std::optional<double> LeadingNumber(const std::string& text, bool hex)
{
    static const std::regex decimal(R"re(^\s*(-?[0-9]+(?:\.[0-9]+)?)(?:\s.*)?$)re");
    static const std::regex hexadecimal(R"re(^\s*([0-9A-Fa-f]+)(?:\s.*)?$)re");
    std::smatch number;
    if (!std::regex_match(text, number, hex ? hexadecimal : decimal))
        return std::nullopt;
    return hex ? static_cast<double>(std::stol(number[1].str(), nullptr, 16)) : std::stod(number[1].str());
}

// A number written as the section writes its bounds: the decimals, or the digits of a hexadecimal bound.
std::string Written(double value, const std::string& like, bool hex)
{
    std::ostringstream out;
    if (hex) {
        out << std::uppercase << std::hex << static_cast<long>(value);
        std::string digits = out.str();
        return std::string(like.size() > digits.size() ? like.size() - digits.size() : 0, '0') + digits;
    }
    const std::size_t point = like.find('.');
    out.setf(std::ios::fixed);
    out.precision(point == std::string::npos ? 0 : static_cast<int>(like.size() - point - 1));
    out << value;
    return out.str();
}

// ---- Driving a cell ---------------------------------------------------------------------------------------

class CellDriver {
public:
    // `opens`: the key that opens the cell's editor, as the section's Keys row names it.
    CellDriver(CVSFlexGrid& grid, Cell cell, Qt::Key opens) : grid_(grid), cell_(cell), opens_(opens) {}

    std::string Text() const { return grid_.TextMatrix(cell_.row, cell_.column); }

    // The text on the clipboard pasted into the cell with Ctrl+V.
    void Paste(const std::string& text)
    {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        GoTo(grid_, cell_);
        PressKeyOnFocus(Qt::Key_V, Qt::ControlModifier);
    }

    // The text typed over the editor's own with Enter, which ends the edit; a refused edit is dropped.
    // False when no editor opened.
    bool Type(const std::string& text)
    {
        GoTo(grid_, cell_);
        PressKeyOnFocus(opens_);
        if (grid_.EditWindow() == 0)
            return false;
        PressKeyOnFocus(Qt::Key_A, Qt::ControlModifier);
        PressKeyOnFocus(Qt::Key_Delete);
        TypeOnFocus(text);
        PressKeyOnFocus(Qt::Key_Return);
        if (grid_.EditWindow() != 0)
            PressKeyOnFocus(Qt::Key_Escape);
        return true;
    }

private:
    CVSFlexGrid& grid_;
    Cell cell_;
    Qt::Key opens_;
};

// The key the section's Keys row says opens the cell's editor: Enter unless only Space does.
Qt::Key EditorKeyOf(const Section& section)
{
    static const std::regex opens(R"re((?:^|; )([^:;]*): open its editor)re");
    std::smatch inputs;
    const auto keys = section.find("Keys");
    if (keys == section.end() || !std::regex_search(keys->second, inputs, opens))
        return Qt::Key_Return;
    return inputs[1].str().find("Enter") == std::string::npos &&
                   inputs[1].str().find("Space") != std::string::npos
               ? Qt::Key_Space
               : Qt::Key_Return;
}

// The stated range and step of a typed cell, driven through its editor.
void DriveRange(CellDriver& cell, const Section& section)
{
    static const std::regex range(R"re(^(\S+) to (\S+)$)re");
    std::smatch bounds;
    const auto stated = section.find("Range");
    if (stated == section.end() || !std::regex_match(stated->second, bounds, range))
        return;
    const bool hex =
        section.count("Entry") != 0 && section.at("Entry").find("hexadecimal") != std::string::npos;
    const std::string lowText = bounds[1].str();
    const std::string highText = bounds[2].str();
    const double low = *LeadingNumber(lowText, hex);
    const double high = *LeadingNumber(highText, hex);
    const std::string none = section.count("Not used") != 0 ? UnescapedHtml(section.at("Not used")) : "";
    for (const std::string& bound : {lowText, highText}) {
        ASSERT_TRUE(cell.Type(bound)) << "no editor opened";
        EXPECT_EQ(LeadingNumber(cell.Text(), hex), LeadingNumber(bound, hex))
            << bound << " became " << cell.Text();
    }
    const std::size_t point = lowText.find('.');
    const double unit =
        hex || point == std::string::npos ? 1 : std::pow(10.0, -double(lowText.size() - point - 1));
    for (const double beyond : {low - unit, high + unit}) {
        if (beyond < 0)
            continue; // a typed cell takes no sign
        cell.Type(Written(beyond, lowText, hex));
        const std::optional<double> kept = LeadingNumber(cell.Text(), hex);
        EXPECT_TRUE(!kept ? cell.Text() == none || !none.empty() || cell.Text().empty()
                          : *kept >= low - 1e-9 && *kept <= high + 1e-9)
            << Written(beyond, lowText, hex) << " was kept as " << cell.Text();
    }
    // A page that says which small numbers leave the cell unset: 0 and one of them show its unset text.
    static const std::regex unsetBelow(R"re(^(.*) \(0, or a number (under|nearer 0 than) (\S+)\)$)re");
    if (std::smatch unset; std::regex_match(none, unset, unsetBelow)) {
        const double bound = *LeadingNumber(unset[3].str(), hex);
        const double small = unset[2].str() == "under" ? bound - unit : bound * 0.4;
        for (const std::string& typed : {std::string("0"), Written(small, lowText, hex)}) {
            cell.Type(typed);
            EXPECT_EQ(cell.Text(), unset[1].str()) << typed;
        }
    }
    static const std::regex stepOf(
        R"re(^([0-9.]+): a number between two steps becomes the (nearer one|one nearer 0)$)re");
    std::smatch step;
    if (section.count("Step") == 0 || !std::regex_match(section.at("Step"), step, stepOf))
        return;
    const double size = std::stod(step[1].str());
    const bool nearest = step[2].str() == "nearer one";
    // Two thirds of a step above a step inside the range: the nearer step is the next one, the one nearer 0
    // this one.
    const double multiple = std::floor(high / size + 1e-9) * size - size;
    const double typed = multiple + 2 * size / 3;
    const double expected = nearest ? std::round(typed / size) * size : multiple;
    cell.Type(Written(typed, highText.find('.') == std::string::npos ? highText + ".00" : highText, false));
    const std::optional<double> kept = LeadingNumber(cell.Text(), false);
    EXPECT_TRUE(kept && std::abs(*kept - expected) < 1e-6)
        << Written(typed, highText + ".00", false) << " became " << cell.Text() << ", step " << size;
}

// Each stated choice pasted into the cell shows there. Where the row or the radio offers only some (or
// `anyOf` lists the choices of every condition), the cell shows one of those (or, while the row leaves it
// out, its stated "not used" text or nothing) whatever is pasted, and takes at least one.
void DrivePlainChoices(CellDriver& cell, const Section& section, const std::vector<std::string>& stated,
                       std::vector<std::string> anyOf = {})
{
    // A cell whose row enables it only under a condition shows its "not used" text while the row does not.
    const auto enabled = section.find("Enabled");
    const auto disabled = section.find("Disabled");
    const bool limited =
        !anyOf.empty() || section.count("Offered") != 0 ||
        (enabled != section.end() && enabled->second.starts_with("while the row")) ||
        (disabled != section.end() && disabled->second.find("the row's") != std::string::npos);
    if (anyOf.empty())
        anyOf = stated;
    const std::string none = section.count("Not used") != 0 ? UnescapedHtml(section.at("Not used")) : "";
    if (limited)
        anyOf.push_back(none);
    int taken = 0;
    for (const std::string& choice : stated) {
        cell.Paste(choice);
        taken += cell.Text() == choice ? 1 : 0;
        if (limited)
            EXPECT_NE(std::find(anyOf.begin(), anyOf.end(), cell.Text()), anyOf.end())
                << choice << " became " << cell.Text() << ", no stated choice";
        else
            EXPECT_EQ(cell.Text(), choice) << "the stated choice was not taken";
    }
    // A cell the row leaves out takes none; one in a state of another condition shows that one's choice.
    const bool showsStated = limited && std::find(anyOf.begin(), anyOf.end(), cell.Text()) != anyOf.end() &&
                             anyOf.size() > stated.size() + 1;
    EXPECT_TRUE(stated.empty() || taken > 0 || (limited && cell.Text() == none) || showsStated)
        << "no stated choice was taken; the cell shows " << cell.Text();
}

// A Choices line that states the choices under a condition: "while the row's Scan Type is Vote: Disable".
struct ConditionedChoices {
    std::string condition;
    std::vector<std::string> choices;
};

std::vector<ConditionedChoices> ConditionedLinesOf(const std::string& html)
{
    std::vector<ConditionedChoices> lines;
    static const std::regex item(R"re(<li>([^<]*)</li>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), item); it != std::sregex_iterator(); ++it) {
        const std::string text = UnescapedHtml((*it)[1].str());
        if (const std::size_t colon = text.find(": "); colon != std::string::npos)
            lines.push_back({text.substr(0, colon), StatedChoicesOf(text.substr(colon + 2)).texts});
    }
    return lines;
}

using grid_help_words::ColumnTitled;

// The sections of the grid's columns, by column.
using SectionOfColumn = std::function<Section(int column)>;

// Puts the row's cell into the choice: pasted, or where a paste does not give it and its section says Space
// steps it, stepped as a person steps it. False when the cell never shows it (the radio or the access level
// offers it not).
bool SetRowCell(CVSFlexGrid& grid, Cell cell, const std::string& choice, const SectionOfColumn& sectionOf)
{
    CellDriver driver(grid, cell, Qt::Key_Return);
    driver.Paste(choice);
    static const std::regex steps(R"re(Space[^:;]*: step)re");
    const Section section = sectionOf(cell.column);
    const auto keys = section.find("Keys");
    if (keys == section.end() || !std::regex_search(keys->second, steps))
        return driver.Text() == choice;
    for (int press = 0; press < 16 && driver.Text() != choice; ++press) {
        GoTo(grid, cell);
        PressKeyOnFocus(Qt::Key_Space);
    }
    return driver.Text() == choice;
}

// Whether a condition names only access levels ("in Engineer Mode and in Manufacture Mode"), and whether it
// names the program's.
struct LevelCondition {
    bool levelsOnly;
    bool holds;
};

LevelCondition LevelConditionOf(std::string condition)
{
    constexpr const char* kLevelWords[] = {"at the normal access level", "in Engineer Mode",
                                           "in Manufacture Mode"};
    bool holds = false;
    for (int level = 0; level < static_cast<int>(std::size(kLevelWords)); ++level)
        if (const std::size_t at = condition.find(kLevelWords[level]); at != std::string::npos) {
            holds = holds || level == g_accessLevel;
            condition.erase(at, std::string(kLevelWords[level]).size());
        }
    static const std::regex joints(R"re(^(?: and )*$)re");
    return {std::regex_match(condition, joints), holds};
}

// Each line that states the choices while another cell of the row holds a value: with the row's cell put
// into that value, each choice of the line pasted into the cell shows there. The row's cell is put back.
// A line of access levels is driven at the program's level. A line whose value the row cannot take here,
// or whose condition is the radio's, is not driven: its choices are returned.
std::vector<std::string> DriveConditionedChoices(CVSFlexGrid& grid, Cell cell,
                                                 const std::vector<ConditionedChoices>& lines,
                                                 const SectionOfColumn& sectionOf)
{
    // "while the row's Scan Type is Scan or Vote", and where it adds no condition of the radio's, "and in the
    // Grp SC row" or "which fixes the cell".
    static const std::regex rowCondition(
        R"re(^while the row's (.+?) is (.+?)(?:, and in the [^,]+ row|, which fixes the cell)?$)re");
    static const std::regex radioClause(R"re(, (?:with|on|where|unless) | \()re");
    static const std::regex firstValue(R"re(^(.+?)(?:, | or |$))re");
    std::vector<std::string> undriven;
    for (const ConditionedChoices& line : lines) {
        // A line of the program's access level: its choices, each taken; the cell is put back.
        if (const LevelCondition level = LevelConditionOf(line.condition); level.levelsOnly) {
            if (!level.holds) {
                undriven.insert(undriven.end(), line.choices.begin(), line.choices.end());
                continue;
            }
            SCOPED_TRACE(line.condition);
            const std::string before = grid.TextMatrix(cell.row, cell.column);
            CellDriver driver(grid, cell, Qt::Key_Return);
            for (const std::string& choice : line.choices) {
                driver.Paste(choice);
                EXPECT_EQ(driver.Text(), choice) << "no stated choice " << choice << " at this access level";
            }
            if (!before.empty())
                SetRowCell(grid, cell, before, sectionOf);
            continue;
        }
        std::smatch named;
        std::string value;
        int by = -1;
        if (std::regex_match(line.condition, named, rowCondition) &&
            !std::regex_search(named[2].first, named[2].second, radioClause)) {
            by = ColumnTitled(grid, named[1].str());
            EXPECT_GE(by, 0) << "no column " << named[1].str() << " for " << line.condition;
            const std::string values = named[2].str();
            if (std::smatch first; std::regex_search(values, first, firstValue))
                value = first[1].str();
        }
        const Cell byCell{cell.row, by};
        const std::string before = by >= 0 ? grid.TextMatrix(cell.row, by) : std::string();
        if (by < 0 || !SetRowCell(grid, byCell, value, sectionOf)) {
            undriven.insert(undriven.end(), line.choices.begin(), line.choices.end());
            continue;
        }
        SCOPED_TRACE(line.condition);
        CellDriver driver(grid, cell, Qt::Key_Return);
        for (const std::string& choice : line.choices) {
            driver.Paste(choice);
            EXPECT_EQ(driver.Text(), choice) << "the row offers no stated choice " << choice;
        }
        SetRowCell(grid, byCell, before, sectionOf);
    }
    return undriven;
}

// The section's choices driven into the cell: those it states by condition in the row's state each names
// (the others as one of the conditions' choices), and a plain list as it stands.
void DriveChoices(CVSFlexGrid& grid, Cell cell, const Section& section, const SectionOfColumn& sectionOf)
{
    const auto stated = section.find("Choices");
    if (stated == section.end())
        return;
    CellDriver driver(grid, cell, Qt::Key_Return);
    const std::vector<ConditionedChoices> lines = ConditionedLinesOf(stated->second);
    if (lines.empty()) {
        DrivePlainChoices(driver, section, StatedChoicesOf(stated->second).texts);
        return;
    }
    const std::vector<std::string> undriven = DriveConditionedChoices(grid, cell, lines, sectionOf);
    std::vector<std::string> anyOf;
    for (const ConditionedChoices& line : lines)
        anyOf.insert(anyOf.end(), line.choices.begin(), line.choices.end());
    if (!undriven.empty())
        DrivePlainChoices(driver, section, undriven, anyOf);
}

// The texts a list of the section names, "a, b and c".
std::vector<std::string> NamedTexts(std::string list)
{
    std::vector<std::string> texts;
    static const std::regex separator(R"re(, | and )re");
    for (auto it = std::sregex_token_iterator(list.begin(), list.end(), separator, -1);
         it != std::sregex_token_iterator(); ++it)
        if (!it->str().empty())
            texts.push_back(UnescapedHtml(it->str()));
    return texts;
}

// Each sample the section's Typed row gives ("C300 gives C-254.1"), typed into the cell as a person types
// it (the first key opens the editor), shows as the section says.
void DriveTypedSamples(CVSFlexGrid& grid, Cell cell, const Section& section)
{
    const auto typed = section.find("Typed");
    if (typed == section.end())
        return;
    static const std::regex sample(R"re(([A-Z0-9.]+) gives ([^,;]+))re");
    const std::string& row = typed->second;
    for (auto it = std::sregex_iterator(row.begin(), row.end(), sample); it != std::sregex_iterator(); ++it) {
        GoTo(grid, cell);
        TypeOnFocus((*it)[1].str());
        PressKeyOnFocus(Qt::Key_Return);
        if (grid.EditWindow() != 0)
            PressKeyOnFocus(Qt::Key_Escape);
        EXPECT_EQ(grid.TextMatrix(cell.row, cell.column), UnescapedHtml((*it)[2].str()))
            << "typed " << (*it)[1].str();
    }
}

// Where the section's Keys row says Space steps the cell through texts ("Space: step its tone kind through
// ------, C-67.0 and D-023N in turn"), Space shows each of them in that order, from wherever it stands.
void DriveSpaceSteps(CVSFlexGrid& grid, Cell cell, const Section& section)
{
    const auto keys = section.find("Keys");
    static const std::regex steps(R"re(Space[^:;]*: [^;]* through ([^;]*?) in turn)re");
    std::smatch named;
    if (keys == section.end() || !std::regex_search(keys->second, named, steps))
        return;
    const std::vector<std::string> texts = NamedTexts(named[1].str());
    ASSERT_FALSE(texts.empty());
    std::vector<std::string> shown;
    for (std::size_t press = 0; press < 2 * texts.size(); ++press) {
        GoTo(grid, cell);
        PressKeyOnFocus(Qt::Key_Space);
        shown.push_back(grid.TextMatrix(cell.row, cell.column));
    }
    // The stated texts follow each other, once round from the first of them the presses met.
    const auto first = std::find(shown.begin(), shown.end(), texts.front());
    ASSERT_NE(first, shown.end()) << "Space never showed " << texts.front();
    ASSERT_GE(static_cast<std::size_t>(shown.end() - first), texts.size());
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(texts.size())), texts);
}

const TourStop* FindTourStop(const std::vector<TourStop>& stops, const std::string& name)
{
    for (const TourStop& stop : stops)
        if (stop.name == name)
            return &stop;
    return nullptr;
}

// A row whose channel is not in use takes its List No. only, as the section of every other column says:
// Enter, Space and a double click on its cells open no editor and change nothing.
void RowNotInUseTakesOnlyItsListNo(CVSFlexGrid& grid, const HelpedGrid& helped)
{
    const int row = helped.inUse.row;
    for (int column = 0; column < grid.Cols(); ++column) {
        const Section section = SectionOf(MakeTextId(column, helped.topicForm, helped.key.control));
        if (column == helped.inUse.column || section.empty() || grid.ColHidden(column))
            continue;
        SCOPED_TRACE(std::string(helped.name) + ", column " + std::to_string(column) + " of a row not in use");
        const auto enabled = section.find("Enabled");
        EXPECT_TRUE(enabled != section.end() &&
                    UnescapedHtml(enabled->second).find("a row whose channel is not in use takes only its "
                                                        "List No.") != std::string::npos)
            << "the section does not say the row takes nothing";
        const std::string before = grid.TextMatrix(row, column);
        const auto opensNothing = [&](const char* what, const std::function<void()>& act) {
            act();
            EXPECT_EQ(grid.EditWindow(), 0) << what << " opened an editor";
            if (grid.EditWindow() != 0)
                PressKeyOnFocus(Qt::Key_Escape);
        };
        GoTo(grid, {row, column});
        opensNothing("Enter", [] { PressKeyOnFocus(Qt::Key_Return); });
        opensNothing("Space", [] { PressKeyOnFocus(Qt::Key_Space); });
        opensNothing("a double click", [&] { grid_sweep::DoubleClickCell(grid, {row, column}); });
        EXPECT_EQ(grid.TextMatrix(row, column), before);
    }
}

class GridHelpSweep : public testing::TestWithParam<HelpedGrid> {};

TEST_P(GridHelpSweep, EachColumnTakesWhatItsHelpStates)
{
    const HelpedGrid& helped = GetParam();
    const std::vector<TourStop> stops = TourStops();
    const TourStop* stop = FindTourStop(stops, helped.stop);
    ASSERT_NE(stop, nullptr);
    TourWorld world;
    AccessLevelGuard level(helped.accessLevel);
    // A choice that asks for more opens its window (TRAX's DCS the sub-audio picker, MDC the ANI setting):
    // it is cancelled.
    int answered = 0;
    const auto cancel = [&answered](const ModalRequest&) {
        ++answered;
        return static_cast<int>(kIdCancel);
    };
    grid_help_words::WindowCount windows(answered);
    ScopedModalResponder picker(ModalKind::Dialog, kPopupDialogId, cancel);
    ScopedModalResponder ani(ModalKind::Dialog, CCHSetupANI::kDialogId, cancel);
    // A cell refuses an LTR ID beyond the range with a message.
    ScopedModalResponder refusal(ModalKind::Message, CChannelSetting_LTRGrp::kIdRangeMessage,
                                 [](const ModalRequest&) { return static_cast<int>(kIdOk); });
    int columns = 0;
    stop->run([&](const std::string&, QWidget& window) {
        for (CVSFlexGrid* grid : grid_sweep::ShownGrids(window)) {
            if (columns != 0 || grid_sweep::KeyOf(*grid) != helped.key)
                continue;
            ASSERT_TRUE(ShowActive(*grid->window()));
            if (helped.inUse.Given()) {
                RowNotInUseTakesOnlyItsListNo(*grid, helped);
                GoTo(*grid, helped.inUse);
                PressKeyOnFocus(Qt::Key_Space);
            }
            if (helped.member != nullptr) {
                // The tour's document has no channel in use: the first is taken into use for the member.
                ChannelDATA(CurrentDocumentImage(), 0).SetPresent(true);
                CellDriver(*grid, {helped.row, 1}, Qt::Key_Return).Type(helped.member);
                ASSERT_EQ(grid->TextMatrix(helped.row, 1), helped.member) << "the slot took no member";
            }
            for (int column = 1; column < grid->Cols(); ++column) {
                const Section section = SectionOf(MakeTextId(column, helped.topicForm, helped.key.control));
                if (section.empty() || grid->ColHidden(column))
                    continue;
                SCOPED_TRACE(std::string(helped.name) + ", column " + std::to_string(column));
                ++columns;
                EXPECT_TRUE(section.count("Entry") != 0 || section.count("Shows") != 0)
                    << "the section says nothing of what the cell takes";
                CellDriver cell(*grid, {helped.row, column}, EditorKeyOf(section));
                DriveChoices(*grid, {helped.row, column}, section, [&](int other) {
                    return SectionOf(MakeTextId(other, helped.topicForm, helped.key.control));
                });
                DriveRange(cell, section);
                DriveSpaceSteps(*grid, {helped.row, column}, section);
                DriveTypedSamples(*grid, {helped.row, column}, section);
            }
            // The words beside each column, once every column took what it states (stepping a cell changes
            // what the row's other cells offer).
            for (int column = 0; column < grid->Cols(); ++column) {
                const Section section = SectionOf(MakeTextId(column, helped.topicForm, helped.key.control));
                if (section.empty() || grid->ColHidden(column))
                    continue;
                SCOPED_TRACE(std::string(helped.name) + ", the words of column " + std::to_string(column));
                grid_help_words::WordsDriver words(*grid, {helped.row, column}, section, windows);
                words.DriveKeys();
                words.DriveTyped();
                words.DriveShows();
            }
        }
    });
    EXPECT_GT(columns, 0) << helped.name << " was not shown, or no column of it has a section";
}

std::string HelpedGridName(const testing::TestParamInfo<HelpedGrid>& info)
{
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Grids, GridHelpSweep, testing::ValuesIn(HelpedGrids()), &HelpedGridName);

} // namespace grid_help_sweep
