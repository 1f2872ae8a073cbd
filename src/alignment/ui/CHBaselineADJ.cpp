/*
 * Runs the Alignment menu and the small dialog that asks for the generator type. A click goes
 * through OnCommand to OnAlignmentButton, which finds the button's row, lets PrepareForPage carry
 * out its steps and then runs the page modally. Which buttons can be used is settled in layers
 * when the menu opens: the ones never offered, then the rules for the radio type, then the buttons
 * without a row. Both ways out of the menu meet in EndRun, which leaves its outcome in runEnd_ for
 * the caller.
 */
#include "alignment/ui/CHBaselineADJ.h"

#include "alignment/AlignmentFormIds.h"
#include "alignment/FieldStrength.h"
#include "image/ModelIdentification.h"
#include "share/LanguageText.h"
#include "share/ProfileStore.h"
#include "share/TextIds.h"
#include "share/ui/PageSupport.h"

#include <algorithm>
#include <memory>

namespace {

using enum ControlKind;

constexpr int kIdcMenuTitle = 3201;
constexpr int kIdcUnitLabel = 3207;
constexpr int kGroupVco = 1101;
constexpr int kGroupRx = 1102;
constexpr int kGroupTxPower = 1103;
constexpr int kGroupModulation = 1104;
constexpr int kGroupSubAudio = 1105;
constexpr int kGroupMicGain = 1106;
constexpr int kGroupOther = 1107;
constexpr int kMenuFormDefault = kAlignmentMenuDialogId;

// Buttons inside a group count line and column from 0 within that group, so RX Tune at 0, 0 is the
// first button of the RX box, which itself stands at 1, 1. A group box comes before its buttons;
// the window names are put together in that order.
const ControlRow kMenuControls[] = {
    {kIdcMenuTitle, Label, "Select the alignment menu.", 0, 0, kNoGroup},
    {kGroupVco, GroupBox, "VCO", 1, 0, kNoGroup},
    {kIdcAlignmentRxVco, PushButton, "RX VCO", 0, 0, kGroupVco},
    {kIdcAlignmentTxVco, PushButton, "TX VCO", 0, 1, kGroupVco},
    {kGroupRx, GroupBox, "RX", 1, 1, kNoGroup},
    {kIdcAlignmentRxTune, PushButton, "RX Tune", 0, 0, kGroupRx},
    {kIdcAlignmentRxTune2, PushButton, "RX Tune2", 0, 1, kGroupRx},
    {kIdcAlignmentSql, PushButton, "SQL", 1, 0, kGroupRx},
    {kGroupTxPower, GroupBox, "TX Power", 2, 0, kNoGroup},
    {kIdcAlignmentTxPowerHigh, PushButton, "TX Pwr(H)", 0, 0, kGroupTxPower},
    {kIdcAlignmentTxPowerLow3, PushButton, "TX Pwr(L3)", 0, 1, kGroupTxPower},
    {kIdcAlignmentTxPowerLow2, PushButton, "TX Pwr(L2)", 1, 0, kGroupTxPower},
    {kIdcAlignmentTxPowerLow1, PushButton, "TX Pwr(L1)", 1, 1, kGroupTxPower},
    {kIdcAlignmentPowerLimit, PushButton, "Power Limit", 2, 0, kGroupTxPower},
    {kGroupModulation, GroupBox, "Modulation", 2, 1, kNoGroup},
    {kIdcAlignmentMaxDevWide, PushButton, "Max Dev(W)", 0, 0, kGroupModulation},
    {kIdcAlignmentMaxDevNarrow, PushButton, "Max Dev(N)", 0, 1, kGroupModulation},
    {kIdcAlignmentModBalWide, PushButton, "Mod Bal(W)", 1, 0, kGroupModulation},
    {kIdcAlignmentModBalNarrow, PushButton, "Mod Bal(N)", 1, 1, kGroupModulation},
    {kGroupSubAudio, GroupBox, "Sub-Audio", 3, 0, kNoGroup},
    {kIdcAlignmentCtcssDevWide, PushButton, "CTC Dev(W)", 0, 0, kGroupSubAudio},
    {kIdcAlignmentCtcssDevNarrow, PushButton, "CTC Dev(N)", 0, 1, kGroupSubAudio},
    {kIdcAlignmentDcsDevWide, PushButton, "DCS Dev(W)", 1, 0, kGroupSubAudio},
    {kIdcAlignmentDcsDevNarrow, PushButton, "DCS Dev(N)", 1, 1, kGroupSubAudio},
    {kGroupMicGain, GroupBox, "Mic Gain", 3, 1, kNoGroup},
    {kIdcAlignmentMicNormalInt, PushButton, "Normal INT", 0, 0, kGroupMicGain},
    {kIdcAlignmentMicNormalExt, PushButton, "Normal EXT", 0, 1, kGroupMicGain},
    {kIdcAlignmentMicFlatAf, PushButton, "Flat AF", 1, 0, kGroupMicGain},
    {kGroupOther, GroupBox, "Other Items", 4, 0, kNoGroup},
    {kIdcAlignmentBattery, PushButton, "Battery", 0, 0, kGroupOther},
    {kIdcAlignmentFrequency, PushButton, "Frequency", 0, 1, kGroupOther},
    {kIdcAlignmentSeqTone, PushButton, "Seq Tone", 0, 2, kGroupOther},
    {kIdcAlignmentDtmf, PushButton, "DTMF", 1, 0, kGroupOther},
    {kIdcAlignmentVoxOnLevel, PushButton, "VOX ON Level", 1, 1, kGroupOther},
    {kIdcAlignmentExtAfOut, PushButton, "Ext AF Out", 1, 2, kGroupOther},
    {kIdcAlignmentTxMsk, PushButton, "TX MSK", 2, 0, kGroupOther},
    {kIdcAlignmentLtrDev, PushButton, "LTR Dev", 2, 1, kGroupOther},
    {kIdcAlignmentOtherItems, PushButton, "Other Items", 2, 2, kGroupOther},
    {kIdcUnitLabel, Label, "UNIT", 5, kLabelColumn, kNoGroup},
    {kIdcAlignmentUnit, Combo, "", 5, kFieldColumn, kNoGroup},
    {kHelpButtonId, PushButton, "Help", 6, 0, kNoGroup},
    {kIdOk, PushButton, "OK", 6, 1, kNoGroup},
    {kIdCancel, PushButton, "Cancel", 6, 2, kNoGroup},
};

// Buttons the menu never offers: their pages are not part of this radio's alignment.
constexpr int kNeverOffered[] = {kIdcAlignmentRxTune2,      kIdcAlignmentPowerLimit,
                                 kIdcAlignmentOtherItems,   kIdcAlignmentMicNormalInt,
                                 kIdcAlignmentMicNormalExt, kIdcAlignmentMicFlatAf};

// Relies on the page buttons having ids between these two. An id in the range that has no row is
// dropped later, in OnAlignmentButton.
bool IsPageButton(int controlId)
{
    return controlId >= kIdcAlignmentRxVco && controlId <= kIdcAlignmentLtrDev;
}

// The same number as kIdcMenuTitle, which works because ids are looked up within one dialog.
constexpr int kIdcSelectLabel = 3201;
constexpr int kIdcSelectCombo = 2101;

const ControlRow kSelectControls[] = {
    {kIdcSelectLabel, Label, "Select Setting", 0, kLabelColumn, kNoGroup},
    {kIdcSelectCombo, Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdOk, PushButton, "OK", 1, 0, kNoGroup},
    {kHelpButtonId, PushButton, "?", 1, 1, kNoGroup},
};

} // namespace

// ---- The menu ----

CCHBaselineADJ::CCHBaselineADJ(Byte* image, std::string backupName, QWidget* parent,
                               std::span<const AlignmentPageRow> pages)
    : TableDialog(kAlignmentMenuDialogId, kMenuControls, EnterKey::IsOk, parent), m_pImage(image),
      m_strBackupName(std::move(backupName)), pages_(pages)
{
    setWindowTitle(QStringLiteral("Alignment"));
    // The units the field strengths are shown in, with the one last chosen.
    const int unit = ReadProfileInt(kFieldStrengthSection, kFieldStrengthEntry, kUnitDbuvEmf);
    // kUnitDbuvEmf is the default handed to the profile read, for a profile that holds no unit
    // yet.
    FillComboFromOptions(Controls().GetComboBox(kIdcAlignmentUnit), RefreshFieldStrengthUnitTable(), unit);
}

std::span<const ControlRow> CCHBaselineADJ::ControlTable()
{
    return kMenuControls;
}

void CCHBaselineADJ::OnInitDialog()
{
    LocalizeDialog(*this, kMenuControls, GetAlignmentFormId(0, kMenuFormDefault, AlignmentPageClass::Other),
                   0);
    ControlPane& controls = Controls();
    for (int id : kNeverOffered) {
        controls.EnableDlgItem(id, false);
        controls.ShowDlgItem(id, false);
    }
    // The three Mic Gain buttons are all in kNeverOffered, so their frame would stand empty.
    controls.ShowDlgItem(kGroupMicGain, false);
    CCHBaselineADJDlg_Restraction restraction(&controls, m_pImage);
    ApplyRestrictions(GetRadioType(m_pImage), AlignmentMenuRestrictionTable, &restraction);
    // A button without a page cannot be opened; its rule must not enable it either.
    for (int id = kIdcAlignmentRxVco; id <= kIdcAlignmentLtrDev; ++id) {
        // The loop runs over a range of ids, and HasControl skips those the control table does not
        // contain.
        if (PageRowOf(id) == nullptr && controls.HasControl(id))
            controls.EnableDlgItem(id, false);
    }
    controls.EnableDlgItem(kHelpButtonId, IsHelpInstalled());
}

// Searches the pages this menu was built with, not the program's table, so a menu given other
// pages opens only those.
const AlignmentPageRow* CCHBaselineADJ::PageRowOf(int buttonId) const
{
    const auto row = std::find_if(pages_.begin(), pages_.end(),
                                  [buttonId](const AlignmentPageRow& r) { return r.buttonId == buttonId; });
    return row == pages_.end() ? nullptr : &*row;
}

void CCHBaselineADJ::OnCommand(int controlId, ControlEvent event)
{
    if (event == ControlEvent::SelChange && controlId == kIdcAlignmentUnit)
        OnUnitSelChange();
    else if (event == ControlEvent::Clicked && IsPageButton(controlId))
        OnAlignmentButton(controlId);
    else if (event == ControlEvent::Clicked && controlId == kHelpButtonId)
        ShowFormHelp(this, Controls(), kMenuFormDefault, 0);
}

void CCHBaselineADJ::OnUnitSelChange()
{
    // The combo shows translated names, so the look-up uses the table as translated now.
    const int unit =
        GetComboSelValue(Controls().GetComboBox(kIdcAlignmentUnit), RefreshFieldStrengthUnitTable());
    // Stored as the option's number, not its name, so the choice survives a change of language;
    // the constructor reads it back as an integer.
    WriteProfileString(kFieldStrengthSection, kFieldStrengthEntry, std::to_string(unit));
}

// The steps run in a fixed order whatever the order of the flags: question, test channel and
// transmitter, generator type, second transmit-off, sub-mode. The first one that is declined or
// fails returns false, and earlier steps are left as they are. The request is filled along the
// way, so its contents count only after true.
bool CCHBaselineADJ::PrepareForPage(const AlignmentPageRow& row, AlignmentPageRequest& request)
{
    if ((row.steps & kStepAskFirst) != 0 &&
        ShowMessage(kMsgAlignmentNotNeeded, std::string(), kMbOkCancel | kMbIconWarning) != kIdOk)
        return false;
    // Channel selection and transmit-off are merged into one call to the radio; a row with neither
    // flag, such as Battery, makes no call.
    const int prepare = ((row.steps & kStepSelectChannel) != 0 ? kPrepareSelectChannel : 0) |
                        ((row.steps & kStepTransmitOff) != 0 ? kPrepareTransmitOff : 0);
    // Rows count the channel from 0 and the call from 1, so the Frequency row's 7 is passed as 8
    // and the Seq Tone row's 119 as 120. A row without kStepSelectChannel passes 1, but without
    // the flag that asks for a selection.
    if (prepare != 0 && !PrepareTestChannel(row.channel + 1, prepare))
        return false;
    if ((row.steps & kStepSelectGenerator) != 0) {
        // External stands unless the radio's image calls for the question. Rows without this step
        // keep the 0 set in OnAlignmentButton.
        request.generatorType = kGeneratorExternal;
        if (AsksForGeneratorType(request.image)) {
            CCHBaseSelect select(request.image, row.selectKind, this);
            if (select.DoModal() != kIdOk)
                return false;
            request.generatorType = select.Value();
        }
    }
    // Asks for transmit-off alone, so the channel argument is only a 0 in its place. It comes
    // after the generator dialog, which may have been open for any length of time since the first
    // call.
    if ((row.steps & kStepTransmitOffAgain) != 0 && !PrepareTestChannel(0, kPrepareTransmitOff))
        return false;
    // Sub-mode 1 is what the L3 row carries, so on these radios the high power button opens the
    // page just as the L3 button does.
    if ((row.steps & kStepHighPowerAsLow3) != 0 && IsAusUdMobileKind5(request.image))
        request.subMode = 1;
    return true;
}

void CCHBaselineADJ::OnAlignmentButton(int buttonId)
{
    const AlignmentPageRow* row = PageRowOf(buttonId);
    // Reached by buttons in the id range that have no page; nothing has been sent or copied yet.
    if (row == nullptr)
        return;
    // The copy is made before the steps because they read the image through the request. It is
    // declared before the page so that it is destroyed after it, as the page works on this memory.
    auto work = std::make_unique<RadioImage>();
    std::copy_n(m_pImage, kImageSize, work->begin());
    AlignmentPageRequest request{work->data(), row->subMode, 0, row->channel};
    if (!PrepareForPage(*row, request))
        return;
    std::unique_ptr<TableDialog> page = row->factory(request, this);
    // A factory may return null, in which case the click ends here without a page.
    if (page && page->DoModal() == kIdOk)
        std::copy_n(work->begin(), kImageSize, m_pImage);
}

// Declining the question returns with the menu still open and the run going on. keepAlignment is
// true from OK and false from Cancel and also decides the dialog's result.
void CCHBaselineADJ::EndRun(bool keepAlignment)
{
    if (ShowMessage(kMsgFinishAlignment, std::string(), kMbOkCancel | kMbIconWarning) != kIdOk)
        return;
    // Set before EndDialog, so RunEnd is valid as soon as the modal call returns.
    runEnd_ = EndAlignmentRun(keepAlignment, m_strBackupName, m_pImage);
    EndDialog(keepAlignment ? kIdOk : kIdCancel);
}

void CCHBaselineADJ::OnOK()
{
    if (focusWidget() != Controls().GetWidget(kIdOk))
        return;
    EndRun(true);
}

void CCHBaselineADJ::OnCancel()
{
    // Has no focus check as OnOK does, so every way into OnCancel leads to the question.
    EndRun(false);
}

// ---- The generator type dialog ----

CCHBaseSelect::CCHBaseSelect(const Byte* image, int kind, QWidget* parent)
    : TableDialog(kAlignmentSelectDialogId, kSelectControls, EnterKey::IsOk, parent), m_pImage(image),
      m_nKind(kind)
{
}

std::span<const ControlRow> CCHBaseSelect::ControlTable()
{
    return kSelectControls;
}

// The texts depend on the kind, whereas HelpFormId uses kind 0, so either kind shows the same
// help.
int CCHBaseSelect::FormId() const
{
    return GetAlignmentFormId(m_nKind, kAlignmentSelectDialogId, AlignmentPageClass::Select);
}

void CCHBaseSelect::OnInitDialog()
{
    setWindowTitle(QString::fromStdString(GetOptionText(AlignmentSelectCaptions, m_nKind)));
    // The kind's label goes in before LocalizeDialog; set afterwards, it would overwrite a
    // translated one.
    Controls().SetDlgItemText(kIdcSelectLabel, GetOptionText(AlignmentSelectLabels, m_nKind));
    Controls().ShowDlgItem(kHelpButtonId, false);
    LocalizeDialog(*this, kSelectControls, FormId(), 0);
    // AlignmentGeneratorTypes is shared and translated in place, so its original texts are saved
    // before LocalizeTable changes them.
    SaveOriginalTexts(AlignmentGeneratorTypes);
    LocalizeTable(AlignmentGeneratorTypes, MakeTextId(0, FormId(), kIdcSelectCombo));
    // The deviation pages start with the external generator selected, the other kind with the
    // internal one.
    FillComboFromOptions(Controls().GetComboBox(kIdcSelectCombo), AlignmentGeneratorTypes,
                         m_nKind == kSelectKindMaxDev ? kGeneratorExternal : kGeneratorInternal);
}

void CCHBaseSelect::OnOK()
{
    // Enter also arrives here, so pressing it in the combo must not close the dialog.
    if (focusWidget() != Controls().GetWidget(kIdOk))
        return;
    // Read before the dialog ends, as PrepareForPage takes Value() right after OK. After any other
    // ending it returns without reading the value, so the -1 does not reach a page.
    m_nValue = GetComboSelValue(Controls().GetComboBox(kIdcSelectCombo), AlignmentGeneratorTypes);
    EndDialog(kIdOk);
}

void CCHBaseSelect::OnCommand(int controlId, ControlEvent event)
{
    if (event == ControlEvent::Clicked && controlId == kHelpButtonId)
        ShowFormHelp(this, Controls(),
                     GetAlignmentFormId(0, kAlignmentSelectDialogId, AlignmentPageClass::Select), 0);
}

int CCHBaseSelect::HelpFormId() const
{
    return GetAlignmentFormId(0, kAlignmentSelectDialogId, AlignmentPageClass::Select);
}
