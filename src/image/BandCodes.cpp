/*
 * Turns band codes into table rows and band parts into codes. BandCodeFromTypes returns only codes
 * that have a row, while BandCodeOf just computes one, which the look-up may not find.
 */
#include "image/BandCodes.h"

#include <algorithm>
#include <iterator>

// VHF must stay first, because row 0 is the look-up's fallback.
const NewFileBandCode NewFileBandCodes[kNewFileBandCodeCount] = {
    {{0x62, "VHF"}, 3, 2},    {{0x80, "UHF A"}, 4, 0}, {{0x83, "UHF D"}, 4, 3},
    {{0x88, "UHF I"}, 4, 8},  {{0x20, "Low A"}, 1, 0}, {{0x21, "Low B"}, 1, 1},
    {{0x6A, "VHF K"}, 3, 10}, {{0x87, "UHF H"}, 4, 7}, {{0x8A, "UHF K"}, 4, 10},
};

const NewFileBandCode& FindNewFileBandCode(int code)
{
    const auto found = std::find_if(std::begin(NewFileBandCodes), std::end(NewFileBandCodes),
                                    [code](const NewFileBandCode& row) { return row.code == code; });
    return found != std::end(NewFileBandCodes) ? *found : NewFileBandCodes[0];
}

int BandCodeFromTypes(int bandType, int frequencyType)
{
    switch (bandType) {
    case 1:
        return frequencyType == 1 ? 0x21 : 0x20;
    case 3:
        return frequencyType == 10 ? 0x6A : 0x62;
    case 4:
        switch (frequencyType) {
        case 3:
            return 0x83;
        case 7:
            return 0x87;
        case 8:
            return 0x88;
        case 10:
            return 0x8A;
        // Type 5 has no row, so it gives 0x80 where BandCodeOf gives 0x85.
        default:
            return 0x80;
        }
    default:
        return 0x62;
    }
}

int BandCodeOf(int bandType, int frequencyType)
{
    // For example, 3 * 32 + 2 = 98 = 0x62.
    return bandType * 32 + frequencyType;
}
