/*
 * Fills the option tables behind the two list popups and turns a popup kind into the image item it
 * edits. The tables are filled once, during static initialisation. Reading and storing both go
 * through Tone2PopupItemOf, which yields descriptor and stride together, and then pick the record
 * by a zero-based index. Captions and list lines are built on request, the tone list from the
 * frequencies the image holds at that moment.
 */
#include "signal/twotone_dtmf/Tone2CellPopupTables.h"

#include "image/SharedOptionTables.h"
#include "image/ToneTableItems.h"
#include "image/TwoToneItems.h"

#include <cstdio>

namespace {

constexpr int kRecords = 16;
constexpr int kTone2CellPopupTablesToneOff = 255;
constexpr int kUnsetFrequency = 0xFFFF;

// Each value is twice its seconds: 1 sec is 2, 60 sec is 120, and 0 is kept for "Endless". That
// makes 61 rows, so the table's 62 places leave one for the end row.
int Tone2CellPopupTablesBuildAutoResetTimes(OptionRowWriter writer)
{
    writer.Row(0, "Endless");
    for (int seconds = 1; seconds <= 60; ++seconds)
        writer.Row(2 * seconds, std::to_string(seconds) + " sec");
    return writer.End();
}

int BuildNumbers(OptionRowWriter writer)
{
    for (int n = 1; n <= kRecords; ++n)
        writer.Row(n, "No." + std::to_string(n));
    return writer.End();
}

int BuildTones(OptionRowWriter writer)
{
    writer.Row(kTone2CellPopupTablesToneOff, "Off");
    for (int tone = 0; tone < 16; ++tone)
        writer.Row(tone, std::string(1, "0123456789ABCDEF"[tone]));
    return writer.End();
}

} // namespace

ST_DISPDATA Tone2PopupAutoResetTimeOptions[62];
ST_DISPDATA Tone2AutoResetPopupCaptions[] = {{6, "2-Tone Auto Reset Time", ""}, {-1, "", ""}};
ST_DISPDATA Tone2AutoResetPopupNumbers[kRecords + 1];
ST_DISPDATA Tone2CodeSelectToneOptions[18];
ST_DISPDATA Tone2CodeSelectPopupCaptions[] = {{7, "2-Tone Encode 1st Tone", ""},
                                              {8, "2-Tone Encode 2nd Tone", ""},
                                              {9, "2-Tone Decode 1st Tone", ""},
                                              {10, "2-Tone Decode 2nd Tone", ""},
                                              {-1, "", ""}};
ST_DISPDATA Tone2CodeSelectPopupNumbers[kRecords + 1];

namespace {
// These constants exist for their initialisers, which fill the tables. They must stay below the
// arrays: within one source file initialisation follows the order of definition, and the rows'
// strings have to be constructed before they are written.
[[maybe_unused]] const int Tone2CellPopupTablesAutoResetRows =
    Tone2CellPopupTablesBuildAutoResetTimes(OptionRowWriter(Tone2PopupAutoResetTimeOptions));
[[maybe_unused]] const int autoResetNumbers = BuildNumbers(OptionRowWriter(Tone2AutoResetPopupNumbers));
[[maybe_unused]] const int toneRows = BuildTones(OptionRowWriter(Tone2CodeSelectToneOptions));
[[maybe_unused]] const int codeNumbers = BuildNumbers(OptionRowWriter(Tone2CodeSelectPopupNumbers));
} // namespace

std::optional<Tone2PopupItem> Tone2PopupItemOf(int kind)
{
    switch (kind) {
    case kTone2PopupAutoResetTime:
        return Tone2PopupItem{kTwoToneSystemAutoResetTime, kTwoToneSystemStride};
    case kTone2PopupEncodeFirstTone:
        return Tone2PopupItem{kTwoToneEncodeFirstTone, kTwoToneEntryStride};
    case kTone2PopupEncodeSecondTone:
        return Tone2PopupItem{kTwoToneEncodeSecondTone, kTwoToneEntryStride};
    case kTone2PopupDecodeFirstTone:
        return Tone2PopupItem{kTwoToneDecodeFirstTone, kTwoToneEntryStride};
    case kTone2PopupDecodeSecondTone:
        return Tone2PopupItem{kTwoToneDecodeSecondTone, kTwoToneEntryStride};
    default:
        return std::nullopt;
    }
}

int ReadTone2PopupValue(const Byte* image, int kind, int recordIndex)
{
    const std::optional<Tone2PopupItem> item = Tone2PopupItemOf(kind);
    // An unknown kind or a record outside 0-15 reads as -1; the store ignores the same cases
    // without a sign to the caller.
    if (!item || recordIndex < 0 || recordIndex >= kRecords)
        return -1;
    return GetFlashItem(recordIndex, item->item, image, item->stride);
}

void StoreTone2PopupValue(Byte* image, int kind, int recordIndex, int value)
{
    const std::optional<Tone2PopupItem> item = Tone2PopupItemOf(kind);
    if (item && recordIndex >= 0 && recordIndex < kRecords)
        SetFlashItem(item->item, image, item->stride, recordIndex, value);
}

std::string Tone2PopupCaptionText(const ST_DISPDATA* captions, int captionRow)
{
    return captionRow >= 0 && captionRow < CountOptionRows(captions) ? captions[captionRow].text
                                                                     : std::string();
}

std::string Tone2PopupCaption(const std::string& caption, const ST_DISPDATA* numbers, int recordIndex)
{
    // Record indexes start at 0 but the number table at 1, so index 2 gives "2-Tone Auto Reset
    // Time(No.3)".
    return caption + "(" + GetOptionTextOrEmpty(numbers, recordIndex + 1) + ")";
}

std::vector<Tone2ToneListItem> Tone2CodeSelectItems(const Byte* image)
{
    std::vector<Tone2ToneListItem> items;
    // The walk ends at the first row with an empty text, so no tone may have one.
    for (const ST_DISPDATA* row = Tone2CodeSelectToneOptions; !row->text.empty(); ++row) {
        std::string text = row->text;
        // The first row is "Off", which has no frequency. It is known by position, so it must stay
        // first.
        if (row != Tone2CodeSelectToneOptions) {
            // The table word counts tenths of a hertz: 10035 becomes " : 1003.5".
            const int word = Get2ToneTableFrequency(row->value, image);
            const int tenths = word == kUnsetFrequency ? 0 : word;
            char frequency[24];
            std::snprintf(frequency, sizeof frequency, " : %d.%d", tenths / 10, tenths % 10);
            text += frequency;
        }
        items.push_back({text, row->value});
    }
    return items;
}
