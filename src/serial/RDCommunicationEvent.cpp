#include "serial/RDCommunicationEvent.h"

#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "serial/OperationSteps.h"
#include "serial/OperationTable.h"
#include "share/HLogPrint.h"
#include "share/SecretWipe.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr const char* kRDCommunicationEventSourceUnit = ".\\serial\\RDCommunicationEvent";
#define RUNNER_LOG(function, ...)                                                                            \
    HLOG_PRINT(0, kLogDebug1, kRDCommunicationEventSourceUnit, function, __VA_ARGS__)

constexpr auto kWindowPollInterval = std::chrono::milliseconds(50);
// The dialog is on screen within a moment of DoModal; one that never shows must not hold the worker.
constexpr auto kWindowWaitLimit = std::chrono::seconds(10);

// The operation talks to the dialog only once it is on screen. The wait also ends when the dialog's run
// ended without showing it (a test answered it), on Cancel, and at a deadline: the operation then fails
// without touching the radio.
bool WaitForProgressWindow(OperationContext& context)
{
    const auto deadline = std::chrono::steady_clock::now() + kWindowWaitLimit;
    while (!context.progress.HasWindow()) {
        if (context.progress.HasModalRunEnded() || context.IsCancelled() ||
            std::chrono::steady_clock::now() >= deadline) {
            RUNNER_LOG("RDCommunicationEvent::OperationThreadProc", "the progress dialog did not show");
            return false;
        }
        std::this_thread::sleep_for(kWindowPollInterval);
    }
    return true;
}

bool DispatchOperation(int operation, OperationContext& context, Byte* image)
{
    const OperationRow* row = FindOperation(operation);
    if (row == nullptr) {
        RUNNER_LOG("RDCommunicationEvent::OperationThreadProc", "operation %d does not exist", operation);
        return false;
    }
    return row->run(context, image);
}

bool OperationThreadProc(int operation, OperationContext& context, Byte* image)
{
    const bool succeeded = WaitForProgressWindow(context) && DispatchOperation(operation, context, image);
    // The modal dialog must never outlive its operation.
    if (!context.progress.HasModalRunEnded())
        context.CloseDialog();
    SetActiveCommDialog(nullptr);
    return succeeded;
}

} // namespace

RDCommunicationEvent::RDCommunicationEvent(const std::string& portPath, int baudRate)
    : link_(new RDComCommandRetry(portPath, baudRate)), ownsLink_(true)
{
}

RDCommunicationEvent::RDCommunicationEvent(RDComCommandRetry* link) : link_(link), ownsLink_(false) {}

RDCommunicationEvent::~RDCommunicationEvent()
{
    WipeSecret(passwordDigits);
    if (ownsLink_)
        delete link_;
}

void RDCommunicationEvent::TakeRunOptions(const RadioRunOptions& options)
{
    serialWriteCheck = options.serialWriteCheck;
    programMajor = options.programMajor;
    programMinor = options.programMinor;
    connectWaits = options.connectWaits;
    linkTimeouts = options.linkTimeouts;
}

bool RDCommunicationEvent::RunOperation(int operation, Byte* image)
{
    errorCode_ = 0;
    if (image == nullptr)
        return false;
    std::unique_ptr<CommProgressDialog> dialog = CreateCommProgressDialog(link_->AbortFlag());
    if (!dialog) {
        RUNNER_LOG("RDCommunicationEvent::RunOperation", "no progress dialog: operation %d refused",
                   operation);
        return false;
    }
    link_->SetAbort(false);
    SetClearProgressTextHook(&ClearProgressText);
    // Everything the worker needs of the program is taken here, on the UI thread.
    OperationContext context(*link_, *dialog,
                             {g_accessLevel, g_comInterfaceType, passwordDigits, g_startMode,
                              serialWriteCheck, ReadLocalTime(), programMajor, programMinor, connectWaits,
                              linkTimeouts});
    // The worker changes a copy; the caller's image takes it only after success.
    auto working = std::make_unique<RadioImage>();
    std::copy_n(image, kImageSize, working->begin());
    std::atomic<bool> finished{false};
    bool succeeded = false;
    std::thread worker([&] {
        succeeded = OperationThreadProc(operation, context, working->data());
        finished.store(true);
    });
    dialog->DoModal();
    dialog->WaitForWorker([&finished] { return finished.load(); });
    worker.join();
    errorCode_ = context.ErrorCode();
    text_ = context.text;
    if (!succeeded)
        return false;
    std::copy(working->begin(), working->end(), image);
    return true;
}

void CopyPasswordDigitsToComm(RDCommunicationEvent& comm, const Byte* image)
{
    comm.passwordDigits = ReadProgrammingPasswordDigits(image);
}
