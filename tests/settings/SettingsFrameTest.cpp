// The frame's steps on a small page of its own: what OK may store and what it must leave alone.
#include "frame/SettingsFrame.h"
#include "image/FlashPage1Items.h"
#include "platform/ui/ControlPane.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

enum { kIdcMode = 2101, kIdcDelay = 2301, kIdcWatts = 2302, kIdcTime = 2303 };

ST_DISPDATA g_modeOptions[] = {{0, "ABS", {}}, {9, "", {}}, {1, "1:1", {}}, {2, "1:2", {}}, {-1, {}, {}}};
const EditFieldDescriptor kDelayRow{kIdcDelay, 4, 10, 500, kEditModeDecimal, 0};
const EditFieldDescriptor kWattsRow{kIdcWatts, 6, 0, 0, kEditModeDouble, 0};
const EditFieldDescriptor kTimeRow{kIdcTime, 4, 0, 0, kEditModeDecimal, 0};

// RX Save Mode as a combo; three plain bytes as edits: x10 ms with a range, x0.1 as a decimal, plain.
const ControlBinding kBindings[] = {
    {.controlId = kIdcMode, .options = g_modeOptions, .get = &GetRxSaveMode, .set = &SetRxSaveMode},
    {.controlId = kIdcDelay,
     .edit = &kDelayRow,
     .get = &GetVoxAttackTime,
     .set = &SetVoxAttackTime,
     .scale = 10},
    {.controlId = kIdcWatts,
     .edit = &kWattsRow,
     .get = &GetVoxReleaseTime,
     .set = &SetVoxReleaseTime,
     .scale = 0.1,
     .format = "%.1f"},
    {.controlId = kIdcTime, .edit = &kTimeRow, .get = &GetAutoPowerOff, .set = &SetAutoPowerOff},
};

const ControlRow kControls[] = {
    {kIdcMode, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup},
    {kIdcDelay, ControlKind::Edit, "", 1, kFieldColumn, kNoGroup},
    {kIdcWatts, ControlKind::Edit, "", 2, kFieldColumn, kNoGroup},
    {kIdcTime, ControlKind::Edit, "", 3, kFieldColumn, kNoGroup},
};

constexpr int kModeAt = FlashOffset(kFlashPage1, 0x109);
constexpr int kDelayAt = FlashOffset(kFlashPage1, 0x0A9);
constexpr int kWattsAt = FlashOffset(kFlashPage1, 0x0AA);
constexpr int kTimeAt = FlashOffset(kFlashPage1, 0x107);

class SettingsFrameTest : public ::testing::Test {
protected:
    SettingsFrameTest()
        : image(MakeBlankImage(0)), pane(kControls), frame(pane, image->data(), 999, kBindings)
    {
        (*image)[kModeAt] = 2;
        (*image)[kDelayAt] = 7;
        (*image)[kWattsAt] = 25;
        (*image)[kTimeAt] = 3;
    }
    void Open()
    {
        frame.FillCombos();
        frame.LoadFromImage();
        CRestraction none(&pane);
        frame.ApplyRestrictions(0, nullptr, none);
        frame.BlankControls();
        before = *image;
    }

    std::unique_ptr<RadioImage> image;
    ControlPane pane;
    SettingsFrame frame;
    RadioImage before{};
};

TEST_F(SettingsFrameTest, LoadsThroughTheRowsAndAnUntouchedSaveChangesNothing)
{
    Open();
    EXPECT_EQ(pane.GetDlgItemText(kIdcMode), "1:2"); // position 2: the row without a text is not listed
    EXPECT_EQ(pane.GetDlgItemText(kIdcDelay), "70");
    EXPECT_EQ(pane.GetDlgItemText(kIdcWatts), "2.5");
    EXPECT_TRUE(frame.InvalidControls().empty());
    frame.SaveToImage();
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(SettingsFrameTest, AValueWithoutARowIsBlankAndSurvivesOk)
{
    (*image)[kModeAt] = 9; // its row has no text, so the combo does not list it
    Open();
    EXPECT_EQ(frame.InvalidControls(), std::vector<int>{kIdcMode});
    EXPECT_EQ(pane.GetDlgItemCurSel(kIdcMode), -1);
    frame.SaveToImage();
    EXPECT_EQ((*image)[kModeAt], 9);
}

TEST_F(SettingsFrameTest, ChangedEditsAreStoredByTheirRowsRule)
{
    struct Case {
        int controlId;
        std::string typed;
        int offset;
        int stored;
    };
    const Case cases[] = {
        {kIdcDelay, "125", kDelayAt, 12},  // whole-number text split into units: integer division
        {kIdcDelay, "9999", kDelayAt, 50}, // out of range: the nearest bound
        {kIdcDelay, "", kDelayAt, 1},      // empty with a range: the minimum
        {kIdcWatts, "3.06", kWattsAt, 31}, // a fraction rounds to the nearest unit
        {kIdcWatts, "3.05", kWattsAt, 31}, // from its digits: 3.05 / 0.1 in binary falls just short
        {kIdcWatts, " 2.7", kWattsAt, 27}, // a padded display format's leading blank
        {kIdcTime, "x1", kTimeAt, 3},      // unreadable without a range: not stored
        {kIdcTime, "12", kTimeAt, 12},
    };
    for (const Case& c : cases) {
        Open();
        pane.SetDlgItemText(c.controlId, c.typed);
        frame.SaveToImage();
        EXPECT_EQ((*image)[c.offset], c.stored) << c.typed;
        *image = before;
    }
}

TEST_F(SettingsFrameTest, RestrictedControlsAreNeverWritten)
{
    static constexpr std::uint8_t kDisable[15] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const RestrictionEntry table[] = {{kIdcMode, 1, kDisable}, {kIdcDelay, 1, kDisable}, {-1, 0, nullptr}};
    frame.FillCombos();
    frame.LoadFromImage();
    CRestraction none(&pane);
    frame.ApplyRestrictions(0, table, none);
    before = *image;
    pane.SetDlgItemCurSel(kIdcMode, 0);
    pane.SetDlgItemText(kIdcDelay, "300");
    frame.SaveToImage();
    EXPECT_TRUE(frame.IsRestricted(kIdcMode) && frame.IsRestricted(kIdcDelay));
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

} // namespace

namespace {

// Two rows may read alike (a translation, or "ON" beside a level of the same value): the row the combo shows
// is what OK stores, never the first row with its text.
TEST(SettingsFrameCombo, TheShownRowsValueIsStoredNotTheFirstRowWithItsText)
{
    static ST_DISPDATA alike[] = {{4, "Same", {}}, {6, "Same", {}}, {-1, {}, {}}};
    const ControlBinding bindings[] = {
        {.controlId = kIdcMode, .options = alike, .get = &GetRxSaveMode, .set = &SetRxSaveMode}};
    const ControlRow controls[] = {{kIdcMode, ControlKind::Combo, "", 0, kFieldColumn, kNoGroup}};
    auto image = MakeBlankImage(0);
    (*image)[kModeAt] = 4;
    ControlPane pane(controls);
    SettingsFrame frame(pane, image->data(), 999, bindings);
    frame.FillCombos();
    frame.LoadFromImage();
    pane.SetDlgItemCurSel(kIdcMode, 1);
    EXPECT_EQ(frame.SelectedValue(kIdcMode), 6);
    frame.SaveToImage();
    EXPECT_EQ((*image)[kModeAt], 6);
}

// Typed and pasted texts of the bound edits: plain decimal numbers only. A text no typing could leave (an
// exponent, a hexadecimal form) stores nothing, with or without a range; what typing can leave is held to
// the range (an empty text takes its minimum).
TEST(SettingsFrameEdits, EditTextsArePlainDecimalNumbers)
{
    struct Case {
        const ControlBinding& row;
        const char* text;
        std::optional<int> stored;
    };
    const ControlBinding& delay = kBindings[1]; // 10-500 ms in units of 10
    const ControlBinding& watts = kBindings[2]; // x0.1, no range
    const Case cases[] = {
        {delay, "120", 12},
        {delay, "1e2", std::nullopt},
        {delay, "0x64", std::nullopt},
        {delay, "", 1},
        {delay, "-5", 1},
        {delay, "99999999999999999999", 50},
        {watts, "12.5", 125},
        {watts, " 12,5", 125},
        {watts, "1.25e1", std::nullopt},
        {watts, "inf", std::nullopt},
        {watts, "nan", std::nullopt},
    };
    for (const Case& c : cases) {
        int stored = -1;
        const bool taken = ParseEditValue(c.row, c.text, stored);
        EXPECT_EQ(taken ? std::optional<int>(stored) : std::nullopt, c.stored) << c.text;
    }
}

} // namespace
