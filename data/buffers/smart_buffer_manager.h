#pragma once
// The process-wide storage pool behind every data buffer (the unit
// NZInternalStore). Blocks are 32-byte aligned and kept on free lists, one
// list per exact block size, so buffers made and dropped on real-time threads
// reuse memory instead of going to the heap. A free list is trimmed by the
// main thread's 200 ms timer: it keeps its blocks for 8 idle ticks after its
// last use, then gives back one block per tick, and is removed with its last
// block.
//
// Any thread allocates and frees. One lock, that of the list of lists, covers
// Allocate, Deallocate, ReleaseMemory and the trim pass; it is the innermost
// lock of the buffers (a container may hold its own section while it takes a
// block, never the other way round).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TRQTimer;

// The pool's lock. It is held only for a list search and a push or pop (and,
// rarely, a heap call), on every buffer of every real-time thread, so a lock
// that spins (yielding) costs less than a sleeping mutex.
class TNZPoolLock {
public:
    void lock()
    {
        while (FLocked.exchange(true, std::memory_order_acquire))
            while (FLocked.load(std::memory_order_relaxed))
                std::this_thread::yield();
    }
    void unlock() { FLocked.store(false, std::memory_order_release); }

private:
    std::atomic<bool> FLocked{false};
};
namespace platform {
class TObject;
}

// The free list of one block size.
class TNZSmartBufferList {
public:
    explicit TNZSmartBufferList(std::uint32_t ASize) : FSize(ASize) {}
    // Frees every free block.
    ~TNZSmartBufferList();
    TNZSmartBufferList(const TNZSmartBufferList&) = delete;
    TNZSmartBufferList& operator=(const TNZSmartBufferList&) = delete;

    std::uint32_t Size() const { return FSize; }
    // The most recently returned block, else a new one from the heap (counted
    // in HeapBlocks). Raises EOutOfMemory "Out of memory" when the heap refuses.
    void* Allocate(std::atomic<std::uint64_t>& HeapBlocks);
    void Deallocate(void* DataPtr);
    // One trim tick; True when the list is used up and is to be removed.
    bool DownSize();

    std::size_t FreeCount() const { return BufferList.size(); }
    std::uint32_t CountDown() const { return FCountDown; }

private:
    std::uint32_t FSize;
    std::vector<void*> BufferList; // the last entry was returned most recently
    std::uint32_t FCountDown = 0;
};

class TNZSmartBufferManager {
public:
    // Makes the list of lists and, when AWithTimer, the 200 ms trim timer on
    // the calling thread (which then needs an event loop: the timer's
    // EOutOfResources propagates). Without the timer the pool is trimmed
    // only by explicit TimerTick calls.
    explicit TNZSmartBufferManager(bool AWithTimer);
    // Frees the timer, then every free block and list.
    ~TNZSmartBufferManager();
    TNZSmartBufferManager(const TNZSmartBufferManager&) = delete;
    TNZSmartBufferManager& operator=(const TNZSmartBufferManager&) = delete;

    // A block of exactly ASize bytes (nullptr for 0).
    void* Allocate(std::uint32_t ASize);
    // ASize must be the size the block was allocated with.
    void Deallocate(void* DataPtr, std::uint32_t ASize);
    void ReleaseMemory();
    // The trim pass; exceptions inside it are swallowed.
    void TimerTick(platform::TObject* Sender);

    // Starts or stops the trim timer on the calling thread.
    void StartTimer();
    void StopTimer();
    TRQTimer* Timer() const { return FTimer.get(); }

    // What tests and benchmarks look at: the lists in creation order.
    std::size_t ListCount() const;
    // Free blocks of the list of ASize; -1 when there is no such list.
    long FreeCount(std::uint32_t ASize) const;
    // Blocks taken from the heap since creation.
    std::uint64_t HeapBlocks() const { return FHeapBlocks.load(std::memory_order_relaxed); }

private:
    TNZSmartBufferList* FindList(std::uint32_t ASize); // creates it when missing; under FLock

    mutable TNZPoolLock FLock;
    TNZSmartBufferList* FLastList = nullptr; // the list found last; under FLock
    std::vector<std::unique_ptr<TNZSmartBufferList>> ChainsList;
    std::unique_ptr<TRQTimer> FTimer;
    std::atomic<std::uint64_t> FHeapBlocks{0};
};

// The pool of the process. It exists from its first use; the unit's start-up
// adds its trim timer on the main thread and the finalisation removes the
// timer again and gives every free block back to the heap.
TNZSmartBufferManager& SmartBufferManager();

void* SmartBufferAlloc(std::uint32_t Size);
void SmartBufferFree(void* Ptr, std::uint32_t Size);
void SmartBufferReleaseMemory();

// Unit start-up and finalisation (main thread). Repeated start-ups are
// counted; only the last finalisation acts.
void NZInternalStoreInitialization();
void NZInternalStoreFinalization();
