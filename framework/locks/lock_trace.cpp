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

void RegisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer) { Tracers().Register(ATracer); }

void UnregisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer) { Tracers().Unregister(ATracer); }

void TraceLockEvent(TGKLock* Lock, IGKLockSection* Section, int EventCode, platform::ThreadId ThreadID)
{
    Tracers().ForEach(false, [&](IGKLockTracer& t) { t.LockEvent(Lock, Section, ThreadID, EventCode); });
}
