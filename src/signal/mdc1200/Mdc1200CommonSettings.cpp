/*
 * Describes the Expert page of common MDC1200 settings as tables and supplies the few rules the
 * tables can't express. Each binding row ties a control to a getter and setter of the common
 * record; the frame loads and saves through them. The two IDs and the CTCSS/DCS complement have
 * their own load and save functions, because the IDs are hexadecimal text and the complement
 * depends on the firmware. The edit table gives the limits that Mdc1200LeaveEditText applies when
 * a box is left, and the restriction table, together with ApplyEnableRule, decides which controls
 * can be used.
 */
#include "signal/mdc1200/Mdc1200CommonSettings.h"

#include "image/FlashPage0Items.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "share/DecimalText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

// The IDs are edited as hexadecimal text; a stored ID is shown as it stands (F digits included) until the
// person leaves the box.
void LoadIdEdit(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = frame.ReadItem(row);
    // One function serves both boxes: the primary ID is shown with four digits and any other row
    // with three.
    const std::string text =
        row.controlId == kIdcMdcExpPrimaryId ? FormatMdc1200PrimaryId(value) : FormatMdc1200GroupId(value);
    frame.ShowLoadedText(row.controlId, text);
}

void SaveIdEdit(SettingsFrame& frame, const ControlBinding& row)
{
    const ControlWindow* edit = frame.Control(row.controlId);
    if (edit == nullptr)
        return;
    // A text that doesn't parse leaves the stored ID unchanged. An empty text does parse, as 0,
    // which is why Mdc1200LeaveEditText fills an emptied box before it gets here.
    if (const std::optional<int> value = ParseMdc1200IdText(edit->GetWindowText()))
        frame.WriteItem(row, *value);
}

constexpr BindingOverride kIdEditRule{&LoadIdEdit, &SaveIdEdit};

// Without the firmware gate the box keeps its clear template state and its bit is never written.
void Mdc1200CommonSettingsLoadComplement(SettingsFrame& frame, const ControlBinding& row)
{
    if (!Mdc1200ComplementGatePasses(frame.Image()))
        return;
    // The bit is inverted: 1 means off, and any other value shows a tick. The save below stores 0
    // for a tick and 1 for none.
    if (ControlWindow* box = frame.Control(row.controlId))
        box->SetCheck(frame.ReadItem(row) != 1 ? kBstChecked : kBstUnchecked);
}

void Mdc1200CommonSettingsSaveComplement(SettingsFrame& frame, const ControlBinding& row)
{
    const ControlWindow* box = frame.Control(row.controlId);
    // The same gate as in the load. The box was left clear there, so saving it without this test
    // would overwrite the stored bit with "not ticked".
    if (box == nullptr || !Mdc1200ComplementGatePasses(frame.Image()))
        return;
    frame.WriteItem(row, box->GetCheck() == kBstChecked ? 0 : 1);
}

constexpr BindingOverride kComplementRule{&Mdc1200CommonSettingsLoadComplement,
                                          &Mdc1200CommonSettingsSaveComplement};

} // namespace

// The number in each row is the stored value and the row with -1 ends the list.
ST_DISPDATA Mdc1200CommonAniTransTypeOptions[] = {
    {0, "Disable", {}}, {1, "PTT Released", {}}, {2, "PTT Pressed", {}}, {3, "Both", {}}, {-1, {}, {}},
};
ST_DISPDATA Mdc1200CommonPttSideToneOptions[] = {
    {0, "Disable", {}}, {1, "Short", {}}, {2, "Long", {}}, {-1, {}, {}}};
// Runs opposite to the other lists here: 0 is Enable and 1 is Disable.
ST_DISPDATA Mdc1200CommonCourtesyToneOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};
ST_DISPDATA Mdc1200CommonDutyOptions[] = {{0, "OFF Duty", {}}, {1, "ON Duty", {}}, {-1, {}, {}}};
// {unchecked value, checked value}
const ST_DISPDATA Mdc1200TickedWhenZero[] = {{1, "-", {}}, {0, " ", {}}, {-1, {}, {}}};

// The binding table points at these rows by position, 0 to 5, so a row inserted or moved here
// needs the indexes there changed as well.
const EditFieldDescriptor Mdc1200CommonExpEditTable[6] = {
    {kIdcMdcExpPrimaryId, 4, 1, 0xDEEE, kEditModeMdc1200Id, 0},
    {kIdcMdcExpGroupId, 3, 0, 0xEEE, kEditModeMdc1200Id, 0},
    {kIdcMdcExpPreamble, 2, 24, 96, kEditModeDecimal, 0},
    {.controlId = kIdcMdcExpLeadIn,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kMdc1200TimeStep},
    {.controlId = kIdcMdcExpAutoMute,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kMdc1200TimeStep},
    {.controlId = kIdcMdcExpCoast,
     .maxLength = 4,
     .minValue = 10,
     .maxValue = 2550,
     .mode = kEditModeDecimal,
     .step = kMdc1200TimeStep},
};

std::span<const ControlBinding> Mdc1200CommonExpBindingTable()
{
    constexpr int common = kMdc1200CommonRecord;
    // Static, because the returned span only points at the rows and must outlive the call. Every
    // row carries the common record as its index. The three time rows use one constant both as
    // scale here and as step in the edit table, so the two belong together.
    static const ControlBinding rows[] = {
        {.controlId = kIdcMdcExpPrimaryId,
         .edit = &Mdc1200CommonExpEditTable[0],
         .getIndexed = &GetMdc1200PrimaryId,
         .setIndexed = &SetMdc1200PrimaryId,
         .index = common,
         .override = &kIdEditRule},
        {.controlId = kIdcMdcExpWildCard,
         .getIndexed = &GetMdc1200WildCard,
         .setIndexed = &SetMdc1200WildCard,
         .index = common,
         .checkValues = Mdc1200TickedWhenZero},
        {.controlId = kIdcMdcExpGroupId,
         .edit = &Mdc1200CommonExpEditTable[1],
         .getIndexed = &GetMdc1200GroupId,
         .setIndexed = &SetMdc1200GroupId,
         .index = common,
         .override = &kIdEditRule},
        {.controlId = kIdcMdcExpAniTransType,
         .options = Mdc1200CommonAniTransTypeOptions,
         .getIndexed = &GetMdc1200AniTransType,
         .setIndexed = &SetMdc1200AniTransType,
         .index = common},
        {.controlId = kIdcMdcExpPttSideTone,
         .options = Mdc1200CommonPttSideToneOptions,
         .getIndexed = &GetMdc1200PttSideTone,
         .setIndexed = &SetMdc1200PttSideTone,
         .index = common},
        {.controlId = kIdcMdcExpCourtesyTone,
         .options = Mdc1200CommonCourtesyToneOptions,
         .getIndexed = &GetMdc1200CourtesyTone,
         .setIndexed = &SetMdc1200CourtesyTone,
         .index = common},
        {.controlId = kIdcMdcExpSubAudioTransmit,
         .getIndexed = &GetMdc1200SubAudioTransmit,
         .setIndexed = &SetMdc1200SubAudioTransmit,
         .index = common,
         .checkValues = Mdc1200TickedWhenZero},
        {.controlId = kIdcMdcExpDuty,
         .options = Mdc1200CommonDutyOptions,
         .getIndexed = &GetMdc1200Duty,
         .setIndexed = &SetMdc1200Duty,
         .index = common},
        {.controlId = kIdcMdcExpPreamble,
         .edit = &Mdc1200CommonExpEditTable[2],
         .getIndexed = &GetMdc1200PreambleBitSync,
         .setIndexed = &SetMdc1200PreambleBitSync,
         .index = common},
        {.controlId = kIdcMdcExpLeadIn,
         .edit = &Mdc1200CommonExpEditTable[3],
         .getIndexed = &GetMdc1200LeadInDelayTime,
         .setIndexed = &SetMdc1200LeadInDelayTime,
         .index = common,
         .scale = kMdc1200TimeStep},
        {.controlId = kIdcMdcExpAutoMute,
         .edit = &Mdc1200CommonExpEditTable[4],
         .getIndexed = &GetMdc1200DosAutoMuteDuration,
         .setIndexed = &SetMdc1200DosAutoMuteDuration,
         .index = common,
         .scale = kMdc1200TimeStep},
        {.controlId = kIdcMdcExpCoast,
         .edit = &Mdc1200CommonExpEditTable[5],
         .getIndexed = &GetMdc1200DosCoastDuration,
         .setIndexed = &SetMdc1200DosCoastDuration,
         .index = common,
         .scale = kMdc1200TimeStep},
        {.controlId = kIdcMdcExpComplement,
         .getIndexed = &GetMdc1200CtcssDcsComplement,
         .setIndexed = &SetMdc1200CtcssDcsComplement,
         .index = common,
         .override = &kComplementRule},
    };
    return rows;
}

namespace {

// One row of codes per printed line: the print layout joins consecutive entries of one code row.
constexpr std::uint8_t kMdc1200CommonSettingsFree[12][kRestrictionCodeCount] = {};
// Code 2 hands the control to ApplyEnableRule. An entry left out of the list would be filled with
// 0, the code of the free controls.
constexpr std::uint8_t kMdc1200CommonSettingsByRule[kRestrictionCodeCount] = {2, 2, 2, 2, 2, 2, 2, 2,
                                                                              2, 2, 2, 2, 2, 2, 2};

} // namespace

// A label, its control and its unit point at the same code row, which keeps them on one printed
// line. The free rows hold equal zeros but are separate arrays, so lines stay distinct; a further
// line needs a row of its own and a larger array. The end row must stay last.
const RestrictionEntry Mdc1200CommonExpRestrictionTable[] = {
    {kIdcMdcExpPrimaryIdLabel, 0, kMdc1200CommonSettingsFree[0]},
    {kIdcMdcExpPrimaryId, 1, kMdc1200CommonSettingsFree[0]},
    {kIdcMdcExpWildCard, 0, kMdc1200CommonSettingsFree[1]},
    {kIdcMdcExpGroupIdLabel, 0, kMdc1200CommonSettingsFree[2]},
    {kIdcMdcExpGroupId, 1, kMdc1200CommonSettingsFree[2]},
    {kIdcMdcExpAniTransTypeLabel, 0, kMdc1200CommonSettingsFree[3]},
    {kIdcMdcExpAniTransType, 1, kMdc1200CommonSettingsFree[3]},
    {kIdcMdcExpPttSideToneLabel, 0, kMdc1200CommonSettingsFree[4]},
    {kIdcMdcExpPttSideTone, 1, kMdc1200CommonSettingsFree[4]},
    {kIdcMdcExpCourtesyToneLabel, 0, kMdc1200CommonSettingsFree[5]},
    {kIdcMdcExpCourtesyTone, 1, kMdc1200CommonSettingsFree[5]},
    {kIdcMdcExpSubAudioTransmit, 0, kMdc1200CommonSettingsFree[6]},
    {kIdcMdcExpComplement, 1, kMdc1200CommonSettingsByRule},
    {kIdcMdcExpDutyLabel, 0, kMdc1200CommonSettingsFree[7]},
    {kIdcMdcExpDuty, 1, kMdc1200CommonSettingsFree[7]},
    {kIdcMdcExpPreambleLabel, 0, kMdc1200CommonSettingsFree[8]},
    {kIdcMdcExpPreamble, 1, kMdc1200CommonSettingsFree[8]},
    {kIdcMdcExpLeadInLabel, 0, kMdc1200CommonSettingsFree[9]},
    {kIdcMdcExpLeadIn, 1, kMdc1200CommonSettingsFree[9]},
    {kIdcMdcExpLeadInUnit, 0, kMdc1200CommonSettingsFree[9]},
    {kIdcMdcExpAutoMuteLabel, 0, kMdc1200CommonSettingsFree[10]},
    {kIdcMdcExpAutoMute, 1, kMdc1200CommonSettingsFree[10]},
    {kIdcMdcExpAutoMuteUnit, 0, kMdc1200CommonSettingsFree[10]},
    {kIdcMdcExpCoastLabel, 0, kMdc1200CommonSettingsFree[11]},
    {kIdcMdcExpCoast, 1, kMdc1200CommonSettingsFree[11]},
    {kIdcMdcExpCoastUnit, 0, kMdc1200CommonSettingsFree[11]},
    {kRestrictionTableEnd, 0, nullptr},
};

namespace {

// Both the test and the words shown to the person are made from this one constant, so a new
// minimum version changes them together.
constexpr ProductFirmware kComplementFrom{{11, 2, 0}, {12, 2, 0}};

} // namespace

bool Mdc1200ComplementGatePasses(const Byte* image)
{
    return IsFirmwareAtLeast(image, kComplementFrom);
}

std::string Mdc1200ComplementWords()
{
    return FirmwareWords(kComplementFrom);
}

// Only the complement has a condition to explain; it is also the only control the restriction
// table leaves to the rule.
std::vector<RuleGate> Mdc1200CommonExpRuleGates()
{
    return {{kIdcMdcExpComplement, GateKind::When, Mdc1200ComplementWords()}};
}

// Narrower than the gate used for loading and saving: the radio must also be a portable or a
// mobile for the box to be enabled.
bool Mdc1200ComplementEnabled(const Byte* image)
{
    const int product = GetProductType(image);
    return (product == kProductPortable || product == kProductMobile) && Mdc1200ComplementGatePasses(image);
}

// Any control other than the complement that is handed to this rule ends up disabled, so giving
// another row code 2 also means adding its condition here.
void CMDC1200CommonExpDlg_Restraction::ApplyEnableRule(int controlId)
{
    ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr;
    if (control != nullptr)
        control->EnableWindow(controlId == kIdcMdcExpComplement && Mdc1200ComplementEnabled(image_));
}

std::string FormatMdc1200PrimaryId(int value)
{
    char text[8];
    // The mask limits the output to four digits, which with the closing zero fits the buffer even
    // for a negative value. 0x1A gives "001A".
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

std::string FormatMdc1200GroupId(int value)
{
    char text[8];
    // Only the low twelve bits are shown, so a stored 0x5123 appears as "123".
    std::snprintf(text, sizeof text, "%03X", value & 0x0FFF);
    return text;
}

// Accepts hexadecimal digits alone, up to FFFF: "DEEE" gives 57070, while "12G" and "10000" give
// nothing. An empty text gives 0. The three-digit limit of a group ID is not tested here.
std::optional<int> ParseMdc1200IdText(const std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 16);
    // strtol would also take a sign, blanks or a "0x" prefix, none of which an ID edit can hold.
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    // A number too large for long is caught here too, because strtol then returns the largest
    // long, which is above FFFF.
    if (end != text.c_str() + text.size() || value > 0xFFFF)
        return std::nullopt;
    return static_cast<int>(value);
}

std::string Mdc1200LeaveEditText(const EditFieldDescriptor& row, const std::string& text)
{
    // A copy, so that the shared table row keeps its own mode.
    EditFieldDescriptor checkedAs = row;
    if (row.mode == kEditModeMdc1200Id)
        checkedAs.mode = kEditModeHex; // four or three digits with leading zeros
    // An emptied box would otherwise store 0, below the range: it takes the minimum. A text that is no
    // number already does, through the range check.
    const std::string given = text.empty() ? "0" : text;
    const std::string checked = ClampEditValue(checkedAs, given).text;
    // Also keeps rows that name no step, and so have 0, away from the division below.
    if (row.step <= 1)
        return checked;
    const std::int64_t value = ParseDecimal(checked, 0).value_or(0);
    // Integer division rounds down to a whole step: with a step of 10, 257 becomes 250. This
    // happens after the range check, so a row's minimum must itself be a multiple of its step, or
    // the rounding could fall below it.
    return std::to_string(value / row.step * row.step);
}
