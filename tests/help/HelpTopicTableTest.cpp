// The help topic table: its rows, lookups, the form-level fallback and the URLs of topic pages.
#include "help/HelpTopicTable.h"
#include "help/HelpTopicRows.h"
#include "share/TextIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace helptable_test {

// Checks the list of help topics against the lookup table, and the page URLs against both. The
// rows serve as the reference: their ids are looked up, their paths compared without case, and
// their URLs built and turned back into paths. Hand-written cases fix single ids, the fallback
// from a control to its form, and URLs that must be refused.
constexpr std::string_view kHelpPath = "/opt/rd482/RD482WIN";

// Returns a lower-case copy. The lambda takes unsigned char because std::tolower is undefined for
// negative values other than EOF, which a plain char can hold.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Every row is held under its own id: no id is listed twice, so none hides another's page.
TEST(HelpTopicTable, HoldsEveryRowOnce)
{
    const HelpTopicTable& table = GetHelpTopicTable();
    // An id listed twice would be held once, leaving the table smaller than the list.
    EXPECT_EQ(table.size(), HelpTopicRows().size());
    EXPECT_GE(table.bucket_count(), kHelpTopicTableBuckets);

    for (const HelpTopicRow& row : HelpTopicRows()) {
        std::string found;
        ASSERT_TRUE(FindHelpTopicPath(row.topicId, found)) << row.topicId;
        EXPECT_EQ(found, row.path) << row.topicId;
        EXPECT_TRUE(row.path.starts_with("rd482\\")) << row.path;
    }
}

// Page files are looked up without regard to case, so two paths may not differ only in it.
TEST(HelpTopicTable, NoTwoPathsDifferOnlyInCase)
{
    // Several ids may share one page, so equal paths are merged first; otherwise the second copy
    // of rd482\Signal\2T\Sys\1STTONEDEC.htm would count as a clash below.
    std::set<std::string_view> paths;
    for (const HelpTopicRow& row : HelpTopicRows())
        paths.insert(row.path);
    std::set<std::string> folded;
    // The second member is false when the lower-cased path is already there, which after the merge
    // means two spellings of one name.
    for (const std::string_view path : paths)
        EXPECT_TRUE(folded.insert(Lower(path)).second) << path;
}

TEST(HelpTopicTable, ListedIdsGiveTheirPagesAsSpelt)
{
    struct Case {
        int topicId;
        std::string_view path;
    };
    // Expected paths keep the odd case, brackets and spelling of the rows, because the lookup
    // returns them unchanged. Different topics can open the same page, as 92270000 and 24041015
    // do.
    const Case cases[] = {
        {MakeTextId(9, 227, 1153), R"(rd482\Signal\2T\Sys\1STTONEDEC.htm)"},
        {92270000, R"(rd482\Signal\2T\Sys\1STTONEDEC.htm)"},
        {24041015, R"(rd482\Signal\2T\Sys\1STTONEDEC.htm)"},
        {1010000, R"(rd482\Main\Ch\CH_CHANNEL.htm)"},
        {4130000, R"(rd482\Signal\SELECTABLETONEPARAMETERS.htm)"},
        {24131013, R"(rd482\Signal\ST\DECODETONE.htm)"},
        {3580000, R"(rd482\Common\key\PORTABLENON.htm)"},
        {6060000, R"(rd482\Common\Key\MOBILE7.htm)"},
        {13582128, R"(rd482\Common\Key\PortableLCD\ASTR_PORTABLELCDPRESS_HOLD).htm)"},
        {3582106, R"(rd482\Common\Key\PortableNon\KEYFUNCTION_PortableLCDKR610.htm)"},
        {2790000, R"(rd482\Radio\CHBaseLineAlignment\Modulation\Modulatioin_Balance_Alignment_Wide.htm)"},
        {4092103, R"(rd482\Signal\5T\Com\LEADINDEALYTIME.htm)"},
        {6202111, R"(rd482\Signal\MDC\Common_Basic\Common-2\AUTO_RESET_TIME(MDC1200).htm)"},
        {734061013, R"(rd482\Signal\5T\Sys\decodecode1to32.htm)"},
        {6380000, R"(rd482\Main\LTR\LTRSystemInfo\LTRSystemInfoPARAMATERS.htm)"},
        {3150000, R"(rd482\Radio\CHBaseLineAlignment\RX\SQL\Tight_NSQ_Level_Wide.htm)"},
        {1282866, R"(rd482\Help\GETSTARTED.htm)"},
        {6401013, R"(rd482\Common\LTR\LTRUniversalIDList\UnivID.htm)"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a path left by an earlier case cannot pass for this one's.
        std::string path;
        EXPECT_TRUE(HasHelpTopic(c.topicId)) << c.topicId;
        ASSERT_TRUE(FindHelpTopicPath(c.topicId, path)) << c.topicId;
        EXPECT_EQ(path, c.path) << c.topicId;
    }
}

TEST(HelpTopicTable, UnlistedIdsHaveNoPageAndLeaveThePathAlone)
{
    // Lookup is by exact id: 1282865 is one below a listed id and 1010001 one above another.
    // 4130001 shows that the form's page, 4130000, is not used here; that fallback belongs to the
    // URL functions.
    for (const int topicId : {4130001, 4131001, 0, -1, 1282865, 1010001, 2147483647}) {
        // A marker that a failed lookup must leave in place, so a caller keeps what it had.
        std::string path = "kept";
        EXPECT_FALSE(HasHelpTopic(topicId)) << topicId;
        EXPECT_FALSE(FindHelpTopicPath(topicId, path)) << topicId;
        EXPECT_EQ(path, "kept");
    }
}

TEST(HelpTopicTable, FillIntoAnEmptyTableGivesTheProcessTable)
{
    HelpTopicTable table;
    // The local table starts empty, so equality shows that this fill alone yields the whole
    // content of the process table.
    FillHelpTopicTable(table);
    EXPECT_EQ(table, GetHelpTopicTable());
}

TEST(HelpTopicUrl, NamesThePageInsideTheHelpFolderWithTheFormAsFallback)
{
    struct Case {
        // Tried first; the form counts only when this id is not listed.
        int topicId;
        int formId;
        std::string_view helpPath;
        std::string_view url;
    };
    const Case cases[] = {
        // The control's own page.
        {4131013, 413, kHelpPath,
         R"(mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\Signal\SELECTABLETONEPARAMETERS.htm)"},
        {24131013, 413, kHelpPath, R"(mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\Signal\ST\DECODETONE.htm)"},
        // The OK button has no page of its own: the form's page.
        {MakeTextId(0, 413, 1), 413, kHelpPath,
         R"(mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\Signal\SELECTABLETONEPARAMETERS.htm)"},
        // A listed id needs no form-level page.
        {1282866, 999, kHelpPath, R"(mk:@MSITStore:/opt/rd482/RD482WIN::\rd482\Help\GETSTARTED.htm)"},
        // Neither the id nor its form has a page.
        {9990001, 999, kHelpPath, ""},
        // The help path is not set yet.
        {4131013, 413, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildHelpTopicUrl(c.topicId, c.formId, c.helpPath), c.url) << c.topicId;
}

// A section URL names the section of the topic that chose the page: the field's own, else its form's.
TEST(HelpTopicUrl, TheSectionUrlAnchorsTheTopicThatChoseThePage)
{
    // Control 1013 and its form have the same page, so one base serves both checks and only the
    // anchor tells which topic was used: 4131013 itself, or the form's 4130000.
    const std::string page = BuildHelpTopicUrl(4131013, 413, kHelpPath);
    EXPECT_EQ(BuildHelpSectionUrl(4131013, 413, kHelpPath), page + "#topic4131013");
    EXPECT_EQ(BuildHelpSectionUrl(MakeTextId(0, 413, 1), 413, kHelpPath), page + "#topic4130000");
    // Without a page the result is wholly empty, not a lone anchor.
    EXPECT_EQ(BuildHelpSectionUrl(9990001, 999, kHelpPath), "");
    EXPECT_EQ(BuildHelpSectionUrl(4131013, 413, ""), "");
}

TEST(HelpTopicUrl, EveryPageUrlLeadsBackToItsPathInsideTheFolder)
{
    for (const HelpTopicRow& row : HelpTopicRows()) {
        std::string expected(row.path);
        // Rows use backslashes while HelpUrlToTopicPath gives forward slashes, so the expected
        // text is converted first.
        std::ranges::replace(expected, '\\', '/');
        // Form 0 is enough, because each id comes from the rows and needs no fallback.
        EXPECT_EQ(HelpUrlToTopicPath(BuildHelpTopicUrl(row.topicId, 0, kHelpPath), kHelpPath), expected);
    }
}

TEST(HelpTopicUrl, OtherUrlsNameNoPage)
{
    // The URLs fail by their scheme, their help path, a missing :: before the page, or a page part
    // that climbs, is absolute or carries a scheme of its own.
    const std::string_view urls[] = {
        "about:blank",
        R"(mk:@MSITStore:/other/RD482WIN::\rd482\Help\GETSTARTED.htm)",
        R"(mk:@MSITStore:/opt/rd482/RD482WIN\rd482\Help\GETSTARTED.htm)",
        R"(mk:@MSITStore:/opt/rd482/RD482WIN::\..\..\etc\passwd)",
        R"(mk:@MSITStore:/opt/rd482/RD482WIN::\/etc/passwd)",
        R"(mk:@MSITStore:/opt/rd482/RD482WIN::\http://example.com/x.htm)",
        "http://example.com/rd482/Help/GETSTARTED.htm",
    };
    for (const std::string_view url : urls)
        EXPECT_EQ(HelpUrlToTopicPath(url, kHelpPath), std::nullopt) << url;
    // An empty help path would fit this URL letter for letter, so it has to be refused on its own
    // account.
    EXPECT_EQ(HelpUrlToTopicPath(R"(mk:@MSITStore:::\rd482\Help\GETSTARTED.htm)", ""), std::nullopt);
}

TEST(HelpViewer, ReportsAVersionWhosePagesAreShownAsLoaded)
{
    EXPECT_EQ(GetIEMajorVersion(), 7);
}

} // namespace helptable_test
