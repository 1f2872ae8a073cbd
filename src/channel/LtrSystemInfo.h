#pragma once
// The LTR system information pane without its window: the controls of one LTR system record (trunking
// timers, power, hang and fade times, scan words, deviations, blocked ID ranges and the phone interconnect),
// their binding rows, tables and the rules that tie them together. The pane writes each change into the
// image at once, and only what the person's action changed: the control itself and the values its rule
// sets. Loading writes nothing, and a combo left blank (its stored value has no row) writes nothing.
//
// LtrSystemInfoForm runs over any DialogWindow, so the rules are tested on bytes with the real pane or a
// fake dialog alike.

#include "core/DialogControls.h"
#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "share/EditFieldRules.h"

#include <map>
#include <span>
#include <string>
#include <vector>

constexpr int kLtrSystemInfoFormId = 638;
constexpr int kNoLtrSystem = -1; // no group selected: the pane shows an empty, disabled form

enum LtrSystemControls : int {
    // Group boxes.
    kIdcLtrSysSystemBox = 1086,
    kIdcLtrSysBlockIdBox = 1088,
    kIdcLtrSysInterconnectBox = 1089,
    // Combos.
    kIdcLtrSysAreaCode = 2101,
    kIdcLtrSysTxTimeout = 2102,
    kIdcLtrSysTxPowerHigh = 2103,
    kIdcLtrSysTxPowerLow = 2104,
    kIdcLtrSysHangTime = 2105,
    kIdcLtrSysFadeTime = 2106,
    kIdcLtrSysInterconnect = 2107,
    kIdcLtrSysIcTxTimeout = 2108,
    kIdcLtrSysDataRiseTime = 2109,
    kIdcLtrSysDeviationWide = 2110,
    kIdcLtrSysDeviationNarrow = 2111,
    kIdcLtrSysTotPenalty = 2112,
    kIdcLtrSysTotRelease = 2113,
    kIdcLtrSysIcTotPenalty = 2114,
    kIdcLtrSysIcTotRelease = 2115,
    kIdcLtrSysDisconnectSpeed = 2116,
    kIdcLtrSysRevertCh = 2117,
    kIdcLtrSysUniversalIdList = 2118,
    kIdcLtrSysDecodeLedMode = 2119,
    kIdcLtrSysDecodeLedColor = 2120,
    // Check boxes.
    kIdcLtrSysEndOfTxTone = 2201,
    kIdcLtrSysTalkPermitTone = 2202,
    kIdcLtrSysMultiGroupDecode = 2203,
    kIdcLtrSysRxIdBlock = 2204,
    kIdcLtrSysTxInhibitBlock = 2206,
    kIdcLtrSysIcEndOfTxTone = 2208,
    kIdcLtrSysCallAlert = 2209,
    // Edits.
    kIdcLtrSysScanWords = 2301,
    kIdcLtrSysRxIdStart = 2302,
    kIdcLtrSysRxIdStop = 2303,
    kIdcLtrSysDecodeResume = 2304,
    kIdcLtrSysTxInhStart = 2305,
    kIdcLtrSysTxInhStop = 2306,
    kIdcLtrSysTxInhResume = 2307,
    kIdcLtrSysInterconnectId = 2308,
    kIdcLtrSysDisconnectCode = 2309,
    kIdcLtrSysNumber = 2310, // shows the system number; never editable
};

// A block of IDs: the check box that switches it on, its start and stop edits (the stop may not lie below
// the start) and its resume time.
struct LtrIdBlock {
    int check;
    int start;
    int stop;
    int resume;
};
inline constexpr LtrIdBlock kLtrIdBlocks[] = {
    {kIdcLtrSysRxIdBlock, kIdcLtrSysRxIdStart, kIdcLtrSysRxIdStop, kIdcLtrSysDecodeResume},
    {kIdcLtrSysTxInhibitBlock, kIdcLtrSysTxInhStart, kIdcLtrSysTxInhStop, kIdcLtrSysTxInhResume},
};

// The label of a combo or an edit, and the unit beside an edit.
constexpr int LtrSystemLabelId(int controlId)
{
    return controlId - 900; // 2101 -> 1201, 2301 -> 1401
}
constexpr int LtrSystemUnitId(int controlId)
{
    return controlId - 800; // 2304 -> 1504
}

// Combo values with a meaning of their own.
constexpr int kLtrPowerHighNotUsed = 4; // "-": the system has no primary high power
constexpr int kLtrInterconnectOff = 3;  // "Disable"
constexpr int kLtrDecodeLedNone = 0;    // "------"
constexpr int kLtrDecodeLedOff = 16;    // "OFF": a mode with both colour bits 0
constexpr int kLtrDecodeLedYellow = 3;  // the colour a lit mode starts with
constexpr int kLtrScanWordsOffset = 5;  // the record keeps scan words minus 5

// The page's own option tables (the six others are in channel/LtrSystemInfoOptionTables.h).
extern ST_DISPDATA LtrChannelHangTimeOptions[257]; // filled by BuildLtrHangFadeTables
extern ST_DISPDATA LtrChannelFadeTimeOptions[257];
extern ST_DISPDATA LtrDataRiseTimeOptions[];
extern ST_DISPDATA LtrDeviationOptions[];
extern ST_DISPDATA LtrPhoneInterconnectOptions[];
extern ST_DISPDATA LtrDisconnectSpeedOptions[];
extern ST_DISPDATA LtrRevertChOptions[];
extern ST_DISPDATA LtrUniversalIdListOptions[];
extern ST_DISPDATA LtrDecodeLedModeOptions[];
extern ST_DISPDATA LtrDecodeLedColorOptions[]; // the three colours of a lit mode
extern ST_DISPDATA LtrDecodeLedNoColor[];      // the single "------" row of an unlit mode
extern ST_DISPDATA LtrDisconnectCodeDigits[];  // the DTMF digit of each nibble value

// Rows 0-255 of the hang and fade tables: n x 0.05 s and n x 0.5 s.
void BuildLtrHangFadeTables();

// Every combo and the table it is filled from.
std::span<const ComboTableRow> LtrSystemComboTable();
// The edits' rows; 2309 is the DTMF edit, every other one takes decimal digits.
std::span<const EditFieldDescriptor> LtrSystemEditTable();
// One row per bound control, in the order the load walks them (the LED colour after the LED mode), for
// system s. The block check boxes 2204 and 2206 have no item: they follow the ID edits.
std::vector<ControlBinding> LtrSystemBindingTable(int system);
// Every control enabled for every radio type and access level.
extern const RestrictionEntry LtrSystemRestrictionTable[];

// The value a bound control stands for in system s's record, and storing one. The Decode LED Mode reads
// 16 ("OFF") for a lit mode without a colour and stores it as mode 1; the LED colour is stored as 0 while
// the mode is "OFF" (ledModeShown). The block check boxes read 0 and store nothing.
int GetBoundValue(const Byte* image, int system, int controlId);
void SetBoundValue(Byte* image, int system, int controlId, int value, int ledModeShown = -1);

// The pane's rules over its controls.
class LtrSystemInfoForm {
public:
    LtrSystemInfoForm(DialogWindow& dialog, Byte* image, int system);
    virtual ~LtrSystemInfoForm() = default;

    DialogWindow& Dialog() const { return dialog_; }
    Byte* Image() const { return image_; }
    int System() const { return system_; }
    SettingsFrame& Frame() { return frame_; }
    // The edit's row as it stands (the stop edits' minimum follows the start value).
    const EditFieldDescriptor* EditRow(int controlId) const;

    // The system number, then every combo localised and filled.
    void FillCombos();
    // Shows the record (nothing to show for no system: an empty, disabled form); writes nothing.
    void LoadFromImage();
    // Writes the controls' values, nothing for no system.
    void StoreToImage(std::span<const int> controlIds);

    // What the person did.
    void OnComboSelChange(int controlId);
    void OnCheckClicked(int controlId);
    void OnEditKillFocus(int controlId);

    // Enabling and lists that follow a control; userAction: the person changed it, so the values its rule
    // sets are written too.
    void UpdateDependentControls(int controlId, bool userAction);
    void SetLedColorChoices(bool on, bool store);
    // Each ID block's check box shows whether its start and stop are set; its edits take input only then.
    void UpdateBlockControls();

private:
    void ClearForm();
    void SetStopMinimum(const LtrIdBlock& block);
    void OnBlockClicked(const LtrIdBlock& block);
    int EditNumber(int controlId) const;
    bool LedColorShowsNone() const;
    void Enable(int controlId, bool enable);

    DialogWindow& dialog_;
    Byte* image_;
    int system_;
    std::vector<ControlBinding> bindings_;
    SettingsFrame frame_;
    std::map<int, EditFieldDescriptor> edits_;
};
