/*
 * Moves the DTMF paging settings and ten page codes between a radio image and the page's controls.
 * Most settings go through getters and setters in the binding rows, and the LED colour is put
 * together from two separate bits. The page code rows only load through their bindings; they are
 * stored row by row with StoreDtmfPageCodeRow, after the text has passed IsStorableDtmfPageCode. A
 * code is three digit fields plus a type and an action, and three fields of 15 mean that the row
 * has no code. That convention is shared by the reader, the check and the store, so they must
 * change together.
 */
#include "signal/twotone_dtmf/DtmfPage.h"

#include "core/DialogControls.h"
#include "image/DtmfItems.h"
#include "share/DtmfCode.h"

#include <array>

namespace {

// The digit value 15 is also the # key, so a single 15 is a real digit; only 15 in all three
// positions means an empty code.
constexpr int kNoCodeDigit = 15;

// Reads one field of a page code. The code number, from 0, selects the record, and records lie
// kDtmfPageCodeStride apart.
int ReadField(const Byte* image, const FlashItemDescriptor& field, int code)
{
    return GetFlashItem(code, field, image, kDtmfPageCodeStride);
}

// Counterpart of ReadField. SetFlashItem takes its arguments in another order than GetFlashItem,
// with stride before index, and this pair of helpers keeps that difference in one place.
void WriteField(Byte* image, const FlashItemDescriptor& field, int code, int value)
{
    SetFlashItem(field, image, kDtmfPageCodeStride, code, value);
}

// Decode LED Color: two one-bit items, high x 2 + low.
void LoadLedColor(SettingsFrame& frame, const ControlBinding& row)
{
    // With the high bit 1 and the low bit 0 the sum is 2, which the option table shows as "Green";
    // both bits set give 3, "Yellow".
    const Byte* image = frame.Image();
    frame.ShowComboValue(row.controlId, GetFlashItem(0, DtmfPageLedColorBits.high, image, 0) * 2 +
                                            GetFlashItem(0, DtmfPageLedColorBits.low, image, 0));
}

void SaveLedColor(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = frame.SelectedValue(row.controlId);
    // Without a selection the value is -1, whose low bits are all set: storing it would write 1 to
    // both items and turn the colour into "Yellow". A restricted control must not change the image
    // either.
    if (frame.IsRestricted(row.controlId) || value == -1)
        return;
    // Splits the value the way LoadLedColor joins it: 2 stores high 1 and low 0, 1 stores high 0
    // and low 1.
    SetFlashItem(DtmfPageLedColorBits.high, frame.Image(), 0, 0, (value >> 1) & 1);
    SetFlashItem(DtmfPageLedColorBits.low, frame.Image(), 0, 0, value & 1);
}

void DtmfPageLoadCode(SettingsFrame& frame, const ControlBinding& row)
{
    // The text is empty for a row without a code, so an unused row shows a blank edit and not ###.
    const std::string text = GetDtmfPageCodeText(frame.Image(), row.index);
    frame.ShowLoadedText(row.controlId, text);
}

void LoadType(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, ReadField(frame.Image(), DtmfPageCodeFields.type, row.index));
}

void LoadAction(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, ReadField(frame.Image(), DtmfPageCodeFields.action, row.index));
}

// The page codes are stored a row at a time by the dialog (StoreDtmfPageCodeRow), after their check.
constexpr BindingOverride kDtmfPageLedColorRule{&LoadLedColor, &SaveLedColor};
// The null save function marks the row as load only. Saving the edit, type and action one by one
// would skip the joint rule that a row without a code has no type and the action "Normal".
constexpr BindingOverride kDtmfPageCodeRule{&DtmfPageLoadCode, nullptr};
constexpr BindingOverride kTypeRule{&LoadType, nullptr};
constexpr BindingOverride kActionRule{&LoadAction, nullptr};

constexpr std::uint8_t kDtmfPageFree[kRestrictionCodeCount] = {};
// All entries are spelled out, since a shorter list would be filled up with 0 and act like
// kDtmfPageFree.
constexpr std::uint8_t kDtmfPageHidden[kRestrictionCodeCount] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr std::uint8_t kDtmfPageHeadingCodes[kRestrictionCodeCount] = {};

} // namespace

ST_DISPDATA DtmfPageDecodeLedOptions[] = {
    {0, "Normal", {}},      {1, "Lighting", {}}, {2, "Flash(Slow)", {}}, {3, "Flash(Middle)", {}},
    {4, "Flash(Fast)", {}}, {5, "User", {}},     {-1, {}, {}},
};
ST_DISPDATA DtmfPageLedColorOptions[] = {{1, "Red", {}}, {2, "Green", {}}, {3, "Yellow", {}}, {-1, {}, {}}};
ST_DISPDATA DtmfPageAlertTypeOptions[] = {{0, "None", {}}, {1, "Beep", {}}, {-1, {}, {}}};
// The values have a gap: "Repeat" is 3 and no row stands for 2, so a row's position cannot serve
// as its value.
ST_DISPDATA DtmfPageAlertModeOptions[] = {{0, "ON", {}}, {1, "Single", {}}, {3, "Repeat", {}}, {-1, {}, {}}};
ST_DISPDATA DtmfPageAlertRepeatOptions[] = {
    {1, "Once", {}}, {3, "3 times", {}}, {5, "5 times", {}}, {-1, {}, {}}};
ST_DISPDATA DtmfPageBeepToneOptions[] = {
    {0, "None", {}}, {1, "A", {}}, {2, "B", {}}, {3, "C", {}},
    {4, "D", {}},    {5, "E", {}}, {6, "F", {}}, {-1, {}, {}},
};
// The order shown differs from the values: "Code" is 2 but stands before "Tone", which is 1.
ST_DISPDATA DtmfPageAnswerBackOptions[] = {
    {0, "Disable", {}}, {2, "Code", {}}, {1, "Tone", {}}, {-1, {}, {}}};
ST_DISPDATA DtmfPageAutoResetBeepOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
// Sized for "Endless", sixty times and the end row, 1 + 60 + 1 = 62. BuildAutoResetTimes fills it
// at start-up.
ST_DISPDATA DtmfPageAutoResetTimeOptions[62];
ST_DISPDATA DtmfPageReviveCodeTypeOptions[] = {{0, "Before Code", {}}, {1, "After Code", {}}, {-1, {}, {}}};
// One table serves the revive, separate, group and reset codes. The values follow the digit
// coding, with A to D as 10 to 13, * as 14 and # as 15.
ST_DISPDATA DtmfPageDigitOptions[] = {
    {0, "0", {}},  {1, "1", {}},  {2, "2", {}},  {3, "3", {}},  {4, "4", {}},  {5, "5", {}},
    {6, "6", {}},  {7, "7", {}},  {8, "8", {}},  {9, "9", {}},  {10, "A", {}}, {11, "B", {}},
    {12, "C", {}}, {13, "D", {}}, {14, "*", {}}, {15, "#", {}}, {-1, {}, {}},
};
// The value 3 is the sum of 1 (encode) and 2 (decode). A row without a code has none of these
// types; StoreDtmfPageCodeRow gives it kDtmfPageTypeNone.
ST_DISPDATA DtmfPageTypeOptions[] = {
    {3, "Enc & Dec", {}}, {1, "Encode", {}}, {2, "Decode", {}}, {-1, {}, {}}};
ST_DISPDATA DtmfPageActionOptions[] = {
    {0, "Normal", {}}, {1, "Alarm", {}}, {2, "Stun", {}}, {3, "Kill", {}}, {-1, {}, {}},
};

namespace {

// "Endless" (0), then 1 to 60 seconds in units of 0.5 s.
bool BuildAutoResetTimes()
{
    DtmfPageAutoResetTimeOptions[0] = {0, "Endless", {}};
    // The index is the number of seconds and the value is twice that: entry 30 holds 60 and reads
    // "30 sec". A longer range needs a larger array and a later end row.
    for (int seconds = 1; seconds <= 60; ++seconds)
        DtmfPageAutoResetTimeOptions[seconds] = {2 * seconds, std::to_string(seconds) + " sec", {}};
    DtmfPageAutoResetTimeOptions[61] = {kOptionTableEnd, {}, {}};
    return true;
}
// The initialiser runs the builder once before the page is used. Objects of one source file are
// initialised in the order they are defined, so this must stay below the array it fills; nothing
// reads the flag itself.
[[maybe_unused]] const bool g_timesBuilt = BuildAutoResetTimes();

} // namespace

// A code is three digits or none (IsStorableDtmfPageCode).
#define RD_DTMF_PAGE_CODE_EDIT(n)                                                                            \
    {                                                                                                        \
        .controlId = kIdcDtmfPageFirstCode + (n), .maxLength = kDtmfPageCodeDigits, .minValue = 0,           \
        .maxValue = 0, .mode = kEditModeDtmf, .wholeLength = true, .orEmpty = true                           \
    }
// The numbers count from 0 here, so an entry's position equals the code index used by the bindings
// and by StoreDtmfPageCodeRow.
const EditFieldDescriptor DtmfPageEditFields[kDtmfPageCodes] = {
    RD_DTMF_PAGE_CODE_EDIT(0), RD_DTMF_PAGE_CODE_EDIT(1), RD_DTMF_PAGE_CODE_EDIT(2),
    RD_DTMF_PAGE_CODE_EDIT(3), RD_DTMF_PAGE_CODE_EDIT(4), RD_DTMF_PAGE_CODE_EDIT(5),
    RD_DTMF_PAGE_CODE_EDIT(6), RD_DTMF_PAGE_CODE_EDIT(7), RD_DTMF_PAGE_CODE_EDIT(8),
    RD_DTMF_PAGE_CODE_EDIT(9),
};
#undef RD_DTMF_PAGE_CODE_EDIT

std::span<const ControlBinding> DtmfPageBindings()
{
    // Built on the first call and kept for the life of the program, because the returned span
    // refers to the vector's own storage.
    static const std::vector<ControlBinding> rows = [] {
        std::vector<ControlBinding> all = {
            {.controlId = kIdcDtmfPageDecodeLed,
             .options = DtmfPageDecodeLedOptions,
             .get = &GetDtmfPageDecodeLed,
             .set = &SetDtmfPageDecodeLed},
            {.controlId = kIdcDtmfPageLedColor,
             .options = DtmfPageLedColorOptions,
             .override = &kDtmfPageLedColorRule},
            {.controlId = kIdcDtmfPageAlertType,
             .options = DtmfPageAlertTypeOptions,
             .get = &GetDtmfPageAlertType,
             .set = &SetDtmfPageAlertType},
            {.controlId = kIdcDtmfPageAlertMode,
             .options = DtmfPageAlertModeOptions,
             .get = &GetDtmfPageAlertMode,
             .set = &SetDtmfPageAlertMode},
            {.controlId = kIdcDtmfPageAlertRepeat,
             .options = DtmfPageAlertRepeatOptions,
             .get = &GetDtmfPageAlertRepeatTime,
             .set = &SetDtmfPageAlertRepeatTime},
            {.controlId = kIdcDtmfPageBeepTone,
             .options = DtmfPageBeepToneOptions,
             .get = &GetDtmfPageBeepToneType,
             .set = &SetDtmfPageBeepToneType},
            {.controlId = kIdcDtmfPageAnswerBack,
             .options = DtmfPageAnswerBackOptions,
             .get = &GetDtmfPageAnswerBack,
             .set = &SetDtmfPageAnswerBack},
            {.controlId = kIdcDtmfPageAutoResetBeep,
             .options = DtmfPageAutoResetBeepOptions,
             .get = &GetDtmfAutoResetBeep,
             .set = &SetDtmfAutoResetBeep},
            {.controlId = kIdcDtmfPageAutoResetTime,
             .options = DtmfPageAutoResetTimeOptions,
             .get = &GetDtmfAutoResetTime,
             .set = &SetDtmfAutoResetTime},
            {.controlId = kIdcDtmfPageReviveCodeType,
             .options = DtmfPageReviveCodeTypeOptions,
             .get = &GetDtmfReviveCodeType,
             .set = &SetDtmfReviveCodeType},
            {.controlId = kIdcDtmfPageReviveCode,
             .options = DtmfPageDigitOptions,
             .get = &GetDtmfReviveCode,
             .set = &SetDtmfReviveCode},
            {.controlId = kIdcDtmfPageSeparateCode,
             .options = DtmfPageDigitOptions,
             .get = &GetDtmfSeparateCode,
             .set = &SetDtmfSeparateCode},
            {.controlId = kIdcDtmfPageGroupCode,
             .options = DtmfPageDigitOptions,
             .get = &GetDtmfGroupCode,
             .set = &SetDtmfGroupCode},
            {.controlId = kIdcDtmfPageResetCode,
             .options = DtmfPageDigitOptions,
             .get = &GetDtmfResetCode,
             .set = &SetDtmfResetCode},
        };
        // Types, actions and codes are added in three runs of ten. The index in each row ties the
        // three controls of one code to the same record in the image.
        for (int code = 0; code < kDtmfPageCodes; ++code)
            all.push_back({.controlId = kIdcDtmfPageFirstType + code,
                           .options = DtmfPageTypeOptions,
                           .index = code,
                           .override = &kTypeRule});
        for (int code = 0; code < kDtmfPageCodes; ++code)
            all.push_back({.controlId = kIdcDtmfPageFirstAction + code,
                           .options = DtmfPageActionOptions,
                           .index = code,
                           .override = &kActionRule});
        for (int code = 0; code < kDtmfPageCodes; ++code)
            all.push_back({.controlId = kIdcDtmfPageFirstCode + code,
                           .edit = &DtmfPageEditFields[code],
                           .index = code,
                           .override = &kDtmfPageCodeRule});
        return all;
    }();
    return rows;
}

// Relies on every setting's label having an id 100 below its combo. A control that breaks this
// pattern needs its two rows written out.
#define RD_DTMF_PAGE_SETTING(id, codes) {(id)-100, 0, codes}, {id, 1, codes},
#define RD_DTMF_PAGE_SETTING_ROWS                                                                            \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageDecodeLed, kDtmfPageHidden)                                             \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageLedColor, kDtmfPageHidden)                                              \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageAlertType, kDtmfPageFree)                                               \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageAlertMode, kDtmfPageHidden)                                             \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageAlertRepeat, kDtmfPageFree)                                             \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageBeepTone, kDtmfPageHidden)                                              \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageAnswerBack, kDtmfPageFree)                                              \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageAutoResetBeep, kDtmfPageFree)                                           \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageAutoResetTime, kDtmfPageFree)                                           \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageReviveCodeType, kDtmfPageHidden)                                        \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageReviveCode, kDtmfPageHidden)                                            \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageSeparateCode, kDtmfPageFree)                                            \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageGroupCode, kDtmfPageFree)                                               \
    RD_DTMF_PAGE_SETTING(kIdcDtmfPageResetCode, kDtmfPageFree)
// One code takes four rows: its label, the code edit, the type and the action. The label ids are a
// run of their own, not the control id less 100.
#define RD_DTMF_PAGE_CODE_ROWS(n)                                                                            \
    {kIdcDtmfPageFirstCodeLabel + (n), 0, kDtmfPageFree}, {kIdcDtmfPageFirstCode + (n), 1, kDtmfPageFree},   \
        {kIdcDtmfPageFirstType + (n), 1, kDtmfPageFree}, {kIdcDtmfPageFirstAction + (n), 1, kDtmfPageFree},
#define RD_DTMF_PAGE_ALL_CODE_ROWS                                                                           \
    RD_DTMF_PAGE_CODE_ROWS(0)                                                                                \
    RD_DTMF_PAGE_CODE_ROWS(1)                                                                                \
    RD_DTMF_PAGE_CODE_ROWS(2)                                                                                \
    RD_DTMF_PAGE_CODE_ROWS(3)                                                                                \
    RD_DTMF_PAGE_CODE_ROWS(4) RD_DTMF_PAGE_CODE_ROWS(5) RD_DTMF_PAGE_CODE_ROWS(6) RD_DTMF_PAGE_CODE_ROWS(7)  \
        RD_DTMF_PAGE_CODE_ROWS(8) RD_DTMF_PAGE_CODE_ROWS(9)

// Combines the two row macros that also make up the printed tables below, so a control added to a
// macro reaches both uses.
const RestrictionEntry DtmfPageRestrictionTable[] = {
    RD_DTMF_PAGE_SETTING_ROWS RD_DTMF_PAGE_ALL_CODE_ROWS{kRestrictionTableEnd, 0, nullptr}};
// The settings alone, followed by a -2 heading entry that names no control; the codes have their
// own table below.
const RestrictionEntry DtmfPagePrintTable[] = {RD_DTMF_PAGE_SETTING_ROWS{-2, 0, kDtmfPageHeadingCodes},
                                               {kRestrictionTableEnd, 0, nullptr}};
const RestrictionEntry DtmfPageCodeTable[] = {RD_DTMF_PAGE_ALL_CODE_ROWS{kRestrictionTableEnd, 0, nullptr}};

#undef RD_DTMF_PAGE_SETTING
#undef RD_DTMF_PAGE_SETTING_ROWS
#undef RD_DTMF_PAGE_CODE_ROWS
#undef RD_DTMF_PAGE_ALL_CODE_ROWS

// Joins the three digit fields to text, for example 1, 2 and 15 to "12#". Besides the load
// function, StoreDtmfPageCodeRow uses it to tell whether a stored row is empty.
std::string GetDtmfPageCodeText(const Byte* image, int code)
{
    const int digits[] = {ReadField(image, DtmfPageCodeFields.digit1, code),
                          ReadField(image, DtmfPageCodeFields.digit2, code),
                          ReadField(image, DtmfPageCodeFields.digit3, code)};
    // All three must match: 1, 15, 15 is the valid code "1##", and only 15, 15, 15 is empty.
    if (digits[0] == kNoCodeDigit && digits[1] == kNoCodeDigit && digits[2] == kNoCodeDigit)
        return {};
    std::string text;
    for (int digit : digits)
        text += DtmfDigitChar(digit);
    return text;
}

// Tells whether a text can be stored and read back as a page code. An empty text passes, because
// it stands for a row that is not in use.
bool IsStorableDtmfPageCode(const std::string& text)
{
    if (text.empty())
        return true;
    // The text ### would be stored as three times 15, the mark for no code, and would come back
    // empty. Shorter texts are refused because the store reads three characters.
    if (text.size() != kDtmfPageCodeDigits || text == "###")
        return false;
    // Digits, A to D in either case, * and # pass; a space or any other letter refuses the whole
    // text.
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd') || c == '*' ||
              c == '#'))
            return false;
    return true;
}

// Describes the refusal for each of the ten code edits in words. It repeats the conditions of
// IsStorableDtmfPageCode and does not call it, so the sentence has to follow any change there.
FieldRefusals DtmfPageRefusals()
{
    FieldRefusals refusals;
    for (int code = 0; code < kDtmfPageCodes; ++code)
        refusals.push_back({kIdcDtmfPageFirstCode + code, kStringDtmfPageCodeInvalid,
                            "on OK, while the code is neither empty nor " +
                                std::to_string(kDtmfPageCodeDigits) +
                                " DTMF digits, or is ###; the window stays open",
                            true});
    return refusals;
}

// Stores one page code with its type and action as a unit. The caller must have checked the text
// with IsStorableDtmfPageCode, since nothing is validated here. For an untouched row the text in
// the image decides whether it counts as empty, not the text in the row.
void StoreDtmfPageCodeRow(Byte* image, int code, const DtmfPageCodeRow& row)
{
    // A row without a code is not in use and triggers nothing, whatever its bytes held before, whether the
    // person emptied it or it was empty: the page shows it without a type and with the action "Normal", and
    // stores it so.
    if (row.touched ? row.code.empty() : GetDtmfPageCodeText(image, code).empty()) {
        // Writing 15 to all three fields is what makes GetDtmfPageCodeText return an empty text
        // for this row.
        for (const FlashItemDescriptor& digit :
             {DtmfPageCodeFields.digit1, DtmfPageCodeFields.digit2, DtmfPageCodeFields.digit3})
            WriteField(image, digit, code, kNoCodeDigit);
        WriteField(image, DtmfPageCodeFields.type, code, kDtmfPageTypeNone);
        WriteField(image, DtmfPageCodeFields.action, code, kDtmfPageActionNormal);
        return;
    }
    // An untouched row that has a code keeps all five fields, and the type and action passed in
    // are ignored.
    if (!row.touched)
        return;
    // From here the code has exactly three characters if the check was made; a shorter text would
    // be read past its end. "1A#" stores 1, 10 and 15.
    WriteField(image, DtmfPageCodeFields.digit1, code, DtmfDigitValue(row.code[0]));
    WriteField(image, DtmfPageCodeFields.digit2, code, DtmfDigitValue(row.code[1]));
    WriteField(image, DtmfPageCodeFields.digit3, code, DtmfDigitValue(row.code[2]));
    // A negative value means that nothing is selected. The type then becomes none, while the
    // action below keeps what the image holds.
    WriteField(image, DtmfPageCodeFields.type, code, row.type < 0 ? kDtmfPageTypeNone : row.type);
    if (row.action >= 0)
        WriteField(image, DtmfPageCodeFields.action, code, row.action);
}

// Disables whatever control the rule is applied to, without looking at the image. The test covers
// a dialog that has no control with this id.
void CDtmfPageDlg_Restraction::ApplyEnableRule(int controlId)
{
    if (ControlWindow* control = m_pDialog->GetDlgItem(controlId))
        control->EnableWindow(false);
}
