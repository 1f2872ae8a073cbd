#pragma once
// The Basic MDC1200 settings, without a window: one set of settings read from the common record and
// written, alike, into the common record and all sixteen system records. Page 1 holds the IDs, ANI, side
// tones, menus and decode options; page 2 the decode LED, alert, beep and timing settings. The binding rows
// of both pages load from record 0 and store every value into records 0 to 16, restricted controls
// included (a blanked box stores "not ticked"); a list with no selection stores nothing.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "share/EditFieldRules.h"

#include <span>

enum Mdc1200BasicPage1Controls : int {
    kIdcMdcB1PrimaryIdLabel = 2001,
    kIdcMdcB1PrimaryId = 2301,
    kIdcMdcB1WildCard = 2201,
    kIdcMdcB1GroupIdLabel = 2006,
    kIdcMdcB1GroupId = 2302,
    kIdcMdcB1AniTransTypeLabel = 2014,
    kIdcMdcB1AniTransType = 2101,
    kIdcMdcB1PttSideToneLabel = 2009,
    kIdcMdcB1PttSideTone = 2102,
    kIdcMdcB1TxPttShortLabel = 2013,
    kIdcMdcB1TxPttShort = 2104,
    kIdcMdcB1CourtesyToneLabel = 2025,
    kIdcMdcB1CourtesyTone = 2105,
    kIdcMdcB1CallAlertMenu = 2202,
    kIdcMdcB1SelCallMenu = 2203,
    kIdcMdcB1RadioCheckMenu = 2204,
    kIdcMdcB1StunReviveMenu = 2217,
    kIdcMdcB1BasicSelCall = 2205,
    kIdcMdcB1SubAudioTransmit = 2210,
    kIdcMdcB1DisplayDecodeId = 2211,
    kIdcMdcB1RadioCheckDecode = 2212,
    kIdcMdcB1EmergencyDecode = 2213,
    kIdcMdcB1SelCallDecode = 2214,
    kIdcMdcB1CallAlertDecodeLabel = 2022,
    kIdcMdcB1CallAlertDecode = 2103,
    kIdcMdcB1ReleaseAniLabel = 2024,
    kIdcMdcB1ReleaseAni = 2106,
    kIdcMdcB1TranspondLed = 2216,
    kIdcMdcB1RemoteMonitor = 2206,
    kIdcMdcB1EmgRemoteMonitor = 2207,
    kIdcMdcB1CallStack = 2208,
    kIdcMdcB1CallStackIcon = 2209,
    kIdcMdcB1AlertToneAutoReset = 2215, // bound to nothing; always hidden
};

enum Mdc1200BasicPage2Controls : int {
    kIdcMdcB2LedModeLabel = 2001,
    kIdcMdcB2LedMode = 2101,
    kIdcMdcB2LedColorLabel = 2005,
    kIdcMdcB2LedColor = 2102,
    kIdcMdcB2AlertModeLabel = 2014,
    kIdcMdcB2AlertMode = 2104,
    kIdcMdcB2AlertRepeatLabel = 2011,
    kIdcMdcB2AlertRepeat = 2107,
    kIdcMdcB2Complement = 2202,
    kIdcMdcB2DutyLabel = 2009,
    kIdcMdcB2Duty = 2105,
    kIdcMdcB2DosCriteriaLabel = 2010,
    kIdcMdcB2DosCriteria = 2106,
    kIdcMdcB2BeepToneLabel = 2016,
    kIdcMdcB2BeepTone = 2108,
    kIdcMdcB2AutoResetBeep = 2201,
    kIdcMdcB2AutoResetTimeLabel = 2018,
    kIdcMdcB2AutoResetTime = 2111,
    kIdcMdcB2BeepLevelLabel = 2019,
    kIdcMdcB2BeepLevel = 2109,
    kIdcMdcB2PreambleLabel = 2002,
    kIdcMdcB2Preamble = 2302,
    kIdcMdcB2ClearToTranspondLabel = 2007,
    kIdcMdcB2ClearToTranspond = 2112,
    kIdcMdcB2TranspondDelayLabel = 2013,
    kIdcMdcB2TranspondDelay = 2305,
    kIdcMdcB2TranspondDelayUnit = 3105,
    kIdcMdcB2LeadInLabel = 2008,
    kIdcMdcB2LeadIn = 2304,
    kIdcMdcB2LeadInUnit = 3104,
    kIdcMdcB2AckDecodeLabel = 2015,
    kIdcMdcB2AckDecode = 2113,
    kIdcMdcB2AutoMuteLabel = 2012,
    kIdcMdcB2AutoMute = 2306,
    kIdcMdcB2AutoMuteUnit = 3106,
    kIdcMdcB2CoastLabel = 2020,
    kIdcMdcB2Coast = 2307,
    kIdcMdcB2CoastUnit = 3107,
    kIdcMdcB2RetryWaitLabel = 2021, // bound to nothing; always hidden
    kIdcMdcB2RetryWait = 2308,
    kIdcMdcB2RetryWaitUnit = 3108,
    kIdcMdcB2TimesTwoLabel = 2022,
    kIdcMdcB2TimesTwo = 2110,
    kIdcMdcB2EmergencyRxLabel = 2023,
    kIdcMdcB2EmergencyRx = 2114,
    kIdcMdcB2EmergencyTxLabel = 2024,
    kIdcMdcB2EmergencyTx = 2115,
};

constexpr int kMdc1200BasicFormId = 618;
constexpr int kMdc1200BasicPage1FormId = 619;
constexpr int kMdc1200BasicPage2FormId = 620;
constexpr const char* kMdc1200BasicSection = "MDC1200_System";

// Alert mode 3 offers a repeat count; every other mode repeats nothing.
constexpr int kMdc1200AlertModeRepeat = 3;
constexpr int kMdc1200NoRepeat = 0;
// The beep tone types 8 to 10 ("H" to "J") need newer firmware.
constexpr int kMdc1200FirstExtendedBeepType = 8;

extern ST_DISPDATA Mdc1200BasicLedModeOptions[];     // "-----" 0, "OFF" 0, "Lighting" 1 .. "User" 5
extern ST_DISPDATA Mdc1200BasicLedColorOptions[];    // 1 "Red", 2 "Green", 3 "Yellow"
extern ST_DISPDATA Mdc1200BasicNoColorOptions[];     // 0 "-----": no colour applies
extern ST_DISPDATA Mdc1200BasicAlertModeOptions[];   // 0 "OFF" .. 3 "Repeat"
extern ST_DISPDATA Mdc1200BasicAlertRepeatOptions[]; // 3 "3 times", 5 "5 times", 0 "-----"
extern ST_DISPDATA Mdc1200BasicBeepToneOptions[];    // 0 "None", 1 "A" .. 10 "J"
// Built when page 2 opens.
extern ST_DISPDATA Mdc1200BasicAutoResetTimeOptions[]; // 0 "Disable", n "%.1f sec" of n x 0.5
extern ST_DISPDATA Mdc1200BasicClearToTranspondOptions[];
extern ST_DISPDATA Mdc1200BasicAckDecodeOptions[]; // 0 "Disable", 10 x k "%d sec" of k
void BuildMdc1200BasicRunTimeTables();

// The LED mode rows: row 0 "-----" stores 0, row 1 "OFF" stores mode 1 with no colour.
constexpr int kMdc1200LedNoModeRow = 0;
constexpr int kMdc1200LedOffRow = 1;

extern const EditFieldDescriptor Mdc1200BasicPage1EditTable[2];
extern const EditFieldDescriptor Mdc1200BasicPage2EditTable[5];
std::span<const ControlBinding> Mdc1200BasicPage1Bindings();
std::span<const ControlBinding> Mdc1200BasicPage2Bindings();
extern const RestrictionEntry Mdc1200BasicPage1RestrictionTable[];
extern const RestrictionEntry Mdc1200BasicPage2RestrictionTable[];

// Whether the firmware offers the beep tone types "H" to "J".
bool Mdc1200ExtendedBeepTypes(const Byte* image);
// Release ANI Disp: only on a radio with a display, from firmware 1.11.1.0 (portable) or 1.12.1.0 (mobile).
bool Mdc1200ReleaseAniEnabled(const Byte* image);
// When the rules enable Release ANI Disp (page 1) and the CTCSS/DCS complement (page 2).
std::vector<RuleGate> Mdc1200BasicPage1RuleGates();
std::vector<RuleGate> Mdc1200BasicPage2RuleGates();
std::vector<ChoiceVariant> Mdc1200BasicPage2ChoiceVariants();

// The LED rule: a mode that lights offers the colours with the colour's row selected ("Red" for none) and
// enables the list; "-----" and "OFF" offer only the no-colour row and disable it.
void ApplyMdc1200LedColorRule(SettingsFrame& frame, bool lit, int colour);
// The person picked an LED mode.
void OnMdc1200LedModeChosen(SettingsFrame& frame);

class CMDC1200SysPage1Dlg_Restraction : public CRestraction {
public:
    CMDC1200SysPage1Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};

class CMDC1200SysPage2Dlg_Restraction : public CRestraction {
public:
    CMDC1200SysPage2Dlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};
