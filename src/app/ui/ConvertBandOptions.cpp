#include "app/ui/ConvertBandOptions.h"

ST_DISPDATA ConvertBandOptions[] = {
    {0x62, "VHF", ""},   {0x80, "UHF A", ""}, {0x83, "UHF D", ""}, {0x88, "UHF I", ""}, {0x20, "Low A", ""},
    {0x21, "Low B", ""}, {0x6A, "VHF K", ""}, {0x87, "UHF H", ""}, {0x8A, "UHF K", ""}, {-1, "", ""},
};
