#include "app/ui/ConvertBandOptions.h"

#include "image/BandCodes.h"

#include <array>

// Built on first use, not at static initialisation, so that it never reads the band code table before
// that table is initialised.
ST_DISPDATA* ConvertBandOptions()
{
    static std::array<ST_DISPDATA, kNewFileBandCodeCount + 1> table = [] {
        std::array<ST_DISPDATA, kNewFileBandCodeCount + 1> rows;
        for (int i = 0; i < kNewFileBandCodeCount; ++i)
            rows[i] = {NewFileBandCodes[i].code, NewFileBandCodes[i].text, ""};
        rows.back() = {kOptionTableEnd, "", ""};
        return rows;
    }();
    return table.data();
}
