#include "alignment/ui/AlignmentPageTable.h"

#include "alignment/ui/CHBaselineADJ.h"
#include "alignment/ui/ChannelRowPages.h"
#include "alignment/ui/LevelPages.h"
#include "alignment/ui/RxTunePages.h"
#include "alignment/ui/SingleValuePage.h"
#include "alignment/ui/TypedValuePages.h"

#include "image/RadioImage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <map>

namespace {

constexpr unsigned kTxOff = kStepTransmitOff;
constexpr unsigned kAskTxOff = kStepAskFirst | kStepTransmitOff;
constexpr unsigned kChannelTxOff = kStepSelectChannel | kStepTransmitOff;
constexpr unsigned kAlignmentPageTableMaxDevSteps = kStepTransmitOff | kStepSelectGenerator;
constexpr unsigned kAlignmentPageTableModBalSteps =
    kStepAskFirst | kStepTransmitOff | kStepSelectGenerator | kStepTransmitOffAgain;
constexpr unsigned kNoSteps = 0;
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
    const AlignmentPageRow& row = kAlignmentPages[Index];
    return row.factory({image, row.subMode, 0, row.channel}, parent);
}

template <std::size_t... Index> constexpr auto RowOpeners(std::index_sequence<Index...>)
{
    return std::array<PageFactory, sizeof...(Index)>{&OpenPageOfRow<Index>...};
}

constexpr auto kRowOpeners = RowOpeners(std::make_index_sequence<std::size(kAlignmentPages)>());

// A page's name: "Alignment", its button's group and its button's text, joined by "_", of letters and
// digits otherwise.
std::string PageName(int buttonId)
{
    std::map<int, std::string> groups;
    std::string text = "Alignment";
    for (const ControlRow& row : CCHBaselineADJ::ControlTable()) {
        if (row.kind == ControlKind::GroupBox)
            groups[row.id] = row.text;
        if (row.id == buttonId)
            text += "_" + groups[row.group] + "_" + row.text;
    }
    std::erase_if(text, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)) && ch != '_'; });
    return text;
}

} // namespace

std::vector<AlignmentWindow> AlignmentWindows()
{
    static AutoTuneResult tuneResult{};
    using Image = std::uint8_t*;
    std::vector<AlignmentWindow> windows = {
        {"AlignmentMenu", [](Image image) { return std::make_unique<CCHBaselineADJ>(image, std::string()); }},
        {"AlignmentGenerator",
         [](Image image) { return std::make_unique<CCHBaseSelect>(image, kSelectKindModBal); }},
        {"AlignmentSqlMeasuring", [](Image image) { return std::make_unique<CCHBaseSQL2>(7, 1, image); }},
        {"AlignmentSqlResult", [](Image image) { return std::make_unique<CCHBaseSQL3>(1, image, 0); }},
        {"AlignmentBatteryConfirmation", [](Image) { return std::make_unique<CCHBaseBattery2>(); }},
        {"AlignmentAutoTuning",
         [](Image image) { return std::make_unique<CCHBaseRXTune2>(image, 3, tuneResult); }},
        {"AlignmentAutoTuneResult", [](Image) { return std::make_unique<CCHBaseRXTune3>(tuneResult); }},
    };
    for (std::size_t index = 0; index < std::size(kAlignmentPages); ++index) {
        const PageFactory open = kRowOpeners[index];
        // A page that several buttons open (wide and narrow, power levels) is one window per button.
        windows.push_back({PageName(kAlignmentPages[index].buttonId),
                           [open](std::uint8_t* image) { return open(image, nullptr); }, open});
    }
    return windows;
}

std::vector<RegisteredWindow> AlignmentRegistry()
{
    struct Entry {
        std::string name;
        PageTables tables;
        PageFactory openOnImage;
    };
    // Built once, from the windows themselves on a blank image; a deque keeps each name where its tables
    // point.
    static const std::deque<Entry> entries = [] {
        std::deque<Entry> described;
        const auto scratch = std::make_unique<RadioImage>();
        for (const AlignmentWindow& window : AlignmentWindows()) {
            const std::unique_ptr<TableDialog> dialog = window.build(scratch->data());
            Entry& entry = described.emplace_back(Entry{window.name, {}, window.openOnImage});
            entry.tables = {
                .name = entry.name.c_str(), .formId = dialog->HelpForm(), .controls = dialog->Table()};
        }
        return described;
    }();
    std::vector<RegisteredWindow> registry;
    for (const Entry& entry : entries)
        registry.push_back({&entry.tables, entry.openOnImage});
    return registry;
}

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
