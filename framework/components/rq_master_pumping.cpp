/*
 * Publishes Enabled and Priority through run-time type information that reads and writes the
 * fields directly, with declared defaults equal to the field initialisers, false and 0.
 */
#include "framework/components/rq_master_pumping.h"

#include "platform/classes/typinfo.h"

using namespace platform;

const TClassInfo& TRQMasterPumping::StaticClassInfo()
{
    static const TClassInfo& info =
        TClassBuilder<TRQMasterPumping>("TRQMasterPumping")
            .Property("Enabled", &TRQMasterPumping::FEnabled, &TRQMasterPumping::FEnabled)
            .Default(false)
            .Property("Priority", &TRQMasterPumping::FPriority, &TRQMasterPumping::FPriority)
            .Default(0)
            .Build();
    return info;
}
