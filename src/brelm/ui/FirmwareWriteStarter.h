#pragma once
// The write thread the program hands WRITE to.

#include "brelm/ui/BrelmDlg.h"

#include <memory>

// The program's starter; null while this build has no write run, which leaves WRITE disabled.
std::unique_ptr<FirmwareWriteStarter> MakeFirmwareWriteStarter();
