/*
 * Holds the fixed list that ties the page buttons of the Alignment menu to the steps taken before
 * a page opens and to the factory that builds it. The menu takes the rows from AlignmentPageRows
 * and runs the steps itself; a caller that only needs a page on an image uses AlignmentPageOpener,
 * which skips them. Both go by the same array, so one index means the same page in either. The
 * questions for the help are derived from the step flags, so a row that gains kStepAskFirst is
 * listed there without further work.
 */
#include "alignment/ui/AlignmentPageTable.h"

#include "alignment/ui/ChannelRowPages.h"
#include "alignment/ui/LevelPages.h"
#include "alignment/ui/RxTunePages.h"
#include "alignment/ui/SingleValuePage.h"
#include "alignment/ui/TypedValuePages.h"

#include "image/RadioImage.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned kTxOff = kStepTransmitOff;
constexpr unsigned kAskTxOff = kStepAskFirst | kStepTransmitOff;
constexpr unsigned kChannelTxOff = kStepSelectChannel | kStepTransmitOff;
constexpr unsigned kAlignmentPageTableMaxDevSteps = kStepTransmitOff | kStepSelectGenerator;
// The balance pages add two steps to those of the deviation pages: the question up front and a
// second transmit-off once the generator type is settled.
constexpr unsigned kAlignmentPageTableModBalSteps =
    kStepAskFirst | kStepTransmitOff | kStepSelectGenerator | kStepTransmitOffAgain;
constexpr unsigned kNoSteps = 0;
// Filler for rows without kStepSelectGenerator, whose selectKind the menu does not read.
constexpr int kNoKind = 0;

// A page is registered by putting its factory in its row(s).
constexpr AlignmentPageRow kAlignmentPages[] = {
    // {button, steps before the page, sub-mode, test channel, generator dialog kind, page factory}
    {kIdcAlignmentRxVco, kAskTxOff, 0, 0, kNoKind, CreateCCHBaseRXVCO},
    {kIdcAlignmentTxVco, kAskTxOff, 0, 0, kNoKind, CreateCCHBaseTXVCO},
    {kIdcAlignmentRxTune, kTxOff, 0, 0, kNoKind, CreateCCHBaseRXTune1},
    {kIdcAlignmentTxPowerHigh, kTxOff | kStepHighPowerAsLow3, 0, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentTxPowerLow3, kTxOff, 1, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentTxPowerLow2, kTxOff, 2, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentTxPowerLow1, kTxOff, 3, 0, kNoKind, CreateCCHBaseTxPower},
    {kIdcAlignmentMaxDevWide, kAlignmentPageTableMaxDevSteps, 0, 0, kSelectKindMaxDev, CreateCCHBaseMaxDev},
    {kIdcAlignmentMaxDevNarrow, kAlignmentPageTableMaxDevSteps, 1, 0, kSelectKindMaxDev, CreateCCHBaseMaxDev},
    {kIdcAlignmentModBalWide, kAlignmentPageTableModBalSteps, 0, 0, kSelectKindModBal, CreateCCHBaseModBal},
    {kIdcAlignmentModBalNarrow, kAlignmentPageTableModBalSteps, 1, 0, kSelectKindModBal, CreateCCHBaseModBal},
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

// The page of row Index on the image, as its button opens it (with the internal test tone).
template <std::size_t Index> std::unique_ptr<TableDialog> OpenPageOfRow(std::uint8_t* image, QWidget* parent)
{
    // The opener's signature has room only for an image and a parent, so the row number is
    // compiled in, one instantiation per row.
    const AlignmentPageRow& row = kAlignmentPages[Index];
    // No step runs here, so the high power row keeps sub-mode 0 even on a radio where the menu
    // would change it to 1.
    return row.factory({image, row.subMode, 0, row.channel}, parent);
}

template <std::size_t... Index> constexpr auto RowOpeners(std::index_sequence<Index...>)
{
    return std::array<PageFactory, sizeof...(Index)>{&OpenPageOfRow<Index>...};
}

// Sized from kAlignmentPages, so a new row gets its opener without a second list to maintain.
constexpr auto kRowOpeners = RowOpeners(std::make_index_sequence<std::size(kAlignmentPages)>());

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

FieldRefusals AlignmentMenuQuestions()
{
    const std::string when = "when the button is clicked: its page opens only on OK";
    FieldRefusals questions;
    // Gives one entry per asking row in table order: the two VCO pages and the two Mod Bal pages,
    // four in all.
    for (const AlignmentPageRow& row : kAlignmentPages)
        if ((row.steps & kStepAskFirst) != 0)
            questions.push_back(
                {.controlId = row.buttonId, .messageId = kMsgAlignmentNotNeeded, .when = when, .asks = true});
    return questions;
}

PageFactory AlignmentPageOpener(std::size_t index)
{
    return index < kRowOpeners.size() ? kRowOpeners[index] : nullptr;
}
