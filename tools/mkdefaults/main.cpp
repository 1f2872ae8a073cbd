// Writes one default file per model into the given folder: an erased image (0xFF) carrying the model's
// identity as the radio reports it (product code, firmware version and variant, hardware code, serial
// number), its capacity, band edges and PLL references, the factory settings below and factory-fresh channel
// records, with every checksum correct. Into its "Alignment Data" subfolder it writes the default alignment
// files: one per name that MakeAlignmentFileName gives for these models, the model's default image with the
// test channels below.
#include "channel/ChannelAlignment.h"
#include "channel/PllFrequency.h"
#include "core/FileSafety.h"
#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "serial/AlignmentOperations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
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
// product on the main information pane (0x1093 mobile, 0x1094 portable).
struct FamilyIdentity {
    ModelCode family;
    int productCode;
    std::uint32_t hardwareCode;
};
constexpr int kMobileProductCode = 25;
constexpr int kPortableProductCode = 26;
constexpr FamilyIdentity kFamilyIdentities[] = {
    {0x0000, kPortableProductCode, 0x10940000}, // KR-611
    {0x0010, kPortableProductCode, 0x10940000}, // KR-614
    {0x0020, kPortableProductCode, 0x10940000}, // KR-619
    {0x1000, kMobileProductCode, 0x10930000},   // KR-6100
    {0x1100, kMobileProductCode, 0x10930000},   // KR-6200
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

// Factory settings that pages, rules or the radio read and for which the erased value would mean something
// nobody chose.
struct FactorySetting {
    ItemSetter set;
    int value;
};
constexpr FactorySetting kFactorySettings[] = {
    {SetChannelStep, 0},               // CH Step: no channel step forbidden
    {SetRemoteControlHead, 0},         // no remote control head
    {SetOptionBoard, 0},               // no option board fitted
    {SetProgrammingPasswordEnable, 1}, // "Disable"
    {SetPowerOnPasswordEnable, 1},     // "Disable"
    // Power saving: lighting on, dimmer at its middle step, no automatic power off, battery saving on at 1:1
    // with 100 ms on time, and the low-battery alerts on every 2 seconds.
    {SetEeprom224Bit0, 0},
    {SetEeprom225Bits4To5, 2},
    {SetRxLcdKeyLighting, 0},
    {SetAutoPowerOff, 0},
    {SetSystemSave, 0},
    {SetRxSaveMode, 1},
    {SetRxSaveOnTime, 4},
    {SetLowBatteryAlert, 0},
    {SetTxLowBatteryAlert, 0},
    {SetLowBatteryAlertInterval, 1},
    // LTR common settings: no data system or group, PTT interlock off, one data frame, four retries.
    {SetDataSystem, 255},
    {SetDataGroup, 255},
    {SetPttInterlock, 0},
    {SetDataFrame, 0},
    {SetRetryCounter, 0},
    {SetOneGroupMode, 0}, // the groups are the user's: 1 Group Mode is chosen on the front panel page
};
struct FactoryDirectSetting {
    FlashItemDescriptor item;
    int value;
};
constexpr FactoryDirectSetting kFactoryDirectSettings[] = {
    {kFlashNarrowbandRuleSwitch, 0},   // nonzero would turn the narrowband rule off
    {kFlashProgrammedDate, 0x000000},  // never programmed
    {kFlashProgrammedVersionMajor, 0}, // by no program version
    {kFlashProgrammedVersionMinor, 0},
    {kFlashLcdKeyBacklightSwitch, 1}, // the display and every key light up ("All Key ON") ...
    {kFlashLcdKeyBacklightTime, 5},   // ... for 5 seconds
};
constexpr int kFactoryPasswordDigit = 0; // programming password 000000, while it is disabled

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
    for (const SerialNumberPart& part : kSerialNumber) {
        part.flashSet(image, part.value);
        SetEepromItem(part.eepromItem, image, 0, 0, part.value);
    }
}

void WriteFactorySettings(Byte* image)
{
    for (const FactorySetting& row : kFactorySettings)
        row.set(image, row.value);
    for (const FactoryDirectSetting& row : kFactoryDirectSettings)
        SetFlashItem(row.item, image, 0, 0, row.value);
    for (const FlashItemDescriptor& digit : kFlashProgrammingPasswordDigits)
        SetFlashItem(digit, image, 0, 0, kFactoryPasswordDigit);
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
constexpr bool kNarrowTestBlock[kTestChannelBlocks] = {false, true,  false, true,  false,
                                                       false, true,  false, false, true};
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
