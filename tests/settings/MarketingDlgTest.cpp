// The Marketing dialog: BCD stamps, the serial number and its write check, the custom type code, the
// refusals of what cannot be stored, and the print.
#include "settings/operation/ui/MarketingDlg.h"
#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/MarketingSettings.h"

#include <QDir>

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace page_test;

// Start of the custom type codes. Each edit covers eight hex digits, two to a byte, so the first
// code fills bytes 0 to 3 and the second bytes 4 to 7.
constexpr int kCustomCodeAt = FlashOffset(kFlashPage1, 0x80);
// The start mode in which the page offers the write check that unlocks the serial number.
constexpr int kStartModeSerialNumber = 3;

// Every test starts from a fresh copy of the same default file. The access level and start mode
// are globals that outlive a test, so TearDown puts them back; otherwise a raised level would
// change what later tests see enabled.
class MarketingDlgTest : public ::testing::Test {
protected:
    void SetUp() override { image = ReadDefaultFile("default614ua.R482"); }
    void TearDown() override
    {
        g_accessLevel = kAccessNormal;
        g_startMode = 0;
    }

    std::unique_ptr<RadioImage> image;
};

TEST_F(MarketingDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateMarketingDlg, PageNormalisation(kMarketingFormId));
}

TEST_F(MarketingDlgTest, BcdHelpers)
{
    struct Case {
        unsigned bcd;
        int value;
    };
    // Both directions are checked for each value, up to the full eight digits of a 32-bit stamp.
    for (const Case& c : {Case{0x0, 0}, Case{0x15, 15}, Case{0x99, 99}, Case{0x12345678, 12345678}})
        EXPECT_TRUE(BcdToInt(c.bcd) == c.value && IntToBcd(c.value) == c.bcd) << c.value;
    // The sum is 15 * 10 + 15. The conversion does not reject bad digits, so a caller that must
    // tell them apart needs IsBcd as well.
    EXPECT_EQ(BcdToInt(0xFF), 165); // each nibble weighted as a decimal digit
    EXPECT_TRUE(IsBcd(0x99999999));
    // The bad nibble is tried at the bottom here and at the top in the next line, so the check has
    // to cover the whole word.
    EXPECT_FALSE(IsBcd(0x1A));
    EXPECT_FALSE(IsBcd(0xF0000000));
}

TEST_F(MarketingDlgTest, SerialNumberTextsAndStorage)
{
    // The four parts join into one text: head 3, letter index 14 which is "R", then the byte and
    // the word as six decimal digits.
    SetSerialNumberHead(image->data(), 3);
    SetSerialNumberLetter(image->data(), 14);
    SetSerialNumberByte(image->data(), 0x07);
    SetSerialNumberWord(image->data(), 0x0042);
    EXPECT_EQ(SerialNumberText(image->data()), "3R070042");
    // In turn: one character short, a letter O that is not in the letter set, a hex digit in the
    // byte part, a letter as the head, and a hex digit in the last place.
    for (const char* bad : {"3R07004", "3O070042", "3R0A0042", "AR070042", "3R07004F"})
        EXPECT_FALSE(IsStorableSerialNumber(bad)) << bad;
    ASSERT_TRUE(StoreSerialNumber(image->data(), "9S123456"));
    EXPECT_EQ(SerialNumberText(image->data()), "9S123456");
    // Storing also fills the EEPROM copy. "S" packs as letter index 15, and the last four digits
    // become the BCD word 0x3456.
    EXPECT_EQ(GetEepromItem(kEepromSerialLetter, 0, image->data(), 0), 15);
    EXPECT_EQ(GetEepromItem(kEepromSerialWord, 0, image->data(), 0), 0x3456);
}

// An untouched OK writes the shown serial number back, so a stale EEPROM copy (0x0C-0x0F) follows page 1's
// number; a stored number that cannot be written as shown leaves the copy as it was.
TEST_F(MarketingDlgTest, UntouchedOkBringsTheSerialCopyInLine)
{
    // Four bytes hold the number. The first packs the head in its high nibble and the letter index
    // in its low one, so 0x3E is "3R" and 0x90 is "9B"; the other three are BCD digit pairs.
    constexpr int kSerialAt = FlashOffset(kFlashPage1, 0x56);
    const struct {
        std::vector<Byte> serial, copyAfter;
    } cases[] = {
        {{0x3E, 0x07, 0x00, 0x42}, {0x3E, 0x07, 0x00, 0x42}}, // "3R070042"
        {{0x90, 0x99, 0x99, 0x99}, {0x90, 0x99, 0x99, 0x99}}, // "9B999999"
        {{0x3E, 0x0A, 0x00, 0x42}, {0x11, 0x22, 0x33, 0x44}}, // byte 0A: not a decimal number
    };
    for (const auto& c : cases) {
        // Each case works on its own copy, so planted bytes do not carry over to the next.
        auto copy = std::make_unique<RadioImage>(*image);
        std::copy(c.serial.begin(), c.serial.end(), copy->begin() + kSerialAt);
        // Differs from every serial in the table, so an updated copy cannot be mistaken for one
        // left alone.
        const std::vector<Byte> stale{0x11, 0x22, 0x33, 0x44};
        std::copy(stale.begin(), stale.end(), copy->begin() + 0x0C);
        EXPECT_EQ(RunPage(&CreateMarketingDlg, *copy, [](const ModalRequest&) { return kIdOk; }), kIdOk);
        EXPECT_EQ(std::vector<Byte>(copy->begin() + 0x0C, copy->begin() + 0x10), c.copyAfter);
        // Page 1 is the source here and must keep its bytes in all cases, including the one that
        // cannot be written as shown.
        EXPECT_EQ(std::vector<Byte>(copy->begin() + kSerialAt, copy->begin() + kSerialAt + 4), c.serial);
    }
}

TEST_F(MarketingDlgTest, SerialWriteCheckDecidesWhetherTheSerialIsEditable)
{
    RunPage(&CreateMarketingDlg, *image, [](const ModalRequest& request) {
        EXPECT_FALSE(request.controls->IsDlgItemVisible(kIdcSerialWriteCheck));
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdcSerialNumber));
        // Cancel leaves the image as loaded for the second run.
        return kIdcCancelButton;
    });
    // Set before the page is created, since the page decides from it whether to offer the check.
    g_startMode = kStartModeSerialNumber;
    RunPage(&CreateMarketingDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        EXPECT_TRUE(c.IsDlgItemEnabled(kIdcSerialWriteCheck));
        // The click has to come first: until the box is ticked the number is locked.
        c.ClickDlgButton(kIdcSerialWriteCheck);
        EXPECT_TRUE(c.IsDlgItemEnabled(kIdcSerialNumber));
        c.SetDlgItemText(kIdcSerialNumber, "1B000001");
        return kIdOk;
    });
    EXPECT_EQ(SerialNumberText(image->data()), "1B000001");
}

// The custom type code is edited only in Manufacture Mode: Engineer Mode shows its Edit button disabled,
// the normal level not at all, and the code edits stay read-only below Manufacture Mode.
TEST_F(MarketingDlgTest, OnlyManufactureModeEditsTheCustomTypeCode)
{
    struct LevelCase {
        int level;
        bool buttonShown;
        bool buttonEnabled;
        bool codesEnabled;
    };
    // The button has three states over the levels: hidden, shown but disabled, and enabled. The
    // code edits follow only the last step.
    for (const LevelCase& level :
         {LevelCase{kAccessNormal, false, false, false}, LevelCase{kAccessEngineer, true, false, false},
          LevelCase{kAccessManufacture, true, true, true}}) {
        g_accessLevel = level.level;
        RunPage(&CreateMarketingDlg, *image, [&](const ModalRequest& request) {
            ControlPane& c = *request.controls;
            EXPECT_EQ(c.IsDlgItemVisible(kIdcCustomCodeEdit), level.buttonShown) << level.level;
            EXPECT_EQ(c.IsDlgItemEnabled(kIdcCustomCodeEdit), level.buttonEnabled) << level.level;
            // Counts on the eight edit ids being consecutive.
            for (int edit = kIdcCustomCode1; edit <= kIdcCustomCode8; ++edit)
                EXPECT_EQ(c.IsDlgItemEnabled(edit), level.codesEnabled) << level.level << " " << edit;
            return kIdcCancelButton;
        });
    }
}

// What cannot be stored as typed refuses OK with a message naming the field; nothing is written.
TEST_F(MarketingDlgTest, UnstorableFieldsRefuseOk)
{
    // Both the start mode and the access level are raised, so that each field in the table can be
    // edited and the refusal comes from its text alone.
    g_startMode = kStartModeSerialNumber;
    g_accessLevel = kAccessManufacture;
    struct Case {
        int controlId;
        const char* text;
        int message;
        const char* field;
    };
    // "1O000001" has the letter O in second place, and "12G4" has a G, which is not a hex digit.
    const Case cases[] = {
        {kIdcSerialNumber, "1O000001", kStringSerialNumberInvalid, "\"Serial Number\""},
        {kIdcCustomCode1 + 3, "12G4", kStringCustomCodeInvalid, "\"Custom Type Code\""},
    };
    for (const Case& c : cases) {
        const RadioImage before = *image;
        std::string shown;
        // Answers the refusal's message box and keeps its text, so the field name can be checked
        // after the run.
        ScopedModalResponder message(ModalKind::Message, c.message, [&](const ModalRequest& request) {
            shown = request.text;
            return kIdOk;
        });
        int tries = 0;
        const int result = RunPage(&CreateMarketingDlg, *image, [&](const ModalRequest& request) -> int {
            // A refused OK keeps the dialog open and asks again. The first call types the bad text
            // and presses OK; the second cancels, without which the refusal would repeat forever.
            if (tries++ > 0)
                return kIdcCancelButton;
            request.controls->ClickDlgButton(kIdcSerialWriteCheck);
            request.controls->SetDlgItemText(c.controlId, c.text);
            return kIdOk;
        });
        // Cancel can only be the result if the first OK was refused, since an accepted one would
        // have ended the dialog with OK.
        EXPECT_EQ(result, kIdCancel) << c.text;
        EXPECT_NE(shown.find(c.field), std::string::npos) << c.text;
        EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>()) << c.text;
    }
}

TEST_F(MarketingDlgTest, CustomCodeDigitsMapToTheBitField)
{
    g_accessLevel = kAccessManufacture;
    (*image)[kCustomCodeAt] = 0x21; // digit 0 = 1, digit 1 = 2
    RunPage(&CreateMarketingDlg, *image, [](const ModalRequest& request) {
        // The low nibble is the earlier digit, so 0x21 reads "12".
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcCustomCode1).substr(0, 2), "12");
        request.controls->SetDlgItemText(kIdcCustomCode1 + 1, "a5"); // short: right-aligned
        return kIdOk;
    });
    // The first code was not edited and is written back as it was.
    EXPECT_EQ((*image)[kCustomCodeAt], 0x21);
    // "a5" is padded to 000000A5. Its last two digits share the byte at +7 with the earlier one in
    // the low nibble, giving 0x5A, and the padding leaves the byte at +4 zero.
    EXPECT_EQ((*image)[kCustomCodeAt + 7], 0x5A); // digits 14 = A, 15 = 5
    EXPECT_EQ((*image)[kCustomCodeAt + 4], 0x00);
}

TEST_F(MarketingDlgTest, VersionAndDateShowTheirBcdStamps)
{
    // The stamp holds a two-digit year, month and day; the text puts "20" before the year.
    SetFlashItem(kFlashProgrammedDate, image->data(), 0, 0, 0x240315);
    SetFlashItem(kFlashProgrammedVersionMajor, image->data(), 0, 0, 0x01);
    SetFlashItem(kFlashProgrammedVersionMinor, image->data(), 0, 0, 0x15);
    EXPECT_EQ(ProgrammedDateText(image->data()), "2024/03/15");
    // The major part loses its leading zero, while the minor part is the stamp's two digits.
    EXPECT_EQ(ProgrammedVersionText(image->data()), "1.15");
    EXPECT_TRUE(StoreProgrammedVersion(image->data(), "2.07"));
    EXPECT_EQ(ProgrammedVersionText(image->data()), "2.07");
    // The form is digits only. A general number parser would take "1e1", "0x1" or "inf", and "100"
    // has more digits than the one-byte major stamp can hold.
    for (const char* bad : {"", "1.2x", "100", "1e1", "0x1", "inf", "-1"})
        EXPECT_FALSE(StoreProgrammedVersion(image->data(), bad)) << bad;
    // The last good version is still there, so the refused texts wrote nothing.
    EXPECT_EQ(ProgrammedVersionText(image->data()), "2.07");
}

// The serial number and the eight codes print on their captions' lines, the codes two to a line in one cell.
TEST_F(MarketingDlgTest, PrintKeepsTheCodesInOneCellWithoutTheEditButton)
{
    CMarketingDlg dialog(image->data());
    bool more = false;
    const std::string html = dialog.GetHtml(image->data(), &more, true);
    EXPECT_NE(html.find("[Marketing]"), std::string::npos);
    // The default file's number, with the letter index 0 shown as "B".
    EXPECT_NE(html.find("<tr><td>Serial Number:</td>\n<td>&nbsp; 0B000000</td>\n</tr>\n"), std::string::npos)
        << html;
    const std::string code = "[0-9A-F]{8}";
    const std::string pair = code + " " + code;
    // Eight codes of eight digits, two to a line, with three breaks and no cell boundary between
    // them.
    EXPECT_TRUE(std::regex_search(html, std::regex("<tr><td>Custom Type Code:</td>\n<td>" + pair + "<BR> " +
                                                   pair + "<BR> " + pair + "<BR> " + pair + "</td>\n</tr>")))
        << html;
    // Looks for the button's caption both with its escaped accelerator mark and without it.
    EXPECT_EQ(html.find("&amp;Edit"), std::string::npos);
    EXPECT_EQ(html.find(">Edit<"), std::string::npos);
    dialog.DestroyWindowForPrint();
}

} // namespace
