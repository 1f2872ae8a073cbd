#include "brelm/ui/FirmwareWriteStarter.h"

std::unique_ptr<FirmwareWriteStarter> MakeFirmwareWriteStarter()
{
    // The write run is not part of this build yet.
    return nullptr;
}
