#include "share/DtmfCode.h"

#include <algorithm>

namespace {

constexpr std::string_view kDigitChars = "0123456789ABCD*#";

// Nibble n of the stream (0 = the count): the high nibble of byte n / 2 when n is even, else the low one.
constexpr int NibbleByte(int n)
{
    return n / 2;
}
constexpr int NibbleShift(int n)
{
    return n % 2 == 0 ? 4 : 0;
}

void PutNibble(std::span<std::uint8_t> buffer, int n, int value)
{
    buffer[NibbleByte(n)] =
        static_cast<std::uint8_t>(buffer[NibbleByte(n)] | ((value & 0x0F) << NibbleShift(n)));
}

int NibbleAt(std::span<const std::uint8_t> buffer, int n)
{
    return (buffer[NibbleByte(n)] >> NibbleShift(n)) & 0x0F;
}

// Nibbles that fit in a buffer, the count nibble included (the count stops at 15, so 8 bytes always do).
int NibbleCapacity(std::size_t bytes)
{
    return static_cast<int>(std::min<std::size_t>(bytes, 8)) * 2;
}

} // namespace

int DtmfDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'D')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'd')
        return c - 'a' + 10;
    if (c == '*')
        return 14;
    if (c == '#')
        return 15;
    return 0;
}

char DtmfDigitChar(int value)
{
    return kDigitChars[static_cast<std::size_t>(value & 0x0F)];
}

void PackDtmfCode(std::string_view text, std::span<std::uint8_t> buffer)
{
    std::fill(buffer.begin(), buffer.end(), std::uint8_t{0});
    const int count = static_cast<int>(std::min<std::size_t>(text.size(), kDtmfMaxDigits + 1));
    // A count that the nibble cannot hold, or digits past the buffer's end, would store a code that reads
    // back as something else: store an empty code instead.
    if (count > kDtmfMaxDigits || count + 1 > NibbleCapacity(buffer.size()))
        return;
    PutNibble(buffer, 0, count);
    for (int i = 0; i < count; ++i)
        PutNibble(buffer, i + 1, DtmfDigitValue(text[static_cast<std::size_t>(i)]));
}

std::string UnpackDtmfCode(std::span<const std::uint8_t> buffer)
{
    if (buffer.empty())
        return {};
    // A crafted count must never read past the buffer.
    const int count = std::min(NibbleAt(buffer, 0), NibbleCapacity(buffer.size()) - 1);
    std::string text;
    for (int i = 0; i < count; ++i)
        text += DtmfDigitChar(NibbleAt(buffer, i + 1));
    return text;
}
