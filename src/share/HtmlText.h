#pragma once
// The small HTML writer of the page renderers and the conversion of texts into HTML text. Every text that
// enters a printed or exported document passes through EscapeHtml or TextToHtml, so that a tag or caption
// holding "<", "&" or a quote can never break the markup. Texts are UTF-8 and pass through byte for byte.

#include <string>

// An element written into an output text: the opening tag at construction, "</tag>\n" at destruction.
// Renderers open nested tags in order, so the scopes close them in reverse order.
class HtmlTag {
public:
    HtmlTag(std::string& out, std::string tag, const std::string& attributes = "");
    ~HtmlTag();
    HtmlTag(const HtmlTag&) = delete;
    HtmlTag& operator=(const HtmlTag&) = delete;

private:
    std::string& out_;
    std::string tag_;
};

// An element drawn without cell borders by the print style sheet.
class BorderlessHtmlTag : public HtmlTag {
public:
    BorderlessHtmlTag(std::string& out, std::string tag, const std::string& attributes = "");
};

// Every "&", "<", ">" and '"' as its character reference; all other bytes unchanged.
std::string EscapeHtml(const std::string& text);

// The access-key mark of a user-interface text removed: "&S" loses its "&", and a suffix "(&S)" (one
// character in parentheses) is dropped with everything after it; a word in parentheses keeps its words, so
// "Select CH (&Group)" reads "Select CH (Group)". Texts without such a mark are unchanged.
std::string StripMnemonic(const std::string& text);

// A user-interface text as a window draws it: each "&&" is one "&", and the "&" that marks the access key
// is not drawn.
std::string ShownMnemonicText(const std::string& text);

// A user-interface text (caption, label, header) as HTML text: an empty text or a single blank is "&nbsp;";
// the access-key mark is removed, "&&" stands for one "&", the text is escaped and line feeds become "<BR>".
std::string TextToHtml(const std::string& text);

// The print text of a tick cell: "v" for a set tick (the grid keeps an empty or single-blank text under the
// tick picture), "-" otherwise.
std::string CheckColumnPrintText(const std::string& cellText);
