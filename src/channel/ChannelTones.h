#pragma once
// The sub-audio tones of a channel as texts and as edits: the text a tone shows ("C-88.5", "D-023N"), how
// a typed text becomes a tone, and the keyboard steps (the next tone kind, the DCS polarity). The channel
// grid and the channel detail pane share these rules, so a tone reads and edits alike in both.

#include "channel/ChannelDATA.h"
#include "image/OptionTable.h"
#include "share/GridColumn.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr int kCtcssMin = 600;       // 60.0 Hz
constexpr int kCtcssMax = 2541;      // 254.1 Hz
constexpr int kDcsMax = 511;         // octal 777
constexpr int kFirstCtcssCode = 670; // 67.0 Hz
constexpr int kFirstDcsCode = 19;    // DCS 023

struct ChannelTone {
    int type = kToneNone;
    int code = 0;
    bool bothPolarities = false; // decode side only: a DCS code heard in either polarity
    friend bool operator==(const ChannelTone&, const ChannelTone&) = default;
};

// A channel frequency shows this many decimals of its MHz.
constexpr int kMhzDecimals = 5;
// The frequency in MHz with kMhzDecimals decimals.
std::string FormatMhz(double mhz);

// The text of the tone; `types` is the kind table whose texts are the prefixes (none, "C-", "D-").
std::string ToneText(const ST_DISPDATA* types, const ChannelTone& tone);
// The tone a typed text stands for: the kind by its first two characters, the code limited to its kind's
// range, a trailing "I" for inverted DCS and "B" for both polarities. A text of no kind is no tone.
// Nothing when the text holds what no typed tone holds ("C-1e10", "D-0x1F"): such a text changes no tone.
std::optional<ChannelTone> ParseToneText(const ST_DISPDATA* types, const std::string& text);
// Every text of a tone a side's picker offers, as ToneText shows it: each CTCSS tone, each DCS code normal
// and inverted, and on the decode side in both polarities.
std::vector<std::string> ToneTextChoices(const ST_DISPDATA* types, bool decodeSide);
// The kind table row after the kind: none, CTCSS, DCS, none; with the first code of the new kind.
ChannelTone NextToneKind(int type);
// What stepping a side's tone kind does, in the help's words: the texts it steps through from no tone, and
// on the decode side that the encode tone follows.
std::string ToneKindStepWords(const ST_DISPDATA* types, bool decodeSide);
// What a side takes typed, in the help's words: the kind letters, the CTCSS range and step, any DCS code
// and its polarity letters, samples of typed keys with the texts they give, and on the decode side that the
// encode tone follows.
std::string TypedToneWords(const ST_DISPDATA* types, bool decodeSide);
// The above for the sub-audio tone cells (the channel grid's and the selectable tone lists'), whose kinds
// are the sub-audio kind table: what their column rows name.
std::vector<std::string> SubAudioDecodeToneChoices();
std::vector<std::string> SubAudioEncodeToneChoices();
std::string SubAudioDecodeToneTyped();
std::string SubAudioEncodeToneTyped();
std::string SubAudioDecodeToneStep();
std::string SubAudioEncodeToneStep();
// What a sub-audio tone cell takes: the channel grid's and the selectable tone lists' cells of each side.
// A channel's decode polarity step is an edit of the channel, which its encode side takes too; a selectable
// tone's leaves the encode tone as it is.
extern const GridCellEntry kSubAudioDecodeToneEntry;
extern const GridCellEntry kSubAudioEncodeToneEntry;
extern const GridCellEntry kSelectableDecodeToneEntry;

ChannelTone GetDecodeTone(const ChannelDATA& data);
ChannelTone GetEncodeTone(const ChannelDATA& data);
// A decode tone is copied to the encode side with its kind, as one edit of the channel.
void SetChannelTone(ChannelDATA& data, bool decodeSide, const ChannelTone& tone);
// The polarity key: a decode DCS tone steps N, I, B (both polarities), N; an encode DCS tone alternates N
// and I. Other tones are left alone. True when the tone changed.
bool ToggleDcsPolarity(ChannelDATA& data, bool decodeSide);
