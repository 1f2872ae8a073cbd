#include "app/ui/ConvertBandOptions.h"

#include "image/BandCodes.h"

// Built on first use, not at static initialisation, so that it never reads the band code table before
// that table is initialised.
std::vector<ST_DISPDATA> BandOptionRows(std::initializer_list<int> codes)
{
    std::vector<ST_DISPDATA> rows;
    for (const int code : codes)
        for (const NewFileBandCode& band : NewFileBandCodes)
            if (band.code == code)
                rows.push_back({band.code, band.text, ""});
    rows.push_back({kOptionTableEnd, "", ""});
    return rows;
}

ST_DISPDATA* ConvertBandOptions()
{
    static std::vector<ST_DISPDATA> table = [] {
        std::vector<ST_DISPDATA> rows;
        for (const NewFileBandCode& band : NewFileBandCodes)
            rows.push_back({band.code, band.text, ""});
        rows.push_back({kOptionTableEnd, "", ""});
        return rows;
    }();
    return table.data();
}
