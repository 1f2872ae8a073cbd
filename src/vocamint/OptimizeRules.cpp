#include "vocamint/OptimizeRules.h"

#include "share/ProfileStore.h"

namespace {

constexpr const char* kRulesSection = "Vomak";

struct SavedCutKeys {
    const char* on;
    const char* threshold;
    const char* reduction;
};

constexpr SavedCutKeys kTopCutKeys{"TopCut", "TopLevel", "TopRec"};
constexpr SavedCutKeys kEndCutKeys{"EndCut", "EndLevel", "EndRec"};

bool IsOfferedThreshold(int value)
{
    return FindOptionIndex(kSilenceThresholdOptions, value) >= 0;
}

bool IsReductionInRange(int percent)
{
    return percent >= kMinReductionPercent && percent <= kMaxReductionPercent;
}

CutRule ReadSavedCutRule(const SavedCutKeys& keys, const CutRule& defaults)
{
    CutRule rule = defaults;
    rule.on = ReadProfileInt(kRulesSection, keys.on, 0) != 0;
    const int threshold = ReadProfileInt(kRulesSection, keys.threshold, defaults.threshold);
    if (IsOfferedThreshold(threshold))
        rule.threshold = threshold;
    const int percent = ReadProfileInt(kRulesSection, keys.reduction, defaults.reductionPercent);
    if (IsReductionInRange(percent))
        rule.reductionPercent = percent;
    return rule;
}

void ShowCut(const CCutOptimizer& cut, CutRule& rule)
{
    rule.on = cut.GetEnable() != 0;
    if (IsOfferedThreshold(cut.GetThreshold()))
        rule.threshold = cut.GetThreshold();
    rule.reductionPercent = cut.GetReductionPercent();
}

} // namespace

const ST_DISPDATA kSilenceThresholdOptions[] = {
    {5, "±5", ""},   {10, "±10", ""}, {15, "Standard", ""},      {20, "±20", ""},
    {25, "±25", ""}, {30, "±30", ""}, {kOptionTableEnd, "", ""},
};

OptimizeRules ReadSavedOptimizeRules()
{
    const OptimizeRules defaults;
    OptimizeRules rules;
    rules.soundLevel = ReadProfileInt(kRulesSection, "SoundLevel", 0) != 0;
    rules.topCut = ReadSavedCutRule(kTopCutKeys, defaults.topCut);
    rules.endCut = ReadSavedCutRule(kEndCutKeys, defaults.endCut);
    return rules;
}

std::unique_ptr<COptimizer> BuildOptimizerChain(const OptimizeRules& rules)
{
    std::unique_ptr<COptimizer> chain = std::make_unique<COptimizeDecorator>(nullptr);
    if (rules.soundLevel)
        chain = std::make_unique<CSoundLevelOptimizer>(std::move(chain));
    const auto ratio = [](const CutRule& rule) { return rule.reductionPercent / 100.0; };
    chain = std::make_unique<CTopCutOptimizer>(std::move(chain), rules.topCut.on, rules.topCut.threshold,
                                               ratio(rules.topCut));
    return std::make_unique<CEndCutOptimizer>(std::move(chain), rules.endCut.on, rules.endCut.threshold,
                                              ratio(rules.endCut));
}

OptimizeRules RulesOfChain(COptimizer* chain, OptimizeRules shown)
{
    shown.soundLevel = false;
    shown.topCut.on = false;
    shown.endCut.on = false;
    for (COptimizer* link = chain; link != nullptr; link = link->GetInner()) {
        switch (link->GetKind()) {
        case kSoundLevelKind:
            shown.soundLevel = true;
            break;
        case kTopCutKind:
            ShowCut(static_cast<const CCutOptimizer&>(*link), shown.topCut);
            break;
        case kEndCutKind:
            ShowCut(static_cast<const CCutOptimizer&>(*link), shown.endCut);
            break;
        default:
            break;
        }
    }
    return shown;
}
