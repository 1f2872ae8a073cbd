/*
 * Formats byte counts as short texts, using whole-number arithmetic.
 */
#include "vocamint/SizeText.h"

#include <cstdio>

namespace {

// The largest size whose tenth is cut to nothing: 102 * 10 / 1024 is 0, while 103 * 10 / 1024 is
// 1.
constexpr std::size_t kSmallestShownTenth = 102;

} // namespace

std::string FormatPhraseSizeText(std::size_t bytes)
{
    std::size_t whole = 0;
    std::size_t tenth = 0;
    if (bytes > 0 && bytes <= kSmallestShownTenth) {
        tenth = 1;
    } else {
        whole = bytes / 1024;
        // For 1536 bytes, whole is 1 and the remaining 512 * 10 / 1024 gives 5, shown as 1.5 KB.
        tenth = (bytes - whole * 1024) * 10 / 1024;
    }
    return std::to_string(whole) + "." + std::to_string(tenth) + " KB";
}

std::string FormatDataSizeText(std::size_t dataSize, std::size_t capacity)
{
    char text[64];
    std::snprintf(text, sizeof text, "%6zu / %6zu bytes", dataSize, capacity);
    return text;
}
