// The 2-Tone Setting page and its standard tone groups: tone texts and words, the picker, what OK stores
// and derives, and what it leaves alone.
#include "signal/twotone_dtmf/ui/TwoToneSettingDlg.h"

#include "image/ToneTableItems.h"
#include "image/TwoToneItems.h"
#include "platform/ui/HEditBase.h"
#include "settings/PageTestSupport.h"
#include "share/ui/PopupDlg.h"
#include "shareui/FakeProfileStore.h"
#include "signal/twotone_dtmf/Tone2StandardTones.h"
#include "signal/twotone_dtmf/TwoToneSetting.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace page_test;

constexpr int kDelaysAt = FlashOffset(kFlashPage7, 0x02);

int ToneEdit(int tone)
{
    return kIdcTone2FirstTone + tone;
}

int FrequencyWord(const RadioImage& image, int tone)
{
    return Get2ToneTableFrequency(tone, image.data());
}

int ToneWord(const RadioImage& image, int tone)
{
    return GetJoinedItem(kTwoToneUserToneCount, image.data(), tone, kToneCountStride);
}

void SetScale(RadioImage& image, int scale)
{
    SetJoinedItem(ToneWordScale, image.data(), scale);
}

std::unique_ptr<RadioImage> ImageWithTones()
{
    auto image = ReadDefaultFile("default614ua.R482");
    SetScale(*image, 10000);
    StoreTwoToneFrequency(image->data(), 0, 3305);
    StoreTwoToneFrequency(image->data(), 1, 7425);
    DeriveTwoToneToneWords(image->data());
    Calc2ToneDecodeWindows(image->data());
    return image;
}

// The picker answers by choosing a row; records the row it opened on.
struct PickerResponder {
    explicit PickerResponder(int choose, int* openedOn = nullptr)
        : responder(ModalKind::Dialog, kPopupDialogId, [=](const ModalRequest& request) {
              if (openedOn != nullptr)
                  *openedOn = request.controls->GetDlgItemCurSel(kIdcPopupList);
              request.controls->SetDlgItemCurSel(kIdcPopupList, choose);
              return kIdOk;
          })
    {
    }
    ScopedModalResponder responder;
};

TEST(Tone2StandardTones, RowsTextsAndStartRows)
{
    EXPECT_EQ(Tone2StandardToneTable[kTone2StandardToneRows - 1].value, kOptionTableEnd);
    EXPECT_EQ(CountOptionRows(Tone2StandardToneTable), kTone2StandardToneRows - 1);
    EXPECT_EQ(Tone2StandardToneTable[0].text, "[MOTOROLA-1]");
    EXPECT_EQ(Tone2StandardToneTable[1].text, "110 - 330.5");
    const struct {
        int tenths;
        const char* text; // of the start row
    } cases[] = {{10924, "130 -1092.4"}, {7425, "DIA - 742.5"}, {15000, "RB8 -1500.0"},
                 {19800, "RA0 -1980.0"}, {6825, "A0 - 682.5"},  {3000, "[MOTOROLA-1]"}};
    for (const auto& c : cases)
        EXPECT_EQ(Tone2StandardToneTable[Tone2StandardStartRow(c.tenths)].text, c.text) << c.tenths;
    // The GE group's DIA row lies in "[GE Type 99-A]", the ninth group.
    EXPECT_EQ(Tone2StandardToneTable[Tone2StandardStartRow(7425) - 11].value, Tone2StandardGroupValue(8));
}

TEST(Tone2StandardTones, HeaderFillsFromToneZeroAndClearsTheRest)
{
    std::array<int, 16> current{};
    current.fill(5000);
    const auto findHeader = [](const std::string& name) {
        for (int row = 0;; ++row)
            if (Tone2StandardToneTable[row].text == name)
                return row;
    };
    const auto motorola3 = Tone2ApplyStandardRow(findHeader("[MOTOROLA-3]"), 7, current);
    EXPECT_EQ(motorola3[0], 10924);
    EXPECT_EQ(motorola3[1], 2885);
    EXPECT_EQ(motorola3[9], 10632);
    for (int tone = 10; tone < 16; ++tone)
        EXPECT_EQ(motorola3[tone], 0);
    const auto reachE = Tone2ApplyStandardRow(findHeader("[REACH 2T-E]"), 0, current); // ends at the end row
    EXPECT_EQ(reachE[9], 6090);
    EXPECT_EQ(reachE[10], 0);
    const auto geA = Tone2ApplyStandardRow(findHeader("[GE Type 99-A]"), 0, current);
    EXPECT_EQ(geA[10], 7425);
    EXPECT_EQ(geA[11], 0);
    // A tone row changes only the tone that opened the picker.
    const auto single = Tone2ApplyStandardRow(1, 4, current);
    EXPECT_EQ(single[4], 3305);
    EXPECT_EQ(single[3], 5000);
}

TEST(TwoToneSettingRules, ToneTextsRoundAndClamp)
{
    const struct {
        const char* typed;
        int tenths;       // as OK reads the typed text
        const char* left; // the text after leaving the edit; none when the text is refused
    } cases[] = {
        {"330.5", 3305, "330.5"},
        {"330,5", 3305, "330.5"},
        {"330.55", 3306, "330.6"},
        {"5000", 50000, "3000.0"},
        {"100", 1000, "288.5"},
        {"0.5", 5, "288.5"},
        {"", 0, ""},
        {"0", 0, "0"},
        {" 0.0", 0, " 0.0"},
        {"1.2.3", -1, "288.5"}, // typed, but no number
        {"1e10", -1, nullptr},  // never typed: refused
        {"abc", -1, nullptr},
        {"inf", -1, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TwoToneTextToTenths(c.typed), c.tenths) << c.typed;
        EXPECT_EQ(TwoToneLeaveText(Tone2ToneEditFields[0], c.typed),
                  c.left ? std::optional<std::string>(c.left) : std::nullopt)
            << c.typed;
    }
    EXPECT_EQ(TwoToneFrequencyText(0xFFFF), " 0.0");
    EXPECT_EQ(TwoToneFrequencyText(10924), "1092.4");
}

TEST(TwoToneSettingRules, ToneWordsDeriveFromFrequenciesAndNeverWrap)
{
    auto image = MakeBlankImage();
    const struct {
        int scale;
        int tenths;
        int word;
        bool unfit;
    } cases[] = {
        {10000, 3305, 331, false}, {10000, 3304, 330, false}, {10000, 0, 0, false},
        {0, 3305, 0xFFFF, true},   {0, 0, 0xFFFF, false},     {1, 30000, 0xFFFF, true},
    };
    for (const auto& c : cases) {
        SetScale(*image, c.scale);
        StoreTwoToneFrequency(image->data(), 5, c.tenths);
        const std::vector<int> unfit = DeriveTwoToneToneWords(image->data());
        EXPECT_EQ(ToneWord(*image, 5), c.word) << c.scale << " " << c.tenths;
        EXPECT_EQ(unfit, c.unfit ? std::vector<int>{5} : std::vector<int>{}) << c.scale << " " << c.tenths;
        EXPECT_EQ(FrequencyWord(*image, 5), c.tenths == 0 ? 0xFFFF : c.tenths);
    }
}

class TwoToneSettingDlgTest : public ::testing::Test {
protected:
    void TearDown() override { g_accessLevel = kAccessNormal; }
    FakeProfileStore settings;
};

TEST_F(TwoToneSettingDlgTest, UntouchedOkKeepsEveryDefaultFileButTheDerivedWords)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateTwoToneSettingDlg, PageNormalisation(kTwoToneSettingFormId));
}

TEST_F(TwoToneSettingDlgTest, CancelAfterChangesLeavesTheImageAsItWas)
{
    auto image = ImageWithTones();
    const RadioImage before = *image;
    EXPECT_EQ(RunPage(&CreateTwoToneSettingDlg, *image,
                      [](const ModalRequest& request) {
                          Choose(*request.controls, kIdcTone2DecodePrecision, "4.0%");
                          request.controls->SetDlgItemText(ToneEdit(3), "1000.0");
                          return kIdcCancelButton;
                      }),
              kIdCancel);
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(TwoToneSettingDlgTest, EditsAreLimitedOnLeavingAndAtOk)
{
    auto image = ImageWithTones();
    RunPage(&CreateTwoToneSettingDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(0)), "330.5");
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(2)), " 0.0"); // unused
        c.SetDlgItemText(kIdcTone2LeadInDelay, "1234");
        // Enter in a delay edit presses no button: the page stays open.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(c.GetWidget(kIdcTone2LeadInDelay), &enter);
        EXPECT_FALSE(dynamic_cast<TableDialog*>(c.window())->HasEnded());
        static_cast<HEditBase*>(c.GetWidget(kIdcTone2LeadInDelay))->OnKillFocus();
        EXPECT_EQ(c.GetDlgItemText(kIdcTone2LeadInDelay), "1230");
        c.SetDlgItemText(ToneEdit(2), "5000");
        static_cast<HEditBase*>(c.GetWidget(ToneEdit(2)))->OnKillFocus();
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(2)), "3000.0");
        // Typed and never left: OK limits them as leaving would.
        c.SetDlgItemText(kIdcTone2LeadOutDelay, "9999");
        c.SetDlgItemText(ToneEdit(3), "100");
        c.SetDlgItemText(ToneEdit(1), ""); // emptied: unused
        c.SetDlgItemText(ToneEdit(4), "1234,56");
        return kIdOk;
    });
    EXPECT_EQ((*image)[kDelaysAt], 123);
    EXPECT_EQ((*image)[kDelaysAt + 1], 255);
    EXPECT_EQ(FrequencyWord(*image, 2), 30000);
    EXPECT_EQ(FrequencyWord(*image, 3), 2885);
    EXPECT_EQ(FrequencyWord(*image, 1), 0xFFFF);
    EXPECT_EQ(ToneWord(*image, 1), 0);
    EXPECT_EQ(FrequencyWord(*image, 4), 12346);
    EXPECT_EQ(ToneWord(*image, 4), 1235);
    EXPECT_EQ(FrequencyWord(*image, 0), 3305); // untouched
    // The windows follow the new frequencies.
    RadioImage expected = *image;
    Calc2ToneDecodeWindows(expected.data());
    EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>());
}

// A paste goes into a tone edit as it stands; a text that no typed tone holds is refused when the edit is
// left (it shows the stored tone again) and at OK: it writes nothing.
TEST_F(TwoToneSettingDlgTest, PastedTonesNoTypingHoldsWriteNothing)
{
    const auto paste = [](ControlPane& c, int controlId, const char* text) {
        QApplication::clipboard()->setText(QString::fromLatin1(text));
        static_cast<HEditBase*>(c.GetWidget(controlId))->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(c.GetWidget(controlId), &press);
        return c.GetDlgItemText(controlId);
    };
    auto untouched = ImageWithTones();
    RunPage(&CreateTwoToneSettingDlg, *untouched, [](const ModalRequest&) { return kIdOk; });
    for (const char* text : {"1e10", "3.3e2", "inf", "0x1F4", "-330.5", "330 Hz"}) {
        SCOPED_TRACE(text);
        auto image = ImageWithTones();
        RunPage(&CreateTwoToneSettingDlg, *image, [&](const ModalRequest& request) {
            ControlPane& c = *request.controls;
            EXPECT_EQ(paste(c, ToneEdit(0), text), "330.5") << "the field refuses the paste whole";
            static_cast<HEditBase*>(c.GetWidget(ToneEdit(0)))->OnKillFocus();
            EXPECT_EQ(c.GetDlgItemText(ToneEdit(0)), "330.5");
            paste(c, ToneEdit(3), text);
            return kIdOk;
        });
        EXPECT_EQ(ChangedOffsets(*untouched, *image), std::vector<int>());
    }
}

TEST_F(TwoToneSettingDlgTest, UnlistedAndHiddenCombosKeepTheirBytes)
{
    auto image = ImageWithTones();
    Set2ToneCallBeepLevel(image->data(), 200);
    Set2ToneGroupTone(image->data(), 2);
    Set2ToneGroupToneCode(image->data(), 9);
    const RadioImage before = *image;
    RunPage(&CreateTwoToneSettingDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcTone2CallBeepLevel), -1);
        EXPECT_FALSE(request.controls->IsDlgItemVisible(kIdcTone2GroupTone));
        EXPECT_FALSE(request.controls->IsDlgItemVisible(kIdcTone2GroupToneCodeLabel));
        return kIdOk;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
}

TEST_F(TwoToneSettingDlgTest, PickerOpensOnTheToneAndFillsOneToneOrAGroup)
{
    auto image = ImageWithTones();
    int openedOn = -1;
    const int geHeader = Tone2StandardStartRow(7425) - 11;
    RunPage(&CreateTwoToneSettingDlg, *image, [&](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        {
            PickerResponder picker(2, &openedOn); // "111 - 349.0"
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(c.GetWidget(ToneEdit(1)), &enter);
        }
        EXPECT_EQ(openedOn, Tone2StandardStartRow(7425));
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(1)), "349.0");
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(0)), "330.5");
        {
            PickerResponder picker(geHeader, &openedOn);
            QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                    Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(c.GetWidget(ToneEdit(5)), &doubleClick);
        }
        EXPECT_EQ(openedOn, 0); // 0.0 is in no group
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(0)), "682.5");
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(10)), "742.5");
        EXPECT_EQ(c.GetDlgItemText(ToneEdit(11)), " 0.0");
        return kIdOk;
    });
    EXPECT_EQ(FrequencyWord(*image, 0), 6825);
    EXPECT_EQ(FrequencyWord(*image, 10), 7425);
    EXPECT_EQ(FrequencyWord(*image, 15), 0xFFFF);
    EXPECT_TRUE(TakeUnansweredModalRuns().empty());
}

TEST_F(TwoToneSettingDlgTest, ToneWordsThatDoNotFitAreStoredAsNoneWithAWarning)
{
    auto image = ImageWithTones();
    SetScale(*image, 1);
    std::string warning;
    ScopedModalResponder message(ModalKind::Message, kStringTwoToneWordOverflow, [&](const ModalRequest& r) {
        warning = r.text;
        return kIdOk;
    });
    RunPage(&CreateTwoToneSettingDlg, *image, [](const ModalRequest&) { return kIdOk; });
    EXPECT_EQ(ToneWord(*image, 0), 0xFFFF);
    EXPECT_EQ(ToneWord(*image, 1), 0xFFFF);
    EXPECT_EQ(ToneWord(*image, 2), 0); // unused
    EXPECT_TRUE(warning.ends_with("Tone: 0, 1")) << warning;
}

TEST_F(TwoToneSettingDlgTest, PrintsSettingsThenCallKeysThenTones)
{
    auto image = ImageWithTones();
    C2ToneSettingDlg page(image->data());
    bool more = false;
    const std::string html = static_cast<PrintableScreen&>(page).GetHtml(image->data(), &more, true);
    const auto at = [&](const std::string& part) { return html.find(part); };
    ASSERT_NE(at("[2-Tone Setting]"), std::string::npos) << html;
    EXPECT_LT(at("[2-Tone Setting]"), at("Call Key Code"));
    EXPECT_LT(at("Call Key Code"), at("2-Tone Table"));
    EXPECT_NE(at("<tr><th>Tone</th><th>Freq.(Hz)</th></tr>"), std::string::npos);
    EXPECT_NE(at("<tr><td>Lead In Delay Time:</td>\n<td>2550 msec</td>"), std::string::npos) << html;
    EXPECT_NE(at("<tr><td>0:</td>\n<td>330.5</td>"), std::string::npos);
    EXPECT_EQ(at("Group Tone"), std::string::npos); // hidden rows are not printed
    EXPECT_NE(at("msec"), std::string::npos);
}

} // namespace
