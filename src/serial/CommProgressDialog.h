#pragma once
// What a radio operation sees of its progress dialog. The operation runs on a worker thread; every call
// below is received on the UI thread while the worker waits for it to return, so a message box or the
// password prompt holds the operation until the user answers. The window-free runner creates the dialog
// through a factory that the program installs at start-up (tests install fakes).
//
// The calls follow the dialog's private messages one for one (WM_COMM_TEXT ... WM_COMM_RESET, WM_CLOSE).

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class CommProgressDialog {
public:
    virtual ~CommProgressDialog() = default;

    // Runs the dialog modally on the calling (UI) thread until the worker closes it.
    virtual int DoModal() = 0;
    // While the worker finishes after the dialog has ended, calls it makes (message boxes) must still be
    // received: polls `finished` and keeps receiving until it answers true. UI thread.
    virtual void WaitForWorker(const std::function<bool()>& finished) = 0;
    // True once the dialog is on screen and receives calls. Any thread.
    virtual bool HasWindow() const = 0;
    // True once DoModal has returned, whether the worker closed the dialog or its run ended without
    // showing it. Any thread.
    virtual bool HasModalRunEnded() const = 0;
    // Progress units reported but not yet shown on the bar. Any thread.
    virtual int PendingUnits() const = 0;

    virtual void OnCommText(int textKey) = 0;         // WM_COMM_TEXT: shows the text unless it is on show
    virtual void OnCommResult(int resultCode) = 0;    // WM_COMM_RESULT: the code shown at closing
    virtual void OnCommCancelButton(bool show) = 0;   // WM_COMM_CANCEL_BUTTON
    virtual void OnCommProgressBar(bool show) = 0;    // WM_COMM_PROGRESS_BAR
    virtual void OnCommRange(int units) = 0;          // WM_COMM_RANGE
    virtual void OnCommPosition(int units) = 0;       // WM_COMM_POSITION
    virtual void OnCommStep(int units) = 0;           // WM_COMM_STEP
    virtual void OnCommTitle(int captionKey) = 0;     // WM_COMM_TITLE
    virtual int OnCommMessageBox(int resultCode) = 0; // WM_COMM_MESSAGE_BOX: the button, 0 if none shown
    // WM_COMM_PASSWORD: runs the programming-password dialog; IDOK or IDCANCEL, and the text on IDOK.
    virtual int OnCommPassword(std::string& typed) = 0;
    virtual void OnCommFinish() = 0; // WM_COMM_FINISH
    virtual void OnCommReset() = 0;  // WM_COMM_RESET
    // A message box owned by the dialog with a text and caption of the caller's; returns the button.
    virtual int MessageBoxOnDialog(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // What the system said of the failure behind a result code (the port's device and why it would not
    // open); shown on a line of its own under the code's message when that code is the one shown at closing.
    virtual void OnCommResultDetail(int /*resultCode*/, const std::string& /*detail*/) {}
    // WM_CLOSE: shows the result message unless Cancel was pressed, then ends the modal run.
    virtual void OnClose() = 0;
};

// Creates the progress dialog of one operation, bound to the link's abort flag (Cancel sets it).
using CommProgressDialogFactory =
    std::function<std::unique_ptr<CommProgressDialog>(std::atomic<bool>& abortFlag)>;

// Installing an empty function removes the factory; radio operations then refuse to run.
void SetCommProgressDialogFactory(CommProgressDialogFactory factory);
std::unique_ptr<CommProgressDialog> CreateCommProgressDialog(std::atomic<bool>& abortFlag);

// The dialog of the operation in progress, for code that has no runner at hand (the connect handshake,
// the apply command's progress callback). Null between operations.
void SetActiveCommDialog(CommProgressDialog* dialog);
// One unit more on the active dialog's bar; nothing without one.
void AddProgressStep();
// Empties the active dialog's message line; nothing without one.
void ClearProgressText();
