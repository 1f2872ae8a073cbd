/*
 * Runs the operations of an open alignment session over one link and one set of run options, both
 * held in globals that must be set first. The three writers differ only in their operation number.
 * Ending the session loads the backup file over a copy of the caller's image and sends that copy.
 */
#include "serial/AlignmentSession.h"

#include "image/ProjectFile.h"
#include "serial/AlignmentOperations.h"
#include "serial/RDCommunicationEvent.h"
#include "serial/RadioOperation.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

RDComCommandRetry* g_alignmentComm = nullptr;
RadioRunOptions g_alignmentRunOptions;

namespace {

bool RunOnSession(int operation, Byte* image)
{
    if (g_alignmentComm == nullptr)
        return false;
    RDCommunicationEvent runner(g_alignmentComm);
    runner.TakeRunOptions(g_alignmentRunOptions);
    return runner.RunOperation(operation, image);
}

} // namespace

bool WriteAlignmentAndApply(Byte* image)
{
    return RunOnSession(kOpAlignmentWrite1, image);
}

bool WriteAlignmentWithFlashPage(Byte* image)
{
    return RunOnSession(kOpAlignmentWrite2, image);
}

bool WriteAlignmentEeprom(Byte* image)
{
    return RunOnSession(kOpAlignmentWrite3, image);
}

AlignmentEndResult EndAlignmentSession(const std::string& backupName, bool keepAlignment, Byte* image)
{
    const std::string path = backupName.empty() ? std::string() : AlignmentBackupPath(backupName);
    auto backup = std::make_unique<RadioImage>();
    std::copy_n(image, kImageSize, backup->begin());
    // The load works on the copy, so a failure here cannot leave the caller's image half replaced.
    if (path.empty() || !LoadProjectFile(path, backup->data()))
        return AlignmentEndResult::BackupUnreadable;
    const bool done =
        RunOnSession(keepAlignment ? kOpAlignmentBaseline1 : kOpAlignmentBaseline2, backup->data());
    // Copied back before the result is tested, because the caller gets this content on failure
    // too.
    std::copy_n(backup->begin(), kImageSize, image);
    if (!done)
        return AlignmentEndResult::OperationFailed;
    // A backup file that cannot be deleted does not turn a completed operation into a failure.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return AlignmentEndResult::Done;
}
