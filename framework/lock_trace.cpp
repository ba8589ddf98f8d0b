#include "framework/lock_trace.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/sync/critical_section.h"

namespace {

struct Tracers {
    platform::CriticalSection section;
    std::vector<platform::Ref<IGKLockTracer>> list;
    // Read without the section on every lock operation, so that an empty hook
    // does not make one process-wide section the meeting point of all locks.
    std::atomic<int> count{0};
};

// Never destroyed: locks living in static objects still report at exit.
Tracers& TheTracers()
{
    static Tracers* tracers = new Tracers;
    return *tracers;
}

} // namespace

void RegisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer)
{
    if (!ATracer) return;
    Tracers& t = TheTracers();
    platform::CriticalSectionGuard guard(t.section);
    t.list.push_back(ATracer);
    t.count.store(static_cast<int>(t.list.size()), std::memory_order_release);
}

void UnregisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer)
{
    Tracers& t = TheTracers();
    platform::CriticalSectionGuard guard(t.section);
    auto it = std::find(t.list.begin(), t.list.end(), ATracer);
    if (it != t.list.end()) t.list.erase(it);
    t.count.store(static_cast<int>(t.list.size()), std::memory_order_release);
}

void TraceLockEvent(TGKLock* Lock, IGKLockSection* Section, int EventCode, platform::ThreadId ThreadID)
{
    Tracers& t = TheTracers();
    if (t.count.load(std::memory_order_acquire) == 0) return;
    platform::CriticalSectionGuard guard(t.section);
    // A copy, so that a tracer may unregister itself while it is called.
    const std::vector<platform::Ref<IGKLockTracer>> tracers = t.list;
    for (const auto& tracer : tracers)
        tracer->LockEvent(Lock, Section, ThreadID, EventCode);
}
