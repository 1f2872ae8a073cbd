#pragma once
// The MDC1200 settings kept in the common record (record 0 of the MDC1200 area), without a window: the
// Expert page's tables and the rules it shares with the two Basic pages (Mdc1200BasicSettings.h): the
// CTCSS/DCS complement firmware gate, the ID texts, and what an edit shows once the person leaves it.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "share/EditFieldRules.h"

#include <optional>
#include <span>
#include <string>

enum Mdc1200CommonExpControls : int {
    kIdcMdcExpPrimaryIdLabel = 2001,
    kIdcMdcExpPrimaryId = 2301,
    kIdcMdcExpWildCard = 2202,
    kIdcMdcExpGroupIdLabel = 2003,
    kIdcMdcExpGroupId = 2303,
    kIdcMdcExpAniTransTypeLabel = 2004,
    kIdcMdcExpAniTransType = 2104,
    kIdcMdcExpPttSideToneLabel = 2005,
    kIdcMdcExpPttSideTone = 2105,
    kIdcMdcExpCourtesyToneLabel = 2006,
    kIdcMdcExpCourtesyTone = 2106,
    kIdcMdcExpSubAudioTransmit = 2207,
    kIdcMdcExpComplement = 2213,
    kIdcMdcExpDutyLabel = 2008,
    kIdcMdcExpDuty = 2108,
    kIdcMdcExpPreambleLabel = 2009,
    kIdcMdcExpPreamble = 2309,
    kIdcMdcExpLeadInLabel = 2010,
    kIdcMdcExpLeadIn = 2310,
    kIdcMdcExpLeadInUnit = 3110,
    kIdcMdcExpAutoMuteLabel = 2011,
    kIdcMdcExpAutoMute = 2311,
    kIdcMdcExpAutoMuteUnit = 3111,
    kIdcMdcExpCoastLabel = 2012,
    kIdcMdcExpCoast = 2312,
    kIdcMdcExpCoastUnit = 3112,
};

constexpr int kMdc1200CommonExpFormId = 629;
constexpr const char* kMdc1200CommonExpSection = "MDC1200_Common_Expert";
// The common pages read the common record; the Basic pages write it and every system record alike.
constexpr int kMdc1200CommonRecord = 0;

extern ST_DISPDATA Mdc1200CommonAniTransTypeOptions[]; // 0 "Disable" .. 3 "Both"
extern ST_DISPDATA Mdc1200CommonPttSideToneOptions[];  // 0 "Disable", 1 "Short", 2 "Long"
extern ST_DISPDATA Mdc1200CommonCourtesyToneOptions[]; // 0 "Enable", 1 "Disable"
extern ST_DISPDATA Mdc1200CommonDutyOptions[];         // 0 "OFF Duty", 1 "ON Duty"
// A check box of these pages is ticked when its bit is 0.
extern const ST_DISPDATA Mdc1200TickedWhenZero[];

extern const EditFieldDescriptor Mdc1200CommonExpEditTable[6];
std::span<const ControlBinding> Mdc1200CommonExpBindingTable();
extern const RestrictionEntry Mdc1200CommonExpRestrictionTable[];

// The CTCSS/DCS complement exists from firmware 1.11.2.0 on a portable and 1.12.2.0 on a mobile. Another
// product type has no such limit for loading and storing the bit, but its box stays disabled.
bool Mdc1200ComplementGatePasses(const Byte* image);
bool Mdc1200ComplementEnabled(const Byte* image);
// What Mdc1200ComplementEnabled asks, in words; the Expert page's gate of the complement box.
std::string Mdc1200ComplementWords();
std::vector<RuleGate> Mdc1200CommonExpRuleGates();

// The IDs as their edits show them: four and three upper-case hexadecimal digits.
std::string FormatMdc1200PrimaryId(int value);
std::string FormatMdc1200GroupId(int value);
// A hexadecimal text read whole; nothing when a character is no hexadecimal digit.
std::optional<int> ParseMdc1200IdText(const std::string& text);

// The millisecond times of the MDC1200 pages are stored in units of 10 ms.
constexpr int kMdc1200TimeStep = 10;

// The text an edit of these pages shows after the person leaves it: an empty box takes its minimum (an
// empty ID its lowest ID), the rest is range-checked and cut to a multiple of the row's step. `text` is
// what the edit holds after its own focus-out rule (an ID edit has already dropped any F).
std::string Mdc1200LeaveEditText(const EditFieldDescriptor& row, const std::string& text);

// Code 2 of the Expert page: only the complement box has a rule; anything else handed to it is disabled.
class CMDC1200CommonExpDlg_Restraction : public CRestraction {
public:
    CMDC1200CommonExpDlg_Restraction(DialogWindow* dialog, const Byte* image)
        : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};
