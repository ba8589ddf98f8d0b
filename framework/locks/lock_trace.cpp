#include "framework/locks/lock_trace.h"

#include "framework/locks/hook_list.h"

namespace {

// Never destroyed: locks living in static objects still report at exit.
TGKHookList<IGKLockTracer>& Tracers()
{
    static auto* tracers = new TGKHookList<IGKLockTracer>;
    return *tracers;
}

} // namespace

// Constant-initialised: locks in static objects may report before any
// dynamic initialisation has run.
constinit std::atomic<int> GKLockTracerCount{0};

void RegisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer)
{
    if (!ATracer) return;
    Tracers().Register(ATracer);
    GKLockTracerCount.fetch_add(1, std::memory_order_acq_rel);
}

void UnregisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer)
{
    if (Tracers().Unregister(ATracer)) GKLockTracerCount.fetch_sub(1, std::memory_order_acq_rel);
}

void ReportLockEvent(TGKLock* Lock, IGKLockSection* Section, int EventCode, platform::ThreadId ThreadID)
{
    Tracers().ForEach(false, [&](IGKLockTracer& t) { t.LockEvent(Lock, Section, ThreadID, EventCode); });
}
