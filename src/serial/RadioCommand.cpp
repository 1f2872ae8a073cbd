#include "serial/RadioCommand.h"

#include "core/ProgramGlobals.h"
#include "serial/RDCommunicationEvent.h"

#include <memory>

bool RunRadioCommand(int operation, RadioImage& documentImage)
{
    auto local = std::make_unique<RadioImage>(documentImage);
    bool succeeded = false;
    {
        RDCommunicationEvent runner(g_comPort, g_comBaudRate);
        CopyPasswordDigitsToComm(runner, local->data());
        succeeded = runner.RunOperation(operation, local->data());
    }
    if (!succeeded)
        return false;
    ApplyOperationFollowUp(operation, local->data());
    documentImage = *local;
    return true;
}
