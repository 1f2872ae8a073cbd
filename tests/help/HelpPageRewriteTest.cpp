// The rewrites of a loaded help page for old help views.
#include "help/HelpPageRewrite.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace helprewrite_test {

constexpr std::string_view kHelpPath = "/opt/rd482/RD482WIN";

struct RewriteCase {
    std::string_view html;
    std::string_view result;
};

TEST(HelpPageRewrite, WrapsTheBodyInTheHelpFontExceptOnTheErrorPage)
{
    const RewriteCase cases[] = {
        {"<p>Text</p>", "<font style=\"margin:0pt; text-align:justify; font-size:10pt\"><p>Text</p></font>"},
        {"", "<font style=\"margin:0pt; text-align:justify; font-size:10pt\"></font>"},
        {"<a href=\"res://shdoclc.dll/dnserror.htm\">x</a>",
         "<a href=\"res://shdoclc.dll/dnserror.htm\">x</a>"},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(WrapBodyHtml(c.html), c.result) << c.html;
}

TEST(HelpPageRewrite, AnchorsWithTwoPageNamesLoseTheFolderBeforeTheFirst)
{
    const RewriteCase cases[] = {
        // One page name (any case): unchanged.
        {R"(<a href="rd482\Main\Ch\WN.htm">WN</a>)", R"(<a href="rd482\Main\Ch\WN.htm">WN</a>)"},
        {R"(<a href="x\y.Htm">y</a>)", R"(<a href="x\y.Htm">y</a>)"},
        {"<a name=\"top\"></a>", "<a name=\"top\"></a>"},
        // Two: cut from the last backslash before the first through the first ".htm".
        {R"(<a href="mk:@MSITStore:c:\rd\RD482WIN.chm::\rd482\a.htm\b.htm">b</a>)",
         R"(<a href="mk:@MSITStore:c:\rd\RD482WIN.chm::\rd482\b.htm">b</a>)"},
        {R"(<A HREF="x\p.htm">q.HTM</A>)", R"(<A HREF="x">q.HTM</A>)"},
        // Two without a backslash before the first: the anchor goes.
        {R"(<a href="a.htm">b.htm</a>)", ""},
        // Overlapping hits count once: ".HTM.HTM" is two, ".HTMHTM" one.
        {R"(<a href="x\a.htmhtm">y</a>)", R"(<a href="x\a.htmhtm">y</a>)"},
        // The browser's error page is left alone.
        {R"(<a href="res://SHDOCLC.DLL/a.htm\b.htm">x</a>)",
         R"(<a href="res://SHDOCLC.DLL/a.htm\b.htm">x</a>)"},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(RewriteAnchorHtml(c.html), c.result) << c.html;
}

TEST(HelpPageRewrite, ImagesComeFromTheBmpFolderAtTheHelpRoot)
{
    const RewriteCase cases[] = {
        {R"(<img src="mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\Main\BMP/wn.gif">)",
         R"(<img src="mk:@MSITStore:/opt/rd482/RD482WIN::\BMP/wn.gif">)"},
        // The prefix is found regardless of case; the text keeps its own.
        {R"(<IMG SRC="MK:@MSITSTORE:/OPT/RD482/RD482WIN::\rd482\bmp/Wn.gif">)",
         R"(<IMG SRC="MK:@MSITSTORE:/OPT/RD482/RD482WIN::\bmp/Wn.gif">)"},
        // Not inside the help, or not in a "BMP/" folder: the image goes.
        {R"(<img src="http://example.com/BMP/x.gif">)", ""},
        {R"(<img src="mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\pics/x.gif">)", ""},
        // A "BMP/" before the prefix names no folder of the help.
        {R"(<img alt="BMP/" src="mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\x.gif">)", ""},
        {R"(<img src="res://shdoclc.dll/x.gif">)", R"(<img src="res://shdoclc.dll/x.gif">)"},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(RewriteImageHtml(c.html, kHelpPath), c.result) << c.html;
}

TEST(HelpPageRewrite, OnlyTopicPagesOfOldViewsAreRewritten)
{
    EXPECT_FALSE(ShouldRewriteTopicPage(R"(mk:@MSITStore:/h::\rd482\a.htm)", 7));
    EXPECT_TRUE(ShouldRewriteTopicPage(R"(mk:@MSITStore:/h::\rd482\a.htm)", 6));
    EXPECT_TRUE(ShouldRewriteTopicPage(R"(mk:@MSITStore:/h::\rd482\a.htm)", 0));
    EXPECT_FALSE(ShouldRewriteTopicPage("about:blank", 6));
    EXPECT_FALSE(ShouldRewriteTopicPage("res://shdoclc.dll/dnserror.htm", 6));
}

// A page as lists of element texts by tag; inner and outer HTML are one text per element here.
class FakePage : public HelpPageElements {
public:
    std::map<std::string, std::vector<std::string>, std::less<>> elements;
    int Count(std::string_view tag) const override
    {
        const auto found = elements.find(tag);
        return found == elements.end() ? 0 : static_cast<int>(found->second.size());
    }
    std::string InnerHtml(std::string_view tag, int index) const override
    {
        return elements.find(tag)->second.at(index);
    }
    void SetInnerHtml(std::string_view tag, int index, const std::string& html) override
    {
        elements.find(tag)->second.at(index) = html;
    }
    std::string OuterHtml(std::string_view tag, int index) const override { return InnerHtml(tag, index); }
    void SetOuterHtml(std::string_view tag, int index, const std::string& html) override
    {
        SetInnerHtml(tag, index, html);
    }
};

TEST(HelpPageRewrite, RewritesEveryBodyAnchorAndImageOfAPage)
{
    FakePage page;
    page.elements["BODY"] = {"<p>x</p>"};
    page.elements["A"] = {R"(<a href="w.htm">v.htm</a>)", R"(<a href="k\w.htm">W</a>)"};
    page.elements["IMG"] = {R"(<img src="mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\BMP/a.gif">)",
                            R"(<img src="b.gif">)"};
    RewriteTopicHtml(page, kHelpPath);
    EXPECT_EQ(page.elements["BODY"][0], WrapBodyHtml("<p>x</p>"));
    EXPECT_EQ(page.elements["A"], (std::vector<std::string>{"", R"(<a href="k\w.htm">W</a>)"}));
    EXPECT_EQ(page.elements["IMG"],
              (std::vector<std::string>{R"(<img src="mk:@MSITStore:/opt/rd482/RD482WIN::\BMP/a.gif">)", ""}));
}

} // namespace helprewrite_test
