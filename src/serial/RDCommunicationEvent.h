#pragma once
// The radio operation runner. A caller (the main frame's commands, the alignment pages) builds a runner on
// its stack, copies the programming password of its image into it and calls RunOperation with the
// operation's number and the image. The operation runs on a worker thread on a copy of the image while the
// UI thread shows the progress dialog modally; the caller's image takes the result only when the operation
// succeeded. A failed operation has already shown its message; the caller only drops its copy.
//
// The worker sees only its OperationContext: the link, the progress dialog, the cancel flag and the
// settings copied when the run started.

#include "image/RadioImage.h"
#include "serial/RDComCommandRetry.h"
#include "serial/RadioOperation.h"
#include "serial/RadioRunOptions.h"

#include <array>
#include <string>

class RDCommunicationEvent {
public:
    // A new link on the device at the rate (g_comPort, g_comBaudRate), owned and deleted by the runner.
    RDCommunicationEvent(const std::string& portPath, int baudRate);
    // Wraps a link that lives longer than the runner (an alignment run's).
    explicit RDCommunicationEvent(RDComCommandRetry* link);
    // Wipes the password digits.
    ~RDCommunicationEvent();
    RDCommunicationEvent(const RDCommunicationEvent&) = delete;
    RDCommunicationEvent& operator=(const RDCommunicationEvent&) = delete;

    // Runs the numbered operation on a copy of the image (kImageSize bytes) behind the progress dialog;
    // UI thread. True when it succeeded; only then does the image take the copy's content. The access
    // level, the cable type and the password digits are taken as they are at the call.
    bool RunOperation(int operation, Byte* image);

    // The last communication error of the last operation (0: none, or Cancel).
    int ErrorCode() const { return errorCode_; }
    // What the last operation handed back as text (operation 8: the alignment backup file's name).
    const std::string& Text() const { return text_; }
    RDComCommandRetry& Link() { return *link_; }

    // The programming password of the image being worked on, one digit (0-15) each.
    std::array<int, 6> passwordDigits{};
    // What a download stamps and writes besides the program-wide flags, and how long the link waits; the
    // caller sets them, one by one or from its run options.
    bool serialWriteCheck = false; // the Marketing page's Serial Write Check
    int programMajor = 0;          // this program's version
    int programMinor = 0;
    ConnectWaits connectWaits;
    SerialTimeouts linkTimeouts = kLinkTimeouts;
    void TakeRunOptions(const RadioRunOptions& options);

private:
    RDComCommandRetry* link_;
    bool ownsLink_;
    std::string text_;
    int errorCode_ = 0;
};

// Fills the runner's passwordDigits from the image's programming password (flash page 1, 0x1E1-0x1E3).
void CopyPasswordDigitsToComm(RDCommunicationEvent& comm, const Byte* image);
