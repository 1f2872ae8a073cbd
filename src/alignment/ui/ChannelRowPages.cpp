/*
 * Builds the concrete curve tuning pages on top of ChannelRowPage. A factory takes the menu's
 * request and constructs a page, whose constructor picks the curve member and a setup of template,
 * caption, form and control texts; the shared row handling stays in the base class. After that the
 * pages act through the base's virtual hooks, which write target values and readouts into the
 * controls by id. The modulation balance page also feeds data back: its tone lives in two
 * controls, which TestTone reads when a tone is to be sent.
 */
#include "alignment/ui/ChannelRowPages.h"

#include "alignment/AlignmentFormIds.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/HEditBase.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

// Captions per sub-mode; the form of each comes from GetAlignmentFormId.
constexpr const char* kTxPowerCaptions[] = {"TX Power Alignment (High)", "TX Power Alignment (Low3)",
                                            "TX Power Alignment (Low2)", "TX Power Alignment (Low1)"};
constexpr const char* kMaxDevCaptions[] = {"Max Deviation Alignment (Wide)",
                                           "Max Deviation Alignment (Narrow)"};
constexpr const char* kCtcssDevCaptions[] = {"CTCSS Deviation Alignment (Wide)",
                                             "CTCSS Deviation Alignment (Narrow)"};
constexpr const char* kDcsDevCaptions[] = {"DCS Deviation Alignment (Wide)",
                                           "DCS Deviation Alignment (Narrow)"};
constexpr const char* kModBalCaptions[] = {"Modulation Balance Alignment (Wide)",
                                           "Modulation Balance Alignment (Narrow)"};

// The setup holds these texts as a std::span, which owns nothing, so the arrays must have static
// storage. A local array would leave the page with a dangling span.
constexpr ControlText kMaxDevControlTexts[] = {{kIdcTargetCaption, "Target Deviation"},
                                               {kIdcTargetUnit, "kHz"}};
constexpr ControlText kCtcssControlTexts[] = {{kIdcTargetCaption, "CTCSS Freq."}, {kIdcTargetUnit, "Hz"}};
constexpr ControlText kDcsControlTexts[] = {{kIdcTargetCaption, "DCS Code"}};
constexpr ControlText kVcoControlTexts[] = {{kIdcTargetCaption, "VCO Volt Level"},
                                            {kIdcReadoutCaption, "Condition"}};
constexpr ControlText kModBalControlTexts[] = {{kIdcTargetCaption, "Modulation"},
                                               {kIdcReadoutCaption, "Wave Form"}};

// The meter's lock-detect level as the condition readout shows it.
constexpr const char* kConditionLock = "Lock";
constexpr const char* kConditionUnlock = "Unlock";

// A wave form as the combo shows it, with the number that TestTone returns for it.
struct WaveFormRow {
    int value;
    const char* text;
};
// InitPageControls adds the rows to the combo in this order, so a combo position is also an index
// into this array. kFixedToneWaveForm is used as such a position: 1 selects "Square". Reordering
// the rows would change what it selects.
constexpr WaveFormRow kWaveForms[] = {{0, "Sine"}, {1, "Square"}};
constexpr int kFixedToneHz = 400;
constexpr int kFixedToneWaveForm = 1;

// Clamps the sub-mode to the array, so a value out of range still yields a caption: with two
// captions, 5 gives index 1 and -1 gives index 0. Only the caption is protected this way; the form
// lookup and the curve member get the sub-mode unchanged.
template <std::size_t N> const char* CaptionOf(const char* const (&captions)[N], int subMode)
{
    return captions[std::clamp<int>(subMode, 0, N - 1)];
}

// A page's template, caption and form; a sub-mode without a form of its own keeps the template's.
template <std::size_t N>
ChannelRowPageSetup Setup(int templateId, AlignmentPageClass page, const char* const (&captions)[N],
                          int subMode, std::span<const ControlText> controls = {})
{
    return {templateId, CaptionOf(captions, subMode), GetAlignmentFormId(subMode, templateId, page),
            controls};
}

// The High caption on the images whose High page works on the Low3 curve.
ChannelRowPageSetup TxPowerSetup(const Byte* image, int subMode)
{
    ChannelRowPageSetup setup =
        Setup(kTemplateTargetDisplay, AlignmentPageClass::TxPower, kTxPowerCaptions, subMode);
    // Only the caption changes here. For sub-mode 1 on these images the title reads "(High)"
    // instead of "(Low3)", while the form and the curve member still follow sub-mode 1.
    if (subMode == 1 && IsAusUdMobileKind5(image))
        setup.caption = kTxPowerCaptions[0];
    return setup;
}

// The VCO pages have no sub-modes, so the form lookup gets 0 and the caption comes in directly
// instead of from an array.
ChannelRowPageSetup VcoSetup(AlignmentPageClass page, const char* caption)
{
    return {kTemplateMeterReadout, caption, GetAlignmentFormId(0, kTemplateMeterReadout, page),
            kVcoControlTexts};
}

} // namespace

// --- Deviation and power ---

CCHBaseTxPower::CCHBaseTxPower(Byte* image, int subMode, QWidget* parent)
    : ChannelRowPage(image, TxPowerMember(subMode), TxPowerSetup(image, subMode), parent)
{
}

void CCHBaseTxPower::OnPageOpened()
{
    // The sub-mode is read back from the model's member, so the target shown belongs to the curve
    // being tuned.
    Controls().SetDlgItemText(kIdcTargetValue, TxPowerTargetText(Image(), Model().Member().subMode));
}

CCHBaseMaxDev::CCHBaseMaxDev(Byte* image, int subMode, int generatorType, QWidget* parent)
    : ChannelRowPage(image, MaxDevMember(subMode, generatorType),
                     Setup(kTemplateTargetDisplay, AlignmentPageClass::MaxDev, kMaxDevCaptions, subMode,
                           kMaxDevControlTexts),
                     parent)
{
}

void CCHBaseMaxDev::OnPageOpened()
{
    // The target depends on the bandwidth alone: 4.2 kHz for sub-mode 0 (wide), 2.1 kHz for any
    // other.
    Controls().SetDlgItemText(kIdcTargetValue, Model().Member().subMode == 0 ? "4.2" : "2.1");
}

CCHBaseSubAudioCTCSS::CCHBaseSubAudioCTCSS(Byte* image, int subMode, QWidget* parent)
    : ChannelRowPage(image, CtcssDevMember(subMode),
                     Setup(kTemplateTargetDisplay, AlignmentPageClass::SubAudioCtcss, kCtcssDevCaptions,
                           subMode, kCtcssControlTexts),
                     parent)
{
}

void CCHBaseSubAudioCTCSS::OnRowBecameCurrent(int row)
{
    // The tone belongs to the channel, not the row, so the row is first mapped through the model.
    // The last argument is false here and true in OnRowValueSet, so on a mere row change the
    // channel's sub-audio type still counts.
    Controls().SetDlgItemText(kIdcTargetValue, CtcssToneText(Image(), Model().ChannelOfRow(row), false));
}

// A row being set shows its channel's stored tone whatever the channel's sub-audio type.
void CCHBaseSubAudioCTCSS::OnRowValueSet(int row)
{
    Controls().SetDlgItemText(kIdcTargetValue, CtcssToneText(Image(), Model().ChannelOfRow(row), true));
}

CCHBaseSubAudioDCS::CCHBaseSubAudioDCS(Byte* image, int subMode, int /*adjustmentType*/, QWidget* parent)
    : ChannelRowPage(image, DcsDevMember(subMode),
                     Setup(kTemplateTargetDisplay, AlignmentPageClass::SubAudioDcs, kDcsDevCaptions, subMode,
                           kDcsControlTexts),
                     parent)
{
}

void CCHBaseSubAudioDCS::InitPageControls()
{
    // A DCS code has no unit, and kDcsControlTexts gives none, so the template's unit label is
    // hidden.
    Controls().ShowDlgItem(kIdcTargetUnit, false);
}

void CCHBaseSubAudioDCS::OnRowBecameCurrent(int row)
{
    Controls().SetDlgItemText(kIdcTargetValue, DcsCodeText(Image(), Model().ChannelOfRow(row)));
}

// --- VCO ---

void VcoRowPage::OnMeterReading(const MeterReading& reading)
{
    Controls().SetDlgItemText(kIdcTargetValue, std::to_string(reading[kMeterVcoVoltage]));
    // The threshold itself counts as locked; only a reading below it shows "Unlock".
    Controls().SetDlgItemText(kIdcReadoutValue, reading[kMeterLockDetect] >= kLockDetectThreshold
                                                    ? kConditionLock
                                                    : kConditionUnlock);
}

// Empties both fields that OnMeterReading fills; the next reading fills them again.
void VcoRowPage::ClearReadout()
{
    Controls().SetDlgItemText(kIdcTargetValue, "");
    Controls().SetDlgItemText(kIdcReadoutValue, "");
}

CCHBaseRXVCO::CCHBaseRXVCO(Byte* image, QWidget* parent)
    : VcoRowPage(image, RxVcoMember(), VcoSetup(AlignmentPageClass::RxVco, "RX VCO Alignment"), parent)
{
}

CCHBaseTXVCO::CCHBaseTXVCO(Byte* image, QWidget* parent)
    : VcoRowPage(image, TxVcoMember(), VcoSetup(AlignmentPageClass::TxVco, "TX VCO Alignment"), parent)
{
}

void CCHBaseTXVCO::OnPageOpened()
{
    ClearReadout();
}

void CCHBaseTXVCO::OnTransmitterOff()
{
    // The last reading was taken while transmitting and says nothing about the VCO once the
    // transmitter is off.
    ClearReadout();
}

// --- Modulation balance ---

CCHBaseModBal::CCHBaseModBal(Byte* image, int variant, int generatorType, QWidget* parent)
    : ChannelRowPage(image, ModBalMember(variant, generatorType),
                     Setup(kTemplateToneControls, AlignmentPageClass::ModBal, kModBalCaptions, variant,
                           kModBalControlTexts),
                     parent),
      generatorType_(generatorType)
{
    // The descriptor gives the edit its range of 0 to 3000, and ClampValue relies on it later. The
    // page installs itself as the edit's event filter so that its eventFilter sees the Enter key.
    auto* tone = Controls().GetCustom<HEditBase>(kIdcToneFrequency);
    tone->SetFieldDescriptor({kIdcToneFrequency, 4, 0.0, 3000.0, kEditModeDecimal, 0});
    tone->installEventFilter(this);
}

void CCHBaseModBal::InitPageControls()
{
    ControlPane& controls = Controls();
    const bool internal = generatorType_ == kGeneratorInternal;
    controls.EnableDlgItem(kIdcToneFrequency, internal);
    controls.EnableDlgItem(kIdcWaveForm, internal);
    if (!internal)
        return; // an external generator makes the tone: both stay empty
    // Starting values: frequency 0 and the first wave form, "Sine". The combo must be filled
    // before anything selects in it, including the fixed tone set in OnPageOpened.
    controls.SetDlgItemText(kIdcToneFrequency, "0");
    ComboControl* waveForms = controls.GetComboBox(kIdcWaveForm);
    for (const WaveFormRow& row : kWaveForms)
        waveForms->AddString(row.text);
    waveForms->SetCurSel(0);
}

// Portables and other radios with a tone of their own take only its fixed 400 Hz square wave.
void CCHBaseModBal::OnPageOpened()
{
    // With an external generator the controls stay as InitPageControls left them, and with product
    // type 0 the tone stays free to edit. Otherwise the starting values are replaced and locked,
    // so TestTone then returns {400, 1}.
    if (generatorType_ != kGeneratorInternal || GetProductType(Image()) == 0)
        return;
    ControlPane& controls = Controls();
    controls.EnableDlgItem(kIdcToneFrequency, false);
    controls.EnableDlgItem(kIdcWaveForm, false);
    controls.SetDlgItemText(kIdcToneFrequency, std::to_string(kFixedToneHz));
    controls.SetDlgItemCurSel(kIdcWaveForm, kFixedToneWaveForm);
}

// Reads the controls on each call instead of keeping a copy, so a tone sent always matches what
// the page shows. For example, "1000" with "Square" selected gives {1000, 1}.
std::pair<int, int> CCHBaseModBal::TestTone()
{
    ControlPane& controls = Controls();
    const int position = controls.GetDlgItemCurSel(kIdcWaveForm);
    // The position is checked before it is used as an index, since a combo without a selection
    // reports a negative one; wave form 0 is used then.
    const int waveForm =
        position >= 0 && position < int(std::size(kWaveForms)) ? kWaveForms[position].value : 0;
    return {LeadingNumber(controls.GetDlgItemText(kIdcToneFrequency)), waveForm};
}

void CCHBaseModBal::OnPageCommand(int controlId, ControlEvent event)
{
    // Leaving the frequency edit only corrects the number and sends nothing; Enter, handled in
    // eventFilter, sends it. A new wave form goes out at once for the current row.
    if (controlId == kIdcToneFrequency && event == ControlEvent::KillFocus)
        Controls().GetCustom<HEditBase>(kIdcToneFrequency)->ClampValue();
    else if (controlId == kIdcWaveForm && event == ControlEvent::SelChange)
        SendLiveCommands(kModBalToneChangeFlags, CurrentRow());
}

// Enter in the tone frequency sends the tone again; OK ignores the key, as the focus is not on it.
bool CCHBaseModBal::eventFilter(QObject* watched, QEvent* event)
{
    auto* frequency = Controls().GetWidget(kIdcToneFrequency);
    if (watched == frequency && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested. The value is clamped before sending, because TestTone reads the edit's text.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Controls().GetCustom<HEditBase>(kIdcToneFrequency)->ClampValue();
            SendLiveCommands(kModBalToneChangeFlags, CurrentRow());
        }
        // Returning false lets the edit still handle the key, so typing works as usual. Key
        // presses in this edit do not reach the base class's filter; its other events do.
        return false;
    }
    return ChannelRowPage::eventFilter(watched, event);
}

// --- Factories ---

std::unique_ptr<TableDialog> CreateCCHBaseTxPower(const AlignmentPageRequest& request, QWidget* parent)
{
    // The caller owns the returned page. The page keeps the raw image pointer, so the image must
    // outlive it.
    return std::make_unique<CCHBaseTxPower>(request.image, request.subMode, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseMaxDev(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseMaxDev>(request.image, request.subMode, request.generatorType, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseSubAudioCTCSS(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseSubAudioCTCSS>(request.image, request.subMode, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseSubAudioDCS(const AlignmentPageRequest& request, QWidget* parent)
{
    constexpr int kMenuAdjustmentType = 1;
    return std::make_unique<CCHBaseSubAudioDCS>(request.image, request.subMode, kMenuAdjustmentType, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseRXVCO(const AlignmentPageRequest& request, QWidget* parent)
{
    // Only the image is taken from the request, as this page has no sub-mode or generator choice.
    return std::make_unique<CCHBaseRXVCO>(request.image, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseTXVCO(const AlignmentPageRequest& request, QWidget* parent)
{
    return std::make_unique<CCHBaseTXVCO>(request.image, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseModBal(const AlignmentPageRequest& request, QWidget* parent)
{
    // The request's sub-mode becomes the page's variant, which selects the curve member, the
    // caption and the form; the generator type also decides whether the tone controls are enabled.
    return std::make_unique<CCHBaseModBal>(request.image, request.subMode, request.generatorType, parent);
}
