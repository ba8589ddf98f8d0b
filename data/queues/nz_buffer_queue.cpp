/*
 * Takes in whole buffers by reference and gives them back either as runs of samples or one buffer
 * at a time. FExtractOffset carries the position inside the front buffer from one Pop to the next,
 * and each path that removes that buffer sets it back to zero.
 */
#include "data/queues/nz_buffer_queue.h"

void TNZBufferQueue::Push(const platform::Ref<INZDataBuffer>& AValue)
{
    if (!AValue) return;
    // Declared before the guard, so the dropped buffer is released after the section is left.
    platform::Ref<INZDataBuffer> dropped;
    platform::CriticalSectionGuard hold(FSection);
    FList.push_back(AValue);
    FCollectedSamples += AValue->GetSize();
    if (static_cast<std::int64_t>(FList.size()) > FMaxCount) dropped = RemoveFirst();
}

bool TNZBufferQueue::Pop(const platform::Ref<INZDataBuffer>& AValue)
{
    if (!AValue) return false;
    // Buffers taken out are released after the section is left.
    std::deque<platform::Ref<INZDataBuffer>> consumed;
    platform::CriticalSectionGuard hold(FSection);
    const std::uint32_t n = AValue->GetSize();
    // Tested before anything is removed, so a failed Pop changes nothing. It also guarantees that
    // the loop below finds a front buffer while samples remain.
    if (n > FCollectedSamples) return false;
    std::uint32_t remaining = n, position = 0;
    while (remaining > 0) {
        const auto& first = FList.front();
        const std::uint32_t available = first->GetSize() - FExtractOffset;
        // With buffers of 4 and 6 samples and offset 1, a Pop of 5 copies 3 and removes the first
        // buffer, then copies 2 to position 3 and leaves offset 2. An exact fit removes the buffer
        // too, which keeps the offset below the front's size.
        if (available <= remaining) {
            first->CopyTo(FExtractOffset, AValue, position, available);
            consumed.push_back(std::move(FList.front()));
            FList.pop_front();
            remaining -= available;
            position += available;
            FExtractOffset = 0;
        } else {
            first->CopyTo(FExtractOffset, AValue, position, remaining);
            FExtractOffset += remaining;
            remaining = 0;
        }
    }
    FCollectedSamples -= n;
    return true;
}

platform::Ref<INZDataBuffer> TNZBufferQueue::RemoveFirst()
{
    if (FList.empty()) return nullptr;
    auto first = std::move(FList.front());
    FList.pop_front();
    // The caller holds FSection. A buffer of 10 samples with 4 taken lowers the count by 6.
    FCollectedSamples -= first->GetSize() - FExtractOffset;
    FExtractOffset = 0;
    return first;
}

platform::Ref<INZDataBuffer> TNZBufferQueue::GetFirstBuffer()
{
    platform::CriticalSectionGuard hold(FSection);
    return RemoveFirst();
}

std::uint32_t TNZBufferQueue::GetFirstBufferSize()
{
    platform::CriticalSectionGuard hold(FSection);
    return FList.empty() ? 0 : FList.front()->GetSize();
}

void TNZBufferQueue::SetMaxBufferCount(std::int32_t AValue)
{
    platform::CriticalSectionGuard hold(FSection);
    FMaxCount = AValue;
}

std::int32_t TNZBufferQueue::GetCount()
{
    platform::CriticalSectionGuard hold(FSection);
    return static_cast<std::int32_t>(FList.size());
}

std::uint32_t TNZBufferQueue::GetCollectedSamples()
{
    platform::CriticalSectionGuard hold(FSection);
    return FCollectedSamples;
}

void TNZBufferQueue::Clear()
{
    std::deque<platform::Ref<INZDataBuffer>> released;
    platform::CriticalSectionGuard hold(FSection);
    released.swap(FList);
    FExtractOffset = 0;
    FCollectedSamples = 0;
}
