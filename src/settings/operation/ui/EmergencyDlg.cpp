/*
 * Edits the emergency settings, most of them through the table-driven base class and six through
 * special combos that depend on one another. The mode combo drives the group combo, which drives
 * the channel combo; the LED combo drives the colour combo. Loading runs in that order with
 * warnings off, and FinishLoading turns them on once the stored values are shown. The surveillance
 * setting can take several fields out of use, which blanks and disables them. SaveToImage skips
 * blank combos, so a field out of use keeps its stored value.
 */
#include "settings/operation/ui/EmergencyDlg.h"

#include "core/CoreHooks.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/ControlPane.h"
#include "settings/operation/EmergencySettings.h"
#include "share/ui/PageSupport.h"
#include "zone/ZoneSelection.h"
#include "zone/ui/ZoneListCombo.h"

// --- The special combos ------------------------------------------------------------------------------------

EMEChannelCombo::EMEChannelCombo(ZoneListCombo* zone, QWidget* parent)
    : DynamicItemChangeComboBox(parent), zoneCombo(zone)
{
}

// Translates the emergency channel value into a mode of the group combo and passes on whether that
// combo could take it. The keep argument goes through unchanged; OnSelectionChanged sets it only
// when returning to a mode that was accepted before.
bool EMEChannelCombo::ApplyMode(int value, bool keep)
{
    switch (EmergencyChannelZoneMode(value)) {
    case kZoneModePri1:
        return zoneCombo->SetPri1Mode(keep);
    case kZoneModePri2:
        return zoneCombo->SetPri2Mode(keep);
    case kZoneModeSelect:
        return zoneCombo->SetSelectMode(keep);
    default:
        return zoneCombo->SetDisabledMode(keep);
    }
}

bool EMEChannelCombo::OnSelectionChanged()
{
    const int value = GetSelectedValue();
    // Only a mode the group combo accepts becomes acceptedValue, so there is always a value to
    // return to when a later choice is refused.
    if (ApplyMode(value, false)) {
        acceptedValue = value;
        return true;
    }
    // Refusal is handled in two steps. If the priority 1 mode is refused while select mode was in
    // force, the combo goes back to select mode with keep set. If that no longer works either,
    // fallbackValue is selected and becomes the accepted value.
    SelectValue(acceptedValue);
    if (!ApplyMode(acceptedValue, true)) {
        SelectValue(fallbackValue);
        ApplyMode(fallbackValue, false);
        acceptedValue = fallbackValue;
    }
    return true;
}

void EMERevertCHCombo::Attach(const ST_DISPDATA* table, const Byte* radioImage)
{
    image = radioImage;
    // The row is hidden between loading the table and rebuilding the items, so the list never
    // shows the second priority choice in one-group mode.
    SetItemTable(table);
    if (IsOneGroupMode(image))
        HideItem(kRevertPri2);
    RebuildItems();
}

bool EMERevertCHCombo::OnSelectionChanged()
{
    // The image is null until Attach has run, and the check is skipped until then. Afterwards a
    // priority choice whose channel is missing is answered with a warning and replaced by
    // kRevertStartCh.
    if (image != nullptr && IsPriorityChannelMissing(image, GetSelectedValue())) {
        ShowMessage(kNoPriorityChStringId, {}, kMbOk | kMbIconWarning);
        SelectValue(kRevertStartCh);
    }
    return true;
}

EMELedCombo::EMELedCombo(EMELedColorCombo* colour, QWidget* parent)
    : DynamicItemChangeComboBox(parent), colorCombo(colour)
{
}

bool EMELedCombo::OnSelectionChanged()
{
    UpdateColorList();
    return true;
}

void EMELedCombo::UpdateColorList()
{
    const int value = GetSelectedValue();
    // A blank selection counts as unlit, just like the two values that leave the LED dark.
    const bool lit = value != -1 && value != kEmergencyLedNone && value != kEmergencyLedOff;
    // The colour is read before the table is loaded again, because it has to be selected anew in
    // the rebuilt list.
    const int shownColour = colorCombo->GetSelectedValue();
    colorCombo->SetItemTable(EmergencyLedColorOptions);
    // Colour value 0 is offered only for an unlit LED and the other colours only for a lit one.
    // With the LED lit the test hides row 0; with it unlit it hides the rest.
    for (const ST_DISPDATA* row = EmergencyLedColorOptions; row->value != kOptionTableEnd; ++row)
        if ((row->value == 0) == lit)
            colorCombo->HideItem(row->value);
    colorCombo->RebuildItems();
    // The earlier colour survives if it is still listed. Going from a lit LED with colour 2 to an
    // unlit one leaves only value 0, so the selection fails and the first row is taken.
    if (!colorCombo->SelectValue(shownColour))
        colorCombo->SetCurSel(0);
    colorCombo->setEnabled(lit);
}

namespace {

// --- The control table -------------------------------------------------------------------------------------

// Label and field share a line, in the order of the restriction table (the print order).
#define RD_EMERGENCY_LINE(line, labelId, text, fieldId, kind)                                                \
    {labelId, ControlKind::Label, text, line, kLabelColumn, kNoGroup},                                       \
    {                                                                                                        \
        fieldId, kind, "", line, kFieldColumn, kNoGroup                                                      \
    }

// One line below the last field line, 20; it has to grow when a field line is added.
constexpr int kEmergencyDlgButtonLine = 21;
const ControlRow kEmergencyDlgControls[] = {
    RD_EMERGENCY_LINE(0, kIdcEmergencyChannelLabel, "Emergency &Channel", kIdcEmergencyChannel,
                      ControlKind::DynamicCombo),
    RD_EMERGENCY_LINE(1, kIdcEmergencyGroupLabel, "Select CH (Conv &Grp/LTR Sys)", kIdcEmergencyGroup,
                      ControlKind::DynamicCombo),
    RD_EMERGENCY_LINE(2, kIdcEmergencySlotLabel, "&Select CH (Conv CH/LTR Grp)", kIdcEmergencySlot,
                      ControlKind::DynamicCombo),
    RD_EMERGENCY_LINE(3, kIdcEmergencyRevertChLabel, "Emergency Re&vert CH", kIdcEmergencyRevertCh,
                      ControlKind::DynamicCombo),
    RD_EMERGENCY_LINE(4, kIdcEmergencyKeyHoldTimeLabel, "Emergency &Key Hold Time", kIdcEmergencyKeyHoldTime,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(5, kIdcEmergencyContinuousTimeLabel, "Emergency Co&ntinuous Time",
                      kIdcEmergencyContinuousTime, ControlKind::Combo),
    RD_EMERGENCY_LINE(6, kIdcEmergencyRxTimeLabel, "Emergency &RX Time", kIdcEmergencyRxTime,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(7, kIdcEmergencyTxTimeLabel, "Emergency &TX Time", kIdcEmergencyTxTime,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(8, kIdcEmergencySurveillanceLabel, "Emergency Surveillance &Mode",
                      kIdcEmergencySurveillance, ControlKind::Combo),
    RD_EMERGENCY_LINE(9, kIdcEmergencyMicLevelLabel, "Emergenc&y MIC Level", kIdcEmergencyMicLevel,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(10, kIdcEmergencyAlertLabel, "Emergency Alert(&P)", kIdcEmergencyAlert,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(11, kIdcEmergencyAfLabel, "Emergency &AF", kIdcEmergencyAf, ControlKind::Combo),
    RD_EMERGENCY_LINE(12, kIdcEmergencyLcdBacklightLabel, "Emergency &LCD Backlight",
                      kIdcEmergencyLcdBacklight, ControlKind::Combo),
    RD_EMERGENCY_LINE(13, kIdcEmergencyKeyInhibitLabel, "Emergency Key &Inhibit", kIdcEmergencyKeyInhibit,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(14, kIdcEmergencyDisplayLabel, "Emergency &Display", kIdcEmergencyDisplay,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(15, kIdcEmergencyLedLabel, "Emergency L&ED", kIdcEmergencyLed,
                      ControlKind::DynamicCombo),
    RD_EMERGENCY_LINE(16, kIdcEmergencyLedColorLabel, "Emergency LED C&olor", kIdcEmergencyLedColor,
                      ControlKind::DynamicCombo),
    RD_EMERGENCY_LINE(17, kIdcEmergencyReceiveFlashLabel, "Emergency Receive &Flash",
                      kIdcEmergencyReceiveFlash, ControlKind::Combo),
    RD_EMERGENCY_LINE(18, kIdcLoneWorkerTimerLabel, "Lone &Worker Timer", kIdcLoneWorkerTimer,
                      ControlKind::Combo),
    RD_EMERGENCY_LINE(19, kIdcDtmfEmergencyCodeLabel, "DT&MF Emergency Code", kIdcDtmfEmergencyCode,
                      ControlKind::EditDtmf),
    RD_EMERGENCY_LINE(20, kIdcEmergencyTagLabel, "Emergency TA&G", kIdcEmergencyTag, ControlKind::EditNVTag),
    {kHelpButtonId, ControlKind::PushButton, "Help", kEmergencyDlgButtonLine, 0, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kEmergencyDlgButtonLine, 1, kNoGroup},
    {kIdcCancelButton, ControlKind::PushButton, "Cancel", kEmergencyDlgButtonLine, 2, kNoGroup},
};
#undef RD_EMERGENCY_LINE

const SettingsPageForm kEmergencyDlgForm{
    .tables = {.name = "Emergency",
               .formId = kEmergencyFormId,
               .controls = kEmergencyDlgControls,
               .bindings = EmergencyBindings(),
               .edits = EmergencyEditTable,
               .restrictions = EmergencyRestrictionTable,
               .fieldRefusals = &EmergencyRefusals,
               .ruleGates = &EmergencyRuleGates,
               .choiceVariants = &EmergencyChoiceVariants},
    .placementSection = kEmergencySection,
    .caption = "Emergency",
};

// The channel combo is made first, the group combo on it, the mode combo on the group; the LED combo
// drives the colour combo.
ControlWidgetFactory MakeFactory()
{
    // Each shared pointer holds a raw widget pointer that is null until the widget is made. The
    // returned factory keeps them alive through its captured lambdas, so repeated calls see the
    // same widgets.
    auto channel = std::make_shared<ChListCombo*>(nullptr);
    auto group = std::make_shared<ZoneListCombo*>(nullptr);
    auto colour = std::make_shared<EMELedColorCombo*>(nullptr);
    auto pairedChannel = [channel] { return *channel != nullptr ? *channel : (*channel = new ChListCombo); };
    auto pairedGroup = [group, pairedChannel] {
        return *group != nullptr ? *group : (*group = new ZoneListCombo(pairedChannel()));
    };
    auto ledColour = [colour] { return *colour != nullptr ? *colour : (*colour = new EMELedColorCombo); };
    // The mode combo comes first in the control table, so asking for it creates the channel combo,
    // then the group combo, then the mode combo itself. The later requests for group and slot
    // return the widgets that already exist. The LED combo brings in its colour combo the same
    // way.
    return [pairedChannel, pairedGroup, ledColour](const ControlRow& row) -> QWidget* {
        switch (row.id) {
        case kIdcEmergencySlot:
            return pairedChannel();
        case kIdcEmergencyGroup:
            return pairedGroup();
        case kIdcEmergencyChannel:
            return new EMEChannelCombo(pairedGroup());
        case kIdcEmergencyRevertCh:
            return new EMERevertCHCombo;
        case kIdcEmergencyLed:
            return new EMELedCombo(ledColour());
        case kIdcEmergencyLedColor:
            return ledColour();
        default:
            return nullptr;
        }
    };
}

// The settings surveillance takes out of use, with the stored value each shows otherwise.
struct SurveillanceRow {
    int controlId;
    // Reads the stored value to show when the setting is in use.
    ItemGetter get;
    // True for a setting that is left alone when the image's model has no emergency display.
    bool displayOnly;
};
constexpr SurveillanceRow kSurveillanceRows[] = {
    {kIdcEmergencyAf, &GetEmergencyAf, false},
    {kIdcEmergencyKeyInhibit, &GetEmergencyKeyInhibit, false},
    {kIdcEmergencyDisplay, &GetEmergencyDisplay, true},
};

} // namespace

// --- The dialog
// ---------------------------------------------------------------------------------------------

CEmergencyDlg::CEmergencyDlg(Byte* image, QWidget* parent)
    : SettingsPageDlg(kEmergencyDlgForm, image, MakeFactory(), parent),
      channel_(Controls().GetCustom<ChListCombo>(kIdcEmergencySlot)),
      group_(Controls().GetCustom<ZoneListCombo>(kIdcEmergencyGroup)),
      mode_(Controls().GetCustom<EMEChannelCombo>(kIdcEmergencyChannel)),
      revert_(Controls().GetCustom<EMERevertCHCombo>(kIdcEmergencyRevertCh)),
      led_(Controls().GetCustom<EMELedCombo>(kIdcEmergencyLed)),
      colour_(Controls().GetCustom<EMELedColorCombo>(kIdcEmergencyLedColor))
{
}

void CEmergencyDlg::BuildRunTimeTables()
{
    BuildEmergencyRunTimeTables(Image());
}

void CEmergencyDlg::AttachSpecialControls()
{
    // Stays off until FinishLoading, so that stored values the pair refuses do not raise messages
    // while the dialog opens.
    group_->warningsEnabled = false;
    group_->Attach(EmergencyGroupNames(Image()), Image());
    revert_->Attach(EmergencyRevertOptions, Image());
    mode_->SetItemTable(EmergencyChannelOptions);
    colour_->SetItemTable(EmergencyLedColorOptions);
    led_->SetItemTable(EmergencyLedOptions);
}

// Selects a stored value in either kind of combo. Those derived from DynamicItemChangeComboBox
// look it up among the rows they currently offer; for a plain combo the row is searched in its
// option table, and a negative index leaves it blank. A value that cannot be shown is recorded as
// an invalid control.
void CEmergencyDlg::ShowStoredValue(int controlId, int value)
{
    bool shown = false;
    if (auto* special = dynamic_cast<DynamicItemChangeComboBox*>(Controls().GetWidget(controlId))) {
        shown = special->SelectValue(value);
    } else if (ComboControl* combo = Frame().Combo(controlId)) {
        const int row = FindOptionIndex(Frame().FindOptionTable(controlId), value);
        combo->SetCurSel(row);
        shown = row >= 0;
    }
    if (!shown)
        Frame().AddInvalidControl(controlId);
}

void CEmergencyDlg::RunDependentHandlers()
{
    ShowStoredValue(kIdcEmergencyRevertCh, EmergencyRevertShownValue(Image()));
    LoadEmergencyChannel();
    LoadLed();
}

// Shows the stored mode, group and slot among the rows the pair offers; a mode the pair cannot satisfy
// opens as "Current CH" without a warning.
void CEmergencyDlg::LoadEmergencyChannel()
{
    // Starting from the fallback means a refused stored mode ends there, not at a choice left from
    // earlier.
    mode_->acceptedValue = mode_->fallbackValue;
    if (mode_->SelectValue(GetEmergencyChannel(Image()))) {
        mode_->OnSelectionChanged();
    } else {
        Frame().AddInvalidControl(kIdcEmergencyChannel);
        // A stored value missing from the list has no row to select, so the current channel mode
        // is applied directly to put the group combo in a defined state.
        mode_->ApplyMode(kEmergencyCurrentCh, false);
    }
    // The group follows the mode and the slot follows the group, because each selection acts on
    // the next combo.
    if (group_->SelectValue(GetEmergencySelectGroup(Image()))) {
        group_->OnSelectionChanged();
    } else {
        Frame().AddInvalidControl(kIdcEmergencyGroup);
        // Without a group there are no slots to offer, so the channel combo is emptied as well.
        channel_->SelectGroup(-1, false);
    }
    ShowStoredValue(kIdcEmergencySlot, GetEmergencySelectChannel(Image()));
}

void CEmergencyDlg::LoadLed()
{
    // Remembered so that SaveToImage can tell a changed LED choice from the one shown on loading.
    loadedLed_ = EmergencyLedShownValue(Image());
    ShowStoredValue(kIdcEmergencyLed, loadedLed_);
    // The colour list depends on the LED choice, so it is rebuilt before the stored colour is
    // looked up in it.
    led_->UpdateColorList();
    ShowStoredValue(kIdcEmergencyLedColor, GetEmergencyLedColor(Image()));
}

void CEmergencyDlg::FinishLoading()
{
    // Runs while warnings are still off, since it may load values again.
    ApplySurveillanceRule();
    // From here on a refused mode or group is the person's and is reported.
    group_->warningsEnabled = true;
}

// Puts the dependent fields in or out of use according to the surveillance combo. Out of use they
// are blank and disabled; back in use they are filled from the image, so a choice made in them
// before the switch and not yet saved is replaced by the stored value.
void CEmergencyDlg::ApplySurveillanceRule()
{
    const bool inUse = Frame().SelectedValue(kIdcEmergencySurveillance) == kSurveillanceSettingsOwn;
    const bool display = HasEmergencyDisplay(Image());
    for (const SurveillanceRow& row : kSurveillanceRows) {
        if (row.displayOnly && !display)
            continue;
        if (inUse)
            ShowStoredValue(row.controlId, row.get(Image()));
        else
            Controls().SetDlgItemCurSel(row.controlId, -1);
        Controls().EnableDlgItem(row.controlId, inUse);
    }
    if (inUse) {
        // Only the LED combo is enabled here; LoadLed decides about the colour combo, which is
        // enabled only for a lit LED.
        led_->setEnabled(true);
        LoadLed();
    } else {
        for (int id : {kIdcEmergencyLed, kIdcEmergencyLedColor}) {
            Controls().SetDlgItemCurSel(id, -1);
            Controls().EnableDlgItem(id, false);
        }
    }
}

void CEmergencyDlg::OnCommand(int controlId, ControlEvent event)
{
    // The base class handles the event first. The rule is then applied only for a real selection,
    // so blanking the surveillance combo does not disturb the fields.
    SettingsPageDlg::OnCommand(controlId, event);
    if (controlId == kIdcEmergencySurveillance && event == ControlEvent::SelChange &&
        Controls().GetDlgItemCurSel(controlId) >= 0)
        ApplySurveillanceRule();
}

// A blank combo leaves its item as stored; the LED is written only when its choice changed, as "OFF"
// stands for several stored modes.
void CEmergencyDlg::SaveToImage()
{
    SettingsPageDlg::SaveToImage();
    // The common guard for the special combos: -1 means blank, and a restricted control must not
    // change its item even when it shows a value.
    const auto store = [this](int controlId, int value, auto write) {
        if (value != -1 && !Frame().IsRestricted(controlId))
            write(Image(), value);
    };
    store(kIdcEmergencyRevertCh, revert_->GetSelectedValue(), &SetEmergencyRevertChannel);
    store(kIdcEmergencyChannel, mode_->GetSelectedValue(), &SetEmergencyChannel);
    store(kIdcEmergencyGroup, group_->GetSelectedValue(), &SetEmergencySelectGroup);
    store(kIdcEmergencySlot, channel_->GetSelectedValue(), &SetEmergencySelectChannel);
    // When surveillance blanks the LED, -1 differs from loadedLed_ and store is called, but its
    // own check for -1 still keeps the stored mode.
    if (const int led = led_->GetSelectedValue(); led != loadedLed_)
        store(kIdcEmergencyLed, led, &StoreEmergencyLed);
    store(kIdcEmergencyLedColor, colour_->GetSelectedValue(), &SetEmergencyLedColor);
}

std::unique_ptr<CRestraction> CEmergencyDlg::CreateRestraction()
{
    // The rules here need the image besides the controls.
    return std::make_unique<CEmergencyDlg_Restraction>(&Controls(), Image());
}

const PageTables& EmergencyTables()
{
    return kEmergencyDlgForm.tables;
}

std::unique_ptr<TableDialog> CreateEmergencyDlg(std::uint8_t* image, QWidget* parent)
{
    return std::make_unique<CEmergencyDlg>(image, parent);
}
