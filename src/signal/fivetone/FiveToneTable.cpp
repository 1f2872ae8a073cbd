/*
 * Turns tone table cells into text, decides who may edit them and stores what was typed. Arrays of
 * getter and setter pairs, one entry per format, connect a grid column to its bytes in the image.
 * Reading and committing convert frequencies with the same scale word from the image, so a stored
 * tone reads back in its terms. The edit rules sit in one flat table, and the wording for the user
 * is derived by querying it, so the two cannot disagree.
 */
#include "signal/fivetone/FiveToneTable.h"

#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/ModelIdentification.h"
#include "image/ToneTableItems.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

struct PeriodPair {
    ItemGetter get;
    ItemSetter set;
};
struct TonePair {
    IndexedItemGetter get;
    IndexedItemSetter set;
};

// Each macro turns a row of an item list into one array element. The order of the list thus
// decides the format index, and it has to match the order of the grid columns.
#define RD_PERIOD_ROW(get, set, ...) PeriodPair{&get, &set},
#define RD_TONE_ROW(get, set, ...) TonePair{&get, &set},
constexpr PeriodPair kTonePeriods[] = {RD_FIVE_TONE_TONE_PERIODS(RD_PERIOD_ROW)};
constexpr PeriodPair kGapPeriods[] = {RD_FIVE_TONE_GAP_PERIODS(RD_PERIOD_ROW)};
constexpr TonePair kToneCounts[] = {RD_FIVE_TONE_TONE_COUNTS(RD_TONE_ROW)};
#undef RD_PERIOD_ROW
#undef RD_TONE_ROW

constexpr int kEditAll = 0;
constexpr int kEditPeriodsOnly = 2;
constexpr int kLastEditCode = 4;
constexpr int kCodesPerColumn = 15;
constexpr int kFixedFormats = 13; // ZVEI1 to NATEL; USER1 and USER2 are free

// Starts from all zeros, meaning everything is editable, and restricts the fixed formats at levels
// 0 and 1. For column index 0 and type 1, entries 3 and 4 become 2, while entry 5 (level 2) stays
// 0. The two user formats, from entry 195 on, stay 0 throughout.
constexpr std::array<std::uint8_t, 225> BuildEditRules()
{
    std::array<std::uint8_t, 225> rules{};
    for (int column = 0; column < kFixedFormats; ++column)
        for (int type = 0; type < 5; ++type) {
            rules[static_cast<std::size_t>(column * kCodesPerColumn + type * 3 + 0)] = kEditPeriodsOnly;
            rules[static_cast<std::size_t>(column * kCodesPerColumn + type * 3 + 1)] = kEditPeriodsOnly;
        }
    return rules;
}

// Grid column 0 holds the digit names, so the format index is one less. Callers reject columns
// below 1 first.
int Format(int column)
{
    return column - 1;
}

} // namespace

const std::array<std::uint8_t, 225> Tone5TableEditRules = BuildEditRules();

bool IsTone5TableCellEditable(int radioType, int accessLevel, int column, int gridRow)
{
    // These limits keep the index below inside the table: the largest is 14 x 15 + 4 x 3 + 2 =
    // 224, its last entry.
    if (column < 1 || column >= kTone5TableColumns || radioType < 0 || radioType > 4 || accessLevel < 0 ||
        accessLevel > 2)
        return false;
    const int code = Tone5TableEditRules[static_cast<std::size_t>((column - 1) * kCodesPerColumn +
                                                                  radioType * 3 + accessLevel)];
    if (code == kEditAll || code > kLastEditCode)
        return true;
    if (code == kEditPeriodsOnly)
        return gridRow == kTone5TonePeriodRow || gridRow == kTone5GapPeriodRow;
    return false;
}

bool IsTp40Offered(const Byte* image, int accessLevel)
{
    return accessLevel != kAccessNormal || IsAusFirmware(image);
}

std::string Tone5TableEditableWords(int gridRow)
{
    // For a tone digit row this gives "at the normal level and in Engineer Mode: USER1, USER2; in
    // Manufacture Mode: every format", then the TP40 remark. For a period row every cell is
    // editable, and the result is empty.
    constexpr const char* kLevelWords[] = {"at the normal level", "in Engineer Mode", "in Manufacture Mode"};
    // The formats each level edits (the codes are the same for every radio type), levels alike joined.
    std::vector<std::pair<std::string, std::string>> byFormats; // formats -> levels
    bool everyCell = true;
    for (int level = 0; level < 3; ++level) {
        std::string formats;
        int editable = 0;
        for (int column = 1; column < kTone5TableColumns; ++column)
            if (IsTone5TableCellEditable(0, level, column, gridRow)) {
                formats += (formats.empty() ? "" : ", ") + std::string(kTone5TableHeaders[column]);
                ++editable;
            }
        if (editable == kTone5TableColumns - 1)
            formats = "every format";
        else
            everyCell = false;
        // A level is compared with the one just before it, so equal levels are joined when they
        // are neighbours.
        if (!byFormats.empty() && byFormats.back().first == formats)
            byFormats.back().second += std::string(" and ") + kLevelWords[level];
        else
            byFormats.emplace_back(formats, kLevelWords[level]);
    }
    if (everyCell)
        return {};
    std::string words;
    for (const auto& [formats, levels] : byFormats)
        words += (words.empty() ? "" : "; ") + levels + ": " + formats;
    return words + "; the TP40 column shows at the normal level only " + AusFirmwareWords();
}

std::string Tone5TableCellText(const Byte* image, int gridRow, int column)
{
    if (column < 1 || column >= kTone5TableColumns || gridRow < 1 || gridRow >= kTone5TableRows)
        return {};
    const std::size_t format = static_cast<std::size_t>(Format(column));
    if (gridRow == kTone5TonePeriodRow)
        return std::to_string(kTonePeriods[format].get(image));
    if (gridRow == kTone5GapPeriodRow)
        return std::to_string(GapPeriodMs(kGapPeriods[format].get(image)));
    // Grid rows 1 to 16 map to tone indexes 0 to 15.
    const int count = kToneCounts[format].get(image, gridRow - 1);
    return std::to_string(ToneCountToHz(count, ReadToneWordScale(image)));
}

long long ParseLeadingInteger(const std::string& text)
{
    constexpr long long kCap = 1'000'000'000LL; // far above every limit, so capping changes no result
    long long value = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            break;
        // Capping at each digit keeps the product far within long long, and the result also fits
        // the int that a commit casts it to.
        value = std::min(kCap, value * 10 + (c - '0'));
    }
    return value;
}

bool IsWholeInteger(const std::string& text)
{
    // An empty text passes, as all_of holds for an empty range; a sign, space or decimal point
    // fails.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

const GridCellEntry& Tone5TableEntryOf(int gridRow)
{
    return gridRow == kTone5TonePeriodRow  ? kTone5TonePeriodEntry
           : gridRow == kTone5GapPeriodRow ? kTone5GapPeriodEntry
                                           : kTone5FrequencyEntry;
}

Tone5CommitResult CommitTone5TableCell(Byte* image, int gridRow, int column, const std::string& text)
{
    Tone5CommitResult result;
    if (column < 1 || column >= kTone5TableColumns || gridRow < 1 || gridRow >= kTone5TableRows)
        return result;
    const std::size_t format = static_cast<std::size_t>(Format(column));
    const long long value = ParseLeadingInteger(text);
    if (gridRow == kTone5TonePeriodRow || gridRow == kTone5GapPeriodRow) {
        long long gapMs = value;
        if (gridRow == kTone5TonePeriodRow) {
            // The gap is derived from the limited period, not from the typed number, so both
            // stored bytes agree.
            const int period = TonePeriodByte(static_cast<int>(value));
            kTonePeriods[format].set(image, period);
            kGapPeriods[format].set(image, GapPeriodForTonePeriod(period));
            result.gapPeriodChanged = true;
            return result;
        }
        kGapPeriods[format].set(image, GapPeriodByte(static_cast<int>(gapMs)));
        return result;
    }
    const int hz = ClampToneHz(static_cast<int>(value));
    const int word = HzToToneCount(hz, ReadToneWordScale(image));
    // The "not set" word also stands for 0 Hz, and a scale of 0 allows no conversion. Neither
    // counts as an overflow, so both are excluded here. The word is stored in any case.
    result.toneWordOverflow = word == kToneNotSet && hz != 0 && ReadToneWordScale(image) != 0;
    kToneCounts[format].set(image, gridRow - 1, word);
    return result;
}
