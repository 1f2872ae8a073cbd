// Writes one default file per model into the given folder: an erased image (0xFF) carrying the model's
// identity as the radio reports it (product code, firmware version and variant, hardware code, serial
// number, channel selector), its capacity, band edges, PLL references and the aligned levels its settings
// refer to, the factory settings below (a value in every setting a window shows, with the tone words derived
// from them) and factory-fresh channel records, with every checksum correct. Into its "Alignment Data"
// subfolder it writes the default alignment files: one per name that MakeAlignmentFileName gives for these
// models, the model's default image with the test channels below.
#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"
#include "core/FileSafety.h"
#include "download/DecoderWindows.h"
#include "image/AlignmentChecksums.h"
#include "image/AlignmentItems.h"
#include "image/ChannelRecordItems.h"
#include "image/DtmfItems.h"
#include "image/EepromItems.h"
#include "image/FiveToneItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/FlashTagItems.h"
#include "image/LtrItems.h"
#include "image/Mdc1200Items.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "image/ScanGroupItems.h"
#include "image/SelectableToneItems.h"
#include "image/TwoToneItems.h"
#include "serial/AlignmentOperations.h"
#include "settings/operation/PasswordSettings.h"
#include "signal/twotone_dtmf/DtmfPage.h"
#include "signal/twotone_dtmf/TwoToneSetting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>

namespace {

// Band edges of each band variant (index = low nibble of the model code), in units of 100 kHz.
struct BandEdges {
    const char* variant;
    int lower;
    int upper;
};
constexpr BandEdges kBandEdges[] = {
    {"vc", 1360, 1740}, {"ua", 4000, 4700}, {"ud", 4500, 5200}, {"ui", 4200, 4500}, {"uk", 4500, 5120},
};

// PLL reference data of each band variant (same index). Every radio has the 16.8 MHz reference crystal,
// the value the radio data recovery takes for sound hardware data. Divider 105 (REF1, the standard
// reference) compares at 160 kHz, where one 2^-18 step of the fractional-N divider is 160 kHz / 2^18 and
// every 1.25 kHz (so every channel step, and every first IF in whole kHz) is an exact PLL word. The other
// dividers spread the comparison frequency from 1.2 MHz down to 80 kHz; each keeps a step below 5 Hz, so a
// frequency reads back to the 10 Hz the grids show, and N far below its 15-bit limit (565 MHz / 80 kHz
// < 7,100). VHF mixes with the oscillator above the channel, UHF below, except the 420-450 MHz variant,
// which uses a lower IF with the oscillator above.
struct PllReference {
    int localOffset; // 1: receive oscillator above the channel frequency
    int firstIfKhz;
    int dividers[kPllReferenceDividerCount];
};
constexpr int kRefXtalKhz = 16800;
constexpr int kStandardPllRef = 0; // REF1: exact on every channel step
constexpr PllReference kPllReferences[] = {
    {1, 45100, {105, 14, 21, 28, 42, 84, 168, 210}}, // vc
    {0, 45100, {105, 14, 21, 28, 42, 84, 168, 210}}, // ua
    {0, 45100, {105, 14, 21, 28, 42, 84, 168, 210}}, // ud
    {1, 21700, {105, 14, 21, 28, 42, 84, 168, 210}}, // ui
    {0, 45100, {105, 14, 21, 28, 42, 84, 168, 210}}, // uk
};

// What the radio reports about itself, per model family (model code without its band index). The product
// code is what the radio communication accepts (25 mobile, 26 portable); the hardware family names the
// product on the main information pane (0x1093 mobile, 0x1094 portable); the channel selector is the knob
// or keys the front panel changes channels with (1 Up/Down Key, 2 Position SW, 3 Rotary Encoder), which
// together with the display names the model's LCD type.
struct FamilyIdentity {
    ModelCode family;
    int productCode;
    std::uint32_t hardwareCode;
    int channelSelector;
};
constexpr int kMobileProductCode = 25;
constexpr int kPortableProductCode = 26;
constexpr FamilyIdentity kFamilyIdentities[] = {
    {0x0000, kPortableProductCode, 0x10940000, 2}, // KR-611
    {0x0010, kPortableProductCode, 0x10940000, 3}, // KR-614
    {0x0020, kPortableProductCode, 0x10940000, 3}, // KR-619
    {0x1000, kMobileProductCode, 0x10930000, 1},   // KR-6100
    {0x1100, kMobileProductCode, 0x10930000, 1},   // KR-6200
};
constexpr ModelCode kBandIndexMask = 0x000F;

// Firmware 1.10.00.00 (two BCD digits a byte), standard variant: the newest features are offered.
struct EepromValue {
    EepromItemDescriptor item;
    int value;
};
constexpr EepromValue kFirmwareIdentity[] = {
    {kEepromFirmwareMajor, 0x01},
    {kEepromFirmwareSecond, 0x10},
    {kEepromFirmwareThird, 0x00},
    {kEepromFirmwareFourth, 0x00},
    {kEepromFirmwareVariant, kFirmwareStandard},
};

// The serial number "0B000000" (head 0, letter B, byte 0, word 0): no radio's number, and no prefix. The
// EEPROM keeps a copy of flash page 1's serial number.
struct SerialNumberPart {
    ItemSetter flashSet;
    EepromItemDescriptor eepromItem;
    int value;
};
constexpr SerialNumberPart kSerialNumber[] = {
    {SetSerialNumberHead, kEepromSerialHead, 0},
    {SetSerialNumberLetter, kEepromSerialLetter, 0},
    {SetSerialNumberByte, kEepromSerialByte, 0},
    {SetSerialNumberWord, kEepromSerialWord, 0},
};

// Where a factory setting is written: an item through its accessor; a field of each record of a list through
// its indexed accessor (the same value into every record); a field a window addresses directly, through
// its descriptor (with the record size and count of its list, or none); each record's TAG, or a text of its
// own, or each text of a list of them, left blank.
using TagSetter = int (*)(Byte* image, int record, const std::string& text);
using CodeBlockSetter = int (*)(Byte* image, const Byte* code);
struct FactoryItem {
    ItemSetter set = nullptr;
    CodeBlockSetter setEmptyCode = nullptr;            // a packed DTMF code, written empty
    const EepromItemDescriptor* eepromField = nullptr; // an EEPROM item of each record, stride 1
    IndexedItemSetter setEach = nullptr;
    const FlashItemDescriptor* field = nullptr;
    TagSetter setTag = nullptr;                  // a TAG of each record, written blank
    TagItemSetter setText = nullptr;             // a text of its own, written blank
    std::span<const TagItemAccessorRow> texts{}; // texts of their own, each written blank
    int stride = 0;
    int records = 1;
};
constexpr FactoryItem Item(ItemSetter set)
{
    return {.set = set};
}
constexpr FactoryItem BlankText(TagItemSetter set)
{
    return {.setText = set};
}
FactoryItem BlankTexts(std::span<const TagItemAccessorRow> texts)
{
    return {.texts = texts};
}
constexpr FactoryItem EachRecord(IndexedItemSetter set, int records)
{
    return {.setEach = set, .records = records};
}
// A 5-Tone setting of the common block and its copy in every system record, which the Simple setup keeps
// equal.
constexpr FactoryItem FiveTone(ItemSetter common, IndexedItemSetter system)
{
    return {.set = common, .setEach = system, .records = kFiveToneSystemCount};
}
constexpr FactoryItem BlankTagOfEachRecord(TagSetter set, int records)
{
    return {.setTag = set, .records = records};
}
// An EEPROM item of every group (the per-group bytes, group g at offset + g).
constexpr FactoryItem EachGroup(const EepromItemDescriptor& field)
{
    return {.eepromField = &field, .records = kGroupCount};
}
// A packed DTMF code block, written as the empty code: no digits, all bytes zero (what an emptied code field
// stores; erased bytes would read as fifteen "#").
constexpr FactoryItem EmptyDtmfCode(CodeBlockSetter set)
{
    return {.setEmptyCode = set};
}
constexpr FactoryItem Field(const FlashItemDescriptor& field, int stride = 0, int records = 1)
{
    return {.field = &field, .stride = stride, .records = records};
}
// A field of every LTR universal ID entry.
constexpr FactoryItem EachUniversalId(const FlashItemDescriptor& field)
{
    return Field(field, kLtrUniversalIdRecordSize, kLtrUniversalIdRecordCount);
}
// A field of every 2-Tone system record, and of every 2-Tone decode entry.
constexpr FactoryItem TwoToneSystems(const FlashItemDescriptor& field)
{
    return Field(field, kTwoToneSystemStride, kTwoToneSystemCount);
}
constexpr FactoryItem TwoToneDecodes(const FlashItemDescriptor& field)
{
    return Field(field, kTwoToneEntryStride, kTwoToneEntryCount);
}
// A field of every 5-Tone system record, and of every 5-Tone decode record (the group entry's too).
constexpr FactoryItem FiveToneSystems(const FlashItemDescriptor& field)
{
    return Field(field, kFiveToneSystemStride, kFiveToneSystemCount);
}
constexpr FactoryItem FiveToneDecodes(const FlashItemDescriptor& field)
{
    return Field(field, kFiveToneCodeStride, kFiveToneDecodeRecordCount);
}
// An item of every group's scan record.
constexpr FactoryItem EachScanGroup(IndexedItemSetter set)
{
    return EachRecord(set, kScanSetupRecordCount);
}
// An item of the MDC1200 common record and of every system record.
constexpr FactoryItem EachMdc1200Record(IndexedItemSetter set)
{
    return EachRecord(set, kMdc1200SystemCount);
}
constexpr FactoryItem EachMdc1200Record(const FlashItemDescriptor& field)
{
    return Field(field, kMdc1200RecordStride, kMdc1200SystemCount);
}

// The levels a radio's alignment gives the microphone gains and the accessory connector's AF output, the
// references their settings are shown and stored against. Each lies in the middle of its range, so that
// every step the windows offer around it can be stored (an erased reference would sit at the top).
constexpr int kAlignedMicGain = 16;      // 0-31, steps of -7 to +7 offered
constexpr int kAlignedAfOutputLevel = 8; // 0-15, steps of -8 to +7 offered
struct AlignedReference {
    int offset; // on the alignment page, in its EEPROM copy and in the factory alignment page alike
    Byte mask;
    int value;
};
constexpr AlignedReference kAlignedReferences[] = {
    {0x14, 0x1F, kAlignedMicGain},       // internal microphone, normal
    {0x15, 0x1F, kAlignedMicGain},       // external microphone, normal
    {0x16, 0x1F, kAlignedMicGain},       // external microphone, flat AF
    {0x1C, 0x0F, kAlignedAfOutputLevel}, // accessory connector AF output
};

// The models a setting is written for; the others keep it erased, as their windows show it blank by their
// rule and store it erased.
enum class FactoryModels {
    All,
    Display, // a display of type 2, 5 or 6, which shows texts
};

struct FactorySetting {
    FactoryItem item;
    int value;
    FactoryModels models = FactoryModels::All;
    // The value by the model, where the models offer different lists; null: `value`.
    int (*valueOf)(const Byte* image) = nullptr;
};

// The first key of the model's power-on password list (mobile "P1", a portable's first key), which every
// model that shows the list offers.
int FirstPasswordKey(const Byte* image)
{
    return PasswordKeyTable(image).front().value;
}

constexpr int kNone = 0;         // the "None" row of the key, port, option unit and panel LED lists
constexpr int kOffOrDisable = 0; // a list whose "OFF" or "Disable" row is 0
constexpr int kDisableBit = 1;   // a switch stored as 0 "Enable", 1 "Disable"

// The settings of a factory-fresh radio. Every setting a window shows holds a value the window offers: the
// list's neutral choice (None, Off, Disable) where it has one ("neutral" below), else a value chosen among
// those offered, for the reason its comment gives. A switch whose erased bit already reads "Disable" needs
// no row, nor does a setting no window shows.
const FactorySetting kFactorySettings[] = {
    // Hardware
    {Item(SetSafetyType), 0},           // "Normal": no special safety approval
    {Item(SetSqlStabilityTime), 10},    // 10 ms: a middle squelch timing, no neutral choice
    {Item(SetSqlAttackTime), 4},        // 20 ms (5 ms units): likewise
    {Item(SetSqlReleaseTime), 8},       // 40 ms (5 ms units): the first step the field keeps above 0
    {Item(SetVoxHysteresis), 3},        // "3": a low hysteresis, no neutral choice
    {Item(SetVoxOffsetStep), 0},        // "1": the finest step
    {Item(SetTailEliminationTime), 20}, // "200 msec": a middle time, no neutral choice
    {Item(SetChannelStep), 0},          // "1.25/2.5/5/6.25 kHz": no channel step forbidden
    {Item(SetRemoteControlHead), 0},    // no remote control head
    {Item(SetOptionBoard), 0},          // "None": no option board fitted
    {Item(SetRxDcsData), 0},            // "Normal": DCS codes as the standard sends them, neutral
    {Item(SetTxDcsData), 0},            // "Normal": neutral
    // Option
    {Item(SetEeprom207), kNone}, // Option Unit "None": neutral
    // Password
    {Item(SetProgrammingPasswordEnable), kDisableBit}, // neutral
    {Item(SetPowerOnPasswordEnable), kDisableBit},     // neutral
    {Field(kFlashProgrammingPasswordDigits[0]), 0},    // 000000: a password that is sound once enabled
    {Field(kFlashProgrammingPasswordDigits[1]), 0},    // 0
    {Field(kFlashProgrammingPasswordDigits[2]), 0},    // 0
    {Field(kFlashProgrammingPasswordDigits[3]), 0},    // 0
    {Field(kFlashProgrammingPasswordDigits[4]), 0},    // 0
    {Field(kFlashProgrammingPasswordDigits[5]), 0},    // 0
    // The power-on password: the model's first key six times, as sound once enabled as the programming
    // password's zeros (the KR-611 never shows the keys and ignores them)
    {Item(SetPowerOnPasswordDigit1), 0, FactoryModels::All, FirstPasswordKey},
    {Item(SetPowerOnPasswordDigit2), 0, FactoryModels::All, FirstPasswordKey},
    {Item(SetPowerOnPasswordDigit3), 0, FactoryModels::All, FirstPasswordKey},
    {Item(SetPowerOnPasswordDigit4), 0, FactoryModels::All, FirstPasswordKey},
    {Item(SetPowerOnPasswordDigit5), 0, FactoryModels::All, FirstPasswordKey},
    {Item(SetPowerOnPasswordDigit6), 0, FactoryModels::All, FirstPasswordKey},
    // Programming record
    {Field(kFlashNarrowbandRuleSwitch), 0},   // the narrowband rule applies: nonzero would turn it off
    {Field(kFlashProgrammedDate), 0x000000},  // never programmed
    {Field(kFlashProgrammedVersionMajor), 0}, // by no program version
    {Field(kFlashProgrammedVersionMinor), 0}, // likewise
    // Power Saving
    {Item(SetEeprom224Bit0), kDisableBit},       // Lighting: neutral
    {Item(SetEeprom225Bits4To5), kOffOrDisable}, // Dimmer Level "OFF": neutral
    {Item(SetRxLcdKeyLighting), 3},              // "Disable": neutral
    {Item(SetAutoPowerOff), kOffOrDisable},      // neutral
    {Item(SetSystemSave), kDisableBit},          // neutral
    {Item(SetRxSaveMode), 1},                    // "1:1": the lightest receive saving, no neutral choice
    {Item(SetRxSaveOnTime), 4},                  // "100 msec": on long enough to hear a call at 1:1
    {Item(SetLowBatteryAlert), kDisableBit},     // neutral
    {Item(SetTxLowBatteryAlert), kDisableBit},   // neutral
    {Item(SetLowBatteryAlertInterval), 1},       // "2 sec": for an alert chosen later, no neutral choice
    {Field(kFlashLcdKeyBacklightSwitch), 1},     // "All Key ON": the display and every key light up ...
    {Field(kFlashLcdKeyBacklightTime), 5},       // ... for "5 sec" after a key; no neutral choice
    // The power-on text: blank, on every model, so that its page is a programmed one (storing the text
    // marks it) that the radio data recovery can restore and a download sends as it stands
    {BlankText(SetPowerOnTag), 0},
    // Front Panel
    {Item(SetInternalMicGain), kAlignedMicGain}, // "Standard": the aligned level itself
    {Item(SetExtMicGain1), kAlignedMicGain},     // "Standard"
    {Item(SetExtMicGain2), kAlignedMicGain},     // "Standard"
    {Item(SetVoxAttackTime), 10},                // 100 msec: a quick VOX start, no neutral choice
    {Item(SetVoxReleaseTime), 50},               // 500 msec: holds over a pause in speech
    {Item(SetKeyHoldingTime), 65},               // "650 msec": a held key is plainly not a press
    {Item(SetUserLedOnTime), 50},                // 500 msec: an even blink, no neutral choice
    {Item(SetUserLedOffTime), 50},               // 500 msec
    {Item(SetPanelLedA), kNone},                 // neutral
    {Item(SetPanelLedB), kNone},                 // neutral
    {Item(SetOneGroupMode), 0},                  // "Disable": neutral; the groups are the user's
    {Item(SetEeprom223Low), 8},                  // LCD Contrast "8": the middle of 0-15, no neutral choice
    // Zone list
    {EachGroup(kEepromGroupAnnounce), 0},                // "Announce" off in every group: no announcement yet
    {BlankTagOfEachRecord(SetGroupTag, kGroupCount), 0}, // every group's TAG blank
    // Front Panel, LED Color
    {Item(SetLowBatteryLed), kOffOrDisable},  // "OFF": neutral
    {Item(SetTxLed), kOffOrDisable},          // "OFF": neutral
    {Item(SetSqlOpenBusyLed), kOffOrDisable}, // "OFF": neutral
    {Item(SetMonitorLed), kOffOrDisable},     // "OFF": neutral
    {Item(SetScanLed), kOffOrDisable},        // "OFF": neutral
    {Item(SetGroup2Led), kOffOrDisable},      // "OFF": neutral
    {Item(SetLowPowerLed), kOffOrDisable},    // "OFF": neutral
    {Item(SetEncryptionLed), kOffOrDisable},  // "OFF": neutral
    {Item(SetVoxLed), kOffOrDisable},         // "OFF": neutral
    // Key Function
    {Field(kFlashKeyFunction, kKeyFunctionStride, kKeyFunctionEntryCount), kNone}, // every key: neutral
    // Mobile D-SUB 15
    {Item(SetAccPort1Output), kNone},                    // neutral
    {Item(SetAccPort2Output), kNone},                    // neutral
    {Item(SetAccPort3Output), kNone},                    // neutral
    {Item(SetAccPort4Output), kNone},                    // neutral
    {Item(SetAccPort5Output), kNone},                    // neutral
    {Item(SetAccPort1Input), kNone},                     // neutral
    {Item(SetAccPort2Input), kNone},                     // neutral
    {Item(SetAccPort3Input), kNone},                     // neutral
    {Item(SetAccPort4Input), kNone},                     // neutral
    {Item(SetAccPort6Input), kNone},                     // neutral
    {Field(kFlashAfOutputLevel), kAlignedAfOutputLevel}, // " 0.0 dB": the aligned level itself
    // Emergency
    {Item(SetEmergencyChannel), 0},                    // "Current CH": needs no priority channel
    {Item(SetEmergencyRevertChannel), 3},              // "Start CH": likewise
    {Item(SetEmergencyKeyHoldTime), 10},               // "1 sec": an emergency is not raised by a brush
    {Item(SetEmergencyContinuousTime), kOffOrDisable}, // "No Limit": no time limit, neutral
    {Item(SetEmergencySurveillanceMode), 0},           // "Disable": neutral
    {Item(SetEmergencyKeyInhibit), 0},                 // "Disable": neutral
    {Item(SetEmergencyLcdBacklight), kOffOrDisable},   // "OFF": neutral
    {Item(SetEmergencyDisplay), kOffOrDisable},        // "OFF": neutral
    {Item(SetEmergencyLed), 1},                        // "OFF" (a mode without a colour): neutral ...
    {Field(kFlashEmergencyLedColorHigh), 0},           // ... with no colour
    {Field(kFlashEmergencyLedColorLow), 0},            // no colour
    {Item(SetLoneWorkerTimer), 10},                    // "5 min": the first row, no neutral choice
    {Item(SetEmergencyMicLevel), 0},                   // "Normal": the microphone as in any call
    {Item(SetEmergencyAf), 0},                         // "Normal": nothing muted, neutral
    // The names of flash pages 1, 2 and 7: the Emergency TAG, the DTMF memories' TAGs and the 2-Tone decode
    // and encode entries' TAGs, all blank
    {BlankTexts(FlashTagAccessors()), 0},
    // Miscellaneous
    {Item(SetPowerOnCondition), 0},                 // "Backup": the radio powers on where it was
    {Item(SetEeprom222), 0},                        // AF Minimum Volume 0: no floor under the volume knob
    {Item(SetEeprom223High), 8},                    // Beep Level "8": the middle of 0-15, no neutral choice
    {Item(SetDualWatchTime), kOffOrDisable},        // "Disable": neutral
    {Item(SetDualWatchResumeTime1), 4},             // "2.0 sec": as scanning resumes, no neutral choice
    {Item(SetDualWatchResumeTime2), 4},             // "2.0 sec"
    {Item(SetDualWatchRevertCh), 2},                // "Start CH": needs no priority channel
    {Item(SetTraxMode), 0},                         // "TRX": both ways, no neutral choice
    {Item(SetHornAlertTime), 10},                   // "10 sec": the shortest that ends by itself
    {Item(SetCtcssTailElimination), kOffOrDisable}, // "Disable": neutral
    // Vote Menu
    {Item(SetFastVoteRssiLevel), 20},      // "-100 dBm": a usable signal, no neutral choice
    {Item(SetVoteScanStartRssiLevel), 10}, // "-110 dBm": below the fast vote level
    {Item(SetVoteDisplay), 0},             // "Group TAG": the first row, no neutral choice
    // LTR Common
    {Item(SetDataSystem), 255}, // "Disable": neutral
    {Item(SetDataGroup), 255},  // "Disable": neutral
    {Item(SetPttInterlock), 0}, // "Disable": neutral
    {Item(SetDataFrame), 0},    // one data frame: the first row
    {Item(SetRetryCounter), 0}, // four retries: the first row
    // LTR Universal ID List: the list has no "not used" ID, so every entry holds ID 1 (what OK stores for
    // an ID outside the list), with a blank TAG and nothing lit or sounded
    {EachUniversalId(kLtrUniversalId1), 1},                                       // ID 1
    {EachUniversalId(kLtrUniversalId2), 1},                                       // ID 1
    {BlankTagOfEachRecord(SetLtrUniversalIdTag1, kLtrUniversalIdRecordCount), 0}, // blank
    {BlankTagOfEachRecord(SetLtrUniversalIdTag2, kLtrUniversalIdRecordCount), 0}, // blank
    {EachUniversalId(kLtrUniversalId1HornAlert), 0},                              // neutral
    {EachUniversalId(kLtrUniversalId2HornAlert), 0},                              // neutral
    {EachUniversalId(kLtrUniversalId1DecodeLedMode), 0},                          // "------"
    {EachUniversalId(kLtrUniversalId2DecodeLedMode), 0},                          // "------"
    {EachUniversalId(kLtrUniversalId1DecodeLedColorHigh), 0},                     // no colour
    {EachUniversalId(kLtrUniversalId1DecodeLedColorLow), 0},                      // no colour
    {EachUniversalId(kLtrUniversalId2DecodeLedColorHigh), 0},                     // no colour
    {EachUniversalId(kLtrUniversalId2DecodeLedColorLow), 0},                      // no colour
    // Scan Setting: the same in every group (the basic page writes them all alike) and in group scan
    {EachScanGroup(SetScanType), 1},          // "Scan": vote scanning is the exception
    {EachScanGroup(SetScanPriCheckTime), 10}, // "1.0 sec": "Disable" is offered in Vote only
    {EachScanGroup(SetScanRevertCh), 2},      // "Start CH": needs no priority channel
    {EachScanGroup(SetScanResumeTime1), 8},   // "2.00 sec": no neutral choice
    {EachScanGroup(SetScanResumeTime2), 8},   // "2.00 sec"
    {EachScanGroup(SetScanDisplay), 0, FactoryModels::Display}, // "-SCAN-": the first row
    {Item(SetGroupScanPriCheckTime), 10},                       // "1.0 sec", as above
    {Item(SetGroupScanRevertCh), 2},                            // "Start CH"
    {Item(SetGroupScanResumeTime1), 8},                         // "2.00 sec"
    {Item(SetGroupScanResumeTime2), 8},                         // "2.00 sec"
    {Item(SetGroupScanDisplay), 0, FactoryModels::Display},     // "-SCAN-"
    // DTMF Dialing, DTMF ANI
    {Item(SetDtmfPauseTime), 5},               // "0.5 sec": what choosing a pause code shows first
    {Item(SetDtmfDelayTime), 6},               // "300 mS": no neutral choice
    {Item(SetDtmfSpeed), 50},                  // "50 mS (10dgt)": the common DTMF rate
    {Item(SetDtmfAniTransmit), kOffOrDisable}, // "Disable": neutral
    {Item(SetDtmfAniDelayTime), 6},            // "300 mS", as dialling
    {Item(SetDtmfAniSpeed), 50},               // "50 mS (10 dig)", as dialling
    {EmptyDtmfCode(SetDtmfCode1), 0},          // the memories hold no code
    {EmptyDtmfCode(SetDtmfCode2), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode3), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode4), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode5), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode6), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode7), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode8), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode9), 0},          // no code
    {EmptyDtmfCode(SetDtmfCode10), 0},         // no code
    {EmptyDtmfCode(SetDtmfAniCode), 0},        // no ANI code: the radio sends none (and ANI is off)
    {EmptyDtmfCode(SetDtmfEmergencyCode), 0},  // no emergency code to send
    // DTMF Page
    {Item(SetDtmfPageAlertType), kNone},          // "None": neutral
    {Item(SetDtmfPageAlertRepeatTime), 1},        // "Once": for an alert chosen later
    {Item(SetDtmfPageAnswerBack), kOffOrDisable}, // "Disable": neutral
    {Item(SetDtmfAutoResetTime), 0},              // "Endless": never resets by itself
    {Field(DtmfPageCodeFields.type, kDtmfPageCodeStride, kDtmfPageCodes), 0},   // no page code in use ...
    {Field(DtmfPageCodeFields.action, kDtmfPageCodeStride, kDtmfPageCodes), 0}, // ... acting "Normal"
    // 2-Tone Setting and System: the user tones stay unused (0.0, the page's own "not used")
    {Item(Set2ToneDecodePrecision), 20},    // "2.0%": a middle precision, no neutral choice
    {Item(Set2ToneBeepRepeatInterval), 10}, // "10 sec": no neutral choice
    {Field(kTwoToneDecodeLed, kTwoToneEntryStride, kTwoToneEntryCount), 0},          // no LED: neutral ...
    {Field(kTwoToneDecodeLedColorHigh, kTwoToneEntryStride, kTwoToneEntryCount), 0}, // ... and no colour
    {Field(kTwoToneDecodeLedColorLow, kTwoToneEntryStride, kTwoToneEntryCount), 0},  // no colour
    // 2-Tone System: no monitor or channel switching, and a call that never resets by itself
    {TwoToneSystems(kTwoToneSystemMoniSw), 0},        // "-----": neutral
    {TwoToneSystems(kTwoToneSystemChSw), 0},          // "-----": neutral
    {TwoToneSystems(kTwoToneSystemAutoResetTime), 0}, // "Endless": no automatic reset, neutral
    {TwoToneSystems(kTwoToneSystemTonePeriod1st), 0}, // "------": no tone period set yet, neutral
    {TwoToneSystems(kTwoToneSystemTonePeriod2nd), 0}, // "------"
    {TwoToneSystems(kTwoToneSystemTonePeriodGrp), 0}, // "------"
    {TwoToneSystems(kTwoToneSystemDuty), 0},          // off (stored 1 is on): neutral
    {TwoToneSystems(kTwoToneSystemPttSw), 0},         // off (stored 1 is on): neutral
    // 2-Tone Decode: a decode shows, mutes and sounds nothing
    {TwoToneDecodes(kTwoToneDecodeCallDisp), 0},    // "-----": neutral
    {TwoToneDecodes(kTwoToneDecodeAfMute), 0},      // "-----": neutral
    {TwoToneDecodes(kTwoToneDecodeAlertMode), 0},   // "OFF": neutral ...
    {TwoToneDecodes(kTwoToneDecodeAlertRepeat), 0}, // ... "Endless" once "Repeat" is chosen
    {TwoToneDecodes(kTwoToneDecodeAlertBeep), 0},   // "-": no beep, neutral
    // 5-Tone Common: the timing and decoding settings in the common block and in every system alike, as the
    // Simple setup keeps them
    {Item(Set5ToneBeepRepeatInterval), 20},           // "10 sec" (half seconds): no neutral choice
    {Item(Set5ToneDecodePrecision), 20},              // "2.0 %": a middle precision, no neutral choice
    {Item(Set5ToneStatusGapTime), kOffOrDisable},     // "Disable": neutral
    {Item(Set5ToneFirstLeadInTone), kOffOrDisable},   // "Disable": neutral
    {Item(Set5ToneLeadInToneGapTime), kOffOrDisable}, // "Disable": neutral
    {Item(SetEeprom2A1Bit0), 0},                      // ACC Default Port 1 unticked: the port starts off
    {Item(SetEeprom2A1Bit1), 0},                      // Port 2 unticked
    {Item(SetEeprom2A1Bit2), 0},                      // Port 3 unticked
    {Item(SetEeprom2A1Bit3), 0},                      // Port 4 unticked
    {FiveTone(Set5ToneAutoTxTime, Set5ToneSystemAutoTxTime), 30}, // "30 sec": the list has no "Disable"
    {FiveTone(Set5ToneLeadInDelay, Set5ToneSystemLeadInDelay), kOffOrDisable},             // neutral
    {FiveTone(Set5ToneExtend1stTone, Set5ToneSystemExtend1stTone), kOffOrDisable},         // neutral
    {FiveTone(Set5ToneSecondLastGapTime, Set5ToneSystemSecondLastGapTime), kOffOrDisable}, // neutral
    {FiveTone(Set5ToneLastGapTime, Set5ToneSystemLastGapTime), kOffOrDisable},             // neutral
    {FiveTone(Set5ToneLeadOutDelay, Set5ToneSystemLeadOutDelay), kOffOrDisable},           // neutral
    {FiveTone(Set5ToneAckDecodeTime, Set5ToneSystemAckDecodeTime), kOffOrDisable},         // neutral
    {FiveTone(Set5ToneTranspondAckRetry, Set5ToneSystemTranspondAckRetry), kOffOrDisable}, // neutral
    {FiveTone(Set5ToneSignalingMonitorMode, Set5ToneSystemMonitorMode), kOffOrDisable},    // neutral
    {FiveTone(Set5ToneLastGapTone, Set5ToneSystemLastGapTone), 16},                      // "No Tone": neutral
    {FiveTone(Set5TonePeriodicAniTime, Set5ToneSystemPeriodicAniTime), kOffOrDisable},   // neutral
    {FiveTone(Set5ToneAniLockoutPeriod, Set5ToneSystemAniLockoutPeriod), kOffOrDisable}, // neutral
    {FiveTone(Set5ToneTranspondDelay, Set5ToneSystemTranspondDelay), 0},                 // "0 msec": none
    {FiveTone(Set5ToneClearToTranspondTime, Set5ToneSystemClearToTranspondTime), 0},     // neutral
    // 5-Tone System: no decode or encode code, and no alert beep on a decode
    {Field(kFiveToneDecodeDigitCount, kFiveToneCodeStride, kFiveToneDecodeRecordCount), 0}, // no code
    {Field(kFiveToneDecodeAlertBeep, kFiveToneCodeStride, kFiveToneDecodeRecordCount), 0},  // "-": neutral
    {Field(kFiveToneEncodeDigitCount, kFiveToneCodeStride, kFiveToneEncodeEntryCount), 0},  // no code
    {Field(kFiveToneEncodeInputDigits, kFiveToneCodeStride, kFiveToneEncodeEntryCount), 0}, // none typed in
    {BlankTagOfEachRecord(Set5ToneDecodeTag, kFiveToneDecodeRecordCount), 0},               // blank
    {BlankTagOfEachRecord(Set5ToneEncodeTag, kFiveToneEncodeEntryCount), 0},                // blank
    {BlankTagOfEachRecord(Set5ToneStatusText, kFiveToneStatusTextCount), 0}, // 5-Tone Status: blank
    // 5-Tone System: each system on the first format, with no switching, status or ANI sent
    {FiveToneSystems(kFiveToneSystemRepeaterTable), 0}, // "ZVEI1": the first format, none is neutral
    {FiveToneSystems(kFiveToneSystemCallIdTable), 0},   // "ZVEI1"
    {FiveToneSystems(kFiveToneSystemMonitorSwitch), 0}, // "-----": neutral
    {FiveToneSystems(kFiveToneSystemChannelSwitch), 0}, // "-----": neutral
    {FiveToneSystems(kFiveToneSystemAniTrans), 0},      // "------": neutral
    {FiveToneSystems(kFiveToneSystemStatusMode), 0},    // "------": neutral
    {FiveToneSystems(kFiveToneSystemAutoResetTime), 0}, // "Disable": no automatic reset, neutral
    {FiveToneSystems(kFiveToneSystemDuty), 0},          // off (stored 1 is on): neutral
    {FiveToneSystems(kFiveToneSystemPttSwitch), 0},     // off (stored 1 is on): neutral
    // 5-Tone Decode: a decode shows, mutes, lights, sounds and answers nothing
    {FiveToneDecodes(kFiveToneDecodeTranspondKind), 0},      // "------": no transpond, neutral ...
    {FiveToneDecodes(kFiveToneDecodeTranspondAlertLow), 0},  // ... with no alert tone
    {FiveToneDecodes(kFiveToneDecodeTranspondAlertHigh), 0}, // no alert tone
    {FiveToneDecodes(kFiveToneDecodeTranspondEntry), 0},     // no encode entry
    {FiveToneDecodes(kFiveToneDecodeIdDisplay), 0},          // Dec/ID Disp "------": neutral
    {FiveToneDecodes(kFiveToneDecodeCallDisplay), 0},        // "-----": neutral
    {FiveToneDecodes(kFiveToneDecodeMuteMode), 0},           // "-----": neutral
    {FiveToneDecodes(kFiveToneDecodeLedMode), 0},            // "------": no LED, neutral
    {FiveToneDecodes(kFiveToneDecodeAlertMode), 0},          // "OFF": neutral ...
    {FiveToneDecodes(kFiveToneDecodeAlertRepeat), 0},        // ... "Endless" once "Repeat" is chosen
    {FiveToneDecodes(kFiveToneDecodeAlertBeep), 0},          // "-": no beep, neutral
    {FiveToneDecodes(kFiveToneDecodeScan), 0},               // "-----": a decode starts no scan, neutral
    {FiveToneDecodes(kFiveToneDecodeStun), 0},               // "------": neither stuns nor revives, neutral
    {EachRecord(Set5ToneDecodeAccControl1, kFiveToneDecodeRecordCount), 0}, // "----": no ACC output, neutral
    {EachRecord(Set5ToneDecodeAccControl2, kFiveToneDecodeRecordCount), 0}, // "----"
    {EachRecord(Set5ToneDecodeAccControl3, kFiveToneDecodeRecordCount), 0}, // "----"
    {EachRecord(Set5ToneDecodeAccControl4, kFiveToneDecodeRecordCount), 0}, // "----"
    // MDC1200, the common record and every system alike (the basic pages keep them equal)
    {EachMdc1200Record(SetMdc1200PrimaryId), 0x0001},               // the lowest ID: no ID is "not used"
    {EachMdc1200Record(SetMdc1200GroupId), 0x000},                  // the lowest group ID
    {EachMdc1200Record(SetMdc1200AniTransType), kOffOrDisable},     // "Disable": neutral
    {EachMdc1200Record(SetMdc1200PttSideTone), kOffOrDisable},      // "Disable": neutral
    {EachMdc1200Record(kMdc1200CallAlertDecodeHigh), 1},            // "Disable" (2) ...
    {EachMdc1200Record(kMdc1200CallAlertDecodeLow), 0},             // ... neutral
    {EachMdc1200Record(SetMdc1200DecodeLedMode), 0},                // no LED: neutral ...
    {EachMdc1200Record(kMdc1200DecodeLedColorHigh), 0},             // ... no colour
    {EachMdc1200Record(kMdc1200DecodeLedColorLow), 0},              // no colour
    {EachMdc1200Record(SetMdc1200AlertMode), kOffOrDisable},        // "OFF": neutral ...
    {EachMdc1200Record(SetMdc1200AlertRepeatTime), 0},              // ... so no repeat ("-----")
    {EachMdc1200Record(SetMdc1200BeepToneType), kNone},             // "None": neutral
    {EachMdc1200Record(SetMdc1200PreambleBitSync), 24},             // 24: the shortest offered
    {EachMdc1200Record(SetMdc1200AutoResetTime), kOffOrDisable},    // "Disable": neutral
    {EachMdc1200Record(SetMdc1200ClearToTranspond), kOffOrDisable}, // "Disable": neutral
    {EachMdc1200Record(SetMdc1200AckDecodeTime), kOffOrDisable},    // "Disable": neutral
    {EachMdc1200Record(SetMdc1200Duty), 0},                         // "OFF Duty": neutral
    // Selectable Tone, tables A and B: no tone either way, and a blank TAG
    {EachRecord(SetSelectableToneADecodeType, kSelectableToneEntryCount), 0},    // "OFF": neutral ...
    {EachRecord(SetSelectableToneBDecodeType, kSelectableToneEntryCount), 0},    // "OFF"
    {EachRecord(SetSelectableToneADecodeCode, kSelectableToneEntryCount), 0},    // ... with no code
    {EachRecord(SetSelectableToneBDecodeCode, kSelectableToneEntryCount), 0},    // no code
    {EachRecord(SetSelectableToneAEncodeType, kSelectableToneEntryCount), 0},    // "OFF"
    {EachRecord(SetSelectableToneBEncodeType, kSelectableToneEntryCount), 0},    // "OFF"
    {EachRecord(SetSelectableToneAEncodeCode, kSelectableToneEntryCount), 0},    // no code
    {EachRecord(SetSelectableToneBEncodeCode, kSelectableToneEntryCount), 0},    // no code
    {EachRecord(SetSelectableToneADecodeDcsBoth, kSelectableToneEntryCount), 0}, // one DCS polarity
    {EachRecord(SetSelectableToneBDecodeDcsBoth, kSelectableToneEntryCount), 0}, // one DCS polarity
    {BlankTagOfEachRecord(SetSelectableToneATag, kSelectableToneEntryCount), 0}, // blank
    {BlankTagOfEachRecord(SetSelectableToneBTag, kSelectableToneEntryCount), 0}, // blank
    // MDC1200 Call: every call an individual call to the lowest ID, as the primary ID is
    {Field(kMdc1200CallType, kMdc1200RecordStride, kMdc1200CallCount), 0},     // "Individual" ...
    {Field(kMdc1200CallId, kMdc1200RecordStride, kMdc1200CallCount), 0x0001},  // ... to ID 0001, in its range
    {Field(kMdc1200CallRingTone, kMdc1200RecordStride, kMdc1200CallCount), 0}, // "-": no ring tone, neutral
    {BlankTagOfEachRecord(SetMdc1200CallTag, kMdc1200CallCount), 0},           // blank
};

// The EEPROM part keeps a copy of page 0's identity bytes at the same offsets.
constexpr int kIdentityCopyBegin = 0x018;
constexpr int kIdentityCopyEnd = 0x020;

const ModelIdentity* IdentityOf(ModelCode code)
{
    for (const ModelIdentificationRow& row : ModelIdentificationTable())
        if (row.code == code)
            return &row.identity;
    return nullptr;
}

const FamilyIdentity* FamilyOf(ModelCode code)
{
    for (const FamilyIdentity& row : kFamilyIdentities)
        if (row.family == (code & ~kBandIndexMask))
            return &row;
    return nullptr;
}

void WriteRadioIdentity(Byte* image, const FamilyIdentity& family)
{
    SetEepromItem(kEepromProductCode, image, 0, 0, family.productCode);
    for (const EepromValue& row : kFirmwareIdentity)
        SetEepromItem(row.item, image, 0, 0, row.value);
    SetHardwareCode(image, static_cast<int>(family.hardwareCode));
    SetChannelSelectorType(image, family.channelSelector);
    for (const SerialNumberPart& part : kSerialNumber) {
        part.flashSet(image, part.value);
        SetEepromItem(part.eepromItem, image, 0, 0, part.value);
    }
}

bool WrittenFor(FactoryModels models, const Byte* image)
{
    const int display = GetDisplayType(image);
    return models == FactoryModels::All || display == 2 || display == 5 || display == 6;
}

void WriteFactorySetting(Byte* image, const FactoryItem& item, int value)
{
    if (item.set != nullptr)
        item.set(image, value);
    if (item.setText != nullptr)
        item.setText(image, "");
    for (const TagItemAccessorRow& text : item.texts)
        text.set(image, "");
    if (item.setEmptyCode != nullptr) {
        constexpr Byte kEmptyCode[kDtmfCodeBlockSize] = {};
        item.setEmptyCode(image, kEmptyCode);
    }
    for (int record = 0; record < item.records; ++record) {
        if (item.setEach != nullptr)
            item.setEach(image, record, value);
        if (item.field != nullptr)
            SetFlashItem(*item.field, image, item.stride, record, value);
        if (item.setTag != nullptr)
            item.setTag(image, record, "");
        if (item.eepromField != nullptr)
            SetEepromItem(*item.eepromField, image, 1, record, value);
    }
}

void WriteFactorySettings(Byte* image)
{
    for (const FactorySetting& row : kFactorySettings)
        if (WrittenFor(row.models, image))
            WriteFactorySetting(image, row.item, row.valueOf != nullptr ? row.valueOf(image) : row.value);
}

void WriteAlignedReferences(Byte* image)
{
    for (const AlignedReference& row : kAlignedReferences)
        for (int at : {FlashOffset(kFlashAlignPage, row.offset), kEepromAlignArea + row.offset,
                       FlashOffset(kFlashDefaultAlignPage, row.offset)})
            image[at] = static_cast<Byte>((image[at] & ~row.mask) | (row.value & row.mask));
}

void WritePllReference(Byte* image, const PllReference& pll)
{
    SetLocalOffset(image, pll.localOffset);
    SetFirstIfFrequency(image, pll.firstIfKhz);
    SetRefXtal(image, kRefXtalKhz);
    SetStandardRxPllRef(image, kStandardPllRef);
    SetStandardTxPllRef(image, kStandardPllRef);
    for (int i = 0; i < kPllReferenceDividerCount; ++i)
        SetFlashItem(kFlashPllReferenceDivider, image, kPllReferenceDividerStride, i, pll.dividers[i]);
}

// A factory-fresh channel: simplex on the band's lower edge (a multiple of every channel step) through the
// standard reference, narrow (the narrowband rule needs it in most bands, and no band forbids it), no tones,
// transmit on at the high and lowest power levels, a middle squelch, no signalling, scanning or other option,
// and a blank tag. Reserved bits, and the alignment values that follow the radio's own tuning, stay erased.
struct FactoryChannelField {
    const FlashItemDescriptor& item;
    int value;
};
constexpr int kNarrowBandwidth = 2; // "N"
const FactoryChannelField kFactoryChannelFields[] = {
    {kChannelWideNarrow, kNarrowBandwidth},
    {kChannelPowerSaveRx, 0},
    {kChannelPowerSaveTx, 0},
    {kChannelTxEnable, 1},
    {kChannelPowerHighNone, 0},
    {kChannelTimeOutTimer, 0},
    {kChannelPenaltyTimer, 0},
    {kChannelReleaseTimer, 0},
    {kChannelClockShiftOption, 0},
    {kChannelClockShiftRx, 0},
    {kChannelClockShiftTx, 0},
    {kChannelPowerHigh, 0}, // "H"
    {kChannelPowerLow, 3},  // "L1"
    {kChannelEncryption, 0},
    {kChannelLockOut, 0},
    {kChannelAniType, 0},
    {kChannelAniMonitor, 0},
    {kChannelTrax, 0},
    {kChannelMdc1200Ani, 0},
    {kChannelSelectableTone, 0},
    {kChannelLight, 1},        // "Normal"
    {kChannelBeepAnnounce, 1}, // "Normal"
    {kChannelAutoScan, 0},
    {kChannelScanGroup, 255}, // the current group
    {kChannelVox, 0},
    {kChannelPriorityMic, 0},
    {kChannelPreEmphasis, 1},
    {kChannelDeEmphasis, 1},
    {kChannelCompander, 0},
    {kChannelCompanderSecond, 0},
    {kChannelFlatAfRx, 0},
    {kChannelDsubAfTxSelect, 0},
    {kChannelRxHpf, 1}, // "Upper"
    {kChannelRxSpl, 0}, // "Lower", as a narrow channel has it
    {kChannelTxHpf, 1},
    {kChannelTxSpl, 0},
    {kChannelDsubAfInputLevel, 0},
    {kChannelDsubAfOutput, 0},
    {kChannelDsubAfTxSelectHigh, 0},
    {kChannelSignalingType, 0},
    {kChannelSignalingSystem, 0},
    {kChannelAnnounceEnable, 0},
    {kChannelAnnounceNumber, 0},
    {kChannelSqlLevel, 8},
    {kChannelEncodeToneType, 0},
    {kChannelDecodeToneType, 0},
    {kChannelDecodeDcsBoth, 0},
    {kChannelEncodeToneCodeLow, 0},
    {kChannelEncodeToneCodeHigh, 0},
    {kChannelDecodeToneCodeLow, 0},
    {kChannelDecodeToneCodeHigh, 0},
    {kChannelRxPllRef, kStandardPllRef},
    {kChannelTxPllRef, kStandardPllRef},
    {kChannelLtrDispatch, 0},
    {kChannelLtrInterconnect, 0},
    {kChannelLtrRxDataPolarity, 0},
    {kChannelLtrTxDataPolarity, 0},
};
constexpr double kBandUnitMHz = 0.1;

// Every record of the channel area, in use or not: which channels are in use stays as it is.
bool WriteFactoryChannels(Byte* image, const BandEdges& band)
{
    PllParameters params{};
    LoadPllParameters(params, image);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        for (const FactoryChannelField& field : kFactoryChannelFields)
            SetChannelItem(channel, field.item, image, field.value);
        SetChannelTag(image, channel, "");
        for (int rxTx : {kRx, kTx})
            if (!SetChannelFrequencyMHz(image, rxTx, channel, params, band.lower * kBandUnitMHz))
                return false;
    }
    return true;
}

bool BuildDefaultImage(const DefaultTemplateRow& model, const ModelIdentity& identity,
                       const FamilyIdentity& family, Byte* image)
{
    std::fill_n(image, kImageSize, Byte{0xFF});
    WriteModelIdentity(image, identity);
    WriteRadioIdentity(image, family);
    WriteAlignedReferences(image);
    WriteFactorySettings(image);
    SetCapacityFromFileName(image, model.fileName);

    const BandEdges& band = kBandEdges[model.code & 0x0F];
    SetMinFrequency(image, band.lower);
    SetMaxFrequency(image, band.upper);
    SetEepromLowerBandEdge(image, band.lower);
    SetEepromUpperBandEdge(image, band.upper);
    WritePllReference(image, kPllReferences[model.code & 0x0F]);
    if (!WriteFactoryChannels(image, band))
        return false;
    // The words the radio counts tones with follow the tone settings, as every OK of their windows leaves
    // them.
    DeriveTwoToneToneWords(image);
    Calc2ToneDecodeWindows(image);
    Calc5ToneDecodeWindows(image);
    std::copy(image + FlashOffset(kFlashPage0, kIdentityCopyBegin),
              image + FlashOffset(kFlashPage0, kIdentityCopyEnd), image + kIdentityCopyBegin);

    UpdateEepromAlignChecksum(image);
    UpdateFlashAlignChecksum(image);
    UpdateAdjBackupChecksum(image);
    return true;
}

// Test channels of the default alignment files: ten blocks of sixteen channels (0-159), one channel per
// alignment point. A tuning page measures one block (its first channel is a multiple of 16), so every block
// steps from the band's lower edge to its upper edge; the pages for narrow channels use blocks 1, 3, 6 and
// 9. Frequencies lie on the 12.5 kHz raster, receive and transmit alike.
constexpr int kTestChannelBlocks = 10;
constexpr bool kNarrowTestBlock[kTestChannelBlocks] = {false, true, false, true,  false,
                                                       false, true, false, false, true};
constexpr int kWideBandwidth = 0; // "W5"
constexpr double kTestChannelRasterMHz = 0.0125;

const char* const kAlignmentFolder = "Alignment Data";

bool WriteTestChannels(Byte* image, const BandEdges& band)
{
    PllParameters params{};
    LoadPllParameters(params, image);
    const double lower = band.lower * kBandUnitMHz;
    const double upper = band.upper * kBandUnitMHz;
    for (int block = 0; block < kTestChannelBlocks; ++block) {
        for (int point = 0; point < kAlignPointCount; ++point) {
            const int channel = block * kAlignPointCount + point;
            const double spread = lower + (upper - lower) * point / (kAlignPointCount - 1);
            const double mhz = std::round(spread / kTestChannelRasterMHz) * kTestChannelRasterMHz;
            SetFlashBitMsb(channel, kChannelAllocationBits, image, 0);
            SetChannelWideNarrow(kNarrowTestBlock[block] ? kNarrowBandwidth : kWideBandwidth, image, channel);
            if (!SetChannelFrequencyMHz(image, kRx, channel, params, mhz) ||
                !SetChannelFrequencyMHz(image, kTx, channel, params, mhz))
                return false;
        }
    }
    return true;
}

std::string AlignmentFileNameOf(const Byte* image)
{
    return MakeAlignmentFileName(GetFrequencyType(image), GetProductType(image), GetBandType(image));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdefaults <output folder>\n");
        return 2;
    }
    IgnoreFileSizeSignal();
    const std::string folder = std::string(argv[1]) + "/";
    auto image = std::make_unique<RadioImage>();
    // Models that share an alignment file name: the one with the most channels gives the file.
    std::map<std::string, const DefaultTemplateRow*> alignmentModels;
    for (const DefaultTemplateRow& model : DefaultTemplateTable()) {
        const ModelIdentity* identity = IdentityOf(model.code);
        const FamilyIdentity* family = FamilyOf(model.code);
        if (identity == nullptr || family == nullptr) {
            std::fprintf(stderr, "mkdefaults: no identity for model %04X\n", model.code);
            return 1;
        }
        if (!BuildDefaultImage(model, *identity, *family, image->data()) ||
            IdentifyModel(image->data()) != model.code ||
            !SaveProjectFile(folder + model.fileName, image->data())) {
            std::fprintf(stderr, "mkdefaults: cannot write %s\n", model.fileName);
            return 1;
        }
        const std::string alignmentName = AlignmentFileNameOf(image->data());
        if (alignmentName.empty()) {
            std::fprintf(stderr, "mkdefaults: no alignment file name for model %04X\n", model.code);
            return 1;
        }
        const DefaultTemplateRow*& chosen = alignmentModels[alignmentName];
        if (chosen == nullptr || chosen->channelCapacity < model.channelCapacity)
            chosen = &model;
    }

    const std::string alignmentFolder = folder + kAlignmentFolder + "/";
    std::error_code error;
    std::filesystem::create_directories(alignmentFolder, error);
    for (const auto& [name, model] : alignmentModels) {
        if (!BuildDefaultImage(*model, *IdentityOf(model->code), *FamilyOf(model->code), image->data()) ||
            !WriteTestChannels(image->data(), kBandEdges[model->code & 0x0F]) ||
            !SaveProjectFile(alignmentFolder + name, image->data())) {
            std::fprintf(stderr, "mkdefaults: cannot write %s%s\n", alignmentFolder.c_str(), name.c_str());
            return 1;
        }
    }
    return 0;
}
