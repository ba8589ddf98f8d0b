#pragma once
// Real buffers the splitter and the analyser make for every buffer and every
// spectrum, filled again once nobody else holds them: a handle whose only
// reference is the kept one, on a container no other handle shares, cannot
// be reached by any other thread, so writing it disturbs no receiver. A
// receiver that keeps a spectrum (or a copy or a view of it) keeps it
// unchanged; its slot then gets a new buffer.

#include <cstddef>
#include <cstdint>

#include "data/buffers/real_buffer.h"
#include "platform/base/ref.h"

// True when ABuffer has ASize elements and no one but its one reference holder
// can reach it or its data.
inline bool RealBufferReusable(const platform::Ref<TNZRealBuffer>& ABuffer, std::uint32_t ASize)
{
    if (!ABuffer || ABuffer->RefCount() != 1 || ABuffer->GetSize() != ASize) return false;
    TNZSmartBuffer* container = ABuffer->DataContainer();
    return container && container->CountTransports() == 1;
}

// N kept buffers. Take gives a buffer of ASize elements: the first kept one
// (from the slot after the last taken on) that RealBufferReusable allows,
// its sequence stamp cleared as a new buffer's is; otherwise a new buffer,
// kept in the next slot. With more than one slot, a receiver that holds on
// to the latest buffer only leaves the others free.
template <std::size_t N>
class TRecycledRealBuffers {
public:
    platform::Ref<TNZRealBuffer> Take(std::uint32_t ASize)
    {
        for (std::size_t i = 0; i < N; ++i) {
            platform::Ref<TNZRealBuffer>& slot = FSlots[(FNext + i) % N];
            if (!RealBufferReusable(slot, ASize)) continue;
            FNext = (FNext + i + 1) % N;
            TNZSequenceStamp* stamp = slot->GetSequenceStamp();
            stamp->SetAvailable(false);
            stamp->SetBufferNumber(0);
            return slot;
        }
        platform::Ref<TNZRealBuffer>& slot = FSlots[FNext];
        FNext = (FNext + 1) % N;
        slot = TNZRealBuffer::CreateSize(ASize);
        return slot;
    }

private:
    platform::Ref<TNZRealBuffer> FSlots[N];
    std::size_t FNext = 0;
};
