#pragma once
// The MDC1200 ANI settings, without a window: transmission type, PTT side tone, courtesy tone, sub-audio
// transmission, preamble bit sync, lead-in delay and the two DOS durations. Every call of the call list
// shares them: they live in the first system record of the MDC1200 area, whichever call the dialog shows.
// The dialog (channel/ui/MDC1200ANISettingDlg.h) runs these rows through the settings frame.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/Restriction.h"
#include "share/EditFieldRules.h"

#include <optional>
#include <span>
#include <string>

enum Mdc1200AniControls : int {
    kIdcMdc1200AniCallLabel = 2001,
    kIdcMdc1200AniCall = 2301, // "Call n", read only
    kIdcMdc1200AniTagLabel = 2002,
    kIdcMdc1200AniTag = 2302, // the call's TAG, read only
    kIdcMdc1200AniTransTypeLabel = 2004,
    kIdcMdc1200AniTransType = 2104,
    kIdcMdc1200AniPttSideToneLabel = 2005,
    kIdcMdc1200AniPttSideTone = 2105,
    kIdcMdc1200AniCourtesyToneLabel = 2006,
    kIdcMdc1200AniCourtesyTone = 2106,
    kIdcMdc1200AniSubAudioTransmit = 2207,
    kIdcMdc1200AniPreambleLabel = 2009,
    kIdcMdc1200AniPreamble = 2309,
    kIdcMdc1200AniLeadInDelayLabel = 2010,
    kIdcMdc1200AniLeadInDelay = 2310,
    kIdcMdc1200AniLeadInDelayUnit = 3110,
    kIdcMdc1200AniDosAutoMuteLabel = 2011,
    kIdcMdc1200AniDosAutoMute = 2311,
    kIdcMdc1200AniDosAutoMuteUnit = 3111,
    kIdcMdc1200AniDosCoastLabel = 2012,
    kIdcMdc1200AniDosCoast = 2312,
    kIdcMdc1200AniDosCoastUnit = 3112,
    // Part of the dialog's layout but of no item; always hidden.
    kIdcMdc1200AniAlertRepeatLabel = 2020,
    kIdcMdc1200AniAlertRepeat = 2120,
};

constexpr int kMdc1200AniFormId = 643;
constexpr const char* kMdc1200AniSection = "MDC1200_ANI_Setting";
// The settings are read and written in this system record for every call.
constexpr int kMdc1200AniSharedRecord = 0;

extern ST_DISPDATA Mdc1200AniTransTypeOptions[];    // 0 "Disable" .. 3 "Both"
extern ST_DISPDATA Mdc1200AniPttSideToneOptions[];  // 0 "Disable", 1 "Short", 2 "Long"
extern ST_DISPDATA Mdc1200AniCourtesyToneOptions[]; // 0 "Enable", 1 "Disable"

// Decimal edits: preamble bit sync as stored, the three times in milliseconds (stored value x 10).
extern const EditFieldDescriptor Mdc1200AniEditTable[4];
// One row per control, in load and store order.
std::span<const ControlBinding> Mdc1200AniBindingTable();
// The restriction table: the call and its TAG are read only everywhere, the rest is free.
extern const RestrictionEntry Mdc1200AniRestrictionTable[];
// The printed control list: the restriction table with every check box entered twice (its caption, then
// its state), ended like the table.
const RestrictionEntry* Mdc1200AniPrintControls();

// The text an edit shows after the person leaves it: the range check (an empty text stays empty, a text
// that is no number becomes the minimum, a number outside the range the nearer limit), then the times
// rounded down to whole 10 ms. Nothing for a control without an edit row.
std::optional<std::string> Mdc1200AniLeaveEditText(int controlId, const std::string& text);

// Applies the restriction table to the dialog's controls; it has no rules of its own.
class CMDC1200ANISettingDlg_Restraction : public CRestraction {
public:
    using CRestraction::CRestraction;
};
