#pragma once
// The locked base object of pins, pin lists and state dispatchers: a lock of
// its own, taken through virtual sections that subclasses widen with a slave
// lock, and a plain critical section for short work of the subclasses.

#include "framework/locks/critical_section.h"
#include "framework/locks/lock.h"

class TGKObject {
public:
    TGKObject();
    virtual ~TGKObject();
    TGKObject(const TGKObject&) = delete;
    TGKObject& operator=(const TGKObject&) = delete;

    // Never nil: a section that gave up is still returned (see TGKLock).
    virtual platform::Ref<IGKLockSection> ReadLock();
    virtual platform::Ref<IGKLockSection> WriteLock();
    virtual platform::Ref<IGKLockSection> UnlockAll();

protected:
    platform::Ref<TGKLock> FIntLock; // may outlive the object while sections hold it
    TGKCriticalSection FIntLockSection;
};
