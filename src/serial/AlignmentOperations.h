#pragma once
// The alignment data transfers: operation 8 puts the radio into the alignment state (its own data saved to a
// backup file, the default alignment file's test channels loaded, the link kept open for the live test
// commands), operations 9 and 10 end that state keeping or dropping the new alignment, and operations
// 19-21 store tuned values during the session. Also the names of the alignment files.

#include "core/CoreHooks.h"
#include "image/RadioImage.h"
#include "serial/OperationContext.h"
#include "serial/RDComCommandRetry.h"
#include "serial/RadioCommand.h"

#include <optional>
#include <string>

// The open link of the running alignment session, from a successful operation 8 until operation 9 or 10.
// Set and cleared on the UI thread, never while an operation runs.
extern RDComCommandRetry* g_alignmentComm;
// The program settings of that session (this program's version above all: operation 9 stamps it into the
// radio); set and cleared with g_alignmentComm.
extern RadioRunOptions g_alignmentRunOptions;

// Worker-thread bodies.
bool AlignmentStartOperation(OperationContext& context, Byte* image);  // 8
bool AlignmentFinishOperation(OperationContext& context, Byte* image); // 9, on the backup file's image
bool AlignmentCancelOperation(OperationContext& context, Byte* image); // 10, on the backup file's image
bool AlignmentWriteOperation(OperationContext& context, int operation, Byte* image); // 19-21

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

// The highest used channel's page index (0 for channels 0-7), or -1 when no channel is in use.
int LastUsedChannelPage(const Byte* image);

// The default alignment file of a radio ("m"/"h" for mobile/portable, "v"/"u" and a letter for the band,
// ".v482"), empty when none applies. Frequency type: page 0 offset 0x1A bits 0-4; product type: page 0
// offset 0x18 bits 4-5; band type: page 0 offset 0x1A bits 5-7.
std::string MakeAlignmentFileName(int frequencyType, int productType, int bandType);
// The backup name: the radio's serial number and the local date and time, ".a482"; empty without a clock.
std::string MakeAlignmentBackupFileName(const Byte* image, const std::optional<LocalTime>& now);

// Full paths: the default alignment files in "Alignment Data" of the program folder; the backup in the
// program folder when it may be written, else in the per-user data folder. Empty when no folder is known.
std::string AlignmentFilePath(const std::string& name);
std::string AlignmentBackupPath(const std::string& name);

// String id of the message shown when the default alignment file is missing or unreadable.
constexpr int kMsgNoAlignmentFile = 33055;
