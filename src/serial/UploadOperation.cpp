// Operation 0: reading the radio into the image, and the block read loop every operation uses.

#include "serial/RDCommunicationEvent.h"

#include "image/AlignmentChecksums.h"
#include "image/ChannelRecordItems.h"
#include "image/EepromItems.h"
#include "image/GroupRules.h"
#include "image/ModelIdentification.h"
#include "image/NarrowbandRules.h"
#include "image/ProjectFile.h"
#include "serial/CommResultTable.h"
#include "core/CoreHooks.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int kFlashPageUnits = 3;
constexpr int kProductEndingWithEndFrame = 25;
constexpr int kChannelAreaBegin = 0xC000;
constexpr int kChannelAreaEnd = 0x14000;
constexpr auto kBarPollInterval = std::chrono::milliseconds(10);
// The bar runs out within a timer tick or two; a dialog that never drains must not hold the worker.
constexpr auto kBarWaitLimit = std::chrono::seconds(5);

bool FitsEeprom(const BlockRange& range)
{
    return range.first <= range.last && range.last < kEepromSize;
}

bool FitsImage(int page)
{
    return FlashOffset(page + 1, 0) <= kImageSize;
}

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

} // namespace

bool RDCommunicationEvent::ReadBlocks(TransferLists& lists)
{
    bool complete = true;
    for (const BlockRange& range : lists.eeprom) {
        if (link_->IsAborted() || !FitsEeprom(range) ||
            !link_->ExtendEepromSpecialReadRetry(range.first, range.last - range.first + 1,
                                                 lists.image + range.first)) {
            complete = false;
            break;
        }
        dialog_->OnCommStep(1);
    }
    for (std::size_t i = 0; complete && i < lists.flash.size(); ++i) {
        for (int page = lists.flash[i].first; complete && page <= lists.flash[i].last; ++page) {
            complete = !link_->IsAborted() && FitsImage(page) &&
                       link_->FlashPageReadRetry(page, lists.image + FlashOffset(page, 0));
            if (complete)
                dialog_->OnCommStep(kFlashPageUnits);
        }
    }
    if (!complete)
        CommErrorEvent(kCommReadError); // 0 after Cancel
    return complete;
}

bool RDCommunicationEvent::UploadOperation(Byte* image, int continuation)
{
    dialog_->OnCommTitle(kTitleUpload);
    bool connected = true;
    if (continuation == kOwnLink) {
        dialog_->OnCommText(kTextMobileOrPortableUpload);
        connected = cmd_PowerOn(kTextSwitchOnUpload, kConnectProgram);
    }
    TransferLists lists{image, {}, {}};
    const bool succeeded = connected && ReadRadioData(lists, continuation);
    if (continuation == kOwnLink)
        EndConnection(connected, succeeded, image);
    dialog_->OnCommResult(succeeded ? kCommUploadCompleted : errorCode_);
    if (continuation == kOwnLink) {
        CloseDialog();
        if (succeeded)
            CompleteFromDefaultFile(image, lists);
    }
    return succeeded;
}

bool RDCommunicationEvent::ReadRadioData(TransferLists& lists, int continuation)
{
    dialog_->OnCommText(kTextUploading);
    if (!CheckProductType()) {
        CommErrorEvent(kCommProductTypeError);
        return false;
    }
    if (continuation != kOpenLinkNoPassword && !ReadAndCheckPassword())
        return false;
    // A first pass learns what the radio holds: its identity and which channels are in use.
    AddEepromRange(lists.eeprom, 0x000, 0x03F);
    AddFlashRange(lists.flash, kChannelAllocationPage, kChannelAllocationPage);
    if (!ReadBlocks(lists))
        return false;
    BuildUploadLists(lists);
    dialog_->OnCommRange(CountTransferUnits(lists) + 1);
    dialog_->OnCommPosition(0);
    dialog_->OnCommProgressBar(true);
    const bool complete = ReadBlocks(lists);
    if (complete)
        dialog_->OnCommFinish();
    else
        dialog_->OnCommReset();
    WaitForProgressBar();
    return complete;
}

// Radios other than product 25 leave programming mode by themselves after a complete upload.
void RDCommunicationEvent::EndConnection(bool connected, bool succeeded, const Byte* image)
{
    if (connected &&
        (!succeeded || GetEepromItem(kEepromProductCode, 0, image, 0) == kProductEndingWithEndFrame))
        link_->SendEnd();
    link_->DrainInput();
    link_->PurgeTransmit();
    link_->PortClose();
}

void RDCommunicationEvent::WaitForProgressBar()
{
    const auto limit = std::chrono::steady_clock::now() + kBarWaitLimit;
    while (dialog_->PendingUnits() > 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(kBarPollInterval);
}

// The channel pages that were not read take the default file's channels, re-encoded for the radio's band
// and PLL data; the pages that were read keep the radio's.
void RDCommunicationEvent::CompleteFromDefaultFile(Byte* image, const TransferLists& lists)
{
    auto defaults = std::make_unique<RadioImage>();
    defaults->fill(0xFF);
    const std::string path = DefaultFilePathOf(image);
    if (path.empty() || !LoadProjectFile(path, defaults->data()))
        ShowMessage(kMsgNoDefaultFile, std::string(), kMbOk);
    const auto previous = std::make_unique<RadioImage>(*defaults);
    CopyPage(image, defaults->data(), 0x00);
    CopyPage(image, defaults->data(), kFlashAlignPage);
    FinishReadImage(defaults->data(), previous->data());
    for (const BlockRange& range : lists.flash)
        for (int page = std::max<int>(range.first, kChannelFirstPage);
             page <= std::min<int>(range.last, kChannelLastPage); ++page)
            CopyPage(image, defaults->data(), page);
    std::copy(defaults->begin() + kChannelAreaBegin, defaults->begin() + kChannelAreaEnd,
              image + kChannelAreaBegin);
    UpdateGroupEmptyFlags(image);
}
