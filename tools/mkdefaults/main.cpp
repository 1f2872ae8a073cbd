// Writes one default file per model into the given folder: an erased image (0xFF) carrying the model's
// identity, capacity and band edges on flash page 0 and in its EEPROM copy, with every checksum correct.
#include "image/AlignmentChecksums.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"

#include <algorithm>
#include <cstdio>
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

// PLL reference data of each band variant (same index). The reference oscillator is 16.384 MHz for every
// band: one 2^-18 step of its fractional-N divider is then 62.5 Hz / divider, so every multiple of 62.5 Hz
// (every channel step, and every first IF in whole kHz) is an exact PLL word whichever reference divider a
// channel selects, the fixed divider 1 of indexes 8-15 included. The eight dividers spread the comparison
// frequency from 8.192 MHz down to about 64 kHz; even the smallest keeps N far below its 15-bit limit
// (565 MHz / 64 kHz < 9,000). VHF mixes with the oscillator above the channel, UHF below, except the
// 420-450 MHz variant, which uses a lower IF with the oscillator above.
struct PllReference {
    int localOffset; // 1: receive oscillator above the channel frequency
    int firstIfKhz;
    int referenceKhz;
    int dividers[kPllReferenceDividerCount];
};
constexpr PllReference kPllReferences[] = {
    {1, 45100, 16384, {2, 4, 8, 16, 32, 64, 128, 255}}, // vc
    {0, 45100, 16384, {2, 4, 8, 16, 32, 64, 128, 255}}, // ua
    {0, 45100, 16384, {2, 4, 8, 16, 32, 64, 128, 255}}, // ud
    {1, 21700, 16384, {2, 4, 8, 16, 32, 64, 128, 255}}, // ui
    {0, 45100, 16384, {2, 4, 8, 16, 32, 64, 128, 255}}, // uk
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

void WritePllReference(Byte* image, const PllReference& pll)
{
    SetLocalOffset(image, pll.localOffset);
    SetFirstIfFrequency(image, pll.firstIfKhz);
    SetRefXtal(image, pll.referenceKhz);
    for (int i = 0; i < kPllReferenceDividerCount; ++i)
        SetFlashItem(kFlashPllReferenceDivider, image, kPllReferenceDividerStride, i, pll.dividers[i]);
}

void BuildDefaultImage(const DefaultTemplateRow& model, const ModelIdentity& identity, Byte* image)
{
    std::fill_n(image, kImageSize, Byte{0xFF});
    WriteModelIdentity(image, identity);
    SetCapacityFromFileName(image, model.fileName);

    const BandEdges& band = kBandEdges[model.code & 0x0F];
    SetMinFrequency(image, band.lower);
    SetMaxFrequency(image, band.upper);
    SetEepromLowerBandEdge(image, band.lower);
    SetEepromUpperBandEdge(image, band.upper);
    WritePllReference(image, kPllReferences[model.code & 0x0F]);
    std::copy(image + FlashOffset(kFlashPage0, kIdentityCopyBegin),
              image + FlashOffset(kFlashPage0, kIdentityCopyEnd), image + kIdentityCopyBegin);

    UpdateEepromAlignChecksum(image);
    UpdateFlashAlignChecksum(image);
    UpdateAdjBackupChecksum(image);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkdefaults <output folder>\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    auto image = std::make_unique<RadioImage>();
    for (const DefaultTemplateRow& model : DefaultTemplateTable()) {
        const ModelIdentity* identity = IdentityOf(model.code);
        if (identity == nullptr) {
            std::fprintf(stderr, "mkdefaults: no identity for model %04X\n", model.code);
            return 1;
        }
        BuildDefaultImage(model, *identity, image->data());
        if (IdentifyModel(image->data()) != model.code ||
            !SaveProjectFile(folder + model.fileName, image->data())) {
            std::fprintf(stderr, "mkdefaults: cannot write %s\n", model.fileName);
            return 1;
        }
    }
    return 0;
}
