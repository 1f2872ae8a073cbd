#pragma once
// The Power Saving page's controls, tables and rules, without a window: the power-on tag, lighting,
// backlight, dimmer, auto power off, battery saving and low-battery alerts. The dialog
// (settings/operation/ui/PowerSavingDlg.h) and any caller without a window run the same rows and rules.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>

enum PowerSavingControls : int {
    kIdcPowerOnTag = 2301,
    kIdcAutoPowerOff = 2102,
    kIdcSystemSave = 2103,
    kIdcRxSaveMode = 2104,
    kIdcRxSaveOnTime = 2105,
    kIdcBacklightMode = 2106,
    kIdcDimmerLevel = 2107,
    kIdcBacklightTime = 2108,
    kIdcRxLcdKeyLighting = 2109,
    kIdcLighting = 2110,
    kIdcLowBatteryAlert = 2111,
    kIdcTxLowBatteryAlert = 2112,
    kIdcLowBatteryAlertInterval = 2113,
    // The labels: control id - 300 for the tag, - 100 for every combo.
    kIdcPowerOnTagLabel = 2001,
    kIdcAutoPowerOffLabel = 2002,
    kIdcSystemSaveLabel = 2003,
    kIdcRxSaveModeLabel = 2004,
    kIdcRxSaveOnTimeLabel = 2005,
    kIdcBacklightModeLabel = 2006,
    kIdcDimmerLevelLabel = 2007,
    kIdcBacklightTimeLabel = 2008,
    kIdcRxLcdKeyLightingLabel = 2009,
    kIdcLightingLabel = 2010,
    kIdcLowBatteryAlertLabel = 2011,
    kIdcTxLowBatteryAlertLabel = 2012,
    kIdcLowBatteryAlertIntervalLabel = 2013,
};

constexpr int kPowerSavingFormId = 354;
constexpr const char* kPowerSavingSection = "PowerSaving";

// The combos' option tables, localised in place when the page opens.
extern ST_DISPDATA PowerSavingAutoPowerOffOptions[];
extern ST_DISPDATA PowerSavingDisableEnableOptions[]; // 1 "Disable", 0 "Enable"
extern ST_DISPDATA PowerSavingRxSaveModeOptions[];
extern ST_DISPDATA PowerSavingRxSaveOnTimeOptions[];
extern ST_DISPDATA PowerSavingBacklightModeOptions[];
extern ST_DISPDATA PowerSavingDimmerLevelOptions[];
extern ST_DISPDATA PowerSavingBacklightTimeOptions[];
extern ST_DISPDATA PowerSavingRxLightingOptions[];
extern ST_DISPDATA PowerSavingLowBatteryIntervalOptions[];
// The same rows for the three items that the page lists separately, so each localises under its own id.
extern ST_DISPDATA PowerSavingLightingOptions[];
extern ST_DISPDATA PowerSavingLowBatteryAlertOptions[];
extern ST_DISPDATA PowerSavingTxLowBatteryAlertOptions[];

extern const EditFieldDescriptor PowerSavingEditTable[1];

// One row per control, in the page's load and save order.
std::span<const ControlBinding> PowerSavingBindings();
// The restriction table, which is also the print layout.
extern const RestrictionEntry PowerSavingRestrictionTable[];

// When the rule enables the tag edit.
std::vector<RuleGate> PowerSavingRuleGates();

// The tag edit is enabled only on a radio with a display; other ids given code 2 are disabled.
class CPowerSavingDlg_Restraction : public CRestraction {
public:
    CPowerSavingDlg_Restraction(DialogWindow* dialog, const Byte* image) : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};

// Display types 2, 5 and 6 show tags and dim in three levels.
bool IsTagDisplayType(int displayType);
// Whether row n of PowerSavingDimmerLevelOptions is offered on the display type: "OFF", "1", "2", "3" on
// the tag displays, "OFF" and "ON" on the others.
bool IsDimmerRowShown(int displayType, int row);

// LCD/Key BackLight: a time byte (0x10B) and an all-keys bit (0x10C bit 6) written together.
enum BacklightMode : int {
    kBacklightOff = 0,     // time byte 0
    kBacklightAllKeys = 1, // time 1-15, bit 6 set
    kBacklightLampKey = 2, // time 1-15, bit 6 clear
    kBacklightAlways = 3,  // time byte 127
};
// The stored mode; -1 when the time byte holds none of the forms above.
int GetBacklightMode(const Byte* image);
// A time byte of 0 or 127 fixes the backlight, so the time combo has nothing to choose.
bool IsBacklightTimeFixed(const Byte* image);
// Writes the pair: -1 writes nothing; a chosen mode with no time (-1) stores the time 1.
void SetBacklightPair(Byte* image, int mode, int time);

// The low-battery alert's two followers are enabled unless the alert is set to "Disable"; nothing changes
// while the alert combo has no selection.
void ApplyLowBatteryAlertRule(SettingsFrame& frame);
