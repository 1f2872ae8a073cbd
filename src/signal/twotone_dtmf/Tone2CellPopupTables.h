#pragma once
// The two list popups of the 2-Tone system grids, window-free: their tables, which item each kind edits,
// the caption and the list texts. The auto reset popup picks the Auto Reset Time of a system (kind 6); the
// code select popup picks the user tone (Off or 0-F) of the 1st or 2nd tone of an encode (kinds 7, 8) or
// decode entry (kinds 9, 10), each tone listed with its frequency.

#include "image/OptionTable.h"
#include "image/RadioImage.h"

#include <optional>
#include <string>
#include <vector>

enum Tone2PopupKind : int {
    kTone2PopupAutoResetTime = 6,
    kTone2PopupEncodeFirstTone = 7,
    kTone2PopupEncodeSecondTone = 8,
    kTone2PopupDecodeFirstTone = 9,
    kTone2PopupDecodeSecondTone = 10,
};

extern ST_DISPDATA Tone2PopupAutoResetTimeOptions[]; // 0 "Endless", 2n "n sec" up to 120 "60 sec"
extern ST_DISPDATA Tone2AutoResetPopupCaptions[];    // row kind - 6
extern ST_DISPDATA Tone2AutoResetPopupNumbers[];     // 1 "No.1" ... 16 "No.16"
extern ST_DISPDATA Tone2CodeSelectToneOptions[];     // 255 "Off", 0 "0" ... 15 "F"
extern ST_DISPDATA Tone2CodeSelectPopupCaptions[];   // row kind - 7
extern ST_DISPDATA Tone2CodeSelectPopupNumbers[];

// Text ids (group = kind, form 227) of the number and tone tables.
constexpr int kTone2PopupNumbersTextId = 3901;
constexpr int kTone2PopupTonesTextId = 3902;

// The item a kind edits: its descriptor and record stride; none for a kind outside 6-10.
struct Tone2PopupItem {
    FlashItemDescriptor item;
    int stride;
};
std::optional<Tone2PopupItem> Tone2PopupItemOf(int kind);
int ReadTone2PopupValue(const Byte* image, int kind, int recordIndex);
void StoreTone2PopupValue(Byte* image, int kind, int recordIndex, int value);

// The caption of a popup: the text of its caption row, by position (empty outside the table).
std::string Tone2PopupCaptionText(const ST_DISPDATA* captions, int captionRow);
// "caption(No.n)": the caption followed by the number of record recordIndex + 1.
std::string Tone2PopupCaption(const std::string& caption, const ST_DISPDATA* numbers, int recordIndex);

// One line of the code select list: its text and the tone value it stands for.
struct Tone2ToneListItem {
    std::string text;
    int value;
};
// "Off", then each tone's text followed by " : " and its frequency in Hz with one decimal (an unset
// frequency shows 0.0), in table order.
std::vector<Tone2ToneListItem> Tone2CodeSelectItems(const Byte* image);
