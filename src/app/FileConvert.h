#pragma once
// Converting a project to another radio model: the new model's values written into the image, and the
// image rebuilt from the new model's default file, area by area, keeping from the old data the groups of
// settings the user chose to keep. Window-free, so the areas and their rules are checked without a dialog.

#include "image/OptionTable.h"
#include "image/RadioImage.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// Where an area of the converted image comes from.
enum class ConvertAreaRule {
    FromDefault,       // always the new model's default file: calibration, identity, hardware
    Kept,              // always the old data
    CommonSettings,    // the default file unless "Common Settings" is kept
    SignalingSettings, // the default file unless "Signaling Settings" is kept
    ChannelData,       // the default file unless "CH & Group & Scan List" is kept and the band is the same
    ChannelRecords,    // the default file only when the band changed: frequencies do not cross bands
};

// An area in radio addresses (EEPROM byte n is 0xE0000 + n, flash image byte 0x1000 + k is 0x50000 + k).
struct ConvertArea {
    int radioAddress;
    int length;
    ConvertAreaRule rule;
};

// The areas in the order they are copied; together they cover the EEPROM part and flash pages 0x00-0xD7.
// Everything after them (the image from 0x1C000 on) is always kept.
std::span<const ConvertArea> ConvertEepromAreas();
std::span<const ConvertArea> ConvertFlashAreas();

// The user's choice of what to keep, and whether the band changes.
struct ConvertKeepChoice {
    bool commonSettings = false;
    bool signalingSettings = false;
    bool channelData = false;
    bool bandChanged = false;
};

// True when the area is taken from the default file under the choice.
bool TakesFromDefault(ConvertAreaRule rule, const ConvertKeepChoice& choice);

struct RadioImagePair {
    Byte* destination;
    const Byte* source;
};

// Copies `length` bytes at the radio address from the source image to the destination image. False, and
// nothing copied, when the bytes do not lie inside one of the image's two memories.
bool CopyRadioArea(int length, int radioAddress, RadioImagePair images);

// Copies every area that the choice takes from the default file from `defaults` into the image: the EEPROM
// areas first, then the flash areas.
void CopyConvertAreas(Byte* image, const Byte* defaults, const ConvertKeepChoice& choice);

// Loads the default file of the model the image identifies into the buffer; false when the model has no
// default file or it cannot be read completely.
bool LoadDefaultForModel(const Byte* image, Byte* buffer);

// The five values that make a model, as the conversion names them.
struct ConvertModelValues {
    int band; // band type x 32 + frequency type
    int productType;
    int maxChannel; // units of 8 channels
    int lcdType;    // channel selector type x 16 + display type
    int keyType;    // keypad type
};
ConvertModelValues ReadConvertModelValues(const Byte* image);

// The values chosen for the new model; a value not chosen is left as the image has it.
struct ConvertModelSelection {
    std::optional<int> band = std::nullopt;
    std::optional<int> productType = std::nullopt;
    std::optional<int> maxChannel = std::nullopt;
    std::optional<int> lcdType = std::nullopt;
    std::optional<int> keyType = std::nullopt;
};
void ApplyModelSelection(Byte* image, const ConvertModelSelection& selection);

// How far the chosen model differs from the image's, by value: 1 neither band nor product type, 2 product
// type only, 3 band only, 4 both.
enum ConversionKind : int {
    kConvertSameBandAndProduct = 1,
    kConvertProductChanged = 2,
    kConvertBandChanged = 3,
    kConvertBandAndProductChanged = 4,
};
ConversionKind ConversionKindOf(const Byte* before, const ConvertModelSelection& selection);
bool IsBandChanged(ConversionKind kind);

// Capacity names for every Max CH value 1-80 ("8 CH" to "640 CH"), in the loaded language, ended by -1.
constexpr int kConvertMaxChRows = 80;
std::vector<ST_DISPDATA> ConvertMaxChTexts();
// The value clamped to the capacities an image can have, so that any byte names a row of the table.
int ClampConvertMaxCh(int maxChannel);
