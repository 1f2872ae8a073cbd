#include "app/FileConvert.h"

#include "image/FlashPage0Items.h"
#include "image/ProjectFile.h"
#include "share/LanguageText.h"

#include <algorithm>
#include <cstring>

namespace {

using enum ConvertAreaRule;

constexpr int kEepromRadioBase = 0xE0000;
constexpr int kFlashRadioBase = 0x50000;
constexpr int kConvertedFlashEnd = 0x6B000; // flash pages 0x00-0xD7

constexpr ConvertArea kEepromAreas[] = {
    {0xE0000, 64, FromDefault},   // radio information
    {0xE0040, 448, FromDefault},  // adjustment and trimming data
    {0xE0200, 32, FromDefault},   // backup area
    {0xE0220, 16, FromDefault},   // set mode data
    {0xE0230, 16, FromDefault},   // 2-Tone backup
    {0xE0240, 64, FromDefault},   // DTMF ANI record
    {0xE0280, 48, FromDefault},   // 5-Tone backup
    {0xE02B0, 256, FromDefault},  //
    {0xE03B0, 128, FromDefault},  //
    {0xE0430, 32, FromDefault},   // OPV-5 backup
    {0xE0450, 144, FromDefault},  // MDC1200 backup
    {0xE04E0, 512, ChannelData},  // group allocation
    {0xE06E0, 64, FromDefault},   //
    {0xE0720, 256, ChannelData},  // scan list allocation
    {0xE0820, 16, ChannelData},   // group scan allocation
    {0xE0830, 64, ChannelData},   // Pri-2 channel
    {0xE0870, 16, ChannelData},   // KR-TRUNK entry
    {0xE0880, 1912, FromDefault}, // group status, CB channel
    {0xE0FF8, 8, FromDefault},    //
};

constexpr ConvertArea kFlashAreas[] = {
    {0x50000, 80, FromDefault},          // page 0: radio information
    {0x50050, 96, FromDefault},          // hardware parameters
    {0x500B0, 64, FromDefault},          // PLL data
    {0x500F0, 16, FromDefault},          //
    {0x50100, 256, FromDefault},         //
    {0x50200, 80, FromDefault},          // page 1: second hardware parameters
    {0x50250, 48, FromDefault},          //
    {0x50280, 32, FromDefault},          // custom type code
    {0x502A0, 32, CommonSettings},       //
    {0x502C0, 64, CommonSettings},       // vote data
    {0x50300, 32, CommonSettings},       // general
    {0x50320, 72, CommonSettings},       //
    {0x50368, 8, ChannelData},           //
    {0x50370, 20, CommonSettings},       //
    {0x50384, 44, CommonSettings},       //
    {0x503B0, 16, CommonSettings},       // option
    {0x503C0, 32, CommonSettings},       // emergency
    {0x503E0, 32, FromDefault},          // passwords
    {0x50400, 288, SignalingSettings},   // page 2: DTMF speed dial
    {0x50520, 16, SignalingSettings},    // DTMF ANI
    {0x50530, 208, SignalingSettings},   // DTMF page
    {0x50600, 512, SignalingSettings},   // 5-Tone encode table
    {0x50800, 128, SignalingSettings},   // 2-Tone encode table
    {0x50880, 128, SignalingSettings},   // 2/5-Tone table data
    {0x50900, 256, SignalingSettings},   // 2-Tone decode table
    {0x50A00, 1024, SignalingSettings},  // 5-Tone decode table
    {0x50E00, 256, SignalingSettings},   // 2-Tone settings
    {0x50F00, 256, SignalingSettings},   // 2-Tone systems
    {0x51000, 512, SignalingSettings},   // 2-Tone decode
    {0x51200, 512, SignalingSettings},   // 2-Tone encode
    {0x51400, 512, SignalingSettings},   // 5-Tone common
    {0x51600, 1024, SignalingSettings},  // 5-Tone systems
    {0x51A00, 1024, SignalingSettings},  // 5-Tone decode codes
    {0x51E00, 1024, SignalingSettings},  // 5-Tone encode codes
    {0x52200, 2048, SignalingSettings},  // 5-Tone status codes
    {0x52A00, 1536, SignalingSettings},  // MDC1200 system, other, emergency
    {0x53000, 16384, SignalingSettings}, // MDC1200 call lists
    {0x57000, 512, FromDefault},         // sub-audio filter setting
    {0x57200, 3584, ChannelData},        // group data
    {0x58000, 1536, ChannelData},        // scan setup, group scan setup
    {0x58600, 3584, ChannelData},        // scan list data
    {0x59400, 1024, ChannelData},        // group tags
    {0x59800, 1024, ChannelData},        // scan list tags
    {0x59C00, 128, ChannelData},         // channel allocation
    {0x59C80, 128, ChannelData},         // group allocation
    {0x59D00, 256, ChannelData},         // scan list allocation
    {0x59E00, 512, FromDefault},         // adjustment data
    {0x5A000, 512, FromDefault},         // adjustment backup
    {0x5A200, 512, Kept},                // LCD tag
    {0x5A400, 3072, Kept},               // selectable tone table
    {0x5B000, 65536, ChannelRecords},    // channel records
};

// Each area ends where the next begins, and the last one at the end of its memory: no byte is copied twice
// and none is forgotten.
template <std::size_t N> constexpr bool AreasTile(const ConvertArea (&areas)[N], int begin, int end)
{
    int next = begin;
    for (const ConvertArea& area : areas) {
        if (area.radioAddress != next || area.length <= 0)
            return false;
        next += area.length;
    }
    return next == end;
}
static_assert(AreasTile(kEepromAreas, kEepromRadioBase, kEepromRadioBase + kEepromSize));
static_assert(AreasTile(kFlashAreas, kFlashRadioBase, kConvertedFlashEnd));

constexpr int kBandTypeShift = 5;
constexpr int kBandTypeBits = 0x07;
constexpr int kFrequencyTypeBits = 0x1F;
constexpr int kSelectorTypeShift = 4;
constexpr int kSelectorTypeBits = 0x0F;
constexpr int kFileConvertDisplayTypeBits = 0x0F;

constexpr int kChannelsPerMaxCh = 8;

// The image offset of the radio address range, or -1 when the range does not lie inside one memory.
int ImageOffsetOf(int radioAddress, int length)
{
    if (length < 0)
        return -1;
    const auto inside = [&](int base, int size) {
        return radioAddress >= base && radioAddress - base <= size - length;
    };
    if (inside(kEepromRadioBase, kEepromSize))
        return radioAddress - kEepromRadioBase;
    if (inside(kFlashRadioBase, kImageSize - kFlashBase))
        return kFlashBase + (radioAddress - kFlashRadioBase);
    return -1;
}

} // namespace

std::span<const ConvertArea> ConvertEepromAreas()
{
    return kEepromAreas;
}

std::span<const ConvertArea> ConvertFlashAreas()
{
    return kFlashAreas;
}

bool TakesFromDefault(ConvertAreaRule rule, const ConvertKeepChoice& choice)
{
    switch (rule) {
    case FromDefault:
        return true;
    case Kept:
        return false;
    case CommonSettings:
        return !choice.commonSettings;
    case SignalingSettings:
        return !choice.signalingSettings;
    case ChannelData:
        // Groups and scan lists name channels; once the channels come from the default file, so must they.
        return !choice.channelData || choice.bandChanged;
    case ChannelRecords:
        return choice.bandChanged;
    }
    return true;
}

bool CopyRadioArea(int length, int radioAddress, RadioImagePair images)
{
    const int offset = ImageOffsetOf(radioAddress, length);
    if (offset < 0)
        return false;
    std::memcpy(images.destination + offset, images.source + offset, static_cast<std::size_t>(length));
    return true;
}

void CopyConvertAreas(Byte* image, const Byte* defaults, const ConvertKeepChoice& choice)
{
    for (const std::span<const ConvertArea> areas : {ConvertEepromAreas(), ConvertFlashAreas()})
        for (const ConvertArea& area : areas)
            if (TakesFromDefault(area.rule, choice))
                CopyRadioArea(area.length, area.radioAddress, {image, defaults});
}

bool LoadDefaultForModel(const Byte* image, Byte* buffer)
{
    const std::string path = DefaultFilePathFor(image);
    return !path.empty() && LoadProjectFile(path, buffer) == 1;
}

ConvertModelValues ReadConvertModelValues(const Byte* image)
{
    return {
        .band = (GetBandType(image) << kBandTypeShift) + GetFrequencyType(image),
        .productType = GetProductType(image),
        .maxChannel = GetMaxChannel(image),
        .lcdType = (GetChannelSelectorType(image) << kSelectorTypeShift) + GetDisplayType(image),
        .keyType = GetKeypadType(image),
    };
}

void ApplyModelSelection(Byte* image, const ConvertModelSelection& selection)
{
    if (selection.band) {
        SetBandType(image, (*selection.band >> kBandTypeShift) & kBandTypeBits);
        SetFrequencyType(image, *selection.band & kFrequencyTypeBits);
    }
    if (selection.productType)
        SetProductType(image, *selection.productType);
    if (selection.maxChannel)
        SetMaxChannel(image, *selection.maxChannel);
    if (selection.lcdType) {
        SetChannelSelectorType(image, (*selection.lcdType >> kSelectorTypeShift) & kSelectorTypeBits);
        SetDisplayType(image, *selection.lcdType & kFileConvertDisplayTypeBits);
    }
    if (selection.keyType)
        SetKeypadType(image, *selection.keyType);
}

ConversionKind ConversionKindOf(const Byte* before, const ConvertModelSelection& selection)
{
    const ConvertModelValues old = ReadConvertModelValues(before);
    const bool bandChanged = selection.band && *selection.band != old.band;
    const bool productChanged = selection.productType && *selection.productType != old.productType;
    return static_cast<ConversionKind>(kConvertSameBandAndProduct + (bandChanged ? 2 : 0) +
                                       (productChanged ? 1 : 0));
}

bool IsBandChanged(ConversionKind kind)
{
    return kind == kConvertBandChanged || kind == kConvertBandAndProductChanged;
}

std::vector<ST_DISPDATA> ConvertMaxChTexts()
{
    // The number is formatted alone: a language's word is joined to it, never used as a format.
    const std::string word = TranslateFixedText("CH");
    std::vector<ST_DISPDATA> rows;
    rows.reserve(kConvertMaxChRows + 1);
    for (int value = 1; value <= kConvertMaxChRows; ++value)
        rows.push_back({value, std::to_string(value * kChannelsPerMaxCh) + " " + word, ""});
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

int ClampConvertMaxCh(int maxChannel)
{
    return std::clamp(maxChannel, 1, kConvertMaxChRows);
}
