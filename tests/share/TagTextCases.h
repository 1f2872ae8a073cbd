#pragma once
// Stored 8-byte tags and the text a tag field must show for them under the rule of the case: Cyrillic radio
// letters, and erased memory (0xFF) under both rules. Plus the check that typed Cyrillic letters are stored
// as the Cyrillic rule's radio codes, and the whole check of a place that shows and stores a tag.

#include "core/TagCharRule.h"
#include "share/ActiveTagCharRuleGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tag_text_cases {

struct StoredTagCase {
    const char* name;
    const MultiLangTagCharRule& rule;
    std::array<std::uint8_t, 8> stored;
    const char* shown;
};

inline const StoredTagCase kStoredTagCases[] = {
    {"cyrillic", GetCyrillicTagCharRule(), {0x80, 0x81, 'A', ' ', ' ', ' ', ' ', ' '}, "\u0410\u0411A     "},
    {"erased", GetDefaultTagCharRule(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "        "},
    {"erased cyrillic",
     GetCyrillicTagCharRule(),
     {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
     "        "},
};

// Typed under the Cyrillic rule: small YA and capital BE.
inline constexpr const char* kTypedCyrillicTag = "\u044F\u0411";

// The stored bytes of kTypedCyrillicTag: the radio codes of YA and BE, then a blank.
inline void ExpectTypedCyrillicTagStored(const std::uint8_t* field)
{
    EXPECT_EQ(field[0], 0xA0);
    EXPECT_EQ(field[1], 0x81);
    EXPECT_EQ(field[2], ' ');
}

// A place that shows and stores one 8-byte tag field, driven as a person does it.
struct TagPlace {
    const char* name;
    std::function<std::uint8_t*()> field;               // the field's first byte in the image
    std::function<std::string()> show;                  // (re)loads the place; the text it shows
    std::function<void(const std::string& text)> type;  // types the text key by key and confirms it
    std::function<void(const std::string& text)> paste; // pastes and confirms it; empty: no paste to check
};

// Every stored case shows its text; under the Cyrillic rule typed letters (small ones as capitals) and a
// pasted text are stored as its radio codes, and a paste with a character the rule lacks stores what typing
// it gives.
inline void ExpectTagPlaceShowsAndStoresTheRadioLetters(const TagPlace& place)
{
    SCOPED_TRACE(place.name);
    for (const StoredTagCase& c : kStoredTagCases) {
        SCOPED_TRACE(c.name);
        ActiveTagCharRuleGuard rule(c.rule);
        std::copy(c.stored.begin(), c.stored.end(), place.field());
        EXPECT_EQ(place.show(), c.shown);
    }
    ActiveTagCharRuleGuard cyrillic(GetCyrillicTagCharRule());
    place.type(kTypedCyrillicTag);
    ExpectTypedCyrillicTagStored(place.field());
    EXPECT_EQ(place.show(), "\u042F\u0411      ");

    if (!place.paste)
        return;
    place.paste("\u0416a");
    EXPECT_EQ(place.field()[0], 0x87); // ZHE
    EXPECT_EQ(place.field()[1], 'A');
    place.paste("\u0416!");
    EXPECT_EQ(place.field()[0], 0x87);
    EXPECT_EQ(place.field()[1], ' ');
    EXPECT_EQ(place.show(), "\u0416       ");
}

} // namespace tag_text_cases
