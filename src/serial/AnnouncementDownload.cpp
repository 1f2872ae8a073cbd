/*
 * Writes a prepared announcement buffer to the radio as one complete operation: connect, read the
 * identity, check product code and password, write, close the link and report. The first step that
 * fails ends the chain, and the error code recorded in the context becomes the dialog's result.
 */
#include "serial/AnnouncementDownload.h"

#include "core/ProgramGlobals.h"
#include "image/EepromItems.h"
#include "serial/CommResultTable.h"
#include "serial/OperationSteps.h"

#include <memory>

namespace {

constexpr int kAnnouncementDownloadIdentityBytes = 16;

bool WriteAnnouncements(OperationContext& context, Byte* buffer)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommText(kTextDownloading);
    progress.OnCommCancelButton(false);
    // The identity is read into a scratch image, because the caller's buffer holds the data to be
    // sent.
    auto radio = std::make_unique<RadioImage>();
    radio->fill(0xFF);
    if (!context.link.ExtendEepromSpecialReadRetry(0, kAnnouncementDownloadIdentityBytes, radio->data())) {
        context.CommErrorEvent(kCommReadError);
        return false;
    }
    if (context.settings.accessLevel != kAccessManufacture &&
        !IsSupportedProductCode(GetEepromItem(kEepromProductCode, 0, radio->data(), 0))) {
        context.CommErrorEvent(kCommProductMismatch1);
        return false;
    }
    // Nothing is written before the user has shown that they may program this radio.
    if (!ReadAndCheckPassword(context))
        return false;
    TransferLists lists{buffer, {}, {}};
    AddFlashRange(lists.flash, 0, kAnnouncementPageCount - 1);
    BeginTransferProgress(context, lists, 1);
    // WriteBlocks also sets the download marker before the first page and completes it after the
    // last one.
    const bool written = WriteBlocks(context, lists, kAnnouncementFirstRadioPage);
    EndTransferProgress(context, written);
    return written;
}

} // namespace

bool AnnouncementDownloadOperation(OperationContext& context, Byte* buffer)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommTitle(kTitleDownload);
    progress.OnCommText(kTextPleaseWait);
    const bool connected = cmd_PowerOn(context, kTextSwitchOnDownload, kConnectProgram);
    const bool written = connected && WriteAnnouncements(context, buffer);
    // The port is closed even after a failed connect; only the end command depends on `connected`.
    CloseRadioLink(context, connected);
    progress.OnCommResult(written ? kCommDownloadCompleted : context.ErrorCode());
    context.CloseDialog();
    return written;
}
