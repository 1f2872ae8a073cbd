/*
 * Backs the two Password pages with key lists, control rows, restriction tables and the reading
 * and writing of the programming password. For page 1, PasswordKeyTable picks the keys of the
 * model and BuildPasswordKeyLists copies them into the shared PasswordKeyOptions, which the page's
 * rows already point to, so the lists must be built before their combos are filled. For page 2,
 * the rows only load the enable flag; text goes through ParseProgrammingPassword to a number and
 * StoreProgrammingPassword writes it as six digits, which ProgrammingPasswordText turns back into
 * text. StoreProgrammingPasswordEnable also changes Radio to Radio Clone, a setting that has no
 * control here.
 */
#include "settings/operation/PasswordSettings.h"

#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"

#include <algorithm>
#include <cstdio>

namespace {

// These key tables carry no end row: they are passed on as spans with their own length, and
// BuildPasswordKeyLists adds the end row to each copy.
const ST_DISPDATA kMobileKeys[] = {
    {129, "P1", {}}, {130, "P2", {}},   {131, "P3", {}},  {132, "P4", {}},
    {133, "UP", {}}, {134, "DOWN", {}}, {135, "PTT", {}},
};
const ST_DISPDATA kSideKeys[] = {{16, "Top", {}}, {17, "Side1", {}}, {18, "Side2", {}}, {20, "PTT", {}}};
const ST_DISPDATA kPasswordSettingsFourKeys[] = {
    {10, "A", {}},   {11, "B", {}},     {12, "C", {}},     {13, "D", {}},
    {16, "Top", {}}, {17, "Side1", {}}, {18, "Side2", {}}, {20, "PTT", {}},
};
// At 20 rows this is the longest key table. With its end row it fills the 21 places of a list in
// PasswordKeyOptions exactly, so another key here needs a larger second dimension there and in the
// header.
const ST_DISPDATA kFullKeypad[] = {
    {0, "0", {}},  {1, "1", {}},    {2, "2", {}},      {3, "3", {}},      {4, "4", {}},
    {5, "5", {}},  {6, "6", {}},    {7, "7", {}},      {8, "8", {}},      {9, "9", {}},
    {10, "A", {}}, {11, "B", {}},   {12, "C", {}},     {13, "D", {}},     {14, "*", {}},
    {15, "#", {}}, {16, "Top", {}}, {17, "Side1", {}}, {18, "Side2", {}}, {20, "PTT", {}},
};

constexpr int kProductTypeMobile = 0;
constexpr int kKeypadTypeSideKeysOnly = 0;
constexpr int kKeypadTypeFourKeys = 1;
constexpr int kPasswordSettingsRadioToRadioCloneDisable = 1;

// KR-611: no power-on password.
constexpr std::uint8_t kKr611Excluded[] = {6, 6, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr std::uint8_t kPasswordSettingsFree[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

} // namespace

ST_DISPDATA PowerOnPasswordEnableOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA ProgrammingPasswordEnableOptions[] = {{1, "Disable", {}}, {0, "Enable", {}}, {-1, {}, {}}};
ST_DISPDATA PasswordKeyOptions[kPasswordKeyCount][21];

namespace {
// The key lists are built when the dialog opens; until then each is an empty list with its end row.
const bool kPasswordKeyListsEnded = [] {
    for (auto& list : PasswordKeyOptions)
        list[0] = {kOptionTableEnd, {}, {}};
    return true;
}();
} // namespace

std::span<const ST_DISPDATA> PasswordKeyTable(const Byte* image)
{
    // The product type is tested first, so a mobile gets its panel keys whatever keypad type its
    // image holds.
    if (GetProductType(image) == kProductTypeMobile)
        return kMobileKeys;
    switch (GetKeypadType(image)) {
    case kKeypadTypeSideKeysOnly:
        return kSideKeys;
    case kKeypadTypeFourKeys:
        return kPasswordSettingsFourKeys;
    // Any keypad type other than the two above ends here, an unexpected value included, so the
    // function has a non-empty table for every image.
    default:
        return kFullKeypad;
    }
}

void BuildPasswordKeyLists(const Byte* image)
{
    const std::span<const ST_DISPDATA> keys = PasswordKeyTable(image);
    for (ST_DISPDATA* list : PasswordKeyOptions) {
        // The list is a bare pointer here, so nothing checks the length; the copy relies on each
        // key table having at most 20 rows.
        std::copy(keys.begin(), keys.end(), list);
        // The end row moves with the table: a mobile's 7 keys put it at index 7. Rows left from a
        // longer table built earlier stay behind it, past the end of the list.
        list[keys.size()] = {kOptionTableEnd, {}, {}};
    }
}

std::span<const ControlBinding> PasswordPage1Bindings()
{
    // Static because the returned span only points at the rows. They hold the addresses of the key
    // lists, not their contents, so rebuilding the lists needs no change here.
    static const ControlBinding rows[] = {
        {.controlId = kIdcPasswordEnable,
         .options = PowerOnPasswordEnableOptions,
         .get = &GetPowerOnPasswordEnable,
         .set = &SetPowerOnPasswordEnable},
        {.controlId = kIdcPasswordKey1,
         .options = PasswordKeyOptions[0],
         .get = &GetPowerOnPasswordDigit1,
         .set = &SetPowerOnPasswordDigit1},
        {.controlId = kIdcPasswordKey1 + 1,
         .options = PasswordKeyOptions[1],
         .get = &GetPowerOnPasswordDigit2,
         .set = &SetPowerOnPasswordDigit2},
        {.controlId = kIdcPasswordKey1 + 2,
         .options = PasswordKeyOptions[2],
         .get = &GetPowerOnPasswordDigit3,
         .set = &SetPowerOnPasswordDigit3},
        {.controlId = kIdcPasswordKey1 + 3,
         .options = PasswordKeyOptions[3],
         .get = &GetPowerOnPasswordDigit4,
         .set = &SetPowerOnPasswordDigit4},
        {.controlId = kIdcPasswordKey1 + 4,
         .options = PasswordKeyOptions[4],
         .get = &GetPowerOnPasswordDigit5,
         .set = &SetPowerOnPasswordDigit5},
        {.controlId = kIdcPasswordKey6,
         .options = PasswordKeyOptions[5],
         .get = &GetPowerOnPasswordDigit6,
         .set = &SetPowerOnPasswordDigit6},
    };
    return rows;
}

std::span<const ControlBinding> PasswordPage2Bindings()
{
    // Loaded by the frame; the page stores the flag and the digits by its own rules.
    static const ControlBinding rows[] = {
        {.controlId = kIdcPasswordEnable,
         .options = ProgrammingPasswordEnableOptions,
         .get = &GetProgrammingPasswordEnable},
    };
    return rows;
}

// The plain numbers are the six keys in pairs, label 2002 with combo 2102 up to 2007 with 2107; a
// combo's id is its label's plus 100.
const RestrictionEntry PasswordPage1RestrictionTable[] = {
    {kIdcPasswordEnableLabel, 0, kKr611Excluded},
    {kIdcPasswordEnable, 1, kKr611Excluded},
    {2002, 0, kKr611Excluded},
    {2102, 1, kKr611Excluded},
    {2003, 0, kKr611Excluded},
    {2103, 1, kKr611Excluded},
    {2004, 0, kKr611Excluded},
    {2104, 1, kKr611Excluded},
    {2005, 0, kKr611Excluded},
    {2105, 1, kKr611Excluded},
    {2006, 0, kKr611Excluded},
    {2106, 1, kKr611Excluded},
    {2007, 0, kKr611Excluded},
    {2107, 1, kKr611Excluded},
    {kRestrictionTableEnd, 0, nullptr},
};

// Label id 2002 is the programming password here but the first key on page 1, so each table fits
// its own page only.
const RestrictionEntry PasswordPage2RestrictionTable[] = {
    {kIdcPasswordEnableLabel, 0, kPasswordSettingsFree},
    {kIdcPasswordEnable, 1, kPasswordSettingsFree},
    {kIdcProgrammingPasswordLabel, 0, kPasswordSettingsFree},
    {kIdcProgrammingPassword, 1, kPasswordSettingsFree},
    {kRestrictionTableEnd, 0, nullptr},
};

const EditFieldDescriptor PasswordPage2EditTable[1] = {
    {.controlId = kIdcProgrammingPassword,
     .maxLength = kProgrammingPasswordDigits,
     .minValue = 0,
     .maxValue = 0,
     .mode = kEditModeHex,
     .upperCase = true,
     .wholeLength = true},
};

std::string ProgrammingPasswordText(const Byte* image)
{
    int value = 0;
    // Digit 1 is read first and ends up highest: stored digits 0, 0, 1, A, 2, F give 0x001A2F,
    // which the six-wide format prints as "001A2F".
    for (const FlashItemDescriptor& digit : kFlashProgrammingPasswordDigits)
        value = value * 16 + GetFlashItem(0, digit, image, 0);
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(value));
    return text;
}

FieldRefusals PasswordPage2Refusals()
{
    // The count comes from the constant so that the wording follows the length
    // ParseProgrammingPassword tests.
    const std::string digits = std::to_string(kProgrammingPasswordDigits) + " hexadecimal digits";
    return {{kIdcProgrammingPassword, kStringProgrammingPasswordInvalid,
             "on OK, while the password is on and the field does not hold exactly " + digits +
                 "; the window stays open"},
            {.controlId = kIdcPasswordEnable,
             .messageId = kStringProgrammingPasswordWarning,
             .when = "when it is switched from Disable to Enable; the choice is kept, and OK then sets "
                     "Radio to Radio Clone (Miscellaneous) to Disable",
             .cautions = true},
            {.controlId = kIdcProgrammingPassword,
             .messageId = kStringProgrammingPasswordSet,
             .when = "and the digits, on OK while the password is on and the field holds " + digits +
                     ": they are stored",
             .cautions = true}};
}

std::optional<int> ParseProgrammingPassword(const std::string& text)
{
    // The length test also bounds the loop: six digits reach at most 0xFFFFFF, which fits an int.
    if (text.size() != kProgrammingPasswordDigits)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        // Stays -1 for any character that is not a hexadecimal digit, so blanks, signs and an "0x"
        // prefix are refused, not skipped.
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

void StoreProgrammingPassword(Byte* image, int value)
{
    // Runs from the last digit to the first because the remainder yields the lowest digit:
    // 0x001A2F puts F in digit 6, then 2 in digit 5. The value must not be negative; anything
    // above six digits is dropped.
    for (int i = kProgrammingPasswordDigits - 1; i >= 0; --i) {
        SetFlashItem(kFlashProgrammingPasswordDigits[i], image, 0, 0, value % 16);
        value /= 16;
    }
}

void StoreProgrammingPasswordEnable(Byte* image, int value)
{
    // A negative value means no choice was made; the flag and the clone setting both stay as they
    // are.
    if (value < 0)
        return;
    // Must be read before the flag is written, or the switch from Disable to Enable could not be
    // seen below.
    const int old = GetProgrammingPasswordEnable(image);
    SetProgrammingPasswordEnable(image, value);
    // Only the change itself turns cloning off. Saving with the password already on leaves a later
    // clone choice alone, and switching the password off does not turn cloning back on.
    if (old == kPasswordDisabled && value == kPasswordEnabled)
        SetRadioToRadioClone(image, kPasswordSettingsRadioToRadioCloneDisable);
}
