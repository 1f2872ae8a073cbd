#include "channel/ui/ChannelList.h"

#include "platform/ui/CVSFlexGrid.h"

#include "channel/ChannelRuleImage.h"

#include <gtest/gtest.h>

TEST(ChannelList, Builds)
{
    auto image = rule_test::MakeRuleImage();
    ChannelList pane(image->data());
    pane.Create(ChannelList::kTemplateId, nullptr);
    EXPECT_EQ(pane.Grid().Rows(), 642);
}
