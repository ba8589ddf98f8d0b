#include "platform/base/ring_queue.h"

#include "platform/base/kept_blocks.h"

#include <mutex>
#include <new>
#include <utility>

namespace platform {

namespace {

struct KeptBlock {
    std::size_t Bytes;
    void* Block;
};

// Never destroyed: queues may end until the very end of the process.
struct Keeper {
    std::mutex Mutex;
    KeptBlock Blocks[kKeptRingBlocks];
    std::size_t Count;
};

constinit Keeper gKeeper{};

} // namespace

void* TakeRingBlock(std::size_t ABytes)
{
    if (kPoolsKeepBlocks) {
        std::lock_guard hold(gKeeper.Mutex);
        for (std::size_t i = 0; i < gKeeper.Count; ++i)
            if (gKeeper.Blocks[i].Bytes == ABytes) {
                void* block = gKeeper.Blocks[i].Block;
                gKeeper.Blocks[i] = gKeeper.Blocks[--gKeeper.Count];
                return block;
            }
    }
    return ::operator new(ABytes);
}

void GiveRingBlock(void* ABlock, std::size_t ABytes) noexcept
{
    if (kPoolsKeepBlocks) {
        std::lock_guard hold(gKeeper.Mutex);
        if (gKeeper.Count < kKeptRingBlocks) {
            gKeeper.Blocks[gKeeper.Count++] = {ABytes, ABlock};
            return;
        }
        // Full: the smallest kept block makes room for a larger one, since
        // the long queues are those whose growth costs the most.
        KeptBlock* smallest = &gKeeper.Blocks[0];
        for (KeptBlock& kept : gKeeper.Blocks)
            if (kept.Bytes < smallest->Bytes) smallest = &kept;
        if (smallest->Bytes < ABytes) {
            std::swap(ABlock, smallest->Block);
            smallest->Bytes = ABytes;
        }
    }
    ::operator delete(ABlock);
}

} // namespace platform
