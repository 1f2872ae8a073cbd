#pragma once
// One firmware write: the inputs the main dialog gives, the flags both threads share, and the observer
// through which the write thread reaches the dialog; the run itself is in FirmwareWriteThread.h. The thread
// never touches a window: everything it wants of the dialog, its message boxes included, goes through
// FirmwareWriteObserver, which the dialog forwards to the UI thread. The UI thread never waits for the
// writer; it only sets WriteAbortFlag.

#include <atomic>
#include <string>

struct FWWriteInfo;

// Where the cable meets the radio.
constexpr int kConnectPlaceNotAsked = -1;
constexpr int kConnectPlaceOptionBoard = 0;
constexpr int kConnectPlaceMicSpJack = 1;

// Cable types: how the port layer writes, sets DTR/RTS and closes.
constexpr int kCablePlainSerial = 0;      // shown as "QIC-6": raw writes
constexpr int kCableQic20 = 1;            // frames of at most 56 data bytes
constexpr int kCableQic20Special = 2;     // as QIC-20; manufacture mode only
constexpr int kCableQic2xMicSpJack = 3;   // QIC-20 family or QIC-22 on the MIC/SP Jack
constexpr int kCableQic22OptionBoard = 4; // QIC-22 on the option board connector

// Start-up modes the writer's behaviour depends on.
constexpr int kFirmwareModeNormal = 0;
constexpr int kFirmwareModeManufacture = 1; // a different product may be written after a question
constexpr int kFirmwareModeDump = 2;
constexpr int kFirmwareModeShip = 3; // the success text also asks to close the program

// WriteAbortFlag values. Negative: paused while the UI thread asks whether to end the program.
constexpr int kWriteAbortNone = 0;
constexpr int kWriteAbortPaused = -1;
constexpr int kWriteAbortExit = 1;   // the user confirmed ending the program
constexpr int kWriteAbortCancel = 2; // Cancel in the "Writing" dialog

// Set to kWriteAbortNone by the main dialog when WRITE is pressed; written by both threads.
inline std::atomic<int> WriteAbortFlag{kWriteAbortNone};
// The result of the last write run; false until a run has succeeded.
inline std::atomic<bool> LastWriteResult{false};

// What the main dialog fills before each write. The dialog keeps the file's FWWriteInfo unchanged and
// alive until the thread has ended (its controls stay disabled meanwhile).
struct WriteThreadParam {
    // The port's device ("/dev/ttyUSB0"); empty for "Not Found": error 1, nothing opened.
    std::string devicePath;
    int cableType = kCablePlainSerial;
    int baudRate = 38400; // 38400, 57600, 115200 or 230400
    const FWWriteInfo* writeInfo = nullptr;
    int connectPlace = kConnectPlaceNotAsked;
    int applicationMode = kFirmwareModeNormal;
    int stopBits = 2; // one on the MIC/SP Jack, two elsewhere
};

// The dialog's side of a write. Every call comes from the write thread; an implementation forwards it to
// the UI thread. CloseWritingDialog returns only once the "Writing" dialog is gone (or was never open) and
// ShowMessage once the box is answered; the others may return at once.
class FirmwareWriteObserver {
public:
    virtual ~FirmwareWriteObserver() = default;

    // The folder timer pauses while a write runs; it restarts at `intervalMs` when the run ends.
    virtual void StopFolderTimer() = 0;
    virtual void StartFolderTimer(int intervalMs) = 0;
    // True once the modal "Writing" dialog (MIC/SP Jack writes) has its window.
    virtual bool IsWritingDialogOpen() = 0;
    virtual void CloseWritingDialog() = 0;
    // Progress bar position: blocks written so far (the dialog set the range to the block count).
    virtual void SetProgress(int blocksDone) = 0;
    // The run has ended, successfully or not: the dialog's controls come back.
    virtual void EnableControls() = 0;
    // The user confirmed ending the program during the write: the program ends now.
    virtual void QuitProgram() = 0;
    // A message box owned by the main dialog: `text` is complete (formatted from the string id's text),
    // the caption is the text of `captionStringId`. Returns the button pressed (MessageBoxResult).
    virtual int ShowMessage(int stringId, const std::string& text, int captionStringId, unsigned flags) = 0;
    // One line of the write's progress for the program's log (it decides whether logging is on).
    virtual void WriteLog(const std::string& line) = 0;
};
