#pragma once
// What radio an image belongs to: the model code (family plus band variant), the radio type that selects
// restriction rows, firmware version comparison and the small model tests that pages switch on.

#include "image/RadioImage.h"

#include <span>
#include <string>

// Model family + band index (0 vc, 1 ua, 2 ud, 3 ui, 4 uk).
using ModelCode = int;
constexpr ModelCode kUnknownModel = 0xFFFF;

enum RadioType : int {
    kRadioTypeKr611 = 0,
    kRadioTypeKr614 = 1,
    kRadioTypeKr619 = 2,
    kRadioTypeLedMobile = 3, // KR-6100
    kRadioTypeLcdMobile = 4, // KR-6200
};

// The display type that makes a mobile kRadioTypeLcdMobile; a portable's radio type is its keypad type
// (kRadioTypeKr611 for any keypad past kRadioTypeKr619).
constexpr int kLcdMobileDisplay = 2;

enum ProductType : int { kProductMobile = 0, kProductPortable = 2 };
enum FirmwareVariant : int { kFirmwareStandard = 0, kFirmwareLtr = 1, kFirmwareAus = 2 };

// The six flash page 0 items that together identify a model.
struct ModelIdentity {
    int productType;
    int subType;
    int bandType;
    int frequencyType;
    int keypadType;
    int displayType;
    friend bool operator==(const ModelIdentity&, const ModelIdentity&) = default;
};

struct ModelIdentificationRow {
    ModelCode code;
    ModelIdentity identity;
};

// The 23 known models, in look-up order.
std::span<const ModelIdentificationRow> ModelIdentificationTable();

ModelIdentity ReadModelIdentity(const Byte* image);
void WriteModelIdentity(Byte* image, const ModelIdentity& identity);

ModelCode IdentifyModel(const Byte* image);
int GetRadioType(const Byte* image);

bool IsPortable(const Byte* image);
bool HasNoLcd(const Byte* image);
// What a radio with a display is, in the words the help gives the rules that test HasNoLcd.
std::string WithDisplayWords();
// The radio runs the AUS firmware variant; the same condition in words.
bool IsAusFirmware(const Byte* image);
std::string AusFirmwareWords();
bool IsHw093LedMobile(const Byte* image);
bool IsAusUdMobileKind5(const Byte* image);
// The radio IsAusUdMobileKind5 asks for, in words ("on a UHF UD mobile ...").
std::string AusUdMobileKind5Words();

// Compares the radio's firmware version with 1.a.b.c: negative when older, 0 when equal, positive when newer.
int CompareFirmwareVersion(const Byte* image, int a, int b, int c);
// The radio's firmware is 1.a.b.c or newer.
inline bool IsFirmwareAtLeast(const Byte* image, int a, int b, int c)
{
    return CompareFirmwareVersion(image, a, b, c) >= 0;
}

bool IsOneGroupMode(const Byte* image);
// What IsOneGroupMode tests, in words: "1 Group Mode is on ...".
std::string OneGroupModeWords();
// The LTR pages are offered in Manufacture Mode or with the LTR firmware variant; the same in words.
bool IsLtrAvailable(const Byte* image);
std::string LtrAvailableWords();
