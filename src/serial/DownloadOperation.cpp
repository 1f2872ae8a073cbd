/*
 * Writes an image into a radio, either as a full download or as a short list of areas. The full
 * download keeps an untouched copy of the user's data beside the outgoing image, into which the
 * radio-owned areas are read back. Its steps build on each other: identity check, password,
 * read-back, preparation, write lists, checksums, write. The partial downloads skip these checks
 * and preparations and send their lists over a link that must already be open.
 */
#include "serial/DownloadOperation.h"

#include "channel/ChannelAlignment.h"
#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/ModelIdentification.h"
#include "serial/CommResultTable.h"
#include "serial/DownloadPreparation.h"
#include "serial/OperationSteps.h"
#include "serial/RadioOperation.h"
#include "serial/UploadOperation.h"

#include <memory>

namespace {

constexpr int kDownloadOperationSerialNumberMode = 3;
constexpr int kDownloadOperationShipMode = 4;
constexpr int kDownloadOperationIdentityBytes = 16;
constexpr int kEepromAlignFirst = 0x040;
constexpr int kEepromAlignLast = 0x1FF;

// A setting added to the preparation must be copied here too, or PrepareOutgoingImage runs with
// its default.
DownloadPreparationSettings PreparationSettingsOf(const OperationSettings& settings)
{
    DownloadPreparationSettings prepared;
    prepared.accessLevel = settings.accessLevel;
    prepared.startMode = settings.startMode;
    prepared.serialWriteCheck = settings.serialWriteCheck;
    prepared.date = settings.localTime;
    prepared.programMajor = settings.programMajor;
    prepared.programMinor = settings.programMinor;
    return prepared;
}

// The radio's identity (EEPROM 0x000-0x00F and flash page 0) into a blank scratch image.
bool ReadRadioIdentity(OperationContext& context, Byte* radio)
{
    // Fills only these two areas; the caller has set the rest of the scratch image to 0xFF.
    if (context.link.ExtendEepromSpecialReadRetry(0, kDownloadOperationIdentityBytes, radio) &&
        context.link.FlashPageReadRetry(0, radio + FlashOffset(0, 0)))
        return true;
    context.CommErrorEvent(kCommReadError);
    return false;
}

// 0 when the file may go into this radio, else the result code that says why not.
int CheckFileSuitsRadio(const Byte* radio, const Byte* user, int accessLevel)
{
    // The order of the tests decides which code the user sees when several apply: identity first,
    // then firmware, band and frequency range.
    if (const int identity = CheckRadioIdentity(radio, accessLevel); identity != kCommOk)
        return identity;
    // A file for the LTR firmware cannot run on a radio without it, at any level.
    if (GetEepromItem(kEepromFirmwareVariant, 0, radio, 0) == kFirmwareStandard &&
        GetEepromItem(kEepromFirmwareVariant, 0, user, 0) == kFirmwareLtr)
        return kCommProductMismatch2;
    if (!CompareBandType(radio, user, accessLevel))
        return kCommBandMismatch;
    if (!CheckFrequencyRange(radio, user, accessLevel))
        return kCommRangeMismatch;
    return kCommOk;
}

// The radio-owned areas read back into the outgoing image, the preparation, and the write lists built on
// the prepared image.
bool PrepareOutgoingImage(OperationContext& context, TransferLists& lists, const Byte* user)
{
    const OperationSettings& settings = context.settings;
    // Both conditions are needed: the serial number start mode without the write check leaves this
    // false.
    const bool serialNumberWrite =
        settings.startMode == kDownloadOperationSerialNumberMode && settings.serialWriteCheck;
    // The same object serves twice: here it names the areas to read, and after BuildDownloadLists
    // the areas to write.
    BuildReadBackLists(lists, settings.accessLevel, serialNumberWrite);
    // From here on the image differs from the user's data wherever the radio's own was read over
    // it, which is why the steps below also take `user`.
    if (!ReadBlocks(context, lists))
        return false;
    const DownloadPreparationSettings preparation = PreparationSettingsOf(settings);
    // Must come before the write lists are built, because BuildDownloadLists takes its answer.
    const bool templateCopied = KeepRadioIdentity(lists, user, preparation);
    PrepareDownloadData(lists, user, preparation);
    SetLtrWriteFlag(lists, user, settings.accessLevel, context.writeLtrPages);
    BuildDownloadLists(lists, {settings.accessLevel, settings.startMode == kDownloadOperationShipMode,
                               settings.serialWriteCheck, templateCopied, context.writeLtrPages});
    // Calculated after the preparation, so that the checksums cover the prepared bytes. The lists
    // hold only ranges and a pointer to the image, so values changed here still go out with the
    // write.
    UpdateEepromAlignChecksum(lists.image);
    UpdateFlashAlignChecksum(lists.image);
    UpdateAdjBackupChecksum(lists.image);
    CalcAllChannelAlignValues(lists.image);
    return true;
}

// Expects a connected link. Failures are left in the context as an error code; DownloadOperation
// reports them and closes the link if it opened it.
bool WriteImageToRadio(OperationContext& context, Byte* image, const Byte* user, int continuation)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommText(kTextDownloading);
    // Once the radio is connected a download runs to its end.
    progress.OnCommCancelButton(false);
    // A separate image for the radio's side of the comparison, so a refused download leaves the
    // outgoing image unchanged.
    auto radio = std::make_unique<RadioImage>();
    radio->fill(0xFF);
    if (!ReadRadioIdentity(context, radio->data()))
        return false;
    if (const int refusal = CheckFileSuitsRadio(radio->data(), user, context.settings.accessLevel);
        refusal != kCommOk) {
        context.CommErrorEvent(refusal);
        return false;
    }
    // Nothing is read back or written before the user has shown that they may program this radio; an
    // operation over an open link follows one that has already checked.
    if (continuation == kOwnLink && !ReadAndCheckPassword(context))
        return false;
    TransferLists lists{image, {}, {}};
    if (!PrepareOutgoingImage(context, lists, user))
        return false;
    BeginTransferProgress(context, lists, 1);
    const bool written = WriteBlocks(context, lists, 0);
    EndTransferProgress(context, written);
    return written;
}

void AddUsedChannelPageRange(std::vector<BlockRange>& flash, const Byte* image)
{
    // Covers all pages up to the last used channel, including pages between that hold no used one.
    // With eight channels to a page, last used channel 17 gives 17 / 8 = 2, so three pages are
    // added. A negative answer means no channel is in use and adds nothing.
    const int last = FindLastUsedChannel(image);
    if (last >= 0)
        AddFlashRange(flash, kChannelFirstPage, kChannelFirstPage + last / kChannelsPerPage);
}

// Neither opens nor closes the link, but does close the dialog. A result code is set only on
// failure, so a successful partial download reports none from here.
bool WritePartialLists(OperationContext& context, TransferLists& lists)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommTitle(kTitleDownload);
    progress.OnCommText(kTextDownloading);
    progress.OnCommProgressBar(true);
    // The download marker is set and completed around a partial write as well.
    const bool written = WriteBlocks(context, lists, 0);
    if (!written)
        progress.OnCommResult(context.ErrorCode());
    context.CloseDialog();
    return written;
}

} // namespace

bool DownloadOperation(OperationContext& context, Byte* image, int continuation)
{
    const auto user = std::make_unique<RadioImage>();
    // Taken before anything else, because `image` becomes the outgoing buffer and is changed in
    // place; the caller gets the prepared version back.
    std::copy_n(image, kImageSize, user->begin());
    CommProgressDialog& progress = context.progress;
    progress.OnCommTitle(kTitleDownload);
    const bool ownLink = continuation == kOwnLink;
    // An operation that continues on an open link has nothing to connect, so it starts as
    // connected.
    bool connected = true;
    if (ownLink) {
        progress.OnCommText(kTextMobileOrPortableDownload);
        connected = cmd_PowerOn(context, kTextSwitchOnDownload, kConnectProgram);
    }
    const bool succeeded = connected && WriteImageToRadio(context, image, user->data(), continuation);
    if (ownLink)
        CloseRadioLink(context, connected);
    progress.OnCommResult(succeeded ? kCommDownloadCompleted : context.ErrorCode());
    // With a continuation, the link and the dialog stay open for the operation that opened them;
    // only the result code is set.
    if (ownLink)
        context.CloseDialog();
    return succeeded;
}

// Gives one of three shapes. kOpChannelPageDownload takes flash page 0 and the used channel pages;
// kOpPartialDownload1 takes EEPROM 0x040-0x1FF, the alignment page and the used channel pages;
// another operation takes that EEPROM range alone. The lists point into `image`, which must
// outlive them.
TransferLists BuildPartialDownloadLists(int operation, Byte* image)
{
    TransferLists lists{image, {}, {}};
    if (operation == kOpChannelPageDownload) {
        AddFlashRange(lists.flash, 0x00, 0x00);
    } else {
        AddEepromRange(lists.eeprom, kEepromAlignFirst, kEepromAlignLast);
        if (operation != kOpPartialDownload1)
            return lists;
        AddFlashRange(lists.flash, kFlashAlignPage, kFlashAlignPage);
    }
    AddUsedChannelPageRange(lists.flash, image);
    return lists;
}

// No checksum is updated and no identity or password is checked here, so the image must be ready
// to send as it stands.
bool DownloadAlignmentBlocks(OperationContext& context, int operation, Byte* image)
{
    TransferLists lists = BuildPartialDownloadLists(operation, image);
    return WritePartialLists(context, lists);
}

bool DownloadChannelPages(OperationContext& context, Byte* image)
{
    TransferLists lists = BuildPartialDownloadLists(kOpChannelPageDownload, image);
    return WritePartialLists(context, lists);
}
