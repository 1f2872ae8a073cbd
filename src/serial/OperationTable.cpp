/*
 * Maps an operation number to the function that carries it out and to an optional follow-up on the
 * image. FindOperation hands out the row whose run function does the work, and
 * ApplyOperationFollowUp looks the same number up again after success. The small adapters in
 * between give operations with other parameter lists the one signature the table needs.
 */
#include "serial/OperationTable.h"

#include "core/CoreHooks.h"
#include "serial/AlignmentOperations.h"
#include "serial/AnnouncementDownload.h"
#include "serial/DownloadOperation.h"
#include "serial/ServiceOperations.h"
#include "serial/UploadOperation.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

bool RunUpload(OperationContext& context, Byte* image)
{
    return UploadOperation(context, image, kOwnLink);
}

bool RunDownload(OperationContext& context, Byte* image)
{
    return DownloadOperation(context, image, kOwnLink);
}

// The number is a template argument because a plain function pointer cannot carry one: each
// instantiation is a function of its own that passes its number on.
template <int Operation> bool RunAlignmentBlocks(OperationContext& context, Byte* image)
{
    return DownloadAlignmentBlocks(context, Operation, image);
}

template <int Operation> bool RunAlignmentWrite(OperationContext& context, Byte* image)
{
    return AlignmentWriteOperation(context, Operation, image);
}

// The two adjustment numbers only show an empty box with their name, and fail.
bool ShowEmptyAdjustmentBox(OperationContext& context, const char* caption)
{
    // The box is the whole operation; the false that follows reports it as failed, so no follow-up
    // is due.
    context.progress.MessageBoxOnDialog(std::string(), caption, kMbOk);
    return false;
}

bool ShowBasicAdjBox(OperationContext& context, Byte*)
{
    return ShowEmptyAdjustmentBox(context, "Basic ADJ");
}

bool ShowChannelFineAdjBox(OperationContext& context, Byte*)
{
    return ShowEmptyAdjustmentBox(context, "CH Fine ADJ");
}

// Every number the program knows; any other number ends at once with a failure.
constexpr OperationRow kOperations[] = {
    {kOpUpload, &RunUpload, &FinishUploadedImage},
    {kOpDownload, &RunDownload, nullptr},
    {kOpBasicAdj, &ShowBasicAdjBox, nullptr},
    {kOpChannelFineAdj, &ShowChannelFineAdjBox, nullptr},
    {kOpAlignmentRead, &AlignmentStartOperation, nullptr},
    {kOpAlignmentBaseline1, &AlignmentFinishOperation, nullptr},
    {kOpAlignmentBaseline2, &AlignmentCancelOperation, nullptr},
    {kOpRecovery, &RecoveryOperation, nullptr},
    {kOpAdjToDefault, &AdjDefaultOperation, nullptr},
    {kOpMaintenance, &MaintenanceOperation, nullptr},
    {kOpAnnouncementDownload, &AnnouncementDownloadOperation, nullptr},
    {kOpPartialDownload1, &RunAlignmentBlocks<kOpPartialDownload1>, nullptr},
    {kOpPartialDownload2, &RunAlignmentBlocks<kOpPartialDownload2>, nullptr},
    {kOpPartialDownload3, &RunAlignmentBlocks<kOpPartialDownload3>, nullptr},
    {kOpChannelPageDownload, &DownloadChannelPages, nullptr},
    {kOpAlignmentWrite1, &RunAlignmentWrite<kOpAlignmentWrite1>, nullptr},
    {kOpAlignmentWrite2, &RunAlignmentWrite<kOpAlignmentWrite2>, nullptr},
    {kOpAlignmentWrite3, &RunAlignmentWrite<kOpAlignmentWrite3>, nullptr},
};

} // namespace

const OperationRow* FindOperation(int number)
{
    // The first match wins, so a second row with the same number would never be reached.
    const auto found = std::find_if(std::begin(kOperations), std::end(kOperations),
                                    [number](const OperationRow& row) { return row.number == number; });
    // Points into the constant table: valid for the whole run, and not the caller's to free.
    return found != std::end(kOperations) ? &*found : nullptr;
}

void ApplyOperationFollowUp(int operation, Byte* image)
{
    const OperationRow* row = FindOperation(operation);
    // An unknown number and a row without a follow-up are both passed over silently. Upload, for
    // example, runs FinishUploadedImage, while download leaves the image as it is.
    if (row != nullptr && row->followUp != nullptr)
        row->followUp(image);
}
