// A simulated radio holding a default file (as `radiosim defaultXXX.R482` plays it: a sound radio as it
// leaves the factory) is a radio of that model: an upload from it passes the product check and brings the
// model's identity home, and Radio Data Recovery finds nothing broken in it. With its sub-audio filter or
// power-on text page erased, the recovery says it cannot restore the page, since the model's default file
// holds neither, and writes nothing.

#include "SimulatedRadio.h"
#include "WrittenAreas.h"

#include "image/ModelIdentification.h"
#include "serial/CommResultTable.h"
#include "serial/OperationTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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

// The first erased page the recovery meets decides its failure.
TEST_F(FactoryRadio, RecoverySaysItCannotRestoreAPageTheDefaultFileLacks)
{
    const struct {
        const char* name;
        std::function<void(radiosim::RadioSimulator&)> erase;
        int code;
    } cases[] = {
        {"both pages",
         [](radiosim::RadioSimulator& r) { r.ApplyCondition(radiosim::RadioCondition::ErasedPages); },
         kCommSubAudioFilterBroken},
        {"power-on text page",
         [](radiosim::RadioSimulator& r) { r.SetFlashPage(0x51, Bytes(kFlashPageSize, 0xFF)); },
         kCommLcdTagBroken},
    };
    for (const auto& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        StartFactoryRadio(kModelDefaultFile);
        scenario.erase(*radio);
        ExpectRecoveryEndsTwiceWith(scenario.code);
    }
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
