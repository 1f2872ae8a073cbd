#pragma once
// The 2-Tone Setting page without a window: its controls, option, edit and restriction tables, the binding
// rows, and the rules for the sixteen user tones. A user tone is kept as its frequency word (0.1 Hz); the
// tone word the radio counts with and the decoder windows are derived from the frequency words whenever the
// page stores, so they always match what the person sees.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "share/EditFieldRules.h"
#include "share/GridColumn.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

enum TwoToneSettingControls : int {
    kIdcTone2DecodePrecision = 2101,
    kIdcTone2GroupTone = 2102,
    kIdcTone2GroupToneCode = 2103,
    kIdcTone2BeepRepeatInterval = 2107,
    kIdcTone2CallBeepLevel = 2108,
    kIdcTone2Call1EncodeCode = 2109, // to 2113 for call keys 1-5
    kIdcTone2LeadInDelay = 2301,
    kIdcTone2LeadOutDelay = 2302,
    kIdcTone2FirstTone = 2303, // tone i is 2303 + i, up to 2318 for tone F
    // Labels: the combo's id - 100; the call keys 2009-2013; tone i 2014 + i.
    kIdcTone2DecodePrecisionLabel = 2001,
    kIdcTone2GroupToneLabel = 2002,
    kIdcTone2GroupToneCodeLabel = 2003,
    kIdcTone2LeadInDelayLabel = 2004,
    kIdcTone2LeadOutDelayLabel = 2005,
    kIdcTone2BeepRepeatIntervalLabel = 2007,
    kIdcTone2CallBeepLevelLabel = 2008,
    kIdcTone2Call1EncodeCodeLabel = 2009,
    kIdcTone2FirstToneLabel = 2014,
    kIdcTone2LeadInDelayUnit = 3104,
    kIdcTone2LeadOutDelayUnit = 3105,
    kIdcTone2TableGroup = 3202,
    kIdcTone2ToneHeading = 3203,
    kIdcTone2FrequencyHeading = 3204,
    kIdcTone2CallKeyGroup = 3205,
};

constexpr int kTwoToneSettingFormId = 403;
constexpr const char* kTwoToneSettingSection = "Tone2_Setting";
constexpr int kTwoToneUserTones = 16;
constexpr int kTwoToneCallKeys = 5;
// Delays are typed in ms and kept in units of 10 ms.
constexpr int kTwoToneDelayStep = 10;
// "A tone word does not fit" (followed by the tone codes).
constexpr int kStringTwoToneWordOverflow = 34240;

extern ST_DISPDATA Tone2DecodePrecisionOptions[];
extern ST_DISPDATA Tone2GroupToneOptions[];
extern ST_DISPDATA Tone2GroupToneCodeOptions[];
extern ST_DISPDATA Tone2BeepRepeatIntervalOptions[];
extern ST_DISPDATA Tone2CallBeepLevelOptions[];
// Shared by the five call keys.
extern ST_DISPDATA Tone2CallEncodeCodeOptions[];

extern const EditFieldDescriptor Tone2DelayEditFields[2];
extern const EditFieldDescriptor Tone2ToneEditFields[kTwoToneUserTones];
// What a typed tone becomes, as a tone edit keeps it when it is left (TwoToneLeaveText): 0.1 Hz, the
// nearer step; beyond the range the nearer bound; 0 or nothing marks the tone unused.
extern const GridCellEntry kTwoToneUserToneEntry;
// Every edit of the page: the delays, then the tones.
std::span<const EditFieldDescriptor> Tone2SettingEditFields();

// The bound combos, in load and save order.
std::span<const ControlBinding> Tone2SettingComboBindings();
// Every bound control of the page: the combos, then the delays and the tones.
std::span<const ControlBinding> Tone2SettingBindings();

// The restriction table: rows 0-15 the settings, 16-25 the call keys, 26-57 the tones; also the print
// layout, printed in those three parts.
extern const RestrictionEntry Tone2SettingRestrictionTable[];
extern const RestrictionEntry Tone2SettingPrintTable[];   // rows 0-15, then two extra sections
extern const RestrictionEntry Tone2SettingCallKeyTable[]; // rows 16-25
extern const RestrictionEntry Tone2SettingToneTable[];    // rows 26-57

// The tone code of user tone i: "0"-"9", "A"-"F".
char TwoToneCodeChar(int tone);

// A typed frequency in 0.1 Hz, rounded to the nearest unit (',' or '.' as the decimal point, blanks
// around it ignored); 0 for an empty text; -1 for a text that is no number.
int TwoToneTextToTenths(const std::string& text);
// A tone edit shows its frequency in Hz with one decimal.
constexpr const char* kTwoToneToneFormat = "%4.1f";
// The text a tone edit shows for a frequency word: kTwoToneToneFormat of the Hz, 0xFFFF (unused) as " 0.0".
std::string TwoToneFrequencyText(int frequencyWord);
// The text a tone edit shows for the stored frequency word of user tone i.
std::string TwoToneStoredToneText(const Byte* image, int tone);
// The text a tone edit of the row keeps when it is left: an empty text or 0 stays as typed (the row marks
// the tone unused by it); any other text becomes its frequency limited to the row's range, unreadable text
// the lower bound. Nothing when the text holds what no typed tone holds (a pasted "1e10"): it is refused
// and stores nothing.
std::optional<std::string> TwoToneLeaveText(const EditFieldDescriptor& row, const std::string& text);

// Writes the frequency word of user tone i: 0 (unused) as 0xFFFF.
void StoreTwoToneFrequency(Byte* image, int tone, int tenthsHz);
// Derives the tone word of every user tone from its frequency word with the image's ToneWordScale (64-bit
// arithmetic). Returns the tones in use whose word does not fit in 16 bits (or has no scale to divide by),
// which are stored as 0xFFFF.
std::vector<int> DeriveTwoToneToneWords(Byte* image);

// Only the call-key and tone rows can print in their own tables; the group tone rows never show.
class C2ToneSettingDlg_Restraction : public CRestraction {
public:
    using CRestraction::CRestraction;
};
