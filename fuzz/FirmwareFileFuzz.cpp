// Firmware files (".brm") come from outside: whatever the reader accepts must lay out inside the firmware
// image, and a header read must never fail where the whole read succeeds.

#include "FuzzSupport.h"

#include "brelm/FWFileInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::ProgramFolder() + "fuzz.brm";
    fuzz::WriteFile(path, data, size);
    FWFileInfo info;
    const int whole = info.ReadFile(path);
    if (whole == kFirmwareFileOk) {
        info.BuildBlocks();
        for (const FirmwareBlock& block : info.WriteInfo().blocks)
            if (block.number < 0)
                __builtin_trap();
    }
    FWFileInfo header;
    if (whole == kFirmwareFileOk && header.ReadHeader(path) != kFirmwareFileOk)
        __builtin_trap();
    return 0;
}
