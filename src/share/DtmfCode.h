#pragma once
// The radio's packed form of a DTMF digit string (memory codes, emergency code, ANI code, page codes).
//
// The form is a stream of 4-bit nibbles, the high nibble of each byte first: the first nibble is the digit
// count, then one nibble per digit. So byte 0 = count x 16 + digit 1, byte 1 = digit 2 x 16 + digit 3, and
// so on. Digits: "0"-"9" are 0-9, "A"-"D" are 10-13, "*" is 14 and "#" is 15. The DTMF edit control packs
// and shows codes through these functions; they know nothing of windows.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The count nibble holds at most 15.
constexpr int kDtmfMaxDigits = 15;
// An 8-byte code holds the count and 15 digits.
constexpr int kDtmfCodeSize = 8;

// Bytes an edit of `maxLength` characters packs into (and zeroes first).
constexpr int DtmfPackedSize(int maxLength)
{
    return (maxLength + 2) / 2;
}

// Nibble value of a typed character: "0"-"9", "A"-"D" (either case), "*", "#"; any other character is 0.
int DtmfDigitValue(char c);
// Character shown for a nibble value 0-15 (only the low 4 bits count).
char DtmfDigitChar(int value);

// Zeroes the buffer, then packs the text into it. A text of more than 15 characters, or one whose digits do
// not fit in the buffer, leaves the buffer all zero.
void PackDtmfCode(std::string_view text, std::span<std::uint8_t> buffer);

// The digits of a packed code as text. A count that claims more digits than the buffer holds shows only the
// digits that lie inside it.
std::string UnpackDtmfCode(std::span<const std::uint8_t> buffer);
