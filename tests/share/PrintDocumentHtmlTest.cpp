// The print document's page blocks: halves, full-width screens, page breaks, a screen printed in two
// places, and a screen that asks for a page break before its next part.
#include "share/PrintDocumentHtml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Prints "<name><call>" on each call, remembers whether each call was told to create its window, and
// asks for another call (a page break) after the calls listed in `moreAfter`.
class FakeScreen : public PrintableScreen {
public:
    explicit FakeScreen(std::string name, std::vector<int> moreAfter = {})
        : PrintableScreen(0, nullptr, nullptr), name_(std::move(name)), moreAfter_(std::move(moreAfter))
    {
    }
    std::string GetHtml(const Byte* /*image*/, bool* more, bool createWindow) override
    {
        creates.push_back(createWindow);
        const int call = static_cast<int>(creates.size());
        *more = std::find(moreAfter_.begin(), moreAfter_.end(), call) != moreAfter_.end();
        return name_ + std::to_string(call);
    }
    void DestroyWindowForPrint() override { ++destroyed; }
    std::vector<bool> creates;
    int destroyed = 0;

protected:
    std::string& GetHtmlCache() override { return cache_; }
    bool& GetHtmlCacheValid() override { return valid_; }

private:
    std::string name_;
    std::vector<int> moreAfter_;
    std::string cache_;
    bool valid_ = false;
};

TEST(PrintDocumentHtml, ScreensFormPageBlocksOfHalvesAndFullWidth)
{
    PrintScreenList list;
    list.image.assign(kImageSize, 0);
    FakeScreen a("A"), shared("S"), tabs("T", {1}), full("F");
    list.entries = {
        {kPrintFirst, &a, 1, true},       {kPrintFirst, &shared, 1, false}, {kPrintSecond, &shared, 1, true},
        {kPrintFooter, nullptr, 1, true}, {kPrintFull, &full, 1, true},     {kPrintFooter, nullptr, 1, true},
        {kPrintSecond, &tabs, 1, true},
    };
    EXPECT_EQ(
        RenderScreenList(list),
        "<div class=\"container\"><div class=\"first\">A1<p></p>\nS1<p></p>\n</div>\n"
        "<div class=\"second\">S2</div>\n<div class=\"footer\"></div>\n</div>\n"
        "<div class=\"container\"><div class=\"full\">F1</div>\n<div "
        "class=\"footer\"></div>\n</div>\n<p></p>\n"
        "<div class=\"container\"><div class=\"second\">T1</div>\n<div class=\"footer\"></div>\n</div>\n"
        "<div class=\"container\"><div class=\"second\">T2</div>\n</div>\n");
    // A screen printed in two places creates its window once and loses it after its last place; a request
    // for a page break is not one of a screen's calls.
    EXPECT_EQ(shared.creates, (std::vector<bool>{true, false}));
    EXPECT_EQ(shared.destroyed, 1);
    EXPECT_EQ(tabs.creates, (std::vector<bool>{true, false}));
    EXPECT_EQ(a.destroyed + full.destroyed + tabs.destroyed, 3);
}

} // namespace
