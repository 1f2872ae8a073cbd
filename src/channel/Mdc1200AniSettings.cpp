/*
 * Binding rows join each MDC1200 ANI control to the getter and setter of one shared record, and
 * the settings frame is handed those rows to load and store the values. The sub-audio check box
 * replaces the plain transfer with its own load and save functions, which translate through a
 * two-row option table. The edits add a range check and, for the times, rounding to the stored
 * unit when the person leaves them. The restriction table serves the dialog and is also expanded
 * into the list used for printing.
 */
#include "channel/Mdc1200AniSettings.h"

#include "image/Mdc1200Items.h"
#include "image/SharedOptionTables.h"
#include "share/DecimalText.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int kMdc1200AniSettingsMillisecondStep = 10; // the times are stored in units of 10 ms

// The check box shows the row its stored value indexes (ticked when that row's value is 1) and stores the
// value of the row its state indexes.
const ST_DISPDATA* const kSubAudioCheckRows = InvertedCheckMarkOptions;
// Bounds the index into the rows, so a stored value of 2 or more is not looked up.
constexpr int kCheckRowCount = 2;

void LoadCheckBox(SettingsFrame& frame, const ControlBinding& row)
{
    const int stored = frame.ReadItem(row);
    // A stored value outside 0 and 1 shows an unticked box.
    const bool ticked = stored >= 0 && stored < kCheckRowCount && kSubAudioCheckRows[stored].value == 1;
    if (ControlWindow* box = frame.Control(row.controlId))
        box->SetCheck(ticked ? kBstChecked : kBstUnchecked);
}

void SaveCheckBox(SettingsFrame& frame, const ControlBinding& row)
{
    const ControlWindow* box = frame.Control(row.controlId);
    // A restricted box writes nothing, so the image keeps its value.
    if (box == nullptr || frame.IsRestricted(row.controlId))
        return;
    const int state = box->GetCheck() == kBstChecked ? 1 : 0;
    // Loading and saving agree while the two rows hold 0 and 1 in either order. With the values 1,
    // 0 a ticked box stores 0, and a stored 0 shows ticked again.
    frame.WriteItem(row, kSubAudioCheckRows[state].value);
}

// The binding row keeps this object's address, so it must outlive the static rows that point to
// it.
constexpr BindingOverride kCheckBoxRule{&LoadCheckBox, &SaveCheckBox};

const EditFieldDescriptor* FindEditRow(int controlId)
{
    for (const EditFieldDescriptor& row : Mdc1200AniEditTable)
        if (row.controlId == controlId)
            return &row;
    return nullptr;
}

// The binding row's scale decides, so an edit given the 10 ms scale there is also rounded on
// leaving. The preamble row has no such scale and is left as typed within its range.
bool IsMillisecondEdit(int controlId)
{
    for (const ControlBinding& row : Mdc1200AniBindingTable())
        if (row.controlId == controlId)
            return row.scale == kMdc1200AniSettingsMillisecondStep;
    return false;
}

// Check boxes take the ids 2201 to 2299.
bool IsCheckBoxId(int controlId)
{
    // In this dialog only the sub-audio box, 2207, falls in this range.
    return controlId >= 2201 && controlId <= 2299;
}

} // namespace

ST_DISPDATA Mdc1200AniTransTypeOptions[] = {
    {0, "Disable", {}}, {1, "PTT Released", {}}, {2, "PTT Pressed", {}}, {3, "Both", {}}, {-1, {}, {}},
};
ST_DISPDATA Mdc1200AniPttSideToneOptions[] = {
    {0, "Disable", {}},
    {1, "Short", {}},
    {2, "Long", {}},
    {-1, {}, {}},
};
// The value runs against the wording: 0 is "Enable" and 1 is "Disable".
ST_DISPDATA Mdc1200AniCourtesyToneOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};

// The binding rows point into this table by position, so reordering it would give a control
// another edit's limits. The limits of the times are in milliseconds: 10 to 2550 is stored as 1 to
// 255, which just fits a byte.
const EditFieldDescriptor Mdc1200AniEditTable[4] = {
    {kIdcMdc1200AniPreamble, 2, 24, 96, kEditModeDecimal, 0},
    {kIdcMdc1200AniLeadInDelay, 4, 10, 2550, kEditModeDecimal, 0},
    {kIdcMdc1200AniDosAutoMute, 4, 10, 2550, kEditModeDecimal, 0},
    {kIdcMdc1200AniDosCoast, 4, 10, 2550, kEditModeDecimal, 0},
};

std::span<const ControlBinding> Mdc1200AniBindingTable()
{
    constexpr int shared = kMdc1200AniSharedRecord;
    // Static, because the returned span only refers to the rows and callers use it after the call
    // ends.
    static const ControlBinding rows[] = {
        {.controlId = kIdcMdc1200AniTransType,
         .options = Mdc1200AniTransTypeOptions,
         .getIndexed = &GetMdc1200AniTransType,
         .setIndexed = &SetMdc1200AniTransType,
         .index = shared},
        {.controlId = kIdcMdc1200AniPttSideTone,
         .options = Mdc1200AniPttSideToneOptions,
         .getIndexed = &GetMdc1200PttSideTone,
         .setIndexed = &SetMdc1200PttSideTone,
         .index = shared},
        {.controlId = kIdcMdc1200AniCourtesyTone,
         .options = Mdc1200AniCourtesyToneOptions,
         .getIndexed = &GetMdc1200CourtesyTone,
         .setIndexed = &SetMdc1200CourtesyTone,
         .index = shared},
        {.controlId = kIdcMdc1200AniSubAudioTransmit,
         .getIndexed = &GetMdc1200SubAudioTransmit,
         .setIndexed = &SetMdc1200SubAudioTransmit,
         .index = shared,
         .override = &kCheckBoxRule},
        {.controlId = kIdcMdc1200AniPreamble,
         .edit = &Mdc1200AniEditTable[0],
         .getIndexed = &GetMdc1200PreambleBitSync,
         .setIndexed = &SetMdc1200PreambleBitSync,
         .index = shared},
        {.controlId = kIdcMdc1200AniLeadInDelay,
         .edit = &Mdc1200AniEditTable[1],
         .getIndexed = &GetMdc1200LeadInDelayTime,
         .setIndexed = &SetMdc1200LeadInDelayTime,
         .index = shared,
         .scale = kMdc1200AniSettingsMillisecondStep},
        {.controlId = kIdcMdc1200AniDosAutoMute,
         .edit = &Mdc1200AniEditTable[2],
         .getIndexed = &GetMdc1200DosAutoMuteDuration,
         .setIndexed = &SetMdc1200DosAutoMuteDuration,
         .index = shared,
         .scale = kMdc1200AniSettingsMillisecondStep},
        {.controlId = kIdcMdc1200AniDosCoast,
         .edit = &Mdc1200AniEditTable[3],
         .getIndexed = &GetMdc1200DosCoastDuration,
         .setIndexed = &SetMdc1200DosCoastDuration,
         .index = shared,
         .scale = kMdc1200AniSettingsMillisecondStep},
    };
    return rows;
}

namespace {

// The print layout starts a new line at each new row of codes, so every printed line has a row of its own
// even where two lines hold the same codes.
constexpr std::uint8_t kReadOnlyLines[2][kRestrictionCodeCount] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
};
// Eight separate rows, although all are zero: the print layout tells lines apart by the row and
// not by its codes.
constexpr std::uint8_t kFreeLines[8][kRestrictionCodeCount] = {};

} // namespace

// A label, its control and its unit share one row of codes, which keeps them on one printed line.
// The new line begins where the pointer changes, for example from kFreeLines[4] to kFreeLines[5]
// at the lead-in delay label.
const RestrictionEntry Mdc1200AniRestrictionTable[] = {
    {kIdcMdc1200AniCallLabel, 1, kReadOnlyLines[0]},
    {kIdcMdc1200AniCall, 1, kReadOnlyLines[0]},
    {kIdcMdc1200AniTagLabel, 1, kReadOnlyLines[1]},
    {kIdcMdc1200AniTag, 1, kReadOnlyLines[1]},
    {kIdcMdc1200AniTransTypeLabel, 0, kFreeLines[0]},
    {kIdcMdc1200AniTransType, 1, kFreeLines[0]},
    {kIdcMdc1200AniPttSideToneLabel, 0, kFreeLines[1]},
    {kIdcMdc1200AniPttSideTone, 1, kFreeLines[1]},
    {kIdcMdc1200AniCourtesyToneLabel, 0, kFreeLines[2]},
    {kIdcMdc1200AniCourtesyTone, 1, kFreeLines[2]},
    {kIdcMdc1200AniSubAudioTransmit, 1, kFreeLines[3]},
    {kIdcMdc1200AniPreambleLabel, 0, kFreeLines[4]},
    {kIdcMdc1200AniPreamble, 1, kFreeLines[4]},
    {kIdcMdc1200AniLeadInDelayLabel, 0, kFreeLines[5]},
    {kIdcMdc1200AniLeadInDelay, 1, kFreeLines[5]},
    {kIdcMdc1200AniLeadInDelayUnit, 0, kFreeLines[5]},
    {kIdcMdc1200AniDosAutoMuteLabel, 0, kFreeLines[6]},
    {kIdcMdc1200AniDosAutoMute, 1, kFreeLines[6]},
    {kIdcMdc1200AniDosAutoMuteUnit, 0, kFreeLines[6]},
    {kIdcMdc1200AniDosCoastLabel, 0, kFreeLines[7]},
    {kIdcMdc1200AniDosCoast, 1, kFreeLines[7]},
    {kIdcMdc1200AniDosCoastUnit, 0, kFreeLines[7]},
    {kRestrictionTableEnd, 0, nullptr},
};

const RestrictionEntry* Mdc1200AniPrintControls()
{
    // Built on the first call and never changed afterwards, so the pointer returned stays valid
    // until the program ends.
    static const std::vector<RestrictionEntry> list = [] {
        std::vector<RestrictionEntry> rows;
        for (const RestrictionEntry* row = Mdc1200AniRestrictionTable;; ++row) {
            // The row is copied before the end test, so the end marker is in the list too and a
            // reader can stop at it.
            rows.push_back(*row);
            if (row->controlId == kRestrictionTableEnd)
                break;
            // The copy follows its original directly, so caption and state come out side by side
            // with the same codes.
            if (IsCheckBoxId(row->controlId))
                rows.push_back(*row);
        }
        return rows;
    }();
    return list.data();
}

std::optional<std::string> Mdc1200AniLeaveEditText(int controlId, const std::string& text)
{
    const EditFieldDescriptor* row = FindEditRow(controlId);
    if (row == nullptr)
        return std::nullopt;
    // The clamp comes first, so the rounding below works on a number within the limits.
    const std::string checked = ClampEditValue(*row, text).text;
    // An empty text must return here, or the parse below would turn it into "0".
    if (checked.empty() || !IsMillisecondEdit(controlId))
        return checked;
    // The range check left a whole number inside the range; the radio keeps only whole 10 ms.
    const std::int64_t value = ParseDecimal(checked, 0).value_or(0);
    // Integer division drops the last digit: 1237 / 10 * 10 gives 1230. Both limits are multiples
    // of 10, so rounding down cannot leave the range; 19 becomes 10.
    return std::to_string(value / kMdc1200AniSettingsMillisecondStep * kMdc1200AniSettingsMillisecondStep);
}
