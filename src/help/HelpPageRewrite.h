#pragma once
// Rewrites of a loaded help page, for old help views (major version 6 or less) that show the pages of the
// help differently: the body is wrapped in a justified 10 pt font, a link with two page names in its text
// loses the folder part before the first, and an image is taken from the "BMP/" folder at the help root.
// The browser's own error page (its text names "SHDOCLC.DLL") is never rewritten. Searches run on an
// upper-case copy of the text; the positions found there apply to the text itself (same length).

#include <string>
#include <string_view>

// True when a page just loaded at url is to be rewritten by a view of the given major version: not the
// browser's error page or the blank page, and a version of 6 or less.
bool ShouldRewriteTopicPage(std::string_view url, int viewerMajorVersion);

std::string WrapBodyHtml(std::string_view html);
std::string RewriteAnchorHtml(std::string_view html);
std::string RewriteImageHtml(std::string_view html, std::string_view helpPath);

// The elements of a loaded page that the rewrite reads and replaces, by tag ("BODY", "A", "IMG") and index.
// An index keeps naming its element while the loop runs, even after an earlier one was replaced by nothing.
class HelpPageElements {
public:
    virtual ~HelpPageElements() = default;
    virtual int Count(std::string_view tag) const = 0;
    virtual std::string InnerHtml(std::string_view tag, int index) const = 0;
    virtual void SetInnerHtml(std::string_view tag, int index, const std::string& html) = 0;
    virtual std::string OuterHtml(std::string_view tag, int index) const = 0;
    virtual void SetOuterHtml(std::string_view tag, int index, const std::string& html) = 0;
};

// Each body's inner HTML through WrapBodyHtml, then each link's and each image's outer HTML through
// RewriteAnchorHtml and RewriteImageHtml (counts taken before each loop; replacements written back even
// when unchanged).
void RewriteTopicHtml(HelpPageElements& page, std::string_view helpPath);
