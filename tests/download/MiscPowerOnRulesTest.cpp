/*
 * Checks how a stored power-on condition, group and slot become the selection shown, and how a
 * selection is written back. The resolving tests build a small image, store a raw triple with
 * SetPowerOn and compare the outcome of ResolvePowerOnSelection, where -1 stands for a blank
 * field. The saving test goes the other way, passing selections to SavePowerOnSelection and
 * reading the bytes left in the image.
 */
#include "settings/operation/MiscPowerOnRules.h"

#include "CraftedImage.h"

#include <gtest/gtest.h>

namespace {

// Groups 0-3 in use with 16 channels: group 0 holds channel 1, group 1 channels 2 and 3 (slots 0 and 3),
// group 2 the Pri-1 channel 5 in slot 5.
CraftedImage PairImage()
{
    CraftedImage image;
    image.AddMember(0, 0, 1);
    image.AddMember(1, 0, 2);
    image.AddMember(1, 3, 3);
    image.AddMember(2, 5, 5);
    image.SetPri1(5);
    return image;
}

TEST(ResolvePowerOnSelection, WhatThePageShowsAfterLoading)
{
    struct Case {
        const char* what;
        int condition, group, slot;
        PowerOnSelection shown;
    };
    const Case cases[] = {
        {"PRI-1 CH on the group and slot of the Pri-1", kPowerOnPri1Ch, 2, 5, {kPowerOnPri1Ch, 2, 5}},
        {"PRI-1 CH with another group stored leaves the group blank",
         kPowerOnPri1Ch,
         3,
         5,
         {kPowerOnPri1Ch, -1, 5}},
        {"PRI-1 CH with a slot that is not the Pri-1's", kPowerOnPri1Ch, 2, 4, {kPowerOnPri1Ch, 2, -1}},
        {"Power ON CH offers every used slot", kPowerOnPowerOnCh, 1, 3, {kPowerOnPowerOnCh, 1, 3}},
        {"Power ON CH with a slot the group does not use",
         kPowerOnPowerOnCh,
         1,
         2,
         {kPowerOnPowerOnCh, 1, -1}},
        {"Backup leaves both combos empty", kPowerOnBackup, 1, 3, {kPowerOnBackup, -1, -1}},
        {"a condition without a row stays blank", 6, 1, 3, {-1, -1, -1}},
        {"CH Position is offered only on a plain radio without display",
         kPowerOnChPosition,
         1,
         3,
         {-1, -1, -1}},
        {"Group01 offers only the lowest group in use", kPowerOnGroup01, 0, 0, {kPowerOnGroup01, 0, 0}},
    };
    for (const Case& c : cases) {
        // Each row gets a new image, so nothing an earlier row stored can influence it.
        CraftedImage image = PairImage();
        image.SetPowerOn(c.condition, c.group, c.slot);
        EXPECT_EQ(ResolvePowerOnSelection(image.data()), c.shown) << c.what;
    }
}

TEST(ResolvePowerOnSelection, AConditionThePairCannotMeetFallsBackToBackup)
{
    CraftedImage noPri1 = PairImage();
    noPri1.SetPri1(9); // in no group
    // Group 2, slot 5 resolves in full while channel 5 is the Pri-1, so only the changed Pri-1 can
    // cause the fallback here.
    noPri1.SetPowerOn(kPowerOnPri1Ch, 2, 5);
    EXPECT_EQ(ResolvePowerOnSelection(noPri1.data()), (PowerOnSelection{kPowerOnBackup, -1, -1}));

    // The lowest group in use holds only a channel beyond the capacity: Power ON CH is refused.
    CraftedImage unusable;
    unusable.AddMember(0, 0, 100);
    // Group 1 does hold a usable channel in the stored slot 0, yet the condition is refused,
    // because the lowest group in use decides.
    unusable.AddMember(1, 0, 2);
    unusable.SetPowerOn(kPowerOnPowerOnCh, 1, 0);
    EXPECT_EQ(ResolvePowerOnSelection(unusable.data()), (PowerOnSelection{kPowerOnBackup, -1, -1}));

    CraftedImage noPri2 = PairImage();
    noPri2.SetPowerOn(kPowerOnPri2Ch, 1, 3);
    EXPECT_EQ(ResolvePowerOnSelection(noPri2.data()), (PowerOnSelection{kPowerOnBackup, -1, -1}));
}

TEST(ResolvePowerOnSelection, Pri2ListsOnlyGroupsWithAUsablePri2AndNoSlot)
{
    CraftedImage image = PairImage();
    // The bytes from 0x830 hold one slot index per group.
    image.At(0x830 + 1) = 3; // group 1's Pri-2 is its slot 3
    image.At(0x830 + 2) = 7; // slot 7 of group 2 is empty
    image.SetPowerOn(kPowerOnPri2Ch, 1, 3);
    EXPECT_EQ(ResolvePowerOnSelection(image.data()), (PowerOnSelection{kPowerOnPri2Ch, 1, -1}));
    // Group 1 still has a usable Pri-2, so the condition itself stays and only the group goes
    // blank. With no usable Pri-2 in any group, the condition would fall back to Backup.
    image.SetPowerOn(kPowerOnPri2Ch, 2, 5);
    EXPECT_EQ(ResolvePowerOnSelection(image.data()), (PowerOnSelection{kPowerOnPri2Ch, -1, -1}));
}

TEST(ResolvePowerOnSelection, OneGroupModeShowsTheConditionsItLeavesOutAsBackup)
{
    CraftedImage image = PairImage();
    image.At(kPage1 + 0x10C) |= 0x02; // 1 Group Mode on (the blank firmware version reads as new)
    for (int condition : {kPowerOnPri2Ch, kPowerOnGroup01, kPowerOnScan}) {
        image.SetPowerOn(condition, 1, 3);
        EXPECT_EQ(ResolvePowerOnSelection(image.data()), (PowerOnSelection{kPowerOnBackup, -1, -1}))
            << condition;
    }
    EXPECT_FALSE(IsPowerOnConditionOffered(image.data(), kPowerOnScan));
    EXPECT_TRUE(IsPowerOnConditionOffered(image.data(), kPowerOnGroupScan));
}

TEST(SavePowerOnSelection, StoresWhatTheCombosHoldAndMirrorsPri1)
{
    CraftedImage image = PairImage();
    // 0xEE differs from the group and slot saved next, so a byte that was not written shows up.
    image.SetPowerOn(kPowerOnBackup, 0xEE, 0xEE);
    SavePowerOnSelection(image.data(), {kPowerOnPri1Ch, 2, 5});
    EXPECT_EQ(image.At(kPage1 + 0x100), kPowerOnPri1Ch);
    EXPECT_EQ(image.At(kPage1 + 0x101), 2);
    EXPECT_EQ(image.At(kPage1 + 0x102), 5);
    // For PRI-1 CH the group and slot are stored a second time, at 0x20E and 0x20F.
    EXPECT_EQ(image.At(0x20E), 2);
    EXPECT_EQ(image.At(0x20F), 5);

    CraftedImage other = PairImage();
    other.SetPowerOn(kPowerOnBackup, 0xEE, 0xEE);
    // The copy is taken after SetPowerOn, so the comparison covers the whole image: a selection of
    // three -1 must change no byte anywhere.
    const RadioImage before = other.image();
    SavePowerOnSelection(other.data(), {-1, -1, -1});
    EXPECT_EQ(other.image(), before) << "blank combos keep the stored values";
    SavePowerOnSelection(other.data(), {kPowerOnPowerOnCh, 1, 3});
    EXPECT_EQ(other.At(kPage1 + 0x101), 1);
    EXPECT_EQ(other.At(0x20E), 0xFF) << "only PRI-1 CH mirrors the group";
}

} // namespace
