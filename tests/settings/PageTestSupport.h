#pragma once
// Running settings pages in tests: default-file images, a person's choices by control id, and the check
// that an untouched OK on every model's default file changes no byte beyond what the page normalises.
// Any page factory of the shell's page table fits RunPage and ExpectUntouchedOkKeepsDefaultFiles.

#include "core/ProgramGlobals.h"
#include "image/FlashPage1Items.h"
#include "image/ProjectFile.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "settings/operation/LtrCommonSettings.h"
#include "settings/operation/MarketingSettings.h"
#include "settings/operation/OptionSettings.h"
#include "support/BlankImage.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace page_test {

using PageFactory = std::unique_ptr<TableDialog> (*)(std::uint8_t* image, QWidget* parent);
// What the page's OK deliberately rewrites in an image (nothing for most pages).
using Normalisation = std::function<void(RadioImage& image)>;

// LTR Common: a data system or group outside its list is shown as "Disable" and so goes back as 255.
inline void NormaliseLtrDataSystemAndGroup(RadioImage& image)
{
    constexpr int systemAt = FlashOffset(kFlashPage1, 0x0D2);
    constexpr int groupAt = FlashOffset(kFlashPage1, 0x0D3);
    if (image[systemAt] >= kLtrDataSystemCount)
        image[systemAt] = kLtrDataDisabled;
    if (image[groupAt] >= kLtrDataGroupCount)
        image[groupAt] = kLtrDataDisabled;
}

// Front Panel: a microphone level that is no step away from its aligned reference shows blank and goes
// back as the reference; under the option units 131 and 132 CH Selector CH Mode goes back as "Group"
// (unless 1 Group Mode leaves it blank).
inline void NormaliseFrontPanel(RadioImage& image)
{
    constexpr int referenceAt = FlashOffset(0x4F, 0x14);
    constexpr int levelAt = FlashOffset(kFlashPage1, 0x110);
    constexpr int steps[] = {-7, -4, -2, 0, 2, 4, 7};
    for (int gain = 0; gain < 3; ++gain) {
        const int reference = image[referenceAt + gain] & 0x1F;
        const int level = image[levelAt + gain];
        if (level > 31 || std::find(std::begin(steps), std::end(steps), level - reference) == std::end(steps))
            image[levelAt + gain] = static_cast<Byte>(reference);
    }
    const int unit = image[0x207];
    constexpr int modesAt = FlashOffset(kFlashPage1, 0x10E);
    constexpr int oneGroupAt = FlashOffset(kFlashPage1, 0x10C);
    if ((unit == 131 || unit == 132) && (image[oneGroupAt] & 0x02) == 0)
        image[modesAt] &= static_cast<Byte>(~0x20);
}

// Option: an older "Backup" form of Power ON Mandown goes back as "Backup"; a unit offered at the access
// level forces its encryption path (and OPB-19 the option board key); OK removes the data the stored unit
// cannot use.
inline void NormaliseOption(RadioImage& image)
{
    NormalizePowerOnMandown(image.data());
    const int unit = image[0x207];
    if (IsOptionUnitOffered(unit, g_accessLevel, image.data()))
        ApplyOptionUnitChoice(image.data(), unit, g_accessLevel);
    RemoveDataUnsupportedByOptionUnit(image.data());
}

// Marketing: a storable serial number is written back as shown, so its EEPROM copy follows the flash.
inline void NormaliseMarketing(RadioImage& image)
{
    StoreSerialNumber(image.data(), SerialNumberText(image.data()));
}

// What the page of the form deliberately rewrites on OK; empty for the pages that rewrite nothing.
inline Normalisation PageNormalisation(int formId)
{
    if (formId == kMarketingFormId)
        return &NormaliseMarketing;
    if (formId == kOptionFormId)
        return &NormaliseOption;
    if (formId == kFrontPanelFormId)
        return &NormaliseFrontPanel;
    return formId == kLtrCommonFormId ? Normalisation(&NormaliseLtrDataSystemAndGroup) : Normalisation();
}

inline std::unique_ptr<RadioImage> ReadDefaultFile(const std::string& name)
{
    auto image = MakeBlankImage();
    EXPECT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
    return image;
}

// Runs the page modally on the image; the responder sets controls and answers as the person would.
inline int RunPage(PageFactory factory, RadioImage& image, const ModalResponder& respond)
{
    std::unique_ptr<TableDialog> page = factory(image.data(), nullptr);
    ScopedModalResponder responder(ModalKind::Dialog, page->DialogId(), respond);
    return page->DoModal();
}

// Selects the combo item with the text as a person would, so the page hears of it.
inline void Choose(ControlPane& controls, int controlId, const std::string& text)
{
    const int position = controls.SelectDlgItemString(controlId, text);
    ASSERT_GE(position, 0) << "control " << controlId << " offers no \"" << text << "\"";
    emit static_cast<QComboBox*>(controls.GetWidget(controlId))->activated(position);
}

// OK without a change, on every model's default file and at every access level.
inline void ExpectUntouchedOkKeepsDefaultFiles(PageFactory factory, const Normalisation& normalise = {})
{
    const int savedLevel = g_accessLevel;
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        for (int level : {kAccessNormal, kAccessEngineer, kAccessManufacture}) {
            g_accessLevel = level;
            const auto before = ReadDefaultFile(row.fileName);
            auto image = std::make_unique<RadioImage>(*before);
            EXPECT_EQ(RunPage(factory, *image, [](const ModalRequest&) { return kIdOk; }), kIdOk);
            RadioImage expected = *before;
            if (normalise)
                normalise(expected);
            EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>())
                << row.fileName << " at access level " << level;
        }
    }
    g_accessLevel = savedLevel;
}

} // namespace page_test
