/*
 * Moves the DTMF dialing settings and ten dial memories between a radio image and the page's
 * controls. Each memory's code and TAG edits share an index into a table of image accessors, and
 * override pairs use it to convert between stored bytes and shown text. The combos go through
 * plain getters and setters, except that the pause code merges a flag and a code into one value.
 * Restriction tables mark the memory rows for a rule, and the rule's own method then decides which
 * edits stay enabled, while a list of gates describes the same decision as data.
 */
#include "signal/twotone_dtmf/DtmfDialing.h"

#include "core/DialogControls.h"
#include "core/NVTagString.h"
#include "image/DtmfItems.h"
#include "image/FlashTagItems.h"
#include "image/ModelIdentification.h"
#include "share/CodePage.h"
#include "share/DtmfCode.h"

#include <array>
#include <string>

namespace {

// The image accessors of one memory, gathered so that the four load and save functions can serve
// all ten memories by index.
struct MemoryItems {
    int (*getCode)(const Byte*, Byte*);
    int (*setCode)(Byte*, const Byte*);
    TagItemGetter getTag;
    TagItemSetter setTag;
};
// The number is pasted into the function names, so it must be a literal: RD_DTMF_MEMORY(3) names
// GetDtmfCode3 and GetDtmfCode3Tag. A loop variable would not work here.
#define RD_DTMF_MEMORY(n)                                                                                    \
    {                                                                                                        \
        &GetDtmfCode##n, &SetDtmfCode##n, &GetDtmfCode##n##Tag, &SetDtmfCode##n##Tag                         \
    }
// The position is the zero-based index carried by the binding rows, so memory 1 must stay first;
// reordering would load and save the wrong memory.
const MemoryItems kMemories[kDtmfMemories] = {
    RD_DTMF_MEMORY(1), RD_DTMF_MEMORY(2), RD_DTMF_MEMORY(3), RD_DTMF_MEMORY(4), RD_DTMF_MEMORY(5),
    RD_DTMF_MEMORY(6), RD_DTMF_MEMORY(7), RD_DTMF_MEMORY(8), RD_DTMF_MEMORY(9), RD_DTMF_MEMORY(10),
};
#undef RD_DTMF_MEMORY

void DtmfDialingLoadCode(SettingsFrame& frame, const ControlBinding& row)
{
    std::array<Byte, kDtmfCodeSize> code{};
    // The binding row's index must lie in 0 to kDtmfMemories - 1, because it is used without a
    // check. DtmfDialingBindings sets it from its loop counter.
    kMemories[row.index].getCode(frame.Image(), code.data());
    frame.ShowLoadedText(row.controlId, UnpackDtmfCode(code));
}

// An untouched code keeps its bytes; a changed one is packed (more than 15 digits pack as an empty code).
void DtmfDialingSaveCode(SettingsFrame& frame, const ControlBinding& row)
{
    if (!frame.IsEditToSave(row.controlId))
        return;
    std::array<Byte, kDtmfCodeSize> code{};
    PackDtmfCode(frame.Control(row.controlId)->GetWindowText(), code);
    kMemories[row.index].setCode(frame.Image(), code.data());
}

// Reads at most kDtmfTagLength characters of the TAG and converts them from the radio's text
// coding to UTF-8 for the edit. SaveTag makes the opposite conversion.
void LoadTag(SettingsFrame& frame, const ControlBinding& row)
{
    const std::string text = TagTextToUtf8(
        NVTagString::FromText(kMemories[row.index].getTag(frame.Image()), kDtmfTagLength).GetText());
    frame.ShowLoadedText(row.controlId, text);
}

void SaveTag(SettingsFrame& frame, const ControlBinding& row)
{
    // On a radio without a display the edit holds a blank put there by ApplyEnableRule, not the
    // TAG, so this test also stands between that blank and the stored text.
    if (frame.IsEditToSave(row.controlId))
        kMemories[row.index].setTag(frame.Image(),
                                    TagTextFromUtf8(frame.Control(row.controlId)->GetWindowText()));
}

constexpr BindingOverride kDtmfDialingCodeRule{&DtmfDialingLoadCode, &DtmfDialingSaveCode};
constexpr BindingOverride kDtmfDialingTagRule{&LoadTag, &SaveTag};

constexpr std::uint8_t kDtmfDialingFree[kRestrictionCodeCount] = {};
// All entries are written out because a shorter list would be filled up with 0, not with 2, if
// kRestrictionCodeCount grew.
constexpr std::uint8_t kDtmfDialingByRule[kRestrictionCodeCount] = {2, 2, 2, 2, 2, 2, 2, 2,
                                                                    2, 2, 2, 2, 2, 2, 2};
constexpr std::uint8_t kDtmfDialingHeadingCodes[kRestrictionCodeCount] = {};

} // namespace

// Memories 1 to 9 have consecutive label ids and memory 10 stands apart: memory 3 gives 2008 + 3 -
// 1 = 2010, while memory 10 gives 2019 rather than 2017. The argument counts from 1, unlike the
// index in the binding rows.
int DtmfMemoryLabel(int memory)
{
    return memory == kDtmfMemories ? kIdcDtmfTenthMemoryLabel : kIdcDtmfFirstMemoryLabel + memory - 1;
}

ST_DISPDATA DtmfKeypadOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
ST_DISPDATA DtmfSideToneOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
// The values 0 to 15 are the digit codes, with the letters from 10 and the two signs last. The
// disable value 255 lies outside that range, so it cannot be mistaken for a digit.
ST_DISPDATA DTMFPauseCodeOptions[] = {
    {kDtmfPauseCodeDisable, "Disable", {}},
    {0, "0", {}},
    {1, "1", {}},
    {2, "2", {}},
    {3, "3", {}},
    {4, "4", {}},
    {5, "5", {}},
    {6, "6", {}},
    {7, "7", {}},
    {8, "8", {}},
    {9, "9", {}},
    {10, "A", {}},
    {11, "B", {}},
    {12, "C", {}},
    {13, "D", {}},
    {14, "*", {}},
    {15, "#", {}},
    {-1, {}, {}},
};
// Values are tenths of a second in steps of 5, so 35 shows as 3.5 sec.
ST_DISPDATA DTMFPauseTimeOptions[] = {
    {0, "", {}},         {5, "0.5 sec", {}},  {10, "1.0 sec", {}}, {15, "1.5 sec", {}}, {20, "2.0 sec", {}},
    {25, "2.5 sec", {}}, {30, "3.0 sec", {}}, {35, "3.5 sec", {}}, {40, "4.0 sec", {}}, {45, "4.5 sec", {}},
    {50, "5.0 sec", {}}, {55, "5.5 sec", {}}, {60, "6.0 sec", {}}, {65, "6.5 sec", {}}, {70, "7.0 sec", {}},
    {75, "7.5 sec", {}}, {-1, {}, {}},
};
// The value counts steps of 50 ms, so 2 stands for 100 ms and 10 for 500 ms.
ST_DISPDATA DtmfDelayTimeOptions[] = {
    {1, "50 mS", {}}, {2, "100 mS", {}}, {6, "300 mS", {}}, {10, "500 mS", {}}, {-1, {}, {}},
};
ST_DISPDATA DtmfSpeedOptions[] = {
    {25, "25 mS (20dgt)", {}},  {33, "33 mS (15dgt)", {}},  {50, "50 mS (10dgt)", {}},
    {66, "66 mS (7.5dgt)", {}}, {100, "100 mS (5dgt)", {}}, {-1, {}, {}},
};

#define RD_DTMF_CODE_EDIT(n)                                                                                 \
    {                                                                                                        \
        kIdcDtmfFirstCode + (n)-1, kDtmfMaxDigits, 0, 0, kEditModeDtmf, 0                                    \
    }
#define RD_DTMF_TAG_EDIT(n)                                                                                  \
    {                                                                                                        \
        kIdcDtmfFirstTag + (n)-1, kDtmfTagLength, 0, 0, kEditModeTag, 0                                      \
    }
// The ten code edits come first and the ten TAG edits after them. DtmfDialingBindings relies on
// this split when it adds kDtmfMemories to reach a TAG's descriptor.
const EditFieldDescriptor DtmfDialingEditFields[2 * kDtmfMemories] = {
    RD_DTMF_CODE_EDIT(1), RD_DTMF_CODE_EDIT(2),  RD_DTMF_CODE_EDIT(3), RD_DTMF_CODE_EDIT(4),
    RD_DTMF_CODE_EDIT(5), RD_DTMF_CODE_EDIT(6),  RD_DTMF_CODE_EDIT(7), RD_DTMF_CODE_EDIT(8),
    RD_DTMF_CODE_EDIT(9), RD_DTMF_CODE_EDIT(10), RD_DTMF_TAG_EDIT(1),  RD_DTMF_TAG_EDIT(2),
    RD_DTMF_TAG_EDIT(3),  RD_DTMF_TAG_EDIT(4),   RD_DTMF_TAG_EDIT(5),  RD_DTMF_TAG_EDIT(6),
    RD_DTMF_TAG_EDIT(7),  RD_DTMF_TAG_EDIT(8),   RD_DTMF_TAG_EDIT(9),  RD_DTMF_TAG_EDIT(10),
};
#undef RD_DTMF_CODE_EDIT
#undef RD_DTMF_TAG_EDIT

std::span<const ControlBinding> DtmfDialingBindings()
{
    // The list is built on the first call and then kept, because the returned span points into the
    // vector's storage. Changing the vector later could leave earlier spans dangling.
    static const std::vector<ControlBinding> rows = [] {
        std::vector<ControlBinding> all;
        for (int memory = 0; memory < kDtmfMemories; ++memory) {
            // For memory index 2 this takes the TAG control 2318 + 2 = 2320 and descriptor 10 + 2
            // = 12; the code row below takes control 2310 and descriptor 2.
            all.push_back({.controlId = kIdcDtmfFirstTag + memory,
                           .edit = &DtmfDialingEditFields[kDtmfMemories + memory],
                           .index = memory,
                           .override = &kDtmfDialingTagRule});
            all.push_back({.controlId = kIdcDtmfFirstCode + memory,
                           .edit = &DtmfDialingEditFields[memory],
                           .index = memory,
                           .override = &kDtmfDialingCodeRule});
        }
        // These rows need no override, since one getter and one setter cover each value. The pause
        // code fits too, because its accessors below hide the separate flag.
        const ControlBinding combos[] = {
            {.controlId = kIdcDtmfKeypad,
             .options = DtmfKeypadOptions,
             .get = &GetDtmfKeypad,
             .set = &SetDtmfKeypad},
            {.controlId = kIdcDtmfSideTone,
             .options = DtmfSideToneOptions,
             .get = &GetDtmfSideToneMonitor,
             .set = &SetDtmfSideToneMonitor},
            {.controlId = kIdcDtmfPauseCode,
             .options = DTMFPauseCodeOptions,
             .get = &GetDtmfPauseCodeSetting,
             .set = &SetDtmfPauseCodeSetting},
            // Looked up among the rows the combo offers for the pause code (the page registers them).
            {.controlId = kIdcDtmfPauseTime,
             .options = DTMFPauseTimeOptions,
             .get = &GetDtmfPauseTime,
             .set = &SetDtmfPauseTime},
            {.controlId = kIdcDtmfDelayTime,
             .options = DtmfDelayTimeOptions,
             .get = &GetDtmfDelayTime,
             .set = &SetDtmfDelayTime},
            {.controlId = kIdcDtmfSpeed,
             .options = DtmfSpeedOptions,
             .get = &GetDtmfSpeed,
             .set = &SetDtmfSpeed},
        };
        all.insert(all.end(), std::begin(combos), std::end(combos));
        return all;
    }();
    return rows;
}

// The rows are kept in a macro so that the full table and the printed settings table cannot drift
// apart. The macro ends with a comma, which is why the tables continue straight after it.
#define RD_DTMF_SETTING_ROWS                                                                                 \
    {kIdcDtmfKeypadLabel, 0, kDtmfDialingFree}, {kIdcDtmfKeypad, 1, kDtmfDialingFree},                       \
        {kIdcDtmfSideToneLabel, 0, kDtmfDialingFree}, {kIdcDtmfSideTone, 1, kDtmfDialingFree},               \
        {kIdcDtmfPauseCodeLabel, 0, kDtmfDialingFree}, {kIdcDtmfPauseCode, 1, kDtmfDialingFree},             \
        {kIdcDtmfPauseTimeLabel, 0, kDtmfDialingFree}, {kIdcDtmfPauseTime, 1, kDtmfDialingFree},             \
        {kIdcDtmfDelayTimeLabel, 0, kDtmfDialingFree}, {kIdcDtmfDelayTime, 1, kDtmfDialingFree},             \
        {kIdcDtmfSpeedLabel, 0, kDtmfDialingFree}, {kIdcDtmfSpeed, 1, kDtmfDialingFree},
// Here the memory number counts from 1, so the control ids subtract 1: for memory 10 the code edit
// is 2308 + 9 = 2317.
#define RD_DTMF_MEMORY_ROWS(n)                                                                               \
    {DtmfMemoryLabel(n), 0, kDtmfDialingByRule}, {kIdcDtmfFirstCode + (n)-1, 1, kDtmfDialingByRule},         \
        {kIdcDtmfFirstTag + (n)-1, 1, kDtmfDialingByRule},
#define RD_DTMF_ALL_MEMORY_ROWS                                                                              \
    RD_DTMF_MEMORY_ROWS(1)                                                                                   \
    RD_DTMF_MEMORY_ROWS(2)                                                                                   \
    RD_DTMF_MEMORY_ROWS(3)                                                                                   \
    RD_DTMF_MEMORY_ROWS(4)                                                                                   \
    RD_DTMF_MEMORY_ROWS(5)                                                                                   \
    RD_DTMF_MEMORY_ROWS(6)                                                                                   \
    RD_DTMF_MEMORY_ROWS(7) RD_DTMF_MEMORY_ROWS(8) RD_DTMF_MEMORY_ROWS(9) RD_DTMF_MEMORY_ROWS(10)

// The label ids come from DtmfMemoryLabel, an ordinary function, so this table may be filled only
// during static initialisation. Static objects in other source files should not read it while they
// are being set up.
const RestrictionEntry DtmfDialingRestrictionTable[] = {
    RD_DTMF_SETTING_ROWS RD_DTMF_ALL_MEMORY_ROWS{kRestrictionTableEnd, 0, nullptr}};
// Holds the settings without the memories; the -2 row follows them as a heading entry and does not
// name a control.
const RestrictionEntry DtmfDialingPrintTable[] = {RD_DTMF_SETTING_ROWS{-2, 0, kDtmfDialingHeadingCodes},
                                                  {kRestrictionTableEnd, 0, nullptr}};
const RestrictionEntry DtmfDialingMemoryTable[] = {RD_DTMF_ALL_MEMORY_ROWS{kRestrictionTableEnd, 0, nullptr}};

#undef RD_DTMF_SETTING_ROWS
#undef RD_DTMF_MEMORY_ROWS
#undef RD_DTMF_ALL_MEMORY_ROWS

// The flag is looked at first, because the stored code has a meaning only while the flag is clear.
int GetDtmfPauseCodeSetting(const Byte* image)
{
    return GetFlashItem(0, DtmfPauseOffFlag, image, 0) == 1 ? kDtmfPauseCodeDisable : GetDtmfPauseCode(image);
}

int SetDtmfPauseCodeSetting(Byte* image, int value)
{
    // Under a set pause-off flag the code nibble means nothing: an unchanged setting keeps it as it is.
    if (value == GetDtmfPauseCodeSetting(image))
        return 1;
    // With the flag set over a stored 7, choosing 255 returns above and the 7 stays. Choosing 3
    // clears the flag and stores 3; choosing 255 from there sets the flag and stores 0.
    const bool off = value == kDtmfPauseCodeDisable;
    SetFlashItem(DtmfPauseOffFlag, image, 0, 0, off ? 1 : 0);
    return SetDtmfPauseCode(image, off ? 0 : value);
}

// Describes in data what CDtmfDialingDlg_Restraction::ApplyEnableRule does in code: code edits are
// always enabled, TAG edits only with a display. A change to one needs the same change in the
// other.
std::vector<RuleGate> DtmfDialingRuleGates()
{
    std::vector<RuleGate> gates;
    for (int memory = 0; memory < kDtmfMemories; ++memory) {
        gates.push_back({kIdcDtmfFirstCode + memory, GateKind::Always});
        gates.push_back({kIdcDtmfFirstTag + memory, GateKind::When, WithDisplayWords()});
    }
    return gates;
}

// Called with one control id at a time. An early return leaves the control as it is, and an id
// that reaches the end gets disabled.
void CDtmfDialingDlg_Restraction::ApplyEnableRule(int controlId)
{
    ControlWindow* control = m_pDialog->GetDlgItem(controlId);
    if (control == nullptr)
        return;
    // The range is half open: 2308 to 2317 are code edits, and 2318 is already the first TAG edit.
    if (controlId >= kIdcDtmfFirstCode && controlId < kIdcDtmfFirstCode + kDtmfMemories)
        return;
    const bool showsTags = !HasNoLcd(image_);
    if (controlId >= kIdcDtmfFirstTag && controlId < kIdcDtmfFirstTag + kDtmfMemories && showsTags)
        return;
    // Only TAG edits of a radio without a display get here, as the test above has returned for the
    // others.
    if (controlId >= kIdcDtmfFirstTag && controlId < kIdcDtmfFirstTag + kDtmfMemories)
        control->SetWindowText(" ");
    control->EnableWindow(false);
}
