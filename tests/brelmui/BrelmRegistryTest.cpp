// Brelm's windows by their tables: the checks every window registry gets (support/RegistrySweep.h).

#include "support/RegistrySweep.h"
#include "support/WindowIndex.h"

#include "brelm/ui/BrelmWindows.h"

#include <gtest/gtest.h>

namespace brelm_registry_test {

using registry_sweep::RegistryTablesTest;

TEST(BrelmRegistry, ListsEachWindowOnce)
{
    registry_sweep::ExpectEachWindowOnce(BrelmRegistry());
}

INSTANTIATE_TEST_SUITE_P(Brelm, RegistryTablesTest, testing::ValuesIn(BrelmRegistry()),
                         &registry_sweep::WindowName);

TEST(WindowIndex, BrelmWindowsAreListedInTheArchitectureNotes)
{
    window_index::ExpectIndexCurrent("Brelm", BrelmRegistry());
}

} // namespace brelm_registry_test
