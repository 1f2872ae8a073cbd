/*
 * Builds the basic scan dialog with its two tabs, Common and Group Scan, from tables of controls,
 * item bindings and rules. Each binding row joins a control to its getter and setter and names the
 * load and save functions to use, so most changes to an item are made in the tables. A page
 * creates its linked combos through a factory, wires them together in its constructor and attaches
 * their option tables; values are then loaded in binding order, and the dependent handlers run
 * last. On saving, a Common value goes into every group, while a Group Scan value is written once.
 */
#include "zone/ui/ScanSettingBasicDlg.h"

#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "image/SharedOptionTables.h"
#include "platform/ui/ControlPane.h"
#include "share/ui/PageSupport.h"
#include "share/ui/SettingsDialogKeys.h"
#include "zone/ui/ScanCombos.h"
#include "zone/ui/ZoneListCombo.h"

#include <memory>
#include <vector>

namespace {

// --- Loading and saving the scan items -------------------------------------------------------------------

DynamicItemChangeComboBox* SpecialCombo(const SettingsFrame& frame, int controlId)
{
    // Both casts can fail, and null then means the control is not one of the rule-driven combos.
    // ShownValue relies on this to send ordinary combos to the frame instead.
    auto* pane = dynamic_cast<ControlPane*>(&frame.Dialog());
    return pane != nullptr ? dynamic_cast<DynamicItemChangeComboBox*>(pane->GetWidget(controlId)) : nullptr;
}

// A special combo shows the stored value only among the rows its rules offer, and blank otherwise.
void LoadSpecialCombo(SettingsFrame& frame, const ControlBinding& row)
{
    if (DynamicItemChangeComboBox* combo = SpecialCombo(frame, row.controlId))
        combo->SelectValue(frame.ReadItem(row));
}

// The revert and group combos drive the combos after them, so those list the right rows before they load.
void LoadDrivingCombo(SettingsFrame& frame, const ControlBinding& row)
{
    // The value has to be selected before the handler runs, because the handler reads the
    // selection to set up the combos that depend on it.
    LoadSpecialCombo(frame, row);
    if (DynamicItemChangeComboBox* combo = SpecialCombo(frame, row.controlId))
        combo->OnSelectionChanged();
}

// One-group mode offers no PRI-2; a stored PRI-2 shows as the fallback choice, which OK then stores.
void LoadGroupScanRevert(SettingsFrame& frame, const ControlBinding& row)
{
    // The static cast relies on the factory making a BasicRevertScanCombo for this control. Bind
    // this loader only to a revert combo's id.
    auto* combo = static_cast<BasicRevertScanCombo*>(SpecialCombo(frame, row.controlId));
    if (combo == nullptr)
        return;
    int value = frame.ReadItem(row);
    if (value == kScanRevertPri2 && IsOneGroupMode(frame.Image()))
        value = combo->fallbackValue;
    combo->SelectValue(value);
    combo->OnSelectionChanged();
}

// What the control shows as a stored value; -1 when it shows nothing.
int ShownValue(const SettingsFrame& frame, const ControlBinding& row)
{
    // The table's row 1 holds the value for a ticked box and row 0 the one for an unticked box. A
    // missing control counts as unticked.
    if (row.checkValues != nullptr) {
        const ControlWindow* box = frame.Control(row.controlId);
        return row.checkValues[box != nullptr && box->GetCheck() == kBstChecked ? 1 : 0].value;
    }
    if (const DynamicItemChangeComboBox* combo = SpecialCombo(frame, row.controlId))
        return combo->GetSelectedValue();
    return frame.SelectedValue(row.controlId);
}

// "Common" rows name group 0's item and are written into every group; "Group Scan" rows name their item.
void WriteScanItem(const SettingsFrame& frame, const ControlBinding& row, int value)
{
    // A row fills either set or setIndexed, and a null setIndexed marks an item stored once for
    // the radio.
    if (row.setIndexed == nullptr) {
        row.set(frame.Image(), value);
        return;
    }
    // The one value shown replaces what each group held, so groups that differed before are equal
    // after saving.
    for (int group = 0; group < kGroupCount; ++group)
        row.setIndexed(frame.Image(), group, value);
}

// A blank or restricted control keeps its item as stored ...
void SaveScanItem(SettingsFrame& frame, const ControlBinding& row)
{
    const int value = ShownValue(frame, row);
    if (value != -1 && !frame.IsRestricted(row.controlId))
        WriteScanItem(frame, row, value);
}

// ... except the items whose blank the radio reads as "none": a resume time without a row, Scan Display
// on a radio that shows none, Group Scan where there is no other group, and a Select CH group or slot that
// the revert choice leaves without one. They store all ones.
void SaveScanItemBlankAllOnes(SettingsFrame& frame, const ControlBinding& row)
{
    // A restricted control is treated as blank even if it shows a value. For a check box this is
    // the way to the all-ones value, since its ShownValue comes from one of the two table rows.
    const int value = frame.IsRestricted(row.controlId) ? -1 : ShownValue(frame, row);
    WriteScanItem(frame, row, value);
}

// Each constant pairs a load function with a save function, and null in the load place names no
// special loader. "Special" selects a value in a rule-driven combo, "Driving" also runs its
// handler, and "BlankAllOnes" chooses what a blank or restricted control saves. The binding rows
// keep pointers to these objects, so they must live as long as the tables.
const BindingOverride kPlainItem{nullptr, &SaveScanItem};
const BindingOverride kBlankAllOnesItem{nullptr, &SaveScanItemBlankAllOnes};
const BindingOverride kSpecialItem{&LoadSpecialCombo, &SaveScanItem};
const BindingOverride kSpecialBlankAllOnesItem{&LoadSpecialCombo, &SaveScanItemBlankAllOnes};
const BindingOverride kDrivingItem{&LoadDrivingCombo, &SaveScanItem};
const BindingOverride kDrivingBlankAllOnesItem{&LoadDrivingCombo, &SaveScanItemBlankAllOnes};
const BindingOverride kGroupScanRevertItem{&LoadGroupScanRevert, &SaveScanItem};

// The basic pages' copy of the resume times, built on first use.
ST_DISPDATA* BasicResumeTimeOptions()
{
    // The binding tables keep the pointer from data(), so the vector must not be resized after
    // this. The resume time rows of both pages share this one copy.
    static std::vector<ST_DISPDATA> rows = ScanResumeTimeOptions();
    return rows.data();
}

// Makes a row for an item stored per group. The address of `saving` is kept in the row, so pass
// one of the constants above; a temporary would leave a dangling pointer.
ControlBinding IndexedRow(int id, ST_DISPDATA* options, IndexedItemGetter get, IndexedItemSetter set,
                          const BindingOverride& saving)
{
    return {.controlId = id, .options = options, .getIndexed = get, .setIndexed = set, .override = &saving};
}

// The check box values come from InvertedCheckMarkOptions, so the stored number is taken from that
// table and not from the tick itself. Unless told otherwise, a restricted box leaves its item as
// stored.
ControlBinding IndexedCheck(int id, IndexedItemGetter get, IndexedItemSetter set,
                            const BindingOverride& saving = kPlainItem)
{
    return {.controlId = id,
            .getIndexed = get,
            .setIndexed = set,
            .override = &saving,
            .checkValues = InvertedCheckMarkOptions};
}

// Filling get and set while leaving setIndexed null is what makes WriteScanItem store the value
// once instead of looping over the groups.
ControlBinding PlainRow(int id, ST_DISPDATA* options, ItemGetter get, ItemSetter set,
                        const BindingOverride& saving)
{
    return {.controlId = id, .options = options, .get = get, .set = set, .override = &saving};
}

// There is no choice of saving here: a restricted Group Scan check box leaves its item unchanged.
ControlBinding PlainCheck(int id, ItemGetter get, ItemSetter set)
{
    return {.controlId = id,
            .get = get,
            .set = set,
            .override = &kPlainItem,
            .checkValues = InvertedCheckMarkOptions};
}

// In load order: the revert combo before the group combo before the channel combo.
std::span<const ControlBinding> ScanPage1BindingTable()
{
    // The revert handler sets the mode of the group combo, and the group handler prepares the
    // channel list, so a channel loaded earlier would be looked up in the wrong rows. Scan Type is
    // loaded without running its handler; the page does that after loading. The array is static
    // because the returned span points into it.
    static const ControlBinding rows[] = {
        IndexedRow(kIdcScanType, ScanTypeOptions, &GetScanType, &SetScanType, kSpecialItem),
        IndexedRow(kIdcScanPriCheckTime, PriCheckTimeOptions, &GetScanPriCheckTime, &SetScanPriCheckTime,
                   kSpecialItem),
        IndexedCheck(kIdcScanTalkBack, &GetScanTalkBack, &SetScanTalkBack),
        IndexedRow(kIdcScanRevertCh, ScanRevertOptions, &GetScanRevertCh, &SetScanRevertCh, kDrivingItem),
        IndexedRow(kIdcScanSelectGroup, ScanGroupNameOptions, &GetScanSelectChGroup, &SetScanSelectChGroup,
                   kDrivingBlankAllOnesItem),
        IndexedRow(kIdcScanSelectChannel, ScanChannelNameOptions, &GetScanSelectChChannel,
                   &SetScanSelectChChannel, kSpecialBlankAllOnesItem),
        IndexedCheck(kIdcScanPri1Scan, &GetScanPri1Scan, &SetScanPri1Scan),
        IndexedCheck(kIdcScanPri2Scan, &GetScanPri2Scan, &SetScanPri2Scan),
        IndexedCheck(kIdcScanGroupScan, &GetEepromBit820, &SetEepromBit820, kBlankAllOnesItem),
        IndexedCheck(kIdcScanBeep, &GetScanBeep, &SetScanBeep),
        IndexedCheck(kIdcScanEdit, &GetScanEdit, &SetScanEdit),
        IndexedRow(kIdcScanDisplay, ScanDisplayOptions, &GetScanDisplay, &SetScanDisplay,
                   kSpecialBlankAllOnesItem),
        IndexedRow(kIdcScanResumeTime1, BasicResumeTimeOptions(), &GetScanResumeTime1, &SetScanResumeTime1,
                   kBlankAllOnesItem),
        IndexedRow(kIdcScanResumeTime2, BasicResumeTimeOptions(), &GetScanResumeTime2, &SetScanResumeTime2,
                   kBlankAllOnesItem),
    };
    return rows;
}

std::span<const ControlBinding> ScanPage2BindingTable()
{
    // The same revert, group, channel order holds here. The revert row has its own loader because
    // of one-group mode, and there are no rows for Scan Type, PRI-2 Scan or Group Scan.
    static const ControlBinding rows[] = {
        PlainRow(kIdcGroupScanPriCheckTime, PriCheckTimeOptions, &GetGroupScanPriCheckTime,
                 &SetGroupScanPriCheckTime, kSpecialItem),
        PlainCheck(kIdcGroupScanTalkBack, &GetGroupScanTalkBack, &SetGroupScanTalkBack),
        PlainRow(kIdcGroupScanRevertCh, ScanRevertOptions, &GetGroupScanRevertCh, &SetGroupScanRevertCh,
                 kGroupScanRevertItem),
        PlainRow(kIdcGroupScanSelectGroup, ScanGroupNameOptions, &GetGroupScanSelectChGroup,
                 &SetGroupScanSelectChGroup, kDrivingBlankAllOnesItem),
        PlainRow(kIdcGroupScanSelectChannel, ScanChannelNameOptions, &GetGroupScanSelectChChannel,
                 &SetGroupScanSelectChChannel, kSpecialBlankAllOnesItem),
        PlainCheck(kIdcGroupScanPri1Scan, &GetGroupScanPri1Scan, &SetGroupScanPri1Scan),
        PlainCheck(kIdcGroupScanBeep, &GetGroupScanBeep, &SetGroupScanBeep),
        PlainCheck(kIdcGroupScanEdit, &GetGroupScanEdit, &SetGroupScanEdit),
        PlainRow(kIdcGroupScanDisplay, ScanDisplayOptions, &GetGroupScanDisplay, &SetGroupScanDisplay,
                 kSpecialBlankAllOnesItem),
        PlainRow(kIdcGroupScanResumeTime1, BasicResumeTimeOptions(), &GetGroupScanResumeTime1,
                 &SetGroupScanResumeTime1, kBlankAllOnesItem),
        PlainRow(kIdcGroupScanResumeTime2, BasicResumeTimeOptions(), &GetGroupScanResumeTime2,
                 &SetGroupScanResumeTime2, kBlankAllOnesItem),
    };
    return rows;
}

// --- Control tables ---------------------------------------------------------------------------------------

// Two columns: label and field on the left, label and field on the right; a check box carries its caption.
constexpr int kLeftLabel = 0;
constexpr int kLeftField = 1;
constexpr int kRightLabel = 2;
constexpr int kRightField = 3;

// The two numbers in each entry are the grid row and the column, and rows count from 0 again on
// the right: Scan Beep at row 0, column 2 stands beside Scan Type. The six DynamicCombo entries
// are the ones kCommonComboIds lists for the factory, while the resume times are plain Combo
// entries.
const ControlRow kCommonControls[] = {
    {ScanLabelId(kIdcScanType), ControlKind::Label, "Scan &Type", 0, kLeftLabel, kNoGroup},
    {kIdcScanType, ControlKind::DynamicCombo, "", 0, kLeftField, kNoGroup},
    {ScanLabelId(kIdcScanPriCheckTime), ControlKind::Label, "&Pri Check Time", 1, kLeftLabel, kNoGroup},
    {kIdcScanPriCheckTime, ControlKind::DynamicCombo, "", 1, kLeftField, kNoGroup},
    {kIdcScanTalkBack, ControlKind::CheckBox, "Talk &Back", 2, kLeftLabel, kNoGroup},
    {ScanLabelId(kIdcScanRevertCh), ControlKind::Label, "Scan &Revert CH", 3, kLeftLabel, kNoGroup},
    {kIdcScanRevertCh, ControlKind::DynamicCombo, "", 3, kLeftField, kNoGroup},
    {ScanLabelId(kIdcScanSelectGroup), ControlKind::Label, "Select CH (&Group)", 4, kLeftLabel, kNoGroup},
    {kIdcScanSelectGroup, ControlKind::DynamicCombo, "", 4, kLeftField, kNoGroup},
    {ScanLabelId(kIdcScanSelectChannel), ControlKind::Label, "Select CH (&CH)", 5, kLeftLabel, kNoGroup},
    {kIdcScanSelectChannel, ControlKind::DynamicCombo, "", 5, kLeftField, kNoGroup},
    {kIdcScanPri1Scan, ControlKind::CheckBox, "PR&I-1 Scan", 6, kLeftLabel, kNoGroup},
    {kIdcScanPri2Scan, ControlKind::CheckBox, "PRI-2 Sca&n", 7, kLeftLabel, kNoGroup},
    {kIdcScanGroupScan, ControlKind::CheckBox, "Gr&oup Scan", 8, kLeftLabel, kNoGroup},
    {kIdcScanBeep, ControlKind::CheckBox, "Scan B&eep", 0, kRightLabel, kNoGroup},
    {kIdcScanEdit, ControlKind::CheckBox, "Scan Edi&t", 1, kRightLabel, kNoGroup},
    {ScanLabelId(kIdcScanDisplay), ControlKind::Label, "Scan &Display", 2, kRightLabel, kNoGroup},
    {kIdcScanDisplay, ControlKind::DynamicCombo, "", 2, kRightField, kNoGroup},
    {ScanLabelId(kIdcScanResumeTime1), ControlKind::Label, "Scan Resume Time &1", 3, kRightLabel, kNoGroup},
    {kIdcScanResumeTime1, ControlKind::Combo, "", 3, kRightField, kNoGroup},
    {ScanLabelId(kIdcScanResumeTime2), ControlKind::Label, "Scan Resume Time &2", 4, kRightLabel, kNoGroup},
    {kIdcScanResumeTime2, ControlKind::Combo, "", 4, kRightField, kNoGroup},
};

// The five DynamicCombo entries must match the non-zero ids in kGroupScanComboIds. The letters
// marked with & differ from one another on this page, so a new caption needs a letter that is
// still free.
const ControlRow kGroupScanControls[] = {
    {ScanLabelId(kIdcGroupScanPriCheckTime), ControlKind::Label, "&Pri Check Time", 0, kLeftLabel, kNoGroup},
    {kIdcGroupScanPriCheckTime, ControlKind::DynamicCombo, "", 0, kLeftField, kNoGroup},
    {kIdcGroupScanTalkBack, ControlKind::CheckBox, "Talk &Back", 1, kLeftLabel, kNoGroup},
    {ScanLabelId(kIdcGroupScanRevertCh), ControlKind::Label, "Scan &Revert CH", 2, kLeftLabel, kNoGroup},
    {kIdcGroupScanRevertCh, ControlKind::DynamicCombo, "", 2, kLeftField, kNoGroup},
    {ScanLabelId(kIdcGroupScanSelectGroup), ControlKind::Label, "Select CH (&Group)", 3, kLeftLabel,
     kNoGroup},
    {kIdcGroupScanSelectGroup, ControlKind::DynamicCombo, "", 3, kLeftField, kNoGroup},
    {ScanLabelId(kIdcGroupScanSelectChannel), ControlKind::Label, "Select CH (&CH)", 4, kLeftLabel, kNoGroup},
    {kIdcGroupScanSelectChannel, ControlKind::DynamicCombo, "", 4, kLeftField, kNoGroup},
    {kIdcGroupScanPri1Scan, ControlKind::CheckBox, "PR&I-1 Scan", 5, kLeftLabel, kNoGroup},
    {kIdcGroupScanBeep, ControlKind::CheckBox, "Scan B&eep", 0, kRightLabel, kNoGroup},
    {kIdcGroupScanEdit, ControlKind::CheckBox, "Scan Edi&t", 1, kRightLabel, kNoGroup},
    {ScanLabelId(kIdcGroupScanDisplay), ControlKind::Label, "Scan &Display", 2, kRightLabel, kNoGroup},
    {kIdcGroupScanDisplay, ControlKind::DynamicCombo, "", 2, kRightField, kNoGroup},
    {ScanLabelId(kIdcGroupScanResumeTime1), ControlKind::Label, "Scan Resume Time &1", 3, kRightLabel,
     kNoGroup},
    {kIdcGroupScanResumeTime1, ControlKind::Combo, "", 3, kRightField, kNoGroup},
    {ScanLabelId(kIdcGroupScanResumeTime2), ControlKind::Label, "Scan Resume Time &2", 4, kRightLabel,
     kNoGroup},
    {kIdcGroupScanResumeTime2, ControlKind::Combo, "", 4, kRightField, kNoGroup},
};

// ScanPage1BindingTable() is called while the program's globals are being set up. The form keeps
// only a span, which stays valid because the rows are a static array inside that function.
const SettingsPageForm kCommonForm{
    .tables = {.name = "ScanCommon",
               .formId = kScanCommonFormId,
               .controls = kCommonControls,
               .bindings = ScanPage1BindingTable(),
               .restrictions = ScanPage1RestrictionTable,
               .fieldRefusals = &ScanPage1Refusals,
               .ruleGates = &ScanPage1RuleGates,
               .choiceVariants = &ScanPage1ChoiceVariants},
    .placementSection = nullptr,
    .caption = "Common",
};

// Built like the Common form but with the page 2 functions throughout; a table from page 1 here
// would tie rules to control ids this page does not have.
const SettingsPageForm kGroupScanForm{
    .tables = {.name = "ScanGroupScan",
               .formId = kScanGroupScanFormId,
               .controls = kGroupScanControls,
               .bindings = ScanPage2BindingTable(),
               .restrictions = ScanPage2RestrictionTable,
               .fieldRefusals = &ScanPage2Refusals,
               .ruleGates = &ScanPage2RuleGates,
               .choiceVariants = &ScanPage2ChoiceVariants},
    .placementSection = nullptr,
    .caption = "Group Scan",
};

// The outer dialog has its own tables with no bindings, because the items belong to the two pages.
// What it adds is the condition that decides which tabs apply.
const PageTables kScanSettingBasicDlgDialogTables{.name = "ScanSettingBasic",
                                                  .formId = kScanSettingBasicFormId,
                                                  .controls = TabDialogControls(),
                                                  .tabConditions = &ScanBasicPageConditions};

// These ids tell the factory and the page constructor which controls need a special class, so both
// must be given the same set.
constexpr ScanPageComboIds kCommonComboIds{kIdcScanType,        kIdcScanPriCheckTime,  kIdcScanRevertCh,
                                           kIdcScanSelectGroup, kIdcScanSelectChannel, kIdcScanDisplay};
// The leading 0 stands for "no Scan Type on this page", and the factory tests for it before
// comparing ids.
constexpr ScanPageComboIds kGroupScanComboIds{0,
                                              kIdcGroupScanPriCheckTime,
                                              kIdcGroupScanRevertCh,
                                              kIdcGroupScanSelectGroup,
                                              kIdcGroupScanSelectChannel,
                                              kIdcGroupScanDisplay};

// Makes the page's special combos; the group combo and the channel combo it drives are made as a pair.
ControlWidgetFactory MakeScanComboFactory(const ScanPageComboIds& ids)
{
    // The shared cell holds the page's one channel combo. Whichever of the group and channel rows
    // comes first creates it, and the other gets the same object: in the tables here the group row
    // comes first. Copies of the factory share the cell through the shared_ptr, while each call of
    // MakeScanComboFactory starts a new one, so the two pages do not share a combo.
    auto channel = std::make_shared<ChListCombo*>(nullptr);
    auto pairedChannel = [channel] { return *channel != nullptr ? *channel : (*channel = new ChListCombo); };
    // The ids are captured by value, so the factory does not depend on the caller's object after
    // this function returns.
    return [ids, pairedChannel](const ControlRow& row) -> QWidget* {
        if (row.id == ids.channel)
            return pairedChannel();
        if (row.id == ids.group)
            return new ZoneListCombo(pairedChannel());
        if (row.id == ids.revert)
            return new BasicRevertScanCombo;
        if (row.id == ids.display)
            return new ScanDisplayCombo;
        if (row.id == ids.priCheckTime)
            return new ScanDWCombo;
        if (ids.scanType != 0 && row.id == ids.scanType)
            return new ScanTypeCombo;
        // Labels, check boxes and the plain resume time combos end up here, as they need no
        // special class.
        return nullptr;
    };
}

} // namespace

// --- The pages --------------------------------------------------------------------------------------------

ScanSettingBasicPage::ScanSettingBasicPage(const SettingsPageForm& form, const ScanPageComboIds& ids,
                                           Byte* image, QWidget* parent)
    : SettingsPageDlg(form, image, MakeScanComboFactory(ids), parent), ids_(ids),
      channel_(Controls().GetCustom<ChListCombo>(ids.channel)),
      group_(Controls().GetCustom<ZoneListCombo>(ids.group)),
      revert_(Controls().GetCustom<BasicRevertScanCombo>(ids.revert)),
      display_(Controls().GetCustom<ScanDisplayCombo>(ids.display)),
      priCheckTime_(Controls().GetCustom<ScanDWCombo>(ids.priCheckTime))
{
    // The revert combo's handler uses zoneCombo without a null test, so the link is made in the
    // constructor, ahead of attaching and loading.
    revert_->zoneCombo = group_;
}

void ScanSettingBasicPage::AttachSpecialControls()
{
    // The group combo receives its names before the revert combo that drives it is attached. The
    // channel combo has no call of its own here, since it works through the group combo it was
    // paired with.
    group_->Attach(ScanGroupNameOptions, Image());
    revert_->Attach(ScanRevertOptions, Image());
    display_->Attach(ScanDisplayOptions, Image());
    priCheckTime_->Attach(PriCheckTimeOptions, Image());
}

void ScanSettingBasicPage::RunDependentHandlers()
{
    // From here on a refused choice is the person's and is reported.
    group_->warningsEnabled = true;
}

CScanSettingBasicPage1Dlg::CScanSettingBasicPage1Dlg(Byte* image, QWidget* parent)
    : ScanSettingBasicPage(kCommonForm, kCommonComboIds, image, parent),
      scanType_(Controls().GetCustom<ScanTypeCombo>(kIdcScanType))
{
    // EnterVote and LeaveVote use these three combos without a null test, so they must be set
    // before the first Scan Type change.
    scanType_->revertCombo = revert_;
    scanType_->displayCombo = display_;
    scanType_->priCheckTimeCombo = priCheckTime_;
    // Leaving Vote gives a check box back only where the page's restrictions allow it.
    static constexpr int kVoteBoxIds[] = {kIdcScanTalkBack, kIdcScanPri1Scan, kIdcScanPri2Scan,
                                          kIdcScanGroupScan};
    // The order of kVoteBoxIds must follow the VoteCheckBox enum, because the enum value is the
    // index into both arrays. Index 0 is Talk Back, the box Vote ticks; with the ids swapped, Vote
    // would tick another box.
    for (int box = 0; box < ScanTypeCombo::kVoteCheckBoxCount; ++box)
        scanType_->checkBoxes[static_cast<std::size_t>(box)] = Controls().GetDlgItem(kVoteBoxIds[box]);
    // The frame is asked each time Vote is left, so the answer reflects the restrictions at that
    // moment and not those at construction.
    scanType_->mayEnable = [this](ScanTypeCombo::VoteCheckBox box) {
        return !Frame().IsRestricted(kVoteBoxIds[box]);
    };
}

void CScanSettingBasicPage1Dlg::AttachSpecialControls()
{
    // The combos that Vote changes get their rows first. Attaching Scan Type then sets its
    // previous type back to Scan, which the handler call after loading depends on.
    ScanSettingBasicPage::AttachSpecialControls();
    scanType_->Attach(ScanTypeOptions, Image());
}

void CScanSettingBasicPage1Dlg::RunDependentHandlers()
{
    // A stored Vote puts the page into Vote.
    scanType_->OnSelectionChanged();
    // Warnings are turned on only after the Vote step, so a group mode refused while the stored
    // values are being applied brings up no message.
    ScanSettingBasicPage::RunDependentHandlers();
}

std::unique_ptr<CRestraction> CScanSettingBasicPage1Dlg::CreateRestraction()
{
    // Each call makes a new object over this page's controls and image, and the caller owns it.
    return std::make_unique<CScanSettingBasicPage1Dlg_Restraction>(&Controls(), Image());
}

// The base class does the wiring this page needs; without Scan Type there are no Vote links to
// set.
CScanSettingBasicPage2Dlg::CScanSettingBasicPage2Dlg(Byte* image, QWidget* parent)
    : ScanSettingBasicPage(kGroupScanForm, kGroupScanComboIds, image, parent)
{
}

std::unique_ptr<CRestraction> CScanSettingBasicPage2Dlg::CreateRestraction()
{
    return std::make_unique<CScanSettingBasicPage2Dlg_Restraction>(&Controls(), Image());
}

// --- The dialog -------------------------------------------------------------------------------------------

CScanSettingBasicDlg::CScanSettingBasicDlg(Byte* image, QWidget* parent)
    : SettingsTabDlg(kScanSettingBasicFormId, kScanSettingBasicSection, TabDialogControls(),
                     {"Common", "Group Scan"}, parent),
      image_(image)
{
    setWindowTitle(QStringLiteral("Scan Setting (Basic)"));
}

std::array<std::unique_ptr<SettingsPageDlg>, 2> CScanSettingBasicDlg::CreatePages()
{
    // The index ties a page to its tab: 0 is Common and 1 is Group Scan, in the order of the
    // titles given to the base class. An entry stays null for a page the radio does not offer.
    std::array<std::unique_ptr<SettingsPageDlg>, 2> created;
    if (OffersPage(0))
        created[0] = std::make_unique<CScanSettingBasicPage1Dlg>(image_);
    if (OffersPage(1))
        created[1] = std::make_unique<CScanSettingBasicPage2Dlg>(image_);
    return created;
}

// Which pages a radio gets follows its group count and one-group mode.
bool CScanSettingBasicDlg::OffersPage(int index) const
{
    // The radio's traits are read from the image on each call, so the answer follows its current
    // contents. An index other than 0 is answered as Group Scan.
    const ScanBasicPages pages = ChooseScanBasicPages(ReadScanRadioTraits(image_));
    return index == 0 ? pages.common : pages.groupScan;
}

const PageTables& ScanSettingBasicTables()
{
    return kScanSettingBasicDlgDialogTables;
}

const PageTables& ScanCommonTables()
{
    // The tables can be read without creating a page, and the reference stays valid until the
    // program ends. Do not call this while another file's globals are being initialised, since the
    // order between files is not fixed and the form may not be filled yet.
    return kCommonForm.tables;
}

const PageTables& ScanGroupScanTables()
{
    return kGroupScanForm.tables;
}

std::unique_ptr<TableDialog> CreateScanSettingBasicDlg(std::uint8_t* image, QWidget* parent)
{
    // The caller owns the dialog. The image pointer is stored and used again when the pages are
    // made, so the image must outlive the dialog.
    return std::make_unique<CScanSettingBasicDlg>(image, parent);
}
