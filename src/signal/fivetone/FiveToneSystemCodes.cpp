/*
 * Checks, stores and filters the hexadecimal codes of encode and decode entries. One store routine
 * serves both kinds, because the caller passes the digit setters and count item to write through.
 * The text check, the store and the key filter share one digit conversion, so they accept the same
 * characters.
 */
#include "signal/fivetone/FiveToneSystemCodes.h"

#include "image/FiveToneItems.h"

#include <cctype>

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Takes only the setter from each row of the item lists, in list order, so digits[i] receives
// character i of the text.
#define RD_CODE_DIGIT_SETTER(get, set, ...) &set,
constexpr IndexedItemSetter kEncodeDigits[kFiveToneCodeTextMax] = {
    RD_FIVE_TONE_ENCODE_DIGITS(RD_CODE_DIGIT_SETTER)};
constexpr IndexedItemSetter kDecodeDigits[kFiveToneCodeTextMax] = {
    RD_FIVE_TONE_DECODE_DIGITS(RD_CODE_DIGIT_SETTER)};
#undef RD_CODE_DIGIT_SETTER

} // namespace

CodeTextError CheckFiveToneCodeText(const std::string& text)
{
    for (char c : text)
        if (HexValue(c) < 0)
            return CodeTextError::kNotHex;
    return text.size() > static_cast<std::size_t>(kFiveToneCodeTextMax) ? CodeTextError::kTooLong
                                                                        : CodeTextError::kNone;
}

const FiveToneCodeItems& EncodeCodeItems()
{
    static const FiveToneCodeItems items{kEncodeDigits, kFiveToneEncodeDigitCount};
    return items;
}

const FiveToneCodeItems& DecodeCodeItems()
{
    static const FiveToneCodeItems items{kDecodeDigits, kFiveToneDecodeDigitCount};
    return items;
}

bool StoreFiveToneCode(const FiveToneCodeItems& items, Byte* image, int record, const std::string& text)
{
    // Checking first means a bad text leaves the record untouched. "1A3" stores count 3 and digits
    // 1, 10, 3; an empty text stores count 0.
    if (CheckFiveToneCodeText(text) != CodeTextError::kNone)
        return false;
    SetFlashItem(items.count, image, kFiveToneCodeStride, record, static_cast<int>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i)
        items.digits[i](image, record, HexValue(text[i]));
    return true;
}

int FilterFiveToneCodeKey(int key)
{
    if (key == 8 || key == 13 || key == 27)
        return key;
    // The range test comes before the narrowing cast, which could otherwise turn key 321 into 'A'.
    if (key > 0 && key < 128 && HexValue(static_cast<char>(key)) >= 0)
        return std::toupper(key);
    return 0;
}
