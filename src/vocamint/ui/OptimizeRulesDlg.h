#pragma once
// The optimisation pane (dialog 173, a child without caption in the main window): the sound level box and,
// for the top and end cuts, a box, a silence threshold list and a reduction level edit with its up-down
// control. Every change a person makes gives the document's current phrase a new chain built from all the
// controls and renews its samples and records from its source at once.
#include "platform/ui/ControlPane.h"
#include "vocamint/OptimizeRules.h"

#include <memory>

class CD482Data;
class HEditBase;
class QSpinBox;

class COptimizeRulesDlg : public ControlPane {
public:
    static constexpr int kDialogId = 173;
    enum ControlId {
        kIdcSoundLevelLabel = 1101,
        kIdcTopCutLabel = 1102,
        kIdcEndCutLabel = 1103,
        kIdcThresholdHead = 1105,
        kIdcReductionHead = 1106,
        kIdcTopSpin = 1087,
        kIdcEndSpin = 1088,
        kIdcTopThreshold = 2101,
        kIdcEndThreshold = 2102,
        kIdcSoundLevel = 2201,
        kIdcTopCut = 2202,
        kIdcEndCut = 2203,
        kIdcTopReduction = 2301,
        kIdcEndReduction = 2302,
    };
    static constexpr int kSpinStep = 5;

    COptimizeRulesDlg(CD482Data& document, QWidget* parent = nullptr);
    static std::span<const ControlRow> ControlTable();

    // The chain the controls describe; the caller owns it.
    std::unique_ptr<COptimizer> BuildOptimizerChain();
    // The current phrase takes the chain and is optimised by it (the document is then modified when its
    // records changed).
    void ApplyToCurrentPhrase();
    // The phrase takes the chain only; it is optimised when it next applies its optimisers.
    void ApplyToPhrase(int index);
    // Shows the settings of a stored phrase's chain.
    void ShowChain(COptimizer* chain);
    // The settings saved in the settings file (at start and after New).
    void LoadSettings();
    void ResetToDefaults();
    void UpdateEnables();
    // True while one of the threshold lists is dropped down: a click elsewhere is meant to close it.
    bool IsComboDropped() const;

private:
    // The controls of one cut's line.
    struct CutControls {
        int box;
        int list;
        int edit;
        int spin;
    };
    static constexpr CutControls kTopCutControls{kIdcTopCut, kIdcTopThreshold, kIdcTopReduction, kIdcTopSpin};
    static constexpr CutControls kEndCutControls{kIdcEndCut, kIdcEndThreshold, kIdcEndReduction, kIdcEndSpin};

    OptimizeRules ShownRules();
    CutRule ShownCut(const CutControls& controls);
    void ShowRules(const OptimizeRules& rules);
    void ShowCut(const CutControls& controls, const CutRule& rule);
    void ShowReduction(const CutControls& controls, int percent);
    void OnControl(int controlId, ControlEvent event);
    void OnReductionEdited(const CutControls& controls);
    void OnRulesChanged();
    QSpinBox& Spin(const CutControls& controls);
    HEditBase& Edit(const CutControls& controls);

    CD482Data& m_document;
};
