#pragma once
// What a help page states of a control, read as a person reads it: the choices of its Choices and Offered
// rows with the condition each is offered (or withheld) under, and the conditions of its Disabled and
// Hidden rows; and whether a condition holds where a sweep stands: the radio and access level, the image,
// the position of each setting a condition names, and the grid row the control is read in.

#include "image/ModelIdentification.h"
#include "image/RadioImage.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace help_sweep {

struct StatedChoice {
    std::string text;
    std::string condition; // "": wherever the control is shown
    bool withheld = false; // a "Not offered" line's: not offered where its condition holds
};

// The choices of a section's rows: its Choices row's items (each plain one stated wherever the control is
// shown, each "Offered <condition>: a, b" under its condition) and the lines of its Offered row.
std::vector<StatedChoice> StatedChoicesOfRows(const std::string& rows);

// The conditions listed in a section's row of that name ("Disabled", "Hidden").
std::vector<std::string> StatedLines(const std::string& rows, const std::string& rowName);

// The rows of the generated section a topic opens its page at; null where no section names it.
const std::string* RowsOfTopic(int topic);

// "a, b or c" -> {a, b, c}.
std::vector<std::string> Alternatives(const std::string& words);

struct Place {
    ModelCode model;
    const Byte* image;
    int accessLevel;
    // The choices picked in a window's gating combos, by their labels, and the item a sweep moved.
    std::map<std::string, std::string> picked = {};
    // The position of a setting the pages name in their conditions ("Max Group (Hardware)", "Decode LED
    // Mode", "the row's Call Type"); none for a name the sweep does not know there.
    std::function<std::optional<std::string>(const std::string& name)> positionOf = {};
    std::string rowName = {};    // the grid row a column's cell is read in
    std::string columnName = {}; // a grid part's column: the group it belongs to ("Group-3")
};

// Whether a condition a page states holds where the sweep is; fails the test on words it cannot read.
bool ConditionHolds(const std::string& condition, const Place& place);

// Whether the condition of a line of a Set row ("when X is set to a or b: c", "when X is set from d to a:
// c") holds where the sweep is, X having just been moved there from `movedFrom`.
bool SetConditionHolds(const std::string& line, const Place& place, const std::string& movedFrom);
// Whether a Set row's line holds so and names the choice the control now holds (or none).
bool SetLineHolds(const std::string& line, const Place& place, const std::string& choice,
                  const std::string& movedFrom);
// The choice a Set row's line names; "" for none.
std::string SetChoiceOf(const std::string& line);

// The choices a control offers where the sweep is, as its page states them: those stated under a
// condition that holds, without those withheld under one.
std::vector<std::string> ExpectedChoices(const std::vector<StatedChoice>& stated, const Place& place);

} // namespace help_sweep
