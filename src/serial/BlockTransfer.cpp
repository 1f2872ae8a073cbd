// The block read and write loops every operation uses, the progress bar around them, and closing the link.

#include "serial/OperationSteps.h"

#include "serial/CommResultTable.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// Bar units for one flash page; a whole EEPROM range counts as one unit, whatever its length.
constexpr int kFlashPageUnits = 3;
constexpr auto kBarPollInterval = std::chrono::milliseconds(10);
// The bar runs out within a timer tick or two; a dialog that never drains must not hold the worker.
constexpr auto kBarWaitLimit = std::chrono::seconds(5);

// Must hold before `last - first + 1` is used as a length, since an inverted range would make that
// zero or negative.
bool FitsEeprom(const BlockRange& range)
{
    return range.first <= range.last && range.last < kEepromSize;
}

// A page fits when the start of the page after it is still within the image. This guards the
// buffer, so it takes the image's page number without the radio offset.
bool FitsImage(int page)
{
    return FlashOffset(page + 1, 0) <= kImageSize;
}

// The download marker: FF FF while a write is under way, 5A A5 once it is complete.
constexpr int kBlockTransferMarkerAddress = 0xFFE;
constexpr std::uint8_t kMarkerWriting[] = {0xFF, 0xFF};
constexpr std::uint8_t kBlockTransferMarkerFinished[] = {0x5A, 0xA5};
// 0xFFD, the last byte below the two marker bytes.
constexpr int kLastBlockAddress = kBlockTransferMarkerAddress - 1;

struct WriteRules {
    // Keeps ordinary ranges off the marker while a write is under way: 0xF00-0xFFF is sent as
    // 0xF00-0xFFD.
    bool clampBelowMarker;
    // Added to the radio's page number only; the data still comes from the listed page of the
    // image.
    int pageOffset;
};

// Sends the EEPROM ranges first, then the flash pages one by one. It stops at the first failure or
// Cancel and does not undo what the radio has already taken.
bool WriteEachBlock(OperationContext& context, const TransferLists& lists, const WriteRules& rules)
{
    RDComCommandRetry& link = context.link;
    for (const BlockRange& range : lists.eeprom) {
        const int last = rules.clampBelowMarker ? std::min<int>(range.last, kLastBlockAddress) : range.last;
        // A range starting at 0xFFE is inverted by the clamp (its last becomes 0xFFD), so it fails
        // this test and ends the whole write.
        if (context.IsCancelled() || !FitsEeprom({range.first, static_cast<std::uint16_t>(last)}))
            return false;
        if (!link.ExtendEepromSpecialWriteRetry(range.first, last - range.first + 1,
                                                lists.image + range.first))
            return false;
        context.progress.OnCommStep(1);
    }
    for (const BlockRange& range : lists.flash) {
        for (int page = range.first; page <= range.last; ++page) {
            if (context.IsCancelled() || !FitsImage(page) ||
                !link.FlashPageWriteRetry(page + rules.pageOffset, lists.image + FlashOffset(page, 0)))
                return false;
            context.progress.OnCommStep(kFlashPageUnits);
        }
    }
    return true;
}

bool WriteMarker(RDComCommandRetry& link, const std::uint8_t (&marker)[2])
{
    return link.ExtendEepromSpecialWriteRetry(kBlockTransferMarkerAddress, 2, marker);
}

} // namespace

// Fills the image in place. After a failure the ranges read so far stay in it, so the caller must
// not use the image as complete.
bool ReadBlocks(OperationContext& context, TransferLists& lists)
{
    RDComCommandRetry& link = context.link;
    bool complete = true;
    for (const BlockRange& range : lists.eeprom) {
        if (context.IsCancelled() || !FitsEeprom(range) ||
            !link.ExtendEepromSpecialReadRetry(range.first, range.last - range.first + 1,
                                               lists.image + range.first)) {
            complete = false;
            break;
        }
        context.progress.OnCommStep(1);
    }
    for (std::size_t i = 0; complete && i < lists.flash.size(); ++i) {
        for (int page = lists.flash[i].first; complete && page <= lists.flash[i].last; ++page) {
            complete = !context.IsCancelled() && FitsImage(page) &&
                       link.FlashPageReadRetry(page, lists.image + FlashOffset(page, 0));
            if (complete)
                context.progress.OnCommStep(kFlashPageUnits);
        }
    }
    if (!complete)
        context.CommErrorEvent(kCommReadError); // 0 after Cancel
    return complete;
}

bool WriteBlocks(OperationContext& context, const TransferLists& lists, int pageOffset)
{
    // The && chain fixes the order: FF FF goes out first and 5A A5 only after every block was
    // accepted. If a block fails in between, the finished marker is not sent.
    const bool written = WriteMarker(context.link, kMarkerWriting) &&
                         WriteEachBlock(context, lists, {true, pageOffset}) &&
                         WriteMarker(context.link, kBlockTransferMarkerFinished);
    if (!written)
        context.CommErrorEvent(kCommReadError); // 0 after Cancel
    return written;
}

// Neither writes the marker separately nor clamps: a range that reaches 0xFFE takes those bytes
// from the image.
bool WriteBlocksPlain(OperationContext& context, const TransferLists& lists)
{
    const bool written = WriteEachBlock(context, lists, {false, 0});
    if (!written)
        context.CommErrorEvent(kCommReadError);
    return written;
}

void BeginTransferProgress(OperationContext& context, const TransferLists& lists, int extraUnits)
{
    context.progress.OnCommRange(CountTransferUnits(lists) + extraUnits);
    context.progress.OnCommPosition(0);
    context.progress.OnCommProgressBar(true);
}

void EndTransferProgress(OperationContext& context, bool succeeded)
{
    if (succeeded)
        context.progress.OnCommFinish();
    else
        context.progress.OnCommReset();
    WaitForProgressBar(context);
}

// `sendEnd` belongs to a link that did connect. Input and output are cleared in either case before
// the port closes.
void CloseRadioLink(OperationContext& context, bool sendEnd)
{
    RDComCommandRetry& link = context.link;
    if (sendEnd)
        link.SendEnd();
    link.DrainInput();
    link.PurgeTransmit();
    link.PortClose();
}

void WaitForProgressBar(OperationContext& context)
{
    // A steady clock, so that a change of the system time can neither stretch nor cut the wait.
    const auto limit = std::chrono::steady_clock::now() + kBarWaitLimit;
    while (context.progress.PendingUnits() > 0 && !context.IsCancelled() &&
           !context.progress.HasModalRunEnded() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(kBarPollInterval);
}
