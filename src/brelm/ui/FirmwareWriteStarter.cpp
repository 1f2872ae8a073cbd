/*
 * Wraps a FirmwareWriteThread in the FirmwareWriteStarter interface, so callers can start a write
 * and ask whether it runs without knowing the thread type; the thread object lives as long as the
 * returned starter.
 */
#include "brelm/ui/FirmwareWriteStarter.h"

#include "brelm/FirmwareWriteThread.h"

namespace {

class ThreadWriteStarter : public FirmwareWriteStarter {
public:
    bool Start(const WriteThreadParam& param, FirmwareWriteObserver& observer) override
    {
        return thread_.Start(param, observer);
    }
    bool IsRunning() const override { return thread_.IsRunning(); }

private:
    FirmwareWriteThread thread_;
};

} // namespace

std::unique_ptr<FirmwareWriteStarter> MakeFirmwareWriteStarter()
{
    return std::make_unique<ThreadWriteStarter>();
}
