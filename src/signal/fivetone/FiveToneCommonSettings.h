#pragma once
// The 5-Tone Common settings, window-free: the three pages' binding, order and restriction tables, their
// option tables, the enable states that follow the 5-Tone Setup mode, and the rules OK applies beyond the
// plain bindings (the status gap flags, the per-system copies while the setup is Simple).

#include "core/DialogControls.h"
#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>
#include <vector>

constexpr int kFiveToneCommonFormId = 407;
constexpr int kFiveToneCommonPage1FormId = 408;
constexpr int kFiveToneCommonPage2FormId = 409;
constexpr int kFiveToneCommonPage3FormId = 410;
constexpr const char* kFiveToneCommonSection = "Tone5_Common";

// Controls every page has: the never-visible Setup combo and its label.
constexpr int kIdcSetupModeLabel = 2001;
constexpr int kIdcSetupMode = 2101;
// The Setup combo's rows: row 1 is "Advanced".
constexpr int kSetupAdvancedRow = 1;

// Page 1 ("Common 1").
enum FiveToneCommonPage1Ids : int {
    kIdcDisplayDigitLabel = 2002,
    kIdcCompareDigitLabel = 2003,
    kIdcBeepRepeatIntervalLabel = 2005,
    kIdcCallBeepLevelLabel = 2006,
    kIdcAutoResetTimeLabel = 2009,
    kIdcDecodePrecisionLabel = 2010,
    kIdcIdRecordLabel = 2011,
    kIdcFirstLeadInToneLabel = 2012,
    kIdcStatusGapTimeLabel = 2013,
    kIdcAutoResetBeepLabel = 2014,
    kIdcAccBackupLabel = 2015,
    kIdcLeadInToneGapTimeLabel = 2016,
    kIdcBeepRepeatInterval = 2105,
    kIdcCallBeepLevel = 2106,
    kIdcAutoResetTime = 2109,
    kIdcDecodePrecision = 2110,
    kIdcAutoResetBeep = 2111,
    kIdcFirstLeadInTone = 2112,
    kIdcIdRecord = 2113,
    kIdcStatusGapTime = 2114,
    kIdcAccBackup = 2115,
    kIdcLeadInToneGapTime = 2116,
    kIdcDisplayDigit1 = 2201,   // 2201-2208
    kIdcCompareDigit1 = 2209,   // 2209-2216
    kIdcAccDefaultPort1 = 2217, // 2217-2220
    kIdcAccDefaultBox = 3202,
    kIdcTp40Box = 3203,
};

// Page 2 ("Common 2"): label 2000 + n beside combo 2100 + n for n = 2 to 16.
enum FiveToneCommonPage2Ids : int {
    kIdcAutoTxTime = 2102,
    kIdcLeadInDelay = 2103,
    kIdcExtend1st = 2104,
    kIdcSecondLastGap = 2105,
    kIdcLastGap = 2106,
    kIdcLeadOutDelay = 2107,
    kIdcAckDecodeTime = 2108,
    kIdcTranspondAckRetry = 2109,
    kIdcPttCall = 2110,
    kIdcCall1EncodeCode = 2111, // 2111-2115
    kIdcEmergencyEncodeCode = 2116,
    kIdcCallKeyCodeBox = 3202,
};

// Page 3 ("Common 3").
enum FiveToneCommonPage3Ids : int {
    kIdcTagDisplay = 2202,
    kIdcAniDisplay = 2203,
    kIdcSignalMuteLabel = 2004,
    kIdcSignalMute = 2104,
    kIdcEmergencySideTone = 2105,
    kIdcCallSideTone = 2106,
    kIdcAniSideTone = 2107,
    kIdcMinimumDecodeDigit = 2108,
    kIdcMonitorMode = 2109,
    kIdcRepeatTone = 2110,
    kIdcGroupTone = 2111,
    kIdcLastGapTone = 2112,
    kIdcPeriodicAniTime = 2113,
    kIdcAniLockoutPeriod = 2114,
    kIdcTranspondDelay = 2115,
    kIdcClearToTranspondTime = 2117,
    kIdcClearToTranspondTimeLabel = 2016,
    kIdcSideToneBox = 3202,
};

// One settable control of a page in the page's own order; its place selects its enable state.
struct EnableOrderRow {
    int sequence;
    int controlId;
};

// The enable state of every settable control of a page. States 1 and 3 enable, 0 and 2 disable; a control
// is touched only when its wanted state differs from the state it was last given, so a control disabled by
// something else (a restriction) stays as it is until its own state changes.
class ControlEnableStates {
public:
    ControlEnableStates(DialogWindow& dialog, std::span<const EnableOrderRow> order);

    void SetWanted(int sequence, int state) { wanted_[static_cast<std::size_t>(sequence)] = state; }
    int Current(int sequence) const { return current_[static_cast<std::size_t>(sequence)]; }
    void ApplyEnableStates();

private:
    std::vector<ControlWindow*> controls_;
    std::vector<int> current_;
    std::vector<int> wanted_;
};

constexpr int kStateEnabled = 3;
constexpr int kStateDisabled = 2;

// The pages' tables, in load and save order.
std::span<const ControlBinding> FiveToneCommonPage1Bindings();
std::span<const ControlBinding> FiveToneCommonPage2Bindings();
std::span<const ControlBinding> FiveToneCommonPage3Bindings();
std::span<const EnableOrderRow> FiveToneCommonPage1Order();
std::span<const EnableOrderRow> FiveToneCommonPage2Order();
std::span<const EnableOrderRow> FiveToneCommonPage3Order();
extern const RestrictionEntry FiveToneCommonPage1RestrictionTable[];
extern const RestrictionEntry FiveToneCommonPage2RestrictionTable[];
extern const RestrictionEntry FiveToneCommonPage3RestrictionTable[];

// When the rule shows page 1's TP40 group.
std::vector<RuleGate> FiveToneCommonPage1RuleGates();

// Page 1's TP40 group (the lead-in tone settings) exists only on the "AUS" firmware variant.
class C5ToneCommonPage1Dlg_Restraction : public CRestraction {
public:
    C5ToneCommonPage1Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), image_(image)
    {
    }
    int ApplyShowRule(int controlId) override;

private:
    const Byte* image_;
};

// The tables the dependent combos start from; rebuilt each time their page fills its combos (the periodic
// rows carry values rewritten by the lockout rule).
ST_DISPDATA* LeadInToneGapTimeTable();
ST_DISPDATA* LastGapTimeTable();
ST_DISPDATA* PeriodicAniTimeTable();
ST_DISPDATA* AniLockoutPeriodTable();
void BuildFiveToneCommonPage1Tables();
void BuildFiveToneCommonPage2Tables();
void BuildFiveToneCommonPage3Tables();

// The sequence numbers of each page that follow the Setup mode (disabled while Advanced).
std::span<const int> FiveToneCommonPage2ModeSequences();
std::span<const int> FiveToneCommonPage3ModeSequences();

// Page 1: with Status Gap Time "Disable" every system's status gap flag is set.
void ApplyStatusGapRule(Byte* image);
// Pages 2 and 3 while the setup is not Advanced: the page's mode-dependent values are written into all 32
// system records. Only controls that show a value and are not restricted are copied.
void CopyPageValuesToSystems(SettingsFrame& frame, std::span<const ControlBinding> bindings,
                             std::span<const EnableOrderRow> order, std::span<const int> sequences);

// The 5-Tone Common page a control id's per-system setter belongs to; null when the control has none.
IndexedItemSetter FiveToneSystemSetterOf(int formId, int controlId);
