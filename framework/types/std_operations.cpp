/*
 * Settles competing pump claims; among hardware pumps the higher priority wins.
 */
#include "framework/types/std_operations.h"

bool TGKPumpRequestOperation::Claim(platform::TObject* APump, std::int32_t APriority)
{
    // With hardware holding priority 5, a claim of 5 fails and 6 succeeds.
    if (PumpType == ptHardware && PumpPriority >= APriority) return false;
    Pump = APump;
    PumpPriority = APriority;
    PumpType = ptHardware;
    return true;
}
