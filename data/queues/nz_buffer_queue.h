#pragma once
// TNZBufferQueue: received data buffers in arrival order, handed out as
// samples across buffer boundaries (a display input that takes exactly the
// samples it wants). Queuing stores a reference; Pop copies each sample once.
// At most FMaxCount buffers are kept (100 unless set): beyond that the oldest
// is dropped, so a stalled consumer bounds the memory held. One critical
// section serialises every operation, the copies of Pop included; it is the
// only lock taken.
//
// Invariant: CollectedSamples = the sizes of the queued buffers − the
// samples already taken from the first one (which are fewer than its size).

#include <cstdint>
#include <deque>

#include "data/buffers/buffer_interfaces.h"
#include "platform/sync/critical_section.h"

class TNZBufferQueue {
public:
    TNZBufferQueue() = default;
    TNZBufferQueue(const TNZBufferQueue&) = delete;
    TNZBufferQueue& operator=(const TNZBufferQueue&) = delete;

    void Push(const platform::Ref<INZDataBuffer>& AValue);
    // Fills AValue (allocated by the caller with the wanted number of
    // elements) with the next samples; false, and nothing taken, when fewer
    // are queued.
    bool Pop(const platform::Ref<INZDataBuffer>& AValue);
    // Removes the oldest buffer and returns it whole; nil when empty.
    platform::Ref<INZDataBuffer> GetFirstBuffer();
    std::uint32_t GetFirstBufferSize();
    // Takes effect at the next Push.
    void SetMaxBufferCount(std::int32_t AValue);
    std::int32_t GetCount();
    std::uint32_t GetCollectedSamples();
    void Clear();

private:
    // The oldest buffer leaves outside Pop: its untaken samples leave the
    // count and the next Pop starts at the new first buffer's beginning.
    platform::Ref<INZDataBuffer> RemoveFirst();

    std::deque<platform::Ref<INZDataBuffer>> FList;
    std::uint32_t FCollectedSamples = 0;
    std::uint32_t FExtractOffset = 0;
    platform::CriticalSection FSection;
    std::int32_t FMaxCount = 100;
};
