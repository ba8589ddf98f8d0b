#include "framework/locks/section_pool.h"

#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

// Size classes of 32 bytes up to 256; larger objects are not pooled.
constexpr std::size_t kGranule = 32;
constexpr std::size_t kClasses = 8;
// A thread keeps at most this many free blocks per class; more go back to the heap.
constexpr int kMaxFreePerClass = 64;

struct FreeBlock {
    FreeBlock* Next;
};

// Trivially destructible, so that it stays usable (as "dead") while other
// thread-local and static objects end after the reaper has run.
struct ThreadCache {
    FreeBlock* Heads[kClasses];
    int Counts[kClasses];
    bool Armed; // the reaper exists for this thread
    bool Dead;  // the thread is ending: no more pooling
};

thread_local ThreadCache tCache{};

struct CacheReaper {
    ~CacheReaper()
    {
        tCache.Dead = true;
        for (FreeBlock*& head : tCache.Heads)
            while (head) {
                FreeBlock* next = head->Next;
                ::operator delete(head);
                head = next;
            }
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

} // namespace

void* SectionPoolAllocate(std::size_t ASize)
{
    const std::size_t c = ClassOf(ASize);
    if (!kPooled || c >= kClasses) return ::operator new(ASize);
    if (ThreadCache* cache = LiveCache())
        if (FreeBlock* block = cache->Heads[c]) {
            cache->Heads[c] = block->Next;
            --cache->Counts[c];
            return block;
        }
    return ::operator new((c + 1) * kGranule);
}

void SectionPoolFree(void* ABlock, std::size_t ASize) noexcept
{
    if (!ABlock) return;
    const std::size_t c = ClassOf(ASize);
    if (!kPooled || c >= kClasses) {
        ::operator delete(ABlock);
        return;
    }
    ThreadCache* cache = LiveCache();
    if (!cache || cache->Counts[c] >= kMaxFreePerClass) {
        ::operator delete(ABlock);
        return;
    }
    auto* block = static_cast<FreeBlock*>(ABlock);
    block->Next = cache->Heads[c];
    cache->Heads[c] = block;
    ++cache->Counts[c];
}
