/*
 * Drives the new-file dialog without a person at the screen: the radio's type codes go into a
 * blank image, the dialog opens on that image, and a scripted responder reads or changes its
 * combos before naming the button that ends it. What comes back is the path of a default file, or
 * nothing after Cancel. The fixture keeps one image per test, so a later run in the same test
 * overwrites the types of the earlier one. The last test leaves the dialog aside and checks the
 * band code table that turns two stored types into one code.
 */
#include "app/ui/NewFileDlg.h"

#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "platform/ui/ModalRun.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <map>

namespace {

using Items = std::vector<std::string>;

// Raw codes as the image stores them, not combo indexes. The constants below fill the fields by
// position, so a change of order here silently changes the radios they describe.
struct NewFileRadio {
    int product;
    int display;
    int keypad;
    int bandType;
    int frequencyType;
};

// What one combo shows.
struct ComboView {
    Items items;
    std::string selected;
    bool enabled;
    bool operator==(const ComboView&) const = default;
};

// Reads live controls, so it must run inside a responder's callback while the dialog is open. The
// id has to belong to a combo, because the pointer is used unchecked.
ComboView ViewOf(ControlPane& controls, int id)
{
    ComboView view{{}, {}, controls.IsDlgItemEnabled(id)};
    ComboControl* combo = controls.GetComboBox(id);
    for (int i = 0; i < combo->GetCount(); ++i)
        view.items.push_back(combo->GetLBText(i));
    view.selected = GetComboSelText(combo);
    return view;
}

// Chooses the item as a person would, so the dialog hears of it.
void Pick(ControlPane& controls, int id, const std::string& text)
{
    // The text must match exactly, including the leading space of " 4 Key".
    auto* combo = qobject_cast<QComboBox*>(controls.GetWidget(id));
    const int index = combo->findText(QString::fromStdString(text));
    // A failed assertion leaves Pick but not the calling step, which goes on with the old
    // selection.
    ASSERT_GE(index, 0) << text;
    combo->setCurrentIndex(index);
    // Qt does not emit activated for a selection set by code, so it is sent by hand after the
    // index has changed.
    emit combo->activated(index);
}

using Step = std::function<void(ControlPane&)>;

class NewFileDialog : public testing::Test {
protected:
    // A dialog that opened with no responder to answer it fails the test here.
    void TearDown() override { EXPECT_TRUE(TakeUnansweredModalRuns().empty()); }

    // Returns a pointer into the shared image, which the next call rewrites in place.
    const Byte* ImageOf(const NewFileRadio& radio)
    {
        SetProductType(image->data(), radio.product);
        SetDisplayType(image->data(), radio.display);
        SetKeypadType(image->data(), radio.keypad);
        SetBandType(image->data(), radio.bandType);
        SetFrequencyType(image->data(), radio.frequencyType);
        return image->data();
    }

    // Opens the dialog on the radio, runs the steps, then presses the button.
    std::optional<std::string> Run(const NewFileRadio& radio, const Step& steps, int button = kIdOk,
                                   const NewFileAccept& accept = {})
    {
        // The responder must exist before the dialog opens. The steps then run inside
        // RunNewFileDlg, so the captured references are still alive.
        ScopedModalResponder responder(ModalKind::Dialog, CFileNewDlg::kDialogId,
                                       [&](const ModalRequest& request) {
                                           steps(*request.controls);
                                           return button;
                                       });
        return RunNewFileDlg(ImageOf(radio), accept);
    }

    std::string DefaultFile(const std::string& name) const { return hooks.Folder() + "/" + name; }

    ScopedTestHooks hooks;
    std::unique_ptr<RadioImage> image = MakeBlankImage(0);
};

constexpr NewFileRadio kLedMobileVhf{kProductMobile, 3, 0, 3, 2};
constexpr NewFileRadio kPortableLcdNoKeys{kProductPortable, 2, 0, 4, 3};

TEST_F(NewFileDialog, PreselectsTheCurrentRadio)
{
    struct Case {
        const char* what;
        NewFileRadio radio;
        ComboView band, lcd, keypad;
    };
    const Items bands = {"VHF", "UHF A", "UHF D", "UHF I", "UHF K"};
    // The last radio has band type 1 and frequency type 0, so 1 x 32 + 0 = 0x20, a code with no
    // entry among the five bands, and the combo shows VHF.
    const Case cases[] = {
        {"a mobile radio has no keypad choice",
         kLedMobileVhf,
         {bands, "VHF", true},
         {{"LED(KR-6100)", "LCD(KR-6200)"}, "LED(KR-6100)", true},
         {{"No Key", " 4 Key", "16 Key"}, "", false}},
        {"a portable radio with display and no keys takes 16",
         kPortableLcdNoKeys,
         {bands, "UHF D", true},
         {{"None(KR-611)", "LCD"}, "LCD", true},
         {{" 4 Key", "16 Key"}, "16 Key", true}},
        {"a band that is not offered shows VHF",
         {kProductPortable, 2, 1, 1, 0},
         {bands, "VHF", true},
         {{"None(KR-611)", "LCD"}, "LCD", true},
         {{" 4 Key", "16 Key"}, " 4 Key", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(
            c.radio,
            [&c](ControlPane& controls) {
                EXPECT_EQ(ViewOf(controls, kIdcNewFileBand), c.band);
                EXPECT_EQ(ViewOf(controls, kIdcNewFileLcdType), c.lcd);
                EXPECT_EQ(ViewOf(controls, kIdcNewFileKeyType), c.keypad);
            },
            kIdCancel);
    }
}

TEST_F(NewFileDialog, ChoicesStayConsistent)
{
    // The picks build on each other: the keypad expected after "LCD" depends on the switch to
    // "Portable" before it.
    Run(
        kLedMobileVhf,
        [](ControlPane& controls) {
            // A mobile radio's LED head has no portable form: the portable radio gets no display and no keys.
            Pick(controls, kIdcNewFileProductType, "Portable");
            EXPECT_EQ(ViewOf(controls, kIdcNewFileLcdType),
                      (ComboView{{"None(KR-611)", "LCD"}, "None(KR-611)", true}));
            EXPECT_EQ(ViewOf(controls, kIdcNewFileKeyType), (ComboView{{"No Key"}, "No Key", false}));
            Pick(controls, kIdcNewFileLcdType, "LCD");
            EXPECT_EQ(ViewOf(controls, kIdcNewFileKeyType),
                      (ComboView{{" 4 Key", "16 Key"}, "16 Key", true}));
            Pick(controls, kIdcNewFileProductType, "Mobile");
            EXPECT_EQ(ViewOf(controls, kIdcNewFileKeyType).selected, "");
            EXPECT_FALSE(controls.IsDlgItemEnabled(kIdcNewFileKeyType));
        },
        kIdCancel);
}

TEST_F(NewFileDialog, OkGivesTheChosenModelsDefaultFile)
{
    struct Case {
        const char* what;
        NewFileRadio radio;
        Step choose;
        const char* file;
    };
    const Step keep = [](ControlPane&) {};
    const Case cases[] = {
        {"mobile LED VHF, no keypad", kLedMobileVhf, keep, "default6100vc.R482"},
        {"portable LCD UHF D with 4 keys", kPortableLcdNoKeys,
         [](ControlPane& c) { Pick(c, kIdcNewFileKeyType, " 4 Key"); }, "default614ud.R482"},
        {"portable without display, UHF K", kPortableLcdNoKeys,
         [](ControlPane& c) {
             Pick(c, kIdcNewFileBand, "UHF K");
             Pick(c, kIdcNewFileLcdType, "None(KR-611)");
         },
         "default611uk.R482"},
        {"mobile LCD UHF A", kLedMobileVhf,
         [](ControlPane& c) {
             Pick(c, kIdcNewFileBand, "UHF A");
             Pick(c, kIdcNewFileLcdType, "LCD(KR-6200)");
         },
         "default6200ua.R482"},
        {"a model without default file takes the fallback", kLedMobileVhf,
         [](ControlPane& c) { Pick(c, kIdcNewFileBand, "UHF I"); }, "default6100vc.R482"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty result differs from any path, so a dialog that ended without a file fails too.
        EXPECT_EQ(Run(c.radio, c.choose), DefaultFile(c.file));
    }
}

TEST_F(NewFileDialog, StaysOpenUntilTheFileIsTaken)
{
    int asked = 0;
    int offered = 0;
    // OK is pressed at the first showing and Cancel at later ones, so a refusal that reopens the
    // dialog gives two showings and one offer.
    ScopedModalResponder responder(ModalKind::Dialog, CFileNewDlg::kDialogId,
                                   [&](const ModalRequest&) { return ++asked == 1 ? kIdOk : kIdCancel; });
    const auto refuse = [&offered](const std::string&) {
        ++offered;
        return false;
    };
    EXPECT_EQ(RunNewFileDlg(ImageOf(kLedMobileVhf), refuse), std::nullopt);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(offered, 1);

    // Without a program folder there is no file to offer: never a path relative to the working folder.
    hooks.LoseProgramFolder();
    // Restarting the count makes the first showing press OK again. The offer count is kept, so its
    // staying at 1 proves that the callback was not called.
    asked = 0;
    EXPECT_EQ(RunNewFileDlg(ImageOf(kLedMobileVhf), refuse), std::nullopt);
    EXPECT_EQ(offered, 1);
}

TEST(NewFileBandCodes, TypesMapToKnownCodes)
{
    // Every known code is band type x 32 + frequency type and comes back from its two parts.
    for (const NewFileBandCode& row : NewFileBandCodes) {
        // For example, band type 3 with frequency type 2 gives 3 x 32 + 2 = 98, which is 0x62.
        EXPECT_EQ(row.bandType * 32 + row.frequencyType, row.code) << row.text;
        EXPECT_EQ(BandCodeFromTypes(row.bandType, row.frequencyType), row.code) << row.text;
    }
    // Unknown parts fall back to their band's first code, or VHF.
    const int fallbacks[][3] = {{1, 5, 0x20}, {3, 0, 0x62}, {4, 1, 0x80}, {7, 2, 0x62}};
    // The fallback is the band's first listed code, not band type x 32: types 3 and 0 would
    // compute to 0x60 but give 0x62. Band type 7 has no codes, so it gives 0x62 as well.
    for (const auto& c : fallbacks)
        EXPECT_EQ(BandCodeFromTypes(c[0], c[1]), c[2]) << c[0] << "/" << c[1];
    EXPECT_EQ(FindNewFileBandCode(0x99).text, "VHF");
}

} // namespace
