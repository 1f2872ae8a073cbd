// A simulated radio holding a default file (as `radiosim defaultXXX.R482` plays it: a sound radio as it
// leaves the factory) is a radio of that model: an upload from it passes the product check and brings the
// model's identity home, and Radio Data Recovery finds nothing broken in it. With its power-on text page
// erased, the recovery restores the page from the model's default file; with its sub-audio filter page
// erased, it says it cannot restore that page, which the default file lacks, and writes nothing. A power-on
// text typed into a new document reaches the radio and comes back from it.

#include "SimulatedRadio.h"
#include "WrittenAreas.h"

#include "image/AlignmentItems.h"
#include "image/FlashTagItems.h"
#include "image/ModelIdentification.h"
#include "serial/CommResultTable.h"
#include "serial/OperationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class FactoryRadio : public SimulatedRadio {
protected:
    void StartFactoryRadio(const char* defaultFile)
    {
        hooks.InstallDefaultFile(defaultFile);
        radioMemory = LoadBuiltDefaultFile(defaultFile);
        g_accessLevel = kAccessNormal;
        StartRadio();
        radio->MakeFactoryFresh();
    }

    // Runs the recovery twice: a repair the first run made would show in the second.
    void ExpectRecoveryEndsTwiceWith(int code)
    {
        for (int run = 1; run <= 2; ++run) {
            EXPECT_FALSE(Run(kOpRecovery)) << "run " << run;
            EXPECT_EQ(errorCode, code) << "run " << run;
            EXPECT_EQ(Progress().shownResult, code) << "run " << run;
        }
        EXPECT_EQ(radio->WrittenPages(), std::vector<int>{});
        EXPECT_EQ(WrittenAddresses(radio->EepromWriteMask()), std::set<int>{});
    }
};

class DefaultFileRadio : public FactoryRadio, public testing::WithParamInterface<const char*> {};

TEST_P(DefaultFileRadio, UploadsAsItsOwnModel)
{
    StartFactoryRadio(GetParam());
    const auto built = LoadBuiltDefaultFile(GetParam());

    ASSERT_TRUE(Run(kOpUpload));
    EXPECT_EQ(Progress().shownResult, kCommUploadCompleted);
    EXPECT_EQ(IdentifyModel(caller->data()), IdentifyModel(built->data()));
    EXPECT_EQ((*caller)[kProductCodeOffset], (*built)[kProductCodeOffset]);
    EXPECT_TRUE(hooks.messages.empty());
}

TEST_P(DefaultFileRadio, RecoveryFindsNothingBroken)
{
    StartFactoryRadio(GetParam());
    ExpectRecoveryEndsTwiceWith(kCommNothingBroken);
}

INSTANTIATE_TEST_SUITE_P(Models, DefaultFileRadio,
                         testing::Values("default6100vc.R482", "default6200uk.R482", "default611vc.R482",
                                         "default614ua.R482", "default619ui.R482"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(7, name.size() - 12); // "6100vc"
                         });

Bytes PageOf(const RadioImage& image, int page)
{
    return Bytes(image.begin() + FlashOffset(page, 0), image.begin() + FlashOffset(page + 1, 0));
}

constexpr int kFilterPage = 0x38;
constexpr int kPowerOnTextPage = 0x51;

// Both pages erased (`radiosim --state erasedpages`): the first run restores the power-on text page from the
// default file, and the next says it cannot restore the filter page, which the default file lacks.
TEST_F(FactoryRadio, RecoveryRestoresThePowerOnTextPageAndNamesTheFilterPageItCannot)
{
    StartFactoryRadio(kModelDefaultFile);
    radio->ApplyCondition(radiosim::RadioCondition::ErasedPages);

    EXPECT_TRUE(Run(kOpRecovery));
    EXPECT_EQ(Progress().shownResult, kCommLcdTagRecovered);
    EXPECT_EQ(radio->WrittenPages(), std::vector<int>{kPowerOnTextPage});
    EXPECT_EQ(radio->FlashPage(kPowerOnTextPage), PageOf(*LoadBuiltDefaultFile(), kPowerOnTextPage));

    radio->ClearWriteRecord();
    ExpectRecoveryEndsTwiceWith(kCommSubAudioFilterBroken);
    EXPECT_EQ(radio->FlashPage(kFilterPage), Bytes(kFlashPageSize, 0xFF));
}

// A power-on text typed into a new document is sent as it stands and read back; a document whose power-on
// text page nobody wrote (a file saved before its text was stored) sends the model's factory text.
TEST_F(FactoryRadio, ADownloadSendsATypedPowerOnTextAndTheFactoryTextForAPageNobodyWrote)
{
    const struct {
        const char* name;
        void (*edit)(Byte* document);
        const char* readBack;
    } cases[] = {
        {"typed", [](Byte* document) { SetPowerOnTag(document, "HELLO"); }, "HELLO           "},
        {"nobody wrote it",
         [](Byte* document) {
             std::fill_n(document + FlashOffset(kPowerOnTextPage, 0), kFlashPageSize, 0xFF);
         },
         "                "},
    };
    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        StartFactoryRadio(kModelDefaultFile);
        radio->SetFlashPage(kPowerOnTextPage, Bytes(kFlashPageSize, 0x5A)); // a text of the radio's own
        *caller = *LoadBuiltDefaultFile();                                  // File > New
        scenario.edit(caller->data());

        ASSERT_TRUE(Run(kOpDownload));
        caller->fill(kCallerFill);
        ASSERT_TRUE(Run(kOpUpload));

        EXPECT_EQ(GetPowerOnTag(caller->data()), scenario.readBack);
        EXPECT_FALSE(IsPowerOnTextPageUnwritten(caller->data()));
        radio->Stop();
    }
}

// A saved document holding a typed power-on text, played by the simulated radio (`radiosim file.R482`), is
// a radio that shows that text: its page is a programmed one, which the factory leaves alone.
TEST_F(FactoryRadio, ARadioStartedOnADocumentWithATypedPowerOnTextKeepsIt)
{
    hooks.InstallDefaultFile(kModelDefaultFile);
    g_accessLevel = kAccessNormal;
    radioMemory = LoadBuiltDefaultFile();
    SetPowerOnTag(radioMemory->data(), "HELLO");
    StartRadio();
    radio->MakeFactoryFresh();

    ASSERT_TRUE(Run(kOpUpload));

    EXPECT_EQ(GetPowerOnTag(caller->data()), "HELLO           ");
}

// A download puts nothing of the default file into the erased filter page: the page is the radio's own.
TEST_F(FactoryRadio, DownloadLeavesAnErasedFilterPageAlone)
{
    StartFactoryRadio(kModelDefaultFile);
    radio->ApplyCondition(radiosim::RadioCondition::ErasedPages);
    *caller = *LoadBuiltDefaultFile(kModelDefaultFile);

    ASSERT_TRUE(Run(kOpDownload));

    const std::vector<int> pages = radio->WrittenPages();
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 0x38), 0);
    EXPECT_EQ(radio->FlashPage(0x38), Bytes(kFlashPageSize, 0xFF));
}

} // namespace
