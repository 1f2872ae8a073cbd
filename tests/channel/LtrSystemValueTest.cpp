// The LTR system record's value rules on bytes: the Decode LED Mode and colour share one byte, where a lit
// mode without a colour reads as "OFF" and "OFF" is stored as mode 1 with no colour.
#include "channel/LtrSystemInfo.h"

#include "image/LtrItems.h"
#include "support/BlankImage.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSystem = 31;
constexpr int kLedByte = 0x1000 + kLtrSystemPage * 512 + kSystem * kLtrSystemRecordSize + 0x14;

TEST(LtrSystemValues, DecodeLedModeAndColourShareOneByte)
{
    struct Case {
        Byte stored;
        int mode;
        int colour;
    };
    const Case reads[] = {
        {0x00, kLtrDecodeLedNone, 0}, {0x20, kLtrDecodeLedOff, 0}, {0x23, 2, 3}, {0x51, 5, 1},
        {0x82, kLtrDecodeLedNone, 2},
    };
    for (const Case& c : reads) {
        auto image = MakeBlankImage(0);
        (*image)[kLedByte] = c.stored;
        EXPECT_EQ(GetBoundValue(image->data(), kSystem, kIdcLtrSysDecodeLedMode), c.mode) << int(c.stored);
        EXPECT_EQ(GetBoundValue(image->data(), kSystem, kIdcLtrSysDecodeLedColor), c.colour) << int(c.stored);
    }

    struct Write {
        Byte before;
        int control;
        int value;
        int modeShown;
        Byte after;
    };
    const Write writes[] = {
        {0x82, kIdcLtrSysDecodeLedMode, kLtrDecodeLedOff, -1, 0x92}, // "OFF" is mode 1; Call Alert kept
        {0x13, kIdcLtrSysDecodeLedMode, 13, -1, 0x53},               // wider than the field: its bits only
        {0x10, kIdcLtrSysDecodeLedColor, 2, 1, 0x12},
        {0x13, kIdcLtrSysDecodeLedColor, 2, kLtrDecodeLedOff, 0x10}, // no colour while "OFF" shows
    };
    for (const Write& w : writes) {
        auto image = MakeBlankImage(0);
        (*image)[kLedByte] = w.before;
        SetBoundValue(image->data(), kSystem, w.control, w.value, w.modeShown);
        EXPECT_EQ((*image)[kLedByte], w.after) << w.control << " := " << w.value;
        EXPECT_EQ(ChangedOffsets(*MakeBlankImage(0), *image).size(), w.after != 0 ? 1u : 0u);
    }
}

} // namespace
