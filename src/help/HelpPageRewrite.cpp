/*
 * Edits the HTML of a loaded help page as plain text, without parsing it. RewriteTopicHtml drives
 * the work: it reads each element's HTML through HelpPageElements, passes it to the function for
 * its tag and writes the answer back. Those functions search an upper-case copy and cut the
 * original at the positions found, which works because the copy changes only ASCII letters and
 * keeps the length.
 */
#include "help/HelpPageRewrite.h"

#include "help/HelpTopicTable.h"

namespace {

constexpr std::string_view kErrorPageMark = "SHDOCLC.DLL";
constexpr std::string_view kPageExtension = ".HTM";
constexpr std::string_view kImageFolder = "BMP/";
constexpr std::string_view kBodyFontOpen = "<font style=\"margin:0pt; text-align:justify; font-size:10pt\">";
constexpr std::string_view kBodyFontClose = "</font>";

// ASCII upper case byte by byte, so positions in the copy are positions in the text.
std::string UpperCopy(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Expects upper-case text. Each search resumes after the last match, and a name ending in ".HTML"
// counts as well.
int CountPageNames(std::string_view upper)
{
    int count = 0;
    for (std::size_t at = upper.find(kPageExtension); at != std::string_view::npos;
         at = upper.find(kPageExtension, at + kPageExtension.size()))
        ++count;
    return count;
}

} // namespace

bool ShouldRewriteTopicPage(std::string_view url, int viewerMajorVersion)
{
    // These two names are matched with case, unlike the searches in the rewrites below.
    if (Contains(url, "dnserror.htm") || Contains(url, "about:blank"))
        return false;
    return viewerMajorVersion <= 6;
}

std::string WrapBodyHtml(std::string_view html)
{
    if (Contains(UpperCopy(html), kErrorPageMark))
        return std::string(html);
    std::string wrapped;
    wrapped.reserve(kBodyFontOpen.size() + html.size() + kBodyFontClose.size());
    wrapped.append(kBodyFontOpen).append(html).append(kBodyFontClose);
    return wrapped;
}

std::string RewriteAnchorHtml(std::string_view html)
{
    const std::string upper = UpperCopy(html);
    if (Contains(upper, kErrorPageMark) || CountPageNames(upper) <= 1)
        return std::string(html);
    // Cuts from the last backslash before the first page extension to the end of that extension.
    // For example, C:\help\a.htm\b.htm loses "\a.htm" and becomes C:\help\b.htm. With no backslash
    // before the extension the result is empty, and RewriteTopicHtml then replaces the link with
    // nothing.
    const std::size_t firstPage = upper.find(kPageExtension);
    const std::size_t folderStart = upper.rfind('\\', firstPage);
    if (folderStart == std::string::npos)
        return {};
    return std::string(html.substr(0, folderStart)).append(html.substr(firstPage + kPageExtension.size()));
}

std::string RewriteImageHtml(std::string_view html, std::string_view helpPath)
{
    const std::string upper = UpperCopy(html);
    if (Contains(upper, kErrorPageMark))
        return std::string(html);
    // The prefix is put in upper case to match the copy being searched, so the help path may
    // differ from the page's text in ASCII case but not in its separators.
    const std::string prefix =
        UpperCopy(std::string(kHelpUrlScheme).append(helpPath).append(kHelpUrlSeparator));
    const std::size_t prefixStart = upper.find(prefix);
    if (prefixStart == std::string::npos)
        return {};
    const std::size_t prefixEnd = prefixStart + prefix.size();
    // Only a "BMP/" after the prefix names the image's folder; one before it would repeat text.
    const std::size_t imageFolder = upper.find(kImageFolder, prefixEnd);
    if (imageFolder == std::string::npos)
        return {};
    // Drops what stands between the help root and the image folder: after the prefix,
    // "sub/bmp/x.gif" becomes "bmp/x.gif". The text before the prefix and after the file name
    // stays as it was.
    return std::string(html.substr(0, prefixEnd)).append(html.substr(imageFolder));
}

void RewriteTopicHtml(HelpPageElements& page, std::string_view helpPath)
{
    // Bodies come first because setting a body's inner HTML replaces the content that holds the
    // links and images. The later loops therefore count and read the elements of the new content.
    const int bodies = page.Count("BODY");
    for (int index = 0; index < bodies; ++index)
        page.SetInnerHtml("BODY", index, WrapBodyHtml(page.InnerHtml("BODY", index)));
    const int anchors = page.Count("A");
    for (int index = 0; index < anchors; ++index)
        page.SetOuterHtml("A", index, RewriteAnchorHtml(page.OuterHtml("A", index)));
    const int images = page.Count("IMG");
    for (int index = 0; index < images; ++index)
        page.SetOuterHtml("IMG", index, RewriteImageHtml(page.OuterHtml("IMG", index), helpPath));
}
