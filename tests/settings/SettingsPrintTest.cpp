// Settings pages in the print document: a page built hidden prints its restriction table as lines, keeps
// no window position, and a two-page dialog prints each page under its own caption.
#include "frame/ui/SettingsTabDlg.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/LtrCommonSettings.h"
#include "settings/operation/PowerSavingSettings.h"
#include "settings/operation/ui/LTRPassportSettingDlg.h"
#include "settings/operation/ui/PowerSavingDlg.h"
#include "share/ui/SettingsDialogKeys.h"
#include "shareui/FakeProfileStore.h"

#include <gtest/gtest.h>

namespace {

using namespace page_test;

// Fails the test when GetHtml reports more output to come, so each call here stands for one
// complete document. With createWindow true the screen builds its window for the print. False
// carries on with the window of an earlier call, as the two-page test does.
std::string Print(PrintableScreen& screen, const RadioImage& image, bool createWindow = true)
{
    bool more = false;
    std::string html = screen.GetHtml(image.data(), &more, createWindow);
    EXPECT_FALSE(more);
    return html;
}

// Each search starts one character after the last hit, so overlapping matches would count too.
int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(SettingsPrint, PagesPrintTheirLinesHiddenWithoutKeepingAPosition)
{
    // Declared before the pages so that it outlives them and can catch a profile write made as
    // late as their destruction.
    FakeProfileStore settings;
    const auto image = ReadDefaultFile("default614ua.R482");
    const struct {
        std::unique_ptr<TableDialog> page;
        const char* caption;
        const char* firstLine;
        // Table rows below the caption row, which is why the check further down expects one more
        // `<tr>` than this, for example 14 for Power Saving.
        int lines;
    } cases[] = {
        {CreatePowerSavingDlg(image->data(), nullptr), "[Power Saving]", "<tr><td>Power ON TAG:</td>\n<td>",
         13},
        {CreateLtrCommonSettingDlg(image->data(), nullptr), "[LTR Common Setting]",
         "<tr><td>PTT Interlock:</td>\n<td>Disable</td>\n</tr>\n<tr><td>Data Frame:</td>", 3},
    };
    for (const auto& test : cases) {
        // The factories return a TableDialog, and printing belongs to a separate base, hence the
        // cast across. A page added to the table must also be a PrintableScreen, because the
        // result is dereferenced at once.
        const std::string html = Print(*dynamic_cast<PrintableScreen*>(test.page.get()), *image);
        EXPECT_TRUE(html.starts_with("<table width=\"100%\"><colgroup span=\"2\"></colgroup>\n<tr><th "
                                     "colspan=\"2\">" +
                                     std::string(test.caption) + "</th>\n</tr>\n" + test.firstLine))
            << html;
        EXPECT_EQ(CountOf(html, "<tr>"), 1 + test.lines) << html;
        EXPECT_FALSE(test.page->isVisible());
    }
    EXPECT_TRUE(settings.values.empty()) << "a printed page wrote its window position";
}

constexpr int kTabDialogId = 778;

class TwoPageDlg : public SettingsTabDlg {
public:
    explicit TwoPageDlg(Byte* image)
        : SettingsTabDlg(kTabDialogId, "TwoPages", TabDialogControls(), {"Power", "LTR"}), image_(image)
    {
        // The title becomes the first part of each printed caption: "Both" with the first label
        // gives "[Both - 1(Power)]".
        setWindowTitle("Both");
    }

protected:
    // The array order must match the labels passed to the constructor, since caption and tab
    // number come from the same position.
    std::array<std::unique_ptr<SettingsPageDlg>, 2> CreatePages() override
    {
        return {std::make_unique<CPowerSavingDlg>(image_), std::make_unique<CLTRPassportSettingDlg>(image_)};
    }

private:
    Byte* image_;
};

TEST(SettingsPrint, TwoPageDialogPrintsOnePagePerRequestUnderItsTabCaption)
{
    FakeProfileStore settings;
    auto image = ReadDefaultFile("default614ua.R482");
    TwoPageDlg dialog(image->data());
    // The dialog remembers which page it printed last. True starts at the first page, and each
    // following call with false moves one page on, so these three calls must stay in this order.
    EXPECT_NE(Print(dialog, *image, true).find("<th colspan=\"2\">[Both - 1(Power)]</th>"),
              std::string::npos);
    EXPECT_NE(Print(dialog, *image, false).find("<th colspan=\"2\">[Both - 2(LTR)]</th>"), std::string::npos);
    // Both pages are used up by now, so a third request returns the error text in place of a
    // table.
    EXPECT_EQ(Print(dialog, *image, false), "!!! ERROR[invalid page] !!!");
    EXPECT_TRUE(settings.values.empty());
}

} // namespace
