#pragma once
// The alignment data transfers: operation 8 puts the radio into the alignment state (its own data saved to a
// backup file, the default alignment file's test channels loaded, the link kept open for the live test
// commands), operations 9 and 10 end that state keeping or dropping the new alignment, and operations
// 19-21 store tuned values during the session (the session's UI-thread side is AlignmentSession.h). Also the
// names of the alignment files.

#include "core/CoreHooks.h"
#include "image/RadioImage.h"
#include "serial/OperationContext.h"

#include <optional>
#include <string>

// Worker-thread bodies (the operation table runs them).
bool AlignmentStartOperation(OperationContext& context, Byte* image);  // 8
bool AlignmentFinishOperation(OperationContext& context, Byte* image); // 9, on the backup file's image
bool AlignmentCancelOperation(OperationContext& context, Byte* image); // 10, on the backup file's image
bool AlignmentWriteOperation(OperationContext& context, int operation, Byte* image); // 19-21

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
