/*
 * Recycles memory blocks by exact byte size. A request goes to the list of its size, which hands
 * over its newest free block or turns to the heap; a returned block joins the list of the size its
 * caller names. Blocks in use are not tracked, so a list can vanish while its blocks are out and
 * is made anew when one returns. Using a list winds up its countdown; timer ticks run it down,
 * freeing surplus blocks and finally the list.
 */
#include "data/buffers/smart_buffer_manager.h"

#include <algorithm>

#include "framework/components/rq_timer.h"
#include "platform/classes/errors.h"
#include "primitives/support/aligned_block.h"

namespace {
constexpr std::uint32_t kTrimInterval = 200;
constexpr std::uint32_t kIdleTicks = 8;
} // namespace

TNZSmartBufferList::~TNZSmartBufferList()
{
    for (void* block : BufferList)
        own::AlignedFree(block);
}

void* TNZSmartBufferList::Allocate(std::atomic<std::uint64_t>& HeapBlocks)
{
    // Set before the pop, so the block handed out still counts: with 3 free blocks the countdown
    // becomes 11 and 2 blocks stay. An empty list gets 8, so it also expires if the heap then
    // refuses.
    FCountDown = static_cast<std::uint32_t>(BufferList.size()) + kIdleTicks;
    if (!BufferList.empty()) {
        void* block = BufferList.back();
        BufferList.pop_back();
        return block;
    }
    // The aligned allocator takes a signed 32-bit size; larger exact sizes are
    // refused like an exhausted heap.
    void* block = FSize <= 0x7FFFFFFFu ? own::AlignedMalloc_8u(static_cast<int>(FSize)) : nullptr;
    if (!block) throw platform::EOutOfMemory("Out of memory");
    HeapBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void TNZSmartBufferList::Deallocate(void* DataPtr)
{
    BufferList.push_back(DataPtr);
    FCountDown = static_cast<std::uint32_t>(BufferList.size()) + kIdleTicks;
}

bool TNZSmartBufferList::DownSize()
{
    // With 3 blocks and a countdown of 11, eight ticks bring it to 3 and free nothing; the next
    // three free one block each, and the last of them reports the list as used up.
    if (FCountDown > 0) {
        --FCountDown;
        while (BufferList.size() > FCountDown) {
            own::AlignedFree(BufferList.back());
            BufferList.pop_back();
        }
    }
    return FCountDown == 0;
}

TNZSmartBufferManager::TNZSmartBufferManager(bool AWithTimer)
{
    if (AWithTimer) StartTimer();
}

TNZSmartBufferManager::~TNZSmartBufferManager()
{
    FTimer.reset();
    ReleaseMemory();
}

void TNZSmartBufferManager::StartTimer()
{
    if (FTimer) return;
    auto timer = std::make_unique<TRQTimer>(nullptr);
    timer->SetInterval(kTrimInterval);
    timer->SetOnTimer([this](platform::TObject* Sender) { TimerTick(Sender); });
    FTimer = std::move(timer);
}

void TNZSmartBufferManager::StopTimer() { FTimer.reset(); }

TNZSmartBufferList* TNZSmartBufferManager::FindList(std::uint32_t ASize)
{
    // A steady stream asks for the same size again and again.
    if (FLastList && FLastList->Size() == ASize) return FLastList;
    // Lists are held by pointer, so FLastList stays valid when the vector grows.
    for (auto& list : ChainsList)
        if (list->Size() == ASize) return FLastList = list.get();
    ChainsList.push_back(std::make_unique<TNZSmartBufferList>(ASize));
    return FLastList = ChainsList.back().get();
}

void* TNZSmartBufferManager::Allocate(std::uint32_t ASize)
{
    if (ASize == 0) return nullptr;
    std::lock_guard<TNZPoolLock> hold(FLock);
    return FindList(ASize)->Allocate(FHeapBlocks);
}

void TNZSmartBufferManager::Deallocate(void* DataPtr, std::uint32_t ASize)
{
    if (!DataPtr) return;
    std::lock_guard<TNZPoolLock> hold(FLock);
    FindList(ASize)->Deallocate(DataPtr);
}

void TNZSmartBufferManager::ReleaseMemory()
{
    std::lock_guard<TNZPoolLock> hold(FLock);
    // Cleared with the lists, or the next FindList would read a destroyed one. Blocks in use are
    // untouched and start a new list when they come back.
    FLastList = nullptr;
    ChainsList.clear();
}

void TNZSmartBufferManager::TimerTick(platform::TObject*)
{
    std::lock_guard<TNZPoolLock> hold(FLock);
    try {
        // Runs from the back, so an erase shifts only lists already visited.
        for (std::size_t i = ChainsList.size(); i-- > 0;) {
            if (!ChainsList[i]->DownSize()) continue;
            if (FLastList == ChainsList[i].get()) FLastList = nullptr;
            try {
                ChainsList[i].reset();
            } catch (...) {
                // The list goes all the same; a failed free must not stop the pass.
            }
            ChainsList.erase(ChainsList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    } catch (...) {
        // The next tick starts again from where the pool stands.
    }
}

std::size_t TNZSmartBufferManager::ListCount() const
{
    std::lock_guard<TNZPoolLock> hold(FLock);
    return ChainsList.size();
}

long TNZSmartBufferManager::FreeCount(std::uint32_t ASize) const
{
    std::lock_guard<TNZPoolLock> hold(FLock);
    // FindList would create the missing list, so the search is done here; 0 means a list without
    // free blocks.
    for (const auto& list : ChainsList)
        if (list->Size() == ASize) return static_cast<long>(list->FreeCount());
    return -1;
}

TNZSmartBufferManager& SmartBufferManager()
{
    // Made on first use so that buffers work before (and without) the unit's
    // start-up; a function-local static also outlives every buffer made after it.
    static TNZSmartBufferManager pool(false);
    return pool;
}

void* SmartBufferAlloc(std::uint32_t Size) { return SmartBufferManager().Allocate(Size); }
void SmartBufferFree(void* Ptr, std::uint32_t Size) { SmartBufferManager().Deallocate(Ptr, Size); }
void SmartBufferReleaseMemory() { SmartBufferManager().ReleaseMemory(); }

namespace {
int gInitCount = 0;
}

void NZInternalStoreInitialization()
{
    if (gInitCount++ == 0) SmartBufferManager().StartTimer();
}

void NZInternalStoreFinalization()
{
    // An unmatched call leaves the count at 0. After two start-ups the first call takes it to 1
    // and returns, the second takes it to 0 and goes on.
    if (gInitCount == 0 || --gInitCount > 0) return;
    SmartBufferManager().StopTimer();
    SmartBufferManager().ReleaseMemory();
}
