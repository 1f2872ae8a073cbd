/*
 * Works out which radio an image holds by matching six fields against a fixed table, and answers
 * the model, variant and firmware questions that build on those fields. Nothing read from the
 * image is cached, so an answer follows the image as it is edited. The AUS variant test and the
 * firmware version comparison also leave a note in the FirmwareAsked of the innermost
 * ScopedFirmwareAsked on the same thread, if there is one. The functions ending in Words put
 * conditions into text and must change together with the tests they describe.
 */
#include "image/ModelIdentification.h"

#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "image/FirmwareAsked.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"

#include <algorithm>

namespace {

// {code, {product, sub-type, band type, frequency type, keypad, display}}
constexpr ModelIdentificationRow kModels[] = {
    {0x0000, {2, 0, 3, 2, 0, 0}},  {0x0001, {2, 0, 4, 0, 0, 0}},  {0x0002, {2, 0, 4, 3, 0, 0}},
    {0x0003, {2, 0, 4, 8, 0, 0}},  {0x0004, {2, 0, 4, 10, 0, 0}}, {0x0010, {2, 0, 3, 2, 1, 2}},
    {0x0011, {2, 0, 4, 0, 1, 2}},  {0x0012, {2, 0, 4, 3, 1, 2}},  {0x0013, {2, 0, 4, 8, 1, 2}},
    {0x0014, {2, 0, 4, 10, 1, 2}}, {0x0020, {2, 0, 3, 2, 2, 2}},  {0x0021, {2, 0, 4, 0, 2, 2}},
    {0x0022, {2, 0, 4, 3, 2, 2}},  {0x0023, {2, 0, 4, 8, 2, 2}},  {0x0024, {2, 0, 4, 10, 2, 2}},
    {0x1000, {0, 0, 3, 2, 3, 3}},  {0x1001, {0, 0, 4, 0, 3, 3}},  {0x1002, {0, 0, 4, 3, 3, 3}},
    {0x1004, {0, 0, 4, 10, 3, 3}}, {0x1100, {0, 0, 3, 2, 3, 2}},  {0x1101, {0, 0, 4, 0, 3, 2}},
    {0x1102, {0, 0, 4, 3, 3, 2}},  {0x1104, {0, 0, 4, 10, 3, 2}},
};

constexpr int kLedDisplay = 3;
constexpr int kBandTypeUhf = 4;
// The value the table gives the ud rows, whose codes end in 2.
constexpr int kFrequencyTypeUd = 3;
constexpr int kMobileVariantKind5 = 5;

// Unpacks two decimal digits stored one per nibble: 0x10 gives 1 * 10 + 0 = 10, not 16.
int Bcd(int byte)
{
    return (byte >> 4) * 10 + (byte & 0x0F);
}

} // namespace

std::span<const ModelIdentificationRow> ModelIdentificationTable()
{
    return kModels;
}

// The values are placed by position, so they must stay in the field order of ModelIdentity; all
// are ints, and a swap would still compile.
ModelIdentity ReadModelIdentity(const Byte* image)
{
    return {GetProductType(image), GetFlashItem(0, kFlashModelSubType, image, 0),
            GetBandType(image),    GetFrequencyType(image),
            GetKeypadType(image),  GetDisplayType(image)};
}

// Does not check that the six values form a row of the table; for any other mix IdentifyModel then
// gives kUnknownModel.
void WriteModelIdentity(Byte* image, const ModelIdentity& identity)
{
    SetProductType(image, identity.productType);
    SetFlashItem(kFlashModelSubType, image, 0, 0, identity.subType);
    SetBandType(image, identity.bandType);
    SetFrequencyType(image, identity.frequencyType);
    SetKeypadType(image, identity.keypadType);
    SetDisplayType(image, identity.displayType);
}

// There is no nearest match: {0, 0, 4, 3, 3, 2} gives 0x1102, but the same fields with sub-type 1
// give kUnknownModel.
ModelCode IdentifyModel(const Byte* image)
{
    const ModelIdentity identity = ReadModelIdentity(image);
    const auto* row = std::find_if(std::begin(kModels), std::end(kModels),
                                   [&](const ModelIdentificationRow& r) { return r.identity == identity; });
    return row == std::end(kModels) ? kUnknownModel : row->code;
}

int GetRadioType(const Byte* image)
{
    if (GetProductType(image) != kProductMobile) {
        const int keypad = GetKeypadType(image);
        // Keypads outside 0 to 2 must not pass through, because 3 and 4 are the mobile radio
        // types: keypad 3 would read as an LED mobile.
        return keypad >= kRadioTypeKr611 && keypad <= kRadioTypeKr619 ? keypad : kRadioTypeKr611;
    }
    return GetDisplayType(image) == kLcdMobileDisplay ? kRadioTypeLcdMobile : kRadioTypeLedMobile;
}

bool IsPortable(const Byte* image)
{
    return GetProductType(image) == kProductPortable;
}

bool HasNoLcd(const Byte* image)
{
    const int display = GetDisplayType(image);
    return display != 2 && display != 5 && display != 6;
}

std::string WithDisplayWords()
{
    return "on a radio with a display (Display Type 13seg, Dot or Fulldot)";
}

bool IsAusFirmware(const Byte* image)
{
    // Noted before the read, so the question is recorded whatever the answer.
    NoteFirmwareVariantAsked();
    return GetEepromItem(kEepromFirmwareVariant, 0, image, 0) == kFirmwareAus;
}

std::string AusFirmwareWords()
{
    return "with the AUS firmware variant";
}

bool IsHw093LedMobile(const Byte* image)
{
    // Unsigned, so the shift brings in zeros. Only the top 16 bits count: 0x10931000 >> 16 is
    // 0x1093.
    const auto hardware = static_cast<unsigned>(GetHardwareCode(image));
    return (hardware >> 16) == 0x1093 && GetProductType(image) == kProductMobile &&
           GetFlashItem(0, kFlashModelSubType, image, 0) == 0 && GetDisplayType(image) == kLedDisplay;
}

bool IsAusUdMobileKind5(const Byte* image)
{
    // The firmware test stands first so that a radio of another kind cannot make && skip its note.
    return IsAusFirmware(image) && GetProductType(image) == kProductMobile &&
           GetBandType(image) == kBandTypeUhf && GetFrequencyType(image) == kFrequencyTypeUd &&
           GetFlashItem(0, kFlashKeypadHighNibble, image, 0) == kMobileVariantKind5;
}

std::string AusUdMobileKind5Words()
{
    return "on a UHF UD mobile of variant " + std::to_string(kMobileVariantKind5) + " " + AusFirmwareWords();
}

int CompareFirmwareVersion(const Byte* image, int a, int b, int c)
{
    NoteFirmwareVersionAsked(a, b, c);
    const int major = Bcd(GetEepromItem(kEepromFirmwareMajor, 0, image, 0));
    // The wanted major is fixed at 1, so any other settles the matter before the remaining parts
    // are read: major 2 gives 1, major 0 gives -1.
    if (major != 1)
        return major - 1;
    const int parts[] = {Bcd(GetEepromItem(kEepromFirmwareSecond, 0, image, 0)),
                         Bcd(GetEepromItem(kEepromFirmwareThird, 0, image, 0)),
                         Bcd(GetEepromItem(kEepromFirmwareFourth, 0, image, 0))};
    const int wanted[] = {a, b, c};
    for (int i = 0; i < 2; ++i)
        if (parts[i] != wanted[i])
            return parts[i] - wanted[i];
    return parts[2] - wanted[2];
}

namespace {

// One-group mode exists from firmware 1.10.0.0 on.
constexpr int kOneGroupModeFirmware[] = {10, 0, 0};

} // namespace

bool IsOneGroupMode(const Byte* image)
{
    const auto [a, b, c] = kOneGroupModeFirmware;
    // The version is compared first, so it is noted even when the mode is off.
    return CompareFirmwareVersion(image, a, b, c) >= 0 && GetOneGroupMode(image) == 1;
}

std::string OneGroupModeWords()
{
    const auto [a, b, c] = kOneGroupModeFirmware;
    return "1 Group Mode (Front Panel) is on, with firmware 1." + std::to_string(a) + "." +
           std::to_string(b) + "." + std::to_string(c) + " or later";
}

bool IsLtrAvailable(const Byte* image)
{
    // The access level is global, so the answer for one image can change when the level does.
    return g_accessLevel == kAccessManufacture ||
           GetEepromItem(kEepromFirmwareVariant, 0, image, 0) == kFirmwareLtr;
}

std::string LtrAvailableWords()
{
    return "in Manufacture Mode, or with the LTR firmware";
}

namespace {

// Null while nothing is recording on this thread.
thread_local FirmwareAsked* t_firmwareAsked = nullptr;

} // namespace

// Scopes nest: the previous target waits in outer_ and gets no notes until this scope ends. Only a
// pointer is kept, so the target must outlive the scope.
ScopedFirmwareAsked::ScopedFirmwareAsked(FirmwareAsked& into) : outer_(t_firmwareAsked)
{
    t_firmwareAsked = &into;
}

ScopedFirmwareAsked::~ScopedFirmwareAsked()
{
    t_firmwareAsked = outer_;
}

void NoteFirmwareVersionAsked(int a, int b, int c)
{
    if (t_firmwareAsked != nullptr)
        t_firmwareAsked->versions.insert({a, b, c});
}

void NoteFirmwareVariantAsked()
{
    if (t_firmwareAsked != nullptr)
        t_firmwareAsked->variant = true;
}
