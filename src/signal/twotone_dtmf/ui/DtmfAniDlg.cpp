/*
 * Builds the DTMF ANI page from a static form that joins the control rows to the bindings, edit
 * rules and restrictions defined elsewhere. SettingsPageDlg does the general work from that form;
 * this class adds the clamping of the code edit and the page's own restriction object. The page is
 * reached in two ways: as an owned TableDialog from the factory, or modally through the installed
 * hook.
 */
#include "signal/twotone_dtmf/ui/DtmfAniDlg.h"

#include "channel/ui/CHSetupANI.h"
#include "platform/ui/HEditBase.h"
#include "share/ui/PageSupport.h"
#include "signal/twotone_dtmf/DtmfAni.h"

namespace {

using enum ControlKind;

constexpr int kDtmfAniDlgButtonLine = 6;
// The letter after an ampersand is the access key and should differ between labels: Type has T, so
// Transmit marks R.
const ControlRow kDtmfAniControls[] = {
    {kIdcDtmfAniTypeLabel, Label, "DTMF ANI &Type", 0, kLabelColumn, kNoGroup},
    {kIdcDtmfAniType, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcDtmfAniTransmitLabel, Label, "DTMF ANI T&ransmit", 1, kLabelColumn, kNoGroup},
    {kIdcDtmfAniTransmit, Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcDtmfAniDelayTimeLabel, Label, "DTMF ANI &Delay Time", 2, kLabelColumn, kNoGroup},
    {kIdcDtmfAniDelayTime, Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcDtmfAniSpeedLabel, Label, "DTMF ANI &Speed", 3, kLabelColumn, kNoGroup},
    {kIdcDtmfAniSpeed, Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcDtmfAniCodeLabel, Label, "DTMF ANI &Code", 4, kLabelColumn, kNoGroup},
    {kIdcDtmfAniCode, EditDtmf, "", 4, kFieldColumn, kNoGroup},
    {kIdcDtmfIdRecordLabel, Label, "DTMF &ID Record", 5, kLabelColumn, kNoGroup},
    {kIdcDtmfIdRecord, Combo, "", 5, kFieldColumn, kNoGroup},
    {kHelpButtonId, PushButton, "Help", kDtmfAniDlgButtonLine, 0, kNoGroup},
    {kIdOk, PushButton, "OK", kDtmfAniDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, PushButton, "Cancel", kDtmfAniDlgButtonLine, 2, kNoGroup},
};

const SettingsPageForm kDtmfAniForm{
    .tables = {.name = "DtmfAni",
               .formId = kDtmfAniFormId,
               .controls = kDtmfAniControls,
               .bindings = DtmfAniBindings(),
               .edits = DtmfAniEditFields,
               .restrictions = DtmfAniRestrictionTable},
    .placementSection = kDtmfAniSection,
    .caption = "DTMF ANI",
};

} // namespace

CDtmfAniDlg::CDtmfAniDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kDtmfAniForm, image, ControlWidgetFactory(), parent)
{
}

void CDtmfAniDlg::OnEditKillFocus(int controlId)
{
    // Leaving any other control does nothing here, and a widget that is not an HEditBase makes the
    // cast null and is skipped.
    if (controlId == kIdcDtmfAniCode)
        if (auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(controlId)))
            edit->ClampValue();
}

std::unique_ptr<CRestraction> CDtmfAniDlg::CreateRestraction()
{
    // The object gets a pointer to this dialog's controls, so it must not outlive the dialog.
    return std::make_unique<CDtmfAniDlg_Restraction>(&Controls());
}

const PageTables& DtmfAniTables()
{
    return kDtmfAniForm.tables;
}

std::unique_ptr<TableDialog> CreateDtmfAniDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CDtmfAniDlg>(image, parent);
}

void InstallDtmfAniDialog()
{
    // The temporary dialog lives until DoModal has returned, and the hook passes its result on.
    SetDtmfAniDialogHook([](Byte* image, QWidget* parent) { return CDtmfAniDlg(image, parent).DoModal(); });
}
