/*
 * Builds a small settings dialog from data. One table places the controls, a second ties each
 * timer combo to a field of the channel record, and the form made of both goes to the settings
 * page base together with the image and the channel. The methods here add what the tables cannot
 * say: the channel number shown, and the rule that the penalty and release combos follow the
 * time-out combo. That rule runs from the base's dependent-handler step and again on each new
 * time-out selection.
 */
#include "channel/ui/CHSetupTOT.h"

#include "image/ChannelOptionTables.h"
#include "image/ChannelRecordItems.h"
#include "share/ui/PageSupport.h"

#include <array>

namespace {

constexpr int kCHSetupTOTButtonLine = 4;
const ControlRow kTotControls[] = {
    {kIdcTotChannelLabel, ControlKind::Label, "Channel", 0, kLabelColumn, kNoGroup},
    {kIdcTotChannelNumber, ControlKind::Label, "", 0, kFieldColumn, kNoGroup},
    {kIdcTotTimeOutLabel, ControlKind::Label, "Time Out Timer", 1, kLabelColumn, kNoGroup},
    {kIdcTotTimeOut, ControlKind::Combo, "", 1, kFieldColumn, kNoGroup},
    {kIdcTotPenaltyLabel, ControlKind::Label, "Penalty Timer", 2, kLabelColumn, kNoGroup},
    {kIdcTotPenalty, ControlKind::Combo, "", 2, kFieldColumn, kNoGroup},
    {kIdcTotReleaseLabel, ControlKind::Label, "Release Timer", 3, kLabelColumn, kNoGroup},
    {kIdcTotRelease, ControlKind::Combo, "", 3, kFieldColumn, kNoGroup},
    {kIdOk, ControlKind::PushButton, "OK", kCHSetupTOTButtonLine, 0, kNoGroup},
    {kIdCancel, ControlKind::PushButton, "Cancel", kCHSetupTOTButtonLine, 1, kNoGroup},
};

// The field is a template argument, so each instantiation is a plain function whose address fits
// the binding's getter and setter slots. The descriptor must therefore be an object with static
// storage. These two wrappers also adapt the argument order, since the item functions take the
// channel first and the image later.
template <const FlashItemDescriptor& Field> int GetChannelField(const Byte* image, int channel)
{
    return GetChannelItem(channel, Field, image);
}
template <const FlashItemDescriptor& Field> int SetChannelField(Byte* image, int channel, int value)
{
    return SetChannelItem(channel, Field, image, value);
}

template <const FlashItemDescriptor& Field> ControlBinding TimerBinding(int controlId, ST_DISPDATA* options)
{
    return {.controlId = controlId,
            .options = options,
            .getIndexed = &GetChannelField<Field>,
            .setIndexed = &SetChannelField<Field>};
}

const std::array<ControlBinding, 3> kTotBindings = {
    TimerBinding<kChannelTimeOutTimer>(kIdcTotTimeOut, TotOptions),
    TimerBinding<kChannelPenaltyTimer>(kIdcTotPenalty, PenaltyTimerOptions),
    TimerBinding<kChannelReleaseTimer>(kIdcTotRelease, ReleaseTimerOptions),
};

// Time Out Timer's value that turns the timer off, and with it the penalty and release timers.
constexpr int kTotOff = 0;
constexpr int kTotFollowers[] = {kIdcTotPenalty, kIdcTotRelease};

const PageTables kTotTables{.name = "ChSetupTot",
                            .formId = CCHSetupTOT::kDialogId,
                            .controls = kTotControls,
                            .bindings = kTotBindings};

const SettingsPageForm kTotForm{.tables = kTotTables, .placementSection = nullptr};

} // namespace

// The channel goes to the base as the record the bindings read and write, and is kept in channel_
// for the number label. It counts from 0, so channel 0 is shown as 1.
CCHSetupTOT::CCHSetupTOT(Byte* image, int channel, QWidget* parent)
    : SettingsPageDlg(kTotForm, image, ControlWidgetFactory(), parent, channel), channel_(channel)
{
    setWindowTitle(QStringLiteral("TOT"));
}

void CCHSetupTOT::OnInitDialog()
{
    SettingsPageDlg::OnInitDialog();
    SetControlNumberText(Controls(), kIdcTotChannelNumber, channel_ + 1, "");
}

// Decided on what the combo shows: a stored timer without a row still shows the first row ("Disable") at
// this point, and is blanked afterwards.
void CCHSetupTOT::EnableByTimeOut()
{
    const bool running = Frame().SelectedValue(kIdcTotTimeOut) > kTotOff; // none picked: off too
    for (int follower : kTotFollowers)
        Controls().EnableDlgItem(follower, running);
}

void CCHSetupTOT::RunDependentHandlers()
{
    EnableByTimeOut();
}

// A new time-out selection is handled here and not passed on to the base, while other controls and
// events go there.
void CCHSetupTOT::OnCommand(int controlId, ControlEvent event)
{
    if (controlId == kIdcTotTimeOut && event == ControlEvent::SelChange)
        EnableByTimeOut();
    else
        SettingsPageDlg::OnCommand(controlId, event);
}

const PageTables& ChSetupTotTables()
{
    return kTotTables;
}

std::unique_ptr<TableDialog> CreateChSetupTotDlg(Byte* image, QWidget* parent)
{
    // The factory's signature carries no channel, so the dialog opens on channel 0.
    return std::make_unique<CCHSetupTOT>(image, 0, parent);
}
