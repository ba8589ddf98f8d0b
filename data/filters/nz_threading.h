#pragma once
// The worker settings of a filter: whether buffers are processed on a worker
// thread, its priority, and its bounded queue. Both objects share the
// filter's input lock. The worker reads Queue.Size and Queue.FullMode on
// every push and pop, so those two are also kept in atomics it can read
// without taking the input lock.

#include <atomic>
#include <cstdint>

#include "data/threads/rq_thread.h"
#include "framework/components/rq_component.h"
#include "framework/components/rq_persistent.h"

enum class TNZQueueFullMode : std::uint8_t { fmBlock, fmDropData };
PLATFORM_ENUM(TNZQueueFullMode, "fmBlock", "fmDropData")

class TNZThreadingQueue : public TRQPersistent {
    PLATFORM_CLASS(TNZThreadingQueue, TRQPersistent)
public:
    TNZThreadingQueue() = default;
    explicit TNZThreadingQueue(TRQPersistent* AOwner) : TRQPersistent(AOwner) {}

    // The most operations queued before a push blocks or drops.
    std::uint32_t Size() const { return FSize.load(); }
    void SetSize(std::uint32_t Value);
    TNZQueueFullMode FullMode() const { return FFullMode.load(); }
    // A plain store under the write lock: no comparison, no notification.
    void SetFullMode(TNZQueueFullMode Value);

private:
    std::atomic<std::uint32_t> FSize{15};
    std::atomic<TNZQueueFullMode> FFullMode{TNZQueueFullMode::fmBlock};
};

class TNZThreading : public TRQPersistent {
    PLATFORM_CLASS(TNZThreading, TRQPersistent)
public:
    TNZThreading() = default;
    // Shares ALock (the filter's input lock); APriorityNotify runs after
    // every write of Priority.
    TNZThreading(TRQComponent* AOwner, const platform::Ref<IRQLock>& ALock, TRQPropUpdateFunc APriorityNotify);
    ~TNZThreading() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    platform::ThreadPriority Priority() const { return FPriority; }
    // Stores and notifies on every write, equal or not.
    void SetPriority(platform::ThreadPriority Value);
    TNZThreadingQueue* Queue() const { return FQueue; }
    // Copies Value's published properties.
    void SetQueue(TNZThreadingQueue* Value);

    void DefineProperties(platform::TFiler& Filer) override;

private:
    bool FEnabled = false;
    platform::ThreadPriority FPriority = platform::ThreadPriority::Normal;
    TRQComponent* FOwner = nullptr;
    TRQPropUpdateFunc FPriorityNotify;
    TNZThreadingQueue* FQueue = nullptr; // owned
};
