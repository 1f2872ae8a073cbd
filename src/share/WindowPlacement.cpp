#include "share/WindowPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string_view TrimBlanks(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The part as a number when it converts completely; from_chars is locale-independent.
template <typename T> std::optional<T> ParseWhole(std::string_view part)
{
    part = TrimBlanks(part);
    T value{};
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc() || end != part.data() + part.size())
        return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value))
            return std::nullopt;
    }
    return value;
}

// Stored values in turn; the first part that is missing or broken hands over to the defaults for good.
template <typename T, std::size_t N>
std::array<T, N> ParseWithDefaults(std::string_view text, const std::array<T, N>& defaults)
{
    std::array<T, N> values = defaults;
    const std::vector<std::string_view> parts = SplitAtCommas(text);
    for (std::size_t i = 0; i < N && i < parts.size(); ++i) {
        const std::optional<T> value = ParseWhole<T>(parts[i]);
        if (!value)
            break;
        values[i] = *value;
    }
    return values;
}

template <typename T> void AppendNumber(std::string& out, T value)
{
    char buffer[64];
    std::to_chars_result result{};
    if constexpr (std::is_floating_point_v<T>)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <typename T> std::string FormatList(std::span<const T> values)
{
    std::string text;
    for (const T value : values) {
        AppendNumber(text, value);
        text.push_back(',');
    }
    return text;
}

// One axis kept on the work area: never before its start, pushed back from its end as far as the size
// allows.
int KeepStart(int start, int size, int areaStart, int areaEnd)
{
    if (start < areaStart)
        return areaStart;
    return std::max(std::min(start, areaEnd - size), areaStart);
}

} // namespace

std::string FormatPlacementPair(int first, int second)
{
    std::string text;
    AppendNumber(text, first);
    text.push_back(',');
    AppendNumber(text, second);
    return text;
}

StoredPair ParseStoredPair(std::string_view text)
{
    const std::vector<std::string_view> parts = SplitAtCommas(text);
    StoredPair pair;
    pair.first = ParseWhole<int>(parts[0]);
    if (parts.size() > 1)
        pair.second = ParseWhole<int>(parts[1]);
    return pair;
}

PlacementRect ApplyStoredPlacement(PlacementRect rect, std::string_view positionText,
                                   std::string_view sizeText, unsigned flags, int minWidth, int minHeight,
                                   const PlacementRect& workArea)
{
    if (flags & kPlacementPosition) {
        const StoredPair position = ParseStoredPair(positionText);
        if (position.first)
            rect = {*position.first, rect.top, *position.first + rect.Width(), rect.bottom};
        if (position.second)
            rect = {rect.left, *position.second, rect.right, *position.second + rect.Height()};
    }
    if (flags & kPlacementSize) {
        const StoredPair size = ParseStoredPair(sizeText);
        if (size.first)
            rect.right = rect.left + *size.first;
        if (size.second)
            rect.bottom = rect.top + *size.second;
    }
    if (rect.Height() < minHeight)
        rect.bottom = rect.top + minHeight;
    if (rect.Width() < minWidth)
        rect.right = rect.left + minWidth;
    return KeepOnWorkArea(rect, workArea);
}

PlacementRect KeepOnWorkArea(PlacementRect rect, const PlacementRect& workArea)
{
    const int width = rect.Width();
    const int height = rect.Height();
    rect.left = KeepStart(rect.left, width, workArea.left, workArea.right);
    rect.top = KeepStart(rect.top, height, workArea.top, workArea.bottom);
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}

std::string FormatBarPosition(const BarPosition& values)
{
    return FormatList<double>(values);
}

BarPosition ParseBarPosition(std::string_view text, const BarPosition& defaults)
{
    return ParseWithDefaults(text, defaults);
}

std::string FormatSplitterPosition(const SplitterPosition& values)
{
    return FormatList<int>(values);
}

SplitterPosition ParseSplitterPosition(std::string_view text, const SplitterPosition& defaults)
{
    return ParseWithDefaults(text, defaults);
}

SplitterPosition FitSplitterPosition(const SplitterPosition& stored, int room,
                                     const SplitterPosition& minimum, SplitterKeeps keeps)
{
    if (room <= 0)
        return stored;
    if (keeps == SplitterKeeps::Second) { // the same fit, seen from the other end
        const SplitterPosition fitted =
            FitSplitterPosition({stored[1], stored[0]}, room, {minimum[1], minimum[0]});
        return {fitted[1], fitted[0]};
    }
    const long long first = std::max(stored[0], 0);
    const long long both = first + std::max(stored[1], 0);
    long long fitted = first;
    if (first > room - minimum[1] && both > 0)
        fitted = (first * room + both / 2) / both;
    const long long least = static_cast<long long>(minimum[0]) + minimum[1];
    if (room >= least)
        fitted = std::clamp<long long>(fitted, minimum[0], room - minimum[1]);
    else
        fitted = least > 0 ? room * static_cast<long long>(minimum[0]) / least : room / 2;
    return {static_cast<int>(fitted), room - static_cast<int>(fitted)};
}

std::string FormatGridWidths(std::span<const int> widths)
{
    return FormatList<int>(widths);
}

std::vector<int> ParseGridWidths(std::string_view text)
{
    std::vector<int> widths;
    for (const std::string_view part : SplitAtCommas(text)) {
        const std::optional<int> width = ParseWhole<int>(part);
        if (!width || *width < 0)
            break;
        widths.push_back(*width);
    }
    return widths;
}
