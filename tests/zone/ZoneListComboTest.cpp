// The group and channel selection pair over small images: what each mode lists, enables and refuses, the
// warnings only where the dialog enabled them, and the selection kept across mode changes and rebuilds.
#include "zone/ui/ZoneListCombo.h"

#include "image/ProjectFile.h"
#include "support/TestHooks.h"
#include "zone/ZoneImageFixture.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace zone_test;

// Each entry pairs a zero-based group number with a label counted from one, so value 2 carries
// "Group03". The tests select by the value and compare by the label.
std::vector<ST_DISPDATA> MakeGroupNames()
{
    std::vector<ST_DISPDATA> names;
    for (int group = 0; group < kGroupCount; ++group) {
        char text[16];
        std::snprintf(text, sizeof text, "Group%02d", group + 1);
        names.push_back({group, text, {}});
    }
    return names;
}

// Attach receives a bare pointer into this table, so it is kept at namespace scope, where it
// outlives the pairs the tests build on it.
const std::vector<ST_DISPDATA> kGroupNames = MakeGroupNames();

// Reads the labels in row order, so a comparison with an expected list checks the order and the
// number of rows as well as the texts.
std::vector<std::string> ComboItems(const QComboBox& combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
        items.push_back(combo.itemText(i).toStdString());
    return items;
}

// Groups 1, 3 and 4 listed (group 2's empty bit is set); group 3 holds the Pri-1 channel 8 in slot 2 and
// names that slot its Pri-2; group 4 is an LTR group with record 10 in slot 5.
std::unique_ptr<RadioImage> MakeStandardImage()
{
    // The second argument is the channel capacity: 2 gives 16 channels, numbers 0 to 15, so the
    // channels 3, 5 and 7 used below all lie within it.
    auto image = MakeZoneImage(4, 2);
    for (int channel : {3, 5, 7})
        UseChannel(*image, channel);
    UseGroup(*image, 0);
    SetMember(*image, 0, 0, 3);
    // Slot 1 is left out on purpose. The labels count slots, not channels or rows: channel 3 in
    // slot 0 reads "CNV-L01" and channel 5 in slot 2 reads "CNV-L03", although it is the second
    // row.
    SetMember(*image, 0, 2, 5);
    SetMember(*image, 1, 0, 3); // listed only by its members, not by its empty bit: stays out
    UseGroup(*image, 2);
    SetMember(*image, 2, 1, 7);
    SetPri2Slot(*image, 2, 1);
    UseGroup(*image, 3, kLtr);
    SetLtrSlot(*image, 3, 4, 10);
    SetPri1Channel(*image, 7);
    return image;
}

// The order of the members matters: group takes the address of channel when it is constructed, so
// channel has to be declared first, and it is then also destroyed last. Attaching fills both
// combos, so the image must be fully prepared before a Pair is made.
struct Pair {
    ChListCombo channel;
    ZoneListCombo group{&channel};
    explicit Pair(RadioImage& image) { group.Attach(kGroupNames.data(), image.data()); }
};

// One row per mode: the setter to call through a member pointer, the result it returns, and the
// labels and enabled state both combos must show afterwards.
struct ModeCase {
    const char* name;
    bool (ZoneListCombo::*setter)(bool);
    bool accepted;
    std::vector<std::string> groups;
    std::vector<std::string> channels;
    bool groupEnabled;
    bool channelEnabled;
};

// Warnings are switched on throughout, so the empty message list shows that an accepted mode stays
// silent. Pri-1 leads to channel 7 in slot 1 of group 2, hence "Group03" with "CNV-L02". The Pri-2
// mode is accepted with an empty, disabled channel combo.
TEST(ZoneListCombo, EachModeListsEnablesAndAcceptsAsItSays)
{
    const ModeCase cases[] = {
        {"select",
         &ZoneListCombo::SetSelectMode,
         true,
         {"Group01", "Group03", "Group04"},
         {"CNV-L01", "CNV-L03"},
         true,
         true},
        {"pri1", &ZoneListCombo::SetPri1Mode, true, {"Group03"}, {"CNV-L02"}, false, false},
        {"pri2", &ZoneListCombo::SetPri2Mode, true, {"Group03"}, {}, true, false},
        {"first group",
         &ZoneListCombo::SetFirstGroupMode,
         true,
         {"Group01"},
         {"CNV-L01", "CNV-L03"},
         false,
         true},
        {"disabled", &ZoneListCombo::SetDisabledMode, true, {}, {}, false, false},
    };
    // Image, hooks and pair are made anew for each case, so no mode starts from the selection or
    // the messages of the one before.
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTestHooks hooks;
        auto image = MakeStandardImage();
        Pair pair(*image);
        pair.group.warningsEnabled = true;
        EXPECT_EQ((pair.group.*c.setter)(false), c.accepted);
        EXPECT_EQ(ComboItems(pair.group), c.groups);
        EXPECT_EQ(ComboItems(pair.channel), c.channels);
        EXPECT_EQ(pair.group.isEnabled(), c.groupEnabled);
        EXPECT_EQ(pair.channel.isEnabled(), c.channelEnabled);
        EXPECT_TRUE(hooks.messages.empty());
    }
}

// The craft function changes a blank zone image just enough to make the mode refuse; message is
// the string id expected when warnings are on.
struct RefusalCase {
    const char* name;
    std::function<void(RadioImage&)> craft;
    bool (ZoneListCombo::*setter)(bool);
    int message;
};

TEST(ZoneListCombo, RefusalsWarnOnlyWhereEnabledAndDisableThePair)
{
    const RefusalCase cases[] = {
        {"no group in use", [](RadioImage&) {}, &ZoneListCombo::SetSelectMode, kNoActiveChStringId},
        {"members beyond the capacity",
         [](RadioImage& image) {
             UseGroup(image, 0);
             UseChannel(image, 20);
             SetMember(image, 0, 0, 20); // capacity 2: channels 0-15 only
         },
         &ZoneListCombo::SetSelectMode, kNoActiveChStringId},
        {"Pri-1 in no listed group",
         [](RadioImage& image) {
             UseGroup(image, 0);
             UseChannel(image, 3);
             SetMember(image, 0, 0, 3);
             // Group 0 is in use and holds a usable channel, so the refusal comes from the lookup
             // of channel 9, which none of its slots holds.
             SetPri1Channel(image, 9);
         },
         &ZoneListCombo::SetPri1Mode, kNoPriorityChStringId},
        {"no Pri-2 slot", [](RadioImage&) {}, &ZoneListCombo::SetPri2Mode, kNoPriorityChStringId},
    };
    for (const RefusalCase& c : cases) {
        // Each refusal runs twice, since the return value and the disabled combos must be the same
        // with and without warnings; the message alone depends on the flag.
        for (bool warnings : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (warnings ? " with warnings" : " silent"));
            ScopedTestHooks hooks;
            auto image = MakeZoneImage(4, 2);
            c.craft(*image);
            Pair pair(*image);
            pair.group.warningsEnabled = warnings;
            EXPECT_FALSE((pair.group.*c.setter)(false));
            EXPECT_FALSE(pair.group.isEnabled());
            EXPECT_FALSE(pair.channel.isEnabled());
            // This has to be an ASSERT: the first message is read below, which would reach past
            // the end of an empty list.
            ASSERT_EQ(hooks.messages.size(), warnings ? 1U : 0U);
            if (warnings) {
                EXPECT_EQ(hooks.messages[0].stringId, c.message);
            }
            EXPECT_TRUE(pair.group.SetDisabledMode(false)); // the disabled mode never refuses
        }
    }
}

TEST(ZoneListCombo, LtrGroupsAndTagsReadAsTheRadioShowsThem)
{
    auto image = MakeStandardImage();
    // With this display type the labels carry the tag after a colon, padded with blanks to eight
    // characters: "FIRE" is followed by four blanks, "ENGINE" by two.
    SetDisplayType(image->data(), 2);
    SetGroupTag(image->data(), 0, "FIRE");
    SetChannelTag(image->data(), 3, "ENGINE");
    SetGroupTag(image->data(), 3, "TRUNK");
    SetLtrGroupTag(image->data(), 10, "CREW");
    Pair pair(*image);
    EXPECT_EQ(ComboItems(pair.group).front(), "Group01 :FIRE    ");
    EXPECT_EQ(ComboItems(pair.channel).front(), "CNV-L01 :ENGINE  ");

    // The LTR group is listed by its slot bytes although its empty bit says nothing.
    SetFlashBitMsb(3, kGroupAllocationBits, image->data(), 1);
    // A second pair is built after the bit is written, so that its rows come from the changed
    // image. The 3 selected next is the group number, not a row position. The channel label joins
    // slot 4, shown as L05, with the tag of record 10.
    Pair ltr(*image);
    ASSERT_TRUE(ltr.group.SelectValue(3));
    EXPECT_TRUE(ltr.group.OnSelectionChanged());
    ASSERT_EQ(ComboItems(ltr.channel).size(), 1U);
    EXPECT_EQ(ComboItems(ltr.channel), (std::vector<std::string>{"LTR-L05 :CREW    "}));
}

// Decoding replaces malformed bytes with U+FFFD, so encoding again gives other bytes than the
// input: a lone 0xFF would come back as EF BF BD. Well-formed text, the empty string included,
// returns unchanged.
bool IsUtf8(const std::string& text)
{
    return QString::fromUtf8(text).toUtf8().toStdString() == text;
}

// The blank image leaves every tag erased (0xFF bytes): tagged labels read blanks, and every used channel
// stays selectable.
TEST(ZoneListCombo, ErasedTagsReadAsBlanksAndLeaveTheChannelsSelectable)
{
    for (int displayType : {2, 5, 6}) {
        SCOPED_TRACE(displayType);
        ScopedTestHooks hooks;
        auto image = MakeStandardImage();
        SetDisplayType(image->data(), displayType);
        Pair pair(*image);
        pair.group.warningsEnabled = true;
        EXPECT_EQ(ComboItems(pair.group).front(), "Group01 :        ");
        EXPECT_EQ(ComboItems(pair.channel), (std::vector<std::string>{"CNV-L01 :        ", "CNV-L03 :        "}));
        ASSERT_TRUE(pair.group.SetSelectMode(false));
        EXPECT_EQ(pair.group.GetSelectedValue(), 0);
        // The channel combo's values are slot numbers: 2 stands for "CNV-L03", the second row,
        // which holds channel 5.
        ASSERT_TRUE(pair.channel.SelectValue(2));
        pair.channel.OnSelectionChanged();
        EXPECT_EQ(pair.channel.selectedValue, 2);
        EXPECT_TRUE(hooks.messages.empty());
    }
}

// Every model's default file whose display shows tags: each listed label is UTF-8 and the group shown is
// found again by the pair.
TEST(ZoneListCombo, TaggedDefaultFilesListReadableLabels)
{
    int tagged = 0;
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        // A new image for every file keeps data of the previous template out of the next one. A
        // file that cannot be read ends the whole test through the ASSERT.
        auto image = MakeBlankImage();
        ASSERT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + row.fileName, image->data()), 1);
        if (!ZoneRowsShowTags(image->data()))
            continue;
        SCOPED_TRACE(row.fileName);
        ++tagged;
        Pair pair(*image);
        // A default file may list no group at all, and then there is no selection to check.
        if (pair.group.count() > 0) {
            EXPECT_GE(pair.group.GetSelectedValue(), 0);
        }
        for (const std::string& item : ComboItems(pair.group))
            EXPECT_TRUE(IsUtf8(item)) << item;
        for (const std::string& item : ComboItems(pair.channel))
            EXPECT_TRUE(IsUtf8(item)) << item;
    }
    // Files whose display shows no tags are skipped, so without this count the test would pass
    // even if every file had been skipped.
    EXPECT_GT(tagged, 0);
}

// The pair first stands on group 0, slot 2, and the Pri-1 mode then moves it to group 2, slot 1.
// Returning to the select mode with true must leave it there, not go back to the earlier choice.
TEST(ZoneListCombo, KeepRestoresTheSelectionSilentlyAndARebuildKeepsIt)
{
    ScopedTestHooks hooks;
    auto image = MakeStandardImage();
    SetMember(*image, 3, 0, 0); // harmless: group 4 is LTR and lists its LTR slots
    Pair pair(*image);
    ASSERT_TRUE(pair.group.SelectValue(0));
    pair.group.OnSelectionChanged();
    ASSERT_TRUE(pair.channel.SelectValue(2));
    pair.channel.OnSelectionChanged();
    pair.group.warningsEnabled = true;

    ASSERT_TRUE(pair.group.SetPri1Mode(false)); // moves to group 3, slot 1
    EXPECT_EQ(pair.group.GetSelectedValue(), 2);
    EXPECT_TRUE(pair.group.SetSelectMode(true));
    EXPECT_EQ(pair.group.GetSelectedValue(), 2);
    EXPECT_EQ(pair.channel.GetSelectedValue(), 1);

    ASSERT_TRUE(pair.group.SelectValue(3));
    pair.group.OnSelectionChanged();
    // Group 3 sits in the third row, since group 1 is not listed; after the rows and then the
    // items are rebuilt, the selection must still give the value 3.
    pair.group.BuildGroupRows();
    pair.group.RebuildItems();
    EXPECT_EQ(pair.group.GetSelectedValue(), 3);
    EXPECT_TRUE(hooks.messages.empty());
}

TEST(DirectChPair, ARowsChoiceIsOfferedToNoOtherRowUntilItChanges)
{
    auto image = MakeStandardImage();
    // Both channel combos are given this one record of channels in use, which is how a choice in
    // row A can affect the list of row B. It is declared first so that it outlives them.
    DirectChUsedChannels used;
    ChListCombo_DirectCHSpecial channelA(used);
    ChListCombo_DirectCHSpecial channelB(used);
    ZoneListCombo_DirectCHSpecial groupA(&channelA);
    ZoneListCombo_DirectCHSpecial groupB(&channelB);
    groupA.Attach(kGroupNames.data(), image->data());
    groupB.Attach(kGroupNames.data(), image->data());
    EXPECT_EQ(ComboItems(groupA).front(), "Disable");

    channelA.SelectGroup(0, false);
    ASSERT_TRUE(channelA.SelectValue(2));
    // The choice has to be reported before row B lists its channels: slot 2 is then taken, and B
    // is offered "Disable" and "CNV-L01" alone.
    channelA.OnSelectionChanged();
    channelB.SelectGroup(0, false);
    EXPECT_EQ(ComboItems(channelB), (std::vector<std::string>{"Disable", "CNV-L01"}));

    ASSERT_TRUE(channelA.SelectValue(kZoneRowDisable));
    channelA.OnSelectionChanged();
    // Row A has given up its channel, and row B is asked to list its channels again, so "CNV-L03"
    // returns.
    channelB.RefreshChannelList();
    EXPECT_EQ(ComboItems(channelB), (std::vector<std::string>{"Disable", "CNV-L01", "CNV-L03"}));

    channelB.SelectGroup(kZoneRowDisable, false);
    EXPECT_EQ(ComboItems(channelB), (std::vector<std::string>{"Disable"}));
}

} // namespace
