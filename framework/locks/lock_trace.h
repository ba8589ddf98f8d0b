#pragma once
// Process-wide lock tracing: a tool may register tracers that are told of every
// lock's life and of every section taken and released on it. Nothing in the
// system registers one, so the hook normally costs one atomic read.

#include <atomic>
#include <cstdint>

#include "platform/base/guid.h"
#include "platform/base/ref.h"
#include "platform/sync/thread_id.h"

class TGKLock;
class IGKLockSection;

// The points at which a lock reports.
enum GKLockTraceEvent : int {
    ltLockCreated = 2,
    ltLockDestroyed = 3,
    ltWriteAcquiring = 4,
    ltWriteAcquired = 5, // also when the section gave up
    ltWriteReleasing = 6,
    ltWriteReleased = 7,
    ltReadAcquiring = 8,
    ltReadAcquired = 9, // also when the section gave up
    ltReadReleasing = 10,
    ltReadReleased = 11,
    ltStopAcquiring = 12,
    ltStopAcquired = 13,
    ltStopReleasing = 14,
    ltStopReleased = 15,
    ltUnlockSaving = 16,
    ltUnlockSaved = 17, // also when nothing was saved because another thread owns the lock
    ltUnlockRestoring = 18,
    ltUnlockRestored = 19,
};

class IGKLockTracer : public virtual platform::RefCounted {
public:
    static constexpr platform::Guid IID{0x1EDD88CA, 0xD8DC, 0x46B3, {0xB3, 0xEA, 0x42, 0xFD, 0x5D, 0xD8, 0xD1, 0xC8}};

    // Called under the tracer section. Section is nil for ltLockCreated and
    // ltLockDestroyed; the lock and the section may be under construction or
    // destruction, so a tracer only records their identity and takes no
    // reference to either.
    virtual void LockEvent(TGKLock* Lock, IGKLockSection* Section, platform::ThreadId ThreadID, int EventCode) = 0;
};

void RegisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer);
void UnregisterLockTracer(const platform::Ref<IGKLockTracer>& ATracer);

// How many tracers are registered. Every section reports four times: without
// a tracer the report is this one read, inline, not a call.
extern std::atomic<int> GKLockTracerCount;

// Tells every registered tracer, first to last.
void ReportLockEvent(TGKLock* Lock, IGKLockSection* Section, int EventCode, platform::ThreadId ThreadID);

inline void TraceLockEvent(TGKLock* Lock, IGKLockSection* Section, int EventCode, platform::ThreadId ThreadID)
{
    if (GKLockTracerCount.load(std::memory_order_acquire) > 0) ReportLockEvent(Lock, Section, EventCode, ThreadID);
}
