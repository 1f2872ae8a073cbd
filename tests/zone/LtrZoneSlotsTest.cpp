// The zoneSlots of the two LTR zone lists without their panes: what typing, pasting and the tick cells store,
// checked as image bytes, and the single Home of an LTR RF system kept through every store and list command.
#include "zone/LtrGroupZoneSlots.h"
#include "zone/LtrRfZoneSlots.h"

#include "image/GroupRules.h"
#include "zone/ZoneImageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zone_test;

constexpr int kLtrSlotBase = 0x16800;
constexpr int kRevertBase = 0x830;
constexpr int kScanBits = 0x720;
constexpr int kHomeByte = 0x16000 + 9; // + 32 x system

std::vector<Byte> Bytes(const RadioImage& image)
{
    return {image.data(), image.data() + kImageSize};
}

// The offsets where two images differ.
std::vector<int> Changed(const std::vector<Byte>& before, const RadioImage& after)
{
    std::vector<int> offsets;
    for (int i = 0; i < kImageSize; ++i) {
        if (before[static_cast<std::size_t>(i)] != after.data()[i])
            offsets.push_back(i);
    }
    return offsets;
}

// ---- LTR group view ----

TEST(LtrGroupZoneSlots, ListTextStoresTheRecordByteOfTheSlot)
{
    struct Case {
        const char* text;
        bool editorOpen;
        ZoneSlotStore result;
        int byte; // slot 2 of system 3, which held record 7
    };
    const Case cases[] = {
        {"250", true, ZoneSlotStore::Written, 249},   {"1", true, ZoneSlotStore::Written, 0},
        {"251", true, ZoneSlotStore::Kept, 7},        {"0", true, ZoneSlotStore::Kept, 7},
        {"251", false, ZoneSlotStore::Written, 0xFF}, {"", false, ZoneSlotStore::Written, 0xFF},
        {"", true, ZoneSlotStore::Kept, 7},           {"1a", false, ZoneSlotStore::NotAnEntry, 7},
        {"-3", false, ZoneSlotStore::NotAnEntry, 7},  {"99999999999", false, ZoneSlotStore::Written, 0xFF},
    };
    for (const Case& c : cases) {
        auto image = MakeZoneImage(8, 80);
        SetLtrSlot(*image, 3, 2, 7);
        const auto before = Bytes(*image);
        LtrGroupZoneSlots zoneSlots(image->data(), 3);
        EXPECT_EQ(zoneSlots.StoreListText(2, c.text, c.editorOpen), c.result) << c.text;
        EXPECT_EQ(image->data()[kLtrSlotBase + 3 * 32 + 2], c.byte) << c.text;
        for (int offset : Changed(before, *image))
            EXPECT_EQ(offset, kLtrSlotBase + 3 * 32 + 2) << c.text;
    }
}

TEST(LtrGroupZoneSlots, CellsShowTheRecordItsTagRevertAndScan)
{
    auto image = MakeZoneImage(8, 80, 2);
    SetLtrGroupTag(image->data(), 11, "DISPATCH");
    SetLtrSlot(*image, 1, 0, 11);
    SetLtrSlot(*image, 1, 1, 0xFA); // 250 names no record
    SetPri2Slot(*image, 1, 0);
    SetEepromBit720(1 * 32 + 0, image->data(), 1);
    LtrGroupZoneSlots zoneSlots(image->data(), 1);

    const std::vector<std::string> occupied = {"1", "12", "DISPATCH", " ", "-"};
    const std::vector<std::string> empty = {"2", "", "", "", ""};
    for (int column = 0; column < kLtrGrpZoneColumnCount; ++column) {
        EXPECT_EQ(zoneSlots.CellText(0, column), occupied[static_cast<std::size_t>(column)]) << column;
        EXPECT_EQ(zoneSlots.CellText(1, column), empty[static_cast<std::size_t>(column)]) << column;
    }
    EXPECT_EQ(zoneSlots.SlotCount(), 32);
    EXPECT_EQ(LtrGroupZoneSlots(image->data(), 32).SlotCount(), 0);
    EXPECT_EQ(LtrGroupZoneSlots(image->data(), -1).CellText(0, kLtrGrpZoneList), "");
}

TEST(LtrGroupZoneSlots, RevertIsOneSlotPerSystemAndFixedInOneGroupMode)
{
    auto image = MakeZoneImage(8, 80);
    for (int slot = 0; slot < 8; ++slot)
        SetLtrSlot(*image, 1, slot, slot);
    SetPri2Slot(*image, 1, 2);
    LtrGroupZoneSlots zoneSlots(image->data(), 1);

    zoneSlots.ToggleTick(4, kLtrGrpZoneRevert);
    EXPECT_EQ(image->data()[kRevertBase + 1], 4);
    EXPECT_EQ(zoneSlots.CellText(2, kLtrGrpZoneRevert), "-");
    zoneSlots.ToggleTick(4, kLtrGrpZoneRevert);
    EXPECT_EQ(image->data()[kRevertBase + 1], kNoRevertSlot);

    zoneSlots.ToggleTick(12, kLtrGrpZoneRevert); // an empty slot cannot be the revert
    EXPECT_EQ(image->data()[kRevertBase + 1], kNoRevertSlot);

    // Pasting a state sets it; an "off" pasted on another slot leaves the revert where it is.
    zoneSlots.PasteCell(5, kLtrGrpZoneRevert, " ");
    EXPECT_EQ(image->data()[kRevertBase + 1], 5);
    zoneSlots.PasteCell(6, kLtrGrpZoneRevert, "-");
    zoneSlots.PasteCell(6, kLtrGrpZoneRevert, "v");
    EXPECT_EQ(image->data()[kRevertBase + 1], 5);
    zoneSlots.PasteCell(5, kLtrGrpZoneRevert, "-");
    EXPECT_EQ(image->data()[kRevertBase + 1], kNoRevertSlot);

    SetOneGroupMode(image->data(), 1);
    zoneSlots.ToggleTick(3, kLtrGrpZoneRevert);
    zoneSlots.PasteCell(3, kLtrGrpZoneRevert, " ");
    EXPECT_EQ(image->data()[kRevertBase + 1], kNoRevertSlot);
}

TEST(LtrGroupZoneSlots, ScanTickFlipsOnlyTheSlotsBit)
{
    auto image = MakeZoneImage(8, 80);
    SetLtrSlot(*image, 5, 6, 40);
    SetEepromBit720(5 * 32 + 6, image->data(), 0); // scanned
    const auto before = Bytes(*image);
    LtrGroupZoneSlots zoneSlots(image->data(), 5);

    zoneSlots.ToggleTick(6, kLtrGrpZoneScan); // bit 166, least significant bit first
    EXPECT_EQ(Changed(before, *image), std::vector<int>{kScanBits + 166 / 8});
    EXPECT_EQ(image->data()[kScanBits + 20] ^ before[kScanBits + 20], 1 << 6);
    EXPECT_EQ(zoneSlots.CellText(6, kLtrGrpZoneScan), "-");

    zoneSlots.PasteCell(6, kLtrGrpZoneScan, " ");
    zoneSlots.PasteCell(6, kLtrGrpZoneScan, "on"); // not a text of the column
    EXPECT_EQ(Changed(before, *image), std::vector<int>{});
}

// ---- LTR RF view ----

struct RfSystem {
    std::unique_ptr<RadioImage> image = MakeZoneImage(8, 80);
    int group = 2;
    LtrRfZoneSlots zoneSlots{image->data(), group};

    RfSystem(std::initializer_list<std::pair<int, int>> members, int home)
    {
        UseGroup(*image, group, kLtr);
        for (int channel = 0; channel < 40; ++channel)
            UseChannel(*image, channel);
        for (int slot = 0; slot < kGroupSlotCount; ++slot)
            SetMember(*image, group, slot, kEmptyGroupSlot);
        for (auto [slot, channel] : members)
            SetMember(*image, group, slot, channel);
        Home(home);
    }
    int HomeByte() const { return image->data()[kHomeByte + 32 * group]; }
    void Home(int slot) { image->data()[kHomeByte + 32 * group] = static_cast<Byte>(0x80 | slot); }
    std::vector<int> Members() const
    {
        std::vector<int> members;
        for (int slot = 0; slot < kLtrRfZoneSlotCount; ++slot)
            members.push_back(zoneSlots.Member(slot));
        return members;
    }
    // The list commands as the pane runs them: the List texts move one row, each stored in turn.
    void Delete(int slot)
    {
        zoneSlots.BeforeDelete(slot);
        for (int row = slot; row < kLtrRfZoneSlotCount - 1; ++row) {
            zoneSlots.BeforeMoveUp(row);
            zoneSlots.StoreListText(row, zoneSlots.CellText(row + 1, kLtrRfZoneList), false);
        }
        zoneSlots.StoreListText(kLtrRfZoneSlotCount - 1, "", false);
    }
    void Insert(int slot)
    {
        for (int row = kLtrRfZoneSlotCount - 2; row >= slot; --row)
            zoneSlots.StoreListText(row + 1, zoneSlots.CellText(row, kLtrRfZoneList), false);
        zoneSlots.AfterInsertShift();
        zoneSlots.StoreListText(slot, "", false);
    }
};

std::vector<int> Expected(std::initializer_list<std::pair<int, int>> members)
{
    std::vector<int> expected(kLtrRfZoneSlotCount, -1);
    for (auto [slot, channel] : members)
        expected[static_cast<std::size_t>(slot)] = channel;
    return expected;
}

TEST(LtrRfZoneSlots, ListTextStoresTheLittleEndianChannelOfTheSlot)
{
    struct Case {
        const char* text;
        bool editorOpen;
        int member; // slot 3 of group 9, which held channel 5; channels 0-39 in use
    };
    const Case cases[] = {
        {"40", true, 39}, {"41", true, 5},  {"41", false, 5}, // channel 40 is out of use
        {"0", true, 5},   {"0", false, -1}, {"", false, -1},  {"x", false, 5},
    };
    for (const Case& c : cases) {
        auto image = MakeZoneImage(16, 80);
        UseGroup(*image, 9, kLtr);
        for (int channel = 0; channel < 40; ++channel)
            UseChannel(*image, channel);
        SetMember(*image, 9, 3, 5);
        LtrRfZoneSlots zoneSlots(image->data(), 9);
        zoneSlots.StoreListText(3, c.text, c.editorOpen);
        EXPECT_EQ(zoneSlots.Member(3), c.member) << c.text;
        const int stored = c.member < 0 ? 0xFFFF : c.member;
        EXPECT_EQ(image->data()[0x8246], stored & 0xFF) << c.text;
        EXPECT_EQ(image->data()[0x8247], stored >> 8) << c.text;
    }
}

TEST(LtrRfZoneSlots, CapacityOf512OffersAll640Channels)
{
    auto image = MakeZoneImage(8, 64);
    UseChannel(*image, 600);
    LtrRfZoneSlots zoneSlots(image->data(), 0);
    EXPECT_EQ(zoneSlots.ChannelCount(), 640);
    EXPECT_EQ(zoneSlots.StoreListText(0, "601", true), ZoneSlotStore::Written);
    EXPECT_EQ(zoneSlots.CellText(0, kLtrRfZoneList), "601");

    SetMaxChannel(image->data(), 63); // 504 channels: 600 is beyond the count and shows empty
    EXPECT_EQ(LtrRfZoneSlots(image->data(), 0).Member(0), -1);
    EXPECT_EQ(LtrRfZoneSlots(image->data(), 0).CellText(0, kLtrRfZoneHome), "");
}

TEST(LtrRfZoneSlots, ChannelCellsAndTheEmptyFlagOfTheGroup)
{
    RfSystem system({}, 0);
    SetChannelItem(4, kChannelTxEnable, system.image->data(), 0);
    SetChannelItem(5, kChannelTxEnable, system.image->data(), 1);
    system.zoneSlots.StoreListText(0, "5", false);
    system.zoneSlots.StoreListText(1, "6", false);
    EXPECT_EQ(system.zoneSlots.CellText(0, kLtrRfZoneTxFrequency), "---.-----");
    EXPECT_NE(system.zoneSlots.CellText(1, kLtrRfZoneTxFrequency), "---.-----");
    EXPECT_EQ(system.zoneSlots.CellText(1, kLtrRfZoneSlot), "2");
    EXPECT_EQ(system.zoneSlots.CellText(0, kLtrRfZoneHome), " ");
    EXPECT_EQ(system.zoneSlots.CellText(1, kLtrRfZoneHome), "-");
    EXPECT_EQ(GetFlashBitMsb(system.group, kGroupAllocationBits, system.image->data()), 0);

    system.zoneSlots.StoreListText(0, "", false);
    system.zoneSlots.StoreListText(1, "", false);
    EXPECT_EQ(GetFlashBitMsb(system.group, kGroupAllocationBits, system.image->data()), 1);
}

TEST(LtrRfZoneSlots, TheOnlyMemberCarriesTheHome)
{
    RfSystem lone({{7, 12}}, 7);
    lone.zoneSlots.StoreListText(7, "", false);
    EXPECT_EQ(lone.HomeByte(), 0x80); // Home 0, the area code bit kept

    RfSystem empty({}, 0);
    empty.zoneSlots.StoreListText(3, "9", true);
    EXPECT_EQ(empty.HomeByte(), 0x83);

    // A second member leaves the Home alone.
    empty.zoneSlots.StoreListText(10, "4", true);
    EXPECT_EQ(empty.HomeByte(), 0x83);
}

TEST(LtrRfZoneSlots, EmptyingTheHomeSlotMovesTheHomeToTheFirstMember)
{
    RfSystem system({{2, 10}, {5, 11}, {9, 12}}, 5);
    system.zoneSlots.StoreListText(5, "", false);
    EXPECT_EQ(system.HomeByte(), 0x82);
    system.zoneSlots.StoreListText(2, "0", false);
    EXPECT_EQ(system.HomeByte(), 0x89);
    system.zoneSlots.StoreListText(4, "", false); // not the Home: nothing moves
    EXPECT_EQ(system.HomeByte(), 0x89);
}

TEST(LtrRfZoneSlots, ClickingMovesTheHomeButNeverClearsIt)
{
    RfSystem system({{0, 1}, {4, 2}}, 0);
    system.zoneSlots.ToggleHome(0);
    EXPECT_EQ(system.HomeByte(), 0x80);
    system.zoneSlots.ToggleHome(4);
    EXPECT_EQ(system.HomeByte(), 0x84);
    EXPECT_EQ(system.zoneSlots.CellText(0, kLtrRfZoneHome), "-");
    system.zoneSlots.ToggleHome(9); // empty
    EXPECT_EQ(system.HomeByte(), 0x84);

    system.zoneSlots.PasteCell(0, kLtrRfZoneHome, "-"); // either tick text acts as a click
    EXPECT_EQ(system.HomeByte(), 0x80);
    SetOneGroupMode(system.image->data(), 1);
    system.zoneSlots.PasteCell(4, kLtrRfZoneHome, " ");
    EXPECT_EQ(system.HomeByte(), 0x80);
}

TEST(LtrRfZoneSlots, DeleteKeepsTheHomeWithItsMember)
{
    // Deleting two rows below the Home: the Home stays on channel 11.
    RfSystem below({{1, 10}, {2, 11}, {3, 12}, {4, 13}}, 2);
    below.Delete(4);
    EXPECT_EQ(below.Members(), Expected({{1, 10}, {2, 11}, {3, 12}}));
    EXPECT_EQ(below.HomeByte(), 0x82);

    // Deleting above it: the Home follows its member up.
    RfSystem above({{1, 10}, {2, 11}, {3, 12}}, 3);
    above.Delete(1);
    EXPECT_EQ(above.Members(), Expected({{1, 11}, {2, 12}}));
    EXPECT_EQ(above.HomeByte(), 0x82);

    // Deleting the Home's member: the Home goes to the first occupied slot before the rows move.
    RfSystem home({{1, 10}, {2, 11}, {3, 12}}, 2);
    home.Delete(2);
    EXPECT_EQ(home.Members(), Expected({{1, 10}, {2, 12}}));
    EXPECT_EQ(home.HomeByte(), 0x81);

    RfSystem last({{0, 10}}, 0);
    last.Delete(0);
    EXPECT_EQ(last.Members(), Expected({}));
    EXPECT_EQ(last.HomeByte(), 0x80);
}

TEST(LtrRfZoneSlots, InsertAndInsertedChannelsResetALostHome)
{
    // The Home keeps its slot number through an insert.
    RfSystem kept({{0, 10}, {1, 11}}, 1);
    kept.Insert(0);
    EXPECT_EQ(kept.Members(), Expected({{1, 10}, {2, 11}}));
    EXPECT_EQ(kept.HomeByte(), 0x81);

    // A Home on the last slot loses its member off the end and goes to the first occupied slot.
    RfSystem pushed({{3, 10}, {19, 11}}, 19);
    pushed.Insert(5);
    EXPECT_EQ(pushed.Members(), Expected({{3, 10}}));
    EXPECT_EQ(pushed.HomeByte(), 0x83);

    // After channels were inserted, a Home on an empty slot or beyond the list is reset.
    RfSystem emptied({{4, 10}}, 2);
    emptied.zoneSlots.AfterInsertChannels();
    EXPECT_EQ(emptied.HomeByte(), 0x84);
    RfSystem beyond({{6, 10}}, 25);
    beyond.zoneSlots.AfterInsertChannels();
    EXPECT_EQ(beyond.HomeByte(), 0x86);
    RfSystem none({}, 5);
    none.zoneSlots.AfterInsertChannels();
    EXPECT_EQ(none.HomeByte(), 0x85);
}

} // namespace
