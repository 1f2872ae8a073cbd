#pragma once
// The "Miscellaneous" dialog's two pages without a window: their controls, option tables, binding rows and
// restriction tables, the PRI-1 choice list and the rules the pages apply. The power-on condition, group
// and channel follow settings/operation/MiscPowerOnRules.h, which the download preparation also runs.

#include "frame/SettingsFrame.h"
#include "image/FieldRefusal.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>
#include <string>
#include <vector>

constexpr int kMiscFormId = 610;
constexpr int kMiscPage1FormId = 611;
constexpr int kMiscPage2FormId = 613;
constexpr const char* kMiscSection = "Miscellaneous";
constexpr int kIdcMiscTab = 1130;

enum MiscPage1Controls : int {
    kIdcPri1Field = 1100,
    kIdcPowerOnCondition = 2101,
    kIdcPowerOnGroup = 2102,
    kIdcPowerOnChannel = 2103,
    kIdcKeyBeep = 2104,
    kIdcBeepLevel = 2105,
    kIdcPri1DualWatch = 2106,
    kIdcExternalMic = 2108,
    kIdcRadioToRadioClone = 2109,
    kIdcPri2DualWatch = 2110,
    kIdcDualWatchTime = 2111,
    kIdcDualWatchResumeTime1 = 2112,
    kIdcDualWatchResumeTime2 = 2113,
    kIdcDualWatchTalkBack = 2114,
    kIdcDualWatchRevertCh = 2115,
    kIdcFmScanPri2Overwrite = 2116,
    kIdcPri2ChannelBeep = 2117,
    kIdcDualWatchBeep = 2118,
    kIdcBusyAlert = 2119,
    kIdcDefaultSplit = 2301,
    kIdcAfMinimumVolume = 2302,
    kIdcDefaultSplitLabel = 2001,
    kIdcPowerOnConditionLabel = 2002,
    kIdcPowerOnGroupLabel = 2003,
    kIdcPowerOnChannelLabel = 2004,
    kIdcKeyBeepLabel = 2005,
    kIdcBeepLevelLabel = 2006,
    kIdcAfMinimumVolumeLabel = 2007,
    kIdcPri1FieldLabel = 2008,
    kIdcExternalMicLabel = 2010,
    kIdcRadioToRadioCloneLabel = 2011,
    kIdcPri1DualWatchLabel = 2012,
    kIdcPri2DualWatchLabel = 2013,
    kIdcDualWatchTimeLabel = 2014,
    kIdcDualWatchResumeTime1Label = 2015,
    kIdcDualWatchResumeTime2Label = 2016,
    kIdcDualWatchTalkBackLabel = 2017,
    kIdcDualWatchRevertChLabel = 2018,
    kIdcFmScanPri2OverwriteLabel = 2019,
    kIdcPri2ChannelBeepLabel = 2020,
    kIdcDualWatchBeepLabel = 2021,
    kIdcBusyAlertLabel = 2022,
    kIdcDefaultSplitUnit = 3101,
    kIdcDualWatchBox = 3202,
};

enum MiscPage2Controls : int {
    kIdcExternalPtt = 2107,
    kIdcTraxMode = 2110,
    kIdcHookFunction = 2111,
    kIdcOffHookScan = 2112,
    kIdcOffHookSignaling = 2113,
    kIdcOffHookCall4 = 2114,
    kIdcOnHookCall5 = 2115,
    kIdcIgnitionSense = 2116,
    kIdcHornAlertTime = 2117,
    kIdcHornAlertOneTime = 2118,
    kIdcTraxBeep = 2119,
    kIdcTraxTxTime = 2120,
    kIdcCtcssTailElimination = 2121,
    kIdcTailEliminationTime = 2122,
    kIdcBell = 2123,
    kIdcClockShiftRxPositive = 2303,
    kIdcClockShiftRxNegative = 2304,
    kIdcClockShiftTxPositive = 2305,
    kIdcClockShiftTxNegative = 2306,
    kIdcHookFunctionLabel = 2008,
    kIdcTraxModeLabel = 2009,
    kIdcExternalPttLabel = 2010,
    kIdcOffHookScanLabel = 2012,
    kIdcOffHookSignalingLabel = 2013,
    kIdcOffHookCall4Label = 2014,
    kIdcOnHookCall5Label = 2015,
    kIdcIgnitionSenseLabel = 2016,
    kIdcTraxBeepLabel = 2017,
    kIdcHornAlertTimeLabel = 2018,
    kIdcHornAlertOneTimeLabel = 2019,
    kIdcTraxTxTimeLabel = 2020,
    kIdcCtcssTailEliminationLabel = 2021,
    kIdcTailEliminationTimeLabel = 2022,
    kIdcBellLabel = 2023,
    kIdcClockShiftRxPositiveLabel = 2024,
    kIdcClockShiftRxNegativeLabel = 2025,
    kIdcClockShiftTxPositiveLabel = 2026,
    kIdcClockShiftTxNegativeLabel = 2027,
    kIdcClockShiftRxPositiveUnit = 3102,
    kIdcClockShiftRxNegativeUnit = 3103,
    kIdcClockShiftTxPositiveUnit = 3104,
    kIdcClockShiftTxNegativeUnit = 3105,
    kIdcSubAudioBox = 3202,
    kIdcMobileBox = 3203,
    kIdcClockShiftBox = 3204,
};

// Page 1: the combos' option tables (localised in place when the page opens) and the rows.
extern ST_DISPDATA MiscPowerOnConditionOptions[];
extern ST_DISPDATA MiscGroupNameOptions[];   // "Grp01" ...; the page shows "Sys01" ... for LTR groups
extern ST_DISPDATA MiscChannelNameOptions[]; // 32 rows "CH"
extern const EditFieldDescriptor MiscPage1EditTable[2];
std::span<const ControlBinding> MiscPage1Bindings();
extern const RestrictionEntry MiscPage1RestrictionTable[];

extern const EditFieldDescriptor MiscPage2EditTable[4];
std::span<const ControlBinding> MiscPage2Bindings();
extern const RestrictionEntry MiscPage2RestrictionTable[];

// The group names the power-on group combo lists: row g is "Sys.." for an LTR group, else "Grp..".
const ST_DISPDATA* MiscGroupNames(const Byte* image);

// When the rule enables Radio to Radio Clone and Busy Alert, and the power-on pair.
std::vector<RuleGate> MiscPage1RuleGates();
// What the power-on pair lists under each Power ON Condition.
std::vector<ChoiceVariant> MiscPage1ChoiceVariants();
// Power ON Condition's choices its pair finds nothing for.
FieldRefusals MiscPage1Refusals();
// The hook-dependent settings follow Hook Function.
std::vector<RuleGate> MiscPage2RuleGates();
// The External MIC choices; "Speaker Mic" is the one that gives the portable key page its EXT MIC keys.
const ST_DISPDATA* ExternalMicOptions();
constexpr int kExternalMicSpeakerMic = 1;

// Radio to Radio Clone is open only while a programming password guards the radio; Busy Alert needs
// firmware 1.13.4.0 on a portable radio and 1.14.4.0 on a mobile one.
class CMiscPage1Dlg_Restraction : public CRestraction {
public:
    CMiscPage1Dlg_Restraction(DialogWindow* dialog, const Byte* image) : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};
bool IsBusyAlertSupported(const Byte* image);

// Without a programming password the radio clones freely: the page shows and stores "Disable".
constexpr int kRadioToRadioCloneDisable = 1;
int ShownRadioToRadioClone(const Byte* image);

// The PRI-1 choices: "none", the channels of conventional groups, and (LTR firmware or Manufacture Mode)
// the LTR group records of LTR groups. A value is 0xFFFF for none, the channel 0-639, or 0x1000000 + record.
constexpr int kPri1None = 0xFFFF;
constexpr int kPri1LtrKind = 0x1000000;
std::vector<ST_DISPDATA> BuildPri1Rows(const Byte* image, int accessLevel, const std::string& noneText);
// The stored PRI-1 as a choice value; kPri1None when the list does not offer it.
int GetPri1Selection(const Byte* image, const ST_DISPDATA* rows);
// Writes the choice: none clears both forms; a channel or a record goes through SetPriorityChannel.
int SetPri1Selection(Byte* image, int value);

// Hook Function "Disable" switches its four followers off; an empty selection changes nothing.
void ApplyHookFunctionRule(SettingsFrame& frame);
