#pragma once
// The optimiser settings a person chooses for a phrase: sound level on or off, and for the top and end cuts
// whether they run, their silence threshold and their reduction level. The pane that shows them turns them
// into a chain for the current phrase, and turns a stored phrase's chain back into settings to show it.

#include "image/OptionTable.h"
#include "vocamint/Optimizer.h"

#include <memory>

// Silence thresholds offered in the lists, value then text, ended by the end row. "Standard" stands for
// the cuts' default threshold.
extern const ST_DISPDATA kSilenceThresholdOptions[];

// The reduction level in percent, as the edits and spins take it.
constexpr int kMinReductionPercent = 10;
constexpr int kMaxReductionPercent = 90;

struct CutRule {
    bool on = false;
    int threshold = CCutOptimizer::kDefaultThreshold;
    int reductionPercent = 0;
};

struct OptimizeRules {
    bool soundLevel = false;
    CutRule topCut{false, CCutOptimizer::kDefaultThreshold, 80};
    CutRule endCut{false, CCutOptimizer::kDefaultThreshold, 40};
};

// The rules saved in the settings file (read only: the program never writes them); a threshold the lists
// do not offer gives "Standard", a reduction level outside 10-90 the cut's default.
OptimizeRules ReadSavedOptimizeRules();

// The chain of the rules, innermost first: an empty decorator, the sound level when it is on, the top cut
// and the end cut (both always, on or off). A threshold the lists do not offer becomes the default one.
std::unique_ptr<COptimizer> BuildOptimizerChain(const OptimizeRules& rules);

// The rules a chain holds, walked from the outermost optimiser inwards, over the rules shown so far: the
// boxes of optimisers the chain lacks are cleared, a threshold the lists do not offer leaves the shown one,
// and a ratio shows as whole percent cut down (as its record stores it).
OptimizeRules RulesOfChain(COptimizer* chain, OptimizeRules shown);
