// F1 in the value popups, shown and active, with the focus on the list and on a button: each answers with
// its owner's topic (the field or column it was opened for), never with the popup form's own page.

#include "support/PopupHelp.h"
#include "channel/SubAudioCodes.h"
#include "channel/ui/ChSetupPopup.h"
#include "channel/ui/ChSetupSubAudio.h"
#include "share/TextIds.h"
#include "share/ui/PopupDlg.h"
#include "signal/mdc1200/ui/SelectableToneDlg.h"
#include "signal/twotone_dtmf/Tone2CellPopupTables.h"
#include "signal/twotone_dtmf/ui/Tone2CellPopups.h"
#include "support/ActiveWindow.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Columns of the selectable tone grid: list A's decode and encode tones.
constexpr int kToneListADecode = 2;
// The two columns open the same dialog class; the column number alone decides whether the decode
// or the encode page must answer.
constexpr int kToneListAEncode = 3;
// The conventional channel grid's TRAX column topic: column 23 of grid 1063 on form 134.
constexpr int kTraxColumnTopic = 231341063;

struct PopupCase {
    // The name labels failures and, stripped to letters and digits, becomes part of the test's
    // name, so it must stay unique after the stripping.
    const char* name;
    std::function<void(RadioImage& image)> open; // runs the popup modally
    // The path is compared as text with the page opened, so it keeps the help table's backslashes
    // and letter case.
    const char* page;
};

// GoogleTest finds this function by the argument's type and prints the name; otherwise it would
// dump the raw bytes of the struct.
void PrintTo(const PopupCase& c, std::ostream* out)
{
    *out << c.name;
}

// The last row marks the end of the table, leaving two choices in the list.
const ST_DISPDATA kTwoRows[] = {{0, "A", ""}, {1, "B", ""}, {kOptionTableEnd, "", ""}};

const PopupCase kPopups[] = {
    {"selectable tone picker, decode",
     [](RadioImage& image) { CSelectableTone_SubAudioDlg(image.data(), 0, 1, kToneListADecode).DoModal(); },
     R"(rd482\Signal\ST\DECODETONE.htm)"},
    {"selectable tone picker, encode",
     [](RadioImage& image) { CSelectableTone_SubAudioDlg(image.data(), 0, 1, kToneListAEncode).DoModal(); },
     R"(rd482\Signal\ST\ENCODETONE.htm)"},
    {"channel VOX", [](RadioImage& image) { CChSetupPopup(image, 0, CChSetupPopup::kVox).DoModal(); },
     R"(rd482\Main\Ch\VOX.htm)"},
    {"channel encryption",
     [](RadioImage& image) { CChSetupPopup(image, 0, CChSetupPopup::kEncryption).DoModal(); },
     R"(rd482\Main\Ch\ENCR_ENCRYPTION.htm)"},
    {"channel scan group",
     [](RadioImage& image) { CChSetupPopup(image, 0, CChSetupPopup::kScanGroup).DoModal(); },
     R"(rd482\Main\Ch\SCANZONE.htm)"},
    {"channel sub-audio, decode",
     [](RadioImage& image) { CChSetupSubAudio(image, 0, kSubAudioDecode).DoModal(); },
     R"(rd482\Main\Ch\SUBAUDIODECODE.htm)"},
    {"channel sub-audio, encode",
     [](RadioImage& image) { CChSetupSubAudio(image, 0, kSubAudioEncode).DoModal(); },
     R"(rd482\Main\Ch\SUBAUDIOENCODE.htm)"},
    {"2-Tone auto reset time",
     [](RadioImage& image) { RunTone2CellPopup(kTone2PopupAutoResetTime, 2, image.data(), nullptr); },
     R"(rd482\Signal\2T\Sys\AUTORESETTIME.htm)"},
    {"a picker given its owner's topic",
     [](RadioImage&) {
         // The picker needs a variable for its result, but this test looks only at the help page.
         int chosen = 0;
         RunPopupDlg(chosen, "TRAX", kTwoRows, 0, kTraxColumnTopic);
     },
     R"(rd482\Main\Ch\TRAX_TRAXLONG.htm)"},
    {"a picker whose owner's topic has no page: the owner's form page",
     [](RadioImage&) {
         int chosen = 0;
         // Control 9999 of form 613 has no help page of its own, so the answer must fall back to
         // the page of form 613.
         RunPopupDlg(chosen, "TRAX", kTwoRows, 0, MakeTextId(0, 613, 9999));
     },
     R"(rd482\Common\MISCELLANEOUSPARAMETERS.htm)"},
};

class PopupHelpTest : public testing::TestWithParam<PopupCase> {
protected:
    // As a fixture member it is in place before the test body opens a popup and stays until the
    // body has ended.
    HelpPagesOpened help;
};

TEST_P(PopupHelpTest, F1AnswersWithTheOwnersPage)
{
    const PopupCase& c = GetParam();
    auto image = MakeBlankImage(0);
    // The responder must exist before the popup opens: the popup runs modally, so open returns
    // only after it has been closed, and the responder acts in between.
    PopupF1Responder popup;
    c.open(*image);
    ASSERT_EQ(popup.Answered(), 1);
    // Two entries are expected because F1 is pressed twice in the one popup, with the focus on the
    // list and on a button, and both must give the same page.
    EXPECT_EQ(help.Pages(), std::vector<std::string>(2, c.page));
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupHelpTest, testing::ValuesIn(kPopups),
                         [](const testing::TestParamInfo<PopupCase>& info) {
                             // GoogleTest allows no spaces or punctuation in a parameter name, so
                             // "2-Tone auto reset time" becomes "2Toneautoresettime". The cast to
                             // unsigned char is needed because isalnum is undefined for negative
                             // values.
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

} // namespace
