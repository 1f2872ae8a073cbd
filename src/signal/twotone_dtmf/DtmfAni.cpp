/*
 * Loads and stores the DTMF ANI settings of a radio image through a table of binding rows. Combo
 * rows pair an option table with a getter and a setter for the image, while the code edit has an
 * override pair that unpacks the stored bytes to text on load and packs the text again on save. A
 * separate table gives the restriction codes of the same controls and their labels.
 */
#include "signal/twotone_dtmf/DtmfAni.h"

#include "core/DialogControls.h"
#include "image/DtmfItems.h"
#include "share/DtmfCode.h"

#include <array>

namespace {

void DtmfAniLoadCode(SettingsFrame& frame, const ControlBinding& row)
{
    std::array<Byte, kDtmfCodeSize> code{};
    GetDtmfAniCode(frame.Image(), code.data());
    const std::string text = UnpackDtmfCode(code);
    frame.ShowLoadedText(row.controlId, text);
}

// An untouched code keeps its bytes; a changed one is packed (an empty code is eight zero bytes).
void DtmfAniSaveCode(SettingsFrame& frame, const ControlBinding& row)
{
    // Returning here avoids a round trip through text, so bytes that would pack differently from
    // how they were stored are not rewritten by a plain load and save.
    if (!frame.IsEditToSave(row.controlId))
        return;
    std::array<Byte, kDtmfCodeSize> code{};
    PackDtmfCode(frame.Control(row.controlId)->GetWindowText(), code);
    SetDtmfAniCode(frame.Image(), code.data());
}

constexpr BindingOverride kDtmfAniCodeRule{&DtmfAniLoadCode, &DtmfAniSaveCode};

// The empty initialiser sets every code to 0.
constexpr std::uint8_t kDtmfAniFree[kRestrictionCodeCount] = {};
// Blanked on the KR-611 and KR-6100, which keep no ID record.
constexpr std::uint8_t kIdRecordCodes[kRestrictionCodeCount] = {6, 6, 6, 0, 0, 0, 0, 0, 0, 6, 6, 6, 0, 0, 0};

} // namespace

ST_DISPDATA DtmfAniTypeOptions[] = {{0, "Page", {}}, {1, "Page + ANI", {}}, {-1, {}, {}}};
// Rows stand in display order, not by value. The value 3 is the sum of 2 (pressed) and 1
// (released), and the -1 row ends the table.
ST_DISPDATA DtmfAniTransmitOptions[] = {
    {0, "Disable", {}},         {2, "PTT Pressed", {}}, {1, "PTT Released", {}},
    {3, "Press & Release", {}}, {-1, {}, {}},
};
// The value counts steps of 50 ms: 6 x 50 gives the 300 ms of the label.
ST_DISPDATA DtmfAniDelayTimeOptions[] = {
    {1, "50 mS", {}}, {2, "100 mS", {}}, {6, "300 mS", {}}, {10, "500 mS", {}}, {-1, {}, {}},
};
// The value is the millisecond figure itself; the figure in brackets fits 1000 / (2 x value), so
// 50 gives 10 and 100 gives 5.
ST_DISPDATA DtmfAniSpeedOptions[] = {
    {25, "25 mS (20 dig)", {}},  {33, "33 mS (15 dig)", {}},  {50, "50 mS (10 dig)", {}},
    {66, "66 mS (7.5 dig)", {}}, {100, "100 mS (5 dig)", {}}, {-1, {}, {}},
};
ST_DISPDATA DtmfIdRecordOptions[] = {{0, "Enable", {}}, {1, "Disable", {}}, {-1, {}, {}}};

const EditFieldDescriptor DtmfAniEditFields[1] = {{kIdcDtmfAniCode, kDtmfMaxDigits, 0, 0, kEditModeDtmf, 0}};

std::span<const ControlBinding> DtmfAniBindings()
{
    // These rows are static because the returned span only points at them and has to stay valid
    // after the call.
    static const ControlBinding rows[] = {
        {.controlId = kIdcDtmfAniCode, .edit = &DtmfAniEditFields[0], .override = &kDtmfAniCodeRule},
        {.controlId = kIdcDtmfAniType,
         .options = DtmfAniTypeOptions,
         .get = &GetDtmfAniType,
         .set = &SetDtmfAniType},
        {.controlId = kIdcDtmfAniTransmit,
         .options = DtmfAniTransmitOptions,
         .get = &GetDtmfAniTransmit,
         .set = &SetDtmfAniTransmit},
        {.controlId = kIdcDtmfAniDelayTime,
         .options = DtmfAniDelayTimeOptions,
         .get = &GetDtmfAniDelayTime,
         .set = &SetDtmfAniDelayTime},
        {.controlId = kIdcDtmfAniSpeed,
         .options = DtmfAniSpeedOptions,
         .get = &GetDtmfAniSpeed,
         .set = &SetDtmfAniSpeed},
        {.controlId = kIdcDtmfIdRecord,
         .options = DtmfIdRecordOptions,
         .get = &GetDtmfIdRecord,
         .set = &SetDtmfIdRecord},
    };
    return rows;
}

// Each setting takes a label row and a control row; a new pair belongs above the end row, which
// closes the list.
const RestrictionEntry DtmfAniRestrictionTable[] = {
    {kIdcDtmfAniTypeLabel, 0, kDtmfAniFree},      {kIdcDtmfAniType, 1, kDtmfAniFree},
    {kIdcDtmfAniTransmitLabel, 0, kDtmfAniFree},  {kIdcDtmfAniTransmit, 1, kDtmfAniFree},
    {kIdcDtmfAniDelayTimeLabel, 0, kDtmfAniFree}, {kIdcDtmfAniDelayTime, 1, kDtmfAniFree},
    {kIdcDtmfAniSpeedLabel, 0, kDtmfAniFree},     {kIdcDtmfAniSpeed, 1, kDtmfAniFree},
    {kIdcDtmfAniCodeLabel, 0, kDtmfAniFree},      {kIdcDtmfAniCode, 1, kDtmfAniFree},
    {kIdcDtmfIdRecordLabel, 0, kIdRecordCodes},   {kIdcDtmfIdRecord, 1, kIdRecordCodes},
    {kRestrictionTableEnd, 0, nullptr},
};

void CDtmfAniDlg_Restraction::ApplyEnableRule(int controlId)
{
    if (ControlWindow* control = m_pDialog->GetDlgItem(controlId))
        control->EnableWindow(false);
}
