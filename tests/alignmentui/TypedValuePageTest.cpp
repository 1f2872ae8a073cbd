// The pages whose values are typed in (VOX levels, LTR deviation) against the simulated radio: what they
// show, what OK stores and writes, the empty fields OK skips, and Cancel.

#include "RowPageSession.h"

#include "alignment/ui/TypedValuePages.h"
#include "image/AlignmentChecksums.h"


namespace row_page_test {
namespace {

// The person types into an edit and leaves it.
void TypedValueTypeAndLeave(ControlPane& controls, int id, const std::string& text)
{
    controls.SetDlgItemText(id, text);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(controls.GetWidget(id), &focusOut);
}

Byte* TypedValueFactoryPage(RadioImage& image)
{
    return image.data() + FlashOffset(kFlashDefaultAlignPage, 0);
}

class TypedValuePageSession : public RowPageSession {
protected:
    // Nothing but the block write of OK reached the radio, and the radio holds the image's EEPROM
    // alignment area with its checksum.
    void ExpectOnlyTheEepromBlockWritten()
    {
        EXPECT_EQ(LiveFrames(TakeFrames()), Frames{}) << "no live command, the transmitter never keyed";
        const Byte* bytes = image->data();
        EXPECT_EQ(bytes[kEepromAlignArea] | bytes[kEepromAlignArea + 1] << 8,
                  AlignChecksumAt(bytes, kEepromAlignArea));
        const Bytes eeprom = radio->Eeprom();
        EXPECT_TRUE(std::equal(bytes + 0x40, bytes + 0x200, eeprom.begin() + 0x40));
    }

    static Frames LiveFrames(const Frames& frames)
    {
        Frames live;
        for (const Bytes& frame : frames)
            if (frame[0] < 0xF0)
                live.push_back(frame);
        return live;
    }
};

TEST_F(TypedValuePageSession, VoxPagesShowTheirLevelAndOkStoresAndWritesIt)
{
    struct Case {
        int index;
        int eepromByte;
        Byte before;
        const char* caption;
        const char* label;
        const char* current;
        const char* typed;
        Byte after;
    };
    const Case cases[] = {
        {0, 0x57, 0xC8, "VOX ON Level", "VOX ON Level (Range: 0-255)", "200", "300", 255},
        {2, 0x5C, 0xA7, "Ext AF Output", "Ext AF Output Level (Range: 0-15)", "7", "9", 0x09},
        {3, 0x5A, 0x3B, "TX MSK Level", "TX MSK Level (Range: 0-15)", "11", "4", 0x04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        (*image)[c.eepromByte] = c.before;
        TypedValueFactoryPage(*image)[c.eepromByte - 0x40] = 0x35;
        const RadioImage before = *image;
        CCHBaseVOX page(image->data(), c.index);
        const int result = RunPage(page, [&](ControlPane& controls) {
            EXPECT_EQ(page.windowTitle().toStdString(), c.caption);
            EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueLabel), c.label);
            EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueCurrent), c.current);
            EXPECT_EQ(controls.GetDlgItemText(kIdcVoxDefault), c.index == 0 ? "53" : "5");
            EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueNew), "");
            TypedValueTypeAndLeave(controls, kIdcTypedValueNew, c.typed);
            page.PressButton(kIdOk); // the focus is elsewhere: OK does nothing
            EXPECT_FALSE(page.HasEnded());
            return PressOk(controls);
        });
        ASSERT_EQ(result, kIdOk);
        EXPECT_EQ((*image)[c.eepromByte], c.after);
        // Only the level and the checksum changed; nothing goes to flash page 0x4F.
        std::vector<int> changed;
        for (std::size_t offset = 0; offset < before.size(); ++offset)
            if ((*image)[offset] != before[offset] && int(offset) != 0x40 && int(offset) != 0x41)
                changed.push_back(int(offset));
        EXPECT_EQ(changed, std::vector<int>{c.eepromByte});
        ExpectOnlyTheEepromBlockWritten();
    }
}

// The range is brought in as the edit is left, so a typed 40 shows and stores 31; empty fields keep the
// radio's values.
TEST_F(TypedValuePageSession, LtrPageStoresOnlyTheFieldsTypedInto)
{
    constexpr int kLtrBytes[] = {0x69, 0x6B, 0x6D, 0x6A, 0x6C, 0x6E};
    for (int r = 0; r < 6; ++r) {
        (*image)[kLtrBytes[r]] = static_cast<Byte>(0xE0 | (10 + r));
        TypedValueFactoryPage(*image)[kLtrBytes[r] - 0x40] = static_cast<Byte>(20 + r);
    }
    const RadioImage before = *image;
    CBasicADJLTRPassport page(image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(page.windowTitle().toStdString(), "LTR Deviation");
        EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueLabel), "LTR Deviation (Range: 0-31)");
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueCurrent + r), std::to_string(10 + r)) << r;
            EXPECT_EQ(controls.GetDlgItemText(kIdcLtrDefault + r), std::to_string(20 + r)) << r;
        }
        TypedValueTypeAndLeave(controls, kIdcTypedValueNew + 2, "40");
        EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueNew + 2), "31");
        TypedValueTypeAndLeave(controls, kIdcTypedValueNew + 4, "3");
        return PressOk(controls);
    });
    ASSERT_EQ(result, kIdOk);
    EXPECT_EQ((*image)[0x6D], 31) << "Wide (L)";
    EXPECT_EQ((*image)[0x6C], 3) << "Narrow (M)";
    for (int offset : {0x69, 0x6B, 0x6A, 0x6E})
        EXPECT_EQ((*image)[offset], before[offset]) << offset;
    ExpectOnlyTheEepromBlockWritten();
}

TEST_F(TypedValuePageSession, LtrColumnsOfAnErasedBlockAreEmptyAndCancelKeepsTheImage)
{
    for (int offset = 0x69; offset <= 0x6E; ++offset) {
        (*image)[offset] = 0xFF;
        TypedValueFactoryPage(*image)[offset - 0x40] = 0xFF;
    }
    (*image)[0x6E] = 0x04; // one current value set: the whole column shows
    const RadioImage before = *image;
    CBasicADJLTRPassport page(image->data());
    const int result = RunPage(page, [&](ControlPane& controls) {
        EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueCurrent + 0), "31");
        EXPECT_EQ(controls.GetDlgItemText(kIdcTypedValueCurrent + 5), "4");
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(controls.GetDlgItemText(kIdcLtrDefault + r), "") << r;
        TypedValueTypeAndLeave(controls, kIdcTypedValueNew + 0, "12");
        return kIdCancel;
    });
    EXPECT_EQ(result, kIdCancel);
    EXPECT_EQ(*image, before);
    EXPECT_EQ(TakeFrames(), Frames{});
}

} // namespace
} // namespace row_page_test
