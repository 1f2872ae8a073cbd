#pragma once
// Flash page 2: DTMF data. The dialing settings, ten DTMF memories (a tag and a code each, 24-byte records),
// the DTMF emergency code, the ANI settings and code, and the paging settings with ten page codes.
// The codes are 8-byte blocks in the packed DTMF form (share/DtmfCode.h), copied as they stand.

#include "image/ItemAccessors.h"

#include <span>

constexpr int kFlashPage2 = 2;

// DTMF memory m (1-10) starts at 0x010 + 24 x (m - 1); its tag is at +0x00 and its code at +0x10.
constexpr int kDtmfMemoryBase = 0x010;
constexpr int kDtmfMemoryStride = 24;
constexpr int kDtmfMemoryCount = 10;
constexpr int kDtmfCodeBlockSize = 8;

// Plain pairs: (getter, setter, page, offset, length, mask, valueMask).
#define RD_DTMF_DIALING_PAIRS(X)                                                                             \
    X(GetDtmfKeypad, SetDtmfKeypad, kFlashPage2, 0x000, 1, 0x80, 0)                                          \
    X(GetDtmfSideToneMonitor, SetDtmfSideToneMonitor, kFlashPage2, 0x000, 1, 0x40, 0)                        \
    X(GetDtmfPauseCode, SetDtmfPauseCode, kFlashPage2, 0x001, 1, 0x0F, 0)                                    \
    X(GetDtmfPauseTime, SetDtmfPauseTime, kFlashPage2, 0x002, 1, 0xFF, 0)                                    \
    X(GetDtmfDelayTime, SetDtmfDelayTime, kFlashPage2, 0x004, 1, 0xFF, 0)                                    \
    X(GetDtmfSpeed, SetDtmfSpeed, kFlashPage2, 0x005, 1, 0xFF, 0)

#define RD_DTMF_ANI_PAGE_PAIRS(X)                                                                            \
    X(GetDtmfAniTransmit, SetDtmfAniTransmit, kFlashPage2, 0x120, 1, 0x30, 0)                                \
    X(GetDtmfIdRecord, SetDtmfIdRecord, kFlashPage2, 0x120, 1, 0x08, 0)                                      \
    X(GetDtmfAniDelayTime, SetDtmfAniDelayTime, kFlashPage2, 0x123, 1, 0xFF, 0)                              \
    X(GetDtmfAniSpeed, SetDtmfAniSpeed, kFlashPage2, 0x124, 1, 0xFF, 0)                                      \
    X(GetDtmfPageDecodeLed, SetDtmfPageDecodeLed, kFlashPage2, 0x130, 1, 0x70, 0)                            \
    X(GetDtmfPageAlertType, SetDtmfPageAlertType, kFlashPage2, 0x131, 1, 0xC0, 0)                            \
    X(GetDtmfPageAlertMode, SetDtmfPageAlertMode, kFlashPage2, 0x131, 1, 0x30, 0)                            \
    X(GetDtmfAniType, SetDtmfAniType, kFlashPage2, 0x131, 1, 0x01, 0)                                        \
    X(GetDtmfPageAlertRepeatTime, SetDtmfPageAlertRepeatTime, kFlashPage2, 0x132, 1, 0xFF, 0)                \
    X(GetDtmfPageBeepToneType, SetDtmfPageBeepToneType, kFlashPage2, 0x133, 1, 0x70, 0)                      \
    X(GetDtmfPageAnswerBack, SetDtmfPageAnswerBack, kFlashPage2, 0x134, 1, 0xC0, 0)                          \
    X(GetDtmfAutoResetBeep, SetDtmfAutoResetBeep, kFlashPage2, 0x134, 1, 0x01, 0)                            \
    X(GetDtmfAutoResetTime, SetDtmfAutoResetTime, kFlashPage2, 0x135, 1, 0xFF, 0)                            \
    X(GetDtmfReviveCodeType, SetDtmfReviveCodeType, kFlashPage2, 0x136, 1, 0x10, 0)                          \
    X(GetDtmfReviveCode, SetDtmfReviveCode, kFlashPage2, 0x136, 1, 0x0F, 0)                                  \
    X(GetDtmfSeparateCode, SetDtmfSeparateCode, kFlashPage2, 0x137, 1, 0xF0, 0)                              \
    X(GetDtmfGroupCode, SetDtmfGroupCode, kFlashPage2, 0x137, 1, 0x0F, 0)                                    \
    X(GetDtmfResetCode, SetDtmfResetCode, kFlashPage2, 0x138, 1, 0x0F, 0)

RD_DTMF_DIALING_PAIRS(RD_DECLARE_PAIR)
RD_DTMF_ANI_PAGE_PAIRS(RD_DECLARE_PAIR)

// Packed codes, copied as 8-byte blocks: (getter, setter, page, offset). The getter copies the item into the
// caller's 8-byte buffer, the setter copies the buffer into the item; both return 1.
#define RD_DTMF_CODE_BLOCKS(X)                                                                               \
    X(GetDtmfCode1, SetDtmfCode1, kFlashPage2, 0x020)                                                        \
    X(GetDtmfCode2, SetDtmfCode2, kFlashPage2, 0x038)                                                        \
    X(GetDtmfCode3, SetDtmfCode3, kFlashPage2, 0x050)                                                        \
    X(GetDtmfCode4, SetDtmfCode4, kFlashPage2, 0x068)                                                        \
    X(GetDtmfCode5, SetDtmfCode5, kFlashPage2, 0x080)                                                        \
    X(GetDtmfCode6, SetDtmfCode6, kFlashPage2, 0x098)                                                        \
    X(GetDtmfCode7, SetDtmfCode7, kFlashPage2, 0x0B0)                                                        \
    X(GetDtmfCode8, SetDtmfCode8, kFlashPage2, 0x0C8)                                                        \
    X(GetDtmfCode9, SetDtmfCode9, kFlashPage2, 0x0E0)                                                        \
    X(GetDtmfCode10, SetDtmfCode10, kFlashPage2, 0x0F8)                                                      \
    X(GetDtmfEmergencyCode, SetDtmfEmergencyCode, kFlashPage2, 0x100)                                        \
    X(GetDtmfAniCode, SetDtmfAniCode, kFlashPage2, 0x125)

#define RD_DTMF_DECLARE_BLOCK_PAIR(get, set, ...)                                                            \
    int get(const Byte* image, Byte* buffer);                                                                \
    int set(Byte* image, const Byte* buffer);

RD_DTMF_CODE_BLOCKS(RD_DTMF_DECLARE_BLOCK_PAIR)

// Direct items: their pages call the primitives with these descriptors.

// 1 = no pause code; the pause code combo then shows its "off" row and the code itself is stored as 0.
inline constexpr FlashItemDescriptor DtmfPauseOffFlag{kFlashPage2, 0x001, 1, 0x10, 0};

// Decode LED Color of the DTMF Page dialog: the 2-bit value high x 2 + low.
struct DtmfLedColorBitItems {
    FlashItemDescriptor high;
    FlashItemDescriptor low;
};
inline constexpr DtmfLedColorBitItems DtmfPageLedColorBits{{kFlashPage2, 0x130, 1, 0x02, 0},
                                                           {kFlashPage2, 0x130, 1, 0x01, 0}};

// Page code k + 1 (k = 0-9): 4-byte records from 0x140, read with index k and stride kDtmfPageCodeStride.
// Only three digits of the packed code are kept (its count is not): the low nibble of packed byte 0 and both
// nibbles of packed byte 1.
struct DtmfPageCodeFieldItems {
    FlashItemDescriptor type;   // combo of the first column
    FlashItemDescriptor action; // combo of the second column
    FlashItemDescriptor digit1;
    FlashItemDescriptor digit2;
    FlashItemDescriptor digit3;
};
inline constexpr DtmfPageCodeFieldItems DtmfPageCodeFields{{kFlashPage2, 0x140, 1, 0xC0, 0},
                                                           {kFlashPage2, 0x140, 1, 0x30, 0},
                                                           {kFlashPage2, 0x140, 1, 0x0F, 0},
                                                           {kFlashPage2, 0x141, 1, 0xF0, 0},
                                                           {kFlashPage2, 0x141, 1, 0x0F, 0}};
constexpr int kDtmfPageCodeStride = 4;
constexpr int kDtmfPageCodeCount = 10;

// Every plain accessor pair of the page, for tests and benchmarks.
std::span<const ItemAccessorRow> DtmfAccessors();

// Every block pair of the page with the image offset of its first byte.
struct DtmfBlockAccessorRow {
    const char* name;
    int (*get)(const Byte* image, Byte* buffer);
    int (*set)(Byte* image, const Byte* buffer);
    int imageOffset;
};
std::span<const DtmfBlockAccessorRow> DtmfCodeBlockAccessors();
