#pragma once
// The firmware write run: its message texts, the write thread's body, and the thread the main dialog
// starts it on.

#include "brelm/FirmwareWrite.h"

#include <memory>
#include <string>

// The write run's message texts by string id (the error boxes, the result boxes, the product question),
// with their printf directives; empty for an id the run does not use. The program's string table holds the
// same texts.
std::string FirmwareWriteText(int stringId);

// The write thread's body: runs the whole write, gives the observer back the dialog's controls, handles a
// Cancel or a confirmed exit, and sets LastWriteResult. Returns 0.
int WriteThreadProc(const WriteThreadParam& param, FirmwareWriteObserver& observer);

// Runs WriteThreadProc on its own thread. The dialog owns one for its lifetime; the destructor waits for a
// running write (after a stop request the write ends within one wait point).
class FirmwareWriteThread {
public:
    FirmwareWriteThread();
    ~FirmwareWriteThread();
    FirmwareWriteThread(const FirmwareWriteThread&) = delete;
    FirmwareWriteThread& operator=(const FirmwareWriteThread&) = delete;

    // False when a write is still running or the thread cannot be started; nothing has run then and the
    // caller shows a text and enables its controls again.
    bool Start(const WriteThreadParam& param, FirmwareWriteObserver& observer);
    bool IsRunning() const;
    // Waits for a started write to end.
    void Join();

private:
    struct State;
    std::unique_ptr<State> state_;
};
