/*
 * Translates between the tone codes that grid entries hold and the frequency text their cells
 * show, and filters the keys typed into those cells. Both directions read a tone through
 * UserToneWord, so an unset tone shows as 0.0, and the text 0.0 can in turn find an unset tone.
 * Frequencies are compared as whole tenths of a hertz, not as text.
 */
#include "signal/twotone_dtmf/Tone2EntryCells.h"

#include "image/ToneTableItems.h"
#include "share/DecimalText.h"
#include "share/EditFieldRules.h"

#include <cstdint>
#include <cstdio>

namespace {

// Keys of the in-cell editor that are not characters.
constexpr int kTone2EntryCellsKeyBackspace = 8;
constexpr int kTone2EntryCellsKeyTab = 9;
constexpr int kTone2EntryCellsKeyEnter = 13;
constexpr int kTone2EntryCellsKeyEscape = 27;

// The frequency word of a user tone in 0.1 Hz; an unset tone counts as 0.
int UserToneWord(const Byte* image, int tone)
{
    const int word = Get2ToneTableFrequency(tone, image);
    return word == kToneNotSet ? 0 : word;
}

bool IsUserTone(int code)
{
    return code >= 0 && code < kToneCodeCount;
}

// A decimal text as a frequency word (0.1 Hz), rounded; nothing when the text is not one number alone.
std::optional<int> ParseFrequencyWord(const std::string& text)
{
    const std::optional<std::int64_t> tenths = ParseDecimal(text, 1);
    // A value equal to kToneNotSet passes but matches no tone, since UserToneWord turns that word
    // into 0.
    if (!tenths || *tenths > kToneNotSet)
        return std::nullopt;
    return static_cast<int>(*tenths);
}

} // namespace

std::string TwoToneUserToneText(const Byte* image, int tone)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", UserToneWord(image, tone) / 10.0);
    return text;
}

std::string TwoToneCodeCellText(const ST_DISPDATA* toneOptions, const Byte* image, int code)
{
    const int row = FindOptionIndex(toneOptions, code);
    // Row 0 is the "none" text, so a code shows a frequency only if it stands in a later row and
    // is also a user tone.
    if (row <= 0 || !IsUserTone(code))
        return toneOptions[0].text;
    return TwoToneUserToneText(image, code);
}

std::optional<int> FindTwoToneCodeByText(const ST_DISPDATA* toneOptions, const Byte* image,
                                         const std::string& text)
{
    if (text == toneOptions[0].text)
        return toneOptions[0].value;
    const std::optional<int> word = ParseFrequencyWord(text);
    if (!word)
        return std::nullopt;
    // Table order decides between tones of equal frequency: 330.5 becomes 3305, and the first row
    // whose tone holds 3305 wins.
    for (const ST_DISPDATA* row = toneOptions + 1; row->value != kOptionTableEnd; ++row)
        if (IsUserTone(row->value) && UserToneWord(image, row->value) == *word)
            return row->value;
    return std::nullopt;
}

int FilterEntryEditKey(bool isTag, int key)
{
    // Tested ahead of the tag rule, so that these keys reach the editor unchanged.
    if (key == kTone2EntryCellsKeyBackspace || key == kTone2EntryCellsKeyEnter ||
        key == kTone2EntryCellsKeyEscape)
        return key;
    if (key == kTone2EntryCellsKeyTab)
        return 0;
    return isTag ? TypedEntryKey(kTone2TagEntry, key) : key;
}
