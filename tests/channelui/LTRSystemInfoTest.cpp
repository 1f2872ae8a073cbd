// The LTR system information pane driven by control id, checked by the record's bytes: what each control
// shows, what a person's change writes (and that nothing else is written), the dependent enabling and the
// rules of the blocked ID ranges.
#include "channel/ui/LTRSystemInfo.h"

#include "frame/ui/PageTables.h"

#include "image/LtrItems.h"
#include "platform/ui/ControlPane.h"
#include "settings/PageTestSupport.h"
#include "share/TextIds.h"
#include "share/ui/PaneHost.h"
#include "support/ActiveWindow.h"
#include "support/BlankImage.h"
#include "support/ComboChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts from 0, so the pane shows this system as "3". A middle system lets a write to a
// neighbouring record show up as a change.
constexpr int kSystem = 2;
// Image offset of the record: 512-byte pages counted from 0x1000, then two records further on.
constexpr int kRecord = 0x1000 + kLtrSystemPage * 512 + kSystem * kLtrSystemRecordSize;

// Stands in for the main window and notes the two things the pane asks of it here, zone steps and
// help topics; the other requests do nothing.
struct LtrInfoZoneStepHost : PaneHost {
    void RequestPaneSet(PaneSet) override {}
    void SelectGroup(int) override {}
    // A signed sum, not a count of calls: a next and a previous step cancel out.
    void SelectNextZone() override { ++zoneSteps; }
    void SelectPreviousZone() override { --zoneSteps; }
    void ShowGroupPanes(int, int) override {}
    void RefreshAllPanes() override {}
    void OnPaneLayoutReady() override {}
    void ShowHelpTopic(int topicId, int formId) override
    {
        // Keeps the latest request alone, so a test has to compare after each click.
        topic = topicId;
        form = formId;
    }
    int zoneSteps = 0;
    int topic = 0;
    int form = 0;
};

// The record as bytes: offset -> value, every other byte of the record 0.
using LtrRecordBytes = std::map<int, Byte>;

// One pane on one record. Open sets the record's bytes and builds the pane, the helpers act on its
// controls by id, and ChangedRecordBytes tells what was written since. The members are public
// because the case lambdas reach them through a reference to this base class, which protected
// access would refuse inside a derived test.
class LtrSystemInfoTest : public ::testing::Test {
public: // the case tables act through these
    void SetUp() override { image = page_test::ReadDefaultFile(DefaultTemplateTable()[0].fileName); }

    // May be called repeatedly in a test. The rest of the image carries over from the call before,
    // but the record is cleared first, so a case depends on no other case's bytes.
    void Open(const LtrRecordBytes& record, int system = kSystem, PaneHost* host = nullptr)
    {
        for (int i = 0; i < kLtrSystemRecordSize; ++i)
            (*image)[kRecord + i] = 0;
        for (const auto& [offset, value] : record)
            (*image)[kRecord + offset] = value;
        // Taken before the pane is built, so anything the pane writes while loading counts as a
        // change.
        loaded = *image;
        // Destroys the old pane before the new one is constructed; the assignment alone would
        // build the new pane while the old one was still on the same image.
        pane.reset();
        pane = std::make_unique<CLTRSystemInfo>(image->data(), system, host);
        pane->Create(CLTRSystemInfo::kTemplateId, nullptr);
        pane->show();
        // Focus changes reach the controls of an active window, and the edits store their value
        // when they lose the focus.
        QApplication::setActiveWindow(pane.get());
        QApplication::processEvents();
    }

    ControlPane& Controls() { return pane->Controls(); }
    std::string Text(int id) { return Controls().GetDlgItemText(id); }
    bool Enabled(int id) { return Controls().IsDlgItemEnabled(id); }
    Byte At(int offset) const { return (*image)[kRecord + offset]; }
    void Choose(int id, const std::string& text) { page_test::Choose(Controls(), id, text); }
    // Types the text into the edit and leaves it, as a person would.
    void Type(int id, const std::string& text)
    {
        // Setting the text alone stores nothing yet: the pane clamps and writes when the focus
        // leaves the field. The area code is used as the place to go because it stays enabled when
        // interconnect is disabled and when the ID blocks are off.
        Controls().GetWidget(id)->setFocus();
        Controls().SetDlgItemText(id, text);
        Controls().GetWidget(kIdcLtrSysAreaCode)->setFocus();
        QApplication::processEvents();
    }
    // Record offsets whose byte changed since the pane opened.
    std::vector<int> ChangedRecordBytes() const
    {
        // The whole image is compared, so a write outside the record is seen too: it comes out as
        // a negative offset or one past the record's end and fails the comparison.
        std::vector<int> changed;
        for (int offset : ChangedOffsets(loaded, *image))
            changed.push_back(offset - kRecord);
        return changed;
    }

    std::unique_ptr<RadioImage> image;
    RadioImage loaded{};
    std::unique_ptr<CLTRSystemInfo> pane;
};

// Each case opens a fresh pane on its own bytes, reads one control, and then requires that showing
// the record changed nothing.
TEST_F(LtrSystemInfoTest, EachControlShowsItsFieldAndLoadingWritesNothing)
{
    struct Case {
        LtrRecordBytes record;
        int control;
        std::string shown;
    };
    // Several fields share a byte. In 0x3F at 0x10 the low four bits are 15, shown with an offset
    // of 5 as "20", and the high bits are 3, shown as "15 msec". In 0x3A at 0x01 the halves 3 and
    // 10 count half minutes: "1.5 min" and "5.0 min". 0x9C at 0x0F splits into 9 and 12, and 0xFF
    // at 0x04 is 255 steps of 0.05 sec, "12.75 sec".
    const Case cases[] = {
        {{}, kIdcLtrSysNumber, "3"},
        {{{0x10, 0x00}}, kIdcLtrSysScanWords, "5"},
        {{{0x10, 0x3F}}, kIdcLtrSysScanWords, "20"},
        {{{0x10, 0x3F}}, kIdcLtrSysDataRiseTime, "15 msec"},
        {{{0x09, 0x80}}, kIdcLtrSysAreaCode, "1"},
        {{{0x01, 0x3A}}, kIdcLtrSysTxTimeout, "1.5 min"},
        {{{0x01, 0x3A}}, kIdcLtrSysIcTxTimeout, "5.0 min"},
        {{{0x02, 0xE4}}, kIdcLtrSysTotPenalty, "60 sec"},
        {{{0x02, 0xE4}}, kIdcLtrSysTotRelease, "3 sec"},
        {{{0x02, 0xE4}}, kIdcLtrSysIcTotPenalty, "6 sec"},
        {{{0x02, 0xE4}}, kIdcLtrSysIcTotRelease, "0 sec"},
        {{{0x03, 0x80}}, kIdcLtrSysTxPowerHigh, "-"}, // the high-used bit is 0
        {{{0x00, 0x04}, {0x03, 0x80}}, kIdcLtrSysTxPowerHigh, "L2"},
        {{{0x03, 0x30}}, kIdcLtrSysTxPowerLow, "L1"},
        {{{0x04, 0xFF}}, kIdcLtrSysHangTime, "12.75 sec"},
        {{{0x05, 0x03}}, kIdcLtrSysFadeTime, "1.5 sec"},
        {{{0x06, 0xC0}}, kIdcLtrSysDeviationWide, "High"}, // 3 reads as High, not as a value without a row
        {{{0x06, 0x20}}, kIdcLtrSysDeviationNarrow, "Low"},
        {{{0x12, 25}}, kIdcLtrSysRevertCh, ""}, // no row: blank
        {{{0x12, 31}}, kIdcLtrSysRevertCh, "Disable"},
        {{{0x12, 19}}, kIdcLtrSysRevertCh, "CH-20"},
        {{{0x13, 0}}, kIdcLtrSysUniversalIdList, "No.1"},
        {{{0x13, 255}}, kIdcLtrSysUniversalIdList, "Disable"},
        {{{0x00, 0xC0}}, kIdcLtrSysInterconnect, "Disable"},
        {{{0x00, 0x40}}, kIdcLtrSysInterconnect, "RX Only"},
        {{{0x0A, 250}}, kIdcLtrSysInterconnectId, "250"},
        {{{0x11, 0xF7}}, kIdcLtrSysDisconnectCode, "#"},
        {{{0x11, 0xF7}}, kIdcLtrSysDisconnectSpeed, "700 msec"},
        {{{0x0F, 0x9C}}, kIdcLtrSysDecodeResume, "9"},
        {{{0x0F, 0x9C}}, kIdcLtrSysTxInhResume, "12"},
        {{{0x14, 0x20}}, kIdcLtrSysDecodeLedMode, "OFF"}, // a lit mode without a colour
        {{{0x14, 0x20}}, kIdcLtrSysDecodeLedColor, "------"},
        {{{0x14, 0x22}}, kIdcLtrSysDecodeLedMode, "Flash(S)"},
        {{{0x14, 0x22}}, kIdcLtrSysDecodeLedColor, "Green"},
        {{{0x14, 0x00}}, kIdcLtrSysDecodeLedMode, "------"},
        {{{0x14, 0x02}}, kIdcLtrSysDecodeLedColor, ""}, // a colour without a lit mode: blank, kept
    };
    for (const Case& c : cases) {
        Open(c.record);
        EXPECT_EQ(Text(c.control), c.shown) << "control " << c.control;
        EXPECT_EQ(ChangedRecordBytes(), std::vector<int>()) << "control " << c.control;
    }

    struct CheckCase {
        LtrRecordBytes record;
        int control;
        int checked;
    };
    // The tone and multi-group bits are stored inverted: 0 means checked and a set bit clears the
    // box, so a zeroed record has its tones on. Call alert, the top bit of 0x14, is stored the
    // plain way round.
    const CheckCase checks[] = {
        {{{0x00, 0x00}}, kIdcLtrSysEndOfTxTone, 1},      {{{0x00, 0x10}}, kIdcLtrSysEndOfTxTone, 0},
        {{{0x00, 0x08}}, kIdcLtrSysIcEndOfTxTone, 0},    {{{0x03, 0x04}}, kIdcLtrSysTalkPermitTone, 0},
        {{{0x03, 0x01}}, kIdcLtrSysMultiGroupDecode, 0}, {{{0x14, 0x80}}, kIdcLtrSysCallAlert, 1},
        {{{0x14, 0x00}}, kIdcLtrSysCallAlert, 0},
    };
    for (const CheckCase& c : checks) {
        Open(c.record);
        EXPECT_EQ(Controls().IsDlgButtonChecked(c.control), c.checked) << "control " << c.control;
    }
}

// Each case opens its record, acts on one control and compares both the new values and the set of
// changed offsets, so a neighbouring field in the same byte or a further byte cannot change
// unnoticed.
TEST_F(LtrSystemInfoTest, EachChangeWritesItsFieldAndNothingElse)
{
    struct Case {
        const char* what;
        LtrRecordBytes record;
        std::function<void(LtrSystemInfoTest&)> act;
        LtrRecordBytes expected; // the record's changed bytes and their new values
    };
    // The high power level is the top two bits of 0x03, and bit 0x04 of 0x00 tells that it is
    // used, so choosing it touches two bytes. At 0x14 the low bits are the colour (1 red, 2 green,
    // 3 yellow) and the bits from 0x10 up the mode. "OFF" and "Light" share mode 1: 0x10 is off
    // and 0x13 is lit in yellow. Numbers out of range are clamped: 21 scan words become 20, stored
    // as 20 - 5 = 0x0F, and ID 300 becomes 250.
    const Case cases[] = {
        {"high power chosen",
         {{0x03, 0x40}},
         [](auto& t) { t.Choose(kIdcLtrSysTxPowerHigh, "L2"); },
         {{0x00, 0x04}, {0x03, 0x80}}},
        {"high power not used",
         {{0x00, 0x04}, {0x03, 0xC0}},
         [](auto& t) { t.Choose(kIdcLtrSysTxPowerHigh, "-"); },
         {{0x00, 0x00}, {0x03, 0x00}}},
        {"hang time", {}, [](auto& t) { t.Choose(kIdcLtrSysHangTime, "0.10 sec"); }, {{0x04, 2}}},
        {"interconnect timer",
         {{0x01, 0x50}},
         [](auto& t) { t.Choose(kIdcLtrSysIcTxTimeout, "7.5 min"); },
         {{0x01, 0x5F}}},
        {"LED off clears the colour",
         {{0x14, 0x12}},
         [](auto& t) { t.Choose(kIdcLtrSysDecodeLedMode, "OFF"); },
         {{0x14, 0x10}}},
        {"a lit mode after off starts yellow",
         {{0x14, 0x20}},
         [](auto& t) { t.Choose(kIdcLtrSysDecodeLedMode, "Light"); },
         {{0x14, 0x13}}},
        {"another lit mode keeps the colour",
         {{0x14, 0x12}},
         [](auto& t) { t.Choose(kIdcLtrSysDecodeLedMode, "Flash(F)"); },
         {{0x14, 0x42}}},
        {"no LED mode",
         {{0x14, 0x12}},
         [](auto& t) { t.Choose(kIdcLtrSysDecodeLedMode, "------"); },
         {{0x14, 0x00}}},
        {"colour",
         {{0x14, 0x13}},
         [](auto& t) { t.Choose(kIdcLtrSysDecodeLedColor, "Red"); },
         {{0x14, 0x11}}},
        {"tone check box",
         {},
         [](auto& t) { t.Controls().ClickDlgButton(kIdcLtrSysTalkPermitTone); },
         {{0x03, 0x04}}},
        {"call alert", {}, [](auto& t) { t.Controls().ClickDlgButton(kIdcLtrSysCallAlert); }, {{0x14, 0x80}}},
        {"scan words above the range",
         {},
         [](auto& t) { t.Type(kIdcLtrSysScanWords, "21"); },
         {{0x10, 0x0F}}},
        {"scan words below the range",
         {{0x10, 0x03}},
         [](auto& t) { t.Type(kIdcLtrSysScanWords, "4"); },
         {{0x10, 0x00}}},
        {"disconnect code", {}, [](auto& t) { t.Type(kIdcLtrSysDisconnectCode, "#"); }, {{0x11, 0xF0}}},
        {"emptied disconnect code",
         {{0x11, 0x50}},
         [](auto& t) { t.Type(kIdcLtrSysDisconnectCode, ""); },
         {{0x11, 0x00}}},
        {"interconnect ID", {}, [](auto& t) { t.Type(kIdcLtrSysInterconnectId, "300"); }, {{0x0A, 250}}},
        {"emptied RX ID start",
         {{0x0B, 9}, {0x0C, 20}},
         [](auto& t) { t.Type(kIdcLtrSysRxIdStart, ""); },
         {{0x0B, 1}}},
    };
    for (const Case& c : cases) {
        Open(c.record);
        c.act(*this);
        std::vector<int> expectedOffsets;
        for (const auto& [offset, value] : c.expected) {
            // A byte the case does not set started as 0. One that already held the expected value
            // is still compared, but is not awaited among the changes.
            const Byte before = c.record.count(offset) != 0 ? c.record.at(offset) : 0;
            if (before != value)
                expectedOffsets.push_back(offset);
            EXPECT_EQ(At(offset), value) << c.what << ", byte " << offset;
        }
        // The vectors are compared in order; the map yields the expected offsets ascending.
        EXPECT_EQ(ChangedRecordBytes(), expectedOffsets) << c.what;
    }
}

// The byte is not enough: the edit itself must show the clamped number, or the person would see 21
// while 20 is stored.
TEST_F(LtrSystemInfoTest, LeavingAnEditShowsTheClampedValue)
{
    // The RX block is on (9 to 20), because its start field is disabled otherwise.
    Open({{0x0B, 9}, {0x0C, 20}});
    Type(kIdcLtrSysScanWords, "21");
    EXPECT_EQ(Text(kIdcLtrSysScanWords), "20");
    Type(kIdcLtrSysDisconnectCode, "");
    EXPECT_EQ(Text(kIdcLtrSysDisconnectCode), "0");
    Type(kIdcLtrSysRxIdStart, "");
    EXPECT_EQ(Text(kIdcLtrSysRxIdStart), "1");
}

// A blank combo (its stored value has no row) writes nothing, however the rest of the pane is edited.
TEST_F(LtrSystemInfoTest, ABlankComboKeepsItsByteWhenAnotherControlChanges)
{
    Open({{0x12, 25}});
    // The area code and the call alert are stored in other bytes than the revert channel, so a
    // pane that wrote back all its controls at once would be caught here.
    Choose(kIdcLtrSysAreaCode, "1");
    Controls().ClickDlgButton(kIdcLtrSysCallAlert);
    EXPECT_EQ(At(0x12), 25);
    EXPECT_EQ(Text(kIdcLtrSysRevertCh), "");
}

TEST_F(LtrSystemInfoTest, RaisingTheStartRaisesTheStop)
{
    // The RX stop starts out below its start, 50 against 100, and loading leaves that alone. The
    // rule is applied when the start field is left, even though the number typed there is the one
    // it already had.
    Open({{0x0B, 100}, {0x0C, 50}, {0x0D, 10}, {0x0E, 20}});
    Type(kIdcLtrSysRxIdStart, "100");
    EXPECT_EQ(Text(kIdcLtrSysRxIdStop), "100");
    EXPECT_EQ(At(0x0C), 100);
    // Raising the inhibit start from 10 to 30 passes the stop at 20, which therefore follows to
    // 30.
    Type(kIdcLtrSysTxInhStart, "30");
    EXPECT_EQ(Text(kIdcLtrSysTxInhStop), "30");
    EXPECT_EQ(At(0x0D), 30);
    EXPECT_EQ(At(0x0E), 30);
    // The stop may not go below the start either.
    Type(kIdcLtrSysTxInhStop, "5");
    EXPECT_EQ(Text(kIdcLtrSysTxInhStop), "30");
    EXPECT_EQ(At(0x0E), 30);
}

// The limit the pane declares for its help is the one it applies: each stop is raised to the start that
// bounds it, when the start is left and when the stop is.
TEST_F(LtrSystemInfoTest, EachStopIsNoLowerThanTheStartItsLimitNames)
{
    // One limit for each ID block; without this an empty table would let the loop pass with
    // nothing tested.
    ASSERT_EQ(LtrSystemInfoTables().fieldLimits.size(), std::size(kLtrIdBlocks));
    for (const FieldLimit& limit : LtrSystemInfoTables().fieldLimits) {
        SCOPED_TRACE(limit.controlId);
        // Both blocks are on, so the fields of whichever limit is being tested are enabled.
        Open({{0x0B, 100}, {0x0C, 150}, {0x0D, 100}, {0x0E, 150}});
        EXPECT_FALSE(limit.boundIsUpper);
        // Start 120 is still below the stop of 150 and moves nothing; the stop typed as 110 is
        // then raised to 120, and the later start of 130 takes the stop along to 130. That covers
        // the rule from both fields.
        Type(limit.boundBy, "120");
        Type(limit.controlId, "110");
        EXPECT_EQ(Text(limit.controlId), "120");
        Type(limit.boundBy, "130");
        EXPECT_EQ(Text(limit.controlId), "130");
    }
}

TEST_F(LtrSystemInfoTest, BlockCheckBoxesSwitchTheirRangeOnAndOff)
{
    // Both RX IDs are 0, so the block is off although its resume time, the high half of 0x0F,
    // still holds 7.
    Open({{0x0F, 0x70}});
    EXPECT_EQ(Controls().IsDlgButtonChecked(kIdcLtrSysRxIdBlock), 0);
    EXPECT_FALSE(Enabled(kIdcLtrSysRxIdStart));

    // Switching on writes the smallest valid range, 1 to 1, and resets the resume time: 0x70
    // becomes 0x00.
    Controls().ClickDlgButton(kIdcLtrSysRxIdBlock);
    EXPECT_EQ(At(0x0B), 1);
    EXPECT_EQ(At(0x0C), 1);
    EXPECT_EQ(At(0x0F), 0x00);
    for (int id : {kIdcLtrSysRxIdStart, kIdcLtrSysRxIdStop, kIdcLtrSysDecodeResume})
        EXPECT_TRUE(Enabled(id)) << id;

    Controls().ClickDlgButton(kIdcLtrSysRxIdBlock);
    EXPECT_EQ(At(0x0B), 0);
    EXPECT_EQ(At(0x0C), 0);
    for (int id : {kIdcLtrSysRxIdStart, kIdcLtrSysRxIdStop, kIdcLtrSysDecodeResume})
        EXPECT_FALSE(Enabled(id)) << id;
    // The IDs are back at the 0 they were loaded with, but the resume time cleared on the way is
    // not restored, so its byte is the one left changed.
    EXPECT_EQ(ChangedRecordBytes(), std::vector<int>({0x0F}));

    // A start without a stop is no block.
    Open({{0x0D, 5}, {0x0E, 0}});
    EXPECT_EQ(Controls().IsDlgButtonChecked(kIdcLtrSysTxInhibitBlock), 0);
    EXPECT_FALSE(Enabled(kIdcLtrSysTxInhStart));
}

TEST_F(LtrSystemInfoTest, InterconnectAndDecodeLedEnableTheirDependents)
{
    // Disabled as long as interconnect is "Disable". The LED colour has a second condition, a lit
    // LED mode.
    const int dependents[] = {kIdcLtrSysIcTxTimeout,   kIdcLtrSysInterconnectId, kIdcLtrSysDisconnectCode,
                              kIdcLtrSysIcTotPenalty,  kIdcLtrSysIcTotRelease,   kIdcLtrSysDisconnectSpeed,
                              kIdcLtrSysIcEndOfTxTone, kIdcLtrSysRevertCh,       kIdcLtrSysCallAlert,
                              kIdcLtrSysDecodeLedMode, kIdcLtrSysDecodeLedColor};
    // 0xC0 is "Disable"; 0x11 is a lit mode in red, so the colour has no other reason to be
    // disabled and must become enabled with the rest.
    Open({{0x00, 0xC0}, {0x14, 0x11}});
    for (int id : dependents)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(kIdcLtrSysAreaCode));

    Choose(kIdcLtrSysInterconnect, "Enable");
    for (int id : dependents)
        EXPECT_TRUE(Enabled(id)) << id;
    // "Enable" is stored as 0 in the top two bits, "RX Only" as 0x40 and "Disable" as 0xC0.
    EXPECT_EQ(At(0x00) & 0xC0, 0);

    Choose(kIdcLtrSysDecodeLedMode, "OFF");
    EXPECT_FALSE(Enabled(kIdcLtrSysDecodeLedColor));
    // A new interconnect choice sets the enabling of the dependents again, and that must not
    // switch the colour on while the LED mode is off.
    Choose(kIdcLtrSysInterconnect, "RX Only");
    EXPECT_FALSE(Enabled(kIdcLtrSysDecodeLedColor)); // stays off while it shows "------"
    // Leaving "OFF" gives the colour a value again, yellow, and with it the field is enabled.
    Choose(kIdcLtrSysDecodeLedMode, "User");
    EXPECT_TRUE(Enabled(kIdcLtrSysDecodeLedColor));
    EXPECT_EQ(Text(kIdcLtrSysDecodeLedColor), "Yellow");
}

TEST_F(LtrSystemInfoTest, WithoutASystemTheFormIsEmptyAndWritesNothing)
{
    // The record holds values on purpose: a pane that fell back to some system would show them.
    Open({{0x10, 0x33}}, kNoLtrSystem);
    for (int id : {kIdcLtrSysAreaCode, kIdcLtrSysScanWords, kIdcLtrSysNumber}) {
        EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(Text(id), "") << id;
    }
    EXPECT_FALSE(Enabled(kIdcLtrSysCallAlert));
    EXPECT_EQ(Controls().IsDlgButtonChecked(kIdcLtrSysCallAlert), 0);
    // Disabled controls raise no events, so the handlers are called directly; without a system
    // they have to return before they work out a record offset.
    pane->OnEditKillFocus(kIdcLtrSysScanWords);
    pane->OnCheckClicked(kIdcLtrSysRxIdBlock);
    // Compared over the whole image, since a write made with an invalid system number could land
    // anywhere in it.
    EXPECT_EQ(ChangedOffsets(loaded, *image), std::vector<int>());
}

// Opening and refreshing the pane on any model's default file, for the first and the last system, leaves
// every byte as it was.
TEST_F(LtrSystemInfoTest, LoadingEveryDefaultFileWritesNothing)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        const auto before = page_test::ReadDefaultFile(row.fileName);
        *image = *before;
        // The first and the last system bring out an error in the record offset at either end of
        // the table.
        for (int system : {0, kLtrSystemCount - 1}) {
            CLTRSystemInfo view(image->data(), system);
            view.Create(CLTRSystemInfo::kTemplateId, nullptr);
            // Create has loaded the controls once; this loads them again over their present
            // contents, where a change notice from a control could write back.
            view.RefreshFromImage();
        }
        EXPECT_EQ(ChangedOffsets(*before, *image), std::vector<int>()) << row.fileName;
    }
}

// A field a click gives the focus to shows its topic in the main window's Help Topic pane.
TEST_F(LtrSystemInfoTest, AFieldTakingTheFocusShowsItsTopic)
{
    LtrInfoZoneStepHost host;
    Open({}, kSystem, &host);
    pane->resize(900, 700);
    ASSERT_TRUE(ShowActive(*pane));
    for (const int id : {kIdcLtrSysHangTime, kIdcLtrSysEndOfTxTone, kIdcLtrSysScanWords}) {
        SCOPED_TRACE(id);
        QWidget* field = Controls().GetWidget(id);
        // A disabled field takes no focus from a click, so this must hold for the topic to mean
        // anything. The three fields are a combo, a check box and an edit.
        ASSERT_TRUE(field->isEnabled());
        ASSERT_TRUE(ClickIntoField(*field)) << "the click gave it no focus";
        // The topic id is made from the form's and the control's id, so the topic of a
        // neighbouring field would not match.
        EXPECT_EQ(host.topic, MakeTextId(0, CLTRSystemInfo::kTemplateId, id));
        EXPECT_EQ(host.form, CLTRSystemInfo::kTemplateId);
    }
}

// Closing the pane (another group chosen) while a field is being typed in keeps what was typed.
TEST_F(LtrSystemInfoTest, ClosingThePaneKeepsTheFieldBeingTyped)
{
    Open({});
    pane->resize(900, 700);
    ASSERT_TRUE(ShowActive(*pane));
    QWidget* field = Controls().GetWidget(kIdcLtrSysScanWords);
    ASSERT_TRUE(ClickIntoField(*field)) << "the click gave it no focus";
    // The cursor goes behind the text and two deletions empty the field, as a scan word count has
    // at most two digits (5 to 20).
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "7");
    // The focus is still in the field, so nothing has stored the 7 yet; destroying the pane has to
    // do it.
    pane.reset();
    // The getter returns the stored number, 2 here, and the offset of 5 makes it the 7 that was
    // typed.
    EXPECT_EQ(GetLtrScanWords(image->data(), kSystem) + kLtrScanWordsOffset, 7);
}

// Return in a list opened with Alt+Down takes the entry and closes the list: the Enter the pane turns
// into F4 is the closed box's.
TEST_F(LtrSystemInfoTest, ReturnInAnOpenListTakesTheEntryAndClosesIt)
{
    Open({});
    pane->resize(900, 700);
    ASSERT_TRUE(ShowActive(*pane));
    auto* combo = static_cast<QComboBox*>(Controls().GetWidget(kIdcLtrSysHangTime));
    // The entry after the current one, going round to the first at the end of the list, so that
    // the choice is a real change.
    const int target = (combo->currentIndex() + 1) % combo->count();
    combo_choice::ChooseWithReturn(*combo, target);
    // Lets queued events run first, so a list that opens again a moment later is caught as well.
    QApplication::processEvents();
    EXPECT_FALSE(combo_choice::ListOpen(*combo)) << "the list opened again";
    EXPECT_EQ(combo->currentIndex(), target);
}

TEST_F(LtrSystemInfoTest, ZoneKeysGoToTheHost)
{
    LtrInfoZoneStepHost host;
    Open({}, kSystem, &host);
    auto* combo = static_cast<QComboBox*>(Controls().GetWidget(kIdcLtrSysHangTime));
    // F2 steps to the next zone and F4 to the previous one, so two F2 and one F4 leave a sum of 1.
    // The keys are sent to a combo, which must pass them on and not use F4 to open its own list.
    for (int key : {Qt::Key_F2, Qt::Key_F2, Qt::Key_F4}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(combo, &press);
    }
    EXPECT_EQ(host.zoneSteps, 1);

    // Enter in a combo opens its list (as F4 to the combo), which is no zone step.
    combo->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(combo, &enter);
    EXPECT_EQ(host.zoneSteps, 1);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}

} // namespace
