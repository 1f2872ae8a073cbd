#pragma once
// The selectable tone lists A and B as grid cells, without a window: what each cell shows and what each of
// the person's edits does to the image (typing, the type and polarity keys, pasting, the picker). Every
// edit is stored at once; a decode tone the person sets is copied to the encode side of the entry, kind and
// code together, so that the entry keeps sending what it listens for. An encode tone set on its own stays.
//
// Grid layout: column 0 numbers the entries; columns 1-3 are list A's TAG, Decode and Encode, 4-6 list B's.

#include "image/RadioImage.h"
#include "share/GridColumn.h"

#include <string>

constexpr int kSelectableToneCols = 7;
constexpr int kSelectableToneHeaderRows = 2;

enum class ToneCellKind { Number, Tag, Decode, Encode };

// The grid's columns: TAGs are typed; tones are typed, stepped in kind by Space and picked by Enter and a
// double click.
extern const GridColumn SelectableToneColumnTable[kSelectableToneCols];

ToneCellKind ToneCellKindOf(int column);
// 0 for list A, 1 for list B.
int ToneListOf(int column);

struct SelectableTone {
    int type = 0; // 0 none, 1 CTCSS, 2 DCS normal, 3 DCS inverted
    int value = 0;
    bool both = false; // decode side, type 3: either polarity
};
SelectableTone ReadSelectableTone(const Byte* image, int list, int entry, bool decode);

std::string FormatToneCell(const Byte* image, int column, int entry);
// Space on a tone cell: none, CTCSS, DCS, none, each with its first code.
bool CycleToneType(Byte* image, int column, int entry);
// F3 on a DCS cell: decode N, I, B, N; encode N, I. The other side is left alone.
bool CycleDcsPolarity(Byte* image, int column, int entry);
// The person typed the text into the cell (the end of editing). A TAG is stored as typing the text key by
// key gives it, so a text pasted into the editor keeps only what the key filter takes (and changes nothing
// when it takes no character).
void CommitToneCell(Byte* image, int column, int entry, const std::string& text);
// The clipboard text pasted into the cell: a tone cut to the editor's length; then committed as typed.
void PasteIntoToneCell(Byte* image, int column, int entry, const std::string& text);
// The picker's code for a tone cell whose type it was opened on.
void StorePickedTone(Byte* image, int column, int entry, int code);

// A key typed into the open cell editor. `key` 0 rejects it; `editText` set means the editor's whole text
// is replaced by it (the tone prefixes "C-" and "D-").
struct ToneKeyResult {
    int key = 0;
    std::string editText;
};
ToneKeyResult FilterToneCellKey(int column, int key, const std::string& editText, int selStart,
                                int selLength);
