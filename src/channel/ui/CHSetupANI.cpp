/*
 * Lets the person set the ANI type, monitor and MDC1200 call of one record, either a channel or an
 * LTR group. One dialog class serves both: an AniRecordKind supplies the tables, the record size
 * and the restriction rule, and the two derived dialogs only choose a kind. Values travel between
 * the combos and the image through the bindings, while the chosen type decides whether the call
 * combo and the ANI Setting button are enabled. That button stores the page and ends the dialog
 * with a result that carries the type.
 */
#include "channel/ui/CHSetupANI.h"

#include "channel/ChannelDATA.h"
#include "channel/ChannelDetailRules.h"
#include "channel/LtrGroupDATA.h"
#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "image/LtrItems.h"
#include "share/ui/PageSupport.h"

#include <array>
#include <cstdint>
#include <string>

// Holds what differs between a channel and an LTR group, so that AniSetupDlg needs no branch on
// the sort of record. signalingType is a reference, so its descriptor has to outlive the kind;
// stride is the distance from one record to the next.
struct AniRecordKind {
    PageTables tables;
    int stride;
    const FlashItemDescriptor& signalingType;
    std::unique_ptr<CRestraction> (*makeRestraction)(DialogWindow* dialog, const AniRecordKind& kind,
                                                     const Byte* image, int record);
};

namespace {

// Empty until SetDtmfAniDialogHook fills it, so it is tested with HasDtmfAniDialog before it is
// called.
DtmfAniDialogHook& DtmfAniDialog()
{
    static DtmfAniDialogHook hook;
    return hook;
}

constexpr int kCHSetupANIButtonLine = 5;
const ControlRow kAniControls[] = {
    {kIdcAniChannelLabel, ControlKind::Label, "Channel", 0, kLabelColumn, kNoGroup},
    {kIdcAniChannelNumber, ControlKind::Label, "", 0, kFieldColumn, kNoGroup},
    {kIdcAniTypeLabel, ControlKind::Label, "ANI Type", 1, kLabelColumn, kNoGroup},
    {kIdcAniType, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcAniMonitorLabel, ControlKind::Label, "ANI Monitor", 2, kLabelColumn, kNoGroup},
    {kIdcAniMonitor, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcAniCallLabel, ControlKind::Label, "MDC1200 ANI", 3, kLabelColumn, kNoGroup},
    {kIdcAniCall, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdcAniSetting, ControlKind::PushButton, "ANI Setting", 4, kFieldColumn, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kCHSetupANIButtonLine, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", kCHSetupANIButtonLine, 1, kNoGroup},
};

// Every row code 2 (the page's rule decides); the labels are not enforced, so only the controls follow it.
constexpr std::array<std::uint8_t, kRestrictionCodeCount> kPageRule{2, 2, 2, 2, 2, 2, 2, 2,
                                                                    2, 2, 2, 2, 2, 2, 2};
// The kRestrictionTableEnd row has to stay last, as it marks the end of the table and carries no
// codes.
constexpr RestrictionEntry kAniRestrictions[] = {
    {kIdcAniTypeLabel, 0, kPageRule.data()}, {kIdcAniMonitorLabel, 0, kPageRule.data()},
    {kIdcAniCallLabel, 0, kPageRule.data()}, {kIdcAniType, 1, kPageRule.data()},
    {kIdcAniMonitor, 1, kPageRule.data()},   {kIdcAniCall, 1, kPageRule.data()},
    {kIdcAniSetting, 1, kPageRule.data()},   {kRestrictionTableEnd, 0, nullptr},
};

// A field of the record as the frame's indexed accessors.
template <const FlashItemDescriptor& Field, int Stride> int GetRecordField(const Byte* image, int record)
{
    // Field and stride are template arguments because the binding's accessor takes only the image
    // and the record.
    return GetFlashItem(record, Field, image, Stride);
}
template <const FlashItemDescriptor& Field, int Stride> int SetRecordField(Byte* image, int record, int value)
{
    return SetFlashItem(Field, image, Stride, record, value);
}

// The ANI type goes through the record's rule (MDC1200 ANI excludes MDC1200 signalling), and only when the
// person chose another type: an untouched type repairs nothing.
template <typename Record> void SaveAniType(SettingsFrame& frame, const ControlBinding& row)
{
    const int chosen = frame.SelectedValue(row.controlId);
    // No selection (-1) or a restricted control also stores nothing, so the record keeps the type
    // it has.
    if (chosen == -1 || frame.IsRestricted(row.controlId) || chosen == frame.ReadItem(row))
        return;
    Record(frame.Image(), frame.ItemIndex(row)).SetAniType(chosen);
}
constexpr BindingOverride kChannelAniTypeSave{nullptr, &SaveAniType<ChannelDATA>};
constexpr BindingOverride kLtrAniTypeSave{nullptr, &SaveAniType<LtrGroupDATA>};

// Stored in this order: type, monitor, call.
template <const FlashItemDescriptor& Type, const FlashItemDescriptor& Monitor,
          const FlashItemDescriptor& Call, int Stride>
std::array<ControlBinding, 3> AniBindings(ST_DISPDATA* types, ST_DISPDATA* calls,
                                          const BindingOverride* typeSave)
{
    std::array<ControlBinding, 3> rows{};
    // Only the type carries an override; monitor and call are written straight to their fields by
    // SetRecordField.
    rows[0] = {.controlId = kIdcAniType,
               .options = types,
               .getIndexed = &GetRecordField<Type, Stride>,
               .setIndexed = &SetRecordField<Type, Stride>,
               .override = typeSave};
    rows[1] = {.controlId = kIdcAniMonitor,
               .options = DisableEnableOptions,
               .getIndexed = &GetRecordField<Monitor, Stride>,
               .setIndexed = &SetRecordField<Monitor, Stride>};
    rows[2] = {.controlId = kIdcAniCall,
               .options = calls,
               .getIndexed = &GetRecordField<Call, Stride>,
               .setIndexed = &SetRecordField<Call, Stride>};
    return rows;
}

// Channel and LTR records have their own descriptors for the three fields and their own option
// lists for type and call; the monitor options are shared.
const std::array<ControlBinding, 3> kChannelAniBindings =
    AniBindings<kChannelAniType, kChannelAniMonitor, kChannelMdc1200Ani, kChannelRecordSize>(
        AniTypeOptions, Mdc1200AniCallOptions, &kChannelAniTypeSave);
const std::array<ControlBinding, 3> kLtrAniBindings =
    AniBindings<kLtrGroupAniType, kLtrGroupAniMonitor, kLtrGroupMdc1200Ani, kLtrGroupRecordSize>(
        LtrAniTypeOptions, LtrMdc1200AniCallOptions, &kLtrAniTypeSave);

// The ANI controls are disabled while the record's Signaling Type is the option unit's.
std::vector<RuleGate> AniRuleGates()
{
    // These gates put the rule into words, while AniSetupRestraction::ApplyEnableRule applies it.
    // Both name the same four controls, so a change to one list belongs in the other too.
    std::vector<RuleGate> gates;
    AddGates(gates, {kIdcAniType, kIdcAniCall, kIdcAniMonitor, kIdcAniSetting}, GateKind::When,
             "unless the channel's Signaling Type is " +
                 GetOptionText(DetailSignalingTypeOptions, kSignalingOptionUnit));
    return gates;
}

template <typename Restraction>
std::unique_ptr<CRestraction> MakeRestraction(DialogWindow* dialog, const AniRecordKind& kind,
                                              const Byte* image, int record)
{
    // Gives both restriction classes one function signature, so that AniRecordKind can hold either
    // as a plain pointer.
    return std::make_unique<Restraction>(dialog, kind, image, record);
}

const AniRecordKind kChannelAni{
    {.name = "ChSetupAni",
     .formId = CCHSetupANI::kDialogId,
     .controls = kAniControls,
     .bindings = kChannelAniBindings,
     .restrictions = kAniRestrictions,
     .ruleGates = &AniRuleGates},
    kChannelRecordSize,
    kChannelSignalingType,
    &MakeRestraction<CCHSetupANI_Restraction>,
};
const AniRecordKind kLtrAni{
    {.name = "ChSetupAniLtr",
     .formId = CCHSetupANI_LTR::kDialogId,
     .controls = kAniControls,
     .bindings = kLtrAniBindings,
     .restrictions = kAniRestrictions,
     .ruleGates = &AniRuleGates},
    kLtrGroupRecordSize,
    kLtrGroupSignalingType,
    &MakeRestraction<CCHSetupANI_LTR_Restraction>,
};

} // namespace

// An empty hook removes the dialog again. An ANI page that is already open follows the change only
// when EnableByAniType next runs.
void SetDtmfAniDialogHook(DtmfAniDialogHook hook)
{
    DtmfAniDialog() = std::move(hook);
}

bool HasDtmfAniDialog()
{
    return static_cast<bool>(DtmfAniDialog());
}

// Without a hook the answer is the same as if the person had cancelled, so a caller needs no
// separate case for it.
int RunDtmfAniDialog(Byte* image, QWidget* parent)
{
    return HasDtmfAniDialog() ? DtmfAniDialog()(image, parent) : kIdCancel;
}

AniSetupDlg::AniSetupDlg(const AniRecordKind& kind, Byte* image, int record, QWidget* parent)
    : SettingsPageDlg({.tables = kind.tables, .placementSection = nullptr}, image, ControlWidgetFactory(),
                      parent, record),
      kind_(kind)
{
    setWindowTitle(QStringLiteral("ANI"));
}

void AniSetupDlg::OnInitDialog()
{
    SettingsPageDlg::OnInitDialog();
    // Records count from 0 but are shown from 1, so record 0 reads as 1.
    SetControlNumberText(Controls(), kIdcAniChannelNumber, Record() + 1, "");
}

// No selection counts as type 0. Otherwise the -1 would reach the result code in OnCommand and
// give kAniSettingResult - 1.
int AniSetupDlg::ShownAniType()
{
    const int type = Frame().SelectedValue(kIdcAniType);
    return type == -1 ? 0 : type;
}

// The call combo is enabled for MDC1200 ANI alone. ANI Setting needs a type with a follow-up: type
// 0 has none, and DTMF has one only while a hook is installed, so without the hook that type
// leaves the button disabled.
void AniSetupDlg::EnableByAniType()
{
    const int type = ShownAniType();
    Controls().EnableDlgItem(kIdcAniCall, type == kAniTypeMdc1200);
    const bool followUp = type != 0 && (type != kAniTypeDtmf || HasDtmfAniDialog());
    Controls().EnableDlgItem(kIdcAniSetting, followUp);
}

void AniSetupDlg::RunDependentHandlers()
{
    // Shares the rule with the type combo's SelChange, so both paths leave the controls in the
    // same state.
    EnableByAniType();
}

std::unique_ptr<CRestraction> AniSetupDlg::CreateRestraction()
{
    // The kind picks the class. The record index goes along with the image because the rule looks
    // up that record's Signaling Type.
    return kind_.makeRestraction(&Controls(), kind_, Image(), Record());
}

void AniSetupDlg::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kIdcAniType && event == ControlEvent::SelChange) {
        EnableByAniType();
    } else if (controlId == kIdcAniSetting && event == ControlEvent::Clicked) {
        // Stored before the dialog ends, so that the choices are in the page's image when the
        // caller acts on the result. The caller gets the type by subtracting kAniSettingResult:
        // type 2 ends the dialog with kAniSettingResult + 2.
        SaveToImage();
        EndDialog(kAniSettingResult + ShownAniType());
    } else {
        SettingsPageDlg::OnCommand(controlId, event);
    }
}

// Reads the Signaling Type from the image at each call rather than keeping it. The rule only
// disables: with another signaling type, or for a control outside the four, the state stays as it
// was. A control that the dialog does not have is passed over.
void AniSetupRestraction::ApplyEnableRule(int controlId)
{
    const bool aniControl = controlId == kIdcAniType || controlId == kIdcAniCall ||
                            controlId == kIdcAniMonitor || controlId == kIdcAniSetting;
    if (aniControl &&
        GetFlashItem(record_, kind_.signalingType, image_, kind_.stride) == kSignalingOptionUnit)
        if (ControlWindow* control = GetDialog()->GetDlgItem(controlId))
            control->EnableWindow(false);
}

CCHSetupANI::CCHSetupANI(Byte* image, int channel, QWidget* parent)
    : AniSetupDlg(kChannelAni, image, channel, parent)
{
}

// The record indexes LTR group records, so the number shown beside the Channel label is the group
// record's index plus 1.
CCHSetupANI_LTR::CCHSetupANI_LTR(Byte* image, int record, QWidget* parent)
    : AniSetupDlg(kLtrAni, image, record, parent)
{
}

const PageTables& ChSetupAniTables()
{
    return kChannelAni.tables;
}

const PageTables& ChSetupAniLtrTables()
{
    return kLtrAni.tables;
}

// Opens on record 0, the first channel; for another channel, construct CCHSetupANI with its index.
std::unique_ptr<TableDialog> CreateChSetupAniDlg(Byte* image, QWidget* parent)
{
    return std::make_unique<CCHSetupANI>(image, 0, parent);
}

std::unique_ptr<TableDialog> CreateChSetupAniLtrDlg(Byte* image, QWidget* parent)
{
    return std::make_unique<CCHSetupANI_LTR>(image, 0, parent);
}
