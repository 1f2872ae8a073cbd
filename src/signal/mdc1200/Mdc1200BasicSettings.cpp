/*
 * Ties the controls of two settings pages to items of the flash image. Each binding row names a
 * control, its option table or edit limits, its item access and the load and save functions that
 * replace the frame's own. A load reads one value; a save writes it to a whole run of records
 * through WriteAllRecords. BuildMdc1200BasicRunTimeTables has to run before the lists built there
 * are filled. The decode LED mode and colour are handled as a pair, with ApplyMdc1200LedColorRule
 * keeping the colour list in step. Restriction tables and the two ApplyEnableRule methods settle
 * which controls can be used.
 */
#include "signal/mdc1200/Mdc1200BasicSettings.h"

#include "image/FlashPage0Items.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// Every value of these pages goes into the common record and into each system record.
void WriteAllRecords(const ControlBinding& row, Byte* image, int value)
{
    // The index runs from 0 to kMdc1200SystemCount - 1. A page shows a single value, so saving
    // makes all these records agree and overwrites any difference they held before.
    for (int record = 0; record < kMdc1200SystemCount; ++record)
        row.setIndexed(image, record, value);
}

// The same loop for an item known by its descriptor. The two-bit values, call alert decode and LED
// colour, need it because their bindings carry no setter.
void WriteAllRecords(const FlashItemDescriptor& item, Byte* image, int value)
{
    for (int record = 0; record < kMdc1200SystemCount; ++record)
        SetFlashItem(item, image, kMdc1200RecordStride, record, value);
}

// --- Lists ---

void SaveList(SettingsFrame& frame, const ControlBinding& row)
{
    // A list without a selected value gives -1 and is not saved. A stored value that has no row,
    // and so loaded blank, therefore survives OK unless the user picks a row.
    const int value = frame.SelectedValue(row.controlId);
    if (value != -1)
        WriteAllRecords(row, frame.Image(), value);
}

// The frame's own load: the stored value's row, or blank when the list has none.
constexpr BindingOverride kList{nullptr, &SaveList};

// Lists whose rows depend on other controls: the page loads them once those are known.
void LoadInPage(SettingsFrame&, const ControlBinding&) {}
// Only the load is left out. SaveList still writes whatever row is selected at OK, so the page
// must have filled and selected these lists before a save.
constexpr BindingOverride kListLoadedByPage{&LoadInPage, &SaveList};

// Call Alert Decode: a choice of two bits kept in two one-bit items.
int ReadCallAlertDecode(const Byte* image)
{
    // The high bit is shifted up and joined with the low one: high 1 and low 0 give 2, the
    // "Disable" row of kCallAlertDecodes. Both bits set give 3, which has no row there.
    return GetFlashItem(kMdc1200CommonRecord, kMdc1200CallAlertDecodeHigh, image, kMdc1200RecordStride) << 1 |
           GetFlashItem(kMdc1200CommonRecord, kMdc1200CallAlertDecodeLow, image, kMdc1200RecordStride);
}

// This control's binding has no getter, so the joined value is handed to the frame here instead of
// being read through the row.
void LoadCallAlertDecode(SettingsFrame& frame, const ControlBinding& row)
{
    frame.ShowComboValue(row.controlId, ReadCallAlertDecode(frame.Image()));
}

void SaveCallAlertDecode(SettingsFrame& frame, const ControlBinding& row)
{
    // The test for -1 has to come before the bits are split: -1 has every bit set and would be
    // stored as 3, a value without a row.
    const int value = frame.SelectedValue(row.controlId);
    if (value == -1)
        return;
    // The shift is done before the mask, so "w/ Voice", value 1, stores high 0 and low 1, while
    // "Disable", value 2, stores high 1 and low 0.
    WriteAllRecords(kMdc1200CallAlertDecodeHigh, frame.Image(), value >> 1 & 1);
    WriteAllRecords(kMdc1200CallAlertDecodeLow, frame.Image(), value & 1);
}

constexpr BindingOverride kCallAlertDecode{&LoadCallAlertDecode, &SaveCallAlertDecode};

// --- Check boxes: ticked stores 0; a box a restriction blanked stores "not ticked" like any clear box ---

void LoadCheck(SettingsFrame& frame, const ControlBinding& row)
{
    // checkValues[0] is the value of a clear box, and every other stored value shows as ticked.
    // With kStunReviveValues a stored 3 is clear, while 0, 1 and 2 are all ticked. A control the
    // dialog does not have is skipped.
    if (ControlWindow* box = frame.Control(row.controlId))
        box->SetCheck(frame.ReadItem(row) != row.checkValues[0].value ? kBstChecked : kBstUnchecked);
}

void SaveCheck(SettingsFrame& frame, const ControlBinding& row)
{
    // checkValues[1] is the ticked value and checkValues[0] the clear one, so the table's row
    // order matters. A stun/revive item that was loaded as 1 is normalised to 0 when its ticked
    // box is saved.
    if (const ControlWindow* box = frame.Control(row.controlId))
        WriteAllRecords(row, frame.Image(), row.checkValues[box->GetCheck() == kBstChecked ? 1 : 0].value);
}

constexpr BindingOverride kMdc1200BasicSettingsCheck{&LoadCheck, &SaveCheck};

// Stun/Revive Menu keeps two bits: 0 ticked, 3 not.
const ST_DISPDATA kStunReviveValues[] = {{3, "-", {}}, {0, " ", {}}, {-1, {}, {}}};

void Mdc1200BasicSettingsLoadComplement(SettingsFrame& frame, const ControlBinding& row)
{
    // When the gate fails the box keeps its initial state and says nothing about the stored item.
    if (Mdc1200ComplementGatePasses(frame.Image()))
        LoadCheck(frame, row);
}

void Mdc1200BasicSettingsSaveComplement(SettingsFrame& frame, const ControlBinding& row)
{
    // The save needs the same gate as the load. Without it a box that was never loaded would be
    // written as "not ticked" over the stored value in every record.
    if (Mdc1200ComplementGatePasses(frame.Image()))
        SaveCheck(frame, row);
}

constexpr BindingOverride kComplement{&Mdc1200BasicSettingsLoadComplement,
                                      &Mdc1200BasicSettingsSaveComplement};

// --- Edits ---

std::optional<int> ReadWholeNumber(const std::string& text)
{
    // Nine digits at most keep the result at or below 999999999, which fits a 32-bit int, so the
    // sum below cannot overflow. Empty text is refused here because the loop would turn it into 0.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    // Digits only: a sign, a space or a decimal point anywhere makes the whole text invalid, and
    // no leading part of it is used.
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Each digit moves the earlier ones up one place: "250" goes through 2 and 25 to 250.
        // Leading zeros are harmless, so "010" gives 10.
        value = value * 10 + (c - '0');
    }
    return value;
}

void LoadEdit(SettingsFrame& frame, const ControlBinding& row)
{
    // The stored item counts units of the scale; with a scale of 10, a stored 25 shows as "250".
    // The scale is cast to int first because std::to_string would print a double product with
    // decimals.
    const std::string text = std::to_string(frame.ReadItem(row) * static_cast<int>(row.scale));
    frame.ShowLoadedText(row.controlId, text);
}

// The text was put into range when the edit was left (or by OK); a text that is still no whole number is
// not stored.
void SaveEdit(SettingsFrame& frame, const ControlBinding& row)
{
    // A missing control or an unreadable text leaves the records as they are, so a failed edit
    // never stores 0 in place of the old value.
    const ControlWindow* edit = frame.Control(row.controlId);
    if (edit == nullptr)
        return;
    // The reverse of LoadEdit. The division drops any remainder: with a scale of 10, both 250 and
    // 255 store 25.
    if (const std::optional<int> shown = ReadWholeNumber(edit->GetWindowText()))
        WriteAllRecords(row, frame.Image(), *shown / static_cast<int>(row.scale));
}

constexpr BindingOverride kMdc1200BasicSettingsEdit{&LoadEdit, &SaveEdit};

// The IDs open normalised: an ID holding the digit F shows as the lowest ID, and OK stores it so.
void LoadId(SettingsFrame& frame, const ControlBinding& row)
{
    // Both ID controls share this function, and the control ID picks the formatter; any control
    // other than the primary ID is formatted as a group ID.
    const int value = frame.ReadItem(row);
    const std::string stored =
        row.controlId == kIdcMdcB1PrimaryId ? FormatMdc1200PrimaryId(value) : FormatMdc1200GroupId(value);
    // The focus-out text is worked out first and its result goes through the leave step. Both read
    // the limits through row.edit, so a binding that uses kId must have an edit descriptor. The
    // image itself changes only when SaveId runs.
    const std::string shown = Mdc1200LeaveEditText(*row.edit, Mdc1200IdFocusOutText(*row.edit, stored));
    frame.ShowLoadedText(row.controlId, shown);
}

void SaveId(SettingsFrame& frame, const ControlBinding& row)
{
    // A text that ParseMdc1200IdText cannot turn into a value is not stored, and the records keep
    // their old ID.
    const ControlWindow* edit = frame.Control(row.controlId);
    if (edit == nullptr)
        return;
    if (const std::optional<int> value = ParseMdc1200IdText(edit->GetWindowText()))
        WriteAllRecords(row, frame.Image(), *value);
}

constexpr BindingOverride kId{&LoadId, &SaveId};

// --- Decode LED ---

int ReadLedColour(const Byte* image)
{
    // The two bits join into 0 to 3: both set give 3, "Yellow", and high alone gives 2, "Green". A
    // 0 means no colour and has no row in Mdc1200BasicLedColorOptions.
    return GetFlashItem(kMdc1200CommonRecord, kMdc1200DecodeLedColorHigh, image, kMdc1200RecordStride) << 1 |
           GetFlashItem(kMdc1200CommonRecord, kMdc1200DecodeLedColorLow, image, kMdc1200RecordStride);
}

// A stored mode 0 shows "-----"; a lit mode without a colour shows "OFF"; a mode without a row shows blank.
void LoadLedMode(SettingsFrame& frame, const ControlBinding& row)
{
    // Mode and colour are judged together, since "OFF" is not a mode value of its own. The order
    // of the tests matters: mode 0 wins over any stored colour, and a mode without a row is caught
    // before the missing colour is read as "OFF".
    const int mode = frame.ReadItem(row);
    const int colour = ReadLedColour(frame.Image());
    ComboControl* list = frame.Combo(row.controlId);
    if (mode == 0) {
        // Selected by position, because "-----" and "OFF" both carry the value 0 in the table and
        // a search by value could not tell them apart.
        if (list != nullptr)
            list->SetCurSel(kMdc1200LedNoModeRow);
        ApplyMdc1200LedColorRule(frame, false, 0);
        return;
    }
    // The table has modes 0 to 5, so a stored 6 ends here. The control is reported as invalid, yet
    // the colour list still shows the stored colour when there is one.
    if (FindOptionIndex(Mdc1200BasicLedModeOptions, mode) < 0) {
        frame.AddInvalidControl(row.controlId);
        ApplyMdc1200LedColorRule(frame, colour != 0, colour);
        return;
    }
    // Any of the modes 1 to 5 can arrive here without a colour. A stored mode 3 with colour 0
    // shows "OFF", and a save then stores mode 1.
    if (colour == 0) {
        if (list != nullptr)
            list->SetCurSel(kMdc1200LedOffRow);
        ApplyMdc1200LedColorRule(frame, false, 0);
        return;
    }
    frame.ShowComboValue(row.controlId, mode);
    ApplyMdc1200LedColorRule(frame, true, colour);
}

// "OFF" is stored as mode 1 with no colour; "-----" as mode 0.
void SaveLedMode(SettingsFrame& frame, const ControlBinding& row)
{
    // With no row selected, as after a mode without a row was loaded, the stored mode stays
    // untouched.
    const ComboControl* list = frame.Combo(row.controlId);
    if (list == nullptr || list->GetCurSel() < 0)
        return;
    // The "OFF" row holds 0 in the table, so its selected value would be stored as "-----".
    // Storing mode 1 instead, with colour 0 from SaveLedColour, is what LoadLedMode reads back as
    // "OFF".
    const int value = list->GetCurSel() == kMdc1200LedOffRow ? 1 : frame.SelectedValue(row.controlId);
    if (value != -1)
        WriteAllRecords(row, frame.Image(), value);
}

constexpr BindingOverride kLedMode{&LoadLedMode, &SaveLedMode};

// The colour is shown by the mode's load; "-----" (or no selection) stores no colour.
void SaveLedColour(SettingsFrame& frame, const ControlBinding& row)
{
    // Unlike SaveList, a list without a selection is written too, as colour 0. The mode's save
    // relies on this, since "OFF" can only be recognised by the missing colour.
    const int selected = frame.SelectedValue(row.controlId);
    const int colour = selected == -1 ? 0 : selected;
    // "Green", value 2, stores high 1 and low 0; "Red", value 1, stores high 0 and low 1.
    WriteAllRecords(kMdc1200DecodeLedColorHigh, frame.Image(), colour >> 1 & 1);
    WriteAllRecords(kMdc1200DecodeLedColorLow, frame.Image(), colour & 1);
}

constexpr BindingOverride kLedColour{&LoadInPage, &SaveLedColour};

// An ACK decode time that is no whole second shows "Disable", which OK stores.
void LoadAckDecode(SettingsFrame& frame, const ControlBinding& row)
{
    // The rows of Mdc1200BasicAckDecodeOptions hold ten times their seconds. A stored 40 shows "4
    // sec", while 45 leaves a remainder of 5 and becomes 0. A value such as 160 passes this test
    // although the table ends at 150.
    const int value = frame.ReadItem(row);
    frame.ShowComboValue(row.controlId, value % 10 == 0 ? value : 0);
}

constexpr BindingOverride kAckDecode{&LoadAckDecode, &SaveList};

} // namespace

// --- Option tables ---

namespace {

// In this and the following tables the first field is the stored value and the -1 row marks the
// end. No option may use -1, which the saves also take to mean that nothing is selected.
ST_DISPDATA kAniTransTypes[] = {
    {0, "Disable", {}}, {1, "PTT Released", {}}, {2, "PTT Pressed", {}}, {3, "Both", {}}, {-1, {}, {}}};
ST_DISPDATA kSideTones[] = {{0, "Disable", {}}, {1, "Short", {}}, {2, "Long", {}}, {-1, {}, {}}};
// The list order is not the value order: "Disable" comes first but stores 2. Code must go by the
// value here and not by the row position.
ST_DISPDATA kCallAlertDecodes[] = {{2, "Disable", {}}, {0, "Normal", {}}, {1, "w/ Voice", {}}, {-1, {}, {}}};
// Here 0 means "Enable", the reverse of the transmit type and side tone tables above, where 0 is
// "Disable".
ST_DISPDATA kTxPttShort[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
ST_DISPDATA kCourtesyTones[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
// Value 0 is not a time of zero seconds but the "Key ON" choice; 1 to 7 are the seconds
// themselves.
ST_DISPDATA kReleaseTimes[] = {{0, "Key ON", {}}, {1, "1 sec", {}}, {2, "2 sec", {}},
                               {3, "3 sec", {}},  {4, "4 sec", {}}, {5, "5 sec", {}},
                               {6, "6 sec", {}},  {7, "7 sec", {}}, {-1, {}, {}}};
ST_DISPDATA kDuty[] = {{0, "OFF Duty", {}}, {1, "ON Duty", {}}, {-1, {}, {}}};
ST_DISPDATA kDosCriteria[] = {{0, "1200 & 1800Hz", {}}, {1, "1200 or 1800Hz", {}}, {-1, {}, {}}};
// "Normal" stands first but stores 255, so level n sits at row n + 1. Stored values from 16 to 254
// have no row.
ST_DISPDATA kBeepLevels[] = {
    {255, "Normal", {}}, {0, "0", {}},   {1, "1", {}},   {2, "2", {}},   {3, "3", {}},   {4, "4", {}},
    {5, "5", {}},        {6, "6", {}},   {7, "7", {}},   {8, "8", {}},   {9, "9", {}},   {10, "10", {}},
    {11, "11", {}},      {12, "12", {}}, {13, "13", {}}, {14, "14", {}}, {15, "15", {}}, {-1, {}, {}}};
ST_DISPDATA kTimesTwo[] = {{0, "Normal", {}}, {1, "Twice", {}}, {-1, {}, {}}};
ST_DISPDATA kEmergencyRx[] = {
    {0, "0 min", {}}, {1, "1 min", {}}, {2, "2 min", {}}, {3, "3 min", {}}, {-1, {}, {}}};
ST_DISPDATA kEmergencyTx[] = {
    {0, "0 min", {}}, {1, "1 min", {}}, {2, "2 min", {}}, {3, "3 min", {}}, {-1, {}, {}}};

// The format must take exactly one double. The longest text made here, "127.5 sec", is well within
// the buffer, and snprintf would cut a longer one short and still end it.
std::string SecondsText(const char* format, double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, format, seconds);
    return text;
}

} // namespace

// Row positions matter as much as values here. The constants kMdc1200LedNoModeRow and
// kMdc1200LedOffRow pick the two rows that share value 0, and OnMdc1200LedModeChosen counts every
// row after "OFF" as lit, so lit modes have to follow it.
ST_DISPDATA Mdc1200BasicLedModeOptions[] = {
    {0, "-----", {}},      {0, "OFF", {}},         {1, "Lighting", {}}, {2, "Flash(Slow)", {}},
    {3, "Flash(Mid)", {}}, {4, "Flash(Fast)", {}}, {5, "User", {}},     {-1, {}, {}}};
ST_DISPDATA Mdc1200BasicLedColorOptions[] = {
    {1, "Red", {}}, {2, "Green", {}}, {3, "Yellow", {}}, {-1, {}, {}}};
// The single row the colour list holds while the LED is unlit; its value 0 is stored as no colour.
ST_DISPDATA Mdc1200BasicNoColorOptions[] = {{0, "-----", {}}, {-1, {}, {}}};
ST_DISPDATA Mdc1200BasicAlertModeOptions[] = {
    {0, "OFF", {}}, {1, "Single", {}}, {2, "Step", {}}, {3, "Repeat", {}}, {-1, {}, {}}};
// The values are the repeat counts themselves, and "-----" comes last although it stores 0.
ST_DISPDATA Mdc1200BasicAlertRepeatOptions[] = {
    {3, "3 times", {}}, {5, "5 times", {}}, {0, "-----", {}}, {-1, {}, {}}};
ST_DISPDATA Mdc1200BasicBeepToneOptions[] = {{0, "None", {}}, {1, "A", {}}, {2, "B", {}},  {3, "C", {}},
                                             {4, "D", {}},    {5, "E", {}}, {6, "F", {}},  {7, "G", {}},
                                             {8, "H", {}},    {9, "I", {}}, {10, "J", {}}, {-1, {}, {}}};

// Built when the page opens; until then empty lists with their end row, so a reader stops at once.
ST_DISPDATA Mdc1200BasicAutoResetTimeOptions[257] = {{-1, {}, {}}};
// Sized for all 256 values of 0 to 255 plus the end row.
ST_DISPDATA Mdc1200BasicClearToTranspondOptions[257] = {{-1, {}, {}}};
// "Disable", fifteen times and the end row make 17 entries.
ST_DISPDATA Mdc1200BasicAckDecodeOptions[17] = {{-1, {}, {}}};

// Refills the shared tables in place; a second call writes the same rows. The first assignment to
// each table removes its early end row and the last one puts an end row back, so nothing may read
// a table while it is being built.
void BuildMdc1200BasicRunTimeTables()
{
    ST_DISPDATA* reset = Mdc1200BasicAutoResetTimeOptions;
    reset[0] = {0, "Disable", {}};
    // Half-second steps: n = 1 gives "0.5 sec" and n = 255 gives "127.5 sec". Row and value are
    // the same number in this table.
    for (int n = 1; n <= 255; ++n)
        reset[n] = {n, SecondsText("%.1f sec", n * 0.5), {}};
    reset[256] = {-1, {}, {}};

    ST_DISPDATA* clear = Mdc1200BasicClearToTranspondOptions;
    clear[0] = {0, "Disable", {}};
    // "No Limit" stores 255 but is listed second, which moves the timed rows down by one.
    clear[1] = {255, "No Limit", {}};
    // Stops at 254 because 255 is taken. Value 1 lands in entry 2 as "0.1 sec" and value 254 in
    // entry 255 as "25.4 sec", just before the end row at 256.
    for (int n = 1; n <= 254; ++n)
        clear[n + 1] = {n, SecondsText("%.1f sec", n * 0.1), {}};
    clear[256] = {-1, {}, {}};

    ST_DISPDATA* ack = Mdc1200BasicAckDecodeOptions;
    ack[0] = {0, "Disable", {}};
    // k = 4 stores 40 under "4 sec", and the last row stores 150. LoadAckDecode depends on these
    // steps of ten.
    for (int k = 1; k <= 15; ++k)
        ack[k] = {10 * k, std::to_string(k) + " sec", {}};
    ack[16] = {-1, {}, {}};
}

// --- Edits and bindings ---

const EditFieldDescriptor Mdc1200BasicPage1EditTable[2] = {
    {kIdcMdcB1PrimaryId, 4, 1, 0xDEEE, kEditModeMdc1200Id, 0},
    {kIdcMdcB1GroupId, 3, 0, 0xEEE, kEditModeMdc1200Id, 0},
};

// The page 2 bindings point at these entries by index, so a new or moved entry means changing the
// indexes there too. For the four timed edits the limits apply to the shown number, 10 to 2550,
// and not to the stored item, which is smaller by the binding's scale.
const EditFieldDescriptor Mdc1200BasicPage2EditTable[5] = {
    {kIdcMdcB2Preamble, 2, 24, 96, kEditModeDecimal, 0},
    {.controlId = kIdcMdcB2LeadIn,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kMdc1200TimeStep},
    {.controlId = kIdcMdcB2AutoMute,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kMdc1200TimeStep},
    {.controlId = kIdcMdcB2Coast,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kMdc1200TimeStep},
    {.controlId = kIdcMdcB2TranspondDelay,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kMdc1200TimeStep},
};

namespace {

// The values table needs the clear value first and the ticked value second, as LoadCheck and
// SaveCheck index it that way.
constexpr ControlBinding Check(int id, IndexedItemGetter get, IndexedItemSetter set,
                               const ST_DISPDATA* values = Mdc1200TickedWhenZero)
{
    return {.controlId = id,
            .getIndexed = get,
            .setIndexed = set,
            .override = &kMdc1200BasicSettingsCheck,
            .checkValues = values};
}

// Keeps the pointer to the options, not a copy of the rows, so a binding made before
// BuildMdc1200BasicRunTimeTables still sees the finished table.
constexpr ControlBinding List(int id, ST_DISPDATA* options, IndexedItemGetter get, IndexedItemSetter set,
                              const BindingOverride* rule = &kList)
{
    return {.controlId = id, .options = options, .getIndexed = get, .setIndexed = set, .override = rule};
}

// The scale has to be at least 1: LoadEdit and SaveEdit cast it to int, and SaveEdit divides by
// the result.
constexpr ControlBinding Edit(int id, const EditFieldDescriptor* edit, IndexedItemGetter get,
                              IndexedItemSetter set, double scale = 1)
{
    return {.controlId = id,
            .edit = edit,
            .getIndexed = get,
            .setIndexed = set,
            .scale = scale,
            .override = &kMdc1200BasicSettingsEdit};
}

} // namespace

std::span<const ControlBinding> Mdc1200BasicPage1Bindings()
{
    // Built on the first call and kept for the life of the program, so the returned span stays
    // valid. The call alert decode row has neither getter nor setter; its override reaches the two
    // bits directly, and code that walks these rows cannot count on a getter.
    static const ControlBinding rows[] = {
        {.controlId = kIdcMdcB1PrimaryId,
         .edit = &Mdc1200BasicPage1EditTable[0],
         .getIndexed = &GetMdc1200PrimaryId,
         .setIndexed = &SetMdc1200PrimaryId,
         .override = &kId},
        {.controlId = kIdcMdcB1GroupId,
         .edit = &Mdc1200BasicPage1EditTable[1],
         .getIndexed = &GetMdc1200GroupId,
         .setIndexed = &SetMdc1200GroupId,
         .override = &kId},
        List(kIdcMdcB1AniTransType, kAniTransTypes, &GetMdc1200AniTransType, &SetMdc1200AniTransType),
        List(kIdcMdcB1PttSideTone, kSideTones, &GetMdc1200PttSideTone, &SetMdc1200PttSideTone),
        {.controlId = kIdcMdcB1CallAlertDecode, .options = kCallAlertDecodes, .override = &kCallAlertDecode},
        List(kIdcMdcB1TxPttShort, kTxPttShort, &GetMdc1200TxPttSideToneShort, &SetMdc1200TxPttSideToneShort),
        List(kIdcMdcB1CourtesyTone, kCourtesyTones, &GetMdc1200CourtesyTone, &SetMdc1200CourtesyTone),
        List(kIdcMdcB1ReleaseAni, kReleaseTimes, &GetMdc1200ReleaseAniDisp, &SetMdc1200ReleaseAniDisp),
        Check(kIdcMdcB1WildCard, &GetMdc1200WildCard, &SetMdc1200WildCard),
        Check(kIdcMdcB1CallAlertMenu, &GetMdc1200CallAlertMenu, &SetMdc1200CallAlertMenu),
        Check(kIdcMdcB1SelCallMenu, &GetMdc1200SelCallMenu, &SetMdc1200SelCallMenu),
        Check(kIdcMdcB1RadioCheckMenu, &GetMdc1200RadioCheckMenu, &SetMdc1200RadioCheckMenu),
        Check(kIdcMdcB1BasicSelCall, &GetMdc1200BasicSelCall, &SetMdc1200BasicSelCall),
        Check(kIdcMdcB1RemoteMonitor, &GetMdc1200RemoteMonitor, &SetMdc1200RemoteMonitor),
        Check(kIdcMdcB1EmgRemoteMonitor, &GetMdc1200EmgRemoteMonitor, &SetMdc1200EmgRemoteMonitor),
        Check(kIdcMdcB1CallStack, &GetMdc1200CallStack, &SetMdc1200CallStack),
        Check(kIdcMdcB1CallStackIcon, &GetMdc1200CallStackIcon, &SetMdc1200CallStackIcon),
        Check(kIdcMdcB1SubAudioTransmit, &GetMdc1200SubAudioTransmit, &SetMdc1200SubAudioTransmit),
        Check(kIdcMdcB1DisplayDecodeId, &GetMdc1200DisplayDecodeId, &SetMdc1200DisplayDecodeId),
        Check(kIdcMdcB1RadioCheckDecode, &GetMdc1200RadioCheckDecode, &SetMdc1200RadioCheckDecode),
        Check(kIdcMdcB1EmergencyDecode, &GetMdc1200EmergencyDecode, &SetMdc1200EmergencyDecode),
        Check(kIdcMdcB1SelCallDecode, &GetMdc1200SelCallDecode, &SetMdc1200SelCallDecode),
        Check(kIdcMdcB1TranspondLed, &GetMdc1200TranspondLed, &SetMdc1200TranspondLed),
        Check(kIdcMdcB1StunReviveMenu, &GetMdc1200StunReviveMenu, &SetMdc1200StunReviveMenu,
              kStunReviveValues),
    };
    return rows;
}

std::span<const ControlBinding> Mdc1200BasicPage2Bindings()
{
    // The alert repeat and beep tone lists use kListLoadedByPage and stay unfilled until the page
    // loads them. The LED colour has no getter either and is filled by the LED mode's load. The
    // complement box is written out in full because Check would give it the ungated override.
    static const ControlBinding rows[] = {
        {.controlId = kIdcMdcB2LedMode,
         .options = Mdc1200BasicLedModeOptions,
         .getIndexed = &GetMdc1200DecodeLedMode,
         .setIndexed = &SetMdc1200DecodeLedMode,
         .override = &kLedMode},
        {.controlId = kIdcMdcB2LedColor, .options = Mdc1200BasicLedColorOptions, .override = &kLedColour},
        List(kIdcMdcB2AlertMode, Mdc1200BasicAlertModeOptions, &GetMdc1200AlertMode, &SetMdc1200AlertMode),
        List(kIdcMdcB2Duty, kDuty, &GetMdc1200Duty, &SetMdc1200Duty),
        List(kIdcMdcB2DosCriteria, kDosCriteria, &GetMdc1200DosCriteriaType, &SetMdc1200DosCriteriaType),
        List(kIdcMdcB2AlertRepeat, Mdc1200BasicAlertRepeatOptions, &GetMdc1200AlertRepeatTime,
             &SetMdc1200AlertRepeatTime, &kListLoadedByPage),
        List(kIdcMdcB2BeepTone, Mdc1200BasicBeepToneOptions, &GetMdc1200BeepToneType, &SetMdc1200BeepToneType,
             &kListLoadedByPage),
        List(kIdcMdcB2AutoResetTime, Mdc1200BasicAutoResetTimeOptions, &GetMdc1200AutoResetTime,
             &SetMdc1200AutoResetTime),
        List(kIdcMdcB2BeepLevel, kBeepLevels, &GetMdc1200AlertBeepLevel, &SetMdc1200AlertBeepLevel),
        List(kIdcMdcB2ClearToTranspond, Mdc1200BasicClearToTranspondOptions, &GetMdc1200ClearToTranspond,
             &SetMdc1200ClearToTranspond),
        List(kIdcMdcB2AckDecode, Mdc1200BasicAckDecodeOptions, &GetMdc1200AckDecodeTime,
             &SetMdc1200AckDecodeTime, &kAckDecode),
        List(kIdcMdcB2TimesTwo, kTimesTwo, &GetMdc1200GlobalTimesTwo, &SetMdc1200GlobalTimesTwo),
        List(kIdcMdcB2EmergencyRx, kEmergencyRx, &GetMdc1200EmergencyRxTime, &SetMdc1200EmergencyRxTime),
        List(kIdcMdcB2EmergencyTx, kEmergencyTx, &GetMdc1200EmergencyTxTime, &SetMdc1200EmergencyTxTime),
        Edit(kIdcMdcB2Preamble, &Mdc1200BasicPage2EditTable[0], &GetMdc1200PreambleBitSync,
             &SetMdc1200PreambleBitSync),
        Edit(kIdcMdcB2LeadIn, &Mdc1200BasicPage2EditTable[1], &GetMdc1200LeadInDelayTime,
             &SetMdc1200LeadInDelayTime, kMdc1200TimeStep),
        Edit(kIdcMdcB2AutoMute, &Mdc1200BasicPage2EditTable[2], &GetMdc1200DosAutoMuteDuration,
             &SetMdc1200DosAutoMuteDuration, kMdc1200TimeStep),
        Edit(kIdcMdcB2Coast, &Mdc1200BasicPage2EditTable[3], &GetMdc1200DosCoastDuration,
             &SetMdc1200DosCoastDuration, kMdc1200TimeStep),
        Edit(kIdcMdcB2TranspondDelay, &Mdc1200BasicPage2EditTable[4], &GetMdc1200TranspondDelayTime,
             &SetMdc1200TranspondDelayTime, kMdc1200TimeStep),
        Check(kIdcMdcB2AutoResetBeep, &GetMdc1200AutoResetBeep, &SetMdc1200AutoResetBeep),
        {.controlId = kIdcMdcB2Complement,
         .getIndexed = &GetMdc1200CtcssDcsComplement,
         .setIndexed = &SetMdc1200CtcssDcsComplement,
         .override = &kComplement,
         .checkValues = Mdc1200TickedWhenZero},
    };
    return rows;
}

// --- Restrictions ---

namespace {

// All rows are zero and therefore alike; the separate indexes only let a label and its control,
// such as the group ID pair, share one row. An index has to stay below 24.
constexpr std::uint8_t kMdc1200BasicSettingsFree[24][kRestrictionCodeCount] = {};
// Written out entry by entry, because entries left out of the list would become 0, the same as the
// free rows.
constexpr std::uint8_t kMdc1200BasicSettingsHidden[kRestrictionCodeCount] = {4, 4, 4, 4, 4, 4, 4, 4,
                                                                             4, 4, 4, 4, 4, 4, 4};
// Used for the release ANI list with its label and for the complement box, the controls whose
// state ApplyEnableRule works out from the image.
constexpr std::uint8_t kMdc1200BasicSettingsByRule[kRestrictionCodeCount] = {2, 2, 2, 2, 2, 2, 2, 2,
                                                                             2, 2, 2, 2, 2, 2, 2};
// Radio types 0 and 3 have no menus for these calls and no decoded ID to show.
constexpr std::uint8_t kBlankedOnTypes0And3[kRestrictionCodeCount] = {6, 6, 6, 0, 0, 0, 0, 0,
                                                                      0, 6, 6, 6, 0, 0, 0};

} // namespace

// The middle number is 0 for labels and 1 for the controls that hold a setting. A label takes the
// same codes as its control so that the two change together. The end row has no codes, so a reader
// must check the ID before following the pointer. The alert tone auto reset box appears here but
// has no binding, so the binding rows neither load nor save it.
const RestrictionEntry Mdc1200BasicPage1RestrictionTable[] = {
    {kIdcMdcB1PrimaryIdLabel, 0, kMdc1200BasicSettingsFree[0]},
    {kIdcMdcB1PrimaryId, 1, kMdc1200BasicSettingsFree[0]},
    {kIdcMdcB1WildCard, 1, kMdc1200BasicSettingsFree[1]},
    {kIdcMdcB1GroupIdLabel, 0, kMdc1200BasicSettingsFree[2]},
    {kIdcMdcB1GroupId, 1, kMdc1200BasicSettingsFree[2]},
    {kIdcMdcB1AniTransTypeLabel, 0, kMdc1200BasicSettingsFree[3]},
    {kIdcMdcB1AniTransType, 1, kMdc1200BasicSettingsFree[3]},
    {kIdcMdcB1PttSideToneLabel, 0, kMdc1200BasicSettingsFree[4]},
    {kIdcMdcB1PttSideTone, 1, kMdc1200BasicSettingsFree[4]},
    {kIdcMdcB1TxPttShortLabel, 0, kMdc1200BasicSettingsHidden},
    {kIdcMdcB1TxPttShort, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB1CourtesyToneLabel, 0, kMdc1200BasicSettingsFree[5]},
    {kIdcMdcB1CourtesyTone, 1, kMdc1200BasicSettingsFree[5]},
    {kIdcMdcB1CallAlertMenu, 1, kBlankedOnTypes0And3},
    {kIdcMdcB1SelCallMenu, 1, kBlankedOnTypes0And3},
    {kIdcMdcB1RadioCheckMenu, 1, kBlankedOnTypes0And3},
    {kIdcMdcB1StunReviveMenu, 1, kMdc1200BasicSettingsFree[6]},
    {kIdcMdcB1BasicSelCall, 1, kMdc1200BasicSettingsFree[7]},
    {kIdcMdcB1SubAudioTransmit, 1, kMdc1200BasicSettingsFree[8]},
    {kIdcMdcB1DisplayDecodeId, 1, kBlankedOnTypes0And3},
    {kIdcMdcB1RadioCheckDecode, 1, kMdc1200BasicSettingsFree[9]},
    {kIdcMdcB1EmergencyDecode, 1, kMdc1200BasicSettingsFree[10]},
    {kIdcMdcB1SelCallDecode, 1, kMdc1200BasicSettingsFree[11]},
    {kIdcMdcB1CallAlertDecodeLabel, 0, kMdc1200BasicSettingsFree[12]},
    {kIdcMdcB1CallAlertDecode, 1, kMdc1200BasicSettingsFree[12]},
    {kIdcMdcB1ReleaseAniLabel, 0, kMdc1200BasicSettingsByRule},
    {kIdcMdcB1ReleaseAni, 1, kMdc1200BasicSettingsByRule},
    {kIdcMdcB1TranspondLed, 1, kMdc1200BasicSettingsFree[13]},
    {kIdcMdcB1RemoteMonitor, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB1EmgRemoteMonitor, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB1CallStack, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB1CallStackIcon, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB1AlertToneAutoReset, 1, kMdc1200BasicSettingsHidden},
    {kRestrictionTableEnd, 0, nullptr},
};

// Built like the page 1 table, with unit texts following their edit's codes as well. The row
// indexes start again at 0 and have no link to those of page 1. The retry wait controls are listed
// without a binding.
const RestrictionEntry Mdc1200BasicPage2RestrictionTable[] = {
    {kIdcMdcB2LedModeLabel, 0, kMdc1200BasicSettingsFree[0]},
    {kIdcMdcB2LedMode, 1, kMdc1200BasicSettingsFree[0]},
    {kIdcMdcB2LedColorLabel, 0, kMdc1200BasicSettingsFree[1]},
    {kIdcMdcB2LedColor, 1, kMdc1200BasicSettingsFree[1]},
    {kIdcMdcB2AlertModeLabel, 0, kMdc1200BasicSettingsFree[2]},
    {kIdcMdcB2AlertMode, 1, kMdc1200BasicSettingsFree[2]},
    {kIdcMdcB2AlertRepeatLabel, 0, kMdc1200BasicSettingsFree[3]},
    {kIdcMdcB2AlertRepeat, 1, kMdc1200BasicSettingsFree[3]},
    {kIdcMdcB2Complement, 1, kMdc1200BasicSettingsByRule},
    {kIdcMdcB2DutyLabel, 0, kMdc1200BasicSettingsFree[4]},
    {kIdcMdcB2Duty, 1, kMdc1200BasicSettingsFree[4]},
    {kIdcMdcB2DosCriteriaLabel, 0, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2DosCriteria, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2BeepToneLabel, 0, kMdc1200BasicSettingsFree[5]},
    {kIdcMdcB2BeepTone, 1, kMdc1200BasicSettingsFree[5]},
    {kIdcMdcB2AutoResetBeep, 1, kMdc1200BasicSettingsFree[6]},
    {kIdcMdcB2AutoResetTimeLabel, 0, kMdc1200BasicSettingsFree[7]},
    {kIdcMdcB2AutoResetTime, 1, kMdc1200BasicSettingsFree[7]},
    {kIdcMdcB2BeepLevelLabel, 0, kMdc1200BasicSettingsFree[8]},
    {kIdcMdcB2BeepLevel, 1, kMdc1200BasicSettingsFree[8]},
    {kIdcMdcB2PreambleLabel, 0, kMdc1200BasicSettingsFree[9]},
    {kIdcMdcB2Preamble, 1, kMdc1200BasicSettingsFree[9]},
    {kIdcMdcB2ClearToTranspondLabel, 0, kMdc1200BasicSettingsFree[10]},
    {kIdcMdcB2ClearToTranspond, 1, kMdc1200BasicSettingsFree[10]},
    {kIdcMdcB2TranspondDelayLabel, 0, kMdc1200BasicSettingsFree[11]},
    {kIdcMdcB2TranspondDelay, 1, kMdc1200BasicSettingsFree[11]},
    {kIdcMdcB2TranspondDelayUnit, 0, kMdc1200BasicSettingsFree[11]},
    {kIdcMdcB2LeadInLabel, 0, kMdc1200BasicSettingsFree[12]},
    {kIdcMdcB2LeadIn, 1, kMdc1200BasicSettingsFree[12]},
    {kIdcMdcB2LeadInUnit, 0, kMdc1200BasicSettingsFree[12]},
    {kIdcMdcB2AckDecodeLabel, 0, kMdc1200BasicSettingsFree[13]},
    {kIdcMdcB2AckDecode, 1, kMdc1200BasicSettingsFree[13]},
    {kIdcMdcB2AutoMuteLabel, 0, kMdc1200BasicSettingsFree[14]},
    {kIdcMdcB2AutoMute, 1, kMdc1200BasicSettingsFree[14]},
    {kIdcMdcB2AutoMuteUnit, 0, kMdc1200BasicSettingsFree[14]},
    {kIdcMdcB2CoastLabel, 0, kMdc1200BasicSettingsFree[15]},
    {kIdcMdcB2Coast, 1, kMdc1200BasicSettingsFree[15]},
    {kIdcMdcB2CoastUnit, 0, kMdc1200BasicSettingsFree[15]},
    {kIdcMdcB2RetryWaitLabel, 0, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2RetryWait, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2RetryWaitUnit, 0, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2TimesTwoLabel, 0, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2TimesTwo, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2EmergencyRxLabel, 0, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2EmergencyRx, 1, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2EmergencyTxLabel, 0, kMdc1200BasicSettingsHidden},
    {kIdcMdcB2EmergencyTx, 1, kMdc1200BasicSettingsHidden},
    {kRestrictionTableEnd, 0, nullptr},
};

// --- Rules ---

bool Mdc1200ExtendedBeepTypes(const Byte* image)
{
    return IsFirmwareAtLeast(image, kExtendedAlertBeepsFrom);
}

namespace {

// Shared by the test in Mdc1200ReleaseAniEnabled and the wording in Mdc1200BasicPage1RuleGates, so
// a changed firmware limit reaches both.
constexpr ProductFirmware kReleaseAniFrom{{11, 1, 0}, {12, 1, 0}};

} // namespace

// All the conditions must hold: a model without a display fails whatever its firmware, and so does
// any product type other than the two named.
bool Mdc1200ReleaseAniEnabled(const Byte* image)
{
    const int product = GetProductType(image);
    return !HasNoLcd(image) && (product == kProductPortable || product == kProductMobile) &&
           IsFirmwareAtLeast(image, kReleaseAniFrom);
}

std::vector<RuleGate> Mdc1200BasicPage1RuleGates()
{
    return {
        {kIdcMdcB1ReleaseAni, GateKind::When, WithDisplayWords() + ", " + FirmwareWords(kReleaseAniFrom)}};
}

std::vector<RuleGate> Mdc1200BasicPage2RuleGates()
{
    return {{kIdcMdcB2Complement, GateKind::When, Mdc1200ComplementWords()}};
}

// The LED colours are offered while the decode LED lights or flashes; "-----" while it is "-----" or "OFF".
std::vector<ChoiceVariant> Mdc1200BasicPage2ChoiceVariants()
{
    // One variant for each table that ApplyMdc1200LedColorRule can put into the colour list; a
    // further table there would need its own entry here.
    return {{kIdcMdcB2LedColor, "while Decode LED Mode lights or flashes",
             ChoiceRowsOf(Mdc1200BasicLedColorOptions)},
            {kIdcMdcB2LedColor, "while Decode LED Mode is ----- or OFF",
             ChoiceRowsOf(Mdc1200BasicNoColorOptions)}};
}

// Called both on load and when the user picks a mode. It replaces the rows, the selection and the
// enabled state together, so the colour list never offers colours for an unlit mode.
void ApplyMdc1200LedColorRule(SettingsFrame& frame, bool lit, int colour)
{
    const ST_DISPDATA* rows = lit ? Mdc1200BasicLedColorOptions : Mdc1200BasicNoColorOptions;
    // The frame is told of the same rows the combo is filled with, since this list changes its
    // table while the page is open.
    frame.UseVisibleRows(kIdcMdcB2LedColor, rows);
    if (ComboControl* list = frame.Combo(kIdcMdcB2LedColor)) {
        FillComboFromOptions(list, rows, colour);
        // A colour without a row falls back to the first one: lit with colour 2 selects "Green",
        // while lit with colour 0 selects "Red".
        const int row = FindOptionIndex(rows, colour);
        list->SetCurSel(row < 0 ? 0 : row);
    }
    if (ControlWindow* control = frame.Control(kIdcMdcB2LedColor))
        control->EnableWindow(lit);
}

void OnMdc1200LedModeChosen(SettingsFrame& frame)
{
    const ComboControl* list = frame.Combo(kIdcMdcB2LedMode);
    const int row = list != nullptr ? list->GetCurSel() : -1;
    // Compared by position because "-----" and "OFF" share the value 0. A missing list or an empty
    // selection gives -1 and counts as unlit.
    const bool lit = row > kMdc1200LedOffRow;
    // Colour 0 is passed for lit modes too, so each choice of a lit mode puts the colour list on
    // "Red", even if another colour was selected before.
    ApplyMdc1200LedColorRule(frame, lit, 0);
}

void CMDC1200SysPage1Dlg_Restraction::ApplyEnableRule(int controlId)
{
    // Does nothing without a dialog or control. Any ID other than the release ANI list is
    // disabled, not left as it was, so only controls governed by the rule should be passed in.
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr)
        control->EnableWindow(controlId == kIdcMdcB1ReleaseAni && Mdc1200ReleaseAniEnabled(image_));
}

void CMDC1200SysPage2Dlg_Restraction::ApplyEnableRule(int controlId)
{
    // This asks Mdc1200ComplementEnabled, while the box's load and save ask
    // Mdc1200ComplementGatePasses. A change to the condition has to consider both, or the box
    // could be usable without being loaded and saved.
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr)
        control->EnableWindow(controlId == kIdcMdcB2Complement && Mdc1200ComplementEnabled(image_));
}
