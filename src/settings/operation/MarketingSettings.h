#pragma once
// The Marketing page's data without a window: the serial number (head digit, letter, byte and word, kept
// twice), the custom type code (256 function flags as 64 hexadecimal digits) and the BCD stamps of the
// programming software that last wrote the radio.

#include "image/OptionTable.h"
#include "image/RadioImage.h"
#include "image/Restriction.h"
#include "image/RuleGate.h"

#include <array>
#include <optional>
#include <string>

enum MarketingControls : int {
    kIdcSerialNumberLabel = 2001,
    kIdcCustomCodeLabel = 2002,
    kIdcProgrammedDateLabel = 2003,
    kIdcProgrammedVersionLabel = 2004,
    kIdcSerialWriteCheckLabel = 2005,
    kIdcSerialWriteCheck = 2201,
    kIdcSerialNumber = 2301,
    kIdcCustomCode1 = 2302, // eight edits, 2302-2309, eight digits each
    kIdcCustomCode8 = 2309,
    kIdcProgrammedDate = 2310,
    kIdcProgrammedVersion = 2311,
    kIdcSerialPrefix = 2312,
    kIdcCustomCodeEdit = 2401,
};

constexpr int kMarketingFormId = 369;
constexpr const char* kMarketingSection = "Marketing";
constexpr int kCustomCodeDigitCount = 64;
constexpr int kCustomCodeEditCount = 8;
constexpr int kCustomCodeDigitsPerEdit = 8;

// A custom type code edit holds a character that is not a hexadecimal digit.
constexpr int kStringCustomCodeInvalid = 34161;
// A changed serial number cannot be stored.
constexpr int kStringSerialNumberInvalid = 34162;

using CustomCodeDigits = std::array<Byte, kCustomCodeDigitCount>;

extern ST_DISPDATA MarketingSerialPrefixOptions[];
extern const RestrictionEntry MarketingRestrictionTable[];

// BCD of up to eight decimal digits, least significant digit in the lowest nibble. IsBcd: no nibble above 9.
int BcdToInt(unsigned value);
unsigned IntToBcd(int value);
bool IsBcd(unsigned value);

// The serial number as shown: head digit, letter (B-N, Q-S), byte and word, eight characters.
std::string SerialNumberText(const Byte* image);
// The text of the hardware's serial prefix, empty when the serial has none or the table lacks it.
std::string SerialPrefixText(const Byte* image);
// Whether the text is a serial number that can be stored: eight characters, BCD digits, a known letter.
bool IsStorableSerialNumber(const std::string& text);
// Stores a storable serial number in the flash items and the EEPROM copy; false (nothing written) otherwise.
bool StoreSerialNumber(Byte* image, const std::string& text);

CustomCodeDigits ReadCustomCode(const Byte* image);
void StoreCustomCode(Byte* image, const CustomCodeDigits& digits);
// An edit's eight digits, left-padded with zeros; nothing when it holds a non-hexadecimal character.
std::optional<std::array<Byte, kCustomCodeDigitsPerEdit>> ParseCustomCodeEdit(const std::string& text);
std::string CustomCodeEditText(const CustomCodeDigits& digits, int edit);

std::string ProgrammedDateText(const Byte* image);
std::string ProgrammedVersionText(const Byte* image);
// Stores a version text read whole as a decimal number in hundredths; false (nothing written) otherwise,
// and for a value the two BCD bytes cannot hold.
bool StoreProgrammedVersion(Byte* image, const std::string& text);

// What the rules decide: the serial number follows the Serial Write Check box, the code edits and the
// Edit button stay disabled where the rule decides them, the Serial Write Check shows only in the
// serial-number mode.
std::vector<RuleGate> MarketingRuleGates();

// The serial number stays editable (the Serial Write Check box decides); the code edits follow the Edit
// button, usable only at Manufacture; the Serial Write Check shows only in the serial-number mode.
class CMarketingDlg_Restraction : public CRestraction {
public:
    explicit CMarketingDlg_Restraction(DialogWindow* dialog) : CRestraction(dialog) {}
    void ApplyEnableRule(int controlId) override;
    int ApplyShowRule(int controlId) override;
};
