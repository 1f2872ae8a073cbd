#pragma once
// The hexadecimal codes of the encode and decode entries: a digit count and up to eight 4-bit digits. A
// code text is one to eight hexadecimal digits, digit 1 first; the empty text is "no code".

#include "image/ItemAccessors.h"
#include "share/EditFieldRules.h"
#include "share/GridColumn.h"

#include <optional>
#include <string>

constexpr int kFiveToneCodeTextMax = 8;

enum class CodeTextError { kNone, kNotHex, kTooLong };
CodeTextError CheckFiveToneCodeText(const std::string& text);

// The eight digit setters and the count item of one kind of record.
struct FiveToneCodeItems {
    const IndexedItemSetter (&digits)[kFiveToneCodeTextMax];
    const FlashItemDescriptor& count;
};
const FiveToneCodeItems& EncodeCodeItems();
const FiveToneCodeItems& DecodeCodeItems();

// Stores a checked text: its length as the count and its digits in order; digits past the length keep
// what they hold. A text that fails the check stores nothing and returns false.
bool StoreFiveToneCode(const FiveToneCodeItems& items, Byte* image, int record, const std::string& text);
// A typed key in a code editor: hexadecimal digits pass (upper-cased), editing keys pass, others are 0.
int FilterFiveToneCodeKey(int key);

// What the encode and decode grids' Code and TAG cells take; their key filters read it.
inline constexpr GridCellEntry kFiveToneCodeEntry{
    .mode = kEditModeHex, .noneText = "", .typedKey = &FilterFiveToneCodeKey};
inline constexpr GridCellEntry kFiveToneTagEntry{.mode = kEditModeTag, .typedKey = &FilterTagKey};
