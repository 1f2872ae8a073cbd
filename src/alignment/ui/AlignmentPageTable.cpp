#include "alignment/ui/AlignmentPageTable.h"

#include "alignment/ui/ChannelRowPages.h"
#include "alignment/ui/LevelPages.h"
#include "alignment/ui/RxTunePages.h"
#include "alignment/ui/SingleValuePage.h"
#include "alignment/ui/TypedValuePages.h"

#include <algorithm>

namespace {

constexpr unsigned kTxOff = kStepTransmitOff;
constexpr unsigned kAskTxOff = kStepAskFirst | kStepTransmitOff;
constexpr unsigned kChannelTxOff = kStepSelectChannel | kStepTransmitOff;
constexpr unsigned kMaxDevSteps = kStepTransmitOff | kStepSelectGenerator;
constexpr unsigned kModBalSteps =
    kStepAskFirst | kStepTransmitOff | kStepSelectGenerator | kStepTransmitOffAgain;
constexpr unsigned kNoSteps = 0;
constexpr int kNoKind = 0;

// A page is registered by putting its factory in its row(s); null: not built yet.
constexpr AlignmentPageRow kAlignmentPages[] = {
    // {button, steps before the page, sub-mode, test channel, generator dialog kind, page factory}
    {kIdcAlignmentRxVco, kAskTxOff, 0, 0, kNoKind, CreateCCHBaseRXVCO},
    {kIdcAlignmentTxVco, kAskTxOff, 0, 0, kNoKind, CreateCCHBaseTXVCO},
    {kIdcAlignmentRxTune, kTxOff, 0, 0, kNoKind, CreateCCHBaseRXTune1},
    {kIdcAlignmentTxPowerHigh, kTxOff | kStepHighPowerAsLow3, 0, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentTxPowerLow3, kTxOff, 1, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentTxPowerLow2, kTxOff, 2, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentTxPowerLow1, kTxOff, 3, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentMaxDevWide, kMaxDevSteps, 0, 0, kSelectKindMaxDev, CreateCCHBaseMaxDev},
    {kIdcAlignmentMaxDevNarrow, kMaxDevSteps, 1, 0, kSelectKindMaxDev, CreateCCHBaseMaxDev},
    {kIdcAlignmentModBalWide, kModBalSteps, 0, 0, kSelectKindModBal, CreateCCHBaseModBal},
    {kIdcAlignmentModBalNarrow, kModBalSteps, 1, 0, kSelectKindModBal, CreateCCHBaseModBal},
    {kIdcAlignmentCtcssDevWide, kTxOff, 0, 0, kNoKind, CreateCCHBaseSubAudioCTCSS},
    {kIdcAlignmentCtcssDevNarrow, kTxOff, 1, 0, kNoKind, CreateCCHBaseSubAudioCTCSS},
    {kIdcAlignmentDcsDevWide, kTxOff, 0, 0, kNoKind, CreateCCHBaseSubAudioDCS},
    {kIdcAlignmentDcsDevNarrow, kTxOff, 1, 0, kNoKind, CreateCCHBaseSubAudioDCS},
    {kIdcAlignmentSql, kTxOff, 0, 0, kNoKind, CreateCCHBaseSQL},
    {kIdcAlignmentBattery, kNoSteps, 0, 0, kNoKind, CreateCCHBaseBattery},
    {kIdcAlignmentFrequency, kChannelTxOff, 0, 7, kNoKind, CreateCCHBaseFrequency},
    {kIdcAlignmentSeqTone, kChannelTxOff, 0, 119, kNoKind, CreateCCHBaseSeqTone},
    {kIdcAlignmentDtmf, kChannelTxOff, 0, 7, kNoKind, CreateCCHBaseDTMF},
    {kIdcAlignmentVoxOnLevel, kNoSteps, 0, 0, kNoKind, CreateCCHBaseVOX},
    {kIdcAlignmentExtAfOut, kNoSteps, 2, 0, kNoKind, CreateCCHBaseVOX},
    {kIdcAlignmentTxMsk, kNoSteps, 3, 0, kNoKind, CreateCCHBaseVOX},
    {kIdcAlignmentLtrDev, kNoSteps, 0, 0, kNoKind, CreateCBasicADJLTRPassport},
};

} // namespace

std::span<const AlignmentPageRow> AlignmentPageRows()
{
    return kAlignmentPages;
}

const AlignmentPageRow* FindAlignmentPageRow(int buttonId)
{
    const auto* row = std::find_if(std::begin(kAlignmentPages), std::end(kAlignmentPages),
                                   [buttonId](const AlignmentPageRow& r) { return r.buttonId == buttonId; });
    return row == std::end(kAlignmentPages) ? nullptr : row;
}
