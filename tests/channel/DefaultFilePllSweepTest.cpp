// Every frequency on the channel grid of each default file's band must survive a store and a read in both
// directions, whichever of the eight reference dividers ("REF 1" to "REF 8") a channel selects. The fixed
// divider 1 of indexes 8-15, which no page offers, compares at the whole 16.8 MHz crystal, whose 2^-18 step
// (64 Hz) is coarser than the 10 Hz shown; a frequency is still stored there within the encoder's 100 Hz.
#include "channel/PllFrequency.h"
#include "image/ChannelRecordItems.h"
#include "image/FlashPage0Items.h"
#include "image/ProjectFile.h"

#include "PllTestImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace pll_test;

constexpr int kGridHz = 1250; // every permitted channel step is a multiple of it
constexpr int kPageDividers = 8; // REF 1 to REF 8
constexpr int kReplacedLowHz = 406000000;
constexpr int kReplacedHighHz = 406100000;

std::vector<std::string> DefaultFileNames()
{
    std::vector<std::string> names;
    for (const DefaultTemplateRow& row : DefaultTemplateTable())
        names.emplace_back(row.fileName);
    return names;
}

std::unique_ptr<RadioImage> ReadDefaultFile(const std::string& name)
{
    auto image = MakeBlankImage();
    EXPECT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
    return image;
}

class DefaultFilePllSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(DefaultFilePllSweep, EveryChannelStepFrequencyReadsBack)
{
    auto image = ReadDefaultFile(GetParam());
    Byte* data = image->data();
    PllParameters params;
    LoadPllParameters(params, data);
    ASSERT_GT(params.referenceHz, 0);
    const int lowerHz = GetMinFrequency(data) * 100000;
    const int upperHz = GetMaxFrequency(data) * 100000;
    ASSERT_LT(lowerHz, upperHz);

    int failures = 0;
    int k = 0;
    for (int hz = lowerHz; hz <= upperHz; hz += kGridHz, ++k) {
        if (hz >= kReplacedLowHz && hz <= kReplacedHighHz)
            continue;
        SetChannelRxPllRef(k % 16, data, 0); // every divider, the fixed ones of indexes 8-15 too
        SetChannelTxPllRef((k + 5) % 16, data, 0);
        const std::string typed = Mhz5(hz / 1e6);
        for (int rxTx : {kRx, kTx}) {
            const bool stored = SetChannelFrequencyMHz(data, rxTx, 0, params, hz / 1e6);
            const std::string read = Mhz5(GetChannelFrequencyMHz(data, 0, rxTx));
            const int reference = GetChannelItem(0, rxTx == kRx ? kChannelRxPllRef : kChannelTxPllRef, data);
            const bool exact = reference < kPageDividers;
            if ((!stored || (exact && read != typed)) && ++failures <= 5)
                ADD_FAILURE() << GetParam() << " rxTx " << rxTx << " REF index " << reference << ": " << typed
                              << " reads " << read;
        }
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(AllModels, DefaultFilePllSweep, ::testing::ValuesIn(DefaultFileNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

TEST(DefaultFilePll, From406To406Point1StoresTheLowerEdge)
{
    auto image = ReadDefaultFile("default614ua.R482");
    PllParameters params;
    LoadPllParameters(params, image->data());
    for (int hz = kReplacedLowHz; hz <= kReplacedHighHz; hz += kGridHz) {
        for (int rxTx : {kRx, kTx}) {
            ASSERT_TRUE(SetChannelFrequencyMHz(image->data(), rxTx, 0, params, hz / 1e6));
            ASSERT_EQ(Mhz5(GetChannelFrequencyMHz(image->data(), 0, rxTx)), "400.00000") << hz;
        }
    }
}

} // namespace
