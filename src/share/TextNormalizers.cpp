#include "share/TextNormalizers.h"

#include <algorithm>

std::string ReplaceSpacesWithDashes(const std::string& text)
{
    std::string result = text;
    std::replace(result.begin(), result.end(), ' ', '-');
    return result;
}

std::string DashIfBlank(const std::string& text)
{
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    return blank ? ReplaceSpacesWithDashes(text) : text;
}

std::string NormalizeLineBreaks(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result.push_back(text[i]);
            continue;
        }
        result.push_back('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return result;
}

char NormalizeHexDigit(char ch)
{
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'))
        return ch;
    if (ch >= 'a' && ch <= 'f')
        return static_cast<char>(ch - 'a' + 'A');
    return 0;
}

char NormalizeDtmfDigit(char ch)
{
    if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'D') || ch == '*' || ch == '#')
        return ch;
    if (ch >= 'a' && ch <= 'd')
        return static_cast<char>(ch - 'a' + 'A');
    return 0;
}

std::string NormalizeDtmfString(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (const char ch : text) {
        const char digit = NormalizeDtmfDigit(ch);
        if (digit == 0)
            return {};
        result.push_back(digit);
    }
    return result;
}

