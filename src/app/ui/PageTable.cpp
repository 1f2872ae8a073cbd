#include "app/ui/PageTable.h"

#include "platform/ui/TableDialog.h"

#include <algorithm>
#include <vector>

namespace {

// One row per page: {command, factory, protocol, print position, print filter, help form}.
const std::vector<PageDescriptor> kPages = {};

} // namespace

std::span<const PageDescriptor> PageTable()
{
    return kPages;
}

const PageDescriptor* FindPage(int commandId)
{
    const auto found = std::find_if(kPages.begin(), kPages.end(), [commandId](const PageDescriptor& page) {
        return page.commandId == commandId;
    });
    return found != kPages.end() ? &*found : nullptr;
}
