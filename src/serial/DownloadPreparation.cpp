/*
 * Turns the image about to be written to the radio into its final form by running a fixed table of
 * small steps over it. KeepRadioIdentity comes first and settles flash page 1 and the transfer
 * flag; PrepareDownloadData then walks kSteps from top to bottom. The steps pass nothing to each
 * other except through the outgoing image, so their order counts: member slots are cleared before
 * the power-on entry is searched for, and the power-on mirrors are written again by a later step.
 * The user's image is only read, mainly to see where the radio differs from what the user had in
 * front of them.
 */
#include "serial/DownloadPreparation.h"

#include "channel/ChannelReencode.h"
#include "core/ProgramGlobals.h"
#include "download/DecoderWindows.h"
#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/FlashTagItems.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "image/ScanGroupItems.h"
#include "image/TwoToneItems.h"
#include "settings/operation/MiscPowerOnRules.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// An empty member slot. The Pri-1 reference has the same empty value, since two erased bytes give
// 255 * 256 + 255 = 0xFFFF.
constexpr int kNoMember = 0xFFFF;
constexpr int kDownloadPreparationSerialNumberMode = 3;
constexpr int kDownloadPreparationShipMode = 4;
constexpr int kDownloadPreparationPortableProductType = 2;

// ---- Helpers on the two images ----

int GroupCount(const Byte* image)
{
    // The count comes from image data, so it is held to the size of the group table; loops and
    // range checks can then use it as a bound.
    return std::clamp(GetMaxGroup(image), 0, kGroupCount);
}

int ChannelCapacity(const Byte* image)
{
    // The image stores the capacity in units of eight channels: a stored 16 means 128 channels,
    // cut to kChannelCount if that is smaller.
    return std::clamp(8 * GetMaxChannel(image), 0, kChannelCount);
}

void FillEeprom(Byte* image, int first, int last, Byte value)
{
    // Both bounds are inclusive, while std::fill stops before its end, hence the + 1.
    std::fill(image + first, image + last + 1, value);
}

bool RunsLtrFirmware(const Byte* image)
{
    return GetEepromItem(kEepromFirmwareVariant, 0, image, 0) == kFirmwareLtr;
}

// Two decimal digits packed into one byte, high digit in the high nibble. Only the last two digits
// survive: 2024 becomes 24 and then 0x24, and 100 becomes 0. Expects a value that is not negative.
int Bcd(int value)
{
    value %= 100;
    return (value / 10) << 4 | value % 10;
}

// ---- Identity on flash page 1 ----

constexpr int kIdentityFirst = 0x50; // the radio's identity and serial number, offsets 0x50-0x5F
constexpr int kIdentityLast = 0x5F;
// Lies inside the identity range, so restoring the identity also restores the radio's serial
// number; a user's serial number has to be copied after that.
constexpr int kSerialFirst = 0x56; // the serial number, offsets 0x56-0x59
constexpr int kSerialLast = 0x59;

// Copies offsets first to last, both included, between the same places of two different images.
void CopyPage1Bytes(Byte* target, const Byte* source, int first, int last)
{
    std::memcpy(target + FlashOffset(kFlashPage1, first), source + FlashOffset(kFlashPage1, first),
                static_cast<std::size_t>(last - first + 1));
}

// ---- Power-on state ----

struct FlagReset {
    int (*set)(Byte*, int);
    int value;
};
// Each row pairs a field's setter with the value it gets; ResetPowerOnState applies the rows in
// this order. A new field needs only a row here, provided its setter takes the image first and the
// value second.
constexpr FlagReset kPowerOnFlagResets[] = {
    {SetEeprom200Bit7, 1}, {SetEeprom200Bit6, 1},      {SetEeprom200Bit5, 1}, {SetEeprom200Bit4, 1},
    {SetEeprom200Bit2, 1}, {SetEeprom200Bit1, 1},      {SetEeprom200Bit0, 1}, {SetEeprom201Bit7, 1},
    {SetEeprom201Bit6, 1}, {SetEeprom201Bit5, 1},      {SetEeprom201Bit4, 1}, {SetEeprom201Bit3, 1},
    {SetEeprom201Bit1, 1}, {SetEeprom201Bit0, 1},      {SetEeprom201Bit2, 0}, {SetEeprom205Bits4To5, 0},
    {SetEeprom205Low3, 0}, {SetEeprom208Word, 0xFFFF}, {SetEeprom431Bit7, 0}, {SetEeprom431Bit6, 0},
    {SetEeprom431Bit5, 0}, {SetEeprom431Bit4, 0},      {SetEeprom431Bit3, 0}, {SetEeprom431Bit2, 0},
    {SetEeprom431Bit1, 0}, {SetEeprom431Bit0, 0},      {SetEeprom430Bit7, 0}, {SetEeprom430Bit6, 0},
    {SetEeprom430Bit5, 0}, {SetEeprom430Bit4, 0},      {SetEeprom430Bit3, 0}, {SetEeprom430Bit2, 0},
    {SetEeprom430Bit1, 0}, {SetEeprom430Bit0, 0},      {SetEeprom432Bit7, 0}, {SetEeprom20A, 0xFF},
    {SetEeprom20B, 0xFF},
};

// Written as both group and slot when no group in use has a member. The search also takes it as
// "nothing found yet", which works as long as group numbers stay below 255.
constexpr int kNoPowerOnEntry = 0xFF;

// ---- Call records cleared before a download ----

struct CallRecordArea {
    int first;
    int stride;
    int count;
    int lastByte; // the record's last cleared byte, relative to its start
};
// The first record at 0x240 gets 0xFF in 0x240-0x241 and 0 in 0x242-0x24D; the first at 0x3B0 gets
// 0xFF in 0x3B0-0x3B1 and 0 in 0x3B2-0x3BA. Bytes between lastByte and the next record, if the
// stride leaves some, keep their contents.
constexpr CallRecordArea kCallRecordAreas[] = {
    {0x240, kEepromCallRecord240Stride, kEepromCallRecord240Count, 0x0D},
    {0x3B0, kEepromCallRecord3B0Stride, kEepromCallRecord3B0Count, 0x0A},
};
constexpr int kCallRecordHeaderBytes = 2; // 0xFF: no call recorded

constexpr int kGroupRunBytesFirst = 0x6E0;
constexpr int kGroupRunBytesLast = 0x6FF;

// ---- 5-Tone codes ----

constexpr FlashItemDescriptor kFiveToneSystemCallCode{kFiveToneCommonPage, 0x217, 1, 0xFF, 0};
constexpr int kFiveToneEncodeDigitsOffset = 0x401; // eight digits in four bytes, high nibble first
constexpr int kEepromEncodeDigitsFirst = 0x2B4;
constexpr int kEncodeDigitBytes = 4;

// ---- Vote RSSI ----

constexpr int kRssiLevelOffset = 120;
// Brings calibration levels onto the scale of the vote levels, which have kRssiLevelOffset taken
// off: a calibration level of 13 and a vote level of 20 both stand for -100.
constexpr int kCalibrationLevelOffset = 113;
// A level and a reading with the same suffix form one calibration point. A1 and A2 define the line
// for the first pair of raw thresholds, B1 and B2 the line for the second.
constexpr FlashItemDescriptor kRssiCalibrationLevelA1{kFlashAlignPage, 0x1EF, 1, 0xFF, 0};
constexpr FlashItemDescriptor kRssiCalibrationLevelB1{kFlashAlignPage, 0x1F0, 1, 0xFF, 0};
constexpr FlashItemDescriptor kRssiCalibrationLevelA2{kFlashAlignPage, 0x1F1, 1, 0xFF, 0};
constexpr FlashItemDescriptor kRssiCalibrationLevelB2{kFlashAlignPage, 0x1F2, 1, 0xFF, 0};
constexpr FlashItemDescriptor kRssiCalibrationReadingA1{kFlashAlignPage, 0x22, 1, 0xFF, 0};
constexpr FlashItemDescriptor kRssiCalibrationReadingB1{kFlashAlignPage, 0x23, 1, 0xFF, 0};
constexpr FlashItemDescriptor kRssiCalibrationReadingA2{kFlashAlignPage, 0x24, 1, 0xFF, 0};
constexpr FlashItemDescriptor kRssiCalibrationReadingB2{kFlashAlignPage, 0x25, 1, 0xFF, 0};

int ReadByte(const Byte* image, const FlashItemDescriptor& item)
{
    return GetFlashItem(0, item, image, 0);
}

// Bit 7 is the sign, bits 0-6 the magnitude.
int SignMagnitude(int byte)
{
    // 0x05 gives 5 and 0x85 gives -5. A plain signed-byte cast would read 0x85 as -123.
    return (byte & 0x80) != 0 ? -(byte & 0x7F) : byte & 0x7F;
}

// The raw reading at RSSI level x on the line through the pair's two (level, reading) points.
int RssiReading(int x, int level1, int level2, int reading1, int reading2)
{
    // Two points at the same level define no line, and the slope below would divide by zero; the
    // threshold becomes 0 instead.
    if (level1 == level2)
        return 0;
    // Starts from point 2 and follows the slope to x. The level offset cancels out in level2 -
    // level1, so it is needed only here. With levels 3 and 23, readings 40 and 80 and x = -85,
    // point 2 lies at -90, rise is 5 * 40 = 200, the offset is 200 / 20 = 10 and the result is 90.
    const double rise = static_cast<double>(x - (level2 - kCalibrationLevelOffset)) * (reading2 - reading1);
    const double offset = std::trunc(rise / (level2 - level1) + 0.5);
    // A level outside the two points is extrapolated, so the result can leave the range of a byte
    // and is held to 0-255 before it is stored.
    return static_cast<int>(std::clamp(reading2 + offset, 0.0, 255.0));
}

// ---- Microphone gains ----

constexpr int kMaxMicGain = 31;
// Ties one aligned gain on the alignment page to the getter and setter of the user setting that
// has to move with it.
struct MicGainPair {
    FlashItemDescriptor aligned; // the radio's aligned gain, low five bits
    int (*get)(const Byte*);
    int (*set)(Byte*, int);
};
constexpr MicGainPair kMicGainPairs[] = {
    {{kFlashAlignPage, 0x14, 1, 0x1F, 0}, GetInternalMicGain, SetInternalMicGain},
    {{kFlashAlignPage, 0x15, 1, 0x1F, 0}, GetExtMicGain1, SetExtMicGain1},
    {{kFlashAlignPage, 0x16, 1, 0x1F, 0}, GetExtMicGain2, SetExtMicGain2},
};

// ---- Tags ----

constexpr int kTagLengthByProductType[] = {8, 8, 8, 8};

// The first `characters` characters of UTF-8 text.
std::string FirstCharacters(const std::string& text, int characters)
{
    std::size_t end = 0;
    for (int taken = 0; end < text.size() && taken < characters; ++taken) {
        ++end;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are taken along with its
        // first byte and a cut never splits one. For the bytes C3 A4 62 and a limit of one
        // character, end goes to 1, then to 2, and both bytes of the first character are kept.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// ---- References to a group slot ----

// Offsets on flash page 1 of {group, slot} byte pairs that point at a member slot (the slot byte follows).
constexpr int kPowerOnGroupOffset = 0x101;
// The counts here are pairs, not bytes: four pairs fill 0x168-0x16F, and the sixteen from 0x190
// fill 0x190-0x1AF.
constexpr int kDirectChFirst = 0x168;
constexpr int kDirectChCount = 4;
constexpr int kAccSwitchFirst = 0x190;
constexpr int kAccSwitchCount = 16;
constexpr int kEmergencyGroupOffset = 0x1C1;

int Page1Byte(const Byte* image, int offset)
{
    return image[FlashOffset(kFlashPage1, offset)];
}

// A reference holds if its group is in use, its slot exists and the member found there is a
// channel within the capacity. Group and slot are checked before the lookup because they are raw
// image bytes and serve as indices. The answer depends on the current members, so the steps that
// clear members must have run before.
bool IsValidSlotReference(const Byte* image, int groupOffset)
{
    const int group = Page1Byte(image, groupOffset);
    const int slot = Page1Byte(image, groupOffset + 1);
    if (group >= GroupCount(image) || slot >= kGroupSlotCount)
        return false;
    const int member = GetGroupSlotMember(group, image, slot);
    return member != kNoMember && member < ChannelCapacity(image);
}

void ClearInvalidSlotReferences(Byte* image, int firstOffset, int count)
{
    for (int k = 0; k < count; ++k) {
        const int offset = firstOffset + 2 * k;
        // Group and slot are erased together, so no half of an old reference stays behind.
        if (!IsValidSlotReference(image, offset))
            std::fill_n(image + FlashOffset(kFlashPage1, offset), 2, Byte{0xFF});
    }
}

// ---- Australian power limits ----

constexpr int kMaxPowerLevel = 3;

// ---- Ship mode ----

constexpr int kEepromAlignCopyFirst = 0x040;
constexpr int kEepromAlignCopyLast = 0x1FF;

// ---- Option units that need pre-emphasis ----

constexpr int kPreEmphasisUnits[] = {10, 11};

// ---- The step table ----

const PreparationStep kSteps[] = {
    {"MarkChannelsBeyondCapacityEmpty",
     [](const DownloadImages& d) {
         // Both calls run before any step that reads group members, so the later searches and
         // reference checks work on the purged lists.
         MarkChannelsBeyondCapacityEmpty(d.image);
         PurgeInvalidGroupMembers(d.image);
     }},
    {"ClearUnusedGroupMembers", [](const DownloadImages& d) { ClearUnusedGroupMembers(d.image); }},
    {"WriteProgrammedStamp",
     [](const DownloadImages& d) {
         WriteProgrammedStamp(d.image, d.settings.date, d.settings.programMajor, d.settings.programMinor);
     }},
    {"ResetPowerOnState", [](const DownloadImages& d) { ResetPowerOnState(d.image); }},
    {"ClearTimerStates", [](const DownloadImages& d) { ClearTimerStates(d.image); }},
    {"MirrorSystemCodesToEeprom", [](const DownloadImages& d) { MirrorSystemCodesToEeprom(d.image); }},
    {"ClearCallRecords", [](const DownloadImages& d) { ClearCallRecords(d.image); }},
    {"Mirror5ToneEncodeCodes", [](const DownloadImages& d) { Mirror5ToneEncodeCodes(d.image); }},
    {"ClearGroupRunBytes", [](const DownloadImages& d) { ClearGroupRunBytes(d.image); }},
    {"CalcVoteRssiThresholds", [](const DownloadImages& d) { CalcVoteRssiThresholds(d.image); }},
    {"ShiftMicGainSettings", [](const DownloadImages& d) { ShiftMicGainSettings(d.image, d.user); }},
    {"Calc2ToneDecodeWindows", [](const DownloadImages& d) { Calc2ToneDecodeWindows(d.image); }},
    {"Calc5ToneDecodeWindows", [](const DownloadImages& d) { Calc5ToneDecodeWindows(d.image); }},
    {"Copy5ToneCommonToSystems", [](const DownloadImages& d) { Copy5ToneCommonToSystems(d.image); }},
    {"ReencodeChannelFrequencies",
     [](const DownloadImages& d) { ReencodeChannelFrequencies(d.image, d.user); }},
    {"TruncateChannelTags", [](const DownloadImages& d) { TruncateChannelTags(d.image); }},
    {"FillUnwrittenPowerOnTextPage",
     [](const DownloadImages& d) { FillUnwrittenPowerOnTextPage(d.image, d.user); }},
    {"NormalizeMiscSettings", [](const DownloadImages& d) { NormalizeMiscSettings(d.image); }},
    {"ClearDanglingChannelRefs", [](const DownloadImages& d) { ClearDanglingChannelRefs(d.image); }},
    {"LimitAusChannelPower", [](const DownloadImages& d) { LimitAusChannelPower(d.image, d.user); }},
    {"ClearAbsentKeysOnChange", [](const DownloadImages& d) { ClearAbsentKeysOnChange(d.image, d.user); }},
    {"ForcePreEmphasis", [](const DownloadImages& d) { ForcePreEmphasis(d.image); }},
    {"CopyAlignmentForShipping",
     [](const DownloadImages& d) { CopyAlignmentForShipping(d.image, d.settings.startMode); }},
};

} // namespace

std::span<const PreparationStep> DownloadPreparationSteps()
{
    // The table has static storage, so the span stays valid for the whole run of the program.
    return kSteps;
}

bool KeepRadioIdentity(TransferLists& lists, const Byte* user, const DownloadPreparationSettings& settings)
{
    Byte* image = lists.image;
    // Both flags are read before anything in the image changes. The radio's flag is needed twice:
    // for the template copy and for the combined flag below.
    const bool radioFlag = GetFlashItem(0, kFlashTransferFlag, image, 0) == 1;
    const bool userFlag = GetFlashItem(0, kFlashTransferFlag, user, 0) == 1;
    bool templateAdjustCopied = false;
    if (settings.accessLevel != kAccessManufacture && RunsLtrFirmware(image) && radioFlag)
        templateAdjustCopied = CopyTemplateAdjustValues(image);
    RestoreUserPage1(image, user, settings);
    // Set after the template copy and the page 1 restore, so neither can replace the result. A
    // radio flag of 1 with a user flag of 0 gives 0.
    SetFlashItem(kFlashTransferFlag, image, 0, 0, radioFlag && userFlag ? 1 : 0);
    return templateAdjustCopied;
}

void RestoreUserPage1(Byte* image, const Byte* user, const DownloadPreparationSettings& settings)
{
    // At the other access levels page 1 of the outgoing image is left exactly as it is.
    if (settings.accessLevel != kAccessNormal)
        return;
    // The buffer starts at page offset 0, so an identity offset is also its index in the buffer.
    // Of the 96 bytes saved, only the last 16 are put back.
    Byte identity[kIdentityLast + 1];
    std::memcpy(identity, image + FlashOffset(kFlashPage1, 0), sizeof identity);
    // Replaces the whole page, identity included, so the radio's bytes must have been saved by
    // now.
    CopyPage1Bytes(image, user, 0, kFlashPageSize - 1);
    std::memcpy(image + FlashOffset(kFlashPage1, kIdentityFirst), identity + kIdentityFirst,
                kIdentityLast - kIdentityFirst + 1);
    // A serial number may be written only in serial-number mode, and only when the user asked for it.
    if (settings.startMode == kDownloadPreparationSerialNumberMode && settings.serialWriteCheck)
        CopyPage1Bytes(image, user, kSerialFirst, kSerialLast);
}

void PrepareDownloadData(TransferLists& lists, const Byte* user, const DownloadPreparationSettings& settings)
{
    // Holds a reference to the settings, not a copy, and is used only while this loop runs.
    const DownloadImages images{lists.image, user, settings};
    for (const PreparationStep& step : kSteps)
        step.run(images);
}

void SetLtrWriteFlag(TransferLists& lists, const Byte* user, int accessLevel, bool& writeLtrPages)
{
    // The radio's side is judged from lists.image, so the radio's areas must already have been
    // read back into it. The flag is assigned either way; an earlier true does not survive.
    writeLtrPages =
        accessLevel == kAccessManufacture || (RunsLtrFirmware(lists.image) && RunsLtrFirmware(user));
}

void ClearUnusedGroupMembers(Byte* image)
{
    // Keeps a negative limit from becoming a negative first slot.
    const int limit = std::max(GetMaxGroupMembers(image), 0);
    const int groupsInUse = GroupCount(image);
    for (int group = 0; group < kGroupCount; ++group) {
        // With a limit of 16 and 10 groups in use, group 9 is emptied from slot 16 on and group 10
        // from slot 0. A limit at or above kGroupSlotCount leaves the groups in use as they are.
        const int firstUnused = group < groupsInUse ? limit : 0;
        for (int slot = firstUnused; slot < kGroupSlotCount; ++slot)
            SetGroupSlotMember(group, kNoMember, image, slot);
    }
    UpdateGroupEmptyFlags(image);
}

void WriteProgrammedStamp(Byte* image, const std::optional<LocalTime>& date, int major, int minor)
{
    // Without a clock the stamp keeps the date it had rather than record a date that is not today's.
    if (date) {
        // One BCD byte each for year, month and day: 15 March 2024 becomes 0x240315. The same
        // value goes to the EEPROM and to flash.
        const int stamp = Bcd(date->year) << 16 | Bcd(date->month) << 8 | Bcd(date->day);
        SetEepromItem(kEepromProgrammedDate, image, 0, 0, stamp);
        SetFlashItem(kFlashProgrammedDate, image, 0, 0, stamp);
    }
    // The version is stamped even when the date is not known.
    SetEepromItem(kEepromProgrammedVersionMajor, image, 0, 0, Bcd(major));
    SetFlashItem(kFlashProgrammedVersionMajor, image, 0, 0, Bcd(major));
    SetEepromItem(kEepromProgrammedVersionMinor, image, 0, 0, Bcd(minor));
    SetFlashItem(kFlashProgrammedVersionMinor, image, 0, 0, Bcd(minor));
}

void ResetPowerOnState(Byte* image)
{
    for (const FlagReset& reset : kPowerOnFlagResets)
        reset.set(image, reset.value);

    int foundGroup = kNoPowerOnEntry;
    int foundSlot = kNoPowerOnEntry;
    for (int group = 0; group < kGroupCount && foundGroup == kNoPowerOnEntry; ++group) {
        // A bit other than 0 means the group is not in use, so its slots are not searched.
        if (GetFlashBitMsb(group, kGroupAllocationBits, image) != 0)
            continue;
        for (int slot = 0; slot < kGroupSlotCount; ++slot) {
            // The comparison also rejects empty slots, since 0xFFFF is not below kChannelCount. A
            // group in use without a member does not end the search; the outer loop goes on to the
            // next one.
            if (GetGroupSlotMember(group, image, slot) < kChannelCount) {
                foundGroup = group;
                foundSlot = slot;
                break;
            }
        }
    }
    SetEepromItem(kEepromPowerOnGroup, image, 0, 0, foundGroup);
    SetEepromItem(kEepromPowerOnGroupMirror, image, 0, 0, foundGroup);
    SetEepromItem(kEepromPowerOnSlot, image, 0, 0, foundSlot);
    // This receives the slot within the group, not a channel number. NormalizeMiscSettings runs
    // later and writes both mirrors again.
    SetEepromItem(kEepromPowerOnChannelMirror, image, 0, 0, foundSlot);
}

void ClearTimerStates(Byte* image)
{
    SetEeprom220Low5(image, 0);
    SetEeprom221Low5(image, 0);
}

void MirrorSystemCodesToEeprom(Byte* image)
{
    // In flash the codes lie one system record apart, in the EEPROM directly one after another,
    // hence the stride of 1 on that side. The getter takes the index first and the stride last,
    // while the setter takes the stride before the index.
    for (int system = 0; system < kTwoToneSystemCount; ++system)
        SetEepromItem(kEepromTwoToneSystemCode, image, 1, system,
                      GetFlashItem(system, kTwoToneSystemCallCode, image, kTwoToneSystemStride));
    for (int system = 0; system < kFiveToneSystemCount; ++system)
        SetEepromItem(kEepromFiveToneSystemCallCode, image, 1, system,
                      GetFlashItem(system, kFiveToneSystemCallCode, image, kFiveToneSystemStride));
}

void ClearCallRecords(Byte* image)
{
    for (const CallRecordArea& area : kCallRecordAreas) {
        for (int record = 0; record < area.count; ++record) {
            const int start = area.first + record * area.stride;
            FillEeprom(image, start, start + kCallRecordHeaderBytes - 1, 0xFF);
            FillEeprom(image, start + kCallRecordHeaderBytes, start + area.lastByte, 0);
        }
    }
}

// GCC 12 at -O1 and above addresses the flash digits below as four times the EEPROM pointer less three times
// the image pointer: a memory reference without a base, which its pure/const and mod/ref analyses take for a
// dereference of a null pointer. They then ignore the stores after it, mark the function const and delete
// every call to it in this file. noipa keeps callers from relying on those analyses; the function's own code
// is right.
#if __has_cpp_attribute(gnu::noipa)
[[gnu::noipa]]
#endif
void Mirror5ToneEncodeCodes(Byte* image)
{
    for (int code = 0; code < kEepromFiveToneEncodeCount; ++code) {
        SetEepromItem(kEepromFiveToneEncodeDigitCount, image, kEepromFiveToneEncodeStride, code,
                      GetFlashItem(code, kFiveToneEncodeDigitCount, image, kFiveToneCodeStride));
        // Both sides hold the digits as nibbles, high nibble first, so the bytes carry over as they are.
        const Byte* digits =
            image + FlashOffset(kFiveToneCodePage, kFiveToneEncodeDigitsOffset + code * kFiveToneCodeStride);
        // Source and target each advance by their own stride, so code 1 is read at 0x401 plus the
        // flash stride and written at 0x2B4 plus the EEPROM stride.
        std::memcpy(image + kEepromEncodeDigitsFirst + code * kEepromFiveToneEncodeStride, digits,
                    kEncodeDigitBytes);
    }
}

void ClearGroupRunBytes(Byte* image)
{
    FillEeprom(image, kGroupRunBytesFirst, kGroupRunBytesLast, 0);
}

void CalcVoteRssiThresholds(Byte* image)
{
    // The two vote levels are settings, while the calibration points come from the alignment page
    // read back from the radio; the thresholds therefore fit this one radio. A vote level of 35
    // becomes -85 here.
    const int fastVote = GetFastVoteRssiLevel(image) - kRssiLevelOffset;
    const int scanStart = GetVoteScanStartRssiLevel(image) - kRssiLevelOffset;
    const int levelA1 = SignMagnitude(ReadByte(image, kRssiCalibrationLevelA1));
    const int levelA2 = SignMagnitude(ReadByte(image, kRssiCalibrationLevelA2));
    const int levelB1 = SignMagnitude(ReadByte(image, kRssiCalibrationLevelB1));
    const int levelB2 = SignMagnitude(ReadByte(image, kRssiCalibrationLevelB2));
    // Readings are plain bytes from 0 to 255; unlike the levels they carry no sign bit.
    const int readingA1 = ReadByte(image, kRssiCalibrationReadingA1);
    const int readingA2 = ReadByte(image, kRssiCalibrationReadingA2);
    const int readingB1 = ReadByte(image, kRssiCalibrationReadingB1);
    const int readingB2 = ReadByte(image, kRssiCalibrationReadingB2);
    SetFlashItem(kFlashFastVoteRawRssi1, image, 0, 0,
                 RssiReading(fastVote, levelA1, levelA2, readingA1, readingA2));
    SetFlashItem(kFlashVoteScanStartRawRssi1, image, 0, 0,
                 RssiReading(scanStart, levelA1, levelA2, readingA1, readingA2));
    SetFlashItem(kFlashFastVoteRawRssi2, image, 0, 0,
                 RssiReading(fastVote, levelB1, levelB2, readingB1, readingB2));
    SetFlashItem(kFlashVoteScanStartRawRssi2, image, 0, 0,
                 RssiReading(scanStart, levelB1, levelB2, readingB1, readingB2));
}

void ShiftMicGainSettings(Byte* image, const Byte* user)
{
    for (const MicGainPair& pair : kMicGainPairs) {
        // The image holds the radio's aligned gain by now and the user's image the one the
        // settings were made against. With 18 in the radio, 15 in the user's image and a setting
        // of 20, the setting becomes 23; a setting of 30 would reach 33 and is held at 31. Running
        // the step twice would add the shift twice.
        const int shift = ReadByte(image, pair.aligned) - ReadByte(user, pair.aligned);
        pair.set(image, std::clamp(pair.get(image) + shift, 0, kMaxMicGain));
    }
}

void TruncateChannelTags(Byte* image)
{
    // The mask keeps the index within the four entries, whatever product type the image holds.
    const int length = kTagLengthByProductType[GetProductType(image) & 3];
    for (int channel = 0; channel < kChannelCount; ++channel)
        SetChannelTag(image, channel, FirstCharacters(GetChannelTag(image, channel), length));
}

// The radio shows the factory's text where nobody wrote one; a text a person stored marked its page
// programmed, so it goes out as it is. The page is the document's, so its model's default file gives it.
void FillUnwrittenPowerOnTextPage(Byte* image, const Byte* user)
{
    if (IsPowerOnTextPageUnwritten(image))
        CopyTemplatePage(user, kPowerOnTextPage, image);
}

void NormalizeMiscSettings(Byte* image)
{
    // The page's save runs on a scratch copy; only the four power-on bytes are taken from it.
    auto scratch = std::make_unique<RadioImage>();
    std::memcpy(scratch->data(), image, kImageSize);
    SavePowerOnSelection(scratch->data(), ResolvePowerOnSelection(scratch->data()));

    const auto mirror = [&](const EepromItemDescriptor& item) {
        const int value = GetEepromItem(item, 0, scratch->data(), 0);
        // Should the scratch copy still hold 0xFF, which ResetPowerOnState writes when it finds no
        // member, the mirror goes out as 0. The group and channel settings themselves are copied
        // without this replacement.
        SetEepromItem(item, image, 0, 0, value == 0xFF ? 0 : value);
    };
    SetPowerOnGroup(image, GetPowerOnGroup(scratch->data()));
    mirror(kEepromPowerOnGroupMirror);
    SetPowerOnChannel(image, GetPowerOnChannel(scratch->data()));
    mirror(kEepromPowerOnChannelMirror);
}

void ClearDanglingChannelRefs(Byte* image)
{
    // Here the reference bytes stay as they are; the power-on condition is switched to
    // kPowerOnBackup instead.
    if (!IsValidSlotReference(image, kPowerOnGroupOffset))
        SetPowerOnCondition(image, kPowerOnBackup);

    // The channel number is stored as two separate bytes: 0x01 and 0x2C give 1 * 256 + 44 = 300.
    const int pri1 = GetFlashItem(0, kFlashPri1ChannelHigh, image, 0) * 256 +
                     GetFlashItem(0, kFlashPri1ChannelLow, image, 0);
    // An unset reference is left alone. The capacity is tested before IsChannelEmpty, so that call
    // only sees channel numbers within the capacity. Erasing both bytes makes the number read as
    // kNoMember again.
    if (pri1 != kNoMember && (pri1 >= ChannelCapacity(image) || IsChannelEmpty(pri1, image) != 0)) {
        SetFlashItem(kFlashPri1ChannelLow, image, 0, 0, 0xFF);
        SetFlashItem(kFlashPri1ChannelHigh, image, 0, 0, 0xFF);
    }

    ClearInvalidSlotReferences(image, kDirectChFirst, kDirectChCount);
    ClearInvalidSlotReferences(image, kAccSwitchFirst, kAccSwitchCount);

    if (!IsValidSlotReference(image, kEmergencyGroupOffset))
        SetEmergencyChannel(image, 0);
}

void LimitAusChannelPower(Byte* image, const Byte* user)
{
    // Acts only where the radio is of this kind and the user's image is not; if both are, the
    // levels are taken as already chosen for it.
    if (!IsAusUdMobileKind5(image) || IsAusUdMobileKind5(user))
        return;
    const int channels = ChannelCapacity(user);
    for (int channel = 0; channel < channels; ++channel) {
        // Channels with this item set are skipped and keep both power levels.
        if (GetChannelItem(channel, kChannelPowerHighNone, user) != 0)
            continue;
        // The levels are read from the user's image but written to the outgoing one, so the result
        // does not depend on what earlier steps did to them.
        int high = GetChannelItem(channel, kChannelPowerHigh, user);
        if (high == 0) {
            high = 1;
            SetChannelPowerHigh(high, image, channel);
        }
        // The low-power setting must be at least one above the high-power setting, but not above
        // 3. High 0 with low 1 becomes 1 and 2; high 3 leaves only 3 for low. The min also keeps
        // the lower bound of the clamp from passing its upper one.
        const int lowest = std::min(high + 1, kMaxPowerLevel);
        SetChannelPowerLow(
            std::clamp(GetChannelItem(channel, kChannelPowerLow, user), lowest, kMaxPowerLevel), image,
            channel);
    }
}

void ClearAbsentKeysOnChange(Byte* image, const Byte* user)
{
    const int keyType = GetKeypadType(image);
    // For the portable product type the functions are cleared at each download, even when the
    // keypad is the same; for other types only when the keypad differs from the user's.
    if (keyType != GetKeypadType(user) || GetProductType(image) == kDownloadPreparationPortableProductType)
        ClearAbsentKeyFunctions(keyType, image);
}

void ForcePreEmphasis(Byte* image)
{
    const int unit = GetEeprom207(image);
    if (std::find(std::begin(kPreEmphasisUnits), std::end(kPreEmphasisUnits), unit) ==
        std::end(kPreEmphasisUnits))
        return;
    // Only channels within the capacity are touched, and their previous pre-emphasis setting is
    // overwritten.
    const int channels = ChannelCapacity(image);
    for (int channel = 0; channel < channels; ++channel)
        SetChannelPreEmphasis(1, image, channel);
}

void CopyAlignmentForShipping(Byte* image, int startMode)
{
    if (startMode != kDownloadPreparationShipMode)
        return;
    const Byte* aligned = image + FlashOffset(kFlashAlignPage, 0);
    std::memcpy(image + FlashOffset(kFlashDefaultAlignPage, 0), aligned, kFlashPageSize);
    // The EEPROM copy takes only the first 448 bytes of the page: page offset 0 lands at 0x040 and
    // offset 0x1BF at 0x1FF. It ends just below the run-time fields from 0x200 on, so the state
    // reset by earlier steps survives.
    std::memcpy(image + kEepromAlignCopyFirst, aligned, kEepromAlignCopyLast - kEepromAlignCopyFirst + 1);
}
