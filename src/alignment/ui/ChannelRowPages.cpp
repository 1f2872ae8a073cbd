#include "alignment/ui/ChannelRowPages.h"

#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "share/ui/HEditBase.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

struct SubModeText {
    const char* caption;
    int formId;
};

constexpr SubModeText kTxPowerTexts[] = {{"TX Power Alignment (High)", 300},
                                         {"TX Power Alignment (Low3)", 303},
                                         {"TX Power Alignment (Low2)", 302},
                                         {"TX Power Alignment (Low1)", 301}};
constexpr SubModeText kMaxDevTexts[] = {{"Max Deviation Alignment (Wide)", 277},
                                        {"Max Deviation Alignment (Narrow)", 276}};
constexpr SubModeText kCtcssDevTexts[] = {{"CTCSS Deviation Alignment (Wide)", 295},
                                          {"CTCSS Deviation Alignment (Narrow)", 294}};
constexpr SubModeText kDcsDevTexts[] = {{"DCS Deviation Alignment (Wide)", 297},
                                        {"DCS Deviation Alignment (Narrow)", 296}};
constexpr SubModeText kModBalTexts[] = {{"Modulation Balance Alignment (Wide)", 279},
                                        {"Modulation Balance Alignment (Narrow)", 278}};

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

struct WaveFormRow {
    int value;
    const char* text;
};
constexpr WaveFormRow kWaveForms[] = {{0, "Sine"}, {1, "Square"}};
constexpr int kFixedToneHz = 400;
constexpr int kFixedToneWaveForm = 1;

template <std::size_t N> const SubModeText& TextOf(const SubModeText (&texts)[N], int subMode)
{
    return texts[std::clamp<int>(subMode, 0, N - 1)];
}

ChannelRowPageSetup Setup(int templateId, const SubModeText& text, std::span<const ControlText> controls = {})
{
    return {templateId, text.caption, text.formId, controls};
}

// The High caption on the images whose High page works on the Low3 curve.
ChannelRowPageSetup TxPowerSetup(const Byte* image, int subMode)
{
    ChannelRowPageSetup setup = Setup(kTemplateTargetDisplay, TextOf(kTxPowerTexts, subMode));
    if (subMode == 1 && IsAusUdMobileKind5(image))
        setup.caption = kTxPowerTexts[0].caption;
    return setup;
}

} // namespace

// --- Deviation and power ---

CCHBaseTxPower::CCHBaseTxPower(Byte* image, int subMode, QWidget* parent)
    : ChannelRowPage(image, TxPowerMember(subMode), TxPowerSetup(image, subMode), parent)
{
}

void CCHBaseTxPower::OnPageOpened()
{
    Controls().SetDlgItemText(kIdcTargetValue, TxPowerTargetText(Image(), Model().Member().subMode));
}

CCHBaseMaxDev::CCHBaseMaxDev(Byte* image, int subMode, int generatorType, QWidget* parent)
    : ChannelRowPage(image, MaxDevMember(subMode, generatorType),
                     Setup(kTemplateTargetDisplay, TextOf(kMaxDevTexts, subMode), kMaxDevControlTexts),
                     parent)
{
}

void CCHBaseMaxDev::OnPageOpened()
{
    Controls().SetDlgItemText(kIdcTargetValue, Model().Member().subMode == 0 ? "4.2" : "2.1");
}

CCHBaseSubAudioCTCSS::CCHBaseSubAudioCTCSS(Byte* image, int subMode, QWidget* parent)
    : ChannelRowPage(image, CtcssDevMember(subMode),
                     Setup(kTemplateTargetDisplay, TextOf(kCtcssDevTexts, subMode), kCtcssControlTexts),
                     parent)
{
}

void CCHBaseSubAudioCTCSS::OnRowBecameCurrent(int row)
{
    Controls().SetDlgItemText(kIdcTargetValue, CtcssToneText(Image(), Model().ChannelOfRow(row), false));
}

// A row being set shows its channel's stored tone whatever the channel's sub-audio type.
void CCHBaseSubAudioCTCSS::OnRowValueSet(int row)
{
    Controls().SetDlgItemText(kIdcTargetValue, CtcssToneText(Image(), Model().ChannelOfRow(row), true));
}

CCHBaseSubAudioDCS::CCHBaseSubAudioDCS(Byte* image, int subMode, int /*adjustmentType*/, QWidget* parent)
    : ChannelRowPage(image, DcsDevMember(subMode),
                     Setup(kTemplateTargetDisplay, TextOf(kDcsDevTexts, subMode), kDcsControlTexts), parent)
{
}

void CCHBaseSubAudioDCS::InitPageControls()
{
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
    Controls().SetDlgItemText(kIdcReadoutValue, reading[kMeterLockDetect] >= kLockDetectThreshold
                                                    ? kConditionLock
                                                    : kConditionUnlock);
}

void VcoRowPage::ClearReadout()
{
    Controls().SetDlgItemText(kIdcTargetValue, "");
    Controls().SetDlgItemText(kIdcReadoutValue, "");
}

CCHBaseRXVCO::CCHBaseRXVCO(Byte* image, QWidget* parent)
    : VcoRowPage(image, RxVcoMember(), {kTemplateMeterReadout, "RX VCO Alignment", 304, kVcoControlTexts},
                 parent)
{
}

CCHBaseTXVCO::CCHBaseTXVCO(Byte* image, QWidget* parent)
    : VcoRowPage(image, TxVcoMember(), {kTemplateMeterReadout, "TX VCO Alignment", 305, kVcoControlTexts},
                 parent)
{
}

void CCHBaseTXVCO::OnPageOpened()
{
    ClearReadout();
}

void CCHBaseTXVCO::OnTransmitterOff()
{
    ClearReadout();
}

// --- Modulation balance ---

CCHBaseModBal::CCHBaseModBal(Byte* image, int variant, int generatorType, QWidget* parent)
    : ChannelRowPage(image, ModBalMember(variant, generatorType),
                     Setup(kTemplateToneControls, TextOf(kModBalTexts, variant), kModBalControlTexts),
                     parent),
      generatorType_(generatorType)
{
    Controls().GetCustom<HEditBase>(kIdcToneFrequency)->installEventFilter(this);
}

void CCHBaseModBal::InitPageControls()
{
    ControlPane& controls = Controls();
    controls.GetCustom<HEditBase>(kIdcToneFrequency)
        ->SetFieldDescriptor({kIdcToneFrequency, 4, 0.0, 3000.0, kEditModeDecimal, 0});
    const bool internal = generatorType_ == kGeneratorInternal;
    controls.EnableDlgItem(kIdcToneFrequency, internal);
    controls.EnableDlgItem(kIdcWaveForm, internal);
    if (!internal)
        return; // an external generator makes the tone: both stay empty
    controls.SetDlgItemText(kIdcToneFrequency, "0");
    ComboControl* waveForms = controls.GetComboBox(kIdcWaveForm);
    for (const WaveFormRow& row : kWaveForms)
        waveForms->AddString(row.text);
    waveForms->SetCurSel(0);
}

// Portables and other radios with a tone of their own take only its fixed 400 Hz square wave.
void CCHBaseModBal::OnPageOpened()
{
    if (generatorType_ != kGeneratorInternal || GetProductType(Image()) == 0)
        return;
    ControlPane& controls = Controls();
    controls.EnableDlgItem(kIdcToneFrequency, false);
    controls.EnableDlgItem(kIdcWaveForm, false);
    controls.SetDlgItemText(kIdcToneFrequency, std::to_string(kFixedToneHz));
    controls.SetDlgItemCurSel(kIdcWaveForm, kFixedToneWaveForm);
}

std::pair<int, int> CCHBaseModBal::TestTone()
{
    ControlPane& controls = Controls();
    const int position = controls.GetDlgItemCurSel(kIdcWaveForm);
    const int waveForm =
        position >= 0 && position < int(std::size(kWaveForms)) ? kWaveForms[position].value : 0;
    return {LeadingNumber(controls.GetDlgItemText(kIdcToneFrequency)), waveForm};
}

void CCHBaseModBal::OnPageCommand(int controlId, ControlEvent event)
{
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
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Controls().GetCustom<HEditBase>(kIdcToneFrequency)->ClampValue();
            SendLiveCommands(kModBalToneChangeFlags, CurrentRow());
        }
        return false;
    }
    return ChannelRowPage::eventFilter(watched, event);
}

// --- Factories ---

std::unique_ptr<TableDialog> CreateCCHBaseTxPower(Byte* image, const AlignmentPageArguments& arguments,
                                                  QWidget* parent)
{
    return std::make_unique<CCHBaseTxPower>(image, arguments.subMode, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseMaxDev(Byte* image, const AlignmentPageArguments& arguments,
                                                 QWidget* parent)
{
    return std::make_unique<CCHBaseMaxDev>(image, arguments.subMode, arguments.generatorType, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseSubAudioCTCSS(Byte* image, const AlignmentPageArguments& arguments,
                                                        QWidget* parent)
{
    return std::make_unique<CCHBaseSubAudioCTCSS>(image, arguments.subMode, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseSubAudioDCS(Byte* image, const AlignmentPageArguments& arguments,
                                                      QWidget* parent)
{
    constexpr int kMenuAdjustmentType = 1;
    return std::make_unique<CCHBaseSubAudioDCS>(image, arguments.subMode, kMenuAdjustmentType, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseRXVCO(Byte* image, const AlignmentPageArguments&, QWidget* parent)
{
    return std::make_unique<CCHBaseRXVCO>(image, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseTXVCO(Byte* image, const AlignmentPageArguments&, QWidget* parent)
{
    return std::make_unique<CCHBaseTXVCO>(image, parent);
}

std::unique_ptr<TableDialog> CreateCCHBaseModBal(Byte* image, const AlignmentPageArguments& arguments,
                                                 QWidget* parent)
{
    return std::make_unique<CCHBaseModBal>(image, arguments.subMode, arguments.generatorType, parent);
}
