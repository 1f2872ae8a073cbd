/*
 * Decides which functions each programmable key of a radio may carry and runs the portable and
 * mobile key dialogs on that decision. One KeyDialogParams record per radio family ties together a
 * vocabulary, base lists, key rows and a restriction table, so the same engine serves both. The
 * base list, chosen from display and keypad, is narrowed per row by IsKeyFunctionOffered and then
 * by what the other keys of the group hold. The engine expects PrepareKeyFunctionLists, then
 * LoadKeyFunctions, then ApplyHoldBlocking; focus and selection events keep keyFunctions current
 * until SaveKeyFunctions writes it to the image. The help text is computed from the same offer
 * rules, with assumed conditions in place of an image.
 */
#include "settings/hardware/KeyFunctionRules.h"

#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "settings/hardware/HardwareSettings.h"
#include "settings/operation/MiscSettings.h"
#include "settings/operation/OptionSettings.h"
#include "settings/operation/PowerSavingSettings.h"
#include "share/LanguageText.h"
#include "share/TextIds.h"

#include <algorithm>
#include <utility>

namespace {

// --- Vocabulary ------------------------------------------------------------------------------------------

constexpr const char* kReserved = "!!RESERVED!!";

// The value is both the number stored for a key in flash and the entry's index in the vocabulary,
// so renumbering an entry changes what existing images mean.
struct NamedFunction {
    int value;
    const char* text;
};

// The texts both vocabularies share; 3 and 11 differ and every value not named here is reserved.
constexpr NamedFunction kSharedNames[] = {
    {0, "None"},
    {1, "Monitor"},
    {2, "Monitor(Moment)"},
    {4, "Low Power"},
    {5, "Encryption"},
    {6, "SET"},
    {7, "SQL OFF(Moment)"},
    {8, "SQL OFF"},
    {9, "SQL Set"},
    {10, "Beep OFF"},
    {12, "VOX"},
    {13, "VOX Set"},
    {14, "Vocalite"},
    {15, "AF Min Volume"},
    {16, "Noise Blanker"},
    {17, "Horn Alert"},
    {18, "PA"},
    {19, "Ext ACC 1"},
    {20, "Ext ACC 2"},
    {21, "CH Announce"},
    {22, "VOX Anti Trip"},
    {24, "Emergency"},
    {25, "Lone Worker"},
    {32, "Group Up"},
    {33, "Group Down"},
    {34, "CH Up"},
    {35, "CH Down"},
    {36, "Speed CH Up"},
    {37, "Speed CH Down"},
    {38, "PRI-1"},
    {39, "PRI-2"},
    {40, "PRI-2 Set"},
    {41, "PRI-2 Disable"},
    {42, "Direct CH 1"},
    {43, "Direct CH 2"},
    {44, "Direct CH 3"},
    {45, "Direct CH 4"},
    {46, "Direct CH Entry"},
    {47, "CH Edit"},
    {48, "Scan"},
    {49, "Group Scan"},
    {50, "Dual Watch"},
    {51, "Follow Me Scan"},
    {53, "Scan Set"},
    {54, "Group Scan Set"},
    {55, "TA Scan"},
    {56, "Talk Around"},
    {64, "Reset"},
    {65, "Call 1"},
    {66, "Call 2"},
    {67, "Call 3"},
    {68, "Call 4"},
    {69, "Call 5"},
    {70, "Code Up"},
    {71, "Code Down"},
    {72, "Code Set"},
    {73, "Speed Dial"},
    {74, "DTMF Code Set"},
    {75, "Call"},
    {77, "Status Set"},
    {78, "Status Up"},
    {79, "Status Down"},
    {80, "Status Check"},
    {81, "Duty"},
    {82, "ID Check"},
    {83, "TRAX Login"},
    {96, "Option SW 1"},
    {97, "Option SW 2"},
    {99, "REC"},
    {100, "PLAY"},
    {101, "TX Save Disable"},
    {102, "Lock"},
};

// Builds a table in which the entry for function v sits at index v, so callers look texts up by
// indexing without a search. Each step overwrites the one before: reserved everywhere, then the
// shared names, then the family's own names. For the mobiles only 3 is named on top, so 11 stays
// reserved there.
KeyFunctionVocabulary MakeVocabulary(std::initializer_list<NamedFunction> ownNames)
{
    KeyFunctionVocabulary table;
    for (int value = 0; value < kKeyFunctionVocabularySize; ++value)
        table[static_cast<std::size_t>(value)] = {value, kReserved, {}};
    for (const NamedFunction& name : kSharedNames)
        table[static_cast<std::size_t>(name.value)].text = name.text;
    for (const NamedFunction& name : ownNames)
        table[static_cast<std::size_t>(name.value)].text = name.text;
    // The last element becomes the end marker whatever was written there before, so no function
    // may use that index. PrepareKeyFunctionLists copies this element to close its own list.
    table.back() = {kOptionTableEnd, {}, {}};
    return table;
}

// --- Base lists ------------------------------------------------------------------------------------------

constexpr int kPortableKind0[] = {0,  1,  2,  4,  5,  7,  8,  10, 11, 12, 14,  15,  24,
                                  25, 32, 38, 39, 40, 41, 48, 49, 50, 51, 55,  56,  64,
                                  65, 66, 67, 68, 69, 75, 81, 96, 97, 99, 100, 101, 102};
// Compared with kind 0 this adds, among others, the group, channel and code stepping functions.
// The base lists must hold 0 (None) and stay free of the firmware-added functions, which
// KeyModelListValues appends without looking for duplicates.
constexpr int kPortableKind1[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,  14,  15,
                                  24, 25, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,  44,  45,
                                  48, 49, 50, 51, 53, 54, 55, 56, 64, 65, 66, 67, 68, 69,  70,  71,
                                  72, 73, 75, 77, 78, 79, 80, 81, 82, 83, 96, 97, 99, 100, 101, 102};
// Kind 1 plus 46 (Direct CH Entry) and 74 (DTMF Code Set).
constexpr int kPortableKind2[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14, 15, 24,
                                  25, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43,  44,  45, 46, 48,
                                  49, 50, 51, 53, 54, 55, 56, 64, 65, 66, 67, 68, 69,  70,  71, 72, 73,
                                  74, 75, 77, 78, 79, 80, 81, 82, 83, 96, 97, 99, 100, 101, 102};
// Holds 9 (SQL Set) and 73 (Speed Dial) although this list goes with radios without a tag display;
// the kNeedsLcd rule takes both out again, row by row.
constexpr int kMobileKind0[] = {0,  1,  2,  3,  4,  5,  7,  8,  9,  10, 12, 14, 15, 17,  18,  19, 20,
                                24, 25, 34, 35, 38, 39, 40, 41, 42, 43, 44, 45, 48, 50,  51,  53, 55,
                                56, 64, 65, 66, 67, 68, 69, 73, 75, 81, 96, 97, 99, 100, 101, 102};
// Holds 46 and 74 for the sake of the microphone keys; kRadioKeyExcluded keeps them off the
// radio's own keys.
constexpr int kMobileKind1[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12, 13,  14,  15, 17, 18, 19,
                                20, 24, 25, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,  42,  43, 44, 45, 46,
                                48, 49, 50, 51, 53, 54, 55, 56, 64, 65, 66, 67, 68,  69,  70, 71, 72, 73,
                                74, 75, 77, 78, 79, 80, 81, 82, 83, 96, 97, 99, 100, 101, 102};

// Monitor(Moment), SQL OFF(Moment), Ext ACC 1, Emergency and Option SW 1. The list works in two
// ways: on Press one of these empties and disables the key's hold slot, and on Press & Hold none
// of them is offered.
constexpr int kHoldBlockingFunctions[] = {2, 7, 19, 24, 96};
// Only the press-and-hold slots of a key speed through the channels.
constexpr int kPressOnlyExcluded[] = {kKeySpeedChUp, kKeySpeedChDown};
// Applies only where radioKeysOfferNoEntry is set, which is the mobile dialog, and there only to
// rows of the radio group.
constexpr int kRadioKeyExcluded[] = {kKeyDirectChEntry, kKeyChEdit, kKeyDtmfCodeSet};
constexpr int kNeedsLcd[] = {kKeySqlSet, kKeySpeedDial};
constexpr int kGroupScans[] = {kKeyScan, kKeyFollowMeScan};
// Added to whatever base list applies, so they are kept out of the base lists themselves.
constexpr int kFirmwareAddedFunctions[] = {kKeyChAnnounce, kKeyVoxAntiTrip};
// Firmware later than this one announces channels and knows the VOX anti-trip.
constexpr FirmwareVersion kFirmwareBeforeAddedFunctions{8, 0, 0};
constexpr int kOptionUnitWithoutEncryption = 138; // OPB-19(ANU-330)
// Compared with the image's display type in the engine and used to look up the option's text for
// the help, so dialog and help name the same type.
constexpr int kDisplayTypeWithTrax = 2;

bool Contains(std::span<const int> values, int value)
{
    return std::ranges::find(values, value) != values.end();
}

// Does nothing when the dialog lacks the control or the control is not a combo. The position
// counts rows of the combo as filled; it is not a function value.
void SelectPosition(DialogWindow& dialog, int controlId, int position)
{
    ControlWindow* control = dialog.GetDlgItem(controlId);
    if (ComboControl* combo = control != nullptr ? control->AsCombo() : nullptr)
        combo->SetCurSel(position);
}

// --- Key rows --------------------------------------------------------------------------------------------

constexpr KeyRow kPortableRows[] = {
    // press
    {0, 2101, kKeyGroupRadio},
    {2, 2102, kKeyGroupRadio},
    {3, 2103, kKeyGroupRadio},
    {4, 2104, kKeyGroupExtMic},
    {5, 2105, kKeyGroupExtMic},
    {10, 2108, kKeyGroupRadio},
    {11, 2109, kKeyGroupRadio},
    {12, 2110, kKeyGroupRadio},
    {13, 2111, kKeyGroupRadio},
    {14, 2112, kKeyGroupRadio},
    {15, 2113, kKeyGroupRadio},
    // press and hold
    {16, 2117, kKeyGroupRadio},
    {18, 2118, kKeyGroupRadio},
    {19, 2119, kKeyGroupRadio},
    {20, 2120, kKeyGroupExtMic},
    {21, 2121, kKeyGroupExtMic},
    {26, 2124, kKeyGroupRadio},
    {27, 2125, kKeyGroupRadio},
    {28, 2126, kKeyGroupRadio},
    {29, 2127, kKeyGroupRadio},
    {30, 2128, kKeyGroupRadio},
    {31, 2129, kKeyGroupRadio},
};

// In this table and in the portable one the press rows come first and the hold rows follow in the
// same key order, because the engine finds a hold row by adding pressRowCount to the press row.
// Row 0 here (2101, key number 32) pairs with row 12 (2117, key number 48). Inserting a key means
// adding both rows at matching places and raising pressRowCount.
constexpr KeyRow kMobileRows[] = {
    // press
    {32, 2101, kKeyGroupRadio},
    {33, 2102, kKeyGroupRadio},
    {34, 2103, kKeyGroupRadio},
    {35, 2104, kKeyGroupRadio},
    {36, 2105, kKeyGroupRadio},
    {37, 2106, kKeyGroupRadio},
    {42, 2107, kKeyGroupMicrophone},
    {43, 2108, kKeyGroupMicrophone},
    {44, 2109, kKeyGroupMicrophone},
    {45, 2110, kKeyGroupMicrophone},
    {46, 2111, kKeyGroupMicrophone},
    {47, 2112, kKeyGroupMicrophone},
    // press and hold
    {48, 2117, kKeyGroupRadio},
    {49, 2118, kKeyGroupRadio},
    {50, 2119, kKeyGroupRadio},
    {51, 2120, kKeyGroupRadio},
    {52, 2121, kKeyGroupRadio},
    {53, 2122, kKeyGroupRadio},
    {58, 2123, kKeyGroupMicrophone},
    {59, 2124, kKeyGroupMicrophone},
    {60, 2125, kKeyGroupMicrophone},
    {61, 2126, kKeyGroupMicrophone},
    {62, 2127, kKeyGroupMicrophone},
    {63, 2128, kKeyGroupMicrophone},
};

// --- Restrictions ----------------------------------------------------------------------------------------

// One code per radio type (KR-611, KR-614, KR-619, KR-6100, KR-6200), the same at every access level.
using KeyFunctionRulesRestrictionCodes = std::array<std::uint8_t, kRestrictionCodeCount>;
// Spreads five per-type codes over the flat table that the restriction entries point into, laid
// out type by type with all access levels of one type side by side. The code for the third type,
// for example, fills the slots from 2 * kRestrictionAccessLevels up to just before 3 *
// kRestrictionAccessLevels.
constexpr KeyFunctionRulesRestrictionCodes ByRadioType(std::uint8_t kr611, std::uint8_t kr614,
                                                       std::uint8_t kr619, std::uint8_t kr6100,
                                                       std::uint8_t kr6200)
{
    // The order of this array fixes the radio type index, so it has to agree with the number
    // GetRadioType hands to the restriction check.
    const std::uint8_t byType[kRestrictionRadioTypes] = {kr611, kr614, kr619, kr6100, kr6200};
    KeyFunctionRulesRestrictionCodes codes{};
    for (int type = 0; type < kRestrictionRadioTypes; ++type)
        for (int level = 0; level < kRestrictionAccessLevels; ++level)
            codes[static_cast<std::size_t>(type * kRestrictionAccessLevels + level)] = byType[type];
    return codes;
}

// Each key has codes of its own, so every key prints on a line of its own.
constexpr KeyFunctionRulesRestrictionCodes kTopSel = ByRadioType(0, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kSide1 = ByRadioType(0, 0, 0, 1, 1);
constexpr KeyFunctionRulesRestrictionCodes kSide2 = ByRadioType(0, 0, 0, 1, 1);
constexpr KeyFunctionRulesRestrictionCodes kExtMic = ByRadioType(2, 2, 2, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kExtMic2 = ByRadioType(1, 1, 1, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kKeyA = ByRadioType(1, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kKeyB = ByRadioType(1, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kKeyC = ByRadioType(1, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kKeyD = ByRadioType(1, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kKeyStar = ByRadioType(1, 1, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kKeyHash = ByRadioType(1, 1, 0, 0, 0);

// The mobile keys use the same five-type layout, with the microphone keys last.
constexpr KeyFunctionRulesRestrictionCodes kUp = ByRadioType(0, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kDown = ByRadioType(6, 6, 6, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kP1 = ByRadioType(2, 2, 2, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kP2 = ByRadioType(6, 6, 6, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kP3 = ByRadioType(6, 6, 6, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kP4 = ByRadioType(6, 6, 6, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kMicA = ByRadioType(6, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kMicB = ByRadioType(6, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kMicC = ByRadioType(6, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kMicD = ByRadioType(6, 0, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kMicStar = ByRadioType(6, 6, 0, 0, 0);
constexpr KeyFunctionRulesRestrictionCodes kMicHash = ByRadioType(6, 6, 0, 0, 0);

// The press and hold combos of the first EXT MIC key, rows 3 and 14 of the portable table. The
// rule gate and ApplyEnableRule both use these two ids and must go on agreeing about them.
constexpr int kIdcExtMicPress = 2104;
constexpr int kIdcExtMicHold = 2120;

// Keeps only the addresses of the vocabulary and the lists, which are defined further down.
// pressRowCount has to equal the number of press rows in kPortableRows: 11 of 22.
const KeyDialogParams kPortableParams{
    .formId = 358,
    .vocabulary = &g_keyFunctionNames,
    .baseLists = g_keyFunctionBaseLists,
    .listKind = &GetKeyFunctionListKind,
    .rows = kPortableRows,
    .pressRowCount = 11,
    .radioKeysOfferNoEntry = false,
    .restrictions = KeyFunctionRestrictionTable,
};

// Differs from the portable record in more than its tables: radioKeysOfferNoEntry is true, so the
// radio's own keys refuse the entry and edit functions that the microphone keys may carry.
// pressRowCount is 12 of 24 rows.
const KeyDialogParams kMobileParams{
    .formId = 606,
    .vocabulary = &g_keyFunctionNamesM,
    .baseLists = g_keyFunctionBaseListsM,
    .listKind = &GetKeyFunctionListKindM,
    .rows = kMobileRows,
    .pressRowCount = 12,
    .radioKeysOfferNoEntry = true,
    .restrictions = KeyFunctionRestrictionTableM,
};

} // namespace

// Not constant: PrepareKeyFunctionLists localises the texts in place, so every reader of this
// table sees the language last applied.
KeyFunctionVocabulary g_keyFunctionNames = MakeVocabulary({{3, "Lamp"}, {11, "Whisper"}});
KeyFunctionVocabulary g_keyFunctionNamesM = MakeVocabulary({{3, "Dimmer/Lamp"}});

// Indexed by the result of GetKeyFunctionListKind, 0 to 2. The order of the entries is therefore
// part of that function's contract.
const std::span<const int> g_keyFunctionBaseLists[3] = {kPortableKind0, kPortableKind1, kPortableKind2};
// Indexed by GetKeyFunctionListKindM, which returns only 0 or 1. A portable kind of 2 would run
// past the end.
const std::span<const int> g_keyFunctionBaseListsM[2] = {kMobileKind0, kMobileKind1};

// Each key has three entries sharing one code array: a 20xx control, the press combo and the hold
// combo. Because they share it, the three get the same code for any radio type. RestrictionOf and
// similar loops run until the end entry, so it must stay last.
const RestrictionEntry KeyFunctionRestrictionTable[] = {
    {2001, 0, kTopSel.data()},  {2101, 1, kTopSel.data()},
    {2117, 1, kTopSel.data()},  {2002, 0, kSide1.data()},
    {2102, 1, kSide1.data()},   {2118, 1, kSide1.data()},
    {2003, 0, kSide2.data()},   {2103, 1, kSide2.data()},
    {2119, 1, kSide2.data()},   {2004, 0, kExtMic.data()},
    {2104, 1, kExtMic.data()},  {2120, 1, kExtMic.data()},
    {2005, 0, kExtMic2.data()}, {2105, 1, kExtMic2.data()},
    {2121, 1, kExtMic2.data()}, {2008, 0, kKeyA.data()},
    {2108, 1, kKeyA.data()},    {2124, 1, kKeyA.data()},
    {2009, 0, kKeyB.data()},    {2109, 1, kKeyB.data()},
    {2125, 1, kKeyB.data()},    {2010, 0, kKeyC.data()},
    {2110, 1, kKeyC.data()},    {2126, 1, kKeyC.data()},
    {2011, 0, kKeyD.data()},    {2111, 1, kKeyD.data()},
    {2127, 1, kKeyD.data()},    {2012, 0, kKeyStar.data()},
    {2112, 1, kKeyStar.data()}, {2128, 1, kKeyStar.data()},
    {2013, 0, kKeyHash.data()}, {2113, 1, kKeyHash.data()},
    {2129, 1, kKeyHash.data()}, {kRestrictionTableEnd, 0, nullptr},
};

// Same three entries per key as the portable table. KeyFunctionRuleGatesM also walks this table,
// so a control added here receives a gate as well.
const RestrictionEntry KeyFunctionRestrictionTableM[] = {
    {2001, 0, kUp.data()},
    {2101, 1, kUp.data()},
    {2117, 1, kUp.data()},
    {2002, 0, kDown.data()},
    {2102, 1, kDown.data()},
    {2118, 1, kDown.data()},
    {2003, 0, kP1.data()},
    {2103, 1, kP1.data()},
    {2119, 1, kP1.data()},
    {2004, 0, kP2.data()},
    {2104, 1, kP2.data()},
    {2120, 1, kP2.data()},
    {2005, 0, kP3.data()},
    {2105, 1, kP3.data()},
    {2121, 1, kP3.data()},
    {2006, 0, kP4.data()},
    {2106, 1, kP4.data()},
    {2122, 1, kP4.data()},
    {2007, 0, kMicA.data()},
    {2107, 1, kMicA.data()},
    {2123, 1, kMicA.data()},
    {2008, 0, kMicB.data()},
    {2108, 1, kMicB.data()},
    {2124, 1, kMicB.data()},
    {2009, 0, kMicC.data()},
    {2109, 1, kMicC.data()},
    {2125, 1, kMicC.data()},
    {2010, 0, kMicD.data()},
    {2110, 1, kMicD.data()},
    {2126, 1, kMicD.data()},
    {2011, 0, kMicStar.data()},
    {2111, 1, kMicStar.data()},
    {2127, 1, kMicStar.data()},
    {2012, 0, kMicHash.data()},
    {2112, 1, kMicHash.data()},
    {2128, 1, kMicHash.data()},
    {kRestrictionTableEnd, 0, nullptr},
};

bool IsHoldBlockingFunction(int function)
{
    return Contains(kHoldBlockingFunctions, function);
}

// The display is tested first, so a radio without a tag display gets kind 0 whatever its keypad.
// With such a display, keypad 1 gives kind 1, keypad 2 gives kind 2 and any other value falls back
// to the shortest list.
int GetKeyFunctionListKind(const Byte* image)
{
    if (!IsTagDisplayType(GetDisplayType(image)))
        return 0;
    switch (GetKeypadType(image)) {
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

// The keypad plays no part for the mobiles; what differs between radio and microphone keys is
// settled per row in IsKeyFunctionOffered.
int GetKeyFunctionListKindM(const Byte* image)
{
    return IsTagDisplayType(GetDisplayType(image)) ? 1 : 0;
}

std::vector<int> KeyModelListValues(const KeyDialogParams& params, const KeyListConditions& conditions)
{
    const std::span<const int> base = params.baseLists[static_cast<std::size_t>(conditions.listKind)];
    std::vector<int> values(base.begin(), base.end());
    if (conditions.firmwareAddsFunctions)
        values.insert(values.end(), std::begin(kFirmwareAddedFunctions), std::end(kFirmwareAddedFunctions));
    // The added functions were appended at the end and have to move to their places by value: a
    // list running 15, 24 becomes 15, 21, 22, 24. Sorting also keeps None first, and the engine
    // relies on that when it selects position 0 for None.
    std::ranges::stable_sort(values);
    return values;
}

// Holds the rules that depend only on the row and the radio; clashes with other keys are left to
// KeyFunctionEngine::IsOffered. The help calls this too, so a rule added here reaches both the
// dialog and the help. Example: Emergency (24) is offered on portable row 0, a press row, but not
// on row 11, the same key's hold row.
bool IsKeyFunctionOffered(const KeyDialogParams& params, int row, int function,
                          const KeyListConditions& conditions)
{
    // None comes before all rules, so every row has at least one choice and a key can always be
    // cleared.
    if (function == kKeyFunctionNone)
        return true;
    const bool press = row < params.pressRowCount;
    const bool radioKey = params.rows[static_cast<std::size_t>(row)].group == kKeyGroupRadio;
    return !(press && Contains(kPressOnlyExcluded, function)) &&
           !(!press && IsHoldBlockingFunction(function)) &&
           !(params.radioKeysOfferNoEntry && radioKey && Contains(kRadioKeyExcluded, function)) &&
           !(conditions.hasNoLcd && Contains(kNeedsLcd, function)) &&
           !(!conditions.isDisplayType2 && function == kKeyTraxLogin) &&
           !(conditions.isOneGroupMode && Contains(kGroupScans, function)) &&
           !(conditions.hasUnit138 && function == kKeyEncryption);
}

const KeyDialogParams& PortableKeyParams()
{
    return kPortableParams;
}

const KeyDialogParams& MobileKeyParams()
{
    return kMobileParams;
}

// States in words the condition that CKeyFunctionDlg_Restraction::ApplyEnableRule tests; change
// the two together.
std::vector<RuleGate> KeyFunctionRuleGates()
{
    std::vector<RuleGate> gates;
    AddGates(gates, {kIdcExtMicPress, kIdcExtMicHold}, GateKind::When,
             "while External MIC (Miscellaneous) is " +
                 GetOptionText(ExternalMicOptions(), kExternalMicSpeakerMic));
    return gates;
}

// Takes the control ids from the restriction table, up to its end marker, and marks each one as
// Always.
std::vector<RuleGate> KeyFunctionRuleGatesM()
{
    std::vector<RuleGate> gates;
    for (const RestrictionEntry* row = KeyFunctionRestrictionTableM; row->controlId != kRestrictionTableEnd;
         ++row)
        gates.push_back({row->controlId, GateKind::Always});
    return gates;
}

// Disables any control it is called for, with one exception: the first EXT MIC key's two combos
// are left alone while External MIC is set to the speaker microphone. It never enables anything,
// so a control disabled earlier stays so.
void CKeyFunctionDlg_Restraction::ApplyEnableRule(int controlId)
{
    const bool extMic = controlId == kIdcExtMicPress || controlId == kIdcExtMicHold;
    if (extMic && GetExternalMic(image_) == kExternalMicSpeakerMic)
        return;
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr)
        control->EnableWindow(false);
}

// --- What the help says of the lists ---------------------------------------------------------------------

namespace {

// A radio of a help group that offers more than every radio of the group: what it has, in words.
struct KeyHelpAddition {
    // The complete conditions of the radio that has more, not just the difference; the extra
    // functions are found by comparing its offers with those of the group.
    KeyListConditions conditions;
    std::string words;
};

// The radios one help page describes: what every one of them has, and who gets more.
struct KeyHelpGroup {
    // Passed on unchanged as the group number of each variant; here it is 0 for radios without a
    // display and 1 for those with one.
    int group;
    KeyListConditions every;
    std::vector<KeyHelpAddition> additions = {};
};

std::string RadioInformationWords(const char* label, const ST_DISPDATA* options, int value)
{
    return std::string("with ") + label + " " + GetOptionText(options, value) + " (Radio Information)";
}

std::string DisplayTypeWithTraxWords()
{
    return RadioInformationWords("Display Type", HardwareDisplayTypeOptions, kDisplayTypeWithTrax);
}

// The help groups follow the list kind: the portables' kinds 1 and 2 (a display with a 4 or a 16 key
// keypad) share the display group, whose radios differ in what the keypad and display type 2 add.
std::vector<KeyHelpGroup> PortableHelpGroups()
{
    // The display group starts from its poorest member, kind 1 without display type 2, so that
    // everything else can be described as an addition. Keypad 2 then contributes Direct CH Entry
    // and DTMF Code Set, and display type 2 contributes TRAX Login.
    const KeyListConditions display{.listKind = 1};
    return {
        {0, {.listKind = 0, .hasNoLcd = true}},
        {1,
         display,
         {{{.listKind = 2}, RadioInformationWords("Keypad", HardwareKeypadOptions, 2)},
          {{.listKind = 1, .isDisplayType2 = true}, DisplayTypeWithTraxWords()}}},
    };
}

// hasNoLcd goes with kind 0 here just as in the engine, where both follow from the same display
// test. Without it the help would list SQL Set and Speed Dial for radios whose dialog leaves them
// out.
std::vector<KeyHelpGroup> MobileHelpGroups()
{
    return {
        {0, {.listKind = 0, .hasNoLcd = true}},
        {1, {.listKind = 1}, {{{.listKind = 1, .isDisplayType2 = true}, DisplayTypeWithTraxWords()}}},
    };
}

// Answers what a row offers while all other keys are None; exclusions between keys are explained
// by a note instead.
std::vector<int> RowOffers(const KeyDialogParams& params, int row, const KeyListConditions& conditions)
{
    std::vector<int> offered;
    for (int value : KeyModelListValues(params, conditions))
        if (IsKeyFunctionOffered(params, row, value, conditions))
            offered.push_back(value);
    return offered;
}

// The values of `values` that `other` lacks.
std::vector<int> Without(const std::vector<int>& values, const std::vector<int>& other)
{
    std::vector<int> rest;
    for (int value : values)
        if (!Contains(other, value))
            rest.push_back(value);
    return rest;
}

// Copies entries out of the vocabulary without adding an end marker, so the result has to be
// walked by its size. The texts are those the vocabulary holds at that moment.
std::vector<ST_DISPDATA> FunctionRows(const KeyDialogParams& params, const std::vector<int>& values)
{
    std::vector<ST_DISPDATA> rows;
    for (int value : values)
        rows.push_back((*params.vocabulary)[static_cast<std::size_t>(value)]);
    return rows;
}

const char* KeyGroupWords(KeyGroup group)
{
    switch (group) {
    case kKeyGroupExtMic:
        return "the EXT MIC keys";
    case kKeyGroupMicrophone:
        return "the microphone keys";
    default:
        return "the radio's own keys";
    }
}

// The rules between keys: a function sits on one key of a group, and a hold-blocking press leaves its key
// without a press-and-hold function.
void AddKeyNotes(std::vector<ChoiceVariant>& variants, const KeyDialogParams& params, int row, int group)
{
    // The row's group picks the wording of the first note, and its place before or after
    // pressRowCount picks which side of the hold rule the second note tells.
    const KeyRow& key = params.rows[static_cast<std::size_t>(row)];
    const std::string blocking = ChoiceWords(params.vocabulary->data(), kHoldBlockingFunctions);
    const auto note = [&](std::string text) {
        variants.push_back({key.controlId, std::move(text), {}, ChoiceEffect::Note, group});
    };
    note(std::string("A function another of ") + KeyGroupWords(key.group) +
         " holds, on Press or Press & Hold, is not offered.");
    if (row < params.pressRowCount)
        note("Choosing " + blocking + " sets this key's Press & Hold to None and disables it.");
    else
        note("While this key's Press is " + blocking + ", this list shows None and is disabled.");
}

// For each row, emits the common offers first, then what single conditions add, then what single
// conditions take away, then the notes. Each condition is compared with the group's common offers
// on its own, so combinations of conditions are not listed.
void AddKeyVariants(std::vector<ChoiceVariant>& variants, const KeyDialogParams& params,
                    const KeyHelpGroup& group)
{
    // Changes one condition on a copy of the common ones, so a difference in the offers can only
    // come from that condition.
    const auto withEvery = [&](auto change) {
        KeyListConditions conditions = group.every;
        change(conditions);
        return conditions;
    };
    std::vector<KeyHelpAddition> additions = group.additions;
    additions.push_back({withEvery([](KeyListConditions& c) { c.firmwareAddsFunctions = true; }),
                         FirmwareLaterWords(kFirmwareBeforeAddedFunctions)});
    // These conditions shorten the list, so they are compared the other way round: common offers
    // minus the remaining ones. Unit 138 drops Encryption, and one group mode drops Scan and
    // Follow Me Scan. A row that loses nothing gets no entry.
    const KeyHelpAddition withdrawals[] = {
        {withEvery([](KeyListConditions& c) { c.hasUnit138 = true; }),
         "with option unit " + GetOptionText(OptionUnitOptions, kOptionUnitWithoutEncryption) + " (Option)"},
        {withEvery([](KeyListConditions& c) { c.isOneGroupMode = true; }), "while " + OneGroupModeWords()},
    };
    for (int row = 0; row < static_cast<int>(params.rows.size()); ++row) {
        const int controlId = params.rows[static_cast<std::size_t>(row)].controlId;
        const std::vector<int> every = RowOffers(params, row, group.every);
        variants.push_back({controlId, "", FunctionRows(params, every), ChoiceEffect::Offers, group.group});
        for (const KeyHelpAddition& addition : additions)
            if (const auto added = Without(RowOffers(params, row, addition.conditions), every);
                !added.empty())
                variants.push_back({controlId, addition.words, FunctionRows(params, added),
                                    ChoiceEffect::Adds, group.group});
        for (const KeyHelpAddition& withdrawal : withdrawals)
            if (const auto dropped = Without(every, RowOffers(params, row, withdrawal.conditions));
                !dropped.empty())
                variants.push_back({controlId, withdrawal.words, FunctionRows(params, dropped),
                                    ChoiceEffect::Drops, group.group});
        AddKeyNotes(variants, params, row, group.group);
    }
}

std::vector<ChoiceVariant> KeyChoiceVariants(const KeyDialogParams& params,
                                             const std::vector<KeyHelpGroup>& groups)
{
    std::vector<ChoiceVariant> variants;
    for (const KeyHelpGroup& group : groups)
        AddKeyVariants(variants, params, group);
    return variants;
}

} // namespace

std::vector<ChoiceVariant> KeyFunctionChoiceVariants()
{
    return KeyChoiceVariants(kPortableParams, PortableHelpGroups());
}

std::vector<ChoiceVariant> KeyFunctionChoiceVariantsM()
{
    return KeyChoiceVariants(kMobileParams, MobileHelpGroups());
}

// --- The engine ------------------------------------------------------------------------------------------

KeyFunctionEngine::KeyFunctionEngine(const KeyDialogParams& params, Byte* image)
    : keyFunctions(params.rows.size(), kKeyFunctionNone), params_(params), image_(image)
{
    // The facts about the radio are read from the image once, here. Only the list kind is read
    // later, in PrepareKeyFunctionLists, so an engine should not outlive a change of display,
    // firmware or option unit in the image.
    const int displayType = GetDisplayType(image);
    hasNoLcd = !IsTagDisplayType(displayType);
    isDisplayType2 = displayType == kDisplayTypeWithTrax;
    isOneGroupMode = IsOneGroupMode(image);
    hasUnit138 = GetEeprom207(image) == kOptionUnitWithoutEncryption;
    firmwareAddsFunctions_ =
        CompareFirmwareVersion(image, kFirmwareBeforeAddedFunctions.a, kFirmwareBeforeAddedFunctions.b,
                               kFirmwareBeforeAddedFunctions.c) > 0;
    // One empty list per row. Until PrepareKeyFunctionLists fills them, FindKeyChoiceIndex would
    // report every function as invalid.
    keyChoices.resize(params.rows.size());
}

KeyListConditions KeyFunctionEngine::Conditions() const
{
    return {.listKind = listKind,
            .firmwareAddsFunctions = firmwareAddsFunctions_,
            .hasNoLcd = hasNoLcd,
            .isDisplayType2 = isDisplayType2,
            .isOneGroupMode = isOneGroupMode,
            .hasUnit138 = hasUnit138};
}

void KeyFunctionEngine::PrepareKeyFunctionLists(DialogWindow& dialog)
{
    // The English texts stay the lookup keys however often the dialog opens in another language.
    ST_DISPDATA* vocabulary = params_.vocabulary->data();
    SaveOriginalTexts(vocabulary);
    LocalizeTable(vocabulary, MakeTextId(0, params_.formId, kKeyFunctionVocabularyTextControl));

    // Has to be set before Conditions() is called below, because the conditions carry listKind on
    // to the choice of base list.
    listKind = params_.listKind(image_);
    modelList.clear();
    for (int value : KeyModelListValues(params_, Conditions()))
        modelList.push_back((*params_.vocabulary)[static_cast<std::size_t>(value)]);
    // The end marker must close the list: BuildKeyChoiceList copies it into each row's list, and
    // FillComboFromOptions receives a bare pointer with no length.
    modelList.push_back(params_.vocabulary->back());

    for (std::size_t row = 0; row < params_.rows.size(); ++row)
        FillRowCombo(dialog, static_cast<int>(row));
}

// Returns one slot per row, holding None for the row itself and for rows of other groups. The
// other slot of the same key is in the same group and so counts too: with Scan on portable row 0,
// its hold row 11 and the remaining radio keys lose Scan, while the EXT MIC rows keep it.
std::vector<int> KeyFunctionEngine::BuildExclusionList(int row) const
{
    std::vector<int> excluded(params_.rows.size(), kKeyFunctionNone);
    const KeyGroup group = params_.rows[static_cast<std::size_t>(row)].group;
    for (std::size_t other = 0; other < params_.rows.size(); ++other)
        if (static_cast<int>(other) != row && params_.rows[other].group == group)
            excluded[other] = keyFunctions[other];
    return excluded;
}

bool KeyFunctionEngine::IsOffered(int row, int function, const std::vector<int>& excluded) const
{
    // None has to be let through before the exclusion test, because the exclusion list is padded
    // with None and would otherwise rule it out.
    return function == kKeyFunctionNone ||
           (!Contains(excluded, function) && IsKeyFunctionOffered(params_, row, function, Conditions()));
}

std::vector<ST_DISPDATA> KeyFunctionEngine::BuildKeyChoiceList(int row) const
{
    const std::vector<int> excluded = BuildExclusionList(row);
    std::vector<ST_DISPDATA> list;
    for (const ST_DISPDATA& entry : modelList)
        if (entry.value == kOptionTableEnd || IsOffered(row, entry.value, excluded))
            list.push_back(entry);
    return list;
}

void KeyFunctionEngine::FillRowCombo(DialogWindow& dialog, int row)
{
    // The list is kept because it is the only link from a combo position back to a function. It
    // and the combo must be refilled together, or a selection would be read as the wrong function.
    keyChoices[static_cast<std::size_t>(row)] = BuildKeyChoiceList(row);
    ControlWindow* control = dialog.GetDlgItem(params_.rows[static_cast<std::size_t>(row)].controlId);
    if (ComboControl* combo = control != nullptr ? control->AsCombo() : nullptr) {
        combo->ResetContent();
        FillComboFromOptions(combo, keyChoices[static_cast<std::size_t>(row)].data(), kKeyFunctionNone);
    }
}

int KeyFunctionEngine::RowOfControl(int controlId) const
{
    const auto found = std::ranges::find(params_.rows, controlId, &KeyRow::controlId);
    return found != params_.rows.end() ? static_cast<int>(found - params_.rows.begin()) : -1;
}

// Returns null for a control without an entry; LoadKeyFunctions treats such a control as shown.
const RestrictionEntry* KeyFunctionEngine::RestrictionOf(int controlId) const
{
    for (const RestrictionEntry* entry = params_.restrictions; entry->controlId != kRestrictionTableEnd;
         ++entry)
        if (entry->controlId == controlId)
            return entry;
    return nullptr;
}

// Returns the position in the row's own list, -1 for a control that belongs to no row, or -2 after
// adding the control to `invalid`. Positions differ from values and between rows: in portable kind
// 0, Low Power (4) is at position 3 on a press row (0, 1, 2, 4) but at 2 on a hold row, where
// Monitor(Moment) is missing.
int KeyFunctionEngine::FindKeyChoiceIndex(int function, int controlId, InvalidControlList& invalid) const
{
    const int row = RowOfControl(controlId);
    if (row < 0)
        return -1;
    const std::vector<ST_DISPDATA>& list = keyChoices[static_cast<std::size_t>(row)];
    for (std::size_t index = 0; index < list.size() && list[index].value != kOptionTableEnd; ++index)
        if (list[index].value == function)
            return static_cast<int>(index);
    invalid.push_back(controlId);
    return -2;
}

// Expects the lists to be filled already. It reads every row into keyFunctions first and then
// selects positions without rebuilding the lists, so a function that two keys share is not noticed
// until one of them receives the focus.
void KeyFunctionEngine::LoadKeyFunctions(DialogWindow& dialog, CRestraction* restraction,
                                         InvalidControlList& invalid)
{
    // Changes the image itself, not only the dialog's state, and must run before the functions are
    // read below.
    ClearAbsentKeyFunctions(GetKeypadType(image_), image_);
    const int radioType = GetRadioType(image_);
    for (std::size_t row = 0; row < params_.rows.size(); ++row) {
        const KeyRow& key = params_.rows[row];
        int function = GetFlashItem(key.keyNumber, kFlashKeyFunction, image_, kKeyFunctionStride);
        const RestrictionEntry* entry = RestrictionOf(key.controlId);
        // A key that this radio does not show counts as None. Otherwise its function would be
        // excluded from the visible keys with nothing on screen to explain it. SaveKeyFunctions
        // later writes that None back.
        if (entry != nullptr && !IsRestrictedControlShown(radioType, *entry, restraction))
            function = kKeyFunctionNone;
        // Cleared before the lookup, so the scans that one group mode rules out become None
        // without being reported as invalid.
        if (isOneGroupMode && Contains(kGroupScans, function))
            function = kKeyFunctionNone;
        keyFunctions[row] = function;
    }
    for (std::size_t row = 0; row < params_.rows.size(); ++row) {
        int index = FindKeyChoiceIndex(keyFunctions[row], params_.rows[row].controlId, invalid);
        // The stored function is not on offer for this row. The control has been reported by now,
        // and the key falls back to None, which is at position 0.
        if (index == -2) {
            keyFunctions[row] = kKeyFunctionNone;
            index = 0;
        }
        SelectPosition(dialog, params_.rows[row].controlId, index);
    }
}

// Call after LoadKeyFunctions, since it looks at the loaded press functions. It does more than
// disable: a key loaded with Emergency on Press and Lock on Press & Hold has its hold function
// reset to None.
void KeyFunctionEngine::ApplyHoldBlocking(DialogWindow& dialog)
{
    for (int row = 0; row < params_.pressRowCount; ++row)
        if (IsHoldBlockingFunction(keyFunctions[static_cast<std::size_t>(row)]))
            SetHoldComboEnabled(dialog, row, false);
}

// Disabling also clears the hold function, which frees it for other keys of the group. Enabling
// does not bring the former function back; the slot stays at None until the user picks something.
void KeyFunctionEngine::SetHoldComboEnabled(DialogWindow& dialog, int pressRow, bool enable)
{
    if (!IsPressRow(pressRow))
        return;
    const int holdRow = pressRow + params_.pressRowCount;
    const int controlId = params_.rows[static_cast<std::size_t>(holdRow)].controlId;
    ControlWindow* control = dialog.GetDlgItem(controlId);
    if (!enable) {
        keyFunctions[static_cast<std::size_t>(holdRow)] = kKeyFunctionNone;
        SelectPosition(dialog, controlId, 0);
    }
    if (control != nullptr)
        control->EnableWindow(enable);
}

void KeyFunctionEngine::OnKeyComboSetFocus(DialogWindow& dialog, int controlId, InvalidControlList& invalid)
{
    const int row = RowOfControl(controlId);
    if (row < 0)
        return;
    // Other keys may have changed since this list was built, and a selection change does not
    // refill the other rows. Rebuilding at focus time offers what they released and removes what
    // they took.
    FillRowCombo(dialog, row);
    int& function = keyFunctions[static_cast<std::size_t>(row)];
    int index = FindKeyChoiceIndex(function, controlId, invalid);
    // Reached, for example, when two keys of a group were loaded with the same function: the one
    // focused first finds its own function excluded by the other, is reported and becomes None.
    if (index == -2) {
        function = kKeyFunctionNone;
        index = 0;
    }
    SelectPosition(dialog, controlId, index);
}

void KeyFunctionEngine::OnKeyComboSelChange(DialogWindow& dialog, int controlId)
{
    const int row = RowOfControl(controlId);
    ControlWindow* control = row >= 0 ? dialog.GetDlgItem(controlId) : nullptr;
    const ComboControl* combo = control != nullptr ? control->AsCombo() : nullptr;
    const std::vector<ST_DISPDATA>* list = row >= 0 ? &keyChoices[static_cast<std::size_t>(row)] : nullptr;
    const int index = combo != nullptr ? combo->GetCurSel() : -1;
    // The last list entry is the end marker, so valid positions stop one short of the size. The
    // check also rejects an empty list, a combo without a selection and a control that belongs to
    // no row.
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->size()) - 1)
        return;
    // The shown row's value: the position is an index into the row's own list.
    const int newFunction = (*list)[static_cast<std::size_t>(index)].value;
    int& function = keyFunctions[static_cast<std::size_t>(row)];
    // Only a change between blocking and not blocking touches the hold combo. Going from Emergency
    // to Monitor(Moment) leaves it disabled, and going on to Scan enables it.
    if (IsPressRow(row)) {
        const bool wasBlocking = IsHoldBlockingFunction(function);
        const bool blocks = IsHoldBlockingFunction(newFunction);
        if (blocks && !wasBlocking)
            SetHoldComboEnabled(dialog, row, false);
        else if (wasBlocking && !blocks)
            SetHoldComboEnabled(dialog, row, true);
    }
    function = newFunction;
}

// Writes every row, including hidden and disabled ones, whose functions were set to None earlier.
// The method is const because only the image it points to changes, not the engine.
void KeyFunctionEngine::SaveKeyFunctions() const
{
    for (std::size_t row = 0; row < params_.rows.size(); ++row)
        SetFlashItem(kFlashKeyFunction, image_, kKeyFunctionStride, params_.rows[row].keyNumber,
                     keyFunctions[row]);
}
