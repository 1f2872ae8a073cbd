#include "share/HtmlText.h"

#include <utility>

HtmlTag::HtmlTag(std::string& out, std::string tag, const std::string& attributes)
    : out_(out), tag_(std::move(tag))
{
    out_ += attributes.empty() ? "<" + tag_ + ">" : "<" + tag_ + " " + attributes + ">";
}

HtmlTag::~HtmlTag()
{
    out_ += "</" + tag_ + ">\n";
}

BorderlessHtmlTag::BorderlessHtmlTag(std::string& out, std::string tag, const std::string& attributes)
    : HtmlTag(out, std::move(tag), attributes + " class=\"borderless\"")
{
}

std::string EscapeHtml(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += ch;
        }
    }
    return result;
}

namespace {

bool IsSingleBlankOrEmpty(const std::string& text)
{
    return text.empty() || text == " ";
}

// Only ASCII letters, digits, '#' and '*' make an access key; a UTF-8 byte never does.
bool IsAccessKeyChar(char ch)
{
    const auto byte = static_cast<unsigned char>(ch);
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '#' || byte == '*';
}

} // namespace

std::string StripMnemonic(const std::string& text)
{
    if (IsSingleBlankOrEmpty(text))
        return text;
    const std::size_t mark = text.find('&');
    if (mark == std::string::npos || mark + 1 >= text.size() || !IsAccessKeyChar(text[mark + 1]))
        return text;
    // Only a mark that stands alone in its parentheses is an appended access key; a caption in parentheses
    // is part of the text, and two fields would print alike without it.
    if (mark > 0 && text[mark - 1] == '(' && mark + 2 < text.size() && text[mark + 2] == ')')
        return text.substr(0, mark - 1);
    return text.substr(0, mark) + text.substr(mark + 1);
}

std::string ShownMnemonicText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i; // the mark goes; the character after it (a second "&" too) is drawn
        shown += text[i];
    }
    return shown;
}

std::string TextToHtml(const std::string& text)
{
    if (IsSingleBlankOrEmpty(text))
        return "&nbsp;";
    const std::string stripped = StripMnemonic(text);
    std::string result;
    result.reserve(stripped.size());
    for (std::size_t i = 0; i < stripped.size(); ++i) {
        const char ch = stripped[i];
        if (ch == '&' && i + 1 < stripped.size() && stripped[i + 1] == '&')
            ++i; // a doubled mark is one literal "&"
        if (ch == '\n')
            result += "<BR>";
        else
            result += EscapeHtml(std::string(1, ch));
    }
    return result;
}

std::string CheckColumnPrintText(const std::string& cellText)
{
    return IsSingleBlankOrEmpty(cellText) ? "v" : "-";
}
