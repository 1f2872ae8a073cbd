#pragma once
// Images for the 5-Tone System editor tests: an image of zeros (every flag on, every list's first value)
// with the firmware, model and display the case needs, and direct access to the system and code records.

#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "support/BlankImage.h"
#include "support/FirmwareVersion.h"

#include <memory>

namespace tone5_test {

constexpr int kDisplayLcd = 2;
constexpr int kDisplayNone = 1;

inline std::unique_ptr<RadioImage> MakeFiveToneImage(int displayType = kDisplayLcd,
                                                     int variant = kFirmwareStandard)
{
    auto image = MakeBlankImage(0x00);
    SetDisplayType(image->data(), displayType);
    SetEepromItem(kEepromFirmwareVariant, image->data(), 0, 0, variant);
    return image;
}

inline Byte& SystemByte(RadioImage& image, int system, int offset)
{
    return image[0x1000 + kFiveToneCommonPage * 512 + 0x200 + kFiveToneSystemStride * system + offset];
}

inline Byte& CodeByte(RadioImage& image, int record, int offset)
{
    return image[0x1000 + kFiveToneCodePage * 512 + kFiveToneCodeStride * record + offset];
}

// Sets the access level for one test and puts the previous one back.
class AccessLevelScope {
public:
    explicit AccessLevelScope(int level) : saved_(g_accessLevel) { g_accessLevel = level; }
    ~AccessLevelScope() { g_accessLevel = saved_; }
    AccessLevelScope(const AccessLevelScope&) = delete;
    AccessLevelScope& operator=(const AccessLevelScope&) = delete;

private:
    int saved_;
};

} // namespace tone5_test
