#pragma once
// TRQMasterPumping: a component's master-pump settings, sharing the
// component's lock. Enabled and Priority are plain fields.

#include "framework/components/rq_persistent.h"

class TRQMasterPumping : public TRQPersistent {
    PLATFORM_CLASS(TRQMasterPumping, TRQPersistent)
public:
    using TRQPersistent::TRQPersistent;

    bool FEnabled = false;
    std::int32_t FPriority = 0;
};
