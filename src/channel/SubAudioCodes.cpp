/*
 * Supplies the fixed tone and code lists and reads or stores one side of a channel's sub-audio.
 * Reads go straight to the record items; a store goes through ChannelDATA, whose setters take kind
 * and code together, so the kind is read first and handed back unchanged.
 */
#include "channel/SubAudioCodes.h"

#include "channel/ChannelDATA.h"
#include "image/ChannelRecordItems.h"

namespace {

// A lookup must scan the whole list, since 2503 is followed by 1598.
constexpr int kCtcssTones[] = {
    // The EIA series.
    670, 693, 719, 744, 770, 797, 825, 854, 885, 915, 948, 974, 1000, 1035, 1072, 1109, 1148, 1188, 1230,
    1273, 1318, 1365, 1413, 1462, 1514, 1567, 1622, 1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257,
    2336, 2418, 2503,
    // The further tones.
    1598, 1655, 1713, 1773, 1835, 1899, 1966, 1995, 2065, 2291, 2541};

// The leading zero makes these octal literals, so 0023 is the integer 19; a digit 8 or 9 would not
// compile.
constexpr int kDcsCodes[] = {
    0023, 0025, 0026, 0031, 0032, 0036, 0043, 0047, 0051, 0053, 0054, 0065, 0071, 0072, 0073, 0074,
    0114, 0115, 0116, 0122, 0125, 0131, 0132, 0134, 0143, 0145, 0152, 0155, 0156, 0162, 0165, 0172,
    0174, 0205, 0212, 0223, 0225, 0226, 0243, 0244, 0245, 0246, 0250, 0251, 0252, 0255, 0261, 0263,
    0265, 0266, 0271, 0274, 0306, 0311, 0315, 0325, 0331, 0332, 0343, 0346, 0351, 0356, 0364, 0365,
    0371, 0411, 0412, 0413, 0423, 0431, 0432, 0435, 0445, 0446, 0452, 0454, 0455, 0462, 0464, 0465,
    0466, 0503, 0506, 0516, 0523, 0526, 0532, 0546, 0565, 0606, 0612, 0624, 0627, 0631, 0632, 0654,
    0662, 0664, 0703, 0712, 0723, 0731, 0732, 0734, 0743, 0754};

} // namespace

std::span<const int> CtcssToneList()
{
    return kCtcssTones;
}

std::span<const int> DcsCodeList()
{
    return kDcsCodes;
}

// A side other than kSubAudioDecode is read as encode.
int GetSubAudioKind(const Byte* image, int channel, int side)
{
    return GetChannelItem(channel, side == kSubAudioDecode ? kChannelDecodeToneType : kChannelEncodeToneType,
                          image);
}

int GetSubAudioCode(const Byte* image, int channel, int side)
{
    return GetJoinedItem(side == kSubAudioDecode ? kChannelDecodeToneCodeBytes : kChannelEncodeToneCodeBytes,
                         image, channel, kChannelRecordSize);
}

bool StorePickedSubAudioCode(Byte* image, int channel, int side, int code)
{
    ChannelDATA record(image, channel);
    if (side == kSubAudioDecode) {
        int kind = 0, stored = 0;
        bool bothPolarities = false;
        record.GetDecodeTone(kind, stored, bothPolarities);
        if (kind == kToneNone)
            return false;
        // The polarity flag read above goes back with the code; without it, picking a new code
        // would lose that setting.
        record.SetDecodeTone(kind, code, bothPolarities);
    } else {
        int kind = 0, stored = 0;
        record.GetEncodeTone(kind, stored);
        if (kind == kToneNone)
            return false;
        record.SetEncodeTone(kind, code);
    }
    return true;
}
