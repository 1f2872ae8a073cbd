/*
 * Builds the DTMF Dialing page: six settings, then a block of code memories with a code and a TAG
 * per line. The pause code and pause time combos depend on each other, so the constructor links
 * them, AttachSpecialControls gives them their item tables, and RunDependentHandlers brings the
 * time in line with the loaded code. Printing runs in two passes, a settings table and a memory
 * table, and renderCounter tells the caption code which pass is running.
 */
#include "signal/twotone_dtmf/ui/DtmfDialingDlg.h"

#include "image/DtmfItems.h"
#include "platform/ui/HEditBase.h"
#include "share/ui/PageSupport.h"
#include "signal/twotone_dtmf/DtmfDialing.h"
#include "signal/twotone_dtmf/ui/DtmfPauseCombos.h"
#include "signal/twotone_dtmf/ui/DtmfPrintSections.h"

namespace {

using enum ControlKind;

constexpr int kDtmfDialingDlgHeadingLine = 6;
constexpr int kFirstMemoryLine = 7;
constexpr int kDtmfDialingDlgButtonLine = kFirstMemoryLine + kDtmfMemories;
constexpr int kTagColumn = 2;

#define RD_DTMF_MEMORY_LINE(n, text)                                                                         \
    {DtmfMemoryLabel(n), Label, text, kFirstMemoryLine + (n)-1, kLabelColumn, kNoGroup},                     \
        {kIdcDtmfFirstCode + (n)-1, EditDtmf, "", kFirstMemoryLine + (n)-1, kFieldColumn, kNoGroup},         \
        {kIdcDtmfFirstTag + (n)-1, EditNVTag, "", kFirstMemoryLine + (n)-1, kTagColumn, kNoGroup},

const ControlRow kDtmfDialingControls[] = {
    {kIdcDtmfKeypadLabel, Label, "DTMF &Keypad", 0, kLabelColumn, kNoGroup},
    {kIdcDtmfKeypad, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcDtmfSideToneLabel, Label, "DTMF Side Tone &Monitor", 1, kLabelColumn, kNoGroup},
    {kIdcDtmfSideTone, Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcDtmfPauseCodeLabel, Label, "DTMF &Pause Code", 2, kLabelColumn, kNoGroup},
    {kIdcDtmfPauseCode, DynamicCombo, "", 2, kFieldColumn, kNoGroup},
    {kIdcDtmfPauseTimeLabel, Label, "DTMF Pause &Time", 3, kLabelColumn, kNoGroup},
    {kIdcDtmfPauseTime, DynamicCombo, "", 3, kFieldColumn, kNoGroup},
    {kIdcDtmfDelayTimeLabel, Label, "DTMF &Delay Time", 4, kLabelColumn, kNoGroup},
    {kIdcDtmfDelayTime, Combo, "", 4, kFieldColumn, kNoGroup},
    {kIdcDtmfSpeedLabel, Label, "DTMF &Speed", 5, kLabelColumn, kNoGroup},
    {kIdcDtmfSpeed, Combo, "", 5, kFieldColumn, kNoGroup},
    {kIdcDtmfCodeHeading, Label, "Code", kDtmfDialingDlgHeadingLine, kFieldColumn, kNoGroup},
    {kIdcDtmfTagHeading, Label, "TAG", kDtmfDialingDlgHeadingLine, kTagColumn, kNoGroup},
    RD_DTMF_MEMORY_LINE(1, "DTMF Code &1") RD_DTMF_MEMORY_LINE(2, "DTMF Code &2")
        RD_DTMF_MEMORY_LINE(3, "DTMF Code &3") RD_DTMF_MEMORY_LINE(4, "DTMF Code &4")
            RD_DTMF_MEMORY_LINE(5, "DTMF Code &5") RD_DTMF_MEMORY_LINE(6, "DTMF Code &6")
                RD_DTMF_MEMORY_LINE(7, "DTMF Code &7") RD_DTMF_MEMORY_LINE(8, "DTMF Code &8")
                    RD_DTMF_MEMORY_LINE(9, "DTMF Code &9") RD_DTMF_MEMORY_LINE(10, "DTMF Code 1&0"){
                        kHelpButtonId, PushButton, "Help", kDtmfDialingDlgButtonLine, 0, kNoGroup},
    {kIdOk, PushButton, "OK", kDtmfDialingDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, PushButton, "Cancel", kDtmfDialingDlgButtonLine, 2, kNoGroup},
};
#undef RD_DTMF_MEMORY_LINE

const SettingsPageForm kDtmfDialingForm{
    .tables = {.name = "DtmfDialing",
               .formId = kDtmfDialingFormId,
               .controls = kDtmfDialingControls,
               .bindings = DtmfDialingBindings(),
               .edits = DtmfDialingEditFields,
               .restrictions = DtmfDialingRestrictionTable,
               .ruleGates = &DtmfDialingRuleGates},
    .placementSection = kDtmfDialingSection,
    .caption = "DTMF Dialing",
};

// The combo classes made here must match the casts in the dialog's constructor, which are not
// checked at run time. Other rows get null.
QWidget* CreatePauseCombo(const ControlRow& row)
{
    if (row.id == kIdcDtmfPauseCode)
        return new DTMFPauseCodeCombo;
    if (row.id == kIdcDtmfPauseTime)
        return new DTMFPauseTimeCombo;
    return nullptr;
}

} // namespace

// The base is constructed first and has to have created the widgets by then, because the two
// pointers are looked up among its controls.
CDtmfDialingDlg::CDtmfDialingDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kDtmfDialingForm, image, &CreatePauseCombo, parent),
      pauseCode_(static_cast<DTMFPauseCodeCombo*>(Controls().GetWidget(kIdcDtmfPauseCode))),
      pauseTime_(static_cast<DTMFPauseTimeCombo*>(Controls().GetWidget(kIdcDtmfPauseTime)))
{
    pauseCode_->SetPauseTimeCombo(pauseTime_);
}

void CDtmfDialingDlg::AttachSpecialControls()
{
    // Both item tables are set before the frame is given the time combo's visible rows, which it
    // needs to match values to the rows on offer.
    pauseCode_->SetItemTable(DTMFPauseCodeOptions);
    pauseTime_->SetItemTable(DTMFPauseTimeOptions);
    Frame().UseVisibleRows(kIdcDtmfPauseTime, pauseTime_->VisibleRows());
}

// The time is looked up again among the rows the loaded pause code offers.
void CDtmfDialingDlg::RunDependentHandlers()
{
    // The order matters: the pause code's handler settles which times are on offer, and then the
    // stored time is shown from the image. Reversed, the time would be looked up among the rows of
    // the previous code.
    pauseCode_->OnSelectionChanged();
    Frame().ShowComboValue(kIdcDtmfPauseTime, GetDtmfPauseTime(Image()));
}

void CDtmfDialingDlg::OnEditKillFocus(int controlId)
{
    // The range is half open, from the first code edit to the last; the TAG edits lie outside it
    // and are not clamped.
    if (controlId >= kIdcDtmfFirstCode && controlId < kIdcDtmfFirstCode + kDtmfMemories)
        if (auto* edit = dynamic_cast<HEditBase*>(Controls().GetWidget(controlId)))
            edit->ClampValue();
}

std::unique_ptr<CRestraction> CDtmfDialingDlg::CreateRestraction()
{
    return std::make_unique<CDtmfDialingDlg_Restraction>(&Controls(), Image());
}

std::string CDtmfDialingDlg::BuildHtml(const Byte* image)
{
    // Starting again from 0 makes a repeated print open with the page caption instead of the
    // memory column headings. The settings need two columns, name and value.
    renderCounter = 0;
    return RenderControls(image, 2, DtmfDialingPrintTable);
}

bool CDtmfDialingDlg::IsFullWidthRow(int controlId)
{
    return IsExtraSectionRow(controlId);
}

std::string CDtmfDialingDlg::RenderExtraSection(const Byte* image)
{
    // The counter goes up before rendering because RenderCaptionHeader reads it: at 1 the memory
    // table gets column headings. Its three columns are the label, the code and the TAG.
    ++renderCounter;
    return RenderControls(image, 3, DtmfDialingMemoryTable);
}

std::string CDtmfDialingDlg::RenderCaptionHeader(const Byte* image, int columns)
{
    if (renderCounter == 0)
        return SettingsPageDlg::RenderCaptionHeader(image, columns);
    // The heading words are read from the page's own labels, so paper and screen show the same
    // text.
    return DtmfColumnHeadings(columns, {Controls().GetDlgItemText(kIdcDtmfCodeHeading),
                                        Controls().GetDlgItemText(kIdcDtmfTagHeading)});
}

const PageTables& DtmfDialingTables()
{
    // The tables belong to the static form, so the reference does not depend on any open dialog.
    return kDtmfDialingForm.tables;
}

std::unique_ptr<TableDialog> CreateDtmfDialingDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CDtmfDialingDlg>(image, parent);
}
