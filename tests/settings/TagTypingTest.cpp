// The pages' tag fields typed as a person does, in their shown, active windows: a short name left with Tab
// shows its padding blanks, and more typed right after the name goes in, in place of the padding.
#include "support/TagTyping.h"
#include "image/FlashPage0Items.h"
#include "image/FlashTagItems.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/EmergencySettings.h"
#include "settings/operation/PowerSavingSettings.h"
#include "settings/operation/ui/EmergencyDlg.h"
#include "settings/operation/ui/PowerSavingDlg.h"
#include "share/ActiveTagCharRuleGuard.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace page_test;

// One tag field to try: the page that holds it, its control id, and where and how wide the tag
// lies in the image.
struct TagPage {
    const char* name;
    PageFactory factory;
    int tagId;
    int tagAt;
    int storedWidth;
};

TEST(PageTags, TypingAfterAShortNameTypes)
{
    ActiveTagCharRuleGuard rule(GetDefaultTagCharRule());
    const TagPage pages[] = {
        {"Power ON TAG", &CreatePowerSavingDlg, kIdcPowerOnTag, FlashOffset(kPowerOnTextPage, 0),
         kPowerOnTagWidth},
        {"Emergency TAG", &CreateEmergencyDlg, kIdcEmergencyTag, FlashOffset(kEmergencyTagPage, 0x1D0),
         kTagFieldWidth},
    };
    for (const TagPage& page : pages) {
        SCOPED_TRACE(page.name);
        auto image = ReadDefaultFile("default6100ua.R482");
        SetDisplayType(image->data(), 2);
        RunPage(page.factory, *image, [&page](const ModalRequest& request) {
            // The window has to be active, because the later typing goes to whichever widget has
            // the focus.
            EXPECT_TRUE(ShowActive(*request.controls->window()));
            auto* tag = qobject_cast<QLineEdit*>(request.controls->GetWidget(page.tagId));
            EXPECT_NE(tag, nullptr);
            // ASSERT macros can't be used in a lambda that returns a value, so a missing field is
            // reported above and the page is left here with Cancel.
            if (tag == nullptr)
                return kIdCancel;
            EXPECT_NO_FATAL_FAILURE(tag_typing::TypeAndTabAway(*tag, "ab"));
            // Two letters and six blanks: leaving the field pads the text to eight characters and
            // turns the letters into capitals.
            EXPECT_EQ(tag->text().toStdString(), "AB      ");
            // Position 2 lies right behind "AB" and in front of the padding. The field is already
            // full, so the "c" can only go in if it takes the place of a blank.
            EXPECT_NO_FATAL_FAILURE(tag_typing::ClickAtCaretPosition(*tag, 2));
            TypeOnFocus("c");
            return kIdOk;
        });
        // The tag is stored without a terminator, so the string is built from an explicit length.
        // The expected text needs a width of at least 3, or the subtraction would wrap around.
        const std::string stored(reinterpret_cast<const char*>(image->data()) + page.tagAt,
                                 static_cast<std::size_t>(page.storedWidth));
        EXPECT_EQ(stored, "ABC" + std::string(static_cast<std::size_t>(page.storedWidth) - 3, ' '));
    }
}

} // namespace
