/*
 * Decides from an image's group mode, product type, firmware version and option unit which values
 * of a channel field are offered. The predicates that take an image and a value fit OfferedRows,
 * which filters an option table through one of them. The variant and wording functions state
 * conditions as text without reading an image, so a changed condition must be changed in its words
 * too.
 */
#include "channel/ChannelChoiceRules.h"

#include "channel/ChannelDATA.h"
#include "image/EepromItems.h"
#include "image/FlashPage0Items.h"
#include "image/FlashPage1Items.h"
#include "image/ModelIdentification.h"

namespace {

constexpr FirmwareVersion kChannelAnnounceFrom{10, 0, 0};

// Option units whose radios carry signalling type 7 ("Option").
constexpr int kOptionUnitsWithSignaling[] = {133, 134, 135};

} // namespace

bool IsAutoScanOffered(const Byte* image, int value)
{
    if (value == kAutoScanSingleGroup)
        return !IsOneGroupMode(image);
    if (value == kAutoScanGroupScan)
        return ScanGroupCountOf(image) > 1;
    // A value without a rule of its own stays offered, so a new option appears unless a case here
    // removes it.
    return true;
}

namespace {

constexpr const char* kMaxGroupField = "Max Group (Hardware)";
constexpr int kFirstScanGroup = 0;

std::vector<ST_DISPDATA> RowsOfValue(const ST_DISPDATA* options, int value)
{
    // Keeps just the rows a variant names as dropped; the result is empty when the options do not
    // hold the value.
    std::vector<ST_DISPDATA> rows = ChoiceRowsOf(options);
    std::erase_if(rows, [value](const ST_DISPDATA& row) { return row.value != value; });
    return rows;
}

} // namespace

void AddAutoScanVariants(std::vector<ChoiceVariant>& variants, int controlId, const ST_DISPDATA* options)
{
    variants.push_back({controlId, "where " + OneGroupModeWords(), RowsOfValue(options, kAutoScanSingleGroup),
                        ChoiceEffect::Drops});
    variants.push_back({controlId, std::string("with fewer than two groups (") + kMaxGroupField + ")",
                        RowsOfValue(options, kAutoScanGroupScan), ChoiceEffect::Drops});
}

void AddScanGroupVariant(std::vector<ChoiceVariant>& variants, int controlId, const ST_DISPDATA* options)
{
    // No rows are listed because the limit varies with the radio; the sentence alone carries it.
    variants.push_back({controlId,
                        "only " + GetOptionText(options, kCurrentScanGroup) + " (the current group) and " +
                            "the groups " + GetOptionText(options, kFirstScanGroup) + " to the radio's " +
                            kMaxGroupField,
                        {},
                        ChoiceEffect::Note});
}

bool IsLockOutOffered(const Byte* image, int value)
{
    if (value != kLockOutInverted)
        return true;
    switch (GetProductType(image)) {
    case kProductPortable:
        // The named version itself counts: a comparison result of 0, at exactly 13.4.0, already
        // offers the value.
        return CompareFirmwareVersion(image, 13, 4, 0) >= 0;
    case kProductMobile:
        return CompareFirmwareVersion(image, 14, 4, 0) >= 0;
    default:
        return true;
    }
}

bool IsSignalingTypeOffered(const Byte* image, int value)
{
    if (value == kSignalingMsk)
        return false;
    if (value != kSignalingOptionUnit)
        return true;
    const int unit = GetEeprom207(image);
    for (int withSignaling : kOptionUnitsWithSignaling)
        if (unit == withSignaling)
            return true;
    return false;
}

bool HasFlatAfTxSources(const Byte* image)
{
    return GetProductType(image) == kProductMobile && CompareFirmwareVersion(image, 13, 3, 0) >= 0;
}

bool IsChannelAnnounceOffered(const Byte* image)
{
    // The stored item is inverted: 0 means the announcement is on.
    return IsFirmwareAtLeast(image, kChannelAnnounceFrom) &&
           GetFlashItem(0, kFlashChannelAnnouncement, image, 0) == 0;
}

std::string ChannelAnnounceWords()
{
    return FirmwareWords(kChannelAnnounceFrom) + " while CH Announcement is on";
}

std::vector<ST_DISPDATA> OfferedRows(const ST_DISPDATA* table, const Byte* image,
                                     bool (*offered)(const Byte* image, int value))
{
    std::vector<ST_DISPDATA> rows;
    // The table must not be null and must hold the end row, which stops the walk; kept rows stay
    // in table order.
    for (; table->value != kOptionTableEnd; ++table)
        if (offered(image, table->value))
            rows.push_back(*table);
    // Added after the filter, so the predicate never sees the end row and a list with nothing
    // offered still has its end.
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}
