#include "serial/RadioCommand.h"

#include "core/ProgramGlobals.h"
#include "serial/OperationTable.h"
#include "serial/RDCommunicationEvent.h"

#include <memory>

bool RunRadioOperation(int operation, Byte* image, const RadioRunOptions& options,
                       const std::function<void(Byte*)>& prepare)
{
    RDCommunicationEvent runner(g_comPort, g_comBaudRate);
    CopyPasswordDigitsToComm(runner, image);
    runner.TakeRunOptions(options);
    if (prepare)
        prepare(image);
    return runner.RunOperation(operation, image);
}

bool RunRadioCommand(int operation, RadioImage& documentImage, const RadioRunOptions& options)
{
    auto local = std::make_unique<RadioImage>(documentImage);
    if (!RunRadioOperation(operation, local->data(), options))
        return false;
    ApplyOperationFollowUp(operation, local->data());
    documentImage = *local;
    return true;
}
