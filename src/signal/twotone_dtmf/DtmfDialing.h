#pragma once
// The DTMF Dialing page without a window: its controls, option and restriction tables, the binding rows,
// the pause code's storage rule and the ten memories (a packed code and a TAG each).

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"
#include "share/EditFieldRules.h"

#include <span>

enum DtmfDialingControls : int {
    kIdcDtmfKeypad = 2101,
    kIdcDtmfSideTone = 2102,
    kIdcDtmfPauseCode = 2103,
    kIdcDtmfPauseTime = 2104,
    kIdcDtmfDelayTime = 2106,
    kIdcDtmfSpeed = 2107,
    kIdcDtmfFirstCode = 2308, // memory n (1-10) is 2307 + n
    kIdcDtmfFirstTag = 2318,  // memory n is 2317 + n
    // Labels: the combo's id - 100; memories 1-9 are 2008-2016, memory 10 is 2019.
    kIdcDtmfKeypadLabel = 2001,
    kIdcDtmfSideToneLabel = 2002,
    kIdcDtmfPauseCodeLabel = 2003,
    kIdcDtmfPauseTimeLabel = 2004,
    kIdcDtmfDelayTimeLabel = 2006,
    kIdcDtmfSpeedLabel = 2007,
    kIdcDtmfFirstMemoryLabel = 2008,
    kIdcDtmfTenthMemoryLabel = 2019,
    kIdcDtmfCodeHeading = 1074,
    kIdcDtmfTagHeading = 1075,
};

constexpr int kDtmfDialingFormId = 400;
constexpr const char* kDtmfDialingSection = "DTMF_Dialing";
constexpr int kDtmfMemories = 10;
constexpr int kDtmfPauseCodeDisable = 255;
// The blank row the pause time combo shows, alone, while there is no pause code.
constexpr int kDtmfPauseTimeBlank = 0;
constexpr int kDtmfTagLength = 8;

int DtmfMemoryLabel(int memory); // memory 1-10

extern ST_DISPDATA DtmfKeypadOptions[];
extern ST_DISPDATA DtmfSideToneOptions[];
extern ST_DISPDATA DTMFPauseCodeOptions[]; // 255 "Disable", then the sixteen DTMF digits
extern ST_DISPDATA DTMFPauseTimeOptions[]; // a blank row (0), then 0.5-7.5 s
extern ST_DISPDATA DtmfDelayTimeOptions[];
extern ST_DISPDATA DtmfSpeedOptions[];

extern const EditFieldDescriptor DtmfDialingEditFields[2 * kDtmfMemories];
std::span<const ControlBinding> DtmfDialingBindings();

// The whole table (restrictions), and its two printed parts: the settings (then the memories' section)
// and the memories.
extern const RestrictionEntry DtmfDialingRestrictionTable[];
extern const RestrictionEntry DtmfDialingPrintTable[];
extern const RestrictionEntry DtmfDialingMemoryTable[];

// The pause code as the combo shows it: 255 ("Disable") while the pause-off flag is set, else the code.
int GetDtmfPauseCodeSetting(const Byte* image);
// 255 sets the pause-off flag and code 0; any other value clears the flag and stores the code. The stored
// setting itself writes nothing.
int SetDtmfPauseCodeSetting(Byte* image, int value);

// When the rule enables the code and TAG edits.
std::vector<RuleGate> DtmfDialingRuleGates();

// Code edits stay enabled; a TAG edit only on a radio that shows TAGs (otherwise it shows one blank and is
// disabled, so OK keeps the stored TAG).
class CDtmfDialingDlg_Restraction : public CRestraction {
public:
    CDtmfDialingDlg_Restraction(DialogWindow* dialog, const Byte* image) : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};
