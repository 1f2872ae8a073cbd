#include "share/HtmlText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* text;
    const char* html;
};

} // namespace

TEST(HtmlText, UserInterfaceTextsBecomeHtmlText)
{
    const TextCase cases[] = {
        {"", "&nbsp;"},
        {" ", "&nbsp;"},
        {"  ", "  "},
        {"&Save", "Save"},
        {"Save(&S)...", "Save"},
        {"R&&D", "R&amp;D"},
        {"Rx && Tx && Scan", "Rx &amp; Tx &amp; Scan"},
        {"A & B & C", "A &amp; B &amp; C"},
        {"&Open & Close", "Open &amp; Close"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"say \"hi\"", "say &quot;hi&quot;"},
        {"CH\nInfo", "CH<BR>Info"},
        {"&<", "&amp;&lt;"},
        {"Kan\xC3\xA4le", "Kan\xC3\xA4le"},
        {"&\xC3\xA4", "&amp;\xC3\xA4"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(TextToHtml(c.text), c.html) << c.text;
}

TEST(HtmlText, StripMnemonicDropsOnlyAnAccessKeyMark)
{
    EXPECT_EQ(StripMnemonic("E&xit"), "Exit");
    EXPECT_EQ(StripMnemonic("Print(&P)\tCtrl+P"), "Print");
    EXPECT_EQ(StripMnemonic("Select CH (&Group)"), "Select CH (Group)"); // a caption, not a suffix
    EXPECT_EQ(StripMnemonic("Download(&Manu)"), "Download(Manu)");
    EXPECT_EQ(StripMnemonic("Key &#"), "Key #");
    EXPECT_EQ(StripMnemonic("A & B"), "A & B");
    EXPECT_EQ(StripMnemonic("Tail&"), "Tail&");
    EXPECT_EQ(StripMnemonic(" "), " ");
}

TEST(HtmlText, ShownMnemonicTextDrawsADoubledMarkAsOneAndNoMark)
{
    EXPECT_EQ(ShownMnemonicText("Press && Hold"), "Press & Hold");
    EXPECT_EQ(ShownMnemonicText("Trim &Top Silence"), "Trim Top Silence");
    EXPECT_EQ(ShownMnemonicText("CH &&&Group"), "CH &Group");
    EXPECT_EQ(ShownMnemonicText("Tail&"), "Tail&");
}

TEST(HtmlText, EscapeHtmlEscapesEveryMarkupCharacter)
{
    EXPECT_EQ(EscapeHtml("&&<\"x\">&"), "&amp;&amp;&lt;&quot;x&quot;&gt;&amp;");
    EXPECT_EQ(EscapeHtml("%d %s"), "%d %s");
}

TEST(HtmlText, TagsCloseInReverseOrder)
{
    std::string out;
    {
        HtmlTag table(out, "table", "width=\"100%\"");
        HtmlTag tr(out, "tr");
        BorderlessHtmlTag th(out, "th");
        out += "x";
    }
    EXPECT_EQ(out, "<table width=\"100%\"><tr><th  class=\"borderless\">x</th>\n</tr>\n</table>\n");
}

TEST(HtmlText, TickCellsPrintAsVOrDash)
{
    EXPECT_EQ(CheckColumnPrintText(" "), "v");
    EXPECT_EQ(CheckColumnPrintText(""), "v");
    EXPECT_EQ(CheckColumnPrintText("-"), "-");
}
