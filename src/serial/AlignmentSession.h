#pragma once
// The running alignment session on the UI thread: the link that operation 8 left open, the tuned values
// stored over it (operations 19-21), and the session's end (operation 9 or 10 on the backup file).

#include "image/RadioImage.h"
#include "serial/RDComCommandRetry.h"
#include "serial/RadioRunOptions.h"

#include <string>

// The open link of the running alignment session, from a successful operation 8 until operation 9 or 10.
// Set and cleared on the UI thread, never while an operation runs.
extern RDComCommandRetry* g_alignmentComm;
// The program settings of that session (this program's version above all: operation 9 stamps it into the
// radio); set and cleared with g_alignmentComm.
extern RadioRunOptions g_alignmentRunOptions;

// What the alignment pages call after storing their values in the working image: operation 19 (the curve
// pages: write and apply), 20 (the reference frequency page: with the alignment page) or 21 (EEPROM only),
// on g_alignmentComm. UI thread; false without a session.
bool WriteAlignmentAndApply(Byte* image);
bool WriteAlignmentWithFlashPage(Byte* image);
bool WriteAlignmentEeprom(Byte* image);

// How ending the session went.
enum class AlignmentEndResult {
    Done,             // the radio took the operation; the image holds its result, the backup file is gone
    BackupUnreadable, // the backup file could not be read: nothing was sent, the image is untouched
    OperationFailed,  // the radio did not take it: the image holds the backup as read, the file is kept
};

// Ends the session on g_alignmentComm with operation 9 (keep the new alignment) or 10 (put the radio's data
// back) run on the backup file's content laid over a copy of `image`. The backup file is removed only once
// that operation succeeded, so a failed end can be tried again. UI thread.
AlignmentEndResult EndAlignmentSession(const std::string& backupName, bool keepAlignment, Byte* image);
