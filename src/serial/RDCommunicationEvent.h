#pragma once
// The radio operation runner. A caller (the main frame's commands, the alignment pages) builds a runner on
// its stack, copies the programming password of its image into it and calls RunOperation with the
// operation's number and the image. The operation runs on a worker thread on a copy of the image while the
// UI thread shows the progress dialog modally; the caller's image takes the result only when the operation
// succeeded. A failed operation has already shown its message; the caller only drops its copy.
//
// The worker and the UI thread share the runner, the link's abort flag (set by Cancel) and the calls to
// the progress dialog, nothing else.

#include "image/RadioImage.h"
#include "serial/CommProgressDialog.h"
#include "serial/RDComCommandRetry.h"
#include "serial/TransferLists.h"

#include <array>
#include <memory>
#include <string>

enum RadioOperation : int {
    kOpUpload = 0,
    kOpDownload = 1,
    kOpBasicAdj = 2,
    kOpChannelFineAdj = 5,
    kOpAlignmentRead = 8,
    kOpAlignmentBaseline1 = 9,
    kOpAlignmentBaseline2 = 10,
    kOpRecovery = 11,
    kOpAdjToDefault = 12,
    kOpMaintenance = 13,
    kOpAnnouncementDownload = 14,
    kOpPartialDownload1 = 15,
    kOpPartialDownload2 = 16,
    kOpPartialDownload3 = 17,
    kOpChannelPageDownload = 18,
    kOpAlignmentWrite1 = 19,
    kOpAlignmentWrite2 = 20,
    kOpAlignmentWrite3 = 21,
};

// Continuation flag of the upload and download: 0 when the operation owns the link, 1 when it runs over
// a link another operation opened, 2 like 1 without the password check.
enum Continuation : int { kOwnLink = 0, kOpenLink = 1, kOpenLinkNoPassword = 2 };

class RDCommunicationEvent {
public:
    // A new link on the device at the rate (g_comPort, g_comBaudRate), owned and deleted by the runner.
    RDCommunicationEvent(const std::string& portPath, int baudRate);
    // Wraps a link that lives longer than the runner (an alignment run's).
    explicit RDCommunicationEvent(RDComCommandRetry* link);
    ~RDCommunicationEvent();
    RDCommunicationEvent(const RDCommunicationEvent&) = delete;
    RDCommunicationEvent& operator=(const RDCommunicationEvent&) = delete;

    // Runs the numbered operation on a copy of the image (kImageSize bytes) behind the progress dialog;
    // UI thread. True when it succeeded; only then does the image take the copy's content.
    bool RunOperation(int operation, Byte* image);

    // Records a communication error; Cancel turns every error into 0, which shows no message.
    void CommErrorEvent(int errorId);

    int ErrorCode() const { return errorCode_; }
    const std::string& Text() const { return text_; }
    RDComCommandRetry& Link() { return *link_; }

    // The programming password of the image being worked on, one digit (0-15) each.
    std::array<int, 6> passwordDigits{};
    // Set by the download preparation; the download's write list reads it.
    bool writeLtrPages = false;

    // Connection and identity checks; worker thread of RunOperation, which provides the dialog.
    bool cmd_PowerOn(int textKey, int connectType);
    bool CheckProductType();
    bool ReadAndCheckPassword();
    bool CheckProgrammingPassword(const Byte* radioImage);

    // Block transfers and the upload; worker thread of RunOperation.
    bool ReadBlocks(TransferLists& lists);
    bool UploadOperation(Byte* image, int continuation);

private:
    struct OperationParams;

    void OperationThreadProc(OperationParams& params);
    bool DispatchOperation(int operation, Byte* image);
    bool EndUnavailableOperation(int operation, bool known);
    bool EmptyAdjustmentOperation(const char* caption);
    void CloseDialog();
    bool OpenPort();
    bool ConnectAttempt(int attempt, int textKey, int connectType);
    bool AskProgrammingPassword(const Byte* radioImage);
    bool ReadRadioData(TransferLists& lists, int continuation);
    void EndConnection(bool connected, bool succeeded, const Byte* image);
    void CompleteFromDefaultFile(Byte* image, const TransferLists& lists);
    void WaitForProgressBar();

    RDComCommandRetry* link_;
    bool ownsLink_;
    std::string text_;
    int errorCode_ = 0;
    CommProgressDialog* dialog_ = nullptr;
    bool dialogClosed_ = false; // worker thread only
};

// The image's programming password (flash page 1, 0x1E1-0x1E3), one digit (0-15) each, high nibble first.
std::array<int, 6> ReadProgrammingPasswordDigits(const Byte* image);
// Fills the runner's passwordDigits from the image's programming password (flash page 1, 0x1E1-0x1E3).
void CopyPasswordDigitsToComm(RDCommunicationEvent& comm, const Byte* image);

// Download checks: the radio and the file are of one band type and frequency type, and the radio's band
// covers the file's. Both pass at access levels 1 and 2.
bool CompareBandType(const Byte* radioImage, const Byte* fileImage);
bool CheckFrequencyRange(const Byte* radioImage, const Byte* fileImage);
