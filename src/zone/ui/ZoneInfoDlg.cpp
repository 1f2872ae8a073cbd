/*
 * Runs a settings pane for one conventional group of the radio image: the group picked in the
 * combo has its TAG, flags and status read from the image, shown, and written back as they change.
 * OnGroupSelChange is the hub; SelectGroup, StepZone and the combo's own event end there. It loads
 * the controls and has the status combo refresh itself, which leads through OnGroupStatusChanged
 * to the host and to ApplyPaneRestrictions. OnInitDialog must run before a group is selected,
 * because it attaches the status combo and fills groupRows_, the table that turns the combo's
 * selection into a group number.
 */
#include "zone/ui/ZoneInfoDlg.h"

#include "core/ProgramGlobals.h"
#include "frame/ui/HexViewDlg.h"
#include "frame/ui/PageTables.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/ScanGroupItems.h"
#include "platform/ui/ControlPane.h"
#include "platform/ui/HEditBase.h"
#include "share/CodePage.h"
#include "share/EditFieldRules.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"
#include "share/ui/GroupStatusCombo.h"
#include "share/ui/PageSupport.h"
#include "share/ui/PaneHost.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// One line per setting: its label, then its field. The lines sit close, as the main window's top row is
// low.
constexpr int kLineSpacing = 2;
constexpr int kMargin = 2;

// clang-format off
constexpr ControlRow kZoneInfoDlgControls[] = {
    {kIdcZoneGroupLabel, ControlKind::Label, "Conv Grp/Sys", 0, kLabelColumn, kNoGroup},
    PicksRecord({kIdcZoneGroup, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup}),
    {kIdcZoneTagLabel, ControlKind::Label, "TAG", 1, kLabelColumn, kNoGroup},
    {kIdcZoneTag, ControlKind::EditNVTag, "", 1, kFieldColumn, kNoGroup},
    {kIdcZoneStatusLabel, ControlKind::Label, "System Select", 2, kLabelColumn, kNoGroup},
    {kIdcZoneStatus, ControlKind::DynamicCombo, "", 2, kFieldColumn, kNoGroup},
    {kIdcZoneAnnounceLabel, ControlKind::Label, "Announce", 3, kLabelColumn, kNoGroup},
    {kIdcZoneAnnounce, ControlKind::CheckBox, "", 3, kFieldColumn, kNoGroup},
    {kIdcZoneGroupScanLabel, ControlKind::Label, "Conv Grp/Sys SC", 4, kLabelColumn, kNoGroup},
    {kIdcZoneGroupScan, ControlKind::CheckBox, "", 4, kFieldColumn, kNoGroup},
};
// clang-format on

constexpr ComboTableRow kCombos[] = {{kIdcZoneGroup, GroupNumberTable}, {kIdcZoneStatus, GroupStatusTable}};
// OnInitDialog hands row 0 to the TAG edit by index, so the TAG row must stay first if more edits
// are added.
constexpr EditFieldDescriptor kEdits[] = {{kIdcZoneTag, kZoneTagLength, 0, 0, kEditModeTag, 0}};

// The status names a language may translate; "LTR" and "Passport" are names of trunking systems and stay.
ST_DISPDATA TranslatedStatusNames[] = {
    {0, "Conventional", {}}, {3, "CB", {}}, {4, "KR-Trunk", {}}, {kOptionTableEnd, {}, {}}};

// The status field is the pane's own combo, which offers only the statuses the radio allows.
ControlWidgetFactory StatusComboFactory(GroupStatusCombo*& made)
{
    return [&made](const ControlRow& row) -> QWidget* {
        if (row.id != kIdcZoneStatus)
            return nullptr;
        made = new GroupStatusCombo;
        return made;
    };
}

int GroupNumberTextId()
{
    return MakeTextId(0, kZoneInfoFormId, kIdcZoneGroup);
}

} // namespace

const PageTables& ZoneInfoTables()
{
    static const PageTables tables{.name = "ZoneInfo",
                                   .formId = kZoneInfoFormId,
                                   .controls = kZoneInfoDlgControls,
                                   .combos = kCombos,
                                   .edits = kEdits,
                                   .restrictions = ZoneInfoRestrictionTable,
                                   .ruleGates = &ZoneInfoRuleGates};
    return tables;
}

// statusCombo_ is filled in while controls_ is being constructed, through the reference given to
// the factory, so the handlers below can use it at once. The image and host are kept as plain
// pointers and must outlive the pane.
CZoneInfoDlg::CZoneInfoDlg(Byte* image, PaneHost* host, QWidget* parent)
    : HPainBaseDlg(parent), image_(image), host_(host),
      controls_(new ControlPane(kZoneInfoDlgControls, StatusComboFactory(statusCombo_), this))
{
    controls_->SetDialogId(kTemplateId);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(controls_);
    if (auto* lines = qobject_cast<QGridLayout*>(controls_->layout())) {
        lines->setVerticalSpacing(kLineSpacing);
        lines->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    }
    setFocusPolicy(Qt::ClickFocus); // a click on the pane lets it take Shift+F9
    // A key press goes to the control that has the focus, so the filter sits on the children as
    // well as on the pane. Widgets added after this loop would not have it.
    installEventFilter(this);
    for (QWidget* child : controls_->findChildren<QWidget*>())
        child->installEventFilter(this);
    statusCombo_->SetStatusChangedHandler([this] { OnGroupStatusChanged(); });
    controls_->SetCommandHandler([this](int controlId, ControlEvent event) {
        switch (controlId) {
        case kIdcZoneGroup:
            if (event == ControlEvent::SelChange)
                OnGroupSelChange();
            break;
        case kIdcZoneTag:
            if (event == ControlEvent::KillFocus)
                OnTagKillFocus();
            break;
        case kIdcZoneAnnounce:
            if (event == ControlEvent::Clicked)
                OnAnnounceClicked();
            break;
        case kIdcZoneGroupScan:
            if (event == ControlEvent::Clicked)
                OnGroupScanClicked();
            break;
        default: // the status combo stores the person's choice itself
            break;
        }
    });
}

void CZoneInfoDlg::OnInitDialog()
{
    HPainBaseDlg::OnInitDialog();
    LocalizeDialog(this, *controls_, kZoneInfoDlgControls, kTemplateId, 0);
    // The order counts: the status names are translated before Attach hands their table to the
    // combo, and Attach comes before RebuildGroupCombo, which ties the status combo to the group
    // combo.
    LocalizeStatusNames();
    statusCombo_->Attach(GroupStatusTable, image_);
    RebuildGroupCombo();
    if (auto* tag = dynamic_cast<HEditBase*>(controls_->GetWidget(kIdcZoneTag)))
        tag->SetFieldDescriptor(kEdits[0]);
}

// The translated names go into the status table with their English look-up keys, so the combo shows and
// reads back the same texts.
void CZoneInfoDlg::LocalizeStatusNames()
{
    SaveOriginalTexts(TranslatedStatusNames);
    LocalizeTable(TranslatedStatusNames, MakeTextId(0, kZoneInfoFormId, kIdcZoneStatus));
    SaveOriginalTexts(GroupStatusTable);
    for (const ST_DISPDATA* name = TranslatedStatusNames; name->value != kOptionTableEnd; ++name)
        for (ST_DISPDATA* row = GroupStatusTable; row->value != kOptionTableEnd; ++row)
            if (row->value == name->value) {
                // Both texts are replaced together, so a name never stands beside another row's
                // key. The row of value 3, for example, takes the translated "CB"; a row whose
                // value is not listed keeps its text.
                row->text = name->text;
                row->text2 = name->text2;
            }
}

// Takes the first rows of GroupNumberTable, so the model's group count may not exceed that table.
// The rows share one text id, and the English text kept in text2 is the key for the translation.
void CZoneInfoDlg::RebuildGroupCombo()
{
    const int count = ZoneInfoGroupCount(image_);
    groupRows_.assign(GroupNumberTable, GroupNumberTable + count);
    for (ST_DISPDATA& row : groupRows_) {
        row.text2 = row.text;
        row.text = LocalizeText(row.text2, GroupNumberTextId());
    }
    // SelectGroup walks the rows until this end mark and would run past the vector without it.
    groupRows_.push_back({kOptionTableEnd, {}, {}});
    ComboControl* groups = controls_->GetComboBox(kIdcZoneGroup);
    FillComboFromOptions(groups, groupRows_.data(), 0);
    // Refilling the vector may move the rows in memory, so the status combo needs their new
    // address after each rebuild.
    statusCombo_->SetZoneCombo(groups, groupRows_.data());
}

void CZoneInfoDlg::RefreshFromImage()
{
    if (!g_paneLayoutReady)
        return;
    // Read before the rebuild, which selects the first group. Group 12, say, is kept when the new
    // image has 16 groups and becomes 0 when it has 8.
    int group = GetCurrentGroupNumber();
    RebuildGroupCombo();
    if (group < 0 || group >= ZoneInfoGroupCount(image_))
        group = 0;
    SelectGroup(group);
}

void CZoneInfoDlg::SelectGroup(int group)
{
    // Stays -1 when no row holds the group, which clears the selection; OnGroupSelChange then
    // shows an empty TAG and unticked boxes.
    int position = -1;
    for (int row = 0; groupRows_[static_cast<std::size_t>(row)].value != kOptionTableEnd; ++row)
        if (groupRows_[static_cast<std::size_t>(row)].value == group) {
            position = row;
            break;
        }
    controls_->SetDlgItemCurSel(kIdcZoneGroup, position);
    OnGroupSelChange();
}

int CZoneInfoDlg::GetCurrentGroupNumber() const
{
    return GetComboSelValue(controls_->GetComboBox(kIdcZoneGroup), groupRows_.data());
}

void CZoneInfoDlg::SelectNextZone()
{
    StepZone(+1);
}

void CZoneInfoDlg::SelectPreviousZone()
{
    StepZone(-1);
}

void CZoneInfoDlg::StepZone(int step)
{
    const int count = controls_->GetComboBox(kIdcZoneGroup)->GetCount();
    // The group number is used as the combo position, which holds while the rows list the groups
    // in order from 0. With 8 groups, a step of +1 from group 7 wraps to 0.
    const int position = StepZoneIndex(GetCurrentGroupNumber(), count, step);
    if (position < 0)
        return;
    controls_->SetDlgItemCurSel(kIdcZoneGroup, position);
    OnGroupSelChange();
}

void CZoneInfoDlg::OnGroupSelChange()
{
    const int group = GetCurrentGroupNumber();
    const bool shown = group >= 0;
    controls_->SetDlgItemText(kIdcZoneTag, shown ? TagTextToUtf8(GetGroupTag(image_, group)) : std::string());
    // Read back from the control, not taken from the image, so that OnTagKillFocus compares like
    // with like if the edit alters the text it is given.
    shownTag_ = controls_->GetDlgItemText(kIdcZoneTag);
    controls_->CheckDlgButton(kIdcZoneAnnounce,
                              shown && IsGroupAnnounceOn(image_, group) ? kBstChecked : kBstUnchecked);
    // Shows the group's status and has the main window follow it (OnGroupStatusChanged).
    statusCombo_->UpdateFromGroup();
    controls_->CheckDlgButton(kIdcZoneGroupScan,
                              shown && IsGroupInGroupScan(image_, group) ? kBstChecked : kBstUnchecked);
    // OnGroupStatusChanged returns at once when no group is selected, so the restrictions are
    // applied here in that case.
    if (!shown)
        ApplyPaneRestrictions();
}

void CZoneInfoDlg::OnGroupStatusChanged()
{
    const int group = GetCurrentGroupNumber();
    if (group < 0)
        return;
    if (host_ != nullptr)
        host_->ShowGroupPanes(group, GetGroupType(group, image_));
    ApplyPaneRestrictions();
}

void CZoneInfoDlg::OnTagKillFocus()
{
    const int group = GetCurrentGroupNumber();
    // The edit has already been rewritten as the radio will hold it.
    const std::string text = controls_->GetDlgItemText(kIdcZoneTag);
    // A TAG that is disabled for this group or unchanged is not written, so merely passing through
    // the field leaves the image as it was.
    if (group < 0 || !controls_->IsDlgItemEnabled(kIdcZoneTag) || text == shownTag_)
        return;
    SetGroupTag(image_, group, TagTextFromUtf8(text));
    shownTag_ = text;
}

void CZoneInfoDlg::OnAnnounceClicked()
{
    const int group = GetCurrentGroupNumber();
    if (group >= 0)
        SetGroupAnnounceOn(image_, group, controls_->IsDlgButtonChecked(kIdcZoneAnnounce) == kBstChecked);
}

void CZoneInfoDlg::OnGroupScanClicked()
{
    const int group = GetCurrentGroupNumber();
    if (group >= 0)
        SetGroupInGroupScan(image_, group, controls_->IsDlgButtonChecked(kIdcZoneGroupScan) == kBstChecked);
}

void CZoneInfoDlg::ApplyPaneRestrictions()
{
    for (const RestrictionEntry* row = ZoneInfoRestrictionTable; row->controlId != kRestrictionTableEnd;
         ++row) {
        // The controls in the table are switched on first: the rules may have hidden or disabled
        // one for the last group, and it would otherwise stay so for the next.
        controls_->EnableDlgItem(row->controlId, true);
        controls_->ShowDlgItem(row->controlId, true);
    }
    CZoneList_Restraction restraction(controls_, image_, GetCurrentGroupNumber());
    ApplyRestrictions(GetRadioType(image_), ZoneInfoRestrictionTable, &restraction);
}

bool CZoneInfoDlg::PreTranslateMessage(QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_F9:
        return RunHexViewOnShiftF9(event, image_);
    default:
        return false;
    }
}

bool CZoneInfoDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && PreTranslateMessage(*static_cast<QKeyEvent*>(event)))
        return true;
    return HPainBaseDlg::eventFilter(watched, event);
}
