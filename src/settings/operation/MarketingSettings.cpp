/*
 * Converts the serial number, the custom code and the programming stamps between their packed form
 * in the radio image and the page's text, and decides which of the page's controls can be used.
 * The functions that store a text check all of it before their first write, so a refused text
 * leaves the image as it was. A custom code passes through ParseCustomCodeEdit for each edit and
 * reaches the image only once StoreCustomCode is given all 64 digits. MarketingRuleGates puts the
 * behaviour of the restriction class into words, so a change to one calls for the same change in
 * the other.
 */
#include "settings/operation/MarketingSettings.h"

#include "core/DialogControls.h"
#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "share/DecimalText.h"

#include <cstdio>

namespace {

// The 64 digits take half a byte each, so the code fills 32 bytes from this offset.
constexpr int kCustomCodeOffset = 0x80;
constexpr int kStartModeSerialNumber = 3;
constexpr int kSerialLength = 8;
constexpr int kLettersBeforeGap = 13; // codes 0-12 are "B" to "N"; "O" and "P" are not used
// 99.99 in hundredths: two decimal digits for the major part and two for the minor part.
constexpr int kMaxHundredths = 9999;

// Codes per radio type x access level (normal, Engineer, Manufacture); the same for every radio type.
constexpr std::uint8_t kReadOnlyAtNormal[] = {1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2, 2, 1, 2, 2};
constexpr std::uint8_t kAlwaysReadOnly[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::uint8_t kSerialModeOnly[] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// Three entries make up one radio type, so the 0 falls on Manufacture for all five types.
constexpr std::uint8_t kManufactureEdits[] = {2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 0, 2, 2, 0};
constexpr std::uint8_t kEditButton[] = {4, 2, 0, 4, 2, 0, 4, 2, 0, 4, 2, 0, 4, 2, 0};

// Codes run on without a hole while the letters skip two places: 12 gives 'N', and 13 gives 'B' +
// 15, which is 'Q'.
char LetterOfCode(int code)
{
    return static_cast<char>(code < kLettersBeforeGap ? 'B' + code : 'B' + code + 2);
}

// Inverse of LetterOfCode. 'O', 'P', lower case letters and anything past 'S' give -1, which makes
// the serial number unstorable.
int CodeOfLetter(char letter)
{
    if (letter >= 'B' && letter <= 'N')
        return letter - 'B';
    if (letter >= 'Q' && letter <= 'S')
        return letter - 'B' - 2;
    return -1;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Empty text gives nothing rather than 0. Length is not checked, and more than eight digits would
// push the first ones out of the value; the callers here pass four characters at most.
std::optional<unsigned> ParseHex(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

} // namespace

// Keyed by the hardware code without its lowest 12 bits, as SerialPrefixText computes it:
// 0x10931ABC is looked up as 0x10931.
ST_DISPDATA MarketingSerialPrefixOptions[] = {
    {0x10931, "4G", {}}, {0x10932, "4H", {}}, {0x10941, "1Q", {}}, {0x10942, "1R", {}},
    {0x10951, "1S", {}}, {0x10952, "1T", {}}, {-1, {}, {}},
};

const RestrictionEntry MarketingRestrictionTable[] = {
    {kIdcSerialNumberLabel, 0, kReadOnlyAtNormal},
    {kIdcSerialPrefix, 1, kAlwaysReadOnly},
    {kIdcSerialNumber, 1, kReadOnlyAtNormal},
    {kIdcSerialWriteCheckLabel, 1, kSerialModeOnly},
    {kIdcSerialWriteCheck, 1, kSerialModeOnly},
    {kIdcCustomCodeLabel, 0, kManufactureEdits},
    {2302, 1, kManufactureEdits},
    {2303, 1, kManufactureEdits},
    {2304, 1, kManufactureEdits},
    {2305, 1, kManufactureEdits},
    {2306, 1, kManufactureEdits},
    {2307, 1, kManufactureEdits},
    {2308, 1, kManufactureEdits},
    {2309, 1, kManufactureEdits},
    {kIdcCustomCodeEdit, 1, kEditButton},
    {kIdcProgrammedDateLabel, 0, kAlwaysReadOnly},
    {kIdcProgrammedDate, 1, kAlwaysReadOnly},
    {kIdcProgrammedVersionLabel, 0, kAlwaysReadOnly},
    {kIdcProgrammedVersion, 1, kAlwaysReadOnly},
    {kRestrictionTableEnd, 0, nullptr},
};

// Reads from the highest nibble down, so 0x240315 becomes 240315. A nibble above 9 is not refused
// but carries over: 0x1A gives 1 * 10 + 10 = 20. Use IsBcd first where that matters.
int BcdToInt(unsigned value)
{
    int result = 0;
    for (int i = 7; i >= 0; --i)
        result = result * 10 + static_cast<int>((value >> (4 * i)) & 0xF);
    return result;
}

// Places the lowest digit first: 25 becomes 0x25. Zero and negative values give 0, and digits
// beyond the eighth are dropped.
unsigned IntToBcd(int value)
{
    unsigned result = 0;
    for (int i = 0; i < 8 && value > 0; ++i, value /= 10)
        result |= static_cast<unsigned>(value % 10) << (4 * i);
    return result;
}

bool IsBcd(unsigned value)
{
    for (int i = 0; i < 8; ++i)
        if (((value >> (4 * i)) & 0xF) > 9)
            return false;
    return true;
}

// The numeric parts are BCD, so printing them in hexadecimal shows their decimal digits. Head 1,
// letter code 13, byte 0x23 and word 0x0456 give "1Q230456". The zero padding keeps each part at
// the position where StoreSerialNumber cuts it out.
std::string SerialNumberText(const Byte* image)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X%c%02X%04X", static_cast<unsigned>(GetSerialNumberHead(image)),
                  LetterOfCode(GetSerialNumberLetter(image)),
                  static_cast<unsigned>(GetSerialNumberByte(image)),
                  static_cast<unsigned>(GetSerialNumberWord(image)));
    return text;
}

std::string SerialPrefixText(const Byte* image)
{
    const int letter = GetSerialNumberLetter(image);
    // Only letter codes from 13 up, or code 0 together with a zero byte, go on to the table
    // lookup.
    if (letter < kLettersBeforeGap && !(letter == 0 && GetSerialNumberByte(image) != 0))
        return {};
    // The cast comes before the shift so that a code with its top bit set is not sign-extended.
    const int code = static_cast<int>(static_cast<unsigned>(GetHardwareCode(image)) >> 12);
    return GetOptionTextOrEmpty(MarketingSerialPrefixOptions, code);
}

bool IsStorableSerialNumber(const std::string& text)
{
    // The length test has to come first: substr throws when its start lies past the end of the
    // text.
    if (text.size() != kSerialLength)
        return false;
    const auto head = ParseHex(text.substr(0, 1));
    const auto byte = ParseHex(text.substr(2, 2));
    const auto word = ParseHex(text.substr(4, 4));
    // ParseHex lets A to F through and IsBcd then rejects them, so "1Q23045A" fails on its word.
    return head && byte && word && IsBcd(*head) && IsBcd(*byte) && IsBcd(*word) && CodeOfLetter(text[1]) >= 0;
}

bool StoreSerialNumber(Byte* image, const std::string& text)
{
    if (!IsStorableSerialNumber(text))
        return false;
    // The parts are kept as BCD and not converted to binary: "23" is stored as 0x23. Reading the
    // optionals without a test relies on the check above.
    const int head = static_cast<int>(*ParseHex(text.substr(0, 1)));
    const int letter = CodeOfLetter(text[1]);
    const int byte = static_cast<int>(*ParseHex(text.substr(2, 2)));
    const int word = static_cast<int>(*ParseHex(text.substr(4, 4)));
    // Both copies get the same four values; a part added to one set must be added to the other, or
    // the copies drift apart.
    SetEepromItem(kEepromSerialHead, image, 0, 0, head);
    SetEepromItem(kEepromSerialLetter, image, 0, 0, letter);
    SetEepromItem(kEepromSerialByte, image, 0, 0, byte);
    SetEepromItem(kEepromSerialWord, image, 0, 0, word);
    SetSerialNumberHead(image, head);
    SetSerialNumberLetter(image, letter);
    SetSerialNumberByte(image, byte);
    SetSerialNumberWord(image, word);
    return true;
}

CustomCodeDigits ReadCustomCode(const Byte* image)
{
    CustomCodeDigits digits{};
    const Byte* bytes = image + FlashOffset(kFlashPage1, kCustomCodeOffset);
    // Even digits sit in the low nibble and odd digits in the high one, so a byte 0x21 reads as 1,
    // then 2.
    for (int k = 0; k < kCustomCodeDigitCount; ++k)
        digits[k] = static_cast<Byte>(k % 2 == 0 ? bytes[k / 2] & 0x0F : bytes[k / 2] >> 4);
    return digits;
}

void StoreCustomCode(Byte* image, const CustomCodeDigits& digits)
{
    Byte* bytes = image + FlashOffset(kFlashPage1, kCustomCodeOffset);
    // Digits go in pairs so that each byte is rewritten whole; this needs an even digit count.
    for (int k = 0; k < kCustomCodeDigitCount; k += 2)
        bytes[k / 2] = static_cast<Byte>((digits[k] & 0x0F) | (digits[k + 1] & 0x0F) << 4);
}

std::optional<std::array<Byte, kCustomCodeDigitsPerEdit>> ParseCustomCodeEdit(const std::string& text)
{
    // Must precede the padding, where the unsigned subtraction would wrap for a longer text. An
    // empty edit passes and becomes eight zeros; "1F" becomes "0000001F".
    if (text.size() > kCustomCodeDigitsPerEdit)
        return std::nullopt;
    const std::string padded = std::string(kCustomCodeDigitsPerEdit - text.size(), '0') + text;
    std::array<Byte, kCustomCodeDigitsPerEdit> digits{};
    for (int j = 0; j < kCustomCodeDigitsPerEdit; ++j) {
        const int value = HexDigitValue(padded[j]);
        if (value < 0)
            return std::nullopt;
        digits[j] = static_cast<Byte>(value);
    }
    return digits;
}

// The edit is counted from 0, so edit 2 shows digits 16 to 23.
std::string CustomCodeEditText(const CustomCodeDigits& digits, int edit)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (int j = 0; j < kCustomCodeDigitsPerEdit; ++j)
        text += kHex[digits[edit * kCustomCodeDigitsPerEdit + j] & 0x0F];
    return text;
}

std::string ProgrammedDateText(const Byte* image)
{
    const int n = BcdToInt(static_cast<unsigned>(GetFlashItem(0, kFlashProgrammedDate, image, 0)));
    char text[32];
    // The stamp is read as yymmdd: 240315 splits into 24, 3 and 15 and shows "2024/03/15".
    std::snprintf(text, sizeof text, "20%02d/%02d/%02d", n / 10000, n / 100 % 100, n % 100);
    return text;
}

std::string ProgrammedVersionText(const Byte* image)
{
    const int major =
        BcdToInt(static_cast<unsigned>(GetFlashItem(0, kFlashProgrammedVersionMajor, image, 0)));
    const int minor =
        BcdToInt(static_cast<unsigned>(GetFlashItem(0, kFlashProgrammedVersionMinor, image, 0)));
    char text[32];
    // Major 1 and minor 5 make 105 hundredths, shown as "1.05" and not "1.5".
    std::snprintf(text, sizeof text, "%.2f", (major * 100 + minor) / 100.0);
    return text;
}

bool StoreProgrammedVersion(Byte* image, const std::string& text)
{
    const std::optional<std::int64_t> hundredths = ParseDecimal(text, 2);
    if (!hundredths || *hundredths > kMaxHundredths)
        return false;
    // "1.25" arrives as 125 and is stored as major 0x01 and minor 0x25.
    SetFlashItem(kFlashProgrammedVersionMajor, image, 0, 0,
                 static_cast<int>(IntToBcd(static_cast<int>(*hundredths / 100))));
    SetFlashItem(kFlashProgrammedVersionMinor, image, 0, 0,
                 static_cast<int>(IntToBcd(static_cast<int>(*hundredths % 100))));
    return true;
}

std::vector<RuleGate> MarketingRuleGates()
{
    std::vector<RuleGate> gates = {
        {kIdcSerialNumber, GateKind::When, "while Serial Write Check is ticked"},
        {kIdcCustomCodeEdit, GateKind::Never},
    };
    // Relies on the eight edit ids being consecutive.
    for (int edit = kIdcCustomCode1; edit <= kIdcCustomCode8; ++edit)
        gates.push_back({edit, GateKind::Never});
    AddGates(gates, {kIdcSerialWriteCheckLabel, kIdcSerialWriteCheck}, GateKind::When,
             "when RD482 was started in the serial-number mode");
    return gates;
}

// Leaves the serial number's state untouched and disables any other control it is asked about.
// Without a dialog or the control it does nothing.
void CMarketingDlg_Restraction::ApplyEnableRule(int controlId)
{
    if (controlId == kIdcSerialNumber)
        return;
    // The code edits are editable only where the Edit button is, at Manufacture, whose code 0 never asks.
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr)
        control->EnableWindow(false);
}

// Controls outside the Serial Write Check pair get 1 and are not touched. For the pair the answer
// depends on the start mode alone, so it is the same when there is no dialog to update.
int CMarketingDlg_Restraction::ApplyShowRule(int controlId)
{
    if (controlId != kIdcSerialWriteCheckLabel && controlId != kIdcSerialWriteCheck)
        return 1;
    const bool shown = g_startMode == kStartModeSerialNumber;
    if (ControlWindow* control = m_pDialog != nullptr ? m_pDialog->GetDlgItem(controlId) : nullptr) {
        control->EnableWindow(shown);
        control->ShowWindow(shown);
    }
    return shown ? 1 : 0;
}
