// The 2-Tone Encode and Decode TAG cells and the DTMF dialing memory TAGs: the radio's letters shown and
// stored through the tag display code page, typed key by key and pasted.
#include "image/FlashPage0Items.h"
#include "image/FlashTagItems.h"
#include "signal/twotone_dtmf/DtmfDialing.h"
#include "signal/twotone_dtmf/Tone2DecodeCellModel.h"
#include "signal/twotone_dtmf/Tone2EncodeCellModel.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView2.h"
#include "signal/twotone_dtmf/ui/C2ToneSystemView3.h"
#include "signal/twotone_dtmf/ui/DtmfDialingDlg.h"

#include "SystemViewTagPlace.h"
#include "settings/PageTestSupport.h"
#include "shareui/FakeProfileStore.h"

#include <gtest/gtest.h>

namespace two_tone_dtmf_tag_test {
namespace {

using tag_text_cases::ExpectTagPlaceShowsAndStoresTheRadioLetters;

constexpr int kEntry = 5;

std::unique_ptr<RadioImage> MakeDisplayImage()
{
    auto image = MakeBlankImage(0x00);
    SetDisplayType(image->data(), 2);
    return image;
}

TEST(TwoToneDtmfTagTest, EncodeAndDecodeTagCellsShowAndStoreTheRadioLettersOfTheActiveRule)
{
    FakeProfileStore settings;
    auto image = MakeDisplayImage();
    Byte* bytes = image->data();
    C2ToneSystemView2 encode(bytes);
    ExpectTagPlaceShowsAndStoresTheRadioLetters(
        SystemViewTagPlace("2-Tone encode", encode, bytes + FlashOffset(kTwoToneTagPage, 0x410 + 32 * kEntry),
                           kEntry, kTone2EncTag));
    C2ToneSystemView3 decode(bytes);
    ExpectTagPlaceShowsAndStoresTheRadioLetters(
        SystemViewTagPlace("2-Tone decode", decode, bytes + FlashOffset(kTwoToneTagPage, 0x210 + 32 * kEntry),
                           kEntry, kTone2DecTag));
}

TEST(TwoToneDtmfTagTest, DialingMemoryTagShowsAndStoresTheRadioLettersOfTheActiveRule)
{
    FakeProfileStore settings;
    auto image = MakeDisplayImage();
    constexpr int kMemory = 4;
    constexpr int kEdit = kIdcDtmfFirstTag + kMemory - 1;
    const auto run = [&](int answer, const std::function<void(ControlPane&)>& act) {
        page_test::RunPage(&CreateDtmfDialingDlg, *image, [&](const ModalRequest& request) {
            act(*request.controls);
            return answer;
        });
    };
    ExpectTagPlaceShowsAndStoresTheRadioLetters(
        {"DTMF dialing memory",
         [&] { return image->data() + FlashOffset(kDtmfTagPage, 0x058); },
         ShownInPageEdit(run, kEdit),
         TypedIntoPageEdit(run, kEdit),
         {}});
}

} // namespace
} // namespace two_tone_dtmf_tag_test
