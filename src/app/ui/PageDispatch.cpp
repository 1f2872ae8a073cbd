#include "app/ui/PageDispatch.h"

#include "channel/SetupType.h"
#include "frame/CommandIds.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"

#include <algorithm>

namespace {

PageVariant ByProductType(const Byte* image)
{
    return GetProductType(image) != kProductMobile ? kPortablePage : kMobilePage;
}

PageVariant BySetupType(int setupType)
{
    return setupType == kSetupTypeExpert ? kExpertPage : kBasicPage;
}

PageVariant ByScanSetupType(const Byte*)
{
    return BySetupType(GetScanSetupType());
}

PageVariant ByMdc1200SetupType(const Byte*)
{
    return BySetupType(GetMdc1200SetupType());
}

struct PageChoice {
    int commandId;
    PageVariant (*choose)(const Byte* image);
};

constexpr PageChoice kPageChoices[] = {
    {kCmdKeyFunction, ByProductType},
    {kCmdScanSetting, ByScanSetupType},
    {kCmdMdc1200Common, ByMdc1200SetupType},
};

} // namespace

PageVariant ChoosePageVariant(int commandId, const Byte* image)
{
    const auto choice = std::ranges::find(kPageChoices, commandId, &PageChoice::commandId);
    return choice != std::end(kPageChoices) ? choice->choose(image) : kOnlyPage;
}

const PageDescriptor* FindPageFor(std::span<const PageDescriptor> pages, int commandId, const Byte* image)
{
    const PageVariant variant = ChoosePageVariant(commandId, image);
    const auto found = std::ranges::find_if(pages, [commandId, variant](const PageDescriptor& page) {
        return page.commandId == commandId && page.variant == variant;
    });
    return found != pages.end() ? &*found : nullptr;
}

const PageDescriptor* FindPageFor(int commandId, const Byte* image)
{
    return FindPageFor(PageTable(), commandId, image);
}
