#pragma once
// The write thread the program hands WRITE to.

#include "brelm/ui/BrelmDlg.h"

#include <memory>

// The program's starter: the write run on a thread of its own.
std::unique_ptr<FirmwareWriteStarter> MakeFirmwareWriteStarter();
