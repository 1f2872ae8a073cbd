// Every window of the page registry, by its tables (support/RegistrySweep.h): the ids its tables name agree
// with its control table; and a window that edits an image leaves every model's default file as it was
// when OK is pressed untouched. Every page a command opens has its help topic. A new page is covered by its
// registry row alone.

#include "support/RegistrySweep.h"

#include "app/ui/PageTable.h"
#include "help/HelpTopicTable.h"
#include "settings/PageTestSupport.h"
#include "share/TextIds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using registry_sweep::RegistryTablesTest;
using registry_sweep::WindowName;

class UntouchedOkTest : public testing::TestWithParam<RegisteredWindow> {};

TEST_P(UntouchedOkTest, KeepsEveryDefaultFile)
{
    page_test::ExpectUntouchedOkKeepsDefaultFiles(GetParam().openOnImage,
                                                  page_test::PageNormalisation(GetParam().tables->formId));
}

TEST(PageRegistry, EveryPageDescribesItselfOnceUnderItsHelpForm)
{
    for (const PageDescriptor& page : PageTable()) {
        ASSERT_NE(page.tables, nullptr) << "page of command " << page.commandId << " lists no tables";
        EXPECT_EQ(page.tables().formId, page.helpForm) << page.tables().name;
    }
    registry_sweep::ExpectEachWindowOnce(PageRegistry());
}

// The Help button and F1 of every page a command opens find the page's own help topic.
TEST(PageRegistry, EveryPageHasItsFormHelpTopic)
{
    for (const PageDescriptor& page : PageTable())
        EXPECT_TRUE(HasHelpTopic(MakeTextId(0, page.helpForm, 0))) << page.tables().name;
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryTablesTest, testing::ValuesIn(PageRegistry()), &WindowName);
INSTANTIATE_TEST_SUITE_P(Registry, UntouchedOkTest,
                         testing::ValuesIn(registry_sweep::WindowsOnAnImage(PageRegistry())), &WindowName);

} // namespace
