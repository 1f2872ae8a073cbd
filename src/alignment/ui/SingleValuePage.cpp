/*
 * Tunes one alignment value of one channel, with the radio keyed on request. The scroll bar, the
 * edit and the up-down control all lead to SetRowValue, which brings the three into step and,
 * while transmitting, sends the value-change commands. The scroll bar's position counts as the
 * value: Value() reads it for the live commands and for the store. The constructor connects the
 * controls and gives the edit its range, and OnInitDialog then loads the value from the image. OK
 * and Cancel both send the stop commands before the dialog ends, but only OK stores.
 */
#include "alignment/ui/SingleValuePage.h"

#include "alignment/LiveCommandRunner.h"
#include "alignment/ui/TuningControls.h"
#include "channel/PllFrequency.h"
#include "platform/ui/HEditBase.h"
#include "share/ui/PageSupport.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cstdio>

namespace {

constexpr int kIdcChannelCaption = 1101;
constexpr int kIdcFrequencyCaption = 1102;
constexpr int kIdcDataCaption = 1103;
constexpr int kIdcDefaultCaption = 1104;

enum Line {
    kSingleValuePageHeaderLine,
    kValueLine,
    kSingleValuePageScaleLine,
    kIndicatorLine,
    kSingleValuePageButtonLine
};
// The captions, the value row and the buttons share these columns: OK stands under the up-down
// control and Cancel under PTT, so a change of order here moves all three lines.
enum Column {
    kSingleValuePageColNumber,
    kSingleValuePageColFrequency,
    kSingleValuePageColScroll,
    kSingleValuePageColEdit,
    kSingleValuePageColUpDown,
    kSingleValuePageColPtt,
    kSingleValuePageColDefault
};

std::vector<ControlRow> MakeSingleValueTemplate()
{
    std::vector<ControlRow> table{
        {kIdcChannelCaption, ControlKind::Label, "CH", kSingleValuePageHeaderLine, kSingleValuePageColNumber,
         kNoGroup},
        {kIdcFrequencyCaption, ControlKind::Label, "Freq [MHz]", kSingleValuePageHeaderLine,
         kSingleValuePageColFrequency, kNoGroup},
        {kIdcDataCaption, ControlKind::Label, "Data", kSingleValuePageHeaderLine, kSingleValuePageColScroll,
         kNoGroup},
        {kIdcDefaultCaption, ControlKind::Label, "Default", kSingleValuePageHeaderLine,
         kSingleValuePageColDefault, kNoGroup},
        // The channel number stays hidden: the row goes by its columns.
        {kIdcRowLabel, ControlKind::Label, "", kValueLine, kSingleValuePageColNumber, kNoGroup},
        {kIdcRowFrequency, ControlKind::Label, "000.00000", kValueLine, kSingleValuePageColFrequency,
         kNoGroup},
        {kIdcRowScroll, ControlKind::Custom, "", kValueLine, kSingleValuePageColScroll, kNoGroup},
        {kIdcRowEdit, ControlKind::Edit, "", kValueLine, kSingleValuePageColEdit, kNoGroup},
        {kIdcRowUpDown, ControlKind::UpDown, "", kValueLine, kSingleValuePageColUpDown, kNoGroup},
        {kIdcRowPtt, ControlKind::PushButton, "PTT", kValueLine, kSingleValuePageColPtt, kNoGroup},
        {kIdcRowDefault, ControlKind::Label, "", kValueLine, kSingleValuePageColDefault, kNoGroup},
        // The scale sits under the scroll bar only, so its line holds an empty label first.
        {kStaticControlId, ControlKind::Label, "", kSingleValuePageScaleLine, kSingleValuePageColNumber,
         kNoGroup},
    };
    // The scale's box goes in the scroll bar's column, so its marks spread over the width of the
    // bar.
    AddScaleRows(table, kSingleValuePageScaleLine, kSingleValuePageColScroll);
    table.push_back(
        {kIdcIndicator, ControlKind::Label, "RX", kIndicatorLine, kSingleValuePageColNumber, kNoGroup});
    table.push_back({kIdcHelp, ControlKind::PushButton, "Help", kSingleValuePageButtonLine,
                     kSingleValuePageColNumber, kNoGroup});
    table.push_back({kIdOk, ControlKind::PushButton, "OK", kSingleValuePageButtonLine,
                     kSingleValuePageColUpDown, kNoGroup});
    table.push_back({kIdCancel, ControlKind::PushButton, "Cancel", kSingleValuePageButtonLine,
                     kSingleValuePageColPtt, kNoGroup});
    return table;
}

std::span<const ControlRow> SingleValueTemplate()
{
    // Built once, on first use, and not changed afterwards, so the span handed to the dialog stays
    // valid until the program ends.
    static const std::vector<ControlRow> table = MakeSingleValueTemplate();
    return table;
}

QWidget* MakeSingleValueWidget(const ControlRow& row)
{
    // With one row, only kIdcRowScroll itself gets a widget made here; the other controls get
    // null.
    return MakeTuningRowWidget(row, 1);
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// The base comes first, because the last three initialisers look up controls it has built, and
// member_ is declared before formId_, which reads it. The page keeps the image pointer without
// owning it, so the image must outlive the page.
SingleValuePage::SingleValuePage(SingleValueKind kind, int channel, Byte* image, QWidget* parent)
    : TableDialog(kTemplateSingleValue, SingleValueTemplate(), EnterKey::IsOk, MakeSingleValueWidget, parent),
      member_(GetSingleValueMember(kind)), channel_(channel), image_(image),
      formId_(GetAlignmentFormId(0, kTemplateSingleValue, member_.pageClass)),
      scroll_(Controls().GetCustom<QScrollBar>(kIdcRowScroll)),
      edit_(Controls().GetCustom<HEditBase>(kIdcRowEdit)),
      upDown_(Controls().GetCustom<QSpinBox>(kIdcRowUpDown))
{
    // actionTriggered is used rather than valueChanged, because it comes while the bar still holds
    // its old value and the page can decide where the bar goes.
    connect(scroll_, &QAbstractSlider::actionTriggered, this, [this](int action) { OnScrollAction(action); });
    connect(upDown_, &QSpinBox::valueChanged, this, [this](int value) { SetRowValue(value); });
    // The filters see Space and Enter before the bar, the edit or the dialog can act on them.
    scroll_->installEventFilter(this);
    edit_->installEventFilter(this);
    // The value's range is the page's own, so the built page states it before it runs.
    const RowRange range = member_.range;
    edit_->SetFieldDescriptor(
        {kIdcRowEdit, member_.editLength, double(range.minimum), double(range.maximum), kEditModeDecimal, 0});
    LayOutScale(Controls());
    setWindowTitle(QString::fromUtf8(member_.caption));
}

int SingleValuePage::Value() const
{
    return scroll_->value();
}

// --- Opening: nothing goes to the radio; the menu has selected the channel and keyed it off ---

void SingleValuePage::OnInitDialog()
{
    ControlPane& controls = Controls();
    LocalizeDialog(*this, SingleValueTemplate(), formId_, 0);
    const RowRange range = member_.range;
    SetUpTransmitIndicator(controls);
    ShowTransmitIndicator(controls, false);
    controls.ShowDlgItem(kIdcRowLabel, false);
    ShowScaleMarks(controls, range);
    controls.EnableDlgItem(kIdcHelp, IsHelpInstalled());

    // Channels count from 0 and the label starts again after 16: channel 18 gives 18 % 16 + 1 = 3.
    controls.SetDlgItemText(kIdcRowLabel, std::to_string(channel_ % 16 + 1));
    char frequency[32];
    std::snprintf(frequency, sizeof frequency, "%.5f", GetChannelFrequencyMHz(image_, channel_, kTx));
    controls.SetDlgItemText(kIdcRowFrequency, frequency);
    // The ranges are set before the value, since Qt clamps a value to the range in force: 200
    // would become 99 in a spin box that still had its default maximum.
    scroll_->setRange(range.minimum, range.maximum);
    {
        // A new range can move the spin box's value, such as from 0 to a minimum of 1. Unblocked,
        // that would call SetRowValue before the image has been read.
        const QSignalBlocker quiet(upDown_);
        upDown_->setRange(range.minimum, range.maximum);
    }
    // transmitting_ is still false here, so filling the controls sends nothing, and partnerLevel_
    // can be read afterwards.
    SetRowValue(ReadSingleValue(member_, image_));
    partnerLevel_ = ReadPartnerLevel(member_, image_);
    controls.SetDlgItemText(kIdcRowDefault, std::to_string(ReadSingleValueDefault(member_, image_)));
}

// --- The value ---

void SingleValuePage::SetRowValue(int value)
{
    edit_->SetText(std::to_string(value));
    {
        // setValue emits valueChanged on a change, which is connected back to this method. Without
        // the blocker a single change made from the scroll bar would run it twice and send its
        // commands twice while transmitting.
        const QSignalBlocker quiet(upDown_);
        upDown_->setValue(value);
    }
    {
        const QSignalBlocker quiet(scroll_);
        scroll_->setValue(value);
    }
    // repaint draws at once instead of waiting for the event loop, so the new value is on the
    // screen before the commands go out.
    if (isVisible()) {
        scroll_->repaint();
        edit_->repaint();
    }
    // This comes last because SendLiveCommands takes the value from the scroll bar, which must
    // hold the new one by now.
    if (transmitting_)
        SendLiveCommands(member_.events.valueChange);
}

void SingleValuePage::OnScrollAction(int action)
{
    // Qt has already moved the slider position when it reports an action, but not yet the value,
    // so this is still the value before the action.
    const int position = Value();
    // The asked value is worked out before the position is put back, as a dragged thumb's target
    // is found only in the slider position. Page Down at 100, for example, asks for 110, the bar
    // returns to 100, and SetRowValue then moves all three controls.
    const std::optional<int> asked = ScrollActionValue(*scroll_, action, position);
    // The bar moves only through SetRowValue: its own move is undone here.
    scroll_->setSliderPosition(position);
    // Home and End ask for nothing. With the position restored, Qt has no move left to apply after
    // this handler, and the value stays.
    if (asked)
        SetRowValue(*asked);
}

void SingleValuePage::ApplyEditText()
{
    // The text is clamped before it is read, and SetRowValue writes the resulting number back to
    // the edit as well as to the other two controls.
    edit_->ClampValue();
    SetRowValue(LeadingNumber(edit_->Text()));
}

// --- PTT ---

void SingleValuePage::PressPtt()
{
    ControlPane& controls = Controls();
    // Noted first, because enabling or disabling buttons below may itself move the focus.
    const bool pttHadFocus = focusWidget() == controls.GetWidget(kIdcRowPtt);
    // The state follows the press even when a command fails, so the person can switch off again.
    transmitting_ = !transmitting_;
    SendLiveCommands(transmitting_ ? member_.events.pttOn : member_.events.pttOff);
    // A value cannot be stored by OK while the radio is keyed: the person must press PTT again
    // first. Cancel stays available.
    controls.EnableDlgItem(kIdOk, !transmitting_);
    ShowTransmitIndicator(controls, transmitting_);
    // From the scroll bar the arrow keys tune at once, and Space still switches PTT through the
    // event filter.
    if (pttHadFocus)
        scroll_->setFocus();
}

bool SingleValuePage::SendLiveCommands(int flags)
{
    // The flags choose which commands are built; the value is the one shown now, while the partner
    // level is the one read at opening. The callers on this page go on whatever the result.
    return SendSessionLiveCommands(
               SingleValueCommands(member_, image_, channel_, flags, Value(), partnerLevel_))
        .succeeded;
}

// --- Controls and keys ---

void SingleValuePage::OnCommand(int controlId, ControlEvent event)
{
    // Leaving the edit applies its text even if it was not changed, so while transmitting the
    // value is sent again.
    if (controlId == kIdcRowPtt && event == ControlEvent::Clicked)
        PressPtt();
    else if (controlId == kIdcRowEdit && event == ControlEvent::KillFocus)
        ApplyEditText();
    else if (controlId == kIdcHelp && event == ControlEvent::Clicked)
        ShowFormHelp(this, Controls(), formId_, 0);
}

// Space keys the radio from the scroll bar or the edit; the bar's Up and Down do nothing; Enter in the edit
// applies the text and keeps the page open.
bool SingleValuePage::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched != scroll_ && watched != edit_) || event->type() != QEvent::KeyPress)
        return TableDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Space) {
        PressPtt();
        return true;
    }
    // True swallows Up and Down; the other keys go on to the bar, which turns Left, Right and the
    // page keys into actions.
    if (watched == scroll_)
        return key == Qt::Key_Up || key == Qt::Key_Down;
    // Enter counts as OK in this dialog, so it is consumed here before it can get that far.
    if (IsEnterKey(key)) {
        ApplyEditText();
        return true;
    }
    return false;
}

// --- Ending: both switch the transmitter off first ---

void SingleValuePage::OnOK()
{
    // Enter pressed on another control can arrive here as OK; only with the focus on the OK button
    // does the page store and close.
    if (focusWidget() != Controls().GetWidget(kIdOk))
        return;
    // Sent whether or not PTT is on, so ending does not depend on transmitting_ being right.
    SendLiveCommands(member_.events.stop);
    // The value must be in the image before the write, which works from that image. The dialog
    // then closes whatever the write reports.
    StoreSingleValue(member_, image_, Value());
    member_.write(image_); // reports its own result
    EndDialog(kIdOk);
}

void SingleValuePage::OnCancel()
{
    // There is nothing to undo in the image: until OK, the value lives in the controls alone.
    SendLiveCommands(member_.events.stop);
    EndDialog(kIdCancel);
}

// --- Factories ---

std::unique_ptr<TableDialog> CreateCCHBaseDTMF(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseDTMF>(request.channel, request.image, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseFrequency(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseFrequency>(request.channel, request.image, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseSeqTone(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseSeqTone>(request.channel, request.image, parent);
}
