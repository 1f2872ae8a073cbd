#include "signal/mdc1200/SelectableToneCells.h"

#include "channel/ChannelDATA.h"
#include "channel/ChannelTones.h"
#include "core/TagCharRule.h"
#include "image/ChannelOptionTables.h"
#include "image/SelectableToneItems.h"
#include "share/CodePage.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

constexpr int kSelectableToneCellsTagLength = 8;
constexpr int kToneLength = 7;

constexpr const char* kListA = "Selectable Tone A";
constexpr const char* kListB = "Selectable Tone B";

// Positions of a list's fields in SelectableToneEntryItems: the A pair, then the B pair of each field.
constexpr int kDecodeType = 0;
constexpr int kDecodeCode = 2;
constexpr int kEncodeType = 4;
constexpr int kEncodeCode = 6;
constexpr int kDecodeBoth = 8;

int Get(const Byte* image, int field, int list, int entry)
{
    return SelectableToneEntryItems[static_cast<std::size_t>(field + list)].get(image, entry);
}

void Set(Byte* image, int field, int list, int entry, int value)
{
    SelectableToneEntryItems[static_cast<std::size_t>(field + list)].set(image, entry, value);
}

void WriteTone(Byte* image, int list, int entry, bool decode, const SelectableTone& tone)
{
    if (decode) {
        Set(image, kDecodeType, list, entry, tone.type);
        Set(image, kDecodeCode, list, entry, tone.value);
        Set(image, kDecodeBoth, list, entry, tone.both ? 1 : 0);
    } else {
        Set(image, kEncodeType, list, entry, tone.type);
        Set(image, kEncodeCode, list, entry, tone.value);
    }
}

// The person set the decode tone: the encode side takes it over, kind and code alike. Encode has no
// "either polarity", so a both-polarity decode tone is sent as a normal one.
void WriteDecodeToneWithEncode(Byte* image, int list, int entry, const SelectableTone& tone)
{
    WriteTone(image, list, entry, true, tone);
    const SelectableTone encode{tone.both ? kToneDcsNormal : tone.type, tone.value, false};
    WriteTone(image, list, entry, false, encode);
}

void WriteEditedTone(Byte* image, int column, int entry, const SelectableTone& tone)
{
    const int list = ToneListOf(column);
    if (ToneCellKindOf(column) == ToneCellKind::Decode)
        WriteDecodeToneWithEncode(image, list, entry, tone);
    else
        WriteTone(image, list, entry, false, tone);
}

bool IsToneColumn(int column)
{
    const ToneCellKind kind = ToneCellKindOf(column);
    return kind == ToneCellKind::Decode || kind == ToneCellKind::Encode;
}

// The tag as typed, under the active tag rule: lower-case letters become capitals; a character the radio
// cannot show empties the whole tag.
std::string CheckedTagText(const std::string& typed)
{
    std::string display = TagTextFromUtf8(typed);
    for (char& c : display) {
        const auto ch = static_cast<TagChar>(static_cast<unsigned char>(c));
        const TagChar normal = g_activeTagCharRule->NormalizeChar(ch);
        // The rule turns a character it cannot hold into a blank.
        if (!g_activeTagCharRule->IsValidChar(normal) || (normal == kTagBlank && ch != kTagBlank))
            return {};
        c = static_cast<char>(normal);
    }
    return display;
}

// A text typed key by key into the TAG editor: each character through the editor's key filter, control
// characters dropped, cut at the editor's length.
std::string TypedToneTagText(int column, const std::string& text)
{
    std::string typed;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20)
            continue;
        if (const int key = FilterToneCellKey(column, code, typed, static_cast<int>(typed.size()), 0).key)
            typed += static_cast<char>(key);
    }
    return typed.substr(0, kSelectableToneCellsTagLength);
}

void SetTag(Byte* image, int list, int entry, const std::string& display)
{
    if (list == 0)
        SetSelectableToneATag(image, entry, display);
    else
        SetSelectableToneBTag(image, entry, display);
}

std::string GetTag(const Byte* image, int list, int entry)
{
    return list == 0 ? GetSelectableToneATag(image, entry) : GetSelectableToneBTag(image, entry);
}

// A TAG takes digits, capitals (a small letter becomes one) and a few signs; nothing else.
int SelectableToneTagKey(int key)
{
    if (key <= 0 || key >= 128)
        return 0;
    if (std::isdigit(key) || std::isupper(key))
        return key;
    if (std::islower(key))
        return std::toupper(key);
    return std::string("_ <>+-*/%=:").find(static_cast<char>(key)) != std::string::npos ? key : 0;
}

// What the typed cells take; the key filter reads the TAG's.
constexpr GridCellEntry kSelectableTagEntry{.mode = kEditModeTag, .typedKey = &SelectableToneTagKey};

// A tone column: Space steps its kind, Enter and a double click open its picker.
constexpr GridColumn ToneColumn(const char* list, const char* side, const GridCellEntry& entry,
                                std::string (*stepWords)())
{
    return StepSays({list, side, 960, nullptr, kGridCellText, kToneLength, kGridActionStep, kGridActionPopup,
                     kGridActionPopup, kGridActionPass, &entry},
                    stepWords);
}

} // namespace

const GridColumn SelectableToneColumnTable[kSelectableToneCols] = {
    GridNumberColumn(" ", "No.", 480),
    WithEntry(GridTextColumn(kListA, "TAG", 960, kSelectableToneCellsTagLength), kSelectableTagEntry),
    ToneColumn(kListA, "Decode", kSelectableDecodeToneEntry, &SubAudioDecodeToneStep),
    ToneColumn(kListA, "Encode", kSubAudioEncodeToneEntry, &SubAudioEncodeToneStep),
    WithEntry(GridTextColumn(kListB, "TAG", 960, kSelectableToneCellsTagLength), kSelectableTagEntry),
    ToneColumn(kListB, "Decode", kSelectableDecodeToneEntry, &SubAudioDecodeToneStep),
    ToneColumn(kListB, "Encode", kSubAudioEncodeToneEntry, &SubAudioEncodeToneStep),
};

ToneCellKind ToneCellKindOf(int column)
{
    if (column <= 0 || column >= kSelectableToneCols)
        return ToneCellKind::Number;
    constexpr ToneCellKind kinds[] = {ToneCellKind::Tag, ToneCellKind::Decode, ToneCellKind::Encode};
    return kinds[(column - 1) % 3];
}

int ToneListOf(int column)
{
    return column <= 0 ? 0 : (column - 1) / 3;
}

SelectableTone ReadSelectableTone(const Byte* image, int list, int entry, bool decode)
{
    if (decode)
        return {Get(image, kDecodeType, list, entry), Get(image, kDecodeCode, list, entry),
                Get(image, kDecodeBoth, list, entry) != 0};
    return {Get(image, kEncodeType, list, entry), Get(image, kEncodeCode, list, entry), false};
}

std::string FormatToneCell(const Byte* image, int column, int entry)
{
    const int list = ToneListOf(column);
    switch (ToneCellKindOf(column)) {
    case ToneCellKind::Number:
        return std::to_string(entry + 1);
    case ToneCellKind::Tag:
        return TagTextToUtf8(GetTag(image, list, entry));
    case ToneCellKind::Decode:
    case ToneCellKind::Encode:
        break;
    }
    const bool decode = ToneCellKindOf(column) == ToneCellKind::Decode;
    const SelectableTone tone = ReadSelectableTone(image, list, entry, decode);
    // Only an inverted decode tone can mean either polarity.
    const bool both = decode && tone.both && tone.type == kToneDcsInverted;
    return ToneText(SubAudioTypeOptions, ChannelTone{tone.type, tone.value, both});
}

bool CycleToneType(Byte* image, int column, int entry)
{
    if (!IsToneColumn(column))
        return false;
    const bool decode = ToneCellKindOf(column) == ToneCellKind::Decode;
    const SelectableTone current = ReadSelectableTone(image, ToneListOf(column), entry, decode);
    const ChannelTone next = NextToneKind(current.type);
    WriteEditedTone(image, column, entry, SelectableTone{next.type, next.code, false});
    return true;
}

bool CycleDcsPolarity(Byte* image, int column, int entry)
{
    if (!IsToneColumn(column))
        return false;
    const int list = ToneListOf(column);
    const bool decode = ToneCellKindOf(column) == ToneCellKind::Decode;
    SelectableTone tone = ReadSelectableTone(image, list, entry, decode);
    if (tone.type == kToneDcsNormal) {
        tone = {kToneDcsInverted, tone.value, false};
    } else if (tone.type == kToneDcsInverted && decode && !tone.both) {
        tone.both = true;
    } else if (tone.type == kToneDcsInverted) {
        tone = {kToneDcsNormal, tone.value, false};
    }
    WriteTone(image, list, entry, decode, tone);
    return true;
}

void CommitToneCell(Byte* image, int column, int entry, const std::string& text)
{
    const ToneCellKind kind = ToneCellKindOf(column);
    if (kind == ToneCellKind::Tag) {
        // Typed keys have passed the key filter already; a text pasted into the cell or its editor is taken
        // as typing it would be, and one with no character the filter takes leaves the tag as it was.
        const std::string typed = TypedToneTagText(column, text);
        if (typed.empty() && !text.empty())
            return;
        SetTag(image, ToneListOf(column), entry, CheckedTagText(typed));
        return;
    }
    if (kind == ToneCellKind::Number)
        return;
    const std::optional<ChannelTone> parsed = ParseToneText(SubAudioTypeOptions, text);
    if (!parsed)
        return;
    SelectableTone tone{parsed->type, parsed->code, false};
    if (parsed->bothPolarities && kind == ToneCellKind::Decode)
        tone = {kToneDcsInverted, parsed->code, true};
    WriteEditedTone(image, column, entry, tone);
}

void PasteIntoToneCell(Byte* image, int column, int entry, const std::string& text)
{
    const GridColumn& row = SelectableToneColumnTable[std::clamp(column, 0, kSelectableToneCols - 1)];
    if (row.kind != kGridCellText || column <= 0 || column >= kSelectableToneCols)
        return;
    // A tag is cut as typing cuts it, after the characters the key filter refuses.
    const bool tag = ToneCellKindOf(column) == ToneCellKind::Tag;
    CommitToneCell(image, column, entry,
                   tag ? text : text.substr(0, static_cast<std::size_t>(row.maxLength)));
}

void StorePickedTone(Byte* image, int column, int entry, int code)
{
    if (!IsToneColumn(column))
        return;
    const bool decode = ToneCellKindOf(column) == ToneCellKind::Decode;
    SelectableTone tone = ReadSelectableTone(image, ToneListOf(column), entry, decode);
    if (tone.type == kToneNone)
        return;
    tone.value = code;
    WriteEditedTone(image, column, entry, tone);
}

ToneKeyResult FilterToneCellKey(int column, int key, const std::string& editText, int selStart, int selLength)
{
    if (key == '\t')
        return {};
    if (key == '\b' || key == '\r' || key == 27)
        return {key, {}};
    const ToneCellKind kind = ToneCellKindOf(column);
    if (kind == ToneCellKind::Number)
        return {key, {}};
    if (key <= 0 || key >= 128)
        return {};
    if (kind == ToneCellKind::Tag)
        return {TypedEntryKey(*SelectableToneColumnTable[column].entry, key), {}};
    const int upper = std::toupper(key);
    if (selStart < 2) {
        // Inside the prefix a C or a D chooses the kind; no key is typed there.
        if (upper == 'C')
            return {0, "C-"};
        if (upper == 'D')
            return {0, "D-"};
        return {};
    }
    const auto allowed = [upper](const std::string& set) {
        return set.find(static_cast<char>(upper)) != std::string::npos;
    };
    if (!editText.empty() && editText[0] == 'D') {
        if (static_cast<int>(editText.size()) - selLength >= 6)
            return {}; // "D-", three digits and the polarity
        if (selStart <= 4)
            return allowed("01234567") ? ToneKeyResult{upper, {}} : ToneKeyResult{};
        return allowed(kind == ToneCellKind::Decode ? "NIB" : "NI") ? ToneKeyResult{upper, {}}
                                                                    : ToneKeyResult{};
    }
    if (selStart == 2 || selStart == 6)
        return std::isdigit(upper) ? ToneKeyResult{upper, {}} : ToneKeyResult{};
    return allowed("0123456789.") ? ToneKeyResult{upper, {}} : ToneKeyResult{};
}
