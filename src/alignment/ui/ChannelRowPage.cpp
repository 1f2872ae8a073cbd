/*
 * Runs a tuning page that has one line of controls per test channel and sends the radio live
 * commands as the user works. The control table is put together from a template id, and the model
 * holds the values, the mode, the current row and the transmit state. Input from a scroll bar, an
 * edit or an up-down control ends in ApplyUserValue, which changes the model, redraws the rows
 * from it and then sends. Concrete pages add their share through hooks such as OnRowValueSet and
 * OnMeterReading. Until opened_ is set, value changes send nothing and focus selects no row.
 */
#include "alignment/ui/ChannelRowPage.h"

#include "platform/ui/HEditBase.h"
#include "serial/AlignmentOperations.h"
#include "share/LanguageText.h"
#include "share/ui/PageSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>

#include <map>
#include <span>

namespace {

constexpr int kChannelRowPageHeaderLine = 0;
// Each layout line is derived from the one before, so a different kChannelRowCount moves the
// scale, readout, mode and button lines along with it.
constexpr int kFirstRowLine = 1;
constexpr int kChannelRowPageScaleLine = kFirstRowLine + kChannelRowCount;
constexpr int kReadoutLine = kChannelRowPageScaleLine + 1;
constexpr int kModeLine = kReadoutLine + 1;
constexpr int kChannelRowPageButtonLine = kModeLine + 1;
constexpr int kSgLine = kChannelRowPageButtonLine + 1;

enum RowColumn {
    kChannelRowPageColNumber,
    kChannelRowPageColFrequency,
    kChannelRowPageColScroll,
    kChannelRowPageColEdit,
    kChannelRowPageColUpDown,
    kChannelRowPageColPtt,
    kChannelRowPageColDefault
};

void AddRows(std::vector<ControlRow>& table)
{
    // A control's id is its base plus the row number. RowOfControl and OnCommand subtract the base
    // to get the row back, so the bases must lie at least kChannelRowCount apart.
    for (int n = 0; n < kChannelRowCount; ++n) {
        const int line = kFirstRowLine + n;
        table.push_back({kIdcRowLabel + n, ControlKind::Label, "", line, kChannelRowPageColNumber, kNoGroup});
        table.push_back({kIdcRowFrequency + n, ControlKind::Label, "000.00000", line,
                         kChannelRowPageColFrequency, kNoGroup});
        table.push_back(
            {kIdcRowScroll + n, ControlKind::Custom, "", line, kChannelRowPageColScroll, kNoGroup});
        table.push_back({kIdcRowEdit + n, ControlKind::Edit, "", line, kChannelRowPageColEdit, kNoGroup});
        table.push_back(
            {kIdcRowUpDown + n, ControlKind::UpDown, "", line, kChannelRowPageColUpDown, kNoGroup});
        table.push_back(
            {kIdcRowPtt + n, ControlKind::PushButton, "PTT", line, kChannelRowPageColPtt, kNoGroup});
        table.push_back(
            {kIdcRowDefault + n, ControlKind::Label, "", line, kChannelRowPageColDefault, kNoGroup});
    }
}

// The templates' readout lines: the target value, the meter readout, the test tone and, for the receiver
// tuning page, the meter readout with the signal generator's settings under it.
const ControlRow kTargetReadout[] = {
    {kIdcTargetCaption, ControlKind::Label, "Target Power", kReadoutLine, 1, kNoGroup},
    {kIdcTargetValue, ControlKind::Label, "0", kReadoutLine, 2, kNoGroup},
    {kIdcTargetUnit, ControlKind::Label, "Watt", kReadoutLine, 3, kNoGroup},
};
const ControlRow kMeterReadout[] = {
    {kIdcTargetCaption, ControlKind::Label, "VCV A/D", kReadoutLine, 1, kNoGroup},
    {kIdcTargetValue, ControlKind::Label, "", kReadoutLine, 2, kNoGroup},
    {kIdcReadoutCaption, ControlKind::Label, "UL", kReadoutLine, 3, kNoGroup},
    {kIdcReadoutValue, ControlKind::Label, "", kReadoutLine, 4, kNoGroup},
};
const ControlRow kToneReadout[] = {
    {kIdcTargetCaption, ControlKind::Label, "VCV A/D", kReadoutLine, 1, kNoGroup},
    {kIdcToneFrequency, ControlKind::Edit, "", kReadoutLine, 2, kNoGroup},
    {1101, ControlKind::Label, "Hz", kReadoutLine, 3, kNoGroup},
    {kIdcReadoutCaption, ControlKind::Label, "UL", kReadoutLine, 4, kNoGroup},
    {kIdcWaveForm, ControlKind::Combo, "", kReadoutLine, 5, kNoGroup},
};
const ControlRow kSgSettingLine[] = {
    {kStaticControlId, ControlKind::Label, "SG Setting", kSgLine, 0, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Deviation", kSgLine, 1, kNoGroup},
    {kIdcSgDeviation, ControlKind::Label, "", kSgLine, 2, kNoGroup},
    {kStaticControlId, ControlKind::Label, "Modulation", kSgLine, 3, kNoGroup},
    {kIdcSgModulation, ControlKind::Label, "", kSgLine, 4, kNoGroup},
    {kStaticControlId, ControlKind::Label, "RF Level", kSgLine, 5, kNoGroup},
    {kIdcSgRfLevel, ControlKind::Label, "", kSgLine, 6, kNoGroup},
};

void AddReadout(std::vector<ControlRow>& table, int templateId)
{
    const auto append = [&table](std::span<const ControlRow> rows) {
        table.insert(table.end(), rows.begin(), rows.end());
    };
    // A template id not named here adds no readout, and the page then has only the parts common to
    // all templates.
    switch (templateId) {
    case kTemplateTargetDisplay:
        append(kTargetReadout);
        break;
    case kTemplateMeterReadout:
        append(kMeterReadout);
        break;
    case kTemplateToneControls:
        append(kToneReadout);
        break;
    case kTemplateRxTune:
        append(kMeterReadout);
        append(kSgSettingLine);
        break;
    }
}

std::vector<ControlRow> MakeTemplate(int templateId)
{
    // The tone template names its "Hz" label 1101, so its channel caption has no id.
    const int channelCaption = templateId == kTemplateToneControls ? kStaticControlId : 1101;
    std::vector<ControlRow> table{
        {channelCaption, ControlKind::Label, "CH", kChannelRowPageHeaderLine, kChannelRowPageColNumber,
         kNoGroup},
        {1102, ControlKind::Label, "Freq [MHz]", kChannelRowPageHeaderLine, kChannelRowPageColFrequency,
         kNoGroup},
        {1103, ControlKind::Label, "Data", kChannelRowPageHeaderLine, kChannelRowPageColScroll, kNoGroup},
        {1105, ControlKind::Label, "Default", kChannelRowPageHeaderLine, kChannelRowPageColDefault, kNoGroup},
    };
    AddRows(table);
    // The scale sits under the scroll bars only, so its line holds an empty label first.
    table.push_back({kStaticControlId, ControlKind::Label, "", kChannelRowPageScaleLine,
                     kChannelRowPageColNumber, kNoGroup});
    AddScaleRows(table, kChannelRowPageScaleLine, kChannelRowPageColScroll);
    table.push_back({kIdcIndicator, ControlKind::Label, "RX", kReadoutLine, 0, kNoGroup});
    AddReadout(table, templateId);
    table.push_back({1104, ControlKind::Label, "ADJ Type", kModeLine, 0, kNoGroup});
    table.push_back({kIdcModeBasic, ControlKind::RadioButton, "Basic", kModeLine, 1, kNoGroup});
    table.push_back({kIdcModeAllFreq, ControlKind::RadioButton, "All Freq", kModeLine, 2, kNoGroup});
    table.push_back({kIdcModeSingle, ControlKind::RadioButton, "Single", kModeLine, 3, kNoGroup});
    table.push_back({kIdcHelp, ControlKind::PushButton, "Help", kChannelRowPageButtonLine, 0, kNoGroup});
    table.push_back({kIdOk, ControlKind::PushButton, "OK", kChannelRowPageButtonLine, 4, kNoGroup});
    table.push_back({kIdCancel, ControlKind::PushButton, "Cancel", kChannelRowPageButtonLine, 5, kNoGroup});
    return table;
}

std::span<const ControlRow> TemplateTable(int templateId)
{
    // The dialog keeps using the rows it is given, so they must outlive it. The nodes of a
    // std::map do not move when another template is added, so spans handed out earlier stay valid;
    // each template is built at its first use.
    static std::map<int, std::vector<ControlRow>> tables;
    auto [entry, added] = tables.try_emplace(templateId);
    if (added)
        entry->second = MakeTemplate(templateId);
    return entry->second;
}

// The row controls the template leaves to the page: a scroll bar and an up-down control per row.
QWidget* MakeRowWidget(const ControlRow& row)
{
    return MakeTuningRowWidget(row, kChannelRowCount);
}

bool IsBasicRow(int row)
{
    return row == kBasicRows[0] || row == kBasicRows[1] || row == kBasicRows[2];
}

RowEditMode ModeOfButton(int modeButton)
{
    switch (modeButton) {
    case kIdcModeBasic:
        return RowEditMode::Basic;
    case kIdcModeAllFreq:
        return RowEditMode::AllFreq;
    // Any id other than the first two counts as Single, so callers must pass one of the three mode
    // buttons.
    default:
        return RowEditMode::Single;
    }
}

} // namespace

// The base class is initialised before the members, so it reads setup.templateId before setup is
// moved into setup_. The image is handed to the model here and kept in image_ for OnOK, which
// stores the curve into it.
ChannelRowPage::ChannelRowPage(Byte* image, const ChannelRowMember& member, ChannelRowPageSetup setup,
                               QWidget* parent)
    : TableDialog(setup.templateId, TemplateTable(setup.templateId), EnterKey::IsOk, MakeRowWidget, parent),
      image_(image), model_(member, image), setup_(std::move(setup))
{
    for (int n = 0; n < kChannelRowCount; ++n) {
        RowControls& row = rows_[n];
        row.scroll = Controls().GetCustom<QScrollBar>(kIdcRowScroll + n);
        row.edit = Controls().GetCustom<HEditBase>(kIdcRowEdit + n);
        row.upDown = Controls().GetCustom<QSpinBox>(kIdcRowUpDown + n);
        // actionTriggered reports what the user does with the bar and is not emitted by setValue,
        // so redrawing a row does not come back as input.
        connect(row.scroll, &QAbstractSlider::actionTriggered, this,
                [this, n](int action) { OnScrollAction(n, action); });
        // valueChanged is also emitted when the program sets the value or a new range clamps it;
        // hence the signal blockers in ShowRow and FillRowControls.
        connect(row.upDown, &QSpinBox::valueChanged, this,
                [this, n](int value) { ApplyUserValue(value, n); });
        row.scroll->installEventFilter(this);
        row.edit->installEventFilter(this);
    }
    // The rows' range is the page's own, so the built page states it before it runs.
    const RowRange range = model_.Member().range;
    // A maximum of 255 allows three digits in the edit, one of 63 allows two.
    const int digits = range.maximum >= 100 ? 3 : 2;
    for (int n = 0; n < kChannelRowCount; ++n)
        rows_[n].edit->SetFieldDescriptor(
            {kIdcRowEdit + n, digits, double(range.minimum), double(range.maximum), kEditModeDecimal, 0});
    LayOutScale(Controls());
    setWindowTitle(QString::fromStdString(setup_.caption));
}

ChannelRowPage::~ChannelRowPage() = default;

// --- Opening ---

void ChannelRowPage::OnInitDialog()
{
    ControlPane& controls = Controls();
    // The page's own texts go in before LocalizeDialog, so that they do not replace translated
    // ones.
    for (const ControlText& text : setup_.texts)
        controls.SetDlgItemText(text.id, text.text);
    LocalizeDialog(*this, TemplateTable(setup_.templateId), setup_.formId, 0);

    SetUpTransmitIndicator(controls);
    ShowScaleMarks(controls, model_.Member().range);
    controls.EnableDlgItem(kIdcHelp, IsHelpInstalled());
    if (!HasRowButtons())
        for (int n = 0; n < kChannelRowCount; ++n)
            controls.ShowDlgItem(kIdcRowPtt + n, false);
    // Runs before the rows are filled and before opened_ is set, so a page can set up its controls
    // without anything being sent for a changed value.
    InitPageControls();

    controls.CheckDlgButton(kIdcModeBasic, 1);
    FillRowControls();
    // From here on value changes are sent, focus selects rows and the event filter handles keys.
    // It has to follow FillRowControls, which only brings the controls into line with the model.
    opened_ = true;
    ApplyMode(kIdcModeBasic);
    ShowIndicator();

    // Row 0 is made current directly, because SelectRow returns early for a row that is already
    // current and would then leave out the opening commands.
    model_.SetCurrentRow(0);
    SendLiveCommands(model_.Member().events.selectRow, 0);
    OnRowBecameCurrent(0);
    for (int n = 0; n < kChannelRowCount; ++n)
        controls.SetDlgItemText(kIdcRowDefault + n, std::to_string(model_.DefaultValue(n)));
    OnPageOpened();
}

void ChannelRowPage::FillRowControls()
{
    model_.FillRows();
    ControlPane& controls = Controls();
    char text[32];
    for (int n = 0; n < kChannelRowCount; ++n) {
        // Channel numbers are shown as 1 to 16 and start again after that: channel 0 shows 1,
        // channel 15 shows 16, channel 16 shows 1 and channel 37 shows 6.
        controls.SetDlgItemText(kIdcRowLabel + n, std::to_string(model_.ChannelOfRow(n) % 16 + 1));
        std::snprintf(text, sizeof text, "%.5f", model_.FrequencyMHz(n));
        controls.SetDlgItemText(kIdcRowFrequency + n, text);
        const RowRange range = model_.Member().range;
        rows_[n].scroll->setRange(range.minimum, range.maximum);
        // A new range can clamp the old value, and the resulting valueChanged would be taken for
        // user input. The scroll bar needs no blocker, as only its actions are connected.
        QSignalBlocker quiet(rows_[n].upDown);
        // The up-down control stops at the row's own maximum, while the scroll bar spans the
        // member's whole range so that all bars match the one scale below them.
        rows_[n].upDown->setRange(range.minimum, model_.RowMaximum(n));
    }
    ShowAllRows();
}

// --- Showing the rows ---

void ChannelRowPage::ShowRow(int row)
{
    const int value = model_.Value(row);
    RowControls& controls = rows_[row];
    controls.edit->SetText(std::to_string(value));
    // Without the blocker setValue would call ApplyUserValue, which redraws all rows and so ends
    // up here again.
    const QSignalBlocker quietUpDown(controls.upDown);
    controls.upDown->setValue(value);
    const QSignalBlocker quietScroll(controls.scroll);
    controls.scroll->setValue(value);
}

// A value change may move every row, so all 32 row controls are redrawn together.
void ChannelRowPage::ShowAllRows()
{
    for (int n = 0; n < kChannelRowCount; ++n)
        ShowRow(n);
    // repaint draws at once instead of waiting for the event loop, so the new values are on screen
    // before ApplyUserValue goes on to send.
    if (opened_ && isVisible())
        for (int n = 0; n < kChannelRowCount; ++n) {
            rows_[n].scroll->repaint();
            rows_[n].edit->repaint();
        }
}

// --- Value changes ---

void ChannelRowPage::ApplyUserValue(int value, int row)
{
    // The model answers with the live events the change calls for; 0 means there is nothing to
    // send. The rows are redrawn in either case, since the model may hold a value other than the
    // one asked for.
    const int flags = model_.SetRowValue(value, row);
    ShowAllRows();
    OnRowValueSet(model_.LastSetRow());
    if (!opened_ || flags == 0)
        return;
    // Suppose row 3 is current and the user moves row 5 in All Freq mode: the commands go out for
    // row 5 if the member has valueChangeWhileReceiving, otherwise for row 3.
    SendLiveCommands(flags, model_.Member().valueChangeWhileReceiving ? row : CurrentRow());
}

void ChannelRowPage::OnScrollAction(int row, int action)
{
    QScrollBar* scroll = rows_[row].scroll;
    // The signal comes before the bar has taken its new value, so the starting point is read from
    // the model and ScrollActionValue works out the target.
    const int position = model_.Value(row);
    const std::optional<int> asked = ScrollActionValue(*scroll, action, position);
    // The bar moves only through the model: its own move is undone here and the row is set below.
    scroll->setSliderPosition(position);
    // Outside All Freq only the current row's bar has an effect. This check follows the reset
    // above, so a refused move does not leave the bar displaced.
    if (!asked || (model_.Mode() != RowEditMode::AllFreq && row != CurrentRow()))
        return;
    // An action at the end of the range asks for the value the row already has. It is dropped for
    // the current row, and for any row when valueChangeWhileReceiving is set; otherwise
    // ApplyUserValue still runs.
    if (*asked == position && (row == CurrentRow() || model_.Member().valueChangeWhileReceiving))
        return;
    ApplyUserValue(*asked, row);
}

void ChannelRowPage::OnEditDone(int row)
{
    HEditBase* edit = rows_[row].edit;
    // Clamping comes first so that the number read below is within the field's limits: with a
    // maximum of 255, a typed 300 counts as 255.
    edit->ClampValue();
    ApplyUserValue(LeadingNumber(edit->Text()), row);
}

// --- Rows, PTT and modes ---

void ChannelRowPage::SelectRow(int row)
{
    // While a page with PTT transmits, the current row is fixed; focus may move to another row's
    // bar, but the selection does not follow.
    if (row == CurrentRow() || (model_.Transmitting() && HasPtt()))
        return;
    SendLiveCommands(model_.Member().events.selectRow, row);
    model_.SetCurrentRow(row);
    OnRowBecameCurrent(row);
}

// Toggles the transmitter: the same button or Space switches it on and off again. The transmit
// state is changed in the model before the commands are built, in both directions.
void ChannelRowPage::PressPtt(int row)
{
    if (!HasPtt())
        return;
    ControlPane& controls = Controls();
    // Noted before the controls are enabled and disabled below, because disabling a focused button
    // takes the focus away from it.
    const bool pttHadFocus = focusWidget() == controls.GetWidget(kIdcRowPtt + row);
    const LiveEventFlags& events = model_.Member().events;
    if (!model_.Transmitting()) {
        model_.SetTransmitting(true);
        // Locks the up-down, edit and PTT of the other rows. Their scroll bars are not in the
        // list, so they can still take the focus.
        for (int n = 0; n < kChannelRowCount; ++n)
            for (int id : {kIdcRowUpDown, kIdcRowEdit, kIdcRowPtt})
                controls.EnableDlgItem(id + n, n == row);
        SendLiveCommands(events.pttOn, row);
        model_.SetCurrentRow(row);
    } else {
        model_.SetTransmitting(false);
        EnableRowsForReceiving();
        SendLiveCommands(events.pttOff, row);
        OnTransmitterOff();
        // Space on another row's bar also ends transmitting. If row 2 is on the air and Space is
        // pressed on row 5, pttOff is sent for row 5 and row 5 is then selected, which SelectRow
        // had refused until now.
        if (row != CurrentRow()) {
            SendLiveCommands(events.selectRow, row);
            model_.SetCurrentRow(row);
        }
    }
    // OK and the mode buttons are locked while transmitting. Cancel is left enabled and sends the
    // stop events itself.
    for (int id : {int{kIdOk}, kIdcModeBasic, kIdcModeAllFreq, kIdcModeSingle})
        controls.EnableDlgItem(id, !model_.Transmitting());
    ShowIndicator();
    // On the scroll bar the next Space reaches eventFilter and so switches the transmitter again.
    if (pttHadFocus)
        rows_[row].scroll->setFocus();
}

void ChannelRowPage::EnableRowsForReceiving()
{
    // In Basic mode only the three basic rows come back; enabling every row would undo what
    // EnterBasic disabled.
    const bool basic = model_.Mode() == RowEditMode::Basic;
    for (int n = 0; n < kChannelRowCount; ++n)
        for (int id : {kIdcRowScroll, kIdcRowUpDown, kIdcRowEdit, kIdcRowPtt})
            Controls().EnableDlgItem(id + n, !basic || IsBasicRow(n));
}

void ChannelRowPage::ShowIndicator()
{
    ShowTransmitIndicator(Controls(), model_.Transmitting());
}

void ChannelRowPage::ApplyMode(int modeButton)
{
    const RowEditMode mode = ModeOfButton(modeButton);
    // Read before SelectMode replaces the mode. Only a real change into or out of Basic touches
    // the controls: a second EnterBasic would save the rows as disabled, and LeaveBasic would then
    // leave them so.
    const bool wasBasic = model_.Mode() == RowEditMode::Basic;
    for (int id : {kIdcModeBasic, kIdcModeAllFreq, kIdcModeSingle})
        Controls().CheckDlgButton(id, id == modeButton ? 1 : 0);
    model_.SelectMode(mode);
    if (mode == RowEditMode::Basic && !wasBasic)
        EnterBasic();
    else if (mode != RowEditMode::Basic && wasBasic)
        LeaveBasic();
}

void ChannelRowPage::EnterBasic()
{
    basicSavedStates_.clear();
    for (int n = 0; n < kChannelRowCount; ++n) {
        if (IsBasicRow(n))
            continue;
        for (int base :
             {kIdcRowLabel, kIdcRowFrequency, kIdcRowScroll, kIdcRowEdit, kIdcRowUpDown, kIdcRowPtt}) {
            // The state is saved before the control is disabled, so a control that was already
            // disabled for another reason stays that way after Basic.
            basicSavedStates_.emplace_back(base + n, Controls().IsDlgItemEnabled(base + n));
            Controls().EnableDlgItem(base + n, false);
        }
    }
}

void ChannelRowPage::LeaveBasic()
{
    for (const auto& [id, enabled] : basicSavedStates_)
        Controls().EnableDlgItem(id, enabled);
    basicSavedStates_.clear();
    // Leaving Basic can change the values of the rows in between, so they are all shown again from
    // the model, which ApplyMode has already switched.
    ShowAllRows();
    OnRowValueSet(model_.LastSetRow());
}

// --- Keys and focus ---

int ChannelRowPage::RowOf(const QObject* widget, int baseId) const
{
    for (int n = 0; n < kChannelRowCount; ++n) {
        const QObject* control = baseId == kIdcRowScroll ? static_cast<const QObject*>(rows_[n].scroll)
                                                         : static_cast<const QObject*>(rows_[n].edit);
        if (control == widget)
            return n;
    }
    return -1;
}

// Covers scroll bars and edits only, so focus on an up-down or a PTT button gives -1 and leaves
// the current row alone.
int ChannelRowPage::RowOfControl(int controlId) const
{
    for (const int baseId : {kIdcRowScroll, kIdcRowEdit})
        if (controlId >= baseId && controlId < baseId + kChannelRowCount)
            return controlId - baseId;
    return -1;
}

// A row's scroll bar or edit the focus arrives at makes its row the current one.
void ChannelRowPage::OnRowSetFocus(int controlId)
{
    if (const int row = RowOfControl(controlId); opened_ && row >= 0)
        SelectRow(row);
}

void ChannelRowPage::MoveScrollFocus(int row, int direction)
{
    for (int step = 1; step <= kChannelRowCount; ++step) {
        // Adding the row count keeps the sum from going negative: Up from row 0 gives the last
        // row. Disabled bars are passed over, so in Basic mode the focus moves among the basic
        // rows; the last step comes back to the starting row.
        const int next = (row + direction * step + kChannelRowCount) % kChannelRowCount;
        if (rows_[next].scroll->isEnabled()) {
            rows_[next].scroll->setFocus();
            return;
        }
    }
}

bool ChannelRowPage::eventFilter(QObject* watched, QEvent* event)
{
    const int scrollRow = RowOf(watched, kIdcRowScroll);
    const int editRow = scrollRow >= 0 ? -1 : RowOf(watched, kIdcRowEdit);
    const int row = scrollRow >= 0 ? scrollRow : editRow;
    if (row < 0 || !opened_)
        return TableDialog::eventFilter(watched, event);
    // Returning false hands the event on to the control itself, so mouse, focus and paint events
    // work as usual.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Space is taken from the edits as well as the bars and is swallowed even on a page without
    // PTT, where PressPtt does nothing.
    if (key == Qt::Key_Space) {
        PressPtt(row);
        return true;
    }
    // Up and Down move between rows instead of changing the value. While transmitting they are
    // still swallowed, so they neither leave the row nor move the bar.
    if (scrollRow >= 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (!model_.Transmitting())
            MoveScrollFocus(row, key == Qt::Key_Up ? -1 : 1);
        return true;
    }
    // Enter applies the edit and goes on to the dialog, where OK ignores it unless OK has the focus.
    if (editRow >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter))
        OnEditDone(row);
    return false;
}

void ChannelRowPage::OnCommand(int controlId, ControlEvent event)
{
    // The first matching branch wins, and OnPageCommand gets only what is left over. Since the
    // SetFocus branch takes that event for every control, a concrete page does not see it there.
    if (controlId >= kIdcRowPtt && controlId < kIdcRowPtt + kChannelRowCount &&
        event == ControlEvent::Clicked)
        OnRowButton(controlId - kIdcRowPtt);
    else if (controlId >= kIdcRowEdit && controlId < kIdcRowEdit + kChannelRowCount &&
             event == ControlEvent::KillFocus)
        OnEditDone(controlId - kIdcRowEdit);
    else if (event == ControlEvent::SetFocus)
        OnRowSetFocus(controlId);
    else if (controlId >= kIdcModeBasic && controlId <= kIdcModeSingle && event == ControlEvent::Clicked)
        ApplyMode(controlId);
    else if (controlId == kIdcHelp && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), HelpFormId(), 0);
    else
        OnPageCommand(controlId, event);
}

// --- Sending ---

bool ChannelRowPage::SendLiveCommands(int flags, int row)
{
    if (flags == 0)
        return true;
    const auto [frequency, waveForm] = TestTone();
    const std::vector<LiveCommand> commands = model_.SendLiveCommands(flags, row, frequency, waveForm);
    // Flags can be set for events that yield no commands for this member; that counts as success
    // and the session is not used.
    if (commands.empty())
        return true;
    const LiveRunResult result = SendSessionLiveCommands(commands);
    // A meter reading is passed on before the result is looked at, so a run that failed later
    // still updates the readout.
    if (result.meter)
        OnMeterReading(*result.meter);
    return result.succeeded;
}

// --- Ending ---

bool ChannelRowPage::OkHasFocus()
{
    return focusWidget() == Controls().GetWidget(kIdOk);
}

void ChannelRowPage::OnOK()
{
    if (!OkHasFocus())
        return;
    // Leaving Basic as through All Freq stores the interpolated rows, not the untouched ones.
    ApplyMode(kIdcModeAllFreq);
    // The order matters: the stop events go out first, then the curve is stored, and only then can
    // the member's write function use the image, as it takes its data from there. The dialog
    // closes with OK whatever the write reports.
    SendLiveCommands(model_.Member().events.stop, CurrentRow());
    model_.StoreCurve(image_);
    if (model_.Member().write != nullptr)
        model_.Member().write(image_); // reports its own result
    EndDialog(kIdOk);
}

void ChannelRowPage::OnCancel()
{
    // The current row is negative until one has been selected, and then there is nothing to stop.
    // The curve is not stored, so the rows' values are dropped with the model.
    if (CurrentRow() >= 0)
        SendLiveCommands(model_.Member().events.stop, CurrentRow());
    EndDialog(kIdCancel);
}
