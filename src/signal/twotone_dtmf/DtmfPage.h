#pragma once
// The DTMF Page dialog without a window: its controls, option and restriction tables, the binding rows and
// the ten page codes. A page code is three DTMF digits in the image; F, F, F ("###") means no code, so a
// code is either empty or exactly three digits that are not "###". Each code has a type (encode, decode or
// both; 0 = not in use) and the action its decoding triggers.

#include "frame/SettingsFrame.h"
#include "image/FieldRefusal.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "share/EditFieldRules.h"

#include <span>
#include <string>

enum DtmfPageControls : int {
    kIdcDtmfPageDecodeLed = 2101,
    kIdcDtmfPageLedColor = 2102,
    kIdcDtmfPageAlertType = 2103,
    kIdcDtmfPageAlertMode = 2104,
    kIdcDtmfPageAlertRepeat = 2105,
    kIdcDtmfPageBeepTone = 2106,
    kIdcDtmfPageAnswerBack = 2107,
    kIdcDtmfPageAutoResetBeep = 2108,
    kIdcDtmfPageAutoResetTime = 2109,
    kIdcDtmfPageReviveCodeType = 2110,
    kIdcDtmfPageReviveCode = 2111,
    kIdcDtmfPageSeparateCode = 2112,
    kIdcDtmfPageGroupCode = 2113,
    kIdcDtmfPageResetCode = 2114,
    kIdcDtmfPageFirstType = 2115,         // page code n (0-9) is 2115 + n
    kIdcDtmfPageFirstAction = 2125,       // 2125 + n
    kIdcDtmfPageFirstCode = 2301,         // 2301 + n
    kIdcDtmfPageFirstSettingLabel = 2001, // the setting's id - 100
    kIdcDtmfPageFirstCodeLabel = 2015,    // 2015 + n
    kIdcDtmfPageCodeHeading = 3202,
    kIdcDtmfPageTypeHeading = 3203,
    kIdcDtmfPageActionHeading = 3204,
};

constexpr int kDtmfPageFormId = 402;
constexpr const char* kDtmfPageSection = "DTMF_Page";
constexpr int kDtmfPageCodes = 10;
constexpr int kDtmfPageSettings = 14;
constexpr int kDtmfPageCodeDigits = 3;
// The type of a code that is not in use.
constexpr int kDtmfPageTypeNone = 0;
constexpr int kDtmfPageTypeEncode = 1;
constexpr int kDtmfPageActionNormal = 0;
// "A DTMF page code must be exactly three DTMF digits ..." (followed by the code's label).
constexpr int kStringDtmfPageCodeInvalid = 34241;

extern ST_DISPDATA DtmfPageDecodeLedOptions[];
extern ST_DISPDATA DtmfPageLedColorOptions[];
extern ST_DISPDATA DtmfPageAlertTypeOptions[];
extern ST_DISPDATA DtmfPageAlertModeOptions[];
extern ST_DISPDATA DtmfPageAlertRepeatOptions[];
extern ST_DISPDATA DtmfPageBeepToneOptions[];
extern ST_DISPDATA DtmfPageAnswerBackOptions[];
extern ST_DISPDATA DtmfPageAutoResetBeepOptions[];
extern ST_DISPDATA DtmfPageAutoResetTimeOptions[];
extern ST_DISPDATA DtmfPageReviveCodeTypeOptions[];
extern ST_DISPDATA DtmfPageDigitOptions[];  // shared by the four special codes
extern ST_DISPDATA DtmfPageTypeOptions[];   // shared by the ten type combos
extern ST_DISPDATA DtmfPageActionOptions[]; // shared by the ten action combos

extern const EditFieldDescriptor DtmfPageEditFields[kDtmfPageCodes];
std::span<const ControlBinding> DtmfPageBindings();

extern const RestrictionEntry DtmfPageRestrictionTable[];
extern const RestrictionEntry DtmfPagePrintTable[]; // the settings, then the codes' section
extern const RestrictionEntry DtmfPageCodeTable[];  // per code: label, code, type, action

// The code as the edit shows it: empty for F, F, F, else its three digits.
std::string GetDtmfPageCodeText(const Byte* image, int code);
// Whether the text can be stored as it stands: empty, or three DTMF digits other than "###".
bool IsStorableDtmfPageCode(const std::string& text);
// OK refuses a code that IsStorableDtmfPageCode refuses, naming its field.
FieldRefusals DtmfPageRefusals();

// One page code as the dialog holds it. A row without a code, touched or not, is stored as F, F, F with
// type 0 and action 0, as the page shows it; of the others only a row the person touched (its code, type or
// action) is stored, and an untouched one keeps its bytes.
struct DtmfPageCodeRow {
    std::string code; // storable (see IsStorableDtmfPageCode)
    int type;         // -1 when none is chosen
    int action;       // -1 when none is chosen
    bool touched;
};
void StoreDtmfPageCodeRow(Byte* image, int code, const DtmfPageCodeRow& row);

class CDtmfPageDlg_Restraction : public CRestraction {
public:
    using CRestraction::CRestraction;
    void ApplyEnableRule(int controlId) override;
};
