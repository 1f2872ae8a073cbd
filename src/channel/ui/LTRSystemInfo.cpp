/*
 * Builds the Qt pane for one LTR system record and joins its widgets to the window-free form rules
 * it inherits. A constant table describes the controls, a ControlPane creates them, and its events
 * go to the form's combo, check box and edit handlers. The constructor only builds and wires;
 * OnInitDialog must follow to set captions, edit rules and combo lists before the record's values
 * are loaded, and later refreshes repeat just the load. Key presses take a separate path, from the
 * event filter into PreTranslateMessage, which may consume them before the focused widget sees
 * them.
 */
#include "channel/ui/LTRSystemInfo.h"

#include "frame/ui/HexViewDlg.h"
#include "frame/ui/PageTables.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"
#include "share/ui/SettingsDialogKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Rows with kNoGroup are placed on the pane's own grid, rows with a box id inside that box, which
// is why line numbers start again at 0 in each box.
constexpr int kSystemColumn = 0;
constexpr int kInterconnectColumn = 1;
constexpr int kSecondField = kUnitColumn; // the stop edit beside the start edit

#define RD_LTR_FIELD(id, kind, text, line, group)                                                            \
    {LtrSystemLabelId(id), ControlKind::Label, text, line, kLabelColumn, group},                             \
    {                                                                                                        \
        id, ControlKind::kind, "", line, kFieldColumn, group                                                 \
    }

// Two columns of group boxes: the system's trunking settings on the left with the blocked ID ranges below
// them, the phone interconnect on the right.
// clang-format off
constexpr ControlRow kLTRSystemInfoControls[] = {
    {kIdcLtrSysSystemBox, ControlKind::GroupBox, "System", 0, kSystemColumn, kNoGroup},
    {kIdcLtrSysInterconnectBox, ControlKind::GroupBox, "Interconnect", 0, kInterconnectColumn, kNoGroup},
    {kIdcLtrSysBlockIdBox, ControlKind::GroupBox, "Block ID's Setting", 1, kSystemColumn, kNoGroup},

    RD_LTR_FIELD(kIdcLtrSysNumber, Edit, "LTR System", 0, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysAreaCode, Combo, "Area Code", 1, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysTxTimeout, Combo, "TX Timeout Timer", 2, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysTotPenalty, Combo, "TOT Penalty Time", 3, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysTotRelease, Combo, "TOT Relese Time", 4, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysTxPowerHigh, Combo, "Primary TX Power (High)", 5, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysTxPowerLow, Combo, "Primary TX Power (Low)", 6, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysHangTime, Combo, "Channel Hang Time", 7, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysFadeTime, Combo, "Channel Fade Time", 8, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysDataRiseTime, Combo, "Data Rise Time", 9, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysDeviationWide, Combo, "Deviation (Wide)", 10, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysDeviationNarrow, Combo, "Deviation (Narrow)", 11, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysScanWords, Edit, "Scan Words", 12, kIdcLtrSysSystemBox),
    RD_LTR_FIELD(kIdcLtrSysUniversalIdList, Combo, "Universal ID List", 13, kIdcLtrSysSystemBox),
    {kIdcLtrSysEndOfTxTone, ControlKind::CheckBox, "End of TX Tone", 14, kLabelColumn, kIdcLtrSysSystemBox},
    {kIdcLtrSysTalkPermitTone, ControlKind::CheckBox, "Talk Permit Tone", 15, kLabelColumn, kIdcLtrSysSystemBox},
    {kIdcLtrSysMultiGroupDecode, ControlKind::CheckBox, "Multiple Group Decode", 16, kLabelColumn,
     kIdcLtrSysSystemBox},

    {kIdcLtrSysRxIdBlock, ControlKind::CheckBox, "RX ID's Start/Stop", 0, kLabelColumn, kIdcLtrSysBlockIdBox},
    {kIdcLtrSysRxIdStart, ControlKind::Edit, "", 0, kFieldColumn, kIdcLtrSysBlockIdBox},
    {kIdcLtrSysRxIdStop, ControlKind::Edit, "", 0, kSecondField, kIdcLtrSysBlockIdBox},
    RD_LTR_FIELD(kIdcLtrSysDecodeResume, Edit, "Decode Resume Time", 1, kIdcLtrSysBlockIdBox),
    {LtrSystemUnitId(kIdcLtrSysDecodeResume), ControlKind::Label, "sec", 1, kSecondField, kIdcLtrSysBlockIdBox},
    {kIdcLtrSysTxInhibitBlock, ControlKind::CheckBox, "TX INH ID's Start/Stop", 2, kLabelColumn,
     kIdcLtrSysBlockIdBox},
    {kIdcLtrSysTxInhStart, ControlKind::Edit, "", 2, kFieldColumn, kIdcLtrSysBlockIdBox},
    {kIdcLtrSysTxInhStop, ControlKind::Edit, "", 2, kSecondField, kIdcLtrSysBlockIdBox},
    RD_LTR_FIELD(kIdcLtrSysTxInhResume, Edit, "TX Inhibit Resume Time", 3, kIdcLtrSysBlockIdBox),
    {LtrSystemUnitId(kIdcLtrSysTxInhResume), ControlKind::Label, "sec", 3, kSecondField, kIdcLtrSysBlockIdBox},

    RD_LTR_FIELD(kIdcLtrSysInterconnect, Combo, "Phone Interconnect", 0, kIdcLtrSysInterconnectBox),
    RD_LTR_FIELD(kIdcLtrSysIcTxTimeout, Combo, "TX Timeout Timer", 1, kIdcLtrSysInterconnectBox),
    RD_LTR_FIELD(kIdcLtrSysIcTotPenalty, Combo, "TOT Penalty Time", 2, kIdcLtrSysInterconnectBox),
    RD_LTR_FIELD(kIdcLtrSysIcTotRelease, Combo, "TOT Release Time", 3, kIdcLtrSysInterconnectBox),
    RD_LTR_FIELD(kIdcLtrSysInterconnectId, Edit, "Interconnect ID", 4, kIdcLtrSysInterconnectBox),
    RD_LTR_FIELD(kIdcLtrSysDisconnectCode, EditDtmf, "Disconnect Code", 5, kIdcLtrSysInterconnectBox),
    RD_LTR_FIELD(kIdcLtrSysDisconnectSpeed, Combo, "Disconnect DTMF Speed", 6, kIdcLtrSysInterconnectBox),
    {kIdcLtrSysIcEndOfTxTone, ControlKind::CheckBox, "End of TX Tone", 7, kLabelColumn,
     kIdcLtrSysInterconnectBox},
    RD_LTR_FIELD(kIdcLtrSysRevertCh, Combo, "Revert CH", 8, kIdcLtrSysInterconnectBox),
    {kIdcLtrSysCallAlert, ControlKind::CheckBox, "Call Alert", 9, kLabelColumn, kIdcLtrSysInterconnectBox},
    RD_LTR_FIELD(kIdcLtrSysDecodeLedMode, Combo, "Decode LED Mode", 10, kIdcLtrSysInterconnectBox),
    RD_LTR_FIELD(kIdcLtrSysDecodeLedColor, Combo, "Decode LED Color", 11, kIdcLtrSysInterconnectBox),
};
// clang-format on

#undef RD_LTR_FIELD

} // namespace

namespace {

// Each ID block's stop is no lower than its start.
std::vector<FieldLimit> StopLimits()
{
    // Taken from kLtrIdBlocks, so a block added there gets its limit without a change here.
    std::vector<FieldLimit> limits;
    for (const LtrIdBlock& block : kLtrIdBlocks)
        limits.push_back({block.stop, block.start});
    return limits;
}

// An ID block's edits by its check box's text: "RX ID's Start/Stop" names "RX ID's Start" and "RX ID's Stop".
std::vector<FieldName> BlockFieldNames()
{
    std::vector<FieldName> names;
    for (const LtrIdBlock& block : kLtrIdBlocks) {
        // The result is used directly, so each block's check box id needs a row in
        // kLTRSystemInfoControls; add that row together with a new block.
        const auto check = std::ranges::find(kLTRSystemInfoControls, block.check, &ControlRow::id);
        const std::string text = check->text;
        // Keeps the text up to and including its last blank. In "RX ID's Start/Stop" that blank is
        // at index 7, so the first 8 characters remain and "Start" can be appended without another
        // blank. A text with no blank gives an empty prefix, because npos + 1 wraps to 0.
        const std::string blockName = text.substr(0, text.rfind(' ') + 1);
        names.push_back({block.start, blockName + "Start"});
        names.push_back({block.stop, blockName + "Stop"});
    }
    return names;
}

} // namespace

// Everything is built on the first call and kept until the program ends, so the returned reference
// stays valid. The three vectors are static and come first because the tables are initialised from
// them.
const PageTables& LtrSystemInfoTables()
{
    static const std::vector<ControlBinding> bindings = LtrSystemBindingTable(0);
    static const std::vector<FieldLimit> limits = StopLimits();
    static const std::vector<FieldName> names = BlockFieldNames();
    static const PageTables tables{.name = "LtrSystemInfo",
                                   .formId = kLtrSystemInfoFormId,
                                   .controls = kLTRSystemInfoControls,
                                   .bindings = bindings,
                                   .edits = LtrSystemEditTable(),
                                   .restrictions = LtrSystemRestrictionTable,
                                   .fieldLimits = limits,
                                   .fieldNames = names};
    return tables;
}

// The ControlPane is created while the bases are being initialised. This works because
// HPainBaseDlg comes first in the base list: it is already a complete widget when it becomes the
// parent, and as parent it deletes the pane. Moving LtrSystemInfoForm ahead of it would break
// that. The form keeps only a reference, from which controls_ is recovered.
CLTRSystemInfo::CLTRSystemInfo(Byte* image, int system, PaneHost* host, QWidget* parent)
    : HPainBaseDlg(parent), LtrSystemInfoForm(*new ControlPane(kLTRSystemInfoControls, this), image, system),
      controls_(static_cast<ControlPane*>(&Dialog())), host_(host)
{
    controls_->SetDialogId(kTemplateId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(controls_);
    // Read only rather than disabled, so the number can still be focused and copied but not typed
    // over.
    if (auto* number = qobject_cast<QLineEdit*>(controls_->GetWidget(kIdcLtrSysNumber)))
        number->setReadOnly(true);
    // The search is recursive, so inner widgets such as a combo's line edit are covered too. Only
    // widgets that exist now get the filter; one created later would bypass the pane's keys.
    for (QWidget* child : controls_->findChildren<QWidget*>())
        child->installEventFilter(this);
    // Combos and check boxes act at once, but an edit acts only when it loses the focus, so
    // half-typed text is not processed at each key. The handler captures this, which is why the
    // destructor has to remove it.
    controls_->SetCommandHandler([this](int controlId, ControlEvent event) {
        switch (event) {
        case ControlEvent::SelChange:
            OnComboSelChange(controlId);
            break;
        case ControlEvent::Clicked:
            OnCheckClicked(controlId);
            break;
        case ControlEvent::KillFocus:
            OnEditKillFocus(controlId);
            break;
        case ControlEvent::SetFocus:
            // A pane without a host has nowhere to show the help topic.
            if (host_ != nullptr)
                host_->ShowControlTopic(kTemplateId, controlId);
            break;
        default:
            break;
        }
    });
}

CLTRSystemInfo::~CLTRSystemInfo()
{
    // A field still being typed in is stored now, while the pane is whole; the focus that leaves it as the
    // widgets go down later reaches no handler.
    if (QWidget* focused = controls_->focusWidget(); focused != nullptr && focused->hasFocus())
        focused->clearFocus();
    // Has to come after clearFocus, whose KillFocus still needs the handler to store the text. The
    // child widgets are deleted later, by the QWidget destructor, when the captured pointer no
    // longer refers to a whole pane.
    controls_->SetCommandHandler({});
}

void CLTRSystemInfo::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    LocalizeDialog(this, *controls_, kLTRSystemInfoControls, kTemplateId, 0);
    // Rows whose control is absent or is not an HEditBase are passed over, so they get no
    // descriptor.
    for (const EditFieldDescriptor& row : LtrSystemEditTable())
        if (auto* edit = dynamic_cast<HEditBase*>(controls_->GetWidget(row.controlId)))
            edit->SetFieldDescriptor(row);
    // The lists are filled before the load, so that a stored value has an entry to select.
    FillCombos();
    LoadFromImage();
}

// Reloads values only; captions, edit descriptors and combo lists remain as OnInitDialog left
// them, so that must have run before.
void CLTRSystemInfo::RefreshFromImage()
{
    LoadFromImage();
}

// Starts at Area Code, because the LTR System field above it is read only.
void CLTRSystemInfo::MoveToFirstCell()
{
    if (QWidget* first = controls_->GetWidget(kIdcLtrSysAreaCode))
        first->setFocus();
}

bool CLTRSystemInfo::PreTranslateMessage(QKeyEvent& event)
{
    // Qt sets KeypadModifier for keys of the numeric pad; it is masked out so that it does not
    // count as a held key. Shift, Ctrl or Alt still make the key not plain, and F2 or F4 then goes
    // on to the widget.
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The F4 this sends to a focused combo opens its list; it is no zone key.
        translatingEnter_ = true;
        // The F4 is delivered inside this call and comes back through eventFilter into this
        // method. With the flag set, that inner call returns false and the key reaches the combo;
        // without it, the F4 would select the previous zone.
        const bool taken = PreTranslateEnterInCombo(&event, focusWidget());
        translatingEnter_ = false;
        return taken;
    }
    case Qt::Key_F2:
    case Qt::Key_F4:
        if (!plain || host_ == nullptr || translatingEnter_)
            return false;
        if (event.key() == Qt::Key_F2)
            host_->SelectNextZone();
        else
            host_->SelectPreviousZone();
        // Reported as taken, so a focused combo does not also open its list on F4.
        return true;
    case Qt::Key_F9:
        // The key's modifiers have not been tested for this case; the helper gets the whole event
        // and decides.
        return RunHexViewOnShiftF9(event, Image());
    default:
        return false;
    }
}

bool CLTRSystemInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Only the keys of the pane's own window: a combo's open list is a window of its own, whose Return takes
    // the entry and closes it (turned into F4 it would open the list again).
    const auto* widget = qobject_cast<QWidget*>(watched);
    // The order of the tests matters: the cast to QKeyEvent is valid only once the type is known
    // to be KeyPress, and the widget is null when the watched object is no widget. isAncestorOf
    // stops at window borders, which is what leaves out a combo's open list.
    if (event->type() == QEvent::KeyPress && widget != nullptr && controls_->isAncestorOf(widget) &&
        PreTranslateMessage(*static_cast<QKeyEvent*>(event)))
        return true;
    return HPainBaseDlg::eventFilter(watched, event);
}
