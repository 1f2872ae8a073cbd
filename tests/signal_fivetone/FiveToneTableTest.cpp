// The 5-Tone Table: the conversions between cells and the tone table, the edit rules by radio type and
// access level, and the dialog on default-file images (locked cells, the TP40 column, what OK stores).
#include "signal/fivetone/FiveToneTable.h"
#include "signal/fivetone/ui/FiveToneTableDlg.h"

#include "download/DecoderWindows.h"
#include "image/ModelIdentification.h"
#include "image/ToneTableItems.h"
#include "platform/ui/CVSFlexGrid.h"
#include "settings/PageTestSupport.h"
#include "shareui/FakeProfileStore.h"
#include "support/TestHooks.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace page_test;

constexpr int kToneTableAt = FlashOffset(kFlashPage3, 0x000);
constexpr int kPeriodsAt = FlashOffset(kFlashPage3, 0x1E0);
constexpr int kWindowsAt = FlashOffset(kFlashPage3, 0x400);
constexpr int kFirmwareVariantAt = 3;

int ToneWord(const RadioImage& image, int format, int digit)
{
    const int at = kToneTableAt + 32 * format + 2 * digit;
    return image[at] | image[at + 1] << 8;
}

void SetScale(RadioImage& image, int scale)
{
    image[FlashOffset(kFlashPage3, 0x280)] = static_cast<Byte>(scale & 0xFF);
    image[FlashOffset(kFlashPage3, 0x281)] = static_cast<Byte>(scale >> 8);
}

TEST(FiveToneTableModel, CommitsLimitConvertAndShowTheStoredValue)
{
    struct Case {
        int row;
        const char* typed;
        int scale;
        int storedWord; // tone rows: the word; period rows: -1
        const char* shown;
    };
    const Case cases[] = {
        {1, "1500", 1000, 15000, "1500"},
        {1, "100", 1000, 3000, "300"},    // below 300 Hz
        {1, "9999", 1000, 30000, "3000"}, // above 3000 Hz
        {1, "0", 1000, 0, "0"},           // an unused tone stores 0, not 0xFFFF
        {1, "1500", 0, 0xFFFF, "0"},      // no frequency constant
        {1, "12x", 1000, 3000, "300"},    // leading digits only
        {1, "", 1000, 0, "0"},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage(0);
        SetScale(*image, c.scale);
        CommitTone5TableCell(image->data(), c.row, 1, c.typed);
        EXPECT_EQ(ToneWord(*image, 0, c.row - 1), c.storedWord) << c.typed << " at scale " << c.scale;
        EXPECT_EQ(Tone5TableCellText(image->data(), c.row, 1), c.shown) << c.typed;
    }
}

TEST(FiveToneTableModel, ToneWordsThatDoNotFitStoreNoneAndWarn)
{
    auto image = MakeBlankImage(0);
    SetScale(*image, 1);
    const Tone5CommitResult result = CommitTone5TableCell(image->data(), 2, 3, "3000");
    EXPECT_TRUE(result.toneWordOverflow);
    EXPECT_EQ(ToneWord(*image, 2, 1), 0xFFFF);
    EXPECT_FALSE(CommitTone5TableCell(image->data(), 2, 3, "0").toneWordOverflow);
}

TEST(FiveToneTableModel, PeriodsAndTheDerivedGap)
{
    struct Case {
        int row;
        const char* typed;
        int tonePeriod; // byte after the commit (-1: untouched)
        int gapPeriod;
        const char* gapShown;
    };
    const Case cases[] = {
        {kTone5TonePeriodRow, "70", 70, 21, "105"},    {kTone5TonePeriodRow, "255", 255, 76, "380"},
        {kTone5TonePeriodRow, "999", 255, 76, "380"},  {kTone5GapPeriodRow, "7", -1, 1, "5"},
        {kTone5GapPeriodRow, "1300", -1, 255, "1275"},
    };
    for (const Case& c : cases) {
        auto image = MakeBlankImage(0);
        const Tone5CommitResult result = CommitTone5TableCell(image->data(), c.row, 4, c.typed);
        EXPECT_EQ(result.gapPeriodChanged, c.row == kTone5TonePeriodRow) << c.typed;
        if (c.tonePeriod >= 0) {
            EXPECT_EQ((*image)[kPeriodsAt + 2 * 3], c.tonePeriod) << c.typed;
        }
        EXPECT_EQ((*image)[kPeriodsAt + 2 * 3 + 1], c.gapPeriod) << c.typed;
        EXPECT_EQ(Tone5TableCellText(image->data(), kTone5GapPeriodRow, 4), c.gapShown) << c.typed;
    }
}

TEST(FiveToneTableModel, EditRulesByColumnAndAccessLevel)
{
    for (int type = kRadioTypeKr611; type <= 4; ++type) {
        for (int level : {kAccessNormal, kAccessEngineer}) {
            EXPECT_FALSE(IsTone5TableCellEditable(type, level, 1, 1));
            EXPECT_FALSE(IsTone5TableCellEditable(type, level, 13, 16));
            EXPECT_TRUE(IsTone5TableCellEditable(type, level, 13, kTone5TonePeriodRow));
            EXPECT_TRUE(IsTone5TableCellEditable(type, level, 1, kTone5GapPeriodRow));
            EXPECT_TRUE(IsTone5TableCellEditable(type, level, 14, 1));
            EXPECT_TRUE(IsTone5TableCellEditable(type, level, 15, 16));
        }
        EXPECT_TRUE(IsTone5TableCellEditable(type, kAccessManufacture, 1, 1));
        EXPECT_FALSE(IsTone5TableCellEditable(type, kAccessManufacture, 0, 1)) << "the digit column";
    }
}

class FiveToneTableDlgTest : public ::testing::Test {
protected:
    void TearDown() override { g_accessLevel = kAccessNormal; }
    ScopedTestHooks hooks;
    FakeProfileStore settings;
};

int RunTable(RadioImage& image, int answer, const std::function<void(C5ToneTableDlg&)>& act)
{
    C5ToneTableDlg dialog(image.data());
    ScopedModalResponder responder(ModalKind::Dialog, kFiveToneTableFormId, [&](const ModalRequest&) {
        act(dialog);
        if (answer == kIdOk)
            dialog.PressButton(kIdOk);
        return answer;
    });
    return dialog.DoModal();
}

CVSFlexGrid& GridOf(C5ToneTableDlg& dialog)
{
    return dialog.Grid();
}

bool Tinted(const CVSFlexGrid& grid, int row, int col)
{
    return grid.CellRangeProperty(kGridCellBackColor, row, col, row, col) ==
           static_cast<int>(kTone5LockedCellColor);
}

TEST_F(FiveToneTableDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateFiveToneTableDlg, PageNormalisation(kFiveToneTableFormId));
}

TEST_F(FiveToneTableDlgTest, LockedCellsAreTintedAndTp40FollowsTheFirmware)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[kFirmwareVariantAt] = 0;
    for (int level : {kAccessNormal, kAccessManufacture}) {
        g_accessLevel = level;
        RunTable(*image, kIdCancel, [level](C5ToneTableDlg& dialog) {
            CVSFlexGrid& grid = GridOf(dialog);
            const bool locked = level != kAccessManufacture;
            EXPECT_EQ(Tinted(grid, 1, 1), locked);
            EXPECT_FALSE(Tinted(grid, kTone5TonePeriodRow, 1));
            EXPECT_FALSE(Tinted(grid, 1, 14));
            EXPECT_EQ(grid.ColHidden(kTp40Column), level == kAccessNormal);
            EXPECT_EQ(grid.TextMatrix(kTone5TonePeriodRow, 0), "Tone Prd(ms)");
        });
    }
}

TEST_F(FiveToneTableDlgTest, EditsAreStoredAtOnceAndOkDerivesOnlyTheWindows)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    SetScale(*image, 1000);
    // An unset tone and a word between whole hertz survive an OK that did not touch them.
    (*image)[kToneTableAt + 32 * 13 + 2] = 0xFF;
    (*image)[kToneTableAt + 32 * 13 + 3] = 0xFF;
    (*image)[kToneTableAt + 32 * 13 + 4] = 0x99;
    (*image)[kToneTableAt + 32 * 13 + 5] = 0x3A;
    (*image)[kPeriodsAt + 2 * 13 + 1] = 40; // a gap typed by hand
    RunTable(*image, kIdOk, [](C5ToneTableDlg& dialog) {
        CVSFlexGrid& grid = GridOf(dialog);
        grid.SetTextMatrix(1, 14, "0"); // USER1 digit 0: no tone
        dialog.CommitCell(1, 14);
        grid.SetTextMatrix(kTone5TonePeriodRow, 15, "70");
        dialog.CommitCell(kTone5TonePeriodRow, 15);
        EXPECT_EQ(grid.TextMatrix(kTone5GapPeriodRow, 15), "105");
    });
    EXPECT_EQ(ToneWord(*image, 13, 0), 0);
    EXPECT_EQ(ToneWord(*image, 13, 1), 0xFFFF);
    EXPECT_EQ(ToneWord(*image, 13, 2), 0x3A99);
    EXPECT_EQ((*image)[kPeriodsAt + 2 * 13 + 1], 40);
    EXPECT_EQ((*image)[kPeriodsAt + 2 * 14 + 1], 21);
    // A tone of 0 Hz has no decoder window.
    const int windowAt = kWindowsAt + 64 * 13;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*image)[windowAt + i], 0xFF) << i;
}

TEST_F(FiveToneTableDlgTest, EditorOpensOnlyOnEditableCellsAndTakesDigits)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    RunTable(*image, kIdCancel, [](C5ToneTableDlg& dialog) {
        CVSFlexGrid& grid = GridOf(dialog);
        struct Case {
            int row;
            int col;
            bool refused;
            int maxLength;
        };
        for (const Case& c :
             {Case{1, 1, true, 0}, Case{1, 0, true, 0}, Case{kTone5TonePeriodRow, 1, false, 3},
              Case{kTone5GapPeriodRow, 1, false, 4}, Case{16, 15, false, 5}}) {
            bool cancel = false;
            grid.events.startEdit(c.row, c.col, cancel);
            EXPECT_EQ(cancel, c.refused) << c.row << "," << c.col;
            if (!c.refused) {
                EXPECT_EQ(grid.EditMaxLength(), c.maxLength) << c.row;
            }
        }
        for (const auto& [typed, passed] :
             {std::pair{int{'7'}, int{'7'}}, std::pair{int{'a'}, 0}, std::pair{int{kGridKeyTab}, 0},
              std::pair{int{'-'}, 0}, std::pair{int{kGridKeyBackspace}, int{kGridKeyBackspace}}}) {
            int key = typed;
            grid.events.keyPressEdit(1, 14, key);
            EXPECT_EQ(key, passed) << typed;
        }
    });
}

TEST_F(FiveToneTableDlgTest, PrintsEveryRowInOnePart)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    (*image)[kFirmwareVariantAt] = 0;
    auto dialog = CreateFiveToneTableDlg(image->data(), nullptr);
    auto* screen = dynamic_cast<PrintableScreen*>(dialog.get());
    bool more = true;
    const std::string html = screen->GetHtml(image->data(), &more, true);
    EXPECT_FALSE(more);
    EXPECT_NE(html.find("[5-Tone Table]"), std::string::npos);
    EXPECT_NE(html.find("Gap Prd(ms)"), std::string::npos);
    EXPECT_EQ(html.find("TP40"), std::string::npos) << "hidden at the normal level";
}

} // namespace
