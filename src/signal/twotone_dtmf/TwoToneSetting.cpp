/*
 * Describes the controls of the 2-Tone settings form and how each is tied to the memory image.
 * Combo boxes and delays are bound by plain getter and setter pairs, while the user tones go
 * through their own load and save functions, because their text must be checked, limited and
 * turned into tenths of a hertz. The binding lists are built on first use and returned as views.
 * The restriction tables come from shared macros, so a control has the same codes in each of them.
 * Storing a tone writes only its frequency; the matching count words are derived in a separate
 * pass over the image.
 */
#include "signal/twotone_dtmf/TwoToneSetting.h"

#include "image/SharedOptionTables.h"
#include "image/ToneTableItems.h"
#include "image/TwoToneItems.h"
#include "share/DecimalText.h"
#include "share/EditFieldRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Tone limits in tenths of a hertz: 288.5 Hz and 3000.0 Hz.
constexpr int kMinToneTenths = 2885;
constexpr int kMaxToneTenths = 30000;
// Marks an unused tone in the frequency word, and in the count word a tone that has no count.
constexpr int kUnusedWord = 0xFFFF;
// 255 stored units of 10 ms.
constexpr int kMaxDelayMs = 2550;

// The delays exist once per image, so index and stride are both 0. Mind the argument order:
// GetFlashItem takes the index first, SetFlashItem takes it after the stride.
int GetLeadInDelay(const Byte* image)
{
    return GetFlashItem(0, kTwoToneLeadInDelay, image, 0);
}
int SetLeadInDelay(Byte* image, int value)
{
    return SetFlashItem(kTwoToneLeadInDelay, image, 0, 0, value);
}
int GetLeadOutDelay(const Byte* image)
{
    return GetFlashItem(0, kTwoToneLeadOutDelay, image, 0);
}
int SetLeadOutDelay(Byte* image, int value)
{
    return SetFlashItem(kTwoToneLeadOutDelay, image, 0, 0, value);
}

// Gives the tone index from 0. This relies on the tone controls having consecutive ids.
int ToneOfControl(int controlId)
{
    return controlId - kIdcTone2FirstTone;
}

void LoadTone(SettingsFrame& frame, const ControlBinding& row)
{
    const std::string text = TwoToneStoredToneText(frame.Image(), ToneOfControl(row.controlId));
    frame.ShowLoadedText(row.controlId, text);
}

// An untouched tone keeps its frequency word as stored.
void SaveTone(SettingsFrame& frame, const ControlBinding& row)
{
    if (!frame.IsEditToSave(row.controlId))
        return;
    // The text as typed is kept beside the corrected one, because both are needed below.
    const std::string text = frame.Control(row.controlId)->GetWindowText();
    // A refused text ends the save here, so the stored frequency stays as it was.
    const std::optional<std::string> left = TwoToneLeaveText(*row.edit, text);
    if (!left)
        return;
    // Converts the corrected text, not the typed one: 5000 in the field is stored as 30000 tenths.
    const int tenths = TwoToneTextToTenths(*left);
    // The lower limit of 0 keeps the -1 of an unreadable text from ever reaching the image.
    StoreTwoToneFrequency(frame.Image(), ToneOfControl(row.controlId), std::max(tenths, 0));
    // Remembers what the control really holds, which can differ from the limited text that was
    // stored.
    frame.RememberLoadedText(row.controlId, text);
}

// Takes the place of the getter, setter and scale that the other bindings carry.
constexpr BindingOverride kToneRule{&LoadTone, &SaveTone};

// Codes per radio type x access level.
constexpr std::uint8_t kTwoToneSettingFree[kRestrictionCodeCount] = {};
constexpr std::uint8_t kTwoToneSettingHidden[kRestrictionCodeCount] = {4, 4, 4, 4, 4, 4, 4, 4,
                                                                       4, 4, 4, 4, 4, 4, 4};
// The extra-section rows of the printed settings table.
constexpr std::uint8_t kSectionCodes[kRestrictionCodeCount] = {};

} // namespace

// Values are tenths of a percent: 5 is 0.5%, 40 is 4.0%.
ST_DISPDATA Tone2DecodePrecisionOptions[] = {
    {5, "0.5%", {}},  {10, "1.0%", {}}, {15, "1.5%", {}}, {20, "2.0%", {}}, {25, "2.5%", {}},
    {30, "3.0%", {}}, {35, "3.5%", {}}, {40, "4.0%", {}}, {-1, {}, {}},
};
// "Disable" is listed first but stored as 3, because 0 and 1 are taken by the two tones.
ST_DISPDATA Tone2GroupToneOptions[] = {
    {3, "Disable", {}}, {0, "1st Tone", {}}, {1, "2nd Tone", {}}, {-1, {}, {}}};
ST_DISPDATA Tone2GroupToneCodeOptions[] = {
    {0, "0", {}},  {1, "1", {}},  {2, "2", {}},  {3, "3", {}},  {4, "4", {}},  {5, "5", {}},
    {6, "6", {}},  {7, "7", {}},  {8, "8", {}},  {9, "9", {}},  {10, "A", {}}, {11, "B", {}},
    {12, "C", {}}, {13, "D", {}}, {14, "E", {}}, {15, "F", {}}, {-1, {}, {}},
};
// Sized for 15 intervals, "Endless" and the end row. The two tables below have 18 places each, for
// one special row, 16 numbered rows and the end row.
ST_DISPDATA Tone2BeepRepeatIntervalOptions[17];
ST_DISPDATA Tone2CallBeepLevelOptions[18];
ST_DISPDATA Tone2CallEncodeCodeOptions[18];

namespace {

// Returns a value only so that a constant can be initialised with it, which runs the function at
// start-up.
bool BuildNumberedTables()
{
    // Every even second from 2 to 30, then "Endless" (0) last.
    OptionRowWriter repeat(Tone2BeepRepeatIntervalOptions);
    // Here the stored value is the number of seconds itself, unlike the half seconds of the auto
    // reset time.
    for (int seconds = 2; seconds <= 30; seconds += 2)
        repeat.Row(seconds, std::to_string(seconds) + " sec");
    repeat.Row(0, "Endless").End();
    // "Normal" (255), then the levels 0-15; "Disable" (255), then encode entries 1-16.
    OptionRowWriter level(Tone2CallBeepLevelOptions);
    OptionRowWriter encode(Tone2CallEncodeCodeOptions);
    level.Row(255, "Normal");
    encode.Row(255, "Disable");
    // One loop serves both tables, but the labels differ: value 0 reads "0" as a level and "Enc-1"
    // as an encode entry.
    for (int n = 0; n < 16; ++n) {
        level.Row(n, std::to_string(n));
        encode.Row(n, "Enc-" + std::to_string(n + 1));
    }
    level.End();
    encode.End();
    return true;
}
// Must stay below the three arrays it fills, since initialisation within a source file follows
// their order.
[[maybe_unused]] const bool g_tablesBuilt = BuildNumberedTables();

} // namespace

// Limits are in milliseconds as typed, not in stored units. Four characters are enough for the
// highest value, 2550.
const EditFieldDescriptor Tone2DelayEditFields[2] = {
    {.controlId = kIdcTone2LeadInDelay,
     .maxLength = 4,
     .minValue = 0,
     .maxValue = kMaxDelayMs,
     .mode = kEditModeDecimal,
     .step = kTwoToneDelayStep},
    {.controlId = kIdcTone2LeadOutDelay,
     .maxLength = 4,
     .minValue = 0,
     .maxValue = kMaxDelayMs,
     .mode = kEditModeDecimal,
     .step = kTwoToneDelayStep},
};

// The limits are in hertz, so the tenths are divided by 10.0 to keep the half in 288.5. Six
// characters hold "3000.0". zeroMeansUnused lets 0 through although it lies below the minimum.
#define RD_TONE2_TONE_EDIT(i)                                                                                \
    {                                                                                                        \
        .controlId = kIdcTone2FirstTone + (i), .maxLength = 6, .minValue = kMinToneTenths / 10.0,            \
        .maxValue = kMaxToneTenths / 10.0, .mode = kEditModeDouble, .zeroMeansUnused = true                  \
    }
// Entry i belongs to control kIdcTone2FirstTone + i. The bindings keep pointers to these entries,
// so the array must outlive them.
const EditFieldDescriptor Tone2ToneEditFields[kTwoToneUserTones] = {
    RD_TONE2_TONE_EDIT(0),  RD_TONE2_TONE_EDIT(1),  RD_TONE2_TONE_EDIT(2),  RD_TONE2_TONE_EDIT(3),
    RD_TONE2_TONE_EDIT(4),  RD_TONE2_TONE_EDIT(5),  RD_TONE2_TONE_EDIT(6),  RD_TONE2_TONE_EDIT(7),
    RD_TONE2_TONE_EDIT(8),  RD_TONE2_TONE_EDIT(9),  RD_TONE2_TONE_EDIT(10), RD_TONE2_TONE_EDIT(11),
    RD_TONE2_TONE_EDIT(12), RD_TONE2_TONE_EDIT(13), RD_TONE2_TONE_EDIT(14), RD_TONE2_TONE_EDIT(15),
};
#undef RD_TONE2_TONE_EDIT

namespace {

// Explains in words what TwoToneLeaveText does with typed text. The figures repeat the tone
// limits, so a change to those limits or to that function has to be made here too.
std::string TwoToneTypedWords()
{
    return "a number beyond the range becomes the nearer bound (100 gives 288.5, 5000 gives 3000.0), a text "
           "that is no number (1.2.3) the lower one; a pasted text of other characters (1e10) is refused, "
           "and "
           "the tone shows as it was";
}

} // namespace

// The same limits as in the edit fields, built from the same constants, with a step of 0.1 Hz to
// match the stored tenths.
const GridCellEntry kTwoToneUserToneEntry{.mode = kEditModeDouble,
                                          .minValue = kMinToneTenths / 10.0,
                                          .maxValue = kMaxToneTenths / 10.0,
                                          .step = 0.1,
                                          .stepRoundsToNearest = true,
                                          .decimals = 1,
                                          .unit = "Hz",
                                          .noneText = "0, or the field left empty",
                                          .typedWords = &TwoToneTypedWords};

// Joins the two delay fields and the tone fields, in that order. The vector is static and never
// changed after it is built, so the returned view stays valid.
std::span<const EditFieldDescriptor> Tone2SettingEditFields()
{
    static const std::vector<EditFieldDescriptor> rows = [] {
        std::vector<EditFieldDescriptor> all(std::begin(Tone2DelayEditFields),
                                             std::end(Tone2DelayEditFields));
        all.insert(all.end(), std::begin(Tone2ToneEditFields), std::end(Tone2ToneEditFields));
        return all;
    }();
    return rows;
}

// Gives the controls whose value is picked from a list. Tone2SettingBindings starts with a copy of
// these rows, so a combo box added here appears there as well.
std::span<const ControlBinding> Tone2SettingComboBindings()
{
    // The five call keys take consecutive control ids from kIdcTone2Call1EncodeCode and share one
    // option table, but each has its own getter and setter.
    static const std::vector<ControlBinding> rows = [] {
        std::vector<ControlBinding> all = {
            {.controlId = kIdcTone2DecodePrecision,
             .options = Tone2DecodePrecisionOptions,
             .get = &Get2ToneDecodePrecision,
             .set = &Set2ToneDecodePrecision},
            {.controlId = kIdcTone2GroupTone,
             .options = Tone2GroupToneOptions,
             .get = &Get2ToneGroupTone,
             .set = &Set2ToneGroupTone},
            {.controlId = kIdcTone2GroupToneCode,
             .options = Tone2GroupToneCodeOptions,
             .get = &Get2ToneGroupToneCode,
             .set = &Set2ToneGroupToneCode},
            {.controlId = kIdcTone2BeepRepeatInterval,
             .options = Tone2BeepRepeatIntervalOptions,
             .get = &Get2ToneBeepRepeatInterval,
             .set = &Set2ToneBeepRepeatInterval},
            {.controlId = kIdcTone2CallBeepLevel,
             .options = Tone2CallBeepLevelOptions,
             .get = &Get2ToneCallBeepLevel,
             .set = &Set2ToneCallBeepLevel},
            {.controlId = kIdcTone2Call1EncodeCode,
             .options = Tone2CallEncodeCodeOptions,
             .get = &Get2ToneCall1EncodeCode,
             .set = &Set2ToneCall1EncodeCode},
            {.controlId = kIdcTone2Call1EncodeCode + 1,
             .options = Tone2CallEncodeCodeOptions,
             .get = &Get2ToneCall2EncodeCode,
             .set = &Set2ToneCall2EncodeCode},
            {.controlId = kIdcTone2Call1EncodeCode + 2,
             .options = Tone2CallEncodeCodeOptions,
             .get = &Get2ToneCall3EncodeCode,
             .set = &Set2ToneCall3EncodeCode},
            {.controlId = kIdcTone2Call1EncodeCode + 3,
             .options = Tone2CallEncodeCodeOptions,
             .get = &Get2ToneCall4EncodeCode,
             .set = &Set2ToneCall4EncodeCode},
            {.controlId = kIdcTone2Call1EncodeCode + 4,
             .options = Tone2CallEncodeCodeOptions,
             .get = &Get2ToneCall5EncodeCode,
             .set = &Set2ToneCall5EncodeCode},
        };
        return all;
    }();
    return rows;
}

// The full list: combo boxes first, then the two delays, then one row per user tone.
std::span<const ControlBinding> Tone2SettingBindings()
{
    static const std::vector<ControlBinding> rows = [] {
        const std::span<const ControlBinding> combos = Tone2SettingComboBindings();
        std::vector<ControlBinding> all(combos.begin(), combos.end());
        // With the scale of 10, a typed 250 is stored as 25. A typed 255 also gives 25 and so
        // reads back as 250.
        const ControlBinding delays[] = {
            // Delays: typed in ms, stored in units of 10 ms (integer division).
            {.controlId = kIdcTone2LeadInDelay,
             .edit = &Tone2DelayEditFields[0],
             .get = &GetLeadInDelay,
             .set = &SetLeadInDelay,
             .scale = kTwoToneDelayStep},
            {.controlId = kIdcTone2LeadOutDelay,
             .edit = &Tone2DelayEditFields[1],
             .get = &GetLeadOutDelay,
             .set = &SetLeadOutDelay,
             .scale = kTwoToneDelayStep},
        };
        all.insert(all.end(), std::begin(delays), std::end(delays));
        // The loop variable must be a reference: .edit keeps the address of the array entry, and
        // the address of a copy would be invalid after each pass.
        for (const EditFieldDescriptor& tone : Tone2ToneEditFields)
            all.push_back({.controlId = tone.controlId,
                           .edit = &tone,
                           .format = kTwoToneToneFormat,
                           .override = &kToneRule});
        return all;
    }();
    return rows;
}

// Makes two rows with the same codes, 0 in the middle for the label and 1 for the control. Each
// row brings its own trailing comma, so these macros are written one after another without
// separators.
#define RD_TONE2_PAIR(label, control, codes) {label, 0, codes}, {control, 1, codes},
#define RD_TONE2_TONE_ROWS(i)                                                                                \
    RD_TONE2_PAIR(kIdcTone2FirstToneLabel + (i), kIdcTone2FirstTone + (i), kTwoToneSettingFree)
// The two delays have a third row each, for the unit text beside the field, with the same codes as
// the field.
#define RD_TONE2_SETTING_ROWS                                                                                \
    RD_TONE2_PAIR(kIdcTone2DecodePrecisionLabel, kIdcTone2DecodePrecision, kTwoToneSettingFree)              \
    RD_TONE2_PAIR(kIdcTone2GroupToneLabel, kIdcTone2GroupTone, kTwoToneSettingHidden)                        \
    RD_TONE2_PAIR(kIdcTone2GroupToneCodeLabel, kIdcTone2GroupToneCode, kTwoToneSettingHidden)                \
    RD_TONE2_PAIR(kIdcTone2LeadInDelayLabel, kIdcTone2LeadInDelay,                                           \
                  kTwoToneSettingFree){kIdcTone2LeadInDelayUnit, 1, kTwoToneSettingFree},                    \
        RD_TONE2_PAIR(kIdcTone2LeadOutDelayLabel, kIdcTone2LeadOutDelay,                                     \
                      kTwoToneSettingFree){kIdcTone2LeadOutDelayUnit, 1, kTwoToneSettingFree},               \
        RD_TONE2_PAIR(kIdcTone2BeepRepeatIntervalLabel, kIdcTone2BeepRepeatInterval, kTwoToneSettingFree)    \
            RD_TONE2_PAIR(kIdcTone2CallBeepLevelLabel, kIdcTone2CallBeepLevel, kTwoToneSettingFree)
// Label ids and control ids both run consecutively from call 1, so the same offset is added to
// each.
#define RD_TONE2_CALL_KEY_ROWS                                                                               \
    RD_TONE2_PAIR(kIdcTone2Call1EncodeCodeLabel, kIdcTone2Call1EncodeCode, kTwoToneSettingFree)              \
    RD_TONE2_PAIR(kIdcTone2Call1EncodeCodeLabel + 1, kIdcTone2Call1EncodeCode + 1, kTwoToneSettingFree)      \
    RD_TONE2_PAIR(kIdcTone2Call1EncodeCodeLabel + 2, kIdcTone2Call1EncodeCode + 2, kTwoToneSettingFree)      \
    RD_TONE2_PAIR(kIdcTone2Call1EncodeCodeLabel + 3, kIdcTone2Call1EncodeCode + 3, kTwoToneSettingFree)      \
    RD_TONE2_PAIR(kIdcTone2Call1EncodeCodeLabel + 4, kIdcTone2Call1EncodeCode + 4, kTwoToneSettingFree)
#define RD_TONE2_ALL_TONE_ROWS                                                                               \
    RD_TONE2_TONE_ROWS(0)                                                                                    \
    RD_TONE2_TONE_ROWS(1)                                                                                    \
    RD_TONE2_TONE_ROWS(2)                                                                                    \
    RD_TONE2_TONE_ROWS(3)                                                                                    \
    RD_TONE2_TONE_ROWS(4)                                                                                    \
    RD_TONE2_TONE_ROWS(5)                                                                                    \
    RD_TONE2_TONE_ROWS(6)                                                                                    \
    RD_TONE2_TONE_ROWS(7)                                                                                    \
    RD_TONE2_TONE_ROWS(8)                                                                                    \
    RD_TONE2_TONE_ROWS(9) RD_TONE2_TONE_ROWS(10) RD_TONE2_TONE_ROWS(11) RD_TONE2_TONE_ROWS(12)               \
        RD_TONE2_TONE_ROWS(13) RD_TONE2_TONE_ROWS(14) RD_TONE2_TONE_ROWS(15)

// Covers the whole form. Like the tables below it closes with a kRestrictionTableEnd row, which
// has to stay last because the table carries no count.
const RestrictionEntry Tone2SettingRestrictionTable[] = {
    RD_TONE2_SETTING_ROWS RD_TONE2_CALL_KEY_ROWS RD_TONE2_ALL_TONE_ROWS{kRestrictionTableEnd, 0, nullptr},
};
// Only the general settings, followed by two section rows with the id -2; call keys and tones have
// tables of their own below.
const RestrictionEntry Tone2SettingPrintTable[] = {
    RD_TONE2_SETTING_ROWS{-2, 0, kSectionCodes},
    {-2, 0, kSectionCodes},
    {kRestrictionTableEnd, 0, nullptr},
};
const RestrictionEntry Tone2SettingCallKeyTable[] = {
    RD_TONE2_CALL_KEY_ROWS{kRestrictionTableEnd, 0, nullptr}};
const RestrictionEntry Tone2SettingToneTable[] = {RD_TONE2_ALL_TONE_ROWS{kRestrictionTableEnd, 0, nullptr}};

#undef RD_TONE2_PAIR
#undef RD_TONE2_TONE_ROWS
#undef RD_TONE2_SETTING_ROWS
#undef RD_TONE2_CALL_KEY_ROWS
#undef RD_TONE2_ALL_TONE_ROWS

// Only the low four bits count, so any value gives a digit: 10 gives 'A', 16 wraps round to '0'
// and 255 gives 'F'.
char TwoToneCodeChar(int tone)
{
    return "0123456789ABCDEF"[tone & 0x0F];
}

namespace {

// Removes blanks at both ends, but not tabs or blanks inside the text.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    // A text of blanks only must be caught before substr, which throws on a start position of
    // npos. For " 12 " the first and last positions are 1 and 2, so the length is 2 - 1 + 1 = 2.
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// Has three kinds of result: 0 for an empty field, -1 for a text that is no number or is negative,
// and otherwise the frequency in tenths, so "288.5" gives 2885.
int TwoToneTextToTenths(const std::string& text)
{
    const std::string number = Trimmed(text);
    if (number.empty())
        return 0;
    const std::optional<std::int64_t> tenths = ParseDecimal(number, 1);
    if (!tenths || *tenths < 0)
        return -1;
    // Capped while still 64 bits wide, so a very long number stays a large positive one that the
    // caller can limit.
    return static_cast<int>(std::min<std::int64_t>(*tenths, 0x7FFFFFFF));
}

std::string TwoToneFrequencyText(int frequencyWord)
{
    // An unused tone is shown as 0, the same value that a user types to clear it.
    const int tenths = frequencyWord == kUnusedWord ? 0 : frequencyWord;
    // Dividing by 10.0 keeps the tenth: 2885 gives 288.5, where integer division would lose the
    // .5.
    return FormatEditDouble(kTwoToneToneFormat, tenths / 10.0);
}

std::string TwoToneStoredToneText(const Byte* image, int tone)
{
    return TwoToneFrequencyText(Get2ToneTableFrequency(tone, image));
}

// Decides what a tone field holds once it is left: nothing for a refused text, the text itself for
// an unused tone, or else the frequency brought within the limits and written in the standard
// format.
std::optional<std::string> TwoToneLeaveText(const EditFieldDescriptor& row, const std::string& text)
{
    // This test looks at what was typed and must come first. TwoToneTextToTenths gives -1 for
    // every unreadable text, so it could not tell a refused one from one that becomes the lower
    // limit.
    if (!ReadTypedDecimal(Trimmed(text), 1))
        return std::nullopt;
    const int tenths = TwoToneTextToTenths(text);
    // Returned unchanged, so an empty field stays empty and does not turn into a formatted zero.
    if (tenths == 0 && row.zeroMeansUnused)
        return text;
    // The limits are kept in hertz as doubles. Rounding, not truncating, makes sure that 288.5
    // comes back as 2885 and not one less.
    const int low = static_cast<int>(std::lround(row.minValue * 10));
    const int high = static_cast<int>(std::lround(row.maxValue * 10));
    // The -1 of a text that is no number gives the lower limit, as does any frequency below it:
    // 100 is 1000 tenths and becomes 2885.
    return TwoToneFrequencyText(tenths < 0 ? low : std::clamp(tenths, low, high));
}

// Writes the frequency word alone. The tone's count word still belongs to the old frequency until
// DeriveTwoToneToneWords is run.
void StoreTwoToneFrequency(Byte* image, int tone, int tenthsHz)
{
    SetJoinedItem(kTwoToneUserToneFrequency, image, TwoToneFrequencyWord(tenthsHz), tone, kToneCountStride);
}

// Works out every tone's count word from its stored frequency and the scale in the image, so it
// has to run after the frequencies are stored. Returns the indexes, from 0, of the tones that have
// a frequency but no usable count.
std::vector<int> DeriveTwoToneToneWords(Byte* image)
{
    const int scale = ReadToneWordScale(image);
    std::vector<int> unfit;
    for (int tone = 0; tone < kTwoToneUserTones; ++tone) {
        const int word = Get2ToneTableFrequency(tone, image);
        // Both the unused mark and a stored 0 count as no frequency.
        const int tenths = word == kUnusedWord ? 0 : word;
        const int count = TwoToneToneCount(tenths, scale);
        // Written for unused tones too, so no count of an earlier frequency is left behind.
        SetJoinedItem(kTwoToneUserToneCount, image, count, tone, kToneCountStride);
        // An unused tone is not reported, since it has no frequency that could fail to fit.
        if (tenths != 0 && count == kUnusedWord)
            unfit.push_back(tone);
    }
    return unfit;
}
