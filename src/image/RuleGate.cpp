/*
 * Evaluates the firmware tests that page rules ask of the image, and builds the gates, choice
 * variants and English conditions that describe those rules to the help. The same FirmwareVersion
 * values drive both the comparison and the wording, so changing a constant changes both together.
 * Longer phrases are assembled from shorter ones, down to the option texts joined by ChoiceWords.
 * No state is kept here: results are returned or appended to the caller's vector.
 */
#include "image/RuleGate.h"

#include "image/FlashPage0Items.h"
#include "image/ModelIdentification.h"
#include "image/SignalOptionTables.h"

std::vector<ST_DISPDATA> ChoiceRowsOf(const ST_DISPDATA* options)
{
    return {options, options + CountOptionRows(options)};
}

void AddGates(std::vector<RuleGate>& gates, std::initializer_list<int> controlIds, GateKind kind,
              const std::string& condition)
{
    for (int controlId : controlIds)
        gates.push_back({controlId, kind, condition});
}

bool IsFirmwareAtLeast(const Byte* image, FirmwareVersion version)
{
    // An equal version passes, which is what "or later" promises in FirmwareWords.
    return CompareFirmwareVersion(image, version.a, version.b, version.c) >= 0;
}

// The ProductFirmware overload of IsFirmwareAtLeast cannot replace this test, because it passes
// every other product while this one must refuse them.
bool HasExtendedAlertBeeps(const Byte* image)
{
    const int product = GetProductType(image);
    return (product == kProductPortable && IsFirmwareAtLeast(image, kExtendedAlertBeepsFrom.portable)) ||
           (product == kProductMobile && IsFirmwareAtLeast(image, kExtendedAlertBeepsFrom.mobile));
}

namespace {

std::string VersionText(FirmwareVersion version)
{
    return "1." + std::to_string(version.a) + "." + std::to_string(version.b) + "." +
           std::to_string(version.c);
}

} // namespace

std::string FirmwareWords(FirmwareVersion version)
{
    return "with firmware " + VersionText(version) + " or later";
}

// For a rule that excludes the named version itself, unlike FirmwareWords, which includes it.
std::string FirmwareLaterWords(FirmwareVersion version)
{
    return "with firmware later than " + VersionText(version);
}

bool IsFirmwareAtLeast(const Byte* image, ProductFirmware versions)
{
    switch (GetProductType(image)) {
    case kProductPortable:
        return IsFirmwareAtLeast(image, versions.portable);
    case kProductMobile:
        return IsFirmwareAtLeast(image, versions.mobile);
    default:
        return true;
    }
}

std::string FirmwareWords(ProductFirmware versions)
{
    return "with firmware " + VersionText(versions.portable) + " or later on a portable radio, " +
           VersionText(versions.mobile) + " or later on a mobile one";
}

std::string ChoiceWords(const ST_DISPDATA* options, std::span<const int> values)
{
    std::string words;
    // The separator goes before each text but the first, and " or " only before the last: two
    // values give "A or B", three give "A, B or C", none an empty string.
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (index > 0)
            words += index + 1 == values.size() ? " or " : ", ";
        words += GetOptionText(options, values[index]);
    }
    return words;
}

std::string ChoiceWords(const ST_DISPDATA* options, std::initializer_list<int> values)
{
    return ChoiceWords(options, std::span<const int>(values.begin(), values.size()));
}

std::string WhileFieldWords(const std::string& field, const ST_DISPDATA* options,
                            std::initializer_list<int> values)
{
    return "while " + field + " is " + ChoiceWords(options, values);
}

std::string WhileFieldIsNotWords(const std::string& field, const ST_DISPDATA* options, int value)
{
    return "while " + field + " is not " + GetOptionText(options, value);
}

void AddDecodeLedColorVariants(std::vector<ChoiceVariant>& variants, int controlId,
                               const std::string& modeField, int noColourMode, const ST_DISPDATA& noneRow,
                               const ST_DISPDATA* colours, const ST_DISPDATA* modes)
{
    constexpr int kLedOff = 0;
    if (modes == nullptr)
        modes = DecodeLedModeOptions;
    // Collected from the mode table itself, so a mode row added there joins the colour condition
    // without a change here.
    std::vector<int> colouredModes;
    for (const ST_DISPDATA& mode : ChoiceRowsOf(modes))
        if (mode.value != kLedOff && mode.value != noColourMode)
            colouredModes.push_back(mode.value);
    variants.push_back({controlId, WhileFieldWords(modeField, modes, {kLedOff, noColourMode}), {noneRow}});
    variants.push_back({controlId, "while " + modeField + " is " + ChoiceWords(modes, colouredModes),
                        ChoiceRowsOf(colours)});
}
