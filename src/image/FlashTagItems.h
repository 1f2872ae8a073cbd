#pragma once
// Names the radio shows, kept in 8-byte tag fields: the Emergency TAG (flash page 1), the TAGs of the ten
// DTMF memories (page 2) and of the sixteen 2-Tone decode and sixteen 2-Tone encode entries (page 7). Each
// has a pair that moves the field between the image and display text through the single-field tag functions,
// so the conversion, blank padding and cutting to 8 characters are theirs.
//
// Also the byte that follows the 16-byte power-on text: an erased value there (0xFF) tells the download and
// the radio data recovery that nobody wrote the power-on text page, which then takes the default file's page.

#include "image/TagFields.h"

#include <span>
#include <string>

constexpr int kEmergencyTagPage = 1;
constexpr int kDtmfTagPage = 2;
constexpr int kTwoToneTagPage = 7;

// Tag pairs: (getter, setter, page, offset of the field's first byte). Offsets past 0x1FF lie on the
// following pages. The 2-Tone grids take the decode and encode rows in entry order.
#define RD_FLASH_TAG_ITEMS(X)                                                                                \
    X(GetEmergencyTag, SetEmergencyTag, kEmergencyTagPage, 0x1D0)                                            \
    X(GetDtmfCode1Tag, SetDtmfCode1Tag, kDtmfTagPage, 0x010)                                                 \
    X(GetDtmfCode2Tag, SetDtmfCode2Tag, kDtmfTagPage, 0x028)                                                 \
    X(GetDtmfCode3Tag, SetDtmfCode3Tag, kDtmfTagPage, 0x040)                                                 \
    X(GetDtmfCode4Tag, SetDtmfCode4Tag, kDtmfTagPage, 0x058)                                                 \
    X(GetDtmfCode5Tag, SetDtmfCode5Tag, kDtmfTagPage, 0x070)                                                 \
    X(GetDtmfCode6Tag, SetDtmfCode6Tag, kDtmfTagPage, 0x088)                                                 \
    X(GetDtmfCode7Tag, SetDtmfCode7Tag, kDtmfTagPage, 0x0A0)                                                 \
    X(GetDtmfCode8Tag, SetDtmfCode8Tag, kDtmfTagPage, 0x0B8)                                                 \
    X(GetDtmfCode9Tag, SetDtmfCode9Tag, kDtmfTagPage, 0x0D0)                                                 \
    X(GetDtmfCode10Tag, SetDtmfCode10Tag, kDtmfTagPage, 0x0E8)                                               \
    X(Get2ToneDecode1Tag, Set2ToneDecode1Tag, kTwoToneTagPage, 0x210)                                        \
    X(Get2ToneDecode2Tag, Set2ToneDecode2Tag, kTwoToneTagPage, 0x230)                                        \
    X(Get2ToneDecode3Tag, Set2ToneDecode3Tag, kTwoToneTagPage, 0x250)                                        \
    X(Get2ToneDecode4Tag, Set2ToneDecode4Tag, kTwoToneTagPage, 0x270)                                        \
    X(Get2ToneDecode5Tag, Set2ToneDecode5Tag, kTwoToneTagPage, 0x290)                                        \
    X(Get2ToneDecode6Tag, Set2ToneDecode6Tag, kTwoToneTagPage, 0x2B0)                                        \
    X(Get2ToneDecode7Tag, Set2ToneDecode7Tag, kTwoToneTagPage, 0x2D0)                                        \
    X(Get2ToneDecode8Tag, Set2ToneDecode8Tag, kTwoToneTagPage, 0x2F0)                                        \
    X(Get2ToneDecode9Tag, Set2ToneDecode9Tag, kTwoToneTagPage, 0x310)                                        \
    X(Get2ToneDecode10Tag, Set2ToneDecode10Tag, kTwoToneTagPage, 0x330)                                      \
    X(Get2ToneDecode11Tag, Set2ToneDecode11Tag, kTwoToneTagPage, 0x350)                                      \
    X(Get2ToneDecode12Tag, Set2ToneDecode12Tag, kTwoToneTagPage, 0x370)                                      \
    X(Get2ToneDecode13Tag, Set2ToneDecode13Tag, kTwoToneTagPage, 0x390)                                      \
    X(Get2ToneDecode14Tag, Set2ToneDecode14Tag, kTwoToneTagPage, 0x3B0)                                      \
    X(Get2ToneDecode15Tag, Set2ToneDecode15Tag, kTwoToneTagPage, 0x3D0)                                      \
    X(Get2ToneDecode16Tag, Set2ToneDecode16Tag, kTwoToneTagPage, 0x3F0)                                      \
    X(Get2ToneEncode1Tag, Set2ToneEncode1Tag, kTwoToneTagPage, 0x410)                                        \
    X(Get2ToneEncode2Tag, Set2ToneEncode2Tag, kTwoToneTagPage, 0x430)                                        \
    X(Get2ToneEncode3Tag, Set2ToneEncode3Tag, kTwoToneTagPage, 0x450)                                        \
    X(Get2ToneEncode4Tag, Set2ToneEncode4Tag, kTwoToneTagPage, 0x470)                                        \
    X(Get2ToneEncode5Tag, Set2ToneEncode5Tag, kTwoToneTagPage, 0x490)                                        \
    X(Get2ToneEncode6Tag, Set2ToneEncode6Tag, kTwoToneTagPage, 0x4B0)                                        \
    X(Get2ToneEncode7Tag, Set2ToneEncode7Tag, kTwoToneTagPage, 0x4D0)                                        \
    X(Get2ToneEncode8Tag, Set2ToneEncode8Tag, kTwoToneTagPage, 0x4F0)                                        \
    X(Get2ToneEncode9Tag, Set2ToneEncode9Tag, kTwoToneTagPage, 0x510)                                        \
    X(Get2ToneEncode10Tag, Set2ToneEncode10Tag, kTwoToneTagPage, 0x530)                                      \
    X(Get2ToneEncode11Tag, Set2ToneEncode11Tag, kTwoToneTagPage, 0x550)                                      \
    X(Get2ToneEncode12Tag, Set2ToneEncode12Tag, kTwoToneTagPage, 0x570)                                      \
    X(Get2ToneEncode13Tag, Set2ToneEncode13Tag, kTwoToneTagPage, 0x590)                                      \
    X(Get2ToneEncode14Tag, Set2ToneEncode14Tag, kTwoToneTagPage, 0x5B0)                                      \
    X(Get2ToneEncode15Tag, Set2ToneEncode15Tag, kTwoToneTagPage, 0x5D0)                                      \
    X(Get2ToneEncode16Tag, Set2ToneEncode16Tag, kTwoToneTagPage, 0x5F0)

using TagItemGetter = std::string (*)(const Byte* image);
using TagItemSetter = int (*)(Byte* image, const std::string& text);

#define RD_DECLARE_TAG_PAIR(get, set, page, offset)                                                          \
    std::string get(const Byte* image);                                                                      \
    int set(Byte* image, const std::string& text);

RD_FLASH_TAG_ITEMS(RD_DECLARE_TAG_PAIR)

// The byte at flash page 0x51 offset 0x10, 0 to 255.
int GetPowerOnTagEndByte(const Byte* image);
// What the end byte of a power-on text page nobody wrote reads.
constexpr int kPowerOnTextPageUnwritten = 0xFF;
bool IsPowerOnTextPageUnwritten(const Byte* image);
// Marks the page programmed (0x00 where the end byte reads unwritten; any other value stays), as storing a
// power-on text does.
void MarkPowerOnTextPageProgrammed(Byte* image);

// One tag pair as a row of data.
struct TagItemAccessorRow {
    const char* name;
    TagItemGetter get;
    TagItemSetter set;
    int imageOffset; // first of the field's kTagFieldWidth bytes
};

// Every tag pair above, in list order (Emergency, DTMF 1-10, 2-Tone decode 1-16, 2-Tone encode 1-16).
std::span<const TagItemAccessorRow> FlashTagAccessors();
