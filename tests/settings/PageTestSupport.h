#pragma once
// Running settings pages in tests: default-file images, a person's choices by control id, and the check
// that an untouched OK on every model's default file changes no byte beyond what the page normalises.
// Any page factory of the shell's page table fits RunPage and ExpectUntouchedOkKeepsDefaultFiles.

#include "core/ProgramGlobals.h"
#include "download/DecoderWindows.h"
#include "image/ChannelRecordItems.h"
#include "image/DtmfItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/LtrItems.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/TableDialog.h"
#include "settings/hardware/FrontPanelSettings.h"
#include "settings/operation/LtrCommonSettings.h"
#include "settings/operation/MarketingSettings.h"
#include "settings/operation/MiscSettings.h"
#include "settings/operation/OptionSettings.h"
#include "settings/operation/UniversalIdList.h"
#include "signal/fivetone/FiveToneCommonSettings.h"
#include "signal/fivetone/FiveToneTable.h"
#include "signal/mdc1200/Mdc1200BasicSettings.h"
#include "signal/mdc1200/Mdc1200CommonSettings.h"
#include "signal/twotone_dtmf/DtmfPage.h"
#include "signal/twotone_dtmf/TwoToneSetting.h"
#include "support/BlankImage.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace page_test {

using PageFactory = std::unique_ptr<TableDialog> (*)(std::uint8_t* image, QWidget* parent);
// What the page's OK deliberately rewrites in an image (nothing for most pages).
using Normalisation = std::function<void(RadioImage& image)>;

// LTR Common: a data system or group outside its list is shown as "Disable" and so goes back as 255.
inline void NormaliseLtrDataSystemAndGroup(RadioImage& image)
{
    constexpr int systemAt = FlashOffset(kFlashPage1, 0x0D2);
    constexpr int groupAt = FlashOffset(kFlashPage1, 0x0D3);
    if (image[systemAt] >= kLtrDataSystemCount)
        image[systemAt] = kLtrDataDisabled;
    if (image[groupAt] >= kLtrDataGroupCount)
        image[groupAt] = kLtrDataDisabled;
}

// Key Function: a key byte holding no function at all (reserved, or above 105) is blank and goes back as
// "None" (0); so do the portable keys that the image's keypad lacks (keypad type 1: * and #; type 0: A-D,
// * and #), which opening either dialog clears.
inline void NormaliseKeyBytes(RadioImage& image, std::initializer_list<std::pair<int, int>> keyRanges)
{
    constexpr int keysAt = FlashOffset(kFlashPage1, 0x120);
    const auto isFunction = [](int value) {
        constexpr int reserved[] = {23, 26, 27, 28, 29, 30, 31, 52, 57, 58, 59, 60, 61, 62, 63, 76, 98};
        return value <= 105 && !(value >= 84 && value <= 95) &&
               std::ranges::find(reserved, value) == std::end(reserved);
    };
    for (const auto& [first, last] : keyRanges)
        for (int key = first; key <= last; ++key)
            if (!isFunction(image[keysAt + key]))
                image[keysAt + key] = 0;
    const int keypadType = image[FlashOffset(kFlashPage0, 0x1E)] & 0x0F;
    if (keypadType == 0 || keypadType == 1)
        for (int press : {10, 11, 12, 13, 14, 15})
            if (keypadType == 0 || press >= 14)
                image[keysAt + press] = image[keysAt + press + 16] = 0;
}

inline void NormalisePortableKeys(RadioImage& image)
{
    NormaliseKeyBytes(image, {{0, 0}, {2, 5}, {10, 16}, {18, 21}, {26, 31}});
}

inline void NormaliseMobileKeys(RadioImage& image)
{
    NormaliseKeyBytes(image, {{32, 37}, {42, 53}, {58, 63}});
}

// Mobile D-SUB15: a port function outside the port's range goes back as "None" (0); an AF output level
// that is no step of -4.0 to +3.5 dB from the aligned level goes back as the aligned level.
inline void NormaliseAccessoryPorts(RadioImage& image)
{
    constexpr int outputsAt = FlashOffset(kFlashPage1, 0x184);
    constexpr int inputsAt = FlashOffset(kFlashPage1, 0x18A);
    for (int port = 0; port < 5; ++port)
        if (image[outputsAt + port] > 17)
            image[outputsAt + port] = 0;
    for (int port : {0, 1, 2, 3, 5})
        if (image[inputsAt + port] > (port == 5 ? 25 : 24))
            image[inputsAt + port] = 0;
    const int aligned = image[FlashOffset(0x4F, 0x1C)] & 0x0F;
    Byte& level = image[FlashOffset(kFlashPage1, 0x113)];
    if (level > 15 || level - aligned < -8 || level - aligned > 7)
        level = static_cast<Byte>(aligned);
}

// Front Panel: a microphone level that is no step away from its aligned reference shows blank and goes
// back as the reference; under the option units 131 and 132 CH Selector CH Mode goes back as "Group"
// (unless 1 Group Mode leaves it blank).
inline void NormaliseFrontPanel(RadioImage& image)
{
    constexpr int referenceAt = FlashOffset(0x4F, 0x14);
    constexpr int levelAt = FlashOffset(kFlashPage1, 0x110);
    constexpr int steps[] = {-7, -4, -2, 0, 2, 4, 7};
    for (int gain = 0; gain < 3; ++gain) {
        const int reference = image[referenceAt + gain] & 0x1F;
        const int level = image[levelAt + gain];
        if (level > 31 || std::find(std::begin(steps), std::end(steps), level - reference) == std::end(steps))
            image[levelAt + gain] = static_cast<Byte>(reference);
    }
    const int unit = image[0x207];
    constexpr int modesAt = FlashOffset(kFlashPage1, 0x10E);
    constexpr int oneGroupAt = FlashOffset(kFlashPage1, 0x10C);
    if ((unit == 131 || unit == 132) && (image[oneGroupAt] & 0x02) == 0)
        image[modesAt] &= static_cast<Byte>(~0x20);
}

inline int UniversalIdRecordByte(int entry, int offset)
{
    return FlashOffset(kLtrUniversalIdPage, 0) + entry * kLtrUniversalIdRecordSize + offset;
}

// LTR Universal ID List: OK stores every cell from its shown value: an ID outside 1-250 becomes 1, an LED
// mode without a choice becomes off, a lit mode without a colour is "OFF" (mode 1), an unlit mode keeps no
// colour, and a TAG is stored in its normalised form.
inline void NormaliseUniversalIds(RadioImage& image)
{
    for (int entry = 0; entry < kLtrUniversalIdRecordCount; ++entry) {
        for (int sub = 0; sub < 2; ++sub) {
            Byte& id = image[UniversalIdRecordByte(entry, sub)];
            if (id == 0 || id > kUnivIdIdNumberCount)
                id = 1;
            Byte& led = image[UniversalIdRecordByte(entry, 2 + sub)];
            int mode = (led >> 4) & 7;
            int colour = led & 3;
            if (mode == 0)
                colour = 0;
            else if (colour == 0)
                mode = 1;
            else if (mode > 5)
                mode = colour = 0;
            led = static_cast<Byte>((led & 0x8C) | mode << 4 | colour);
        }
        SetLtrUniversalIdTag1(image.data(), entry, GetLtrUniversalIdTag1(image.data(), entry));
        SetLtrUniversalIdTag2(image.data(), entry, GetLtrUniversalIdTag2(image.data(), entry));
    }
}

// The four normalisations below are the pages' rules restated on the bytes, not calls of the code that
// applies them, so a wrong rule in that code shows.

// Miscellaneous: without a programming password (page 1 offset 0x1E0 bit 2 clear) Radio to Radio Clone goes
// back as "Disable" (page 1 offset 0x114 bit 3 set); under the power-on condition "PRI-1 CH" (page 1 offset
// 0x100 = 2) the power-on group and slot (offsets 0x101, 0x102) are mirrored to EEPROM 0x20E and 0x20F.
// A condition its pair cannot meet falls back to "Backup"; the default files hold none, and the cases of
// that rule are in the page's own tests.
inline void NormaliseMisc(RadioImage& image)
{
    constexpr int page1 = FlashOffset(kFlashPage1, 0);
    if ((image[page1 + 0x1E0] & 0x04) == 0)
        image[page1 + 0x114] |= 0x08;
    if (image[page1 + 0x100] == 2) {
        image[0x20E] = image[page1 + 0x101];
        image[0x20F] = image[page1 + 0x102];
    }
}

// Option: the older "Backup" form 2 of Power ON Mandown (page 1 offset 0x1B3 bits 0-1) goes back as 1. Below
// Manufacture a unit (EEPROM 0x207) that the list shows forces the encryption path (page 1 offset 0x1B1 bit
// 1): "Internal" for None, OPV-8, OPV-9, QT71G, MXE-500 and MXDE-600, "External" for OPB-15, QT71GS, ANU-300
// and OPB-19, which also turns the option board key off (page 1 offset 0x1B0 bit 0 set). Then OK removes
// what the unit cannot use: QT71G and QT71GS set CH Selector CH Mode to "Group" (page 1 offset 0x10E bit 5
// clear), every other unit turns KR-Trunk groups conventional; "Option" signalling (channel byte 0x0B type 7)
// becomes none with system 0 except under MXE-500, MXDE-600 and ANU-300; OPV-8 and OPV-9 clear every
// channel's encryption (channel byte 0x03 bits 2-3).
inline void NormaliseOption(RadioImage& image)
{
    constexpr int page1 = FlashOffset(kFlashPage1, 0);
    const auto in = [](int unit, std::initializer_list<int> units) {
        return std::find(units.begin(), units.end(), unit) != units.end();
    };
    Byte& mandown = image[page1 + 0x1B3];
    if ((mandown & 0x03) == 2)
        mandown = static_cast<Byte>((mandown & ~0x03) | 0x01);

    const int unit = image[0x207];
    const bool newFirmware = CompareFirmwareVersion(image.data(), 10, 0, 0) >= 0;
    const bool listed = g_accessLevel == kAccessNormal
                            ? in(unit, {0, 10, 130, 131, 132, 133, 134, 135, 136, 137, 138})
                            : (unit <= 10 || (unit >= 128 && unit <= 138));
    if (g_accessLevel != kAccessManufacture && (listed || (unit == 11 && newFirmware))) {
        if (in(unit, {0, 10, 11, 131, 133, 134}))
            image[page1 + 0x1B1] |= 0x02;
        if (in(unit, {130, 132, 135, 138}))
            image[page1 + 0x1B1] &= static_cast<Byte>(~0x02);
        if (unit == 138)
            image[page1 + 0x1B0] |= 0x01;
    }

    if (in(unit, {131, 132})) {
        image[page1 + 0x10E] &= static_cast<Byte>(~0x20);
    } else {
        const bool groupTypeBytes = CompareFirmwareVersion(image.data(), 9, 0, 0) >= 0;
        for (int group = 0; group < kGroupCount; ++group) {
            if (GetGroupType(group, image.data()) != 4)
                continue;
            if (groupTypeBytes)
                image[0x880 + group] &= 0x0F;
            else
                SetOldGroupTypeBit(group, image.data(), 1);
        }
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        Byte& signalling = image[FlashOffset(kChannelPage, kChannelRecordSize * channel + 0x0B)];
        if (!in(unit, {133, 134, 135}) && (signalling >> 5) == 7)
            signalling = 0;
        if (in(unit, {10, 11}))
            image[FlashOffset(kChannelPage, kChannelRecordSize * channel + 0x03)] &= static_cast<Byte>(~0x0C);
    }
}

// Marketing: a serial number whose head, byte and word are decimal digits (page 1 offsets 0x56-0x59) is
// written back as shown, so its EEPROM copy (0x0C-0x0F) follows it.
inline void NormaliseMarketing(RadioImage& image)
{
    constexpr int serial = FlashOffset(kFlashPage1, 0x56);
    const auto decimal = [](Byte b) { return (b >> 4) <= 9 && (b & 0x0F) <= 9; };
    if ((image[serial] >> 4) <= 9 && decimal(image[serial + 1]) && decimal(image[serial + 2]) &&
        decimal(image[serial + 3]))
        std::copy_n(&image[serial], 4, &image[0x0C]);
}

// The 2-Tone System editor stores each decode LED (flash page 7 offset 0x200 + 32 x entry, byte 3: pattern
// in bits 4-6, colour in bits 0-1) as its grid shows it: a pattern without a colour as "OFF" (pattern 1), a
// pattern without a name (6, 7) as none.
inline void NormaliseTwoToneDecodeLeds(RadioImage& image)
{
    for (int entry = 0; entry < 16; ++entry) {
        Byte& led = image[FlashOffset(7, 0x200 + 32 * entry + 3)];
        const int pattern = (led >> 4) & 0x07;
        if (pattern == 0)
            continue;
        if ((led & 0x03) == 0)
            led = static_cast<Byte>((led & ~0x70) | 0x10);
        else if (pattern >= 6)
            led &= static_cast<Byte>(~0x70);
    }
}

// MDC1200 System (Expert): OK stores every system from its shown, normalised cells. A Primary ID holding an F
// (or 0000) becomes 0001 and a leading E becomes D; a Group ID holding an F becomes 000; an auto reset time
// beyond 127.0 sec becomes 254; a lead-in delay of 0 becomes 1; a lit LED mode without a colour is "OFF"
// (mode 1); a repeat time under any alert mode but Repeat goes back as 0.
inline void NormaliseMdc1200Systems(RadioImage& image)
{
    const auto hasF = [](int value, int digits) {
        for (int digit = 0; digit < digits; ++digit)
            if (((value >> (4 * digit)) & 0xF) == 0xF)
                return true;
        return false;
    };
    Byte* data = image.data();
    for (int record = 1; record < kMdc1200SystemCount; ++record) {
        int primary = GetMdc1200PrimaryId(data, record);
        if (hasF(primary, 4) || primary == 0)
            primary = 1;
        if ((primary >> 12) == 0xE)
            primary = 0xD000 | (primary & 0x0FFF);
        SetMdc1200PrimaryId(data, record, primary);
        if (hasF(GetMdc1200GroupId(data, record), 3))
            SetMdc1200GroupId(data, record, 0);
        if (GetMdc1200AutoResetTime(data, record) == 255)
            SetMdc1200AutoResetTime(data, record, 254);
        if (GetMdc1200LeadInDelayTime(data, record) == 0)
            SetMdc1200LeadInDelayTime(data, record, 1);
        const int colour = GetFlashItem(record, kMdc1200DecodeLedColorHigh, data, kMdc1200RecordStride) * 2 +
                           GetFlashItem(record, kMdc1200DecodeLedColorLow, data, kMdc1200RecordStride);
        if (GetMdc1200DecodeLedMode(data, record) != 0 && colour == 0)
            SetMdc1200DecodeLedMode(data, record, 1);
        if (GetMdc1200AlertMode(data, record) != 3)
            SetMdc1200AlertRepeatTime(data, record, 0);
    }
}

// MDC1200 Call: OK stores every Call ID as its type shows it: a Group ID starts with E, an ALL Call ID is
// FFFF.
inline void NormaliseMdc1200Calls(RadioImage& image)
{
    Byte* data = image.data();
    for (int call = 0; call < kMdc1200CallCount; ++call) {
        const int type = GetFlashItem(call, kMdc1200CallType, data, kMdc1200RecordStride);
        const int id = GetFlashItem(call, kMdc1200CallId, data, kMdc1200RecordStride);
        if (type == 1)
            SetFlashItem(kMdc1200CallId, data, kMdc1200RecordStride, call, 0xE000 | (id & 0x0FFF));
        else if (type == 2)
            SetFlashItem(kMdc1200CallId, data, kMdc1200RecordStride, call, 0xFFFF);
    }
}

// 2-Tone Setting: the tone words and decoder windows the radio counts with are derived again from the
// stored frequencies on every OK, so an image whose derived words were stale gets them right.
inline void NormaliseTwoToneDerivedWords(RadioImage& image)
{
    DeriveTwoToneToneWords(image.data());
    Calc2ToneDecodeWindows(image.data());
}

// DTMF Page: a page code without digits (F, F, F) is marked not in use (type 0) with the action "Normal".
inline void NormaliseEmptyDtmfPageCodes(RadioImage& image)
{
    for (int code = 0; code < kDtmfPageCodes; ++code)
        if (GetDtmfPageCodeText(image.data(), code).empty()) {
            SetFlashItem(DtmfPageCodeFields.type, image.data(), kDtmfPageCodeStride, code, kDtmfPageTypeNone);
            SetFlashItem(DtmfPageCodeFields.action, image.data(), kDtmfPageCodeStride, code,
                         kDtmfPageActionNormal);
        }
}

// 5-Tone Common: Status Gap Time "Disable" sets every system's status gap flag, and while the setup is
// Simple the systems get the common values.
inline void NormaliseFiveToneCommon(RadioImage& image)
{
    ApplyStatusGapRule(image.data());
    Copy5ToneCommonToSystems(image.data());
}

// 5-Tone Table: the decoder windows follow the tones on every OK.
inline void NormaliseFiveToneTable(RadioImage& image)
{
    Calc5ToneDecodeWindows(image.data());
}

// MDC1200 Common (Basic): one set of settings for the common record and all sixteen systems, so OK copies
// every value the pages show from the common record into each system record. On the way an ID holding
// the digit F becomes the lowest ID (and a Primary ID is kept within 0001-DEEE); the menus and Display
// Decode ID, blanked on radio types 0 and 3, become "not ticked"; a lit LED mode without a colour becomes
// "OFF" (mode 1) and an unlit one keeps no colour; a mode other than "Repeat" repeats nothing; a beep type
// the firmware lacks becomes "None"; an ACK decode time of no whole second becomes "Disable". What a list
// shows blank (a value without a row) and the complement bit the firmware lacks stay as they were.
inline void NormaliseMdc1200Basic(RadioImage& image)
{
    Byte* data = image.data();
    constexpr int common = kMdc1200CommonRecord;
    const auto copy = [data](IndexedItemSetter set, int value) {
        for (int record = 0; record < kMdc1200SystemCount; ++record)
            set(data, record, value);
    };
    const auto copyItem = [data](const FlashItemDescriptor& item, int value) {
        for (int record = 0; record < kMdc1200SystemCount; ++record)
            SetFlashItem(item, data, kMdc1200RecordStride, record, value);
    };
    const auto hasF = [](int value, int digits) {
        for (int d = 0; d < digits; ++d)
            if ((value >> (4 * d) & 0xF) == 0xF)
                return true;
        return false;
    };
    const int primary = GetMdc1200PrimaryId(data, common);
    copy(&SetMdc1200PrimaryId, hasF(primary, 4) ? 1 : std::clamp(primary, 1, 0xDEEE));
    const int group = GetMdc1200GroupId(data, common);
    copy(&SetMdc1200GroupId, hasF(group, 3) ? 0 : group);
    const auto copyIf = [&](IndexedItemGetter get, IndexedItemSetter set, bool (*offered)(int)) {
        const int value = get(data, common);
        if (offered == nullptr || offered(value))
            copy(set, value);
    };
    copyIf(&GetMdc1200AniTransType, &SetMdc1200AniTransType, nullptr);
    copyIf(&GetMdc1200PttSideTone, &SetMdc1200PttSideTone, [](int v) { return v <= 2; });
    copyIf(&GetMdc1200TxPttSideToneShort, &SetMdc1200TxPttSideToneShort, nullptr);
    copyIf(&GetMdc1200CourtesyTone, &SetMdc1200CourtesyTone, nullptr);
    copyIf(&GetMdc1200ReleaseAniDisp, &SetMdc1200ReleaseAniDisp, nullptr);
    const int callAlert = GetFlashItem(common, kMdc1200CallAlertDecodeHigh, data, kMdc1200RecordStride) << 1 |
                          GetFlashItem(common, kMdc1200CallAlertDecodeLow, data, kMdc1200RecordStride);
    if (callAlert != 3) {
        copyItem(kMdc1200CallAlertDecodeHigh, callAlert >> 1);
        copyItem(kMdc1200CallAlertDecodeLow, callAlert & 1);
    }
    const int radioType = GetRadioType(data);
    const bool menusBlanked = radioType == 0 || radioType == 3;
    for (auto [get, set, blanked] : {std::tuple{&GetMdc1200CallAlertMenu, &SetMdc1200CallAlertMenu, true},
                                     {&GetMdc1200SelCallMenu, &SetMdc1200SelCallMenu, true},
                                     {&GetMdc1200RadioCheckMenu, &SetMdc1200RadioCheckMenu, true},
                                     {&GetMdc1200DisplayDecodeId, &SetMdc1200DisplayDecodeId, true},
                                     {&GetMdc1200WildCard, &SetMdc1200WildCard, false},
                                     {&GetMdc1200BasicSelCall, &SetMdc1200BasicSelCall, false},
                                     {&GetMdc1200RemoteMonitor, &SetMdc1200RemoteMonitor, false},
                                     {&GetMdc1200EmgRemoteMonitor, &SetMdc1200EmgRemoteMonitor, false},
                                     {&GetMdc1200CallStack, &SetMdc1200CallStack, false},
                                     {&GetMdc1200CallStackIcon, &SetMdc1200CallStackIcon, false},
                                     {&GetMdc1200SubAudioTransmit, &SetMdc1200SubAudioTransmit, false},
                                     {&GetMdc1200RadioCheckDecode, &SetMdc1200RadioCheckDecode, false},
                                     {&GetMdc1200EmergencyDecode, &SetMdc1200EmergencyDecode, false},
                                     {&GetMdc1200SelCallDecode, &SetMdc1200SelCallDecode, false},
                                     {&GetMdc1200TranspondLed, &SetMdc1200TranspondLed, false},
                                     {&GetMdc1200AutoResetBeep, &SetMdc1200AutoResetBeep, false}})
        copy(set, blanked && menusBlanked ? 1 : get(data, common));
    copy(&SetMdc1200StunReviveMenu, GetMdc1200StunReviveMenu(data, common) == 3 ? 3 : 0);
    if (Mdc1200ComplementGatePasses(data))
        copy(&SetMdc1200CtcssDcsComplement, GetMdc1200CtcssDcsComplement(data, common));
    // Decode LED
    const int mode = GetMdc1200DecodeLedMode(data, common);
    int colour = GetFlashItem(common, kMdc1200DecodeLedColorHigh, data, kMdc1200RecordStride) << 1 |
                 GetFlashItem(common, kMdc1200DecodeLedColorLow, data, kMdc1200RecordStride);
    if (mode == 0)
        colour = 0;
    if (mode <= 5)
        copy(&SetMdc1200DecodeLedMode, mode != 0 && colour == 0 ? 1 : mode);
    copyItem(kMdc1200DecodeLedColorHigh, colour >> 1);
    copyItem(kMdc1200DecodeLedColorLow, colour & 1);
    // Alert and beep
    const int alertMode = GetMdc1200AlertMode(data, common);
    copy(&SetMdc1200AlertMode, alertMode);
    const int repeat = GetMdc1200AlertRepeatTime(data, common);
    if (alertMode != kMdc1200AlertModeRepeat)
        copy(&SetMdc1200AlertRepeatTime, kMdc1200NoRepeat);
    else if (repeat == 3 || repeat == 5)
        copy(&SetMdc1200AlertRepeatTime, repeat);
    const int beep = GetMdc1200BeepToneType(data, common);
    if (beep <= 10)
        copy(&SetMdc1200BeepToneType,
             beep >= kMdc1200FirstExtendedBeepType && !Mdc1200ExtendedBeepTypes(data) ? 0 : beep);
    copyIf(&GetMdc1200Duty, &SetMdc1200Duty, nullptr);
    copyIf(&GetMdc1200DosCriteriaType, &SetMdc1200DosCriteriaType, nullptr);
    copyIf(&GetMdc1200AutoResetTime, &SetMdc1200AutoResetTime, nullptr);
    copyIf(&GetMdc1200AlertBeepLevel, &SetMdc1200AlertBeepLevel, [](int v) { return v <= 15 || v == 255; });
    copyIf(&GetMdc1200ClearToTranspond, &SetMdc1200ClearToTranspond, nullptr);
    const int ack = GetMdc1200AckDecodeTime(data, common);
    if (ack % 10 != 0)
        copy(&SetMdc1200AckDecodeTime, 0);
    else if (ack <= 150)
        copy(&SetMdc1200AckDecodeTime, ack);
    copyIf(&GetMdc1200GlobalTimesTwo, &SetMdc1200GlobalTimesTwo, nullptr);
    copyIf(&GetMdc1200EmergencyRxTime, &SetMdc1200EmergencyRxTime, nullptr);
    copyIf(&GetMdc1200EmergencyTxTime, &SetMdc1200EmergencyTxTime, nullptr);
    copyIf(&GetMdc1200PreambleBitSync, &SetMdc1200PreambleBitSync, nullptr);
    copyIf(&GetMdc1200LeadInDelayTime, &SetMdc1200LeadInDelayTime, nullptr);
    copyIf(&GetMdc1200DosAutoMuteDuration, &SetMdc1200DosAutoMuteDuration, nullptr);
    copyIf(&GetMdc1200DosCoastDuration, &SetMdc1200DosCoastDuration, nullptr);
    copyIf(&GetMdc1200TranspondDelayTime, &SetMdc1200TranspondDelayTime, nullptr);
}

// The 5-Tone System editor (form 406) stores on OK what the person changed, and deliberately rewrites the
// values it shows forced: ID Flow "Call+ID" and Status Mode "------" under the TP40 format, LIT off without
// it, Status Gap off while the common Status Gap Time is 0, an Auto TX Time held to 1-254; encode codes of
// more than 8 digits keep the 8 shown (decode codes keep their count); the decode beeps "H"-"J" (and any
// above) become "-" on firmware without them, and in one group mode a decode Scan becomes "Group".
inline void NormaliseFiveToneSystems(RadioImage& image)
{
    auto setBits = [](Byte& byte, Byte mask, int value) {
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        byte = static_cast<Byte>((byte & ~mask) | ((value << shift) & mask));
    };
    auto system = [&image](int n, int offset) -> Byte& {
        return image[0x1000 + 0x0A * 512 + 0x200 + 32 * n + offset];
    };
    auto code = [&image](int record, int offset) -> Byte& {
        return image[0x1000 + 0x0D * 512 + 32 * record + offset];
    };
    const bool statusGapTime = image[0x1000 + 0x0A * 512 + 0x1F] != 0;
    for (int n = 0; n < 32; ++n) {
        if ((system(n, 0x14) & 0x0F) == 11) {
            setBits(system(n, 0x12), 0xC0, 1);
            setBits(system(n, 0x12), 0x03, 0);
        } else {
            setBits(system(n, 0x13), 0x10, 1);
        }
        if (!statusGapTime)
            setBits(system(n, 0x13), 0x08, 1);
        system(n, 0x09) = static_cast<Byte>(std::clamp<int>(system(n, 0x09), 1, 254));
    }
    const int product = GetProductType(image.data());
    const bool extendedBeeps =
        (product == kProductPortable && CompareFirmwareVersion(image.data(), 16, 2, 5) >= 0) ||
        (product == kProductMobile && CompareFirmwareVersion(image.data(), 16, 2, 0) >= 0);
    const bool oneGroup = IsOneGroupMode(image.data());
    for (int record = 0; record < 64; ++record) {
        // Records 0-30 decode codes, 31 the group row, 32-63 the encode entries.
        if (record >= 32 && (code(record, 0x00) >> 4) > 8)
            setBits(code(record, 0x00), 0xF0, 8);
        if (record >= 32)
            continue;
        if (!extendedBeeps && (code(record, 0x0C) >> 4) >= 8)
            setBits(code(record, 0x0C), 0xF0, 0);
        if (oneGroup && (code(record, 0x07) >> 6) == 2)
            setBits(code(record, 0x07), 0xC0, 3);
    }
}

// What the page of the form deliberately rewrites on OK; empty for the pages that rewrite nothing.
inline Normalisation PageNormalisation(int formId)
{
    switch (formId) {
    case kMiscFormId:
        return &NormaliseMisc;
    case kLtrCommonFormId:
        return &NormaliseLtrDataSystemAndGroup;
    case kMarketingFormId:
        return &NormaliseMarketing;
    case kFiveToneCommonFormId:
        return &NormaliseFiveToneCommon;
    case kFiveToneTableFormId:
        return &NormaliseFiveToneTable;
    case kOptionFormId:
        return &NormaliseOption;
    case kFrontPanelFormId:
        return &NormaliseFrontPanel;
    case kUnivIdFormId:
        return &NormaliseUniversalIds;
    case kTwoToneSettingFormId:
        return &NormaliseTwoToneDerivedWords;
    case kDtmfPageFormId:
        return &NormaliseEmptyDtmfPageCodes;
    case 358:
        return &NormalisePortableKeys;
    case 606:
        return &NormaliseMobileKeys;
    case 614:
        return &NormaliseMdc1200Systems;
    case 615:
        return &NormaliseMdc1200Calls;
    case 364:
        return &NormaliseAccessoryPorts;
    case kMdc1200BasicFormId:
        return &NormaliseMdc1200Basic;
    case 404: // the 2-Tone System editor, by its mode
        return &NormaliseTwoToneDecodeLeds;
    case 406:
        return &NormaliseFiveToneSystems;
    default:
        return {};
    }
}

inline std::unique_ptr<RadioImage> ReadDefaultFile(const std::string& name)
{
    auto image = MakeBlankImage();
    EXPECT_EQ(ReadProjectFile(std::string(RD482_BIN_DIR) + "/" + name, image->data()), 1) << name;
    return image;
}

// Runs the page modally on the image; the responder sets controls and answers as the person would.
inline int RunPage(PageFactory factory, RadioImage& image, const ModalResponder& respond)
{
    std::unique_ptr<TableDialog> page = factory(image.data(), nullptr);
    ScopedModalResponder responder(ModalKind::Dialog, page->DialogId(), respond);
    return page->DoModal();
}

// The texts a combo offers, in order.
inline std::vector<std::string> ComboTexts(ControlPane& controls, int controlId)
{
    std::vector<std::string> texts;
    ComboControl* combo = controls.GetComboBox(controlId);
    for (int i = 0; i < combo->GetCount(); ++i)
        texts.push_back(combo->GetLBText(i));
    return texts;
}

// Focus leaves the field as when the person tabs on, so an edit commits what was typed.
inline void LeaveField(QWidget* widget)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &out);
}

// Selects the combo item with the text as a person would, so the page hears of it.
inline void Choose(ControlPane& controls, int controlId, const std::string& text)
{
    const int position = controls.SelectDlgItemString(controlId, text);
    ASSERT_GE(position, 0) << "control " << controlId << " offers no \"" << text << "\"";
    emit static_cast<QComboBox*>(controls.GetWidget(controlId))->activated(position);
}

// OK without a change, on every model's default file and at every access level.
inline void ExpectUntouchedOkKeepsDefaultFiles(PageFactory factory, const Normalisation& normalise = {})
{
    const int savedLevel = g_accessLevel;
    for (const DefaultTemplateRow& row : DefaultTemplateTable()) {
        for (int level : {kAccessNormal, kAccessEngineer, kAccessManufacture}) {
            g_accessLevel = level;
            const auto before = ReadDefaultFile(row.fileName);
            auto image = std::make_unique<RadioImage>(*before);
            EXPECT_EQ(RunPage(factory, *image, [](const ModalRequest&) { return kIdOk; }), kIdOk);
            RadioImage expected = *before;
            if (normalise)
                normalise(expected);
            EXPECT_EQ(ChangedOffsets(expected, *image), std::vector<int>())
                << row.fileName << " at access level " << level;
        }
    }
    g_accessLevel = savedLevel;
}

} // namespace page_test
