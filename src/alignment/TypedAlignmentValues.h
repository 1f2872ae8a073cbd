#pragma once
// Alignment values the operator types in rather than tunes live: the VOX, external AF and MSK levels and the
// six LTR deviations. Each lives in the EEPROM part of the alignment block, has a factory value on flash
// page 0x50 and a range from 0; the pages show both beside an edit for the new value and, on OK, store the
// typed values and write the EEPROM alignment block to the radio.

#include "image/ItemAccessors.h"

#include <array>
#include <optional>
#include <span>
#include <string>

struct TypedAlignmentItem {
    ItemGetter current; // the EEPROM alignment block's value
    ItemSetter store;   // clears the item's whole byte and writes the value bits
    ItemGetter factory; // the factory value (flash page 0x50)
    int maximum;        // the range is 0 to maximum
};

// A level of the VOX page: its index (0 VOX ON level, 2 Ext AF output level, 3 TX MSK level), the page's
// caption and label, and the item.
struct VoxLevel {
    int index;
    const char* caption;
    const char* label;
    TypedAlignmentItem item;
};
// Null for an index without a level.
const VoxLevel* FindVoxLevel(int index);

// The LTR deviation rows: Wide (H), (M), (L), then Narrow (H), (M), (L).
constexpr int kLtrDeviationRows = 6;
std::span<const TypedAlignmentItem, kLtrDeviationRows> LtrDeviationItems();

// The texts of one column of the LTR page: each value as a number, or all empty when every value is the
// range's top, as an erased block reads.
std::array<std::string, kLtrDeviationRows> LtrColumnTexts(const std::array<int, kLtrDeviationRows>& values);

// The value a "New" text stands for: none for an empty text (the item keeps its value), else the number
// the text starts with, brought into the item's range; none for a text that no typed value holds.
std::optional<int> TypedValueOf(const TypedAlignmentItem& item, const std::string& text);

// OK of a typed-value page: stores each item's typed value (texts[i] for items[i]; empty ones are skipped),
// updates the EEPROM alignment checksum and writes the EEPROM alignment block on the session's link. The
// write reports its own result; the return says whether it went through.
bool StoreTypedAlignmentValues(Byte* image, std::span<const TypedAlignmentItem> items,
                               std::span<const std::string> texts);
