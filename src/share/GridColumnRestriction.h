#pragma once
// The restriction codes of grid columns: per column, one code for each radio type and access level. A column
// the table does not name has code 0. Each grid reads the codes its own way: some codes hide a column, some
// hand it to the grid's rule, the others show it; the grid declares that reading once beside its table, with
// what its rule decides in words, so that the grid hides its columns by it and the help states it.

#include "image/RadioImage.h"
#include "image/RuleGate.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// The codes of one column, by radio type x 3 + access level.
using ColumnRestrictionCodes = std::array<std::uint8_t, 15>;
struct GridColumnRestriction {
    int column;
    ColumnRestrictionCodes codes;
};

// The column's code for the image's radio type and the program's access level.
int FindColumnRestriction(std::span<const GridColumnRestriction> table, int column, const Byte* image);

// A set of codes, one bit each.
constexpr unsigned ColumnCodeSet(std::initializer_list<int> codes)
{
    unsigned set = 0;
    for (int code : codes)
        set |= 1u << code;
    return set;
}

enum class ColumnCodeEffect {
    Shown,  // the code leaves the column shown
    Hidden, // the code hides it
    Rule,   // the grid's rule decides
};

// A grid's column codes and how it reads them.
struct GridColumnRules {
    std::span<const GridColumnRestriction> restrictions;
    unsigned hidingCodes; // ColumnCodeSet
    unsigned ruleCodes;
    // What the grid's rule decides for the columns the codes hand it, in words; RuleGate::controlId is the
    // column. Read when asked (the words are built from the constants the rule tests).
    std::vector<RuleGate> (*ruleGates)() = nullptr;
    // What the window's own controls decide for columns whatever their codes (a set of columns a button
    // above the grid shows), in words; RuleGate::controlId is the column. Null: nothing.
    std::vector<RuleGate> (*windowGates)() = nullptr;
    // What the grid's rules make of a column's choices, by condition (what a condition withdraws, a cell shown
    // only while another holds a value); ChoiceVariant::controlId is the column. Null: nothing.
    std::vector<ChoiceVariant> (*choiceVariants)() = nullptr;
};

ColumnCodeEffect ColumnCodeEffectOf(const GridColumnRules& rules, int code);

// Whether the column shows for the image's radio type and the program's access level: by its code, or by
// the grid's rule where the code hands the column to it.
template <typename RuleShows>
bool IsGridColumnShown(const GridColumnRules& rules, int column, const Byte* image, RuleShows ruleShows)
{
    switch (ColumnCodeEffectOf(rules, FindColumnRestriction(rules.restrictions, column, image))) {
    case ColumnCodeEffect::Hidden:
        return false;
    case ColumnCodeEffect::Rule:
        return ruleShows(column);
    default:
        return true;
    }
}
