// The 5-Tone Encode and Decode TAG cells and the status texts: the radio's letters shown and stored through
// the tag display code page, typed key by key and pasted.
#include "image/FiveToneItems.h"
#include "image/TagFields.h"
#include "platform/ui/ModalRun.h"
#include "signal/fivetone/FiveToneDecodeModel.h"
#include "signal/fivetone/FiveToneEncodeModel.h"
#include "signal/fivetone/FiveToneStatus.h"
#include "signal/fivetone/ui/FiveToneDecodeView.h"
#include "signal/fivetone/ui/FiveToneEncodeView.h"
#include "signal/fivetone/ui/FiveToneStatusDlg.h"

#include "FiveToneSystemFixture.h"
#include "shareui/FakeProfileStore.h"
#include "signal_twotone/SystemViewTagPlace.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <functional>

namespace five_tone_tag_test {
namespace {

using tag_text_cases::ExpectTagPlaceShowsAndStoresTheRadioLetters;

constexpr int kEntry = 3;

TEST(FiveToneTagTest, EncodeAndDecodeTagCellsShowAndStoreTheRadioLettersOfTheActiveRule)
{
    FakeProfileStore settings;
    auto image = tone5_test::MakeFiveToneImage();
    Byte* bytes = image->data();
    C5ToneSystemView2 encode(bytes);
    ExpectTagPlaceShowsAndStoresTheRadioLetters(SystemViewTagPlace(
        "5-Tone encode", encode, bytes + TagFieldOffset(kFiveToneEncodeTag, kEntry, kFiveToneCodeStride),
        kEntry, tone5enc::kTag));
    C5ToneSystemView3 decode(bytes);
    ExpectTagPlaceShowsAndStoresTheRadioLetters(SystemViewTagPlace(
        "5-Tone decode", decode, bytes + TagFieldOffset(kFiveToneDecodeTag, kEntry, kFiveToneCodeStride),
        kEntry, tone5dec::kTag));
}

TEST(FiveToneTagTest, StatusTextShowsAndStoresTheRadioLettersOfTheActiveRule)
{
    ScopedTestHooks hooks;
    FakeProfileStore settings;
    auto image = tone5_test::MakeFiveToneImage();
    constexpr int kText = 23; // the fourth text of the second page
    constexpr int kEdit = kIdcStatusText0 + 3;
    const auto run = [&](int answer, const std::function<void(ControlPane&)>& act) {
        C5ToneStatusDlg dialog(image->data());
        ScopedModalResponder responder(ModalKind::Dialog, kFiveToneStatusFormId, [&](const ModalRequest&) {
            act(dialog.Page(1)->Controls());
            if (answer == kIdOk)
                dialog.PressButton(kIdOk);
            return answer;
        });
        dialog.DoModal();
    };
    ExpectTagPlaceShowsAndStoresTheRadioLetters(
        {"5-Tone status text",
         [&] { return image->data() + FlashOffset(kStatusTextPage, 0) + kStatusTextRecordSize * kText; },
         ShownInPageEdit(run, kEdit),
         TypedIntoPageEdit(run, kEdit),
         {}});
}

} // namespace
} // namespace five_tone_tag_test
