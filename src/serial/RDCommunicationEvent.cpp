#include "serial/RDCommunicationEvent.h"

#include "image/FlashPage1Items.h"
#include "core/CoreHooks.h"
#include "share/HLogPrint.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr const char* kSourceUnit = ".\\serial\\RDCommunicationEvent";
#define RUNNER_LOG(function, ...)                                                                            \
    HLogPrint::Print(0, kLogDebug1, kSourceUnit, __LINE__, function, __VA_ARGS__)

constexpr auto kWindowPollInterval = std::chrono::milliseconds(50);
constexpr int kSuccess = 0;
constexpr int kFailure = -1;

using OperationCall = bool (*)(RDCommunicationEvent& runner, Byte* image);

struct OperationRow {
    int number;
    OperationCall call; // null: the operation is not available in this program yet
};

bool RunUpload(RDCommunicationEvent& runner, Byte* image)
{
    return runner.UploadOperation(image, kOwnLink);
}

// Every number the program knows. 2 and 5 only show an empty box and fail; the others without a call
// end at once with a failure, never pretending success.
constexpr OperationRow kOperations[] = {
    {kOpUpload, &RunUpload},           {kOpDownload, nullptr},           {kOpAlignmentRead, nullptr},
    {kOpAlignmentBaseline1, nullptr},  {kOpAlignmentBaseline2, nullptr}, {kOpRecovery, nullptr},
    {kOpAdjToDefault, nullptr},        {kOpMaintenance, nullptr},        {kOpAnnouncementDownload, nullptr},
    {kOpPartialDownload1, nullptr},    {kOpPartialDownload2, nullptr},   {kOpPartialDownload3, nullptr},
    {kOpChannelPageDownload, nullptr}, {kOpAlignmentWrite1, nullptr},    {kOpAlignmentWrite2, nullptr},
    {kOpAlignmentWrite3, nullptr},
};

const OperationRow* FindOperation(int number)
{
    const auto found = std::find_if(std::begin(kOperations), std::end(kOperations),
                                    [number](const OperationRow& row) { return row.number == number; });
    return found != std::end(kOperations) ? &*found : nullptr;
}

} // namespace

struct RDCommunicationEvent::OperationParams {
    int operation;
    CommProgressDialog* dialog;
    int result;
    Byte* image;
    std::atomic<bool> finished{false};
};

RDCommunicationEvent::RDCommunicationEvent(const std::string& portPath, int baudRate)
    : link_(new RDComCommandRetry(portPath, baudRate)), ownsLink_(true)
{
}

RDCommunicationEvent::RDCommunicationEvent(RDComCommandRetry* link) : link_(link), ownsLink_(false) {}

RDCommunicationEvent::~RDCommunicationEvent()
{
    if (ownsLink_)
        delete link_;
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
    // The worker changes a copy; the caller's image takes it only after success.
    auto working = std::make_unique<RadioImage>();
    std::copy_n(image, kImageSize, working->begin());
    OperationParams params{operation, dialog.get(), kSuccess, working->data()};
    dialog_ = dialog.get();
    std::thread worker([this, &params] { OperationThreadProc(params); });
    dialog->DoModal();
    dialog->WaitForWorker([&params] { return params.finished.load(); });
    worker.join();
    dialog_ = nullptr;
    if (params.result != kSuccess)
        return false;
    std::copy(working->begin(), working->end(), image);
    return true;
}

void RDCommunicationEvent::OperationThreadProc(OperationParams& params)
{
    while (!params.dialog->HasWindow())
        std::this_thread::sleep_for(kWindowPollInterval);
    dialogClosed_ = false;
    const bool succeeded = DispatchOperation(params.operation, params.image);
    // The modal dialog must never outlive its operation.
    if (!dialogClosed_)
        CloseDialog();
    SetActiveCommDialog(nullptr);
    params.result = succeeded ? kSuccess : kFailure;
    params.finished.store(true);
}

bool RDCommunicationEvent::DispatchOperation(int operation, Byte* image)
{
    if (operation == kOpBasicAdj)
        return EmptyAdjustmentOperation("Basic ADJ");
    if (operation == kOpChannelFineAdj)
        return EmptyAdjustmentOperation("CH Fine ADJ");
    const OperationRow* row = FindOperation(operation);
    if (row == nullptr || row->call == nullptr)
        return EndUnavailableOperation(operation, row != nullptr);
    return row->call(*this, image);
}

bool RDCommunicationEvent::EndUnavailableOperation(int operation, bool known)
{
    RUNNER_LOG("RDCommunicationEvent::OperationThreadProc",
               known ? "operation %d is not available" : "operation %d does not exist", operation);
    CloseDialog();
    return false;
}

bool RDCommunicationEvent::EmptyAdjustmentOperation(const char* caption)
{
    dialog_->MessageBoxOnDialog(std::string(), caption, kMbOk);
    CloseDialog();
    return false;
}

void RDCommunicationEvent::CloseDialog()
{
    dialogClosed_ = true;
    dialog_->OnClose();
}

void RDCommunicationEvent::CommErrorEvent(int errorId)
{
    RUNNER_LOG("RDCommunicationEvent::CommErrorEvent", "[IN](ErrorID=%d) ", errorId);
    RUNNER_LOG("RDCommunicationEvent::CommErrorEvent", "[OUT]");
    errorCode_ = link_->IsAborted() ? 0 : errorId;
}

std::array<int, 6> ReadProgrammingPasswordDigits(const Byte* image)
{
    using DigitGetter = int (*)(const Byte*);
    constexpr DigitGetter kDigitGetters[] = {GetProgrammingPasswordDigit1, GetProgrammingPasswordDigit2,
                                             GetProgrammingPasswordDigit3, GetProgrammingPasswordDigit4,
                                             GetProgrammingPasswordDigit5, GetProgrammingPasswordDigit6};
    std::array<int, 6> digits{};
    for (std::size_t i = 0; i < digits.size(); ++i)
        digits[i] = kDigitGetters[i](image);
    return digits;
}

void CopyPasswordDigitsToComm(RDCommunicationEvent& comm, const Byte* image)
{
    comm.passwordDigits = ReadProgrammingPasswordDigits(image);
}
