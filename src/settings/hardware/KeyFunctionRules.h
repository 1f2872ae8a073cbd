#pragma once
// The key-function engine that both Key Function dialogs run, without a window: the vocabulary of key
// functions, the base lists that say which functions a model offers, the rules that shape each key combo's
// choice list (key group, press or press-and-hold slot, display, firmware, option unit, 1 Group Mode), the
// hold-blocking functions that leave their key without a press-and-hold function, and the reading and
// writing of the key-function bytes. The portable and the mobile dialog differ only in their parameter
// table (KeyDialogParams); their windows only show what the engine decides.
//
// Unlike the frame's combos, a key combo never keeps a stored function that it does not offer: the combo
// shows blank, the row counts as "None" and OK writes 0, so the radio never receives a function its keys
// cannot carry.

#include "frame/SettingsFrame.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <array>
#include <span>
#include <vector>

constexpr int kKeyFunctionNone = 0;
constexpr int kKeyFunctionVocabularySize = 106; // values 0-105; the end row follows
constexpr int kKeyFunctionVocabularyTextControl = 3901;

// Column headings of both dialogs.
constexpr int kIdcKeyNameHeading = 3202;
constexpr int kIdcPressHeading = 3203;
constexpr int kIdcPressHoldHeading = 3204;

// Key-function values the rules name.
enum KeyFunctionValue : int {
    kKeyEncryption = 5,
    kKeySqlSet = 9,
    kKeyChAnnounce = 21,
    kKeyVoxAntiTrip = 22,
    kKeySpeedChUp = 36,
    kKeySpeedChDown = 37,
    kKeyDirectChEntry = 46,
    kKeyChEdit = 47,
    kKeyScan = 48,
    kKeyFollowMeScan = 51,
    kKeySpeedDial = 73,
    kKeyDtmfCodeSet = 74,
    kKeyTraxLogin = 83,
};

// The vocabularies: rows 0-105 whose value is the row index, then the end row. They differ in value 3
// ("Lamp" / "Dimmer/Lamp") and 11 ("Whisper" only on the portables). Localised in place when a dialog opens.
using KeyFunctionVocabulary = std::array<ST_DISPDATA, kKeyFunctionVocabularySize + 1>;
extern KeyFunctionVocabulary g_keyFunctionNames;
extern KeyFunctionVocabulary g_keyFunctionNamesM;

// The functions each list kind offers, ascending (portable kinds 0-2, mobile kinds 0-1).
extern const std::span<const int> g_keyFunctionBaseLists[3];
extern const std::span<const int> g_keyFunctionBaseListsM[2];

// Press functions that leave their key without a press-and-hold function; no press-and-hold slot takes one.
bool IsHoldBlockingFunction(int function);

// Portable list kind: a display that shows tags (types 2, 5, 6) with keypad type 1 gives 1, with keypad type
// 2 gives 2; anything else 0.
int GetKeyFunctionListKind(const Byte* image);
// Mobile list kind: 1 on a display that shows tags, else 0.
int GetKeyFunctionListKindM(const Byte* image);

enum KeyGroup : int {
    kKeyGroupRadio,      // the radio's own keys
    kKeyGroupExtMic,     // the portables' external microphone keys
    kKeyGroupMicrophone, // the mobiles' microphone keys
};

// One key combo: first the press rows in key order, then the press-and-hold rows in the same order.
struct KeyRow {
    int keyNumber; // index of the key-function byte (flash page 1 offset 0x120 + key number)
    int controlId;
    KeyGroup group;
};

// What shapes a key's choice list beyond its row and the other keys: the radio's list kind and what the
// engine reads of the image (display, firmware, 1 Group Mode, option unit).
struct KeyListConditions {
    int listKind = 0;
    bool firmwareAddsFunctions = false; // firmware later than 1.8.0.0: CH Announce, VOX Anti Trip
    bool hasNoLcd = false;
    bool isDisplayType2 = false;
    bool isOneGroupMode = false;
    bool hasUnit138 = false;
};

// What tells the two dialogs apart.
struct KeyDialogParams {
    int formId;
    KeyFunctionVocabulary* vocabulary;
    std::span<const std::span<const int>> baseLists; // by list kind
    int (*listKind)(const Byte* image);
    std::span<const KeyRow> rows;
    int pressRowCount;
    bool radioKeysOfferNoEntry; // the radio-key group never offers Direct CH Entry, CH Edit, DTMF Code Set
    const RestrictionEntry* restrictions;
};

const KeyDialogParams& PortableKeyParams();
const KeyDialogParams& MobileKeyParams();

// The values of a radio's model list: its list kind's base list, with the functions its firmware adds, in
// value order.
std::vector<int> KeyModelListValues(const KeyDialogParams& params, const KeyListConditions& conditions);
// Whether the key row offers the function on such a radio, whatever the other keys hold.
bool IsKeyFunctionOffered(const KeyDialogParams& params, int row, int function,
                          const KeyListConditions& conditions);

// What each key combo offers, for the help: by help group (radios without and with a display) the choices
// every radio of the group gets, those a display type or keypad adds, those the firmware adds and those
// the option unit and 1 Group Mode withdraw, and the rules between keys.
std::vector<ChoiceVariant> KeyFunctionChoiceVariants();
std::vector<ChoiceVariant> KeyFunctionChoiceVariantsM();

// The restriction tables, which are also the print layouts: label, press combo, press-and-hold combo of
// each key.
extern const RestrictionEntry KeyFunctionRestrictionTable[];
extern const RestrictionEntry KeyFunctionRestrictionTableM[];

// When the rules enable the EXT MIC combos: the portable one's while External MIC is "Speaker Mic", the
// mobile one's (which has no rule) always.
std::vector<RuleGate> KeyFunctionRuleGates();
std::vector<RuleGate> KeyFunctionRuleGatesM();

// The portable EXT MIC combos (code 2) stay enabled only while the External MIC setting is "Speaker Mic";
// any other control of code 2 is disabled.
class CKeyFunctionDlg_Restraction : public CRestraction {
public:
    CKeyFunctionDlg_Restraction(DialogWindow* dialog, const Byte* image) : CRestraction(dialog), image_(image)
    {
    }
    void ApplyEnableRule(int controlId) override;

private:
    const Byte* image_;
};

// The mobile dialog adds no rule of its own.
class CKeyFunctionDlgM_Restraction : public CRestraction {
public:
    using CRestraction::CRestraction;
};

// The state of one opening of a key dialog, over the dialog's image copy.
class KeyFunctionEngine {
public:
    KeyFunctionEngine(const KeyDialogParams& params, Byte* image);

    const KeyDialogParams& Params() const { return params_; }

    // Localises the vocabulary, prepares modelList, builds every row's choice list (all functions still
    // "None", so no row excludes another yet) and fills the combos.
    void PrepareKeyFunctionLists(DialogWindow& dialog);
    // Clears the keys the keypad lacks, reads every row's function (restricted rows, and the group scans in
    // 1 Group Mode, count as "None") and selects it; a function the row does not offer becomes "None" and
    // its combo goes on `invalid`.
    void LoadKeyFunctions(DialogWindow& dialog, CRestraction* restraction, InvalidControlList& invalid);
    // Every press row holding a hold-blocking function switches its press-and-hold row off.
    void ApplyHoldBlocking(DialogWindow& dialog);

    // The functions the other rows of the row's key group hold, one entry per row (0 for the others and
    // for the row itself).
    std::vector<int> BuildExclusionList(int row) const;
    // The choice list of the row from the current functions: always "None" first, end row last.
    std::vector<ST_DISPDATA> BuildKeyChoiceList(int row) const;
    // The function's index in the control's choice list; -1 when the control is no key combo; -2 when the
    // list lacks it (the control then goes on `invalid`).
    int FindKeyChoiceIndex(int function, int controlId, InvalidControlList& invalid) const;
    // Disabling a press row's press-and-hold combo sets that row to "None"; a press-and-hold row does
    // nothing.
    void SetHoldComboEnabled(DialogWindow& dialog, int pressRow, bool enable);

    // The combo got the focus: its list is built again from the other rows' current functions.
    void OnKeyComboSetFocus(DialogWindow& dialog, int controlId, InvalidControlList& invalid);
    // The person chose an entry: the row takes it, and a hold-blocking change switches the press-and-hold
    // combo.
    void OnKeyComboSelChange(DialogWindow& dialog, int controlId);
    // Writes every row's function into its key-function byte.
    void SaveKeyFunctions() const;

    // The row of the key combo; -1 when the control is none.
    int RowOfControl(int controlId) const;
    bool IsPressRow(int row) const { return row < params_.pressRowCount; }

    int listKind = 0;
    bool hasNoLcd = false;
    bool isDisplayType2 = false;
    bool isOneGroupMode = false;
    bool hasUnit138 = false;
    std::vector<ST_DISPDATA> modelList;
    std::vector<std::vector<ST_DISPDATA>> keyChoices;
    std::vector<int> keyFunctions;

private:
    KeyListConditions Conditions() const;
    bool IsOffered(int row, int function, const std::vector<int>& excluded) const;
    void FillRowCombo(DialogWindow& dialog, int row);
    const RestrictionEntry* RestrictionOf(int controlId) const;

    const KeyDialogParams& params_;
    Byte* image_;
    bool firmwareAddsFunctions_;
};
