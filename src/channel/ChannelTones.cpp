/*
 * Converts a tone between its stored form (a kind, a code and a both-polarities flag) and the text
 * a cell shows, and steps the polarity of a channel's DCS tone. ToneText and ParseToneText are the
 * two directions; the pick lists and the help samples are built by running them, so a change of
 * the text format reaches those too. A tone is read from ChannelDATA into a copy, changed there
 * and written back through the data's own setters. The cell entries at the end hand out these
 * functions with the kind table and the side already fixed.
 */
#include "channel/ChannelTones.h"

#include "channel/SubAudioCodes.h"
#include "image/ChannelOptionTables.h"
#include "share/DecimalText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// What a typed tone text can hold: the kind prefixes, a CTCSS frequency, a DCS code and its polarity.
constexpr const char* kToneTextChars = "CD-0123456789.,NIB";
// Octal digits and the polarity letters only, so an 8 or 9 in a DCS text refuses the whole text
// instead of cutting the code short.
constexpr const char* kDcsTextChars = "01234567NIB";

// A tone heard in both polarities passes this test too, because it is kept as a DCS kind with the
// flag set and not as a kind of its own.
bool ChannelTonesIsDcs(int type)
{
    return type == kToneDcsNormal || type == kToneDcsInverted;
}

// The kind whose prefix the text starts with; none when no prefix fits.
int ToneKindOf(const ST_DISPDATA* types, const std::string& text)
{
    // A full table text wins over the prefix test, so the text of the "no tone" row is found as
    // itself. A single letter such as "C" matches no two-character prefix and ends as no tone.
    const int exact = FindOptionValue(types, text);
    if (exact >= 0)
        return exact;
    for (const ST_DISPDATA* option = types; option->value != kOptionTableEnd; ++option)
        if (!option->text.empty() && text.compare(0, 2, option->text.substr(0, 2)) == 0)
            return option->value;
    return kToneNone;
}

} // namespace

std::string FormatMhz(double mhz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", kMhzDecimals, mhz);
    return text;
}

// Both DCS kinds take the prefix of the normal kind, and the polarity shows only in the last
// letter. Code 885 of CTCSS gives "C-88.5"; DCS code 19 is 023 in octal and gives "D-023N",
// "D-023I" or "D-023B". The flag is tested before the kind, so B wins whichever DCS kind is
// stored.
std::string ToneText(const ST_DISPDATA* types, const ChannelTone& tone)
{
    char number[16];
    switch (tone.type) {
    case kToneCtcss:
        std::snprintf(number, sizeof number, "%.1f", tone.code / 10.0);
        return GetOptionText(types, kToneCtcss) + number;
    case kToneDcsNormal:
    case kToneDcsInverted:
        // The mask keeps the value non-negative and at most six octal digits long, which fits the
        // buffer.
        std::snprintf(number, sizeof number, "%03o", tone.code & 0xFFFF);
        return GetOptionText(types, kToneDcsNormal) + number +
               (tone.bothPolarities           ? "B"
                : tone.type == kToneDcsNormal ? "N"
                                              : "I");
    default:
        return GetOptionText(types, tone.type);
    }
}

// The kind found from the prefix chooses the branch, and each branch either refuses the text or
// limits the code. An empty result means "leave the tone alone", while a tone of kind none means
// "clear it", so callers must keep the two apart.
std::optional<ChannelTone> ParseToneText(const ST_DISPDATA* types, const std::string& text)
{
    ChannelTone tone{ToneKindOf(types, text), 0, false};
    const std::string rest = text.size() > 2 ? text.substr(2) : std::string();
    if (tone.type == kToneCtcss) {
        const std::optional<TypedDecimal> tenths = ReadTypedDecimal(rest, 1);
        if (!tenths)
            return std::nullopt;
        // The limit is applied to the 64-bit number before it is narrowed to int. A missing number
        // counts as 0 and so becomes 60.0 Hz, and 3000 tenths becomes 2541, shown as 254.1.
        tone.code =
            static_cast<int>(std::clamp<std::int64_t>(tenths->leading.value_or(0), kCtcssMin, kCtcssMax));
    } else if (ChannelTonesIsDcs(tone.type)) {
        if (rest.find_first_not_of(kDcsTextChars) != std::string::npos)
            return std::nullopt;
        // Reads octal digits up to the first polarity letter: "023" runs 0, 2, 19.
        for (char c : rest) {
            if (c < '0' || c > '7')
                break;
            // Holding the sum at one above the maximum stops a long run of digits from
            // overflowing, yet still marks it as too large. "1000" reaches 512 here and becomes
            // 511, octal 777, below.
            tone.code = std::min(tone.code * 8 + (c - '0'), kDcsMax + 1);
        }
        tone.code = std::min(tone.code, kDcsMax);
        // The last character alone decides the polarity, replacing the kind that the prefix gave.
        // A digit or a bare prefix at the end counts as normal.
        const char last = text.back();
        tone.bothPolarities = last == 'B';
        tone.type = last == 'I' ? kToneDcsInverted : kToneDcsNormal;
    } else if (FindOptionValue(types, text) < 0 &&
               text.find_first_not_of(kToneTextChars) != std::string::npos) {
        return std::nullopt;
    } else {
        // Reached by the table's own text for no tone and by texts made only of tone characters
        // but without a kind prefix. "88.5" therefore clears the tone, while a text with a foreign
        // character is refused above.
        tone.type = kToneNone;
    }
    return tone;
}

// The CTCSS tones come first, then each DCS code with its polarities side by side, as in D-023N,
// D-023I, D-023B.
std::vector<std::string> ToneTextChoices(const ST_DISPDATA* types, bool decodeSide)
{
    std::vector<std::string> texts;
    for (int code : CtcssToneList())
        texts.push_back(ToneText(types, {kToneCtcss, code, false}));
    for (int code : DcsCodeList()) {
        texts.push_back(ToneText(types, {kToneDcsNormal, code, false}));
        texts.push_back(ToneText(types, {kToneDcsInverted, code, false}));
        if (decodeSide)
            texts.push_back(ToneText(types, {kToneDcsNormal, code, true}));
    }
    return texts;
}

// Both DCS kinds, and any value that is not a known kind, take the default branch and return to no
// tone. The step loop in ToneKindStepWords ends only because this cycle comes back to none.
ChannelTone NextToneKind(int type)
{
    switch (type) {
    case kToneNone:
        return {kToneCtcss, kFirstCtcssCode, false};
    case kToneCtcss:
        return {kToneDcsNormal, kFirstDcsCode, false};
    default:
        return {};
    }
}

// Walks NextToneKind from no tone until it is back there, so the help names the steps the code
// really makes: the no-tone text, C-67.0 and D-023N.
std::string ToneKindStepWords(const ST_DISPDATA* types, bool decodeSide)
{
    std::vector<std::string> texts;
    ChannelTone tone;
    do {
        texts.push_back(ToneText(types, tone));
        tone = NextToneKind(tone.type);
    } while (tone.type != kToneNone);
    std::string words = "step its tone kind through ";
    for (std::size_t i = 0; i < texts.size(); ++i)
        words += (i == 0 ? "" : i + 1 == texts.size() ? " and " : ", ") + texts[i];
    return words + (decodeSide ? " in turn, the encode tone with it" : " in turn");
}

std::string TypedToneWords(const ST_DISPDATA* types, bool decodeSide)
{
    // Keys as a person types them: the kind letter brings its prefix, the digits follow.
    const auto shown = [types](const std::string& keys) {
        // The dash is put in after the kind letter, and the result goes through the real parser
        // and formatter. "C300" thus shows as C-254.1, which also demonstrates the limit.
        const std::string text = keys.substr(0, 1) + "-" + keys.substr(1);
        return keys + " gives " + ToneText(types, ParseToneText(types, text).value_or(ChannelTone{}));
    };
    const auto hz = [](int tenths) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
        return std::string(text);
    };
    const auto octal = [](int code) {
        char text[16];
        std::snprintf(text, sizeof text, "%03o", code);
        return std::string(text);
    };
    return "C and any CTCSS tone of " + hz(kCtcssMin) + " to " + hz(kCtcssMax) +
           " Hz at 0.1 Hz (one beyond becomes the nearer end), or D and any DCS code of " + octal(0) +
           " to " + octal(kDcsMax) + " with N or I" + (decodeSide ? " (B: either polarity)" : "") + "; " +
           shown("C100.5") + ", " + shown("C300") + ", " + shown("D777I") +
           (decodeSide ? "; the encode tone takes the typed tone too (a B code as N)" : "");
}

ChannelTone GetDecodeTone(const ChannelDATA& data)
{
    ChannelTone tone;
    data.GetDecodeTone(tone.type, tone.code, tone.bothPolarities);
    return tone;
}

// The encode side has no both-polarities flag to read, so the field keeps its default of false.
ChannelTone GetEncodeTone(const ChannelDATA& data)
{
    ChannelTone tone;
    data.GetEncodeTone(tone.type, tone.code);
    return tone;
}

// The encode setter takes no polarity flag, so a B tone given for that side is stored by its kind
// alone.
void SetChannelTone(ChannelDATA& data, bool decodeSide, const ChannelTone& tone)
{
    if (decodeSide)
        data.SetDecodeTone(tone.type, tone.code, tone.bothPolarities);
    else
        data.SetEncodeTone(tone.type, tone.code);
}

// Only the polarity changes and the code is kept: decode 023N goes to 023I, then 023B, then 023N.
// The both-polarities case has to be tested first on the decode side, since B is stored as the
// normal kind plus the flag and would otherwise be taken for N.
bool ToggleDcsPolarity(ChannelDATA& data, bool decodeSide)
{
    ChannelTone tone = decodeSide ? GetDecodeTone(data) : GetEncodeTone(data);
    if (!ChannelTonesIsDcs(tone.type))
        return false;
    if (!decodeSide) {
        data.SetEncodeTone(tone.type == kToneDcsNormal ? kToneDcsInverted : kToneDcsNormal, tone.code);
        return true;
    }
    // N -> I -> B -> N. A decode edit is one edit of the channel, so it reaches the encode side as typing
    // would.
    if (tone.bothPolarities)
        tone = {kToneDcsNormal, tone.code, false};
    else if (tone.type == kToneDcsNormal)
        tone = {kToneDcsInverted, tone.code, false};
    else
        tone = {kToneDcsNormal, tone.code, true};
    SetChannelTone(data, true, tone);
    return true;
}

// The cell entries hold functions without arguments, so this and the next five wrappers each fix
// the sub-audio kind table and one side.
std::vector<std::string> SubAudioDecodeToneChoices()
{
    return ToneTextChoices(SubAudioTypeOptions, true);
}
std::vector<std::string> SubAudioEncodeToneChoices()
{
    return ToneTextChoices(SubAudioTypeOptions, false);
}
std::string SubAudioDecodeToneTyped()
{
    return TypedToneWords(SubAudioTypeOptions, true);
}
std::string SubAudioEncodeToneTyped()
{
    return TypedToneWords(SubAudioTypeOptions, false);
}
std::string SubAudioDecodeToneStep()
{
    return ToneKindStepWords(SubAudioTypeOptions, true);
}
std::string SubAudioEncodeToneStep()
{
    return ToneKindStepWords(SubAudioTypeOptions, false);
}

namespace {

// The picker opens on a tone or a code; F3 steps a DCS code's polarity (the decode side also takes B, and
// on a channel its step is a decode edit, which the encode side takes too).
std::string ToneKeyWords(bool decodeSide, bool encodeFollows)
{
    return std::string("the list opens only on a tone or a code (not on ") + kNoToneText +
           "); F3: a DCS code's polarity, " + (decodeSide ? "N, I and B" : "N and I") + " in turn" +
           (encodeFollows ? ", the encode code's with it (B as N)" : "");
}
std::string DecodeToneKeys()
{
    return ToneKeyWords(true, true);
}
std::string EncodeToneKeys()
{
    return ToneKeyWords(false, false);
}
// Differs from the channel's decode words only in leaving out that the encode code follows the
// polarity step.
std::string SelectableDecodeToneKeys()
{
    return ToneKeyWords(true, false);
}

} // namespace

const GridCellEntry kSubAudioDecodeToneEntry{.mode = kEditModeSubAudio,
                                             .noneText = kNoToneText,
                                             .choices = &SubAudioDecodeToneChoices,
                                             .typedWords = &SubAudioDecodeToneTyped,
                                             .keyWords = &DecodeToneKeys};
// Same list and typing words as the channel's decode entry; only the key words differ, so a change
// to one entry usually belongs in the other as well.
const GridCellEntry kSelectableDecodeToneEntry{.mode = kEditModeSubAudio,
                                               .noneText = kNoToneText,
                                               .choices = &SubAudioDecodeToneChoices,
                                               .typedWords = &SubAudioDecodeToneTyped,
                                               .keyWords = &SelectableDecodeToneKeys};
const GridCellEntry kSubAudioEncodeToneEntry{.mode = kEditModeSubAudio,
                                             .noneText = kNoToneText,
                                             .choices = &SubAudioEncodeToneChoices,
                                             .typedWords = &SubAudioEncodeToneTyped,
                                             .keyWords = &EncodeToneKeys};
