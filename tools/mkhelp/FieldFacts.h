#pragma once
// The facts the help states of each field and grid column, derived from its window's tables and what the
// window showed: its name, where it is, its choices and their conditions, its entry, range and step, its
// keys and unit, and where it is shown or enabled. Each comes as rows of the field's table.

#include "tools/mkhelp/ShownWindows.h"

#include <string>
#include <string_view>
#include <vector>

// One line of a field's table: what it tells (plain text) and its value (escaped).
struct SectionRow {
    std::string name;
    std::string valueHtml;
    bool operator==(const SectionRow&) const = default;
};
using SectionRows = std::vector<SectionRow>;

// Texts enter the page escaped, and as valid UTF-8 (a stray byte becomes the replacement character).
std::string Html(const std::string& text);
// A label without its mnemonic marks: "&RX Save Mode" -> "RX Save Mode", "A && B" -> "A & B".
std::string WithoutMnemonic(std::string_view text);
// A word that numbers one of a series: "3", "10(A)", "B".
bool IsIndexWord(std::string_view word);

const ControlRow* FindControl(const PageTables& tables, int controlId);
// The label nearest before the control on its line; "" when none.
std::string PrecedingLabel(const PageTables& tables, const ControlRow& control);
// What the help calls the control: its own text, else the label of its line (with its table's row and
// column), else its group box's title.
std::string ControlLabel(const PageTables& tables, const ControlRow& control);
// A control that holds a setting (not a label, box or button).
bool IsField(const ControlRow& row);
// " (hidden on KR-611 ...)", " (hidden at the normal access level)" where some radios or access levels hide
// the field, as its section says; "" where it, or another field of its label, is shown everywhere.
std::string NotShownPlaces(const PageTables& tables, const ControlRow& row);
// OK, Cancel and Help end or explain the dialog; they set nothing of a line they share.
bool IsDialogButton(const ControlRow& row);

// A control's facts: where it is, the button that sets it (where the section is a button's), its choices,
// its entry rules, its keys, its unit and availability.
SectionRows ControlFacts(const HelpWindow& window, const ControlRow& control, int group,
                         const std::string& button);
// A grid column's facts: the grid's window and what its cells take.
SectionRows GridColumnFacts(const HelpWindow& window, int gridId, int column);
// A grid part's facts: the grid's window, where the part lies and what its cells take.
SectionRows GridPartFacts(const HelpWindow& window, const GridHelpPart& part);
// The facts of a setting the window never shows.
SectionRows NotShownFacts(const HelpWindow& window);

// A control the window never shows: the form carries it hidden, or its restriction row hides it for every
// radio and access level, by its codes or by a rule that never shows it. The help lists it nowhere.
bool IsNeverShown(const PageTables& tables, const ControlRow& control);

// Each control of the windows whose restriction row hands it to its window's rule (codes 2 and 5) without
// the rule's gate (PageTables::ruleGates), which the help would leave unnamed: "Emergency 2119".
std::vector<std::string> ControlsWithoutGates(const HelpWindowIndex& windows);

// Each edit disabled for every radio and access level that does not say what it shows
// (PageTables::fieldShows), which the help would state as an entry nobody can type: "Marketing 2310".
std::vector<std::string> FieldsShowingUnnamed(const HelpWindowIndex& windows);

// Each grid column no key or click sets that names neither what it shows (GridColumn::shows) nor its
// choices, which the help could only call a value set elsewhere: "LTR Group DATA grid 1063 column 0".
std::vector<std::string> ColumnsShowingUnnamed(const HelpWindowIndex& windows);

// Each grid column whose restriction codes hand it to its grid's rule without the rule's gate
// (GridColumnRules::ruleGates), which the help would leave unnamed: "CH DATA grid 1063 column 2".
std::vector<std::string> ColumnsWithoutGates(const HelpWindowIndex& windows);

// Each grid column whose cells offer only some of their choices (GridColumn::choicesLimited) while neither
// its grid's rules (GridColumnRules::choiceVariants) nor the contexts the help read name a condition of
// them, which the help would leave unnamed: "CH DATA grid 1063 column 12".
std::vector<std::string> ColumnsWithUnnamedLimits(const HelpWindowIndex& windows);
