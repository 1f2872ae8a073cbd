// File Convert: the two-step wizard on real default files, checked by the bytes of the converted image
// against the new model's default file and the old data; the current model as the model dialog shows it;
// and the menu command, which replaces the document's image only on OK.

#include "ShellFixture.h"

#include "app/ui/FileConvDlg.h"
#include "app/ui/PageTable.h"
#include "channel/NarrowbandRules.h"
#include "image/FlashPage0Items.h"
#include "settings/PageTestSupport.h"
#include "share/LanguageText.h"
#include "support/BlankImage.h"
#include "support/TestHooks.h"

#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

namespace {

using Step = std::function<void(ControlPane&)>;
using Items = std::vector<std::string>;

constexpr int kMsgConvertCompleted = 32920;
constexpr int kMsgFileNotFound = 33053;

// Keeps the order of the list, so the tests compare order as well as content.
Items ItemsOf(ControlPane& controls, int id)
{
    Items items;
    ComboControl* combo = controls.GetComboBox(id);
    for (int i = 0; i < combo->GetCount(); ++i)
        items.push_back(combo->GetLBText(i));
    return items;
}

std::string Selected(ControlPane& controls, int id)
{
    return GetComboSelText(controls.GetComboBox(id));
}

// The wizard answered step by step: each call of a responder gets the next step (the model dialog comes
// back after "Return"), the last one repeating.
struct Answers {
    std::vector<Step> model = {};
    std::vector<Step> data = {};
    // Left out, the data dialog is answered with OK. Empty step lists leave the controls as the
    // dialog set them.
    std::vector<int> dataButtons = {kIdOk};
};

// Answers both dialogs of one wizard run for as long as it lives. The answers are copied into the
// two lambdas, so a temporary may be passed in, but the lambdas also hold this object's address,
// so it must stay where it was built.
class Responders {
public:
    explicit Responders(const Answers& answers)
        : model_(ModalKind::Dialog, CFileConvModelDlg::kDialogId,
                 [this, answers](const ModalRequest& request) {
                     Play(answers.model, modelCalls_++, *request.controls);
                     // The model dialog is answered with OK at each call; the tests go back or
                     // cancel through the button of the data dialog.
                     return static_cast<int>(kIdOk);
                 }),
          data_(ModalKind::Dialog, CFileConvDataDlg::kDialogId, [this, answers](const ModalRequest& request) {
              const int call = dataCalls_++;
              // The step runs before the button is returned, as it needs the controls of the open
              // dialog.
              Play(answers.data, call, *request.controls);
              return Nth(answers.dataButtons, call);
          })
    {
    }

private:
    static void Play(const std::vector<Step>& steps, int call, ControlPane& controls)
    {
        // An empty list gives an empty function, which is skipped, so a test can leave a dialog
        // untouched.
        if (const Step step = Nth(steps, call))
            step(controls);
    }
    template <typename T> static T Nth(const std::vector<T>& steps, int call)
    {
        // Clamps the index to the last entry: with two steps, calls 0, 1 and 2 get steps 0, 1 and
        // 1. The empty case is handled first because size() - 1 would wrap around there.
        return steps.empty() ? T{} : steps[std::min<std::size_t>(call, steps.size() - 1)];
    }

    // The counters are declared before the responders, so they are set before the lambdas that use
    // them exist and outlive them at destruction.
    int modelCalls_ = 0;
    int dataCalls_ = 0;
    ScopedModalResponder model_;
    ScopedModalResponder data_;
};

// Makes the choices in the order given, which matters where one choice refills or resets another
// list. The choices are captured by value because the step runs after this call has returned.
Step Picks(std::vector<std::pair<int, std::string>> choices)
{
    return [choices](ControlPane& controls) {
        for (const auto& [id, text] : choices)
            page_test::Choose(controls, id, text);
    };
}

// A click toggles a box, so ticking the same one a second time clears it. The set makes sure that
// one step does not click a box twice.
Step Ticks(std::set<int> boxes)
{
    return [boxes](ControlPane& controls) {
        for (int box : boxes)
            controls.ClickDlgButton(box);
    };
}

// Runs the wizard on a bare image, without a main window, and records the caption of each closing
// message.
class FileConvertWizard : public testing::Test {
protected:
    void SetUp() override
    {
        // Installs the default file of each known model, because the wizard reads the one of
        // whichever model a test picks.
        for (const DefaultTemplateRow& row : DefaultTemplateTable())
            hooks.InstallDefaultFile(row.fileName);
        // The responders are kept in a member because they answer only while they exist, and the
        // messages appear later, during the test body.
        for (int id : {kMsgConvertCompleted, kMsgFileNotFound})
            messages_.push_back(std::make_unique<ScopedModalResponder>(
                ModalKind::Message, id, [this, id](const ModalRequest& request) {
                    captions[id].push_back(request.caption);
                    return static_cast<int>(kIdOk);
                }));
    }
    void TearDown() override
    {
        // The access level and the localized tables are global state, so they are put back before
        // the next test can see them.
        g_accessLevel = kAccessNormal;
        RestoreLocalizedTables();
        // Fails the test if a dialog or message came up that no responder answered.
        EXPECT_EQ(TakeUnansweredModalRuns(), std::vector<std::string>{});
    }

    // Converts the image in place and returns how the whole wizard ended: cancelling the data
    // dialog also makes this kIdCancel, although the model dialog was answered with OK. The
    // responders are built anew, so the step count starts at 0 in each run.
    int Run(RadioImage& image, const Answers& answers)
    {
        Responders responders(answers);
        CFileConvModelDlg dialog(image.data());
        return dialog.DoModal();
    }

    // Looking up a message that was never shown adds an empty list, so the count is 0.
    int Shown(int stringId) { return static_cast<int>(captions[stringId].size()); }

    ScopedTestHooks hooks;
    std::map<int, std::vector<std::string>> captions; // of each message shown, by string id

private:
    std::vector<std::unique_ptr<ScopedModalResponder>> messages_;
};

// Maps an address in the radio to an offset in the image. Addresses from 0xE0000 on are EEPROM at
// the image's start, so 0xE0040 gives 0x40; lower ones are flash counted from 0x50000, so 0x502C0
// gives kFlashBase + 0x2C0. An address below 0x50000 has no place here.
constexpr int ImageOffset(int radioAddress)
{
    return radioAddress >= 0xE0000 ? radioAddress - 0xE0000 : kFlashBase + radioAddress - 0x50000;
}

// The old data: a KR-6100 VHF file (8 channels, LED head) whose every byte past the model's page differs
// from any default file.
std::unique_ptr<RadioImage> MarkedLedMobileVhf()
{
    auto image = page_test::ReadDefaultFile("default6100vc.R482");
    // The model's page is left whole because the wizard reads the current model from it. Elsewhere
    // the byte depends on the offset: offsets 0, 1 and 37 give 3, 10 and 6. The pattern repeats
    // after 256 bytes, so data copied to a slightly wrong place is noticed.
    for (int i = 0; i < kImageSize; ++i)
        if (i < FlashOffset(kFlashPage0, 0) || i >= FlashOffset(1, 0))
            (*image)[i] = static_cast<Byte>(i * 7 + 3);
    return image;
}

enum class From { Default, Old };
// One stretch of the converted image and where its bytes must come from: the old data if the
// keptBy box is ticked, else the source named by otherwise.
struct Range {
    const char* what;
    int radioAddress;
    int length;
    int keptBy; // the box that keeps it, 0: none
    From otherwise;
};

TEST_F(FileConvertWizard, ToAnotherBandAndCapacityKeepsWhatIsTickedAndTakesTheRestFromTheDefaultFile)
{
    // Two ranges stay old although no box keeps them. The channel records come from the default
    // file, as the band changes and the box for keeping channels is therefore disabled.
    const Range ranges[] = {
        {"EEPROM adjustment data", 0xE0040, 0x1C0, 0, From::Default},
        {"EEPROM group members", 0xE04E0, 0x200, 0, From::Default},
        {"vote data", 0x502C0, 0x40, kIdcConvKeepCommon, From::Default},
        {"emergency", 0x503C0, 0x20, kIdcConvKeepCommon, From::Default},
        {"passwords", 0x503E0, 0x20, 0, From::Default},
        {"DTMF speed dial", 0x50400, 0x120, kIdcConvKeepSignaling, From::Default},
        {"MDC1200 call lists", 0x53000, 0x4000, kIdcConvKeepSignaling, From::Default},
        {"group data", 0x57200, 0xE00, 0, From::Default},
        {"LCD tag and selectable tones", 0x5A200, 0xE00, 0, From::Old},
        {"channel records", 0x5B000, 0x10000, 0, From::Default},
        {"pages past the channel records", 0x6B000, 0x1100, 0, From::Old},
    };
    // The default file that belongs to the model picked below: UHF A with LCD, the product type
    // staying Mobile.
    const auto target = page_test::ReadDefaultFile("default6200ua.R482");
    for (const std::set<int>& kept : {std::set<int>{kIdcConvKeepCommon}, std::set<int>{kIdcConvKeepSignaling},
                                      std::set<int>{kIdcConvKeepCommon, kIdcConvKeepSignaling}}) {
        SCOPED_TRACE(testing::Message() << "keeping " << *kept.begin() << " of " << kept.size());
        const auto old = MarkedLedMobileVhf();
        RadioImage image = *old;
        // Starts as true, the opposite of what is expected, so the check fails if the data dialog
        // never opens.
        bool channelsOffered = true;
        const Step data = [&](ControlPane& controls) {
            channelsOffered = controls.IsDlgItemEnabled(kIdcConvKeepChannels);
            Ticks(kept)(controls);
        };
        // The captions pile up over the rounds of the loop, so the test looks for one more than
        // before.
        const int shownBefore = Shown(kMsgConvertCompleted);
        ASSERT_EQ(Run(image,
                      {{Picks({{kIdcConvBand, "UHF A"}, {kIdcConvMaxCh, "32 CH"}, {kIdcConvLcdType, "LCD"}})},
                       {data}}),
                  kIdOk);
        EXPECT_FALSE(channelsOffered);
        ASSERT_EQ(Shown(kMsgConvertCompleted), shownBefore + 1);
        EXPECT_EQ(captions[kMsgConvertCompleted].back(), "File Convert");

        for (const Range& range : ranges) {
            // With only the common box ticked, the vote data at 0x502C0 must be the old bytes and
            // the DTMF speed dial at 0x50400 those of the default file.
            const bool keep = range.keptBy != 0 && kept.count(range.keptBy);
            const RadioImage& origin = keep || range.otherwise == From::Old ? *old : *target;
            const int begin = ImageOffset(range.radioAddress);
            EXPECT_TRUE(std::equal(image.begin() + begin, image.begin() + begin + range.length,
                                   origin.begin() + begin))
                << range.what;
        }
        // The model's page is the new model's, with the capacity and head chosen.
        RadioImage page0 = *target;
        // The default file has its own capacity and selector, so both are set to the chosen
        // model's before the page is compared byte by byte.
        SetMaxChannel(page0.data(), 4);
        SetChannelSelectorType(page0.data(), 1);
        EXPECT_TRUE(std::equal(image.begin() + kFlashBase, image.begin() + FlashOffset(1, 0),
                               page0.begin() + kFlashBase));
    }
}

// Every image the program reads goes through the fix-up of read images (the derived per-channel values are
// recomputed), and so does a conversion that keeps the band; a default file as shipped has not been through
// it, so each one is first brought to the state a read gives.
TEST_F(FileConvertWizard, SameModelKeepingEverythingChangesNoByte)
{
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        for (int level : {kAccessNormal, kAccessManufacture}) {
            SCOPED_TRACE(testing::Message() << row.fileName << " at access level " << level);
            g_accessLevel = level;
            auto before = page_test::ReadDefaultFile(row.fileName);
            // The second copy of the same file serves as the default data for the fix-up. It is a
            // temporary that lives until the call ends, so its pointer is valid just long enough.
            FinishReadImage(before->data(), page_test::ReadDefaultFile(row.fileName)->data(), level);
            RadioImage image = *before;
            // No model step is given, so the wizard goes on with the model it read from the image.
            EXPECT_EQ(
                Run(image, {{}, {Ticks({kIdcConvKeepCommon, kIdcConvKeepSignaling, kIdcConvKeepChannels})}}),
                kIdOk);
            // Compares a list of offsets, so a failure names the bytes that changed.
            EXPECT_EQ(ChangedOffsets(*before, image), std::vector<int>());
        }
}

// What the model dialog shows of the current model and offers for the new one.
struct ModelView {
    Items current;
    Items bands;
    std::string band, lcd, key;
    Items lcds, keys;
    // The defaulted comparison takes in a newly added field by itself; PrintTo has to be extended
    // by hand.
    bool operator==(const ModelView&) const = default;
};

ModelView ViewOf(ControlPane& controls)
{
    ModelView view;
    // Relies on the ids of the current-value texts being consecutive, in the order band, product
    // type, capacity, display and keypad that the expected lists use.
    for (int id = kIdcConvCurrentBand; id <= kIdcConvCurrentKeyType; ++id)
        view.current.push_back(controls.GetDlgItemText(id));
    view.bands = ItemsOf(controls, kIdcConvBand);
    view.band = Selected(controls, kIdcConvBand);
    view.lcd = Selected(controls, kIdcConvLcdType);
    view.key = Selected(controls, kIdcConvKeyType);
    view.lcds = ItemsOf(controls, kIdcConvLcdType);
    view.keys = ItemsOf(controls, kIdcConvKeyType);
    return view;
}

// GoogleTest finds this overload through the type's namespace and uses it in failure messages. The
// quotes make blanks visible, as in " 4 Key".
void PrintTo(const ModelView& view, std::ostream* out)
{
    for (const Items* items : {&view.current, &view.bands, &view.lcds, &view.keys}) {
        for (const std::string& item : *items)
            *out << '"' << item << "\" ";
        *out << "| ";
    }
    *out << view.band << " | " << view.lcd << " | " << view.key;
}

TEST_F(FileConvertWizard, ShowsTheTrueCurrentModelAndOffersByAccessLevel)
{
    // The bands offered at the normal access level; the engineer level adds the rest of the longer
    // list below.
    const Items userBands = {"VHF", "UHF A", "UHF D"};
    const Items allBands = {"VHF", "UHF A", "UHF D", "UHF I", "Low A", "Low B", "VHF K", "UHF H", "UHF K"};
    const Items portableLcds = {"None", "LCD"};
    const Items portableKeys = {"No Key", " 4 Key", "16 Key"};
    struct Case {
        const char* file;
        int level;
        ModelView view;
    };
    const Case cases[] = {
        // A band the user's list lacks is named as it is and left blank, so Next cannot change it unseen.
        {"default611ui.R482",
         kAccessNormal,
         {{"UHF I", "Portable", "32 CH", "None", "No Key"},
          userBands,
          "",
          "None",
          "No Key",
          portableLcds,
          portableKeys}},
        {"default611ui.R482",
         kAccessEngineer,
         {{"UHF I", "Portable", "32 CH", "None", "No Key"},
          allBands,
          "UHF I",
          "None",
          "No Key",
          portableLcds,
          portableKeys}},
        {"default6200vc.R482",
         kAccessNormal,
         {{"VHF", "Mobile", "512 CH", "LCD", "Simple Key"},
          userBands,
          "VHF",
          "LCD",
          "Simple Key",
          {"LED", "LCD"},
          {"Simple Key"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " at access level " << c.level);
        g_accessLevel = c.level;
        auto image = page_test::ReadDefaultFile(c.file);
        ModelView shown;
        bool channelsOffered = false;
        // The view is copied inside the step because the controls can be read only while the
        // dialog is open. The data dialog is then cancelled, so nothing is converted.
        Run(*image, {{[&](ControlPane& controls) { shown = ViewOf(controls); }},
                     {[&](ControlPane& controls) {
                         channelsOffered = controls.IsDlgItemEnabled(kIdcConvKeepChannels);
                     }},
                     {kIdCancel}});
        EXPECT_EQ(shown, c.view);
        EXPECT_TRUE(channelsOffered) << "the band stays: channels can be kept";
    }
}

TEST_F(FileConvertWizard, ProductTypeChoosesTheHeadsAndKeypadsOffered)
{
    // At this level the Mobile keypad list has DTMF Key as well; at the normal level the test
    // above sees Simple Key alone.
    g_accessLevel = kAccessEngineer;
    auto image = page_test::ReadDefaultFile("default6100vc.R482");
    std::vector<ModelView> views;
    const Step step = [&](ControlPane& controls) {
        // The file is a Mobile one, so going to Portable first makes the later choice of Mobile a
        // real change that has to refill the lists.
        page_test::Choose(controls, kIdcConvProductType, "Portable");
        views.push_back(ViewOf(controls));
        page_test::Choose(controls, kIdcConvProductType, "Mobile");
        views.push_back(ViewOf(controls));
    };
    Run(*image, {{step}, {}, {kIdCancel}});
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].lcds, (Items{"None", "LCD"}));
    EXPECT_EQ(views[0].keys, (Items{"No Key", " 4 Key", "16 Key"}));
    EXPECT_EQ(views[0].key, "No Key");
    EXPECT_EQ(views[1].lcds, (Items{"LED", "LCD"}));
    EXPECT_EQ(views[1].keys, (Items{"Simple Key", "DTMF Key"}));
    EXPECT_EQ(views[1].lcd, "LED");
}

// Each product type change picks anew, whatever the refilled lists held: what the Product Type page's Sets
// line says.
TEST_F(FileConvertWizard, EachProductTypeChangePicksTheFirstHeadAndKeypadAnew)
{
    g_accessLevel = kAccessEngineer;
    auto image = page_test::ReadDefaultFile("default6200vc.R482");
    std::vector<ModelView> views;
    const Step step = [&](ControlPane& controls) {
        // Each row is a product type and what to choose after it. The choices are not the first
        // entries, and LCD is in the next list too, so keeping the old choice would show up. The
        // last row has nothing after it to test, so its choices are empty.
        for (const auto& [product, lcd, key] :
             {std::tuple("Portable", "LCD", "16 Key"), std::tuple("Repeater", "LCD", "DTMF Key"),
              std::tuple("Mobile", "LCD", "DTMF Key"), std::tuple("Portable", "", "")}) {
            page_test::Choose(controls, kIdcConvProductType, product);
            // Recorded before the head and keypad are chosen, so the view shows what the product
            // type change picked by itself.
            views.push_back(ViewOf(controls));
            if (*lcd != '\0') {
                page_test::Choose(controls, kIdcConvLcdType, lcd);
                page_test::Choose(controls, kIdcConvKeyType, key);
            }
        }
    };
    Run(*image, {{step}, {}, {kIdCancel}});
    ASSERT_EQ(views.size(), 4u);
    // Views 0 and 3 follow a change to Portable, views 1 and 2 a change to Repeater and to Mobile.
    for (std::size_t at : {0u, 3u}) {
        EXPECT_EQ(views[at].lcd, "None") << at;
        EXPECT_EQ(views[at].key, "No Key") << at;
    }
    for (std::size_t at : {1u, 2u}) {
        EXPECT_EQ(views[at].lcd, "LED") << at;
        EXPECT_EQ(views[at].key, "Simple Key") << at;
    }
}

TEST_F(FileConvertWizard, ReturnLetsAnotherModelBeChosen)
{
    auto image = page_test::ReadDefaultFile("default6200vc.R482");
    std::vector<bool> channelsOffered;
    const Step data = [&](ControlPane& controls) {
        channelsOffered.push_back(controls.IsDlgItemEnabled(kIdcConvKeepChannels));
        Ticks({kIdcConvKeepCommon})(controls);
    };
    // The first pass picks UHF A and goes back, the second picks VHF and ends with OK. The single
    // data step serves both passes.
    const int result = Run(*image, {{Picks({{kIdcConvBand, "UHF A"}}), Picks({{kIdcConvBand, "VHF"}})},
                                    {data},
                                    {kIdcConvReturn, kIdOk}});
    EXPECT_EQ(result, kIdOk);
    // The file is VHF, so channels cannot be kept on the first pass with UHF A but can on the
    // second, when the band matches again.
    EXPECT_EQ(channelsOffered, (std::vector<bool>{false, true}));
    // The band stored must be that of the second pick; choosing UHF A gives 0x80, as the command
    // test below shows.
    EXPECT_EQ(ReadConvertModelValues(image->data()).band, 0x62);
}

TEST_F(FileConvertWizard, OkNeedsSomethingKept)
{
    auto image = page_test::ReadDefaultFile("default6200vc.R482");
    std::vector<bool> okEnabled;
    // Reads the button before a tick, after it and after the second click that clears the box
    // again, so OK has to follow the boxes both ways.
    const Step data = [&](ControlPane& controls) {
        okEnabled.push_back(controls.IsDlgItemEnabled(kIdOk));
        Ticks({kIdcConvKeepSignaling})(controls);
        okEnabled.push_back(controls.IsDlgItemEnabled(kIdOk));
        Ticks({kIdcConvKeepSignaling})(controls);
        okEnabled.push_back(controls.IsDlgItemEnabled(kIdOk));
    };
    EXPECT_EQ(Run(*image, {{}, {data}, {kIdCancel}}), kIdCancel);
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, true, false}));
}

TEST_F(FileConvertWizard, AModelWithoutDefaultFileEndsWithFileNotFound)
{
    // A crafted page 0: no known band, product, capacity, head or keypad. Every count is clamped before it
    // picks a row, and nothing unknown is offered as if it were the current value.
    auto image = MakeBlankImage(0);
    ApplyModelSelection(image->data(),
                        {.band = 0x3F, .productType = 3, .maxChannel = 200, .lcdType = 0x55, .keyType = 9});
    ModelView shown;
    EXPECT_EQ(Run(*image, {{[&](ControlPane& controls) { shown = ViewOf(controls); }}}), kIdCancel);
    // Unknown codes appear as two-digit hex numbers, while the capacity of 200 is clamped and
    // reads 640 CH.
    EXPECT_EQ(shown.current, (Items{"0x3F", "0x03", "640 CH", "0x55", "0x09"}));
    EXPECT_EQ(shown.band, "");
    EXPECT_EQ(shown.lcds, (Items{"None", "LCD"}));
    EXPECT_EQ(Shown(kMsgFileNotFound), 1);

    // A known model whose default file is missing.
    std::filesystem::remove(hooks.PathOf("default6200ua.R482"));
    // The wizard needs the default file of the new model, so the current file being there does not
    // help once UHF A is picked.
    image = page_test::ReadDefaultFile("default6200vc.R482");
    EXPECT_EQ(Run(*image, {{Picks({{kIdcConvBand, "UHF A"}})}}), kIdCancel);
    // Holds one caption from each of the two runs, as the captions are not cleared in between.
    EXPECT_EQ(captions[kMsgFileNotFound], (Items{"File Convert", "File Convert"}));
}

// The command through the main frame.
class FileConvertCommand : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Start());
        // Gives the document a path, so the tests can tell whether a conversion drops it.
        OpenProjectCopy();
    }
    void TearDown() override
    {
        // A conversion leaves the document modified, so the save question has to have an answer
        // before the base class tears the shell down.
        Answer(kMsgSaveChangesTo, kIdNo);
        ShellTest::TearDown();
    }
};

TEST_F(FileConvertCommand, OkReplacesTheImageAndLeavesTheFileCancelChangesNothing)
{
    const RadioImage before = *Document().m_pImage;
    const std::string path = Document().GetPathName();
    ASSERT_FALSE(path.empty());
    ASSERT_TRUE(Frame().IsCommandEnabled(PageCommandOf(&FileConvModelTables)));
    {
        // The model is picked and a box ticked before the cancel, so the checks prove that choices
        // alone do not reach the document. The enclosing block removes these responders before the
        // next pair for the same dialogs is set up.
        Responders cancel({{Picks({{kIdcConvBand, "UHF A"}})}, {Ticks({kIdcConvKeepCommon})}, {kIdCancel}});
        Frame().OnCommand(PageCommandOf(&FileConvModelTables));
    }
    EXPECT_EQ(ChangedOffsets(before, *Document().m_pImage), std::vector<int>());
    EXPECT_EQ(Document().GetPathName(), path);
    EXPECT_FALSE(Document().IsModified());

    {
        // This fixture has no responder of its own for the closing message, unlike the wizard's,
        // so it is answered here.
        Answer(kMsgConvertCompleted, kIdOk);
        Responders ok({{Picks({{kIdcConvBand, "UHF A"}})}, {Ticks({kIdcConvKeepCommon})}});
        Frame().OnCommand(PageCommandOf(&FileConvModelTables));
    }
    EXPECT_EQ(ReadConvertModelValues(Document().Image()).band, 0x80);
    // With the path gone, the converted image is no longer tied to the file it came from, and a
    // later Save cannot silently replace the old model's data.
    EXPECT_EQ(Document().GetPathName(), "");
    EXPECT_EQ(Document().GetTitle(), kNoDocumentTitle);
    EXPECT_TRUE(Document().IsModified());
}

// The wizard's windows open in front of the main window and close again: the main window takes the keys
// back with the focus where it was.
TEST_F(FileConvertCommand, GivesTheWindowAndTheFocusBack)
{
    // Keeps the widget that has the focus before the wizard opens, to compare at the end.
    QWidget* list = FocusTheList();
    ASSERT_NE(list, nullptr);
    // Wraps a step so that the dialog is really shown and active before it is answered; the main
    // window then has lost the focus and must get it back. The step is captured by value because
    // the returned lambda outlives this call.
    const auto shownThenOk = [](Step step) {
        return [step](const ModalRequest& request) {
            EXPECT_TRUE(ShowActive(*request.controls->window()));
            step(*request.controls);
            return static_cast<int>(kIdOk);
        };
    };
    ScopedModalResponder model(ModalKind::Dialog, CFileConvModelDlg::kDialogId,
                               shownThenOk(Picks({{kIdcConvBand, "UHF A"}})));
    ScopedModalResponder data(ModalKind::Dialog, CFileConvDataDlg::kDialogId,
                              shownThenOk(Ticks({kIdcConvKeepCommon})));
    Answer(kMsgConvertCompleted, kIdOk);
    Frame().OnCommand(PageCommandOf(&FileConvModelTables));
    // Makes sure that the wizard ran to its end, so the focus is checked after the dialogs and the
    // message have opened and closed.
    ASSERT_EQ(shown[kMsgConvertCompleted], 1);
    ExpectWindowAndFocusBack(list);
}

} // namespace
