#pragma once
// The Option page's controls, tables and rules, without a window: which option unit or board is fitted,
// and the settings that belong to the units. The unit decides which settings apply, forces the encryption
// path for most units, and on OK removes data only some units support. The dialog
// (settings/operation/ui/OptionDlg.h) runs the same rows and rules.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>

enum OptionControls : int {
    kIdcOptionUnit = 2101,
    kIdcOptionSyncMute = 2102,
    kIdcOptionEncryptionPath = 2103,
    kIdcOptionRecMode = 2104,
    kIdcOptionPlayPriority = 2105,
    kIdcOptionIsdMicRec = 2106,
    kIdcOptionPowerOnRec = 2107,
    kIdcOptionEncryptionCarrier = 2108,
    kIdcOptionBoardKey = 2109,
    kIdcOptionIsdVoiceMemo = 2110,
    kIdcOptionRemoteHead = 2111,
    kIdcOptionPowerOnMandown = 2112,
    // The labels: control id - 100.
    kIdcOptionUnitLabel = 2001,
    kIdcOptionSyncMuteLabel = 2002,
    kIdcOptionEncryptionPathLabel = 2003,
    kIdcOptionRecModeLabel = 2004,
    kIdcOptionPlayPriorityLabel = 2005,
    kIdcOptionIsdMicRecLabel = 2006,
    kIdcOptionPowerOnRecLabel = 2007,
    kIdcOptionEncryptionCarrierLabel = 2008,
    kIdcOptionBoardKeyLabel = 2009,
    kIdcOptionIsdVoiceMemoLabel = 2010,
    kIdcOptionRemoteHeadLabel = 2011,
    kIdcOptionPowerOnMandownLabel = 2012,
};

constexpr int kOptionFormId = 353;
constexpr const char* kOptionSection = "Option";

// Option unit codes the rules name (EEPROM 0x207).
enum OptionUnitCode : int {
    kOptionUnitNone = 0,
    kOptionUnitOpv5 = 2,
    kOptionUnitOpv7 = 9,
    kOptionUnitOpv8 = 10,
    kOptionUnitOpv9 = 11,
    kOptionUnitOpb15 = 130,
    kOptionUnitQt71g = 131,
    kOptionUnitQt71gs = 132,
    kOptionUnitMxe500 = 133,
    kOptionUnitMxde600 = 134,
    kOptionUnitAnu300 = 135,
    kOptionUnitSubCpuA = 136,
    kOptionUnitSubCpuB = 137,
    kOptionUnitOpb19 = 138,
};

constexpr int kEncryptionPathExternal = 0;
constexpr int kEncryptionPathInternal = 1;
constexpr int kOptionBoardKeyDisable = 1;
constexpr int kPowerOnMandownBackup = 1;
// A stored 2 is an older form of "Backup".
constexpr int kPowerOnMandownOldBackup = 2;

extern ST_DISPDATA OptionUnitOptions[];
extern ST_DISPDATA OptionSyncMuteOptions[];
extern ST_DISPDATA OptionEncryptionPathOptions[];
extern ST_DISPDATA OptionRecModeOptions[];
extern ST_DISPDATA OptionPlayPriorityOptions[];
extern ST_DISPDATA OptionIsdMicRecOptions[];
extern ST_DISPDATA OptionPowerOnRecOptions[];
extern ST_DISPDATA OptionEncryptionCarrierOptions[];
extern ST_DISPDATA OptionBoardKeyOptions[];
extern ST_DISPDATA OptionIsdVoiceMemoOptions[];
extern ST_DISPDATA OptionRemoteHeadOptions[];
extern ST_DISPDATA OptionPowerOnMandownOptions[];

// One row per control, in the page's load and save order.
std::span<const ControlBinding> OptionBindings();
// The restriction table, which is also the print layout.
extern const RestrictionEntry OptionRestrictionTable[];

// Whether the unit's row is offered: at access level 0 only the units a dealer fits; OPV-9 only with
// firmware 1.10 or later, at every level.
bool IsOptionUnitOffered(int unitCode, int accessLevel, const Byte* image);

// The unit was chosen: stores it and, below Manufacture, the encryption path (and for OPB-19 the option
// board key) that the unit requires. A value of -1 (nothing chosen) changes nothing.
void ApplyOptionUnitChoice(Byte* image, int unitCode, int accessLevel);

// An older "Backup" form of Power ON Mandown is shown and kept as the current one.
void NormalizePowerOnMandown(Byte* image);

// On OK, removes what the fitted unit cannot use: KR-Trunk groups (except under QT71G/QT71GS, which need
// channel-selector group mode instead), "Option" signalling on channels without an encryption board, and
// channel encryption under the OPV-8 and OPV-9 voice units.
void RemoveDataUnsupportedByOptionUnit(Byte* image);

// When the rule enables each option control.
std::vector<RuleGate> OptionRuleGates();

// Each setting is enabled only under the units (and keypad) it belongs to; the other codes are the base's.

class COptionDlg_Restraction : public CRestraction {
public:
    COptionDlg_Restraction(DialogWindow* dialog, const Byte* image) : CRestraction(dialog), image_(image) {}
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};
