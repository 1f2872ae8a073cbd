// References from the help view stay inside the help folder.
#include "help/HelpPathSafety.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace helppath_test {

// Pins down how a link in a help page becomes a path under the help folder, or no path at all.
// Single references go through SafeHelpRelativePath, then pairs of page and reference go through
// ResolveHelpReference, which refuses a bad page as well as a bad reference. In both tables an
// empty optional means refused.
struct PathCase {
    // A view carries its own length, so a case can hold a NUL in the middle of a name; a plain
    // char pointer would end there and test "page" instead.
    std::string_view reference;
    std::optional<std::string> path;
};

TEST(HelpPathSafety, KeepsReferencesInsideTheFolderAndRefusesTheRest)
{
    // Accepted references come back with forward slashes, without empty or "." parts, and cut at
    // "#" or "?". A ".." is refused, not resolved, so rd482/../index.htm fails although it would
    // end inside the folder.
    const PathCase cases[] = {
        {R"(rd482\Signal\2T\Sys\1STTONEDEC.htm)", "rd482/Signal/2T/Sys/1STTONEDEC.htm"},
        {"rd482/Help/GETSTARTED.htm", "rd482/Help/GETSTARTED.htm"},
        {R"(rd482\.\Help\\GETSTARTED.htm)", "rd482/Help/GETSTARTED.htm"},
        {"BMP/logo.gif", "BMP/logo.gif"},
        {"index.htm#channels", "index.htm"},
        {"index.htm?x=1", "index.htm"},
        {R"(rd482\Common\Key\P4__MOBILE7(PRESS).htm)", "rd482/Common/Key/P4__MOBILE7(PRESS).htm"},
        // Leaving the folder, in any spelling.
        {"..", std::nullopt},
        {"../secret.htm", std::nullopt},
        {R"(rd482\..\..\etc\passwd)", std::nullopt},
        {"rd482/../index.htm", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {R"(\\server\share\page.htm)", std::nullopt},
        {R"(C:\Windows\win.ini)", std::nullopt},
        {"c:page.htm", std::nullopt},
        {"%2e%2e/secret.htm", std::nullopt},
        {"rd482%2f..%2fx.htm", std::nullopt},
        // Other schemes.
        {"http://example.com/page.htm", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {R"(mk:@MSITStore:x::\page.htm)", std::nullopt},
        // Nothing to open, or a name no page has.
        {"", std::nullopt},
        {"#top", std::nullopt},
        {"./", std::nullopt},
        {std::string_view("page\0.htm", 9), std::nullopt},
        {"page\n.htm", std::nullopt},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(SafeHelpRelativePath(c.reference), c.path) << c.reference;
}

TEST(HelpPathSafety, ResolvesLinksFromTheirPageFolder)
{
    struct Case {
        std::string_view page;
        std::string_view reference;
        std::optional<std::string> path;
    };
    // The reference is joined to the folder of its page: for index.htm that folder is empty, so
    // the third path starts at rd482. Going up is refused even to a place inside the help folder,
    // and the last case fails because of its page, not its reference.
    const Case cases[] = {
        {R"(rd482\Signal\2T\Sys\1STTONEDEC.htm)", "2NDTONEDEC.htm", "rd482/Signal/2T/Sys/2NDTONEDEC.htm"},
        {"rd482/Signal/ST/DECODETONE.htm", "sub/page.htm#a", "rd482/Signal/ST/sub/page.htm"},
        {"index.htm", R"(rd482\Help\GETSTARTED.htm)", "rd482/Help/GETSTARTED.htm"},
        {"rd482/Signal/ST/DECODETONE.htm", "../SELECTABLETONEPARAMETERS.htm", std::nullopt},
        {"rd482/Signal/ST/DECODETONE.htm", "/etc/passwd", std::nullopt},
        {"rd482/Signal/ST/DECODETONE.htm", "https://example.com/", std::nullopt},
        {"../outside.htm", "page.htm", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveHelpReference(c.page, c.reference), c.path) << c.page << " + " << c.reference;
}

} // namespace helppath_test
