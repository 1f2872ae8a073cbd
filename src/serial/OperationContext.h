#pragma once
// What one radio operation works with on its worker thread: the link, the progress dialog, the cancel flag
// and the program settings it depends on, copied on the UI thread before the worker starts. An operation
// reads nothing else of the running program; the image it works on is handed to it separately.

#include "serial/CommProgressDialog.h"
#include "serial/RDComCommandRetry.h"

#include "core/CoreHooks.h"

#include <array>
#include <atomic>
#include <optional>
#include <string>

// The settings an operation depends on, as they were when it started.
struct OperationSettings {
    int accessLevel = 0;
    int cableType = 0;                   // g_comInterfaceType
    std::array<int, 6> passwordDigits{}; // the programming password of the image, one digit (0-15) each
    int startMode = 0;                   // g_startMode: 3 serial-number mode, 4 ship mode
    bool serialWriteCheck = false;       // the Marketing page's Serial Write Check
    std::optional<LocalTime> localTime;  // the clock when the operation started; nothing when unreadable
    int programMajor = 0;                // this program's version, stamped into the radio
    int programMinor = 0;
    ConnectWaits connectWaits;
    SerialTimeouts linkTimeouts = kLinkTimeouts;
};

class OperationContext {
public:
    OperationContext(RDComCommandRetry& link, CommProgressDialog& progress,
                     const OperationSettings& settings);
    // The password digits are wiped when the operation is over.
    ~OperationContext();
    OperationContext(const OperationContext&) = delete;
    OperationContext& operator=(const OperationContext&) = delete;

    RDComCommandRetry& link;
    CommProgressDialog& progress;
    std::atomic<bool>& cancel; // the link's abort flag; Cancel sets it
    OperationSettings settings;

    // Set by the download preparation; the download's write list reads it.
    bool writeLtrPages = false;
    // Handed back to the runner's caller (operation 8: the alignment backup file's name).
    std::string text;

    bool IsCancelled() const { return cancel.load(); }

    // Records a communication error; after Cancel every error becomes 0, which shows no message.
    void CommErrorEvent(int errorId);
    void SetErrorCode(int code) { errorCode_ = code; }
    int ErrorCode() const { return errorCode_; }

    // Closes the progress dialog (it shows the stored result unless Cancel was pressed); once only.
    void CloseDialog();

private:
    int errorCode_ = 0;
    bool dialogClosed_ = false;
};
