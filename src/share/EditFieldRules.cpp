#include "share/EditFieldRules.h"

#include "core/NVTagString.h"
#include "core/TagCharRule.h"
#include "share/CodePage.h"
#include "share/DecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// --- Characters ---------------------------------------------------------------------------------------

bool EditFieldRulesIsDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

bool IsHexDigit(char32_t ch)
{
    return EditFieldRulesIsDigit(ch) || (ch >= U'a' && ch <= U'f') || (ch >= U'A' && ch <= U'F');
}

char32_t ToUpperAscii(char32_t ch)
{
    return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
}

bool IsOneOf(char32_t ch, std::string_view set)
{
    return ch < 128 && ch != 0 && set.find(static_cast<char>(ch)) != std::string_view::npos;
}

EditCharResult Accept(bool accepted)
{
    return {accepted ? EditCharAction::Insert : EditCharAction::Reject, {}, 0};
}

// The character as UTF-8, for the tag rule's code page conversion.
std::string Utf8Of(char32_t ch)
{
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Number of characters of a UTF-8 text.
int CharCount(std::string_view text)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

// The first character of a well-formed UTF-8 text; 0 for an empty text.
char32_t FirstCodePoint(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t ch = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int at = 1; at < length && at < static_cast<int>(text.size()); ++at)
        ch = (ch << 6) | (static_cast<unsigned char>(text[static_cast<std::size_t>(at)]) & 0x3F);
    return ch;
}

// The characters of a UTF-8 text, each with its continuation bytes.
std::vector<std::string_view> Utf8Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        while (end < text.size() && IsUtf8Continuation(text[end]))
            ++end;
        characters.push_back(text.substr(at, end - at));
        at = end;
    }
    return characters;
}

// What a broken UTF-8 sequence counts as: a character no tag holds.
constexpr char32_t kBrokenUtf8Character = 0xFFFD;

// Whether the tag rule takes one character given as UTF-8; a broken sequence converts to '?' and is refused.
bool AcceptsTagCharUtf8(std::string_view character)
{
    const std::string display = TagTextFromUtf8(character);
    if (display.size() != 1 || (display[0] == '?' && character != "?"))
        return false;
    const auto code = static_cast<TagChar>(static_cast<unsigned char>(display[0]));
    return g_activeTagCharRule->IsValidChar(code) && g_activeTagCharRule->NormalizeChar(code) != 0;
}

// Key codes below it are control keys, never characters of a tag cell.
constexpr int kFirstTypedTagKey = 0x20;

// --- Filters of the subclasses ------------------------------------------------------------------------

bool AcceptsDoubleChar(char32_t ch)
{
    return EditFieldRulesIsDigit(ch) || ch == U'.' || ch == U',';
}

bool AcceptsFrequencyChar(const EditCharState& state, char32_t ch)
{
    return AcceptsDoubleChar(ch) || (ch == U'-' && state.allowNegative);
}

bool AcceptsDtmfChar(char32_t ch)
{
    return EditFieldRulesIsDigit(ch) || (ToUpperAscii(ch) >= U'A' && ToUpperAscii(ch) <= U'D') ||
           ch == U'*' || ch == U'#';
}

bool AcceptsSerialNumberChar(const EditCharState& state, char32_t ch)
{
    if (ch >= 128)
        return false;
    const char32_t upper = ToUpperAscii(ch);
    // The second character is the letter of the serial number; "O" and "P" would read as digits.
    if (state.selectionStart == 1)
        return (upper >= U'B' && upper <= U'N') || (upper >= U'Q' && upper <= U'S');
    return EditFieldRulesIsDigit(upper) || (upper == U'-' && state.allowNegative);
}

EditCharResult TranslateSubAudioChar(const EditCharState& state, char32_t ch)
{
    if (ch >= 128)
        return Accept(false);
    const char32_t upper = ToUpperAscii(ch);
    const int caret = state.selectionStart;
    if (caret < 2) {
        // The kind letter replaces the whole field with its prefix; the digits follow it.
        if (upper != U'C' && upper != U'D')
            return Accept(false);
        return {EditCharAction::ReplaceText, upper == U'C' ? "C-" : "D-", 2, true};
    }
    const bool dcs = !state.text.empty() && ToUpperAscii(static_cast<unsigned char>(state.text[0])) == U'D';
    if (dcs) {
        const std::string_view set = state.dcsWithoutB ? "01234567NI" : "01234567NIB";
        if (CharCount(state.text) - caret >= 6)
            return Accept(false);
        if (caret <= 4)
            return Accept(IsOneOf(upper, set) && EditFieldRulesIsDigit(upper));
        return Accept(IsOneOf(upper, set));
    }
    if (caret == 2 || caret == 6)
        return Accept(EditFieldRulesIsDigit(upper));
    return Accept(EditFieldRulesIsDigit(upper) || upper == U'.');
}

bool AcceptsMdc1200IdChar(char32_t ch)
{
    // "F" is the radio's filler digit of an unused ID.
    return IsHexDigit(ch) && ToUpperAscii(ch) != U'F';
}

// Control characters, hexadecimal digits and the "P" (pause) of a page code.
bool AcceptsPageChar(char32_t ch)
{
    return ch < 128 && (ch < 32 || ch == 127 || IsHexDigit(ch) || ToUpperAscii(ch) == U'P');
}

// --- Numbers in the C locale --------------------------------------------------------------------------

locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

struct ReadNumber {
    double value;
    bool trailing; // the text is no number alone (nothing read, or more after it)
};

// The display formats pad numbers with blanks ("%5.1f"); the padding is no part of the number.
std::string_view WithoutBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Decimal numbers are plain decimal text ("," or "." as the point); an exponent, "inf" or a hexadecimal
// form is no number.
ReadNumber ReadDecimal(const std::string& text, int decimals)
{
    const std::optional<std::int64_t> units =
        ParseDecimal(WithoutBlanks(text), decimals, DecimalSign::Allowed);
    return {units ? static_cast<double>(*units) / std::pow(10.0, decimals) : 0.0, !units};
}

ReadNumber ReadDouble(const std::string& text)
{
    return ReadDecimal(text, 6);
}

// Hexadecimal digits only: no sign and no "0x".
ReadNumber ReadHex(const std::string& text)
{
    const std::string_view digits = WithoutBlanks(text);
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    const bool whole = !digits.empty() && error == std::errc() && end == digits.data() + digits.size();
    return {whole ? static_cast<double>(value) : 0.0, !whole};
}

bool HasNoRange(const EditFieldDescriptor& d)
{
    return d.minValue == 0 && d.maxValue == 0;
}

// A limit as the "%d" of an integer: truncated towards zero, held inside the integer range.
std::string FormatLimit(double limit)
{
    const double held =
        std::clamp(std::trunc(limit), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    return std::to_string(static_cast<int>(held));
}

std::string FormatHex(double value, int maxLength)
{
    const int width = maxLength >= 2 && maxLength <= 8 ? maxLength : (maxLength > 8 ? 2 : 0);
    const double held = std::clamp(value, 0.0, 4294967295.0);
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%0*llX", width, static_cast<unsigned long long>(held));
    return buffer.data();
}

// A printf format of exactly one double conversion: flags, width, precision and one of f, e, g, a.
bool IsSingleDoubleFormat(const std::string& format)
{
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j]) != nullptr)
            ++j;
        while (j < format.size() && EditFieldRulesIsDigit(static_cast<unsigned char>(format[j])))
            ++j;
        if (j < format.size() && format[j] == '.')
            ++j;
        while (j < format.size() && EditFieldRulesIsDigit(static_cast<unsigned char>(format[j])))
            ++j;
        if (j < format.size() && format[j] == 'l')
            ++j;
        if (j >= format.size() || std::strchr("fFeEgGaA", format[j]) == nullptr)
            return false;
        ++conversions;
        i = j;
    }
    return conversions == 1;
}

// Decimal integer check of the other modes: an unreadable text becomes the minimum, a value outside the
// range the nearer limit; a value in range is left as typed.
ClampResult ClampDecimal(const EditFieldDescriptor& d, const std::string& text)
{
    const ReadNumber read = ReadDecimal(text, 0);
    if (read.trailing || read.value < d.minValue)
        return {FormatLimit(d.minValue), false};
    if (read.value > d.maxValue)
        return {FormatLimit(d.maxValue), false};
    return {text, true};
}

ClampResult ClampHex(const EditFieldDescriptor& d, const std::string& text)
{
    const ReadNumber read = ReadHex(text);
    double value = read.value;
    if (read.trailing || value < d.minValue)
        value = d.minValue;
    else if (value > d.maxValue)
        value = d.maxValue;
    return {FormatHex(value, d.maxLength), false};
}

} // namespace

bool AcceptsTagChar(char32_t ch)
{
    return AcceptsTagCharUtf8(Utf8Of(ch));
}

int FilterTagKey(int key)
{
    if (key < kFirstTypedTagKey)
        return 0;
    if (!AcceptsTagChar(static_cast<char32_t>(key)))
        return ' ';
    const std::string display = TagTextFromUtf8(Utf8Of(static_cast<char32_t>(key)));
    return static_cast<int>(FirstCodePoint(TagTextToUtf8(NormalizeTagText(display))));
}

std::string TypedTagText(std::string_view text)
{
    std::string typed;
    for (const std::string_view character : Utf8Characters(text)) {
        const char32_t code = FirstCodePoint(character);
        const int key =
            FilterTagKey(static_cast<int>(Utf8Of(code) == character ? code : kBrokenUtf8Character));
        if (key != 0)
            typed += Utf8Of(static_cast<char32_t>(key));
    }
    return typed;
}

EditClass EditClassForMode(int mode)
{
    switch (mode) {
    case kEditModeFrequency:
        return EditClass::Frequency;
    case kEditModeDouble:
        return EditClass::Double;
    case kEditModeDtmf:
        return EditClass::Dtmf;
    case kEditModeSubAudio:
        return EditClass::SubAudio;
    case kEditModeFirmwareVersion:
        return EditClass::FirmwareVersion;
    case kEditModeTag:
        return EditClass::NVTag;
    case kEditModeSerialNumber:
        return EditClass::SerialNumber;
    case kEditModeMdc1200Id:
        return EditClass::Mdc1200Id;
    default:
        return EditClass::Base;
    }
}

EditCharResult TranslateEditChar(EditClass editClass, int mode, const EditCharState& state, char32_t ch)
{
    switch (editClass) {
    case EditClass::Double:
        return Accept(mode != kEditModeDouble || AcceptsDoubleChar(ch));
    case EditClass::Frequency:
        return Accept(mode != kEditModeFrequency || AcceptsFrequencyChar(state, ch));
    case EditClass::Dtmf:
        return Accept(mode != kEditModeDtmf || AcceptsDtmfChar(ch));
    case EditClass::FirmwareVersion:
        return Accept(mode != kEditModeFirmwareVersion || IsOneOf(ch, "0123456789."));
    case EditClass::SerialNumber:
        return Accept(mode != kEditModeSerialNumber || AcceptsSerialNumberChar(state, ch));
    case EditClass::SubAudio:
        return mode == kEditModeSubAudio ? TranslateSubAudioChar(state, ch) : Accept(true);
    case EditClass::NVTag:
        return Accept(mode != kEditModeTag || AcceptsTagChar(ch));
    case EditClass::Mdc1200Id:
        return Accept(AcceptsMdc1200IdChar(ch));
    case EditClass::Base:
    case EditClass::Page:
        break;
    }
    return Accept(true);
}

bool IsBaseFilteredMode(int mode)
{
    return mode >= kEditModeText && mode <= kEditModeAscii;
}

bool BaseModeAcceptsChar(int mode, bool allowNegative, char32_t ch)
{
    switch (mode) {
    case kEditModeDecimal:
        return EditFieldRulesIsDigit(ch) || (ch == U'-' && allowNegative);
    case kEditModeHex:
        return IsHexDigit(ch);
    case kEditModeAscii:
        return ch < 128;
    default:
        return true;
    }
}

namespace {

int TagByteLength(const std::string& text)
{
    return NVTagString::FromText(TagTextFromUtf8(text)).GetLength();
}

// A tag field stands full from the start: the radio holds a tag at its whole width, the name padded with
// blanks, and the field shows it so. The blanks after the name hold nothing, so a typed character takes the
// place of one of them, however the field was reached: it goes in at the caret within the name, and right
// after the name from anywhere in the padding. The padding comes back as the field is left. A name that
// fills the tag takes nothing more.
EditCharResult TypedIntoFullTag(const EditFieldDescriptor& descriptor, const EditCharState& state,
                                char32_t ch)
{
    const std::vector<std::string_view> shown = Utf8Characters(state.text);
    const std::size_t nameLength = Utf8Characters(TagName(state.text)).size();
    if (nameLength == shown.size())
        return Accept(false);
    const EditCharResult typed = TranslateEditChar(EditClass::NVTag, descriptor.mode, state, ch);
    if (typed.action != EditCharAction::Insert)
        return typed;
    const std::size_t caret =
        std::min(static_cast<std::size_t>(std::max(state.selectionStart, 0)), nameLength);
    std::string text;
    for (std::size_t at = 0; at < nameLength; ++at) {
        if (at == caret)
            text += Utf8Of(ch);
        text += shown[at];
    }
    if (caret == nameLength)
        text += Utf8Of(ch);
    if (TagByteLength(text) > descriptor.maxLength)
        return Accept(false);
    return {EditCharAction::ReplaceText, text, static_cast<int>(caret) + 1};
}

} // namespace

std::string_view TagName(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

bool IsTagFieldFull(const std::string& text, int maxLength)
{
    return TagByteLength(text) >= maxLength;
}

char32_t TypedEditChar(const EditFieldDescriptor& descriptor, char32_t ch)
{
    return descriptor.upperCase ? ToUpperAscii(ch) : ch;
}

EditCharResult FilterEditChar(EditClass editClass, const EditFieldDescriptor& descriptor,
                              const EditCharState& state, char32_t ch)
{
    if (editClass == EditClass::Page)
        return Accept(AcceptsPageChar(ch));
    if (ch == kCharBackspace || state.controlHeld)
        return Accept(true);
    if (ch == kCharTab)
        return Accept(false);
    if (editClass == EditClass::NVTag && !state.hasSelection &&
        IsTagFieldFull(state.text, descriptor.maxLength))
        return TypedIntoFullTag(descriptor, state, ch);
    if (IsBaseFilteredMode(descriptor.mode))
        return Accept(BaseModeAcceptsChar(descriptor.mode, state.allowNegative, ch));
    return TranslateEditChar(editClass, descriptor.mode, state, ch);
}

ClampResult ClampEditValue(const EditFieldDescriptor& descriptor, const std::string& text)
{
    if (HasNoRange(descriptor) || text.empty())
        return {text, true};
    return descriptor.mode == kEditModeHex ? ClampHex(descriptor, text) : ClampDecimal(descriptor, text);
}

ClampResult ClampDoubleValue(const EditFieldDescriptor& descriptor, const std::string& format,
                             const std::string& text)
{
    if (HasNoRange(descriptor) || text.empty())
        return {text, true};
    if (descriptor.mode != kEditModeDouble)
        return {ClampEditValue(descriptor, text).text, false};
    const ReadNumber read = ReadDouble(text);
    double value = read.value;
    if (read.trailing || value < descriptor.minValue)
        value = descriptor.minValue;
    else if (value > descriptor.maxValue)
        value = descriptor.maxValue;
    return {FormatEditDouble(format, value), false};
}

ClampResult ClampFrequencyValue(const EditFieldDescriptor& descriptor, const std::string& format,
                                const std::string& text)
{
    if (HasNoRange(descriptor) || text.empty())
        return {text, true};
    if (descriptor.mode != kEditModeFrequency)
        return ClampDecimal(descriptor, text);
    const ReadNumber read = ReadDouble(text);
    if (read.trailing || read.value < descriptor.minValue)
        return {FormatEditDouble(format, descriptor.minValue), false};
    if (read.value > descriptor.maxValue)
        return {FormatEditDouble(format, descriptor.maxValue), false};
    return {text, true};
}

ClampResult ClampFirmwareVersionValue(const EditFieldDescriptor& descriptor, const std::string& text)
{
    if (descriptor.mode != kEditModeFirmwareVersion)
        return {ClampEditValue(descriptor, text).text, false};
    if (text.empty())
        return {text, true};
    std::array<long, 4> parts{};
    const char* cursor = text.c_str();
    for (long& part : parts) {
        char* end = nullptr;
        part = std::clamp(std::strtol(cursor, &end, 10), 0L, 99L);
        cursor = end;
        if (*cursor == '\0')
            break;
        ++cursor; // the separator, whatever it is
    }
    std::array<char, 32> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%ld.%02ld.%02ld.%02ld", parts[0], parts[1], parts[2],
                  parts[3]);
    return {buffer.data(), false};
}

std::string FrequencyFocusOutText(const std::string& format, const std::string& text)
{
    constexpr int kDecimals = 5;
    constexpr std::int64_t kMaxUnits = 99999999; // 999.99999
    const std::optional<std::int64_t> read =
        ParseDecimal(WithoutBlanks(text), kDecimals, DecimalSign::Allowed);
    if (!read)
        return FormatEditDouble(format, 0.0);
    const std::int64_t units = std::min(*read < 0 ? -*read : *read, kMaxUnits);
    const double magnitude = static_cast<double>(units) / 100000.0;
    // No "-0.00000" for a negative value that rounds to nothing.
    return FormatEditDouble(format, *read < 0 ? -magnitude : magnitude);
}

std::string Mdc1200IdFocusOutText(const EditFieldDescriptor& descriptor, const std::string& text)
{
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return static_cast<char>(ToUpperAscii(static_cast<unsigned char>(c))); });
    if (upper.find('F') != std::string::npos)
        upper = "0";
    EditFieldDescriptor hex = descriptor;
    hex.mode = kEditModeHex;
    return ClampEditValue(hex, upper).text;
}

std::string TagFocusOutText(int maxLength, const std::string& text)
{
    return TagTextToUtf8(NVTagString::FromText(TagTextFromUtf8(text), maxLength).GetText());
}

std::string PadWithZeros(const std::string& text, int limit)
{
    const int missing = limit - CharCount(text);
    return missing > 0 ? std::string(static_cast<std::size_t>(missing), '0') + text : text;
}

std::string FormatEditDouble(const std::string& format, double value)
{
    const char* used = IsSingleDoubleFormat(format) ? format.c_str() : "%g";
    const locale_t previous = uselocale(CLocale());
    std::array<char, 512> buffer{};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buffer.data(), buffer.size(), used, value);
#pragma GCC diagnostic pop
    uselocale(previous);
    return buffer.data();
}
