#pragma once
// Stored 8-byte tags and the text a tag field must show for them under the rule of the case: Cyrillic radio
// letters, and erased memory (0xFF) under both rules. Plus the check that typed Cyrillic letters are stored
// as the Cyrillic rule's radio codes.

#include "share/TagCharRule.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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

} // namespace tag_text_cases
