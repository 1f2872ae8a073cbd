#pragma once
// The "Emergency" dialog without a window: its controls, option tables and bindings, the encodings of the
// emergency LED and alert, the priority-channel checks of the revert channel, and the restriction class.
// The dialog (settings/operation/ui/EmergencyDlg.h) runs these rows and rules.

#include "frame/SettingsFrame.h"
#include "image/FieldRefusal.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <span>

enum EmergencyControls : int {
    kIdcEmergencyRevertCh = 2101,
    kIdcEmergencyChannel = 2102,
    kIdcEmergencyGroup = 2103,
    kIdcEmergencySlot = 2104,
    kIdcEmergencyKeyHoldTime = 2105,
    kIdcEmergencyContinuousTime = 2106,
    kIdcEmergencyRxTime = 2107,
    kIdcEmergencyTxTime = 2108,
    kIdcEmergencySurveillance = 2109,
    kIdcEmergencyAf = 2110,
    kIdcEmergencyLcdBacklight = 2111,
    kIdcEmergencyKeyInhibit = 2112,
    kIdcEmergencyDisplay = 2113,
    kIdcEmergencyLed = 2114,
    kIdcEmergencyLedColor = 2115,
    kIdcEmergencyReceiveFlash = 2116,
    kIdcLoneWorkerTimer = 2117,
    kIdcEmergencyMicLevel = 2118,
    kIdcEmergencyAlert = 2119,
    kIdcDtmfEmergencyCode = 2318,
    kIdcEmergencyTag = 2319,
    // Labels.
    kIdcEmergencyRevertChLabel = 2001,
    kIdcEmergencyChannelLabel = 2002,
    kIdcEmergencyGroupLabel = 2003,
    kIdcEmergencySlotLabel = 2004,
    kIdcEmergencyKeyHoldTimeLabel = 2005,
    kIdcEmergencyContinuousTimeLabel = 2006,
    kIdcEmergencyRxTimeLabel = 2007,
    kIdcEmergencyTxTimeLabel = 2008,
    kIdcEmergencySurveillanceLabel = 2009,
    kIdcEmergencyAfLabel = 2010,
    kIdcEmergencyLcdBacklightLabel = 2011,
    kIdcEmergencyKeyInhibitLabel = 2012,
    kIdcEmergencyDisplayLabel = 2013,
    kIdcEmergencyLedLabel = 2014,
    kIdcEmergencyLedColorLabel = 2015,
    kIdcEmergencyMicLevelLabel = 2016,
    kIdcLoneWorkerTimerLabel = 2017,
    kIdcDtmfEmergencyCodeLabel = 2018,
    kIdcEmergencyTagLabel = 2019,
    kIdcEmergencyReceiveFlashLabel = 2020,
    kIdcEmergencyAlertLabel = 2021,
};

constexpr int kEmergencyFormId = 359;
constexpr const char* kEmergencySection = "Emergency";
constexpr int kDtmfEmergencyCodeLength = 15;

// Emergency Channel values.
enum EmergencyChannelMode : int {
    kEmergencyCurrentCh = 0,
    kEmergencyPri1 = 1,
    kEmergencyPri2 = 2,
    kEmergencySelectCh = 3,
};

// Emergency Revert CH values.
enum EmergencyRevert : int {
    kRevertEmergencyCh = 0,
    kRevertPri1 = 1,
    kRevertPri2 = 2,
    kRevertStartCh = 3,
};

// Emergency LED: "------" is LED mode 0; "OFF" stands for any lit mode without a colour.
constexpr int kEmergencyLedNone = 0;
constexpr int kEmergencyLedLighting = 1;
constexpr int kEmergencyLedOff = 100;
constexpr int kEmergencySurveillanceEnable = 1;
constexpr int kEmergencyAlertDisable = 1;

extern ST_DISPDATA EmergencyChannelOptions[];
extern ST_DISPDATA EmergencyRevertOptions[];
extern ST_DISPDATA EmergencyKeyHoldTimeOptions[];
extern ST_DISPDATA EmergencyContinuousTimeOptions[];
extern ST_DISPDATA EmergencySurveillanceOptions[];
extern ST_DISPDATA EmergencyMicLevelOptions[];
extern ST_DISPDATA EmergencyAfOptions[];
extern ST_DISPDATA EmergencyLcdBacklightOptions[];
extern ST_DISPDATA EmergencyKeyInhibitOptions[];
extern ST_DISPDATA EmergencyDisplayOptions[];
extern ST_DISPDATA EmergencyLedOptions[];
extern ST_DISPDATA EmergencyLedColorOptions[];
extern ST_DISPDATA EmergencyReceiveFlashOptions[];
extern ST_DISPDATA LoneWorkerTimerOptions[];
// Built for the image each time the page opens: the RX and TX times and the alert list of its firmware.
void BuildEmergencyRunTimeTables(const Byte* image);

// Row g is "System.." for an LTR group, else "Group..", localised under the page's group combo.
const ST_DISPDATA* EmergencyGroupNames(const Byte* image);

// One row per control in load and save order (the edits first). The channel pair, the revert channel and
// the LED rows are loaded and stored by the dialog through its special combos.
std::span<const ControlBinding> EmergencyBindings();
extern const EditFieldDescriptor EmergencyEditTable[2];
// Label and control pairs; also the print layout.
extern const RestrictionEntry EmergencyRestrictionTable[];

// The LED value shown for the image (its "OFF" encoding) and the two colour bits (0-3).
int EmergencyLedShownValue(const Byte* image);
int GetEmergencyLedColor(const Byte* image);
// "OFF" stores the lit mode 1; the colour bits are set separately.
void StoreEmergencyLed(Byte* image, int shownValue);
void SetEmergencyLedColor(Byte* image, int colour);

// Firmware 1.17.2.0 offers four alert tones; 1.16.1.0 and later show the alert at all.
bool HasEmergencyAlertTones(const Byte* image);
bool IsEmergencyAlertShown(const Byte* image);
// The alert value shown: the off flag in bit 0, with tones the tone times 2 when it is on.
int EmergencyAlertShownValue(const Byte* image);
// Writes the off flag, and with tones the tone of a value whose flag is clear.
void StoreEmergencyAlert(Byte* image, int value);

// A revert value that names a priority channel the image lacks (PRI-1 unset, or no group with a PRI-2).
bool IsPriorityChannelMissing(const Byte* image, int revertValue);
// The stored revert value as the page shows it: "Start CH" in place of a priority channel the image cannot
// give (PRI-2 in 1 Group Mode, or a missing one).
int EmergencyRevertShownValue(const Byte* image);

// The LCD backlight, display and receive flash settings and the TAG exist on a radio with a display.
bool HasEmergencyDisplay(const Byte* image);

// When the rules show and enable the alert and the display settings, and the alert's choices by firmware.
// The Surveillance Mode value under which the settings it silences take their own values; any other
// leaves them disabled and blank.
constexpr int kSurveillanceSettingsOwn = 0;
// The settings Surveillance Mode decides.
inline constexpr int kSurveillanceFollowers[] = {
    kIdcEmergencyAf, kIdcEmergencyKeyInhibit, kIdcEmergencyDisplay, kIdcEmergencyLed, kIdcEmergencyLedColor};
// The zone combo mode an Emergency Channel value puts the select channel pair in.
int EmergencyChannelZoneMode(int value);
std::vector<RuleGate> EmergencyRuleGates();
std::vector<ChoiceVariant> EmergencyChoiceVariants();
// Emergency Channel's choices its pair finds nothing for, and Emergency Revert CH's priority channel choices
// while the radio has none.
FieldRefusals EmergencyRefusals();

class CEmergencyDlg_Restraction : public CRestraction {
public:
    CEmergencyDlg_Restraction(DialogWindow* dialog, const Byte* image) : CRestraction(dialog), image_(image)
    {
    }
    // The display-only controls: left alone on display models, else disabled and blanked.
    void ApplyEnableRule(int controlId) override;
    // The alert: shown and enabled only on firmware that has it.
    int ApplyShowRule(int controlId) override;

private:
    const Byte* image_;
};
