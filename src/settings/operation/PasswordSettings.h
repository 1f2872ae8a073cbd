#pragma once
// The Password pages' controls, tables and rules, without a window: the power-on password (six keys the
// model has) and the programming password (six hexadecimal digits the programming software must present).
// The digits are secret: nothing here logs them, and a print shows them masked.

#include "frame/SettingsFrame.h"
#include "image/FieldRefusal.h"
#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"

#include <optional>
#include <span>
#include <string>

enum PasswordControls : int {
    kIdcPasswordEnable = 2101, // both pages
    kIdcPasswordKey1 = 2102,   // page 1, keys 1-6 at 2102-2107
    kIdcPasswordKey6 = 2107,
    kIdcProgrammingPassword = 2302, // page 2
    kIdcPasswordEnableLabel = 2001,
    kIdcPasswordKey1Label = 2002, // labels of the keys at 2002-2007
    kIdcProgrammingPasswordLabel = 2002,
};

constexpr int kPasswordFormId = 360;
constexpr int kPasswordPage1FormId = 361;
constexpr int kPasswordPage2FormId = 362;
constexpr const char* kPasswordSection = "Password";
constexpr int kPasswordKeyCount = 6;
constexpr int kProgrammingPasswordDigits = 6;

constexpr int kPasswordEnabled = 0;
constexpr int kPasswordDisabled = 1;

// "The "Programming Password" is required when ..." (switching the programming password on)
constexpr int kStringProgrammingPasswordWarning = 32921;
// "Programming password have been set to " (followed by the six digits)
constexpr int kStringProgrammingPasswordSet = 32922;
// The programming password must be exactly six hexadecimal digits while it is enabled.
constexpr int kStringProgrammingPasswordInvalid = 34160;

extern ST_DISPDATA PowerOnPasswordEnableOptions[];
extern ST_DISPDATA ProgrammingPasswordEnableOptions[];
// The key lists of the six key combos, filled from the model's key table when the page loads.
extern ST_DISPDATA PasswordKeyOptions[kPasswordKeyCount][21];

// The keys of the radio's model: the mobile's panel keys, or the portable's keys for its keypad type.
std::span<const ST_DISPDATA> PasswordKeyTable(const Byte* image);
// Copies the model's key table into the six key lists.
void BuildPasswordKeyLists(const Byte* image);

std::span<const ControlBinding> PasswordPage1Bindings();
std::span<const ControlBinding> PasswordPage2Bindings();
extern const RestrictionEntry PasswordPage1RestrictionTable[];
extern const RestrictionEntry PasswordPage2RestrictionTable[];
extern const EditFieldDescriptor PasswordPage2EditTable[1];

// The stored digits as the edit shows them: six upper-case hexadecimal characters, leading zeros kept.
std::string ProgrammingPasswordText(const Byte* image);
// The value of a text of exactly six hexadecimal digits; nothing for any other text.
std::optional<int> ParseProgrammingPassword(const std::string& text);
// OK refuses a programming password ParseProgrammingPassword refuses, while its field is enabled and the
// password is switched on.
FieldRefusals PasswordPage2Refusals();
// Stores the six digits of the value, digit 1 in the high nibble of the first byte.
void StoreProgrammingPassword(Byte* image, int value);
// Stores the enable flag; switching the password on turns Radio to Radio Clone off, since a clone would
// copy the data past the password.
void StoreProgrammingPasswordEnable(Byte* image, int value);
