// The Hardware dialog on real default files: typed frequencies and times as stored, the band edges that
// limit each other, the radio information rules, the channel re-encoding of a changed PLL block, Cancel,
// and the printout.
#include "settings/hardware/ui/HardwareDlg.h"
#include "channel/PllFrequency.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "settings/PageTestSupport.h"
#include "settings/hardware/HardwareSettings.h"
#include "share/ui/SettingsDialogKeys.h"
#include "shareui/FakeProfileStore.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace page_test;

// Byte offset of the first channel record within the whole image; ChannelRecords adds multiples of
// the record size to it.
constexpr int kChannelRecordsAt = FlashOffset(kChannelPage, 0);

// The access level is a global, so every test that raises it would leak it into the next one;
// TearDown puts it back to normal even after a failed assertion.
class HardwareDlgTest : public ::testing::Test {
protected:
    void TearDown() override { g_accessLevel = kAccessNormal; }
};

// The cast is unchecked, so this may only be given dialogs made by CreateHardwareDlg. Page 0
// carries the frequencies and squelch times, page 1 the product, display and capacity fields.
ControlPane& PageControls(TableDialog& dialog, int page)
{
    return static_cast<CHardwareDlg&>(dialog).Page(page)->Controls();
}

// Runs the dialog on the image; the person's actions get the dialog, its answer ends it.
int RunHardware(RadioImage& image, const std::function<int(CHardwareDlg&)>& act)
{
    auto dialog = CreateHardwareDlg(image.data(), nullptr);
    auto& hardware = static_cast<CHardwareDlg&>(*dialog);
    // The responder has to be in place before DoModal, because act runs inside that call while the
    // dialog is open. What act returns is the button pressed, not necessarily the result: the
    // Cancel test answers kIdcCancelButton and gets kIdCancel back.
    ScopedModalResponder responder(ModalKind::Dialog, kHardwareFormId,
                                   [&](const ModalRequest&) { return act(hardware); });
    return dialog->DoModal();
}

// With leave false the text is set without the field losing focus, so whatever leaving would have
// corrected is still pending when OK is pressed.
void Type(ControlPane& controls, int controlId, const std::string& text, bool leave)
{
    controls.SetDlgItemText(controlId, text);
    if (leave)
        LeaveField(controls.GetWidget(controlId));
}

// Typed frequencies go to the nearest unit the field shows, whether the field was left or OK came first;
// out of range or empty text stores what leaving the field gives.
TEST_F(HardwareDlgTest, TypedFrequenciesStoreTheNearestUnit)
{
    g_accessLevel = kAccessManufacture;
    // Band edges are stored in steps of 0.1 MHz, crystal and IF in kHz. 145.65 lies halfway and
    // goes up to 1457, while 145.64999 goes down to 1456. The crystal and IF are rounded to the
    // shown digits before they are stored: 14.46 becomes 14.5 and then 14500, and 45.106 becomes
    // 45.11 and then 45110. 99 and empty text end at the lower limit 1000, 600 at the upper limit
    // 5550.
    const struct {
        int controlId;
        const char* typed;
        ItemGetter get;
        int stored;
    } cases[] = {
        {kIdcHwMinFrequency, "145.67", &GetMinFrequency, 1457},
        {kIdcHwMinFrequency, "145.65", &GetMinFrequency, 1457},
        {kIdcHwMinFrequency, "145.64999", &GetMinFrequency, 1456},
        {kIdcHwMinFrequency, "136", &GetMinFrequency, 1360},
        {kIdcHwMinFrequency, "99", &GetMinFrequency, 1000},
        {kIdcHwMinFrequency, "", &GetMinFrequency, 1000},
        {kIdcHwMaxFrequency, "600", &GetMaxFrequency, 5550},
        {kIdcHwMaxFrequency, "511.96", &GetMaxFrequency, 5120},
        {kIdcHwRefXtal, "12.8", &GetRefXtal, 12800},
        {kIdcHwRefXtal, "16.8004", &GetRefXtal, 16800},
        {kIdcHwRefXtal, "14.46", &GetRefXtal, 14500}, // shown to 100 kHz
        {kIdcHwFirstIf, "45.10", &GetFirstIfFrequency, 45100},
        {kIdcHwFirstIf, "21.45", &GetFirstIfFrequency, 21450},
        {kIdcHwFirstIf, "70.2", &GetFirstIfFrequency, 70200},
        {kIdcHwFirstIf, "45.106", &GetFirstIfFrequency, 45110}, // shown to 10 kHz
    };
    // Each case runs once with OK pressed straight after typing and once after leaving the field;
    // both have to store the same number.
    for (bool leave : {false, true}) {
        for (const auto& test : cases) {
            auto image = ReadDefaultFile("default6200ua.R482");
            // The edges limit each other, so both are set wide apart first. With 136.0 and 512.0
            // no typed value in the table is held back by the opposite edge, only by the field's
            // own limits.
            SetMinFrequency(image->data(), 1360);
            SetMaxFrequency(image->data(), 5120);
            RunHardware(*image, [&](CHardwareDlg& dialog) {
                Type(PageControls(dialog, 0), test.controlId, test.typed, leave);
                return kIdOk;
            });
            EXPECT_EQ(test.get(image->data()), test.stored)
                << "\"" << test.typed << "\" in " << test.controlId << (leave ? ", left" : "");
        }
    }
}

TEST_F(HardwareDlgTest, TimesAndCapacityKeepTheirSteps)
{
    g_accessLevel = kAccessEngineer;
    // Values between steps go down, not to the nearest one: 90 shows 80 and 7 shows 6. Release and
    // attack times are stored as a fifth of the shown number (80 as 16, 20 as 4), the channel
    // capacity as an eighth (96 as 12); stability time and group count are stored as shown. Zero
    // channels is raised to the smallest step, 8, stored as 1.
    const struct {
        int page;
        int controlId;
        const char* typed;
        const char* shown;
        ItemGetter get;
        int stored;
    } cases[] = {
        {0, kIdcHwSqlReleaseTime, "90", "80", &GetSqlReleaseTime, 16},
        {0, kIdcHwSqlStabilityTime, "7", "6", &GetSqlStabilityTime, 6},
        {0, kIdcHwSqlAttackTime, "23", "20", &GetSqlAttackTime, 4},
        {0, kIdcHwSqlAttackTime, "250", "100", &GetSqlAttackTime, 20},
        {1, kIdcHwMaxChannel, "100", "96", &GetMaxChannel, 12},
        {1, kIdcHwMaxChannel, "0", "8", &GetMaxChannel, 1},
        {1, kIdcHwMaxGroup, "40", "32", &GetMaxGroup, 32},
    };
    for (const auto& test : cases) {
        auto image = ReadDefaultFile("default614ua.R482");
        RunHardware(*image, [&](CHardwareDlg& dialog) {
            ControlPane& controls = PageControls(dialog, test.page);
            Type(controls, test.controlId, test.typed, true);
            // Read while the dialog is still open, since leaving the field already rewrites its
            // text; the stored number is checked only after OK.
            EXPECT_EQ(controls.GetDlgItemText(test.controlId), test.shown) << test.typed;
            return kIdOk;
        });
        EXPECT_EQ(test.get(image->data()), test.stored) << test.typed << " in " << test.controlId;
    }
}

TEST_F(HardwareDlgTest, BandEdgesLimitEachOtherAndTheNormalLimitOnlyShows)
{
    auto image = ReadDefaultFile("default6200ua.R482");
    SetMinFrequency(image->data(), 4500);
    // 520.0 is above the 512.0 shown in normal mode but allowed to an engineer, so the same image
    // serves both halves of the test.
    SetMaxFrequency(image->data(), 5200);
    const RadioImage before = *image;
    // Normal mode: the page is read-only and shows the edge at the normal limit, but stores nothing.
    RunHardware(*image, [](CHardwareDlg& dialog) {
        EXPECT_EQ(PageControls(dialog, 0).GetDlgItemText(kIdcHwMaxFrequency), "512.0");
        EXPECT_FALSE(PageControls(dialog, 0).IsDlgItemEnabled(kIdcHwMaxFrequency));
        return kIdOk;
    });
    // The stored 5200 survives OK although the field displayed 512.0; a display limit written back
    // would appear here as changed offsets.
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    g_accessLevel = kAccessEngineer;
    RunHardware(*image, [](CHardwareDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 0);
        EXPECT_EQ(controls.GetDlgItemText(kIdcHwMaxFrequency), "520.0");
        // The order matters: the minimum is first pulled to 520.0, which then becomes the floor
        // that lifts the typed maximum of 300. Both edges therefore finish at 5200, and equal
        // edges are accepted.
        Type(controls, kIdcHwMinFrequency, "530", true); // above the maximum: pulled down to it
        EXPECT_EQ(controls.GetDlgItemText(kIdcHwMinFrequency), "520.0");
        Type(controls, kIdcHwMaxFrequency, "300", true); // below the minimum: pulled up to it
        EXPECT_EQ(controls.GetDlgItemText(kIdcHwMaxFrequency), "520.0");
        return kIdOk;
    });
    EXPECT_EQ(GetMinFrequency(image->data()), 5200);
    EXPECT_EQ(GetMaxFrequency(image->data()), 5200);
}

// Every channel of the image is given its own frequencies under the image's PLL block.
void SpreadChannelFrequencies(RadioImage& image)
{
    PllParameters params;
    // The words are encoded with the block the image holds now, so the PLL block must not be
    // changed directly between this call and the dialog run, or the frequencies would decode
    // differently.
    LoadPllParameters(params, image.data());
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // TX rises by 12.5 kHz and RX by 6.25 kHz per channel, so channel 2 gets 450.025 and
        // 460.0125 MHz. Distinct values reveal a channel that was skipped or given another's
        // frequency.
        ASSERT_TRUE(SetChannelFrequencyMHz(image.data(), kTx, channel, params, 450.0 + channel * 0.0125));
        ASSERT_TRUE(SetChannelFrequencyMHz(image.data(), kRx, channel, params, 460.0 + channel * 0.00625));
    }
}

// Copies the raw bytes of the records from first up to, but not including, last.
std::vector<Byte> ChannelRecords(const RadioImage& image, int first, int last)
{
    return {image.begin() + kChannelRecordsAt + first * kChannelRecordSize,
            image.begin() + kChannelRecordsAt + last * kChannelRecordSize};
}

TEST_F(HardwareDlgTest, ChangedPllBlockReencodesEveryChannelBelowCapacity)
{
    g_accessLevel = kAccessManufacture;
    // The first IF moves only the RX words; a new reference crystal moves both.
    for (const auto& [controlId, typed] :
         {std::pair{kIdcHwFirstIf, "21.40"}, std::pair{kIdcHwRefXtal, "12.8"}}) {
        auto image = ReadDefaultFile("default6200ua.R482");
        SpreadChannelFrequencies(*image);
        // The capacity is stored in units of eight channels, so 20 puts the boundary between
        // channels 159 and 160. It is set before the copy is taken, so it does not count as a
        // change made by the dialog.
        SetMaxChannel(image->data(), 20); // 160 channels
        const RadioImage before = *image;
        RunHardware(*image, [&](CHardwareDlg& dialog) {
            Type(PageControls(dialog, 0), controlId, typed, true);
            return kIdOk;
        });
        // Guards the comparisons below: if the typed value equalled the one in the default file,
        // nothing would need re-encoding and the loop would prove nothing.
        ASSERT_TRUE(IsPllBlockChanged(before.data(), image->data())) << typed;
        for (int channel = 0; channel < 160; ++channel) {
            // Each side is decoded with its own image's PLL block, so different words must still
            // give the same frequency, here to within 100 Hz.
            EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), channel, kTx),
                        GetChannelFrequencyMHz(before.data(), channel, kTx), 1e-4)
                << channel;
            EXPECT_NEAR(GetChannelFrequencyMHz(image->data(), channel, kRx),
                        GetChannelFrequencyMHz(before.data(), channel, kRx), 1e-4)
                << channel;
        }
        // Equal frequencies alone do not show that words were rewritten, so the raw bytes must
        // differ below the capacity and stay identical from channel 160 up.
        EXPECT_NE(ChannelRecords(*image, 0, 160), ChannelRecords(before, 0, 160)) << "no word changed";
        EXPECT_EQ(ChannelRecords(*image, 160, kChannelCount), ChannelRecords(before, 160, kChannelCount));
    }
}

TEST_F(HardwareDlgTest, ChangesOutsideThePllBlockLeaveChannelWordsAlone)
{
    g_accessLevel = kAccessManufacture;
    auto image = ReadDefaultFile("default6200ua.R482");
    SpreadChannelFrequencies(*image);
    const RadioImage before = *image;
    RunHardware(*image, [](CHardwareDlg& dialog) {
        Type(PageControls(dialog, 0), kIdcHwSqlReleaseTime, "200", true);
        Type(PageControls(dialog, 1), kIdcHwMaxGroup, "12", true);
        return kIdOk;
    });
    // 200 is stored as 40, which confirms that the edit reached the image and that the untouched
    // channel records are not merely the result of an ignored dialog.
    EXPECT_EQ(GetSqlReleaseTime(image->data()), 40);
    EXPECT_EQ(ChannelRecords(*image, 0, kChannelCount), ChannelRecords(before, 0, kChannelCount));
}

TEST_F(HardwareDlgTest, ProductNameSetsFamilyAndProductType)
{
    g_accessLevel = kAccessManufacture;
    auto image = ReadDefaultFile("default6100ua.R482");
    // The upper half of the code goes with the product name and the lower half does not: choosing
    // another product turns 0x1093 into 0x1094 and must keep 0x1234.
    SetHardwareCode(image->data(), 0x10931234);
    RunHardware(*image, [](CHardwareDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 1);
        EXPECT_EQ(controls.GetDlgItemText(kIdcHwProductName), "KR-6100/6200");
        Choose(controls, kIdcHwProductName, "KR-610");
        Choose(controls, kIdcHwSafetyType, "Other"); // offered, never stored
        return kIdOk;
    });
    EXPECT_EQ(static_cast<std::uint32_t>(GetHardwareCode(image->data())), 0x10941234u);
    EXPECT_EQ(GetProductType(image->data()), 2);
    EXPECT_EQ(GetSafetyType(image->data()), GetSafetyType(ReadDefaultFile("default6100ua.R482")->data()));

    // A family that does not match the product type shows no product, and OK keeps both.
    auto portable = ReadDefaultFile("default614ua.R482");
    // The upper half 0x1093 is the one that showed a product name above, but this file has a
    // portable's product type, so the pair matches no entry in the list.
    SetHardwareCode(portable->data(), 0x10930001);
    const RadioImage before = *portable;
    RunHardware(*portable, [](CHardwareDlg& dialog) {
        EXPECT_EQ(PageControls(dialog, 1).GetDlgItemCurSel(kIdcHwProductName), -1);
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(before, *portable), std::vector<int>());
}

TEST_F(HardwareDlgTest, DisplayDigitFollowsTheDisplayType)
{
    g_accessLevel = kAccessEngineer;
    auto image = ReadDefaultFile("default6200ua.R482");
    SetDisplayDigit(image->data(), 7);
    RunHardware(*image, [](CHardwareDlg& dialog) {
        ControlPane& controls = PageControls(dialog, 1);
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcHwDisplayDigit));
        Choose(controls, kIdcHwDisplayType, "None");
        EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcHwDisplayDigit));
        // Choosing no display both disables the digit combo and clears it. Going back to a display
        // enables it again but does not bring the old choice back, so a digit has to be picked
        // anew.
        EXPECT_EQ(controls.GetDlgItemCurSel(kIdcHwDisplayDigit), -1);
        Choose(controls, kIdcHwDisplayType, "13seg");
        EXPECT_TRUE(controls.IsDlgItemEnabled(kIdcHwDisplayDigit));
        EXPECT_EQ(controls.GetDlgItemCurSel(kIdcHwDisplayDigit), -1);
        Choose(controls, kIdcHwDisplayDigit, "12");
        return kIdOk;
    });
    EXPECT_EQ(GetDisplayType(image->data()), 2);
    // The digit count is stored one lower than its text, so "12" becomes 11.
    EXPECT_EQ(GetDisplayDigit(image->data()), 11);
}

TEST_F(HardwareDlgTest, CancelAndEscapeLeaveTheImageAsItWas)
{
    g_accessLevel = kAccessManufacture;
    // One pass answers with the Cancel button and the other sends a real Escape key to a combo;
    // both must end in kIdCancel with no byte changed.
    for (bool escape : {false, true}) {
        auto image = ReadDefaultFile("default6200ua.R482");
        const RadioImage before = *image;
        const int result = RunHardware(*image, [&](CHardwareDlg& dialog) -> int {
            Type(PageControls(dialog, 0), kIdcHwFirstIf, "30.00", true);
            Choose(PageControls(dialog, 1), kIdcHwDisplayType, "None"); // written into the copy at once
            if (!escape)
                return kIdcCancelButton;
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(PageControls(dialog, 1).GetWidget(kIdcHwDisplayType), &esc);
            QApplication::processEvents();
            return kIdCancel;
        });
        EXPECT_EQ(result, kIdCancel);
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>()) << (escape ? "Esc" : "Cancel");
    }
}

// Collects the printout of both pages. The two calls have to go to the same dialog in this order:
// the first, with true, starts the printout and the second, with false, continues it. No modal run
// is needed.
std::string PrintTwice(const RadioImage& image)
{
    auto dialog = CreateHardwareDlg(const_cast<Byte*>(image.data()), nullptr);
    auto* screen = dynamic_cast<PrintableScreen*>(dialog.get());
    bool more = false;
    std::string html = screen->GetHtml(image.data(), &more, true);
    html += screen->GetHtml(image.data(), &more, false);
    return html;
}

TEST_F(HardwareDlgTest, PrintsBothPagesWithTheLinesTheAccessLevelShows)
{
    // Stands in for the stored settings during the test; the last check expects that printing
    // wrote nothing to it.
    FakeProfileStore settings;
    auto image = ReadDefaultFile("default6200ua.R482");
    SetMaxFrequency(image->data(), 4700);
    std::string normal = PrintTwice(*image);
    // Also fixes the order of the pages: the hardware page has to come before the radio
    // information.
    EXPECT_LT(normal.find("[Hardware - 1(Hardware)]"), normal.find("[Hardware - 2(Radio Information)]"));
    EXPECT_NE(normal.find("<td>Max Frequency:</td>\n<td>470.0 MHz</td>"), std::string::npos) << normal;
    EXPECT_EQ(normal.find("DCS Data"), std::string::npos);
    EXPECT_EQ(normal.find("PLL REF"), std::string::npos);
    EXPECT_EQ(normal.find("Operation Mode"), std::string::npos);
    EXPECT_NE(normal.find("Display Digit:"), std::string::npos);

    // The engineer level adds the DCS and PLL reference lines, while the operation mode stays
    // hidden even here. Display type 0 is set on the image directly, so the missing digits come
    // from the stored type and not from a choice in the dialog.
    g_accessLevel = kAccessEngineer;
    SetDisplayType(image->data(), 0);
    const std::string engineer = PrintTwice(*image);
    EXPECT_NE(engineer.find("TX DCS Data:"), std::string::npos);
    EXPECT_NE(engineer.find("Standard RX PLL REF:"), std::string::npos);
    EXPECT_EQ(engineer.find("Operation Mode"), std::string::npos);
    EXPECT_NE(engineer.find("<tr><td>Display Digit:</td>\n</tr>"), std::string::npos)
        << "no digits without a display: the label alone";
    EXPECT_TRUE(settings.values.empty());
}

} // namespace
