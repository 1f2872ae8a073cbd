// The block read loop every operation uses, and the wait for the progress bar at its end.

#include "serial/OperationSteps.h"

#include "serial/CommResultTable.h"

#include <chrono>
#include <thread>

namespace {

constexpr int kFlashPageUnits = 3;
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

} // namespace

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

void WaitForProgressBar(OperationContext& context)
{
    const auto limit = std::chrono::steady_clock::now() + kBarWaitLimit;
    while (context.progress.PendingUnits() > 0 && !context.IsCancelled() &&
           !context.progress.HasModalRunEnded() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(kBarPollInterval);
}
