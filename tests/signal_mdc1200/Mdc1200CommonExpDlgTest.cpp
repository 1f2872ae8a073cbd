// The MDC1200 Common (Expert) page on a default file: what leaving an edit shows and OK stores in the common
// record, the complement box's firmware gate, a list without a row, and the printout.
#include "signal/mdc1200/ui/Mdc1200CommonExpDlg.h"

#include "app/ui/PageDispatch.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/Mdc1200Items.h"
#include "platform/ui/HEditBase.h"
#include "settings/PageTestSupport.h"
#include "share/ProfileStore.h"
#include "shareui/FakeProfileStore.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"
#include "signal/mdc1200/ui/Mdc1200BasicDlg.h"
#include "support/FirmwareVersion.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace page_test;

constexpr int At(int offset)
{
    return FlashOffset(kMdc1200Page, offset);
}

class Mdc1200CommonExpDlgTest : public ::testing::Test {
protected:
    int Run(const std::function<int(ControlPane&)>& respond)
    {
        CMDC1200CommonExpDlg dialog(image->data());
        ScopedModalResponder responder(
            ModalKind::Dialog, kMdc1200CommonExpFormId,
            [&](const ModalRequest& request) { return respond(*request.controls); });
        return dialog.DoModal();
    }

    static void Leave(ControlPane& controls, int controlId)
    {
        static_cast<HEditBase*>(controls.GetWidget(controlId))->OnKillFocus();
    }

    FakeProfileStore settings;
    std::unique_ptr<RadioImage> image = ReadDefaultFile("default6200ua.R482");
};

TEST_F(Mdc1200CommonExpDlgTest, LeavingAnEditPutsItIntoRangeAndOkStoresTheUnits)
{
    struct Case {
        int controlId;
        const char* typed;
        const char* shown;
        int byteAt;
        int stored; // the first byte of the field
    };
    const Case cases[] = {
        {kIdcMdcExpLeadIn, "15", "10", At(0x0F), 1},
        {kIdcMdcExpLeadIn, "5", "10", At(0x0F), 1},
        {kIdcMdcExpLeadIn, "3000", "2550", At(0x0F), 255},
        {kIdcMdcExpCoast, "1234", "1230", At(0x12), 123},
        {kIdcMdcExpPreamble, "10", "24", At(0x0D), 24},
        {kIdcMdcExpPreamble, "99", "96", At(0x0D), 96},
        {kIdcMdcExpPrimaryId, "1f00", "0001", At(0x00), 0x00},
        {kIdcMdcExpPrimaryId, "e", "000E", At(0x00), 0x00},
        {kIdcMdcExpGroupId, "ABF", "000", At(0x03), 0x00},
        // An emptied box takes its minimum, never 0 below it.
        {kIdcMdcExpPreamble, "", "24", At(0x0D), 24},
        {kIdcMdcExpAutoMute, "", "10", At(0x11), 1},
        {kIdcMdcExpPrimaryId, "", "0001", At(0x00), 0x00},
    };
    for (const Case& c : cases) {
        image = ReadDefaultFile("default6200ua.R482");
        Run([&](ControlPane& controls) {
            controls.SetDlgItemText(c.controlId, c.typed);
            Leave(controls, c.controlId);
            EXPECT_EQ(controls.GetDlgItemText(c.controlId), c.shown) << c.typed;
            return kIdOk;
        });
        EXPECT_EQ((*image)[c.byteAt], c.stored) << c.controlId << " typed \"" << c.typed << "\"";
    }
}

// OK straight from an emptied edit stores what leaving it gives; the IDs land in the common record only.
TEST_F(Mdc1200CommonExpDlgTest, OkFromEmptiedEditsStoresTheMinimaInTheCommonRecordOnly)
{
    const RadioImage before = *image;
    Run([](ControlPane& controls) {
        controls.SetDlgItemText(kIdcMdcExpPrimaryId, "");
        controls.SetDlgItemText(kIdcMdcExpGroupId, "");
        controls.SetDlgItemText(kIdcMdcExpLeadIn, "");
        return kIdOk;
    });
    EXPECT_EQ(GetMdc1200PrimaryId(image->data(), 0), 1);
    EXPECT_EQ(GetMdc1200GroupId(image->data(), 0), 0);
    EXPECT_EQ(GetMdc1200LeadInDelayTime(image->data(), 0), 1);
    for (int offset : ChangedOffsets(before, *image))
        EXPECT_LT(offset, At(kMdc1200RecordStride));
}

TEST_F(Mdc1200CommonExpDlgTest, LoadShowsStoredIdsAsTheyStandAndABlankListKeepsItsValue)
{
    SetMdc1200PrimaryId(image->data(), 0, 0x1F00);
    SetMdc1200GroupId(image->data(), 0, 0xABC);
    SetMdc1200PttSideTone(image->data(), 0, 3); // no row
    SetMdc1200WildCard(image->data(), 0, 0);
    const RadioImage before = *image;
    Run([](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcMdcExpPrimaryId), "1F00");
        EXPECT_EQ(controls.GetDlgItemText(kIdcMdcExpGroupId), "ABC");
        EXPECT_EQ(controls.GetDlgItemCurSel(kIdcMdcExpPttSideTone), -1);
        EXPECT_EQ(controls.IsDlgButtonChecked(kIdcMdcExpWildCard), kBstChecked);
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    Run([](ControlPane& controls) {
        controls.ClickDlgButton(kIdcMdcExpWildCard);
        Choose(controls, kIdcMdcExpDuty, "ON Duty");
        return kIdOk;
    });
    EXPECT_EQ(GetMdc1200WildCard(image->data(), 0), 1);
    EXPECT_EQ(GetMdc1200Duty(image->data(), 0), 1);
    EXPECT_EQ(GetMdc1200PttSideTone(image->data(), 0), 3);
}

TEST_F(Mdc1200CommonExpDlgTest, ComplementFollowsTheFirmwareGate)
{
    struct Case {
        int product;
        int a, b;
        bool enabled;
    };
    const Case cases[] = {
        {kProductMobile, 12, 1, false},
        {kProductMobile, 12, 2, true},
        {kProductPortable, 11, 1, false},
        {kProductPortable, 11, 2, true},
    };
    for (const Case& c : cases) {
        image = ReadDefaultFile("default6200ua.R482");
        SetProductType(image->data(), c.product);
        SetFirmware(*image, c.a, c.b, 0);
        SetMdc1200CtcssDcsComplement(image->data(), 0, 0); // ticked
        Run([&](ControlPane& controls) {
            EXPECT_EQ(controls.IsDlgItemEnabled(kIdcMdcExpComplement), c.enabled) << c.product << " " << c.a;
            EXPECT_EQ(controls.IsDlgButtonChecked(kIdcMdcExpComplement) == kBstChecked, c.enabled);
            return kIdOk;
        });
        // A disabled, clear box leaves the bit as stored.
        EXPECT_EQ(GetMdc1200CtcssDcsComplement(image->data(), 0), 0);
    }
}

TEST_F(Mdc1200CommonExpDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateMdc1200CommonExpDlg);
}

TEST_F(Mdc1200CommonExpDlgTest, PrintsCheckBoxesAsCaptionAndState)
{
    SetMdc1200WildCard(image->data(), 0, 0);
    CMDC1200CommonExpDlg dialog(image->data());
    bool more = false;
    const std::string html = dialog.GetHtml(image->data(), &more, true);
    EXPECT_NE(html.find("Wild Card:"), std::string::npos) << html;
    EXPECT_NE(html.find("Primary ID:"), std::string::npos);
    EXPECT_EQ(html.find("&amp;"), std::string::npos);
}

// The MDC1200 Common command opens the Expert page for the setup type Expert (1) and the Basic dialog
// for any other setting.
TEST_F(Mdc1200CommonExpDlgTest, SetupTypePicksExpertOrBasic)
{
    for (const auto& [setupType, factory] :
         {std::pair{1, &CreateMdc1200CommonExpDlg}, std::pair{0, &CreateMdc1200BasicDlg},
          std::pair{5, &CreateMdc1200BasicDlg}}) {
        WriteProfileInt("SetupType", "MDC1200", setupType);
        const PageDescriptor* page = FindPageFor(PageCommandOf(&Mdc1200CommonExpTables), image->data());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->factory, factory) << setupType;
    }
}

} // namespace
