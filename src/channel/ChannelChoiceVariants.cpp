#include "channel/ChannelChoiceVariants.h"

#include "channel/ChannelChoiceRules.h"
#include "channel/ChannelDATA.h"
#include "channel/ChannelRowSet.h"
#include "channel/NarrowbandRules.h"
#include "image/ChannelOptionTables.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/SharedOptionTables.h"

namespace {

std::vector<ST_DISPDATA> WithoutEndRow(std::vector<ST_DISPDATA> rows)
{
    if (!rows.empty() && rows.back().value == kOptionTableEnd)
        rows.pop_back();
    return rows;
}

} // namespace

void AddSignalingSystemVariants(std::vector<ChoiceVariant>& variants, int controlId,
                                const ST_DISPDATA* typeOptions, const std::string& typeField, bool fullTexts,
                                bool unitDecides)
{
    const SystemRange everyOptionSystem{0, kLastOptionUnitSystem};
    for (const ST_DISPDATA* type = typeOptions; type->value != kOptionTableEnd; ++type) {
        if (type->value == kSignalingMsk)
            continue; // never offered
        const std::string when = WhileFieldWords(typeField, typeOptions, {type->value});
        const auto rows = [&](bool mdcExpert) {
            return WithoutEndRow(
                SignalingSystemChoicesFor(type->value, mdcExpert, everyOptionSystem, fullTexts));
        };
        if (type->value == kSignalingMdc1200) {
            variants.push_back({controlId, when + ", with the MDC1200 setup type Expert", rows(true)});
            variants.push_back({controlId, when + ", with any other MDC1200 setup type", rows(false)});
        } else if (type->value == kSignalingOptionUnit && unitDecides) {
            variants.push_back({controlId, when + " (those the Option Unit offers)", rows(false)});
        } else {
            variants.push_back({controlId, when, rows(false)});
        }
    }
}

void AddLowPowerVariants(std::vector<ChoiceVariant>& variants, int controlId, const std::string& highField)
{
    for (const ST_DISPDATA* high = TxPowerHighOptions; high->value != kOptionTableEnd; ++high) {
        const bool notUsed = high->value == kPowerHighNotUsed;
        const int minimum = LowPowerMinimum(notUsed, high->value);
        std::vector<ST_DISPDATA> rows;
        for (const ST_DISPDATA* low = TxPowerLowOptions; low->value != kOptionTableEnd; ++low)
            if (low->value >= minimum)
                rows.push_back(*low);
        variants.push_back(
            {controlId, WhileFieldWords(highField, TxPowerHighOptions, {high->value}), std::move(rows)});
    }
}

void AddWithoutLevelL3Variant(std::vector<ChoiceVariant>& variants, int controlId)
{
    constexpr int kLevelL3 = 1;
    std::vector<ST_DISPDATA> l3;
    for (const ST_DISPDATA& row : ChoiceRowsOf(TxPowerLowOptions))
        if (row.value == kLevelL3)
            l3.push_back(row);
    variants.push_back({controlId, AusUdMobileKind5Words(), std::move(l3), ChoiceEffect::Drops});
}

void AddAnnounceNumberVariants(std::vector<ChoiceVariant>& variants, int controlId,
                               const std::string& typeField)
{
    constexpr int kUserPhrase = 1;
    variants.push_back({controlId, WhileFieldWords(typeField, AnnounceTypeOptions, {kUserPhrase}),
                        ChoiceRowsOf(AnnounceNumberOptions + 1)});
    variants.push_back({controlId,
                        WhileFieldIsNotWords(typeField, AnnounceTypeOptions, kUserPhrase),
                        {{0, CheckMarkOptions[0].text, ""}}});
}

// The channel grid's row lists and the channel's edit rules, in words, naming the cells of the row they test.
std::vector<ChoiceVariant> ConvGridChoiceVariants()
{
    const auto cell = [](int column) { return RowCellWords(ConvGridColumns()[column]); };
    std::vector<ChoiceVariant> variants;
    AddSignalingSystemVariants(variants, kColSignalingSystem, SignalingTypeOptions, cell(kColSignalingType),
                               false, true);
    AddLowPowerVariants(variants, kColPowerLow, cell(kColPowerHigh));
    // Stepping either level skips L3 on a radio without it.
    AddWithoutLevelL3Variant(variants, kColPowerHigh);
    AddWithoutLevelL3Variant(variants, kColPowerLow);
    AddAnnounceNumberVariants(variants, kColAnnounceNumber, cell(kColAnnounceType));
    AddScanGroupVariant(variants, kColScanGroup, ConvGridColumns()[kColScanGroup].options);
    AddAutoScanVariants(variants, kColAutoScan, ConvGridColumns()[kColAutoScan].options);
    variants.push_back({kColBandwidth, NarrowbandRuleWords(), {}, ChoiceEffect::Note});
    return variants;
}
