// The Option page: the unit list per access level, the settings each unit governs, and what OK removes.
#include "settings/operation/ui/OptionDlg.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "settings/PageTestSupport.h"
#include "settings/operation/OptionSettings.h"
#include "support/FirmwareVersion.h"


#include <gtest/gtest.h>

namespace {

using namespace page_test;

constexpr int kMandownAt = FlashOffset(kFlashPage1, 0x1B3);

// As the shell runs a page: on a copy of the document, taken back only on OK. The page writes a chosen unit
// to its copy at once, so Cancel is checked on the document, not on the copy.
int RunOnCopy(RadioImage& document, const ModalResponder& respond)
{
    RadioImage copy = document;
    const int result = RunPage(&CreateOptionDlg, copy, respond);
    if (result == kIdOk)
        document = copy;
    return result;
}

class OptionDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        image = ReadDefaultFile("default614ua.R482");
        SetFirmware(*image, 16, 1, 0);
        SetEeprom207(image->data(), kOptionUnitNone);
    }
    void TearDown() override { g_accessLevel = kAccessNormal; }

    std::unique_ptr<RadioImage> image;
};

TEST_F(OptionDlgTest, UntouchedOkKeepsEveryDefaultFile)
{
    ExpectUntouchedOkKeepsDefaultFiles(&CreateOptionDlg, PageNormalisation(kOptionFormId));
}

TEST_F(OptionDlgTest, UnitListFollowsAccessLevelAndFirmware)
{
    const std::vector<std::string> dealerUnits = {"None",    "OPV-8",     "OPV-9",     "OPB-15",
                                                  "QT71G",   "QT71GS",    "MXE-500",   "MXDE-600",
                                                  "ANU-300", "Sub-CPU-A", "Sub-CPU-B", "OPB-19(ANU-330)"};
    RunPage(&CreateOptionDlg, *image, [&](const ModalRequest& request) {
        EXPECT_EQ(ComboTexts(*request.controls, kIdcOptionUnit), dealerUnits);
        return kIdcCancelButton;
    });
    SetFirmware(*image, 9, 0, 0);
    g_accessLevel = kAccessManufacture;
    RunPage(&CreateOptionDlg, *image, [&](const ModalRequest& request) {
        const auto units = ComboTexts(*request.controls, kIdcOptionUnit);
        EXPECT_EQ(units.size(), 22u); // every unit but OPV-9
        EXPECT_EQ(std::count(units.begin(), units.end(), "OPV-9"), 0);
        return kIdcCancelButton;
    });
}

// A unit hidden at this level opens blank and forces nothing; OK keeps the code and the path.
TEST_F(OptionDlgTest, HiddenUnitOpensBlankAndIsKept)
{
    SetEeprom207(image->data(), 5); // QQR71Z: not a dealer unit
    SetEncryptionPathSelect(image->data(), kEncryptionPathExternal);
    RunPage(&CreateOptionDlg, *image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemCurSel(kIdcOptionUnit), -1);
        return kIdOk;
    });
    EXPECT_EQ(GetEeprom207(image->data()), 5);
    EXPECT_EQ(GetEncryptionPathSelect(image->data()), kEncryptionPathExternal);
}

TEST_F(OptionDlgTest, UnitForcesEncryptionPathBelowManufacture)
{
    // Opening on QT71G with "External" shows "Internal" at once; Cancel keeps the document.
    SetEeprom207(image->data(), kOptionUnitQt71g);
    SetEncryptionPathSelect(image->data(), kEncryptionPathExternal);
    const RadioImage before = *image;
    RunOnCopy(*image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcOptionEncryptionPath), "Internal");
        return kIdcCancelButton;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());

    // OPB-15 at level 0: "External", only Sync Mute of the unit settings enabled.
    RunPage(&CreateOptionDlg, *image, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcOptionUnit, "OPB-15");
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcOptionEncryptionPath), "External");
        EXPECT_TRUE(request.controls->IsDlgItemEnabled(kIdcOptionSyncMute));
        for (int id :
             {kIdcOptionEncryptionCarrier, kIdcOptionBoardKey, kIdcOptionRecMode, kIdcOptionPowerOnMandown})
            EXPECT_FALSE(request.controls->IsDlgItemEnabled(id)) << id;
        return kIdOk;
    });
    EXPECT_EQ(GetEeprom207(image->data()), kOptionUnitOpb15);
    EXPECT_EQ(GetEncryptionPathSelect(image->data()), kEncryptionPathExternal);

    // The same choice at Manufacture leaves the path alone and the three settings enabled.
    g_accessLevel = kAccessManufacture;
    SetEeprom207(image->data(), kOptionUnitNone);
    SetEncryptionPathSelect(image->data(), kEncryptionPathInternal);
    RunPage(&CreateOptionDlg, *image, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcOptionUnit, "OPB-15");
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcOptionEncryptionPath), "Internal");
        for (int id : {kIdcOptionEncryptionPath, kIdcOptionEncryptionCarrier, kIdcOptionBoardKey})
            EXPECT_TRUE(request.controls->IsDlgItemEnabled(id)) << id;
        return kIdOk;
    });
    EXPECT_EQ(GetEncryptionPathSelect(image->data()), kEncryptionPathInternal);
}

TEST_F(OptionDlgTest, DependentSettingsFollowTheirUnit)
{
    g_accessLevel = kAccessEngineer;
    RunPage(&CreateOptionDlg, *image, [](const ModalRequest& request) {
        ControlPane& c = *request.controls;
        Choose(c, kIdcOptionUnit, "OPB-19(ANU-330)");
        EXPECT_EQ(c.GetDlgItemText(kIdcOptionBoardKey), "Disable");
        EXPECT_FALSE(c.IsDlgItemEnabled(kIdcOptionBoardKey));
        Choose(c, kIdcOptionUnit, "Sub-CPU-A");
        Choose(c, kIdcOptionEncryptionPath, "External");
        EXPECT_FALSE(c.IsDlgItemEnabled(kIdcOptionEncryptionCarrier));
        Choose(c, kIdcOptionEncryptionPath, "Internal");
        EXPECT_TRUE(c.IsDlgItemEnabled(kIdcOptionEncryptionCarrier));
        Choose(c, kIdcOptionUnit, "OPV-9");
        EXPECT_TRUE(c.IsDlgItemEnabled(kIdcOptionPowerOnMandown));
        EXPECT_FALSE(c.IsDlgItemVisible(kIdcOptionRemoteHead));
        return kIdcCancelButton;
    });
    SetFirmware(*image, 16, 0, 0);
    RunPage(&CreateOptionDlg, *image, [](const ModalRequest& request) {
        Choose(*request.controls, kIdcOptionUnit, "OPV-9");
        EXPECT_FALSE(request.controls->IsDlgItemEnabled(kIdcOptionPowerOnMandown));
        return kIdcCancelButton;
    });
}

TEST_F(OptionDlgTest, OldBackupFormShowsBackupAndCancelKeepsIt)
{
    (*image)[kMandownAt] = static_cast<Byte>(((*image)[kMandownAt] & ~0x03) | 0x02);
    const RadioImage before = *image;
    RunOnCopy(*image, [](const ModalRequest& request) {
        EXPECT_EQ(request.controls->GetDlgItemText(kIdcOptionPowerOnMandown), "Backup");
        return kIdcCancelButton;
    });
    EXPECT_EQ(ChangedOffsets(before, *image), std::vector<int>());
    RunPage(&CreateOptionDlg, *image, [](const ModalRequest&) { return kIdOk; });
    EXPECT_EQ(GetPowerOnMandown(image->data()), kPowerOnMandownBackup);
}

// OK removes what the unit cannot use: KR-Trunk groups, "Option" signalling, channel encryption.
TEST_F(OptionDlgTest, OkRemovesDataTheUnitCannotUse)
{
    struct Case {
        const char* unit;
        bool keepsTrunkGroup;
        bool keepsOptionSignalling;
        bool keepsEncryption;
    };
    const Case cases[] = {
        {"None", false, false, true},
        {"QT71G", true, false, true},
        {"MXE-500", false, true, true},
        {"OPV-8", false, false, false},
    };
    g_accessLevel = kAccessEngineer;
    for (const Case& c : cases) {
        auto copy = std::make_unique<RadioImage>(*image);
        Byte* data = copy->data();
        SetEepromItem(kEepromGroupTypeNew, data, 1, 3, 4);
        SetChannelSignalingType(7, data, 5);
        SetChannelSignalingSystem(9, data, 5);
        SetChannelEncryption(2, data, 639);
        SetChSelectorChMode(data, 1);
        RunPage(&CreateOptionDlg, *copy, [&](const ModalRequest& request) {
            Choose(*request.controls, kIdcOptionUnit, c.unit);
            return kIdOk;
        });
        EXPECT_EQ(GetGroupType(3, data) == 4, c.keepsTrunkGroup) << c.unit;
        EXPECT_EQ(GetChSelectorChMode(data), c.keepsTrunkGroup ? 0 : 1) << c.unit;
        EXPECT_EQ(GetChannelItem(5, kChannelSignalingType, data) == 7, c.keepsOptionSignalling) << c.unit;
        EXPECT_EQ(GetChannelItem(5, kChannelSignalingSystem, data) == 9, c.keepsOptionSignalling) << c.unit;
        EXPECT_EQ(GetChannelItem(639, kChannelEncryption, data) == 2, c.keepsEncryption) << c.unit;
    }
}

// An untouched OK applies the stored unit's rules; the bytes expected are the rules' own results. The unit
// forces its encryption path below Manufacture only when the list shows it (QQR71Z is hidden at level 0).
TEST_F(OptionDlgTest, UntouchedOkAppliesTheStoredUnitsRules)
{
    constexpr int kPathAt = FlashOffset(kFlashPage1, 0x1B1); // bit 1: encryption path, 1 = "Internal"
    constexpr int kKeyAt = FlashOffset(kFlashPage1, 0x1B0);  // bit 0: option board key, 1 = "Disable"
    constexpr int kModeAt = FlashOffset(kFlashPage1, 0x10E); // bit 5: CH Selector CH Mode, 0 = "Group"
    constexpr int kTrunkGroupAt = 0x883; // group 3's type in the high nibble, 4 = KR-Trunk
    constexpr int kSignallingAt = FlashOffset(0x58, 64 * 5 + 0x0B);   // channel 6: type 7 "Option", system 9
    constexpr int kEncryptionAt = FlashOffset(0x58, 64 * 639 + 0x03); // channel 640: encryption 2
    struct Case {
        const char* what;
        int level, unit;
        Byte path, key, mode, trunkGroup, signalling, encryption;
    };
    const Case cases[] = {
        {"None: Internal, trunks conventional", kAccessNormal, 0, 0x02, 0x00, 0x20, 0x05, 0x00, 0x09},
        {"QT71G: Internal, Group mode, trunks kept", kAccessNormal, 131, 0x02, 0x00, 0x00, 0x45, 0x00, 0x09},
        {"OPB-19: External, key off", kAccessEngineer, 138, 0x00, 0x01, 0x20, 0x05, 0x00, 0x09},
        {"QT71G at Manufacture: no path forced", kAccessManufacture, 131, 0x00, 0x00, 0x00, 0x45, 0x00, 0x09},
        {"OPV-8: Internal, no encryption", kAccessNormal, 10, 0x02, 0x00, 0x20, 0x05, 0x00, 0x01},
        {"MXE-500: Option signalling kept", kAccessNormal, 133, 0x02, 0x00, 0x20, 0x05, 0xE9, 0x09},
        {"hidden QQR71Z: path kept", kAccessNormal, 5, 0x00, 0x00, 0x20, 0x05, 0x00, 0x09},
    };
    for (const Case& c : cases) {
        g_accessLevel = c.level;
        auto copy = std::make_unique<RadioImage>(*image);
        RadioImage& bytes = *copy;
        bytes[0x207] = static_cast<Byte>(c.unit);
        bytes[kPathAt] = 0x00;
        bytes[kKeyAt] = 0x00;
        bytes[kModeAt] = 0x20;
        bytes[kTrunkGroupAt] = 0x45;
        bytes[kSignallingAt] = 0xE9;
        bytes[kEncryptionAt] = 0x09;
        if (c.unit == 138)
            bytes[kPathAt] = 0x02;
        EXPECT_EQ(RunPage(&CreateOptionDlg, bytes, [](const ModalRequest&) { return kIdOk; }), kIdOk);
        EXPECT_EQ(bytes[kPathAt], c.path) << c.what;
        EXPECT_EQ(bytes[kKeyAt], c.key) << c.what;
        EXPECT_EQ(bytes[kModeAt], c.mode) << c.what;
        EXPECT_EQ(bytes[kTrunkGroupAt], c.trunkGroup) << c.what;
        EXPECT_EQ(bytes[kSignallingAt], c.signalling) << c.what;
        EXPECT_EQ(bytes[kEncryptionAt], c.encryption) << c.what;
    }
}

} // namespace
