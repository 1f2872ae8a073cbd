#pragma once
// The Front Panel dialog's two pages without a window: the panel page (locks, microphone gains, selector
// modes, 1 Group Mode, rotary switch, VOX, key holding, panel LEDs, user LED times, LCD contrast) and the
// LED colour page, with the microphone gain codes and the group rebuild that 1 Group Mode asks for.

#include "frame/SettingsFrame.h"
#include "image/FieldRefusal.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>

constexpr int kFrontPanelFormId = 355;
constexpr int kFrontPanelPage1FormId = 356;
constexpr int kFrontPanelPage2FormId = 357;
constexpr const char* kFrontPanelSection = "FrontPanel";
// "1 Group Mode" turned on makes every group conventional: OK asks first.
constexpr int kStringOneGroupModeConfirm = 33057;

enum FrontPanelPage1Controls : int {
    kIdcFpPttLock = 2101,
    kIdcFpDialLock = 2102,
    kIdcFpKeyLock = 2103,
    kIdcFpInternalMicGain = 2104,
    kIdcFpExtMicGain1 = 2105,
    kIdcFpExtMicGain2 = 2106,
    kIdcFpRotarySelectorMode = 2107,
    kIdcFpChSelectorChMode = 2108,
    kIdcFpVoxMicSelect = 2109,
    kIdcFpRotarySwAction = 2110,
    kIdcFpPanelLedA = 2111,
    kIdcFpPanelLedB = 2112,
    kIdcFpLcdContrast = 2113,
    kIdcFpKeyHoldingTime = 2114,
    kIdcFpOneGroupMode = 2115,
    kIdcFpUserLedOnTime = 2311,
    kIdcFpUserLedOffTime = 2313,
    kIdcFpVoxAttackTime = 2320,
    kIdcFpVoxReleaseTime = 2321,
    // Labels: control id - 100 for most; the rest as named.
    kIdcFpPttLockLabel = 2001,
    kIdcFpDialLockLabel = 2002,
    kIdcFpKeyLockLabel = 2003,
    kIdcFpInternalMicGainLabel = 2004,
    kIdcFpExtMicGain1Label = 2005,
    kIdcFpExtMicGain2Label = 2006,
    kIdcFpRotarySelectorModeLabel = 2007,
    kIdcFpChSelectorChModeLabel = 2008,
    kIdcFpVoxMicSelectLabel = 2009,
    kIdcFpKeyHoldingTimeLabel = 2010,
    kIdcFpPanelLedALabel = 2011,
    kIdcFpPanelLedBLabel = 2012,
    kIdcFpUserLedOnTimeLabel = 2013,
    kIdcFpUserLedOffTimeLabel = 2014,
    kIdcFpLcdContrastLabel = 2017,
    kIdcFpOneGroupModeLabel = 2018,
    kIdcFpRotarySwActionLabel = 2019,
    kIdcFpVoxAttackTimeLabel = 2020,
    kIdcFpVoxReleaseTimeLabel = 2021,
    kIdcFpUserLedOnTimeUnit = 3113,
    kIdcFpUserLedOffTimeUnit = 3114,
    kIdcFpVoxAttackTimeUnit = 3120,
    kIdcFpVoxReleaseTimeUnit = 1099,
};

// The LED colour page: nine combos, each labelled by the static of its id - 100.
enum FrontPanelPage2Controls : int {
    kIdcFpLowBatteryLed = 2101,
    kIdcFpTxLed = 2102,
    kIdcFpSqlOpenBusyLed = 2103,
    kIdcFpMonitorLed = 2104,
    kIdcFpScanLed = 2105,
    kIdcFpGroup2Led = 2106,
    kIdcFpEncryptionLed = 2107,
    kIdcFpLowPowerLed = 2108,
    kIdcFpVoxLed = 2109,
};
constexpr int kFpLedColorCount = 9;
constexpr int kIdcFpFirstLedColor = kIdcFpLowBatteryLed;
constexpr int kFpLedLabelOffset = 100;

extern const EditFieldDescriptor FrontPanelEditTable[4];

// Option tables, one per combo (each is localised under its own control's id).
extern ST_DISPDATA FrontPanelPttLockOptions[];
extern ST_DISPDATA FrontPanelDialLockOptions[];
extern ST_DISPDATA FrontPanelKeyLockOptions[];
extern ST_DISPDATA FrontPanelInternalMicGainOptions[];
extern ST_DISPDATA FrontPanelExtMicGain1Options[];
extern ST_DISPDATA FrontPanelExtMicGain2Options[];
extern ST_DISPDATA FrontPanelRotarySelectorOptions[];
extern ST_DISPDATA FrontPanelChSelectorChModeOptions[];
extern ST_DISPDATA FrontPanelVoxMicOptions[];
extern ST_DISPDATA FrontPanelPanelLedAOptions[];
extern ST_DISPDATA FrontPanelPanelLedBOptions[];
extern ST_DISPDATA FrontPanelLcdContrastOptions[];
extern ST_DISPDATA FrontPanelKeyHoldingOptions[];
extern ST_DISPDATA FrontPanelOneGroupModeOptions[];
extern ST_DISPDATA FrontPanelRotarySwActionOptions[];
// The Rotary SW Action list offered until the first choice where the radio's own default may stand.
extern ST_DISPDATA FrontPanelRotarySwActionDefaultOptions[];
// The colour table the nine LED combos share: 0 OFF, 1 Red, 2 Green, 3 Yellow.
extern ST_DISPDATA FrontPanelLedColorOptions[];

std::span<const ControlBinding> FrontPanelPage1Bindings();
std::span<const ControlBinding> FrontPanelPage2Bindings();
extern const RestrictionEntry FrontPanelPage1RestrictionTable[];
extern const RestrictionEntry FrontPanelPage2RestrictionTable[];

// When the rules enable the selector, 1 Group Mode and Rotary SW Action (page 1) and Group-2 (page 2).
std::vector<RuleGate> FrontPanelPage1RuleGates();
std::vector<RuleGate> FrontPanelPage2RuleGates();

// What OK asks before it turns 1 Group Mode on.
FieldRefusals FrontPanelPage1Questions();

// Selector, 1 Group Mode and Rotary SW Action rules by channel selector, option unit and firmware; every
// other control given code 2 is disabled.
class CFrontPanelPage1Dlg_Restraction : public CRestraction {
public:
    CFrontPanelPage1Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;
    int ApplyShowRule(int controlId) override;

private:
    const Byte* image_;
};

// Group-2 has a colour only on a radio without a display; every other control given code 2 is disabled.
class CFrontPanelPage2Dlg_Restraction : public CRestraction {
public:
    CFrontPanelPage2Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;
    int ApplyShowRule(int controlId) override;

private:
    const Byte* image_;
};

// Microphone gains are kept relative to the radio's aligned reference level. The code a combo shows for
// the stored level (kMicGainNoCode when the difference has no row or a level exceeds 5 bits), and the level
// a code stores: the reference plus the code's difference, kept within 0-31; no code (-1) stores the
// reference itself.
constexpr int kMicGainNoCode = 255;
int MicGainCodeFromLevels(int reference, int level);
int MicGainLevelFromCode(int reference, int code);

// The Rotary SW Action list with "Default" is offered on portables from firmware 1.13.2.0 on.
bool IsRotarySwActionAvailable(const Byte* image);
// CH Selector CH Mode is fixed at "Group" under the option units 131 and 132.
bool IsChSelectorModeFixedByOptionUnit(const Byte* image);
// Whether the radio lets CH Selector CH Mode be chosen at all (radio type, option unit, channel selector).
bool IsChSelectorChModeSelectable(const Byte* image);

// 1 Group Mode turned on: groups 0 .. max group - 1 become conventional with no PRI-2 slot, each in the
// group scan (Conv Grp/Sys SC), every channel within the capacity is in use, and the channels are dealt out
// in order over the groups' usable member slots; slots left over are emptied, slots beyond the usable
// ones are not touched.
void RebuildGroupsForOneGroupMode(Byte* image);
