#include "brelm/FirmwareWrite.h"

std::atomic<int> WriteAbortFlag{kWriteAbortNone};
std::atomic<bool> LastWriteResult{false};
