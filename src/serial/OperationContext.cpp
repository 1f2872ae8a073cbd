/*
 * Ties one operation's worker to its link, its dialog and a private copy of the settings, and
 * keeps the stored error code and the closed flag.
 */
#include "serial/OperationContext.h"

#include "share/HLogPrint.h"
#include "share/SecretWipe.h"

namespace {

constexpr const char* kOperationContextSourceUnit = ".\\serial\\RDCommunicationEvent";

} // namespace

OperationContext::OperationContext(RDComCommandRetry& link, CommProgressDialog& progress,
                                   const OperationSettings& settings)
    : link(link), progress(progress), cancel(link.AbortFlag()), settings(settings)
{
}

OperationContext::~OperationContext()
{
    // Wipes only this object's copy of the digits; the settings object given to the constructor is
    // separate.
    WipeSecret(settings.passwordDigits);
}

void OperationContext::CommErrorEvent(int errorId)
{
    HLOG_PRINT(0, kLogDebug1, kOperationContextSourceUnit, "RDCommunicationEvent::CommErrorEvent",
               "[IN](ErrorID=%d) ", errorId);
    HLOG_PRINT(0, kLogDebug1, kOperationContextSourceUnit, "RDCommunicationEvent::CommErrorEvent", "[OUT]");
    // The last call wins, and the flag is read now: a later Cancel leaves a stored code alone.
    errorCode_ = IsCancelled() ? 0 : errorId;
}

void OperationContext::CloseDialog()
{
    if (dialogClosed_)
        return;
    dialogClosed_ = true;
    progress.OnClose();
}
