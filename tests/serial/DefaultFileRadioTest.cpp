// A simulated radio holding nothing but a default file (as `radiosim defaultXXX.R482` plays it) is a radio of
// that model: an upload from it passes the product check and brings the model's identity home.

#include "SimulatedRadio.h"

#include "image/ModelIdentification.h"
#include "serial/CommResultTable.h"

#include <gtest/gtest.h>

namespace {

class DefaultFileRadio : public SimulatedRadio, public testing::WithParamInterface<const char*> {};

TEST_P(DefaultFileRadio, UploadsAsItsOwnModel)
{
    const char* name = GetParam();
    hooks.InstallDefaultFile(name);
    const auto built = LoadBuiltDefaultFile(name);
    radioMemory = std::make_unique<RadioImage>(*built);
    g_accessLevel = kAccessNormal;
    StartRadio();

    ASSERT_TRUE(Run(kOpUpload));
    EXPECT_EQ(Progress().shownResult, kCommUploadCompleted);
    EXPECT_EQ(IdentifyModel(caller->data()), IdentifyModel(built->data()));
    EXPECT_EQ((*caller)[kProductCodeOffset], (*built)[kProductCodeOffset]);
    EXPECT_TRUE(hooks.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Models, DefaultFileRadio,
                         testing::Values("default6100vc.R482", "default6200uk.R482", "default611vc.R482",
                                         "default614ua.R482", "default619ui.R482"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(7, name.size() - 12); // "6100vc"
                         });

} // namespace
