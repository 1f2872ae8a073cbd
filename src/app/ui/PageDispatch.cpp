/*
 * Picks the window for a menu command by testing each row's opening condition against the image's
 * product type or the chosen setup type.
 */
#include "app/ui/PageDispatch.h"

#include "channel/SetupType.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"

#include <algorithm>

bool OpensNow(const PageDescriptor& page, const Byte* image)
{
    switch (page.opensWhen) {
    case OpensWhen::Always:
        return true;
    case OpensWhen::NotMobileRadio:
        return GetProductType(image) != kProductMobile;
    case OpensWhen::MobileRadio:
        return GetProductType(image) == kProductMobile;
    case OpensWhen::ScanExpert:
        return GetScanSetupType() == kSetupTypeExpert;
    case OpensWhen::ScanBasic:
        return GetScanSetupType() != kSetupTypeExpert;
    case OpensWhen::MdcExpert:
        return GetMdc1200SetupType() == kSetupTypeExpert;
    case OpensWhen::MdcBasic:
        return GetMdc1200SetupType() != kSetupTypeExpert;
    }
    // Reached only by a value outside the listed cases; such a row never opens.
    return false;
}

const PageDescriptor* FindPageFor(std::span<const PageDescriptor> pages, int commandId, const Byte* image)
{
    // The first match wins, so rows sharing a command need conditions that exclude each other:
    // 32836 finds the mobile page only after the portable row was refused.
    const auto found = std::ranges::find_if(pages, [commandId, image](const PageDescriptor& page) {
        return page.commandId == commandId && OpensNow(page, image);
    });
    return found != pages.end() ? &*found : nullptr;
}

const PageDescriptor* FindPageFor(int commandId, const Byte* image)
{
    return FindPageFor(PageTable(), commandId, image);
}
