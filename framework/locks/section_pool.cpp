#include "framework/locks/section_pool.h"

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <utility>

#include "platform/base/kept_blocks.h"

namespace {

// Size classes of 32 bytes up to 256; larger objects are not pooled.
constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 8;
// A thread keeps at most this many free blocks per class; more go to the depot.
constexpr int kMaxFreePerClass = 64;
// Objects often end on another thread than the one that made them (a buffer
// made on a clock thread is let go on an output's wave thread): a thread
// with a full list hands a batch of blocks to a shared depot, and a thread
// with an empty list takes a batch from there before it asks the heap.
constexpr int kBatch = kMaxFreePerClass / 2;

// The first block of a batch also links the batches and counts its blocks
// (every class holds at least three pointers).
struct FreeBlock {
    FreeBlock* Next;
    FreeBlock* NextBatch;
    int Count;
};
static_assert(sizeof(FreeBlock) <= kGranule);

// Batches of linked blocks per class. The depot takes every batch it is given
// and never hands blocks back to the heap: once the objects alive at the same
// time have reached their most, a stream that goes on (or starts again on
// new threads) finds every block it needs here. Never destroyed: threads may
// free blocks until the very end of the process.
struct Depot {
    std::mutex Mutex;
    FreeBlock* Batches[kClasses];
    std::size_t Made[kClasses]; // blocks carved so far
};

constinit Depot gDepot{};

// A batch for class c, or nil when the depot has none.
FreeBlock* TakeBatch(std::size_t c)
{
    std::lock_guard hold(gDepot.Mutex);
    FreeBlock* batch = gDepot.Batches[c];
    if (batch) gDepot.Batches[c] = batch->NextBatch;
    return batch;
}

// ABatch holds ACount linked blocks.
void GiveBatch(std::size_t c, FreeBlock* ABatch, int ACount)
{
    ABatch->Count = ACount;
    std::lock_guard hold(gDepot.Mutex);
    ABatch->NextBatch = gDepot.Batches[c];
    gDepot.Batches[c] = ABatch;
}

// Trivially destructible, so that it stays usable (as "dead") while other
// thread-local and static objects end after the reaper has run.
struct ThreadCache {
    FreeBlock* Heads[kClasses];
    int Counts[kClasses];
    bool Armed; // the reaper exists for this thread
    bool Dead;  // the thread is ending: no more pooling
};

thread_local ThreadCache tCache{};

// A thread that ends hands its free blocks to the depot, for the threads
// that go on and for those made after it (an output's threads are made anew
// for every stream).
struct CacheReaper {
    ~CacheReaper()
    {
        tCache.Dead = true;
        for (std::size_t c = 0; c < kClasses; ++c)
            if (FreeBlock* head = std::exchange(tCache.Heads[c], nullptr))
                GiveBatch(c, head, std::exchange(tCache.Counts[c], 0));
    }
};

ThreadCache* LiveCache()
{
    ThreadCache& cache = tCache;
    if (cache.Dead) return nullptr;
    if (!cache.Armed) {
        thread_local CacheReaper reaper;
        (void)reaper;
        cache.Armed = true;
    }
    return &cache;
}

std::size_t ClassOf(std::size_t ASize) { return (ASize + kGranule - 1) / kGranule - 1; }

// A thread found no free block of class c anywhere: the pool grows by as many
// blocks as it has made of the class so far (a batch at least, up to
// kMostPerSlab), carved from one heap block, so that a stream reaching a new
// most of objects alive at once asks the heap a few times, not once per
// object. One block is returned; a batch goes to the thread's (empty) list,
// the rest to the depot. Slabs are never freed, as no block is.
constexpr std::size_t kMostPerSlab = 1024;

void* Grow(std::size_t c, ThreadCache* cache)
{
    const std::size_t size = (c + 1) * kGranule;
    std::size_t count;
    {
        std::lock_guard hold(gDepot.Mutex);
        count = std::clamp<std::size_t>(gDepot.Made[c], kBatch, kMostPerSlab);
        gDepot.Made[c] += count;
    }
    auto* slab = static_cast<std::byte*>(::operator new(count* size));
    auto block = [&](std::size_t i) { return reinterpret_cast<FreeBlock*>(slab + i * size); };
    // Blocks 1 .. count - 1 in batches of at most kBatch, linked in order.
    for (std::size_t first = 1; first < count; first += kBatch) {
        const std::size_t end = std::min(count, first + kBatch);
        for (std::size_t i = first; i + 1 < end; ++i)
            block(i)->Next = block(i + 1);
        block(end - 1)->Next = nullptr;
        const int n = static_cast<int>(end - first);
        if (cache && !cache->Heads[c]) {
            cache->Heads[c] = block(first);
            cache->Counts[c] = n;
        } else {
            GiveBatch(c, block(first), n);
        }
    }
    return slab;
}

} // namespace

void* SectionPoolAllocate(std::size_t ASize)
{
    const std::size_t c = ClassOf(ASize);
    if (!platform::kPoolsKeepBlocks || c >= kClasses) return ::operator new(ASize);
    if (ThreadCache* cache = LiveCache()) {
        if (!cache->Heads[c])
            if (FreeBlock* batch = TakeBatch(c)) {
                cache->Heads[c] = batch;
                cache->Counts[c] = batch->Count;
            }
        if (FreeBlock* block = cache->Heads[c]) {
            cache->Heads[c] = block->Next;
            --cache->Counts[c];
            return block;
        }
        return Grow(c, cache);
    }
    // A thread on its way out keeps no list: one block from a batch of the
    // depot, the rest back there.
    if (FreeBlock* batch = TakeBatch(c)) {
        if (FreeBlock* rest = batch->Next) GiveBatch(c, rest, batch->Count - 1);
        return batch;
    }
    return Grow(c, nullptr);
}

void SectionPoolFree(void* ABlock, std::size_t ASize) noexcept
{
    if (!ABlock) return;
    const std::size_t c = ClassOf(ASize);
    if (!platform::kPoolsKeepBlocks || c >= kClasses) {
        ::operator delete(ABlock);
        return;
    }
    ThreadCache* cache = LiveCache();
    auto* block = static_cast<FreeBlock*>(ABlock);
    if (!cache) {
        // A thread on its way out: the block is part of a slab, and goes
        // to the depot on its own.
        block->Next = nullptr;
        GiveBatch(c, block, 1);
        return;
    }
    if (cache->Counts[c] >= kMaxFreePerClass) {
        // The first kBatch blocks of the list go to the depot as one batch.
        FreeBlock* batch = cache->Heads[c];
        FreeBlock* last = batch;
        for (int i = 1; i < kBatch; ++i)
            last = last->Next;
        FreeBlock* rest = last->Next;
        last->Next = nullptr;
        GiveBatch(c, batch, kBatch);
        cache->Heads[c] = rest;
        cache->Counts[c] -= kBatch;
    }
    block->Next = cache->Heads[c];
    cache->Heads[c] = block;
    ++cache->Counts[c];
}
