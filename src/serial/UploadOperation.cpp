/*
 * Reads a radio into the image in two passes: a short one for its identity and the channels in
 * use, then the blocks that BuildUploadLists picks from them. UploadOperation drives it and
 * reports a result code to the progress dialog. With kOwnLink it also opens and closes the link,
 * closes the dialog and fills the unread channel pages from the default file, so TransferLists
 * must outlive the read. FinishUploadedImage is a separate later step that needs neither the link
 * nor the lists.
 */
#include "serial/UploadOperation.h"

#include "channel/NarrowbandRules.h"
#include "core/CoreHooks.h"
#include "core/ProgramGlobals.h"
#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/FlashPage1Items.h"
#include "image/GroupRules.h"
#include "image/ImageRules.h"
#include "image/ModelIdentification.h"
#include "image/ProjectFile.h"
#include "serial/CommResultTable.h"
#include "serial/OperationSteps.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kUploadOperationProductEndingWithEndFrame = 25;
// The channel pages as image offsets: 0x1000 + 512 * 0x58 = 0xC000, and the end is one past page
// 0x97, 0x1000 + 512 * 0x98 = 0x14000. They must move together with kChannelFirstPage and
// kChannelLastPage.
constexpr int kUploadOperationChannelAreaBegin = 0xC000;
constexpr int kUploadOperationChannelAreaEnd = 0x14000;

void CopyPage(const Byte* from, Byte* to, int page)
{
    std::copy_n(from + FlashOffset(page, 0), kFlashPageSize, to + FlashOffset(page, 0));
}

std::string DefaultFilePathOf(const Byte* image)
{
    const std::string name = GetTemplateFileName(IdentifyModel(image), true);
    const std::string folder = GetProgramFolder();
    // Never a path relative to the working folder.
    return name.empty() || folder.empty() ? std::string() : folder + name;
}

bool ReadRadioData(OperationContext& context, TransferLists& lists, int continuation)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommText(kTextUploading);
    if (!CheckProductType(context)) {
        context.CommErrorEvent(kCommProductTypeError);
        return false;
    }
    if (continuation != kOpenLinkNoPassword && !ReadAndCheckPassword(context))
        return false;
    // A first pass learns what the radio holds: its identity and which channels are in use.
    AddEepromRange(lists.eeprom, 0x000, 0x03F);
    AddFlashRange(lists.flash, kChannelAllocationPage, kChannelAllocationPage);
    if (!ReadBlocks(context, lists))
        return false;
    BuildUploadLists(lists, context.settings.accessLevel);
    // One unit more than the lists hold: 4 EEPROM ranges and 2 flash pages give 4 + 6 + 1 = 11.
    progress.OnCommRange(CountTransferUnits(lists) + 1);
    progress.OnCommPosition(0);
    progress.OnCommProgressBar(true);
    const bool complete = ReadBlocks(context, lists);
    if (complete)
        progress.OnCommFinish();
    else
        progress.OnCommReset();
    WaitForProgressBar(context);
    return complete;
}

// Radios other than product 25 leave programming mode by themselves after a complete upload.
void EndConnection(RDComCommandRetry& link, bool connected, bool succeeded, const Byte* image)
{
    // The product code is looked at only after a success, since a failed read may not have filled
    // it in. The port is closed below even when the connection was never made.
    if (connected && (!succeeded || GetEepromItem(kEepromProductCode, 0, image, 0) ==
                                        kUploadOperationProductEndingWithEndFrame))
        link.SendEnd();
    link.DrainInput();
    link.PurgeTransmit();
    link.PortClose();
}

// The channel pages that were not read take the default file's channels, re-encoded for the radio's band
// and PLL data; the pages that were read keep the radio's.
void CompleteFromDefaultFile(Byte* image, const TransferLists& lists, int accessLevel)
{
    auto defaults = std::make_unique<RadioImage>();
    defaults->fill(0xFF);
    const std::string path = DefaultFilePathOf(image);
    if (path.empty() || !LoadProjectFile(path, defaults->data()))
        ShowMessage(kMsgNoDefaultFile, std::string(), kMbOk);
    // Taken before the radio's pages go in, because FinishReadImage receives the default image
    // both as it was and as it is now.
    const auto previous = std::make_unique<RadioImage>(*defaults);
    CopyPage(image, defaults->data(), 0x00);
    CopyPage(image, defaults->data(), kFlashAlignPage);
    FinishReadImage(defaults->data(), previous->data(), accessLevel);
    // Clips each range to the channel pages: 0x50 to 0x5A copies 0x58, 0x59 and 0x5A. This has to
    // follow FinishReadImage, so that the radio's own pages are not re-encoded, and precede the
    // copy back, which would otherwise replace them with defaults.
    for (const BlockRange& range : lists.flash)
        for (int page = std::max<int>(range.first, kChannelFirstPage);
             page <= std::min<int>(range.last, kChannelLastPage); ++page)
            CopyPage(image, defaults->data(), page);
    std::copy(defaults->begin() + kUploadOperationChannelAreaBegin,
              defaults->begin() + kUploadOperationChannelAreaEnd, image + kUploadOperationChannelAreaBegin);
    UpdateGroupEmptyFlags(image);
}

} // namespace

bool UploadOperation(OperationContext& context, Byte* image, int continuation)
{
    CommProgressDialog& progress = context.progress;
    progress.OnCommTitle(kTitleUpload);
    bool connected = true;
    if (continuation == kOwnLink) {
        progress.OnCommText(kTextMobileOrPortableUpload);
        connected = cmd_PowerOn(context, kTextSwitchOnUpload, kConnectProgram);
    }
    TransferLists lists{image, {}, {}};
    const bool succeeded = connected && ReadRadioData(context, lists, continuation);
    if (continuation == kOwnLink)
        EndConnection(context.link, connected, succeeded, image);
    // Must come before CloseDialog, because closing shows the message of the code stored here.
    progress.OnCommResult(succeeded ? kCommUploadCompleted : context.ErrorCode());
    if (continuation == kOwnLink) {
        context.CloseDialog();
        if (succeeded)
            CompleteFromDefaultFile(image, lists, context.settings.accessLevel);
    }
    return succeeded;
}

void FinishUploadedImage(Byte* image)
{
    LimitUhfUpperEdge(image);
    // FillFromDefaultTemplate stands last because it changes the image: it runs only when the
    // other tests hold. The flag is cleared only after the fill succeeds, so a failed one leaves
    // it at 1.
    if (g_accessLevel != kAccessManufacture &&
        GetEepromItem(kEepromFirmwareVariant, 0, image, 0) == kFirmwareLtr &&
        GetFlashItem(0, kFlashTransferFlag, image, 0) == 1 && FillFromDefaultTemplate(image))
        SetFlashItem(kFlashTransferFlag, image, 0, 0, 0);
}
