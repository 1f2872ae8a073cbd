/*
 * Checks the steps that turn a user's image into the data sent to a radio. Most tests craft a
 * small radio image, at times with a user image beside it, run one step in place and compare
 * single bytes with expected values. Steps that need both images take the radio's first and the
 * user's second, and work on the difference between them. The last two tests cover the whole
 * sequence: the order of its steps, and that running it again on its own result changes nothing.
 */
#include "serial/DownloadPreparation.h"

#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "settings/operation/MiscPowerOnRules.h"

#include "CraftedImage.h"
#include "support/TestHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The date and version are fixed so that the stamp written into an image is the same on every run.
// Tests that depend on the access level or start mode set them on the returned copy.
DownloadPreparationSettings NormalSettings()
{
    DownloadPreparationSettings settings;
    settings.date = LocalTime{2026, 12, 14, 10, 0, 0, 0};
    settings.programMajor = 1;
    settings.programMinor = 23;
    return settings;
}

std::unique_ptr<RadioImage> ReadDefaultFile(const std::string& name)
{
    auto image = MakeBlankImage();
    // A failed read is reported but does not stop the test, as the fatal ASSERT macros work only
    // in functions returning void. The caller then goes on with whatever the buffer holds.
    EXPECT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
    return image;
}

// ---- Identity ----

TEST(RestoreUserPage1, PageOneIsTheUsersExceptTheRadiosIdentity)
{
    struct Case {
        const char* what;
        int accessLevel, startMode;
        bool serialWriteCheck;
        Byte general, identity, serial;
    };
    const Case cases[] = {
        {"normal mode", 0, 0, false, 0x55, 0xAA, 0xAA},
        {"serial-number mode writes the user's serial number", 0, 3, true, 0x55, 0xAA, 0x55},
        {"serial-number mode without Serial Write Check keeps the radio's", 0, 3, false, 0x55, 0xAA, 0xAA},
        {"Engineer Mode writes page 1 as it stands", 1, 1, false, 0xAA, 0xAA, 0xAA},
    };
    for (const Case& c : cases) {
        CraftedImage radio;
        CraftedImage user;
        // The two fill patterns tell which image a byte came from: 0xAA is the radio's and 0x55
        // the user's. The probes at 0x50 and 0x5F must keep the radio's value, while 0x60 right
        // after them follows the general rule.
        std::fill_n(radio.data() + kPage1, 512, Byte{0xAA});
        std::fill_n(user.data() + kPage1, 512, Byte{0x55});
        DownloadPreparationSettings settings = NormalSettings();
        settings.accessLevel = c.accessLevel;
        settings.startMode = c.startMode;
        settings.serialWriteCheck = c.serialWriteCheck;
        RestoreUserPage1(radio.data(), user.data(), settings);
        EXPECT_EQ(radio.At(kPage1 + 0x10), c.general) << c.what;
        EXPECT_EQ(radio.At(kPage1 + 0x60), c.general) << c.what;
        EXPECT_EQ(radio.At(kPage1 + 0x50), c.identity) << c.what;
        EXPECT_EQ(radio.At(kPage1 + 0x5F), c.identity) << c.what;
        EXPECT_EQ(radio.At(kPage1 + 0x56), c.serial) << c.what;
        EXPECT_EQ(radio.At(kPage1 + 0x59), c.serial) << c.what;
    }
}

TEST(KeepRadioIdentity, TheTransferFlagStaysOnlyWhereBothImagesSetIt)
{
    for (int radioFlag : {0, 1}) {
        for (int userFlag : {0, 1}) {
            CraftedImage radio;
            CraftedImage user;
            // The flag is bit 7. The user's byte also carries 0x11, which must arrive whatever the
            // flag does: radio 1 with user 0 gives 0x11, and 1 with 1 gives 0x91.
            radio.At(kPage1 + 6) = static_cast<Byte>(radioFlag << 7);
            user.At(kPage1 + 6) = static_cast<Byte>(userFlag << 7 | 0x11);
            TransferLists lists{radio.data(), {}, {}};
            EXPECT_FALSE(KeepRadioIdentity(lists, user.data(), NormalSettings())) << "not an LTR radio";
            EXPECT_EQ(radio.At(kPage1 + 6), (radioFlag & userFlag) << 7 | 0x11) << radioFlag << userFlag;
        }
    }
}

TEST(KeepRadioIdentity, AnLtrRadioThatAsksForThemGetsTheTemplatesAdjustmentValues)
{
    ScopedTestHooks hooks;
    // The template has to be installed before the first call, because the copying case takes its
    // adjustment values from it.
    hooks.InstallDefaultFile("default6100vc.R482");
    struct Case {
        const char* what;
        int accessLevel;
        Byte variant, flag;
        bool copied;
    };
    const Case cases[] = {
        {"LTR radio asking", 0, 1, 0x80, true},
        {"Manufacture Mode never copies", 2, 1, 0x80, false},
        {"the radio does not ask", 0, 1, 0x00, false},
        {"not LTR firmware", 1, 0, 0x80, false},
    };
    for (const Case& c : cases) {
        auto user = ReadDefaultFile("default6100vc.R482");
        // The radio starts as a copy of the user's image, so the variant at byte 3 and the flag in
        // page 1 are what a case varies between them. The return value tells whether the
        // adjustment values were copied.
        auto radio = std::make_unique<RadioImage>(*user);
        (*radio)[3] = c.variant;
        (*radio)[kPage1 + 6] = c.flag;
        TransferLists lists{radio->data(), {}, {}};
        DownloadPreparationSettings settings = NormalSettings();
        settings.accessLevel = c.accessLevel;
        EXPECT_EQ(KeepRadioIdentity(lists, user->data(), settings), c.copied) << c.what;
    }
}

// ---- Groups and power-on state ----

TEST(ClearUnusedGroupMembers, EmptiesSlotsPastTheLimitAndEveryGroupOutOfUse)
{
    // Three groups in use means groups 0 to 2. Groups 5 and 10 are both past that, but their slots
    // lie on different flash pages (MemberOffset switches at group 8), so both storage areas are
    // covered.
    CraftedImage image(3, 2);
    image.At(kPage0 + 0x1F) = 0x21; // channel selector type 2: 16 members a group
    image.AddMember(0, 5, 1);
    image.AddMember(0, 20, 2);
    image.AddMember(5, 0, 3);  // group 5 is past the group count
    image.AddMember(10, 0, 4); // upper group, past the group count
    ClearUnusedGroupMembers(image.data());
    EXPECT_EQ(image.Member(0, 5), 1);
    EXPECT_EQ(image.Member(0, 20), 0xFFFF);
    EXPECT_EQ(image.Member(5, 0), 0xFFFF);
    EXPECT_EQ(image.Member(10, 0), 0xFFFF);
    EXPECT_FALSE(image.GroupEmptyBit(0));
    // AddMember cleared the empty bits of groups 5 and 10, so finding them set shows that the step
    // updates the allocation bits along with the slots.
    EXPECT_TRUE(image.GroupEmptyBit(5));
    EXPECT_TRUE(image.GroupEmptyBit(10));
}

TEST(WriteProgrammedStamp, DateAndVersionInBcdInBothPlaces)
{
    CraftedImage image;
    // The major version 101 is chosen to show that just its last two decimal digits are stored,
    // giving 0x01. The bytes are year, month, day, major and minor, with 2026 stored as 0x26.
    WriteProgrammedStamp(image.data(), LocalTime{2026, 12, 4, 0, 0, 0, 0}, 101, 23);
    const Byte expected[] = {0x26, 0x12, 0x04, 0x01, 0x23};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(image.At(0x2B + i), expected[i]) << i;
        EXPECT_EQ(image.At(kPage1 + i), expected[i]) << i;
    }

    CraftedImage noClock;
    // Without a date the date bytes keep their erased value, but the version is still written.
    WriteProgrammedStamp(noClock.data(), std::nullopt, 1, 5);
    EXPECT_EQ(noClock.At(0x2B), 0xFF) << "no date is invented";
    EXPECT_EQ(noClock.At(0x2F), 0x05);
}

TEST(ResetPowerOnState, FixedFlagsAndTheFirstUsableMemberOfTheFirstGroupInUse)
{
    CraftedImage image(32, 80);
    // These bytes start as the opposite of most of the expected bits, so the step must really
    // write them: 0x200 goes from 0x00 to 0xF7, with bit 3 alone left clear.
    image.At(0x200) = 0x00;
    image.At(0x201) = 0x00;
    image.At(0x205) = 0xFF;
    image.At(0x430) = 0xFF;
    image.At(0x431) = 0xFF;
    // PutWord is used instead of AddMember on purpose, because AddMember would also clear the
    // group's empty bit. The search must trust that bit and pass over the filled slot.
    image.PutWord(CraftedImage::MemberOffset(0, 0), 7); // group 0 is marked empty: skipped
    image.MarkGroupNotEmpty(1);                         // in use but every slot empty
    image.AddMember(9, 4, 7);                           // found on page 0x39 only
    ResetPowerOnState(image.data());

    EXPECT_EQ(image.At(0x200), 0xF7);
    EXPECT_EQ(image.At(0x201), 0xFB);
    EXPECT_EQ(image.At(0x205), 0xC8);
    EXPECT_EQ(image.At(0x430), 0x00);
    EXPECT_EQ(image.At(0x431), 0x00);
    EXPECT_EQ(image.At(0x432), 0x7F);
    // The group and slot found are stored twice in a row, at 0x20C and again at 0x20E. When no
    // group has a usable member, all four bytes become 0xFF.
    const Byte found[] = {9, 4, 9, 4};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image.At(0x20C + i), found[i]) << i;

    CraftedImage none;
    none.At(0x20C) = 0;
    ResetPowerOnState(none.data());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(none.At(0x20C + i), 0xFF) << i;
}

TEST(PrepareSteps, RunTimeRecordsAreMirroredAndCleared)
{
    CraftedImage image;
    // Only the low four bits of this byte are the call code, so 0xA7 must be mirrored as 0x07 at
    // 0x230 + 3.
    image.At(0x1E00 + 0x100 + 16 * 3) = 0xA7;            // 2-Tone system 3 call code 7
    image.At(0x2400 + 0x217 + 32 * 31) = 0x42;           // 5-Tone system 31 call code
    const int code = 0x1000 + 13 * 512 + 0x400 + 32 * 2; // 5-Tone encode code 2
    image.At(code) = 0x5F;
    const Byte digits[] = {0x12, 0x34, 0x56, 0x78};
    std::copy(std::begin(digits), std::end(digits), image.data() + code + 1);
    // The mirrored codes lie 8 bytes apart, so code 2 is at +16. Its first byte takes the high
    // four bits of the source, 5 from 0x5F, and keeps its own low four bits, C, which gives 0x5C.
    image.At(0x2B3 + 16) = 0x0C;

    MirrorSystemCodesToEeprom(image.data());
    ClearCallRecords(image.data());
    Mirror5ToneEncodeCodes(image.data());
    ClearGroupRunBytes(image.data());

    EXPECT_EQ(image.At(0x233), 0x07);
    EXPECT_EQ(image.At(0x280 + 31), 0x42);
    EXPECT_EQ(image.At(0x2B3 + 16), 0x5C);
    EXPECT_TRUE(std::equal(std::begin(digits), std::end(digits), image.data() + 0x2B4 + 16));
    // Call records here are 16 bytes from 0x240, so record 3 starts at 0x270. Bytes 2 to 13 are
    // expected to be cleared at both ends, and the bytes on either side must survive.
    EXPECT_EQ(image.At(0x270), 0xFF); // call record 3
    EXPECT_EQ(image.At(0x272), 0x00);
    EXPECT_EQ(image.At(0x27D), 0x00);
    EXPECT_EQ(image.At(0x27E), 0xFF); // past the record's cleared bytes
    EXPECT_EQ(image.At(0x3B0 + 12 * 9 + 1), 0xFF);
    EXPECT_EQ(image.At(0x3B0 + 12 * 9 + 10), 0x00);
    EXPECT_EQ(image.At(0x3B0 + 12 * 9 + 11), 0xFF);
    // This 32-byte area begins right where the member slots of groups 0 to 7 end (0x4E0 + 8 x 64),
    // so a wrong start would damage group 7 or leave run bytes behind.
    EXPECT_TRUE(std::all_of(image.data() + 0x6E0, image.data() + 0x700, [](Byte b) { return b == 0; }));
}

// ---- Values derived from the radio's alignment ----

TEST(CalcVoteRssiThresholds, ReadingsFromEachCalibrationPair)
{
    CraftedImage image;
    image.At(kPage1 + 0xC0) = 20;      // fast vote level: -100
    image.At(kPage1 + 0xC1) = 30;      // scan start level: -90
    image.At(kAlignPage + 0x1EF) = 10; // pair A levels 10 and 20, readings 50 and 100
    image.At(kAlignPage + 0x1F1) = 20;
    image.At(kAlignPage + 0x22) = 50;
    image.At(kAlignPage + 0x24) = 100;
    image.At(kAlignPage + 0x1F0) = 0x8F; // pair B levels -15 and -5, readings 40 and 80
    image.At(kAlignPage + 0x1F2) = 0x85;
    image.At(kAlignPage + 0x23) = 40;
    image.At(kAlignPage + 0x25) = 80;
    // The worked values below fit an offset of 120 for the vote levels and 113 for the calibration
    // levels: vote level 20 is -100 and calibration level 20 is -93, hence the -7. Pair A rises
    // (100 - 50) / (20 - 10) = 5 a step. T cuts toward zero, so -34.5 becomes -34 and the result
    // is 66, where rounding down would give 65.
    CalcVoteRssiThresholds(image.data());
    EXPECT_EQ(image.At(kPage1 + 0xC2), 66);  // 100 + T(-7 x 5 + 0.5)
    EXPECT_EQ(image.At(kPage1 + 0xC3), 115); // 100 + T(3 x 5 + 0.5)
    EXPECT_EQ(image.At(kPage1 + 0xC4), 152); // 80 + T(18 x 4 + 0.5)
    EXPECT_EQ(image.At(kPage1 + 0xC5), 192); // 80 + T(28 x 4 + 0.5)

    // Equal levels would make the slope a division by zero, so both results of that pair must be
    // 0. Pair B now rises 21 a step, and 250 + 28 x 21 = 838 must stop at 255 instead of wrapping.
    image.At(kAlignPage + 0x1F1) = 10; // pair A's levels equal
    image.At(kAlignPage + 0x25) = 250; // pair B far above its range
    CalcVoteRssiThresholds(image.data());
    EXPECT_EQ(image.At(kPage1 + 0xC2), 0);
    EXPECT_EQ(image.At(kPage1 + 0xC3), 0);
    EXPECT_EQ(image.At(kPage1 + 0xC5), 255);
}

TEST(ShiftMicGainSettings, FollowsTheRadiosAlignedGainWithinTheRange)
{
    CraftedImage radio;
    CraftedImage user;
    const Byte settings[] = {10, 29, 2};
    for (int i = 0; i < 3; ++i) {
        radio.At(kPage1 + 0x110 + i) = settings[i];
        user.At(kAlignPage + 0x14 + i) = 0xE0 | 4; // only the low five bits are the gain
        radio.At(kAlignPage + 0x14 + i) = 7;
    }
    radio.At(kAlignPage + 0x16) = 0; // the external mic 2 aligned four steps lower
    // Each setting moves by the radio's aligned gain minus the user's and is held within 0 to 31:
    // 10 + 3 = 13, 29 + 3 = 32 becomes 31, and 2 - 4 = -2 becomes 0.
    ShiftMicGainSettings(radio.data(), user.data());
    EXPECT_EQ(radio.At(kPage1 + 0x110), 13);
    EXPECT_EQ(radio.At(kPage1 + 0x111), 31);
    EXPECT_EQ(radio.At(kPage1 + 0x112), 0);

    // With one image in both roles the difference is 0. The second-run test at the end of the file
    // relies on this, or the gains would drift with every download.
    ShiftMicGainSettings(radio.data(), radio.data());
    EXPECT_EQ(radio.At(kPage1 + 0x110), 13) << "equal aligned gains change nothing";
}

// ---- References ----

TEST(NormalizeMiscSettings, TakesOnlyThePowerOnBytesOfThePagesSave)
{
    CraftedImage image;
    image.AddMember(2, 5, 5);
    image.SetPri1(5);
    // With this power-on condition, the stored group and slot are expected at 0x20E and 0x20F,
    // replacing the 0xFF put there below.
    image.SetPowerOn(kPowerOnPri1Ch, 2, 5);
    image.At(0x20E) = 0xFF;
    image.At(0x20F) = 0xFF;
    NormalizeMiscSettings(image.data());
    EXPECT_EQ(image.At(0x20E), 2);
    EXPECT_EQ(image.At(0x20F), 5);

    CraftedImage powerOnCh;
    powerOnCh.AddMember(1, 3, 3);
    powerOnCh.SetPowerOn(kPowerOnPowerOnCh, 1, 3);
    powerOnCh.At(0x20E) = 0xFF;
    powerOnCh.At(0x20F) = 0x07;
    const RadioImage before = powerOnCh.image();
    NormalizeMiscSettings(powerOnCh.data());
    EXPECT_EQ(powerOnCh.At(0x20E), 0);
    EXPECT_EQ(powerOnCh.At(0x20F), 0x07);
    // Comparing the whole image proves that nothing else the settings page would save has leaked
    // in. The 0x07 at 0x20F makes an unwanted write there visible too.
    EXPECT_EQ(ChangedOffsets(before, powerOnCh.image()), std::vector<int>{0x20E});
}

TEST(ClearDanglingChannelRefs, ReferencesToMissingSlotsAndChannelsAreTurnedOff)
{
    CraftedImage image(2, 2); // groups 0-1, channels 0-15
    image.AddMember(0, 1, 3);
    // AddMember also marks channel 20 in use, so the reference fails on the capacity alone: 2 x 8
    // gives channels 0 to 15.
    image.AddMember(1, 0, 20); // beyond the capacity
    image.SetPowerOn(kPowerOnPowerOnCh, 5, 0);
    image.SetPri1(4); // below the capacity but empty
    // These are group and slot pairs. The first reaches channel 3 and stays, the second reaches
    // channel 20 and is turned off, the third is already off. Slot 32 is past the 32 slots of a
    // group, and its offset would fall on slot 0 of the next one.
    const Byte directCh[] = {0, 1, 1, 0, 0xFF, 0xFF, 0, 32};
    std::copy(std::begin(directCh), std::end(directCh), image.data() + kPage1 + 0x168);
    image.At(kPage1 + 0x190 + 30) = 0;
    image.At(kPage1 + 0x190 + 31) = 2; // an empty slot
    image.At(kPage1 + 0x1C0) = 0xF3;
    image.At(kPage1 + 0x1C1) = 1;
    image.At(kPage1 + 0x1C2) = 0;
    ClearDanglingChannelRefs(image.data());

    EXPECT_EQ(image.At(kPage1 + 0x100), kPowerOnBackup);
    EXPECT_EQ(image.Word(kPage1 + 0x103), 0xFFFF);
    const Byte expected[] = {0, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), image.data() + kPage1 + 0x168));
    EXPECT_EQ(image.Word(kPage1 + 0x190 + 30), 0xFFFF);
    // Only the low bits that switch the reference on are cleared, and the upper four bits of the
    // byte are kept.
    EXPECT_EQ(image.At(kPage1 + 0x1C0), 0xF0);

    CraftedImage valid(2, 2);
    valid.AddMember(0, 1, 3);
    valid.SetPowerOn(kPowerOnPowerOnCh, 0, 1);
    valid.SetPri1(3);
    valid.At(kPage1 + 0x1C1) = 0;
    valid.At(kPage1 + 0x1C2) = 1;
    valid.At(kPage1 + 0x1C0) = 0xF3;
    valid.At(kPage1 + 0x168) = 0;
    valid.At(kPage1 + 0x169) = 1;
    const RadioImage before = valid.image();
    ClearDanglingChannelRefs(valid.data());
    // Only the Direct CH and ACC entries left blank (0xFF 0xFF) were already off.
    EXPECT_EQ(ChangedOffsets(before, valid.image()), std::vector<int>{});
}

// ---- Model rules ----

TEST(LimitAusChannelPower, ARadioBecomingAnAustralianUdMobileKeepsItsPowerLevelsInRange)
{
    auto user = ReadDefaultFile("default6100ud.R482");
    // The step acts on the change into this kind of radio, so both images are checked first: the
    // user's must not be one and the radio's must be. A failed check ends the test here.
    ASSERT_FALSE(IsAusUdMobileKind5(user->data()));
    auto radio = std::make_unique<RadioImage>(*user);
    (*radio)[3] = 2; // Australian firmware
    (*radio)[kPage0 + 0x1E] = static_cast<Byte>(0x50 | ((*radio)[kPage0 + 0x1E] & 0x0F)); // kind 5
    ASSERT_TRUE(IsAusUdMobileKind5(radio->data()));

    // Returns a pointer into the image itself, so writes through it change the channel's 64-byte
    // record directly.
    auto record = [&](RadioImage& image, int channel) -> Byte* {
        return image.data() + kChannelRecords + 64 * channel;
    };
    record(*user, 0)[0] &= 0xFE;
    record(*user, 0)[3] = 0x00; // H 0, L 0
    record(*user, 1)[0] &= 0xFE;
    // Bits 7-6 hold H and bits 5-4 hold L, so 0x90 is binary 10 01. The expected 0xB0 is 10 11: H
    // stays at 2 and L goes from 1 to 3.
    record(*user, 1)[3] = 0x90;  // H 2, L 1
    record(*user, 2)[0] |= 0x01; // no high power: left alone
    record(*user, 2)[3] = 0x00;
    for (int channel = 0; channel < 3; ++channel)
        std::copy_n(record(*user, channel), 64, record(*radio, channel));
    LimitAusChannelPower(radio->data(), user->data());
    EXPECT_EQ(record(*radio, 0)[3] & 0xF0, 0x60); // H 1, L 2
    EXPECT_EQ(record(*radio, 1)[3] & 0xF0, 0xB0); // H 2, L 3
    EXPECT_EQ(record(*radio, 2)[3] & 0xF0, 0x00);

    const RadioImage prepared = *radio;
    // Passing the prepared image as the user's too removes the change of kind. Without that
    // condition, a second download could move the levels again.
    LimitAusChannelPower(radio->data(), radio->data());
    EXPECT_EQ(*radio, prepared) << "nothing when the user's image is already such a radio";
}

TEST(ClearAbsentKeysOnChange, KeysTheNewKeypadLacksLoseTheirFunction)
{
    struct Case {
        const char* what;
        int productType, userKeyType;
        bool cleared;
    };
    const Case cases[] = {
        {"a mobile keeping its keypad", 3, 1, false},
        {"a mobile whose keypad changed", 3, 0, true},
        {"a portable always", 2, 1, true},
    };
    for (const Case& c : cases) {
        CraftedImage radio;
        CraftedImage user;
        radio.At(kPage0 + 0x18) = static_cast<Byte>(c.productType << 4);
        radio.At(kPage0 + 0x1E) = 0x01; // key type 1: keys 14, 15, 30 and 31 are absent
        user.At(kPage0 + 0x1E) = static_cast<Byte>(c.userKeyType);
        // Key 14 is absent on key type 1 and key 13 is present, so the second one shows that the
        // step does not clear the whole key table.
        radio.At(kPage1 + 0x120 + 14) = 0x30;
        radio.At(kPage1 + 0x120 + 13) = 0x30;
        ClearAbsentKeysOnChange(radio.data(), user.data());
        EXPECT_EQ(radio.At(kPage1 + 0x120 + 14), c.cleared ? 0 : 0x30) << c.what;
        EXPECT_EQ(radio.At(kPage1 + 0x120 + 13), 0x30) << c.what;
    }
}

TEST(ForcePreEmphasis, OptionUnitsTenAndElevenSetItOnEveryChannelOfTheCapacity)
{
    for (int unit : {9, 10, 11}) {
        // Capacity 2 gives channels 0 to 15, so channel 16 is the first that must stay untouched.
        // The channels are all marked empty here, which shows that the step goes by the capacity
        // and not by use. Their byte 8 is zeroed first, as an erased 0xFF would already have the
        // bit set.
        CraftedImage image(4, 2);
        image.At(0x207) = static_cast<Byte>(unit);
        for (int channel : {0, 15, 16})
            image.At(kChannelRecords + 64 * channel + 8) = 0;
        ForcePreEmphasis(image.data());
        const Byte set = unit == 9 ? 0 : 0x02;
        EXPECT_EQ(image.At(kChannelRecords + 8), set) << unit;
        EXPECT_EQ(image.At(kChannelRecords + 64 * 15 + 8), set) << unit;
        EXPECT_EQ(image.At(kChannelRecords + 64 * 16 + 8), 0) << unit;
    }
}

TEST(CopyAlignmentForShipping, OnlyShipModeCopiesTheAlignment)
{
    for (int startMode : {0, 3, 4}) {
        CraftedImage image;
        for (int i = 0; i < 512; ++i)
            image.At(kAlignPage + i) = static_cast<Byte>(i);
        CopyAlignmentForShipping(image.data(), startMode);
        const bool ship = startMode == 4;
        EXPECT_EQ(image.At(kDefaultAlignPage + 0x10), ship ? 0x10 : 0xFF) << startMode;
        EXPECT_EQ(image.At(0x040), ship ? 0x00 : 0xFF) << startMode;
        // The copy at 0x040 starts with alignment byte 0, so 0x1FF receives byte 0x1BF, whose low
        // eight bits are 0xBF. It must end there, because 0x200 begins the state that
        // ResetPowerOnState writes.
        EXPECT_EQ(image.At(0x1FF), ship ? 0xBF : 0xFF) << startMode;
        EXPECT_EQ(image.At(0x200), 0xFF) << startMode;
    }
}

TEST(SetLtrWriteFlag, LtrPagesAtManufactureLevelOrWhenBothImagesRunLtr)
{
    struct Case {
        int accessLevel;
        Byte radioVariant, userVariant;
        bool wanted;
    };
    const Case cases[] = {{0, 1, 1, true}, {0, 1, 0, false}, {1, 0, 1, false}, {2, 0, 0, true}};
    for (const Case& c : cases) {
        CraftedImage radio;
        CraftedImage user;
        radio.At(3) = c.radioVariant;
        user.At(3) = c.userVariant;
        TransferLists lists{radio.data(), {}, {}};
        // The flag starts as the opposite of the wanted value, so a call that leaves it alone
        // fails in every case.
        bool writeLtrPages = !c.wanted;
        SetLtrWriteFlag(lists, user.data(), c.accessLevel, writeLtrPages);
        EXPECT_EQ(writeLtrPages, c.wanted) << c.accessLevel << int(c.radioVariant) << int(c.userVariant);
    }
}

// ---- The whole preparation ----

TEST(PrepareDownloadData, StepsRunInTheirFixedOrder)
{
    std::vector<std::string> names;
    for (const PreparationStep& step : DownloadPreparationSteps())
        names.emplace_back(step.name);
    // Order matters where steps touch the same bytes: ResetPowerOnState fills 0x20C to 0x20F, and
    // NormalizeMiscSettings later replaces values at 0x20E and 0x20F, so swapping them would lose
    // the power-on choice. ClearUnusedGroupMembers likewise comes before the search for a usable
    // member. A new or moved step has to be entered here as well.
    const std::vector<std::string> expected = {"MarkChannelsBeyondCapacityEmpty",
                                               "ClearUnusedGroupMembers",
                                               "WriteProgrammedStamp",
                                               "ResetPowerOnState",
                                               "ClearTimerStates",
                                               "MirrorSystemCodesToEeprom",
                                               "ClearCallRecords",
                                               "Mirror5ToneEncodeCodes",
                                               "ClearGroupRunBytes",
                                               "CalcVoteRssiThresholds",
                                               "ShiftMicGainSettings",
                                               "Calc2ToneDecodeWindows",
                                               "Calc5ToneDecodeWindows",
                                               "Copy5ToneCommonToSystems",
                                               "ReencodeChannelFrequencies",
                                               "TruncateChannelTags",
                                               "FillUnwrittenPowerOnTextPage",
                                               "NormalizeMiscSettings",
                                               "ClearDanglingChannelRefs",
                                               "LimitAusChannelPower",
                                               "ClearAbsentKeysOnChange",
                                               "ForcePreEmphasis",
                                               "CopyAlignmentForShipping"};
    EXPECT_EQ(names, expected);
}

TEST(PrepareDownloadData, APreparedImageIsLeftUnchangedByASecondRun)
{
    for (const char* name : {"default6100vc.R482", "default611uk.R482"}) {
        for (int accessLevel : {0, 2}) {
            DownloadPreparationSettings settings = NormalSettings();
            settings.accessLevel = accessLevel;
            auto user = ReadDefaultFile(name);
            for (int i = 0; i < 3; ++i)
                (*user)[kPage1 + 0x110 + i] = static_cast<Byte>(10 + i); // mic gains inside their range
            auto outgoing = std::make_unique<RadioImage>(*user);
            // The lists point at the outgoing buffer, so the steps edit it in place, while the
            // user's image stays as it was for the comparisons below.
            TransferLists lists{outgoing->data(), {}, {}};
            KeepRadioIdentity(lists, user->data(), settings);
            PrepareDownloadData(lists, user->data(), settings);
            EXPECT_EQ((*outgoing)[0x2B], 0x26) << name << " is stamped";
            // Outside ship mode the factory alignment and its EEPROM copy stay as they were.
            EXPECT_TRUE(std::equal(user->begin() + 0x040, user->begin() + 0x200, outgoing->begin() + 0x040));
            EXPECT_TRUE(std::equal(user->begin() + kDefaultAlignPage, user->begin() + kDefaultAlignPage + 512,
                                   outgoing->begin() + kDefaultAlignPage));

            // This must be a copy: it plays the user's image in the second run and is also the
            // state the result is compared with. The settings are unchanged, so the stamp comes
            // out the same.
            const RadioImage prepared = *outgoing;
            KeepRadioIdentity(lists, prepared.data(), settings);
            PrepareDownloadData(lists, prepared.data(), settings);
            EXPECT_EQ(ChangedOffsets(prepared, *outgoing), std::vector<int>{})
                << name << " level " << accessLevel;
        }
    }
}

} // namespace
