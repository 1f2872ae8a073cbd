#include "channel/SetupType.h"

#include "share/ProfileStore.h"

int GetMdc1200SetupType()
{
    return ReadProfileInt("SetupType", "MDC1200", kSetupTypeBasic) == kSetupTypeExpert ? kSetupTypeExpert
                                                                                       : kSetupTypeBasic;
}

int GetScanSetupType()
{
    return ReadProfileInt("SetupType", "Scan", kSetupTypeBasic) == kSetupTypeExpert ? kSetupTypeExpert
                                                                                    : kSetupTypeBasic;
}
