#include "serial/OperationTable.h"

#include "core/CoreHooks.h"
#include "serial/UploadOperation.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

bool RunUpload(OperationContext& context, Byte* image)
{
    return UploadOperation(context, image, kOwnLink);
}

// The two adjustment numbers only show an empty box with their name, and fail.
bool ShowEmptyAdjustmentBox(OperationContext& context, const char* caption)
{
    context.progress.MessageBoxOnDialog(std::string(), caption, kMbOk);
    return false;
}

bool BasicAdjPlaceholder(OperationContext& context, Byte*)
{
    return ShowEmptyAdjustmentBox(context, "Basic ADJ");
}

bool ChannelFineAdjPlaceholder(OperationContext& context, Byte*)
{
    return ShowEmptyAdjustmentBox(context, "CH Fine ADJ");
}

// Every number the program knows. Those without a function end at once with a failure, never pretending
// success.
constexpr OperationRow kOperations[] = {
    {kOpUpload, &RunUpload, &FinishUploadedImage}, {kOpDownload, nullptr, nullptr},
    {kOpBasicAdj, &BasicAdjPlaceholder, nullptr},  {kOpChannelFineAdj, &ChannelFineAdjPlaceholder, nullptr},
    {kOpAlignmentRead, nullptr, nullptr},          {kOpAlignmentBaseline1, nullptr, nullptr},
    {kOpAlignmentBaseline2, nullptr, nullptr},     {kOpRecovery, nullptr, nullptr},
    {kOpAdjToDefault, nullptr, nullptr},           {kOpMaintenance, nullptr, nullptr},
    {kOpAnnouncementDownload, nullptr, nullptr},   {kOpPartialDownload1, nullptr, nullptr},
    {kOpPartialDownload2, nullptr, nullptr},       {kOpPartialDownload3, nullptr, nullptr},
    {kOpChannelPageDownload, nullptr, nullptr},    {kOpAlignmentWrite1, nullptr, nullptr},
    {kOpAlignmentWrite2, nullptr, nullptr},        {kOpAlignmentWrite3, nullptr, nullptr},
};

} // namespace

const OperationRow* FindOperation(int number)
{
    const auto found = std::find_if(std::begin(kOperations), std::end(kOperations),
                                    [number](const OperationRow& row) { return row.number == number; });
    return found != std::end(kOperations) ? &*found : nullptr;
}

void ApplyOperationFollowUp(int operation, Byte* image)
{
    const OperationRow* row = FindOperation(operation);
    if (row != nullptr && row->followUp != nullptr)
        row->followUp(image);
}
